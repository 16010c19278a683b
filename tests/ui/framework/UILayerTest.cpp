// The in-game layer in a running game: the registered panels, the panel
// order, the popup pool, alerts shown once, the modal clock, statement
// windows, the pending action, the birthday check, closing, fading and the
// listeners a game leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "actions/QuestIds.h"
#include "actions/QuestM.h"
#include "business/FirmM.h"
#include "people/NotesM.h"
#include "people/Person.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIChart.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UIStatement.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIBirthday.h"
#include "ui/panels/UICharacter.h"
#include "ui/panels/UIGoalSelect.h"
#include "ui/panels/UISearch.h"
#include "ui/panels/UIStocks.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"

namespace {

using UILayerTest = LayerTest;

TEST_F(UILayerTest, TheLayerRegistersAllPanelsInTheirOrderWithTheirRootsInTheLayer) {
  const std::vector<UIParent*>& panels = Ui().GetPanels();
  ASSERT_EQ(panels.size(), 33u);
  EXPECT_EQ(panels[0], static_cast<UIParent*>(Ui().m_dash));
  EXPECT_EQ(panels[2], static_cast<UIParent*>(Ui().m_tooltip));
  EXPECT_EQ(panels[32], static_cast<UIParent*>(Ui().m_goalSelect));
  std::set<UIParent*> distinct(panels.begin(), panels.end());
  EXPECT_EQ(distinct.size(), 33u);
  for (UIParent* panel : panels) {
    ASSERT_NE(panel->GetRoot(), nullptr);
    EXPECT_EQ(panel->GetRoot()->getParent(), &Ui());
  }
  EXPECT_EQ(Ui().getParent(), m_scene);
  EXPECT_FALSE(Ui().IsAnyWindowOpen());
}

TEST_F(UILayerTest, TheFirstPopupOfAGameIsOneAndFreePopupsAreReused) {
  UIPopup* first = Ui().GetFreePopup();
  EXPECT_EQ(first->m_popupIndex, 1);
  EXPECT_TRUE(HasLine(TakeLines(), "No free popups, creating a new one: 0"));
  first->SetVisible(true);
  UIPopup* second = Ui().GetFreePopup();
  second->SetVisible(true);
  UIPopup* third = Ui().GetFreePopup();
  EXPECT_EQ(third->m_popupIndex, 3);
  EXPECT_EQ(Ui().GetFreePopup(), third);  // still hidden: handed out again
  second->SetVisible(false);
  EXPECT_EQ(Ui().GetFreePopup(), second);
  second->SetVisible(true);
  third->SetVisible(true);
  TakeLines();
  EXPECT_EQ(Ui().GetFreePopup()->m_popupIndex, 4);
  EXPECT_TRUE(HasLine(TakeLines(), "No free popups, creating a new one: 3"));
}

TEST_F(UILayerTest, AnAlertShowsOnceAModalPopupStopsTheClockAndItsCloseButtonFreesIt) {
  Ui().ShowAlertOnce("BabyBornTipPopup", "childBornTip", "");
  ASSERT_EQ(Ui().GetPopups().size(), 1u);
  UIPopup* alert = Ui().GetPopups().begin()->second.get();
  EXPECT_TRUE(alert->IsUIParentVisible());
  EXPECT_TRUE(alert->m_isModal);
  EXPECT_EQ(alert->m_popupID, "BabyBornTipPopup0");
  EXPECT_TRUE(Ui().IsModalWindowOpen());
  Ui().ShowAlertOnce("BabyBornTipPopup", "childBornTip", "");  // shown before: nothing
  EXPECT_EQ(Ui().GetPopups().size(), 1u);
  EXPECT_TRUE(Bundle().a_notesM->GetAlertsShown().at("BabyBornTipPopup"));

  // No hour passes under it; trying to run the clock shakes it.
  m_scene->infoGen.a_counter->m_isPaused = false;
  m_scene->infoGen.a_counter->m_gameSpeed = 72.0f;
  const long long before = Bundle().a_counter->uniCount;
  Step(30);
  EXPECT_EQ(Bundle().a_counter->uniCount, before);
  Ui().ShakeModalPopups();
  EXPECT_GT(alert->GetBackground()->getNumberOfRunningActions(), 0u);

  // Its close button frees it, and the clock runs again.
  engine::Node* closeBack = nullptr;
  for (engine::Node* child : alert->GetButtonLayout()->getChildren()) closeBack = child;
  ASSERT_NE(closeBack, nullptr);
  Step(20);  // the shake ends
  Click(ScreenMiddle(closeBack));
  EXPECT_FALSE(alert->IsUIParentVisible());
  EXPECT_EQ(alert->m_popupID, "");
  EXPECT_FALSE(Ui().IsModalWindowOpen());
  Step(30);
  EXPECT_GT(Bundle().a_counter->uniCount, before);

  // A hidden modal popup does not count.
  UIPopup* hidden = Ui().GetFreePopup();
  hidden->m_isModal = true;
  EXPECT_FALSE(Ui().IsModalWindowOpen());
}

TEST_F(UILayerTest, OpenedPanelsComeToTheFrontAndTheOrderNeverWrapsBelowThem) {
  Ui().m_summary->OpenSummary();
  Ui().m_search->OpenSearch(FirstMember());
  const int summary = Ui().m_summary->GetRoot()->getLocalZOrder();
  const int search = Ui().m_search->GetRoot()->getLocalZOrder();
  EXPECT_GT(search, summary);
  EXPECT_EQ(Ui().GetPanelOrder(), search);

  // The tooltip takes no order: it stands above every panel by its global z.
  Ui().m_tooltip->AttachTooltip("A tip", 0.0f, 0.0f, 1, 37);
  Ui().m_tooltip->Update();
  ASSERT_TRUE(Ui().m_tooltip->IsUIParentVisible());
  EXPECT_EQ(Ui().GetPanelOrder(), search);
  EXPECT_FLOAT_EQ(Ui().m_tooltip->GetRoot()->getGlobalZOrder(), UITooltip::kGlobalZ);

  // Thousands of openings later the open panels keep their order and the
  // next one opens above them all, below the layer's cursor.
  TakeLines();
  while (Ui().GetPanelOrder() < UI::kPanelOrderLimit) Ui().NextPanelOrder();
  Ui().m_aLayout->OpenActionLayout(0, FirstMember(), "");
  EXPECT_TRUE(HasLine(TakeLines(), "UI Priority too high! Resetting"));
  const int summaryAfter = Ui().m_summary->GetRoot()->getLocalZOrder();
  const int searchAfter = Ui().m_search->GetRoot()->getLocalZOrder();
  const int actions = Ui().m_aLayout->GetRoot()->getLocalZOrder();
  EXPECT_LT(summaryAfter, searchAfter);
  EXPECT_LT(searchAfter, actions);
  EXPECT_LE(actions, UI::kPanelOrderLimit);
}

// A question waits for its answer: a window the player opens or presses
// after it comes in front of every other window, but not of it. A lesson
// asks nothing and stacks as any window does: one opened or pressed after
// it comes in front, as in front of a plain message.
TEST_F(UILayerTest, QuestionsStayInFrontOfWhatComesForwardAfterThemAndLessonsStackAsAnyWindow) {
  Ui().m_birthday->OpenBirthday(FirstMember());
  UIPopup* question = Ui().GetFreePopup();
  question->CreateMessagePopup("Question", 1, true, "A question");
  question->m_isModal = 1;
  UIPopup* lesson = Ui().GetFreePopup();
  lesson->CreateMessagePopup("Lesson", 2, true, "A lesson");
  lesson->m_questID = 7;
  UIPopup* message = Ui().GetFreePopup();
  message->CreateMessagePopup("Message", 3, true, "A message");
  const auto z = [](const UIParent* window) { return window->GetRoot()->getLocalZOrder(); };

  Ui().m_stocks->OpenStocks("", 0);
  for (const UIParent* asking : std::vector<const UIParent*>{Ui().m_birthday, question}) {
    EXPECT_GT(z(asking), z(Ui().m_stocks));
  }
  for (const UIParent* telling : std::vector<const UIParent*>{lesson, message}) {
    EXPECT_LT(z(telling), z(Ui().m_stocks));
    EXPECT_GT(Ui().m_stocks->GetForwardOrder(), telling->GetForwardOrder());
  }
  // They keep their own order among themselves.
  EXPECT_LT(z(Ui().m_birthday), z(question));

  // A press on the stock market's frame brings it forward, under the questions still.
  const std::uint64_t opened = Ui().m_stocks->GetForwardOrder();
  Ui().m_stocks->GetRoot()->setPosition(300.0f, 600.0f);
  const engine::Rect frame = framefit::BoxIn(Ui().m_stocks->GetBackground(), nullptr);
  Press(engine::Vec2(frame.getMidX(), frame.getMaxY() - 4.0f));
  Release(engine::Vec2(frame.getMidX(), frame.getMaxY() - 4.0f));
  EXPECT_GT(Ui().m_stocks->GetForwardOrder(), opened);
  EXPECT_GT(z(question), z(Ui().m_stocks));
  EXPECT_GT(z(Ui().m_birthday), z(Ui().m_stocks));

  // Pressed, the lesson comes in front of the stock market again.
  lesson->GetRoot()->setPosition(1000.0f, 700.0f);
  const engine::Rect lessonFrame = framefit::BoxIn(lesson->GetBackground(), nullptr);
  Press(engine::Vec2(lessonFrame.getMidX(), lessonFrame.getMaxY() - 4.0f));
  Release(engine::Vec2(lessonFrame.getMidX(), lessonFrame.getMaxY() - 4.0f));
  EXPECT_GT(z(lesson), z(Ui().m_stocks));
  // Answered, a question no longer stands over what opens next.
  Ui().m_birthday->CloseUIParent();
  question->ClosePopup();
  Ui().m_search->OpenSearch(FirstMember());
  EXPECT_GT(z(Ui().m_search), z(Ui().m_stocks));
  EXPECT_GT(z(Ui().m_search), z(lesson));
}

TEST_F(UILayerTest, AfterANewGameNoListenerOfTheOldGameRemains) {
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  const std::vector<engine::EventListener*> oldGame = dispatcher->listenersInOrder(engine::Event::Type::MOUSE);
  ASSERT_FALSE(oldGame.empty());
  std::vector<engine::RefPtr<engine::EventListener>> kept(oldGame.begin(), oldGame.end());
  const std::size_t countOfAGame = dispatcher->getListenerCount();
  DropGame();
  engine::AutoreleasePool::getInstance().clear();
  ASSERT_TRUE(StartGame());
  m_runner->runScene(m_scene);
  Step(2);
  for (const auto& listener : kept) EXPECT_FALSE(listener->isRegistered());
  EXPECT_EQ(dispatcher->getListenerCount(), countOfAGame);
}

TEST_F(UILayerTest, StatementWindowsAreReplacedByTheirKeyAndFirmsAndStaffKeepTheirOwn) {
  const int person = FirstMember();
  Ui().OpenTimeChart(person);
  UIStatement* first = Ui().GetHoursStatement(person);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetKind(), UI::kStatementHours);
  engine::Node* firstRoot = first->GetRoot();
  firstRoot->retain();
  Ui().OpenTimeChart(person);
  EXPECT_NE(Ui().GetHoursStatement(person)->GetRoot(), firstRoot);
  EXPECT_EQ(firstRoot->getParent(), nullptr);  // the old window left the layer
  firstRoot->release();

  // Its close button deletes it.
  TakeLines();
  Click(ScreenMiddle(Ui().GetHoursStatement(person)->GetCloseButton()->a_back));
  EXPECT_EQ(Ui().GetHoursStatement(person), nullptr);
  EXPECT_TRUE(HasLine(TakeLines(), "Deleting hours statement for: " + std::to_string(person)));
  Ui().OpenTimeChart(987654);  // no such person: nothing
  EXPECT_EQ(Ui().GetHoursStatement(987654), nullptr);

  // A firm and a staff member of the same id have a window each.
  FirmStack firm;
  firm.a_firmID = 5;
  firm.a_firmName = "Eel & Sons";
  Bundle().a_firmM->m_firms[5] = firm;
  CharStack staff;
  staff.a_charID = 5;
  staff.a_name = {"Ada", "Reed"};
  Ui().OpenFirmIncomeStatement(5);
  Ui().OpenStaffExperienceChart(staff, IncomeSt());
  ASSERT_NE(Ui().GetFirmStatement(StatementOwner::Firm, 5), nullptr);
  ASSERT_NE(Ui().GetFirmStatement(StatementOwner::Staff, 5), nullptr);
  EXPECT_EQ(Ui().GetFirmStatementCount(), 2u);
  EXPECT_NE(Ui().GetFirmStatement(StatementOwner::Firm, 5)->GetTitle().find("Eel & Sons"), std::string::npos);
  Ui().OpenFirmIncomeStatement(6);  // no such firm
  EXPECT_EQ(Ui().GetFirmStatementCount(), 2u);

  // A hidden firm statement still counts as open; closing all deletes it and
  // the hours statements, and only hides the experience statements.
  Ui().GetFirmStatement(StatementOwner::Firm, 5)->SetVisible(false);
  Ui().GetFirmStatement(StatementOwner::Staff, 5)->SetVisible(false);
  EXPECT_TRUE(Ui().IsAnyWindowOpen());
  Ui().OpenTimeChart(person);
  Ui().OpenExperienceChart(person);
  Ui().CloseAllWindows();
  EXPECT_EQ(Ui().GetFirmStatementCount(), 0u);
  EXPECT_EQ(Ui().GetHoursStatement(person), nullptr);
  ASSERT_NE(Ui().GetExperienceStatement(person), nullptr);
  EXPECT_FALSE(Ui().GetExperienceStatement(person)->IsUIParentVisible());
  EXPECT_FALSE(Ui().IsAnyWindowOpen());
}

TEST_F(UILayerTest, TheHouseholdStatementOpensOnItsBooksAndClosesAtTheNextUpdate) {
  Ui().OpenHouseholdStatement(0);
  UIStatement* statement = Ui().GetHouseholdStatement();
  EXPECT_TRUE(statement->IsUIParentVisible());
  EXPECT_EQ(statement->GetKind(), UI::kStatementMoney);
  EXPECT_EQ(Bundle().a_questM->GetRequestedQuests().back(), kQuestHouseholdStatement);
  const std::size_t quests = Bundle().a_questM->GetRequestedQuests().size();
  Ui().OpenHouseholdStatement(0);  // open already: rebuilt, the quest again
  EXPECT_EQ(Bundle().a_questM->GetRequestedQuests().size(), quests + 1);
  TakeLines();
  Ui().OpenHouseholdStatement(7);
  EXPECT_TRUE(HasLine(TakeLines(), "ERROR: Statement type not set"));
  Ui().OpenHouseholdStatement(1);
  // Its close button asks; the next 96 ms update closes it.
  Click(ScreenMiddle(statement->GetCloseButton()->a_back));
  Step(8);
  EXPECT_FALSE(statement->IsUIParentVisible());
}

TEST_F(UILayerTest, OnlyTheLastPendingActionOfAFrameReachesThePanels) {
  People().m_selectedPerson = FirstMember();
  Ui().m_aLayout->OpenActionLayout(31, FirstMember(), "");
  PlayerAction first;
  first.a_actionSiteID = 17;
  PlayerAction second;
  second.a_actionSiteID = 31;
  Ui().SetPendingAction(first);
  Ui().SetPendingAction(second);
  EXPECT_TRUE(Ui().HasPendingAction());
  Ui().UpdateTimers();
  EXPECT_FALSE(Ui().HasPendingAction());
  EXPECT_EQ(Ui().m_aLayout->m_rebuildSiteID, 31);
  EXPECT_TRUE(Ui().m_dash->m_iconRefreshRequests.at(FirstMember()));
  Ui().m_aLayout->m_currentTab = "TabGeneralActions";
  engine::Node* stale = engine::Node::create();
  stale->setName("stale");
  Ui().m_aLayout->m_listLayout->addChild(stale);
  Ui().m_aLayout->Update();
  EXPECT_EQ(Ui().m_aLayout->m_listLayout->getChildByName("stale"), nullptr);  // the list was built anew
  EXPECT_EQ(Ui().m_aLayout->m_rebuildSiteID, 0);

  // Without a selected person the action is dropped.
  People().m_selectedPerson = 0;
  Ui().m_aLayout->RequestRebuild(0, 0);
  Ui().SetPendingAction(first);
  Ui().UpdateTimers();
  EXPECT_FALSE(Ui().HasPendingAction());
  EXPECT_EQ(Ui().m_aLayout->m_rebuildSiteID, 0);
}

TEST_F(UILayerTest, APendingBirthdayOfSomeoneGoneIsDropped) {
  People().m_pendingBirthdays = {987654};
  Step(70);  // the birthday check runs once a second
  EXPECT_TRUE(People().m_pendingBirthdays.empty());
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "ERROR: No person found with id"));
  EXPECT_FALSE(Ui().IsModalWindowOpen());
}

TEST_F(UILayerTest, TheSelectedPersonAndAPersonsHourReachTheDashboard) {
  const std::vector<int> members = People().GetPersonIDs();
  People().m_selectedPerson = members.back();
  Ui().RefreshForSelectedPerson();
  EXPECT_EQ(Ui().m_dash->m_shownPaction, members.back());
  Ui().m_dash->m_iconRefreshRequests.clear();
  Ui().RefreshPersonPanels(members.front());  // not the selected one: still its icon
  EXPECT_TRUE(Ui().m_dash->m_iconRefreshRequests.at(members.front()));
}

TEST_F(UILayerTest, PanelsDragByTheirBackgroundButNotPastTheWindowsEdge) {
  UISummary& summary = *Ui().m_summary;
  summary.OpenSummary();
  engine::Node* root = summary.GetRoot();
  const engine::Vec2 start = root->getPosition();
  const engine::Vec2 grip = start + engine::Vec2(0.0f, -100.0f);  // on the background
  EXPECT_TRUE(Ui().IsPointOverInterface(grip));
  EXPECT_FALSE(Ui().IsPointOverInterface(engine::Vec2(5.0f, 5.0f)));
  Press(grip);
  EXPECT_EQ(summary.GetDragAnchor(), grip);
  Move(grip + engine::Vec2(-50.0f, 0.0f));
  EXPECT_EQ(root->getPosition(), start + engine::Vec2(-50.0f, 0.0f));
  // Off the background the drag goes on until the release.
  const engine::Vec2 far(100.0f, 150.0f);
  Move(far);
  EXPECT_EQ(root->getPosition(), start + (far - grip));
  Release(far);
  EXPECT_EQ(summary.GetDragAnchor(), engine::Vec2(-1.0f, -1.0f));
  const engine::Vec2 rest = root->getPosition();
  Move(engine::Vec2(200.0f, 200.0f));
  EXPECT_EQ(root->getPosition(), rest);

  // Within 5 % of the left edge (64 pixels) a step toward it is refused and a
  // step away from it moves the panel.
  root->setPosition(200.0f, 600.0f);
  const engine::Vec2 edgeGrip(40.0f, 500.0f);
  ASSERT_TRUE(Ui().IsPointOverInterface(edgeGrip));
  Press(edgeGrip);
  Move(engine::Vec2(30.0f, 500.0f));
  EXPECT_EQ(root->getPosition(), engine::Vec2(200.0f, 600.0f));
  Move(engine::Vec2(50.0f, 500.0f));
  EXPECT_EQ(root->getPosition(), engine::Vec2(210.0f, 600.0f));
  Release(engine::Vec2(50.0f, 500.0f));
}

TEST_F(UILayerTest, PressingABackgroundBringsItsPanelToTheFrontAndClosingForgetsTheDrag) {
  Ui().m_summary->OpenSummary();
  Ui().m_search->OpenSearch(FirstMember());
  // Move the search panel away so the summary's background is free to press.
  Ui().m_search->GetRoot()->setPosition(900.0f, 700.0f);
  const engine::Vec2 grip = Ui().m_summary->GetRoot()->getPosition() + engine::Vec2(-200.0f, -100.0f);
  Press(grip);
  EXPECT_GT(Ui().m_summary->GetRoot()->getLocalZOrder(), Ui().m_search->GetRoot()->getLocalZOrder());
  // The close button's own handler leaves the anchor; CloseUIParent resets it.
  Ui().m_summary->CloseUIParent();
  EXPECT_EQ(Ui().m_summary->GetDragAnchor(), engine::Vec2(-1.0f, -1.0f));
  EXPECT_FALSE(Ui().m_summary->IsUIParentVisible());
}

TEST_F(UILayerTest, FadingStartsOneFadeAndFadingBackStopsIt) {
  UISummary& summary = *Ui().m_summary;
  summary.FadeWindow(true);  // hidden: nothing
  EXPECT_EQ(summary.GetRoot()->getNumberOfRunningActions(), 0u);
  summary.OpenSummary();
  Ui().FadeAllWindows(true);
  Ui().FadeAllWindows(true);
  EXPECT_EQ(summary.GetRoot()->getNumberOfRunningActions(), 1u);
  EXPECT_NE(summary.GetRoot()->getActionByTag(UIParent::kFadeOutTag), nullptr);
  Ui().FadeAllWindows(false);
  EXPECT_EQ(summary.GetRoot()->getActionByTag(UIParent::kFadeOutTag), nullptr);
  EXPECT_NE(summary.GetRoot()->getActionByTag(UIParent::kFadeInTag), nullptr);
}

// A tip of the top bar hangs below the bar, over none of its other figures.
TEST_F(UILayerTest, ATipOfTheTopBarHangsBelowTheBar) {
  UITooltip& tooltip = *Ui().m_tooltip;
  const UIParent& bar = *Ui().m_topDash;
  ASSERT_TRUE(bar.IsUIParentVisible() && bar.GetBackground());
  const engine::Rect barBox = bar.GetBackground()->getBoundingBox();
  const engine::Vec2 low = bar.GetBackground()->getParent()->convertToWorldSpace(barBox.origin);
  const engine::Vec2 high = bar.GetBackground()->getParent()->convertToWorldSpace(
      engine::Vec2(barBox.getMaxX(), barBox.getMaxY()));
  // Near the bar's top edge: 32 pixels below the pointer would still be on the bar.
  PutMouseAt(engine::Vec2((low.x + high.x) * 0.5f, high.y - 4.0f));
  tooltip.AttachTooltip("Growth of the economy", 0.0f, 0.0f, 1, 37);
  tooltip.Update();
  ASSERT_TRUE(tooltip.IsUIParentVisible());
  EXPECT_LE(tooltip.GetRoot()->getPositionY(), low.y);  // the frame's top
}

// A tip of a window stands beside the window, over none of its rows and buttons.
TEST_F(UILayerTest, ATipOfAWindowStandsBesideIt) {
  UIParent& sheet = *Ui().m_character;
  Ui().m_character->OpenCharacter(FirstMember());
  Step(2);
  ASSERT_TRUE(sheet.IsUIParentVisible() && sheet.GetBackground());
  const engine::Rect frame = framefit::BoxIn(sheet.GetBackground(), nullptr);
  UITooltip& tooltip = *Ui().m_tooltip;
  for (const engine::Vec2& at : {engine::Vec2(frame.getMidX(), frame.getMidY()),
                                 engine::Vec2(frame.getMinX() + 5.0f, frame.getMaxY() - 5.0f)}) {
    PutMouseAt(at);
    tooltip.AttachTooltip("A line of the sheet, told at some length so that its frame is wide", 0.0f, 0.0f, 1, 37);
    tooltip.Update();
    ASSERT_TRUE(tooltip.IsUIParentVisible());
    const engine::Rect tip = framefit::BoxIn(tooltip.GetBackground(), nullptr);
    const bool apart = tip.getMaxX() <= frame.getMinX() || frame.getMaxX() <= tip.getMinX();
    EXPECT_TRUE(apart) << tip.getMinX() << ".." << tip.getMaxX() << " / " << frame.getMinX() << ".." << frame.getMaxX();
    EXPECT_GE(tip.getMinX(), 0.0f);
    EXPECT_LE(tip.getMaxX(), kW);
    tooltip.HideTooltip();
  }
}

// What a tip's marks look like in its frame; the words stay the builders'.
TEST(TooltipFace, SectionTitlesSharesAndSeparatorsReadAsTheirOwnForm) {
  const struct {
    const char* text;
    const char* face;
  } cases[] = {
      {"[Uses]\n Fresh-caught eel {50%}  x2\n", "@GREY@Uses@@\n Fresh-caught eel (50%)  x2\n"},
      {"A tip\n------------\nThe next entry", "A tip\n\nThe next entry"},
      {"@RED@Too soon@@\n------------\n", "@RED@Too soon@@\n\n"},
      {"Keeps {PLACE} and {} and 50%} as they are", "Keeps {PLACE} and {} and 50%} as they are"},
      {"@BLUE@+++@@ and a minus -3", "@BLUE@+++@@ and a minus -3"},
      {"[Not a title] but a sentence", "[Not a title] but a sentence"},
      {"{12.5%}", "(12.5%)"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(UITooltip::TipFace(c.text), c.face) << c.text;
}

TEST_F(UILayerTest, TheTooltipShowsAfterItsDelayInsideTheWindowAndGoesOnAMoveOrARelease) {
  UITooltip& tooltip = *Ui().m_tooltip;
  // Over the map, right of the member's panel.
  PutMouseAt(engine::Vec2(640.0f, 400.0f));
  tooltip.AttachTooltip("@BLUE@Eel@@ smokehouse", 0.0f, 0.0f, 3, 37);
  tooltip.Update();
  tooltip.Update();
  EXPECT_FALSE(tooltip.IsUIParentVisible());
  tooltip.Update();
  ASSERT_TRUE(tooltip.IsUIParentVisible());
  // Centred 32 pixels below the mouse.
  EXPECT_EQ(tooltip.GetRoot()->getPosition(), engine::Vec2(640.0f, 368.0f));
  const engine::Size frame = tooltip.GetBackground()->getContentSize();
  EXPECT_GT(frame.width, 0.0f);

  // A move of up to 10 pixels keeps it; more takes it away.
  Move(engine::Vec2(645.0f, 405.0f));
  EXPECT_TRUE(tooltip.IsUIParentVisible());
  Move(engine::Vec2(660.0f, 400.0f));
  EXPECT_FALSE(tooltip.IsUIParentVisible());

  // Near the right edge and the bottom it is pulled inside the window.
  PutMouseAt(engine::Vec2(1275.0f, 5.0f));
  tooltip.AttachTooltip("A tip near the corner of the window", 0.0f, 0.0f, 1, 37);
  tooltip.Update();
  const engine::Vec2 corner = tooltip.GetRoot()->getPosition();
  const engine::Size shown = tooltip.GetBackground()->getContentSize();
  EXPECT_FLOAT_EQ(corner.x, kW - shown.width / 2.0f);
  EXPECT_FLOAT_EQ(corner.y, shown.height);
  Events().injectMouseUp(Button::BUTTON_LEFT, 1275.0f, 5.0f);  // any release hides it
  Step();
  EXPECT_FALSE(tooltip.IsUIParentVisible());
  EXPECT_EQ(tooltip.GetText(), "");

  // With offset (1, 0) the frame hangs to the right of the mouse (over the map, where no window is).
  PutMouseAt(engine::Vec2(640.0f, 400.0f));
  tooltip.AttachTooltip("Right", 1.0f, 0.0f, 1, 37);
  tooltip.Update();
  const float width = tooltip.GetBackground()->getContentSize().width;
  EXPECT_FLOAT_EQ(tooltip.GetRoot()->getPosition().x, 640.0f + 32.0f + width / 2.0f);
  tooltip.HideTooltip();

  // A delay of 0 never shows; neither does a tooltip switched off.
  TakeLines();
  tooltip.AttachTooltip("Never", 0.0f, 0.0f, 0, 37);
  EXPECT_TRUE(HasLine(TakeLines(), "WARNING: Setting tooltip delay to zero means it won't show up: Never"));
  tooltip.Update();
  EXPECT_FALSE(tooltip.IsUIParentVisible());
  m_options.a_disableTooltip = true;
  tooltip.AttachTooltip("Off", 0.0f, 0.0f, 1, 37);
  tooltip.Update();
  EXPECT_FALSE(tooltip.IsUIParentVisible());
  m_options.a_disableTooltip = false;
  m_options.a_tooltipTimer = 4;
  tooltip.AttachTooltip("Default", 0.0f, 0.0f, -1, 37);
  EXPECT_EQ(tooltip.GetDelayCount(), 4);
}

// Rows made by the dozen make their tips only when one is hovered.
TEST_F(UILayerTest, ATipMadeOnHoverIsMadeThenAndNotBefore) {
  UISummary& summary = *Ui().m_summary;
  summary.OpenSummary();
  engine::Node* back = summary.GetCloseButton()->a_back;
  int made = 0;
  m_factory.CreateTooltipListener(back, &Ui(), [&made] {
    ++made;
    return std::string("Made when hovered.");
  });
  EXPECT_EQ(made, 0);
  Move(ScreenMiddle(back));
  EXPECT_GE(made, 1);
  EXPECT_EQ(Ui().m_tooltip->GetText(), "Made when hovered.");
}

TEST_F(UILayerTest, AHoveredButtonAsksForItsTooltipAndItShowsOnceTheMouseRests) {
  UISummary& summary = *Ui().m_summary;
  summary.OpenSummary();
  engine::Node* back = summary.GetCloseButton()->a_back;
  m_factory.CreateTooltipListener(back, &Ui(), "Closes the summary.");
  Move(ScreenMiddle(back));
  EXPECT_EQ(Ui().m_tooltip->GetText(), "Closes the summary.");
  Step(60);  // the 96 ms updates count the options' ten updates down
  EXPECT_TRUE(Ui().m_tooltip->IsUIParentVisible());
}

// A window over a widget hides what the pointer is on: the widget's tip is
// not asked for there, nor shown when a window comes over it while the tip
// waits for the mouse to rest; uncovered, it shows as ever.
TEST_F(UILayerTest, AWidgetAnotherWindowCoversAtThePointerGetsNoTip) {
  UISearch& search = *Ui().m_search;
  search.OpenSearch(FirstMember(), "");
  Step(2);  // the layer fits the window's frame and keeps it on the screen
  engine::Node* close = search.GetCloseButton()->a_back;
  const engine::Vec2 at = ScreenMiddle(close);
  const std::string tip = "Closes the search.";
  m_factory.CreateTooltipListener(close, &Ui(), tip);
  UITooltip& tooltip = *Ui().m_tooltip;
  Move(at);
  ASSERT_EQ(tooltip.GetText(), tip);

  // The summary opens over it, its frame under the pointer.
  UISummary& summary = *Ui().m_summary;
  summary.OpenSummary();
  Step(2);  // its frame fitted to its rows before it is moved
  auto frame = [&summary] { return framefit::BoxIn(summary.GetBackground(), nullptr); };
  summary.GetRoot()->setPosition(summary.GetRoot()->getPosition() + at - engine::Vec2(20.0f, 20.0f) - frame().origin);
  Step(2);
  ASSERT_TRUE(search.IsUIParentVisible());
  ASSERT_TRUE(frame().containsPoint(at));
  Step(60);  // longer than the tip's delay
  EXPECT_FALSE(tooltip.IsUIParentVisible());
  EXPECT_EQ(tooltip.GetText(), "");
  // Asked for under the window, as a hover that takes no latch asks, it is refused.
  tooltip.AttachTooltip(tip, 0.0f, 0.0f, 1, UIFactory::kTooltipWrap, close);
  EXPECT_EQ(tooltip.GetText(), "");

  // The summary moved off it: the tip is asked for and shows.
  summary.GetRoot()->setPosition(summary.GetRoot()->getPosition() - engine::Vec2(frame().getMaxX() - at.x + 20.0f, 0.0f));
  Step(2);
  ASSERT_FALSE(frame().containsPoint(at));
  Move(at + engine::Vec2(1.0f, 0.0f));
  EXPECT_EQ(tooltip.GetText(), tip);
  Step(60);
  EXPECT_TRUE(tooltip.IsUIParentVisible());
}

// A tip asked for by a widget whose window closed while the mouse rested is not shown.
TEST_F(UILayerTest, TheTipOfAWidgetWhoseWindowClosedIsNotShown) {
  UISummary& summary = *Ui().m_summary;
  summary.OpenSummary();
  engine::Node* close = summary.GetCloseButton()->a_back;
  m_factory.CreateTooltipListener(close, &Ui(), "Closes the summary.");
  Move(ScreenMiddle(close));
  ASSERT_FALSE(Ui().m_tooltip->GetText().empty());
  summary.SetVisible(false);
  Step(60);
  EXPECT_FALSE(Ui().m_tooltip->IsUIParentVisible());
}

}  // namespace
