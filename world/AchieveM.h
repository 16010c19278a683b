#pragma once
// Achievements and counted statistics, reported to Steam. Steam is optional:
// while it is not running (always, in this build) nothing is sent, unlocking
// does nothing, and the statistics wait, saved with the game, until a flush
// can store them.
//
// Statistics count up by increments. An increment stays pending, as a 64-bit
// value, until the client has taken the new total: a flush adds it to the
// user's stored value only once that value has arrived from the client, a
// statistic whose read or write fails keeps its increment for the next flush,
// and what a 32-bit statistic cannot hold stays pending.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <map>
#include <string>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "world/InfoGen.h"
#include "world/achieve_type.h"

class Person;
namespace steam {
class ISteamUserStats;
}

class AchieveM {
 public:
  static constexpr int kPatch = 0;

  AchieveM();
  void SetInfoGen(const SimContext& infoGen) { m_infoGen = infoGen; }
  // The client's statistics interface (tests hand in their own).
  void SetUserStats(steam::ISteamUserStats* stats) { m_userStats = stats; }

  // True when Steam started (the main menu records it in the options).
  bool IsSteamActive() const;
  // Adds to a statistic; sent at a later flush.
  void AddStat(const std::string& name, long long increment) { m_pendingStats[name] += increment; }
  // Every 500 ms: the pending statistics go to the client.
  void FlushPendingStats();
  // At every new month: every achievement whose condition holds is unlocked
  // (again each month while it holds).
  void CheckAchievements();
  // Sets and stores the achievement when Steam is active; nothing otherwise.
  void UnlockAchievement(const std::string& name);

  std::map<std::string, long long> m_pendingStats;  // name -> increment not yet stored

  template <class Archive>
  void serialize(Archive& ar, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(ar, kPatch);
    BindHeldValues(ar, "m_pendingStats", m_pendingStats, kMoneyRange);
  }

 private:
  void CheckPersonAchievements(int personID, const Person& person, int monthIndex);
  void CheckHouseholdAchievements(int monthIndex);
  int CurrentMonthIndex() const;

  SimContext m_infoGen;
  steam::ISteamUserStats* m_userStats;
  bool m_statsRequested = false;  // a request for the user's stored statistics is out
  bool m_storeDue = false;        // statistics were set but the client has not stored them yet
};
