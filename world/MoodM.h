#pragma once
// The household's moods. Events raise numbered moods (an action ends, a
// person enrols, the net worth changes) and the values decay with time; the
// scene's music (MoodMusic) plays songs of the strongest mood and keeps the
// songs played lately here, so a loaded game does not repeat them.
#include <boost/serialization/library_version_type.hpp>  // list.hpp needs it first
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <utility>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "world/InfoGen.h"
#include "world/mood_type.h"

class MoodM {
 public:
  static constexpr int kPatch = 0;
  // A mood's value.
  static constexpr int kLeastMood = 0;
  static constexpr int kMostMood = 100;
  static constexpr SavedRange<int> kMoodRange{kLeastMood, kMostMood};
  // The songs the music remembers, so as not to play them again soon.
  static constexpr std::size_t kMostRecentSongs = 20;

  void SetInfoGen(const SimContext& infoGen) { m_infoGen = infoGen; }
  // Raises (or lowers) a mood, kept within 0..100; the amount is cut to a whole number.
  void AddMood(int mood, float amount);
  int GetMood(int mood) const;
  // The mood with the greatest value above 0 (the lower number on a tie);
  // (0, 0) when none is above 0.
  std::pair<int, int> GetStrongestMood() const;
  // Every mood above 0 drops by one.
  void DecayMoods();
  // A song started: it goes to the end of the recent songs, which keep the
  // latest `keep` (the oldest leaves first).
  void RememberSong(const std::string& song, std::size_t keep);

  std::map<int, int> m_moods;  // mood -> value
  std::list<std::string> m_recentSongs;  // oldest first

  template <class Archive>
  void serialize(Archive& ar, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(ar, kPatch);
    BindHeldValues(ar, "m_moods", m_moods, kMoodRange);
    BindShortLists<std::string>(ar, "m_recentSongs", m_recentSongs, kMostRecentSongs, true);
  }

 private:
  SimContext m_infoGen;
};
