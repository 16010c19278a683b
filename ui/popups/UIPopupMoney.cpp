// The decisions about the household's money: repaying a debt in full or in
// part, taking an investment out, and selling an item of a person, of the
// household or of a firm. Amounts are whole cents; every answer looks at the
// debt, investment or item again when it is clicked.
#include <algorithm>

#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "core/TextConv.h"
#include "finance/DebtInvM.h"
#include "finance/PFM.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Slider.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UISlider.h"
#include "ui/panels/UIAssets.h"
#include "ui/popups/UIPopup.h"
#include "world/GameData.h"
#include "scene/InputM.h"

// The makers of the popups built here, by the names they open them under.
const PopupMaker kRepayDebt{"CreateRepayDebtPopup"};
const PopupMaker kRetrieveInvestment{"CreateRetrieveInvestmentPopup"};
const PopupMaker kSellPersonAsset{"CreateSellAssetStackPersonPopup"};
const PopupMaker kSellHouseholdAsset{"CreateSellAssetStackHouseholdPopup"};
const PopupMaker kSellFirmAsset{"CreateSellAssetStackFirmAssetPopup"};
const PopupMaker kSellFirmInventory{"CreateSellAssetStackFirmInventoryPopup"};

namespace popup_money {

constexpr float kSliderGap = 16.25f;
constexpr float kSliderDrop = 65.0f;
// The slider has this many notches, each worth one RepaymentStep.
constexpr int kPercentSteps = 100;
// The slider starts at this notch, which is about half the principal.
constexpr int kStartPercent = 50;
constexpr int kFineStepDivisor = 20;  // fine steps cover a twentieth: 0 to 5 %
constexpr int kCurrencyMode = 2;
// Where the partial-repayment button sits; it is passed in place of kLeft or kRight.
const engine::Vec2 kPartAt(0.0f, 1.0f);

// What is owed on the debt, or put in the investment; 0 when there is none.
long long PrincipalOf(const std::map<int, Instrument>& instruments, int id) {
  const auto found = instruments.find(id);
  return found == instruments.end() ? 0 : found->second.a_instrumentPrinciple;
}

}  // namespace popup_money

// ---- Debts ----

long long UIPopup::RepaymentStep(long long principal) {
  // One percent of the principal, rounded down but never below one cent: 12,345 cents gives 123,
  // and 50 cents gives 1.
  return std::max(1LL, principal / popup_money::kPercentSteps);
}

// Turns a slider percent into cents. Coarse steps pay step times percent; fine steps pay a
// twentieth of that. With 10,000 cents owed (step 100) and 50 %, coarse gives 5,000 and fine gives
// 250. The result never exceeds the principal: with 50 cents owed the step is 1, so 100 % gives
// 100, capped to 50.
long long UIPopup::PartialRepayment(long long principal, int percent, bool fineSteps) {
  using namespace popup_money;
  // No debt or a zero percent yields 0, which RepayDebtNow takes as nothing to pay.
  if (principal <= 0 || percent <= 0) return 0;
  const long long step = RepaymentStep(principal);
  const long long amount = fineSteps ? step * percent / kFineStepDivisor : step * percent;
  return std::min(amount, principal);
}

void UIPopup::CreateRepayDebtPopup(int debtID) {
  using namespace popup_money;
  const std::string sound = m_infoGen.a_inputM ? m_infoGen.a_inputM->GetRandomClickSound() : "";
  OpenDecision(sound, kRepayDebt.Id(debtID));
  UIFactory* factory = m_infoGen.a_uiFactory;
  PFM* pfm = m_infoGen.a_pfm;
  // A debt already gone shows as 0 here; the buttons find it gone when clicked.
  const long long principal = pfm ? PrincipalOf(pfm->m_debtInvM.m_debts, debtID) : 0;
  const float s = UIScale();
  engine::Vec2 cursor;
  AddPopupText(cursor, false, Text("debtRepayConfirmPopup", "MONEY", Money(principal)));
  cursor.y -= kSliderGap * s;
  // Without game data or a city catalogue, the slider gets denomination 1 and an empty currency
  // country.
  const long long denomination = m_infoGen.a_gameData ? m_infoGen.a_gameData->a_denomination : 1;
  const std::string country = m_infoGen.a_cityCatalogue ? m_infoGen.a_cityCatalogue->GetCurrencyCountry() : "";
  const auto step = static_cast<float>(RepaymentStep(principal));
  std::shared_ptr<UISlider> slider;
  if (factory) {
    // Notch values are in cents: the slider runs from 0 upward in steps of one RepaymentStep and
    // starts at kStartPercent of them.
    slider = factory->CreateSlider(m_contentLayout, kPercentSteps, step * kStartPercent, 0.0f, step, kCurrencyMode,
                                   denomination, Text("repayDebtPartialShort"), cursor, country, "UISliderBarLong",
                                   "UISliderBall");
    // The slider's title hangs under the text above it.
    const float above = UIFactory::SliderHeight(*slider) - UIFactory::SliderFoot(*slider);
    // The cursor is moved first and the slider after it, so the cursor ends on the slider's foot
    // line, ready for the drop below.
    cursor.y -= above;
    slider->a_slider->setPositionY(cursor.y);
    // The shrink button gets the same currency mode, country and denomination as the slider it
    // belongs to.
    factory->AddSliderShrinkButton(m_infoGen, slider, m_contentLayout, kCurrencyMode, country, denomination);
  }
  cursor.y -= kSliderDrop * s;
  FitBackdrop(cursor);

  std::shared_ptr<UIButton> full = AddPopupButton(Text("repayDebtFullShort"), kLeft);
  // A percent of -1 asks RepayDebtNow for the whole principal as it stands at the click.
  OnAnswer(full, [this, debtID] { RepayDebtNow(debtID, -1, false); });
  AddHoverTip(full, Text("repayDebtFull"));
  std::shared_ptr<UIButton> part = AddPopupButton(Text("repayDebtPartialShort"), kPartAt);
  // The handler holds the slider by shared pointer so it can read it when clicked. With no slider
  // the percent is 0, and the click does nothing.
  OnAnswer(part, [this, debtID, slider] {
    const int percent = slider && slider->a_slider ? slider->a_slider->getPercent() : 0;
    RepayDebtNow(debtID, percent, slider && slider->a_fineSteps);
  });
  AddHoverTip(part, Text("repayDebtPartial"));
  AddPopupCloseButton(Text("cancel"), kRight);
}

// Pays the debt in full (percent below 0) or a slider share of it. A vanished debt closes the
// popup with a note. A zero amount, a refused repayment or any reported problem leaves the popup
// open. Only a payment that is made closes it and refreshes the assets tab.
void UIPopup::RepayDebtNow(int debtID, int percent, bool fineSteps) {
  PFM* pfm = m_infoGen.a_pfm;
  if (!pfm) return;
  DebtInvM& debts = pfm->m_debtInvM;
  const auto found = debts.m_debts.find(debtID);
  if (found == debts.m_debts.end()) {
    PushNoteText(Text("debtGone"), true);
    ClosePopup();
    return;
  }
  // The debt as it stands now: an instalment since the popup opened lowered it.
  const long long principal = found->second.a_instrumentPrinciple;
  const long long amount = percent < 0 ? principal : PartialRepayment(principal, percent, fineSteps);
  if (amount <= 0) return;
  std::list<ActionProblem> problems;
  // A repayment counts only when it succeeds and reports no problem at all.
  if (!debts.RepayDebtIfAffordable(debtID, problems, amount) || !problems.empty()) return;
  ClosePopup();
  UI* ui = m_infoGen.a_ui;
  if (ui && ui->m_assets) ui->m_assets->RefreshTab();
}

// ---- Investments ----

void UIPopup::CreateRetrieveInvestmentPopup(int investmentID) {
  const std::string sound = m_infoGen.a_inputM ? m_infoGen.a_inputM->GetRandomClickSound() : "";
  OpenDecision(sound, kRetrieveInvestment.Id(investmentID));
  PFM* pfm = m_infoGen.a_pfm;
  // An investment already gone shows as 0; the yes handler still runs PayOutInvestment on its id.
  const long long principal = pfm ? popup_money::PrincipalOf(pfm->m_debtInvM.m_investments, investmentID) : 0;
  engine::Vec2 cursor;
  AddPopupText(cursor, false, Text("investmentPayoutConfirmPopup", "MONEY", Money(principal)));
  FitBackdrop(cursor);
  OnAnswer(AddPopupButton(Text("yes"), kLeft), [this, investmentID] {
    // Paid once: an investment already taken out is refused with a note.
    if (m_infoGen.a_pfm) m_infoGen.a_pfm->m_debtInvM.PayOutInvestment(investmentID);
    ClosePopup();
    UI* ui = m_infoGen.a_ui;
    if (ui && ui->m_assets) ui->m_assets->RefreshTab();
  });
  AddPopupCloseButton(Text("cancel"), kRight);
}

// ---- Selling an item ----

void UIPopup::BuildSaleQuestion(const std::string& popupID, long long priceCents, std::function<bool()> sell) {
  OpenPopup("sfxClickButton2", popupID, engine::Vec2());
  m_isModal = 1;
  engine::Vec2 cursor;
  AddPopupText(cursor, false, Text("confirmSaleForPrice", "MONEY", Money(priceCents)));
  FitBackdrop(cursor);
  std::shared_ptr<UIButton> yes = AddPopupButton(Text("yes"), kLeft);
  OnAnswer(yes, [this, sell = std::move(sell)] {
    // Only a sale that happened spares the next questions.
    if (sell() && m_infoGen.a_inputM) m_infoGen.a_inputM->AddPendingConfirmation(kSaleConfirmKey);
    ClosePopup();
  });
  AddHoverTip(yes, Text("warningWontAppearAgain"));
  AddPopupCloseButton(Text("cancel"), kRight);
}

namespace popup_money {

// Returns false when the person or the asset is gone. Otherwise it sells and reports true without
// checking the outcome.
bool SellPersonAssetNow(const InfoGen& bundle, int personID, int assetID) {
  const std::shared_ptr<Person> person = bundle.a_peopleM ? bundle.a_peopleM->GetPerson(personID, false) : nullptr;
  if (!person || person->m_stockpile.m_assets.count(assetID) == 0) return false;
  person->SellPersonAsset(assetID);
  return true;
}

// Works the same way as for a person, but against the household's stock.
bool SellHouseholdAssetNow(const InfoGen& bundle, int assetID) {
  PeopleM* people = bundle.a_peopleM;
  if (!people || people->m_householdStock.m_assets.count(assetID) == 0) return false;
  people->SellHouseholdAsset(assetID);
  return true;
}

bool SellFirmAssetNow(const InfoGen& bundle, int firmID, int assetKey) {
  FirmM* firms = bundle.a_firmM;
  if (!firms || firms->m_firms.count(firmID) == 0) return false;
  // Success is read from the firm's asset count falling across the sale.
  const std::size_t before = firms->m_firms.at(firmID).m_stock.m_assets.size();
  firms->SellFirmAsset(firmID, assetKey);
  return firms->m_firms.at(firmID).m_stock.m_assets.size() < before;
}

bool SellFirmInventoryNow(const InfoGen& bundle, int firmID, int wareID) {
  FirmM* firms = bundle.a_firmM;
  if (!firms || firms->m_firms.count(firmID) == 0) return false;
  const int before = firms->m_firms.at(firmID).m_stock.GetInventoryAmount(wareID);
  // With nothing in stock, no sale is tried.
  if (before <= 0) return false;
  firms->SellFirmInventory(firmID, wareID);
  // Success is read from the stock of that ware falling.
  return firms->m_firms.at(firmID).m_stock.GetInventoryAmount(wareID) < before;
}

// True once a confirmed sale has left kSaleConfirmKey among the pending confirmations; from then
// on the OrAsk calls sell at once.
bool IsSaleConfirmed(const InfoGen& bundle) {
  return bundle.a_inputM && bundle.a_inputM->m_pendingConfirmations.count(UIPopup::kSaleConfirmKey) > 0;
}

}  // namespace popup_money

void UIPopup::CreateSellAssetStackPersonPopup(int personID, int assetID, long long priceCents) {
  // The InfoGen is copied into the closure, so the sale works from these pointers and not from
  // this popup's members.
  const InfoGen bundle = m_infoGen;
  BuildSaleQuestion(kSellPersonAsset.Id(assetID), priceCents,
                    [bundle, personID, assetID] { return popup_money::SellPersonAssetNow(bundle, personID, assetID); });
}

void UIPopup::CreateSellAssetStackHouseholdPopup(int assetID, long long priceCents) {
  const InfoGen bundle = m_infoGen;
  BuildSaleQuestion(kSellHouseholdAsset.Id(assetID), priceCents,
                    [bundle, assetID] { return popup_money::SellHouseholdAssetNow(bundle, assetID); });
}

void UIPopup::CreateSellAssetStackFirmAssetPopup(int firmID, int assetKey) {
  const InfoGen bundle = m_infoGen;
  // A firm item's price is looked up as the popup opens; without a firm manager it shows 0.
  const long long price = bundle.a_firmM ? bundle.a_firmM->GetFirmAssetValue(firmID, assetKey) : 0;
  BuildSaleQuestion(kSellFirmAsset.Id(assetKey), price,
                    [bundle, firmID, assetKey] { return popup_money::SellFirmAssetNow(bundle, firmID, assetKey); });
}

void UIPopup::CreateSellAssetStackFirmInventoryPopup(int firmID, int wareID) {
  const InfoGen bundle = m_infoGen;
  const long long price = bundle.a_firmM ? bundle.a_firmM->GetFirmInventoryValue(firmID, wareID) : 0;
  BuildSaleQuestion(kSellFirmInventory.Id(firmID, wareID), price,
                    [bundle, firmID, wareID] { return popup_money::SellFirmInventoryNow(bundle, firmID, wareID); });
}

// Once a sale has been confirmed, this sells at once with no popup; before that, it opens the
// question on a free popup. A person's or the household's price comes from the caller; a firm's
// price comes from the firm manager.
void UIPopup::SellPersonAssetOrAsk(const InfoGen& bundle, int personID, int assetID, long long priceCents) {
  if (popup_money::IsSaleConfirmed(bundle)) {
    popup_money::SellPersonAssetNow(bundle, personID, assetID);
  } else if (bundle.a_ui) {
    bundle.a_ui->GetFreePopup()->CreateSellAssetStackPersonPopup(personID, assetID, priceCents);
  }
}

void UIPopup::SellHouseholdAssetOrAsk(const InfoGen& bundle, int assetID, long long priceCents) {
  if (popup_money::IsSaleConfirmed(bundle)) {
    popup_money::SellHouseholdAssetNow(bundle, assetID);
  } else if (bundle.a_ui) {
    bundle.a_ui->GetFreePopup()->CreateSellAssetStackHouseholdPopup(assetID, priceCents);
  }
}

// Follows the same rule as for a person's item; here the price is looked up inside the popup.
void UIPopup::SellFirmAssetOrAsk(const InfoGen& bundle, int firmID, int assetKey) {
  if (popup_money::IsSaleConfirmed(bundle)) {
    popup_money::SellFirmAssetNow(bundle, firmID, assetKey);
  } else if (bundle.a_ui) {
    bundle.a_ui->GetFreePopup()->CreateSellAssetStackFirmAssetPopup(firmID, assetKey);
  }
}

void UIPopup::SellFirmInventoryOrAsk(const InfoGen& bundle, int firmID, int wareID) {
  if (popup_money::IsSaleConfirmed(bundle)) {
    popup_money::SellFirmInventoryNow(bundle, firmID, wareID);
  } else if (bundle.a_ui) {
    bundle.a_ui->GetFreePopup()->CreateSellAssetStackFirmInventoryPopup(firmID, wareID);
  }
}
