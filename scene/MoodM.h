#pragma once
// The household's moods, which choose the music. Events raise numbered moods
// (an action ends, a person enrols, the net worth changes), the values decay
// with time, and once a second the strongest mood is found: when the music
// playing does not fit it, a song of that mood starts while the old music
// fades out. The manager also plays the ambient sound of the selected
// person's place and activity.
#include <boost/serialization/library_version_type.hpp>  // list.hpp needs it first
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <list>
#include <map>
#include <string>
#include <utility>

#include "core/ArchivePatch.h"
#include "world/InfoGen.h"
#include "world/mood_type.h"

class MoodM {
 public:
  static constexpr int kPatch = 0;
  // A mood must beat the playing song's mood by more than this to change it.
  static constexpr int kChangeMargin = 10;
  // Five minutes of streamer mode start a new song.
  static constexpr float kStreamerSongMs = 300000.0f;

  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }
  // Every second: the music's level by the windows open, the decay, and the
  // choice of the song.
  void UpdateMoodM();
  // Every 256 ms: raises the ambient loops of the selected person's site and activity.
  void UpdateAmbientSound();
  // Raises (or lowers) a mood, kept within 0..100; the amount is cut to a whole number.
  void AddMood(int mood, float amount);
  int GetMood(int mood) const;
  // The mood with the greatest value above 0 (the lower number on a tie);
  // (0, 0) when none is above 0.
  std::pair<int, int> GetStrongestMood() const;

  std::map<int, int> m_moods;  // mood -> value
  std::list<std::string> m_recentSongs;  // oldest first
  float m_streamerTime = 0.0f;  // milliseconds of streamer mode since its last song

  template <class Archive>
  void serialize(Archive& ar, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(ar, kPatch);
    ar& make_nvp("m_moods", m_moods);
    ar& make_nvp("m_recentSongs", m_recentSongs);
  }

 private:
  // The track factor of the music by the windows open.
  void SetMusicLevelByWindows();
  void DecayMoods();
  // Holds the calm, moving and streamer moods where the game's state puts them.
  void SetStateMoods();
  // True when the music playing does not fit the strongest mood.
  bool IsSongChangeDue(const std::pair<int, int>& strongest) const;
  void StartSongOfMood(int mood);
  // A song of the mood not played lately (after ten draws any song of it).
  std::string ChooseSong(int mood) const;
  // The record's "ambient" sound, played rising; nothing for an empty one.
  void RaiseAmbient(const std::string& sound);

  InfoGen m_infoGen;
};
