// The action's detail box: which icons an action shows for a person or a
// firm, the cool-down text, the passions it serves, and where the strip lies.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "actions/ActionFact.h"
#include "core/TextConv.h"
#include "people/PeopleM.h"
#include "platform/engine/Sprite.h"
#include "tests/ui/info/InfoBoxFixture.h"
#include "ui/framework/UIButton.h"
#include "world/Counter.h"

namespace {

using namespace infobox;
using Names = std::vector<std::string>;

class ActionBoxTest : public InfoBoxTest {
 protected:
  InfoIcons Icons(int actionID, const ActionInfoOptions& options = ActionInfoOptions(), int person = -1) {
    return Builder().GetActionInfoIcons(person < 0 ? FirstMember() : person, actionID, options);
  }
  std::string Cooldown(int actionID) { return TipOf(Icons(actionID), "UIIconTimeLimit"); }
  std::string Line(const std::string& key, const std::string& value) { return PadTextToWidth(T(key), value); }
};

TEST_F(ActionBoxTest, MeetingPeopleShowsOnlyForAPersonOpenToIt) {
  Member()->a_openToMeetPeople = 1;
  EXPECT_EQ(IconNames(Icons(kSocialTea)), (Names{"UIIconPreferences", "UIIconFriendship"}));
  const std::string tip = TipOf(Icons(kSocialTea), "UIIconFriendship");
  EXPECT_EQ(tip.rfind(T("socialChanceToMeet", "PERSONNAME", Member()->m_charStack.GetFullName()) + "\n\n", 0), 0u)
      << tip;
  const float chance = Sheets().GetMeetPeopleValue(Record(kSocialTea)) * 100.0f;
  EXPECT_NE(tip.find(Line("chance", FloatToString(chance, 2) + "%")), std::string::npos) << tip;

  Member()->a_openToMeetPeople = 0;
  EXPECT_EQ(IconNames(Icons(kSocialTea)), (Names{"UIIconPreferences"}));
}

TEST_F(ActionBoxTest, AnActionThatStopsTheNeedsHasItsOwnBlueLine) {
  const InfoIcons icons = Icons(kStillHour);
  ASSERT_EQ(IconNames(icons), (Names{"UIIconPreferences"}));
  const std::string name = Member()->m_charStack.GetFullName();
  EXPECT_EQ(icons.front().a_tip, T("prefEffect", "NAME", name) + "\n\n\n@BLUE@" + T("actionFreezesNeeds") + "@@");
  EXPECT_FALSE(T("actionFreezesNeeds").empty());
}

TEST_F(ActionBoxTest, TheBrandIconNeedsAFirmForAwarenessAndNotForReputation) {
  const struct {
    int action;
    int firm;
    bool shown;
  } cases[] = {{kLeaflets, 0, false}, {kLeaflets, 7, true}, {kTalkUp, 0, true}, {kTalkUp, 7, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.action) + " firm " + std::to_string(c.firm));
    ActionInfoOptions options;
    options.a_firmID = c.firm;
    const std::string tip = TipOf(Icons(c.action, options), "UIIconAwareness");
    EXPECT_EQ(!tip.empty(), c.shown);
    if (c.shown) {
      EXPECT_NE(tip.find("[" + T("awarenessTitle") + "]"), std::string::npos);
    }
  }
  // The firm's id reaches the box through an action row's check options.
  ActionCheckOptions check;
  check.boxFirmID = 7;
  EXPECT_EQ(ActionInfoOptions(check).a_firmID, 7);
}

TEST_F(ActionBoxTest, CooldownTextsByKindAndLastGo) {
  const std::string personal = Cooldown(kPersonalWait);
  EXPECT_EQ(personal, T("cooldownTip") + "\n\n" + Line("typeTitle", T("cooldownTypePersonal")) + "\n" +
                          Line("cooldownTitle", "3") + "\n" + Line("lastCompletedTitle", T("never")) + "\n" +
                          Line("nextAvailableTitle", T("always")));

  // A fixed kind never done: never, and the next of its months.
  std::list<ActionProblem> ignored;
  const int slot = People().m_actionFact->CheckActionInterval(Record(kFixedWait), -999, ignored);
  const std::string fixed = Cooldown(kFixedWait);
  EXPECT_NE(fixed.find(Line("typeTitle", T("cooldownTypeFixed"))), std::string::npos) << fixed;
  EXPECT_NE(fixed.find(Line("lastCompletedTitle", T("never"))), std::string::npos) << fixed;
  EXPECT_NE(fixed.find(Line("nextAvailableTitle", Builder().GetDateString(slot, false))), std::string::npos) << fixed;

  // An unknown kind: no word, no dates, the months still shown.
  EXPECT_EQ(Cooldown(kOddWait), T("cooldownTip") + "\n\n" + Line("typeTitle", "") + "\n" + Line("cooldownTitle", "2"));

  // Done by this person in the current month: that month, and three later.
  const int now = Bundle().a_counter->GetTotalMonth();
  Member()->m_actionM.SetActionLastMonth(kPersonalWait);
  const std::string done = Cooldown(kPersonalWait);
  EXPECT_NE(done.find(Line("lastCompletedTitle", Builder().GetDateString(now, false))), std::string::npos) << done;
  EXPECT_NE(done.find(Line("nextAvailableTitle", Builder().GetDateString(now + 3, false))), std::string::npos);
}

TEST_F(ActionBoxTest, AnyIntervalGlobalNamesEveryoneButOnlyOneCountsTheHousehold) {
  // Someone else did it this month; the person never did.
  People().SetGlobalActionLastMonth(kHouseholdWait);
  const std::string text = Cooldown(kHouseholdWait);
  EXPECT_NE(text.find(Line("typeTitle", T("cooldownTypePersonal") + " (" + T("cooldownEveryoneWord") + ")")),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(Line("lastCompletedTitle", T("never"))), std::string::npos) << text;
}

TEST_F(ActionBoxTest, AGoalOnlyActionOfTwoPassionsSaysSoAfterEach) {
  const int person = FirstMember();
  constexpr int kChoir = 33002;
  constexpr int kFestivalSong = 70119;  // the choir's goal, sung only where the choir chose
  ASSERT_NE(People().m_passionM.CreatePassion(person, kChoir), 0);
  ASSERT_NE(People().m_passionM.CreatePassion(person, kChoir), 0);
  const std::string text = TipOf(Icons(kFestivalSong), "UIIconPassion");
  EXPECT_EQ(Count(text, "[" + Sheets().GetPassionInfo(false, ObjInfo(kChoir)).GetName() + "]"), 2) << text;
  EXPECT_EQ(Count(text, "\n" + T("goalOnlyActivity") + "\n"), 2) << text;
}

TEST_F(ActionBoxTest, MoneyRequirementsHintAndTheMissingRecord) {
  // A paid action for a person: money, the hint; requirements only when asked.
  EXPECT_EQ(IconNames(Icons(kPaidWork)), (Names{"UIIconIncome", "UIIconLittleTipHint"}));
  EXPECT_EQ(TipOf(Icons(kPaidWork), "UIIconLittleTipHint"), T("tipTitle", "HINTWORDS", "Bring gloves."));
  EXPECT_EQ(IconNames(Icons(kJobOnly)), Names{});
  EXPECT_EQ(IconNames(Icons(kJobOnly, ActionInfoOptions(false, 0, true))), (Names{"UIIconAge"}));
  // A record the store does not hold gives an empty box (and the store's error line).
  EXPECT_EQ(IconNames(Icons(99999)), Names{});
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "ERROR: Available data not found"));
}

TEST_F(ActionBoxTest, AtScaleTwoTheFirstIconLiesAtTheAnchorPlusTheBoxOffset) {
  m_options.a_uiScale = 2.0f;
  const engine::Vec2 anchor(20.0f, 40.0f);
  engine::Vec2 cursor;
  Builder().AddActionInfo(FirstMember(), kPaidWork, m_parent, anchor, cursor, ActionInfoOptions());
  ASSERT_EQ(m_parent->getChildrenCount(), 4u);  // two icons, each with its (empty) label
  const engine::Node* first = m_parent->getChildren().at(0);
  EXPECT_EQ(first->getPosition(), anchor + engine::Vec2(138.0f, -26.0f));
  const float width = first->getContentSize().width * first->getScaleX();
  EXPECT_NEAR(cursor.x, 2.0f * width * 1.05f, 0.01f);
  // A person that does not exist gets no box and keeps the cursor.
  engine::Vec2 untouched(3.0f, 4.0f);
  Builder().AddActionInfo(4242, kPaidWork, m_parent, anchor, untouched, ActionInfoOptions());
  EXPECT_EQ(untouched, engine::Vec2(3.0f, 4.0f));
  EXPECT_EQ(m_parent->getChildrenCount(), 4u);
}

TEST_F(ActionBoxTest, AnActionRowCheckingThePersonShowsTheRequirementsInItsStrip) {
  PlayerAction action;
  action.a_actionType = kActionGen;
  action.a_actionObjInfoID = kJobOnly;
  engine::Vec2 position;
  engine::Vec2 detail;
  ActionCheckOptions check;
  Builder().CreateItemRow(action, m_parent, &position, &detail, "Job only", "tip", {}, check);
  EXPECT_GT(detail.x, 0.0f);  // the age icon
  engine::Vec2 second;
  check.checkCurrentJob = false;
  Builder().CreateItemRow(action, m_parent, &position, &second, "Job only", "tip", {}, check);
  EXPECT_EQ(second, engine::Vec2());
}

}  // namespace
