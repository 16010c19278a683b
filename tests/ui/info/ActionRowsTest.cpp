// Action buttons and rows in a running game: the special action a record
// names, the greyed row and its reasons, the click that queues an action for
// the selected person, and the priority numbers of automatic play.
#include <gtest/gtest.h>

#include <list>
#include <string>

#include "actions/AutoPlay.h"
#include "actions/DesireIds.h"
#include "actions/QuestM.h"
#include "core/XMLSheets.h"
#include "people/Person.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "tests/ui/info/InfoBoxFixture.h"
#include "ui/framework/UIButton.h"
#include "ui/hud/UITopDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "scene/KeyMap.h"
#include "world/MapM.h"

namespace {

// Record 99901's study special names this id, so an action queued from its button must carry it as
// its object id.
constexpr int kEatAtHome = 70131;
constexpr int kHarbourWork = 70104;  // offered at every site of record 21001

// Builds action buttons and rows under the fixture's parent node and drives them with injected
// mouse events, stepping the game so each press and release is handled in its own frame.
class ActionRowsTest : public InfoBoxTest {
 protected:
  // Runs before the game starts, so both records load with the rest of the data: 99901 has an
  // actionStudy special naming 70131 and 99902 has none, the two cases the study-button tests
  // need.
  void BeforeStart() override {
    WriteTextFile("data/misc/rowSources.xml",
                  "<tags>"
                  "<tag><id>99901</id><stats active=\"1\"/><desc name=\"Evening class\"/>"
                  "<special><actionStudy id=\"70131\"/></special></tag>"
                  "<tag><id>99902</id><stats active=\"1\"/><desc name=\"Bare record\"/></tag>"
                  "</tags>");
  }
  Person& Selected() { return *People().GetSelectedPerson(); }
  std::size_t Queued() { return Selected().m_actionM.m_actions.size(); }
  // The move comes first so the press lands on the button under the cursor; a Step after the press
  // and another after the release let each be handled apart.
  void RightClick(const engine::Vec2& at) {
    Events().injectMouseMove(at.x, at.y);
    Events().injectMouseDown(Button::BUTTON_RIGHT, at.x, at.y);
    Step();
    Events().injectMouseUp(Button::BUTTON_RIGHT, at.x, at.y);
    Step();
  }
  // The button of the record's study action for the first member, at the layout's origin.
  std::shared_ptr<UIButton> StudyButton(int recordID, std::list<ActionProblem>& problems, engine::Vec2& position) {
    engine::Vec2 detail;
    // Asks for the record's "special" section and its "actionStudy" entry; failures go into
    // problems as reasons, and position is left as the caller gave it.
    return Builder().CreateActionButton(FirstMember(), 0, Record(recordID), 0, 0, &problems, m_parent, &position,
                                        &detail, 0, 0, kActionGen, "special", "actionStudy", ActionCheckOptions{},
                                        "Extra line");
  }
  std::shared_ptr<UIButton> Row(const PlayerAction& action, const std::list<ActionProblem>& problems) {
    engine::Vec2 position;
    engine::Vec2 detail;
    return Builder().CreateItemRow(action, m_parent, &position, &detail, "Eat at home", "tip", problems,
                                   ActionCheckOptions{});
  }
};

TEST_F(ActionRowsTest, ARecordWithoutTheSpecialActionGivesOneReasonAndNoRow) {
  std::list<ActionProblem> problems;
  engine::Vec2 position;
  // With no special in the record, the builder returns no button, gives exactly one reason naming
  // the record, section and key, and adds no node.
  EXPECT_EQ(StudyButton(99902, problems, position), nullptr);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems.front().a_problemString, "ERROR: Special action missing for Bare record, special, actionStudy");
  EXPECT_EQ(m_parent->getChildrenCount(), 0u);
  EXPECT_FALSE(HasLineStartingWith(TakeLines(), "ERROR: "));  // a reason, not a log line
}

TEST_F(ActionRowsTest, AClickOnAnActionButtonQueuesItForTheSelectedPerson) {
  Selected().m_actionM.ClearActions();
  std::list<ActionProblem> problems;
  engine::Vec2 position;
  const std::shared_ptr<UIButton> row = StudyButton(99901, problems, position);
  ASSERT_NE(row, nullptr);
  // The message after << is built only when the assertion fails, so front() is read only from a
  // non-empty list.
  ASSERT_TRUE(problems.empty()) << problems.front().a_problemString;
  // Full opacity marks a usable row; a greyed row shows 63, as in the test below.
  EXPECT_EQ(row->a_back->getOpacity(), 255);
  EXPECT_EQ(position, engine::Vec2());  // the caller moves the row position

  // One click on the row queues one action for the selected person, with the record's action id
  // and subtype.
  Click(ScreenMiddle(row->a_back));
  ASSERT_EQ(Queued(), 1u);
  EXPECT_EQ(Selected().m_actionM.m_actions.back().a_actionObjInfoID, kEatAtHome);
  EXPECT_EQ(Selected().m_actionM.m_actions.back().a_actionXMLSubType, "actionStudy");

  // The panels learn of the action at the next frame.
  Builder().ClickActionRow(row, Selected().m_actionM.m_actions.back(), problems);
  // Calling ClickActionRow directly queues the action again and sets the UI's pending action,
  // which the next Step clears.
  EXPECT_EQ(Queued(), 2u);
  ASSERT_TRUE(Ui().HasPendingAction());
  EXPECT_EQ(Ui().GetPendingAction().a_actionObjInfoID, kEatAtHome);
  Step();
  EXPECT_FALSE(Ui().HasPendingAction());
}

TEST_F(ActionRowsTest, AGreyedRowRepeatsOnlyItsFirstReasonAndQueuesNothing) {
  const std::size_t queued = Queued();
  PlayerAction action;
  action.a_actionType = kActionGen;
  action.a_actionObjInfoID = kEatAtHome;
  // Three reasons, but only the first reaches the top dash, as the newest note with the error
  // sound; "Too poor" never appears as any note.
  const std::list<ActionProblem> problems = {{"Too young"}, {"Too poor"}, {"Too far"}};
  const std::shared_ptr<UIButton> row = Row(action, problems);
  EXPECT_EQ(row->a_back->getOpacity(), 63);
  Click(ScreenMiddle(row->a_back));
  EXPECT_EQ(Queued(), queued);
  const NoteStack& newest = Ui().m_topDash->GetNotes().front();
  EXPECT_EQ(newest.a_noteString, "Too young");
  EXPECT_EQ(newest.a_noteSound, "sfxError8");
  for (const NoteStack& note : Ui().m_topDash->GetNotes()) EXPECT_NE(note.a_noteString, "Too poor");
}

TEST_F(ActionRowsTest, AJobSearchRowTellsTheTutorialOnceAndARightReleaseDoesNothing) {
  Selected().m_actionM.ClearActions();
  PlayerAction action;
  action.a_actionType = kActionGen;
  action.a_actionObjInfoID = kEatAtHome;
  // The job-search subtype with tag 55 makes a left click raise QUESTCLICKFINDJOB with type 55;
  // the right click before it neither queues nor raises it, so one event is counted.
  action.a_actionXMLSubType = "actionSearchJob";
  action.a_actionTagID = 55;
  action.a_actionTicks = 1;
  const std::shared_ptr<UIButton> row = Row(action, {});
  RightClick(ScreenMiddle(row->a_back));
  EXPECT_EQ(Queued(), 0u);
  Click(ScreenMiddle(row->a_back));
  EXPECT_EQ(Queued(), 1u);
  int found = 0;
  for (const QuestEventStack& event : Bundle().a_questM->GetRaisedEvents()) {
    if (event.m_eventName == "QUESTCLICKFINDJOB" && event.m_eventTypeID == 55) ++found;
  }
  EXPECT_EQ(found, 1);
}

TEST_F(ActionRowsTest, PriorityNumbersCycleWithTheButtonsAndShiftSetsTheWholeHousehold) {
  // Two more members, so Shift can be seen to reach people other than the one the row belongs to.
  for (int i = 0; i < 2; ++i) People().CreatePerson(CharStack(), 5, 5);
  const std::vector<int> members = People().GetPersonIDs();
  const std::vector<int> sites = Bundle().a_mapM->m_mapSites.GetSiteIDsOfType(21001);
  ASSERT_FALSE(sites.empty());
  AutoPlay& autoPlay = *People().m_autoPlay;
  autoPlay.m_personToAutoStacks.clear();  // no everyday round: every priority starts unset
  const int person = members[0];
  bool existed = false;
  // The candidate is made for the first member at the first harbour site; it is not in the
  // member's list until a click adds it.
  const AutoStack candidate =
      autoPlay.CreateAutoStack(kAutoActivity, person, sites.front(), kHarbourWork, 0, 0, 0, existed);
  const auto [number, arrow] = Builder().CreatePriorityRow(m_parent, person, false, engine::Vec2(), candidate);
  ASSERT_TRUE(number && arrow);
  // Makes or finds the member's stack for the same kind, site and action, then reads its priority;
  // a member whose stack was never set reads 0.
  const auto priority = [&](int member) {
    bool listed = false;
    const AutoStack mine =
        autoPlay.CreateAutoStack(kAutoActivity, member, sites.front(), kHarbourWork, 0, 0, 0, listed);
    return autoPlay.GetAutoStack(member, mine.a_autoStackID).a_priority;
  };

  RightClick(ScreenMiddle(number->a_back));  // a new candidate: added at 1
  EXPECT_EQ(priority(person), 1);
  // A left click steps the level down by one, from 1 to 0.
  Click(ScreenMiddle(number->a_back));
  EXPECT_EQ(priority(person), 0);
  Click(ScreenMiddle(number->a_back));  // 0 wraps to 4
  EXPECT_EQ(priority(person), 4);
  RightClick(ScreenMiddle(number->a_back));  // 4 wraps to 0
  EXPECT_EQ(priority(person), 0);
  // Without Shift only the row's own member changes; the second member stays at 0.
  EXPECT_EQ(priority(members[1]), 0);

  m_keys.OnKeyPressed(12);  // left Shift held
  Click(ScreenMiddle(number->a_back));
  m_keys.OnKeyReleased(12);
  // With Shift held, the left click on 0 wraps to 4 for every member, the clicked one included.
  for (int member : members) EXPECT_EQ(priority(member), 4) << member;
}

TEST_F(ActionRowsTest, TheWeightShownIsTheWeightOfThePriorityLevelNotTheLastDesire) {
  AutoStack candidate;
  // The priority desire of -3 is part of the candidate, yet the value shown comes only from the
  // level's weight.
  candidate.a_desireComponents = {{kDesireHours, 10.6f}, {kDesirePriority, -3.0f}};
  struct Case {
    int level;
    int weight;
  };
  // The default weight of each level: 0 gives -1000, 1 gives 100, 2 gives 60, 3 gives 20 and 4
  // gives -20.
  for (const Case& c : {Case{0, -1000}, Case{1, 100}, Case{2, 60}, Case{3, 20}, Case{4, -20}}) {
    candidate.a_priority = c.level;
    EXPECT_EQ(Builder().GetPriorityWeightValue(FirstMember(), candidate), c.weight) << c.level;
  }
  // The member's own weights.
  AutoWeightStack tuned;
  // The candidate is still at level 4 from the loop's last turn, so setting only that level's
  // weight to 35 makes the shown value 35.
  tuned.a_priorityWeights[4] = 35.0f;
  Bundle().a_peopleM->m_autoPlay->SetAutoWeightStack(FirstMember(), tuned);
  EXPECT_EQ(Builder().GetPriorityWeightValue(FirstMember(), candidate), 35);
  // A person that does not exist has no priority row.
  const auto [number, arrow] = Builder().CreatePriorityRow(m_parent, 4242, true, engine::Vec2(), candidate);
  EXPECT_EQ(number, nullptr);
  EXPECT_EQ(arrow, nullptr);
}

TEST_F(ActionRowsTest, BoxIconsGivenOneCursorFormOneStripFromTheBoxOffset) {
  // The scale multiplies the box offset of (69, -13); at scale 2 it becomes (138, -26).
  const float s = m_options.a_uiScale;
  const engine::Vec2 anchor(20.0f, 40.0f);
  engine::Vec2 cursor;
  const auto first = Builder().AddBoxIcon(m_parent, anchor, cursor, "UIIconWage", "Pay");
  const auto second = Builder().AddBoxIcon(m_parent, anchor, cursor, "UIIconWage", "");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->a_back->getPosition(), anchor + engine::Vec2(69.0f, -13.0f) * s);
  const float width = first->a_back->getContentSize().width * first->a_back->getScaleX();
  // Each icon moves the cursor by its scaled width times 1.05, so from a zero cursor two icons
  // leave cursor.x at twice that step.
  EXPECT_NEAR(second->a_back->getPositionX() - first->a_back->getPositionX(), width * 1.05f, 0.01f);
  EXPECT_NEAR(cursor.x, 2.0f * width * 1.05f, 0.01f);

  // A box of a person that does not exist adds nothing and keeps the cursor.
  const std::size_t children = m_parent->getChildrenCount();
  engine::Vec2 untouched(3.0f, 4.0f);
  // Person 4242 does not exist, so the call adds no node and leaves the cursor at (3, 4).
  Builder().AddActionInfo(4242, kEatAtHome, m_parent, anchor, untouched, ActionInfoOptions());
  EXPECT_EQ(untouched, engine::Vec2(3.0f, 4.0f));
  EXPECT_EQ(m_parent->getChildrenCount(), children);
}

}  // namespace
