#pragma once
// A statement window: one book of amounts by type and month as a sheet with
// up to four months, newest first, and a column for the whole life (money
// and hours) or the current effective value (experience); an income and an
// expense section with their totals, and the net line. A pager steps back
// through earlier months, four at a time.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "finance/IncomeSt.h"
#include "ui/framework/UIParent.h"

namespace engine {
class Label;
class Sprite;
namespace ui {
class Layout;
}
}  // namespace engine

class UIScroll;

// The sheet before it becomes labels: positions are design units (times the
// UI scale on screen), y downward from the sheet's top.
struct StatementSheet {
  struct Row {
    int a_key = 0;          // type id; 2003 total, 2611 and 2616 section titles
    bool a_income = true;   // the income section, else the expense section
    bool a_shaded = false;
    float a_y = 0.0f;
  };
  struct Cell {
    float a_x = 0.0f;
    float a_y = 0.0f;
    long long a_value = 0;
    bool a_shaded = false;
  };
  std::vector<int> a_months;  // the month columns, newest first
  std::vector<float> a_columnX;
  float a_extraColumnX = 0.0f;
  std::vector<Row> a_rows;
  std::vector<Cell> a_cells;  // month, lifetime, effective, totals and net cells
  int a_sectionRows = 0;      // titles and totals included
  float a_compression = 1.0f;
  float a_textFactor = 1.0f;
  float a_netY = 0.0f;        // the net line's y: a row under the lowest row, or the floor given
};

class UIStatement : public UIParent {
 public:
  static constexpr int kMonthsPerPage = 4;
  static constexpr int kIncomeTitle = 2611;
  static constexpr int kExpenseTitle = 2616;
  static constexpr int kTotalRow = 2003;
  static constexpr int kNetLine = 2621;

  ~UIStatement() override;
  // The window with its title and close button; the close button has no
  // handler of its own: the in-game layer decides what closing means.
  void CreateLayout() override;
  // Rebuilds the sheet for the pager's page from the kept book.
  void RefreshTab() override;
  // Kinds: 1 money, 2 hours, 3 experience. Clears the old content, shows the
  // window, copies the book and builds the newest page. A book kept by
  // financial year (the tax book) has a column a year in place of a month.
  void OpenStatement(int kind, int ownerID, const IncomeSt& book, const std::string& title,
                     bool byTaxYear = false);
  // Hides the window and clears its rows.
  void CloseStatement();
  void ClearContent() override;

  // The months of page p (0 the newest) when the current month index is M.
  static std::pair<int, int> PageMonths(int currentMonth, int page);
  // The financial years of page p (0 the newest) when the last settled is Y.
  static std::pair<int, int> PageTaxYears(int lastYear, int page);
  // The sheet of the book for the months first..last at the UI scale s
  // (columns fall on whole pixels). The net line stands a row under the
  // lowest row, or lower at the floor given (on screen, 0: none), so every
  // page of a book can have it in one place.
  static StatementSheet ComputeSheet(int kind, const IncomeSt& book, int first, int last, float s,
                                     float netFloor = 0.0f);
  void BuildSheet(int kind, const IncomeSt& book, int first, int last);

  int GetKind() const { return m_statementKind; }
  bool IsByTaxYear() const { return m_byTaxYear; }
  // The newest financial year the tax book holds at the clock's time.
  int LastSettledTaxYear() const;
  const IncomeSt& GetBook() const { return m_book; }
  const std::string& GetTitle() const { return m_title; }
  engine::ui::Layout* GetSheetLayout() const { return m_sheetLayout; }
  const std::shared_ptr<UIScroll>& GetScroll() const { return m_scroll; }
  // The first and last month (or financial year) of the page shown.
  std::pair<int, int> ShownColumns() const;

 private:
  int CurrentMonthIndex() const;
  // The first and last month (or financial year) of the page, 0 the newest.
  std::pair<int, int> PageOf(int page) const;
  // A month's short date, or the financial year ending with the key's June.
  std::string ColumnTitle(int key) const;
  std::string CellText(long long value) const;
  engine::Label* AddColumnLabel(const std::string& text, const engine::Vec2& at, float textFactor);
  void BuildCell(long long value, const engine::Vec2& at, float textFactor, bool shaded);
  void PlaceSheet(const StatementSheet& sheet);
  void AddHeaders(const StatementSheet& sheet);
  // The row names' column: from the sheet's left edge to the first column's
  // widest figure or header, less a gap (the sheet's units).
  float NameColumnWidth() const;
  void AddRowLabels(const StatementSheet& sheet);

  engine::ui::Layout* m_titleLayout = nullptr;
  engine::ui::Layout* m_sheetLayout = nullptr;
  IncomeSt m_book;
  int m_statementKind = 0;
  bool m_byTaxYear = false;
  std::shared_ptr<UIScroll> m_scroll;
  engine::Sprite* m_watermark = nullptr;  // a child of m_titleLayout
  float m_netFloor = 0.0f;                // the net line's place on every page of the book
  int m_ownerID = 0;
  std::string m_title;
};
