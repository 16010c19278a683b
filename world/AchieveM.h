#pragma once
// Achievements and statistics reported to Steam.
//
// TODO(world): the achievement conditions and the Steam calls complete this
// manager; with no Steam layer yet nothing is sent and the pending statistics
// are kept.
#include <map>
#include <set>
#include <string>

#include "world/InfoGen.h"

class AchieveM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }
  // TODO(world): sends the pending statistics when Steam is active; nothing yet.
  void FlushPendingStats() {}
  // TODO(world): tests the achievements of the new month; nothing yet.
  void CheckAchievements() {}

  // TODO(world): sets and stores the achievement on Steam when it runs; it is
  // recorded so far.
  void UnlockAchievement(const std::string& name) { m_unlocked.insert(name); }

  std::map<std::string, long long> m_pendingStats;
  std::set<std::string> m_unlocked;

 private:
  InfoGen m_infoGen;
};
