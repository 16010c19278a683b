// The passion box (activities and courses with where they count, goals),
// the goal-outcome box (activities that decide it, opinion, ending) and the
// icons of where a goal, an activity or a course counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/PassionM.h"
#include "core/MoneyText.h"
#include "tests/ui/info/BoxesFixture.h"
#include "ui/tips/TipM.h"

namespace {

using namespace boxes;
using Names = std::vector<std::string>;

class PassionBoxTest : public BoxesTest {
 protected:
  static PassionStack Chosen(int goal) {
    PassionStack passion;
    passion.a_passionObjInfoID = kTestPassion;
    passion.m_chosenGoal = goal;
    return passion;
  }
  InfoIcons Outcome(int outcome) { return Builder().GetGoalOutcomeIcons(FirstMember(), Chosen(1), outcome); }
};

TEST_F(PassionBoxTest, APassionListsWhereItsActivitiesAndCoursesCountAndItsGoals) {
  const InfoIcons icons = Builder().GetPassionIcons(FirstMember(), ObjInfo(kTestPassion));
  ASSERT_EQ(IconNames(icons), (Names{"UIIconActivity", "UIIconEducation", "UIIconGoal"}));
  // Listed at a site and at home: one block, two lines.
  EXPECT_EQ(icons[0].a_tip, T("passionActivities") + "\n\n[Social tea]\n" + PadTextToWidth(" Test bank", "") + "\n" +
                                PadTextToWidth(" " + T("home"), ""));
  EXPECT_EQ(icons[1].a_tip, T("passionEducations") + "\n\n[Long course]\n" + PadTextToWidth(" Test bank", ""));
  // Goal 2 has no outcome with an icon, so it is no goal.
  EXPECT_EQ(icons[2].a_tip, "[" + T("goalTitle") + "]\n" + PadTextToWidth(" Still hour", ""));
  // For nobody the same rows, without what it asks of a person.
  EXPECT_EQ(IconNames(Builder().GetPassionIcons(999999, ObjInfo(kTestPassion))), IconNames(icons));
  // A passion the data does not hold has nothing to show.
  EXPECT_TRUE(Builder().GetPassionIcons(FirstMember(), ObjInfo(99999)).empty());
}

TEST_F(PassionBoxTest, AnOutcomeShowsWhatDecidesItAndWhatItDoes) {
  const InfoIcons minimum = Outcome(1);
  ASSERT_EQ(IconNames(minimum), (Names{"UIIconActivity"}));
  EXPECT_EQ(minimum[0].a_tip, T("goalOutcomeActivities") + "\n\n[" + T("goalMinimumCompleted") + "]\n" +
                                  PadTextToWidth(" Social tea", "3"));

  const InfoIcons weighted = Outcome(2);
  ASSERT_EQ(IconNames(weighted), (Names{"UIIconActivity", "UIIconPursueFriend"}));
  // 1 x 0.6 x 2 = 1.2: two signs; no minimum block and no line break at the end.
  EXPECT_FALSE(Has(weighted[0].a_tip, T("goalMinimumCompleted")));
  EXPECT_TRUE(Has(weighted[0].a_tip, "++")) << weighted[0].a_tip;
  EXPECT_FALSE(Has(weighted[0].a_tip, "+++"));
  EXPECT_NE(weighted[0].a_tip.back(), '\n');
  EXPECT_EQ(weighted[1].a_tip,
            T("goalOutcomeRelationChange") + "\n\n" + Line("opinionTitle", SignedColouredNumberText(15)));

  const InfoIcons ending = Outcome(3);
  ASSERT_EQ(IconNames(ending), (Names{"UIIconPursueFriend", "UIIconEndingFlag"}));
  EXPECT_EQ(ending[0].a_tip,
            T("goalOutcomeRelationChange") + "\n\n" + Line("opinionTitle", SignedColouredNumberText(-5)));
  EXPECT_EQ(ending[1].a_tip, T("goalOutcomeEnd") + "\n" + T("goalOutcomeSpecial"));
  EXPECT_TRUE(Outcome(4).empty());
  // Nobody to see it: nothing.
  EXPECT_TRUE(Builder().GetGoalOutcomeIcons(999999, Chosen(1), 1).empty());
}

TEST_F(PassionBoxTest, WhereAGoalAnActivityOrACourseCounts) {
  const XMLInfo passion = Record(kTestPassion);
  EXPECT_EQ(Builder().GetValidSitesIcons(passion, 1)[0].a_tip, T("home") + "\n");
  // Nowhere listed: the icon stays, bare.
  const InfoIcons nowhere = Builder().GetValidSitesIcons(passion, 2);
  ASSERT_EQ(IconNames(nowhere), (Names{"UIIconOverview"}));
  EXPECT_EQ(nowhere[0].a_tip, "");
  std::string sites = Bundle().a_tipM->GetValidSitesTip(kTestPassion, kSocialTea);
  TrimTrailingChar(sites, "\n");
  EXPECT_EQ(Builder().GetOverviewIcons(kTestPassion, kSocialTea)[0].a_tip, sites);
  EXPECT_FALSE(sites.empty());
  EXPECT_TRUE(Builder().GetOverviewIcons(kTestPassion, kStillHour).empty());
}

TEST_F(PassionBoxTest, FenholtsMarshCookingCountsTheSmokehouseCourse) {
  const InfoIcons icons = Builder().GetPassionIcons(FirstMember(), ObjInfo(33006));
  const std::string courses = TipOf(icons, "UIIconEducation");
  EXPECT_TRUE(Has(courses, "[" + Record(45111).GetName() + "]\n")) << courses;
  EXPECT_TRUE(Has(courses, PadTextToWidth(" " + Record(21002).GetName(), ""))) << courses;
}

}  // namespace
