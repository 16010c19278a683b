#pragma once
// The music of a running game, chosen by the household's moods (MoodM of the
// rules). Once a second the scene holds the moods of its own state (paused,
// running, shopping, streamer mode) and finds the strongest mood: when the
// music playing does not fit it, a song of that mood starts while the old
// music fades out. It also plays the ambient sound of the selected person's
// place and activity. The scene owns it; nothing here is saved.
#include <string>
#include <utility>

#include "world/InfoGen.h"

class MoodM;

class MoodMusic {
 public:
  // A mood must beat the playing song's mood by more than this to change it.
  static constexpr int kChangeMargin = 10;
  // Five minutes of streamer mode start a new song.
  static constexpr float kStreamerSongMs = 300000.0f;

  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }
  // Every second: the music's level by the windows open, the moods' decay,
  // and the choice of the song.
  void UpdateMusic();
  // Every 256 ms: raises the ambient loops of the selected person's site and activity.
  void UpdateAmbientSound();

 private:
  // The track factor of the music by the windows open.
  void SetMusicLevelByWindows();
  // Holds the calm, moving and streamer moods where the game's state puts them.
  void SetStateMoods(MoodM& moods);
  // True when the music playing does not fit the strongest mood.
  bool IsSongChangeDue(const MoodM& moods, const std::pair<int, int>& strongest) const;
  void StartSongOfMood(MoodM& moods, int mood);
  // A song of the mood not played lately (after ten draws any song of it).
  std::string ChooseSong(const MoodM& moods, int mood) const;
  // The record's "ambient" sound, played rising; nothing for an empty one.
  void RaiseAmbient(const std::string& sound);

  InfoGen m_infoGen;
  float m_streamerTime = 0.0f;  // milliseconds of streamer mode since its last song
};
