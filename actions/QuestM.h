#pragma once
// Quests and tutorial stages.
//
// TODO(actions): quest records, stages, objectives, timers and popups complete
// this manager; it records the quests asked for so far.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "save/ArchivePatch.h"

#include "world/InfoGen.h"

// An event of the game that quest objectives may wait for.
struct QuestEventStack {
  std::string a_eventName;
  int a_objectID = 0;
  int a_amount = 0;
  int a_questID = 0;  // only that quest hears it; 0 every quest
  int a_choice = 0;
  int a_last = -1;
};

class QuestM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // Starts the quest of the record when the activation rules allow it.
  // TODO(actions): activation rules and stages; the request is only recorded.
  void CreateQuest(int questObjInfoID, int second);
  // TODO(actions): each of these does nothing yet.
  void CountDownPassTime() {}
  void CreateQuestPopup() {}
  void InitQuestTypes() {}
  void UpdateQuests() {}
  // TODO(actions): objectives that wait for the event move their stages on;
  // the latest events are only recorded so far.
  void QuestEvent(const std::string& eventName, int objectID = 0, int amount = 0, int questID = 0, int choice = 0,
                  int last = -1) {
    m_raisedEvents.push_back({eventName, objectID, amount, questID, choice, last});
    if (m_raisedEvents.size() > kEventsKept) m_raisedEvents.pop_front();
  }

  // True when an objective of the stage record ("nextStage" 1 to 4,
  // "questType") waits for the event.
  bool IsQuestWaitingForEvent(int stageRecordID, const std::string& eventName) const;
  // True when an objective of any active stage waits for the event.
  // TODO(actions): the live stages; so far the quests asked for stand in for them.
  bool IsEventAwaited(const std::string& eventName) const {
    for (const int quest : m_requestedQuests) {
      if (IsQuestWaitingForEvent(quest, eventName)) return true;
    }
    return false;
  }

  // Quest record ids asked for with CreateQuest, in order.
  const std::vector<int>& GetRequestedQuests() const { return m_requestedQuests; }
  // The events raised so far, in order.
  const std::deque<QuestEventStack>& GetRaisedEvents() const { return m_raisedEvents; }

  // TODO(actions): every field stands in with its default until the manager
  // keeps its quests (m_activeQuests and m_completedQuests hold QuestStack
  // records by "m_questID": patch 0; "m_questObjInfoID"; m_objectiveIDs,
  // m_objectiveAmounts, m_objectiveProgress (map int -> int);
  // "m_objInfoCheckPassed"; "a_isQuestActive"; "m_questID"; "m_questChoice";
  // "m_triggerIntPos"; m_slotValues (map int -> int); m_subQuests (vector of
  // int); "m_parentQuestID"; "m_passTime"; "m_questFailed"; "m_endQuestSelected").
  // The requested quests and the raised events are a trace of the calls for
  // now, read by nothing in the game, and so not saved.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    BindPatch(archive, kPatch);
    BindUnkept(archive, "m_activeQuests", std::map<int, int>{});
    BindUnkept(archive, "m_completedQuests", std::map<int, int>{});
    BindUnkept(archive, "m_nextValidQuestID", 0);
    BindUnkept(archive, "m_eventCounts", std::map<std::string, int>{});
    BindUnkept(archive, "m_eventTargets", std::map<std::string, int>{});
    BindUnkept(archive, "m_ticksToTrigger", 0);
    BindUnkept(archive, "m_questIntList", std::vector<int>{});
  }
  static constexpr int kPatch = 0;

 private:
  InfoGen m_infoGen;
  std::vector<int> m_requestedQuests;
  static constexpr std::size_t kEventsKept = 64;
  std::deque<QuestEventStack> m_raisedEvents;
};
