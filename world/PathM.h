#pragma once
// Path finding over the hex graph of the city.
//
// TODO(world): the path connections, step costs and routes complete this
// manager; it keeps the map size so far.
#include "core/HexGeometry.h"
#include "core/V2i.h"
#include "world/InfoGen.h"

class PathM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }
  // TODO(world): the connections of one tile; nothing yet.
  void BuildPathConnections(int /*column*/, int /*row*/, const TileBounds& /*bounds*/) {}

  v2i m_mapSize;

 private:
  InfoGen m_infoGen;
};
