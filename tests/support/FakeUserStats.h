#pragma once
// A Steam client's user statistics for tests: the stored values, what was
// set and unlocked, and switches that make calls fail.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/steam/SteamAPI.h"

class FakeUserStats : public steam::ISteamUserStats {
 public:
  bool RequestCurrentStats() override {
    ++requests;
    if (failRequest) return false;
    haveStats = deliverOnRequest;
    return true;
  }
  bool HaveCurrentStats() const override { return haveStats; }
  bool GetStat(const std::string& name, std::int32_t* value) override {
    if (failGet.count(name)) return false;
    *value = stored[name];
    return true;
  }
  bool SetStat(const std::string& name, std::int32_t value) override {
    if (failSet.count(name)) return false;
    stored[name] = value;
    sets.push_back(name);
    return true;
  }
  bool SetAchievement(const std::string& name) override {
    unlocked.insert(name);
    return true;
  }
  bool StoreStats() override {
    ++storeCalls;
    if (failStore) return false;
    ++stores;
    return true;
  }

  // Switches.
  bool deliverOnRequest = true;  // the values arrive as soon as they are asked for
  bool haveStats = false;
  bool failRequest = false;
  bool failStore = false;
  std::set<std::string> failGet;
  std::set<std::string> failSet;
  // What happened.
  std::map<std::string, std::int32_t> stored;
  std::vector<std::string> sets;
  std::set<std::string> unlocked;
  int requests = 0;
  int storeCalls = 0;
  int stores = 0;
};
