#pragma once
// The economy: growth, industry cycles, prices, the central-bank rate.
//
// TODO(finance): industry cycles, the central-bank rate, redenomination,
// inflated prices and the monthly history complete this manager.
#include <string>

#include "world/InfoGen.h"

struct XMLInfo;
struct AssetStack;

class EconomyM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // TODO(finance): each of these does nothing yet.
  void InitEconomy() {}
  void InitIndustries() {}
  void UpdateIndustryCycles() {}
  void UpdateCentralBankRate() {}
  void Redenominate() {}
  void RecordMonthlyHistory() {}
  // TODO(finance): the record's industry price level and policy multipliers;
  // the base price so far.
  long long GetInflatedPrice(const XMLInfo& /*record*/, long long baseCents) const { return baseCents; }
  // The record's (section, key) value, truncated, as an inflated price.
  long long GetInflatedValue(const XMLInfo& record, const std::string& section, const std::string& key) const;
  // The fee of a course: minus its inflated ("study", "money"), so a course
  // that costs money has a positive fee.
  long long GetStudyCost(const XMLInfo& education) const;
  // The inflated (section, key) money of the record for the person: scaled
  // by the skill weight (key + "Skill") and varied by key + "Variance".
  // TODO(business): the person's job efficiency in the skill weight; the
  // weight alone so far.
  long long GetSkilledMoneyAmount(const XMLInfo& record, int personID, const std::string& section,
                                  const std::string& key) const;
  // The record's weighted yearly industry growth times the factor.
  // TODO(finance): the industry weights and growths; no growth (0) so far.
  float GetIndustryModifier(int /*recordID*/, float /*factor*/) const { return 0.0f; }

  // What an item fetches when sold: half its ware's current shop price (a
  // cost, so negative) scaled by its condition, as a positive amount.
  long long GetAssetSaleValue(const AssetStack& asset) const;

  float m_economicGrowth = 0.03f;
  float m_referenceGrowth = 0.06f;  // not saved

 private:
  InfoGen m_infoGen;
};
