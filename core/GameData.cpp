/*
 * Holds the game's currency settings and industry weights and turns them into displayed money and
 * shares of the whole.
 */
#include "core/GameData.h"

#include "core/MoneyText.h"
#include "core/VersionFiles.h"
#include "core/Weights.h"

GameData::GameData() : gameVersion(ReadGameVersion()) {}

void GameData::LoadCurrency(const std::string& currencyCode) {
  // ReadCurrency fills the currency members through its out-parameters; FormatMoney reads them, so
  // it formats with whatever was last loaded.
  ReadCurrency(currencyCode, m_currencyDirection, m_currencyDecimals, m_currencyRate, m_currencySymbol);
}

std::string GameData::FormatMoney(long long cents, bool withSymbol, bool abbreviate) const {
  return FormatMoneyText(ConvertMoney(cents, m_currencyRate, a_denomination), m_currencyDecimals, abbreviate,
                         withSymbol ? m_currencySymbol : std::string(), m_currencyDirection);
}

std::map<int, float> GameData::GetNormalisedWeights() const {
  float sum = 0.0f;
  for (const auto& [id, weight] : m_industryWeights) sum += weight;
  if (sum == 0.0f && !m_industryWeights.empty()) {
    // A city without weights (or with weights that cancel out) would divide
    // by zero: every industry then weighs nothing.
    DebugLog("WARNING: Industry weights sum to 0, every industry weight read as 0");
    std::map<int, float> none;
    // The source map iterates in ascending id order, so hinting at the end inserts each id in
    // constant time.
    for (const auto& [id, weight] : m_industryWeights) none.emplace_hint(none.end(), id, 0.0f);
    return none;
  }
  return NormaliseWeights(m_industryWeights);
}

float GameData::GetPolicyEffect(int id) const {
  const auto it = m_policyEffects.find(id);
  // An id with no effect counts as 0 here but as 1 in GetPolicyMultiplier, so a missing policy
  // adds nothing and scales by one.
  return it == m_policyEffects.end() ? 0.0f : it->second;
}

float GameData::GetPolicyMultiplier(int id) const {
  const auto it = m_policyEffects.find(id);
  return it == m_policyEffects.end() ? 1.0f : it->second;
}
