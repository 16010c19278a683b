#pragma once
// The builder of detail boxes, list rows and action buttons.
//
// TODO(ui/info): the detail boxes and rows complete this class.
#include "world/InfoGen.h"

class UIInfoBuilder {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

 private:
  InfoGen m_infoGen;
};
