/*
 * Unlocks achievements and sends counted statistics to Steam's user-stats interface. At each new
 * month, CheckAchievements calls CheckPersonAchievements for each person and then
 * CheckHouseholdAchievements once; each condition that holds calls UnlockAchievement, which sets
 * and stores at once. FlushPendingStats moves the pending increments into the client's stored
 * values. It first waits for those values to arrive, sending a request when none is out.
 * m_statsRequested and m_storeDue carry that state from one flush to the next.
 */
#include "world/AchieveM.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include "actions/ActivityIds.h"
#include "business/JobM.h"
#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/steam/SteamAPI.h"
#include "world/Counter.h"

namespace {

// Walking hours of a month that earn the walking achievement.
constexpr long long kWalkHours = 160;
// Health and happiness use the same points threshold.
constexpr float kPointsForAchievement = 25000.0f;
constexpr std::size_t kJobsForAchievement = 3;
constexpr std::size_t kStatusesForAchievement = 3;
constexpr std::size_t kPropertiesForAchievement = 3;
constexpr int kMonthsAfterBankruptcy = 12;
constexpr long long kMillionCents = 100000000LL;
constexpr long long kMiddleClassCents = 20000000LL;
constexpr long long kMillionaireCents = 100000000LL;
constexpr long long kMultimillionaireCents = 500000000LL;

}  // namespace

// The client's statistics interface is taken at construction; SetUserStats can replace it.
AchieveM::AchieveM() : m_userStats(steam::SteamUserStats()) {}

bool AchieveM::IsSteamActive() const { return m_infoGen.a_optionsData && m_infoGen.a_optionsData->a_steamActive != 0; }

void AchieveM::UnlockAchievement(const std::string& name) {
  if (!IsSteamActive() || !m_userStats) return;
  m_userStats->SetAchievement(name);
  m_userStats->StoreStats();
}

void AchieveM::FlushPendingStats() {
  // A flush with nothing pending still goes on when an earlier store failed, so that store is
  // retried.
  if (!IsSteamActive() || !m_userStats || (m_pendingStats.empty() && !m_storeDue)) return;
  // The stored values must be there before anything is added to them.
  if (!m_userStats->HaveCurrentStats()) {
    // A request is sent only while none is recorded as out; a request that fails leaves the flag
    // false, so the next flush sends it again.
    if (!m_statsRequested) m_statsRequested = m_userStats->RequestCurrentStats();
    return;
  }
  for (auto it = m_pendingStats.begin(); it != m_pendingStats.end();) {
    std::int32_t current = 0;
    // A zero increment is dropped. A statistic that cannot be read keeps its increment for a later
    // flush.
    if (it->second == 0 || !m_userStats->GetStat(it->first, &current)) {
      it = it->second == 0 ? m_pendingStats.erase(it) : std::next(it);
      continue;
    }
    // The sum is taken in 64 bits and clamped to the 32-bit range. For example, 2,147,483,000 plus
    // 1,000 writes 2,147,483,647 and leaves 353 pending.
    const long long total = static_cast<long long>(current) + it->second;
    const long long written = std::clamp<long long>(total, std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max());
    // A write the client refuses keeps the whole increment pending.
    if (!m_userStats->SetStat(it->first, static_cast<std::int32_t>(written))) {
      ++it;
      continue;
    }
    DebugLogText("Setting new stat", it->first);
    DebugLogLongLong("Value", written);
    m_storeDue = true;
    // The client now holds the new total; only what a 32-bit value could
    // not take stays pending.
    it->second = total - written;
    it = it->second == 0 ? m_pendingStats.erase(it) : std::next(it);
  }
  // One store covers every statistic set in this flush; if it fails, m_storeDue stays set.
  if (m_storeDue && m_userStats->StoreStats()) m_storeDue = false;
}

// Without a clock the month index is 0.
int AchieveM::CurrentMonthIndex() const { return m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0; }

void AchieveM::CheckAchievements() {
  if (!IsSteamActive() || !m_infoGen.a_peopleM) return;
  const int month = CurrentMonthIndex();
  // A person who cannot be fetched is skipped.
  for (const int id : m_infoGen.a_peopleM->GetPersonIDs()) {
    if (const auto person = m_infoGen.a_peopleM->GetPerson(id, false)) CheckPersonAchievements(id, *person, month);
  }
  CheckHouseholdAchievements(month);
}

void AchieveM::CheckPersonAchievements(int personID, const Person& person, int monthIndex) {
  if (m_infoGen.a_jobM) {
    const auto jobs = m_infoGen.a_jobM->m_personJobs.find(personID);
    if (jobs != m_infoGen.a_jobM->m_personJobs.end() && jobs->second.size() >= kJobsForAchievement) {
      UnlockAchievement(kAchThreeJobs);
    }
  }
  // The walking hours counted are those of the previous month index, the month that has just
  // ended.
  if (person.m_activityHours.GetMonthPeriod(monthIndex - 1).GetIncome(kActivityTravelWalk) >= kWalkHours) {
    UnlockAchievement(kAchWalk500);
  }
  if (person.m_experience.m_healthPoints >= kPointsForAchievement) UnlockAchievement(kAchHealth25k);
  if (person.m_experience.m_happinessPoints >= kPointsForAchievement) UnlockAchievement(kAchHappy25k);
  if (person.m_experience.m_statuses.size() >= kStatusesForAchievement) UnlockAchievement(kAchThreeStatuses);
}

void AchieveM::CheckHouseholdAchievements(int monthIndex) {
  const PFM* pfm = m_infoGen.a_pfm;
  if (!pfm) return;
  // A negative bankrupt month means no bankruptcy. For example, a bankruptcy in month 30 unlocks
  // from month 42 on.
  if (pfm->m_lastBankruptMonth >= 0 && monthIndex - pfm->m_lastBankruptMonth >= kMonthsAfterBankruptcy) {
    UnlockAchievement(kAchBankrupt);
  }
  if (pfm->m_cashAmtCents >= kMillionCents) UnlockAchievement(kAchMillionCash);
  const long long netWorth = pfm->GetNetWorth();
  const XMLInfo constants = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetGameplayConstantsInfo() : XMLInfo();
  // Net-worth thresholds grow with the economy's inflation; without the economy manager the raw
  // cents are used.
  const auto inflated = [&](long long cents) {
    return m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedPrice(constants, cents) : cents;
  };
  // Each of the three tiers is checked on its own, so a large net worth unlocks all that it
  // reaches.
  if (netWorth >= inflated(kMiddleClassCents)) UnlockAchievement(kAchMiddleClassNetWorth);
  if (netWorth >= inflated(kMillionaireCents)) UnlockAchievement(kAchMillionaireNetWorth);
  if (netWorth >= inflated(kMultimillionaireCents)) UnlockAchievement(kAchMultimillionaireNetWorth);
  if (m_infoGen.a_restateM && m_infoGen.a_restateM->m_ownedRestates.size() >= kPropertiesForAchievement) {
    UnlockAchievement(kAchOwnThreeProperties);
  }
}
