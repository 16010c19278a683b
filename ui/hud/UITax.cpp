// The income tax sheet and the repayment of a tax debt before it falls due.
#include "ui/hud/UITax.h"

#include <algorithm>

#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/PFM.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/HudPopupJoins.h"
#include "ui/popups/UIPopup.h"
#include "world/GameData.h"

// The makers of the popups built here, by the names they open them under.
const PopupMaker kNoTaxDebts{"NoTaxDebts"};

namespace {

// The root stands at the middle of the window's width and 85% of its height; every other position
// below is in design units and is multiplied by the interface scale where it is used.
const engine::Vec2 kTaxRootAt(0.5f, 0.85f);
const engine::Size kTaxBackSize(600.0f, 480.0f);  // the height follows the lines
const engine::Vec2 kTaxTitleAt(0.0f, -26.0f);
const engine::Vec2 kTaxSheetAt(-260.0f, -65.0f);
// Values are anchored at their right edge on this x, so figures of any length end in one column;
// entries start kTaxEntryIndent units in from the headings.
constexpr float kTaxValueColumn = 520.0f;
constexpr float kTaxEntryIndent = 32.5f;
constexpr float kTaxHeadingScale = 1.25f;
constexpr float kTaxRepayButtonX = 162.5f;
// RefreshTaxSheet sets the background's height to this margin plus the sheet's depth in design
// units: a cursor that ends 260 units down at scale 1 gives a height of 357.5.
constexpr float kTaxBackTopMargin = 97.5f;

// These helpers fix a_heading, so the list in BuildTaxSheetLines reads as headings and entries.
TaxSheetLine TaxHeading(const std::string& text, const std::string& value, float advance) {
  return TaxSheetLine{true, text, value, advance};
}
TaxSheetLine TaxEntry(const std::string& text, const std::string& value, float advance) {
  return TaxSheetLine{false, text, value, advance};
}

}  // namespace

// Builds the empty frame: background, title layout, sheet layout and close button. The lines come
// later, from OpenTaxSheet and RefreshTaxSheet.
void UITax::CreateLayout() {
  UIParent::CreateLayout();
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_root) return;
  const float s = UIScale();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  m_root->setPosition(window.width * kTaxRootAt.x, window.height * kTaxRootAt.y);
  // Anchored at its top middle, so the background hangs down from the root.
  engine::Node* back = CreateBackground("UIBackTax", m_root, engine::Vec2(0.5f, 1.0f));
  back->setContentSize(kTaxBackSize);
  AddDragListeners(back);
  m_titleLayout = engine::ui::Layout::create();
  m_titleLayout->setPosition(kTaxTitleAt * s);
  m_root->addChild(m_titleLayout);
  m_sheetLayout = engine::ui::Layout::create();
  m_sheetLayout->setPosition(kTaxSheetAt * s);
  m_root->addChild(m_sheetLayout);
  CreateCloseButton(true);
}

void UITax::OpenTaxSheet(const std::string& title, int taxYear) {
  // The old title, lines and button are cleared before Open(), so a sheet reopened for another
  // year shows nothing of the previous one.
  SetVisible(false);
  if (m_sheetLayout) m_sheetLayout->removeAllChildren();
  if (m_titleLayout) m_titleLayout->removeAllChildren();
  // The button's node went with the sheet layout's children; dropping the pointer keeps
  // GetRepayButton from handing out a button that is no longer shown.
  m_repayButton.reset();
  Open();
  if (m_infoGen.a_uiFactory && m_titleLayout) {
    m_infoGen.a_uiFactory->CreateLabel(m_titleLayout, false, 0, title, engine::Vec2());
  }
  // Stored before the refresh, because RefreshTaxSheet reads m_taxYear rather than taking the year
  // as a parameter.
  m_taxYear = taxYear;
  RefreshTaxSheet();
}

// Uses the game's money formatter when there is one, and otherwise the plain number of cents.
std::string UITax::Money(long long cents) const {
  return m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(cents, false, false) : LongLongToString(cents);
}

std::vector<TaxSheetLine> UITax::BuildTaxSheetLines(int taxYear) const {
  std::vector<TaxSheetLine> lines;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PFM* pfm = m_infoGen.a_pfm;
  if (!sheets || !pfm) return lines;
  const PFM::TaxYear year = pfm->GetTaxYear(taxYear);
  auto name = [sheets](int type) { return sheets->GetAvailableData(ObjInfo(type)).GetName(); };

  lines.push_back(TaxHeading(sheets->Translate("income"), "", 32.0f));
  for (const auto& [type, amount] : year.a_book.m_incomes) lines.push_back(TaxEntry(name(type), Money(amount), 32.0f));
  // The extra 16 units separate the groups. With no incomes the space lands on the heading itself,
  // since the heading is always pushed first and lines is never empty here.
  lines.back().a_advance += 16.0f;
  lines.push_back(TaxHeading(sheets->Translate("deductions"), "", 32.0f));
  for (const auto& [type, amount] : year.a_book.m_expenses) {
    // The withholding is tax already paid, not a deduction.
    if (type != kWithholdingType) lines.push_back(TaxEntry(name(type), Money(-amount), 32.0f));
  }
  // As with incomes: with no deductions listed, the gap falls under the deductions heading.
  lines.back().a_advance += 16.0f;
  lines.push_back(TaxHeading(sheets->Translate("taxableIncome"), Money(year.a_taxableIncome), 32.0f));
  lines.push_back(TaxEntry(sheets->Translate("minimumThreshold"), Money(pfm->GetTaxFreeThreshold()), 32.0f));
  // The rate is a fraction, so it is multiplied by 100 first: a rate of 0.325 becomes 32.5 before
  // formatting. The 48-unit advance leaves a gap before the tax heading.
  lines.push_back(
      TaxEntry(sheets->Translate("currentTaxRate"), FloatToString(pfm->GetIncomeTaxRate() * 100.0, 2) + "%", 48.0f));
  lines.push_back(TaxHeading(sheets->Translate("taxCalculated"), Money(year.a_tax), 32.0f));
  // Withholding, refunds and early repayments appear only when nonzero; withholding and repayment
  // are shown with their sign flipped.
  if (year.a_withheld != 0) {
    lines.push_back(TaxEntry(sheets->Translate("withholdingTax"), Money(-year.a_withheld), 32.0f));
  }
  if (year.a_refunded != 0) lines.push_back(TaxEntry(sheets->Translate("taxRefunded"), Money(year.a_refunded), 32.0f));
  if (year.a_debtPaidOff != 0) {
    lines.push_back(TaxEntry(sheets->Translate("taxDebtPaidOff"), Money(-year.a_debtPaidOff), 32.0f));
  }
  // The due line always comes last. Its 64-unit advance leaves room between it and the repayment
  // button placed below it.
  lines.push_back(DueLine(year.a_settled, year.a_stillToPay));
  return lines;
}

// Once tax time has settled the year, what is left of its tax debt; before,
// what tax time would ask or give back if the year ended now.
TaxSheetLine UITax::DueLine(bool settled, long long stillToPay) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (settled) return TaxHeading(sheets->Translate("taxDue"), Money(stillToPay), 64.0f);
  // Outside tax time, a negative amount is money coming back and is shown as a positive refund:
  // -15000 cents reads as a refund of 15000.
  if (stillToPay < 0) return TaxHeading(sheets->Translate("taxRefundSoFar"), Money(-stillToPay), 64.0f);
  return TaxHeading(sheets->Translate("taxDueSoFar"), Money(stillToPay), 64.0f);
}

void UITax::RefreshTaxSheet() {
  UIFactory* factory = m_infoGen.a_uiFactory;
  // Nothing is built while the sheet is hidden, so the old content stays until a refresh runs
  // while it is visible.
  if (!m_isVisible || !factory || !m_sheetLayout) return;
  m_sheetLayout->removeAllChildren();
  const float s = UIScale();
  engine::Vec2 cursor;
  // Lines are laid top-down from the layout's origin; cursor.y only falls.
  for (const TaxSheetLine& line : BuildTaxSheetLines(m_taxYear)) {
    const engine::Vec2 at = line.a_heading ? cursor : cursor + engine::Vec2(kTaxEntryIndent * s, 0.0f);
    engine::Label* label = factory->CreateLabel(m_sheetLayout, false, 0, line.a_text, at);
    // Texts are anchored at their left middle and values at their right middle, so texts align on
    // the left and figures align at kTaxValueColumn.
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    // At scale 1 a heading is drawn at 0.625; entries keep the scale the factory gave them.
    if (line.a_heading) label->setScale(kTaxHeadingScale * 0.5f * s);
    if (!line.a_value.empty()) {
      engine::Label* value =
          factory->CreateLabel(m_sheetLayout, false, 0, line.a_value, cursor + engine::Vec2(kTaxValueColumn * s, 0.0f));
      value->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    }
    // A heading is taller than an entry: the next line starts below it whatever the sheet's spacing.
    const float drawn = label->getContentSize().height * label->getScale();
    // At scale 1, a heading 40 units tall with an advance of 32 moves the cursor down 40, while an
    // entry 20 units tall moves it the full 32.
    cursor = engine::Vec2(0.0f, cursor.y - std::max(line.a_advance * s, drawn));
  }
  // The button takes the next row and lowers the cursor a further 32 units, so the resize below
  // includes it.
  AddRepayButton(cursor);
  // The check on s guards the division that turns the cursor back into design units.
  if (m_background && s > 0.0f) {
    m_background->setContentSize(
        engine::Size(m_background->getContentSize().width, kTaxBackTopMargin - cursor.y / s));
  }
  PlaceCloseButton(0.0f, 1.0f);
}

// The factory is used without a check; RefreshTaxSheet returns before calling this when there is
// none.
void UITax::AddRepayButton(engine::Vec2& cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float s = UIScale();
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  m_repayButton = factory->CreateListItem(m_sheetLayout, 0, false, "UIItemActivate", "UIIconInvestment",
                                          sheets ? sheets->Translate("payTaxDebt") : "",
                                          cursor + engine::Vec2(kTaxRepayButtonX * s, 0.0f));
  engine::Sprite* back = m_repayButton->a_back;
  engine::EventListenerMouse* listener = factory->CreateMouseListener(back, 0, 0, "");
  // The handler captures the sprite itself rather than m_repayButton, so it tests the click
  // against the sprite it was made for.
  listener->onMouseUp = [this, factory, back](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, back, true)) RepayTaxDebtEarly();
  };
  // Without a tax debt the button looks disabled, and its click says why.
  const bool debt = FindFirstTaxDebt() > 0;
  factory->SetNodeEnabled(back, debt);
  // The tooltip key is chosen when the sheet is built, so it can lag behind a debt that is repaid
  // later, until the next refresh.
  const std::string tip = debt ? "clickToRepayEarly" : "noTaxDebts";
  factory->SetHoverTooltip(listener, back, m_infoGen.a_ui, sheets ? sheets->Translate(tip) : "");
  cursor.y -= 32.0f * s;
}

// Walks m_debts in the map's own order and returns the first debt whose instrument type is the tax
// debt record. Callers treat only ids above 0 as a debt.
int UITax::FindFirstTaxDebt() const {
  const PFM* pfm = m_infoGen.a_pfm;
  if (!pfm) return 0;
  for (const auto& [id, debt] : pfm->m_debtInvM.m_debts) {
    if (debt.a_instrumentObjInfoID == kTaxDebtRecord) return debt.a_instrumentID;
  }
  return 0;
}

// Both the repayment popup and the message need the UI, so a click does nothing without one.
void UITax::RepayTaxDebtEarly() {
  UI* ui = m_infoGen.a_ui;
  if (!ui) return;
  // Looked up at the click: the debt may have been repaid since the sheet opened.
  const int debtID = FindFirstTaxDebt();
  if (debtID > 0) {
    OpenRepayDebtPopup(*ui, debtID);
    return;
  }
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // The message popup opens under the kNoTaxDebts maker's name.
  ui->GetFreePopup()->CreateMessagePopup(kNoTaxDebts.Name(), 1, false, sheets ? sheets->Translate("noTaxDebts") : "");
}
