// A member's action panel in a running game: the easing of its numbers, the
// queue of at most four with the "more" marker, the grid of six shortcuts a
// row, the needs bars in two columns, the cancelling of queued actions, the
// purchase shortcuts, the quick sites and the items row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <string>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/ActionM.h"
#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "finance/PFM.h"
#include "people/Person.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "tests/support/PlayerCandidates.h"
#include "tests/support/ShippedIds.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/AnimM.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UIButton.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAutoPlay.h"
#include "ui/panels/UIPaction.h"
#include "scene/InputM.h"
#include "world/MapM.h"
#include "scene/MyCam.h"

namespace {

// ---- The numbers and grids, without a game ----

TEST(PactionNumbersTest, AnEasedNumberClosesFortyPercentOfItsGapAndTakesTheLastStepWhole) {
  struct Case {
    long long from, to;
    std::vector<long long> steps;
  };
  const std::vector<Case> cases = {
      {0, 1000, {400, 640, 784, 870, 922}},
      {600, 610, {604, 606, 607, 608, 610}},
      {1000, 0, {600, 360, 216, 130, 78}},  // wages restarting count down
      {5, 7, {7}},
      {7, 7, {7}},
  };
  for (const Case& c : cases) {
    long long shown = c.from;
    for (long long expected : c.steps) {
      shown = UIPaction::EaseStep(shown, c.to);
      EXPECT_EQ(shown, expected) << c.from << " -> " << c.to;
    }
  }
}

TEST(PactionNumbersTest, ShortcutsFillRowsOfSixAndNeedsRowsOfTwo) {
  for (const float s : {1.0f, 2.0f / 3.0f}) {
    SCOPED_TRACE(s);
    engine::Vec2 cursor;
    std::vector<engine::Vec2> places;
    for (int i = 0; i < 7; ++i) {
      places.push_back(cursor);
      UIPaction::AdvanceShortcutCursor(cursor, s);
    }
    const float step = std::trunc(65.0f * s);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(places[i].x, step * static_cast<float>(i)) << i;
    EXPECT_FLOAT_EQ(places[6].x, 0.0f);
    EXPECT_FLOAT_EQ(places[6].y, -65.0f * s);

    cursor = engine::Vec2();
    places.clear();
    for (int i = 0; i < 5; ++i) {
      places.push_back(cursor);
      UIPaction::AdvanceNeedCursor(cursor, s);
    }
    const float column = std::trunc(195.0f * s);
    const std::vector<engine::Vec2> expected = {{0.0f, 0.0f},           {column, 0.0f},
                                                {0.0f, -32.5f * s},     {column, -32.5f * s},
                                                {0.0f, -65.0f * s}};
    for (int i = 0; i < 5; ++i) {
      EXPECT_FLOAT_EQ(places[i].x, expected[i].x) << i;
      EXPECT_FLOAT_EQ(places[i].y, expected[i].y) << i;
    }
  }
}

TEST(PactionNumbersTest, MoreThanSixItemsSqueezeIntoTheWidthOfSix) {
  EXPECT_FLOAT_EQ(UIPaction::ItemStep(1, 1.0f), 65.0f);
  EXPECT_FLOAT_EQ(UIPaction::ItemStep(6, 1.0f), 65.0f);
  EXPECT_FLOAT_EQ(UIPaction::ItemStep(8, 1.0f), 5.0f / 7.0f * 65.0f);
  EXPECT_FLOAT_EQ(UIPaction::ItemStep(8, 1.0f) * 7.0f, 5.0f * 65.0f);  // the last ends where the sixth would
}

// ---- In a running game ----

class PactionTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    m_member = People().GetPerson(FirstMember(), true);
    ASSERT_TRUE(m_member);
    Ui().m_dash->SelectPerson(m_member->m_objectID);
    Step();
  }
  UIPaction& Panel() { return *Ui().m_dash->FindPaction(m_member->m_objectID); }
  float Scale() const { return m_options.a_uiScale; }
  // An hour of eating at home, queued as the actions panel queues it.
  int Queue(int record = 70131, const std::string& type = kActionGen) {
    PlayerAction action = People().m_actionFact->MakePlayerAction(record, -1, 0, 0, 3, type);
    return m_member->m_actionM.AddAction(action, true);
  }
  void Rebuild() {
    Ui().m_dash->QueuePactionRefresh(m_member->m_objectID);
    Ui().m_dash->Update();
  }
  void RightClick(const engine::Vec2& at) {
    Events().injectMouseMove(at.x, at.y);
    Events().injectMouseDown(Button::BUTTON_RIGHT, at.x, at.y);
    Step();
    Events().injectMouseUp(Button::BUTTON_RIGHT, at.x, at.y);
    Step();
  }
  bool HasNote(const std::string& text) {
    for (const NoteStack& note : Ui().m_topDash->GetNotes()) {
      if (note.a_noteString == text) return true;
    }
    return false;
  }
  // The player's shortcut to soap at the first general store.
  ShortcutStack AddSoapShortcut(int id, int amount) {
    const std::vector<int> stores = Bundle().a_mapM->m_mapSites.GetSiteIDsOfType(kGeneralStore);
    ShortcutStack soap;
    soap.a_shortcutID = id;
    soap.a_shortcutSiteID = stores.empty() ? 0 : stores.front();
    soap.a_shortcutItemObjInfoID = kSoap;
    soap.a_shortcutAmt = amount;
    soap.a_shortcutActionType = kActionPersonBuy;
    m_member->m_shortcuts[id] = soap;
    return soap;
  }
  std::shared_ptr<Person> m_member;
};

TEST_F(PactionTest, SelectingAMemberShowsItsPanelWithItsNeedsInTwoColumns) {
  ASSERT_TRUE(Panel().IsUIParentVisible());
  EXPECT_EQ(Panel().GetPerson(), m_member);
  const std::map<int, float> needs = m_member->m_needs.GetNeedValues();
  ASSERT_FALSE(needs.empty());
  EXPECT_EQ(Panel().GetNeedBars().size(), needs.size());
  EXPECT_EQ(Panel().GetNeedLabels().size(), needs.size());
  // The first bar in the left column, the second in the right one.
  const auto first = Panel().GetNeedBars().begin();
  const float left = first->second->getPosition().x;
  if (needs.size() >= 2) {
    EXPECT_FLOAT_EQ(std::next(first)->second->getPosition().x - left, std::trunc(195.0f * Scale()));
  }
  // The name with the age, and the four sheet buttons.
  ASSERT_NE(Panel().GetNameLabel(), nullptr);
  EXPECT_NE(Panel().GetNameLabel()->getString().find(m_member->m_charStack.GetFullName() + ", "), std::string::npos);
  EXPECT_EQ(Panel().GetSheetButtons().size(), 4u);
  // Every other member's panel is hidden.
  for (UIPaction* other : Ui().m_dash->GetPactions()) {
    if (other != &Panel()) {
      EXPECT_FALSE(other->IsUIParentVisible());
    }
  }
}

// The header at the interface scales of a 1280 x 720 and a 1920 x 1080
// window: the sheet buttons stand 243.75 units right of the name's start and
// the frame widens to hold them; a name with its age wider than 240 units
// shrinks to them, a shorter one keeps the size every label has.
class PactionHeaderTest : public PactionTest, public testing::WithParamInterface<float> {
 protected:
  void BeforeStart() override { m_options.a_uiScale = GetParam(); }
};

TEST_P(PactionHeaderTest, TheNameEndsBeforeTheSheetButtonsWhichStandInsideTheFrame) {
  struct Case {
    const char* first;
    const char* last;
    bool shrinks;
  };
  const Case cases[] = {
      {"Livborg", "Tangskar", false},
      {"Wilhelmina-Rosalind", "Brookwellingham-Thornsworthington", true},
  };
  const float s = Scale();
  engine::Node* back = Panel().GetBackground();
  // The frame's picture is centred on the panel's root.
  const float pictureLeft = back->getParent()->convertToWorldSpace(engine::Vec2()).x -
                            Panel().GetBaseBackSize().width * 0.5f * back->getScaleX();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    m_member->m_charStack.a_name = {c.first, c.last};
    m_member->m_charStack.a_ageMonths = 34 * 12;
    Panel().OpenPaction(m_member->m_objectID);
    Step();
    engine::Label* name = Panel().GetNameLabel();
    ASSERT_NE(name, nullptr);
    const float halfWidth = name->getContentSize().width * 0.5f;
    ASSERT_EQ(halfWidth > 240.0f, c.shrinks) << name->getString() << " is " << halfWidth << " units at half size";
    EXPECT_FLOAT_EQ(name->getScale(), s * 0.5f * std::min(1.0f, 240.0f / halfWidth));
    const std::vector<std::shared_ptr<UIButton>> buttons = Panel().GetSheetButtons();
    ASSERT_EQ(buttons.size(), 4u);
    const engine::Vec2 header = name->getParent()->convertToWorldSpace(engine::Vec2());
    const engine::Rect first = framefit::BoxIn(buttons.front()->a_back, nullptr);
    const engine::Rect last = framefit::BoxIn(buttons.back()->a_back, nullptr);
    const engine::Rect frame = framefit::BoxIn(back, nullptr);
    EXPECT_NEAR(first.getMinX() - header.x, 243.75f * s, 0.01f);
    EXPECT_LE(framefit::BoxIn(name, nullptr).getMaxX(), first.getMinX());
    // The frame keeps its left edge and stands at least as far right of the last button as left of the name.
    EXPECT_NEAR(frame.getMinX(), pictureLeft, 0.01f);
    EXPECT_GE(frame.getMaxX() - last.getMaxX(), header.x - frame.getMinX() - 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PactionHeaderTest, testing::Values(720.0f / 1080.0f, 1.0f));

// The panel as the game's start drew it, before any refresh of its own.
class PactionAtStartTest : public LayerTest {};

TEST_F(PactionAtStartTest, ThePanelShowsTheItemsAndStatusesTheMemberStartsWith) {
  ASSERT_EQ(People().m_selectedPerson, FirstMember());
  UIPaction& panel = *Ui().m_dash->FindPaction(FirstMember());
  ASSERT_TRUE(panel.IsUIParentVisible());
  const std::shared_ptr<Person> first = People().GetPerson(FirstMember());
  ASSERT_FALSE(first->m_stockpile.m_assets.empty());
  ASSERT_FALSE(first->m_experience.m_statuses.empty());
  EXPECT_EQ(panel.GetItemButtons().size(), first->m_stockpile.m_assets.size());
  EXPECT_EQ(panel.GetStatusIcons().size(), first->m_experience.m_statuses.size());
}

TEST_F(PactionTest, TheQueueShowsFourActionsAndAMarkerForTheRest) {
  struct Case {
    int queued;
    bool marker;
  };
  for (const Case c : {Case{0, false}, Case{4, false}, Case{5, true}, Case{7, true}}) {
    SCOPED_TRACE(c.queued);
    m_member->m_actionM.ClearActions();
    for (int i = 0; i < c.queued; ++i) Queue();
    Rebuild();
    ASSERT_EQ(Panel().GetActionButtons().size(), static_cast<std::size_t>(c.queued));
    EXPECT_EQ(Panel().GetManyActionsButton()->a_back->isVisible(), c.marker);
    int shown = 0;
    for (const PlayerAction& action : m_member->m_actionM.m_actions) {
      const std::shared_ptr<UIButton> button = Panel().GetActionButtons().at(action.a_actionID);
      if (shown < 4) {
        EXPECT_TRUE(button->a_back->isVisible());
        EXPECT_FLOAT_EQ(button->a_back->getPosition().x,
                        65.0f * Scale() + static_cast<float>(shown) * std::trunc(65.0f * Scale()));
      } else {
        EXPECT_FALSE(button->a_back->isVisible());
      }
      ++shown;
    }
    // The flying icon aims at the last queued action's place, and at the marker from the fifth on.
    engine::Node* marker = Panel().GetManyActionsButton()->a_back;
    const engine::Vec2 base = marker->convertToWorldSpace(marker->getAnchorPointInPoints());
    const float back = static_cast<float>(std::min(c.queued, 5) - 5) * 65.0f * Scale();
    EXPECT_NEAR(Panel().GetNextActionSlotPos().x, base.x + back, 0.01f);
  }
}

// A month of the household's everyday life (walks, meals, shopping), the
// member's panel refreshed as the game refreshes it: every time its queue
// shows is the hours its action has left, never below none, a walk's with
// its tilde.
TEST_F(PactionTest, TheQueuesHoursFollowItsActionsAndNeverGoBelowNone) {
  Bundle().a_optionsData->a_noPause = true;
  for (int id : People().GetPersonIDs()) player_candidates::SetUpEveryday(Bundle(), id);
  XMLSheets& sheets = *Bundle().a_xmlSheets;
  int checked = 0;
  bool walked = false;
  bool shopped = false;
  for (int hour = 0; hour < 728; ++hour) {
    Session().RunTick();
    Rebuild();
    for (const PlayerAction& action : m_member->m_actionM.m_actions) {
      const auto button = Panel().GetActionButtons().find(action.a_actionID);
      if (button == Panel().GetActionButtons().end() || !button->second->a_label) continue;
      const bool walk = action.a_actionType == kActionMove;
      const std::string left = sheets.FormatDuration(std::max(0, action.a_actionTicks - action.a_actionPassTicks), false);
      ASSERT_EQ(button->second->a_label->getString(), (walk ? "~" : "") + left) << "hour " << hour;
      ++checked;
      walked = walked || walk;
      shopped = shopped || action.a_actionType == "ActionPersonBuy";
    }
  }
  EXPECT_GT(checked, 0);
  EXPECT_TRUE(walked);
  EXPECT_TRUE(shopped);
}

TEST_F(PactionTest, ATimerShowsTheHoursLeftAndATravelStartsWithATilde) {
  const int eat = Queue();
  PlayerAction travel = People().m_actionFact->MakePlayerAction(70131, -1, 0, 0, 2, kActionMove);
  travel.a_actionPassTicks = 5;  // past its end: never below nothing
  const int move = m_member->m_actionM.AddAction(travel, true);
  Rebuild();
  XMLSheets& sheets = *Bundle().a_xmlSheets;
  EXPECT_EQ(Panel().GetActionButtons().at(eat)->a_label->getString(), sheets.FormatDuration(3, false));
  EXPECT_EQ(Panel().GetActionButtons().at(move)->a_label->getString(), "~" + sheets.FormatDuration(0, false));
  // Each time left stands on a pale plate that holds the whole text, above the icon and under the text.
  for (int id : {eat, move}) {
    const UIButton& button = *Panel().GetActionButtons().at(id);
    const auto* plate =
        dynamic_cast<const engine::DrawNode*>(button.a_back->getChildByName(UIPaction::kTimerPlateName));
    ASSERT_NE(plate, nullptr) << id;
    ASSERT_EQ(plate->getPrimitives().size(), 1u) << id;
    const std::vector<engine::Vec2>& corners = plate->getPrimitives().front().points;
    const engine::Label* label = button.a_label;
    const engine::Vec2 low = label->getPosition() - engine::Vec2(label->getContentSize().width * label->getScaleX() *
                                                                     label->getAnchorPoint().x,
                                                                 label->getContentSize().height * label->getScaleY() *
                                                                     label->getAnchorPoint().y);
    float minX = corners.front().x;
    float maxX = corners.front().x;
    for (const engine::Vec2& corner : corners) {
      minX = std::min(minX, corner.x);
      maxX = std::max(maxX, corner.x);
    }
    EXPECT_LE(minX, low.x) << id;
    EXPECT_GE(maxX, low.x + label->getContentSize().width * label->getScaleX()) << id;
    EXPECT_GT(plate->getPrimitives().front().color.r, 0.9f) << id;  // pale under dark text
    EXPECT_GT(label->getLocalZOrder(), plate->getLocalZOrder()) << id;
  }
}

TEST_F(PactionTest, TheTravelBadgeShowsOnlyWhenAnotherModeIsUsed) {
  // At the start a member travels as chosen: no badge over the travel icon.
  ASSERT_NE(Panel().GetTravelIcon(), nullptr);
  EXPECT_FALSE(Panel().GetTravelIcon()->isVisible());
}

TEST_F(PactionTest, ARightClickOnAQueuedActionCancelsItTheFrontOneToo) {
  const int front = Queue();
  const int second = Queue();
  Rebuild();
  RightClick(ScreenMiddle(Panel().GetActionButtons().at(front)->a_back));
  ASSERT_EQ(m_member->m_actionM.m_actions.size(), 1u);
  EXPECT_EQ(m_member->m_actionM.m_actions.front().a_actionID, second);
  // The row follows at the dashboard's next update.
  Ui().m_dash->Update();
  EXPECT_EQ(Panel().GetActionButtons().count(front), 0u);
  // An action gone already: nothing happens.
  EXPECT_FALSE(Panel().CancelAction(front, false));
  // One its data keep: an error note, and it stays.
  EXPECT_FALSE(Panel().CancelAction(second, true));
  EXPECT_EQ(m_member->m_actionM.m_actions.size(), 1u);
  EXPECT_TRUE(HasNote(Bundle().a_xmlSheets->Translate("cannotCancel")));
}

TEST_F(PactionTest, ALeftClickOnAnActionWithoutASiteCentresTheCameraOnThePerson) {
  const int eat = Queue();
  Rebuild();
  Click(ScreenMiddle(Panel().GetActionButtons().at(eat)->a_back));
  const v2i tile = m_member->m_pos;
  const engine::Vec2 expected(static_cast<float>(tile.x) * 50.0f + (tile.y % 2 != 0 ? 25.0f : 0.0f),
                              static_cast<float>(tile.y) * 39.0f);
  EXPECT_FLOAT_EQ(Bundle().a_myCam->m_targetPosition.x, expected.x);
  EXPECT_FLOAT_EQ(Bundle().a_myCam->m_targetPosition.y, expected.y);
}

TEST_F(PactionTest, APurchaseShortcutQueuesItsPurchaseOrReportsItsFirstProblem) {
  const ShortcutStack soap = AddSoapShortcut(9001, 2);
  ASSERT_GT(soap.a_shortcutSiteID, 0);
  Rebuild();
  ASSERT_EQ(Panel().GetQuickBuyButtons().count(9001), 1u);
  m_member->m_actionM.ClearActions();
  Click(ScreenMiddle(Panel().GetQuickBuyButtons().at(9001)->a_back));
  ASSERT_EQ(m_member->m_actionM.m_actions.size(), 1u);
  EXPECT_EQ(m_member->m_actionM.m_actions.front().a_actionType, kActionPersonBuy);

  // Without the money: the first reason goes to the top bar and nothing is queued.
  Bundle().a_pfm->m_cashAmtCents = 0;
  m_member->m_actionM.ClearActions();
  EXPECT_FALSE(Panel().UseShortcut(soap, nullptr));
  EXPECT_TRUE(m_member->m_actionM.m_actions.empty());

  // A right click removes it, and its button goes with it.
  Rebuild();
  RightClick(ScreenMiddle(Panel().GetQuickBuyButtons().at(9001)->a_back));
  EXPECT_EQ(m_member->m_shortcuts.count(9001), 0u);
  EXPECT_EQ(Panel().GetQuickBuyButtons().count(9001), 0u);
}

TEST_F(PactionTest, HoveringAShortcutAtTheMapsFirstTilePointsAtIt) {
  const ShortcutStack soap = AddSoapShortcut(9002, 1);
  ASSERT_GT(soap.a_shortcutSiteID, 0);
  Bundle().a_mapM->m_mapSites.m_sites.at(soap.a_shortcutSiteID).a_siteIntPos = 0;
  Rebuild();
  InputM& input = *Bundle().a_inputM;
  ASSERT_NE(input.m_tilePointer, nullptr);
  input.PointOutlineAtTile(0);
  const engine::Vec2 firstTile = input.m_tilePointer->getPosition();
  input.m_tilePointer->setPosition(engine::Vec2(-999.0f, -999.0f));
  Move(ScreenMiddle(Panel().GetQuickBuyButtons().at(9002)->a_back));
  EXPECT_EQ(input.m_tilePointer->getPosition(), firstTile);
}

// A quick site shows its place on the map: the other windows fade so the map
// shows, the member's panel holding the button stays readable, before and after
// the click that opens the place.
TEST_F(PactionTest, HoveringAQuickSiteFadesTheOtherWindowsButNotTheMembersPanel) {
  const int site = Bundle().a_mapM->m_mapSites.m_sites.begin()->first;
  ASSERT_TRUE(Panel().AddQuickSite(site));
  Rebuild();
  engine::Node* back = Panel().GetQuickSiteButtons().at(site)->a_back;
  const engine::Vec2 at = ScreenMiddle(back);
  ASSERT_FALSE(m_factory.HitTest(Panel().GetBackground(), false, at)) << "the quick sites hang below the backdrop";
  ASSERT_TRUE(Ui().m_topDash->IsUIParentVisible());
  Move(at);
  Step(30);
  EXPECT_EQ(Ui().m_topDash->GetRoot()->getOpacity(), UIParent::kFadedOpacity);
  EXPECT_EQ(Panel().GetRoot()->getOpacity(), 255);
  Click(at);
  Move(at + engine::Vec2(1.0f, 1.0f));
  Step(30);
  EXPECT_TRUE(Ui().m_aLayout->IsUIParentVisible());
  EXPECT_EQ(Panel().GetRoot()->getOpacity(), 255);
  // Off the button, the windows come back.
  Move(engine::Vec2(kW * 0.5f, kH * 0.5f));
  Step(30);
  EXPECT_EQ(Ui().m_topDash->GetRoot()->getOpacity(), 255);
}

TEST_F(PactionTest, PinnedSitesOpenTheActionsPanelAndARightClickUnpinsThem) {
  const int site = Bundle().a_mapM->m_mapSites.m_sites.begin()->first;
  EXPECT_TRUE(Panel().AddQuickSite(site));
  EXPECT_FALSE(Panel().AddQuickSite(site));  // pinned once
  ASSERT_EQ(Panel().GetQuickSiteButtons().count(site), 1u);
  Click(ScreenMiddle(Panel().GetQuickSiteButtons().at(site)->a_back));
  EXPECT_TRUE(Ui().m_aLayout->IsUIParentVisible());
  EXPECT_EQ(Ui().m_aLayout->m_siteID, site);
  Ui().m_aLayout->SetVisible(false);
  RightClick(ScreenMiddle(Panel().GetQuickSiteButtons().at(site)->a_back));
  EXPECT_TRUE(m_member->m_siteList.empty());
  EXPECT_EQ(Panel().GetQuickSiteButtons().count(site), 0u);
}

TEST_F(PactionTest, NeedsEaseTowardsTheModelAndAFlashRunsOnce) {
  const int need = Panel().GetNeedBars().begin()->first;
  m_member->m_needs.m_needs[need] = 610.0f;
  Panel().m_needValues[need] = 600.0f;
  Panel().m_needsRefreshPending = 1;
  std::vector<std::string> shown;
  for (int i = 0; i < 5; ++i) {
    Panel().Update();
    shown.push_back(Panel().GetNeedLabels().at(need)->getString());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"604", "606", "607", "608", "610"}));

  engine::Sprite* glow = Panel().GetNeedGlows().at(need);
  Panel().FlashNeedBar(need, UIPaction::kFlashEmpty);
  EXPECT_EQ(glow->getColor(), engine::Color3B(241, 83, 83));
  const auto running = glow->getNumberOfRunningActions();
  Panel().FlashNeedBar(need, UIPaction::kFlashEmpty);
  EXPECT_EQ(glow->getNumberOfRunningActions(), running);
}

TEST_F(PactionTest, HealthAndHappinessShowTheirPointsAndOneIconAStatusStack) {
  m_member->m_experience.m_healthPoints = 12.0f;
  m_member->m_experience.m_happinessPoints = 7.0f;
  m_member->m_experience.m_statuses.clear();
  Panel().m_needsRefreshPending = 1;
  for (int i = 0; i < 40; ++i) Panel().Update();  // from the starting points down, 40 % a step
  EXPECT_EQ(Panel().GetHealthLabel()->getString(), "12");
  EXPECT_EQ(Panel().GetHappinessLabel()->getString(), "7");
  Rebuild();
  EXPECT_TRUE(Panel().GetStatusIcons().empty());

  const int status = Bundle().a_xmlSheets->GetKindIndex(kKindStatus).begin()->first;
  m_member->m_experience.m_statuses[status] = {3, 2, 1};
  Rebuild();
  ASSERT_EQ(Panel().GetStatusIcons().at(status).size(), 3u);
  const std::vector<engine::Sprite*>& icons = Panel().GetStatusIcons().at(status);
  EXPECT_EQ(icons[0]->getOpacity(), 63);
  EXPECT_EQ(icons[2]->getOpacity(), 255);
  // The opaque one leftmost, the faded stacks peeking out 3 units to its right.
  EXPECT_FLOAT_EQ(icons[1]->getPosition().x - icons[2]->getPosition().x, 3.0f);
  EXPECT_FLOAT_EQ(icons[0]->getPosition().x - icons[2]->getPosition().x, 6.0f);
}

// A rise or a fall of the points shows its arrow beside the figure, on the
// side the rise or fall flies, and never over the figure's digits, however
// large the arrow grows on its way.
TEST_F(PactionTest, TheArrowOfARiseOrFallOfThePointsFliesBesideTheFigureNotOverIt) {
  m_member->m_experience.m_healthPoints = 1000.0f;
  m_member->m_experience.m_happinessPoints = 1050.0f;
  Panel().m_needsRefreshPending = 1;
  for (int i = 0; i < 40; ++i) Panel().Update();
  const auto screenInk = [](const engine::Label* label) {
    return label->getNodeToWorldTransform().applyToRect(label->getInkBox());
  };
  const AnimM& animations = *Bundle().a_animM;
  const auto flying = [&animations] {
    std::vector<engine::Node*> nodes;
    for (const auto& [name, timer] : animations.GetNamedTimers()) nodes.push_back(timer.a_node);
    return nodes;
  };
  struct Case {
    int kind;
    float amount;
  };
  for (const Case& c : {Case{UIPaction::kArrowHealth, 5.0f}, Case{UIPaction::kArrowHealth, -5.0f},
                        Case{UIPaction::kArrowHappiness, 5.0f}, Case{UIPaction::kArrowHappiness, -5.0f}}) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.amount));
    const engine::Label* figure = c.kind == UIPaction::kArrowHealth ? Panel().GetHealthLabel() : Panel().GetHappinessLabel();
    const std::vector<engine::Node*> before = flying();
    Panel().ShowNeedChangeArrow(c.amount, c.kind);
    engine::Node* arrow = nullptr;
    for (engine::Node* node : flying()) {
      if (std::find(before.begin(), before.end(), node) == before.end()) arrow = node;
    }
    ASSERT_NE(arrow, nullptr);
    const engine::Rect ink = screenInk(figure);
    const float half = arrow->getContentSize().width * 0.7f * Scale() * 0.5f;
    const float x = arrow->getPositionX();
    if (c.amount > 0.0f) {
      EXPECT_LT(x + half, ink.getMinX()) << "a rise flies left of the figure";
    } else {
      EXPECT_GT(x - half, ink.getMaxX()) << "a fall flies right of the figure";
    }
  }
}

TEST_F(PactionTest, TheAutomaticActionsButtonOpensAndClosesThePanelForTheMember) {
  Click(ScreenMiddle(Panel().GetAutoActionsButton()->a_back));
  ASSERT_TRUE(Ui().m_autoPlay->IsUIParentVisible());
  EXPECT_EQ(Ui().m_autoPlay->GetShownPerson(), m_member->m_objectID);
  Step(2);
  Click(ScreenMiddle(Panel().GetAutoActionsButton()->a_back));
  EXPECT_FALSE(Ui().m_autoPlay->IsUIParentVisible());
}

TEST_F(PactionTest, ThePanelOfSomeoneWithoutOneIsNotMade) {
  const std::size_t panels = Ui().m_dash->GetPactions().size();
  EXPECT_EQ(Ui().m_dash->GetPaction(424242), nullptr);
  EXPECT_EQ(Ui().m_dash->GetPactions().size(), panels);
  UIPaction loose;
  loose.OpenPaction(424242);  // no bundle, no person: a warning and nothing shown
  EXPECT_FALSE(loose.IsUIParentVisible());
}

}  // namespace
