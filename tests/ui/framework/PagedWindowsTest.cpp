// Paging through a window's list as a player does, with the mouse: the
// arrows just clicked and the Close button stay where they were, whatever
// the next page holds, and a pager with nothing to page shows no arrows.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/XMLSheets.h"
#include "finance/IncomeSt.h"
#include "finance/MarketM.h"
#include "finance/Masset.h"
#include "finance/PFM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIScroll.h"
#include "ui/hud/UIStatement.h"
#include "ui/panels/UIFirmType.h"
#include "ui/panels/UIPlanner.h"
#include "ui/panels/UIStocks.h"
#include "ui/framework/UISlider.h"
#include "world/Counter.h"

namespace {

// Where a window's paging controls stand on the screen.
struct Controls {
  engine::Rect previous;
  engine::Rect next;
  engine::Rect close;
};

bool Same(const engine::Rect& a, const engine::Rect& b) {
  constexpr float kPixel = 0.5f;
  return std::abs(a.getMinX() - b.getMinX()) <= kPixel && std::abs(a.getMinY() - b.getMinY()) <= kPixel &&
         std::abs(a.getMaxX() - b.getMaxX()) <= kPixel && std::abs(a.getMaxY() - b.getMaxY()) <= kPixel;
}

std::string Text(const engine::Rect& r) {
  return "(" + std::to_string(r.getMinX()) + ", " + std::to_string(r.getMinY()) + ", " +
         std::to_string(r.size.width) + " x " + std::to_string(r.size.height) + ")";
}

}  // namespace

class PagedWindowsTest : public LayerTest {
 protected:
  // The interface scale a 1280 x 720 screen starts with.
  void BeforeStart() override { m_options.a_uiScale = 720.0f / 1080.0f; }
  void SetUp() override {
    LayerTest::SetUp();
    // A game in its third year: a statement has pages of older months.
    Bundle().a_counter->year = 3;
    Bundle().a_counter->months = 6;
    m_month = Bundle().a_counter->GetTotalMonth();
  }

  // Moves the pointer off the windows and lets the frames and the arrows'
  // hover zoom settle.
  void Rest() {
    Move(engine::Vec2(1.0f, 1.0f));
    Step(20);
    Move(engine::Vec2(2.0f, 2.0f));
    Step(20);
  }
  // Twenty listed companies: two pages of the stock market's buy list.
  void ListTwentyCompanies() {
    std::map<int, Masset>& listed = Bundle().a_marketM->m_listedMassets;
    ASSERT_FALSE(listed.empty());
    const Masset model = listed.begin()->second;
    listed.clear();
    for (int id = 1; id <= 20; ++id) {
      Masset company = model;
      company.massetID = id;
      company.massetCents = 300 + id;
      company.totalShares = 1000;
      listed[id] = company;
    }
  }
  Controls ControlsOf(const UIParent& window, const UIScroll& pager) {
    Rest();
    return {framefit::BoxIn(pager.GetPreviousButton()->a_back, nullptr),
            framefit::BoxIn(pager.GetNextButton()->a_back, nullptr),
            framefit::BoxIn(window.GetCloseButton()->a_back, nullptr)};
  }
  void ExpectSame(const Controls& was, const Controls& now) {
    EXPECT_TRUE(Same(was.previous, now.previous)) << Text(was.previous) << " then " << Text(now.previous);
    EXPECT_TRUE(Same(was.next, now.next)) << Text(was.next) << " then " << Text(now.next);
    EXPECT_TRUE(Same(was.close, now.close)) << Text(was.close) << " then " << Text(now.close);
  }
  void ClickArrow(const std::shared_ptr<UIButton>& arrow) { Click(ScreenMiddle(arrow->a_back)); }

  // Every shown label, picture and control of the window stands inside its
  // frame, and it shows one Close.
  void ExpectHoldsItsOwnControls(const UIParent& window) {
    Rest();
    ASSERT_TRUE(window.IsUIParentVisible());
    const engine::Rect frame = framefit::BoxIn(window.GetBackground(), nullptr);
    const std::string close = Bundle().a_xmlSheets->Translate("close");
    int closes = 0;
    std::function<void(const engine::Node*)> walk = [&](const engine::Node* node) {
      if (!node->isVisible()) return;
      if (node != window.GetBackground() && node != window.GetRoot() && node->getContentSize().width > 0.0f &&
          (dynamic_cast<const engine::Label*>(node) || dynamic_cast<const engine::Sprite*>(node))) {
        const engine::Rect box = framefit::BoxIn(node, nullptr);
        EXPECT_TRUE(frame.containsPoint(engine::Vec2(box.getMidX(), box.getMidY())))
            << node->getName() << " " << Text(box) << " outside the frame " << Text(frame);
        const auto* label = dynamic_cast<const engine::Label*>(node);
        if (label && label->getString() == close) ++closes;
      }
      for (const engine::Node* child : node->getChildren()) walk(child);
    };
    walk(window.GetRoot());
    EXPECT_EQ(closes, 1);
  }

  // A book whose newest page holds one type in two months and whose page
  // before holds five, in a month of its own: the pages differ in rows, and
  // the newest four months of `emptyNewest` hold nothing.
  IncomeSt PagedBook(bool expenses, bool emptyNewest) {
    IncomeSt book;
    const std::vector<int> types{2101, 2111, 2086, 2061, 2081};
    if (!emptyNewest) {
      book.AddIncome(types[0], m_month, 1200);
      book.AddIncome(types[0], m_month - 1, 1300);
    }
    for (int type : types) book.AddIncome(type, m_month - 5, 700 + type);
    if (expenses) {
      book.AddExpense(2181, m_month, 400);
      for (int type : {2021, 2031, 2066}) book.AddExpense(type, m_month - 6, 300 + type);
    }
    return book;
  }

  int m_month = 0;
};

// Each kind of statement, of each owner, paged to its older months and back.
TEST_F(PagedWindowsTest, AStatementKeepsItsArrowsAndCloseFromPageToPage) {
  const int member = FirstMember();
  std::shared_ptr<Person> person = People().GetPerson(member, true);
  ASSERT_TRUE(person);
  const struct {
    const char* owner;
    std::function<UIStatement*()> open;
  } cases[] = {
      {"the household's money",
       [&] {
         Bundle().a_pfm->m_statementBook = PagedBook(true, false);
         Ui().OpenHouseholdStatement(0);
         return Ui().GetHouseholdStatement();
       }},
      {"a firm's money",
       [&] {
         Ui().CreateFirmStatement(StatementOwner::Firm, 7, PagedBook(true, false), 1, "Reedmark Weavers");
         return Ui().GetFirmStatement(StatementOwner::Firm, 7);
       }},
      {"a member's hours",
       [&] {
         person->m_activityHours = PagedBook(true, false);
         Ui().OpenTimeChart(member);
         return Ui().GetHoursStatement(member);
       }},
      {"a member's experience",
       [&] {
         person->m_experience.GetXPBook() = PagedBook(false, false);
         Ui().OpenExperienceChart(member);
         return Ui().GetExperienceStatement(member);
       }},
      {"an applicant's experience, nothing in its newest months",
       [&] {
         Ui().CreateFirmStatement(StatementOwner::Staff, 9, PagedBook(false, true), 3, "Delona Marshfield");
         return Ui().GetFirmStatement(StatementOwner::Staff, 9);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.owner);
    UIStatement* statement = c.open();
    ASSERT_TRUE(statement && statement->IsUIParentVisible());
    const std::shared_ptr<UIScroll> pager = statement->GetScroll();
    ASSERT_TRUE(pager && pager->GetLastPage() > 0);
    const Controls first = ControlsOf(*statement, *pager);
    ClickArrow(pager->GetNextButton());
    ASSERT_EQ(pager->GetCurrentPage(), 1);
    ExpectSame(first, ControlsOf(*statement, *pager));
    ClickArrow(pager->GetPreviousButton());
    ASSERT_EQ(pager->GetCurrentPage(), 0);
    ExpectSame(first, ControlsOf(*statement, *pager));
    ExpectHoldsItsOwnControls(*statement);
    statement->CloseStatement();
  }
}

// The buy tab's company chosen on the list's first page stays shown, with
// its trade column, while the player pages the list, and the frame with it.
TEST_F(PagedWindowsTest, TheStockMarketKeepsTheChosenCompanyAndItsFrameAcrossPages) {
  ASSERT_NO_FATAL_FAILURE(ListTwentyCompanies());
  UIStocks& stocks = *Ui().m_stocks;
  stocks.OpenStocks(UIStocks::kTabBuy, 0);
  ASSERT_TRUE(stocks.IsUIParentVisible());
  ASSERT_EQ(stocks.m_companyRows.count("2"), 1u);
  Click(ScreenMiddle(stocks.m_companyRows.at("2")->a_back));
  ASSERT_EQ(stocks.m_shownMassetID, 2);
  ASSERT_TRUE(stocks.m_trade.slider);
  const std::shared_ptr<UIScroll> pager = stocks.m_scroll;
  ASSERT_TRUE(pager && pager->GetLastPage() == 1);
  const Controls first = ControlsOf(stocks, *pager);
  ClickArrow(pager->GetNextButton());
  ASSERT_EQ(pager->GetCurrentPage(), 1);
  EXPECT_EQ(stocks.m_shownMassetID, 2);
  EXPECT_TRUE(stocks.m_trade.slider);
  ExpectSame(first, ControlsOf(stocks, *pager));
  ClickArrow(pager->GetPreviousButton());
  ASSERT_EQ(pager->GetCurrentPage(), 0);
  EXPECT_TRUE(stocks.m_trade.slider);
  ExpectSame(first, ControlsOf(stocks, *pager));
  ExpectHoldsItsOwnControls(stocks);
}

// A company chosen on a later page before any on the first: its figures
// open beside the list, which stays where it stood under the pointer, and
// the frame grows to the right only as far as they need, inside the screen.
TEST_F(PagedWindowsTest, ACompanyChosenOnALaterPageGrowsTheFrameBesideTheListOnly) {
  ASSERT_NO_FATAL_FAILURE(ListTwentyCompanies());
  UIStocks& stocks = *Ui().m_stocks;
  stocks.OpenStocks(UIStocks::kTabBuy, 0);
  ASSERT_TRUE(stocks.IsUIParentVisible());
  const std::shared_ptr<UIScroll> pager = stocks.m_scroll;
  ASSERT_TRUE(pager && pager->GetLastPage() == 1);
  ClickArrow(pager->GetNextButton());
  ASSERT_EQ(pager->GetCurrentPage(), 1);
  ASSERT_EQ(stocks.m_companyRows.count("20"), 1u);
  Rest();
  const engine::Rect row = framefit::BoxIn(stocks.m_companyRows.at("20")->a_back, nullptr);
  const engine::Rect frameBefore = framefit::BoxIn(stocks.GetBackground(), nullptr);
  Click(ScreenMiddle(stocks.m_companyRows.at("20")->a_back));
  ASSERT_EQ(stocks.m_shownMassetID, 20);
  ASSERT_TRUE(stocks.m_trade.slider);
  Rest();
  EXPECT_TRUE(Same(row, framefit::BoxIn(stocks.m_companyRows.at("20")->a_back, nullptr)))
      << "the row clicked moved: " << Text(row) << " then "
      << Text(framefit::BoxIn(stocks.m_companyRows.at("20")->a_back, nullptr));
  const engine::Rect frame = framefit::BoxIn(stocks.GetBackground(), nullptr);
  EXPECT_NEAR(frame.getMinX(), frameBefore.getMinX(), 0.5f) << "the frame grew to the list's left";
  EXPECT_GT(frame.getMaxX(), frameBefore.getMaxX()) << "the company's figures stand beside the list";
  EXPECT_GE(frame.getMinX(), 0.0f);
  EXPECT_LE(frame.getMaxX(), kW);
  ExpectHoldsItsOwnControls(stocks);
  // Paged on with the company shown, the arrows and Close stay put.
  const Controls chosen = ControlsOf(stocks, *pager);
  ClickArrow(pager->GetPreviousButton());
  ASSERT_EQ(pager->GetCurrentPage(), 0);
  ExpectSame(chosen, ControlsOf(stocks, *pager));
  ExpectHoldsItsOwnControls(stocks);
}

// On a later page of the planner's list, a job's page (wide, with its
// experience columns) and then a site's (narrower): the frame grows for the
// job and comes back in for the site, no wider than the page was turned to
// or the site's page needs, so no room stands empty at its side.
TEST_F(PagedWindowsTest, AnEntryNarrowerThanTheOneBeforeOnALaterPageTakesTheFrameBackIn) {
  UIPlanner& planner = *Ui().m_planner;
  planner.SetVisible(false);
  planner.ResetChoices();
  planner.Open();
  planner.CreatePlanner(UIPlanner::kTabJobs);
  const std::shared_ptr<UIScroll> pager = planner.m_listScroll;
  ASSERT_TRUE(pager && pager->GetLastPage() >= 1) << "the jobs take one page";
  Rest();
  ClickArrow(pager->GetNextButton());
  ASSERT_EQ(pager->GetCurrentPage(), 1);
  Rest();
  const engine::Rect turned = framefit::BoxIn(planner.GetBackground(), nullptr);
  ASSERT_FALSE(planner.m_listedIDs.empty());
  planner.ShowEntry(planner.m_listedIDs.front());
  Rest();
  const engine::Rect job = framefit::BoxIn(planner.GetBackground(), nullptr);
  ASSERT_GT(job.size.width, turned.size.width + 1.0f) << "the job's page stands beside the list";
  const auto& sites = Bundle().a_xmlSheets->GetKindIndex(kKindSite);
  ASSERT_FALSE(sites.empty());
  planner.ShowEntry(sites.begin()->first);
  Rest();
  const engine::Rect site = framefit::BoxIn(planner.GetBackground(), nullptr);
  EXPECT_LT(site.size.width, job.size.width - 1.0f) << "the frame kept the job's width: " << Text(site);
  EXPECT_GE(site.size.width, turned.size.width - 1.0f) << Text(site) << " narrower than the page turned to";
  ExpectHoldsItsOwnControls(planner);
}

// The business type window opens with no tab chosen: its pager has nothing
// to page and shows no arrows, and no click on where they stand, nor any
// later step of the player's, leaves the window without its own frame round
// its rows and its one Close.
TEST_F(PagedWindowsTest, TheBusinessTypeWindowBeforeATabShowsNoArrowsAndHoldsItsControls) {
  UIFirmType& types = *Ui().m_firmType;
  // Chosen the last time the window was open: it survives closing.
  types.m_currentTab = UIFirmType::kTabSimple;
  types.OpenForFirm(4242);
  ASSERT_TRUE(types.IsUIParentVisible());
  Step(5);
  const std::shared_ptr<UIScroll> pager = types.m_pager;
  ASSERT_TRUE(pager);
  EXPECT_FALSE(pager->GetPreviousButton()->a_back->isVisible());
  EXPECT_FALSE(pager->GetNextButton()->a_back->isVisible());
  ExpectHoldsItsOwnControls(types);
  for (const std::shared_ptr<UIButton>& arrow : {pager->GetPreviousButton(), pager->GetNextButton()}) {
    ClickArrow(arrow);
    EXPECT_TRUE(types.m_shownIDs.empty());
    ExpectHoldsItsOwnControls(types);
  }
  // Typed in before a tab is clicked, the filter lists the tab chosen last
  // time, and that tab is lit over its list.
  ASSERT_TRUE(types.m_filterBox);
  Click(ScreenMiddle(types.m_filterBox));
  Events().injectText("e");
  Events().injectKey(engine::EventKeyboard::KeyCode::KEY_E, true);
  Events().injectKey(engine::EventKeyboard::KeyCode::KEY_E, false);
  Step(2);
  ASSERT_FALSE(types.m_shownIDs.empty());
  EXPECT_TRUE(types.m_tabButtons.at(UIFirmType::kTabSimple)->a_back->getChildByName("TabGlow"));
  ExpectHoldsItsOwnControls(types);
  types.m_filterBox->setString("");
  Click(ScreenMiddle(types.m_tabButtons.at(UIFirmType::kTabSimple)->a_back));
  ASSERT_FALSE(types.m_shownIDs.empty());
  ExpectHoldsItsOwnControls(types);
  if (pager->GetLastPage() > 0) {
    const Controls first = ControlsOf(types, *pager);
    ClickArrow(pager->GetNextButton());
    EXPECT_EQ(pager->GetCurrentPage(), 1);
    ExpectSame(first, ControlsOf(types, *pager));
    ExpectHoldsItsOwnControls(types);
    ClickArrow(pager->GetPreviousButton());
    ExpectSame(first, ControlsOf(types, *pager));
  }
  Click(ScreenMiddle(types.m_tabButtons.at(UIFirmType::kTabAdvanced)->a_back));
  ExpectHoldsItsOwnControls(types);
}
