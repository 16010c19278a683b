#pragma once
// Moods raised by events, which decay and choose the music.
//
// TODO(world): moods, music choice and ambient sound complete this manager.
#include "world/InfoGen.h"

class MoodM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }
  // TODO(world): each of these does nothing yet.
  void UpdateMoodM() {}
  void UpdateAmbientSound() {}

 private:
  InfoGen m_infoGen;
};
