#include "actions/AutoPlay.h"

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "core/RecordHelpers.h"
#include "core/XMLSheets.h"
#include "actions/ActionFact.h"
#include "actions/QuestM.h"
#include "business/JobM.h"
#include "core/HexGeometry.h"
#include "finance/PFM.h"
#include "world/VGONeeds.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/Counter.h"
#include "world/MapM.h"

namespace {

constexpr int kStudyShiftHours = 8;
constexpr int kWorkShiftHours = 8;
// Work comes before the everyday round once the job's hours left need more
// than a third of the hours left in the month.
constexpr int kWorkPaceShare = 3;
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
// What each tile of the way to where an everyday activity is done takes off
// it, so that a person goes out (or home) only when it is worth the way.
constexpr float kDistancePenaltyPerTile = 0.5f;
constexpr int kHighestPriority = 1;
constexpr int kLowestPriority = 4;

}  // namespace

PlayerAction AutoPlay::ChooseNextAction(int personID) {
  const PeopleM* people = m_infoGen.a_peopleM;
  const auto person = people ? people->GetPerson(personID, false) : nullptr;
  if (!person || !m_infoGen.a_xmlSheets) return PlayerAction{};
  PlayerAction study = ChooseStudy(*person);
  if (!study.a_actionType.empty()) return study;
  PlayerAction school = ChooseSchool(*person);
  if (!school.a_actionType.empty()) return school;
  PlayerAction work = ChooseWork(*person);
  if (!work.a_actionType.empty() && IsWorkFallingBehind(person->m_objectID)) return work;
  PlayerAction everyday = ChooseEverydayActivity(person);
  if (!everyday.a_actionType.empty()) return everyday;
  return work;
}

bool AutoPlay::IsWorkFallingBehind(int personID) const {
  if (!m_infoGen.a_jobM || !m_infoGen.a_counter) return false;
  const int hoursLeft = Counter::kHoursPerMonth - m_infoGen.a_counter->hours;
  return m_infoGen.a_jobM->GetPersonRemainingHours(personID) * kWorkPaceShare >= hoursLeft;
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
    const int siteKind = static_cast<int>(entry.a_cond);
    const int siteID = siteKind > 0 ? NearestSiteOfKind(*person, siteKind) : home.a_siteID;
    if (siteKind > 0 && siteID == 0) continue;
    std::list<ActionProblem> problems;
    PlayerAction action = people.m_actionFact->CheckActionRequirements(person->m_objectID, entry.a_objInfoID, siteID,
                                                                       entry.a_objInfoID, &problems, 0, 0, 0, 0,
                                                                       kActionGen, ActionCheckOptions{});
    if (!problems.empty()) continue;
    if (siteKind == 0 && action.a_actionPos < 0) action.a_actionPos = HouseholdTile();
    float score = babyCare ? kBabyCareScore : GetNeedsMetScore(person, record);
    score -= kDistancePenaltyPerTile * static_cast<float>(TilesAway(*person, action.a_actionPos));
    if (score > bestScore) {
      bestScore = score;
      best = action;
    }
  }
  return best;
}

int AutoPlay::NearestSiteOfKind(const Person& person, int siteKind) const {
  if (!m_infoGen.a_mapM) return 0;
  const MapSites& sites = m_infoGen.a_mapM->m_mapSites;
  int nearest = 0;
  int nearestTiles = 0;
  for (int siteID : sites.GetSiteIDsOfType(siteKind)) {
    const int tiles = TilesAway(person, sites.GetSite(siteID).a_siteIntPos);
    if (nearest == 0 || tiles < nearestTiles) {
      nearest = siteID;
      nearestTiles = tiles;
    }
  }
  return nearest;
}

int AutoPlay::HouseholdTile() const {
  const PeopleM& people = *m_infoGen.a_peopleM;
  const int home = people.GetHomeTile();
  if (home >= 0 || !m_infoGen.a_mapM) return home;
  const v2i start = people.GetStartPosition();
  return start.y * m_infoGen.a_mapM->m_mapSize.x + start.x;
}

int AutoPlay::TilesAway(const Person& person, int tile) const {
  const int width = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSize.x : 0;
  if (width <= 0 || tile < 0) return 0;
  return HexDistance(person.m_pos.x, person.m_pos.y, tile % width, tile / width);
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

PlayerAction AutoPlay::ChooseWork(const Person& person) const {
  const JobM* jobs = m_infoGen.a_jobM;
  const PeopleM* people = m_infoGen.a_peopleM;
  if (!jobs || !people || !people->m_actionFact) return PlayerAction{};
  const auto held = jobs->m_personJobs.find(person.m_objectID);
  if (held == jobs->m_personJobs.end()) return PlayerAction{};
  for (const JobStack& job : held->second) {
    const int left = job.GetRemainingHours();
    if (left < 1) continue;
    const int tile = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetSite(job.a_jobSiteID).a_siteIntPos : 0;
    return people->m_actionFact->MakePlayerAction(job.a_jobInfoID, tile, job.a_jobSiteID, job.a_jobID,
                                                  std::min(kWorkShiftHours, left), kActionWork);
  }
  return PlayerAction{};
}

PlayerAction AutoPlay::ChooseSchool(const Person& person) const {
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const int age = person.m_charStack.a_ageMonths;
  const int workingAge = sheets.GetGameplayConstantInt("gameplay", "workingAge") * 12;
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

// ---- Candidates ----

AutoStack AutoPlay::CreateAutoStack(int activityType, int personID, int siteID, int actionObjInfoID, int relatedID,
                                    int restateID, int firmID, bool& existed) const {
  const AutoStack wanted = NewCandidate(activityType, siteID, actionObjInfoID, relatedID, restateID, firmID, false);
  if (const auto listed = m_personToAutoStacks.find(personID); listed != m_personToAutoStacks.end()) {
    for (const AutoStack& stack : listed->second) {
      if (!IsSameCandidate(stack, wanted)) continue;
      if (stack.a_autoStackID < 1) {
        DebugLog("WARNING: AutoStack with no ID, make sure all new autostacks using CreateAutoStack!");
      }
      existed = true;
      return stack;
    }
  }
  existed = false;
  return NewCandidate(activityType, siteID, actionObjInfoID, relatedID, restateID, firmID, true);
}

bool AutoPlay::AddAutoStack(int personID, int priority, AutoStack candidate) {
  bool existed = false;
  std::vector<AutoStack>& stacks = m_personToAutoStacks[personID];
  for (AutoStack& stack : stacks) {
    if (!IsSameCandidate(stack, candidate)) continue;
    stack.a_priority = priority;
    stack.a_autoItemAmt = candidate.a_autoItemAmt;
    existed = true;
    break;
  }
  if (!existed && candidate.a_actionObjInfoID != 0 && priority != 0) {
    candidate.a_priority = priority;
    stacks.push_back(candidate);
  }
  if (stacks.empty()) m_personToAutoStacks.erase(personID);
  if (m_infoGen.a_questM) m_infoGen.a_questM->QuestEvent("QUESTBASEACTIVITIES", candidate.a_actionObjInfoID, 1, 0, 0, -1);
  return existed;
}

bool AutoPlay::CreateAndAddAutoStack(int activityType, int personID, int siteID, int actionObjInfoID, int relatedID,
                                     int priority) {
  return AddAutoStack(personID, priority, NewCandidate(activityType, siteID, actionObjInfoID, relatedID, 0, 0, true));
}

AutoStack AutoPlay::NewCandidate(int activityType, int siteID, int actionObjInfoID, int relatedID, int restateID,
                                 int firmID, bool withID) const {
  AutoStack stack;
  stack.a_autoActivityType = activityType;
  stack.a_actionObjInfoID = actionObjInfoID;
  stack.a_siteID = siteID;
  stack.a_relatedFinID = relatedID;
  stack.a_firmID = firmID;
  stack.a_restateID = restateID;
  if (withID) stack.a_autoStackID = NextCandidateID();
  return stack;
}

bool AutoPlay::IsSameCandidate(const AutoStack& a, const AutoStack& b) {
  return a.a_autoActivityType == b.a_autoActivityType && a.a_siteID == b.a_siteID &&
         a.a_actionObjInfoID == b.a_actionObjInfoID && a.a_relatedFinID == b.a_relatedFinID &&
         a.a_firmID == b.a_firmID;
}

void AutoPlay::RemoveAutoStack(int personID, int siteID, int actionObjInfoID, int relatedID) {
  const auto listed = m_personToAutoStacks.find(personID);
  if (listed == m_personToAutoStacks.end()) return;
  std::vector<AutoStack>& stacks = listed->second;
  const auto it = std::find_if(stacks.begin(), stacks.end(), [&](const AutoStack& stack) {
    return stack.a_siteID == siteID && stack.a_actionObjInfoID == actionObjInfoID &&
           stack.a_relatedFinID == relatedID && stack.a_firmID == 0;
  });
  if (it != stacks.end()) stacks.erase(it);
}

AutoStack AutoPlay::GetAutoStack(int personID, int autoStackID) const {
  const auto listed = m_personToAutoStacks.find(personID);
  if (listed == m_personToAutoStacks.end()) return AutoStack{};
  for (const AutoStack& stack : listed->second) {
    if (stack.a_autoStackID == autoStackID) return stack;
  }
  return AutoStack{};
}

std::vector<AutoStack> AutoPlay::RemoveInvalidActivities(int /*personID*/) { return {}; }

int AutoPlay::NextCandidateID() const { return m_infoGen.a_pfm ? m_infoGen.a_pfm->GetNextValidFinID() : 0; }

// ---- Weights ----

void AutoPlay::InitAfterNeeds() {
  m_defaultAutoWeights = AutoWeightStack{};
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  const XMLInfo constants = sheets->GetTagInfo(false, ObjInfo(kGameplayConstantsID));
  // A weight the data leaves out (or gives as no number) keeps the built-in default.
  const auto read = [&constants](const std::string& key, float& weight) {
    if (constants.GetText("autoPlay", key).empty()) return;
    const float value = constants.GetFloat("autoPlay", key);
    if (std::isfinite(value)) weight = value;
  };
  AutoWeightStack& weights = m_defaultAutoWeights;
  read("currentNeedsWeighting", weights.a_currentNeedsWeighting);
  read("afterActionNeedsWeighting", weights.a_afterActionNeedsWeighting);
  read("distanceWeighting", weights.a_distanceWeighting);
  read("statusWeighting", weights.a_statusWeighting);
  read("jobHoursWeighting", weights.a_jobHoursWeighting);
  read("eduHoursWeighting", weights.a_eduHoursWeighting);
  for (int level = kHighestPriority; level <= kLowestPriority; ++level) {
    read("priority" + std::to_string(level), weights.a_priorityWeights[level]);
  }
}

AutoWeightStack AutoPlay::GetAutoWeightStack(int personID) const {
  const auto found = m_personToAutoWeights.find(personID);
  return found == m_personToAutoWeights.end() ? m_defaultAutoWeights : found->second;
}

float AutoPlay::GetPriorityWeight(const std::shared_ptr<Person>& person, int level) const {
  if (level <= 0) return kNoPriorityWeight;
  const AutoWeightStack weights = GetAutoWeightStack(person ? person->m_objectID : 0);
  const auto found = weights.a_priorityWeights.find(level);
  return found == weights.a_priorityWeights.end() ? 0.0f : found->second;
}

// ---- The last scoring ----

template <class Change>
void AutoPlay::ForEachMatching(int personID, int siteID, int actionObjInfoID, int relatedID, int firmID,
                               Change change) {
  const auto listed = m_personToAutoStacks.find(personID);
  if (listed == m_personToAutoStacks.end()) return;
  for (AutoStack& stack : listed->second) {
    if (stack.a_siteID == siteID && stack.a_actionObjInfoID == actionObjInfoID && stack.a_relatedFinID == relatedID &&
        stack.a_firmID == firmID) {
      change(stack);
    }
  }
}

void AutoPlay::SetLastDesire(int personID, int siteID, int actionObjInfoID, int relatedID, int firmID, float desire) {
  const int now = m_infoGen.a_counter ? static_cast<int>(m_infoGen.a_counter->uniCount) : 0;
  ForEachMatching(personID, siteID, actionObjInfoID, relatedID, firmID, [desire, now](AutoStack& stack) {
    stack.a_lastCalculatedDesire = desire;
    stack.a_lastUniCount = now;
  });
}

void AutoPlay::SetDesireComponent(int personID, int siteID, int actionObjInfoID, int relatedID, int firmID, int key,
                                  float value) {
  ForEachMatching(personID, siteID, actionObjInfoID, relatedID, firmID,
                  [key, value](AutoStack& stack) { stack.a_desireComponents[key] = value; });
}

void AutoPlay::SetLastProblemText(int personID, int siteID, int actionObjInfoID, int relatedID, int firmID,
                                  const std::string& text) {
  ForEachMatching(personID, siteID, actionObjInfoID, relatedID, firmID,
                  [&text](AutoStack& stack) { stack.a_lastDesireProblemString = text; });
}

void AutoPlay::ClearDesireState(int personID, int siteID, int actionObjInfoID, int relatedID, int firmID) {
  ForEachMatching(personID, siteID, actionObjInfoID, relatedID, firmID, [](AutoStack& stack) {
    stack.a_desireComponents.clear();
    stack.a_lastDesireProblemString.clear();
  });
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
  if (purchase.a_autoItemActionType != kActionPersonBuy && purchase.a_autoItemActionType != kActionFirmBuyInventory) {
    DebugLog("WARNING: ActionType for buy item desire invalid");
    return kNotWanted;
  }
  if (!m_infoGen.a_xmlSheets) return kNotWanted;
  const XMLInfo ware = m_infoGen.a_xmlSheets->GetWareInfo(false, ObjInfo(purchase.a_autoItemObjInfoID));
  const long long wanted = std::max(1LL, static_cast<long long>(ware.GetFloat("shop", "defaultAmt")));
  return CountHeld(person, purchase.a_autoItemObjInfoID) < wanted ? kWanted : kNotWanted;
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
