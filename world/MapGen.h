#pragma once
// The map generator's place in a game's bundle. It has no work of its own: a
// city's layers come from its city files and the map editor's tools.
#include "world/InfoGen.h"

class MapGen {
 public:
  void SetInfoGen(const SimContext& infoGen) { m_infoGen = infoGen; }

 private:
  SimContext m_infoGen;
};
