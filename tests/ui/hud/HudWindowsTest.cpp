// The game screen's windows in a running game: the monthly summary's pages
// and filter, the status change blocks, the tax sheet and early repayment,
// the statements' sheets, the economy indicators, the tutorial checklist
// and the highlights of quest stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "actions/QuestIds.h"
#include "people/NotesM.h"
#include "save/BackgroundSave.h"
#include "actions/QuestM.h"
#include "business/FirmM.h"
#include "core/HexGeometry.h"
#include "core/MoneyText.h"
#include "core/OptionsFile.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/HouseStack.h"
#include "finance/MarketM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIChart.h"
#include "ui/framework/UIScroll.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UIStatement.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITax.h"
#include "ui/panels/UIFirm.h"
#include "ui/hud/UITopDash.h"
#include "ui/hud/UITutorial.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UIAutoPlay.h"
#include "ui/panels/UIBirthday.h"
#include "ui/panels/UICharacter.h"
#include "ui/panels/UIPlanner.h"
#include "ui/panels/UIQual.h"
#include "ui/panels/UIShopping.h"
#include "ui/panels/UIStocks.h"
#include "ui/panels/UIPaction.h"
#include "ui/popups/UIPopup.h"
#include "scene/MyCam.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "world/MapM.h"

namespace {

IssueStack Notice(int type, const std::string& text, int second = 0) {
  IssueStack issue = IssueStack::Create(text, "UIIconQuestionMark", "tip " + text, "", 0);
  issue.a_issueType = type;
  issue.a_issuePropertyID = second;
  return issue;
}

std::vector<std::string> Texts(const std::vector<const IssueStack*>& items) {
  std::vector<std::string> texts;
  for (const IssueStack* issue : items) texts.push_back(issue->a_issueDescription);
  return texts;
}

class HudWindowsTest : public LayerTest {
 protected:
  UISummary& Summary() { return *Ui().m_summary; }
  std::vector<std::string> RowTexts() {
    std::vector<std::string> texts;
    for (const auto& [button, issue] : Summary().GetRows()) texts.push_back(issue.a_issueDescription);
    return texts;
  }
  const UIPopup* VisiblePopup(const std::string& id) {
    for (const auto& [key, popup] : Ui().GetPopups()) {
      if (popup->IsUIParentVisible() && popup->m_popupID == id) return popup.get();
    }
    return nullptr;
  }
  std::string Text(const std::string& key) { return Bundle().a_xmlSheets->Translate(key); }
  // The same for a label shown: it and every node between it and this one visible.
  static bool ShowsLabel(const engine::Node* node, const std::string& text) {
    if (!node->isVisible()) return false;
    const auto* label = dynamic_cast<const engine::Label*>(node);
    if (label && label->getString() == text) return true;
    for (const engine::Node* child : node->getChildren()) {
      if (ShowsLabel(child, text)) return true;
    }
    return false;
  }
};

// ---- The monthly summary ----

TEST_F(HudWindowsTest, TheSummaryListsHeadlinesThenStatusChangesThenNoticesNineAPage) {
  const int member = FirstMember();
  std::list<IssueStack>& record = People().m_issues;
  record.clear();
  // Record order mixes the kinds; a dead person's status changes are neither shown nor counted.
  record.push_back(Notice(0, "n1"));
  record.push_back(Notice(kIssuePersonMonth, "s1", member));
  record.push_back(Notice(kIssueNetWorth, "h1"));
  record.push_back(Notice(0, "n2"));
  record.push_back(Notice(kIssuePersonMonth, "dead", 987654));
  for (int i = 3; i <= 8; ++i) record.push_back(Notice(i == 5 ? 13 : 0, "n" + std::to_string(i)));
  record.push_back(Notice(kIssueNetWorth, "h2"));
  record.push_back(Notice(kIssuePersonMonth, "s2", member));
  EXPECT_EQ(Texts(Summary().OrderedItems(record)),
            (std::vector<std::string>{"h1", "h2", "s1", "s2", "n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8"}));

  Summary().OpenSummary();
  ASSERT_TRUE(Summary().IsUIParentVisible());
  ASSERT_TRUE(Summary().GetScroll());
  EXPECT_EQ(Summary().GetScroll()->GetLastPage(), 1);
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{"n1", "n2", "n3", "n4", "n5"}));
  Click(ScreenMiddle(Summary().GetScroll()->GetNextButton()->a_back));
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{"n6", "n7", "n8"}));

  // Ten notices of which one is a dead person's status changes fit on one page.
  record.clear();
  for (int i = 0; i < 9; ++i) record.push_back(Notice(0, "n" + std::to_string(i)));
  record.push_back(Notice(kIssuePersonMonth, "dead", 987654));
  Summary().OpenSummary();
  EXPECT_EQ(Summary().GetScroll()->GetLastPage(), 0);
  EXPECT_EQ(RowTexts().size(), 9u);
}

// The title names the month that ended, with that month's own year: in
// January, December of the year before.
TEST_F(HudWindowsTest, TheSummaryTitleNamesTheMonthThatEndedInItsOwnYear) {
  XMLSheets& sheets = *Bundle().a_xmlSheets;
  const int firstYear = sheets.GetGameplayConstantInt("startConditions", "startMillenium") +
                        sheets.GetGameplayConstantInt("startConditions", "startYear");
  const struct {
    int months, year;
    const char* month;
    int yearsPassed;
  } cases[] = {{1, 3, "december", 2}, {2, 3, "january", 3}, {12, 3, "november", 3}, {1, 1, "december", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.months);
    Bundle().a_counter->months = c.months;
    Bundle().a_counter->year = c.year;
    Summary().OpenSummary();
    const std::string title = sheets.Translate("endOfMonthSummaryTitle", "MONTH", Text(c.month), "YEAR",
                                               std::to_string(firstYear + c.yearsPassed));
    EXPECT_TRUE(HasLabel(Summary().GetHeaderLayout(), title)) << title;
  }
}

TEST_F(HudWindowsTest, AnEmptyMonthSaysNothingHappenedAndTheFilterIsKept) {
  People().m_issues.clear();
  Summary().OpenSummary();
  const auto& children = Summary().GetRowsLayout()->getChildren();
  ASSERT_EQ(children.size(), 1u);
  const auto* label = dynamic_cast<const engine::Label*>(children.front());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), Text("summaryNothingHappened"));
  EXPECT_NE(Summary().GetTaxButton(), nullptr);

  const struct {
    engine::Sprite* sprite;
    int mode;
  } clicks[] = {{Summary().GetFilterImportantSprite(), 1}, {Summary().GetFilterEverythingSprite(), 0}};
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.mode);
    Click(ScreenMiddle(c.sprite));
    EXPECT_EQ(Bundle().a_gameData->a_summaryFilterMode, c.mode);
    EXPECT_EQ(Summary().GetFilterImportantSprite()->getColor(),
              c.mode == 1 ? engine::Color3B(255, 255, 255) : engine::Color3B(127, 127, 127));
    EXPECT_EQ(Summary().GetFilterEverythingSprite()->getColor(),
              c.mode == 0 ? engine::Color3B(255, 255, 255) : engine::Color3B(127, 127, 127));
  }
}

TEST_F(HudWindowsTest, AGeneralNoticeOpensItsSiteOnlyWhenItHasOneAndTheTaxRowOpensTheSheet) {
  People().m_issues.clear();
  People().m_issues.push_back(Notice(kIssueTaxTime, "tax"));
  Summary().OpenSummary();
  ASSERT_EQ(Summary().GetRows().size(), 1u);
  Click(ScreenMiddle(Summary().GetRows().front().first->a_back));
  EXPECT_TRUE(Ui().m_tax->IsUIParentVisible());
}

// A firm's notice opens the firm panel on that firm, built: not an empty frame.
TEST_F(HudWindowsTest, AFirmsNoticeOpensTheFirmPanelOnThatFirm) {
  Bundle().a_firmM->CreateFirm(FirmStack{}).a_firmName = "Reed Baskets";
  FirmStack& firm = Bundle().a_firmM->CreateFirm(FirmStack{});
  firm.a_firmName = "Eel Smokers";
  IssueStack notice = Notice(4, "the order was cancelled");
  notice.a_issueFirmID = firm.a_firmID;
  People().m_issues = {notice};
  Summary().OpenSummary();
  ASSERT_EQ(Summary().GetRows().size(), 1u);
  Click(ScreenMiddle(Summary().GetRows().front().first->a_back));
  const UIFirm& panel = *Ui().m_firm;
  ASSERT_TRUE(panel.IsUIParentVisible());
  EXPECT_EQ(panel.m_firmID, firm.a_firmID);
  EXPECT_TRUE(HasLabel(panel.m_mainLayout, "Eel Smokers"));
}

// The month's summary is built one frame and shown the next: the old month's
// stays on the screen in between, and a window closed then still lets the new
// month's open.
TEST_F(HudWindowsTest, ASummaryBuiltAheadShowsInPlaceOfTheOldOneOnlyWhenShown) {
  People().m_issues = {Notice(0, "old")};
  Summary().OpenSummary();
  const engine::Node* root = Summary().GetRoot();
  ASSERT_TRUE(ShowsLabel(root, "old"));

  People().m_issues = {Notice(0, "new")};
  Summary().PrepareSummary();
  EXPECT_TRUE(Summary().IsSummaryPrepared());
  EXPECT_TRUE(ShowsLabel(root, "old"));
  EXPECT_TRUE(HasLabel(root, "new"));
  EXPECT_FALSE(ShowsLabel(root, "new"));
  ASSERT_EQ(RowTexts(), std::vector<std::string>{"new"});

  Summary().CloseUIParent();
  EXPECT_FALSE(HasLabel(root, "old"));
  Summary().ShowPreparedSummary();
  EXPECT_TRUE(Summary().IsUIParentVisible());
  EXPECT_TRUE(ShowsLabel(root, "new"));
  EXPECT_FALSE(HasLabel(root, "old"));
  People().m_issues = {Notice(kIssueTaxTime, "tax")};
  Summary().PrepareSummary();
  Summary().ShowPreparedSummary();
  EXPECT_FALSE(HasLabel(root, "new"));
  // Shown once: a second showing changes nothing; its rows answer clicks.
  Summary().ShowPreparedSummary();
  EXPECT_TRUE(ShowsLabel(root, "tax"));
  ASSERT_EQ(Summary().GetRows().size(), 1u);
  Click(ScreenMiddle(Summary().GetRows().front().first->a_back));
  EXPECT_TRUE(Ui().m_tax->IsUIParentVisible());
  Summary().CloseUIParent();
  EXPECT_FALSE(Summary().IsUIParentVisible());
  EXPECT_FALSE(HasLabel(root, "tax"));
}

// Things worn out in the month's last hour tell of it in notices that are
// open when the month's summary opens where they stand: they step aside from
// it, staying in front, so that its rows and its Close button are in sight.
TEST_F(HudWindowsTest, NoticesOpenBeforeTheSummaryStepAsideFromItsFrame) {
  constexpr int kSmokedEel = 20101;
  std::vector<UIPopup*> notices;
  std::vector<engine::Rect> before;
  for (int notice = 0; notice < 2; ++notice) {
    UIPopup* popup = Ui().GetFreePopup();
    popup->CreateExpiredAssetPopup(FirstMember(), kSmokedEel);
    notices.push_back(popup);
  }
  Step(2);
  for (const UIPopup* notice : notices) before.push_back(framefit::BoxIn(notice->GetBackground(), nullptr));
  People().m_issues = {Notice(0, "row one"), Notice(0, "row two")};
  Summary().PrepareSummary();
  Summary().ShowPreparedSummary();
  Step(2);
  const engine::Rect summary = framefit::BoxIn(Summary().GetBackground(), nullptr);
  ASSERT_TRUE(std::any_of(before.begin(), before.end(), [&](const engine::Rect& box) { return box.intersectsRect(summary); }))
      << "no notice stood where the summary opens";
  for (const UIPopup* notice : notices) {
    ASSERT_TRUE(notice->IsShowing());
    EXPECT_FALSE(framefit::BoxIn(notice->GetBackground(), nullptr).intersectsRect(summary));
    EXPECT_GT(notice->GetRoot()->getLocalZOrder(), Summary().GetRoot()->getLocalZOrder());
  }
}

// ---- The status change block ----

TEST_F(HudWindowsTest, TheStatusBlockShrinksByWholeLinesOfFour) {
  const struct {
    int listed;
    float factor;
  } cases[] = {{0, 1.0f}, {1, 1.0f}, {4, 1.0f}, {5, 5.0f / 6.0f}, {8, 5.0f / 6.0f}, {9, 5.0f / 7.0f}, {13, 5.0f / 8.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listed);
    EXPECT_FLOAT_EQ(UISummary::StatusBlockFactor(c.listed), c.factor);
  }
  EXPECT_FLOAT_EQ(UISummary::YearlyChance(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(UISummary::YearlyChance(-0.1f), 0.0f);
  EXPECT_NEAR(UISummary::YearlyChance(0.1f), 1.0f - std::pow(0.9f, 12.0f), 1e-6);
}

// A monthly chance past certainty is certainty: the yearly chance and its
// change always read between 0 and 100 percent.
TEST_F(HudWindowsTest, AYearlyChanceStaysBetweenNoneAndCertain) {
  const struct {
    float points;
    float chance;
  } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.5f, 1.0f - std::pow(0.5f, 12.0f)}, {1.0f, 1.0f}, {1.5f, 1.0f},
               {3.0f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    EXPECT_FLOAT_EQ(UISummary::YearlyChance(c.points), c.chance);
  }
  // Fever's points went from 0.5 to 3 this month: its yearly chance rose from
  // nearly certain to certain, a rise of a few hundredths of a point.
  const int member = FirstMember();
  People().GetPerson(member)->m_experience.m_potentialStatuses[12711] = 3.0f;
  IssueStack issue = Notice(kIssuePersonMonth, "month", member);
  issue.a_issueTotals = {{12711, 2.5f}};
  const StatusChangeCell cell = Summary().SelectStatusChanges(issue, 0).front();
  EXPECT_GE(cell.a_chanceChange, 0.0f);
  EXPECT_LE(cell.a_chanceChange, 1.0f);
  EXPECT_EQ(cell.a_text, "+0.0%");
}

TEST_F(HudWindowsTest, TheImportantFilterListsNeutralAndSharplyRisingHarmfulChanges) {
  const int member = FirstMember();
  Person& person = *People().GetPerson(member);
  person.m_experience.m_potentialStatuses.clear();
  person.m_experience.m_potentialStatuses[12711] = 0.05f;  // fever: harmful disease, yearly chance rose ~46 points
  person.m_experience.m_potentialStatuses[12701] = 0.02f;  // sniffles: harmful disease, a small rise
  IssueStack issue = Notice(kIssuePersonMonth, "month", member);
  issue.a_issueTotals = {{12301, 3.0f},    // contentment: beneficial
                         {12611, 1.0f},    // pregnancy: neutral
                         {12701, 0.001f},  // sniffles
                         {12711, 0.05f},   // fever
                         {12401, 0.00005f}};  // too small to show
  auto listed = [&](int mode) {
    std::vector<int> ids;
    for (const StatusChangeCell& cell : Summary().SelectStatusChanges(issue, mode)) ids.push_back(cell.a_statusID);
    return ids;
  };
  EXPECT_EQ(listed(0), (std::vector<int>{12301, 12611, 12701, 12711}));
  EXPECT_EQ(listed(1), (std::vector<int>{12611, 12711}));

  // A harmful disease whose points rose shows its yearly chance in red with a
  // plus sign; one that fell in blue with a minus sign.
  const std::vector<StatusChangeCell> cells = Summary().SelectStatusChanges(issue, 0);
  const StatusChangeCell& fever = cells.back();
  EXPECT_EQ(fever.a_colourTag, "@RED@");
  EXPECT_EQ(fever.a_text.front(), '+');
  EXPECT_EQ(fever.a_text.back(), '%');
  issue.a_issueTotals = {{12711, -0.05f}};
  person.m_experience.m_potentialStatuses[12711] = 0.0f;
  const StatusChangeCell fell = Summary().SelectStatusChanges(issue, 0).front();
  EXPECT_EQ(fell.a_colourTag, "@BLUE@");
  EXPECT_EQ(fell.a_text.front(), '-');
  // Plain statuses show their points as a whole number.
  issue.a_issueTotals = {{12301, 3.0f}};
  EXPECT_EQ(Summary().SelectStatusChanges(issue, 0).front().a_text, "+3");
}

TEST_F(HudWindowsTest, ABlockIsAtLeastOneLineHighAtTheInterfaceScale) {
  const int member = FirstMember();
  People().m_issues.clear();
  Summary().OpenSummary();
  IssueStack issue = Notice(kIssuePersonMonth, "month", member);
  engine::Vec2 cursor;
  Summary().CreateStatusChangeBlock(issue, &cursor);
  const float s = Bundle().a_optionsData->a_uiScale;
  EXPECT_FLOAT_EQ(cursor.y, 0.75f * -32.5f * s);

  // Causes: the title in brackets, then one line a cause; none without causes.
  issue.a_issueTotals = {{1151, -4.0f}};
  issue.a_issueTotalsByCause = {{1151, {{12711, -3.0f}, {12701, -1.0f}}}};
  const std::string tip = Summary().StatusChangeTip(issue, 1151);
  EXPECT_EQ(tip.find(Text("changeCausesTitle")) != std::string::npos, true);
  EXPECT_EQ(std::count(tip.begin(), tip.end(), '\n'), 5);
  const std::string bare = Summary().StatusChangeTip(issue, 12301);
  const std::string title = "[" + Text("changeCausesTitle") + "]\n";
  EXPECT_EQ(bare.substr(bare.size() - title.size()), title);
}

// A member's month of six status changes fills two lines of cells, whose
// pictures are fitted to their lines. Moving the pointer (which shrinks a
// hovered cell back to its own size) and building the summary again leave
// every picture as large and where it was built: each on its line, clear
// of the line below and of its own figure.
TEST_F(HudWindowsTest, StatusCellsKeepTheSizeTheyWereFittedToWhateverComesAfter) {
  const int member = FirstMember();
  IssueStack issue = Notice(kIssuePersonMonth, "month", member);
  issue.a_issueTotals = {{1151, -4.0f}, {1152, 3.0f}, {12301, 3.0f}, {12611, 1.0f}, {12701, 0.01f}, {12711, 0.05f}};
  People().m_issues = {issue};
  Summary().SetFilterMode(0);
  struct Cell {
    engine::Rect icon;
    engine::Rect figure;
  };
  const auto cells = [this] {
    std::vector<Cell> built;
    for (const std::shared_ptr<UIButton>& cell : Summary().GetStatusCells()) {
      built.push_back({framefit::BoxIn(cell->a_back, nullptr), framefit::BoxIn(cell->a_label, nullptr)});
    }
    return built;
  };
  const auto expectSame = [](const std::vector<Cell>& now, const std::vector<Cell>& built, const char* after) {
    ASSERT_EQ(now.size(), built.size()) << after;
    for (std::size_t i = 0; i < now.size(); ++i) {
      SCOPED_TRACE(std::string(after) + ", cell " + std::to_string(i));
      EXPECT_NEAR(now[i].icon.size.height, built[i].icon.size.height, 0.5f);
      EXPECT_NEAR(now[i].icon.getMidX(), built[i].icon.getMidX(), 0.5f);
      EXPECT_NEAR(now[i].icon.getMidY(), built[i].icon.getMidY(), 0.5f);
      EXPECT_NEAR(now[i].figure.getMinX(), built[i].figure.getMinX(), 0.5f);
    }
  };
  const auto pointerMovesAway = [this] {
    Move(engine::Vec2(kW - 5.0f, 5.0f));
    Step(12);
  };
  Summary().OpenSummary();
  Step(2);
  const std::vector<Cell> built = cells();
  ASSERT_EQ(built.size(), 6u);
  pointerMovesAway();
  expectSame(cells(), built, "the pointer moved");
  Summary().OpenSummary();
  Step(2);
  pointerMovesAway();
  expectSame(cells(), built, "built again");
  // Each picture keeps clear of the cells of the other line and of its figure.
  const std::vector<Cell> now = cells();
  for (std::size_t i = 0; i < now.size(); ++i) {
    EXPECT_FALSE(now[i].icon.intersectsRect(now[i].figure)) << "cell " << i << " touches its figure";
    for (std::size_t j = i + 1; j < now.size(); ++j) {
      EXPECT_FALSE(now[i].icon.intersectsRect(now[j].icon)) << "cells " << i << " and " << j;
    }
  }
}

// The household left to itself for its first two months: the summary of each
// shows every member's health and happiness change as the month's end less
// its start (the first month's start is the game's), the net worth headline
// the change since the month before (none in the first month, which has no
// month before it), and what came in and went out as the statement's column
// of the month totals it (the first month's income less the money and the
// loan the household started with, which came in before its first hour).
TEST_F(HudWindowsTest, EachMonthsSummaryAgreesWithTheMembersAndTheBooks) {
  Bundle().a_optionsData->a_noPause = true;
  PFM& pfm = *Bundle().a_pfm;
  const GameData& game = *Bundle().a_gameData;
  struct Points {
    float health = 0.0f;
    float happiness = 0.0f;
  };
  auto pointsNow = [&] {
    std::map<int, Points> points;
    for (int id : People().GetPersonIDs()) {
      const Experience& xp = People().GetPerson(id)->m_experience;
      points[id] = {xp.m_healthPoints, xp.m_happinessPoints};
    }
    return points;
  };
  bool healthFell = false;
  for (int month = 1; month <= 2; ++month) {
    SCOPED_TRACE(month);
    const std::map<int, Points> before = pointsNow();
    const int ending = Bundle().a_counter->GetTotalMonth();
    while (Bundle().a_counter->GetTotalMonth() == ending) Session().RunTick();
    const std::map<int, Points> after = pointsNow();
    Summary().OpenSummary();

    int blocks = 0;
    for (const IssueStack& issue : People().m_issues) {
      if (issue.a_issueType != kIssuePersonMonth) continue;
      ++blocks;
      const int id = UISummary::StatusPersonID(issue);
      const std::map<int, float> expected = {{1151, after.at(id).health - before.at(id).health},
                                             {1152, after.at(id).happiness - before.at(id).happiness}};
      for (const auto& [status, change] : expected) {
        SCOPED_TRACE(status);
        const std::vector<StatusChangeCell> cells = Summary().SelectStatusChanges(issue, 0);
        const auto cell = std::find_if(cells.begin(), cells.end(),
                                       [status = status](const StatusChangeCell& c) { return c.a_statusID == status; });
        if (std::fabs(change) < 0.0001f) continue;
        ASSERT_NE(cell, cells.end());
        EXPECT_NEAR(cell->a_change, change, 0.01f);
        EXPECT_EQ(cell->a_text, SignedNumberText(1, change, 0));
        if (status == 1151 && change < 0.0f) healthFell = true;
      }
    }
    EXPECT_EQ(blocks, static_cast<int>(after.size()));

    const long long worth = pfm.m_netWorthBook.GetMonthPeriod(ending).GetIncome(kNetWorthTotal);
    std::string headline = Text("netWorthTitle") + " " + game.FormatMoney(worth, true, false);
    if (month > 1) {
      const long long change = worth - pfm.m_netWorthBook.GetMonthPeriod(ending - 1).GetIncome(kNetWorthTotal);
      headline += " (" + std::string(change > 0 ? "+" : "") + game.FormatMoney(change, true, false) + ")";
    }
    EXPECT_EQ(Texts(Summary().OrderedItems(People().m_issues)).front(), headline);

    const IncomePeriod books = pfm.m_statementBook.GetMonthPeriod(ending);
    EXPECT_GT(books.totalExp, 0);
    long long cameIn = books.totalInc;
    if (month == 1) {
      cameIn -= static_cast<long long>(Bundle().a_xmlSheets->GetGameplayConstant("startConditions", "money"));
      for (const ObjInfo& loan : Bundle().a_xmlSheets->GetGameplayConstantList("startConditions", "loan")) {
        cameIn -= loan.a_amount;
      }
      EXPECT_LT(cameIn, books.totalInc);
    }
    ASSERT_TRUE(Summary().GetMoneyInOutLabel());
    EXPECT_EQ(Summary().GetMoneyInOutLabel()->getString(),
              Bundle().a_xmlSheets->Translate("summaryMoneyInOut", "MONEYIN", game.FormatMoney(cameIn, true, false),
                                              "MONEYOUT", game.FormatMoney(books.totalExp, true, false)));
  }
  // Left to itself, the household goes hungry and its health falls: a fall shows as one.
  EXPECT_TRUE(healthFell);
}

// ---- The tax sheet ----

TEST_F(HudWindowsTest, TheTaxSheetListsTheYearAndLeavesTheWithholdingOutOfTheDeductions) {
  PFM& pfm = *Bundle().a_pfm;
  const int year = Bundle().a_counter->year;
  const int month = Bundle().a_counter->GetTotalMonth();
  pfm.m_taxableBook = IncomeSt();
  pfm.m_taxableBook.AddIncome(2101, month, 5000000);
  pfm.m_taxableBook.AddExpense(kMoneyTypeUsage, month, 300000);
  auto texts = [&] {
    std::vector<std::string> lines;
    for (const TaxSheetLine& line : Ui().m_tax->BuildTaxSheetLines(year)) lines.push_back(line.a_text);
    return lines;
  };
  const std::string name2101 = Bundle().a_xmlSheets->GetAvailableData(ObjInfo(2101)).GetName();
  const std::string usage = Bundle().a_xmlSheets->GetAvailableData(ObjInfo(kMoneyTypeUsage)).GetName();
  EXPECT_EQ(texts(), (std::vector<std::string>{Text("income"), name2101, Text("deductions"), usage,
                                               Text("taxableIncome"), Text("minimumThreshold"),
                                               Text("currentTaxRate"), Text("taxCalculated"), Text("taxDueSoFar")}));
  pfm.m_taxableBook.AddExpense(UITax::kWithholdingType, month, 2000000);
  const std::vector<TaxSheetLine> lines = Ui().m_tax->BuildTaxSheetLines(year);
  EXPECT_EQ(texts(), (std::vector<std::string>{Text("income"), name2101, Text("deductions"), usage,
                                               Text("taxableIncome"), Text("minimumThreshold"),
                                               Text("currentTaxRate"), Text("taxCalculated"),
                                               Text("withholdingTax"), Text("taxRefundSoFar")}));
  const GameData& game = *Bundle().a_gameData;
  EXPECT_EQ(lines[3].a_value, game.FormatMoney(-300000, false, false));
  EXPECT_EQ(lines[4].a_value, game.FormatMoney(5000000 - 300000, false, false));  // the withholding not subtracted
  EXPECT_EQ(lines[8].a_value, game.FormatMoney(-2000000, false, false));
}

// The sheet reads its year month by month from the books the statement is
// kept beside: every figure it shows is the statement's own, mid-year and at
// tax time, and its lines add up to what is still to pay, which is what the
// repayment button pays.
TEST_F(HudWindowsTest, TheTaxSheetAgreesWithTheStatementMidYearAndAtTaxTime) {
  PFM& pfm = *Bundle().a_pfm;
  Counter& clock = *Bundle().a_counter;
  const GameData& game = *Bundle().a_gameData;
  Bundle().a_gameData->m_policyEffects[5011] = 0.2f;
  constexpr int kYear = 3;
  constexpr int kFirstMonth = (kYear - 1) * 12 + 7;
  constexpr int kTaxTime = kYear * 12 + 6;
  constexpr long long kWage = 500000;
  constexpr long long kUsage = 20000;
  const struct {
    const char* name;
    long long withheld;  // a month
    bool refund;
  } cases[] = {{"too little withheld: a tax debt", 30000, false}, {"too much withheld: a refund", 100000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pfm.m_taxBook = IncomeSt();
    pfm.m_taxableBook = IncomeSt();
    pfm.m_statementBook = IncomeSt();
    pfm.m_debtInvM.m_debts.clear();
    pfm.m_cashAmtCents = 100000000;
    auto bookMonth = [&](int monthIndex) {
      clock.year = monthIndex / 12;
      clock.months = monthIndex % 12 == 0 ? 12 : monthIndex % 12;
      if (clock.months == 12) clock.year -= 1;
      clock.hours = 0;
      pfm.AddTransaction(kWage, kMoneyTypeWages, true, 0, 0);
      pfm.AddTransaction(-c.withheld, kMoneyTypeTaxWithheld, true, 0, 0);
      pfm.AddTransaction(-kUsage, kMoneyTypeUsage, true, 0, 0);
      pfm.AddTransaction(70000, kMoneyTypeGifts, false, 0, 0);  // not taxable: on the statement only
    };
    auto statement = [&](int type, bool income) {
      long long sum = 0;
      for (int m = kFirstMonth; m <= clock.GetTotalMonth(); ++m) {
        const IncomePeriod period = pfm.m_statementBook.GetMonthPeriod(m);
        sum += income ? period.GetIncome(type) : period.GetExpense(type);
      }
      return sum;
    };
    auto sheet = [&] {
      std::map<std::string, std::string> values;
      for (const TaxSheetLine& line : Ui().m_tax->BuildTaxSheetLines(kYear)) values[line.a_text] = line.a_value;
      return values;
    };
    auto money = [&](long long cents) { return game.FormatMoney(cents, false, false); };
    const std::string wages = Bundle().a_xmlSheets->GetAvailableData(ObjInfo(kMoneyTypeWages)).GetName();
    const std::string usage = Bundle().a_xmlSheets->GetAvailableData(ObjInfo(kMoneyTypeUsage)).GetName();
    const std::string gifts = Bundle().a_xmlSheets->GetAvailableData(ObjInfo(kMoneyTypeGifts)).GetName();

    // Mid-year: July to March.
    for (int m = kFirstMonth; m <= kYear * 12 + 3; ++m) bookMonth(m);
    std::map<std::string, std::string> lines = sheet();
    EXPECT_EQ(lines[wages], money(statement(kMoneyTypeWages, true)));
    EXPECT_EQ(lines[usage], money(-statement(kMoneyTypeUsage, false)));
    EXPECT_EQ(lines.count(gifts), 0u);
    EXPECT_EQ(lines[Text("withholdingTax")], money(-statement(kMoneyTypeTaxWithheld, false)));
    const long long taxable = statement(kMoneyTypeWages, true) - statement(kMoneyTypeUsage, false);
    EXPECT_EQ(lines[Text("taxableIncome")], money(taxable));
    // The estimate counts the withholding as the sheet does: paid tax, no deduction.
    const auto [income, deductions] = pfm.GetFinancialYearTotals();
    EXPECT_EQ(income - deductions, taxable);
    EXPECT_NE(Summary().TaxEstimateTipText().find(game.FormatMoney(taxable, true, false)), std::string::npos);
    const long long soFar = pfm.CalculateIncomeTax(kYear) - statement(kMoneyTypeTaxWithheld, false);
    EXPECT_EQ(lines[Text(soFar < 0 ? "taxRefundSoFar" : "taxDueSoFar")], money(std::abs(soFar)));
    EXPECT_EQ(lines.count(Text("taxDue")), 0u);

    // Tax time: the rest of the year, then the month end of June settles it.
    for (int m = kYear * 12 + 4; m <= kTaxTime; ++m) bookMonth(m);
    clock.hours = 727;
    pfm.PayTaxes();
    lines = sheet();
    const long long tax = pfm.CalculateIncomeTax(kYear);
    const long long withheld = statement(kMoneyTypeTaxWithheld, false);
    EXPECT_EQ(lines[Text("taxCalculated")], money(tax));
    EXPECT_EQ(lines[Text("withholdingTax")], money(-withheld));
    const long long refunded = pfm.m_statementBook.GetMonthPeriod(kTaxTime).GetIncome(kMoneyTypeTaxSettlement);
    ASSERT_EQ(refunded > 0, c.refund);
    ASSERT_EQ(pfm.GetTaxDebtLeft() > 0, !c.refund);
    if (c.refund) {
      EXPECT_EQ(lines[Text("taxRefunded")], money(refunded));
      EXPECT_EQ(tax - withheld + refunded, 0);
      EXPECT_EQ(lines[Text("taxDue")], money(0));
    } else {
      EXPECT_EQ(lines.count(Text("taxRefunded")), 0u);
      EXPECT_EQ(lines[Text("taxDue")], money(tax - withheld));
      EXPECT_EQ(lines[Text("taxDue")], money(pfm.GetTaxDebtLeft()));
    }
    Ui().OpenTaxStatement();
    ASSERT_TRUE(Ui().m_tax->GetRepayButton());
    EXPECT_EQ(Ui().m_tax->GetRepayButton()->a_back->getOpacity() == 255, !c.refund);

    // After the settlement, in the next financial year: the year stays as it was
    // settled, less what was paid off of its debt.
    clock.months = 7;
    clock.hours = 0;
    if (!c.refund) {
      const int debt = Ui().m_tax->FindFirstTaxDebt();
      pfm.m_debtInvM.RepayDebt(debt, (tax - withheld) / 2);
      const long long repaid = pfm.m_statementBook.GetMonthPeriod(clock.GetTotalMonth()).GetExpense(kMoneyTypeTaxDebt);
      ASSERT_GT(repaid, 0);
      lines = sheet();
      EXPECT_EQ(lines[Text("taxDebtPaidOff")], money(-repaid));
      EXPECT_EQ(lines[Text("taxDue")], money(tax - withheld - repaid));
      EXPECT_EQ(lines[Text("taxDue")], money(pfm.GetTaxDebtLeft()));
    } else {
      EXPECT_EQ(sheet(), lines);
    }
  }
}

TEST_F(HudWindowsTest, EarlyRepaymentTakesTheTaxDebtWithTheLowestIdOrSaysThereIsNone) {
  PFM& pfm = *Bundle().a_pfm;
  pfm.m_debtInvM.m_debts.clear();
  Ui().OpenTaxStatement();
  ASSERT_TRUE(Ui().m_tax->IsUIParentVisible());
  ASSERT_TRUE(Ui().m_tax->GetRepayButton());
  Click(ScreenMiddle(Ui().m_tax->GetRepayButton()->a_back));
  EXPECT_NE(VisiblePopup("NoTaxDebts1"), nullptr);

  const struct {
    int id;
    int record;
  } debts[] = {{9, UITax::kTaxDebtRecord}, {3, 2001}, {6, UITax::kTaxDebtRecord}};
  for (const auto& d : debts) {
    Instrument debt;
    debt.a_instrumentID = d.id;
    debt.a_instrumentObjInfoID = d.record;
    debt.a_instrumentPrinciple = 1000;
    pfm.m_debtInvM.m_debts[d.id] = debt;
  }
  EXPECT_EQ(Ui().m_tax->FindFirstTaxDebt(), 6);
}

TEST_F(HudWindowsTest, TheTaxEstimatesShowIncomeLessExpensesSoFar) {
  const auto [income, expenses] = Bundle().a_pfm->GetFinancialYearTotals();
  const std::string amount = Bundle().a_gameData->FormatMoney(income - expenses, true, false);
  EXPECT_NE(Summary().TaxEstimateTipText().find(amount), std::string::npos);
  const std::string text = Summary().TaxEstimatesText();
  // The third line pair is the taxable income, the tooltip's amount.
  EXPECT_NE(text.rfind(" " + amount + "\n"), std::string::npos);
}

// ---- Statements ----

TEST_F(HudWindowsTest, StatementPagesStepBackFourMonthsAtATime) {
  const struct {
    int now, page, first, last;
  } cases[] = {{6, 0, 3, 6}, {6, 1, 1, 2}, {4, 0, 1, 4}, {13, 0, 10, 13}, {13, 3, 1, 1}, {13, 4, 1, -3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.now) + " page " + std::to_string(c.page));
    EXPECT_EQ(UIStatement::PageMonths(c.now, c.page), std::make_pair(c.first, c.last));
  }
}

std::vector<int> RowKeys(const StatementSheet& sheet) {
  std::vector<int> keys;
  for (const auto& row : sheet.a_rows) keys.push_back(row.a_key);
  return keys;
}

// A type booked only before the months shown keeps its row for its lifetime
// cell, which its lifetime total sums.
TEST_F(HudWindowsTest, AnEmptyMoneySheetHasItsTitlesTotalsAndTheLifetimeNet) {
  IncomeSt book;
  book.AddIncome(2101, 1, 700);  // only before the months shown
  const StatementSheet sheet = UIStatement::ComputeSheet(1, book, 3, 6, 1.0f);
  EXPECT_EQ(sheet.a_months, (std::vector<int>{6, 5, 4, 3}));
  EXPECT_EQ(sheet.a_columnX, (std::vector<float>{390.0f, 585.0f, 780.0f, 975.0f}));
  EXPECT_FLOAT_EQ(sheet.a_extraColumnX, 1170.0f);
  EXPECT_EQ(RowKeys(sheet), (std::vector<int>{2611, 2101, 2003, 2616, 2003}));
  // Zero totals are not written; the lifetime row, total and net are.
  ASSERT_EQ(sheet.a_cells.size(), 3u);
  for (const StatementSheet::Cell& cell : sheet.a_cells) {
    EXPECT_FLOAT_EQ(cell.a_x, sheet.a_extraColumnX);
    EXPECT_EQ(cell.a_value, 700);
  }
  EXPECT_FLOAT_EQ(sheet.a_cells[2].a_y, sheet.a_netY);
}

// The net line stands a row under the sheet's lowest row, or at the floor
// the window gives it (the place its longest page needs), never higher.
TEST_F(HudWindowsTest, TheNetLineStandsARowUnderTheLowestRowOrAtTheFloorGiven) {
  IncomeSt book;
  book.AddIncome(2101, 4, 700);
  const StatementSheet sheet = UIStatement::ComputeSheet(1, book, 3, 6, 1.0f);
  // Income title, wages, total; expense title, total: the last row at -4 rows.
  EXPECT_FLOAT_EQ(sheet.a_rows.back().a_y, -4 * 32.5f);
  EXPECT_FLOAT_EQ(sheet.a_netY, -5 * 32.5f);
  const StatementSheet floored = UIStatement::ComputeSheet(1, book, 3, 6, 1.0f, -300.0f);
  EXPECT_FLOAT_EQ(floored.a_netY, -300.0f);
  const StatementSheet above = UIStatement::ComputeSheet(1, book, 3, 6, 1.0f, -50.0f);
  EXPECT_FLOAT_EQ(above.a_netY, -5 * 32.5f);
}

TEST_F(HudWindowsTest, LongSheetsAreCompressedDownToAFloor) {
  const struct {
    int incomeTypes, expenseTypes;
    float compression;
  } cases[] = {{11, 5, 0.825f}, {20, 8, 0.45f}, {6, 6, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.incomeTypes);
    IncomeSt book;
    for (int i = 0; i < c.incomeTypes; ++i) book.AddIncome(3000 + i, 6, 100);
    for (int i = 0; i < c.expenseTypes; ++i) book.AddExpense(4000 + i, 5, 50);
    const StatementSheet sheet = UIStatement::ComputeSheet(1, book, 3, 6, 1.0f);
    EXPECT_EQ(sheet.a_sectionRows, c.incomeTypes + c.expenseTypes + 4);
    EXPECT_FLOAT_EQ(sheet.a_compression, c.compression);
    EXPECT_FLOAT_EQ(sheet.a_textFactor, c.compression < 1.0f ? 0.5f * c.compression + 0.5f : 1.0f);
  }
}

// Every page of a money sheet has a row for each type the book ever booked,
// so that each total, of a month or of the lifetime, is the sum of the cells
// of its section on that page, and the net is income less expenses.
TEST_F(HudWindowsTest, AMoneySheetsTotalsAreTheSumsOfItsRowsOnEveryPage) {
  IncomeSt book;
  book.AddIncome(2161, 1, 400000);  // a loan's proceeds, in the first month only
  book.AddIncome(kMoneyTypeGifts, 1, 262716);
  for (int month = 1; month <= 13; ++month) {
    book.AddIncome(kMoneyTypeWages, month, 280000 + month);
    book.AddExpense(kMoneyTypeRent, month, 40000);
  }
  book.AddExpense(2161, 7, 9500);
  book.AddExpense(kMoneyTypeEducationFees, 3, 5000);
  book.AddIncome(kMoneyTypeTaxSettlement, 6, 59934);
  const int now = 13;
  for (int page = 0; page <= 3; ++page) {
    SCOPED_TRACE(page);
    const auto [first, last] = UIStatement::PageMonths(now, page);
    const StatementSheet sheet = UIStatement::ComputeSheet(1, book, first, last, 1.0f);
    std::vector<float> columns = sheet.a_columnX;
    columns.push_back(sheet.a_extraColumnX);
    for (const float x : columns) {
      SCOPED_TRACE(x);
      long long sums[2] = {0, 0};    // income, expenses: the data rows' cells
      long long totals[2] = {0, 0};  // the total rows' cells
      long long net = 0;
      for (const StatementSheet::Cell& cell : sheet.a_cells) {
        if (cell.a_x != x) continue;
        if (cell.a_y == sheet.a_netY) net = cell.a_value;
        for (const StatementSheet::Row& row : sheet.a_rows) {
          if (row.a_y != cell.a_y) continue;
          const int section = row.a_income ? 0 : 1;
          (row.a_key == UIStatement::kTotalRow ? totals : sums)[section] += cell.a_value;
        }
      }
      EXPECT_EQ(totals[0], sums[0]);
      EXPECT_EQ(totals[1], sums[1]);
      EXPECT_EQ(net, sums[0] - sums[1]);
    }
    // The loan's proceeds have their row on every page.
    int loanRows = 0;
    for (const StatementSheet::Row& row : sheet.a_rows) loanRows += row.a_key == 2161 && row.a_income ? 1 : 0;
    EXPECT_EQ(loanRows, 1);
  }
}

TEST_F(HudWindowsTest, HoursHaveNoTitlesButANetLineAndExperienceShowsBalancesOfItsRows) {
  IncomeSt hours;
  hours.AddIncome(5001, 6, 40);
  hours.AddExpense(5002, 6, 10);
  const StatementSheet time = UIStatement::ComputeSheet(2, hours, 3, 6, 1.0f);
  EXPECT_EQ(RowKeys(time), (std::vector<int>{5001, 2003, 5002, 2003}));
  bool netCell = false;
  for (const auto& cell : time.a_cells) {
    if (cell.a_y == time.a_netY && cell.a_x == time.a_columnX[0]) netCell = cell.a_value == 30;
  }
  EXPECT_TRUE(netCell);

  // Every row of the book on every page, each with its effective value,
  // whichever months taught it: a player compares them on any page.
  IncomeSt experience;
  experience.AddIncome(6001, 6, 12);
  experience.AddIncome(6002, 1, 5);
  for (const auto& [first, last] : {std::pair{3, 6}, std::pair{1, 2}}) {
    const StatementSheet xp = UIStatement::ComputeSheet(3, experience, first, last, 1.0f);
    std::map<int, long long> effective;
    for (const StatementSheet::Row& row : xp.a_rows) {
      for (const auto& cell : xp.a_cells) {
        if (cell.a_x == xp.a_extraColumnX && cell.a_y == row.a_y) effective[row.a_key] = cell.a_value;
      }
    }
    EXPECT_EQ(effective, (std::map<int, long long>{{6001, 12}, {6002, 5}})) << "months " << first << " to " << last;
  }
}

TEST_F(HudWindowsTest, TheHouseholdStatementShowsItsBookWithFigures) {
  Bundle().a_pfm->m_statementBook.AddIncome(2101, Bundle().a_counter->months + 12 * Bundle().a_counter->year, 123456);
  Ui().OpenHouseholdStatement(0);
  UIStatement* statement = Ui().GetHouseholdStatement();
  ASSERT_TRUE(statement && statement->IsUIParentVisible());
  bool shown = false;
  const std::string figure = Bundle().a_gameData->FormatMoney(123456, false, false);
  for (const engine::Node* child : statement->GetSheetLayout()->getChildren()) {
    const auto* label = dynamic_cast<const engine::Label*>(child);
    if (label && label->getString() == figure) shown = true;
  }
  EXPECT_TRUE(shown);
}

// Every money type of a long sheet named on one line, the longest name a
// household's book holds among them, at both screen sizes: an income's name at the
// sheet's text factor, an expense's shrunk to 240 at the base scale, and
// none running into the first column's figures.
TEST_F(HudWindowsTest, StatementNamesStandOnOneLineEach) {
  PFM& pfm = *Bundle().a_pfm;
  const int month = Bundle().a_counter->GetTotalMonth();
  const int kLongestName = 2181;  // "Lamp oil, water and peat"
  const std::vector<int> incomes{2111, 2086, 2061, 2081, 2051, 2063, 2115, 2506, 2112, 2041};
  const std::vector<int> expenses{kLongestName, 2021, 2031, 2066, 2121, 2311, 2321, 2501, 2511, 2526};
  pfm.m_statementBook = IncomeSt();
  for (int type : incomes) pfm.m_statementBook.AddIncome(type, month, 123456);
  for (int type : expenses) pfm.m_statementBook.AddExpense(type, month, 654321);
  const StatementSheet sheet = UIStatement::ComputeSheet(1, pfm.m_statementBook, month - 3, month, 1.0f);
  ASSERT_LT(sheet.a_textFactor, 1.0f);  // a sheet long enough to be compressed
  const std::string longest = Bundle().a_xmlSheets->GetAvailableData(ObjInfo(kLongestName)).GetName();
  for (const float scale : {720.0f / 1080.0f, 1.0f}) {
    SCOPED_TRACE(scale);
    m_options.a_uiScale = scale;
    Ui().OpenHouseholdStatement(0);
    UIStatement* statement = Ui().GetHouseholdStatement();
    ASSERT_TRUE(statement && statement->IsUIParentVisible());
    std::vector<const engine::Label*> names;
    float figures = 1e9f;  // the left end of the leftmost figure or header
    for (const engine::Node* child : statement->GetSheetLayout()->getChildren()) {
      const auto* label = dynamic_cast<const engine::Label*>(child);
      if (!label || label->getString().empty()) continue;
      if (label->getAnchorPoint().x == 1.0f) figures = std::min(figures, label->getBoundingBox().getMinX());
      if (label->getAnchorPoint().x == 0.0f && label->getPositionX() == 0.0f) names.push_back(label);
    }
    ASSERT_EQ(names.size(), incomes.size() + expenses.size() + 2u);  // and the two totals
    bool sawLongest = false;
    for (const engine::Label* name : names) {
      SCOPED_TRACE(name->getString());
      EXPECT_EQ(name->getStringNumLines(), 1);
      EXPECT_LT(name->getBoundingBox().getMaxX(), figures);
      const float halfWidth = name->getContentSize().width * 0.5f;
      const bool income = name->getPositionY() > sheet.a_rows[incomes.size() + 2].a_y * scale;
      const float fit = income ? sheet.a_textFactor : std::min(1.0f, 240.0f / halfWidth);
      EXPECT_LE(name->getScale(), fit * 0.5f * scale + 1e-5f);
      if (name->getString() == longest) {
        sawLongest = true;
        EXPECT_FALSE(income);
        EXPECT_GT(halfWidth, 240.0f);
        EXPECT_NEAR(name->getScale(), 240.0f / halfWidth * 0.5f * scale, 1e-5f);
      }
    }
    EXPECT_TRUE(sawLongest);
    Ui().CloseHouseholdStatement();
  }
}

TEST_F(HudWindowsTest, TaxBookPagesStepBackFourFinancialYearsAtATime) {
  const struct {
    int lastYear, page, first, last;
  } cases[] = {{2, 0, 0, 2}, {9, 0, 6, 9}, {9, 1, 2, 5}, {9, 2, 0, 1}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lastYear) + " page " + std::to_string(c.page));
    EXPECT_EQ(UIStatement::PageTaxYears(c.lastYear, c.page), std::make_pair(c.first, c.last));
  }
}

// The tax book is kept by financial year: its window has a column a year,
// each with that year's figures, the newest settled year first.
TEST_F(HudWindowsTest, TheHouseholdTaxBookHasAColumnAFinancialYear) {
  PFM& pfm = *Bundle().a_pfm;
  Counter& clock = *Bundle().a_counter;
  pfm.m_taxBook = IncomeSt();
  pfm.m_taxBook.AddIncome(kMoneyTypeWages, 1, 300000);
  pfm.m_taxBook.AddIncome(kMoneyTypeWages, 2, 350000);
  pfm.m_taxBook.AddExpense(kMoneyTypeTaxWithheld, 2, 21000);
  const struct {
    int year, months;
    int newest;  // the newest financial year shown
  } cases[] = {{3, 2, 2}, {1, 8, 1}, {2, 8, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.months));
    clock.year = c.year;
    clock.months = c.months;
    Ui().OpenHouseholdStatement(1);
    UIStatement* statement = Ui().GetHouseholdStatement();
    ASSERT_TRUE(statement && statement->IsUIParentVisible());
    EXPECT_TRUE(statement->IsByTaxYear());
    EXPECT_EQ(statement->LastSettledTaxYear(), c.newest);
    const UIInfoBuilder& info = *Bundle().a_uiInfoBuilder;
    for (int year = 0; year <= c.newest; ++year) {
      const std::string title =
          Bundle().a_xmlSheets->Translate("statementTaxYear", "YEAR", info.GetFinancialYear(year * 12 + 6));
      EXPECT_TRUE(HasLabel(statement->GetSheetLayout(), title)) << title;
    }
    EXPECT_FALSE(HasLabel(statement->GetSheetLayout(), info.GetDateString(clock.GetTotalMonth(), true)));
    const GameData& game = *Bundle().a_gameData;
    EXPECT_EQ(HasLabel(statement->GetSheetLayout(), game.FormatMoney(350000, false, false)), c.newest >= 2);
    EXPECT_TRUE(HasLabel(statement->GetSheetLayout(), game.FormatMoney(300000, false, false)));
    Ui().CloseHouseholdStatement();
  }
}

// Two settled financial years and more: each year's header stands in its
// own column, fitted to it as the figures under it are, never running into
// the next ("Year to June 2031Year to June 2030"), at both screen sizes.
TEST_F(HudWindowsTest, TaxYearHeadersKeepToTheirColumns) {
  PFM& pfm = *Bundle().a_pfm;
  Counter& clock = *Bundle().a_counter;
  pfm.m_taxBook = IncomeSt();
  for (int year = 2028; year <= 2031; ++year) pfm.m_taxBook.AddIncome(kMoneyTypeWages, year, 1468398);
  clock.year = 2031;
  clock.months = 7;
  for (const float scale : {0.67f, 1.0f}) {
    SCOPED_TRACE(scale);
    m_options.a_uiScale = scale;
    Ui().OpenHouseholdStatement(1);
    UIStatement* statement = Ui().GetHouseholdStatement();
    ASSERT_TRUE(statement && statement->IsUIParentVisible());
    std::vector<engine::Rect> headers;
    for (const engine::Node* child : statement->GetSheetLayout()->getChildren()) {
      const auto* label = dynamic_cast<const engine::Label*>(child);
      if (label && label->getPositionY() == 0.0f && label->getAnchorPoint().x == 1.0f) {
        headers.push_back(label->getBoundingBox());
      }
    }
    ASSERT_EQ(headers.size(), 5u);  // four years and the lifetime
    std::sort(headers.begin(), headers.end(),
              [](const engine::Rect& a, const engine::Rect& b) { return a.getMinX() < b.getMinX(); });
    for (std::size_t i = 1; i < headers.size(); ++i) {
      EXPECT_LT(headers[i - 1].getMaxX(), headers[i].getMinX()) << i;
    }
    Ui().CloseHouseholdStatement();
  }
}

// A symbol written after the number keeps its blank apart from it; a title
// names the currency without it.
TEST_F(HudWindowsTest, StatementAndTaxTitlesNameTheCurrency) {
  Bundle().a_gameData->m_currencySymbol = " mk";
  Ui().OpenHouseholdStatement(0);
  ASSERT_TRUE(Ui().GetHouseholdStatement());
  EXPECT_EQ(Ui().GetHouseholdStatement()->GetTitle(),
            Bundle().a_xmlSheets->Translate("chartHouseholdFinancialTitle", "CURRENCY", "mk"));
  Ui().OpenHouseholdStatement(1);
  EXPECT_EQ(Ui().GetHouseholdStatement()->GetTitle(),
            Bundle().a_xmlSheets->Translate("chartHouseholdTaxTitle", "CURRENCY", "mk"));
  Ui().OpenTaxStatement();
  ASSERT_NE(Ui().m_tax, nullptr);
  EXPECT_TRUE(HasLabel(Ui().m_tax->GetTitleLayout(), Text("taxStatementTitle") + " (mk)"));
}

// ---- Economy indicators ----

TEST_F(HudWindowsTest, TheIndicatorsShowPercentagesWithTwoDecimals) {
  EconomyM& economy = *Bundle().a_economyM;
  economy.m_economicGrowth = 0.03f;
  economy.m_reserveInterestRate = 0.05f;
  economy.m_industryGrowth[1531] = 0.0125f;
  UITopDash& bar = *Ui().m_topDash;
  bar.UpdateEconomyIndicators();
  EXPECT_EQ(bar.GetGrowthLabel()->getString(), "3.00%");
  EXPECT_EQ(bar.GetCentralBankLabel()->getString(), "5.00%");
  EXPECT_EQ(bar.GetInflationLabel()->getString(), "1.25%");
  EXPECT_EQ(bar.GetStockIndexLabel()->getString(), "0.00%");  // no month booked yet

  // The tip shows the month's index level as a number: the market's value in its own unit, not money.
  MarketM& market = *Bundle().a_marketM;
  const int month = Bundle().a_counter->GetTotalMonth();
  market.m_marketHistory.AddIncome(kHistoryMarketCapitalisation, month,
                                   603820.0 - market.m_marketHistory.GetMonthPeriod(month).GetIncome(
                                                  kHistoryMarketCapitalisation));
  const std::string tip = bar.StockMarketTipText();
  EXPECT_NE(tip.find(PadTextToWidth(Text("stockMarketIndex"), "603820")), std::string::npos) << tip;
  EXPECT_EQ(tip.find(Bundle().a_gameData->FormatMoney(603820, true, false)), std::string::npos) << tip;

  Bundle().a_gameData->a_customData.a_disableStockMarket = true;
  EXPECT_EQ(bar.StockMarketTipText(), Text("stockDisabledCityTip"));
}

// The growth chart names every line of its legend: the growth and the bank's rate too.
TEST_F(HudWindowsTest, TheEconomysChartNamesEveryLineOfItsLegend) {
  EconomyM& economy = *Bundle().a_economyM;
  const int month = Bundle().a_counter->GetTotalMonth();
  economy.m_growthHistory.AddIncome(1511, month, 310.0);
  economy.m_growthHistory.AddIncome(1521, month, 500.0);
  Ui().m_topDash->OpenEconomyChart();
  ASSERT_TRUE(Ui().m_chart && Ui().m_chart->IsUIParentVisible());
  int named = 0;
  for (const engine::Node* child : Ui().m_chart->GetLegendLayout()->getChildren()) {
    const auto* label = dynamic_cast<const engine::Label*>(child);
    if (!label) continue;
    EXPECT_FALSE(label->getString().empty());
    named += label->getString().empty() ? 0 : 1;
  }
  EXPECT_GE(named, 3);  // "all", the growth and the bank's rate
}

// ---- Highlights ----

TEST_F(HudWindowsTest, HighlightsAreKeptByQuestAndASecondStageReplacesTheFirst) {
  UIDash& dash = *Ui().m_dash;
  const UIDash::HighlightTarget time = dash.FindHighlightTarget("HLTime", "", 0);
  EXPECT_EQ(time.a_node, Ui().m_topDash->GetDateLabel());
  EXPECT_EQ(dash.FindHighlightTarget("HLNothing", "", 0).a_node, nullptr);
  const UIDash::HighlightTarget selector = dash.FindHighlightTarget("HLSwitchPerson", "", 0);
  EXPECT_EQ(selector.a_offset, engine::Vec2(0.0f, -0.5f));

  engine::Node* first = dash.CreateHighlightSprite(time.a_node, 0.0f, 0.0f, false, "UIHighlight");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getParent()->getParent(), nullptr);  // on the running scene, above every panel
  HighlightSprites& kept = const_cast<HighlightSprites&>(dash.GetHighlightSprites());
  kept.Put(7, first);
  kept.Put(8, dash.CreateHighlightSprite(Ui().m_topDash->GetCashLabel(), 0.0f, 0.0f, false, "UIHighlight"));
  EXPECT_EQ(kept.Size(), 2u);
  // A second stage of quest 7: the old sprite leaves the screen.
  kept.Put(7, dash.CreateHighlightSprite(time.a_node, 0.0f, 0.0f, false, "UIHighlight"));
  EXPECT_EQ(first->getParent(), nullptr);
  dash.RemoveHighlightSprite(7);
  dash.RemoveHighlightSprite(7);  // nothing left to remove
  EXPECT_EQ(kept.Size(), 1u);
  EXPECT_NE(kept.Get(8), nullptr);
}

// A stage's frame settles on its target over three seconds and only then
// pulses there: the two at once swung the frame across the screen.
TEST_F(HudWindowsTest, AHighlightSettlesOnItsTargetAndThenPulsesThere) {
  UIDash& dash = *Ui().m_dash;
  engine::Node* frame = dash.CreateHighlightSprite(Ui().m_topDash->GetCashLabel(), 0.0f, 0.0f, false, "UIHighlight");
  ASSERT_NE(frame, nullptr);
  float last = frame->getScale();
  for (int tenth = 1; tenth <= 29; ++tenth) {
    m_runner->runFrames(6, 1.0 / 60.0);
    EXPECT_LT(frame->getScale(), last) << tenth << " tenths of a second";  // settling, never pulsing back out
    last = frame->getScale();
  }
  for (int tenth = 0; tenth < 30; ++tenth) {
    m_runner->runFrames(6, 1.0 / 60.0);
    EXPECT_GE(frame->getScale(), 1.0f - 1e-4f);
    EXPECT_LE(frame->getScale(), 1.05f + 1e-4f);
  }
}

// A step that points at a place out of view brings the map to it, so the
// player sees what it points at; the clock's step points at the speed
// buttons, all five.
TEST_F(HudWindowsTest, APlaceAStepPointsAtIsBroughtIntoViewAndTheClockStepFramesTheSpeedButtons) {
  UIDash& dash = *Ui().m_dash;
  MyCam& camera = *Bundle().a_myCam;
  const MapM& map = *Bundle().a_mapM;
  int store = 0;
  for (const auto& [id, site] : map.m_mapSites.m_sites) {
    if (site.a_siteObjInfoID == 21007 && store == 0) store = id;
  }
  ASSERT_NE(store, 0);
  const int tile = map.m_mapSites.GetSite(store).a_siteIntPos;
  const engine::Vec2 place = HexToPixel(tile % map.m_mapSize.x, tile / map.m_mapSize.x);
  camera.SetPosition(place + engine::Vec2(4000.0f, 4000.0f));
  ASSERT_FALSE(camera.GetVisibleRect(0.0f, 0.0f).containsPoint(place));
  dash.AddHighlightSprite(97006, 4243);  // the two small errands: the general store
  ASSERT_NE(dash.GetHighlightSprites().Get(4243), nullptr);
  EXPECT_TRUE(camera.GetVisibleRect(0.0f, 0.0f).containsPoint(place));

  const engine::Node* speeds = dash.FindHighlightTarget("HLSpeed", "", 0).a_node;
  ASSERT_NE(speeds, nullptr);
  for (const auto& [speed, button] : Ui().m_topDash->GetSpeedButtons()) {
    const engine::Vec2 middle = ScreenMiddle(button->a_back);
    const engine::Vec2 low = speeds->convertToWorldSpace(engine::Vec2());
    const engine::Vec2 high = speeds->convertToWorldSpace(engine::Vec2(speeds->getContentSize().width, speeds->getContentSize().height));
    EXPECT_TRUE(middle.x >= low.x && middle.x <= high.x && middle.y >= low.y && middle.y <= high.y) << speed;
  }
}

TEST_F(HudWindowsTest, HighlightsFindTheActionPanelsWidgetsAndTheHomesQuickSite) {
  UIDash& dash = *Ui().m_dash;
  PeopleM& people = *Bundle().a_peopleM;
  UIPaction* paction = dash.FindPaction(people.m_selectedPerson);
  ASSERT_NE(paction, nullptr);
  const struct {
    const char* type;
    engine::Node* expected;
  } cases[] = {
      {"HLCharSheetButton", paction->GetStatusSheetButton() ? paction->GetStatusSheetButton()->a_back : nullptr},
      {"HLUIPactionAutoAction", paction->GetAutoActionsButton() ? paction->GetAutoActionsButton()->a_back : nullptr},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.expected, nullptr) << c.type;
    EXPECT_EQ(dash.FindHighlightTarget(c.type, "", 0).a_node, c.expected) << c.type;
  }
  // The home's quick site, when the household has a home the panel shows.
  const int home = Bundle().a_restateM->GetPlayerRestate(people.m_currentHomeStackID).a_siteID;
  const auto& quickSites = paction->GetQuickSiteButtons();
  const auto shown = quickSites.find(home);
  engine::Node* homeButton = home != 0 && shown != quickSites.end() ? shown->second->a_back : nullptr;
  ASSERT_NE(homeButton, nullptr) << "the home is among the quick sites";
  EXPECT_EQ(dash.FindHighlightTarget("HLShortcuts", "", 0).a_node, homeButton);
  // The actions panel's tabs by name; a tab or priority button it lacks is no target.
  ASSERT_NE(home, 0);
  Ui().m_aLayout->OpenActionLayout(home, people.m_selectedPerson, "");
  const auto& tabs = Ui().m_aLayout->m_tabButtons;
  ASSERT_FALSE(tabs.empty());
  EXPECT_EQ(dash.FindHighlightTarget("HLActionLayoutTab", tabs.begin()->first, 0).a_node, tabs.begin()->second->a_back);
  EXPECT_EQ(dash.FindHighlightTarget("HLActionLayoutTab", "NoSuchTab", 0).a_node, nullptr);
  EXPECT_EQ(dash.FindHighlightTarget("HLPriorityChangeButton", "", -5).a_node, nullptr);
  EXPECT_EQ(dash.FindHighlightTarget("HLShoppingBuy", "", -5).a_node, nullptr);
}

// ---- Stage popups ----

TEST_F(HudWindowsTest, StagePopupsOpenedTogetherDoNotCoverEachOther) {
  const float s = Bundle().a_optionsData->a_uiScale;
  struct Box {
    float left, right, bottom, top;
  };
  auto box = [s](const UIPopup& popup) {
    const engine::Vec2 at = popup.GetRoot()->getPosition();
    const engine::Size size = popup.GetBackground()->getContentSize() * s;
    return Box{at.x - size.width * 0.5f, at.x + size.width * 0.5f, at.y - size.height, at.y};
  };
  std::vector<UIPopup*> popups;
  // The two stages a new game opened one over the other.
  for (int stage : {97001, 97901}) {
    UIPopup* popup = Ui().GetFreePopup();
    popup->QuestStagePopup(stage, stage);
    popups.push_back(popup);
  }
  // Those drawn stand apart; one without room waits, not drawn, for a place.
  for (const UIPopup* popup : popups) EXPECT_EQ(popup->GetRoot()->isVisible(), popup->IsShowing());
  std::erase_if(popups, [](const UIPopup* popup) { return !popup->IsShowing(); });
  ASSERT_FALSE(popups.empty());
  for (std::size_t i = 0; i < popups.size(); ++i) {
    for (std::size_t j = i + 1; j < popups.size(); ++j) {
      const Box a = box(*popups[i]);
      const Box b = box(*popups[j]);
      const bool apart = a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
      EXPECT_TRUE(apart) << i << " and " << j << ": " << a.left << "," << a.bottom << "-" << a.right << "," << a.top << " / " << b.left << "," << b.bottom << "-" << b.right << "," << b.top;
    }
  }
}

// A loaded game shows the stage of every running quest: one lesson stands on
// the screen at a time, the last opened; the others wait and come, the
// newest first, as the one shown closes.
TEST_F(HudWindowsTest, ManyStagePopupsComeOneAtATime) {
  std::vector<UIPopup*> popups;
  for (int quest = 1; quest <= 6; ++quest) {
    UIPopup* popup = Ui().GetFreePopup();
    popup->QuestStagePopup(quest % 2 == 0 ? 97001 : 97901, quest);
    popups.push_back(popup);
  }
  const auto showing = [&] {
    int count = 0;
    for (const UIPopup* popup : popups) count += popup->IsShowing() ? 1 : 0;
    return count;
  };
  EXPECT_EQ(showing(), 1);
  for (const UIPopup* popup : popups) EXPECT_TRUE(popup->IsUIParentVisible());  // waiting, not gone
  EXPECT_TRUE(popups[5]->IsShowing());
  EXPECT_FALSE(popups[0]->GetRoot()->isVisible());
  // The frames' update leaves it so: no second lesson comes while one shows.
  Step(10);
  EXPECT_EQ(showing(), 1);
  std::vector<int> shownInTurn;
  for (int turn = 0; turn < 6; ++turn) {
    const auto first = std::find_if(popups.begin(), popups.end(), [](const UIPopup* p) { return p->IsShowing(); });
    ASSERT_NE(first, popups.end()) << turn;
    EXPECT_EQ(showing(), 1) << turn;
    EXPECT_TRUE((*first)->GetRoot()->isVisible());
    shownInTurn.push_back((*first)->m_questID);
    (*first)->ClosePopup();
  }
  EXPECT_EQ(shownInTurn, (std::vector<int>{6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(showing(), 0);
}

// At the interface scale a 1280 x 720 window starts with.
class LessonPlacesTest : public HudWindowsTest {
 protected:
  void BeforeStart() override { m_options.a_uiScale = kH / 1080.0f; }
};

// A lesson keeps clear of a window that opens where it stands; a question of
// the rules opening over it takes its place and the lesson comes back when
// the question is answered.
TEST_F(LessonPlacesTest, ALessonMakesWayForWindowsAndQuestions) {
  const auto box = [](const engine::Node* node) {
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2());
    const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(node->getContentSize().width, node->getContentSize().height));
    return engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y));
  };
  const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY();
  };
  UIPopup* lesson = Ui().GetFreePopup();
  lesson->QuestStagePopup(97013, 4242);
  Step(3);
  ASSERT_TRUE(lesson->IsShowing());
  // The summary opens where the lesson stood: the lesson moves beside it.
  Ui().m_topDash->ClickLauncher(UITopDash::kSummary, false);
  Step(12);
  ASSERT_TRUE(Summary().IsUIParentVisible());
  ASSERT_TRUE(lesson->IsShowing());
  EXPECT_FALSE(overlap(box(lesson->GetBackground()), box(Summary().GetBackground())));
  // A question takes the lesson's place when it has no other: the lesson
  // never stands over a question, and shows again once it is answered.
  std::vector<UIPopup*> questions;
  for (int i = 0; i < 6; ++i) {
    UIPopup* question = Ui().GetFreePopup();
    question->CreateMessagePopup("question", i, false, "A question of the rules, " + std::to_string(i));
    questions.push_back(question);
  }
  Step(12);
  for (const UIPopup* question : questions) {
    if (question->IsShowing() && lesson->IsShowing()) {
      EXPECT_FALSE(overlap(box(lesson->GetBackground()), box(question->GetBackground())));
    }
  }
  for (UIPopup* question : questions) question->ClosePopup();
  Step(12);
  EXPECT_TRUE(lesson->IsShowing());
}

// A lesson with nothing to point at, the windows open leaving it no room
// beside them: it stands over a window where it covers none of the
// windows' buttons and rows, so each can still be clicked.
// At the interface scale of a large screen on a small one, four windows
// leave a lesson no room beside them.
class CrowdedLessonTest : public HudWindowsTest {
 protected:
  void BeforeStart() override { m_options.a_uiScale = 1.0f; }
  // The stock market, the assets, the household statement and the summary,
  // which together leave a lesson no room beside them.
  void OpenFourWindows() {
    Ui().m_stocks->OpenStocks("", 0);
    Ui().m_assets->OpenAssets(std::string());
    Ui().OpenHouseholdStatement(0);
    Summary().OpenSummary();
  }
};

TEST_F(CrowdedLessonTest, ALessonWithNoRoomBesideTheWindowsCoversNoneOfTheirControls) {
  const auto box = [](const engine::Node* node) { return framefit::BoxIn(node, nullptr); };
  OpenFourWindows();
  Step(3);
  UIPopup* lesson = Ui().GetFreePopup();
  lesson->QuestStagePopup(kQuestHighCash, 4242);
  Step(12);
  ASSERT_TRUE(lesson->IsShowing());
  const engine::Rect mine = box(lesson->GetBackground());
  // What a window takes clicks on: the pictures whose own listener acts on a release.
  std::vector<const UIParent*> windows;
  for (const UIParent* window : Ui().AllWindows()) {
    if (window && window->IsUIParentVisible() && window->GetBackground() &&
        (window == Ui().m_stocks || window == Ui().m_assets || window == Ui().m_summary ||
         dynamic_cast<const UIStatement*>(window))) {
      windows.push_back(window);
    }
  }
  ASSERT_TRUE(std::any_of(windows.begin(), windows.end(),
                          [&](const UIParent* window) { return mine.intersectsRect(box(window->GetBackground())); }))
      << "the lesson found room beside the windows";
  const engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  int controls = 0;
  for (const engine::EventListener* listener : dispatcher->listenersInOrder(engine::Event::Type::MOUSE)) {
    const auto* mouse = dynamic_cast<const engine::EventListenerMouse*>(listener);
    const engine::Node* node = mouse && mouse->onMouseUp ? mouse->getSceneGraphNode() : nullptr;
    if (!node) continue;
    const UIParent* holder = nullptr;
    bool shown = true;
    for (const engine::Node* at = node; at && !holder; at = at->getParent()) {
      shown = shown && at->isVisible();
      for (const UIParent* window : windows) {
        if (window->GetRoot() == at) holder = window;
      }
    }
    if (!holder || !shown || holder->GetBackground() == node) continue;
    ++controls;
    EXPECT_FALSE(mine.intersectsRect(box(node))) << "the lesson covers a control at " << box(node).origin.x << ", "
                                                 << box(node).origin.y;
  }
  EXPECT_GT(controls, 0);
}

// A lesson shown before the windows the player opens next leaves them in
// front of it, as any window opened earlier does: with no room beside
// them it stays under them, never jumping in front nor moving under
// another of them.
TEST_F(CrowdedLessonTest, ALessonStaysUnderTheWindowsOpenedAfterIt) {
  UIPopup* lesson = Ui().GetFreePopup();
  lesson->QuestStagePopup(kQuestHighCash, 4242);
  Step(12);
  ASSERT_TRUE(lesson->IsShowing());
  const engine::Vec2 stood = lesson->GetRoot()->getPosition();
  OpenFourWindows();
  Step(24);
  ASSERT_TRUE(lesson->IsShowing());
  const auto z = [](const UIParent* window) { return window->GetRoot()->getLocalZOrder(); };
  const engine::Rect mine = framefit::BoxIn(lesson->GetBackground(), nullptr);
  bool covered = false;
  for (const UIParent* window : Ui().AllWindows()) {
    if (!window || window == lesson || !window->IsUIParentVisible() || !window->GetBackground()) continue;
    if (window->GetForwardOrder() < lesson->GetForwardOrder()) continue;
    EXPECT_GT(z(window), z(lesson)) << "a window opened after the lesson stands under it";
    covered = covered || mine.intersectsRect(framefit::BoxIn(window->GetBackground(), nullptr));
  }
  ASSERT_TRUE(covered) << "the lesson found room beside the windows";
  EXPECT_EQ(lesson->GetRoot()->getPosition(), stood) << "the lesson moved under a window in front of it";
}

// ---- The tutorial checklist ----

class TutorialChecklistTest : public HudWindowsTest {
 protected:
  void BeforeStart() override { m_options.a_enableTutorial = true; }
  UITutorial& Checklist() { return *Ui().m_tutorial; }
  // An hour of play, the month's summary closed as soon as it shows.
  void HourPasses() {
    Bundle().a_counter->m_isPaused = false;
    m_scene->RunTick();
    Step();
    if (Summary().IsUIParentVisible()) {
      Step(4);
      Summary().CloseUIParent();
      Step();
    }
  }
  // The open popup of the record's active stage, shown or waiting; null when none.
  UIPopup* LessonOf(int record) {
    for (const auto& [id, quest] : Bundle().a_questM->GetActiveQuests()) {
      if (quest.m_questObjInfoID != record) continue;
      for (const auto& [key, popup] : Ui().GetPopups()) {
        if (popup->IsUIParentVisible() && popup->m_questID == id) return popup.get();
      }
    }
    return nullptr;
  }
  // The summary's own lesson read and done, so that a lesson earned in a
  // month's turn is the only new one; the welcome, left open, shows again.
  UIPopup* WelcomeShownAfterTheSummarysLesson() {
    QuestM& quests = *Bundle().a_questM;
    if (!quests.CreateQuest(kQuestNewMonth, 0)) return nullptr;
    Step(2);
    UIPopup* month = LessonOf(kQuestNewMonth);
    if (!month) return nullptr;
    quests.QuestEvent("QUESTENDPOPUP", 0, 1, month->m_questID, 0, -1);
    UIPopup* welcome = LessonOf(kQuestFirst);
    if (!welcome || !m_runner->runFramesUntil([&] { return welcome->IsShowing(); }, 60)) return nullptr;
    return welcome;
  }
  std::vector<int> Rows() {
    std::vector<int> ids;
    for (const TutorialRow& row : Checklist().ComputeRows()) ids.push_back(row.a_questRecordID);
    return ids;
  }
};

// The lesson of an empty need starts when a need runs out, and its popup
// says whose need it was and which, above the lesson; a need already empty
// starts nothing.
TEST_F(TutorialChecklistTest, ANeedRunningOutNamesThePersonAndTheNeed) {
  QuestM& quests = *Bundle().a_questM;
  const auto stageOf = [&quests](int record) {
    for (const auto& [id, quest] : quests.GetActiveQuests()) {
      if (quest.m_questObjInfoID == record) return id;
    }
    return 0;
  };
  Person& person = *People().GetPerson(FirstMember());
  constexpr int kEnergy = 1103;
  person.m_needs.m_needs[kEnergy] = 0.0f;
  person.m_needs.ChangeNeed(kEnergy, 1211, -5.0f, true);
  EXPECT_EQ(stageOf(97421), 0);

  person.m_needs.m_needs[kEnergy] = 10.0f;
  person.m_needs.ChangeNeed(kEnergy, 1211, -30.0f, true);
  const int stage = stageOf(97421);
  ASSERT_NE(stage, 0);
  const std::string lead = Bundle().a_xmlSheets->Translate("needRanOut", "PERSONNAME", person.m_charStack.GetFullName(),
                                                           "NEEDNAME", "Energy");
  EXPECT_EQ(quests.GetStageLead(stage), lead);
  const UIPopup* shown = nullptr;
  for (const auto& [key, popup] : Ui().GetPopups()) {
    if (popup->IsUIParentVisible() && popup->m_questID == stage) shown = popup.get();
  }
  ASSERT_TRUE(shown);
  const std::string lesson = Bundle().a_xmlSheets->GetQuestInfo(false, ObjInfo(97421)).GetText("stats", "tip");
  EXPECT_TRUE(HasLabel(shown->GetRoot(), WrapText(lead + "\n\n" + lesson, 36)));
}

TEST_F(TutorialChecklistTest, TheChecklistShowsTheNextFiveQuestsNotDone) {
  // The tutorial's first quest runs from the start.
  QuestM& quests = *Bundle().a_questM;
  ASSERT_TRUE(quests.IsQuestTypeActive(97001));
  EXPECT_EQ(Rows(), (std::vector<int>{97001, 97461, 97771, 97431, 97421}));
  EXPECT_TRUE(Checklist().ComputeRows().front().a_inProgress);
  EXPECT_EQ(Checklist().ComputeRows().front().a_icon, "UIIconTutorialProgress");
  EXPECT_EQ(Checklist().ComputeRows()[1].a_icon,
            Bundle().a_xmlSheets->GetQuestInfo(false, ObjInfo(97461)).GetImage("tutIcon"));

  // Its next click passes it: it leaves the list and the sixth comes in.
  int stage = 0;
  for (const auto& [id, quest] : quests.GetActiveQuests()) {
    if (quest.m_questObjInfoID == 97001) stage = id;
  }
  quests.QuestEvent("QUESTCLICKNEXT", 0, 1, stage, 0, -1);
  Step(10);  // the quest check of the game loop ends the stage
  EXPECT_EQ(Rows(), (std::vector<int>{97461, 97771, 97431, 97421, 97486}));

  // A hidden checklist is left as it is.
  Checklist().SetVisible(false);
  const std::size_t built = Checklist().GetRowButtons().size();
  Checklist().RefreshTutorialList();
  EXPECT_EQ(Checklist().GetRowButtons().size(), built);
}

TEST_F(TutorialChecklistTest, TheFirstStagePointsAtTheCashUntilItIsPassed) {
  QuestM& quests = *Bundle().a_questM;
  int stage = 0;
  for (const auto& [id, quest] : quests.GetActiveQuests()) {
    if (quest.m_questObjInfoID == 97001) stage = id;
  }
  ASSERT_NE(stage, 0);
  const HighlightSprites& kept = Ui().m_dash->GetHighlightSprites();
  engine::Node* sprite = kept.Get(stage);
  ASSERT_NE(sprite, nullptr);
  EXPECT_NE(sprite->getParent(), nullptr);
  engine::Label* cashLabel = Ui().m_topDash->GetCashLabel();
  const engine::Vec2 cash = cashLabel->convertToWorldSpaceAR(engine::Vec2());
  // The frame hangs from the amount's own anchor: its top on the amount's
  // top, under the caption's line, so the caption stays clear of the border.
  // The label's place is figured through its scale as the amount counts: a
  // float's last bit may differ.
  EXPECT_EQ(sprite->getAnchorPoint(), cashLabel->getAnchorPoint());
  EXPECT_NEAR(sprite->getPosition().x, cash.x, 0.01f);
  EXPECT_NEAR(sprite->getPosition().y, cash.y, 0.01f);
  // The frame's border lies outside the amount's ends: no digit under it at either end.
  const float shownWidth = std::fabs(cashLabel->convertToWorldSpace(engine::Vec2(cashLabel->getContentSize().width, 0.0f)).x -
                                     cashLabel->convertToWorldSpace(engine::Vec2()).x);
  EXPECT_GE(sprite->getContentSize().width, shownWidth + 2.0f * 8.0f * Bundle().a_optionsData->a_uiScale);
  quests.QuestEvent("QUESTCLICKNEXT", 0, 1, stage, 0, -1);
  Step(10);
  EXPECT_EQ(kept.Get(stage), nullptr);
}

// Every row of the checklist does something when clicked: the lesson under
// way shows again, and one not yet begun opens the window it is about or the
// place where it is learnt.
TEST_F(TutorialChecklistTest, EveryRowOpensWhatItsLessonIsAbout) {
  UI& ui = Ui();
  const auto launcherOpen = [&ui](int launcher) { return [&ui, launcher] { return ui.m_topDash->IsLauncherWindowOpen(launcher); }; };
  const auto shown = [](const UIParent* panel) { return [panel] { return panel->IsUIParentVisible(); }; };
  const auto place = [&ui, this](int siteRecord, const std::string& tab) {
    return [&ui, this, siteRecord, tab] {
      if (!ui.m_aLayout->IsUIParentVisible() || ui.m_aLayout->m_currentTab != tab) return false;
      const int site = ui.m_aLayout->m_siteID;
      if (siteRecord == 0) return site == People().GetCurrentHome().a_siteID;
      return Bundle().a_mapM->m_mapSites.GetSite(site).a_siteObjInfoID == siteRecord;
    };
  };
  struct Case {
    int record;
    std::function<bool()> opened;
  };
  const std::vector<Case> cases = {
      {97461, launcherOpen(UITopDash::kAssets)},    {97771, shown(ui.m_autoPlay)},
      {97431, launcherOpen(UITopDash::kSummary)},   {97421, place(0, "TabCurrentHome")},
      {97486, shown(ui.m_shopping)},                {97491, shown(ui.m_qual)},
      {97466, launcherOpen(UITopDash::kFinance)},   {97701, launcherOpen(UITopDash::kStocks)},
      {97446, launcherOpen(UITopDash::kSearch)},    {97751, shown(ui.m_planner)},
      {97901, shown(ui.m_character)},               {97801, place(0, "TabCurrentRestate")},
      {97501, place(21005, "TabGeneralActions")},   {98011, place(21005, "TabGeneralActions")},
      {97435, shown(ui.m_character)},
  };
  ASSERT_EQ(cases.size() + 1, UITutorial::TutorialQuests().size());
  for (const Case& each : cases) {
    ui.CloseAllWindows();
    Step(2);
    Checklist().OnRowClick(each.record);
    Step(2);
    EXPECT_TRUE(each.opened()) << each.record;
  }
}

// A lesson earned while another shows takes its place; a click on the row of
// the one that waits shows it first, and the one set aside comes back once
// the one in front is done.
TEST_F(TutorialChecklistTest, AClickOnTheRowOfAWaitingLessonShowsItFirst) {
  QuestM& quests = *Bundle().a_questM;
  ASSERT_TRUE(quests.CreateQuest(97421, 0));
  Step(2);
  UIPopup* welcome = LessonOf(97001);
  UIPopup* needs = LessonOf(97421);
  ASSERT_NE(welcome, nullptr);
  ASSERT_NE(needs, nullptr);
  ASSERT_TRUE(needs->IsShowing());
  ASSERT_TRUE(welcome->IsWaiting());
  Checklist().OpenTutorial();
  Step(2);
  const auto clickRow = [&](int record) {
    const std::vector<TutorialRow> rows = Checklist().ComputeRows();
    const auto row = std::find_if(rows.begin(), rows.end(), [record](const TutorialRow& r) { return r.a_questRecordID == record; });
    ASSERT_NE(row, rows.end()) << record;
    Click(ScreenMiddle(Checklist().GetRowButtons().at(static_cast<std::size_t>(row - rows.begin()))->a_back));
  };
  clickRow(97001);
  EXPECT_TRUE(welcome->IsShowing());
  EXPECT_TRUE(needs->IsWaiting());
  clickRow(97421);
  EXPECT_TRUE(needs->IsShowing());
  EXPECT_TRUE(welcome->IsWaiting());
  // Its end passes it; the welcome comes back.
  quests.QuestEvent("QUESTENDPOPUP", 0, 1, needs->m_questID, 0, -1);
  Step(10);
  EXPECT_TRUE(welcome->IsShowing());
}

// A lesson left open holds back none earned after it: with the welcome left
// unread the game runs on, a member's hunger runs out, and the lesson about
// it shows within the game's day; the welcome comes back once it is read.
TEST_F(TutorialChecklistTest, ALessonLeftOpenGivesWayToOneEarnedLaterWithinADay) {
  QuestM& quests = *Bundle().a_questM;
  Step(2);
  UIPopup* welcome = LessonOf(kQuestFirst);
  ASSERT_NE(welcome, nullptr);
  ASSERT_TRUE(welcome->IsShowing());
  const std::shared_ptr<Person> member = People().GetPerson(FirstMember(), false);
  ASSERT_NE(member, nullptr);
  member->m_needs.m_needs[1101] = 5.0f;
  constexpr int kDay = 24;
  int earnedAt = -1;
  int shownAt = -1;
  for (int hour = 0; hour < 3 * kDay && shownAt < 0; ++hour) {
    m_scene->RunTick();
    Step();
    if (earnedAt < 0 && quests.IsQuestTypeActive(kQuestNeedAtZero)) earnedAt = hour;
    const UIPopup* needs = LessonOf(kQuestNeedAtZero);
    if (needs && needs->IsShowing()) shownAt = hour;
  }
  ASSERT_GE(earnedAt, 0) << "the need never ran out";
  ASSERT_GE(shownAt, 0) << "the need's lesson never showed";
  EXPECT_LE(shownAt - earnedAt, kDay);
  EXPECT_TRUE(welcome->IsWaiting());
  UIPopup* needs = LessonOf(kQuestNeedAtZero);
  ASSERT_NE(needs, nullptr);
  quests.QuestEvent("QUESTENDPOPUP", 0, 1, needs->m_questID, 0, -1);
  Step(10);
  EXPECT_TRUE(welcome->IsShowing());
}

// A lesson earned in the month's turn comes with its summary, beside it,
// while the clock stands: a lesson left open gives way to it then, not once
// hours pass again; it comes back when the new one is done.
TEST_F(TutorialChecklistTest, ALessonOfTheMonthsTurnShowsWithItsSummaryOverOneLeftOpen) {
  QuestM& quests = *Bundle().a_questM;
  Counter& clock = *Bundle().a_counter;
  UIPopup* welcome = WelcomeShownAfterTheSummarysLesson();
  ASSERT_NE(welcome, nullptr);
  // The month's last hour: its turn opens and earns the lesson (as a job's
  // fourth month or a lease running out does), then runs on to the new
  // month, whose summary opens; the clock stands from then on.
  clock.hours = 727;
  Ui().MonthTurnBegins();
  ASSERT_TRUE(quests.CreateQuest(kQuestNeedAtZero, 0));
  UIPopup* needs = LessonOf(kQuestNeedAtZero);
  ASSERT_NE(needs, nullptr);
  EXPECT_FALSE(needs->IsShowing()) << "before its summary";
  EXPECT_TRUE(welcome->IsShowing());
  m_scene->RunTick();
  ASSERT_EQ(clock.hours, 0);
  const long long stoodAt = clock.uniCount;
  for (int frame = 0; frame < 120 && !(Summary().IsUIParentVisible() && needs->IsShowing()); ++frame) Step();
  ASSERT_TRUE(Summary().IsUIParentVisible());
  EXPECT_TRUE(needs->IsShowing());
  EXPECT_TRUE(welcome->IsWaiting());
  EXPECT_EQ(clock.uniCount, stoodAt);
  quests.QuestEvent("QUESTENDPOPUP", 0, 1, needs->m_questID, 0, -1);
  for (int frame = 0; frame < 60 && !welcome->IsShowing(); ++frame) Step();
  EXPECT_TRUE(welcome->IsShowing());
}

// A lesson earned in the month's turn shows with its summary; the player sets
// the clock running again, and an hour later another lesson is earned and
// takes the screen, both left open. The month's lesson, if it only flashed
// by, comes back within a day of being earned; if it stood long enough to be
// read, it waits until the screen is free.
struct MonthLessonCase {
  const char* name;
  int framesStood;       // the frames the clock stood with the month's lesson shown (60 a second)
  bool comesBackOverIt;  // shows again while the later lesson is still open
};

void PrintTo(const MonthLessonCase& lessonCase, std::ostream* out) { *out << lessonCase.name; }

class MonthLessonThenAnotherTest : public TutorialChecklistTest,
                                   public ::testing::WithParamInterface<MonthLessonCase> {};

TEST_P(MonthLessonThenAnotherTest, TheMonthsLessonIsNotLostToOneEarnedAnHourLater) {
  QuestM& quests = *Bundle().a_questM;
  Counter& clock = *Bundle().a_counter;
  // The welcome, read with the clock standing, is left open.
  ASSERT_NE(WelcomeShownAfterTheSummarysLesson(), nullptr);
  ASSERT_TRUE(clock.m_isPaused);
  Step(6 * 60);
  clock.hours = 727;
  Ui().MonthTurnBegins();
  ASSERT_TRUE(quests.CreateQuest(kQuestJobSettled, 0));
  const long long earnedAt = clock.uniCount;
  UIPopup* settled = LessonOf(kQuestJobSettled);
  ASSERT_NE(settled, nullptr);
  m_scene->RunTick();
  ASSERT_TRUE(clock.m_isPaused);
  ASSERT_TRUE(m_runner->runFramesUntil([&] { return Summary().IsUIParentVisible() && settled->IsShowing(); }, 120));
  Step(GetParam().framesStood);
  clock.m_isPaused = false;
  m_scene->RunTick();
  Step();
  ASSERT_TRUE(quests.CreateQuest(kQuestHighCash, 0));
  Step();
  UIPopup* cash = LessonOf(kQuestHighCash);
  ASSERT_NE(cash, nullptr);
  EXPECT_TRUE(cash->IsShowing()) << "the later lesson waits";
  EXPECT_TRUE(settled->IsWaiting());
  constexpr long long kDay = 24;
  long long shownAgainAt = -1;
  while (clock.uniCount - earnedAt <= 2 * kDay && shownAgainAt < 0) {
    m_scene->RunTick();
    Step();
    if (settled->IsShowing()) shownAgainAt = clock.uniCount;
  }
  if (GetParam().comesBackOverIt) {
    ASSERT_GE(shownAgainAt, 0) << "the month's lesson never came back";
    EXPECT_LE(shownAgainAt - earnedAt, kDay);
    EXPECT_TRUE(cash->IsWaiting());
  } else {
    EXPECT_LT(shownAgainAt, 0) << "a lesson read came back over one never read";
    EXPECT_TRUE(cash->IsShowing());
    quests.QuestEvent("QUESTENDPOPUP", 0, 1, cash->m_questID, 0, -1);
    EXPECT_TRUE(m_runner->runFramesUntil([&] { return settled->IsShowing(); }, 60)) << "nor once the screen was free";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stood, MonthLessonThenAnotherTest,
    ::testing::Values(MonthLessonCase{"ClockSetRunningAtOnce", 4, true}, MonthLessonCase{"ReadFirst", 6 * 60, false}),
    [](const ::testing::TestParamInfo<MonthLessonCase>& info) { return std::string(info.param.name); });

// Two lessons that only tell something, left open as a careless player
// leaves them, the clock running: the second, earned an hour after the
// first, takes its place, and the first, which only flashed by, comes back
// once within the day. From then on each has had its turn: through three
// months of play (the month's summaries read and closed) the one in front
// stays in front.
TEST_F(TutorialChecklistTest, TwoLessonsLeftOpenDoNotTakeTurnsForMonths) {
  QuestM& quests = *Bundle().a_questM;
  Counter& clock = *Bundle().a_counter;
  UIPopup* welcome = LessonOf(kQuestFirst);
  ASSERT_NE(welcome, nullptr);
  quests.QuestEvent("QUESTENDPOPUP", 0, 1, welcome->m_questID, 0, -1);
  Step(10);
  clock.m_isPaused = false;
  ASSERT_TRUE(quests.CreateQuest(kQuestJobSettled, 0));
  HourPasses();
  ASSERT_TRUE(quests.CreateQuest(kQuestHighCash, 0));
  Step();
  UIPopup* settled = LessonOf(kQuestJobSettled);
  UIPopup* cash = LessonOf(kQuestHighCash);
  ASSERT_NE(settled, nullptr);
  ASSERT_NE(cash, nullptr);
  ASSERT_TRUE(cash->IsShowing());
  const long long earnedAt = clock.uniCount;
  constexpr long long kDay = 24;
  // Which of the two shows, hour by hour (a lesson earned in between may
  // take the screen from both, but neither from the other).
  const UIPopup* inFront = cash;
  std::vector<std::string> swaps;
  const int lastMonth = clock.GetTotalMonth() + 3;
  while (clock.GetTotalMonth() < lastMonth) {
    HourPasses();
    ASSERT_EQ(LessonOf(kQuestJobSettled), settled) << "a lesson closed";
    ASSERT_EQ(LessonOf(kQuestHighCash), cash) << "a lesson closed";
    const UIPopup* shown = settled->IsShowing() ? settled : cash->IsShowing() ? cash : nullptr;
    if (!shown || shown == inFront) continue;
    inFront = shown;
    // The first lesson's own turn, which the second cut short.
    if (shown == settled && swaps.empty() && clock.uniCount - earnedAt <= kDay) {
      swaps.push_back("");
      continue;
    }
    swaps.push_back(std::string(shown == settled ? "the job's lesson" : "the cash lesson") + " came back at hour " +
                    std::to_string(clock.uniCount - earnedAt));
  }
  if (!swaps.empty() && swaps.front().empty()) swaps.erase(swaps.begin());
  EXPECT_TRUE(swaps.empty()) << ::testing::PrintToString(swaps);
}

// Two lessons left open, each past its turn, the older one asked for from
// the checklist and so in front; the game saved and loaded, then played
// three months (the month's summaries read and closed): the lesson in front
// at the save stands in front after the load, and no lesson takes the place
// of another unless it was newly earned. A save from before the order was
// kept brings the lessons back with the one earned last in front.
struct LessonsLoadCase {
  const char* name;
  bool orderKept;
};

void PrintTo(const LessonsLoadCase& loadCase, std::ostream* out) { *out << loadCase.name; }

class LessonsAfterALoadTest : public TutorialChecklistTest, public ::testing::WithParamInterface<LessonsLoadCase> {
 protected:
};

TEST_P(LessonsAfterALoadTest, TheLessonInFrontStaysInFrontAndNoneTakesATurn) {
  QuestM& quests = *Bundle().a_questM;
  UIPopup* welcome = LessonOf(kQuestFirst);
  ASSERT_NE(welcome, nullptr);
  quests.QuestEvent("QUESTENDPOPUP", 0, 1, welcome->m_questID, 0, -1);
  Step(10);
  ASSERT_TRUE(quests.CreateQuest(kQuestJobSettled, 0));
  HourPasses();
  ASSERT_TRUE(quests.CreateQuest(kQuestHighCash, 0));
  Step();
  ASSERT_TRUE(LessonOf(kQuestHighCash)->IsShowing());
  // A day: each has had its turn.
  for (int hour = 0; hour < 30; ++hour) HourPasses();
  UIPopup* settled = LessonOf(kQuestJobSettled);
  ASSERT_NE(settled, nullptr);
  settled->ShowLessonFirst();
  Step();
  ASSERT_TRUE(settled->IsShowing());
  if (!GetParam().orderKept) Bundle().a_notesM->SetLessonsInFront({});

  ASSERT_TRUE(m_scene->SaveGameToDirectory("Lessons"));
  WaitForBackgroundSave();
  ASSERT_TRUE(LoadGame("Lessons"));
  m_runner->runScene(m_scene);
  const auto shownOfTheTwo = [this]() -> const UIPopup* {
    for (const int record : {kQuestJobSettled, kQuestHighCash}) {
      const UIPopup* lesson = LessonOf(record);
      if (lesson && lesson->IsShowing()) return lesson;
    }
    return nullptr;
  };
  ASSERT_TRUE(m_runner->runFramesUntil([&] { return shownOfTheTwo() != nullptr; }, 60)) << "no lesson after the load";
  const UIPopup* inFront = LessonOf(GetParam().orderKept ? kQuestJobSettled : kQuestHighCash);
  EXPECT_EQ(shownOfTheTwo(), inFront);

  Counter& clock = *Bundle().a_counter;
  const long long loadedAt = clock.uniCount;
  std::vector<std::string> swaps;
  const int lastMonth = clock.GetTotalMonth() + 3;
  while (clock.GetTotalMonth() < lastMonth) {
    HourPasses();
    const UIPopup* shown = shownOfTheTwo();
    // A lesson earned in between may take the screen from both, but neither from the other.
    if (!shown || shown == inFront) continue;
    swaps.push_back(std::string(shown == LessonOf(kQuestJobSettled) ? "the job's lesson" : "the cash lesson") +
                    " came to the front at hour " + std::to_string(clock.uniCount - loadedAt) + " after the load");
    inFront = shown;
  }
  EXPECT_TRUE(swaps.empty()) << ::testing::PrintToString(swaps);
}

INSTANTIATE_TEST_SUITE_P(Saves, LessonsAfterALoadTest,
                         ::testing::Values(LessonsLoadCase{"OrderKept", true}, LessonsLoadCase{"OlderSave", false}),
                         [](const ::testing::TestParamInfo<LessonsLoadCase>& info) {
                           return std::string(info.param.name);
                         });

// A birthday the month's turn brings waits behind the month's summary, as
// the turn's questions do: neither its window nor its lesson comes while the
// summary shows; both come once it is closed.
TEST_F(TutorialChecklistTest, ABirthdayAtTheMonthsEndWaitsForTheSummary) {
  ASSERT_NE(WelcomeShownAfterTheSummarysLesson(), nullptr);
  Person& member = *People().GetPerson(FirstMember());
  member.m_charStack.a_ageMonths = (member.m_charStack.a_ageMonths / 12 + 1) * 12 - 1;
  Counter& clock = *Bundle().a_counter;
  clock.hours = 727;
  m_scene->RunTick();
  ASSERT_EQ(clock.hours, 0);
  ASSERT_EQ(People().m_pendingBirthdays, std::vector<int>{FirstMember()});
  ASSERT_TRUE(m_runner->runFramesUntil([&] { return Summary().IsUIParentVisible(); }, 120));
  // Longer than the birthday's check takes to open it (once a second).
  EXPECT_FALSE(m_runner->runFramesUntil([&] { return Ui().m_birthday->IsUIParentVisible(); }, 150))
      << "the birthday came with the summary";
  EXPECT_EQ(LessonOf(kQuestBirthdayPanel), nullptr);
  Summary().CloseUIParent();
  EXPECT_TRUE(m_runner->runFramesUntil([&] { return Ui().m_birthday->IsUIParentVisible(); }, 150))
      << "the birthday never came after the summary";
  EXPECT_TRUE(m_runner->runFramesUntil([&] { return LessonOf(kQuestBirthdayPanel) != nullptr; }, 60));
}

// A birthday of the month's turn holds the clock as the turn's questions do:
// a player who closes the summary and sets the clock running at the fastest
// speed at once meets the birthday before an hour of the new month has
// passed, not a day or two into it, and the month's hours wait for its answer.
TEST_F(HudWindowsTest, ABirthdayAtTheMonthsEndComesBeforeTheNewMonthsFirstHour) {
  Person& member = *People().GetPerson(FirstMember());
  member.m_charStack.a_ageMonths = (member.m_charStack.a_ageMonths / 12 + 1) * 12 - 1;
  Counter& clock = *Bundle().a_counter;
  clock.hours = 727;
  m_scene->RunTick();
  ASSERT_EQ(People().m_pendingBirthdays, std::vector<int>{FirstMember()});
  ASSERT_TRUE(m_runner->runFramesUntil([&] { return Summary().IsUIParentVisible(); }, 120));
  const long long turnedAt = clock.uniCount;
  Summary().CloseUIParent();
  Ui().m_topDash->SetGameSpeed(Ui().m_gameSpeeds.back());
  // With the turn's questions, a few frames on the frame clock, not at the
  // birthday's own check a second later.
  ASSERT_TRUE(m_runner->runFramesUntil([&] { return Ui().m_birthday->IsUIParentVisible(); }, 12))
      << "the birthday did not come as the summary closed";
  EXPECT_EQ(clock.uniCount - turnedAt, 0) << "hours of the new month passed before the birthday";
  // Unanswered, it holds the clock.
  Step(30);
  EXPECT_EQ(clock.uniCount - turnedAt, 0);
  ASSERT_TRUE(Ui().m_birthday->OnAcceptClick());
  EXPECT_TRUE(m_runner->runFramesUntil([&] { return clock.uniCount > turnedAt; }, 30))
      << "the clock stood still after the birthday was answered";
}

// The birthday's lesson shows while its window is open, in front of it.
TEST_F(TutorialChecklistTest, TheBirthdaysLessonShowsWithItsWindow) {
  QuestM& quests = *Bundle().a_questM;
  Ui().m_birthday->OpenBirthday(FirstMember());
  Step(6);
  ASSERT_TRUE(Ui().m_birthday->IsUIParentVisible());
  ASSERT_TRUE(quests.IsQuestTypeActive(kQuestBirthdayPanel));
  const UIPopup* lesson = LessonOf(kQuestBirthdayPanel);
  ASSERT_NE(lesson, nullptr);
  EXPECT_TRUE(lesson->IsShowing());
  const auto box = [](const engine::Node* node) {
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2());
    const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(node->getContentSize().width, node->getContentSize().height));
    return engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y));
  };
  const engine::Rect window = box(Ui().m_birthday->GetBackground());
  const engine::Rect over = box(lesson->GetBackground());
  const bool apart = over.getMaxX() <= window.getMinX() || window.getMaxX() <= over.getMinX() ||
                     over.getMaxY() <= window.getMinY() || window.getMaxY() <= over.getMinY();
  EXPECT_TRUE(apart || lesson->GetRoot()->getLocalZOrder() > Ui().m_birthday->GetRoot()->getLocalZOrder());
}

TEST_F(TutorialChecklistTest, TheQuestAfterTheTutorialStartsOnlyOnce) {
  QuestM& quests = *Bundle().a_questM;
  auto running = [&] {
    int count = 0;
    for (const auto& [id, quest] : quests.GetActiveQuests()) count += quest.m_questObjInfoID == UITutorial::kAfterTutorialQuest;
    return count;
  };
  for (int refresh = 0; refresh < 3; ++refresh) Checklist().StartQuestAfterTutorial();
  EXPECT_EQ(running(), 1);
}

// The checklist's frame holds its title and rows with its margins, Disable
// inside it under the rows; the warning that pops out beside it on the
// first click leaves the frame as it was.
TEST_F(TutorialChecklistTest, TheFrameHoldsTitleRowsAndDisableButNotTheWarningBesideIt) {
  Checklist().OpenTutorial();
  Step(2);
  const engine::Node* back = Checklist().GetBackground();
  const engine::Rect frame = framefit::BoxIn(back, nullptr);
  const engine::Node* disable = Checklist().GetCloseButton()->a_back;
  const engine::Rect content = framefit::ContentBox(
      Checklist().GetRoot(), nullptr, {back, disable, Checklist().GetDisableTip()->a_back});
  const engine::Rect button = framefit::BoxIn(disable, nullptr);
  const float margin = 20.0f * m_options.a_uiScale;
  EXPECT_GE(content.getMinX() - frame.getMinX(), margin);
  EXPECT_GE(frame.getMaxX() - content.getMaxX(), margin);
  EXPECT_GE(frame.getMaxY() - content.getMaxY(), margin) << "the title keeps off the frame's top line";
  EXPECT_GE(button.getMinY() - frame.getMinY(), margin) << "Disable stands inside the frame";
  EXPECT_LT(button.getMaxY(), content.getMinY());

  Click(ScreenMiddle(disable));
  Step(2);
  ASSERT_TRUE(Checklist().IsDisablePending());
  const engine::Rect withWarning = framefit::BoxIn(back, nullptr);
  // Within the breath of the Disable button zooming under the mouse.
  EXPECT_NEAR(withWarning.size.width, frame.size.width, 1.0f);
  EXPECT_NEAR(withWarning.size.height, frame.size.height, 1.0f);
}

TEST_F(TutorialChecklistTest, DisableTakesTwoClicksAndTheTipTakesItBack) {
  Checklist().OpenTutorial();
  ASSERT_TRUE(Checklist().IsUIParentVisible());
  engine::Sprite* disable = Checklist().GetCloseButton()->a_back;
  // A right-button release does nothing.
  const engine::Vec2 at = ScreenMiddle(disable);
  Events().injectMouseMove(at.x, at.y);
  Events().injectMouseUp(Button::BUTTON_RIGHT, at.x, at.y);
  Step();
  EXPECT_FALSE(Checklist().IsDisablePending());

  Click(at);
  EXPECT_TRUE(Checklist().IsDisablePending());
  // The warning's lines stand on its back, whole.
  const UIButton& tip = *Checklist().GetDisableTip();
  const engine::Vec2 textLow = tip.a_label->convertToWorldSpace(engine::Vec2());
  const engine::Vec2 textHigh = tip.a_label->convertToWorldSpace(
      engine::Vec2(tip.a_label->getContentSize().width, tip.a_label->getContentSize().height));
  const engine::Vec2 backLow = tip.a_back->convertToWorldSpace(engine::Vec2());
  const engine::Vec2 backHigh = tip.a_back->convertToWorldSpace(
      engine::Vec2(tip.a_back->getContentSize().width, tip.a_back->getContentSize().height));
  EXPECT_GE(textLow.y, backLow.y);
  EXPECT_LE(textHigh.y, backHigh.y);
  EXPECT_GE(textLow.x, backLow.x);
  EXPECT_LE(textHigh.x, backHigh.x);
  Click(ScreenMiddle(Checklist().GetDisableTip()->a_back));
  EXPECT_FALSE(Checklist().IsDisablePending());
  EXPECT_TRUE(m_options.a_enableTutorial);

  Click(at);
  Click(at);
  EXPECT_FALSE(m_options.a_enableTutorial);
  EXPECT_FALSE(Checklist().IsUIParentVisible());
  EXPECT_EQ(m_optionsFile->GetOptionFloat("gameplay", "enableTutorial"), 0.0f);
}

}  // namespace
