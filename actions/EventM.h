#pragma once
// Random events of the city.
//
// TODO(actions): the events themselves complete this manager.
#include "world/InfoGen.h"

class EventM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

 private:
  InfoGen m_infoGen;
};
