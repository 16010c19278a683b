#include "world/MapClass.h"

#include <cstddef>
#include <string>
#include <utility>

#include "core/DebugLog.h"
#include "core/ModFiles.h"
#include "core/XMLInfo.h"
#include "save/SaveArchive.h"

void LoadCityMapFile(const std::string& key, const XMLInfo& city, MapClass& layer, const v2i& mapSize) {
  const std::string name = city.GetText("fileNames", key);
  const std::string path = ResolveModFile(name, "data", "cities", true);
  if (path.empty()) {
    DebugLogText("File could not be found in base game, modsLocal or Steam workshop folder, ignoring", name);
    return;
  }
  // City files can come from mods: whatever they hold, a broken file is
  // reported and skipped, and no count in it is believed beyond its size.
  // A value takes at most 12 bytes of text ("-2147483648 ").
  constexpr std::size_t kBytesPerValue = 12;
  MapClass loaded;
  const ArchiveResult result = ReadArchiveFile(
      path, loaded, MaxArchiveBytesForMap(static_cast<long long>(mapSize.x) * mapSize.y, kBytesPerValue));
  if (!result) {
    DebugLogText("ERROR: City map file could not be read, ignoring", path + " (" + result.error + ")");
    return;
  }
  if (!loaded.IsWellFormed()) {
    DebugLogText("ERROR: City map file size does not match its values, ignoring", path);
    return;
  }
  if (!(loaded.m_size == mapSize)) {
    DebugLogText("ERROR: City map file size does not match the map, ignoring",
                 path + " (" + std::to_string(loaded.m_size.x) + " x " + std::to_string(loaded.m_size.y) + ", map " +
                     std::to_string(mapSize.x) + " x " + std::to_string(mapSize.y) + ")");
    return;
  }
  layer = std::move(loaded);
}
