// The statement windows: a book's months as a sheet of income and expense
// rows, their totals, the net line and the lifetime or effective column.
#include "ui/hud/UIStatement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/info/UIInfoBuilder.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace {

const engine::Vec2 kStatementRootAt(0.5f, 0.85f);
// Four month columns and the extra one right of the row names, the net line and the pager below.
const engine::Size kStatementBackSize(1250.0f, 680.0f);
constexpr float kStatementTitleY = -26.0f;
const engine::Vec2 kStatementSheetAt(-585.0f, -65.0f);
constexpr float kStatementFirstColumn = 390.0f;
constexpr float kStatementColumnStep = 195.0f;
constexpr float kStatementRowStep = 32.5f;
constexpr float kStatementTitleX = -20.0f;
constexpr float kStatementPagerY = -633.75f;
constexpr float kStatementWatermarkScale = 0.75f;
constexpr engine::GLubyte kStatementWatermarkOpacity = 12;
constexpr float kStatementWatermarkInset = 220.0f;  // from the last column's right edge to the picture's middle
constexpr int kStatementCompressFrom = 17;
constexpr float kStatementCompressStep = 0.035f;
constexpr float kStatementMinCompression = 0.45f;
constexpr float kStatementCellHalfWidth = 180.0f;
constexpr float kStatementLabelHalfWidth = 240.0f;  // an expense's name, at the base scale
constexpr float kStatementNameGap = 20.0f;  // between a row's name and the first column's figures
constexpr float kStatementTitleScale = 1.25f;
const engine::Color3B kStatementShade(127, 127, 127);

const char* WatermarkOf(int kind) {
  switch (kind) {
    case 1:
      return "UIBackdropSpreadsheetMoney";
    case 2:
      return "UIBackdropTime";
    default:
      return "UIBackdropXP";
  }
}

// The rows of one section: the types of the months' incomes or expenses in
// order of first appearance from the newest month, each type once. A money
// sheet then adds the types booked only in other months, so that every
// booking of the lifetime column stands in a row of every page and each
// total is the sum of its rows; an experience sheet adds them too, so that
// every page of the book has the same rows and the window stands as it did
// when the player pages (a page of months with little learnt, or none, would
// otherwise be a smaller sheet than the next).
void AddStatementSection(StatementSheet& sheet, const IncomeSt& book, const std::vector<int>& months, bool income,
                         bool money, bool everyType, float s, float& y) {
  std::set<int> seen;
  int shaded = 0;
  bool any = money;  // a money section always has its title
  auto addRow = [&](int type) {
    if (!seen.insert(type).second) return;
    ++shaded;
    sheet.a_rows.push_back(StatementSheet::Row{type, income, shaded % 2 == 1, y});
    y -= kStatementRowStep * s;
    any = true;
  };
  for (int month : months) {
    const IncomePeriod period = book.GetMonthPeriod(month);
    for (const auto& [type, amount] : income ? period.m_incomes : period.m_expenses) addRow(type);
  }
  if (everyType) {
    const IncomePeriod& life = book.GetLifetime();
    for (const auto& [type, amount] : income ? life.m_incomes : life.m_expenses) addRow(type);
  }
  if (any) {
    sheet.a_rows.push_back(StatementSheet::Row{UIStatement::kTotalRow, income, false, y});
    y -= kStatementRowStep * s;
  }
}

const StatementSheet::Row* FindStatementRow(const StatementSheet& sheet, int key, bool income) {
  for (const StatementSheet::Row& row : sheet.a_rows) {
    if (row.a_key == key && row.a_income == income) return &row;
  }
  return nullptr;
}

void AddStatementCell(StatementSheet& sheet, float x, const StatementSheet::Row& row, long long value) {
  sheet.a_cells.push_back(StatementSheet::Cell{x, row.a_y, value, row.a_shaded});
}

// Every month's amounts in their rows; the data rows of both sections.
void AddStatementMonthCells(StatementSheet& sheet, const IncomeSt& book) {
  for (std::size_t i = 0; i < sheet.a_months.size(); ++i) {
    const IncomePeriod period = book.GetMonthPeriod(sheet.a_months[i]);
    for (const auto& [type, amount] : period.m_incomes) {
      if (const StatementSheet::Row* row = FindStatementRow(sheet, type, true)) {
        AddStatementCell(sheet, sheet.a_columnX[i], *row, amount);
      }
    }
    for (const auto& [type, amount] : period.m_expenses) {
      if (const StatementSheet::Row* row = FindStatementRow(sheet, type, false)) {
        AddStatementCell(sheet, sheet.a_columnX[i], *row, amount);
      }
    }
  }
}

bool IsStatementDataRow(const StatementSheet::Row& row) {
  return row.a_key != UIStatement::kTotalRow && row.a_key != UIStatement::kIncomeTitle &&
         row.a_key != UIStatement::kExpenseTitle;
}

// Money and hours: lifetime cells, the totals and the net line.
void AddStatementTotals(StatementSheet& sheet, const IncomeSt& book, bool money) {
  const IncomePeriod& life = book.GetLifetime();
  for (const StatementSheet::Row& row : sheet.a_rows) {
    if (!IsStatementDataRow(row)) continue;
    AddStatementCell(sheet, sheet.a_extraColumnX, row,
                     row.a_income ? life.GetIncome(row.a_key) : life.GetExpense(row.a_key));
  }
  const StatementSheet::Row* incomeTotal = FindStatementRow(sheet, UIStatement::kTotalRow, true);
  const StatementSheet::Row* expenseTotal = FindStatementRow(sheet, UIStatement::kTotalRow, false);
  const float netY = sheet.a_netY;
  for (std::size_t i = 0; i < sheet.a_months.size(); ++i) {
    const IncomePeriod period = book.GetMonthPeriod(sheet.a_months[i]);
    bool entry = false;
    long long net = 0;
    if (incomeTotal && period.totalInc != 0) {
      net += period.totalInc;
      entry = true;
      if (money) AddStatementCell(sheet, sheet.a_columnX[i], *incomeTotal, period.totalInc);
    }
    if (expenseTotal && period.totalExp != 0) {
      net -= period.totalExp;
      entry = true;
      if (money) AddStatementCell(sheet, sheet.a_columnX[i], *expenseTotal, period.totalExp);
    }
    if (entry) sheet.a_cells.push_back(StatementSheet::Cell{sheet.a_columnX[i], netY, net, false});
  }
  if (money && incomeTotal && life.totalInc != 0) AddStatementCell(sheet, sheet.a_extraColumnX, *incomeTotal, life.totalInc);
  if (money && expenseTotal && life.totalExp != 0) {
    AddStatementCell(sheet, sheet.a_extraColumnX, *expenseTotal, life.totalExp);
  }
  sheet.a_cells.push_back(StatementSheet::Cell{sheet.a_extraColumnX, netY, life.totalInc - life.totalExp, false});
}

}  // namespace

UIStatement::~UIStatement() { m_scroll.reset(); }

// ---- The sheet as numbers ----

std::pair<int, int> UIStatement::PageMonths(int currentMonth, int page) {
  const int last = currentMonth - kMonthsPerPage * page;
  const int first = last - kMonthsPerPage < 0 ? 1 : last - (kMonthsPerPage - 1);
  return {first, last};
}

std::pair<int, int> UIStatement::PageTaxYears(int lastYear, int page) {
  const int last = lastYear - kMonthsPerPage * page;
  return {std::max(0, last - (kMonthsPerPage - 1)), last};
}

StatementSheet UIStatement::ComputeSheet(int kind, const IncomeSt& book, int first, int last, float s,
                                         float netFloor) {
  using Row = StatementSheet::Row;
  StatementSheet sheet;
  const bool money = kind == 1;
  float x = 0.0f;
  for (int month = last; month >= first; --month) {
    sheet.a_months.push_back(month);
    sheet.a_columnX.push_back(x + kStatementFirstColumn * s);
    x += std::trunc(kStatementColumnStep * s);
  }
  sheet.a_extraColumnX = x + kStatementFirstColumn * s;

  float y = 0.0f;
  if (money) sheet.a_rows.push_back(Row{kIncomeTitle, true, false, y});
  y -= kStatementRowStep * s;
  const bool everyType = money || kind == 3;
  AddStatementSection(sheet, book, sheet.a_months, true, money, everyType, s, y);
  if (money) sheet.a_rows.push_back(Row{kExpenseTitle, false, false, y});
  y -= kStatementRowStep * s;
  AddStatementSection(sheet, book, sheet.a_months, false, money, everyType, s, y);

  sheet.a_sectionRows = static_cast<int>(sheet.a_rows.size());
  if (sheet.a_sectionRows >= kStatementCompressFrom) {
    sheet.a_compression = std::max(
        kStatementMinCompression, 1.0f - static_cast<float>(sheet.a_sectionRows - 15) * kStatementCompressStep);
    for (Row& row : sheet.a_rows) row.a_y *= sheet.a_compression;
    sheet.a_textFactor = 0.5f * sheet.a_compression + 0.5f;
  }

  float lowest = 0.0f;
  for (const Row& row : sheet.a_rows) lowest = std::min(lowest, row.a_y);
  sheet.a_netY = std::min(lowest - kStatementRowStep * s, netFloor);
  AddStatementMonthCells(sheet, book);
  if (kind == 1 || kind == 2) {
    AddStatementTotals(sheet, book, money);
  } else {
    // Each row's effective value, on every page: what is known now, whichever months are shown.
    for (const auto& [type, balance] : book.GetBalances()) {
      const Row* row = FindStatementRow(sheet, type, true);
      if (row && IsStatementDataRow(*row)) {
        AddStatementCell(sheet, sheet.a_extraColumnX, *row, balance);
      }
    }
  }
  return sheet;
}

// ---- The window ----

void UIStatement::CreateLayout() {
  UIParent::CreateLayout();
  if (!m_infoGen.a_uiFactory || !m_root) return;
  const float s = UIScale();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  m_root->setPosition(window.width * kStatementRootAt.x, window.height * kStatementRootAt.y);
  engine::Node* back = CreateBackground("UIBackStatement", m_root, engine::Vec2(0.5f, 1.0f));
  back->setContentSize(kStatementBackSize);
  AddDragListeners(back);
  m_titleLayout = engine::ui::Layout::create();
  m_titleLayout->setPosition(0.0f, kStatementTitleY * s);
  m_root->addChild(m_titleLayout);
  m_sheetLayout = engine::ui::Layout::create();
  m_sheetLayout->setPosition(kStatementSheetAt * s);
  m_root->addChild(m_sheetLayout);
  CreateCloseButton(false);
}

void UIStatement::ClearContent() {
  if (m_sheetLayout) m_sheetLayout->removeAllChildren();
  if (m_titleLayout) m_titleLayout->removeAllChildren();
  m_watermark = nullptr;
}

void UIStatement::CloseStatement() {
  SetVisible(false);
  ClearContent();
}

int UIStatement::CurrentMonthIndex() const {
  const Counter* clock = m_infoGen.a_counter;
  return clock ? clock->months + clock->year * 12 : 0;
}

// Tax time at the end of month 6 settles the financial year of that June;
// the book holds that year from then on.
int UIStatement::LastSettledTaxYear() const {
  const Counter* clock = m_infoGen.a_counter;
  if (!clock) return 0;
  const int year = clock->months > 6 ? clock->year : clock->year - 1;
  return m_book.GetMonthPeriods().count(clock->year) != 0 ? clock->year : std::max(0, year);
}

void UIStatement::OpenStatement(int kind, int ownerID, const IncomeSt& book, const std::string& title,
                                bool byTaxYear) {
  if (!UI::IsStatementKind(kind)) return;
  CloseStatement();
  Open();
  m_ownerID = ownerID;
  m_title = title;
  m_book = book;
  m_statementKind = kind;
  m_byTaxYear = byTaxYear;
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_titleLayout) return;
  const float s = UIScale();
  factory->CreateLabel(m_titleLayout, false, 0, title, engine::Vec2());
  const engine::Size b = m_background ? m_background->getContentSize() : engine::Size();
  // Behind the title and the rows, as faint as it is.
  m_watermark = factory->CreateSprite(m_titleLayout, false, -1, WatermarkOf(kind),
                                      engine::Vec2((b.width * 0.5f - 260.0f) * s, (-b.height * 0.5f - 65.0f) * s));
  m_watermark->setScale(kStatementWatermarkScale * s);
  m_watermark->setOpacity(kStatementWatermarkOpacity);
  m_scroll = CreateScroll(m_titleLayout, engine::Vec2(0.0f, kStatementPagerY * s));
  // Months 1..M, or the financial years 0..Y.
  const int columns = m_byTaxYear ? LastSettledTaxYear() + 1 : CurrentMonthIndex();
  m_scroll->ScrollSetItems(columns, kMonthsPerPage, factory);
  // The pager's arrows flank Close under the sheet; the net line stands
  // under the rows of the book's longest page, so the window keeps its size
  // from page to page and holds no empty room below a short book.
  AddFootPager(m_scroll);
  m_netFloor = 0.0f;
  for (int page = 0; page * kMonthsPerPage < std::max(columns, 1); ++page) {
    const auto [first, last] = PageOf(page);
    m_netFloor = std::min(m_netFloor, ComputeSheet(kind, m_book, first, last, s).a_netY);
  }
  RefreshTab();
}

std::pair<int, int> UIStatement::PageOf(int page) const {
  return m_byTaxYear ? PageTaxYears(LastSettledTaxYear(), page) : PageMonths(CurrentMonthIndex(), page);
}

std::pair<int, int> UIStatement::ShownColumns() const { return PageOf(m_scroll ? m_scroll->GetCurrentPage() : 0); }

void UIStatement::RefreshTab() {
  const auto [first, last] = ShownColumns();
  BuildSheet(m_statementKind, m_book, first, last);
}

std::string UIStatement::ColumnTitle(int key) const {
  const UIInfoBuilder* info = m_infoGen.a_uiInfoBuilder;
  if (!info) return "";
  if (!m_byTaxYear) return info->GetDateString(key, true);
  // Financial year Y ends with month 6 of year Y.
  const std::string year = info->GetFinancialYear(key * 12 + 6);
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate("statementTaxYear", "YEAR", year) : year;
}

std::string UIStatement::CellText(long long value) const {
  if (m_statementKind == 1 && m_infoGen.a_gameData) return m_infoGen.a_gameData->FormatMoney(value, false, false);
  return LongLongToString(value);
}

// A cell's or a header's text ends at its column's right edge and keeps
// inside the column, clear of the column beside it.
engine::Label* UIStatement::AddColumnLabel(const std::string& text, const engine::Vec2& at, float textFactor) {
  const float s = UIScale();
  engine::Label* label = m_infoGen.a_uiFactory->CreateLabel(m_sheetLayout, false, 0, text, at);
  label->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
  const float halfWidth = label->getContentSize().width * 0.5f;
  const float fit = halfWidth > kStatementCellHalfWidth ? kStatementCellHalfWidth / halfWidth : 1.0f;
  label->setScale(std::min(fit * 0.5f * s, textFactor * 0.5f * s));
  return label;
}

void UIStatement::BuildCell(long long value, const engine::Vec2& at, float textFactor, bool shaded) {
  engine::Label* label = AddColumnLabel(CellText(value), at, textFactor);
  if (shaded) label->setColor(kStatementShade);
}

void UIStatement::AddHeaders(const StatementSheet& sheet) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const float s = UIScale();
  auto header = [&](const std::string& text, float x) { AddColumnLabel(text, engine::Vec2(x, 0.0f), 1.0f); };
  for (std::size_t i = 0; i < sheet.a_months.size(); ++i) header(ColumnTitle(sheet.a_months[i]), sheet.a_columnX[i]);
  if (!sheets) return;
  header(sheets->Translate(m_statementKind == 3 ? "chartEffective" : "chartLifetime"), sheet.a_extraColumnX);
  if (m_statementKind != 3) return;
  const float decay = sheets->GetGameplayConstant("gameplay", "xpDecayRate");
  std::shared_ptr<UIButton> help = factory->CreateListItem(m_sheetLayout, 0, false, "UIIconQuestionMark", "", "",
                                                           engine::Vec2(sheet.a_extraColumnX + 6.5f * s, 0.0f));
  help->SetBackScale(0.5f, s);
  factory->CreateTooltipListener(
      help->a_back, m_infoGen.a_ui,
      sheets->Translate("chartEffectivenessDecayTip", "PERCENT", FloatToStringAutoDecimals(100.0f * decay)));
}

float UIStatement::NameColumnWidth() const {
  // The columns' texts end at their column's right edge: the leftmost start of one bounds the names.
  float firstText = std::numeric_limits<float>::max();
  for (const engine::Node* child : m_sheetLayout->getChildren()) {
    const auto* label = dynamic_cast<const engine::Label*>(child);
    if (!label || label->getAnchorPoint().x < 1.0f) continue;
    firstText = std::min(firstText, label->getPositionX() - label->getContentSize().width * label->getScaleX());
  }
  if (firstText == std::numeric_limits<float>::max()) firstText = kStatementFirstColumn * UIScale();
  return std::max(0.0f, firstText - kStatementNameGap * UIScale());
}

void UIStatement::AddRowLabels(const StatementSheet& sheet) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  const float s = UIScale();
  const float nameWidth = NameColumnWidth();
  for (const StatementSheet::Row& row : sheet.a_rows) {
    // Hours and experience have no section totals, so their total rows stay unlabelled.
    if (row.a_key == kTotalRow && m_statementKind != 1) continue;
    const bool title = row.a_key == kIncomeTitle || row.a_key == kExpenseTitle;
    const engine::Vec2 at(title ? kStatementTitleX * s : 0.0f, row.a_y);
    engine::Label* label =
        factory->CreateLabel(m_sheetLayout, false, 0, sheets->GetAvailableData(ObjInfo(row.a_key)).GetName(), at);
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    if (row.a_shaded) label->setColor(kStatementShade);
    if (title) {
      label->setScale(kStatementTitleScale * 0.5f * s);
      continue;
    }
    // Every name on one line: an income's at the sheet's text factor, an
    // expense's shrunk to 240 at the base scale.
    const float halfWidth = label->getContentSize().width * 0.5f;
    const float fit = row.a_income                            ? sheet.a_textFactor
                      : halfWidth > kStatementLabelHalfWidth ? kStatementLabelHalfWidth / halfWidth
                                                              : 1.0f;
    label->setScale(fit * 0.5f * s);
    // A name that would still run into the first column's figures ends before them.
    factory->ShrinkLabelToWidth(label, nameWidth);
  }
  if (m_statementKind == 3) return;
  engine::Label* net = factory->CreateLabel(m_sheetLayout, false, 0,
                                            sheets->GetAvailableData(ObjInfo(kNetLine)).GetName(),
                                            engine::Vec2(kStatementTitleX * s, sheet.a_netY));
  net->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  net->setScale(kStatementTitleScale * 0.5f * s);
}

// A sheet of fewer columns than four months (a young game's, or the tax
// book's years) stands in the middle, under the title, and the window is
// framed round its figures; the faint picture stays inside the sheet, as far
// in from its last column as on a sheet of four months.
void UIStatement::PlaceSheet(const StatementSheet& sheet) {
  const float s = UIScale();
  const float fullExtraColumn =
      static_cast<float>(kMonthsPerPage) * std::trunc(kStatementColumnStep * s) + kStatementFirstColumn * s;
  const float sheetX = kStatementSheetAt.x * s + (fullExtraColumn - sheet.a_extraColumnX) * 0.5f;
  if (m_sheetLayout) m_sheetLayout->setPositionX(sheetX);
  if (m_watermark) m_watermark->setPositionX(sheetX + sheet.a_extraColumnX - kStatementWatermarkInset * s);
}

void UIStatement::BuildSheet(int kind, const IncomeSt& book, int first, int last) {
  if (!m_isVisible || !m_sheetLayout || !m_infoGen.a_uiFactory) return;
  m_sheetLayout->removeAllChildren();
  const StatementSheet sheet = ComputeSheet(kind, book, first, last, UIScale(), m_netFloor);
  PlaceSheet(sheet);
  AddHeaders(sheet);
  for (const StatementSheet::Cell& cell : sheet.a_cells) {
    BuildCell(cell.a_value, engine::Vec2(cell.a_x, cell.a_y), sheet.a_textFactor, cell.a_shaded);
  }
  // The names come last: their column reaches as far as the figures leave room.
  AddRowLabels(sheet);
}
