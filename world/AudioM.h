#pragma once
// Interface, ambient and music sounds.
//
// TODO(world): playing, fading and the sound maps complete this manager.
#include <string>

class XMLSheets;

// One of the four gentle click sounds: the element at n modulo 4 (callers pass a random draw).
inline std::string GetGentleClickSound(unsigned n) {
  static const char* const kSounds[] = {"sfxClickGentle1", "sfxClickGentle2", "sfxClickGentle3", "sfxClickGentle4"};
  return kSounds[n % 4];
}

class AudioM {
 public:
  // TODO(world): each of these does nothing yet.
  void PlayUISound(const std::string& /*soundKey*/) {}
  void UpdateDelayedSounds() {}
  void CleanUpStoppedSounds() {}
  void UpdateMusicFadeOut() {}
  void FadeAmbientSounds() {}
  void LoadMoodSongs(XMLSheets* /*sheets*/) {}
  void StopAllSounds() {}
  void PauseAll() {}
  void ResumeAll() {}
  // The zoom's share in the volume of ambient sounds (0.5 / zoom).
  // TODO(world): scaling the ambient sounds by it.
  void SetZoomFactor(float factor) { m_zoomFactor = factor; }

  float m_zoomFactor = 0.5f;
};
