/*
 * Tests how game-wide data is read and kept: the version and debug flag from data/version.txt,
 * version text and version comparison, currency lines from data/currency.txt, policy effects and
 * normalised industry weights, and saving a GameData to text and back. Most tests use the
 * LogCaptureTest fixture, so each runs in a fresh working folder where the data files it writes
 * cannot reach another test, and log lines can be checked with TakeLines. The save tests build a
 * filled GameData, check the order of the archive's last tokens, then load it back, once as saved
 * and once edited to look like an older patch.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/TextConv.h"
#include "core/VersionFiles.h"
#include "save/SaveFolders.h"
#include "tests/core/ArchiveRoundTrip.h"
#include "tests/core/LogCapture.h"
#include "world/GameData.h"

namespace {

// Adds nothing to LogCaptureTest; the fixture name groups the tests that need the fresh folder and
// the log capture.
class GameDataTest : public LogCaptureTest {};

// Splits on any run of whitespace, so only the order of the archive's tokens is kept, not its line
// layout.
std::vector<std::string> Tokens(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

// Puts one space after every token, including the last; the result differs from the archive text
// only in its whitespace.
std::string JoinTokens(const std::vector<std::string>& tokens) {
  std::string text;
  for (const std::string& token : tokens) text += token + " ";
  return text;
}

// Each case rewrites data/version.txt, or removes it for the nullptr case, then reads the version
// and the flag through the free functions and through a new GameData.
TEST_F(GameDataTest, VersionFileGivesVersionAndDebugFlag) {
  const struct {
    const char* name;
    const char* content;  // nullptr: no file
    float version;
    bool debug;
  } cases[] = {
      {"both lines", "0.9215\n1\n", 0.9215f, true},
      {"flag off", "0.9215\n0\n", 0.9215f, false},
      {"windows line ends", "1.0412\r\n2\r\n", 1.0412f, true},
      {"version only", "0.9215\n", 0.9215f, false},
      {"empty file", "", 0.0f, false},
      {"no file", nullptr, 0.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the file first keeps the previous case's file from being read in the "no file"
    // case.
    boost::filesystem::remove("data/version.txt");
    if (c.content) WriteTextFile("data/version.txt", c.content);
    EXPECT_EQ(ReadGameVersion(), c.version);
    EXPECT_EQ(ReadDebugFlag(), c.debug);
    // A newly made GameData already holds the version from the file, so its constructor reads it.
    EXPECT_EQ(GameData().gameVersion, c.version);
  }
}

TEST(VersionFiles, VersionToText) {
  EXPECT_EQ(VersionToText(0.9215f), "v0.92.15");
  EXPECT_EQ(VersionToText(1.0412f), "v1.04.12");
  EXPECT_EQ(VersionToText(0.3f), "v0.30.00");
}

// Versions are compared at four decimal places, as VersionKey shows: 0.9215 becomes 9215.
TEST(VersionFiles, CompareVersionsNeverMisordersTheFourthDecimal) {
  EXPECT_EQ(CompareVersions(0.1204f, 0.1205f), -1);
  EXPECT_EQ(CompareVersions(0.1206f, 0.1205f), 1);
  // The same version reached through text and through a double literal.
  const float fromText = StringToFloat("0.1205");
  const double literal = 0.1205;
  // The float parsed from "0.1205" lies just below the double 0.1205, so a direct comparison sees
  // two different versions.
  EXPECT_TRUE(fromText < literal) << "a plain comparison would call them different";
  EXPECT_EQ(CompareVersions(fromText, static_cast<float>(literal)), 0);
  // Above 100 a float's spacing is still near 0.0000076, so the fourth decimal can still be told
  // apart.
  EXPECT_EQ(CompareVersions(100.0001f, 100.0002f), -1);
  EXPECT_EQ(CompareVersions(0.9999f, 1.0f), -1);
  EXPECT_EQ(VersionKey(0.9215f), 9215);
}

// A matching line's last four fields are read from its end as symbol, rate, decimals and
// direction, so the MX name may hold commas. Lines starting with "#" are skipped, and when a code
// appears twice, as JP does, the later line wins.
TEST_F(GameDataTest, ReadCurrencyTakesTheLastFourFieldsOfTheLastMatchingLine) {
  WriteTextFile("data/currency.txt",
                "# currencies: code, name, symbol, rate, decimals, direction\n"
                "# SE,commented out,X,9,9,9\n"
                "US,United States Dollar,$,1,2,-1\n"
                "SE,Swedish Krona, kr,1,2,1\n"
                "JP,Yen,\xC2\xA5,1.5,0,-1\n"
                "JP,Yen,Y,2,0,-1\n"
                "XX,short,1\n"
                "\n"
                "MX,Peso, with, commas,MX$,0.5,2,-1\n");
  const struct {
    const char* code;
    int direction, decimals;
    double rate;
    std::string symbol;
  } cases[] = {
      {"US", -1, 2, 1.0, "$"},
      {"SE", 1, 2, 1.0, " kr"},
      {"JP", -1, 0, 2.0, "Y"},
      {"MX", -1, 2, 0.5, "MX$"},
      {"XX", 7, 7, 7.0, "keep"},  // too few fields: left alone
      {"ZZ", 7, 7, 7.0, "keep"},  // unknown
      {"# ", 7, 7, 7.0, "keep"},  // comments are no currency
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Each output starts at 7 or "keep", so a case that must leave the outputs untouched is caught
    // if any of them is written.
    int direction = 7, decimals = 7;
    double rate = 7.0;
    std::string symbol = "keep";
    ReadCurrency(c.code, direction, decimals, rate, symbol);
    EXPECT_EQ(direction, c.direction);
    EXPECT_EQ(decimals, c.decimals);
    EXPECT_EQ(rate, c.rate);
    EXPECT_EQ(symbol, c.symbol);
  }
}

// With no currency file the defaults stay: symbol "$", rate 1, two decimals, direction -1.
TEST_F(GameDataTest, LoadCurrencyKeepsDefaultsWithoutFileOrCode) {
  GameData data;
  data.LoadCurrency("US");
  EXPECT_EQ(data.m_currencyDirection, -1);
  EXPECT_EQ(data.m_currencyDecimals, 2);
  EXPECT_EQ(data.m_currencyRate, 1.0);
  EXPECT_EQ(data.m_currencySymbol, "$");

  WriteTextFile("data/currency.txt", "SE,Swedish Krona, kr,10.5,2,1\n");
  // A code missing from the file leaves the values loaded before in place; only SE is changed, and
  // its leading space in " kr" is kept.
  data.LoadCurrency("US");
  EXPECT_EQ(data.m_currencySymbol, "$");
  data.LoadCurrency("SE");
  EXPECT_EQ(data.m_currencySymbol, " kr");
  EXPECT_EQ(data.m_currencyRate, 10.5);
  EXPECT_EQ(data.m_currencyDirection, 1);
}

TEST_F(GameDataTest, PolicyEffectsAndNormalisedWeights) {
  GameData data;
  // Asking for an id that is not set gives 0 and adds no entry, as the empty map on the next line
  // shows.
  EXPECT_EQ(data.GetPolicyEffect(5041), 0.0f);
  EXPECT_TRUE(data.m_policyEffects.empty());
  data.m_policyEffects[5041] = 1.25f;
  EXPECT_EQ(data.GetPolicyEffect(5041), 1.25f);
  data.m_industryWeights = {{1531, 1.0f}, {1532, 3.0f}};
  // Each weight is divided by their sum: 1 and 3 add up to 4, which gives 0.25 and 0.75, and the
  // stored weights themselves stay as they were.
  EXPECT_EQ(data.GetNormalisedWeights(), (std::map<int, float>{{1531, 0.25f}, {1532, 0.75f}}));
  EXPECT_EQ(data.m_industryWeights.at(1532), 3.0f);
}

// Sets every saved field to a value other than its default, so a field lost in the round trip
// shows up. The currency symbol and a policy effect are set as well, to show they are not saved.
GameData FilledGameData() {
  GameData data;
  data.gameVersion = 0.9215f;
  data.a_mapSize = {64, 72};
  data.a_uniqueID = "game 42\nwith a line break";
  data.a_playTime = 3600;
  data.a_customData.a_cityObjInfoID = 2101;
  data.a_customData.a_disableStockMarket = true;
  data.a_customData.a_customCharacters[5] = CharStack();
  data.a_customData.a_badStatusModifier = 0.5f;
  data.a_customData.a_pointsChangeModifier = 0.75f;
  data.a_customData.a_industryStabilityModifier = 1.5f;
  data.a_customData.a_businessRevenueModifier = 2.0f;
  data.a_numTerrainEdits = 11;
  data.a_numPathEdits = 12;
  data.a_denomination = 1000;
  data.a_numTimesShoppingOpened = 14;
  data.a_summaryFilterMode = 1;
  data.a_lastGameSpeed = 24;
  data.a_unreportedRobberyMonth = 7;
  data.m_currencySymbol = " kr";
  data.m_policyEffects[5041] = 2.0f;
  return data;
}

TEST_F(GameDataTest, SavedFieldsRoundTripAndDerivedOnesDoNot) {
  const GameData saved = FilledGameData();
  const std::string text = SaveToText(saved);
  // The archive ends with the edit counts, the denomination, the shopping
  // counter and the three fields of later patches, in that order.
  const std::vector<std::string> tokens = Tokens(text);
  // Needed before the subtraction from end() on the next line.
  ASSERT_GE(tokens.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(tokens.end() - 7, tokens.end()),
            (std::vector<std::string>{"11", "12", "1000", "14", "1", "24", "7"}));

  GameData loaded;
  LoadFromText(text, loaded);
  EXPECT_EQ(loaded.gameVersion, 0.9215f);
  EXPECT_EQ(loaded.a_mapSize, v2i(64, 72));
  EXPECT_EQ(loaded.a_uniqueID, saved.a_uniqueID);
  EXPECT_EQ(loaded.a_playTime, 3600);
  EXPECT_EQ(loaded.a_customData.a_cityObjInfoID, 2101);
  EXPECT_TRUE(loaded.a_customData.a_disableStockMarket);
  EXPECT_EQ(loaded.a_customData.a_customCharacters.size(), 1u);
  EXPECT_EQ(loaded.a_customData.a_badStatusModifier, 0.5f);
  EXPECT_EQ(loaded.a_customData.a_pointsChangeModifier, 0.75f);
  EXPECT_EQ(loaded.a_customData.a_industryStabilityModifier, 1.5f);
  EXPECT_EQ(loaded.a_customData.a_businessRevenueModifier, 2.0f);
  EXPECT_EQ(loaded.a_numTerrainEdits, 11);
  EXPECT_EQ(loaded.a_numPathEdits, 12);
  EXPECT_EQ(loaded.a_denomination, 1000);
  EXPECT_EQ(loaded.a_numTimesShoppingOpened, 14);
  EXPECT_EQ(loaded.a_summaryFilterMode, 1);
  EXPECT_EQ(loaded.a_lastGameSpeed, 24);
  EXPECT_EQ(loaded.a_unreportedRobberyMonth, 7);
  // Currency and the derived maps are rebuilt at set-up, not loaded.
  EXPECT_EQ(loaded.m_currencySymbol, "$");
  EXPECT_TRUE(loaded.m_policyEffects.empty());
  EXPECT_EQ(TakeLines(), (std::vector<std::string>{"GameVersion: 0.921500", "GameVersion: 0.921500"}));
}

// A save written before the summary filter, the game speed and the robbery
// month existed (patch 0) loads them at their defaults.
TEST_F(GameDataTest, OldPatchLoadsLaterFieldsAtDefaults) {
  std::vector<std::string> tokens = Tokens(SaveToText(FilledGameData()));
  // Header: "22 serialization::archive <library version>", then the class's
  // tracking level and version, the object's id when the class is tracked
  // (it is saved through a pointer in the game), then "patch".
  ASSERT_EQ(tokens[1], "serialization::archive");
  // The first three tokens are the archive header, tokens[3] is the tracking level, and tokens[4]
  // is the version. With tracking "1" the object id follows, so patch is at 6; otherwise it is at
  // 5.
  const std::size_t patchAt = tokens[3] == "1" ? 6 : 5;
  ASSERT_EQ(tokens[patchAt], "3");
  // Setting patch to 0 and dropping the last three tokens, the later-patch fields, gives the
  // archive a save from before those fields existed.
  tokens[patchAt] = "0";
  tokens.resize(tokens.size() - 3);

  GameData loaded;
  LoadFromText(JoinTokens(tokens), loaded);
  // The shopping counter predates the dropped fields, so it still loads as 14, while the three
  // later fields take the defaults 0, 6 and -99.
  EXPECT_EQ(loaded.a_numTimesShoppingOpened, 14);
  EXPECT_EQ(loaded.a_summaryFilterMode, 0);
  EXPECT_EQ(loaded.a_lastGameSpeed, 6);
  EXPECT_EQ(loaded.a_unreportedRobberyMonth, -99);
}

}  // namespace
