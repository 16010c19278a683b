#pragma once
// Quests and tutorial stages. A quest record is one stage: it starts
// (CreateQuest) when its activation rules allow, waits for events of the game
// that meet one of its four objectives (QuestEvent), and is finished by the
// next quest update (UpdateQuests), which starts what follows it: the next
// stage, new quests, the completion of its parent.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "actions/QuestIds.h"
#include "actions/QuestStack.h"
#include "core/ArchivePatch.h"
#include "core/ObjInfo.h"
#include "world/InfoGen.h"

class RandUnit;
struct XMLInfo;

class QuestM {
 public:
  // Quest updates skipped after a queued record started: this many minus one.
  static constexpr int kTicksAfterStart = 5;
  // The timer counter delivers "QUESTTIMER" to the stages once it reaches this.
  static constexpr int kTimerDeliverAt = 60;
  // Events raised while an event is delivered ("QUESTCOMPLETED") nest at most
  // this deep; quest starts inside quest starts likewise.
  static constexpr int kMaxEventDepth = 32;
  static constexpr int kMaxStartDepth = 32;
  // Records waiting to start; a longer queue (a damaged save) drops the rest.
  static constexpr std::size_t kMaxQueuedStarts = 4096;

  void SetInfoGen(const SimContext& infoGen) { m_infoGen = infoGen; }

  // ---- Starting stages ----

  // Starts a stage of the record under the parent stage (0: none). True only
  // when a stage was started: the activation rules refused it, or tutorials
  // are off for a tutorial record, gives false.
  bool CreateQuest(int questObjInfoID, int parentQuestID);
  // The same with a line saying what started the stage, shown above its text.
  bool CreateQuest(int questObjInfoID, int parentQuestID, const std::string& lead);
  // The line of the active stage (empty when it has none or is not active).
  std::string GetStageLead(int questID) const;
  // CreateQuest(id, 0) for each entry of (section, prefix + "NewQuest").
  void NewQuest(const XMLInfo& quest, const std::string& section, const std::string& prefix);
  // The repeat rule and, with checkConditions, "preQuest" and "blockQuest".
  bool CanActivateQuest(const XMLInfo& quest, int parentQuestID, bool checkConditions) const;
  // Built at set-up: quest record -> objective -> the event it waits for.
  void InitQuestTypes();
  // After a load: the popups and highlights of the active stages again.
  void ShowActiveQuestPopups();

  // ---- Events ----

  // Delivers the event to every active stage; true when a stage passed.
  // internal marks a timer event the manager delivers itself.
  bool QuestEvent(const QuestEventStack& event, bool internal);
  bool QuestEvent(const std::string& eventName, int typeID = 0, int amount = 0, int questID = 0, int choice = 0,
                  int intPos = -1);
  bool CheckStageObjective(QuestStack& stage, const QuestEventStack& event, int objective, const std::string& key);
  // [objective] when its "nsQuestRequire" and "nsQuestBlock" allow it, else empty.
  std::vector<int> GetOpenStageSlots(int questObjInfoID, int objective, const std::string& key) const;
  // mode 0: "nsQuestRequire", 1: "nsQuestBlock".
  bool CheckStageConditions(int questObjInfoID, const std::string& section, const std::string& key, int mode) const;

  // ---- Moving stages on ----

  // Finishes at most one passed or failed stage, then starts at most one
  // queued record; after a start the next four calls only count down.
  void UpdateQuests();
  // Appends one candidate of (section, key) to the queue, drawn from the quest stream.
  void AddNextStageToActivate(const XMLInfo& quest, const std::string& section, const std::string& key,
                              std::vector<int>& queue);
  // The candidate taken: the first whose probability beats a draw, else the last; 0 for none.
  static int PickStageCandidate(const std::vector<ObjInfo>& candidates, RandUnit& stream);
  // Lets the stage's parent pass once all its sub-quests are done.
  void CompleteParent(const QuestStack& stage);
  // Once a game hour: every active stage's waiting time counts down.
  void CountDownPassTime();
  // A player's choice of objective for a stage, delivered as "QUESTCHOICE"
  // when the stage's waiting time has run out.
  void SetPendingChoice(int questID, int choice);

  // ---- Lookups ----

  QuestStack GetQuest(int questID) const;
  QuestStack FindQuestByRecord(int questObjInfoID) const;
  bool IsQuestTypeActive(int questObjInfoID) const;
  // True when an objective of the stage record waits for the event.
  bool IsQuestWaitingForEvent(int questObjInfoID, const std::string& eventName) const;
  // True when an objective of an active stage waits for the event.
  bool IsEventAwaited(const std::string& eventName) const;

  const std::map<int, QuestStack>& GetActiveQuests() const { return m_activeQuests; }
  const std::map<int, QuestStack>& GetCompletedQuests() const { return m_completedQuests; }
  const std::vector<int>& GetQuestsToActivate() const { return m_questsToActivate; }
  int GetTicksToTrigger() const { return m_ticksToTrigger; }
  int GetNextValidQuestID() const { return m_nextValidQuestID; }

  // The latest records asked for with CreateQuest and events raised from
  // outside, in order (a short trace, not saved).
  const std::vector<int>& GetRequestedQuests() const { return m_requestedQuests; }
  const std::deque<QuestEventStack>& GetRaisedEvents() const { return m_raisedEvents; }

  static constexpr int kPatchStages = 1;  // m_activeQuests, m_completedQuests as stages; m_questsToActivate
  static constexpr int kPatch = kPatchStages;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    if (patch < kPatchStages) {
      // Games from before quests were kept hold empty placeholders here.
      BindUnkept(archive, "m_activeQuests", std::map<int, int>{});
      BindUnkept(archive, "m_completedQuests", std::map<int, int>{});
      BindUnkept(archive, "m_nextValidQuestID", 0);
      BindUnkept(archive, "m_eventCounts", std::map<std::string, int>{});
      BindUnkept(archive, "m_eventTargets", std::map<std::string, int>{});
      BindUnkept(archive, "m_ticksToTrigger", 0);
      BindUnkept(archive, "m_questIntList", std::vector<int>{});
      return;
    }
    archive& make_nvp("m_activeQuests", m_activeQuests);
    archive& make_nvp("m_completedQuests", m_completedQuests);
    archive& make_nvp("m_ticksToTrigger", m_ticksToTrigger);
    archive& make_nvp("m_questsToActivate", m_questsToActivate);
    archive& make_nvp("m_eventCounters", m_eventCounters);
    archive& make_nvp("m_eventTargets", m_eventTargets);
    archive& make_nvp("m_nextValidQuestID", m_nextValidQuestID);
    if constexpr (Archive::is_loading::value) RepairLoaded();
  }

 private:
  struct QueuedEvent {
    QuestEventStack event;
    int depth = 0;
  };

  XMLInfo QuestRecord(int questObjInfoID, bool warn) const;
  void StartStage(const XMLInfo& quest, int parentQuestID, const std::string& lead);
  void PlayStartSound(const XMLInfo& quest) const;
  void ShowStagePopup(int questObjInfoID, int questID) const;
  void AddHighlight(int questObjInfoID, int questID) const;
  void ClearStageFromScreen(int questID) const;
  void RefreshTutorialList() const;
  void FinishStage(std::map<int, QuestStack>::iterator stage);

  void RunTimerStep(int amount);
  bool Dispatch(const QuestEventStack& event);
  // The objective a stage passes through for the event (0: the end button
  // with no objective met), or -1 when it does not pass.
  int StageChoice(QuestStack& stage, const QuestEventStack& event);
  void PassStage(QuestStack& stage, int choice, bool endPopup);

  void Trace(const QuestEventStack& event);
  void TraceRequest(int questObjInfoID);
  // A loaded game's stages under their own ids, and stage ids that continue after them.
  void RepairLoaded();

  SimContext m_infoGen;
  int m_pendingChoice = 0;
  int m_pendingChoiceQuestID = 0;
  std::map<int, QuestStack> m_activeQuests;
  std::map<int, QuestStack> m_completedQuests;
  int m_ticksToTrigger = 0;
  std::vector<int> m_questsToActivate;
  std::map<std::string, int> m_eventCounters;
  std::map<std::string, int> m_eventTargets;
  int m_nextValidQuestID = 0;
  std::map<int, std::map<int, std::string>> m_questTypes;

  // Delivery: events wait here while one is being delivered.
  std::deque<QueuedEvent> m_eventQueue;
  bool m_dispatching = false;
  int m_startDepth = 0;

  static constexpr std::size_t kTraceKept = 64;
  static constexpr std::size_t kRequestsKept = 1024;
  std::vector<int> m_requestedQuests;
  std::deque<QuestEventStack> m_raisedEvents;
};
