#pragma once
// The income tax sheet of one tax year: income and deductions by money type,
// the taxable income, the tax-free threshold, the rate, the tax, the
// withholding and the tax due, with a button that repays a tax debt early.
// Tax year Y is the financial year that ends with month 6 of year Y.
#include <string>
#include <vector>

#include "ui/framework/UIParent.h"

namespace engine::ui {
class Layout;
}

// One line of the sheet, before it becomes labels.
struct TaxSheetLine {
  bool a_heading = false;  // headings are larger and stand at the left edge
  std::string a_text;
  std::string a_value;     // "" for a line without a value
  float a_advance = 32.0f; // design units down to the next line
};

class UITax : public UIParent {
 public:
  static constexpr int kWithholdingType = 2311;
  static constexpr int kTaxDebtRecord = 2321;

  void CreateLayout() override;
  // Clears, opens and titles the sheet for the year, then builds its lines.
  void OpenTaxSheet(const std::string& title, int taxYear);
  // Builds the lines of m_taxYear while the sheet is visible.
  void RefreshTaxSheet();
  // The repayment button: the first tax debt's repayment popup, or a message
  // that there is none.
  void RepayTaxDebtEarly();
  // The sheet's lines for the year, at today's threshold and rate.
  std::vector<TaxSheetLine> BuildTaxSheetLines(int taxYear) const;
  // The household's tax debt with the lowest id; 0 when there is none.
  int FindFirstTaxDebt() const;

  engine::ui::Layout* GetSheetLayout() const { return m_sheetLayout; }
  engine::ui::Layout* GetTitleLayout() const { return m_titleLayout; }
  const std::shared_ptr<UIButton>& GetRepayButton() const { return m_repayButton; }

  int m_taxYear = 0;

 private:
  std::string Money(long long cents) const;
  TaxSheetLine DueLine(bool settled, long long stillToPay) const;
  void AddRepayButton(engine::Vec2& cursor);

  engine::ui::Layout* m_titleLayout = nullptr;
  engine::ui::Layout* m_sheetLayout = nullptr;
  std::shared_ptr<UIButton> m_repayButton;
};
