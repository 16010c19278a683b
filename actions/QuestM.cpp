/*
 * Keeps the quest stages a game has running and moves them on. A request for a quest record passes
 * option, repeat and pre/block checks, then becomes a stage with a fresh id in m_activeQuests, and
 * it may start further records at once (subQuest, tsNewQuest). Events enter through QuestEvent and
 * Dispatch, which test each active stage's objectives against the event names InitQuestTypes
 * cached, so InitQuestTypes must run before events are sent. A stage that meets an objective is
 * marked passed and raises QUESTCOMPLETED for its record. UpdateQuests later finishes at most one
 * passed or failed stage a call, queues its follow-up record and starts queued records one at a
 * time, with a wait of ticks between starts.
 */
#include "actions/QuestM.h"

#include <algorithm>
#include <climits>
#include <set>

#include "actions/QuestIds.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "core/RandGen.h"
#include "core/SoundIds.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"

namespace {

// Objectives are numbered 1 to kObjectives; the loops here never fill index 0 of the per-objective
// tables.
constexpr int kObjectives = 4;
const std::string kNextStage = "nextStage";

// Builds a numbered section name: "nextStage" and 2 give "nextStage2".
std::string NumberedSection(const std::string& key, int n) { return key + IntToString(n); }

std::string RecordText(int questObjInfoID) { return "quest record " + IntToString(questObjInfoID); }

}  // namespace

// ---- Starting stages ----

XMLInfo QuestM::QuestRecord(int questObjInfoID, bool warn) const {
  // Without loaded sheets every lookup yields an empty record, so stages read no data.
  if (!m_infoGen.a_xmlSheets) return XMLInfo();
  return m_infoGen.a_xmlSheets->GetQuestInfo(warn, ObjInfo(questObjInfoID));
}

bool QuestM::CreateQuest(int questObjInfoID, int parentQuestID) { return CreateQuest(questObjInfoID, parentQuestID, ""); }

bool QuestM::CreateQuest(int questObjInfoID, int parentQuestID, const std::string& lead) {
  // Only outer requests are traced; starts nested inside StartStage are not.
  if (m_startDepth == 0) TraceRequest(questObjInfoID);
  const XMLInfo quest = QuestRecord(questObjInfoID, true);
  const bool tutorial = quest.GetStat("tutorial") != 0.0f;
  // A tutorial record is refused when the options data is missing or tutorials are off.
  const bool allowed = !tutorial || (m_infoGen.a_optionsData && m_infoGen.a_optionsData->a_enableTutorial);
  // The record id is the one asked for, so a record the data lacks still
  // gives a stage that never advances.
  XMLInfo asked = quest;
  asked.a_objInfo.a_objInfoID = questObjInfoID;
  // The conditions are checked, and their failures logged, before the tutorial check, so a refused
  // tutorial still leaves its log lines.
  if (!CanActivateQuest(asked, parentQuestID, true) || !allowed) return false;
  if (m_startDepth >= kMaxStartDepth) {
    // Records that start each other ("subQuest", "ts" + "NewQuest") would
    // otherwise start stages without end.
    DebugLog("ERROR: Quest starts nest deeper than " + IntToString(kMaxStartDepth) + ", not starting " +
             RecordText(questObjInfoID) + " (data/quests, keys subQuest/item and thisStage/tsNewQuest)");
    return false;
  }
  // StartStage pre-increments the id, so INT_MAX here would overflow; ids are never reused.
  if (m_nextValidQuestID == INT_MAX) {
    DebugLog("ERROR: No stage ids left, not starting " + RecordText(questObjInfoID));
    return false;
  }
  // The depth covers every start made while this stage is set up: tsNewQuest, subQuest and the
  // starts those make in turn.
  ++m_startDepth;
  StartStage(asked, parentQuestID, lead);
  --m_startDepth;
  return true;
}

std::string QuestM::GetStageLead(int questID) const {
  const auto stage = m_activeQuests.find(questID);
  // Only active stages are searched; a finished stage gives an empty lead.
  return stage == m_activeQuests.end() ? std::string() : stage->second.m_stageLead;
}

void QuestM::StartStage(const XMLInfo& quest, int parentQuestID, const std::string& lead) {
  const int record = quest.GetObjInfoID();
  // The id is taken before any record this stage starts, so the stages started inside it get
  // higher ids.
  const int questID = ++m_nextValidQuestID;
  PlayStartSound(quest);
  // These records start with no parent, and this stage is not yet in m_activeQuests while they
  // start.
  NewQuest(quest, "thisStage", "ts");

  QuestStack stage;
  stage.m_questObjInfoID = record;
  stage.m_questID = questID;
  for (int n = 1; n <= kObjectives; ++n) {
    const std::string section = NumberedSection(kNextStage, n);
    stage.m_stageTypeIDs[n] = quest.GetInt(section, "questTypeID");
    stage.m_stageTypeAmts[n] = quest.GetInt(section, "questTypeAmt");
  }
  stage.m_passTime = SaturatingIntAdd(stage.m_passTime, quest.GetStatInt("passTime"));
  stage.a_isQuestActive = true;
  stage.m_stageLead = lead;
  // The parent id is kept even when the parent is not active, but then no parent lists the new
  // stage among its subs.
  if (parentQuestID != 0) {
    stage.m_parentQuestID = parentQuestID;
    const auto parent = m_activeQuests.find(parentQuestID);
    if (parent != m_activeQuests.end()) parent->second.m_subQuestIDs.push_back(questID);
  }
  // Stored before the subQuest records start, so each child finds this stage and adds itself to
  // m_subQuestIDs.
  m_activeQuests[questID] = stage;

  for (const ObjInfo& sub : ReadItemList(quest, "subQuest")) CreateQuest(sub.a_objInfoID, questID);
  if (quest.GetFloat("thisStage", "createPopup") > 0.0f) ShowStagePopup(record, questID);
  AddHighlight(record, questID);
  if (quest.GetFloat("thisStage", "closeOpenWindows") > 0.0f) m_infoGen.View().CloseAllWindows();
  RefreshTutorialList();
}

void QuestM::PlayStartSound(const XMLInfo& quest) const {
  const std::string sound = quest.GetSound("default");
  if (sound.empty()) return;
  // Sounds are looked up by name in the sound folders; a path from a sheet
  // or a mod must never reach the file system.
  if (!IsPlainSoundID(sound)) {
    DebugLog("ERROR: Sound name is not a plain name, not playing it: data/quests " + RecordText(quest.GetObjInfoID()) +
             ", sound \"default\": " + sound);
    return;
  }
  m_infoGen.View().PlaySound(sound);
}

void QuestM::NewQuest(const XMLInfo& quest, const std::string& section, const std::string& prefix) {
  for (const ObjInfo& entry : ReadObjInfoList(quest, section, prefix + "NewQuest")) CreateQuest(entry.a_objInfoID, 0);
}

bool QuestM::CanActivateQuest(const XMLInfo& quest, int parentQuestID, bool checkConditions) const {
  const int record = quest.GetObjInfoID();
  bool ok = true;
  // A non-repeating record started without a parent is refused if any stage of it exists, active
  // or completed; child starts skip this check.
  if (quest.GetStatInt("questRepeat") == 0 && parentQuestID == 0) ok = FindQuestByRecord(record).m_questID == 0;
  if (!checkConditions) return ok;
  // Every preQuest record needs a passed stage, and no blockQuest record may have one; all entries
  // are checked so each failure is logged.
  for (const ObjInfo& pre : ReadObjInfoList(quest, "triggerConditions", "preQuest")) {
    if (FindQuestByRecord(pre.a_objInfoID).m_objInfoCheckPassed) continue;
    DebugLogInt("For quest", record);
    DebugLogInt("PreQuest objectives not passed, not activating quest", pre.a_objInfoID);
    ok = false;
  }
  for (const ObjInfo& block : ReadObjInfoList(quest, "triggerConditions", "blockQuest")) {
    if (!FindQuestByRecord(block.a_objInfoID).m_objInfoCheckPassed) continue;
    DebugLogInt("For quest", record);
    DebugLogInt("BlockQuest objectives passed, not activating quest", block.a_objInfoID);
    ok = false;
  }
  return ok;
}

void QuestM::InitQuestTypes() {
  // Maps each record id to objective number to event name, for objectives with a questType;
  // CheckStageObjective and IsQuestWaitingForEvent read only this cache.
  m_questTypes.clear();
  if (!m_infoGen.a_xmlSheets) return;
  for (const auto& [id, quest] : m_infoGen.a_xmlSheets->GetKindIndex(kKindQuest)) {
    for (int n = 1; n <= kObjectives; ++n) {
      std::string type = quest.GetText(NumberedSection(kNextStage, n), "questType");
      if (!type.empty()) m_questTypes[id][n] = std::move(type);
    }
  }
}

void QuestM::ShowActiveQuestPopups() {
  // Stage ids count up as stages start: the map holds them in the order they were earned.
  std::vector<std::pair<int, int>> popups;
  for (const auto& [questID, stage] : m_activeQuests) {
    const XMLInfo quest = QuestRecord(stage.m_questObjInfoID, false);
    // Only stages whose record asks for a popup get one back; every active stage is highlighted
    // again.
    if (quest.GetFloat("thisStage", "createPopup") > 0.0f) popups.emplace_back(stage.m_questObjInfoID, questID);
  }
  m_infoGen.View().BringBackStagePopups(popups);
  for (const auto& [questID, stage] : m_activeQuests) AddHighlight(stage.m_questObjInfoID, questID);
}

// ---- The screen ----

void QuestM::ShowStagePopup(int questObjInfoID, int questID) const {
  m_infoGen.View().OpenPopup(PopupKind::QuestStage, questObjInfoID, questID);
}

void QuestM::AddHighlight(int questObjInfoID, int questID) const {
  m_infoGen.View().HighlightQuestStage(questObjInfoID, questID);
}

void QuestM::ClearStageFromScreen(int questID) const { m_infoGen.View().CloseQuestPopups(questID); }

void QuestM::RefreshTutorialList() const { m_infoGen.View().MarkDirty(ViewKind::Tutorial); }

// ---- Events ----

bool QuestM::QuestEvent(const std::string& eventName, int typeID, int amount, int questID, int choice, int intPos) {
  return QuestEvent(QuestEventStack{eventName, typeID, amount, questID, choice, intPos}, false);
}

bool QuestM::QuestEvent(const QuestEventStack& event, bool internal) {
  // Only outside events are traced; queued QUESTCOMPLETED events and delivered timer sums are not.
  if (!internal) Trace(event);
  // Outside timer events are summed rather than dispatched, and the call returns false even when
  // the sum is delivered.
  if (!internal && event.m_eventName == kQuestEventTimer) {
    RunTimerStep(event.m_eventAmt);
    return false;
  }
  return Dispatch(event);
}

void QuestM::RunTimerStep(int amount) {
  int& counter = m_eventCounters[kQuestEventTimer];
  // Amounts add up across calls; once the sum reaches kTimerDeliverAt, one timer event carrying
  // the whole sum is delivered and the counter starts again at 0.
  counter = SaturatingIntAdd(counter, amount);
  if (counter < kTimerDeliverAt) return;
  QuestEventStack timer;
  timer.m_eventName = kQuestEventTimer;
  timer.m_eventAmt = counter;
  // Sent as internal so it skips the timer branch and goes straight to Dispatch.
  QuestEvent(timer, true);
  m_eventCounters[kQuestEventTimer] = 0;
}

bool QuestM::Dispatch(const QuestEventStack& first) {
  // Events a stage raises while passing ("QUESTCOMPLETED") queue behind the
  // event being delivered, and a stage passes at most once a dispatch: quest
  // data in which stages wait for each other's completion ends.
  if (m_dispatching) {
    // A call made while a dispatch runs only queues its event at depth 0 and returns false; the
    // running loop delivers it.
    m_eventQueue.push_back({first, 0});
    return false;
  }
  m_dispatching = true;
  m_eventQueue.push_back({first, 0});
  // passedNow spans the whole queue, not just one event.
  std::set<int> passedNow;
  bool anyPassed = false;
  while (!m_eventQueue.empty()) {
    const QueuedEvent queued = m_eventQueue.front();
    m_eventQueue.pop_front();
    const QuestEventStack& event = queued.event;
    // Stages are visited in id order; a stage passed in an earlier dispatch but not yet finished
    // can pass again.
    for (auto& [questID, stage] : m_activeQuests) {
      if (passedNow.count(questID)) {
        // The warning is only for stages whose record waits for this event name; other skips are
        // silent.
        if (IsQuestWaitingForEvent(stage.m_questObjInfoID, event.m_eventName)) {
          DebugLog("WARNING: Quest stage " + IntToString(questID) + " of " + RecordText(stage.m_questObjInfoID) +
                   " passed already in this dispatch, not passing again on " + event.m_eventName + " " +
                   IntToString(event.m_eventTypeID));
        }
        continue;
      }
      const int choice = StageChoice(stage, event);
      if (choice < 0) continue;
      // A stage whose record equals the event's type id raises no QUESTCOMPLETED, so a stage
      // passed by its own record's completion does not echo it.
      if (stage.m_questObjInfoID != event.m_eventTypeID) {
        // Each QUESTCOMPLETED sits one depth below the event that caused it; past kMaxEventDepth
        // it is dropped, but the stage still passes.
        if (queued.depth >= kMaxEventDepth) {
          DebugLog("ERROR: Quest events nest deeper than " + IntToString(kMaxEventDepth) + ", dropping " +
                   kQuestEventCompleted + " of " + RecordText(stage.m_questObjInfoID));
        } else {
          QuestEventStack completed;
          completed.m_eventName = kQuestEventCompleted;
          completed.m_eventTypeID = stage.m_questObjInfoID;
          m_eventQueue.push_back({completed, queued.depth + 1});
        }
      }
      const bool endPopup = event.m_eventName == kQuestEventEndPopup && event.m_eventQuestID == questID;
      PassStage(stage, choice, endPopup);
      passedNow.insert(questID);
      anyPassed = true;
    }
  }
  m_dispatching = false;
  // True if any stage passed for the first event or anything queued behind it.
  return anyPassed;
}

int QuestM::StageChoice(QuestStack& stage, const QuestEventStack& event) {
  bool met[kObjectives + 1] = {};
  // All four objectives are checked before one is chosen, so progress is counted on every matching
  // objective, not only the one returned.
  for (int n = 1; n <= kObjectives; ++n) met[n] = CheckStageObjective(stage, event, n, kNextStage);
  for (int n = 1; n <= kObjectives; ++n) {
    if (met[n]) return n;
  }
  const bool endPopup = event.m_eventName == kQuestEventEndPopup && event.m_eventQuestID == stage.m_questID;
  // With no objective met, an end-popup event addressed to this stage passes it with the event's
  // own choice.
  return endPopup ? event.m_eventChoice : -1;
}

void QuestM::PassStage(QuestStack& stage, int choice, bool endPopup) {
  // m_endQuestSelected later lets CompleteParent complete the parent whatever the record's
  // completeParent flags say.
  if (endPopup) stage.m_endQuestSelected = true;
  stage.m_questChoice = choice;
  stage.m_objInfoCheckPassed = true;
  // Every active stage started as a child of this one is failed, so UpdateQuests runs its
  // failStage.
  for (auto& [id, other] : m_activeQuests) {
    if (other.m_parentQuestID == stage.m_questID) other.m_questFailed = true;
  }
}

bool QuestM::CheckStageObjective(QuestStack& stage, const QuestEventStack& event, int objective,
                                 const std::string& key) {
  std::string expected;
  // Only "nextStage" objectives are cached; any other key gets no expected event and never
  // matches.
  if (key == kNextStage) {
    const auto record = m_questTypes.find(stage.m_questObjInfoID);
    if (record != m_questTypes.end()) {
      const auto type = record->second.find(objective);
      if (type != record->second.end()) expected = type->second;
    }
  } else {
    DebugLog("WARNING: nextOrNewStage not covered");
  }
  if (expected.empty() || event.m_eventName != expected) return false;
  // A QUESTCHOICE matches only the objective whose number equals the chosen option: choice 2 can
  // meet only objective 2.
  if (expected == kQuestEventChoice && event.m_eventChoice != objective) return false;

  bool ok = true;
  int& progress = stage.m_stageProgress[objective];
  const int needed = stage.m_stageTypeAmts[objective];
  // An event with a type id must equal a required type id of 1 or more; an objective requiring 0
  // accepts any type id and counts no progress.
  if (event.m_eventTypeID != 0) {
    const int required = stage.m_stageTypeIDs[objective];
    if (required >= 1 && required != event.m_eventTypeID) return false;
    // Progress grows only for a positive amount; with 0 or less, the type match alone meets the
    // objective.
    if (required >= 1 && event.m_eventAmt > 0) {
      // A tag's total is the household's current holding, not an increment.
      progress =
          expected == kQuestEventHouseholdItemTag ? event.m_eventAmt : SaturatingIntAdd(progress, event.m_eventAmt);
      if (progress < needed) {
        DebugLogInt("Failed GetTargetObjInfoIDTargetAmt", needed);
        DebugLogInt("CurAmt", progress);
        return false;
      }
    }
  } else if (event.m_eventAmt >= 1) {
    progress = SaturatingIntAdd(progress, event.m_eventAmt);
    ok = progress >= needed;
  }
  // An event addressed to a stage id counts only for that stage.
  if (event.m_eventQuestID != 0) ok = ok && event.m_eventQuestID == stage.m_questID;
  // The objective still fails if its require/block conditions close it.
  if (GetOpenStageSlots(stage.m_questObjInfoID, objective, key).empty()) return false;
  return ok;
}

std::vector<int> QuestM::GetOpenStageSlots(int questObjInfoID, int objective, const std::string& key) const {
  const std::string section = NumberedSection(key, objective);
  const bool require = CheckStageConditions(questObjInfoID, section, "nsQuestRequire", 0);
  const bool block = CheckStageConditions(questObjInfoID, section, "nsQuestBlock", 1);
  // The slot is open when the require check is true and the block check is false.
  if (require && !block) return {objective};
  return {};
}

bool QuestM::CheckStageConditions(int questObjInfoID, const std::string& section, const std::string& key,
                                  int mode) const {
  const std::vector<ObjInfo> list = ReadObjInfoList(QuestRecord(questObjInfoID, false), section, key);
  // An empty list gives true in mode 0 and false in mode 1; otherwise the result is true only
  // while no listed record has a passed stage.
  if (list.empty()) return mode != 1;
  bool result = true;
  for (const ObjInfo& entry : list) {
    // FindQuestByRecord gives the first stage of the record, active before completed, so a later
    // stage of the same record is not seen.
    if (FindQuestByRecord(entry.a_objInfoID).m_objInfoCheckPassed) result = false;
  }
  return result;
}

// ---- Moving stages on ----

void QuestM::UpdateQuests() {
  // The call that brings m_ticksToTrigger to 0 goes on to finish and start stages; the calls
  // before it return here.
  if (m_ticksToTrigger > 0) {
    --m_ticksToTrigger;
    if (m_ticksToTrigger > 0) return;
  }
  int parent = 0;
  // Only the lowest-id failed or passed stage is finished each call; the others wait for later
  // calls.
  for (auto it = m_activeQuests.begin(); it != m_activeQuests.end(); ++it) {
    // parent ends as the parent of the last stage the loop reached: the finished one, or the
    // highest-id active stage if none finished.
    parent = it->second.m_parentQuestID;
    if (it->second.m_questFailed || it->second.m_objInfoCheckPassed) {
      FinishStage(it);
      break;
    }
  }
  if (m_questsToActivate.empty()) return;
  // One queued record starts per call, with that parent, and the wait starts again.
  const int next = m_questsToActivate.front();
  m_questsToActivate.erase(m_questsToActivate.begin());
  CreateQuest(next, parent);
  m_ticksToTrigger = kTicksAfterStart;
}

void QuestM::FinishStage(std::map<int, QuestStack>::iterator it) {
  // A copy, because the entry is erased below while records started in between add map entries.
  const QuestStack stage = it->second;
  const XMLInfo quest = QuestRecord(stage.m_questObjInfoID, false);
  if (stage.m_questFailed) {
    DebugLogInt("Activating failstage", stage.m_questObjInfoID);
    // A failed stage runs failStage instead of its chosen nextStage.
    AddNextStageToActivate(quest, "failStage", "item", m_questsToActivate);
  } else {
    // The chosen objective picks the section: choice 2 reads nextStage2, whose nsNewQuest records
    // start now and whose item records are queued, one of them picked.
    const std::string key = NumberedSection(kNextStage, stage.m_questChoice);
    NewQuest(quest, key, "ns");
    AddNextStageToActivate(quest, key, "item", m_questsToActivate);
    CompleteParent(stage);
    DebugLogInt("Quest completed, moving to completed list", stage.m_questObjInfoID);
  }
  ClearStageFromScreen(stage.m_questID);
  m_completedQuests[stage.m_questID] = it->second;
  // The starts above only insert into the std::map, which leaves it valid for this erase.
  m_activeQuests.erase(it);
  RefreshTutorialList();
}

void QuestM::AddNextStageToActivate(const XMLInfo& quest, const std::string& section, const std::string& key,
                                    std::vector<int>& queue) {
  const std::vector<ObjInfo> candidates = ReadObjInfoList(quest, section, key);
  // Without a random generator nothing is queued.
  if (candidates.empty() || !m_infoGen.a_randGen) return;
  const int taken = PickStageCandidate(candidates, m_infoGen.a_randGen->GetStream(kRandPeople));
  if (taken == 0) return;
  // The queue is capped at kMaxQueuedStarts; extra picks are dropped with a log line.
  if (queue.size() >= kMaxQueuedStarts) {
    DebugLog("ERROR: Too many quests waiting to start, dropping " + RecordText(taken));
    return;
  }
  queue.push_back(taken);
}

int QuestM::PickStageCandidate(const std::vector<ObjInfo>& candidates, RandUnit& stream) {
  // Candidates are tried in order, each with its own a_probability draw; the first drawn wins, and
  // the last is taken if none is drawn, so for A, B, C with A and B not drawn, C starts whatever
  // its probability.
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const bool drawn = stream.Chance(candidates[i].a_probability);
    if (drawn || i + 1 == candidates.size()) return candidates[i].a_objInfoID;
  }
  // Reached only for an empty list.
  return 0;
}

void QuestM::CompleteParent(const QuestStack& stage) {
  // Walks up the parents; a damaged save could make them a ring.
  QuestStack current = stage;
  std::set<int> visited;
  while (visited.insert(current.m_questID).second) {
    const XMLInfo quest = QuestRecord(current.m_questObjInfoID, false);
    // A stage completes its parent if its record says so, if its chosen nextStage section says so,
    // or if it ended through the end popup.
    const bool completes = quest.GetStat("completeParent") != 0.0f ||
                           quest.GetFloat(NumberedSection(kNextStage, current.m_questChoice), "completeParent") != 0.0f ||
                           current.m_endQuestSelected;
    if (!completes || current.m_parentQuestID <= 0) return;
    const QuestStack parent = GetQuest(current.m_parentQuestID);
    // The parent passes only when each of its sub stages has passed or failed; one still open
    // stops the walk.
    for (int subID : parent.m_subQuestIDs) {
      if (GetQuest(subID).m_objInfoCheckPassed) continue;
      const auto active = m_activeQuests.find(subID);
      if (active != m_activeQuests.end() && active->second.m_questFailed) continue;
      const auto completed = m_completedQuests.find(subID);
      if (completed != m_completedQuests.end() && completed->second.m_questFailed) continue;
      return;
    }
    DebugLogInt("Setting parent passed", parent.m_questObjInfoID);
    const auto active = m_activeQuests.find(current.m_parentQuestID);
    // Only an active parent is marked, and UpdateQuests finishes it on a later call; the walk then
    // goes on from the parent's copy to its own parent.
    if (active != m_activeQuests.end()) active->second.m_objInfoCheckPassed = true;
    current = parent;
  }
}

void QuestM::CountDownPassTime() {
  std::vector<int> ended;
  for (auto& [questID, stage] : m_activeQuests) {
    const int before = stage.m_passTime;
    if (before > 0) --stage.m_passTime;
    // Example: passTime 2 drops to 1 without ending; on the next call it stood at 1, drops to 0
    // and ends. A stage at 0 counts as ended on every call.
    if (before == 1 || before == 0) ended.push_back(questID);
  }
  // A pending choice is sent only when its stage's passTime ran out on this call or already stood
  // at 0.
  if (m_pendingChoiceQuestID == 0) return;
  if (std::find(ended.begin(), ended.end(), m_pendingChoiceQuestID) == ended.end()) return;
  QuestEventStack choice;
  choice.m_eventName = kQuestEventChoice;
  choice.m_eventQuestID = m_pendingChoiceQuestID;
  choice.m_eventChoice = m_pendingChoice;
  // Cleared before sending, so a choice set while the event is handled is kept for a later call.
  m_pendingChoice = 0;
  m_pendingChoiceQuestID = 0;
  // Sent as an outside event, so it is traced and then dispatched.
  QuestEvent(choice, false);
}

// Replaces any earlier pending choice.
void QuestM::SetPendingChoice(int questID, int choice) {
  m_pendingChoiceQuestID = questID;
  m_pendingChoice = choice;
}

// ---- Lookups ----

QuestStack QuestM::GetQuest(int questID) const {
  // Active stages are searched first; an unknown id gives a default QuestStack.
  if (const auto active = m_activeQuests.find(questID); active != m_activeQuests.end()) return active->second;
  if (const auto done = m_completedQuests.find(questID); done != m_completedQuests.end()) return done->second;
  return QuestStack();
}

QuestStack QuestM::FindQuestByRecord(int questObjInfoID) const {
  // Returns the lowest-id stage of the record, active ones before completed ones, or a default
  // QuestStack if there is none.
  for (const std::map<int, QuestStack>* stages : {&m_activeQuests, &m_completedQuests}) {
    for (const auto& [id, stage] : *stages) {
      if (stage.m_questObjInfoID == questObjInfoID) return stage;
    }
  }
  return QuestStack();
}

bool QuestM::IsQuestTypeActive(int questObjInfoID) const {
  return std::any_of(m_activeQuests.begin(), m_activeQuests.end(),
                     [questObjInfoID](const auto& entry) { return entry.second.m_questObjInfoID == questObjInfoID; });
}

bool QuestM::IsQuestWaitingForEvent(int questObjInfoID, const std::string& eventName) const {
  // Reads only the cache built by InitQuestTypes.
  const auto record = m_questTypes.find(questObjInfoID);
  if (record == m_questTypes.end() || eventName.empty()) return false;
  return std::any_of(record->second.begin(), record->second.end(),
                     [&eventName](const auto& entry) { return entry.second == eventName; });
}

bool QuestM::IsEventAwaited(const std::string& eventName) const {
  if (eventName.empty()) return false;
  for (const auto& [questID, stage] : m_activeQuests) {
    // Unlike IsQuestWaitingForEvent, this reads the sheets directly for every active stage.
    const XMLInfo quest = QuestRecord(stage.m_questObjInfoID, false);
    for (int n = 1; n <= kObjectives; ++n) {
      if (quest.GetText(NumberedSection(kNextStage, n), "questType") == eventName) return true;
    }
  }
  return false;
}

// ---- Trace and loading ----

void QuestM::Trace(const QuestEventStack& event) {
  m_raisedEvents.push_back(event);
  // Only the latest kTraceKept events are kept; the oldest goes first.
  if (m_raisedEvents.size() > kTraceKept) m_raisedEvents.pop_front();
}

void QuestM::TraceRequest(int questObjInfoID) {
  m_requestedQuests.push_back(questObjInfoID);
  // Keeps only the latest kRequestsKept requests.
  if (m_requestedQuests.size() > kRequestsKept) m_requestedQuests.erase(m_requestedQuests.begin());
}

void QuestM::RepairLoaded() {
  // A negative saved counter starts from 0.
  int highest = std::max(m_nextValidQuestID, 0);
  for (std::map<int, QuestStack>* stages : {&m_activeQuests, &m_completedQuests}) {
    for (auto& [id, stage] : *stages) {
      // Each stage's own id is reset to its map key, which the lookups and parent links rely on.
      stage.m_questID = id;
      highest = std::max(highest, id);
    }
  }
  // New ids then start above every saved stage, so none collide.
  m_nextValidQuestID = highest;
  // A saved wait can be neither negative nor longer than one start wait.
  m_ticksToTrigger = std::clamp(m_ticksToTrigger, 0, kTicksAfterStart);
  // Drops queued records beyond the cap and keeps the oldest.
  if (m_questsToActivate.size() > kMaxQueuedStarts) m_questsToActivate.resize(kMaxQueuedStarts);
}
