// The decisions about property: a buyer's offer and a tenant's application
// for an owned property, a tenant's expired lease with its rent haggling, and
// the lease of the household's own rented home. The popups show the property
// as it was when they opened; the rules look at it again when answered.
#include <cmath>
#include <limits>

#include "actions/QuestIds.h"
#include "actions/QuestM.h"
#include "core/CentsMath.h"
#include "core/ActionProblemsText.h"
#include "core/SmallFunctions.h"
#include "core/TextConv.h"
#include "finance/HouseStack.h"
#include "finance/RestateM.h"
#include "people/NotesM.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "scene/AudioM.h"
#include "scene/InputM.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UITooltip.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAssets.h"
#include "ui/popups/UIPopup.h"
#include "ui/tips/TipM.h"
#include "world/GameData.h"

// The makers of the popups built here, by the names they open them under.
const PopupMaker kRestateAcceptSale{"CreateRestateAcceptSalePopup"};
// Sale and tenant offers each have their own maker, so the two kinds of popup get different IDs
// for one property.
const PopupMaker kRestateAcceptTenant{"CreateRestateAcceptTenantPopup"};
const PopupMaker kRestateRenewTenant{"CreateRestateRenewTenantPopup"};
const PopupMaker kRenewLease{"RenewLeasePopup"};

namespace popup_property {

// All gaps here are unscaled pixels and are multiplied by UIScale() where used.
constexpr float kOfferRowGap = 32.5f;
// The larger step that separates the two rent buttons.
constexpr float kHaggleRowGap = 48.75f;
constexpr float kChanceGap = 65.0f;
// The rent buttons sit this far left of the cursor, scaled.
constexpr float kHaggleButtonShift = 65.0f;
// One rent step is plus 5%, and the button text says +5%.
constexpr double kRaise = 1.05;
constexpr double kLower = 1.0 / 1.05;
// The market price shown is cut to this many significant digits.
constexpr int kMarketDigits = 2;
// The fee shown is 3% of a_buyPriceCents, not of the offer: 200000 cents gives 6000.
constexpr double kSaleFeeShare = 0.03;
// The kind passed to RemoveFromMarket; BuildPropertyOffer picks between it and kRemoveSale by the
// sale flag.
constexpr int kRemoveRent = 0;
constexpr int kRemoveSale = 1;
// The width that WrapText uses for the renewal answer.
constexpr int kWrap = 36;
// The tab opened when a site row is clicked.
const char* const kRestateTab = "TabCurrentRestate";

}  // namespace popup_property

std::string UIPopup::Money(long long cents) const {
  // Without game data the raw cent count is shown as a plain number.
  return m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(cents, true, false) : LongLongToString(cents);
}

// Errors become error notes and all other text goes out as level-2 notes; with no notes manager
// the text is dropped.
void UIPopup::PushNoteText(const std::string& text, bool error) const {
  NotesM* notes = m_infoGen.a_notesM;
  if (!notes) return;
  if (error) {
    notes->PushErrorNote(text);
  } else {
    notes->PushNote(2, text, "", "");
  }
}

// Does nothing for an empty list. Otherwise the button is greyed and gets the joined problem text
// as a hover tip, and its click handler is left as it is.
void UIPopup::ShowReasons(const std::shared_ptr<UIButton>& button, const std::list<ActionProblem>& problems) {
  if (!button || problems.empty()) return;
  if (m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->GreyOutNode(button->a_back);
  AddHoverTip(button, ActionProblemsText(problems));
}

// ---- A buyer's offer and a tenant's application ----

void UIPopup::CreateRestateAcceptSalePopup(int propertyID) { BuildPropertyOffer(propertyID, true); }

// Both offer popups share BuildPropertyOffer and differ only in the sale flag.
void UIPopup::CreateRestateAcceptTenantPopup(int propertyID) { BuildPropertyOffer(propertyID, false); }

void UIPopup::BuildPropertyOffer(int propertyID, bool sale) {
  using namespace popup_property;
  OpenDecision("sfxClickButton2", (sale ? kRestateAcceptSale : kRestateAcceptTenant).Id(propertyID));
  const RestateM* restate = m_infoGen.a_restateM;
  // The popup works on this copy as it was at opening; answers ask the rules again by ID.
  const HouseStack house = restate ? restate->GetOwnedRestate(propertyID) : HouseStack{};
  // Only market state 1 leads to an offer or to the no-offer message; any other state shows
  // nothingToDo.
  const int marketState = sale ? house.a_houseSaleState : house.a_houseRentState;
  const long long offer = sale ? house.m_offerBuyPrice : house.m_currentRentPrice;
  engine::Vec2 cursor;
  // A default HouseStack has no positive ID, so a missing manager or a property no longer owned
  // both end here.
  if (house.a_propertyID <= 0) {
    AddPopupText(cursor, false, Text("notOwnedAnymore"));
    FitBackdrop(cursor);
  } else if (marketState == 1 && offer <= 0) {
    AddPopupText(cursor, false, Text("noOffersThisMonth"));
    cursor.y -= kOfferRowGap * UIScale();
    std::map<int, std::shared_ptr<UIButton>> sites;
    AddSiteButtons(sites, {house.a_siteID}, cursor, true, kRestateTab);
    FitBackdrop(cursor);
    AddRemoveFromMarketButton(sale ? kRemoveSale : kRemoveRent, house);
  } else if (marketState == 1) {
    // BuildOfferAnswer uses its own cursor and fits the backdrop itself.
    BuildOfferAnswer(propertyID, sale, house);
  } else {
    AddPopupText(cursor, false, Text("nothingToDo"));
    FitBackdrop(cursor);
  }
  // Cancel is added in all four cases, after any answer buttons.
  AddPopupCloseButton(Text("cancel"), kRight);
}

void UIPopup::BuildOfferAnswer(int propertyID, bool sale, const HouseStack& house) {
  using namespace popup_property;
  RestateM* restate = m_infoGen.a_restateM;
  // Without the real estate manager nothing is added, and only Cancel remains.
  if (!restate) return;
  const long long market = static_cast<long long>(TruncateToSignificantDigits(
      kMarketDigits, static_cast<double>(restate->GetPrice(house, false, sale ? "buyK" : "rentK"))));
  std::string text;
  if (sale) {
    // TruncateCents turns the product back into whole cents.
    const long long fee = TruncateCents(static_cast<double>(house.a_buyPriceCents) * kSaleFeeShare);
    text = Text("propertyConfirmSale", "HOUSEADDRESS", house.houseAddress, "MARKETSALE", Money(market), "SALEPRICE",
                Money(house.m_offerBuyPrice), "SELLFEE", Money(fee));
  } else {
    text = Text("tenantConfirmLease", "HOUSEADDRESS", house.houseAddress, "MARKETRENT", Money(market), "RENTPRICE",
                Money(house.m_currentRentPrice), "RENTMONTHS", IntToString(house.a_ownedRentOutMonthsTotal));
  }
  engine::Vec2 cursor;
  AddPopupText(cursor, false, text);
  std::map<int, std::shared_ptr<UIButton>> sites;
  AddSiteButtons(sites, {house.a_siteID}, cursor, true, kRestateTab);
  FitBackdrop(cursor);
  AddRemoveFromMarketButton(sale ? kRemoveSale : kRemoveRent, house);
  std::list<ActionProblem> warnings;
  // Warnings grey Yes and explain why on hover, but a click still reaches the rules, which decide.
  restate->GetOccupancyWarnings(warnings, house);
  std::shared_ptr<UIButton> yes = AddPopupButton(Text("yes"), kLeft);
  ShowReasons(yes, warnings);
  const int siteID = house.a_siteID;
  // The handler captures IDs only, so it never acts on the snapshot.
  OnAnswer(yes, [this, propertyID, sale, siteID] {
    RestateM* rules = m_infoGen.a_restateM;
    // The rules decide on the property as it is now; a refusal leaves its
    // reasons in the notes and the question open.
    const bool done = rules && (sale ? rules->AcceptSaleOffer(propertyID) : rules->AcceptTenant(propertyID));
    if (!done) return;
    // The sound plays and the popup closes only after the rules accept.
    if (m_infoGen.a_audioM) m_infoGen.a_audioM->PlayUISound("sfxActionSignature");
    ClosePopup();
    UI* ui = m_infoGen.a_ui;
    // The asset tab is refreshed only while its panel is visible.
    if (ui && ui->m_assets && ui->m_assets->IsUIParentVisible()) ui->m_assets->RefreshTab();
    // Only an accepted tenant rebuilds the action layout tab for the site.
    if (!sale && ui && ui->m_aLayout) ui->m_aLayout->RebuildTab(0, siteID);
  });
}

// ---- A tenant's expired lease ----

void UIPopup::CreateRestateRenewTenantPopup(int propertyID) {
  OpenDecision("sfxClickButton2", kRestateRenewTenant.Id(propertyID));
  const RestateM* restate = m_infoGen.a_restateM;
  const HouseStack house = restate ? restate->GetOwnedRestate(propertyID) : HouseStack{};
  engine::Vec2 cursor;
  std::string reason;
  // The checks run in order and the first failure gives the message.
  if (house.a_propertyID <= 0) {
    reason = "notOwnedAnymore";
  } else if (house.a_occupantState != kOccupantTenant) {
    reason = "tenantLeftBuilding";
  } else if (house.a_ownedRentOutMonthsRemaining > 0) {
    // Example: an owned property whose tenant still has 3 months left gets nothingToDo; only a
    // tenant with no months left reaches the haggle rows.
    reason = "nothingToDo";
  }
  if (reason.empty()) {
    // AddRentHaggleRows fits the backdrop itself.
    AddRentHaggleRows(cursor, house);
  } else {
    AddPopupText(cursor, false, Text(reason));
    FitBackdrop(cursor);
  }
  AddPopupCloseButton(Text("cancel"), kRight);
}

std::string UIPopup::AcceptChanceText(const HouseStack& property) const {
  const RestateM* restate = m_infoGen.a_restateM;
  // With no manager the chance is 0; 0.42 shows as 42 with no decimals.
  const float chance = restate ? restate->GetTenantAcceptChance(property) : 0.0f;
  return Text("chanceAccept", "PERCENT", FloatToString(chance * 100.0f, 0));
}

void UIPopup::AddRentHaggleRows(engine::Vec2& cursor, const HouseStack& property) {
  using namespace popup_property;
  UIFactory* factory = m_infoGen.a_uiFactory;
  // Without a factory or tip manager nothing is added: no rows, no backdrop fit and no Yes.
  if (!factory || !m_infoGen.a_tipM) return;
  const float s = UIScale();
  // Kept so the renewal text can later be rewritten with the new rent or the tenant's answer.
  engine::Label* renewal = AddPopupText(cursor, true, m_infoGen.a_tipM->GetTenantRenewTip(property));
  const engine::Vec2 shift(kHaggleButtonShift * s, 0.0f);
  std::shared_ptr<UIButton> raise = factory->CreateLeftButton(m_contentLayout, 0, false, "UIButtonTitle128x36", "",
                                                              Text("rentTitle") + " +5%", cursor - shift);
  cursor.y -= kHaggleRowGap * s;
  std::shared_ptr<UIButton> lower = factory->CreateLeftButton(m_contentLayout, 0, false, "UIButtonTitle128x36", "",
                                                              Text("rentTitle") + " -5%", cursor - shift);
  cursor.y -= kOfferRowGap * s;
  // Anchored at its top middle so the label hangs below the cursor.
  engine::Label* chance = factory->CreateLabel(m_contentLayout, false, 0, AcceptChanceText(property), cursor);
  chance->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  cursor.y -= kChanceGap * s;
  std::map<int, std::shared_ptr<UIButton>> sites;
  AddSiteButtons(sites, {property.a_siteID}, cursor, true, kRestateTab);
  FitBackdrop(cursor);
  std::shared_ptr<UIButton> yes = AddPopupButton(Text("yes"), kLeft);
  const int propertyID = property.a_propertyID;
  // Yes is put last on purpose, because its handler checks back() to see whether the answer was
  // already given.
  const std::vector<engine::Node*> haggling{lower->a_back, raise->a_back, yes ? yes->a_back : nullptr};
  OnAnswer(yes, [this, propertyID, renewal, haggling] {
    // Greyed once answered: the answer is final.
    if (haggling.back() && haggling.back()->getOpacity() != 255) return;
    AnswerTenantRenewal(propertyID, renewal, haggling);
  });
  // Must be set before ShowRentBounds at the end, which returns early while either button is
  // missing.
  m_rentButtons = {raise->a_back, lower->a_back};
  // The factor goes in through an init capture because structured bindings cannot be captured
  // directly before C++20.
  for (const auto& [button, factor] : {std::make_pair(raise, kRaise), std::make_pair(lower, kLower)}) {
    engine::Sprite* back = button->a_back;
    OnAnswer(button, [this, back, propertyID, renewal, chance, factor = factor] {
      // Only a fully opaque button acts; a greyed one ignores clicks.
      if (back->getOpacity() == 255) ChangeTenantRent(propertyID, renewal, chance, factor);
    });
    // A button at its bound says which bound holds it.
    factory->CreateMouseListener(back, 0, 0, "")->onMouseMove = [this, factory, back, propertyID,
                                                                  factor = factor](engine::EventMouse* event) {
      // The bound tip shows only on a greyed button, and it reads the property fresh, not from the
      // snapshot.
      if (back->getOpacity() == 255 || !m_infoGen.a_restateM || !m_infoGen.a_ui || !m_infoGen.a_ui->m_tooltip) return;
      if (!factory->HitTest(back, true, event->getLocationInView())) return;
      // The raise button, whose factor is above 1, reports the upper bound; the lower button
      // reports the lower bound.
      m_infoGen.a_ui->m_tooltip->AttachTooltip(RentBoundText(m_infoGen.a_restateM->GetOwnedRestate(propertyID), factor > 1.0),
                                               0.0f, 0.0f, -1, UIFactory::kTooltipWrap);
    };
  }
  ShowRentBounds(property);
}

std::string UIPopup::RentBoundText(const HouseStack& property, bool highest) const {
  const RestateM* restate = m_infoGen.a_restateM;
  if (!restate) return "";
  const auto [lowest, most] = restate->GetTenantRentBounds(property);
  // No market rent to bound it: the rent stands where it is.
  const long long bound = highest ? (most == std::numeric_limits<long long>::max() ? property.m_currentRentPrice : most)
                                  : lowest;
  return Text(highest ? "rentAtHighest" : "rentAtLowest", "MONEY", Money(bound));
}

void UIPopup::ShowRentBounds(const HouseStack& property) {
  using namespace popup_property;
  const RestateM* restate = m_infoGen.a_restateM;
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!restate || !factory || !m_rentButtons.first || !m_rentButtons.second) return;
  // A step that would leave the rent as it is cannot be taken: the button is greyed.
  const long long rent = property.m_currentRentPrice;
  // Example: if a +5% step from 1000 comes back as 1000, raise is disabled.
  factory->SetNodeEnabled(m_rentButtons.first, restate->TenantRentAfterStep(property, kRaise) > rent);
  factory->SetNodeEnabled(m_rentButtons.second, restate->TenantRentAfterStep(property, kLower) < rent);
}

void UIPopup::ChangeTenantRent(int propertyID, engine::Label* renewalLabel, engine::Label* chanceLabel,
                               double factor) {
  RestateM* restate = m_infoGen.a_restateM;
  // A result of 0 or less from the rules means the rent did not change, so the labels are left as
  // they are.
  if (!restate || restate->ChangeTenantRent(propertyID, factor) <= 0) return;
  // The property is read again so that both labels and the button states reflect the new rent.
  const HouseStack house = restate->GetOwnedRestate(propertyID);
  if (renewalLabel && m_infoGen.a_tipM) renewalLabel->setString(m_infoGen.a_tipM->GetTenantRenewTip(house));
  if (chanceLabel) chanceLabel->setString(AcceptChanceText(house));
  ShowRentBounds(house);
}

void UIPopup::AnswerTenantRenewal(int propertyID, engine::Label* renewalLabel,
                                  const std::vector<engine::Node*>& buttons) {
  using namespace popup_property;
  RestateM* restate = m_infoGen.a_restateM;
  if (!restate) return;
  const RestateM::RenewalAnswer answer = restate->AnswerTenantRenewal(propertyID);
  // A kNotAsked answer changes nothing and leaves all three buttons live.
  if (answer == RestateM::RenewalAnswer::kNotAsked) return;
  const bool accepted = answer == RestateM::RenewalAnswer::kAccepted;
  if (renewalLabel) renewalLabel->setString(WrapText(Text(accepted ? "tenantAcceptPrice" : "tenantRejectPrice"), kWrap));
  // Greying all three makes later clicks do nothing: Yes checks its own opacity, and raise and
  // lower check theirs.
  for (engine::Node* button : buttons) {
    if (button && m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->GreyOutNode(button);
  }
  UI* ui = m_infoGen.a_ui;
  if (ui && ui->m_assets && ui->m_assets->IsUIParentVisible()) ui->m_assets->RefreshTab();
  // The site is taken from the property as it is now.
  if (ui && ui->m_aLayout) ui->m_aLayout->RebuildTab(0, restate->GetOwnedRestate(propertyID).a_siteID);
}

// ---- The household's own lease ----

void UIPopup::RenewLeasePopup(int propertyID) {
  using namespace popup_property;
  // The sound is a random click, or empty without an input manager.
  const std::string sound = m_infoGen.a_inputM ? m_infoGen.a_inputM->GetRandomClickSound() : "";
  OpenDecision(sound, kRenewLease.Id(propertyID));
  const RestateM* restate = m_infoGen.a_restateM;
  const HouseStack home = restate ? restate->GetRentedRestate(propertyID) : HouseStack{};
  // Both the property and a positive month count are needed; otherwise only the already-renewed
  // text is shown.
  const bool renewable = home.a_propertyID > 0 && home.a_housePlayerOwnedOrRentedMonths > 0;
  engine::Vec2 cursor;
  AddPopupText(cursor, false,
               renewable ? Text("leaseExpiringRenewPopup", "HOUSEADDRESS", home.houseAddress, "MONEY",
                                Money(home.m_currentRentPrice), "MONTHS", IntToString(home.a_leaseMonthsMax))
                         : Text("leaseRenewedAlreadyPopup"));
  // The site row appears whenever the rented property is found, even when it cannot be renewed.
  if (home.a_propertyID > 0) {
    std::map<int, std::shared_ptr<UIButton>> sites;
    AddSiteButtons(sites, {home.a_siteID}, cursor, true, kRestateTab);
  }
  FitBackdrop(cursor);
  // Accept exists only for a renewable lease; Close is always added.
  if (renewable) {
    OnAnswer(AddPopupButton(Text("accept"), kLeft), [this, propertyID] {
      if (m_infoGen.a_restateM) m_infoGen.a_restateM->RenewLease(propertyID);
      ClosePopup();
    });
  }
  AddPopupCloseButton(Text("close"), kRight);
  // The quest is created every time this popup is built, whatever the lease state.
  if (m_infoGen.a_questM) m_infoGen.a_questM->CreateQuest(kQuestLeaseRenewal, 0);
}
