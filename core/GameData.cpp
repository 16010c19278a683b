#include "core/GameData.h"

#include "core/MoneyText.h"
#include "core/VersionFiles.h"
#include "core/Weights.h"

GameData::GameData() : gameVersion(ReadGameVersion()) {}

void GameData::LoadCurrency(const std::string& currencyCode) {
  ReadCurrency(currencyCode, m_currencyDirection, m_currencyDecimals, m_currencyRate, m_currencySymbol);
}

std::string GameData::FormatMoney(long long cents, bool withSymbol, bool abbreviate) const {
  return FormatMoneyText(ConvertMoney(cents, m_currencyRate, a_denomination), m_currencyDecimals, abbreviate,
                         withSymbol ? m_currencySymbol : std::string(), m_currencyDirection);
}

std::map<int, float> GameData::GetNormalisedWeights() const { return NormaliseWeights(m_industryWeights); }

float GameData::GetPolicyEffect(int id) const {
  const auto it = m_policyEffects.find(id);
  return it == m_policyEffects.end() ? 0.0f : it->second;
}
