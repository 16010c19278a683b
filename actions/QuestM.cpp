#include "actions/QuestM.h"

void QuestM::CreateQuest(int questObjInfoID, int /*second*/) { m_requestedQuests.push_back(questObjInfoID); }
