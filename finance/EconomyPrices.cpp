// Prices: a base amount of the data at today's level, and what is built on it
// (sale values, skilled pay, course fees, outsourcing, industry growth).
//
// Every priced read in the game passes through GetInflatedPrice, so what a
// record's price depends on is read from its data once and kept.
#include <algorithm>
#include <cmath>
#include <limits>

#include "business/AssetStack.h"
#include "business/JobM.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/RandGen.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/GameData.h"

namespace {

// The flags of a record that make its price follow a policy effect, in the
// order the effects are multiplied in.
struct PolicyFlag {
  // The name of the record's stat that is read with GetStat; any value other than 0 turns the flag
  // on.
  const char* stat;
  int policyID;
};
// ReadPriceProfile walks this table front to back, so a record's policies are multiplied into its
// price in this order: health, transit, welfare, education.
constexpr PolicyFlag kPolicyFlags[] = {
    {"healthPolicy", kPolicyHealthPrices},
    {"transitPolicy", kPolicyTransitPrices},
    {"welfarePolicy", kPolicyWelfarePrices},
    {"eduPolicy", kPolicyEducationPrices},
};

}  // namespace

float GetWealthPriceMultiplier(long long wealth, long long reference) {
  // A reference of 0 or less, or wealth at or under the reference, gives no surcharge. Just above
  // the reference q is about 1 and sqrt(4) - 1 = 1, so the curve starts with no jump; at q = 10 it
  // is sqrt(22) - 1, about 3.69.
  if (reference <= 0 || wealth <= reference) return 1.0f;
  // The quotient is taken in double before it becomes a float, so very large net worths keep their
  // ratio.
  const auto q = static_cast<float>(static_cast<double>(wealth) / static_cast<double>(reference));
  return std::sqrt(2.0f * q + 2.0f) - 1.0f;
}

// ---- What a record's price depends on ----

EconomyM::PriceProfile EconomyM::ReadPriceProfile(const XMLInfo& record) const {
  // Built only on a cache miss in GetPriceProfile, so the data is read once for each record until
  // ClearPriceCache.
  PriceProfile profile;
  const int id = record.GetObjInfoID();
  for (const ObjInfo& entry : ReadObjInfoList(record, "tags", "industry")) {
    // An entry whose weight is not finite is left out of both the list and weightSum, so it moves
    // neither prices nor GetIndustryModifier.
    if (!std::isfinite(entry.a_probability)) {
      DebugLogInt("ERROR: (\"tags\", \"industry\") weight is not a number, the entry is left out; record", id);
      continue;
    }
    profile.industries.emplace_back(entry.a_objInfoID, entry.a_probability);
    profile.weightSum += entry.a_probability;
  }
  for (const PolicyFlag& flag : kPolicyFlags) {
    if (record.GetStat(flag.stat) != 0.0f) profile.policies.push_back(flag.policyID);
  }
  // A non-zero netWorthMod later makes GetInflatedPrice apply the wealth surcharge.
  profile.netWorthMod = record.GetStat("netWorthMod");
  if (!std::isfinite(profile.netWorthMod)) {
    DebugLogInt("ERROR: (\"stats\", \"netWorthMod\") is not a number and is read as 0; record", id);
    profile.netWorthMod = 0.0f;
  }
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // True when the id names a ware in the sheets or the sheets list the record's money type.
  // Without sheets it stays false, so the ware policy is not applied.
  profile.followsWarePolicy =
      sheets && (sheets->GetWareInfo(false, ObjInfo(id)).a_xmlDoc != nullptr || sheets->HasListedFinType(record));
  return profile;
}

const EconomyM::PriceProfile& EconomyM::GetPriceProfile(const XMLInfo& record) const {
  // Keyed by the record's document and its id, so the same id in another document gets its own
  // profile.
  const RecordKey key{record.a_xmlDoc, record.GetObjInfoID()};
  auto it = m_priceProfiles.find(key);
  // The returned reference stays valid while other records are added, because an unordered_map
  // keeps its elements in place when it rehashes; ClearPriceCache ends it.
  if (it == m_priceProfiles.end()) it = m_priceProfiles.emplace(key, ReadPriceProfile(record)).first;
  return it->second;
}

// A missing entry is a gap in the data (or an old save), not a price of 0:
// prices that would follow it stay as they are.
float EconomyM::IndustryLevelOrBase(int industryID, float base) const {
  const auto it = m_industryPriceLevels.find(industryID);
  if (it != m_industryPriceLevels.end()) return it->second;
  ReportOnce("WARNING: Priced at the general level, the industry has no price level; industry", industryID);
  // Returning the base makes the industry's ratio 1, so its weight adds nothing to the price
  // factor.
  return base;
}

float EconomyM::PolicyMultiplier(int policyID) const {
  // Without game data, or without the effect in its map, the multiplier is 1 and the miss is
  // logged once.
  if (m_infoGen.a_gameData) {
    const std::map<int, float>& effects = m_infoGen.a_gameData->m_policyEffects;
    const auto it = effects.find(policyID);
    if (it != effects.end()) return it->second;
  }
  ReportOnce("WARNING: Prices that follow the policy effect are left unchanged, the effect is missing; effect",
             policyID);
  return 1.0f;
}

// ---- Prices ----

long long EconomyM::GetInflatedPrice(const XMLInfo& record, long long baseCents) const {
  const PriceProfile& profile = GetPriceProfile(record);
  const float base = GetBasePriceLevel();
  // The factor starts at the general level; each industry adds its weight times its relative gap
  // to that level. Example: base 2, one industry at level 3 with weight 0.5 gives m = 2 + 0.5 x (3
  // / 2 - 1) = 2.25, so 1000 base cents becomes 2250 before policies.
  float m = base;
  for (const auto& [industry, weight] : profile.industries) {
    m += weight * (IndustryLevelOrBase(industry, base) / base - 1.0f);
  }
  for (int policy : profile.policies) m *= PolicyMultiplier(policy);
  if (profile.netWorthMod != 0.0f) m *= GetNetWorthPriceMultiplier(record);
  if (profile.followsWarePolicy) m *= PolicyMultiplier(kPolicyWarePrices);
  // If any multiplier makes the factor non-finite, the record is priced at the general level alone
  // and the error is logged once.
  if (!std::isfinite(m)) {
    ReportOnce("ERROR: Price factor is not a number, the general level used; record", record.GetObjInfoID());
    m = base;
  }
  // The factor is a plain product, so a negative base amount (a cost) stays negative.
  return MoneyFromDouble(static_cast<float>(baseCents) * m);
}

long long EconomyM::GetInflatedValue(const XMLInfo& record, const std::string& section, const std::string& key) const {
  return GetInflatedValue(record, record.GetFloat(section, key));
}

long long EconomyM::GetInflatedValue(const XMLInfo& record, float value) const {
  // The value is first turned into a whole base amount, then inflated like any stated price.
  return GetInflatedPrice(record, MoneyFromDouble(value));
}

long long EconomyM::GetStudyCost(const XMLInfo& education) const {
  return -GetInflatedValue(education, "study", "money");
}

long long EconomyM::GetLastRecordedNetWorth() const {
  if (!m_infoGen.a_pfm) return 0;
  // Reads the net worth booked for the month before the current one. Without a PFM it is 0, which
  // is never above a positive reference, so there is no surcharge.
  return m_infoGen.a_pfm->m_netWorthBook.GetMonthPeriod(CurrentMonthIndex() - 1).GetIncome(kNetWorthTotal);
}

float EconomyM::GetNetWorthPriceMultiplier(const XMLInfo& record) const {
  const float netWorthMod = GetPriceProfile(record).netWorthMod;
  const float minimumWealth =
      m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetGameplayConstant("gameplay", "priceIncreaseMinimumWealth")
                            : 0.0f;
  // The wealth where the surcharge starts is the gameplay constant raised to today's general
  // level. Without sheets the constant is 0, so the reference is 0 and there is no surcharge.
  const long long reference = MoneyFromDouble(static_cast<float>(MoneyFromDouble(minimumWealth)) * GetBasePriceLevel());
  const float wealthFactor = GetWealthPriceMultiplier(GetLastRecordedNetWorth(), reference);
  // netWorthMod scales the surcharge part of the factor. Example: factor 3.69 with mod 0.5 gives 1
  // + 2.69 x 0.5 = 2.345. A negative mod lowers prices, and the result is held at 0 at the least:
  // mod -1 with factor 3.69 gives -1.69, returned as 0.
  return std::max(0.0f, (wealthFactor - 1.0f) * netWorthMod + 1.0f);
}

float EconomyM::GetIndustryModifier(int recordID, float factor) const {
  if (!m_infoGen.a_xmlSheets) return 0.0f;
  const PriceProfile& profile = GetPriceProfile(m_infoGen.a_xmlSheets->GetAvailableData(ObjInfo(recordID)));
  float growth = 0.0f;
  for (const auto& [industry, weight] : profile.industries) growth += weight * GetIndustryGrowth(industry);
  // Example: one industry with weight 0.6 and growth 0.05 gives 0.03, plus 0.4 times the base
  // industry's growth. Weights summing to 1 or more get no base share.
  if (profile.weightSum < 1.0f) growth += (1.0f - profile.weightSum) * GetIndustryGrowth(kBaseIndustry);
  return growth * factor;
}

long long EconomyM::GetSkilledMoneyAmount(const XMLInfo& record, int personID, const std::string& section,
                                          const std::string& key) const {
  const float skill = record.GetFloat(section, key + "Skill");
  float mult = 1.0f;
  // A skill weight of 0, a missing person or a missing people manager leaves the multiplier at 1.
  // A missing job manager makes the efficiency 1, so only the skill weight applies.
  if (skill != 0.0f && m_infoGen.a_peopleM) {
    const auto person = m_infoGen.a_peopleM->GetPerson(personID, true);
    if (person) {
      const float efficiency = m_infoGen.a_jobM ? m_infoGen.a_jobM->GetJobEfficiency(
                                                      record.GetObjInfoID(), person->m_experience.GetXPBook())
                                                : 1.0f;
      mult = skill * efficiency;
    }
  }
  long long amount = MoneyFromDouble(static_cast<float>(GetInflatedValue(record, section, key)) * mult);
  const float variance = record.GetFloat(section, key + "Variance");
  if (variance != 0.0f && m_infoGen.a_randGen) {
    // The spread is the absolute value of amount x variance, so a negative amount still gets a
    // positive deviation. The draw comes from the people random stream, centred on the skilled
    // amount.
    const double deviation = std::fabs(static_cast<double>(amount) * static_cast<double>(variance));
    amount =
        MoneyFromDouble(m_infoGen.a_randGen->GetStream(kRandPeople).RandNormal(static_cast<double>(amount), deviation));
  }
  return amount;
}

long long EconomyM::GetAssetSaleValue(const AssetStack& asset) const {
  if (!m_infoGen.a_xmlSheets) return 0;
  const XMLInfo ware = m_infoGen.a_xmlSheets->GetWareInfo(true, asset.a_objInfo);
  const long long price = GetInflatedValue(ware, "shop", "money");
  // The shop price is a cost (negative), so multiplying by condition x -0.5 gives a positive
  // value. Example: price -1000 at condition 0.8 gives 400.
  return MoneyFromDouble(static_cast<double>(price) * (static_cast<double>(asset.a_condition) * -0.5));
}

long long EconomyM::GetInventorySaleValue(int wareID, int quantity) const {
  if (!m_infoGen.a_xmlSheets) return 0;
  const XMLInfo ware = m_infoGen.a_xmlSheets->GetWareInfo(true, ObjInfo(wareID));
  const long long price = GetInflatedValue(ware, "shop", "money");
  // The quantity takes the place of the condition. Example: 10 units at price -1000 give 5000.
  return MoneyFromDouble(static_cast<double>(price) * (static_cast<double>(quantity) * -0.5));
}

// A job's base pay is by the hour, and outsourced hours are bought one at a
// time (the firm's hour step, the hourly price the firm panel shows): three
// times the hourly base pay for each hour.
long long EconomyM::GetOutsourceCost(int jobID) const {
  if (!m_infoGen.a_jobM) return 0;
  // Without a job manager the cost is 0.
  return MoneyFromDouble(static_cast<float>(m_infoGen.a_jobM->GetJobBasePay(jobID)) * 3.0f);
}
