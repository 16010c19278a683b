// The household's properties month by month: rents and property tax at the
// month end; at the new month fresh offers, buyers, tenants and leases.
#include <algorithm>

#include "business/FirmM.h"
#include "business/Stockpile.h"
#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "core/RandGen.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/EconomyM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "world/AchieveM.h"
#include "world/achieve_type.h"

namespace {

// Property tax is charged whenever the owned-months counter, once advanced at month end, is a
// multiple of this.
constexpr int kPropertyTaxMonths = 3;
// The rate is negative so the tax books as money going out: a property bought for 200,000,000
// cents is charged -200,000 cents.
constexpr double kQuarterlyPropertyTax = -0.001;
// A buyer or tenant who does not come at the full price offers this share.
constexpr float kLowOfferFactor = 0.9f;
// The base chance that a buyer pays the full varied price; the industry modifier is added to it.
constexpr float kBuyerChance = 0.5f;
constexpr float kTenantChance = 0.65f;
constexpr float kIndustryWeight = 2.0f;
// Tenants refuse nothing up to this share of the fair rent, then more and
// more: 8 x (share - 0.95)^2.
constexpr float kRefusalFreeShare = 0.95f;
constexpr float kRefusalSteepness = 8.0f;

}  // namespace

// ---- Month end ----

void RestateM::ProcessMonthlyRent() {
  PFM* pfm = m_infoGen.a_pfm;
  if (!pfm) return;
  FirmM* firms = m_infoGen.a_firmM;
  auto firmOf = [firms](const HouseStack& house) {
    return house.a_occupantState == kOccupantBusiness && firms ? firms->GetFirmIDByHouse(house.a_propertyID) : 0;
  };
  auto taxable = [](const HouseStack& house) {
    return house.a_occupantState == kOccupantTenant || house.a_occupantState == kOccupantBusiness;
  };
  for (auto& [id, house] : m_ownedRestates) {
    house.a_housePlayerOwnedOrRentedMonths = kMonthCountRange.OneOn(house.a_housePlayerOwnedOrRentedMonths);
    if (house.a_housePlayerOwnedOrRentedMonths % kPropertyTaxMonths == 0) {
      // The buy price is scaled in double and truncated toward zero, so a price under 1,000 cents
      // pays no tax.
      const auto tax = static_cast<long long>(static_cast<double>(house.a_buyPriceCents) * kQuarterlyPropertyTax);
      // A tenant or the household's business in the property makes the tax taxable, and a
      // business's firm id goes with it.
      pfm->AddTransaction(tax, kMoneyTypePropertyFees, taxable(house), firmOf(house), 0);
    }
    if (house.a_occupantState == kOccupantTenant) {
      // A tenant's rent comes in as positive, taxable income and also counts toward the rent
      // statistic.
      pfm->AddTransaction(house.m_currentRentPrice, kMoneyTypeRent, true, 0, 0);
      if (m_infoGen.a_achieveM) m_infoGen.a_achieveM->AddStat(kStatRestateRent, house.m_currentRentPrice);
    }
  }
  // A home is paid for while its lease runs; a lease not renewed leaves one
  // month without rent before the landlord takes the home back.
  for (auto& [id, house] : m_rentedRestates) {
    // The counter is read before it is advanced. With a 12-month lease, months 0 to 11 are paid;
    // at 12 no rent is charged, and the counter moves to 13.
    const int months = house.a_housePlayerOwnedOrRentedMonths;
    house.a_housePlayerOwnedOrRentedMonths = kMonthCountRange.OneOn(months);
    if (months < house.a_leaseMonthsMax) {
      pfm->AddTransaction(-house.m_currentRentPrice, kMoneyTypeRent, taxable(house), firmOf(house), id);
    }
  }
}

// ---- New month ----

void RestateM::ReviewPlayerRestates() {
  // Fresh offers are drawn before the household's properties are reviewed.
  SpawnRentOffers();
  SpawnSaleOffers();
  std::vector<OpenQuestion> questions;
  for (auto& [id, house] : m_ownedRestates) ReviewOwnedRestate(house, questions);
  // Homes taken back are only collected here. Removing them inside the loop would erase from
  // m_rentedRestates while it is being iterated.
  std::vector<int> takenBack;
  for (auto& [id, house] : m_rentedRestates) ReviewRentedRestate(house, takenBack, questions);
  for (int id : takenBack) RemoveRentedRestate(id);
  // The player answers in the popups; a question nobody answers leaves the
  // offer standing (or the lease expired) until the next review.
  for (const OpenQuestion& question : questions) OpenPopup(question);
}

// An owned property is reviewed in this order: a notice if it stands empty, then a buyer's offer
// if it is for sale, then a tenant's application if it is to let, then the sitting tenant's lease.
void RestateM::ReviewOwnedRestate(HouseStack& house, std::vector<OpenQuestion>& questions) {
  const int id = house.a_propertyID;
  const XMLInfo record = RestateRecord(house.a_objInfo.a_objInfoID, true);
  // This is added to the base chances of a full-price buyer or tenant. It is zero without an
  // economy manager.
  const float industry =
      m_infoGen.a_economyM ? m_infoGen.a_economyM->GetIndustryModifier(record.GetObjInfoID(), kIndustryWeight) : 0.0f;
  RandUnit* people = Stream(kRandPeople);
  if (house.a_houseType == kHouseTypeOwned && house.a_occupantState == kOccupantEmpty) {
    AddNotice(MakeNotice(house, "propertyUnoccupied", record.GetImage("icon"), "TabCurrentRestate"));
  }
  // Without the people stream, no buyer comes this month.
  if (house.a_houseSaleState == 1 && people) {
    const float factor = people->Chance(industry + kBuyerChance) ? 1.0f : kLowOfferFactor;
    // The offer is the varied price, or 0.9 of it: a varied price of 1,000,000 cents brings
    // 1,000,000 or 900,000. SetOfferBuyPrice then holds it within the price bounds.
    const long long offer = TruncateToInt64(static_cast<float>(GetPrice(house, true, "buyK")) * factor);
    SetOfferBuyPrice(id, offer);
    IssueStack notice = MakeNotice(house, "propertySaleOffer", "UIIconRealEstateForSale", "");
    notice.a_issueDescription =
        Text("propertySaleOffer", "HOUSEADDRESS", house.houseAddress, "SALEPRICE", FormatMoney(offer));
    notice.a_issueType = kIssuePropertySaleOffer;
    AddNotice(notice);
    questions.push_back({Question::kAcceptSale, id});
  }
  if (house.a_houseRentState == 1 && people) {
    const float factor = people->Chance(industry + kTenantChance) ? 1.0f : kLowOfferFactor;
    const long long rent = TruncateToInt64(static_cast<float>(GetPrice(house, true, "rentK")) * factor);
    // For a nonnegative draw this gives a lease of 12, 24 or 36 months.
    const int months = (people->RandInt() % 3 + 1) * 12;
    SetTenantLease(id, rent, months, months);
    IssueStack notice = MakeNotice(house, "tenantApplication", "UIIconRealEstateForRent", "");
    notice.a_issueType = kIssueTenantApplication;
    AddNotice(notice);
    questions.push_back({Question::kAcceptTenant, id});
  }
  if (house.a_occupantState == kOccupantTenant) ReviewTenant(house, record, questions);
}

void RestateM::ReviewTenant(HouseStack& house, const XMLInfo& record, std::vector<OpenQuestion>& questions) {
  // The months left count down once per review. At exactly zero the tenant chooses. Below zero,
  // the lease expired last month and the renewal question went unanswered.
  const int remaining = --house.a_ownedRentOutMonthsRemaining;
  if (remaining == 0) {
    RandUnit* people = Stream(kRandPeople);
    // Without the people stream, no tenant refuses here.
    if (people && people->ChanceTwoTries(GetTenantRefusalChance(house), kTenantRefusalMinimum)) {
      house.a_occupantState = kOccupantEmpty;
      IssueStack notice = MakeNotice(house, "tenantLeaveLeaseExpired", "UIIconRealEstateForRent", "TabCurrentRestate");
      notice.a_issuePropertyID = 0;
      notice.a_issueSuperImportant = true;
      AddNotice(notice);
      return;
    }
    // The rent stays the same, and the months left are set to 0. The tenant stays only if the
    // renewal is answered; otherwise the next review takes the count to -1 and the tenant is
    // removed.
    SetTenantLease(house.a_propertyID, house.m_currentRentPrice, 0, house.a_ownedRentOutMonthsTotal);
    IssueStack notice = MakeNotice(house, "tenantLeaseExpired", "UIIconRealEstateForRent", "");
    notice.a_issueType = kIssueTenantLeaseEnded;
    AddNotice(notice);
    questions.push_back({Question::kRenewTenant, house.a_propertyID});
  } else if (remaining < 0) {
    house.a_occupantState = kOccupantEmpty;
    IssueStack notice = MakeNotice(house, "tenantRemoved", record.GetImage("icon"), "TabCurrentRestate");
    notice.a_issuePropertyID = 0;
    AddNotice(notice);
  }
}

void RestateM::ReviewRentedRestate(HouseStack& house, std::vector<int>& takenBack,
                                   std::vector<OpenQuestion>& questions) {
  const int id = house.a_propertyID;
  const XMLInfo record = RestateRecord(house.a_objInfo.a_objInfoID, true);
  // The month-end step has already advanced the counter. A 12-month lease reaches 12 and is asked
  // about below; if it is not renewed, it reaches 13 a month later and the landlord takes the home
  // back here.
  if (house.a_housePlayerOwnedOrRentedMonths > house.a_leaseMonthsMax) {
    // Occupants are moved out now; the record itself is erased after the review loop.
    EvictOccupants(id);
    takenBack.push_back(id);
    IssueStack notice = MakeNotice(house, "rentalLandlordTaken", "UIIconWorkFired", "TabCurrentRestate");
    notice.a_issueTooltip = Text("rentalLandlordTakenTooltip", "HOUSEADDRESS", house.houseAddress);
    notice.a_issuePropertyID = 0;
    AddNotice(notice);
    PushNote(notice.a_issueDescription);
    PushNote(notice.a_issueTooltip);
  } else if (house.a_occupantState == kOccupantEmpty) {
    AddNotice(MakeNotice(house, "propertyUnoccupied", record.GetImage("icon"), "TabCurrentRestate"));
  }
  // The renewal rent is the larger of the varied market rent and the current one. With the
  // no-pause option the lease renews at once, with no popup.
  if (house.a_housePlayerOwnedOrRentedMonths == house.a_leaseMonthsMax) {
    // The rent never falls at a renewal.
    house.SetCurrentRentPrice(std::max(GetPrice(house, true, "rentK"), house.m_currentRentPrice));
    IssueStack notice = MakeNotice(house, "rentalLeaseExpiring", "UIIconRealEstateRented", "");
    notice.a_issueSiteID = 0;
    notice.a_issueType = kIssueLeaseExpiring;
    notice.a_issueSuperImportant = true;
    AddNotice(notice);
    const bool noPause = m_infoGen.a_optionsData && m_infoGen.a_optionsData->a_noPause;
    if (noPause) {
      RenewLease(id);
    } else {
      questions.push_back({Question::kRenewLease, id});
    }
  }
}

float RestateM::GetTenantRefusalChance(const HouseStack& house) const {
  const long long fair = GetPrice(house, false, "rentK");
  float chance = 0.0f;
  if (fair > 0) {
    const float d = static_cast<float>(house.m_currentRentPrice) / static_cast<float>(fair) - kRefusalFreeShare;
    chance = d > 0.0f ? kRefusalSteepness * d * d : -kRefusalSteepness * d * d;
  }
  return std::clamp(chance, 0.0f, 1.0f);
}

// Setting the counter back to 0 starts a full lease again, paid from the next month end, at the
// rent fixed during the review.
void RestateM::RenewLease(int propertyID) {
  const auto it = m_rentedRestates.find(propertyID);
  if (it == m_rentedRestates.end()) {
    // The popup may be answered after the landlord took the home back.
    DebugLogInt("WARNING: Lease could not be renewed, the household does not rent property", propertyID);
    PushErrorNote(Text("leaseNotRenewed"));
    return;
  }
  it->second.a_housePlayerOwnedOrRentedMonths = 0;
  PushNote(Text("rentalLeaseRenewed", "HOUSEADDRESS", it->second.houseAddress));
  m_infoGen.View().MarkDirty(ViewKind::HouseholdProperties);
}

void RestateM::AddPassiveConsumption(int propertyID, Stockpile& stock) const {
  const HouseStack house = GetPlayerRestate(propertyID);
  // An id below 1 means neither an owned nor a rented property has this id.
  if (house.a_propertyID < 1 || !m_infoGen.a_xmlSheets) return;
  const XMLInfo record = RestateRecord(house.a_objInfo.a_objInfoID, false);
  for (const ObjInfo& entry : m_infoGen.a_xmlSheets->GetObjInfoListWithGroups(record, 0, "tags", "consumptionPassive")) {
    // Usage builds up: an entry with probability 0.5 adds 45.5 for the 91 hours.
    stock.m_usage[entry.a_objInfoID] += entry.a_probability * static_cast<float>(kPassiveConsumptionHours);
  }
}

// ---- Notices and popups ----

IssueStack RestateM::MakeNotice(const HouseStack& house, const std::string& textKey, const std::string& image,
                                const std::string& tab) const {
  IssueStack notice = IssueStack::Create(Text(textKey, "HOUSEADDRESS", house.houseAddress), image, Text("clickOpen"),
                                         tab, house.a_siteID);
  notice.a_issuePropertyID = house.a_propertyID;
  return notice;
}

void RestateM::AddNotice(const IssueStack& notice) const {
  if (m_infoGen.a_peopleM) m_infoGen.a_peopleM->AddIssue(notice, true);
}

// Each question maps to one popup for its property. The switch has no default, so a question kind
// not listed opens nothing.
void RestateM::OpenPopup(const OpenQuestion& question) const {
  GameView& view = m_infoGen.View();
  switch (question.question) {
    case Question::kAcceptSale:
      view.OpenPopup(PopupKind::PropertyAcceptSale, question.propertyID);
      break;
    case Question::kAcceptTenant:
      view.OpenPopup(PopupKind::PropertyAcceptTenant, question.propertyID);
      break;
    case Question::kRenewTenant:
      view.OpenPopup(PopupKind::PropertyRenewTenant, question.propertyID);
      break;
    case Question::kRenewLease:
      view.OpenPopup(PopupKind::RenewLease, question.propertyID);
      break;
  }
}
