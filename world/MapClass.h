#pragma once
// One per-tile layer of the city map (roads, public transport, density, water):
// its size in tiles, one value per tile in tile-index order (row × width +
// column) and the range of its values. A city layer file holds one MapClass as
// a boost text archive: "patch", the size (a v2i record: its class
// information, "patch", columns, rows), "rangeMax", "rangeMin", then the
// values. Files of patch 0 hold the size's two numbers by themselves.
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "core/ArchivePatch.h"
#include "core/V2i.h"

class MapClass {
 public:
  v2i m_size;  // x columns, y rows
  std::vector<int> m_values;
  int rangeMax = 0;
  int rangeMin = 0;

  // True when the size is not negative and there is one value per tile.
  bool IsWellFormed() const {
    return m_size.x >= 0 && m_size.y >= 0 &&
           m_values.size() == static_cast<std::size_t>(m_size.x) * static_cast<std::size_t>(m_size.y);
  }

  // Each value that occurs in the layer with the tile indices holding it, in
  // increasing index order.
  std::map<int, std::vector<int>> GetTilesByValue() const {
    std::map<int, std::vector<int>> tiles;
    for (std::size_t i = 0; i < m_values.size(); ++i) tiles[m_values[i]].push_back(static_cast<int>(i));
    return tiles;
  }

  template <class Archive>
  void serialize(Archive& ar, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(ar, kPatch);
    if (patch >= kPatchSizeRecord) {
      ar& make_nvp("gridSize", m_size);
    } else {
      ar& make_nvp("sizeX", m_size.x);
      ar& make_nvp("sizeY", m_size.y);
    }
    ar& make_nvp("rangeMax", rangeMax);
    ar& make_nvp("rangeMin", rangeMin);
    ar& make_nvp("values", m_values);
  }

  static constexpr int kPatchSizeRecord = 1;  // the size as a v2i record instead of two bare numbers
  static constexpr int kPatch = kPatchSizeRecord;
};

struct XMLInfo;

// Reads one layer of the city from the file named by the city record's
// ("fileNames", key), found through ResolveModFile in "data/cities". A file
// found nowhere, one that does not hold a well-formed layer, or one whose size
// is not mapSize (columns, rows) is logged and leaves the layer unchanged.
void LoadCityMapFile(const std::string& key, const XMLInfo& city, MapClass& layer, const v2i& mapSize);
