/*
 * Runs the household's passions: free functions read goals, outcomes and their lists from a
 * passion record by "goalNoutcomeM" keys, PassionStack holds one live passion's weights, counts
 * and site, and PassionM owns all of them in m_passions by id. A finished activity enters through
 * ProcessActivityEffectOnPassions, which moves outcome weights through ApplyActivityImpact and,
 * once every participant has done the goal's action in a month, draws an outcome in DecideOutcome
 * and applies it through ApplyOutcome. ChooseGoal and SetPassionSite pick the goal and its site,
 * and MoveGoalCandidates shifts the participants' automatic-play candidates there. Every pointer
 * in the SimContext may be null and is checked before use, with a neutral default in its place.
 */
#include "actions/PassionM.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "actions/AutoPlay.h"
#include "business/JobM.h"
#include "business/StackM.h"
#include "core/DebugLog.h"
#include "core/RandGen.h"
#include "core/SmallFunctions.h"
#include "core/SoundIds.h"
#include "core/TextConv.h"
#include "core/Weights.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/CharStack.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "world/Counter.h"
#include "world/MapM.h"

namespace {

// Passions, like every action, draw from the third stream.
constexpr int kPassionStream = 2;

// A goal or outcome exists only when its "icon" text is non-empty; the goal and outcome lists rely
// on this test.
bool HasIcon(const XMLInfo& passion, int goal, int outcome) {
  return !passion.GetText(GetGoalOutcomeKey(goal, outcome), "icon").empty();
}

}  // namespace

// ---- Reading passion records ----

std::string GetGoalKey(int goal) { return "goal" + std::to_string(goal); }

// For example, goal 2 and outcome 3 give "goal2outcome3".
std::string GetGoalOutcomeKey(int goal, int outcome) {
  return "goal" + std::to_string(goal) + "outcome" + std::to_string(outcome);
}

// A goal counts only through outcome 1's icon, and gaps are kept: with icons on goals 1 and 3
// alone, the list is {1, 3}.
std::vector<int> GetPassionGoalList(const XMLInfo& passion) {
  std::vector<int> goals;
  for (int goal = 1; goal <= kPassionGoalCount; ++goal) {
    if (HasIcon(passion, goal, 1)) goals.push_back(goal);
  }
  return goals;
}

// The scan does not stop at a missing outcome, so icons on outcomes 1 and 3 give {1, 3}.
std::vector<int> GetGoalOutcomeList(const XMLInfo& passion, int goal) {
  std::vector<int> outcomes;
  for (int outcome = 1; outcome <= kGoalOutcomeCount; ++outcome) {
    if (HasIcon(passion, goal, outcome)) outcomes.push_back(outcome);
  }
  return outcomes;
}

// One entry per listed goal, in goal order; two goals sharing an action give two equal entries.
std::vector<ObjInfo> GetGoalActions(const XMLInfo& passion) {
  std::vector<ObjInfo> actions;
  for (int goal : GetPassionGoalList(passion)) actions.push_back(passion.GetObjInfo(GetGoalKey(goal), "actionGoal"));
  return actions;
}

namespace {

// Scans the "minimum" and "impact" lists of each existing outcome of the goal, as
// GetObjInfoListWithGroups returns them, and stops at the first entry with the action's id.
bool NamesAction(const XMLSheets& sheets, const XMLInfo& passion, int goal, int actionID) {
  for (int outcome : GetGoalOutcomeList(passion, goal)) {
    const std::string key = GetGoalOutcomeKey(goal, outcome);
    for (const char* list : {"minimum", "impact"}) {
      for (const ObjInfo& entry : sheets.GetObjInfoListWithGroups(passion, 0, key, list)) {
        if (entry.a_objInfoID == actionID) return true;
      }
    }
  }
  return false;
}

}  // namespace

// The map keyed by record id drops repeats (emplace keeps the first goal's entry) and orders the
// result by ascending action id, not by goal.
std::vector<ObjInfo> GetGoalsForAction(const XMLSheets& sheets, const XMLInfo& passion, int actionID) {
  std::map<int, ObjInfo> byID;
  for (int goal : GetPassionGoalList(passion)) {
    if (!NamesAction(sheets, passion, goal, actionID)) continue;
    const ObjInfo action = passion.GetObjInfo(GetGoalKey(goal), "actionGoal");
    byID.emplace(action.a_objInfoID, action);
  }
  std::vector<ObjInfo> goals;
  for (const auto& [id, action] : byID) goals.push_back(action);
  return goals;
}

// Each entry's "cond" is read as a site kind, so cond 3.0 files the entry under site kind 3, while
// home entries file under kind 0; every place gets a_cond 1.0. An id in both lists gets both
// places, the section's first, and an id repeated within a list gets its place repeated.
std::map<int, std::vector<ObjInfo>> GetActivitiesAndHome(const XMLSheets& sheets, int passionID,
                                                         const std::string& section, const std::string& key) {
  const XMLInfo passion = sheets.GetPassionInfo(false, ObjInfo(passionID));
  std::map<int, std::vector<ObjInfo>> places;
  const auto place = [](int siteKind) {
    ObjInfo where(siteKind);
    where.a_cond = 1.0;
    return where;
  };
  for (const ObjInfo& entry : ReadObjInfoList(passion, section, key)) {
    places[entry.a_objInfoID].push_back(place(static_cast<int>(entry.a_cond)));
  }
  for (const ObjInfo& entry : ReadObjInfoList(passion, "home", key)) places[entry.a_objInfoID].push_back(place(0));
  return places;
}

// ---- PassionStack ----

bool PassionStack::HasParticipant(int personID) const { return Contains(m_participants, personID); }

// Keeping participants unique matters because ProcessActivityEffectOnPassions compares the
// participant count with the number of goal months.
void PassionStack::AddParticipant(int personID) {
  if (!HasParticipant(personID)) m_participants.push_back(personID);
}

// Counts people whose last goal month equals monthIndex; a person who did the goal in an earlier
// month is not counted.
int PassionStack::CountParticipantsDoneInMonth(int monthIndex) const {
  return static_cast<int>(std::count_if(m_participantGoalMonths.begin(), m_participantGoalMonths.end(),
                                        [monthIndex](const auto& entry) { return entry.second == monthIndex; }));
}

// The clear before the loop makes each "+=" start from a fresh 0, so a weight is exactly its
// startWeight; the negated test sends both negatives (say -2) and NaN to 0. Outcomes without an
// icon get no weight entry.
void PassionStack::InitOutcomeWeights(int goal, const PassionM& manager) {
  m_chosenGoal = goal;
  m_activityCounts.clear();
  m_lastOutcome = 0;
  m_lastOutcomeTotalMonth = 0;
  m_outcomeWeights.clear();
  const XMLInfo record = manager.GetPassionRecord(a_passionObjInfoID);
  for (int outcome = 1; outcome <= kGoalOutcomeCount; ++outcome) {
    const std::string key = GetGoalOutcomeKey(goal, outcome);
    if (record.GetText(key, "icon").empty()) continue;
    float& weight = m_outcomeWeights[outcome];
    weight += record.GetFloat(key, "startWeight");
    if (!(weight >= 0.0f)) weight = 0.0f;  // also a weight that is no number
  }
}

// Without sheets the default record comes back, the same as with no goal, so callers see an id
// below 1.
XMLInfo PassionStack::GetGoalAction(const PassionM& manager) const {
  const XMLSheets* sheets = manager.GetSheets();
  if (!sheets) return XMLInfo{};
  return GetGoalAction(*sheets, manager.GetPassionRecord(a_passionObjInfoID));
}

XMLInfo PassionStack::GetGoalAction(const XMLSheets& sheets, const XMLInfo& passion) const {
  // Goal 0 means none; callers recognise the default record by an id below 1.
  if (m_chosenGoal == 0) return XMLInfo{};
  return sheets.GetActionInfo(true, passion.GetObjInfo(GetGoalKey(m_chosenGoal), "actionGoal"));
}

// An outcome with no "minimum" list is always available.
bool PassionStack::IsOutcomeAvailable(int outcome, const PassionM& manager) const {
  return GetOutcomeMinimumRemaining(outcome, manager).empty();
}

std::map<int, float> PassionStack::GetAvailableOutcomeWeights(const PassionM& manager) const {
  std::map<int, float> available;
  for (const auto& [outcome, weight] : m_outcomeWeights) {
    if (IsOutcomeAvailable(outcome, manager)) available[outcome] = weight;
  }
  return available;
}

// Example: a minimum of 3 runs with 1 counted yields an entry with amount 2; once counted runs
// reach the amount, the entry is left out.
std::vector<ObjInfo> PassionStack::GetOutcomeMinimumRemaining(int outcome, const PassionM& manager) const {
  std::vector<ObjInfo> remaining;
  const XMLInfo record = manager.GetPassionRecord(a_passionObjInfoID);
  for (const ObjInfo& entry : ReadObjInfoList(record, GetChosenGoalOutcomeKey(outcome), "minimum")) {
    const auto count = m_activityCounts.find(entry.a_objInfoID);
    const long long done = count == m_activityCounts.end() ? 0 : count->second;
    if (done >= entry.a_amount) continue;
    ObjInfo missing(entry.a_objInfoID);
    missing.a_amount = entry.a_amount - done;
    missing.a_probability = 1.0f;
    missing.a_cond = 1.0;
    remaining.push_back(missing);
  }
  return remaining;
}

// Walks the "impact" lists of outcomes 1 to 4 of the chosen goal. Each matching entry draws a
// change around mean amount × probability × multiplier with deviation |mean|/6 (amount 6,
// probability 0.5, multiplier 1: mean 3, deviation 0.5), or adds the mean exactly without a
// generator. The run count rises once per call however many entries match, and only for actions
// named in some impact list, so only such runs count towards a "minimum".
bool PassionStack::ApplyActivityImpact(const PassionM& manager, int actionID, float multiplier) {
  const XMLInfo record = manager.GetPassionRecord(a_passionObjInfoID);
  RandGen* rand = manager.GetInfoGen().a_randGen;
  bool matched = false;
  for (int outcome = 1; outcome <= kGoalOutcomeCount; ++outcome) {
    for (const ObjInfo& entry : manager.GetListWithGroups(record, GetChosenGoalOutcomeKey(outcome), "impact")) {
      if (entry.a_objInfoID != actionID) continue;
      matched = true;
      const double mean = static_cast<double>(entry.a_amount) * entry.a_probability * multiplier;
      const double change = rand ? (*rand)[kPassionStream].RandNormal(mean, std::fabs(mean) / 6.0) : mean;
      float& weight = m_outcomeWeights[outcome];
      weight += static_cast<float>(change);
      if (!(weight >= 0.0f)) weight = 0.0f;
    }
  }
  if (matched) ++m_activityCounts[actionID];
  return matched;
}

// ---- PassionM: the passions ----

int PassionM::CreatePassion(int personID, int passionObjInfoID) {
  // The id comes from personal finance's id counter. The starting person becomes the first
  // participant, and no goal is chosen yet (goal 0, no weights).
  PeopleM* people = m_infoGen.a_peopleM;
  PFM* pfm = m_infoGen.a_pfm;
  if (!people || !pfm || !people->GetPerson(personID, false)) return 0;
  PassionStack passion;
  passion.a_passionID = pfm->GetNextValidFinID();
  passion.a_passionObjInfoID = passionObjInfoID;
  passion.m_passionStartingPersonID = personID;
  passion.m_participants.push_back(personID);
  m_passions[passion.a_passionID] = passion;
  return passion.a_passionID;
}

// Returns a copy, so changes to it never reach the stored passion.
PassionStack PassionM::GetPassion(int passionID) const {
  const auto found = m_passions.find(passionID);
  return found == m_passions.end() ? PassionStack{} : found->second;
}

// Walking the id-keyed map yields the copies in passion id order.
std::vector<PassionStack> PassionM::GetPassionsOfPerson(int personID) const {
  std::vector<PassionStack> found;
  for (const auto& [id, passion] : m_passions) {
    if (passion.HasParticipant(personID)) found.push_back(passion);
  }
  return found;
}

// Only the "activity" key of the "activities" and "home" sections is read; the break stops a
// passion id from being added twice when both sections list the action.
std::vector<int> PassionM::GetPassionsForActivity(int actionObjInfoID) const {
  std::vector<int> ids;
  for (const auto& [id, passion] : m_passions) {
    const XMLInfo record = GetPassionRecord(passion.a_passionObjInfoID);
    for (const char* section : {"activities", "home"}) {
      const std::vector<ObjInfo> list = ReadObjInfoList(record, section, "activity");
      const bool listed = std::any_of(list.begin(), list.end(),
                                      [actionObjInfoID](const ObjInfo& e) { return e.a_objInfoID == actionObjInfoID; });
      if (listed) {
        ids.push_back(id);
        break;
      }
    }
  }
  return ids;
}

// The participants are copied before the erase destroys the passion, and revalidation runs after
// it, so their activities are checked with the passion already gone.
void PassionM::RemovePassion(int passionID) {
  const auto found = m_passions.find(passionID);
  if (found == m_passions.end()) return;
  const std::vector<int> participants = found->second.m_participants;
  m_passions.erase(found);
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !people->m_actionFact) return;
  for (int personID : participants) people->m_actionFact->RevalidatePersonActivities(personID);
}

// Resets the passion to the goal and then calls SetPassionSite with 0, so the site is picked again
// by its fallbacks; for goal 0 the site becomes 0 and the goal candidates are only put aside.
void PassionM::ChooseGoal(int passionID, int goal) {
  const auto found = m_passions.find(passionID);
  if (found == m_passions.end()) return;
  found->second.InitOutcomeWeights(goal, *this);
  SetPassionSite(passionID, 0);
  m_infoGen.View().MarkDirty(ViewKind::PassionCache);
}

// Each passion keeps only the weights of outcomes that its chosen goal's record still has. The
// second loop calls OutcomeSound only for the error it logs, over every passion record in the
// sheets, including those with no live passion.
void PassionM::ValidatePassionOutcomes() {
  for (auto& [id, passion] : m_passions) {
    const std::vector<int> outcomes = GetGoalOutcomeList(GetPassionRecord(passion.a_passionObjInfoID),
                                                         passion.m_chosenGoal);
    std::erase_if(passion.m_outcomeWeights, [&outcomes](const auto& entry) { return !Contains(outcomes, entry.first); });
  }
  const XMLSheets* sheets = GetSheets();
  if (!sheets) return;
  for (const auto& [recordID, record] : sheets->GetKindIndex(kKindPassion)) {
    for (int goal : GetPassionGoalList(record)) {
      for (int outcome : GetGoalOutcomeList(record, goal)) OutcomeSound(record, GetGoalOutcomeKey(goal, outcome));
    }
  }
}

// False without sheets.
bool PassionM::IsGoalActivity(int actionObjInfoID, const XMLInfo& passion, int goal) const {
  const XMLSheets* sheets = GetSheets();
  return sheets && NamesAction(*sheets, passion, goal, actionObjInfoID);
}

// ---- PassionM: activities ----

void PassionM::ProcessActivityEffectOnPassions(int personID, int actionObjInfoID) {
  // GetPerson is asked with true here; the person's experience feeds the job efficiency below.
  PeopleM* people = m_infoGen.a_peopleM;
  const auto person = people ? people->GetPerson(personID, true) : nullptr;
  if (!person) return;
  const int month = CurrentMonthIndex();
  bool anyChanged = false;
  bool anyDecided = false;
  // The ids first: an outcome may choose goal 0, but never adds or removes passions.
  std::vector<int> ids;
  for (const auto& [id, passion] : m_passions) {
    if (passion.HasParticipant(personID)) ids.push_back(id);
  }
  for (int id : ids) {
    const auto found = m_passions.find(id);
    if (found == m_passions.end()) continue;
    PassionStack& passion = found->second;
    // Efficiency defaults to 1 without a job manager; the multiplier is a fresh draw per passion
    // from a normal around 1 (deviation 0.1) times efficiency, e.g. draw 1.05 and efficiency 0.8
    // give 0.84.
    const float efficiency =
        m_infoGen.a_jobM ? m_infoGen.a_jobM->GetJobEfficiency(actionObjInfoID, person->m_experience.GetXPBook()) : 1.0f;
    const float multiplier = static_cast<float>(DrawNormal(1.0, 0.1)) * efficiency;
    // Impact is applied before the goal check, so a run of the goal's own action moves the weights
    // before any outcome is drawn.
    if (passion.ApplyActivityImpact(*this, actionObjInfoID, multiplier)) anyChanged = true;
    const XMLInfo goal = passion.GetGoalAction(*this);
    // Example: participants {5, 7}; person 5 did the goal in month 12, and when person 7 does it
    // in month 12 the count becomes 2, equal to the two participants, so an outcome is decided.
    if (goal.GetObjInfoID() < 1 || goal.GetObjInfoID() != actionObjInfoID) continue;
    passion.m_participantGoalMonths[personID] = month;
    if (static_cast<int>(passion.m_participants.size()) != passion.CountParticipantsDoneInMonth(month)) continue;
    // Once every participant has done the goal this month, each further run
    // of it in the month decides another outcome.
    if (DecideOutcome(passion, personID, actionObjInfoID)) anyDecided = true;
  }
  // The view is marked once after all passions rather than once per passion.
  if (anyChanged) ShowOutcomeChances();
  if (anyDecided) OpenGoalOutcomes();
}

// When no available outcome has positive weight, an empty map goes to the draw, and a key below 1
// is treated as no outcome and logged. DrawUnit gives 1.0 without a generator.
bool PassionM::DecideOutcome(PassionStack& passion, int personID, int actionObjInfoID) {
  const std::map<int, float> weights = passion.GetAvailableOutcomeWeights(*this);
  float total = 0.0f;
  for (const auto& [outcome, weight] : weights) total += weight;
  const WeightMap sharpened = total > 0.0f ? SharpenWeights(weights, kSharpenPower, kSharpenThreshold) : WeightMap{};
  const int outcome = ChooseRandomWeightedKey(sharpened, DrawUnit());
  if (outcome < 1) {
    DebugLogInt("WARNING: ProcessActivityEffectOnPassions something went wrong", actionObjInfoID);
    return false;
  }
  ApplyOutcome(passion, personID, passion.GetGoalAction(*this), outcome);
  return true;
}

// The outcome key is built once up front. Effects run in order: sound, note, money, wares,
// participants, relations, adoption popup, then the person's last month for this passion record.
// Finishing the goal comes last because ChooseGoal reaches this same passion through its id and
// resets it to goal 0, clearing its weights, counts and last outcome.
void PassionM::ApplyOutcome(PassionStack& passion, int personID, const XMLInfo& goalAction, int outcome) {
  const XMLInfo record = GetPassionRecord(passion.a_passionObjInfoID);
  const std::string key = passion.GetChosenGoalOutcomeKey(outcome);
  const int passionID = passion.a_passionID;
  const std::string sound = OutcomeSound(record, key);
  if (!sound.empty()) m_infoGen.View().PlaySound(sound);
  PushNote(goalAction.GetName() + ":" + Translate(record.GetText(key, "translate")));
  if (m_infoGen.a_economyM && m_infoGen.a_pfm) {
    // A zero amount records no transaction; otherwise the record's "finType" classes it.
    const long long money = m_infoGen.a_economyM->GetSkilledMoneyAmount(record, personID, key, "money");
    if (money != 0) m_infoGen.a_pfm->AddTransaction(money, record.GetInt(key, "finType"), false, 0, 0);
  }
  ApplyOutcomeWares(passion, personID, record, key);
  ApplyOutcomeToParticipants(passion, record, key);
  if (m_infoGen.a_relationM) m_infoGen.a_relationM->ApplyPassionRelationChanges(passionID, outcome);
  if (record.GetText(key, "goalEnding") == "AdoptChild") m_infoGen.View().OpenPopup(PopupKind::AdoptChild, personID);
  const int month = CurrentMonthIndex();
  if (const auto person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetPerson(personID, false) : nullptr) {
    // Keyed by the passion record id, not by the action that was done.
    person->m_actionM.m_actionToLastMonth[passion.a_passionObjInfoID] = month;
  }
  passion.m_lastOutcome = outcome;
  passion.m_lastOutcomeTotalMonth = month;
  if (record.GetInt(key, "finishGoal") != 0) {
    ChooseGoal(passionID, 0);
    m_infoGen.View().MarkDirty(ViewKind::Passions);
  }
}

// Wares are first removed from the acting person with an empty last argument, then from every
// person id of PeopleM with "All". Spawned wares are counted by ware id, so two of the same ware
// give one note "name x2"; property is removed, then spawned at the passion's chosen site.
void PassionM::ApplyOutcomeWares(const PassionStack& passion, int personID, const XMLInfo& record,
                                 const std::string& key) {
  PeopleM* people = m_infoGen.a_peopleM;
  StackM* stock = m_infoGen.a_stackM;
  if (stock && people) {
    stock->RemoveWares(personID, record, key, "");
    for (int member : people->GetPersonIDs()) stock->RemoveWares(member, record, key, "All");
  }
  std::map<int, int> created;
  if (stock) {
    for (const AssetStack& item : stock->SpawnWares(personID, record, key)) ++created[item.a_objInfo.a_objInfoID];
  }
  if (RestateM* restate = m_infoGen.a_restateM) {
    restate->RemoveRestateFromAction(passion.m_chosenSiteID, record, key);
    restate->SpawnRestateFromAction(passion.m_chosenSiteID, record, key);
  }
  const XMLSheets* sheets = GetSheets();
  for (const auto& [wareID, count] : created) {
    // Without sheets the note carries only the count.
    const std::string name = sheets ? sheets->GetWareInfo(false, ObjInfo(wareID)).GetName() : std::string();
    PushNote(name + " x" + IntToString(count));
  }
}

// Every participant is affected, not only the person who ran the goal. Potential adds amount ×
// probability, and experience adds amount scaled by the person's childhood progress at their age
// in months. The three lists are read once before the loop; missing people are skipped.
void PassionM::ApplyOutcomeToParticipants(const PassionStack& passion, const XMLInfo& record,
                                          const std::string& key) {
  PeopleM* people = m_infoGen.a_peopleM;
  const XMLSheets* sheets = GetSheets();
  if (!people || !sheets) return;
  const std::vector<ObjInfo> potentials = GetListWithGroups(record, key, "potential");
  const std::vector<ObjInfo> statuses = GetListWithGroups(record, key, "status");
  const std::vector<ObjInfo> experience = GetListWithGroups(record, key, "xpGain");
  for (int participant : passion.m_participants) {
    const auto person = people->GetPerson(participant, false);
    if (!person) continue;
    for (const ObjInfo& entry : potentials) {
      person->m_experience.AddPotentialStatus(entry.a_objInfoID, passion.a_passionObjInfoID,
                                              static_cast<float>(entry.a_amount) * entry.a_probability);
    }
    for (const ObjInfo& entry : statuses) person->m_experience.SetStatusAndNotify(entry);
    const float childhood = GetChildhoodProgress(*sheets, person->m_charStack.a_ageMonths);
    for (const ObjInfo& entry : experience) {
      person->m_experience.AddXP(entry.a_objInfoID, static_cast<float>(entry.a_amount) * childhood);
    }
  }
}

// An empty sound is returned as is. The error names the record's file, or "data/passions" when
// that is unknown.
std::string PassionM::OutcomeSound(const XMLInfo& record, const std::string& key) const {
  const std::string sound = record.GetText(key, "sound");
  if (sound.empty() || IsPlainSoundID(sound)) return sound;
  // Sounds are named from the registry; a path from a sheet or mod never
  // reaches the file system.
  const std::string file = GetSheets() ? GetSheets()->GetRecordFile(record) : std::string();
  DebugLog("ERROR: Sound is not a plain sound name, none played: " + (file.empty() ? "data/passions" : file) +
           ", passion record " + IntToString(record.GetObjInfoID()) + ", " + key + " \"sound\": " + sound);
  return std::string();
}

void PassionM::ShowOutcomeChances() const { m_infoGen.View().MarkDirty(ViewKind::PassionOutcomes); }

// Without any positive weight the result is empty rather than a division by zero.
std::map<int, float> PassionM::GetOutcomeChances(int passionID) const {
  const std::map<int, float> weights = GetPassion(passionID).GetAvailableOutcomeWeights(*this);
  float total = 0.0f;
  for (const auto& [outcome, weight] : weights) total += weight;
  return total > 0.0f ? NormaliseWeights(weights) : std::map<int, float>{};
}

void PassionM::OpenGoalOutcomes() const { m_infoGen.View().MarkDirty(ViewKind::PassionGoals); }

// ---- PassionM: joining and goal sites ----

QualificationResult PassionM::CheckJoinPassion(int personID, int passionObjInfoID,
                                               std::list<ActionProblem>& problems) const {
  // The duplicate problem is recorded without returning, so the requirement checks below still add
  // their problems. Without PeopleM or its action factory a default result comes back, possibly
  // with that problem already listed.
  for (const auto& [id, passion] : m_passions) {
    if (passion.a_passionObjInfoID == passionObjInfoID && passion.HasParticipant(personID)) {
      problems.push_back(ActionProblem{Translate("passionAlreadyEmbraced")});
      break;
    }
  }
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !people->m_actionFact) return QualificationResult{};
  const XMLInfo record = GetPassionRecord(passionObjInfoID);
  if (const auto person = people->GetPerson(personID, false)) {
    return people->m_actionFact->CheckActionPersonRequirements(record, problems, person);
  }
  // Someone outside the household is checked from the relation manager's kept character (a default
  // one if none), with starting experience turned into income at the current month.
  CharStack character;
  if (m_infoGen.a_relationM) {
    const auto kept = m_infoGen.a_relationM->m_charStacks.find(personID);
    if (kept != m_infoGen.a_relationM->m_charStacks.end()) character = kept->second;
  }
  IncomeSt experience;
  const int month = CurrentMonthIndex();
  for (const auto& [type, amount] : character.m_startingExperience) experience.AddIncome(type, month, amount);
  return people->m_actionFact->CheckPersonRequirements(record, problems, experience, character.a_ageMonths, false,
                                                       false, 0);
}

// An explicit site of 1 or more is taken as given, without an existence check. Otherwise, only
// when the goal has an action: home if "useHome" is non-zero and a home exists, then the current
// site if it still exists, then a random goal site by RandInt modulo the count (3 sites and
// RandInt 10 pick index 1). With no goal the site becomes 0.
void PassionM::SetPassionSite(int passionID, int siteID) {
  const auto found = m_passions.find(passionID);
  if (found == m_passions.end()) return;
  PassionStack& passion = found->second;
  const int goal = passion.m_chosenGoal;
  int chosen = siteID >= 1 ? siteID : 0;
  if (siteID < 1 && passion.GetGoalAction(*this).GetObjInfoID() >= 1) {
    const XMLInfo record = GetPassionRecord(passion.a_passionObjInfoID);
    if (record.GetFloat(GetGoalKey(goal), "useHome") != 0.0f) chosen = HomeSiteID();
    if (chosen == 0 && SiteExists(passion.m_chosenSiteID)) chosen = passion.m_chosenSiteID;
    if (chosen == 0) {
      const std::vector<int> sites = GetGoalSite(record, goal);
      if (!sites.empty() && m_infoGen.a_randGen) {
        chosen = sites[static_cast<size_t>((*m_infoGen.a_randGen)[kPassionStream].RandInt()) % sites.size()];
      }
    }
  }
  passion.m_chosenSiteID = chosen;
  const PassionStack settled = passion;  // the candidates' upkeep may look the passions up
  for (int personID : settled.m_participants) MoveGoalCandidates(settled, personID, chosen);
}

// Candidates that AutoPlay finds invalid are put aside per person by action id, replacing any
// earlier one of that id. With a real site, each put-aside candidate of a goal activity is added
// back at the site with its scoring cleared and tick count 0; the loop walks a copy of the
// put-aside map, not the live one, while AutoPlay is being called.
void PassionM::MoveGoalCandidates(const PassionStack& passion, int personID, int siteID) {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !people->m_autoPlay) return;
  AutoPlay& autoPlay = *people->m_autoPlay;
  std::vector<AutoStack> removed;
  autoPlay.RemoveInvalidActivities(personID, removed);
  for (const AutoStack& candidate : removed) {
    autoPlay.m_personToRemovedPassionStacks[personID][candidate.a_actionObjInfoID] = candidate;
  }
  if (siteID >= 1) {
    const XMLInfo record = GetPassionRecord(passion.a_passionObjInfoID);
    const std::map<int, AutoStack> putAside = autoPlay.m_personToRemovedPassionStacks[personID];
    for (const auto& [actionID, candidate] : putAside) {
      if (!IsGoalActivity(actionID, record, passion.m_chosenGoal)) continue;
      AutoStack moved = candidate;
      moved.a_siteID = siteID;
      moved.a_desireComponents.clear();
      moved.a_lastUniCount = 0;
      moved.a_lastDesireProblemString.clear();
      autoPlay.AddAutoStack(personID, moved.a_priority, moved);
    }
  }
  if (people->m_actionFact) people->m_actionFact->RevalidatePersonActivities(personID);
}

// Sites keep the order of the kind list and then of the map's results, without repeats; none
// without a map.
std::vector<int> PassionM::GetGoalSite(const XMLInfo& passion, int goal) const {
  std::vector<int> sites;
  const MapM* map = m_infoGen.a_mapM;
  if (!map) return sites;
  for (const ObjInfo& kind : ReadObjInfoList(passion, GetGoalKey(goal), "goalSite")) {
    for (int site : map->m_mapSites.GetSiteIDsOfType(kind.a_objInfoID)) {
      if (!Contains(sites, site)) sites.push_back(site);
    }
  }
  return sites;
}

// The pairs are gathered first so the loop does not walk m_passions while SetPassionSite changes
// passions and candidates. A stored site of 1 or more is kept as it is; only passions at 0 get a
// site picked again.
void PassionM::RefreshPassionSites() {
  std::vector<std::pair<int, int>> sites;
  for (const auto& [id, passion] : m_passions) sites.emplace_back(id, passion.m_chosenSiteID);
  for (const auto& [id, site] : sites) SetPassionSite(id, site);
}

// ---- Helpers ----

XMLInfo PassionM::GetPassionRecord(int passionObjInfoID) const {
  // These record accessors return empty defaults when no sheets are set.
  return GetSheets() ? GetSheets()->GetPassionInfo(false, ObjInfo(passionObjInfoID)) : XMLInfo{};
}

XMLInfo PassionM::GetActionRecord(int actionObjInfoID) const {
  return GetSheets() ? GetSheets()->GetActionInfo(false, ObjInfo(actionObjInfoID)) : XMLInfo{};
}

std::vector<ObjInfo> PassionM::GetListWithGroups(const XMLInfo& record, const std::string& section,
                                                 const std::string& key) const {
  return GetSheets() ? GetSheets()->GetObjInfoListWithGroups(record, 0, section, key) : std::vector<ObjInfo>{};
}

// Month 0 without a clock, which also makes every participant's goal month compare as 0.
int PassionM::CurrentMonthIndex() const { return m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0; }

// Without a generator, 1.0 is returned.
float PassionM::DrawUnit() { return m_infoGen.a_randGen ? (*m_infoGen.a_randGen)[kPassionStream].RandFloat() : 1.0f; }

// Without a generator, the mean is returned unchanged, so draws become deterministic.
double PassionM::DrawNormal(double mean, double deviation) {
  return m_infoGen.a_randGen ? (*m_infoGen.a_randGen)[kPassionStream].RandNormal(mean, deviation) : mean;
}

void PassionM::PushNote(const std::string& text) const {
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushNote(2, text, "", "");
}

// An empty key or missing sheets return the key untranslated.
std::string PassionM::Translate(const std::string& key) const {
  if (key.empty() || !m_infoGen.a_xmlSheets) return key;
  return m_infoGen.a_xmlSheets->Translate(key);
}

int PassionM::HomeSiteID() const {
  return m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetCurrentHome().a_siteID : 0;
}

// A site exists only when the map returns a record carrying that same id; ids below 1 never do.
bool PassionM::SiteExists(int siteID) const {
  return siteID >= 1 && m_infoGen.a_mapM && m_infoGen.a_mapM->m_mapSites.GetSite(siteID).a_siteID == siteID;
}
