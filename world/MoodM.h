#pragma once
// Moods raised by events, which decay and choose the music.
//
// TODO(world): moods, music choice and ambient sound complete this manager.
#include <algorithm>
#include <map>

#include "world/InfoGen.h"

class MoodM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }
  // TODO(world): each of these does nothing yet.
  void UpdateMoodM() {}
  void UpdateAmbientSound() {}
  // Raises (or lowers) a mood, kept within 0..100.
  void AddMood(int mood, float amount) { m_moods[mood] = std::clamp(m_moods[mood] + amount, 0.0f, 100.0f); }
  float GetMood(int mood) const {
    const auto it = m_moods.find(mood);
    return it == m_moods.end() ? 0.0f : it->second;
  }

  std::map<int, float> m_moods;  // mood id -> 0..100

 private:
  InfoGen m_infoGen;
};
