#pragma once
// The map generator.
//
// TODO(world): generating city layers completes this class.
#include "world/InfoGen.h"

class MapGen {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

 private:
  InfoGen m_infoGen;
};
