// Window frames that hold what they show: a panel's backdrop grows and
// shrinks with its rows, its Close button stands inside it under the rows,
// and the window stays on the screen, at 1280x720 and 1920x1080 with each
// size's first-run interface scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/AutoPlay.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "platform/engine/Input.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"
#include "world/MapM.h"

#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "platform/engine/ui/Layout.h"
#include "tests/world/GameFixture.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIParent.h"
#include "ui/framework/UIScroll.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UIAutoPlay.h"
#include "ui/panels/UICharacter.h"
#include "ui/panels/UIRelations.h"

namespace {

struct FitScreenSize {
  float width;
  float height;
};

class FrameFitTest : public GameFixture, public ::testing::WithParamInterface<FitScreenSize> {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    CopySourceTree("shaders");
    m_shaders.InitShaderM();
    m_size = GetParam();
    m_options.a_enableTutorial = false;
    m_options.a_uiScale = std::round(std::min(2.0f, m_size.height / 1080.0f) * 100.0f) / 100.0f;
    m_factory.InitFonts(&m_textures, &m_options, &m_shaders, &m_audio);
    m_runner = std::make_unique<engine::testing::HeadlessRunner>(m_size.width, m_size.height);
    ASSERT_TRUE(StartGame());
    m_runner->runScene(m_scene);
    m_runner->runFrames(2);
  }
  void TearDown() override {
    DropGame();
    m_runner.reset();
    GameFixture::TearDown();
  }

  UI& Ui() { return *Bundle().a_ui; }
  int Member() { return Bundle().a_peopleM->GetPersonIDs().front(); }
  void Step(int frames = 1) { m_runner->runFrames(frames); }
  float U() const { return m_options.a_uiScale; }

  // Boxes on the screen.
  static engine::Rect OnScreen(const engine::Node* node) { return framefit::BoxIn(node, nullptr); }
  // What the panel shows but its frame and its foot row (Close and the pager's arrows, when it has them there).
  static engine::Rect ContentOf(UIParent& panel, const std::shared_ptr<UIScroll>& footPager = nullptr) {
    std::vector<const engine::Node*> skipped{panel.GetBackground()};
    if (panel.GetCloseButton()) skipped.push_back(panel.GetCloseButton()->a_back);
    if (footPager) {
      skipped.push_back(footPager->GetPreviousButton()->a_back);
      skipped.push_back(footPager->GetNextButton()->a_back);
    }
    return framefit::ContentBox(panel.GetRoot(), nullptr, skipped);
  }
  static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
           inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f;
  }

  // Rows a rebuild would add under what the panel shows.
  void AddRows(UIParent& panel, int rows, std::vector<engine::Node*>& added) {
    const engine::Rect content = ContentOf(panel);
    engine::Node* root = panel.GetRoot();
    const engine::Vec2 start = root->convertToNodeSpace(engine::Vec2(content.getMinX(), content.getMinY()));
    for (int i = 0; i < rows; ++i) {
      const std::string text = "An added row of some length, number " + std::to_string(i + 1);
      engine::Label* label = Bundle().a_uiFactory->CreateLabel(root, false, 0, text, engine::Vec2());
      label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
      label->setPosition(start + engine::Vec2(0.0f, -40.0f * U() * static_cast<float>(i)));
      added.push_back(label);
    }
  }

  // The frame holds the content, the Close button lies inside the frame and
  // under every row, and the frame is on the screen.
  void ExpectFitted(UIParent& panel, const std::string& when, const std::shared_ptr<UIScroll>& footPager = nullptr) {
    SCOPED_TRACE(when);
    const engine::Rect frame = OnScreen(panel.GetBackground());
    const engine::Rect content = ContentOf(panel, footPager);
    EXPECT_TRUE(Inside(content, frame)) << "content " << content.getMinY() << ".." << content.getMaxY()
                                        << " frame " << frame.getMinY() << ".." << frame.getMaxY();
    ASSERT_NE(panel.GetCloseButton(), nullptr);
    const engine::Rect close = OnScreen(panel.GetCloseButton()->a_back);
    EXPECT_TRUE(Inside(close, frame));
    EXPECT_LT(close.getMaxY(), content.getMinY());
    if (footPager) {
      for (const std::shared_ptr<UIButton>& arrow : {footPager->GetPreviousButton(), footPager->GetNextButton()}) {
        EXPECT_TRUE(Inside(OnScreen(arrow->a_back), frame));
        EXPECT_LT(OnScreen(arrow->a_back).getMaxY(), content.getMinY());
      }
    }
    EXPECT_TRUE(Inside(frame, engine::Rect(0.0f, 0.0f, m_size.width, TopBarBottom())));
  }

  // Windows stay below the top bar, whose launchers stay in reach.
  float TopBarBottom() {
    const UIParent* bar = Ui().m_topDash;
    if (!bar || !bar->IsUIParentVisible() || !bar->GetBackground()) return m_size.height;
    return OnScreen(bar->GetBackground()).getMinY();
  }

  void Click(const engine::Node* node) {
    const engine::Vec2 at = node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
    engine::Input& input = m_runner->input();
    input.injectMouseMove(at.x, at.y);
    input.injectMouseDown(engine::EventMouse::MouseButton::BUTTON_LEFT, at.x, at.y);
    Step();
    input.injectMouseUp(engine::EventMouse::MouseButton::BUTTON_LEFT, at.x, at.y);
    Step(2);
  }

  // A long list of automatic-play candidates for the member: one activity of
  // the data each, at the first site. Returns their ids in list order.
  std::vector<int> AddCandidates(int member, int count) {
    AutoPlay& autoPlay = *Bundle().a_peopleM->m_autoPlay;
    autoPlay.m_personToAutoStacks.erase(member);
    const int site = Bundle().a_mapM->m_mapSites.m_sites.begin()->first;
    std::vector<int> ids;
    for (const auto& [activity, record] : Bundle().a_xmlSheets->GetKindIndex(kKindActivity)) {
      if (static_cast<int>(ids.size()) == count) break;
      bool existed = false;
      AutoStack candidate = autoPlay.CreateAutoStack(kAutoActivity, member, site, activity, 0, 0, 0, existed);
      autoPlay.AddAutoStack(member, 1, candidate);
      ids.push_back(candidate.a_autoStackID);
    }
    return ids;
  }

  FitScreenSize m_size{};
  std::unique_ptr<engine::testing::HeadlessRunner> m_runner;
};

TEST_P(FrameFitTest, AFrameHoldsTheRowsARefreshAddsAndGivesBackTheRoomOfRowsThatGo) {
  UICharacter& sheet = *Ui().m_character;
  sheet.OpenCharacter(Member());
  Step(2);
  ExpectFitted(sheet, "opened");
  const float opened = OnScreen(sheet.GetBackground()).size.height;

  std::vector<engine::Node*> rows;
  AddRows(sheet, 6, rows);
  Step(2);
  ExpectFitted(sheet, "six rows added");
  const float grown = OnScreen(sheet.GetBackground()).size.height;
  EXPECT_NEAR(grown - opened, 6 * 40.0f * U(), 40.0f * U());

  for (engine::Node* row : rows) row->removeFromParent();
  Step(2);
  ExpectFitted(sheet, "rows taken away");
  EXPECT_NEAR(OnScreen(sheet.GetBackground()).size.height, opened, 1.0f);
}

// Played without a window nobody sees a frame, and none is laid out; seen
// again, the next frame fits what was left.
TEST_P(FrameFitTest, WithNothingToSeeItByAFrameIsNotLaidOutUntilItIsSeenAgain) {
  UICharacter& sheet = *Ui().m_character;
  sheet.OpenCharacter(Member());
  Step(2);
  const float opened = OnScreen(sheet.GetBackground()).size.height;
  engine::Renderer& renderer = *m_runner->director()->getRenderer();
  renderer.setDrawRecordEnabled(false);
  std::vector<engine::Node*> rows;
  AddRows(sheet, 6, rows);
  Step(2);
  EXPECT_FLOAT_EQ(OnScreen(sheet.GetBackground()).size.height, opened);
  renderer.setDrawRecordEnabled(true);
  Step(1);
  ExpectFitted(sheet, "seen again");
}

TEST_P(FrameFitTest, ARebuildOfTheSameContentKeepsTheFrameAsItIs) {
  UIRelations& relations = *Ui().m_relations;
  relations.OpenRelations(Member());
  Step(2);
  const engine::Rect first = OnScreen(relations.GetBackground());
  relations.OpenRelations(Member());
  Step(2);
  relations.OpenRelations(Member());
  Step(2);
  const engine::Rect again = OnScreen(relations.GetBackground());
  EXPECT_FLOAT_EQ(again.size.width, first.size.width);
  EXPECT_FLOAT_EQ(again.size.height, first.size.height);
  ExpectFitted(relations, "opened three times");
}

TEST_P(FrameFitTest, AWindowDraggedHalfOffTheScreenComesBackOnItBelowTheTopBar) {
  UICharacter& sheet = *Ui().m_character;
  sheet.OpenCharacter(Member());
  Step(2);
  ASSERT_LT(TopBarBottom(), m_size.height);  // the bar is there to keep clear of
  const engine::Vec2 corners[] = {{m_size.width, 0.0f}, {0.0f, m_size.height}, {m_size.width, m_size.height}, {0.0f, 0.0f}};
  for (const engine::Vec2& corner : corners) {
    sheet.GetRoot()->setPosition(corner);
    Step(1);
    ExpectFitted(sheet, "root put at " + std::to_string(corner.x) + "," + std::to_string(corner.y));
  }
}

// Twelve rows a page once stood taller than the room under the top bar,
// their Close button off the bottom of the screen: a page now holds what
// the room does, and the pager still reaches every candidate.
TEST_P(FrameFitTest, ALongListOfAutomaticActionsPagesSoEveryPageFitsUnderTheTopBarAndEveryRowIsReached) {
  const int member = Member();
  Ui().m_dash->SelectPerson(member);
  const std::vector<int> ids = AddCandidates(member, 30);
  ASSERT_EQ(ids.size(), 30u);
  UIAutoPlay& panel = *Ui().m_autoPlay;
  panel.OpenAutoPlay(member);
  Step(2);
  ASSERT_TRUE(panel.IsUIParentVisible());
  const int perPage = panel.GetRowsPerPage();
  EXPECT_GE(perPage, UIAutoPlay::kFewestRowsPerPage);
  EXPECT_LE(perPage, UIAutoPlay::kRowsPerPage);
  const std::shared_ptr<UIScroll> pager = panel.GetScroll();
  ASSERT_TRUE(pager);
  const int pages = (30 + perPage - 1) / perPage;
  ASSERT_EQ(pager->GetLastPage(), pages - 1);

  std::map<int, int> seen;  // times each candidate was shown
  for (int page = 0; page < pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1) + " of " + std::to_string(pages));
    ASSERT_EQ(pager->GetCurrentPage(), page);
    EXPECT_EQ(panel.GetRowsPerPage(), perPage);
    const std::size_t rows = page + 1 < pages ? static_cast<std::size_t>(perPage) : 30u - page * perPage;
    EXPECT_EQ(panel.GetRows().size(), rows);
    for (const auto& [id, row] : panel.GetRows()) ++seen[id];
    ExpectFitted(panel, "a page of the list", pager);
    if (page + 1 < pages) Click(pager->GetNextButton()->a_back);
  }
  for (const int id : ids) EXPECT_EQ(seen[id], 1) << "candidate " << id;
}

// The foot row's buttons left to right, as they stand on the screen.
std::vector<const engine::Node*> LeftToRight(std::vector<const engine::Node*> buttons) {
  std::sort(buttons.begin(), buttons.end(), [](const engine::Node* a, const engine::Node* b) {
    return framefit::BoxIn(a, nullptr).getMidX() < framefit::BoxIn(b, nullptr).getMidX();
  });
  return buttons;
}

TEST_P(FrameFitTest, APagerInTheFootRowFlanksCloseAndARebuiltPagerTakesItsPlace) {
  UICharacter& sheet = *Ui().m_character;
  sheet.OpenCharacter(Member());
  Step(2);
  const engine::Node* close = sheet.GetCloseButton()->a_back;
  const float alone = OnScreen(close).getMidX();
  std::shared_ptr<UIScroll> pager = sheet.CreateScroll(sheet.GetRoot(), engine::Vec2());
  pager->ScrollSetItems(25, 10, Bundle().a_uiFactory);
  sheet.AddFootPager(pager);
  Step(2);
  const engine::Node* previous = pager->GetPreviousButton()->a_back;
  const engine::Node* next = pager->GetNextButton()->a_back;
  EXPECT_EQ(LeftToRight({next, close, previous}), (std::vector<const engine::Node*>{previous, close, next}));
  const engine::Rect rows = framefit::ContentBox(sheet.GetRoot(), nullptr, {sheet.GetBackground(), close, previous, next});
  for (const engine::Node* arrow : {previous, next}) {
    EXPECT_NEAR(OnScreen(arrow).getMidY(), OnScreen(close).getMidY(), 1.0f);
    EXPECT_TRUE(Inside(OnScreen(arrow), OnScreen(sheet.GetBackground())));
    EXPECT_LT(OnScreen(arrow).getMaxY(), rows.getMinY());
  }
  EXPECT_NEAR(OnScreen(close).getMidX(), OnScreen(sheet.GetBackground()).getMidX(), 1.0f);

  // A rebuild takes the old pager away and makes a new one: only the new arrows stand by Close.
  pager->GetLayout()->removeFromParent();
  pager = sheet.CreateScroll(sheet.GetRoot(), engine::Vec2());
  pager->ScrollSetItems(25, 10, Bundle().a_uiFactory);
  sheet.AddFootPager(pager);
  Step(2);
  const engine::Node* newPrevious = pager->GetPreviousButton()->a_back;
  const engine::Node* newNext = pager->GetNextButton()->a_back;
  EXPECT_EQ(LeftToRight({close, newNext, newPrevious}),
            (std::vector<const engine::Node*>{newPrevious, close, newNext}));
  EXPECT_NEAR(OnScreen(close).getMidX(), OnScreen(sheet.GetBackground()).getMidX(), 1.0f);

  // A list of one page hides the arrows: Close stands alone in the middle again.
  pager->ScrollSetItems(3, 10, Bundle().a_uiFactory);
  Step(2);
  EXPECT_NEAR(OnScreen(close).getMidX(), alone, 1.0f);
  ExpectFitted(sheet, "a pager of one page");
}

// A faint picture behind the rows is no content: a watermark far larger than
// the rows, standing below them, neither stretches the frame nor hangs out
// of it; it is shrunk into the frame, and stays as it is over later fits.
TEST_P(FrameFitTest, AWatermarkLiesInsideAFrameSizedToTheRows) {
  UICharacter& sheet = *Ui().m_character;
  sheet.OpenCharacter(Member());
  Step(2);
  const engine::Rect opened = OnScreen(sheet.GetBackground());
  engine::Node* root = sheet.GetRoot();
  engine::Sprite* mark = Bundle().a_uiFactory->CreateSprite(root, false, 0, "UIBackdropCareerPlanner", engine::Vec2());
  const float own = 1.5f * U();
  mark->setScale(own);
  mark->setOpacity(12);
  mark->setPosition(root->convertToNodeSpace(engine::Vec2(opened.getMidX(), opened.getMinY() - 200.0f * U())));
  Step(2);
  const engine::Rect frame = OnScreen(sheet.GetBackground());
  EXPECT_NEAR(frame.size.height, opened.size.height, 1.0f);
  EXPECT_NEAR(frame.size.width, opened.size.width, 1.0f);
  EXPECT_TRUE(Inside(OnScreen(mark), frame));
  const float shrunk = mark->getScale();
  EXPECT_LT(shrunk, own);

  Step(5);
  EXPECT_FLOAT_EQ(mark->getScale(), shrunk);
  EXPECT_TRUE(Inside(OnScreen(mark), OnScreen(sheet.GetBackground())));
}

TEST_P(FrameFitTest, BarsAndTooltipsKeepTheSizeTheyGiveThemselves) {
  for (UIParent* own : {static_cast<UIParent*>(Ui().m_topDash), static_cast<UIParent*>(Ui().m_dash),
                        static_cast<UIParent*>(Ui().m_tooltip)}) {
    EXPECT_FALSE(own->IsFrameFitted());
  }
  EXPECT_TRUE(Ui().m_character->IsFrameFitted());
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameFitTest, ::testing::Values(FitScreenSize{1280.0f, 720.0f}, FitScreenSize{1920.0f, 1080.0f}),
                         [](const ::testing::TestParamInfo<FitScreenSize>& info) {
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

// A frame keeps its size while it holds its content within the slack, so a
// button zooming under the mouse does not make it breathe.
TEST(FrameFit, AFrameKeepsItsSizeOnlyWhileItHoldsItsContentWithinTheSlack) {
  const engine::Rect needed(100.0f, 100.0f, 200.0f, 100.0f);
  struct Case {
    engine::Rect current;
    bool holds;
  };
  const Case cases[] = {
      {needed, true},
      {engine::Rect(95.0f, 95.0f, 210.0f, 110.0f), true},     // 5 larger on each side
      {engine::Rect(101.0f, 100.0f, 199.0f, 100.0f), false},  // a pixel short on the left
      {engine::Rect(100.0f, 100.0f, 200.0f, 99.0f), false},   // a pixel short at the top
      {engine::Rect(80.0f, 100.0f, 220.0f, 100.0f), false},   // 20 too wide on the left
      {engine::Rect(100.0f, 70.0f, 200.0f, 130.0f), false},   // 30 too tall at the bottom
  };
  for (const Case& c : cases) {
    EXPECT_EQ(framefit::Holds(c.current, needed, 10.0f), c.holds)
        << c.current.getMinX() << "," << c.current.getMinY() << " " << c.current.size.width << "x"
        << c.current.size.height;
  }
}

TEST(FrameFit, AShiftBringsABoxOnScreenAndKeepsTheTopLeftOfABoxTooLarge) {
  const engine::Rect screen(0.0f, 0.0f, 1280.0f, 720.0f);
  struct Case {
    engine::Rect box;
    engine::Vec2 shift;
  };
  const Case cases[] = {
      {engine::Rect(100.0f, 100.0f, 300.0f, 300.0f), {0.0f, 0.0f}},
      {engine::Rect(1100.0f, 100.0f, 300.0f, 300.0f), {-120.0f, 0.0f}},
      {engine::Rect(-50.0f, -20.0f, 300.0f, 300.0f), {50.0f, 20.0f}},
      {engine::Rect(100.0f, 600.0f, 300.0f, 300.0f), {0.0f, -180.0f}},
      {engine::Rect(-10.0f, -400.0f, 1400.0f, 1000.0f), {10.0f, 120.0f}},  // too large: top and left inside
  };
  for (const Case& c : cases) {
    const engine::Vec2 shift = framefit::ShiftInside(c.box, screen);
    EXPECT_FLOAT_EQ(shift.x, c.shift.x) << c.box.getMinX() << "," << c.box.getMinY();
    EXPECT_FLOAT_EQ(shift.y, c.shift.y) << c.box.getMinX() << "," << c.box.getMinY();
  }
}

// A page takes the rows the room holds: the spare room of the page shown
// gives rows more, its lack rows less, within the fewest and the most.
TEST(FrameFit, APageHoldsTheRowsTheRoomHasWithinTheFewestAndTheMost) {
  struct Case {
    int shown;
    float rowHeight;
    float needed;
    float room;
    int rows;
  };
  const Case cases[] = {
      {12, 40.0f, 600.0f, 600.0f, 12},   // just fits
      {12, 40.0f, 601.0f, 600.0f, 11},   // a pixel over: a row less
      {12, 40.0f, 700.0f, 600.0f, 9},    // 100 over: three rows less
      {3, 40.0f, 200.0f, 600.0f, 12},    // a short last page: the room is judged for a full one
      {3, 40.0f, 200.0f, 439.0f, 8},
      {12, 40.0f, 900.0f, 300.0f, 4},    // no room: never fewer than the fewest
      {12, 40.0f, 600.0f, 1e9f, 12},     // a huge room: never more than the most
      {12, 0.0f, 600.0f, 300.0f, 12},    // rows without height: the most
  };
  for (const Case& c : cases) {
    EXPECT_EQ(framefit::RowsThatFit(c.shown, c.rowHeight, c.needed, c.room, 4, 12), c.rows)
        << c.shown << " rows of " << c.rowHeight << ", needing " << c.needed << " in " << c.room;
  }
}

}  // namespace
