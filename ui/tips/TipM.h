#pragma once
// The builder of every tooltip's text.
//
// TODO(ui/tips): the tooltip texts complete this class.
#include "world/InfoGen.h"

class TipM {
 public:
  virtual ~TipM() = default;
  virtual void Init(InfoGen infoGen) { m_infoGen = infoGen; }
  virtual void InitAfterSetup() {}

 protected:
  InfoGen m_infoGen;
};
