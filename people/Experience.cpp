#include "people/Experience.h"

#include <algorithm>

#include "core/GameData.h"
#include "people/Person.h"
#include "world/Counter.h"

namespace {

constexpr float kNewNeedValue = 750.0f;
constexpr float kNewNeedSecond = 1000.0f;

}  // namespace

void Experience::Init(const InfoGen& infoGen, const std::shared_ptr<Person>& owner) {
  m_infoGen = infoGen;
  m_owner = owner;
}

void Experience::Reset() {
  const auto owner = m_owner.lock();
  if (!owner) return;
  const CharStack& character = owner->m_charStack;
  const int now = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0;
  const int monthsAway = now - character.a_transferTotalMonth;
  for (const auto& [type, amount] : character.m_startingExperience) {
    if (amount > 0) AddXP(type, static_cast<float>(amount));
  }
  for (const auto& [id, hours] : character.a_startingQualifiedJobsAndActivities) {
    m_hoursSpentByActivity[id] += static_cast<float>(hours);
  }
  std::map<int, std::list<int>> statuses = character.a_transferStatuses;
  if (monthsAway > 0) {
    for (auto it = statuses.begin(); it != statuses.end();) {
      std::list<int>& levels = it->second;
      for (int& months : levels) months -= monthsAway;
      levels.remove_if([](int months) { return months <= 0; });
      it = levels.empty() ? statuses.erase(it) : std::next(it);
    }
  }
  m_statuses = statuses;
}

void Experience::MonthlyStatusUpdate() {
  for (auto it = m_statuses.begin(); it != m_statuses.end();) {
    std::list<int>& levels = it->second;
    for (int& months : levels) --months;
    levels.remove_if([](int months) { return months <= 0; });
    it = levels.empty() ? m_statuses.erase(it) : std::next(it);
  }
}

void Experience::ChangeHealth(float amount, int cause, bool applyModifier) {
  if (amount == 0.0f) return;
  if (applyModifier) ApplyPointsModifier(kNeedHealth, m_healthPoints, amount);
  m_healthPoints += amount;
  m_pointTotals[kNeedHealth] += amount;
  m_pointTotalsByCause[kNeedHealth][cause] += amount;
}

void Experience::ChangeHappiness(float amount, int cause, bool applyModifier) {
  if (amount == 0.0f) return;
  if (applyModifier) ApplyPointsModifier(kNeedHappiness, m_happinessPoints, amount);
  m_happinessPoints += amount;
  m_pointTotals[kNeedHappiness] += amount;
  m_pointTotalsByCause[kNeedHappiness][cause] += amount;
}

void Experience::ApplyPointsModifier(int statID, float& pool, float amount) {
  const float modifier = m_infoGen.a_gameData ? m_infoGen.a_gameData->a_customData.a_pointsChangeModifier : 1.0f;
  const float factor = 1.0f - modifier;
  if (factor == 0.0f) return;
  float adjustment = factor * amount;
  if (amount >= 0.0f) adjustment = -adjustment;
  pool += adjustment;
  m_pointTotals[statID] += adjustment;
  m_pointTotalsByCause[statID][kCauseDifficulty] += adjustment;
}

void Experience::SetPreference(int preferenceID, int level) {
  const auto owner = m_owner.lock();
  if (!owner) return;
  owner->m_charStack.m_preferences[preferenceID] = level;
  owner->m_charStack.ClampPreference(preferenceID);
  VGONeeds& needs = owner->m_needs;
  if (level >= 2 && needs.m_hasNeeds && needs.m_needs.count(preferenceID) == 0) {
    needs.m_needs[preferenceID] = kNewNeedValue;
    needs.m_needsSecond[preferenceID] = kNewNeedSecond;
  }
}

void Experience::AddPotentialStatus(int statusID, int cause, float amount) {
  if (amount == 0.0f) return;
  m_potentials[statusID] += amount;
  m_pointTotals[statusID] += amount;
  m_pointTotalsByCause[statusID][cause] += amount;
}

void Experience::AddStatus(int statusID, int months) {
  if (months < 1) return;
  m_statuses[statusID].push_back(months);
}

int Experience::GetStatusLevel(int statusID) const {
  const auto it = m_statuses.find(statusID);
  return it == m_statuses.end() ? 0 : static_cast<int>(it->second.size());
}

void Experience::AddXP(int typeID, float amount) {
  const int month = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0;
  m_xpBook.AddIncome(typeID, month, amount);
}
