// A firm's month: the brand's decay, the review of the job hours, the stock
// check, settling the month's money and paying the usage of its assets;
// opening and closing; and the sale of the business.
#include <algorithm>
#include <cmath>

#include "actions/AutoPlay.h"
#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "business/FirmTypes.h"
#include "business/StackM.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/RandUnit.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/EconomyM.h"
#include "finance/HouseStack.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "world/AchieveM.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace {

// Awareness and reputation each lose this share of their current value every month, so a
// reputation of 1.5 is changed by -0.045.
constexpr float kMonthlyBrandDecay = 0.03f;
// The reputation loss is the share of due hours missed times this: missing 30 of 120 due hours
// gives 0.25 × 0.2 = -0.05.
constexpr float kMissedHoursPenalty = 0.2f;
// The fixed reputation gain for a month in which hours were due and none was missed.
constexpr float kAllHoursWorkedBonus = 0.036f;
constexpr int kValueMonths = 24;
// Sale offers are drawn with a deviation of this share of the firm's value: a value of 1,200,000
// gives a deviation of 100,000.
constexpr double kOfferDeviationShare = 1.0 / 12.0;
// The far end of an offer's draw: eight deviations.
constexpr double kMostOfferDraw = 1.0 + 8.0 * kOfferDeviationShare;

}  // namespace

// Brand decay comes first and is taken from the values the month ended with. Usage charges
// gathered over the month in m_stock.m_usage are billed after the accounts are settled and then
// cleared, so each is billed once.
void FirmStack::EndOfMonth() {
  ChangeBrandAwareness(-kMonthlyBrandDecay * m_brandAwareness, kBrandSourceDecay);
  ChangeBrandReputation(-kMonthlyBrandDecay * m_brandReputation, kBrandSourceDecay);
  // A firm whose open state is not 1 skips the review, so its brand gets neither the missed-hours
  // penalty nor the full-hours bonus; scale 1.0 grants the default job a full month of hours.
  if (a_openState == 1) MonthlyHoursReview(1.0f);
  MonthlyContracts();
  // The stock check needs all three managers and is skipped when any is missing; the premises are
  // read once and reused for every pass.
  if (m_infoGen.a_restateM && m_infoGen.a_stackM && m_infoGen.a_cityCatalogue) {
    const HouseStack premises = m_infoGen.a_restateM->GetPlayerRestate(a_houseStackID);
    // Each pass recomputes the floorspace because the previous pass may have changed m_stock; the
    // loop runs at most kMaxStockCheckPasses times and ends at the first pass where
    // MonthlyStockCheck returns false.
    for (int pass = 0; pass < kMaxStockCheckPasses; ++pass) {
      const float floorspace = m_infoGen.a_cityCatalogue->GetFloorspaceUse(m_stock);
      if (!m_infoGen.a_stackM->MonthlyStockCheck(m_stock, a_firmID, premises, premises.houseAddress, floorspace)) break;
    }
  }
  if (m_infoGen.a_randGen) {
    m_stock.RecoverStolen(m_infoGen.a_gameData, Stream(), m_infoGen.a_xmlSheets, m_infoGen.a_peopleM, a_firmID,
                          a_firmName);
  }
  SettleAccounts();
  // The cost is booked negated against this firm; without a stack manager it counts as 0.
  const long long usage = m_infoGen.a_stackM ? m_infoGen.a_stackM->GetUsageCost(m_stock.m_usage) : 0;
  if (m_infoGen.a_pfm) m_infoGen.a_pfm->AddTransaction(-usage, kMoneyTypeUsage, true, a_firmID, 0);
  // Clearing starts a fresh tally, which UseJobAssets fills during the next month.
  m_stock.m_usage.clear();
}

// Each job's due hours are its allowed plus overtime hours, and its shortfall is floored at zero,
// so extra hours in one job do not cover missed hours in another: job A due 100 and worked 80, job
// B due 50 and worked 70, give 20 missed of 150, a share of about 0.133 and a change of about
// -0.027.
void FirmStack::MonthlyHoursReview(float scale) {
  long long total = 0;
  long long missed = 0;
  for (const auto& [id, job] : m_jobs) {
    const long long due = static_cast<long long>(job.a_jobHoursAllowed) + job.a_jobHoursOvertime;
    total += due;
    missed += std::max(0LL, due - job.a_jobHoursWorked);
  }
  // With no hours due at all the share is 0 and neither branch changes reputation.
  const float share = total > 0 ? static_cast<float>(missed) / static_cast<float>(total) : 0.0f;
  if (share > 0.0f) {
    ChangeBrandReputation(-share * kMissedHoursPenalty, kBrandSourceHoursMissed);
  } else if (total > 0) {
    ChangeBrandReputation(kAllHoursWorkedBonus, kBrandSourceHoursWorked);
  }
  // Worked and allowed hours restart from zero while overtime is kept; the next month's allowed
  // hours come only from ApplyJobVolatility.
  for (auto& [id, job] : m_jobs) {
    job.a_jobHoursWorked = 0;
    job.a_jobHoursAllowed = 0;
  }
  ApplyJobVolatility(scale);
}

// Only the first jobDefault entry for m_defaultJob is used; its amount is drawn with a deviation
// of amount × baseJobVolatility, scaled by the brand chance and by scale, truncated and floored at
// 0. Amount 160, awareness 0.5 (chance 0.6), scale 1 and a draw of 160 add 96 hours.
void FirmStack::ApplyJobVolatility(float scale) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  RandUnit* stream = Stream();
  if (!sheets || !stream) return;
  // Outside the manager the chance is 0, so the draw still happens but adds 0 hours.
  const float chance = InManager() ? m_brandAwareness * 0.8f + 0.2f : 0.0f;
  const float volatility = sheets->GetGameplayConstant("business", "baseJobVolatility");
  for (const ObjInfo& entry : ReadObjInfoList(Business(), "work", "jobDefault")) {
    if (entry.a_objInfoID != m_defaultJob) continue;
    const auto amount = static_cast<double>(entry.a_amount);
    // fabs keeps the deviation non-negative when the amount or the volatility constant is
    // negative.
    const double drawn = stream->RandNormal(amount, std::fabs(amount * volatility));
    const int hours = std::max(0, static_cast<int>(chance * scale * drawn));
    AddJobHoursAllowed(m_defaultJob, hours);
    return;
  }
}

void FirmStack::SetOpenState(int state) {
  a_openState = state;
  if (state == 1) {
    // Hours are added only on the first opening in a month, so closing and reopening adds none;
    // the scale is the part of the month left, so opening a quarter of the way through gives 0.75
    // of a month's hours.
    if (a_lastOpenMonth != MonthIndex()) {
      const int hour = m_infoGen.a_counter ? m_infoGen.a_counter->hours : 0;
      ApplyJobVolatility(static_cast<float>(Counter::kHoursPerMonth - hour) / Counter::kHoursPerMonth);
      a_lastOpenMonth = MonthIndex();
    }
    PruneJobs();
  } else if (state == 0) {
    // Only the hours still owed to contracts stay.
    const std::map<int, int> owed = GetActiveContractWorkByJob();
    for (auto& [id, job] : m_jobs) {
      job.a_jobHoursWorked = 0;
      job.a_jobHoursAllowed = 0;
    }
    // The records are collected first so the loop does not walk m_jobs while AddJobHoursAllowed is
    // called on it.
    std::vector<int> records;
    for (const auto& [id, job] : m_jobs) records.push_back(job.a_jobInfoID);
    for (int record : records) {
      const auto it = owed.find(record);
      AddJobHoursAllowed(record, it == owed.end() ? 0 : it->second);
    }
    // Closing settles the accounts at once rather than waiting for the month end.
    SettleAccounts();
  }
  const std::shared_ptr<Person> selected = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetSelectedPerson() : nullptr;
  if (selected) m_infoGen.View().MarkDirty(ViewKind::FirmContracts, a_firmID, selected->m_objectID, a_siteID);
  QueuePanelRefresh();
}

// Jobs whose record is not among the catalogue's default jobs for the business are removed, then
// AddJobHoursAllowed is called with 0 for each allowed record; without a catalogue nothing
// changes.
void FirmStack::PruneJobs() {
  CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  if (!catalogue) return;
  const std::vector<ObjInfo> allowed = catalogue->GetBusinessDefaultJobs(Business(), m_defaultJob, true);
  for (auto it = m_jobs.begin(); it != m_jobs.end();) {
    const int record = it->second.a_jobInfoID;
    const bool kept = std::any_of(allowed.begin(), allowed.end(),
                                  [record](const ObjInfo& entry) { return entry.a_objInfoID == record; });
    // erase returns the following element, so the loop keeps a valid iterator while removing.
    it = kept ? std::next(it) : m_jobs.erase(it);
  }
  for (const ObjInfo& entry : allowed) AddJobHoursAllowed(entry.a_objInfoID, 0);
}

void FirmStack::ReviewSaleOffers() {
  if (a_firmSaleState != 1) return;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  RandUnit* stream = Stream();
  if (!sheets || !stream) return;
  // The value comes from the manager's copy of this firm, premises included; outside the manager
  // it is 0.
  const long long value = InManager() ? m_infoGen.a_firmM->m_firms.at(a_firmID).GetFirmValue(true) : 0;
  const auto mean = static_cast<double>(value);
  // Truncation to long long turns draws between -1 and 1 into 0.
  const auto offer = static_cast<long long>(stream->RandNormal(mean, std::fabs(mean) * kOfferDeviationShare));
  // Only a positive offer is stored and shown with the accept popup; a draw of 0 or below clears
  // any earlier offer.
  if (offer > 0) {
    a_firmOfferBuyPrice = offer;
    const std::string price = m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(offer, true, false)
                                                   : std::to_string(offer);
    FileFirmNotice(sheets->Translate("propertySaleOffer", "HOUSEADDRESS", a_firmName, "SALEPRICE", price),
                   "UIIconRealEstateForSale", 10);
    m_infoGen.View().OpenPopup(PopupKind::FirmAcceptSale, a_firmID);
    return;
  }
  a_firmOfferBuyPrice = 0;
  // A negative draw shows the tip about selling a losing business, a zero draw the no-offers
  // notice.
  const std::string text = offer < 0 ? sheets->Translate("sellLosingBusinessTip", "FIRMNAME", a_firmName)
                                     : sheets->Translate("objectNoOffersThisMonth", "OBJECT", a_firmName);
  FileFirmNotice(text, "UIIconRealEstateForSale", 10);
}

// Income over kValueMonths is summed with saturation and weighted by half of the industry modifier
// plus one, then stock, the premises under the buyK policy when asked, and less the staff closing
// cost, floored at 0: a sum of 400,000 with modifier 0.2 gives 240,000 before the rest.
long long FirmStack::GetFirmValue(bool withProperty) const {
  long long sum = 0;
  for (const auto& [type, amount] : m_incomeBook.SumByTypeOverMonths(MonthIndex(), kValueMonths, true)) {
    sum = SaturatingAdd(sum, amount);
  }
  long long value = 0;
  if (a_businessObjInfoID != 0 && m_infoGen.a_economyM) {
    const float modifier = m_infoGen.a_economyM->GetIndustryModifier(a_businessObjInfoID, 1.0f);
    value = TruncateToInt64(static_cast<double>(sum) * (modifier + 1.0) * 0.5);
  }
  if (m_infoGen.a_economyM) value = SaturatingAdd(value, m_stock.GetTotalValue(m_infoGen.a_economyM));
  if (withProperty && m_infoGen.a_restateM) {
    const HouseStack premises = m_infoGen.a_restateM->GetOwnedRestate(a_houseStackID);
    if (premises.a_propertyID >= 1) value = SaturatingAdd(value, m_infoGen.a_restateM->GetPrice(premises, false, "buyK"));
  }
  if (m_infoGen.a_relationM) value = SaturatingSub(value, m_infoGen.a_relationM->GetStaffClosingCost(a_firmID));
  return std::max(0LL, value);
}

// The offer is drawn at the month's turn around the firm's value then. What
// the month booked since moved its books either way, and the staff hired
// since lowered it (they cost more to let go): the value it can have had
// counts its books as far from nothing as they can have stood either way
// (the industry's modifier may turn their sign), its stock as it stands, its
// premises at the dearest property policy and no staff.
long long FirmStack::GetMostSaleOffer() const {
  // The books are summed from the month before over one month fewer, leaving the current month to
  // be bounded apart.
  const int month = MonthIndex();
  long long before = 0;
  for (const auto& [type, amount] : m_incomeBook.SumByTypeOverMonths(month - 1, kValueMonths - 1, true)) {
    before = SaturatingAdd(before, amount);
  }
  long long income = 0;
  long long expense = 0;
  const IncomePeriod now = m_incomeBook.GetMonthPeriod(month);
  for (const auto& [type, amount] : now.m_incomes) income = SaturatingAdd(income, std::max(0LL, amount));
  for (const auto& [type, amount] : now.m_expenses) expense = SaturatingAdd(expense, std::max(0LL, amount));
  double value = 0.0;
  if (a_businessObjInfoID != 0 && m_infoGen.a_economyM) {
    // The books lie between before − expense and before + income, so the larger magnitude bounds
    // them: before 100,000, income 30,000 and expense 50,000 give 130,000; before −100,000 gives
    // 150,000.
    const double books = std::max(std::fabs(static_cast<double>(SaturatingAdd(before, income))),
                                  std::fabs(static_cast<double>(SaturatingSub(before, expense))));
    const float modifier = m_infoGen.a_economyM->GetIndustryModifier(a_businessObjInfoID, 1.0f);
    // fabs of modifier + 1 covers a modifier below −1 that turns the books' sign.
    value = books * std::fabs(static_cast<double>(modifier) + 1.0) * 0.5;
  }
  if (m_infoGen.a_economyM) value += static_cast<double>(std::max(0LL, m_stock.GetTotalValue(m_infoGen.a_economyM)));
  if (m_infoGen.a_restateM) {
    const HouseStack premises = m_infoGen.a_restateM->GetOwnedRestate(a_houseStackID);
    if (premises.a_propertyID >= 1) {
      value += static_cast<double>(std::max(0LL, m_infoGen.a_restateM->GetMostPrice(premises)));
    }
  }
  // Scaling by kMostOfferDraw, about 1.667, reaches eight deviations above the bound.
  return MoneyFromDouble(value * kMostOfferDraw);
}

void FirmStack::SellFirm() {
  RestateM* restate = m_infoGen.a_restateM;
  PFM* pfm = m_infoGen.a_pfm;
  const HouseStack premises = restate ? restate->GetOwnedRestate(a_houseStackID) : HouseStack{};
  // Premises count as owned only when both the property id and the house stack id are positive.
  const bool owned = premises.a_propertyID > 0 && a_houseStackID > 0;
  if (a_firmOfferBuyPrice > 0 && pfm) {
    // The taxable gain is the offer less what owned premises cost, so a sale below that price
    // books a negative gain; with no stored offer no money is booked but the firm is still taken
    // apart.
    const long long gain = SaturatingSub(a_firmOfferBuyPrice, owned ? premises.a_buyPriceCents : 0);
    pfm->BookTaxableAmount(gain, kMoneyTypeBusinessSale);
    pfm->AddTransaction(a_firmOfferBuyPrice, kMoneyTypeBusinessSale, false, 0, 0);
  }
  if (owned && pfm) pfm->m_debtInvM.RepayDebtsSecuredOn(a_houseStackID);
  if (m_infoGen.a_relationM) m_infoGen.a_relationM->RemoveFirmStaff(a_firmID);
  PeopleM* people = m_infoGen.a_peopleM;
  if (people && people->m_autoPlay) people->m_autoPlay->RemoveAutoStacksOfFirm(a_firmID);
  if (restate && a_houseStackID > 0) {
    restate->RemoveOwnedRestate(a_houseStackID);
    restate->RemoveRentedRestate(a_houseStackID);
  }
  m_infoGen.View().PlaySound("sfxAwardCoin");
  if (people) {
    for (int personID : people->GetPersonIDs()) {
      const std::shared_ptr<Person> person = people->GetPerson(personID, false);
      if (!person) continue;
      person->RemoveShortcutsOfFirm(a_firmID);
      for (PlayerAction& action : person->m_actionM.m_actions) {
        if (action.a_actionFirmID != a_firmID) continue;
        DebugLogInt("Setting firm action for removal", action.a_actionID);
        // Setting the passed ticks to the action's full ticks ends each of this firm's actions for
        // every person.
        action.a_actionPassTicks = action.a_actionTicks;
      }
    }
  }
  m_infoGen.View().CloseWindow(WindowKind::Firm, a_firmID);
  if (a_firmOfferBuyPrice >= kSellFirmAchievementCents && m_infoGen.a_achieveM) {
    m_infoGen.a_achieveM->UnlockAchievement("ach_sell_firm");
  }
}
