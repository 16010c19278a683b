// Education: enrolling (fee or education loan), the monthly step that moves
// performance toward completion or expulsion, quitting, and the study hours.
#include <algorithm>

#include "actions/ActionFact.h"
#include "actions/AutoPlay.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "people/Experience.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/AchieveM.h"
#include "world/GameData.h"
#include "world/MoodM.h"

namespace {

// Repayment term booked on every education loan. Repayment is delayed by the course's own length,
// so it starts once the course should be over.
constexpr int kEducationLoanMonths = 120;
// XP awarded for a completion at performance 1.0. It is scaled by the final performance, so
// finishing at 0.85 gives 850 XP.
constexpr float kCompletionXP = 1000.0f;

// Study hours a month that count as keeping pace with the course. A record with zero or negative
// hours falls back to kDefaultStudyHours.
int RequiredHours(const XMLInfo& education) {
  const int hours = education.GetInt("study", "hours");
  return hours > 0 ? hours : kDefaultStudyHours;
}

}  // namespace

// Falls back to the default only when the record reads exactly 0. With maximum set, the cap is
// twice the required hours, so 30 required gives 60.
int GetMaxStudyHours(const XMLInfo& education, bool maximum) {
  const int hours = education.GetInt("study", "hours");
  const int required = hours == 0 ? kDefaultStudyHours : hours;
  return maximum ? required * 2 : required;
}

// Both views are marked for redraw whenever an enrolment is added or removed, so the auto-play
// list and the person's action panel show the change.
void Experience::RefreshAutoPlayPanels() const {
  GameView& view = m_infoGen.View();
  view.MarkDirty(ViewKind::AutoPlayIfShown, OwnerID());
  view.MarkDirty(ViewKind::PersonActionPanel, OwnerID());
}

// Performance is held as a fraction, so 0.875 is shown as 87.5%.
std::string Experience::PerformanceTooltip(float performance) const {
  return Text("jobOrEducationPerformance") + ": " + FloatToString(static_cast<double>(performance) * 100.0, 2) + "%";
}

// Every check appends to the caller's list, so a list that already holds problems also refuses the
// enrolment. On success, the method pays through a pending education loan or as a fee, then stores
// the enrolment. It also adds an auto-play study stack keyed by site, course and enrolment id.
EduStack Experience::EnrolInEducation(int educationID, int siteID, int siteTile, std::list<ActionProblem>& problems) {
  EduStack result;
  const auto owner = Owner();
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PFM* pfm = m_infoGen.a_pfm;
  // Without an owner or sheets, it returns a default EduStack and adds no problem.
  if (!owner || !sheets) return result;
  const XMLInfo education = sheets->GetEduInfo(true, ObjInfo(educationID));
  const PeopleM* people = m_infoGen.a_peopleM;
  if (people && people->m_actionFact) people->m_actionFact->CheckCurrentJobRequirement(education, problems, owner);
  if (IsEnrolledIn(educationID)) problems.push_back(ActionProblem{sheets->Translate("alreadyEnrolled")});
  // Without an economy manager the course costs 0.
  const long long cost = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetStudyCost(education) : 0;
  const int months = education.GetInt("study", "months");

  // Every reason first: a refused enrolment pays nothing and books no loan.
  Instrument* pendingLoan = pfm ? &pfm->m_debtInvM.m_pendingEducationLoan : nullptr;
  // A pending loan counts only when its instrument record id is positive. With such a loan, the
  // fee is not checked against the household's money.
  const bool onLoan = pendingLoan && pendingLoan->a_instrumentObjInfoID > 0;
  if (!onLoan && pfm) pfm->CanAfford(cost, problems, 0, "");
  // Every collected problem becomes an error note, and a fresh EduStack is returned. Nothing is
  // paid, booked or stored.
  if (!problems.empty()) {
    if (m_infoGen.a_notesM) {
      std::vector<std::string> texts;
      for (const ActionProblem& problem : problems) texts.push_back(problem.a_problemString);
      m_infoGen.a_notesM->PushErrorNotes(texts);
    }
    return EduStack{};
  }

  if (onLoan) {
    // The pending loan is copied and then shaped for this course. Its principle is the course
    // cost, and its delay equals the course months.
    Instrument loan = *pendingLoan;
    loan.a_instrumentDelayStartMonths = months;
    loan.a_instrumentPrinciple = cost;
    loan.a_instrumentTotalMonths = kEducationLoanMonths;
    // Without game data, the note shows an empty money text.
    const std::string money = m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(cost, true, false) : "";
    PushNote(2,
             Text("loanAdded", "MONEY", money, "LOANTYPE",
                  sheets->GetActionInfo(true, ObjInfo(loan.a_instrumentObjInfoID)).GetName()),
             "");
    // After the copy is booked, the pending loan is reset to a blank instrument. It cannot then
    // fund a later enrolment.
    pfm->m_debtInvM.AddInstrument(loan);
    ++m_educationLoansTaken;
    if (m_infoGen.a_achieveM) m_infoGen.a_achieveM->UnlockAchievement(kAchEducationLoan);
    m_infoGen.View().MarkDirty(ViewKind::HouseholdDebts);
    *pendingLoan = Instrument{};
  } else if (pfm) {
    // The fee path records the cost as a negative amount of the education-fees type. Without a
    // finance manager, the enrolment is free.
    pfm->AddTransaction(-cost, kMoneyTypeEducationFees, false, 0, 0);
  }

  // The id comes from the finance manager's id sequence. Without one, it is the enrolment count
  // plus one, e.g. two enrolments give 3.
  result.a_eduID = pfm ? pfm->GetNextValidFinID() : static_cast<int>(m_enrolments.size()) + 1;
  result.a_eduObjInfoID = educationID;
  result.a_eduSiteID = siteID;
  result.a_eduSiteIntPos = siteTile;
  // MonthlyEducation changes performance only in months after this one. It completes the course no
  // earlier than this month plus the course months.
  result.a_eduEnrolMonth = CurrentMonthIndex();
  m_enrolments[result.a_eduID] = result;

  if (people && people->m_autoPlay) {
    // QuitEducation removes this stack again using the same site, course and enrolment id.
    people->m_autoPlay->CreateAndAddAutoStack(kAutoStudy, OwnerID(), siteID, educationID, result.a_eduID, 2);
  }
  RefreshAutoPlayPanels();
  PushNote(2, Text("enrolledInEdu", "PERSONNAME", OwnerName(), "EDUCATIONNAME", education.GetName()), "");
  if (m_infoGen.a_moodM) m_infoGen.a_moodM->AddMood(kMoodNewBeginnings, 20.0f);
  return result;
}

// Outcomes are gathered in marked and handled after the loop. Expulsion and completion call
// QuitEducation, which erases from m_enrolments. Auto-enrolment adds to it. Doing either inside
// the loop would change the map being walked.
void Experience::MonthlyEducation() {
  const auto owner = Owner();
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!owner || !sheets) return;
  const std::string name = OwnerName();

  // The school warning, at most once a year of age.
  const int minAge = sheets->GetGameplayConstantInt("character", "minAgeWarnSchoolEnrolled");
  const int maxAge = sheets->GetGameplayConstantInt("character", "maxAgeWarnSchoolEnrolled");
  // Age in whole years, e.g. 185 months is 15.
  const int years = owner->m_charStack.a_ageMonths / 12;
  // The warning needs both constants positive, an age inside the inclusive range, and no enrolment
  // at all. The age must also be above the last warned age, so each year of age warns once.
  if (minAge > 0 && years >= minAge && maxAge > 0 && years <= maxAge && years > m_lastWarnedEducationAge &&
      m_enrolments.empty()) {
    FileNotice(kIssuePersonNotice, Text("educationWarnSchool", "PERSONNAME", name), "UIIconEducation", "");
    m_lastWarnedEducationAge = years;
  }

  const int now = CurrentMonthIndex();
  const OptionsData* options = m_infoGen.a_optionsData;
  std::map<int, bool> marked;  // enrolment id -> completed (else expelled)
  for (auto& [id, enrolment] : m_enrolments) {
    const XMLInfo education = sheets->GetEduInfo(true, ObjInfo(enrolment.a_eduObjInfoID));
    const int required = RequiredHours(education);
    const int months = education.GetInt("study", "months");
    const float before = enrolment.m_eduPerformance;
    // In the month of enrolment, performance is left unchanged.
    if (now > enrolment.a_eduEnrolMonth) {
      // Hours studied this month against the hours required, e.g. 30 of 40 gives 0.75.
      const float ratio = static_cast<float>(enrolment.m_eduTicksCompleted) / static_cast<float>(required);
      // A course without a length moves a whole step a month.
      const auto span = static_cast<float>(std::max(1, months));
      // A shortfall costs twice what the same surplus gains. Over 10 months, ratio 0.75 gives 2 ×
      // (−0.25) / 10 = −0.05, while ratio 1.25 gives +0.025.
      float change = ratio < 1.0f ? 2.0f * (ratio - 1.0f) / span : (ratio - 1.0f) / span;
      // In god mode, performance never falls.
      if (options && options->a_godMode && change < 0.0f) change = 0.0f;
      enrolment.m_eduPerformance += change;
    }
    // The hour count restarts every month, including the enrolment month. Hours studied before the
    // first step therefore never count.
    enrolment.m_eduTicksCompleted = 0;
    const float after = enrolment.m_eduPerformance;
    // With faster XP, every enrolment completes at this step, whatever its performance or length.
    if (options && options->a_fasterXP) {
      marked[id] = true;
      continue;
    }
    // Falling through the threshold first only warns, with a note and an issue. Staying below it
    // the next month expels. A performance exactly at the threshold counts as passing.
    if (before > kEduPerformanceThreshold && after < kEduPerformanceThreshold) {
      const std::string text = Text("educationAtRisk", "PERSONNAME", name, "EDUCATION", education.GetName());
      PushNote(1, text, "sfxError5");
      if (m_infoGen.a_peopleM) {
        m_infoGen.a_peopleM->AddIssue(IssueStack::Create(text, "UIIconEducationStudy", PerformanceTooltip(after),
                                                         "TabCurrentEducations", enrolment.a_eduSiteID),
                                      true);
      }
    } else if (before <= kEduPerformanceThreshold && after < kEduPerformanceThreshold) {
      marked[id] = false;
    } else if (after >= kEduPerformanceThreshold && now >= enrolment.a_eduEnrolMonth + months) {
      marked[id] = true;
    }
  }

  for (const auto& [id, completed] : marked) {
    // A copy is taken because QuitEducation erases the entry before this iteration ends.
    const EduStack enrolment = m_enrolments.at(id);
    if (!completed) {
      const XMLInfo education = sheets->GetEduInfo(true, ObjInfo(enrolment.a_eduObjInfoID));
      const std::string text = Text("educationExpelled", "PERSONNAME", name, "EDUCATION", education.GetName());
      PushNote(1, text, "sfxError5");
      FileNotice(kIssuePersonNotice, text, "UIIconEducation", PerformanceTooltip(enrolment.m_eduPerformance));
      QuitEducation(id);
      continue;
    }
    const XMLInfo education = sheets->GetEduInfo(true, ObjInfo(enrolment.a_eduObjInfoID));
    const int months = education.GetInt("study", "months");
    const float performance = enrolment.m_eduPerformance;
    AddXP(enrolment.a_eduObjInfoID, performance * kCompletionXP);
    const std::string text = Text("educationCompleted", "PERSONNAME", name, "EDUCATION", education.GetName(), "PERCENT",
                                  FloatToString(static_cast<double>(performance) * 100.0, 2));
    PushNote(1, text, "sfxSuccess14");
    // Mood grows with the course length, e.g. 12 months gives 24.
    if (m_infoGen.a_moodM) m_infoGen.a_moodM->AddMood(kMoodSuccessful, 2.0f * static_cast<float>(months));
    FileNotice(kIssuePersonNotice, text, "UIIconEducation", PerformanceTooltip(performance));
    // Each status the course grants goes through SetStatusAndNotify. A negative amount there
    // reduces the status instead.
    for (const ObjInfo& status : sheets->GetObjInfoListWithGroups(education, 0, "study", "status")) {
      SetStatusAndNotify(status);
    }
    // Follow-on courses are enrolled at the same site and tile. A refused one only leaves
    // EnrolInEducation's error notes and files no notice.
    for (const ObjInfo& next : sheets->GetObjInfoListWithGroups(education, 0, "study", "autoEnrol")) {
      std::list<ActionProblem> problems;
      EnrolInEducation(next.a_objInfoID, enrolment.a_eduSiteID, enrolment.a_eduSiteIntPos, problems);
      if (!problems.empty()) continue;
      FileNotice(
          kIssuePersonNotice,
          Text("educationAutoEnrol", "PERSONNAME", name, "EDUCATIONNAME", sheets->GetEduInfo(true, next).GetName()),
          "UIIconEducation", "");
    }
    if (m_infoGen.a_achieveM) {
      m_infoGen.a_achieveM->AddStat(kStatEducationComplete, 1);
      // The adult diploma achievement needs an age at or past the cached months of the child
      // stage.
      if (enrolment.a_eduObjInfoID == kEducationSecondaryDiploma &&
          owner->m_charStack.a_ageMonths >= sheets->GetCachedAgeGroupMonths(kStageChild)) {
        m_infoGen.a_achieveM->UnlockAchievement(kAchHighSchoolDiplomaAdult);
      }
    }
    QuitEducation(id);
  }
}

// An unknown enrolment id does nothing. The auto-play stack is removed while the entry can still
// be read, and the entry is erased last.
void Experience::QuitEducation(int enrolmentID) {
  const auto it = m_enrolments.find(enrolmentID);
  if (it == m_enrolments.end()) return;
  const PeopleM* people = m_infoGen.a_peopleM;
  if (people && people->m_autoPlay) {
    people->m_autoPlay->RemoveAutoStack(OwnerID(), it->second.a_eduSiteID, it->second.a_eduObjInfoID, enrolmentID);
  }
  RefreshAutoPlayPanels();
  m_enrolments.erase(it);
}

// Matches on course id, not enrolment id.
bool Experience::IsEnrolledIn(int educationID) const {
  return std::any_of(m_enrolments.begin(), m_enrolments.end(),
                     [educationID](const auto& entry) { return entry.second.a_eduObjInfoID == educationID; });
}

std::vector<EduStack> Experience::GetEnrolmentsAtSite(int siteID) const {
  std::vector<EduStack> result;
  for (const auto& [id, enrolment] : m_enrolments) {
    if (enrolment.a_eduSiteID == siteID) result.push_back(enrolment);
  }
  return result;
}
