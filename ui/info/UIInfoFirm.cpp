// The boxes of businesses and firms: a kind of business (its jobs, assets,
// inventory, premises and what founding one costs), a firm for sale (its
// price and value), a firm's job (what it uses, brings and earns) and a
// business's base job (its hours and the secondary jobs they bring).
#include <algorithm>
#include <cmath>
#include <map>

#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "business/JobM.h"
#include "business/JobStack.h"
#include "business/ObjInfoLists.h"
#include "world/GameData.h"
#include "core/CentsMath.h"
#include "core/MoneyText.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/HouseStack.h"
#include "finance/RestateM.h"
#include "core/OptionsData.h"
#include "ui/info/UIInfoBuilder.h"

namespace {

// Founding a firm is estimated at half again six months of its costs.
constexpr long long kStartupWageMonths = 6;
// Applied once, at the very end of GetStartupEstimate, to the whole negated total, so assets,
// inputs, wages and the offset all carry the margin; a total of -20000 becomes 30000 before
// truncation.
constexpr double kStartupMargin = 1.5;
// A business whose own jobs pay nothing is costed at half its first contract's hours.
constexpr float kStartupContractShare = 0.5f;
// Income volatility: two signs for income that comes one hour in ten.
constexpr double kVolatilityHourShare = 0.1;
constexpr double kVolatilitySigns = 2.0;

// The record ids of the list, ascending, each once.
std::vector<ObjInfo> EachIDOnce(std::vector<ObjInfo> list) {
  // std::unique only drops adjacent equal ids, so the list is sorted by id first; the stable sort
  // keeps the earliest entry of each id first in its run, so that entry's amount and probability
  // survive and the later duplicates are discarded, not added.
  std::stable_sort(list.begin(), list.end(),
                   [](const ObjInfo& a, const ObjInfo& b) { return a.a_objInfoID < b.a_objInfoID; });
  // Erase-remove idiom: unique moves the kept entries to the front and returns the new logical
  // end, and erase cuts off the leftovers.
  list.erase(std::unique(list.begin(), list.end(),
                         [](const ObjInfo& a, const ObjInfo& b) { return a.a_objInfoID == b.a_objInfoID; }),
             list.end());
  return list;
}

}  // namespace

// ---- Kinds of business ----

void UIInfoBuilder::AddBusinessTypeInfo(const XMLInfo& business, engine::Node* parent, const engine::Vec2& anchor,
                                        engine::Vec2& cursor, bool showEstimate) const {
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetBusinessTypeIcons(business, showEstimate));
}

// Returns no icons when sheets or catalogue is missing. Icons appear in a fixed order: jobs,
// assets, inventory, startup estimate, premises, then the property-type icons.
InfoIcons UIInfoBuilder::GetBusinessTypeIcons(const XMLInfo& business, bool showEstimate) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  if (!sheets || !catalogue) return {};
  const auto names = [&](const std::vector<ObjInfo>& records, const char* title) {
    return sheets->ObjInfoListText(records, -1, 1.0f, false, Text(title), " ");
  };
  InfoIcons icons;
  // Jobs are reduced to one entry per id before listing; asset tags and inputs are listed as the
  // catalogue returns them.
  const std::vector<ObjInfo> jobs = EachIDOnce(catalogue->GetAllBusinessJobs(business));
  if (!jobs.empty()) icons.push_back({"UIIconJob", Text("firmHasJobs") + "\n\n" + names(jobs, "firmPossibleJobs")});
  const std::vector<ObjInfo> assetTags = catalogue->GetBusinessAssetTags(business);
  if (!assetTags.empty()) {
    icons.push_back({"UIIconFirmAsset", Text("firmHasAssets") + "\n\n" + names(assetTags, "firmPossibleAssets")});
  }
  const std::vector<ObjInfo> inputs = catalogue->GetBusinessInputs(business);
  if (!inputs.empty()) {
    icons.push_back(
        {"UIIconFirmInventory", Text("firmHasInventory") + "\n\n" + names(inputs, "firmPoassibleInventory")});
  }
  // Requires the same jobDefault list that GetStartupEstimate needs, so the icon is skipped rather
  // than showing the 0 that function returns without one.
  if (showEstimate && !ReadObjInfoList(business, "work", "jobDefault").empty()) {
    std::string breakdown;
    // The breakdown is collected only in debug mode; otherwise a null pointer is passed and
    // GetStartupEstimate records nothing.
    const bool debug = m_infoGen.a_optionsData && m_infoGen.a_optionsData->a_isDebug;
    const long long estimate = GetStartupEstimate(business, debug ? &breakdown : nullptr);
    std::string tip = Text("firmEstimatedStartup") + "\n\n" + LabelLine("estimateTitle", FormatMoney(estimate)) +
                      "\n\n" + Text("firmEstimatedStartup2");
    // The per-item breakdown goes after the second explanatory text, so it only ever shows in
    // debug tooltips.
    if (debug) tip += "\n\n" + breakdown;
    icons.push_back({"UIIconRevenue", tip});
  }
  const std::vector<ObjInfo> premises = ReadObjInfoList(business, "tags", "reqPropertyType");
  if (!premises.empty()) {
    icons.push_back(
        {"UIIconAbility", Text("firmPropertyRequirements") + "\n\n" + names(premises, "firmSuitableProperties")});
  }
  // Property-type icons are appended after the business's own icons.
  const InfoIcons kinds = GetPropertyTypeIcons(business);
  icons.insert(icons.end(), kinds.begin(), kinds.end());
  return icons;
}

// Returns 0 when any manager is missing or the business has no jobDefault entry. Sums assets,
// inputs, wages and the startup offset into a negative total, then flips its sign and applies the
// margin.
long long UIInfoBuilder::GetStartupEstimate(const XMLInfo& business, std::string* breakdown) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  const EconomyM* economy = m_infoGen.a_economyM;
  const JobM* jobs = m_infoGen.a_jobM;
  const std::vector<ObjInfo> defaults = ReadObjInfoList(business, "work", "jobDefault");
  if (!sheets || !catalogue || !economy || !jobs || defaults.empty()) return 0;
  // Every sum is money the founder pays out, so below 0 until the end.
  long long total = 0;
  // Captures the pointer by value; with a null breakdown each note is dropped, though the money
  // text is still formatted by the caller.
  const auto note = [breakdown](const std::string& name, const std::string& money) {
    if (breakdown) *breakdown += PadTextToWidth(name, money) + "\n";
  };
  // Only the first jobDefault entry drives assets, inputs and staffing; any further default jobs
  // are ignored.
  const XMLInfo firstJob = sheets->GetJobInfo(true, ObjInfo(defaults.front().a_objInfoID));
  for (const ObjInfo& asset : catalogue->GetCheapestAssetsForBusiness(business, firstJob, true)) {
    const XMLInfo ware = sheets->GetWareInfo(false, ObjInfo(asset.a_objInfoID));
    const long long price = economy->GetInflatedValue(ware, "shop", "money");
    total += price;
    note(ware.GetName(), FormatMoney(price));
  }
  for (const ObjInfo& input : catalogue->GetJobInputs(business, firstJob)) {
    const XMLInfo ware = sheets->GetWareInfo(false, ObjInfo(input.a_objInfoID));
    const int amount = ware.GetInt("shop", "defaultAmt");
    // A defaultAmt of 0 counts as one unit: with an inflated price of -1200, amount 0 costs -1200
    // and amount 5 costs -6000.
    const long long cost = (amount == 0 ? 1 : amount) * economy->GetInflatedValue(ware, "shop", "money");
    total += cost;
    note(ware.GetName(), FormatMoney(cost));
  }
  // Six months of the wages of the first default job and the jobs it brings.
  const auto wagesOf = [&](const std::vector<ObjInfo>& staffing, bool noted) {
    long long wages = 0;
    for (const ObjInfo& job : staffing) {
      // Negating the month count turns pay into an outlay: amount 2 at base pay 1500 gives 2 * -6
      // * 1500 = -18000.
      const long long wage = job.a_amount * -kStartupWageMonths * jobs->GetJobBasePay(job.a_objInfoID);
      wages += wage;
      if (noted) note(sheets->GetJobInfo(false, ObjInfo(job.a_objInfoID)).GetName(), FormatMoney(wage));
    }
    return wages;
  };
  // The first default job itself is staffed, then GetSubJobs appends the jobs it brings, scaled by
  // that job's amount.
  std::vector<ObjInfo> staffing{defaults.front()};
  catalogue->GetSubJobs(business, firstJob, staffing, static_cast<float>(defaults.front().a_amount), false, true);
  // Only this pass writes breakdown lines; the contract pass below is added to the total
  // unrecorded.
  const long long wages = wagesOf(staffing, true);
  total += wages;
  const std::vector<ObjInfo> contracts = ReadObjInfoList(business, "work", "contract");
  // Each wage is amount times a negative month count times base pay, so the sum is zero or above
  // only when those products come to nothing, for example when every base pay is 0; then the first
  // contract's sub-jobs are costed instead.
  if (wages >= 0 && !contracts.empty()) {
    std::vector<ObjInfo> contractStaffing;
    catalogue->GetSubJobs(business, sheets->GetContractInfo(true, ObjInfo(contracts.front().a_objInfoID)),
                          contractStaffing, kStartupContractShare, false, true);
    total += wagesOf(contractStaffing, false);
  }
  // Negated so that the stat follows the same sign as the other outlays before the gameplay
  // constants inflate it.
  const auto offset = static_cast<long long>(-business.GetStat("startupCostOffset"));
  total += economy->GetInflatedPrice(sheets->GetGameplayConstantsInfo(), offset);
  // Example: a total of -12345 becomes 12345 * 1.5 = 18517.5, which TruncateCents then cuts to
  // whole cents.
  return TruncateCents(-static_cast<double>(total) * kStartupMargin);
}

// ---- A firm for sale ----

void UIInfoBuilder::AddFirmForSaleInfo(const FirmStack& firm, engine::Node* parent, const engine::Vec2& anchor,
                                       engine::Vec2& cursor) const {
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetFirmForSaleIcons(firm));
}

// The sale icon appears only in sale state 1, and a zero offer price shows the plain text without
// a price line; the value icon is added in every state.
InfoIcons UIInfoBuilder::GetFirmForSaleIcons(const FirmStack& firm) const {
  InfoIcons icons;
  if (firm.a_firmSaleState == 1) {
    icons.push_back(
        {"UIIconRealEstateForSale",
         firm.a_firmOfferBuyPrice == 0
             ? Text("firmForSaleTip")
             : Text("firmForSaleOfferTip") + "\n\n" + LabelLine("salePrice", FormatMoney(firm.a_firmOfferBuyPrice))});
  }
  std::string tip = Text("firmSaleEstimateTip") + "\n\n" +
                    LabelLine("firmEstimatedValue", FormatMoney(EstimateCents(firm.GetFirmValue(true)), true));
  // Only premises the household owns are sold with the firm, as its value counts them.
  const RestateM* restate = m_infoGen.a_restateM;
  // Without a real-estate manager a default HouseStack is used; the premises line is shown only
  // when the looked-up property id is positive.
  const HouseStack premises = restate ? restate->GetOwnedRestate(firm.a_houseStackID) : HouseStack{};
  if (premises.a_propertyID > 0) {
    tip += "\n" +
           LabelLine("realEstateTitle", FormatMoney(EstimateCents(restate->GetPrice(premises, false, "buyK")), true));
  }
  icons.push_back({"UIIconIncome", tip});
  return icons;
}

// ---- A firm's jobs ----

void UIInfoBuilder::AddJobInfo(const FirmStack& firm, const JobStack& job, engine::Node* parent,
                               const engine::Vec2& anchor, engine::Vec2& cursor) const {
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetJobIcons(firm, job));
}

// Returns no icons without sheets. Sub-lists come from the sheets' cache keyed by the business id
// and job id, so each category is read once per pair instead of being rebuilt here.
InfoIcons UIInfoBuilder::GetJobIcons(const FirmStack& firm, const JobStack& job) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  const XMLInfo business = sheets->GetBusinessInfo(true, ObjInfo(firm.a_businessObjInfoID));
  const XMLInfo record = sheets->GetJobInfo(true, ObjInfo(job.a_jobInfoID));
  const auto cached = [&](const char* key) {
    return sheets->GetCachedSubList(business.GetObjInfoID(), record.GetObjInfoID(), "SPECIAL", key);
  };
  const auto list = [&](const std::vector<ObjInfo>& records, int kind, const char* title) {
    return sheets->ObjInfoListText(records, kind, 1.0f, false, Text(title), " ");
  };
  InfoIcons icons;
  const std::vector<ObjInfo> assetTags = cached("ASSETTAG");
  const std::vector<ObjInfo> furnishings = ReadObjInfoList(business, "tags", "furnish");
  if (!assetTags.empty() || !furnishings.empty()) {
    icons.push_back({"UIIconFirmAsset", Text("jobAssetsUse") + "\n\n" + list(assetTags, 1, "tagsAbilitiesTitle") +
                                            list(furnishings, -1, "firmFurnishingsTitle")});
  }
  const std::vector<ObjInfo> inputs = cached("INPUT");
  if (!inputs.empty()) {
    icons.push_back({"UIIconFirmInventory", Text("jobInventoryUse") + "\n\n" + list(inputs, 1, "inventoryTitle")});
  }
  const std::vector<ObjInfo> generated = cached("JOBGEN");
  const std::vector<ObjInfo> contractGenerated = cached("CONTRACTANYGEN");
  if (!generated.empty() || !contractGenerated.empty()) {
    icons.push_back({"UIIconSecondaryJobs", Text("jobGenerateJobs") + "\n\n" +
                                                list(generated, 4, "nonContractJobsTitle") +
                                                list(contractGenerated, 4, "contractJobsTitle")});
  }
  // This check also guarantees the non-null a_firmM that GetJobIncomeText dereferences without
  // testing.
  if (m_infoGen.a_firmM && !m_infoGen.a_firmM->GetJobExtras(business, job).empty()) {
    icons.push_back({"UIIconIncome", GetJobIncomeText(firm, job, business)});
  }
  if (job.a_jobOutsourced > 0) {
    // Without an economy manager the hourly price shows as 0, and the industry block is then
    // skipped inside AddIndustryImpactText.
    const long long price = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetOutsourceCost(job.a_jobInfoID) : 0;
    std::string tip = Text("firmJobOutsourced") + "\n\n" + LabelLine("hourlyPrice", FormatMoney(price));
    AddIndustryImpactText(record, tip, 1);
    icons.push_back({"UIIconOutsource", tip});
  }
  return icons;
}

// Expects a non-null a_firmM and sheets, which GetJobIcons checks before calling. Works on a copy
// of the extras so each amount can be rewritten to its final hourly value.
std::string UIInfoBuilder::GetJobIncomeText(const FirmStack& firm, const JobStack& job, const XMLInfo& business) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  std::vector<ObjInfo> extras = m_infoGen.a_firmM->GetJobExtras(business, job);
  const float salesMod = firm.GetActivitiesSalesMod();
  const float reputation = m_infoGen.a_firmM->GetReputationPayoutFactor(firm.a_firmID);
  const float modifier = m_infoGen.a_gameData ? m_infoGen.a_gameData->a_customData.a_businessRevenueModifier : 1.0f;
  double probabilities = 0.0;
  for (ObjInfo& extra : extras) {
    const long long inflated =
        m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedPrice(business, extra.a_amount) : extra.a_amount;
    // The inflated amount, then three products, each cut to the cent.
    const long long reputed = CentsTimes(inflated, static_cast<double>(reputation));
    // Example: inflated 1000, reputation 1.2 gives 1200; salesMod 0.1 gives 1320; a modifier of
    // 1.0 leaves 1320.
    const long long branded = CentsTimes(reputed, static_cast<double>(1.0f + salesMod));
    extra.a_amount = CentsTimes(branded, static_cast<double>(modifier));
    // Probabilities are summed only to get their mean for the volatility line.
    probabilities += static_cast<double>(extra.a_probability);
  }
  // Without game data the denomination falls back to 1, and without a catalogue the currency text
  // is empty.
  const long long denomination = m_infoGen.a_gameData ? m_infoGen.a_gameData->a_denomination : 1;
  const std::string currency = m_infoGen.a_cityCatalogue ? m_infoGen.a_cityCatalogue->GetCurrencyCountry() : "";
  std::string text = Text("jobGenerateIncomeTraffic") + "\n\n" +
                     sheets->MoneyListText(extras, denomination, 1.0f, currency, Text("hourlyIncomeApprox"), " ");
  // Revenue factor lines are indented two spaces; the trim below removes their final newline so
  // the industry block's leading blank line is not doubled.
  text += GetRevenueFactorLines(firm.a_firmID, salesMod, "  ");
  TrimTrailingChar(text, "\n");
  AddIndustryImpactText(business, text, 1);
  // The rarer the hours that sell, the more the income swings.
  const double meanChance = extras.empty() ? 0.0 : probabilities / static_cast<double>(extras.size());
  // Skipped when there are no extras or their chances are all zero, which also keeps the division
  // in the sign count away from zero.
  if (meanChance > 0.0) {
    text +=
        "\n\n" +
        PadTextToWidth(
            " " + Text("volatility"),
            SignSymbolsText(0, static_cast<float>(kVolatilitySigns * std::sqrt(kVolatilityHourShare / meanChance)))) +
        "\n";
  }
  return text;
}

void UIInfoBuilder::AddBaseJobHoursInfo(const ObjInfo& businessKey, const XMLInfo& job, int hours, engine::Node* parent,
                                        const engine::Vec2& anchor, engine::Vec2& cursor) const {
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetBaseJobHoursIcons(businessKey, job, hours));
}

// Positive hours show their duration, negative hours show the no-hours text, and exactly zero
// shows neither.
InfoIcons UIInfoBuilder::GetBaseJobHoursIcons(const ObjInfo& businessKey, const XMLInfo& job, int hours) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  if (!sheets || !catalogue) return {};
  const XMLInfo business = sheets->GetBusinessInfo(true, businessKey);
  InfoIcons icons;
  if (hours > 0) {
    icons.push_back({"UIIconWorkFullTime", LabelLine("firmBaseJobHoursApprox", sheets->FormatDuration(hours, false))});
  } else if (hours < 0) {
    icons.push_back({"UIIconWorkFullTime", Text("firmNoBaseJobHours")});
  }
  // A business without base-job hours brings no secondary hours either.
  std::vector<ObjInfo> subJobs;
  // Negative hours are clamped to 0 before scaling the sub-jobs, so they cannot produce negative
  // secondary hours.
  catalogue->GetSubJobs(business, job, subJobs, static_cast<float>(std::max(hours, 0)), false, false);
  if (!subJobs.empty()) {
    icons.push_back({"UIIconSecondaryJobs", Text("jobGenerateJobs") + "\n\n" +
                                                sheets->ObjInfoListText(SumObjInfoByID(subJobs), 9, 1.0f, false,
                                                                        Text("firmSecondaryJobApprox"), " ")});
  }
  return icons;
}
