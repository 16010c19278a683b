#include "actions/QuestM.h"

#include "core/XMLSheets.h"

void QuestM::CreateQuest(int questObjInfoID, int /*second*/) { m_requestedQuests.push_back(questObjInfoID); }

bool QuestM::IsQuestWaitingForEvent(int stageRecordID, const std::string& eventName) const {
  if (!m_infoGen.a_xmlSheets || eventName.empty()) return false;
  const XMLInfo stage = m_infoGen.a_xmlSheets->GetQuestInfo(false, ObjInfo(stageRecordID));
  for (int objective = 1; objective <= 4; ++objective) {
    if (stage.GetText("nextStage" + std::to_string(objective), "questType") == eventName) return true;
  }
  return false;
}
