#pragma once
// Every sound of the game: short interface sounds by id, ambient loops of
// places and activities that rise while they are asked for and fade when
// they are not, and music tracks that fade in and out. It knows which songs
// belong to which mood (the mood manager chooses among them). Made once by
// the main menu and lent to every game.
//
// A sound id is a file name without folder and extension, looked for in
// "audio/fx/" and "audio/music/". Ids come from the data and from mods, so an
// id that is not a plain name is refused, and a missing file is only logged,
// once an id.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "world/mood_type.h"

class OptionsFile;
class RandUnit;
class XMLSheets;

// One of the four gentle click sounds: the element at n modulo 4 (callers pass a random draw).
inline std::string GetGentleClickSound(unsigned n) {
  static const char* const kSounds[] = {"sfxClickGentle1", "sfxClickGentle2", "sfxClickGentle3", "sfxClickGentle4"};
  return kSounds[n % 4];
}


class AudioM {
 public:
  static constexpr const char* kFxFolder = "audio/fx/";
  static constexpr const char* kMusicFolder = "audio/music/";
  static constexpr const char* kBannedSongsPath = "data/musicBanned.txt";
  // A fading track is stopped once its volume falls below this.
  static constexpr float kFadeOutFloor = 0.005f;

  AudioM() = default;
  ~AudioM();
  AudioM(const AudioM&) = delete;
  AudioM& operator=(const AudioM&) = delete;

  // The main menu's start-up: master, interface, ambient target and music at
  // 1.0, ambient at 0.25, then the "sound" options over them, and the track
  // factor 0.5.
  void LoadVolumes(OptionsFile& options);

  // Plays an interface sound once; with onlyIfIdle nothing happens while it
  // still plays.
  void PlayUISound(bool onlyIfIdle, const std::string& id);
  void PlayUISound(const std::string& id) { PlayUISound(false, id); }
  // Starts an ambient loop silent at startFraction of its length, or raises
  // the playing one by 4 % of the ambient volume (immediate: straight to its
  // level).
  void PlayAmbientSound(const std::string& id, bool immediate, float startFraction);
  // Starts a music track (at 1 % of its volume unless useTrackFactor; the
  // music step then raises it); a track fading out is taken off the fade.
  void PlayMusicSound(const std::string& id, bool useTrackFactor, bool loop);
  // Looked up among the ambient, interface and music sounds in that order.
  bool IsSoundPlaying(const std::string& id) const;

  void StopAllSounds();
  // Every music track but that one stops ("" stops them all).
  void StopAllMusicExcept(const std::string& id);
  void FadeOutAllMusic();
  // The music step (every 128 ms): volumes move toward their targets, fading
  // tracks drop by a fifth and stop below kFadeOutFloor, finished ones are
  // forgotten.
  void UpdateMusicFadeOut();
  // Every 64 ms with the milliseconds since the last call.
  void UpdateDelayedSounds(int elapsedMs);
  // Every 5 s: interface and ambient sounds that stopped are forgotten.
  void CleanUpStoppedSounds();
  // Every 256 ms: every playing ambient loop drops by 2 % of the ambient volume.
  void FadeAmbientSounds();
  void PauseAll();
  void ResumeAll();

  void SetTrackVolumeFactor(float factor) { m_trackVolumeTarget = factor; }
  // The level ambient loops rise toward (0.5 / the camera's zoom).
  void SetAmbientTarget(float target) { m_ambientTarget = target; }
  // The options screen's sliders edit these in place.
  float* GetMasterVolumeRef() { return &m_masterXer; }
  float* GetUIVolumeRef() { return &m_uiXer; }
  float* GetAmbientVolumeRef() { return &m_ambientXer; }
  float* GetMusicVolumeRef() { return &m_musicXer; }
  // The top bar's mute switch: the music's target volume is 0 while it is set.
  bool m_musicSilenced = false;

  // The mood song lists from the data's mood records, less the banned songs.
  void LoadMoodSongs(const XMLSheets* sheets);
  // The mood whose list holds the song (the last in mood order), -1 for none.
  int GetMoodOfSong(const std::string& song) const;
  // A song of the mood by one draw of the stream; "" (no draw) when the mood has no list.
  std::string GetRandomSongOfMood(int mood, RandUnit& stream) const;
  static std::string GetMoodName(int mood);

  // True for an id that may name a sound file (core/SoundIds.h holds the rule).
  static bool IsPlainSoundID(const std::string& id);

  const std::map<std::string, int>& GetMusicTracks() const { return m_musicTracks; }
  const std::map<std::string, int>& GetUISounds() const { return m_uiSounds; }
  const std::map<std::string, int>& GetAmbientSounds() const { return m_ambientSounds; }
  const std::vector<std::string>& GetFadingMusic() const { return m_fadingMusic; }
  const std::map<int, std::vector<std::string>>& GetMoodSongs() const { return m_moodSongs; }
  float GetTrackVolume() const { return m_trackVolume; }
  float GetTrackVolumeTarget() const { return m_trackVolumeTarget; }
  float GetAmbientTarget() const { return m_ambientTarget; }

  struct DelayedSound {
    std::string id;
    int msLeft = 0;
  };
  std::vector<DelayedSound> m_delayedUISounds;

 private:
  // The first of the folder + id + extension files that exists; "" when the
  // id is refused or none exists.
  std::string FindSoundFile(const std::string& id, const std::vector<std::string>& candidates) const;
  void WarnOnce(const std::string& line, const std::string& id) const;
  static int HandleOf(const std::map<std::string, int>& sounds, const std::string& id);
  static bool IsHandlePlaying(int handle);

  std::map<std::string, int> m_uiSounds;
  std::map<std::string, int> m_ambientSounds;
  std::map<std::string, int> m_musicTracks;
  std::vector<std::string> m_fadingMusic;
  float m_trackVolumeTarget = 0.0f;
  float m_trackVolume = 0.0f;
  std::map<int, std::vector<std::string>> m_moodSongs;
  float m_masterXer = 1.0f;
  float m_uiXer = 1.0f;
  float m_ambientXer = 0.25f;
  float m_ambientTarget = 1.0f;
  float m_musicXer = 1.0f;
  // Ids already reported (a missing file, a refused name), so a sound asked
  // for every frame is logged once.
  mutable std::set<std::string> m_reported;
};
