#include "actions/AutoPlay.h"

#include <algorithm>

#include "core/DebugLog.h"
#include "core/RecordHelpers.h"
#include "core/XMLSheets.h"
#include "actions/ActionFact.h"
#include "actions/QuestM.h"
#include "world/VGONeeds.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/Counter.h"
#include "world/MapM.h"

namespace {

constexpr int kStudyShiftHours = 8;
constexpr float kWanted = 50.0f;
constexpr float kNotWanted = -1000.0f;
// An everyday activity is chosen only when it meets needs worth more than
// this; otherwise the person idles.
constexpr float kLeastEverydayScore = 5.0f;
// What one point an hour of health or happiness is worth against the needs,
// which count the points they are short of.
constexpr float kPointPoolWeight = 20.0f;
// Looking after a waiting baby comes before any need of one's own.
constexpr float kBabyCareScore = 1.0e6f;

}  // namespace

PlayerAction AutoPlay::ChooseNextAction(int personID) {
  const PeopleM* people = m_infoGen.a_peopleM;
  const auto person = people ? people->GetPerson(personID, false) : nullptr;
  if (!person || !m_infoGen.a_xmlSheets) return PlayerAction{};
  PlayerAction study = ChooseStudy(*person);
  if (!study.a_actionType.empty()) return study;
  PlayerAction school = ChooseSchool(*person);
  if (!school.a_actionType.empty()) return school;
  return ChooseEverydayActivity(person);
}

bool AutoPlay::HasIdleManualPerson() const {
  const PeopleM* people = m_infoGen.a_peopleM;
  if (!people) return false;
  for (int id : people->GetPersonIDs()) {
    if (!IsAutoPlayOff(id)) continue;
    const auto person = people->GetPerson(id, false);
    if (person && person->m_actionM.m_actions.empty()) return true;
  }
  return false;
}

PlayerAction AutoPlay::ChooseEverydayActivity(const std::shared_ptr<Person>& person) const {
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  PeopleM& people = *m_infoGen.a_peopleM;
  if (!people.m_actionFact) return PlayerAction{};
  const HouseStack home = people.GetCurrentHome();
  const bool babyWaits = people.IsBabyWaitingForAdult();
  PlayerAction best;
  float bestScore = kLeastEverydayScore;
  for (const ObjInfo& entry : sheets.GetGameplayConstantList("everyday", "activity")) {
    const XMLInfo record = sheets.GetActionInfo(true, entry);
    if (record.GetObjInfoID() == 0) continue;
    const bool babyCare = record.GetFloat("action", "requireBaby") != 0.0f;
    if (babyCare && !babyWaits) continue;
    const int age = person->m_charStack.a_ageMonths;
    if (IsUnderMinAgeAction(record, age) || IsOverMaxAgeAction(record, age)) continue;
    std::list<ActionProblem> problems;
    PlayerAction action = people.m_actionFact->CheckActionRequirements(
        person->m_objectID, entry.a_objInfoID, home.a_siteID, entry.a_objInfoID, &problems, 0, 0, 0, 0, kActionGen,
        ActionCheckOptions{});
    if (!problems.empty()) continue;
    const float score = babyCare ? kBabyCareScore : GetNeedsMetScore(person, record);
    if (score > bestScore) {
      bestScore = score;
      best = action;
    }
  }
  return best;
}

float AutoPlay::GetNeedsMetScore(const std::shared_ptr<Person>& person, const XMLInfo& activity) const {
  const ActionFact& rules = *m_infoGen.a_peopleM->m_actionFact;
  const float hours = activity.GetFloat("action", "hours");
  const std::map<int, float>& needs = person->m_needs.m_needs;
  float score = 0.0f;
  for (const auto& [needID, bySource] : rules.GetActionNeedPrefEffects(activity, person)) {
    float perHour = 0.0f;
    for (const auto& [source, value] : bySource) perHour += value;
    if (needID == kNeedHealth || needID == kNeedHappiness) {
      score += perHour * hours * kPointPoolWeight;
      continue;
    }
    const auto level = needs.find(needID);
    if (level == needs.end()) continue;
    const float room = kNeedMax - level->second;
    if (perHour <= 0.0f || room <= 0.0f) continue;
    score += std::min(perHour * hours, room) * room / kNeedMax;
  }
  return score;
}

PlayerAction AutoPlay::ChooseStudy(const Person& person) const {
  const int now = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0;
  for (const auto& [id, enrolment] : person.m_experience.m_enrolments) {
    if (enrolment.a_eduEnrolMonth >= now) continue;  // lessons begin the month after enrolling
    const XMLInfo education = m_infoGen.a_xmlSheets->GetEduInfo(false, ObjInfo(enrolment.a_eduObjInfoID));
    const int left = GetMaxStudyHours(education, false) - enrolment.m_eduTicksCompleted;
    if (left < 1) continue;
    PlayerAction action;
    action.a_actionType = kActionStudy;
    action.a_actionObjInfoID = enrolment.a_eduObjInfoID;
    action.a_actionSiteID = enrolment.a_eduSiteID;
    action.a_actionPos = enrolment.a_eduSiteIntPos;
    action.a_actionTagID = id;
    action.a_actionTicks = std::min(kStudyShiftHours, left);
    return action;
  }
  return PlayerAction{};
}

PlayerAction AutoPlay::ChooseSchool(const Person& person) const {
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const int age = person.m_charStack.a_ageMonths;
  const int workingAge = static_cast<int>(sheets.GetGameplayConstant("gameplay", "workingAge")) * 12;
  if (person.m_experience.IsEnrolled() || age >= workingAge) return PlayerAction{};
  const IncomeSt& book = person.m_experience.m_experienceBook;
  for (const auto& [eduID, education] : sheets.GetKindIndex(kKindEducation)) {
    if (IsUnderMinAgeAction(education, age) || IsOverMaxAgeAction(education, age)) continue;
    if (book.GetBalance(eduID) >= 1) continue;  // done before
    const std::vector<ObjInfo> required = ReadObjInfoList(education, "requires", "xpReq");
    const bool qualified = std::all_of(required.begin(), required.end(), [&book](const ObjInfo& entry) {
      return book.GetBalance(entry.a_objInfoID) >= entry.a_amount;
    });
    if (!qualified) continue;
    PlayerAction action;
    action.a_actionType = kActionGen;
    action.a_actionXMLSubType = "actionEnrol";
    action.a_actionObjInfoID = eduID;  // its hour counts under the education
    action.a_actionTagID = eduID;
    action.a_actionTicks = 1;
    // The first site of the map that teaches it; without one the child learns at home.
    if (m_infoGen.a_mapM) {
      for (const auto& [siteID, site] : m_infoGen.a_mapM->m_mapSites.m_sites) {
        const XMLInfo record = sheets.GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID));
        const std::vector<ObjInfo> courses = ReadObjInfoList(record, "education", "course");
        if (std::any_of(courses.begin(), courses.end(),
                        [eduID = eduID](const ObjInfo& course) { return course.a_objInfoID == eduID; })) {
          action.a_actionSiteID = siteID;
          action.a_actionPos = site.a_siteIntPos;
          break;
        }
      }
    }
    return action;
  }
  return PlayerAction{};
}

namespace {

AutoStack NewAutoStack(int id, int activityType, int siteID, int objInfoID, int relatedID) {
  AutoStack stack;
  stack.a_autoStackID = id;
  stack.a_autoActivityType = activityType;
  stack.a_siteID = siteID;
  stack.a_actionObjInfoID = objInfoID;
  stack.a_relatedFinID = relatedID;
  return stack;
}

bool SameCandidate(const AutoStack& a, int activityType, int siteID, int objInfoID, int relatedID, int firmID) {
  return a.a_autoActivityType == activityType && a.a_siteID == siteID && a.a_actionObjInfoID == objInfoID &&
         a.a_relatedFinID == relatedID && a.a_firmID == firmID;
}

}  // namespace

void AutoPlay::CreateAndAddAutoStack(int activityType, int personID, int siteID, int objInfoID, int relatedID,
                                     int priority) {
  AutoStack stack = NewAutoStack(++m_nextAutoStackID, activityType, siteID, objInfoID, relatedID);
  stack.a_priority = priority;
  m_autoStacks[personID].push_back(stack);
}

AutoStack AutoPlay::CreateAutoStack(int activityType, int personID, int siteID, int objInfoID, int relatedID,
                                    int restateID, int firmID) {
  const auto listed = m_autoStacks.find(personID);
  if (listed != m_autoStacks.end()) {
    for (const AutoStack& stack : listed->second) {
      if (SameCandidate(stack, activityType, siteID, objInfoID, relatedID, firmID)) return stack;
    }
  }
  AutoStack stack = NewAutoStack(++m_nextAutoStackID, activityType, siteID, objInfoID, relatedID);
  stack.a_restateID = restateID;
  stack.a_firmID = firmID;
  return stack;
}

bool AutoPlay::AddAutoStack(int personID, int priority, AutoStack candidate) {
  bool existed = false;
  for (AutoStack& stack : m_autoStacks[personID]) {
    if (!SameCandidate(stack, candidate.a_autoActivityType, candidate.a_siteID, candidate.a_actionObjInfoID,
                       candidate.a_relatedFinID, candidate.a_firmID)) {
      continue;
    }
    stack.a_priority = priority;
    stack.a_amount = candidate.a_amount;
    existed = true;
    break;
  }
  if (!existed && candidate.a_actionObjInfoID != 0 && priority != 0) {
    candidate.a_priority = priority;
    m_autoStacks[personID].push_back(candidate);
  }
  if (m_infoGen.a_questM) m_infoGen.a_questM->QuestEvent("QUESTBASEACTIVITIES", candidate.a_actionObjInfoID, 1, 0, 0, -1);
  return existed;
}

AutoStack AutoPlay::GetAutoStack(int personID, int autoStackID) const {
  const auto listed = m_autoStacks.find(personID);
  if (listed == m_autoStacks.end()) return AutoStack{};
  for (const AutoStack& stack : listed->second) {
    if (stack.a_autoStackID == autoStackID) return stack;
  }
  return AutoStack{};
}

float AutoPlay::GetPriorityWeight(int priority, const std::shared_ptr<Person>& /*person*/) const {
  if (priority <= 0) return -1000.0f;
  static const std::map<int, float> kDefaultWeights = {{1, 100.0f}, {2, 60.0f}, {3, 20.0f}, {4, -20.0f}};
  const auto found = kDefaultWeights.find(priority);
  return found == kDefaultWeights.end() ? 0.0f : found->second;
}

void AutoPlay::FindAutoStack(int personID, int siteID, int objInfoID, int relatedID) {
  const auto listed = m_autoStacks.find(personID);
  if (listed == m_autoStacks.end()) return;
  std::vector<AutoStack>& stacks = listed->second;
  const auto it = std::find_if(stacks.begin(), stacks.end(), [&](const AutoStack& stack) {
    return stack.a_siteID == siteID && stack.a_actionObjInfoID == objInfoID && stack.a_relatedFinID == relatedID;
  });
  if (it != stacks.end()) stacks.erase(it);
}

long long AutoPlay::CountHeld(Person* person, int wareID) const {
  const Stockpile* stock =
      person ? &person->m_stockpile : (m_infoGen.a_peopleM ? &m_infoGen.a_peopleM->m_householdStock : nullptr);
  if (!stock) return 0;
  long long held = 0;
  for (const auto& [id, asset] : stock->m_assets) {
    if (asset.a_objInfo.a_objInfoID == wareID) held += asset.a_assetAmt;
  }
  return held;
}

float AutoPlay::GetBuyItemDesire(Person* person, const AutoStack& purchase) const {
  if (purchase.a_actionType != "ActionPersonBuy" && purchase.a_actionType != "ActionFirmBuyInventory") {
    DebugLog("WARNING: ActionType for buy item desire invalid");
    return kNotWanted;
  }
  if (!m_infoGen.a_xmlSheets) return kNotWanted;
  const XMLInfo ware = m_infoGen.a_xmlSheets->GetWareInfo(false, ObjInfo(purchase.a_actionObjInfoID));
  const long long wanted = std::max(1LL, static_cast<long long>(ware.GetFloat("shop", "defaultAmt")));
  return CountHeld(person, purchase.a_actionObjInfoID) < wanted ? kWanted : kNotWanted;
}

float AutoPlay::GetWareSpawnDesire(Person* person, const XMLInfo& activity) const {
  if (!m_infoGen.a_xmlSheets || activity.GetFloat("action", "autoIgnoreSpawn") != 0.0f) return 0.0f;
  for (const ObjInfo& spawn : m_infoGen.a_xmlSheets->GetObjInfoListWithGroups(activity, 0, "action", "wareSpawn")) {
    const XMLInfo ware = m_infoGen.a_xmlSheets->GetWareInfo(false, spawn);
    const long long wanted = std::max(1LL, static_cast<long long>(ware.GetFloat("shop", "defaultAmt")));
    if (CountHeld(person, spawn.a_objInfoID) < wanted) return 100.0f;
  }
  return 0.0f;
}
