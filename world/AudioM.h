#pragma once
// Interface, ambient and music sounds.
//
// TODO(world): playing, fading and the sound maps complete this manager.
#include <string>

class XMLSheets;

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
};
