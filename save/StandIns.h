#pragma once
// The saved fields of classes that are being rebuilt in their own folders and
// do not save themselves yet. Each stands in for its class's own serialize, in
// the layout of the class's full field list: what the class keeps today in
// its place, every field it does not keep yet as its default. When a class
// gains its own serialize, its stand-in here no longer compiles (the
// static_assert names it): the stand-in then goes, and the class's serialize
// takes over the same layout.
#include <boost/serialization/library_version_type.hpp>  // list.hpp needs it first
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <cmath>
#include <list>
#include <map>
#include <string>

#include "save/ArchivePatch.h"
#include "world/AchieveM.h"
#include "world/MoodM.h"

// True once the class has a serialize of its own for the archive.
template <class T, class Archive>
concept SavesItself = requires(T& object, Archive& archive) { object.serialize(archive, 0u); };

// TODO(world): MoodM saves itself (patch 0) with these fields. Moods are
// saved as whole numbers 0..100; the songs played lately stand in empty.
template <class Archive>
void serialize(Archive& archive, MoodM& moods, const unsigned int /*version*/) {
  static_assert(!SavesItself<MoodM, Archive>, "MoodM saves itself now: drop its stand-in");
  BindPatch(archive, 0);
  std::map<int, int> levels;
  for (const auto& [mood, value] : moods.m_moods) levels[mood] = static_cast<int>(std::lround(value));
  archive& boost::serialization::make_nvp("m_moods", levels);
  if constexpr (Archive::is_loading::value) {
    moods.m_moods.clear();
    for (const auto& [mood, value] : levels) moods.m_moods[mood] = static_cast<float>(value);
  }
  BindUnkept(archive, "m_recentSongs", std::list<std::string>{});
}

// TODO(world): AchieveM saves itself (patch 0) with these fields.
template <class Archive>
void serialize(Archive& archive, AchieveM& achievements, const unsigned int /*version*/) {
  static_assert(!SavesItself<AchieveM, Archive>, "AchieveM saves itself now: drop its stand-in");
  BindPatch(archive, 0);
  archive& boost::serialization::make_nvp("m_pendingStats", achievements.m_pendingStats);
}
