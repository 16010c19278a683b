/*
 * Decides whether a person may start an action and builds the PlayerAction value, collecting every
 * refusal reason as an ActionProblem in a list rather than stopping at the first.
 * CheckActionRequirements reads an ActionRecordFacts summary of the action record once, then runs
 * the job and person, interval, hours, wares and property, money, baby and queue checks before
 * filling the action. Record facts, site icons, tag effects and special entries are cached in maps
 * that KeepFactsCurrent empties whenever the sheets object or its content stamp changes;
 * translated reasons are also emptied whenever the counter's uniCount moves. Other methods compute
 * qualification shares and their text, the hours left for work and study, passion actions and
 * per-hour need effects.
 */
#include "actions/ActionFact.h"

#include <algorithm>
#include <set>

#include "actions/ActionM.h"
#include "actions/AutoPlay.h"
#include "actions/PassionM.h"
#include "business/JobM.h"
#include "business/JobStack.h"
#include "business/ObjInfoLists.h"
#include "business/StackM.h"
#include "core/CalendarText.h"
#include "core/DebugLog.h"
#include "core/ModFiles.h"
#include "core/RandGen.h"
#include "core/RecordHelpers.h"
#include "core/SmallFunctions.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/DebtInvM.h"
#include "finance/EconomyM.h"
#include "finance/MarketM.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/CharStack.h"
#include "people/EduStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "world/MapM.h"

namespace {

// Entries of a qualification text listed before the rest are summed up in one line.
constexpr int kMaxQualificationLines = 5;

// Only '\n' is stripped; other trailing whitespace stays.
std::string TrimTrailingLineBreaks(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The site of the id on the map without copying it; null when there is none.
const Site* FactSiteOf(const MapM* map, int siteID) {
  if (!map) return nullptr;
  const auto& sites = map->m_mapSites.m_sites;
  const auto found = sites.find(siteID);
  return found == sites.end() || found->second.a_siteID != siteID ? nullptr : &found->second;
}

}  // namespace

// ---- Building and refusing an action ----

PlayerAction ActionFact::CheckActionRequirements(int personID, int actionObjInfoID, int siteID, int tagID,
                                                 std::list<ActionProblem>* problems, long long moneyCents, int hours,
                                                 int propertyID, int firmID, std::string actionType,
                                                 ActionCheckOptions options) const {
  // An unknown person yields a default PlayerAction and adds no problem.
  const std::shared_ptr<Person> person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetPerson(personID, true) : nullptr;
  if (!person) return PlayerAction{};
  return CheckActionRequirements(person, actionObjInfoID, siteID, tagID, problems, moneyCents, hours, propertyID,
                                 firmID, std::move(actionType), options);
}

PlayerAction ActionFact::CheckActionRequirements(const std::shared_ptr<Person>& person, int actionObjInfoID,
                                                 int siteID, int tagID, std::list<ActionProblem>* problems,
                                                 long long moneyCents, int hours, int propertyID, int firmID,
                                                 std::string actionType, ActionCheckOptions options) const {
  std::list<ActionProblem> ignored;
  // With no list given, problems collect in a local list that is thrown away, but every check
  // still runs.
  std::list<ActionProblem>& reasons = problems ? *problems : ignored;
  ActionRecordFacts scratch;
  // The facts may live in scratch when the record is not cached, so they are valid only for this
  // call.
  const ActionRecordFacts& facts = FactsOfID(actionObjInfoID, scratch);

  // The job check also carries the age, employment, study, robbery and qualification checks.
  if (options.checkCurrentJob) CheckActionPersonRequirements(facts, reasons, person);
  // A non-positive hours argument falls back to the record's own hours.
  if (hours <= 0) hours = facts.hours;
  // options is this call's copy; the interval check may set its queuedCheck, which the queue check
  // at the end then uses.
  CheckIntervalRequirement(facts, *person, reasons, options);
  // Only actions with an ending or an interval must fit in this month. For example, a 10-hour
  // action with 6 hours left is refused.
  if ((facts.hasEnding || facts.interval >= 1) && HoursLeftInMonth() < hours) {
    reasons.push_back(ActionProblem{PlainReason("notEnoughHoursMonth")});
  }
  CheckWaresAndProperty(facts, *person, siteID, reasons, options.usableWares);
  if (options.checkMoney) CheckMoneyRequirement(facts, moneyCents, reasons);
  CheckBabyRequirement(facts, *person, reasons);

  // Without a site the action gets position -1 and site 0.
  const Site* site = FactSiteOf(m_infoGen.a_mapM, siteID);
  PlayerAction action;
  FillPlayerAction(facts, site ? site->a_siteIntPos : -1, site ? site->a_siteID : 0, tagID, hours,
                   std::move(actionType), action);
  action.a_actionPropertyID = propertyID;
  action.a_actionFirmID = firmID;
  CheckQueuedRequirement(action, *person, options.queuedCheck, reasons);
  return action;
}

void ActionFact::CheckIntervalRequirement(const ActionRecordFacts& facts, const Person& person,
                                          std::list<ActionProblem>& problems, ActionCheckOptions& options) const {
  // For an interval action whose caller left queuedCheck at 0, a global interval checks the queues
  // of everyone (2) and a personal one checks only the person's (1).
  if (facts.interval < 1) return;
  const bool global = facts.intervalGlobal;
  if (options.queuedCheck == 0) options.queuedCheck = global ? 2 : 1;
  const int id = facts.record.GetObjInfoID();
  const int lastMonth = global && m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetGlobalActionLastMonth(id)
                                                      : person.m_actionM.GetActionLastMonth(id);
  CheckActionInterval(facts, lastMonth, problems);
}

void ActionFact::CheckWaresAndProperty(const XMLInfo& record, const Person& person, int siteID,
                                       std::list<ActionProblem>& problems, const WareCounts* usableWares) const {
  ActionRecordFacts scratch;
  CheckWaresAndProperty(FactsOf(record, scratch), person, siteID, problems, usableWares);
}

void ActionFact::CheckWaresAndProperty(const ActionRecordFacts& facts, const Person& person, int siteID,
                                       std::list<ActionProblem>& problems, const WareCounts* usableWares) const {
  StackM* stacks = m_infoGen.a_stackM;
  // Most actions ask for no wares: their check need not count the stocks at all.
  if (m_infoGen.a_xmlSheets && stacks && m_infoGen.a_peopleM && facts.asksForWares) {
    WareCounts counted;
    // Counts are taken only when the caller did not pass its own, so one count can serve several
    // checks.
    if (!usableWares) {
      stacks->CountUsableWares(person, counted);
      usableWares = &counted;
    }
    stacks->CheckWaresByTag(facts.wareTagReq, *usableWares, problems);
    stacks->CheckWaresByTag(facts.wareTagRemove, *usableWares, problems);
    stacks->CheckWaresByID(facts.wareReq, *usableWares, problems);
    stacks->CheckWaresByID(facts.wareRemove, *usableWares, problems);
  }
  // Only the problems GetRequiredRestates adds matter here; the ids it finds are not used.
  if (m_infoGen.a_restateM) {
    std::vector<int> found;
    m_infoGen.a_restateM->GetRequiredRestates(found, siteID, facts.restateReq, problems);
  }
}

void ActionFact::CheckMoneyRequirement(const ActionRecordFacts& facts, long long moneyCents,
                                       std::list<ActionProblem>& problems) const {
  PFM* pfm = m_infoGen.a_pfm;
  if (!pfm) return;
  long long cost = moneyCents;
  // A zero moneyCents means the record's own money, inflated and then negated to give the cost
  // passed to CanAfford.
  if (cost == 0 && m_infoGen.a_economyM) cost = -m_infoGen.a_economyM->GetInflatedValue(facts.record, facts.money);
  // Only an action that names a loan may be paid for by one.
  const long long credit = facts.mayUseCredit ? pfm->m_debtInvM.GetActionCredit(facts.record) : 0;
  pfm->CanAfford(cost, problems, credit, "");
}

void ActionFact::CheckBabyRequirement(const ActionRecordFacts& facts, const Person& person,
                                      std::list<ActionProblem>& problems) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  const int babyMonths = sheets->GetCachedAgeGroupMonths(kStageBaby);
  // A person younger than the baby age group is refused unless the record has requireAdult or
  // allowBaby set.
  if (person.m_charStack.a_ageMonths < babyMonths && !facts.babyAllowed) {
    problems.push_back(ActionProblem{Text("babyHelpless", "BABYAGE", sheets->FormatAge(babyMonths))});
  }
}

void ActionFact::CheckQueuedRequirement(const PlayerAction& action, const Person& person, int queuedCheck,
                                        std::list<ActionProblem>& problems) const {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people) return;
  // queuedCheck 1 looks only at this person's queue, 2 at everyone's; any other value checks
  // nothing.
  if (queuedCheck == 1 && people->IsActionQueuedByPerson(person.m_objectID, action)) {
    problems.push_back(ActionProblem{Text("alreadyQueuedPerson", "PERSONNAME", person.m_charStack.GetFullName())});
  } else if (queuedCheck == 2 && people->IsActionQueuedByAnyone(action)) {
    problems.push_back(ActionProblem{PlainReason("alreadyQueuedAnyone")});
  }
}

PlayerAction ActionFact::ResolveSpecialAction(int personID, int siteID, const XMLInfo& source, int tagID,
                                              long long moneyCents, std::list<ActionProblem>* problems, int propertyID,
                                              int firmID, const std::string& actionType, const std::string& section,
                                              const std::string& key, ActionCheckOptions options) const {
  // The special entry names the action record to use; an entry with id 0 gives an error problem
  // and a default action.
  const ObjInfo entry = SpecialActionEntry(source, section, key);
  if (entry.a_objInfoID == 0) {
    if (problems) {
      problems->push_back(
          ActionProblem{"ERROR: Special action missing for " + source.GetName() + ", " + section + ", " + key});
    }
    return PlayerAction{};
  }
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return PlayerAction{};
  const int actionID = sheets->GetAvailableData(entry).GetObjInfoID();
  std::list<ActionProblem> ignored;
  PlayerAction action = CheckActionRequirements(personID, actionID, siteID, tagID, problems ? problems : &ignored,
                                                moneyCents, 0, propertyID, firmID, actionType, options);
  // The key becomes the sub-type that ActionM::RunEndingOfSubType dispatches on when the action
  // ends, for example "actionRent".
  action.a_actionXMLSubType = key;
  return action;
}

// Builds the action without any checks.
PlayerAction ActionFact::MakePlayerAction(int actionObjInfoID, int tileIndex, int siteID, int tagID, int ticks,
                                          std::string actionType) const {
  PlayerAction action;
  ActionRecordFacts scratch;
  FillPlayerAction(FactsOfID(actionObjInfoID, scratch), tileIndex, siteID, tagID, ticks, std::move(actionType),
                   action);
  // The requested id is written back after filling, so the action keeps it even when the facts'
  // record reports a different id.
  action.a_actionObjInfoID = actionObjInfoID;
  return action;
}

void ActionFact::FillPlayerAction(const ActionRecordFacts& facts, int tileIndex, int siteID, int tagID, int ticks,
                                  std::string actionType, PlayerAction& action) const {
  action.a_actionObjInfoID = facts.record.GetObjInfoID();
  action.a_actionPos = tileIndex;
  action.a_actionSiteID = siteID;
  action.a_actionTagID = tagID;
  action.a_actionTicks = ticks;
  action.a_actionType = std::move(actionType);
  // The first image is the site's icon only for a real site id; the second is always the record's
  // own icon.
  if (siteID >= 1 && m_infoGen.a_xmlSheets && m_infoGen.a_mapM) {
    const Site* site = FactSiteOf(m_infoGen.a_mapM, siteID);
    action.a_firstImage = SiteIcon(site ? site->a_siteObjInfoID : 0);
  }
  action.a_secondImage = facts.icon;
  action.a_requireAdult = facts.requireAdult;
  action.a_requireBaby = facts.requireBaby;
  action.a_actionTimeTypeID = facts.record.GetObjInfoID();
}

int ActionFact::CheckActionInterval(const XMLInfo& record, int lastMonth, std::list<ActionProblem>& problems) const {
  ActionRecordFacts scratch;
  return CheckActionInterval(FactsOf(record, scratch), lastMonth, problems);
}

// Type 0 is a plain gap. For example, interval 3, last month 10 and current month 12 give 13,
// which is later than now, so the action is refused. A lastMonth below 0 means never done. Types 1
// and 2 align to slots; any other type imposes no limit.
int ActionFact::CheckActionInterval(const ActionRecordFacts& facts, int lastMonth,
                                    std::list<ActionProblem>& problems) const {
  const int current = CurrentMonthIndex();
  const int type = facts.intervalType;
  const int interval = facts.interval;
  if (interval <= 0) return current;
  int available = current;
  if (type == 0) {
    available = lastMonth < 0 ? current : lastMonth + interval;
    if (available > current) problems.push_back(ActionProblem{PlainReason("alreadyDoneRecently")});
    return available;
  }
  if (type != 1 && type != 2) return current;
  int start = facts.intervalStart;
  if (type == 1) {
    // Each city has its own phase for the slots, the same in every game of it.
    const int city = m_infoGen.a_gameData ? m_infoGen.a_gameData->a_customData.a_cityObjInfoID : 0;
    // The seeded draw is kept in the facts and drawn again only when the city changes, so each
    // city has a fixed phase for each record.
    if (m_infoGen.a_randGen && (!facts.slotDrawn || facts.slotCity != city)) {
      facts.slotDraw = m_infoGen.a_randGen->RandFromSeed(city + facts.record.GetObjInfoID());
      facts.slotCity = city;
      facts.slotDrawn = true;
    }
    // Without a random generator the draw is 1, so the phase is 1 % interval.
    const int draw = m_infoGen.a_randGen ? facts.slotDraw : 1;
    start = draw % interval;
  }
  available = GetNextAlignedMonth(lastMonth, start, interval);
  if (available > current) problems.push_back(ActionProblem{SlotReason(available)});
  return available;
}

// Finds the first month at or after now that sits at start within its interval block, then skips
// one block if that month is the last one used. For example, interval 6 and start 2 at month 15:
// 15 - 3 + 2 = 14, which is below 15, so 6 is added to give 20.
int ActionFact::GetNextAlignedMonth(int lastMonth, int start, int interval) const {
  const int current = CurrentMonthIndex();
  if (interval <= 0) return current;  // no slots to align to
  int next = current - current % interval + start;
  if (next < current) next += ((current - next + interval - 1) / interval) * interval;
  return next == lastMonth ? next + interval : next;
}

// ---- The person's own requirements ----

QualificationResult ActionFact::CheckActionPersonRequirements(const XMLInfo& record,
                                                              std::list<ActionProblem>& problems,
                                                              std::shared_ptr<Person> person) const {
  ActionRecordFacts scratch;
  return CheckActionPersonRequirements(FactsOf(record, scratch), problems, person);
}

QualificationResult ActionFact::CheckActionPersonRequirements(const ActionRecordFacts& facts,
                                                              std::list<ActionProblem>& problems,
                                                              const std::shared_ptr<Person>& person) const {
  if (!person) return QualificationResult{};
  // Hours spent on this activity default to 0 when none are recorded; CheckPersonRequirements
  // compares them with kPracticeHours.
  const auto spent = person->m_experience.m_hoursSpentByActivity.find(facts.record.GetObjInfoID());
  const int hoursSpent = spent == person->m_experience.m_hoursSpentByActivity.end() ? 0 : spent->second;
  QualificationResult result =
      CheckPersonRequirements(facts, problems, person->m_experience.m_experienceBook, person->m_charStack.a_ageMonths,
                              person->WorkedLastMonth(), person->IsStudying(), hoursSpent);
  CheckCurrentJobRequirement(facts, problems, person);
  return result;
}

void ActionFact::CheckCurrentJobRequirement(const XMLInfo& record, std::list<ActionProblem>& problems,
                                            const std::shared_ptr<Person>& person) const {
  ActionRecordFacts scratch;
  CheckCurrentJobRequirement(FactsOf(record, scratch), problems, person);
}

// Passes when the person holds any one of the listed jobs. A missing person or job manager gets
// the refusal text as well.
void ActionFact::CheckCurrentJobRequirement(const ActionRecordFacts& facts, std::list<ActionProblem>& problems,
                                            const std::shared_ptr<Person>& person) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  const std::vector<ObjInfo>& jobs = facts.currentJobs;
  if (jobs.empty()) return;
  const JobM* jobM = m_infoGen.a_jobM;
  if (person && jobM && jobM->PersonHasJobOf(person->m_objectID, jobs)) return;
  problems.push_back(ActionProblem{TrimTrailingLineBreaks(
      sheets->ObjInfoNamesText(jobs, false, 0, -1, 0, -1, Text("currentJobTip"), "", "", 1.0f))});
}

QualificationResult ActionFact::CheckPersonRequirements(const XMLInfo& record, std::list<ActionProblem>& problems,
                                                        const IncomeSt& experience, int ageMonths,
                                                        bool workedLastMonth, bool studying, int hoursSpent) const {
  ActionRecordFacts scratch;
  return CheckPersonRequirements(FactsOf(record, scratch), problems, experience, ageMonths, workedLastMonth, studying,
                                 hoursSpent);
}

QualificationResult ActionFact::CheckPersonRequirements(const ActionRecordFacts& facts,
                                                        std::list<ActionProblem>& problems,
                                                        const IncomeSt& experience, int ageMonths,
                                                        bool workedLastMonth, bool studying, int hoursSpent) const {
  // The same tests as IsUnderMinAgeAction, IsOverMaxAgeAction,
  // PassesMustBeUnemployed and PassesMustBeRobbed, on the values read once.
  if (facts.minAgeYears > 0 && ageMonths < facts.minAgeYears * 12) {
    problems.push_back(ActionProblem{PlainReason("tooYoung")});
  }
  // The maximum includes the whole last year: a maximum of 65 refuses from 792 months, so 65 years
  // and 11 months still passes.
  if (facts.maxAgeYears > 0 && ageMonths >= (facts.maxAgeYears + 1) * 12) {
    problems.push_back(ActionProblem{PlainReason("tooOld")});
  }
  if (facts.mustBeUnemployed && workedLastMonth) problems.push_back(ActionProblem{PlainReason("wasNotUnemployed")});
  if (facts.mustBeStudying && !studying) problems.push_back(ActionProblem{PlainReason("mustBeStudying")});
  const int robbery = m_infoGen.a_gameData ? m_infoGen.a_gameData->a_unreportedRobberyMonth : -99;
  // A robbery counts only if it happened last month; the month is computed in long long, and -99
  // stands when there is no game data.
  if (facts.mustBeRobbed &&
      static_cast<long long>(robbery) != static_cast<long long>(CurrentMonthIndex()) - 1) {
    problems.push_back(ActionProblem{PlainReason("mustBeRobbed")});
  }
  CheckAgeLimit(facts.useWorkingAge, facts.workingAgeYears, "legalWorkingAgeTip", ageMonths, problems);
  CheckAgeLimit(facts.useRetirementAge, facts.retirementAgeYears, "retirementAgeTip", ageMonths, problems);

  float fraction = 0.0f;
  bool anyRequired = false;
  QualificationResult result;
  result.qualificationText = CheckQualifications(facts, experience, fraction, anyRequired);
  // Enough practice hours waive the qualification problem and give full qualification, whatever
  // the experience.
  const bool practised = hoursSpent >= kPracticeHours;
  if (!result.qualificationText.empty() && !practised) problems.push_back(ActionProblem{result.qualificationText});
  // qualified is the capped share only when something is required and not waived by practice;
  // otherwise it is 1.
  result.qualified = anyRequired && !practised ? std::min(fraction, 1.0f) : 1.0f;
  result.practiceMark = practised ? kPracticeHours : 0;
  return result;
}

void ActionFact::CheckAgeLimit(int use, int years, const char* textStem, int ageMonths,
                               std::list<ActionProblem>& problems) const {
  // use 1 sets a minimum (refuse below), use -1 sets a maximum (refuse above); 0 or any other
  // value refuses nothing.
  if (use == 0 || !m_infoGen.a_xmlSheets) return;
  const long long limit = static_cast<long long>(years) * 12;
  const bool refused = (use == 1 && ageMonths < limit) || (use == -1 && ageMonths > limit);
  if (!refused) return;
  KeepReasonsOfTheHour();
  // Texts are cached per stem, side and years until the hour's reasons are dropped.
  const auto key = std::make_tuple(textStem, use, years);
  auto found = m_ageReasons.find(key);
  if (found == m_ageReasons.end()) {
    // A minimum refusal (use 1) reads the "Over" text and a maximum refusal the "Under" text.
    const std::string side = use == 1 ? "Over" : "Under";
    found = m_ageReasons.emplace(key, Text(std::string(textStem) + side, "AGEYEARS", IntToString(years))).first;
  }
  problems.push_back(ActionProblem{found->second});
}

std::string ActionFact::CheckQualifications(const XMLInfo& record, const IncomeSt& experience, float& fraction,
                                            bool& anyRequired) const {
  ActionRecordFacts scratch;
  return CheckQualifications(FactsOf(record, scratch), experience, fraction, anyRequired);
}

std::string ActionFact::CheckQualifications(const ActionRecordFacts& facts, const IncomeSt& experience,
                                            float& fraction, bool& anyRequired) const {
  if (!m_infoGen.a_xmlSheets) return {};
  // Each entry adds its weight times the share held, capped at the weight. For example, weight
  // 0.5, need 100, have 40 gives 0.2.
  const auto contributionOf = [&experience](const ObjInfo& entry, long long& have) {
    have = experience.GetBalance(entry.a_objInfoID);
    const float weight = entry.a_probability;
    return std::min(weight, weight * static_cast<float>(have) / static_cast<float>(entry.a_amount));
  };
  // The share met first: a person who meets it needs no text, nor anything to build it with.
  for (const ObjInfo& entry : facts.xpReq) {
    anyRequired = true;
    if (entry.a_amount <= 0) continue;
    long long have = 0;
    fraction += contributionOf(entry, have);
  }
  if (!anyRequired || fraction >= 1.0f) return {};

  std::map<int, long long> required;
  std::vector<ObjInfo> evaluated;
  for (const ObjInfo& entry : facts.xpReq) {
    if (entry.a_amount <= 0) continue;
    long long have = 0;
    const float contribution = contributionOf(entry, have);
    // Needs of the same id are summed, so each line compares what is held with the total needed.
    required[entry.a_objInfoID] += entry.a_amount;
    ObjInfo line(entry.a_objInfoID);
    line.a_amount = have;
    line.a_probability = contribution;
    evaluated.push_back(line);
  }

  std::string text = "@RED@" +
                     Text("qualifiedPercent", "PERCENT", FloatToString(static_cast<double>(fraction) * 100.0, 2)) +
                     "@@\n";
  // What the person has some of comes first; of the rest only a few are named.
  for (const ObjInfo& line : evaluated) {
    if (line.a_amount > 0) text += QualificationLineText(line, required);
  }
  // Only held entries count so far. For example, with 2 held and 6 missing, 3 missing entries are
  // named before the more-items line; with 5 or more held, no missing entry is named.
  int listed = 0;
  for (const ObjInfo& line : evaluated) listed += line.a_amount > 0 ? 1 : 0;
  for (const ObjInfo& line : evaluated) {
    if (line.a_amount > 0) continue;
    if (listed >= kMaxQualificationLines) {
      text += " @RED@" + Text("qualifiedMoreItems") + "@@\n";
      break;
    }
    text += QualificationLineText(line, required);
    ++listed;
  }
  return TrimTrailingLineBreaks(text);
}

std::string ActionFact::QualificationLineText(const ObjInfo& evaluated,
                                              const std::map<int, long long>& required) const {
  const auto found = required.find(evaluated.a_objInfoID);
  const long long needed = found == required.end() ? 0 : found->second;
  // A line is red while held is below needed and blue once met; the name is padded against the
  // percentage share, and the count goes on a second line.
  const std::string colour = evaluated.a_amount < needed ? "@RED@" : "@BLUE@";
  const std::string name = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetAvailableData(evaluated).GetName() : "";
  const std::string share = FloatToString(static_cast<double>(evaluated.a_probability) * 100.0, 0) + "%";
  return colour + PadTextToWidth(" " + name, share) + "@@\n" + "  " + colour + LongLongToString(evaluated.a_amount) +
         "/" + LongLongToString(needed) + "@@\n";
}

// ---- Hours, research, passions, effects ----

int ActionFact::CheckWorkHours(int personID, const JobStack& job, std::list<ActionProblem>& problems) const {
  const auto person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetPerson(personID, true) : nullptr;
  if (!person) return 0;
  const int queued = person->m_actionM.GetQueuedTicks(kActionWork, job.a_jobSiteID, job.a_jobID);
  // Hours left are allowed plus overtime, minus those worked and already queued, capped by the
  // allowed hours and the block size. For example, 40 + 10 - 35 - 8 gives 7.
  const int remaining = job.a_jobHoursAllowed + job.a_jobHoursOvertime - job.a_jobHoursWorked - queued;
  int result = std::min(remaining, std::min(job.a_jobHoursAllowed, kMaxQueuedBlockHours));
  if (result <= 0) {
    result = 0;
    problems.push_back(ActionProblem{PlainReason("maxHoursQueued")});
  }
  return result;
}

int ActionFact::CheckStudyHours(int personID, EduStack enrolment, std::list<ActionProblem>& problems) const {
  const auto person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetPerson(personID, true) : nullptr;
  if (!person || !m_infoGen.a_xmlSheets) return 0;
  const XMLInfo education = m_infoGen.a_xmlSheets->GetEduInfo(false, ObjInfo(enrolment.a_eduObjInfoID));
  const int maximum = GetMaxStudyHours(education, true);
  const int queued = person->m_actionM.GetQueuedTicks(kActionStudy, enrolment.a_eduSiteID, enrolment.a_eduID);
  const int remaining = maximum - enrolment.m_eduTicksCompleted - queued;
  int result = 0;
  // A full block when enough study remains, otherwise whatever remains; none left gives 0 and a
  // problem.
  if (remaining >= kMaxQueuedBlockHours) {
    result = kMaxQueuedBlockHours;
  } else if (remaining >= 1) {
    result = remaining;
  } else {
    problems.push_back(ActionProblem{PlainReason("maxHoursStudied")});
  }
  // Enrolment this month or later is refused even when hours remain, since study starts the
  // following month.
  if (enrolment.a_eduEnrolMonth >= CurrentMonthIndex()) {
    problems.push_back(ActionProblem{PlainReason("eduStartNextMonth")});
  }
  return result;
}

void ActionFact::CheckResearchAction(int companyKey, std::list<ActionProblem>& problems) const {
  const PeopleM* people = m_infoGen.a_peopleM;
  if (!people) return;
  // The company key is turned into a masset id; an id of 0 skips the already-researched check, and
  // a household without a home is refused either way.
  const int companyID = m_infoGen.a_marketM ? m_infoGen.a_marketM->GetMasset(companyKey).massetID : 0;
  if (companyID > 0 && Contains(people->m_researchedSites, companyID)) {
    problems.push_back(ActionProblem{PlainReason("alreadyDone")});
  }
  if (people->GetCurrentHome().a_propertyID < 1) problems.push_back(ActionProblem{PlainReason("homeless")});
}

std::vector<ObjInfo> ActionFact::GetPassionActions(int personID, int siteKind, const XMLInfo& baseRecord, int siteID,
                                                   const std::string& section, const std::string& key) const {
  std::vector<ObjInfo> result;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const PeopleM* people = m_infoGen.a_peopleM;
  if (!sheets) return result;
  const std::string groupKey = key + "Group";
  std::set<int> seen;
  if (people) {
    for (const PassionStack& passion : people->m_passionM.GetPassionsOfPerson(personID)) {
      const XMLInfo record = sheets->GetPassionInfo(false, ObjInfo(passion.a_passionObjInfoID));
      for (const ObjInfo& entry : sheets->GetObjInfoListWithGroups(record, 0, section, key, groupKey)) {
        const int cond = static_cast<int>(entry.a_cond);
        // A condition of 0 or less fits any site kind; a positive one must match siteKind.
        if (cond > 0 && cond != siteKind) continue;
        const bool goalOnly = sheets->GetActionInfo(false, entry).GetFloat("action", "goalOnly") != 0.0f;
        // Goal-only actions appear only at the passion's chosen site, and only when a site is
        // given.
        if (goalOnly && siteID > 0 && passion.m_chosenSiteID != siteID) continue;
        // Ids are de-duplicated across all passions and the base list, with the passions' entries
        // first; the base entries get no condition filter.
        if (!seen.insert(entry.a_objInfoID).second) continue;
        result.push_back(entry);
      }
    }
  }
  for (const ObjInfo& entry : sheets->GetObjInfoListWithGroups(baseRecord, 0, section, key, groupKey)) {
    if (seen.insert(entry.a_objInfoID).second) result.push_back(entry);
  }
  return result;
}

std::map<int, std::map<int, float>> ActionFact::GetActionNeedPrefEffects(
    const XMLInfo& record, const std::shared_ptr<Person>& person) const {
  std::vector<NeedEffect> flat;
  CollectActionNeedPrefEffects(record, person.get(), flat);
  std::map<int, std::map<int, float>> effects;
  // The flat list is already unique per need and source, so plain assignment loses nothing.
  for (const NeedEffect& effect : flat) effects[effect.need][effect.source] = effect.perHour;
  return effects;
}

namespace {

// Adds to the (need, source) entry, made at 0 the first time: each entry sums
// its parts in the order they come, as a map's would.
void AddNeedEffect(std::vector<NeedEffect>& effects, int need, int source, float value) {
  // A linear search keeps the first-come order that the sort at the end of
  // CollectActionNeedPrefEffects later replaces.
  for (NeedEffect& effect : effects) {
    if (effect.need == need && effect.source == source) {
      effect.perHour += value;
      return;
    }
  }
  effects.push_back(NeedEffect{need, source, 0.0f});
  effects.back().perHour += value;
}

// Each part of one preference (or of the statuses) summed on its own first,
// then added to the whole, as the sums have always been taken.
void AddPartialEffects(std::vector<NeedEffect>& effects, const std::vector<NeedEffect>& part) {
  for (const NeedEffect& effect : part) AddNeedEffect(effects, effect.need, effect.source, effect.perHour);
}

}  // namespace

void ActionFact::CollectActionNeedPrefEffects(const XMLInfo& record, const Person* person,
                                              std::vector<NeedEffect>& effects) const {
  // Base needs carry source 0 and amount times probability; each preference's effects carry the
  // preference id, and status effects carry the status id.
  effects.clear();
  ActionRecordFacts scratch;
  const ActionRecordFacts& facts = FactsOf(record, scratch);
  for (const ObjInfo& need : facts.needs) {
    AddNeedEffect(effects, need.a_objInfoID, 0, static_cast<float>(need.a_amount) * need.a_probability);
  }
  if (person && m_infoGen.a_xmlSheets) {
    // part is the member buffer m_effectsOfOne, cleared before each preference and before the
    // statuses.
    std::vector<NeedEffect>& part = m_effectsOfOne;
    for (const ObjInfo& preference : facts.prefs) {
      part.clear();
      const TagEffectLists& lists = TagEffectsOf(preference.a_objInfoID);
      person->AddPreferenceEffects(preference, lists.base, lists.strong, [&part, &preference](int need, float value) {
        AddNeedEffect(part, need, preference.a_objInfoID, value);
      });
      AddPartialEffects(effects, part);
    }
    if (person->m_experience.HasStatusPreferenceEffects()) {
      part.clear();
      person->m_experience.AddStatusEffects(
          facts.prefs, [this](const ObjInfo& preference) -> const std::vector<ObjInfo>& {
            return TagEffectsOf(preference.a_objInfoID).base;
          },
          [&part](int need, int status, float value) { AddNeedEffect(part, need, status, value); });
      AddPartialEffects(effects, part);
    }
  }
  // Sorted by need and then by source, so the flat list has the same order as iterating the nested
  // map in GetActionNeedPrefEffects.
  std::sort(effects.begin(), effects.end(), [](const NeedEffect& a, const NeedEffect& b) {
    return a.need != b.need ? a.need < b.need : a.source < b.source;
  });
}

// a_xmlSheets is used without a check here; the caller shown checks it before calling. The
// returned reference stays valid until KeepFactsCurrent clears the cache.
const ActionFact::TagEffectLists& ActionFact::TagEffectsOf(int tagID) const {
  KeepFactsCurrent();
  const auto found = m_tagEffects.find(tagID);
  if (found != m_tagEffects.end()) return found->second;
  const XMLInfo tag = m_infoGen.a_xmlSheets->GetTagInfo(true, ObjInfo(tagID));
  TagEffectLists lists{ReadObjInfoList(tag, "effects", "base"), ReadObjInfoList(tag, "effects", "strong")};
  return m_tagEffects.emplace(tagID, std::move(lists)).first->second;
}

bool ActionFact::IsMoneyTaxable(const XMLInfo& record, long long amount) const {
  // A positive amount is an earning, taxable unless nonTaxableEarn is set; zero or a negative
  // amount is a spend, deductible only when taxDeductibleSpend is set.
  if (amount > 0) return record.GetStat("nonTaxableEarn") == 0.0f;
  return record.GetStat("taxDeductibleSpend") != 0.0f;
}

void ActionFact::RevalidatePersonActivities(int personID) const {
  PeopleM* people = m_infoGen.a_peopleM;
  std::vector<AutoStack> removed;
  // The three views are marked dirty even when no auto play exists to prune.
  if (people && people->m_autoPlay) people->m_autoPlay->RemoveInvalidActivities(personID, removed);
  GameView& view = m_infoGen.View();
  view.MarkDirty(ViewKind::PersonActionPanel, personID);
  view.MarkDirty(ViewKind::SiteActions, personID, 0);
  view.MarkDirty(ViewKind::AutoPlay, personID);
}

std::string ActionFact::RegistryImageName(const XMLInfo& record, const std::string& key) {
  const std::string image = record.GetImage(key);
  if (IsPlainName(image)) return image;
  // Images are looked up by name in the texture registry; a path from a
  // sheet or mod must never reach the file system.
  DebugLog("ERROR: Image name is not a plain name, using HexagonBlank: " + record.a_kind + " record " +
           IntToString(record.GetObjInfoID()) + ", image \"" + key + "\": " + image);
  return "HexagonBlank";
}

// ---- Helpers ----

std::string ActionFact::Text(const std::string& key, const std::string& placeholder, const std::string& value) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key, placeholder, value) : key;
}

// ---- What the checks read of a record ----

void ActionFact::KeepFactsCurrent() const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const std::uint64_t stamp = sheets ? sheets->GetContentStamp() : 0;
  // Both the sheets object and its content stamp must match, so either reloading content or
  // swapping sheets empties all seven caches.
  if (sheets == m_factsSheets && stamp == m_factsStamp) return;
  m_recordFacts.clear();
  m_siteIcons.clear();
  m_tagEffects.clear();
  m_specialEntries.clear();
  m_plainReasons.clear();
  m_slotReasons.clear();
  m_ageReasons.clear();
  m_factsSheets = sheets;
  m_factsStamp = stamp;
}

const ActionRecordFacts& ActionFact::FactsOfID(int id, ActionRecordFacts& scratch) const {
  KeepFactsCurrent();
  const auto found = m_recordFacts.find(id);
  if (found != m_recordFacts.end()) return found->second;
  const XMLInfo record = RecordOf(id);
  // A positive id with no document is not cached, so it is read again on each call; ids of 0 or
  // less are cached like any other.
  if (id > 0 && !record.a_xmlDoc) {
    scratch = ReadRecordFacts(record);
    return scratch;
  }
  return m_recordFacts.emplace(id, ReadRecordFacts(record)).first->second;
}

const ActionRecordFacts& ActionFact::FactsOf(const XMLInfo& record, ActionRecordFacts& scratch) const {
  KeepFactsCurrent();
  const int id = record.GetObjInfoID();
  const auto found = m_recordFacts.find(id);
  const bool cached = found != m_recordFacts.end();
  // A cached entry is used only when it came from the same document and kind as the given record.
  if (cached && found->second.record.a_xmlDoc == record.a_xmlDoc && found->second.record.a_kind == record.a_kind) {
    return found->second;
  }
  scratch = ReadRecordFacts(record);
  // A fresh reading is stored only when the id has no entry yet and the record is the store's own;
  // an id already cached from another document is never replaced.
  if (!cached && IsStoreRecord(record)) return m_recordFacts.emplace(id, std::move(scratch)).first->second;
  return scratch;
}

bool ActionFact::IsStoreRecord(const XMLInfo& record) const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !record.a_xmlDoc) return false;
  // The first kind whose name matches decides the answer; the record counts only if that kind's
  // index holds the same document for its id.
  for (int kind = 0; kind < kKindCount; ++kind) {
    if (record.a_kind != GetXMLKinds()[static_cast<std::size_t>(kind)].kind) continue;
    const std::map<int, XMLInfo>& index = sheets->GetKindIndex(kind);
    const auto found = index.find(record.GetObjInfoID());
    return found != index.end() && found->second.a_xmlDoc == record.a_xmlDoc;
  }
  return false;
}

ActionRecordFacts ActionFact::ReadRecordFacts(const XMLInfo& record) const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  ActionRecordFacts facts;
  facts.record = record;
  facts.hours = record.GetInt("action", "hours");
  facts.interval = record.GetInt("action", "interval");
  // Interval details are read only for interval actions; otherwise they keep their defaults.
  if (facts.interval >= 1) {
    facts.intervalGlobal = record.GetInt("action", "intervalGlobal") == 1;
    facts.intervalType = record.GetInt("action", "intervalType");
    facts.intervalStart = record.GetInt("action", "intervalStart");
  }
  facts.hasEnding = !record.GetText("action", "ending").empty();
  if (sheets) {
    facts.wareTagReq = sheets->GetObjInfoListWithGroups(record, 0, "action", "wareTagReq");
    facts.wareTagRemove = sheets->GetObjInfoListWithGroups(record, 0, "action", "wareTagRemove");
    facts.wareReq = sheets->GetObjInfoListWithGroups(record, 0, "action", "wareReq");
    facts.wareRemove = sheets->GetObjInfoListWithGroups(record, 0, "action", "wareRemove");
  }
  facts.asksForWares = !facts.wareTagReq.empty() || !facts.wareTagRemove.empty() || !facts.wareReq.empty() ||
                       !facts.wareRemove.empty();
  facts.restateReq = ReadObjInfoList(record, "action", "restateReq");
  facts.money = record.GetFloat("action", "money");
  const std::string extra = record.GetText("action", "extra");
  facts.mayUseCredit = extra == "mortgage" || extra == "educationLoan";
  // requireAdult also counts as allowing a baby, the same as allowBaby.
  facts.babyAllowed =
      record.GetFloat("action", "requireAdult") != 0.0f || record.GetFloat("action", "allowBaby") != 0.0f;
  facts.requireAdult = record.GetInt("action", "requireAdult");
  facts.requireBaby = record.GetInt("action", "requireBaby");
  facts.icon = RegistryImageName(record, "icon");
  facts.minAgeYears = TruncateToInt(record.GetFloat("action", "minAgeAction"));
  facts.maxAgeYears = TruncateToInt(record.GetFloat("action", "maxAgeAction"));
  facts.mustBeUnemployed = record.GetFloat("action", "mustBeUnemployed") != 0.0f;
  facts.mustBeStudying = record.GetFloat("action", "mustBeStudying") != 0.0f;
  facts.mustBeRobbed = record.GetFloat("action", "mustBeRobbed") != 0.0f;
  facts.useWorkingAge = record.GetInt("action", "useWorkingAge");
  facts.useRetirementAge = record.GetInt("action", "useRetirementAge");
  facts.needs = ReadObjInfoList(record, "action", "need");
  facts.prefs = ReadObjInfoList(record, "action", "pref");
  if (!sheets) return facts;
  // Working and retirement ages are read from the gameplay constants only when the record uses
  // them.
  if (facts.useWorkingAge != 0) facts.workingAgeYears = sheets->GetGameplayConstantInt("gameplay", "workingAge");
  if (facts.useRetirementAge != 0) {
    facts.retirementAgeYears = sheets->GetGameplayConstantInt("gameplay", "retirementAge");
  }
  const int id = record.GetObjInfoID();
  // The catalogue's cached list is tried first; an empty one falls back to reading the record, and
  // the result is merged.
  std::vector<ObjInfo> xpReq = sheets->GetCachedObjInfoList(id, "requires", "xpReq");
  if (xpReq.empty()) xpReq = sheets->GetObjInfoListWithGroups(record, 0, "requires", "xpReq");
  facts.xpReq = MergeObjInfoList(xpReq);
  facts.currentJobs = sheets->GetCachedObjInfoList(id, "requires", "currentJob");
  // Records the catalogue did not cache (a mod's late addition) still count.
  if (facts.currentJobs.empty()) {
    facts.currentJobs = sheets->GetObjInfoListWithGroups(record, 0, "requires", "currentJob");
  }
  return facts;
}

// Icons are cached per site record id, including 0 for an unknown site.
const std::string& ActionFact::SiteIcon(int siteObjInfoID) const {
  KeepFactsCurrent();
  const auto found = m_siteIcons.find(siteObjInfoID);
  if (found != m_siteIcons.end()) return found->second;
  const XMLInfo site = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetSiteInfo(false, ObjInfo(siteObjInfoID))
                                             : XMLInfo{};
  return m_siteIcons.emplace(siteObjInfoID, RegistryImageName(site, "icon")).first->second;
}

XMLInfo ActionFact::RecordOf(int id) const {
  // An id of 0 or less, or missing sheets, gives an empty record.
  if (id <= 0 || !m_infoGen.a_xmlSheets) return XMLInfo{};
  return m_infoGen.a_xmlSheets->GetAvailableData(ObjInfo(id));
}

int ActionFact::HoursLeftInMonth() const {
  // Without a counter the whole month counts as free.
  return m_infoGen.a_counter ? Counter::kHoursPerMonth - m_infoGen.a_counter->hours : Counter::kHoursPerMonth;
}

ObjInfo ActionFact::SpecialActionEntry(const XMLInfo& source, const std::string& section,
                                       const std::string& key) const {
  KeepFactsCurrent();
  // Only store records are cached, keyed by id, kind, section and key together.
  if (!IsStoreRecord(source)) return source.GetObjInfo(section, key);
  auto wanted = std::make_tuple(source.GetObjInfoID(), source.a_kind, section, key);
  auto found = m_specialEntries.find(wanted);
  if (found == m_specialEntries.end()) {
    found = m_specialEntries.emplace(std::move(wanted), source.GetObjInfo(section, key)).first;
  }
  return found->second;
}

void ActionFact::KeepReasonsOfTheHour() const {
  KeepFactsCurrent();
  // Without a counter the tick stays -1, so reasons are dropped only when the sheets change.
  const long long tick = m_infoGen.a_counter ? m_infoGen.a_counter->uniCount : -1;
  if (tick == m_reasonsTick) return;
  m_plainReasons.clear();
  m_slotReasons.clear();
  m_ageReasons.clear();
  m_reasonsTick = tick;
}

const std::string& ActionFact::PlainReason(const std::string& key) const {
  KeepReasonsOfTheHour();
  auto found = m_plainReasons.find(key);
  // The returned reference lives until the next clear; callers copy it into an ActionProblem
  // straight away.
  if (found == m_plainReasons.end()) found = m_plainReasons.emplace(key, Text(key)).first;
  return found->second;
}

const std::string& ActionFact::SlotReason(int monthIndex) const {
  KeepReasonsOfTheHour();
  auto found = m_slotReasons.find(monthIndex);
  if (found == m_slotReasons.end()) {
    // One text per month index is cached for the hour, naming the next date the action becomes
    // available.
    const std::string date = DateText(m_infoGen.a_xmlSheets, monthIndex, false);
    found = m_slotReasons.emplace(monthIndex, Text("nextAvailableDate", "DATESTRING", date)).first;
  }
  return found->second;
}

// Without a counter every check sees month 0.
int ActionFact::CurrentMonthIndex() const { return m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0; }
