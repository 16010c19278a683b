#pragma once
// Achievements and statistics reported to Steam.
//
// TODO(world): the achievement conditions and the Steam calls complete this
// manager; with no Steam layer yet nothing is sent and the pending statistics
// are kept.
#include <map>
#include <string>

#include "world/InfoGen.h"

class AchieveM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }
  // TODO(world): sends the pending statistics when Steam is active; nothing yet.
  void FlushPendingStats() {}
  // TODO(world): tests the achievements of the new month; nothing yet.
  void CheckAchievements() {}

  std::map<std::string, long long> m_pendingStats;

 private:
  InfoGen m_infoGen;
};
