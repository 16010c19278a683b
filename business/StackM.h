#pragma once
// The wares manager: decay, usage, theft and restocking of the wares held in
// stockpiles.
//
// TODO(business): the wares rules (decay and usage rates, usage cost, monthly
// stock check, taking wares by tag and id) complete this manager.
#include "world/InfoGen.h"

class StackM {
 public:
  virtual ~StackM() = default;
  virtual void Init(InfoGen infoGen) { m_infoGen = infoGen; }
  virtual void InitAfterSetup() {}
  virtual void InitAfterLoad() {}

 protected:
  InfoGen m_infoGen;
};
