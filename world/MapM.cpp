#include "world/MapM.h"

#include <algorithm>

#include "core/DebugLog.h"
#include "core/TimerM.h"

void ResizeTileGrid(MapClass& grid, int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (grid.m_size.x == width && grid.m_size.y == height && grid.m_values.size() == cells) return;
  grid.m_size.x = width;
  grid.m_size.y = height;
  grid.m_values.resize(cells, 0);
}

int GetTileValue(const MapClass& grid, int tileIndex) {
  if (tileIndex < 0 || static_cast<std::size_t>(tileIndex) >= grid.m_values.size()) return 0;
  return grid.m_values[static_cast<std::size_t>(tileIndex)];
}

void MapM::SetInfoGen(const InfoGen& infoGen) {
  m_infoGen = infoGen;
  m_mapSpawn.m_infoGen = infoGen;
  m_mapSprites.m_infoGen = infoGen;
  m_mapFeatures.m_infoGen = infoGen;
  m_mapSites.m_infoGen = infoGen;
}

void MapM::InitTerrainFeatures(int width, int height) {
  m_mapSize = v2i(width, height);
  if (m_infoGen.a_timerM) DebugLogInt("InitTerrainFeatures", m_infoGen.a_timerM->Lap(TimerM::kMilliseconds, "InitTerrainFeatures"));
}

engine::Rect MapM::GetMapRect() const {
  return engine::Rect(0.0f, 0.0f, static_cast<float>(m_mapSize.x), static_cast<float>(m_mapSize.y));
}

bool MapM::IsInsideMap(int tileIndex) const {
  if (tileIndex < 0 || m_mapSize.x <= 0) return false;
  const int column = tileIndex % m_mapSize.x;
  const int row = tileIndex / m_mapSize.x;
  return column >= 0 && column < m_mapSize.x && row >= 0 && row < m_mapSize.y;
}

std::vector<std::pair<std::string, MapClass*>> MapM::GetLayers() {
  return {{"roads", &m_mapSpawn.m_roadLayer},
          {"pt", &m_mapSpawn.m_transitLayer},
          {"density", &m_mapSpawn.m_densityLayer},
          {"water", &m_mapSpawn.m_waterLayer}};
}
