// The game screen's windows in a running game: the monthly summary's pages
// and filter, the status change blocks, the tax sheet and early repayment,
// the statements' sheets, the economy indicators, the tutorial checklist
// and the highlights of quest stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actions/QuestM.h"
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
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIChart.h"
#include "ui/framework/UIScroll.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UIStatement.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITax.h"
#include "ui/hud/UITopDash.h"
#include "ui/hud/UITutorial.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIPaction.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"
#include "world/GameData.h"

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
  // Whether a label with exactly this text stands anywhere under the node.
  static bool HasLabel(const engine::Node* node, const std::string& text) {
    const auto* label = dynamic_cast<const engine::Label*>(node);
    if (label && label->getString() == text) return true;
    for (const engine::Node* child : node->getChildren()) {
      if (HasLabel(child, text)) return true;
    }
    return false;
  }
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

// ---- The tax sheet ----

TEST_F(HudWindowsTest, TheTaxSheetListsTheYearAndLeavesTheWithholdingOutOfTheDeductions) {
  PFM& pfm = *Bundle().a_pfm;
  const int year = 5;
  pfm.m_taxBook.AddIncome(2101, year, 5000000);
  pfm.m_taxBook.AddExpense(2206, year, 300000);
  auto texts = [&] {
    std::vector<std::string> lines;
    for (const TaxSheetLine& line : Ui().m_tax->BuildTaxSheetLines(year)) lines.push_back(line.a_text);
    return lines;
  };
  const std::string name2101 = Bundle().a_xmlSheets->GetAvailableData(ObjInfo(2101)).GetName();
  const std::string name2206 = Bundle().a_xmlSheets->GetAvailableData(ObjInfo(2206)).GetName();
  EXPECT_EQ(texts(), (std::vector<std::string>{Text("income"), name2101, Text("deductions"), name2206,
                                               Text("taxableIncome"), Text("minimumThreshold"),
                                               Text("currentTaxRate"), Text("taxCalculated"), Text("taxDue")}));
  pfm.m_taxBook.AddExpense(UITax::kWithholdingType, year, 200000);
  const std::vector<TaxSheetLine> lines = Ui().m_tax->BuildTaxSheetLines(year);
  EXPECT_EQ(texts(), (std::vector<std::string>{Text("income"), name2101, Text("deductions"), name2206,
                                               Text("taxableIncome"), Text("minimumThreshold"),
                                               Text("currentTaxRate"), Text("taxCalculated"),
                                               Text("withholdingTax"), Text("taxDue")}));
  const GameData& game = *Bundle().a_gameData;
  EXPECT_EQ(lines[3].a_value, game.FormatMoney(-300000, false, false));
  EXPECT_EQ(lines[4].a_value, game.FormatMoney(5000000 - 300000, false, false));  // the withholding not subtracted
  EXPECT_EQ(lines[8].a_value, game.FormatMoney(-200000, false, false));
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

TEST_F(HudWindowsTest, AnEmptyMoneySheetHasItsTitlesTotalsAndTheLifetimeNet) {
  IncomeSt book;
  book.AddIncome(2101, 1, 700);  // only before the months shown
  const StatementSheet sheet = UIStatement::ComputeSheet(1, book, 3, 6, 1.0f);
  EXPECT_EQ(sheet.a_months, (std::vector<int>{6, 5, 4, 3}));
  EXPECT_EQ(sheet.a_columnX, (std::vector<float>{390.0f, 585.0f, 780.0f, 975.0f}));
  EXPECT_FLOAT_EQ(sheet.a_extraColumnX, 1170.0f);
  EXPECT_EQ(RowKeys(sheet), (std::vector<int>{2611, 2003, 2616, 2003}));
  // Zero totals are not written; the lifetime total and net are.
  ASSERT_EQ(sheet.a_cells.size(), 2u);
  EXPECT_EQ(sheet.a_cells[0].a_value, 700);
  EXPECT_FLOAT_EQ(sheet.a_cells[1].a_y, UIStatement::kNetLineY);
  EXPECT_EQ(sheet.a_cells[1].a_value, 700);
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

TEST_F(HudWindowsTest, HoursHaveNoTitlesButANetLineAndExperienceShowsBalancesOfItsRows) {
  IncomeSt hours;
  hours.AddIncome(5001, 6, 40);
  hours.AddExpense(5002, 6, 10);
  const StatementSheet time = UIStatement::ComputeSheet(2, hours, 3, 6, 1.0f);
  EXPECT_EQ(RowKeys(time), (std::vector<int>{5001, 2003, 5002, 2003}));
  bool netCell = false;
  for (const auto& cell : time.a_cells) {
    if (cell.a_y == UIStatement::kNetLineY && cell.a_x == time.a_columnX[0]) netCell = cell.a_value == 30;
  }
  EXPECT_TRUE(netCell);

  IncomeSt experience;
  experience.AddIncome(6001, 6, 12);
  experience.AddIncome(6002, 1, 5);  // a balance without a row in the months shown
  const StatementSheet xp = UIStatement::ComputeSheet(3, experience, 3, 6, 1.0f);
  std::vector<long long> extra;
  for (const auto& cell : xp.a_cells) {
    if (cell.a_x == xp.a_extraColumnX) extra.push_back(cell.a_value);
  }
  EXPECT_EQ(extra, std::vector<long long>{12});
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

  // The market's value is booked in millions of cents and read in millions of the currency.
  MarketM& market = *Bundle().a_marketM;
  const int month = Bundle().a_counter->GetTotalMonth();
  market.m_marketHistory.AddIncome(kHistoryMarketCapitalisation, month,
                                   603820.0 - market.m_marketHistory.GetMonthPeriod(month).GetIncome(
                                                  kHistoryMarketCapitalisation));
  const std::string tip = bar.StockMarketTipText();
  EXPECT_NE(tip.find(PadTextToWidth(Text("stockMarketIndex"), Bundle().a_gameData->FormatMoney(603820, true, false))),
            std::string::npos)
      << tip;
  EXPECT_EQ(tip.find("603820"), std::string::npos) << tip;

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

// A loaded game shows the stage of every running quest: two stand on the
// screen at a time, the others wait and come as the shown ones close.
TEST_F(HudWindowsTest, ManyStagePopupsComeTwoAtATime) {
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
  // One or two, as the window has room for them.
  EXPECT_GE(showing(), 1);
  EXPECT_LE(showing(), 2);
  for (const UIPopup* popup : popups) EXPECT_TRUE(popup->IsUIParentVisible());  // waiting, not gone
  EXPECT_TRUE(popups[0]->IsShowing());
  EXPECT_FALSE(popups[5]->GetRoot()->isVisible());
  // Each one closed lets the next, in the order they opened, show: every stage is read in turn.
  std::vector<int> shownInTurn;
  for (int turn = 0; turn < 6; ++turn) {
    const auto first = std::find_if(popups.begin(), popups.end(), [](const UIPopup* p) { return p->IsShowing(); });
    ASSERT_NE(first, popups.end()) << turn;
    EXPECT_TRUE((*first)->GetRoot()->isVisible());
    shownInTurn.push_back((*first)->m_questID);
    (*first)->ClosePopup();
  }
  EXPECT_EQ(shownInTurn, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(showing(), 0);
}

// ---- The tutorial checklist ----

class TutorialChecklistTest : public HudWindowsTest {
 protected:
  void BeforeStart() override { m_options.a_enableTutorial = true; }
  UITutorial& Checklist() { return *Ui().m_tutorial; }
  std::vector<int> Rows() {
    std::vector<int> ids;
    for (const TutorialRow& row : Checklist().ComputeRows()) ids.push_back(row.a_questRecordID);
    return ids;
  }
};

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
