#pragma once
// Our stand-in for the Steam client library. The Steam client never runs
// beside this build: starting it reports "not running", the callbacks have
// nothing to deliver, and the user-statistics interface refuses every call,
// so the game keeps its statistics pending and sends nothing.
#include <cstdint>
#include <string>

namespace steam {

// False: no Steam client is running.
bool SteamAPI_Init();
// Delivers the client's pending callbacks; there are none.
void SteamAPI_RunCallbacks();

// The user's statistics and achievements as the client keeps them. Every
// call says whether the client took it.
class ISteamUserStats {
 public:
  virtual ~ISteamUserStats() = default;
  // Asks the client for the user's stored statistics; they arrive later.
  virtual bool RequestCurrentStats() = 0;
  // True once the statistics asked for have arrived: before that a read
  // gives nothing worth adding to.
  virtual bool HaveCurrentStats() const = 0;
  virtual bool GetStat(const std::string& name, std::int32_t* value) = 0;
  virtual bool SetStat(const std::string& name, std::int32_t value) = 0;
  virtual bool SetAchievement(const std::string& name) = 0;
  // Sends what was set to the client's servers.
  virtual bool StoreStats() = 0;
};

// The interface of the running client; with no client, one that refuses
// every call.
ISteamUserStats* SteamUserStats();

}  // namespace steam
