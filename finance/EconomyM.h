#pragma once
// The economy: growth, industry cycles, prices, the central-bank rate.
//
// TODO(finance): industry cycles, the central-bank rate, redenomination,
// inflated prices and the monthly history complete this manager.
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
  // The record's weighted yearly industry growth times the factor.
  // TODO(finance): the industry weights and growths; no growth (0) so far.
  float GetIndustryModifier(int /*recordID*/, float /*factor*/) const { return 0.0f; }

  // What an item fetches when sold.
  // TODO(finance): the ware's price, its condition and the market; the buying price so far.
  long long GetAssetSaleValue(const AssetStack& asset) const;

  float m_economicGrowth = 0.03f;
  float m_referenceGrowth = 0.06f;  // not saved

 private:
  InfoGen m_infoGen;
};
