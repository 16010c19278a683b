#pragma once
// Automatic choice of actions for persons on automatic play.
//
// TODO(actions): the candidates and the choice complete this service.
#include <map>
#include <vector>

#include "actions/AutoStack.h"
#include "actions/PlayerAction.h"
#include "world/InfoGen.h"

class AutoPlay {
 public:
  virtual ~AutoPlay() = default;
  virtual void Init(InfoGen infoGen) { m_infoGen = infoGen; }
  // After the needs configuration is read.
  virtual void InitAfterNeeds() {}
  // After set-up or load.
  virtual void InitAfterLoad() {}

  // The best candidate action of the person, an empty action when none.
  // TODO(actions): the choice; nothing is proposed yet.
  PlayerAction ChooseNextAction(int /*personID*/) { return PlayerAction{}; }

  std::map<int, bool> m_autoPlayOff;                   // person id -> automatic play turned off
  std::map<int, std::vector<AutoStack>> m_autoStacks;  // each person's candidates

 protected:
  InfoGen m_infoGen;
};
