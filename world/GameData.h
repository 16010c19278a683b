#pragma once
// The game-wide values that belong to no manager: version, map size, unique
// id and play time, the new game's settings, money denomination and currency,
// interface counters, and lookup maps built from the data at set-up. The first
// object of a save.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <limits>
#include <map>
#include <string>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "core/DataTables.h"
#include "core/DebugLog.h"
#include "core/V2i.h"
#include "people/CharStack.h"

// The settings chosen for a new game.
struct CustomData {
  // A new game's modifier: a factor of the rules.
  static constexpr SavedRange<float> kModifierRange{0.0f, 1000.0f};
  // What the new game's difficulty sliders set (UINewGame::DifficultyModifiers):
  // 0..2, the business revenue 0.75..1.25; a preset of the data may set
  // others, and a loaded game's are held to both (HoldMoneyToSavedPrices).
  static constexpr SavedRange<float> kDifficultySliderRange{0.0f, 2.0f};
  static constexpr SavedRange<float> kRevenueSliderRange{0.75f, 1.25f};
  int a_cityObjInfoID = 0;  // the city record
  bool a_disableStockMarket = false;
  std::map<int, CharStack> a_customCharacters;  // characters prepared for the new game, by id
  // Difficulty modifiers, read by the subsystems whose quantities they scale.
  float a_badStatusModifier = 1.0f;
  float a_pointsChangeModifier = 1.0f;
  float a_industryStabilityModifier = 1.0f;
  float a_businessRevenueModifier = 1.0f;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    archive& make_nvp("a_cityObjInfoID", a_cityObjInfoID);
    archive& make_nvp("a_disableStockMarket", a_disableStockMarket);
    archive& make_nvp("a_customCharacters", a_customCharacters);
    BindHeld(archive, "a_badStatusModifier", a_badStatusModifier, kModifierRange);
    BindHeld(archive, "a_pointsChangeModifier", a_pointsChangeModifier, kModifierRange);
    BindHeld(archive, "a_industryStabilityModifier", a_industryStabilityModifier, kModifierRange);
    BindHeld(archive, "a_businessRevenueModifier", a_businessRevenueModifier, kModifierRange);
  }

  static constexpr int kPatch = 0;
};

// The lookup maps built from the data at set-up come from DataTables.
class GameData : public DataTables {
  // Seconds played: far beyond any life of a game.
  static constexpr SavedRange<float> kPlayTimeRange{0.0f, 1e12f};
  // The divisor of shown amounts: redenomination multiplies it by 100 while
  // it stays below 10^18.
  static constexpr SavedRange<long long> kDenominationRange{1, 1000000000000000000LL};
  // Ticks a second: pause 0 to the fastest, 72.
  static constexpr SavedRange<int> kGameSpeedRange{0, 72};

 public:
  // Edits of the terrain and of the path graph, counted over the game's
  // life: the count stops at the end of an int (only whether it changed
  // matters to a save).
  static constexpr SavedRange<int> kEditCountRange{0, std::numeric_limits<int>::max()};

  // Every field at its default, the version from "data/version.txt", the
  // currency at its defaults until LoadCurrency.
  GameData();

  // The currency's fields from "data/currency.txt" (unchanged for an unknown code).
  void LoadCurrency(const std::string& currencyCode);
  // cents * rate / a_denomination, rounded half away from zero, as money text
  // in the game's currency; the symbol only when withSymbol is set.
  std::string FormatMoney(long long cents, bool withSymbol, bool abbreviate) const;

  float gameVersion = 0.0f;  // the program that created or last saved the game
  v2i a_mapSize;             // the city map in tiles (columns, rows)
  std::string a_uniqueID;
  float a_playTime = 0.0f;  // seconds played, over every session of this game
  CustomData a_customData;
  long long a_denomination = 1;  // divisor of every amount shown; redenomination multiplies it
  int a_numTerrainEdits = 0;
  int a_numPathEdits = 0;
  int a_lastGameSpeed = 6;  // ticks a second when saved (Normal for a new game)

  // Currency (not saved: read again at every set-up).
  int m_currencyDirection = -1;  // -1 symbol before the number, 1 after
  int m_currencyDecimals = 2;
  double m_currencyRate = 1.0;  // shown units per stored cent
  std::string m_currencySymbol = "$";

  int a_numTimesShoppingOpened = 0;
  int a_summaryFilterMode = 0;         // monthly summary: 0 everything, 1 important
  int a_unreportedRobberyMonth = -99;  // -99: none

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("gameVersion", gameVersion);
    DebugLogFloat("GameVersion", gameVersion);
    archive& make_nvp("a_mapSize", a_mapSize);
    archive& make_nvp("a_uniqueID", a_uniqueID);
    BindHeld(archive, "a_playTime", a_playTime, kPlayTimeRange);
    archive& make_nvp("a_customData", a_customData);
    BindHeld(archive, "a_numTerrainEdits", a_numTerrainEdits, kEditCountRange);
    BindHeld(archive, "a_numPathEdits", a_numPathEdits, kEditCountRange);
    BindHeld(archive, "a_denomination", a_denomination, kDenominationRange);
    BindHeld(archive, "a_numTimesShoppingOpened", a_numTimesShoppingOpened, kAmountRange);
    if (patch >= kPatchSummaryFilter) archive& make_nvp("a_summaryFilterMode", a_summaryFilterMode);
    if (patch >= kPatchGameSpeed) BindHeld(archive, "a_lastGameSpeed", a_lastGameSpeed, kGameSpeedRange);
    if (patch >= kPatchRobberyMonth) {
      BindHeld(archive, "a_unreportedRobberyMonth", a_unreportedRobberyMonth, kMonthIndexRange);
    }
  }

  static constexpr int kPatchSummaryFilter = 1;  // a_summaryFilterMode
  static constexpr int kPatchGameSpeed = 2;      // a_lastGameSpeed
  static constexpr int kPatchRobberyMonth = 3;   // a_unreportedRobberyMonth
  static constexpr int kPatch = kPatchRobberyMonth;
};
