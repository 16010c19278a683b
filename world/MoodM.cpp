/*
 * Keeps each mood's value in 0..100 and a list of recently played songs trimmed to a given length,
 * oldest first.
 */
#include "world/MoodM.h"

#include <algorithm>

#include "core/CheckedMath.h"
#include "core/DebugLog.h"

void MoodM::AddMood(int mood, float amount) {
  int& value = m_moods[mood];
  // The amount is truncated, then added without overflow; for example, 99 plus 5.7 gives 104,
  // which is clamped to 100.
  value = std::clamp(SaturatingIntAdd(value, TruncateToInt(amount)), kLeastMood, kMostMood);
}

int MoodM::GetMood(int mood) const {
  const auto it = m_moods.find(mood);
  return it == m_moods.end() ? 0 : it->second;
}

std::pair<int, int> MoodM::GetStrongestMood() const {
  std::pair<int, int> strongest{0, 0};
  for (const auto& [mood, value] : m_moods) {
    if (value > strongest.second) strongest = {mood, value};
  }
  return strongest;
}

void MoodM::DecayMoods() {
  for (auto& [mood, value] : m_moods) {
    if (value > 0) --value;
  }
}

void MoodM::RememberSong(const std::string& song, std::size_t keep) {
  m_recentSongs.push_back(song);
  while (m_recentSongs.size() > keep) {
    DebugLogText("Recently played music too long, removing", m_recentSongs.front());
    m_recentSongs.pop_front();
  }
}
