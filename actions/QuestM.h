#pragma once
// Quests and tutorial stages.
//
// TODO(actions): quest records, stages, objectives, timers and popups complete
// this manager; it records the quests asked for so far.
#include <string>
#include <vector>

#include "world/InfoGen.h"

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
  void QuestEvent(const std::string& /*eventName*/, int /*a*/ = 0, int /*b*/ = 0, int /*c*/ = 0, int /*d*/ = 0,
                  int /*e*/ = 0) {}

  // Quest record ids asked for with CreateQuest, in order.
  const std::vector<int>& GetRequestedQuests() const { return m_requestedQuests; }

 private:
  InfoGen m_infoGen;
  std::vector<int> m_requestedQuests;
};
