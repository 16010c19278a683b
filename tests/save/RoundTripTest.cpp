// A game saved, loaded and played on is the game that was never saved.
#include <gtest/gtest.h>

#include "people/PeopleM.h"
#include "tests/save/SaveGameFixture.h"

namespace {

class RoundTripTest : public SaveGameFixture {
 protected:
  void RunHours(int hours) {
    for (int i = 0; i < hours; ++i) {
      m_scene->RunTick();
      Bundle().a_gom->ProcessRemovals();
    }
  }
};

// With the streams' fixed seed: months of play, a save in the middle of a
// month, a load and more months give the state of the same time never saved;
// so does the game that saved and went on without loading. Two years of
// automatic play of the first game's household, over a year's end.
TEST_F(RoundTripTest, TwoYearsOfAutomaticPlaySavedAndLoadedAreTheYearsNeverSaved) {
  constexpr int kMonthsBefore = 10;
  constexpr int kHoursBefore = 300;
  constexpr int kMonthsAfter = 14;
  UseCityHousehold();

  ASSERT_TRUE(StartNewGame());
  RunMonths(kMonthsBefore);
  RunHours(kHoursBefore);
  RunMonths(kMonthsAfter);
  const std::string neverSaved = StateDigest();
  ASSERT_EQ(Bundle().a_peopleM->m_personIDs.size(), 3u);

  ASSERT_TRUE(StartNewGame());
  RunMonths(kMonthsBefore);
  RunHours(kHoursBefore);
  ASSERT_TRUE(m_scene->SaveGameToDirectory("RoundTrip"));
  const std::string atSave = StateDigest();
  ASSERT_NE(atSave, neverSaved);  // the months after the save change the game
  // The three persons: the class key "Person" once, at the first of them.
  std::size_t keys = 0;
  for (std::size_t at = atSave.find(" 6 Person "); at != std::string::npos; at = atSave.find(" 6 Person ", at + 1)) ++keys;
  EXPECT_EQ(keys, 1u);
  RunMonths(kMonthsAfter);
  EXPECT_EQ(FirstDifference(StateDigest(), neverSaved), "") << "saving changed the game";

  ASSERT_TRUE(LoadGame("RoundTrip"));
  EXPECT_EQ(FirstDifference(StateDigest(), atSave), "") << "the loaded game is not the saved one";
  RunMonths(kMonthsAfter);
  EXPECT_EQ(FirstDifference(StateDigest(), neverSaved), "") << "the loaded game went another way";
}

}  // namespace
