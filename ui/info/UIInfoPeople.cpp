// The boxes of people: a firm's applicant or member of staff (wage, hours,
// pay an hour, how well they work the job) and another person as a member
// sees them (personality, shared likes, age, sex, what they started out
// knowing).
#include <map>

#include "business/JobTypes.h"
#include "business/StaffStack.h"
#include "core/MoneyText.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "core/OptionsData.h"
#include "people/CharStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "ui/framework/UI.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIFirm.h"

namespace {

// Only these two view modes are compared below; any other value shows neither the start month nor
// the applicant's cost texts.
constexpr int kApplicantView = 1;
constexpr int kStaffView = 2;
constexpr float kNegativeLevelWeight = 1.0f;  // a dislike counts as much as a like

}  // namespace

// ---- Staff and applicants ----

void UIInfoBuilder::AddStaffInfo(StaffStack staff, engine::Node* parent, const engine::Vec2& anchor,
                                 engine::Vec2& cursor, int viewMode) const {
  // The staff record is taken by value here and passed on by reference.
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetStaffIcons(staff, viewMode));
}

// A character icon is always made; the wage icon needs a positive wage and the work icon a job
// record with a positive ID.
InfoIcons UIInfoBuilder::GetStaffIcons(const StaffStack& staff, int viewMode) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  const XMLInfo job = sheets->GetJobInfo(true, ObjInfo(staff.a_staffJobObjInfoID));
  const std::string name = staff.GetFullName();
  const std::string role = LabelLine("jobRoleTitle", job.GetName()) + "\n\n";
  InfoIcons icons;

  std::string who = name + "\n" + LabelLine("age", sheets->FormatAge(staff.a_ageMonths)) + "\n";
  // The start month line is for staff already hired, not for applicants.
  if (viewMode == kStaffView) who += LabelLine("firmStaffStartMonth", GetDateString(staff.a_staffStartMonth, true));
  icons.push_back({"UIIconCharacter", who});

  if (staff.a_staffWage > 0) {
    std::string tip = role + Text("staffWageTip") + "\n\n" + LabelLine("monthlyWage", FormatMoney(staff.a_staffWage)) +
                      "\n" + LabelLine("workHoursTitle", sheets->FormatDuration(staff.a_staffBaseHours, false));
    // Without hours there is no pay an hour to show.
    if (staff.a_staffBaseHours > 0) {
      // A wage of 300000 over 160 hours shows 1875 an hour.
      tip += "\n" + LabelLine("payPerHour", FormatMoney(staff.a_staffWage / staff.a_staffBaseHours));
    }
    // Applicants alone get the industry and base pay policy texts, with direction -1.
    if (viewMode == kApplicantView) {
      AddIndustryImpactText(job, tip, -1);
      AddCityPolicyText(job, tip, -1, {kPolicyBasePay});
    }
    icons.push_back({"UIIconWage", tip});
  }

  if (job.GetObjInfoID() > 0) {
    UIFirm* panel = m_infoGen.a_ui ? m_infoGen.a_ui->m_firm : nullptr;
    std::string tip = role;
    // The second part of the firm panel's pair is the tip text; without a UI or firm panel the
    // icon holds only the role line.
    if (panel)
      tip += panel->GetWorkEfficiencyTip(staff.a_firmID, job.GetObjInfoID(), staff.m_staffExperience, name).second;
    TrimTrailingChar(tip, "\n");
    icons.push_back({"UIIconWork", tip});
  }
  return icons;
}

// ---- Other people ----

void UIInfoBuilder::AddPersonInfo(const CharStack& shown, engine::Node* parent, const engine::Vec2& anchor,
                                  engine::Vec2& cursor, int viewerID, bool showDetails) const {
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetPersonIcons(shown, viewerID, showDetails));
}

// The viewer falls back to the selected person when the ID finds no one; without any viewer,
// sheets, people or relations nothing is shown.
InfoIcons UIInfoBuilder::GetPersonIcons(const CharStack& shown, int viewerID, bool showDetails) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PeopleM* people = m_infoGen.a_peopleM;
  const RelationM* relations = m_infoGen.a_relationM;
  if (!sheets || !people || !relations) return {};
  std::shared_ptr<Person> viewer = people->GetPerson(viewerID, true);
  if (!viewer) viewer = people->GetSelectedPerson();
  if (!viewer) return {};
  const std::string shownName = shown.GetFullName();
  const auto tagName = [sheets](int tagID) { return sheets->GetTagInfo(false, ObjInfo(tagID)).GetName(); };
  InfoIcons icons;

  if (showDetails) {
    std::string tip = Text("personalityPreferences", "PERSONNAME", shownName) + "\n\n";
    // Lists every preference of the shown person, its level drawn as sign symbols.
    for (const auto& [tagID, level] : shown.m_preferences) {
      tip += PadTextToWidth(tagName(tagID), SignSymbolsText(1, static_cast<float>(level))) + "\n";
    }
    TrimTrailingChar(tip, "\n");
    icons.push_back({"UIIconCharacter", tip});
  }

  // The shared points per tag feed the score, which is shown as a whole percent: 0.6 shows 60.
  const std::map<int, int> points =
      relations->GetPreferenceCompatibility(shown.m_preferences, viewer->m_charStack.m_preferences);
  const float score =
      relations->GetPreferenceScore(points, relations->PreferencesToObjInfos(kNegativeLevelWeight, points));
  std::string compatible =
      sheets->Translate("personalityCompatible", "PERSONFIRST", viewer->m_charStack.GetFullName(), "PERSONSECOND",
                        shownName, "PERCENT", FloatToString(static_cast<double>(score) * 100.0, 0)) +
      "\n\n";
  for (const auto& [tagID, shared] : points) {
    // Tags with no shared points are left out of the list.
    if (shared != 0)
      compatible += PadTextToWidth(tagName(tagID), SignSymbolsText(1, static_cast<float>(shared))) + "\n";
  }
  TrimTrailingChar(compatible, "\n");
  icons.push_back({"UIIconCompatible", compatible});

  // One X chromosome reads as male; any other count reads as female.
  icons.push_back(
      {"UIIconAge", LabelLine("age", sheets->FormatAge(shown.a_ageMonths)) + "\n" +
                        LabelLine("gender", Text(shown.a_XChromosomes == 1 ? "maleTitle" : "femaleTitle"))});

  if (showDetails) {
    const std::string experience = GetStartingExperienceText(shown);
    if (!experience.empty()) icons.push_back({"UIIconExperience", experience});
  }
  return icons;
}

// Starting entries count as qualified jobs only when their ID resolves to a job record with a
// positive ID; returns an empty string when there are no such jobs and no starting experience.
std::string UIInfoBuilder::GetStartingExperienceText(const CharStack& shown) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  std::map<int, int> qualifiedJobs;
  for (const auto& [recordID, hours] : shown.a_startingQualifiedJobsAndActivities) {
    if (sheets->GetJobInfo(false, ObjInfo(recordID)).GetObjInfoID() > 0) qualifiedJobs[recordID] = hours;
  }
  if (qualifiedJobs.empty() && shown.m_startingExperience.empty()) return "";
  std::string text = Text("xpPerson") + "\n\n";
  if (!qualifiedJobs.empty()) {
    text += "[" + Text("qualifiedFromHours") + "]\n";
    for (const auto& [jobID, hours] : qualifiedJobs) {
      // Jobs with zero hours stay in the map but get no line, so the heading can stand alone.
      if (hours != 0) text += PadTextToWidth(" " + sheets->GetJobInfo(false, ObjInfo(jobID)).GetName(), "") + "\n";
    }
  }
  if (!shown.m_startingExperience.empty()) {
    // Only in debug does the raw amount stand on the right.
    const bool debug = m_infoGen.a_optionsData && m_infoGen.a_optionsData->a_isDebug;
    text += "[" + Text("experienceTitle") + "]\n";
    for (const auto& [recordID, amount] : shown.m_startingExperience) {
      // Zero amounts are skipped, though the heading was already written.
      if (amount == 0) continue;
      const std::string name = sheets->GetAvailableData(ObjInfo(recordID)).GetName();
      text += PadTextToWidth(" " + name, debug ? IntToString(amount) : "") + "\n";
    }
  }
  return text;
}
