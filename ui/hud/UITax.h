#pragma once
// The income tax sheet of a year.
//
// TODO(ui/hud): the sheet's rows (income, deductions, taxable income,
// threshold, rate, tax, withholding, tax due, tax debts); its window and
// title so far.
#include "ui/framework/UIParent.h"

namespace engine::ui {
class Layout;
}

class UITax : public UIParent {
 public:
  void CreateLayout() override;
  // Builds the sheet of m_year.
  void OpenTaxSheet() {}
  // Removes what the two content nodes hold.
  void ClearSheet();
  engine::ui::Layout* GetSheetNode() const { return m_sheetNode; }

  int m_year = 0;

 private:
  engine::ui::Layout* m_sheetNode = nullptr;
  engine::ui::Layout* m_rowsNode = nullptr;
};
