/*
 * Gives the game data the version read from file, loads the currency fields for a code, and turns
 * stored cents into money text in that currency and the game's denomination.
 */
#include "world/GameData.h"

#include "core/MoneyText.h"
#include "core/VersionFiles.h"

GameData::GameData() : gameVersion(ReadGameVersion()) {}

void GameData::LoadCurrency(const std::string& currencyCode) {
  ReadCurrency(currencyCode, m_currencyDirection, m_currencyDecimals, m_currencyRate, m_currencySymbol);
}

std::string GameData::FormatMoney(long long cents, bool withSymbol, bool abbreviate) const {
  return FormatMoneyText(ConvertMoney(cents, m_currencyRate, a_denomination), m_currencyDecimals, abbreviate,
                         withSymbol ? m_currencySymbol : std::string(), m_currencyDirection);
}
