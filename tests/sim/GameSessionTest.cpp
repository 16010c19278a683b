// A game's rules alone: set up, ticked, turned month by month, saved and
// loaded with no scene, no interface and no art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/RandGen.h"
#include "core/RandUnit.h"
#include "core/XMLSheets.h"
#include "people/CharStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "save/SaveGame.h"
#include "tests/support/SimFixture.h"
#include "world/Counter.h"
#include "world/GOM.h"
#include "world/PathM.h"

namespace {

// The rules' part of the bundle has no view slot: a rules file that reaches
// for the interface, the camera or the map's drawing does not compile.
template <class T, class = void>
struct HasInterfaceSlot : std::false_type {};
template <class T>
struct HasInterfaceSlot<T, std::void_t<decltype(std::declval<T&>().a_ui)>> : std::true_type {};
template <class T, class = void>
struct HasTileSlot : std::false_type {};
template <class T>
struct HasTileSlot<T, std::void_t<decltype(std::declval<T&>().a_tileFull)>> : std::true_type {};
static_assert(!HasInterfaceSlot<SimContext>::value && !HasTileSlot<SimContext>::value);
static_assert(HasInterfaceSlot<InfoGen>::value && HasTileSlot<InfoGen>::value);

}  // namespace

class GameSessionTest : public SimFixture {
 protected:
  void SetUp() override {
    SimFixture::SetUp();
    m_options.a_noPause = true;
  }

  void RunMonths(int months) {
    for (int done = 0; done < months;) {
      if (Session().RunTick()) ++done;
      Bundle().a_gom->ProcessRemovals();
    }
  }

  void RunHours(int hours) {
    for (int hour = 0; hour < hours; ++hour) {
      Session().RunTick();
      Bundle().a_gom->ProcessRemovals();
    }
  }

  std::string Digest() { return GameStateDigest(Bundle()); }

  // Another game than the first game's lone character: the city's household
  // of three, played a month and left.
  void PlayAnotherGame() {
    const CustomData lone = m_settings;
    XMLSheets sheets;
    sheets.BuildWithMods(m_options, 0, nullptr);
    SetCityHousehold(m_settings, sheets);
    ASSERT_TRUE(StartGame());
    RunMonths(1);
    DropGame();
    m_settings = lone;
  }

  // How far each random stream has drawn, for a failure message that names
  // the stream that went another way.
  std::vector<std::int64_t> StreamCalls() {
    std::vector<std::int64_t> calls;
    for (int stream = 0; stream < RandGen::kStreamCount; ++stream) {
      calls.push_back(Bundle().a_randGen->GetStream(stream).calls);
    }
    return calls;
  }

  // Plays m_settings' game two months and 300 hours, saves it and plays one
  // more month; then loads the save and plays the same month: both games
  // must end the same, streams and all.
  void ExpectLoadedGamePlaysOnAsSaved() {
    ASSERT_TRUE(StartGame());
    RunMonths(2);
    for (int hour = 0; hour < 300; ++hour) {
      Session().RunTick();
      Bundle().a_gom->ProcessRemovals();
    }
    ASSERT_TRUE(SaveGameFolder(Session().Bundle(), "headless"));
    RunMonths(1);
    const std::vector<std::int64_t> playedCalls = StreamCalls();
    const std::string played = Digest();

    ASSERT_TRUE(LoadGame("headless"));
    EXPECT_TRUE(Session().IsLoadedGame());
    RunMonths(1);
    EXPECT_EQ(StreamCalls(), playedCalls) << "draws of each stream, never saved / loaded";
    EXPECT_EQ(FirstDifference(played, Digest()), "") << "the loaded game went another way";
  }
};

TEST_F(GameSessionTest, NewGameStandsWithoutAView) {
  ASSERT_TRUE(StartGame());
  const InfoGen& bundle = Bundle();
  EXPECT_TRUE(Session().HasHousehold());
  EXPECT_GE(Session().MapTiles().x, GameSession::kMinMapTiles);
  EXPECT_EQ(bundle.a_gameData->a_mapSize, Session().MapTiles());
  EXPECT_GT(bundle.a_peopleM->m_currentHomeStackID, 0);
  EXPECT_EQ(bundle.a_ui, nullptr);
  EXPECT_EQ(bundle.a_tileFull, nullptr);
  EXPECT_EQ(bundle.a_myCam, nullptr);
  EXPECT_EQ(bundle.a_gameView, nullptr);
}

// The first game's character is made with no preferences at all: it gets a
// like or a dislike for each when it comes into the game, never at a load.
TEST_F(GameSessionTest, CharacterWithoutPreferencesGetsEveryOneAtTheStart) {
  ASSERT_TRUE(m_settings.a_customCharacters.at(1).m_preferences.empty());
  ASSERT_TRUE(StartGame());
  const std::vector<int> members = Bundle().a_peopleM->GetPersonIDs();
  ASSERT_EQ(members.size(), 1u);
  const CharStack& character = Bundle().a_peopleM->GetPerson(members[0])->m_charStack;
  const std::map<int, int> defaults = Bundle().a_xmlSheets->GetPreferenceDefaults();
  ASSERT_FALSE(defaults.empty());
  for (const auto& [preference, level] : defaults) {
    EXPECT_NE(character.GetPreference(preference), 0) << "preference " << preference;
  }
}

TEST_F(GameSessionTest, MonthTurnsInTheOrderOfItsSteps) {
  ASSERT_TRUE(StartGame());
  std::vector<std::string> steps;
  Session().SetStepObserver([&steps](const std::string& step) { steps.push_back(step); });
  const int monthBefore = Bundle().a_counter->GetTotalMonth();
  RunMonths(1);
  Session().SetStepObserver(nullptr);
  EXPECT_EQ(Bundle().a_counter->GetTotalMonth(), monthBefore + 1);
  EXPECT_EQ(Bundle().a_counter->hours, 0);
  const auto at = [&steps](const std::string& step) {
    return std::find(steps.begin(), steps.end(), step) - steps.begin();
  };
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "MonthEndStart"), 1);
  EXPECT_LT(at("MonthEndStart"), at("MembersNewMonth"));
  EXPECT_LT(at("MembersNewMonth"), at("CheckAchievements"));
  EXPECT_LT(at("CheckAchievements"), at("OpenSummary"));
}

// A game saved and loaded plays on exactly as the game that was never left:
// the first game's household of the city, saved in the middle of a month.
TEST_F(GameSessionTest, LoadedGamePlaysOnAsTheSavedOne) {
  XMLSheets sheets;
  sheets.BuildWithMods(m_options, 0, nullptr);
  SetCityHousehold(m_settings, sheets);
  ExpectLoadedGamePlaysOnAsSaved();
}

// The same for the first game as a player starts it: one person alone.
TEST_F(GameSessionTest, LoadedLoneGamePlaysOnAsTheSavedOne) { ExpectLoadedGamePlaysOnAsSaved(); }

// A game set up after another in the same program, new or loaded, plays as
// the same game set up first, for a year: nothing of the game before is left
// in what the program keeps from game to game (here the data store the games
// share).
TEST_F(GameSessionTest, GameAfterAnotherPlaysAsTheSameGameFirst) {
  constexpr int kHoursBeforeSave = 2 * 728;
  constexpr int kHoursAfterSave = 10 * 728 + 300;
  ASSERT_TRUE(StartGame());
  RunHours(kHoursBeforeSave);
  ASSERT_TRUE(SaveGameFolder(Session().Bundle(), "first"));
  RunHours(kHoursAfterSave);
  const std::string first = Digest();

  PlayAnotherGame();
  ASSERT_TRUE(StartGame());
  RunHours(kHoursBeforeSave);
  ASSERT_TRUE(SaveGameFolder(Session().Bundle(), "again"));
  RunHours(kHoursAfterSave);
  EXPECT_EQ(FirstDifference(first, Digest()), "") << "the new game after another went another way";

  PlayAnotherGame();
  ASSERT_TRUE(LoadGame("first"));
  RunHours(kHoursAfterSave);
  EXPECT_EQ(FirstDifference(first, Digest()), "") << "the game loaded after another went another way";
}

TEST_F(GameSessionTest, MissingSaveLeavesNoGameAndSaysWhy) {
  EXPECT_FALSE(LoadGame("neverSaved"));
  EXPECT_FALSE(Session().GetLoadOutcome());
  EXPECT_EQ(Bundle().a_peopleM, nullptr);
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "ERROR: The save could not be loaded"));
}

// A game whose scene cannot tell the city picture's size has no map to play on.
TEST_F(GameSessionTest, CityWithoutPictureIsRefused) {
  GameSession session;
  session.UseDataStore(nullptr);
  EXPECT_FALSE(session.SetUp(m_settings, "", m_options, nullptr));
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "ERROR: City map too small to play"));
}
