#pragma once
// A route of a map object: the tiles still to travel and where it ends.
#include <boost/serialization/library_version_type.hpp>  // list.hpp needs it first
#include <boost/serialization/list.hpp>
#include <boost/serialization/nvp.hpp>
#include <list>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "world/InfoGen.h"

struct Pathfinder {
  bool complete = true;
  std::list<int> path;  // tile indices, the next tile first
  int dest = 0;         // destination tile index
  int m_ownerID = 0;
  SimContext m_infoGen;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    BindHeld(archive, "dest", dest, kTileRange);
    archive& make_nvp("m_path", path);
    archive& make_nvp("complete", complete);
    archive& make_nvp("m_ownerID", m_ownerID);
  }

  static constexpr int kPatch = 0;
};
