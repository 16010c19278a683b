#pragma once
// A route of a map object: the tiles still to travel and where it ends.
#include <list>

#include "world/InfoGen.h"

struct Pathfinder {
  bool complete = true;
  std::list<int> path;  // tile indices, the next tile first
  int dest = 0;         // destination tile index
  int m_ownerID = 0;
  InfoGen m_infoGen;
};
