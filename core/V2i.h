#pragma once
// Two integers: a tile (column, row), a map size (width, height in tiles), a
// pixel position. Saved as "patch", "x", "y".
#include <boost/serialization/nvp.hpp>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"

struct v2i {
  // A tile, a map size or a pixel position: far beyond any map.
  static constexpr SavedRange<int> kCoordinateRange{-(1 << 24), 1 << 24};
  int x = 0;
  int y = 0;

  constexpr v2i() = default;
  constexpr v2i(int px, int py) : x(px), y(py) {}
  friend constexpr bool operator==(const v2i&, const v2i&) = default;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    BindPatch(archive, kPatch);
    BindHeld(archive, "x", x, kCoordinateRange);
    BindHeld(archive, "y", y, kCoordinateRange);
  }
  static constexpr int kPatch = 0;
};
