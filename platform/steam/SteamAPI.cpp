#include "platform/steam/SteamAPI.h"

namespace steam {

namespace {

class NoClientUserStats : public ISteamUserStats {
 public:
  bool RequestCurrentStats() override { return false; }
  bool HaveCurrentStats() const override { return false; }
  bool GetStat(const std::string& /*name*/, std::int32_t* /*value*/) override { return false; }
  bool SetStat(const std::string& /*name*/, std::int32_t /*value*/) override { return false; }
  bool SetAchievement(const std::string& /*name*/) override { return false; }
  bool StoreStats() override { return false; }
};

}  // namespace

bool SteamAPI_Init() { return false; }

void SteamAPI_RunCallbacks() {}

ISteamUserStats* SteamUserStats() {
  static NoClientUserStats stats;
  return &stats;
}

}  // namespace steam
