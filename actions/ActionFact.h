#pragma once
// The rules of what a person may do and why not.
//
// TODO(actions): the action rules complete this service.
#include "world/InfoGen.h"

class ActionFact {
 public:
  virtual ~ActionFact() = default;
  virtual void Init(InfoGen infoGen) { m_infoGen = infoGen; }
  virtual void InitAfterNeeds() {}
  virtual void InitAfterLoad() {}

 protected:
  InfoGen m_infoGen;
};
