/*
 * Holds a graph of links between hex tiles and runs an A* search over it, pricing each step by the
 * map manager's road, transit or water layer. BuildPathConnections links a tile with its
 * neighbours in both directions and renews a revision number. FindPath sizes or clears the
 * per-tile search arrays, pops the cheapest open node, expands it through ExpandNode and follows
 * came-from links back in ReconstructPath. The graph is written as text, and a loaded graph
 * replaces the current one only when it parses, matches the map size and links only tiles on the
 * map.
 */
#include "world/PathM.h"

#include <algorithm>
#include <atomic>
#include <boost/archive/text_oarchive.hpp>
#include <cmath>
#include <exception>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/DebugLog.h"
#include "core/TextConv.h"
#include "save/SaveArchive.h"
#include "world/GameData.h"
#include "world/MapM.h"

namespace {

// The cost of entering a tile, by its value in the cost layer; tiles outside the layer or with
// other values cost kStepOffRoad, so a road tile of value 2 is ten times cheaper than off-road.
constexpr int kStepOffRoad = 20;
constexpr int kStepPath = 10;      // value 1
constexpr int kStepRoad = 2;       // value 2
constexpr int kStepBlocked = 420;  // a negative value
constexpr int kStepBlockedOrphan = 4020;

// Returned for tiles without an entry, so GetConnections never inserts into the map and always
// hands back a valid reference.
const std::vector<int> kNoConnections;

}  // namespace

// One counter shared by every PathM; the atomic increment gives each call a fresh number, even
// across threads.
std::uint64_t PathM::NewRevision() {
  static std::atomic<std::uint64_t> revisions{0};
  return ++revisions;
}

void PathM::MarkChanged() { m_revision = NewRevision(); }

// The tile index is row * width + column; for example, (3, 2) on a 10-wide map is 23. Links to
// each surrounding hex within one ring are added in both directions unless already present. The
// game's edit count goes through kEditCountRange.OneOn for every neighbour visited, even when no
// link was new.
void PathM::BuildPathConnections(int column, int row, const TileBounds& bounds) {
  MarkChanged();
  const int width = m_mapSize.x;
  const int a = row * width + column;
  for (const v2i& near : SurroundingHexes(v2i(column, row), bounds, 1)) {
    if (near.x == column && near.y == row) continue;
    const int b = near.y * width + near.x;
    std::vector<int>& fromA = m_connections[a];
    if (std::find(fromA.begin(), fromA.end(), b) == fromA.end()) fromA.push_back(b);
    std::vector<int>& fromB = m_connections[b];
    if (std::find(fromB.begin(), fromB.end(), a) == fromB.end()) fromB.push_back(a);
    if (m_infoGen.a_gameData) {
      int& edits = m_infoGen.a_gameData->a_numPathEdits;
      edits = GameData::kEditCountRange.OneOn(edits);
    }
  }
}

const std::vector<int>& PathM::GetConnections(int tile) const {
  const auto found = m_connections.find(tile);
  return found == m_connections.end() ? kNoConnections : found->second;
}

// Walking is priced by the roads layer, like road travel. An unknown type, or no map manager,
// gives null.
const MapClass* PathM::GetCostLayer(const std::string& costType) const {
  const MapM* map = m_infoGen.a_mapM;
  if (costType == "costRoad" || costType == "costRoadOrphan" || costType == "costWalk") {
    return map ? &map->m_mapSpawn.m_roadLayer : nullptr;
  }
  if (costType == "costRail" || costType == "costRailOrphan") return map ? &map->m_mapSpawn.m_transitLayer : nullptr;
  if (costType == "costWater") return map ? &map->m_mapSpawn.m_waterLayer : nullptr;
  return nullptr;
}

// Negative values do not stop a path; they only make a step very dear, with orphan types paying
// more than nine times the normal blocked price.
int PathM::StepCost(int tile, const MapClass* layer, bool orphan) const {
  if (!layer || tile < 0 || static_cast<std::size_t>(tile) >= layer->m_values.size()) return kStepOffRoad;
  const int value = layer->m_values[static_cast<std::size_t>(tile)];
  if (value < 0) return orphan ? kStepBlockedOrphan : kStepBlocked;
  if (value == 1) return kStepPath;
  if (value == 2) return kStepRoad;
  return kStepOffRoad;
}

// Known types whose layer is missing and unknown types both cost kStepOffRoad; only unknown types
// are logged.
int PathM::GetStepCost(int tile, const std::string& costType) const {
  const MapClass* layer = GetCostLayer(costType);
  if (!layer) {
    const bool known = costType == "costRoad" || costType == "costRoadOrphan" || costType == "costWalk" ||
                       costType == "costRail" || costType == "costRailOrphan" || costType == "costWater";
    if (!known) DebugLog("WARNING: costype not covered " + costType);
    return kStepOffRoad;
  }
  return StepCost(tile, layer, ContainsIgnoreCase("Orphan", costType));
}

// The A* heuristic is the straight-line pixel distance between the hex centres of the tile and the
// goal. It is 1 when there is no goal or no map width.
float PathM::Estimate(int tile) const {
  if (m_searchGoal < 0 || m_mapSize.x <= 0) return 1.0f;
  const int width = m_mapSize.x;
  const engine::Vec2 from = HexToPixel(tile % width, tile / width);
  const engine::Vec2 to = HexToPixel(m_searchGoal % width, m_searchGoal / width);
  const float dx = from.x - to.x;
  const float dy = from.y - to.y;
  return std::sqrt(dx * dx + dy * dy);
}

void PathM::PrepareSearchMaps() {
  // Tiles are indices of the map; a graph from elsewhere may hold larger ones.
  int size = m_mapSize.x * m_mapSize.y;
  // Connections keyed beyond the map still need slots; for example, a link to tile 120 on a 10 x
  // 10 map gives 121 slots.
  if (!m_connections.empty()) size = std::max(size, m_connections.rbegin()->first + 1);
  for (const auto& [tile, links] : m_connections) {
    for (int link : links) size = std::max(size, link + 1);
  }
  // Cost 0 means not yet queued, and came-from -1 means no parent; ExpandNode and ReconstructPath
  // rely on these defaults.
  m_searchCost.assign(static_cast<std::size_t>(std::max(size, 0)), 0);
  m_searchClosed.assign(m_searchCost.size(), 0);
  m_searchCameFrom.assign(m_searchCost.size(), -1);
  m_cameFromCount = 0;
}

void PathM::ClearSearchMaps() {
  std::fill(m_searchCost.begin(), m_searchCost.end(), 0);
  std::fill(m_searchClosed.begin(), m_searchClosed.end(), 0);
  std::fill(m_searchCameFrom.begin(), m_searchCameFrom.end(), -1);
  m_cameFromCount = 0;
}

// Empties the open queue by assigning a fresh one, and drops the goal so Estimate returns 1 until
// the next search.
void PathM::ResetSearch(const std::string& text) {
  if (!text.empty()) DebugLog(text);
  m_openQueue = decltype(m_openQueue)();
  m_searchGoal = -1;
}

// Returns the tiles after start up to the tile reached, or an empty list when start lies outside
// the arrays or the open queue runs dry. With acceptNeighbour, popping any tile linked to the goal
// ends the search there. Start itself never ends the search.
std::list<int> PathM::FindPath(int start, int goal, int maxCost, const std::string& costType, bool acceptNeighbour) {
  m_searchGoal = goal;
  // The arrays are rebuilt when they are smaller than the map or were never made, and otherwise
  // only cleared; LoadFromText empties m_searchCost to force a rebuild.
  if (m_searchCost.size() < static_cast<std::size_t>(std::max(0, m_mapSize.x * m_mapSize.y)) || m_searchCost.empty()) {
    PrepareSearchMaps();
  } else {
    ClearSearchMaps();
  }
  const auto inside = [this](int tile) { return tile >= 0 && static_cast<std::size_t>(tile) < m_searchCost.size(); };
  if (!inside(start)) {
    ResetSearch("");
    return {};
  }
  m_openQueue.push(PathNode{start, 0, 0});
  m_searchCost[static_cast<std::size_t>(start)] = 0;
  // The cost type's layer, found once for the search.
  const MapClass* layer = GetCostLayer(costType);
  const bool orphan = ContainsIgnoreCase("Orphan", costType);

  while (!m_openQueue.empty()) {
    const PathNode node = m_openQueue.top();
    m_openQueue.pop();
    const std::size_t at = static_cast<std::size_t>(node.tile);
    // Replaced by a cheaper entry, or already taken.
    if (m_searchCost[at] != node.priority) continue;
    m_searchNode = node;
    // Zeroing the cost marks the tile as taken, so any later queue entry for it fails the check
    // above.
    m_searchCost[at] = 0;
    m_searchClosed[at] = 1;
    bool nearGoal = false;
    if (acceptNeighbour) {
      const std::vector<int>& links = GetConnections(node.tile);
      nearGoal = std::find(links.begin(), links.end(), goal) != links.end();
    }
    if (node.tile != start && (node.tile == goal || nearGoal)) {
      ResetSearch("");
      return ReconstructPath(node.tile, start);
    }
    ExpandNode(node, maxCost, costType, layer, orphan);
  }
  ResetSearch("");
  return {};
}

// This overload resolves the layer and the orphan flag on every call, for callers that have only
// the cost type name.
void PathM::ExpandNode(const PathNode& node, int maxCost, const std::string& costType) {
  ExpandNode(node, maxCost, costType, GetCostLayer(costType), ContainsIgnoreCase("Orphan", costType));
}

void PathM::ExpandNode(const PathNode& node, int maxCost, const std::string& costType, const MapClass* layer,
                       bool orphan) {
  // The graph does not change during a search: its links are read in place.
  for (int next : GetConnections(node.tile)) {
    if (next < 0 || static_cast<std::size_t>(next) >= m_searchCost.size()) continue;
    const std::size_t at = static_cast<std::size_t>(next);
    if (m_searchClosed[at] != 0) continue;
    // With no layer, the step falls back to GetStepCost, which prices it off-road and logs unknown
    // types.
    const int cost = node.cost + (layer ? StepCost(next, layer, orphan) : GetStepCost(next, costType));
    // A third of the estimate is added; for example, cost 30 with 95.5 pixels left gives 30 + 31 =
    // 61.
    const int priority = cost + static_cast<int>(Estimate(next) / 3.0f);
    // A neighbour over the limit is closed for the rest of this search, so no cheaper route
    // through another node can reach it later.
    if (priority > maxCost) {
      m_searchClosed[at] = 1;
      continue;
    }
    // A cheaper later priority replaces the parent and queues a second entry; the stale entry is
    // skipped when popped.
    if (m_searchCost[at] == 0) {
      m_searchCost[at] = priority;
      m_openQueue.push(PathNode{next, priority, cost});
      if (m_searchCameFrom[at] < 0) ++m_cameFromCount;
      m_searchCameFrom[at] = node.tile;
    } else if (m_searchCost[at] > priority) {
      m_searchCost[at] = priority;
      if (m_searchCameFrom[at] < 0) ++m_cameFromCount;
      m_searchCameFrom[at] = node.tile;
      m_openQueue.push(PathNode{next, priority, cost});
    }
  }
}

// Follows came-from links back from last, stopping before start, at a tile without a parent, or
// after kMaxPathSteps, then puts last at the end. When at most one tile got a parent, the path
// holds last alone.
std::list<int> PathM::ReconstructPath(int last, int start) const {
  std::list<int> path;
  const auto cameFrom = [this](int tile) {
    return tile >= 0 && static_cast<std::size_t>(tile) < m_searchCameFrom.size()
               ? m_searchCameFrom[static_cast<std::size_t>(tile)]
               : -1;
  };
  if (m_cameFromCount > 1) {
    int current = last;
    for (int steps = 0; steps < kMaxPathSteps; ++steps) {
      const int previous = cameFrom(current);
      if (previous == start || previous < 0) break;
      path.push_front(previous);
      current = previous;
    }
  }
  path.push_back(last);
  return path;
}

// Writes through a pointer, matching the pointed read in LoadFromText; the archive closes in its
// own scope before the text is taken.
std::string PathM::SaveToText() const {
  std::ostringstream out;
  {
    boost::archive::text_oarchive archive(out);
    const PathM* self = this;
    archive << self;
  }
  return out.str();
}

bool PathM::LoadFromText(const std::string& text, const v2i& mapSize, std::string& error) {
  // Read into a graph of its own, taken only when whole and fitting the map.
  auto loaded = std::make_unique<PathM>();
  const ArchiveResult read = ReadPointedArchiveText(text, *loaded);
  if (!read) {
    error = read.error;
    return false;
  }
  if (!(loaded->m_mapSize == mapSize)) {
    error = "saved for another map size, " + IntToString(loaded->m_mapSize.x) + " x " +
            IntToString(loaded->m_mapSize.y) + ", map " + IntToString(mapSize.x) + " x " + IntToString(mapSize.y);
    return false;
  }
  // Widened to 64 bits so the tile count of a large map cannot overflow int.
  const long long tiles = static_cast<long long>(mapSize.x) * static_cast<long long>(mapSize.y);
  const auto outside = [tiles](int tile) { return tile < 0 || tile >= tiles; };
  for (const auto& [tile, links] : loaded->m_connections) {
    if (outside(tile) || std::any_of(links.begin(), links.end(), outside)) {
      error = "it joins tiles outside the map";
      return false;
    }
  }
  // Only the size and the links are taken; clearing m_searchCost makes the next FindPath rebuild
  // its arrays for the new graph.
  m_mapSize = loaded->m_mapSize;
  m_connections = std::move(loaded->m_connections);
  MarkChanged();
  m_searchCost.clear();
  return true;
}

bool PathM::SavePathFile(const std::string& path) const {
  std::string error;
  // Writing goes through ReplaceFileText with a ".saving" suffix; a failure is logged with its
  // error and returns false.
  if (ReplaceFileText(path, SaveToText(), ".saving", &error)) return true;
  DebugLogText("ERROR: Path file could not be written", path + " (" + error + ")");
  return false;
}

bool PathM::LoadPathFile(const std::string& path, const v2i& mapSize) {
  // Saves can be damaged or come from elsewhere: whatever the file holds, a
  // broken one is reported and skipped, never thrown past here.
  // A tile's entry (its index, its count and six neighbours) takes about a
  // hundred bytes of text; twice that leaves room for joins the map adds.
  constexpr std::size_t kBytesPerTile = 256;
  std::string text;
  // The read is limited by MaxArchiveBytesForMap over the tile count and kBytesPerTile.
  ArchiveResult result =
      ReadFileBytes(path, text, MaxArchiveBytesForMap(static_cast<long long>(mapSize.x) * mapSize.y, kBytesPerTile));
  // A file that is read but does not fit the map also fails; LoadFromText writes its error into
  // result, so one log line covers both cases.
  if (result && !LoadFromText(text, mapSize, result.error)) result.ok = false;
  if (!result) DebugLogText("ERROR: Path file could not be taken, ignoring", path + " (" + result.error + ")");
  return result.ok;
}
