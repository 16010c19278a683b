// What a site means for a person: the person's courses and jobs there, and
// the firms that stand there.
#include "business/FirmM.h"
#include "business/JobM.h"
#include "core/XMLSheets.h"
#include "people/Person.h"
#include "ui/tips/TipM.h"
#include "ui/tips/TipText.h"
#include "world/MapM.h"

namespace {

// With separators each entry opens with kTipSeparator; without them it opens with nothing.
std::string EntryStart(bool separators) { return separators ? kTipSeparator : ""; }

}  // namespace

std::string TipM::GetSiteEducationTip(const Site& site, bool separators, const std::shared_ptr<Person>& person) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !person) return {};
  std::string text;
  // Only the person's enrolments at this site are listed, one title line each; no enrolments give
  // an empty text.
  for (const EduStack& enrolment : person->m_experience.GetEnrolmentsAtSite(site.a_siteID)) {
    const XMLInfo course = sheets->GetEduInfo(true, ObjInfo(enrolment.a_eduObjInfoID));
    text += EntryStart(separators) + TipTitleLine(Translate("courseTitle"), course.GetName());
  }
  return WithoutTrailingBreaks(text);
}

std::string TipM::GetSiteWorkTip(const std::shared_ptr<Person>& person, const Site& site, bool separators) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !person || !m_infoGen.a_jobM) return {};
  std::string text;
  for (const JobStack& job : m_infoGen.a_jobM->GetPersonJobsAtSite(person->m_objectID, site.a_siteID)) {
    const XMLInfo record = sheets->GetJobInfo(true, ObjInfo(job.a_jobInfoID));
    text += EntryStart(separators) + TipTitleLine(Translate("workTitle"), record.GetName());
    // Performance is a fraction, shown times 100 with no decimals and a percent sign.
    text += TipDetailLine(Translate("workPerformanceTitle") + " ",
                          FloatToString(static_cast<double>(job.a_jobPerformance) * 100.0, 0) + "%");
  }
  return WithoutTrailingBreaks(text);
}

// The person is not used: every firm the manager reports at the site is listed by name.
std::string TipM::GetSiteFirmsTip(const std::shared_ptr<Person>& /*person*/, const Site& site, bool separators) const {
  if (!m_infoGen.a_firmM) return {};
  std::string text;
  for (const FirmStack& firm : m_infoGen.a_firmM->GetFirmsAtSite(site.a_siteID)) {
    text += EntryStart(separators) + firm.a_firmName + "\n";
  }
  // Trailing breaks are dropped, so an empty list gives an empty text.
  return WithoutTrailingBreaks(text);
}
