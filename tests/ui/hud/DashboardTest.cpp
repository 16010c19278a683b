// The dashboard of a running game: the character selector's grid and
// selection, the automatic-play switches, the requests it serves every
// 150 ms, the action panels it keeps and the "forcePaused" and "gameOver" labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "actions/AutoPlay.h"
#include "core/XMLSheets.h"
#include "people/Person.h"
#include "platform/engine/Action.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/FrameFit.h"
#include "ui/popups/UIPopup.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITopDash.h"
#include "ui/hud/UITutorial.h"
#include "ui/panels/UIPaction.h"
#include "scene/TextureM.h"

namespace {

class DashboardTest : public LayerTest {
 protected:
  UIDash& Dash() { return *Ui().m_dash; }
  void AddMembers(int count) {
    for (int i = 0; i < count; ++i) People().CreatePerson(CharStack(), 5, 5);
  }
  // The selector button's left middle, relative to the selector's layout.
  engine::Vec2 Cell(int personID) { return Dash().GetCharButtons().at(personID)->a_back->getPosition(); }
  // The dashboard serves its requests at most every 150 ms.
  void ServeRequests() {
    engine::Clock::advanceMicros(200000);
    Dash().Update();
  }
  bool HasNote(const std::string& text) {
    for (const NoteStack& note : Ui().m_topDash->GetNotes()) {
      if (note.a_noteString == text) return true;
    }
    return false;
  }
};

TEST_F(DashboardTest, ThirteenMembersFillARowOfTwelveAndStartASecondAboveIt) {
  AddMembers(12);
  Dash().RefreshCharSelect();
  const std::vector<int> members = People().GetPersonIDs();
  ASSERT_EQ(members.size(), 13u);
  ASSERT_EQ(Dash().GetCharButtons().size(), 13u);
  const float s = m_options.a_uiScale;
  for (int i = 0; i < 12; ++i) {
    EXPECT_FLOAT_EQ(Cell(members[i]).x, std::trunc(-715.0f * s) + std::trunc(130.0f * s) * i) << i;
    EXPECT_FLOAT_EQ(Cell(members[i]).y, 0.0f);
  }
  EXPECT_FLOAT_EQ(Cell(members[12]).x, Cell(members[0]).x);
  EXPECT_FLOAT_EQ(Cell(members[12]).y, std::trunc(65.0f * s));
  // Each member has its portrait's icon, warning, switch and action panel.
  EXPECT_EQ(Dash().GetCharIcons().size(), 13u);
  EXPECT_EQ(Dash().GetCharWarnings().size(), 13u);
  EXPECT_EQ(Dash().GetAutoModeBoxes().size(), 13u);
  for (int member : members) EXPECT_NE(Dash().FindPaction(member), nullptr);
}

TEST_F(DashboardTest, TheGridIsCentredOnTheLivingAndTheDeadTakeNoCell) {
  AddMembers(2);
  const std::vector<int> members = People().GetPersonIDs();
  People().GetPerson(members[0], true)->m_isDead = 1;
  Dash().RefreshCharSelect();
  EXPECT_EQ(Dash().GetCharButtons().count(members[0]), 0u);
  // Two living members: centred as two, not as three.
  EXPECT_FLOAT_EQ(Cell(members[1]).x, std::trunc(-65.0f * m_options.a_uiScale));
  EXPECT_FLOAT_EQ(Cell(members[2]).x, Cell(members[1]).x + std::trunc(130.0f * m_options.a_uiScale));
  // The selection moves to the first of the list when the selected one is gone.
  People().m_selectedPerson = 4242;
  Dash().RefreshCharSelect();
  EXPECT_EQ(People().m_selectedPerson, members[0]);
}

TEST_F(DashboardTest, ClickingAMemberSelectsItAndTheOthersDim) {
  AddMembers(2);
  Dash().RefreshCharSelect();
  const std::vector<int> members = People().GetPersonIDs();
  ASSERT_EQ(People().m_selectedPerson, members[0]);
  Click(ScreenMiddle(Dash().GetCharButtons().at(members[2])->a_back));
  EXPECT_EQ(People().m_selectedPerson, members[2]);
  EXPECT_EQ(Dash().m_shownPaction, members[2]);
  EXPECT_TRUE(Dash().FindPaction(members[2])->IsUIParentVisible());
  EXPECT_FALSE(Dash().FindPaction(members[0])->IsUIParentVisible());
  for (int member : members) {
    const engine::Color3B tint = member == members[2] ? engine::Color3B(255, 255, 255) : engine::Color3B(127, 127, 127);
    EXPECT_EQ(Dash().GetCharButtons().at(member)->a_back->getColor(), tint);
  }
  // The map leaves the mouse alone over a card.
  EXPECT_TRUE(Ui().IsPointOverInterface(ScreenMiddle(Dash().GetCharButtons().at(members[1])->a_back)));
  EXPECT_TRUE(Ui().IsPointOverInterface(ScreenMiddle(Dash().GetAutoModeBoxes().at(members[1]))));
  // A right release does nothing.
  const engine::Vec2 at = ScreenMiddle(Dash().GetCharButtons().at(members[1])->a_back);
  Events().injectMouseMove(at.x, at.y);
  Events().injectMouseDown(Button::BUTTON_RIGHT, at.x, at.y);
  Step();
  Events().injectMouseUp(Button::BUTTON_RIGHT, at.x, at.y);
  Step();
  EXPECT_EQ(People().m_selectedPerson, members[2]);
}

TEST_F(DashboardTest, TheSwitchTurnsAutomaticPlayAndTellsOnlyForTheSelectedMember) {
  AddMembers(1);
  Dash().RefreshCharSelect();
  const std::vector<int> members = People().GetPersonIDs();
  AutoPlay& autoPlay = *People().m_autoPlay;
  engine::ui::CheckBox* other = Dash().GetAutoModeBoxes().at(members[1]);
  EXPECT_TRUE(other->isSelected());
  Click(ScreenMiddle(other));
  EXPECT_TRUE(autoPlay.IsAutoPlayOff(members[1]));
  EXPECT_FALSE(other->isSelected());
  const std::string note = Bundle().a_xmlSheets->Translate(
      "autoModeChanged", "PERSONNAME", People().GetPerson(members[1], true)->m_charStack.GetFullName());
  EXPECT_FALSE(HasNote(note));  // not the selected member

  engine::ui::CheckBox* selected = Dash().GetAutoModeBoxes().at(members[0]);
  Click(ScreenMiddle(selected));
  EXPECT_TRUE(autoPlay.IsAutoPlayOff(members[0]));
  EXPECT_TRUE(HasNote(Bundle().a_xmlSheets->Translate(
      "autoModeChanged", "PERSONNAME", People().GetPerson(members[0], true)->m_charStack.GetFullName())));
  Click(ScreenMiddle(selected));
  EXPECT_FALSE(autoPlay.IsAutoPlayOff(members[0]));
  EXPECT_TRUE(selected->isSelected());
}

TEST_F(DashboardTest, RequestsForUnknownPersonsAreDroppedAndActionPanelsRebuildOnce) {
  UIDash& dash = Dash();
  dash.MarkCharIconRefresh(4242);
  dash.MarkNeedsWarning(4242);
  dash.MarkCharIconRefresh(FirstMember());
  ServeRequests();
  EXPECT_TRUE(dash.m_iconRefreshRequests.empty());
  EXPECT_TRUE(dash.m_warningRequests.empty());

  EXPECT_EQ(dash.QueuePactionRefresh(FirstMember()), 1);
  EXPECT_EQ(dash.QueuePactionRefresh(FirstMember()), 0);
  EXPECT_EQ(dash.QueuePactionRefresh(FirstMember()), 0);
  dash.Update();
  EXPECT_TRUE(dash.m_pactionRefreshQueue.empty());

  EXPECT_EQ(dash.GetPaction(4242), nullptr);
  EXPECT_TRUE(HasLine(TakeLines(), "ERROR: Trying to get nonexistent UIPaction: 4242"));
}

TEST_F(DashboardTest, AnIdleMemberShowsTheQuestionMarkAndABusyOneItsAction) {
  const int member = FirstMember();
  Person& person = *People().GetPerson(member, true);
  person.m_actionM.ClearActions();
  Dash().RefreshCharIcon(member);
  engine::Sprite* icon = Dash().GetCharIcons().at(member);
  TextureM& textures = *Bundle().a_textureM;
  ASSERT_NE(icon->getTexture(), nullptr);
  EXPECT_EQ(icon->getTexture(), textures.GetTexture(false, textures.GetTexturePath("UIIconQuestionMark")));

  PlayerAction eat;
  eat.a_actionType = kActionGen;
  eat.a_secondImage = "ActionEat";
  eat.a_actionTicks = 1;
  person.m_actionM.AddAction(eat, true);
  Dash().MarkCharIconRefresh(member);
  ServeRequests();
  EXPECT_EQ(icon->getTexture(), textures.GetTexture(false, textures.GetTexturePath("ActionEat")));
}

TEST_F(DashboardTest, AnEmptyHouseholdSelectsNobodyAndAModalWindowShowsForcePaused) {
  const int selected = People().m_selectedPerson;
  People().m_personIDs.clear();
  Dash().RefreshCharSelect();
  EXPECT_TRUE(Dash().GetCharButtons().empty());
  EXPECT_EQ(People().m_selectedPerson, selected);

  engine::Label* label = Dash().GetForcePausedLabel();
  Dash().SetForcePausedShown(true);
  EXPECT_EQ(label->getOpacity(), 96);
  // Large, but never wider than the window.
  const float rest = label->getScale();
  EXPECT_LE(rest, 2.0f * m_options.a_uiScale);
  EXPECT_LE(label->getContentSize().width * rest, 0.5f * kW + 1.0f);
  Dash().BounceForcePaused();
  Step(5);
  EXPECT_GT(label->getScale(), rest);
  Step(30);
  EXPECT_FLOAT_EQ(label->getScale(), rest);
  Dash().SetForcePausedShown(false);
  EXPECT_EQ(label->getOpacity(), 0);
}

// The member's panel at the left and the tutorial's checklist at the right
// stand on the screen whenever the label shows: it reads whole between them.
TEST_F(DashboardTest, ThePausedLabelReadsWholeBetweenTheMembersPanelAndTheChecklist) {
  Dash().ShowPaction(FirstMember());
  UIPaction* panel = Dash().GetPaction(FirstMember());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsUIParentVisible());
  Ui().m_tutorial->OpenTutorial();
  ASSERT_TRUE(Ui().m_tutorial->IsUIParentVisible());
  engine::Label* label = Dash().GetForcePausedLabel();
  Dash().SetForcePausedShown(true);
  Step(1);
  const engine::Rect words = framefit::BoxIn(label, nullptr);
  EXPECT_FALSE(words.intersectsRect(framefit::BoxIn(panel->GetBackground(), nullptr)));
  EXPECT_FALSE(words.intersectsRect(framefit::BoxIn(Ui().m_tutorial->GetBackground(), nullptr)));
}

// When the household is gone nothing else is left to play: the label stands
// at twice the interface's scale, the game's size at this screen's height,
// and reads whole in the middle of the window.
class GameOverLabelTest : public DashboardTest {
 protected:
  void BeforeStart() override { m_options.a_uiScale = std::round(kH / 1080.0f * 100.0f) / 100.0f; }
};

TEST_F(GameOverLabelTest, TheGameOverLabelStandsAtTwiceTheInterfaceScaleAndReadsWholeInTheWindow) {
  engine::Label* label = Dash().GetGameOverLabel();
  ASSERT_NE(label, nullptr);
  Dash().ShowGameOver();
  Step(1);
  EXPECT_EQ(label->getOpacity(), 96);
  EXPECT_FLOAT_EQ(label->getScale(), 2.0f * m_options.a_uiScale);
  EXPECT_EQ(label->getShownString(), label->getString());
  const engine::Rect words = framefit::BoxIn(label, nullptr);
  EXPECT_NEAR(words.getMidX(), 0.5f * kW, 1.0f);
  EXPECT_NEAR(words.getMidY(), 0.5f * kH, 1.0f);
  EXPECT_GE(words.getMinX(), 0.0f);
  EXPECT_LE(words.getMaxX(), kW);
  // Its words take more than the half of the window the paused label keeps to.
  EXPECT_GT(words.size.width, 0.5f * kW);
}

// The label lies on the dashboard, under every window: a popup over its
// place and a window opened after it cover it, and it stays at its own
// place, faint and large, whatever is open.
TEST_F(DashboardTest, ThePausedLabelLiesOnTheDashboardUnderEveryWindow) {
  engine::Label* label = Dash().GetForcePausedLabel();
  const auto box = [label] { return framefit::BoxIn(label, nullptr); };
  Dash().SetForcePausedShown(true);
  Step(1);
  const float rest = label->getScale();
  EXPECT_NEAR(box().getMidX(), 0.5f * kW, 1.0f);
  EXPECT_NEAR(box().getMidY(), 0.2f * kH, 1.0f);

  UIPopup* popup = Ui().GetFreePopup();
  ASSERT_NE(popup, nullptr);
  popup->CreateNameChangePopup(FirstMember());
  Step(2);
  engine::Node* back = popup->GetBackground();
  popup->GetRoot()->setPosition(popup->GetRoot()->getPosition() +
                                engine::Vec2(0.5f * kW - framefit::BoxIn(back, nullptr).getMidX(),
                                             0.2f * kH - framefit::BoxIn(back, nullptr).getMidY()));
  ASSERT_TRUE(framefit::BoxIn(back, nullptr).containsPoint(engine::Vec2(0.5f * kW, 0.2f * kH)));
  Ui().m_summary->OpenSummary();
  Dash().SetForcePausedShown(true);
  Step(1);
  EXPECT_EQ(label->getOpacity(), 96);
  EXPECT_NEAR(box().getMidX(), 0.5f * kW, 1.0f);
  EXPECT_NEAR(box().getMidY(), 0.2f * kH, 1.0f);
  EXPECT_FLOAT_EQ(label->getScale(), rest);

  const std::vector<engine::Node*> drawn = m_runner->drawnNodes();
  const auto drawnAt = [&drawn](const engine::Node* node) {
    return static_cast<std::size_t>(std::find(drawn.begin(), drawn.end(), node) - drawn.begin());
  };
  ASSERT_LT(drawnAt(label), drawn.size());
  int windowsAbove = 0;
  for (const UIParent* window : Ui().AllWindows()) {
    if (!window || window == &Dash() || !window->IsUIParentVisible() || !window->GetBackground()) continue;
    if (drawnAt(window->GetBackground()) == drawn.size()) continue;
    EXPECT_LT(drawnAt(label), drawnAt(window->GetBackground())) << typeid(*window).name();
    ++windowsAbove;
  }
  EXPECT_GE(windowsAbove, 2);  // the popup and the summary at least
  Dash().SetForcePausedShown(false);
  EXPECT_EQ(label->getOpacity(), 0);
}

}  // namespace
