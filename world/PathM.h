#pragma once
// Path finding over the hex graph of the city: every tile is a node joined to
// its hex neighbours, and an A* search finds the tiles to walk from a start to
// a goal for one cost type. Entering a tile costs 20, 10 or 2 by the tile's
// value in the cost type's layer (off-road, value 1, value 2), 420 on a
// negative value (4020 for the "Orphan" cost types); a search gives up on
// tiles whose priority exceeds its maximum cost.
//
// Only the map size and the connections are saved, in "pathM.txt" of a save.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "core/ArchivePatch.h"
#include "core/HexGeometry.h"
#include "core/V2i.h"
#include "world/InfoGen.h"

class MapClass;

inline constexpr const char* kPathFileName = "pathM.txt";

// An entry of the open queue.
struct PathNode {
  int tile = -1;
  int priority = 0;
  int cost = 0;
};

class PathM {
 public:
  static constexpr int kPatch = 0;
  // Paths keep at most this many steps back from their end (plus the end).
  static constexpr int kMaxPathSteps = 500;

  PathM() = default;

  void SetInfoGen(const SimContext& infoGen) { m_infoGen = infoGen; }

  // Joins the tile to each of its hex neighbours inside the bounds, both ways
  // and without duplicates; every neighbour visit counts as one path edit.
  void BuildPathConnections(int column, int row, const TileBounds& bounds);
  // The tiles from the first step after the start to the last tile reached,
  // in walking order; empty when no path was found within maxCost. With
  // acceptNeighbour a tile joined to the goal ends the search.
  std::list<int> FindPath(int start, int goal, int maxCost, const std::string& costType, bool acceptNeighbour);
  // One expansion step of the search.
  void ExpandNode(const PathNode& node, int maxCost, const std::string& costType);
  // The walk from the start (left out) to the last tile, cut to its last 501 tiles.
  std::list<int> ReconstructPath(int last, int start) const;
  // Logs the text when not empty, empties the queue and ends the search.
  void ResetSearch(const std::string& text);
  // Forgets what the last search opened, closed and came from.
  void ClearSearchMaps();

  // The cost of entering a tile for a cost type.
  int GetStepCost(int tile, const std::string& costType) const;
  // Whether the last search closed the tile (expanded it, or reached it past
  // its maximum cost); it stays readable until the next search.
  bool WasClosedInLastSearch(int tile) const {
    return tile >= 0 && static_cast<std::size_t>(tile) < m_searchClosed.size() &&
           m_searchClosed[static_cast<std::size_t>(tile)] != 0;
  }
  // The tiles a tile is joined to (empty for an unknown tile).
  const std::vector<int>& GetConnections(int tile) const;

  // The graph as a save's "pathM.txt" holds it: a text archive of one
  // pointer to the graph (its connections and the map size).
  std::string SaveToText() const;
  // Takes the graph of such a text. A damaged text, or a graph saved for
  // another map size or joining tiles outside the map, changes nothing and
  // gives false with the reason.
  bool LoadFromText(const std::string& text, const v2i& mapSize, std::string& error);
  // SaveToText into a file, replacing it whole; false (logged) when the file
  // cannot be written.
  bool SavePathFile(const std::string& path) const;
  // LoadFromText of a file; a file that cannot be read or taken is logged
  // with an "ERROR: " line and changes nothing. Returns whether it was taken.
  bool LoadPathFile(const std::string& path, const v2i& mapSize);

  const v2i& GetMapSize() const { return m_mapSize; }
  void SetMapSize(const v2i& size) {
    m_mapSize = size;
    MarkChanged();
  }
  const std::map<int, std::vector<int>>& GetConnectionMap() const { return m_connections; }
  // The graph to change by hand (tests, tools): it counts as changed.
  std::map<int, std::vector<int>>& EditConnectionMap() {
    MarkChanged();
    return m_connections;
  }
  // Changes with every change of the graph and is never the same for two
  // graphs in one run (a copy shares its graph's): a save stamps the graph
  // again only when it changed.
  std::uint64_t GetRevision() const { return m_revision; }

  template <class Archive>
  void serialize(Archive& ar, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(ar, kPatch);
    ar& make_nvp("m_connections", m_connections);
    ar& make_nvp("m_mapSize", m_mapSize);
    if constexpr (Archive::is_loading::value) MarkChanged();
  }

 private:
  void MarkChanged();

  v2i m_mapSize;
  std::map<int, std::vector<int>> m_connections;
  std::uint64_t m_revision = NewRevision();
  static std::uint64_t NewRevision();

  struct ByPriority {
    bool operator()(const PathNode& a, const PathNode& b) const { return a.priority > b.priority; }
  };
  // The layer a cost type reads, null for an unknown type.
  const MapClass* GetCostLayer(const std::string& costType) const;
  // ExpandNode with the cost type's layer and orphan rule already found.
  void ExpandNode(const PathNode& node, int maxCost, const std::string& costType, const MapClass* layer, bool orphan);
  int StepCost(int tile, const MapClass* layer, bool orphan) const;
  float Estimate(int tile) const;
  void PrepareSearchMaps();

  // Search state, per tile of the map: the priority at which the tile is open
  // (0 = not open), closed flags and the tile it was reached from (-1 none).
  std::vector<int> m_searchCost;
  std::vector<char> m_searchClosed;
  std::vector<int> m_searchCameFrom;
  int m_cameFromCount = 0;
  // Open entries, smallest priority first. An entry whose priority is no
  // longer its tile's open priority has been replaced by a cheaper one and is
  // passed over when it comes up.
  std::priority_queue<PathNode, std::vector<PathNode>, ByPriority> m_openQueue;
  int m_searchGoal = -1;
  PathNode m_searchNode;
  SimContext m_infoGen;
};
