#pragma once
// One reason why something cannot be done.
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <string>

#include "core/ArchivePatch.h"

struct ActionProblem {
  std::string a_problemString;  // translated, possibly with colour tags and line breaks

  // A home service keeps the reasons of its last attempt with the game.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    BindPatch(archive, kPatch);
    archive& boost::serialization::make_nvp("a_problemString", a_problemString);
  }
  static constexpr int kPatch = 0;
};
