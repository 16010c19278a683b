// A game's rules alone: set up, ticked, turned month by month, saved and
// loaded with no scene, no interface and no art.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/RandUnit.h"
#include "core/XMLSheets.h"
#include "people/CharStack.h"
#include "people/PeopleM.h"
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

  std::string Digest() { return GameStateDigest(Bundle()); }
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
  ASSERT_TRUE(StartGame());
  RunMonths(2);
  for (int hour = 0; hour < 300; ++hour) {
    Session().RunTick();
    Bundle().a_gom->ProcessRemovals();
  }
  ASSERT_TRUE(SaveGameFolder(Session().Bundle(), "headless"));
  RunMonths(1);
  const std::string played = Digest();

  ASSERT_TRUE(LoadGame("headless"));
  EXPECT_TRUE(Session().IsLoadedGame());
  RunMonths(1);
  const std::string loaded = Digest();
  EXPECT_EQ(FirstDifference(played, loaded), "") << "the loaded game went another way";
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
