// The boxes of money the household owes or holds in property: a property
// with its lease, offers, tenant, rent, tax and value; a debt or investment
// with its maturity, collateral and instalment; and the fee of breaking a
// lease early.
#include <algorithm>
#include <cmath>

#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "core/CentsMath.h"
#include "core/DebugLog.h"
#include "core/GameTime.h"
#include "core/MoneyText.h"
#include "core/SmallFunctions.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/DebtInvM.h"
#include "finance/EconomyM.h"
#include "finance/EconomyTypes.h"
#include "finance/HouseStack.h"
#include "finance/Instrument.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "platform/engine/Label.h"
#include "ui/framework/UIFactory.h"
#include "ui/info/UIInfoBuilder.h"

// ---- Properties ----

namespace {

const engine::Vec2 kOfferPriceAnchor(1.0f, 0.9f);  // the figure ends at its point, on the row's line
constexpr float kOfferPriceGap = 8.0f;               // between a row's last detail icon and its price

}  // namespace

// Starts from a default-constructed cursor rather than the caller's, and returns the anchor plus
// the box offset plus that cursor, where the next element can go.
engine::Vec2 UIInfoBuilder::AddRestateInfo(const HouseStack& property, engine::Node* parent,
                                           const engine::Vec2& anchor) const {
  engine::Vec2 cursor;
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetRestateIcons(property));
  return anchor + GetBoxOffset() + cursor;
}

// The conditions below are independent, so one property may give several icons, such as a tenant's
// rent and a for-rent offer; passive utilities and property types always close the list.
InfoIcons UIInfoBuilder::GetRestateIcons(const HouseStack& property) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  const XMLInfo record = sheets->GetRestateInfo(true, property.a_objInfo);
  const long long rent = property.GetCurrentRentPrice();
  const long long offer = property.GetOfferBuyPrice();
  const long long bought = property.a_buyPriceCents;
  // Called only when a price is shown, so the restate manager is asked for the buyK price only
  // then; without a manager it estimates from zero.
  const auto estimatedPrice = [&] {
    const long long price = m_infoGen.a_restateM ? m_infoGen.a_restateM->GetPrice(property, false, "buyK") : 0;
    return FormatMoney(EstimateCents(price));
  };
  InfoIcons icons;

  // Shown only for a positive floorspace.
  if (property.a_houseFloorspace > 0.0f) {
    icons.push_back(
        {"UIIconFloorspace", record.GetName() + "\n\n" + Text("floorspaceTip") + "\n\n" +
                                 LabelLine("floorspaceTitle", GroupedNumberText(property.a_houseFloorspace, 2))});
  }
  // A twelve-month lease held for five months leaves seven; a zero maximum means no lease and
  // hides the icon, as does a lease fully used.
  const int leaseLeft = property.a_leaseMonthsMax - property.a_housePlayerOwnedOrRentedMonths;
  if (property.a_leaseMonthsMax != 0 && leaseLeft != 0) {
    icons.push_back(
        {"UIIconTime", Text("monthsLeaseTip") + "\n\n" + LabelLine("monthsRemaining", IntToString(leaseLeft))});
  }
  // A sale state of 1 marks the property as on offer; with an offer price of zero only the plain
  // tip is shown.
  if (property.a_houseSaleState == 1) {
    icons.push_back({"UIIconRealEstateForSale", offer == 0 ? Text("propertyForSaleTip")
                                                           : Text("propertyForSaleOfferTip") + "\n\n" +
                                                                 LabelLine("salePrice", FormatMoney(offer))});
  }
  // The same pattern holds for renting out; the lease length shown is the total of rent-out
  // months.
  if (property.a_houseRentState == 1) {
    icons.push_back({"UIIconRealEstateForRent",
                     rent == 0
                         ? Text("propertyForRentTip")
                         : Text("propertyForRentOfferTip") + "\n\n" + LabelLine("monthlyRentTitle", FormatMoney(rent)) +
                               "\n" + LabelLine("leaseLengthTitle", IntToString(property.a_ownedRentOutMonthsTotal))});
  }
  // A tenant's icon needs a non-zero rent; its text ends with a newline.
  if (property.a_occupantState == kOccupantTenant && rent != 0) {
    icons.push_back({"UIIconRealEstateForRent",
                     Text("tenantOccupy") + "\n\n" + LabelLine("monthlyRentTitle", FormatMoney(rent)) + "\n" +
                         LabelLine("monthsRemaining", IntToString(property.a_ownedRentOutMonthsRemaining)) + "\n" +
                         LabelLine("leaseLengthTitle", IntToString(property.a_ownedRentOutMonthsTotal)) + "\n"});
  }
  if (property.a_occupantState == kOccupantHousehold) {
    icons.push_back({"UIIconRealEstateHome", Text("currentHomeTip")});
  } else if (property.a_occupantState == kOccupantBusiness) {
    // The player named the firm: its name goes into the tip without markup.
    const FirmStack firm = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirmByHouse(property.a_propertyID) : FirmStack{};
    icons.push_back({"UIIconBusiness", Text("businessOccupiedTip") + "\n\n" + StripColourMarkup(firm.a_firmName)});
  }
  // The house type picks which offer box appears: rent for a for-rent home, price, estimate and
  // fees for one for sale, the rent paid for a rented one; a zero amount hides each.
  if (property.a_houseType == kHouseTypeForRent && rent != 0) {
    std::string tip = Text("rentAvailableTip") + "\n\n" + LabelLine("monthlyRentTitle", FormatMoney(rent)) + "\n" +
                      LabelLine("leaseLengthTitle", IntToString(property.a_leaseMonthsMax));
    // Direction -1 goes with the rents policy here; the sale box below uses property prices
    // instead.
    AddIndustryImpactText(record, tip, -1);
    AddCityPolicyText(record, tip, -1, {kPolicyRents});
    icons.push_back({"UIIconRealEstateForRent", tip});
  }
  if (property.a_houseType == kHouseTypeForSale && bought != 0) {
    std::string tip = Text("buyAvailableTip") + "\n\n" + LabelLine("purchasePrice", FormatMoney(bought)) + "\n" +
                      LabelLine("estimatedValue", estimatedPrice()) + "\n" +
                      LabelLine("purchaseFeesTitle", FormatMoney(property.GetPurchaseFees()));
    AddIndustryImpactText(record, tip, -1);
    AddCityPolicyText(record, tip, -1, {kPolicyPropertyPrices});
    icons.push_back({"UIIconRealEstateForSale", tip});
  }
  if (property.a_houseType == kHouseTypeRented && rent != 0) {
    icons.push_back({"UIIconRealEstateRented",
                     Text("playerRentingProperty") + "\n\n" + LabelLine("monthlyRentTitle", FormatMoney(rent))});
  }
  // The tax is computed for every property but shown only for ones for sale or owned, and only
  // when non-zero.
  const long long tax = property.GetPropertyTax(1.0f);
  if ((property.a_houseType == kHouseTypeForSale || property.a_houseType == kHouseTypeOwned) && tax != 0) {
    icons.push_back(
        {"UIIconTax", Text("propertyTaxesTip") + "\n\n" + LabelLine("quarterlyTaxesTitle", FormatMoney(tax))});
  }
  if (property.a_houseType == kHouseTypeOwned) {
    // The owned icon carries just its tip followed by two newlines; the value icon follows only
    // with a known purchase price.
    icons.push_back({"UIIconRealEstateOwned", Text("playerOwnProperty") + "\n\n"});
    if (bought != 0) icons.push_back({"UIIconIncome", GetOwnedValueText(property, record, estimatedPrice())});
  }
  const auto append = [&icons](const InfoIcons& more) { icons.insert(icons.end(), more.begin(), more.end()); };
  // Both appended lists are read from the property record; either may be empty.
  append(GetPassiveConsumptionIcons(record));
  append(GetPropertyTypeIcons(record));
  return icons;
}

// Returns null without a factory or parent, or for a zero price; otherwise the label's right end
// sits at rightEnd, it shrinks to fit maxWidth but never below a readable scale, and a tooltip
// names the price.
engine::Label* UIInfoBuilder::CreateOfferPriceLabel(engine::Node* parent, const engine::Vec2& rightEnd, long long cents,
                                                    bool rent, float maxWidth, const std::string& offer) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !parent || cents == 0) return nullptr;
  engine::Label* price = factory->CreateLabel(parent, false, 0, FormatMoney(cents, true), rightEnd);
  price->setAnchorPoint(kOfferPriceAnchor);
  const float width = price->getContentSize().width * price->getScaleX();
  if (width > maxWidth && width > 0.0f) {
    // Readable as drawn: the windows it stands in may be drawn smaller themselves.
    float drawn = 1.0f;
    // A parent chain scaled 0.5 then 0.8 gives drawn 0.4, so the readable scale is divided by 0.4
    // and the label keeps at least 2.5 times its readable scale.
    for (const engine::Node* at = parent; at; at = at->getParent()) drawn *= std::fabs(at->getScaleY());
    // A zero product would divide by zero, so 1 is used then.
    const float readable = UIFactory::ReadableScale(*price) / (drawn > 0.0f ? drawn : 1.0f);
    // A label 120 wide at scale 1 with a maxWidth of 80 goes to about 0.667, unless the readable
    // scale is larger.
    price->setScale(std::max(price->getScaleX() * maxWidth / width, readable));
  }
  // Offers of one kind differ by their size: the tip says whose price it is.
  const std::string what = Text(rent ? "monthlyRentTitle" : "offerBuyPrice");
  factory->CreateTooltipListener(price, m_infoGen.a_ui, offer.empty() ? what : what + "\n" + offer);
  return price;
}

// Floorspace is written with no decimals; without sheets only the address is returned.
std::string UIInfoBuilder::OfferText(const HouseStack& property) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  return sheets ? sheets->Translate("offerAddressAndArea", "HOUSEADDRESS", property.houseAddress, "AREA",
                                    FloatToString(property.a_houseFloorspace, 0))
                : property.houseAddress;
}

// The price stays at rightEnd unless that would start it before the strip's end plus the scaled
// gap; then it moves right.
engine::Label* UIInfoBuilder::CreateOfferPriceAfterStrip(engine::Node* parent, const engine::Vec2& rightEnd,
                                                         const engine::Vec2& stripEnd, long long cents, bool rent,
                                                         float maxWidth, const std::string& offer) const {
  engine::Label* price = CreateOfferPriceLabel(parent, rightEnd, cents, rent, maxWidth, offer);
  if (!price) return nullptr;
  const float width = price->getContentSize().width * price->getScaleX();
  const float start = stripEnd.x + kOfferPriceGap * UIScale();
  // With the anchor at the right, the position is the right edge: rightEnd 300, width 100 and
  // start 220 move it to 320.
  if (rightEnd.x - width < start) price->setPositionX(start + width);
  return price;
}

// The fixed assets line, indented by a space, appears only for a positive value; the industry text
// follows with direction 1.
std::string UIInfoBuilder::GetOwnedValueText(const HouseStack& property, const XMLInfo& record,
                                             const std::string& estimatedPrice) const {
  std::string text = LabelLine("purchasePrice", FormatMoney(property.a_buyPriceCents)) + "\n" +
                     LabelLine("estimatedValue", estimatedPrice) + "\n";
  const long long fixed = m_infoGen.a_restateM ? m_infoGen.a_restateM->GetFixedAssetsValue(property) : 0;
  if (fixed > 0) text += PadTextToWidth(" " + Text("fixedAssetsTitle"), FormatMoney(EstimateCents(fixed))) + "\n";
  TrimTrailingChar(text, "\n");
  AddIndustryImpactText(record, text, 1);
  return text;
}

// ---- Debts and investments ----

void UIInfoBuilder::AddDebtInfo(Instrument instrument, engine::Node* parent, const engine::Vec2& anchor,
                                engine::Vec2& cursor) const {
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetDebtIcons(instrument));
}

// Maturity counts the delay too: 24 months to maturity after a 3-month delay show 27; the time
// icon is always present.
InfoIcons UIInfoBuilder::GetDebtIcons(const Instrument& instrument) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  const XMLInfo record = sheets->GetAvailableData(ObjInfo(instrument.a_instrumentObjInfoID));
  InfoIcons icons;
  if (instrument.a_instrumentBankruptable) icons.push_back({"UIIconWarning", Text("bankruptIfNotPay")});
  icons.push_back({"UIIconTime", LabelLine("monthsToMaturity", IntToString(instrument.a_instrumentMonthsToMaturity +
                                                                           instrument.a_instrumentDelayStartMonths))});
  if (!instrument.m_securedOnIDs.empty()) {
    std::string tip = Text("debtHasCollateral") + "\n\n";
    for (int propertyID : instrument.m_securedOnIDs) {
      const HouseStack pledged =
          m_infoGen.a_restateM ? m_infoGen.a_restateM->GetPlayerRestate(propertyID) : HouseStack{};
      // A collateral ID the restate manager can't resolve is logged and left out; the header still
      // shows.
      if (pledged.a_propertyID > 0) {
        tip += pledged.houseAddress + "\n";
      } else {
        DebugLogInt("WARNING: Unknown collateral for debt", propertyID);
      }
    }
    icons.push_back({"UIIconFirmAsset", tip});
  }
  if (instrument.a_instrumentDelayStartMonths > 0) {
    icons.push_back({"UIIconIdle",
                     Text("debtRepaymentsStartMonth", "MONTHS", IntToString(instrument.a_instrumentDelayStartMonths))});
  }
  if (instrument.a_instrumentPrinciple != 0) {
    icons.push_back({"UIIconRevenue", LabelLine("principalAmount", FormatMoney(instrument.a_instrumentPrinciple))});
  }
  if (instrument.a_instrumentEarnings != 0) {
    icons.push_back({"UIIconIncome", LabelLine("earningsAmount", FormatMoney(instrument.a_instrumentEarnings))});
  }
  // The rate and the repayment split are shown only for annuity instalments.
  if (instrument.a_instalmentType == kAnnuity) {
    icons.push_back({"UIIconInterest", GetInterestRateText(instrument, record)});
    icons.push_back({"UIIconExpense", GetRepaymentSplitText(instrument, record)});
  }
  // The stat is truncated first, so 0.9 shows no icon.
  if (TruncateToInt(record.GetStat("interestDeductible")) > 0) {
    icons.push_back({"UIIconTax", Text("interestTaxDeductible") + "\n"});
  }
  return icons;
}

// A rate of zero marks the rate as variable and takes the economy's current one; 0.0525 shows
// 5.25%.
std::string UIInfoBuilder::GetInterestRateText(const Instrument& instrument, const XMLInfo& record) const {
  const bool floating = instrument.a_instalmentInterestRate == 0.0f;
  float rate = instrument.a_instalmentInterestRate;
  if (floating) rate = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInterestRate(1.0f, record) : 0.0f;
  return LabelLine("interestRateTypeTitle", Text(floating ? "interestRateVariable" : "interestRateFixed")) + "\n" +
         LabelLine("currentInterestRate", FloatToString(static_cast<double>(rate) * 100.0, 2) + "%");
}

std::string UIInfoBuilder::GetRepaymentSplitText(const Instrument& instrument, const XMLInfo& record) const {
  const float fixedRate = instrument.a_instalmentInterestRate;
  // kMonthsPerYear is passed to the economy manager with the instrument's fixed rate; the result
  // is used as the rate per month below.
  const double monthly = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInstrumentInterestRate(
                                                    static_cast<float>(kMonthsPerYear), fixedRate, record)
                                              : 0.0;
  // The instalment is the one the month end charges; the interest part is
  // the principal times the monthly rate, cut to the cent as the month end
  // cuts it.
  const long long instalment = m_infoGen.a_pfm ? m_infoGen.a_pfm->m_debtInvM.CalculateAnnuityInstalment(
                                                     record.GetObjInfoID(), instrument.a_instrumentPrinciple,
                                                     instrument.a_instrumentMonthsToMaturity, fixedRate)
                                               : 0;
  const long long interest = CentsTimes(instrument.a_instrumentPrinciple, monthly);
  // With a principal of 100000, a monthly rate of 0.005 and an instalment of 2000, the interest
  // part is 500 and the principal part 1500.
  return LabelLine("currentMonthlyRepayment", FormatMoney(instalment)) + "\n\n" +
         LabelLine("interestPortion", FormatMoney(interest)) + "\n" +
         LabelLine("principalPortion", FormatMoney(instalment - interest)) + "\n";
}

// ---- Breaking a lease ----

void UIInfoBuilder::AddBreakFeeInfo(const HouseStack& rented, engine::Node* parent, const engine::Vec2& anchor,
                                    engine::Vec2& cursor) const {
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetBreakFeeIcons(rented));
}

// A zero or negative fee gives no icon.
InfoIcons UIInfoBuilder::GetBreakFeeIcons(const HouseStack& rented) const {
  const long long fee = rented.GetBreakLeaseCost();
  if (fee <= 0) return {};
  return {{"UIIconExpense", LabelLine("earlyBreakFee", FormatMoney(fee))}};
}
