// Why a price, wage or cost is what it is: the industries the record follows
// against the general price level, their growth, the city's policies and the
// surcharge a wealthy household pays. Each text is appended to a tooltip.
#include <map>

#include "core/MoneyText.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/EconomyTypes.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/tips/TipM.h"
#include "ui/tips/TipText.h"

namespace {

// One sign for each started 5 % of a price level's difference, and for each
// started 2.5 % of growth.
constexpr float kLevelSignsPerUnit = 20.0f;
constexpr float kGrowthSignsPerUnit = 40.0f;

// Industry id -> amount x probability of the record's entry (a later entry
// of the same industry replaces an earlier one).
std::map<int, double> IndustryWeights(const XMLInfo& record) {
  std::map<int, double> weights;
  for (const ObjInfo& entry : ReadObjInfoList(record, "tags", "industry")) {
    weights[entry.a_objInfoID] = static_cast<double>(entry.a_amount) * entry.a_probability;
  }
  return weights;
}

// The block of one value per industry in ascending id, after a blank line.
std::string IndustryBlockText(XMLSheets& sheets, const std::string& title, const std::map<int, double>& values,
                              int direction, float signsPerUnit) {
  std::string text = TipSection(sheets.Translate(title));
  for (const auto& [industryID, value] : values) {
    const std::string name =
        industryID == 0 ? sheets.Translate("overallEconomy") : sheets.GetTagInfo(true, ObjInfo(industryID)).GetName();
    text += TipDetailLine(name, SignSymbolsText(direction, static_cast<float>(value * signsPerUnit)));
  }
  return "\n\n" + text;
}

}  // namespace

void UIInfoBuilder::AddIndustryImpactText(const XMLInfo& record, std::string& text, int direction) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const EconomyM* economy = m_infoGen.a_economyM;
  const double general = economy ? economy->GetIndustryPriceLevel(kBaseIndustry) : 0.0;
  // Without a general level there is nothing to measure the industries by.
  if (sheets && general != 0.0) {
    std::map<int, double> impacts = IndustryWeights(record);
    for (auto& [industryID, impact] : impacts) {
      impact *= economy->GetIndustryPriceLevel(industryID) / general - 1.0;
    }
    if (!impacts.empty())
      text += IndustryBlockText(*sheets, "industryImpactTitle", impacts, direction, kLevelSignsPerUnit);
  }
  TrimTrailingChar(text, "\n");
}

void UIInfoBuilder::AddInflationImpactText(const XMLInfo& record, std::string& text, int /*unused*/) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const EconomyM* economy = m_infoGen.a_economyM;
  if (!sheets || !economy) return;
  std::map<int, double> growth = IndustryWeights(record);
  if (growth.empty()) return;
  for (auto& [industryID, value] : growth) value *= economy->GetIndustryGrowth(industryID);
  // Growth is shown as good whoever asks.
  text += IndustryBlockText(*sheets, "inflationRateImpactTitle", growth, 1, kGrowthSignsPerUnit);
}

void UIInfoBuilder::AddCityPolicyText(const XMLInfo& record, std::string& text, int direction,
                                      std::vector<int> extraPolicyIDs) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (sheets && m_infoGen.a_tipM) {
    std::vector<int> policies;
    static const std::pair<const char*, int> kPriceFollowsPolicy[] = {{"healthPolicy", kPolicyHealthPrices},
                                                                      {"transitPolicy", kPolicyTransitPrices},
                                                                      {"welfarePolicy", kPolicyWelfarePrices},
                                                                      {"eduPolicy", kPolicyEducationPrices}};
    for (const auto& [stat, policy] : kPriceFollowsPolicy) {
      if (record.GetStat(stat) != 0.0f) policies.push_back(policy);
    }
    if (sheets->HasListedFinType(record)) policies.push_back(kPolicyWarePrices);
    policies.insert(policies.end(), extraPolicyIDs.begin(), extraPolicyIDs.end());
    text += m_infoGen.a_tipM->GetCityPolicyImpactTip(policies, direction, sheets->Translate("cityTitle"));
  }
  TrimTrailingChar(text, "\n");
}

void UIInfoBuilder::AddNetWorthText(const XMLInfo& record, std::string& text, int direction) const {
  if (record.GetStat("netWorthMod") == 0.0f) return;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const EconomyM* economy = m_infoGen.a_economyM;
  if (!sheets || !economy) return;
  const float multiplier = economy->GetNetWorthPriceMultiplier(record);
  const auto [open, close] = GetColourTagsForValue(direction, static_cast<double>(multiplier) - 1.0);
  text += "\n" + open + PadTextToWidth(" " + sheets->Translate("netWorthTitle"), "x" + FloatToString(multiplier, 2)) +
          close + "\n";
  TrimTrailingChar(text, "\n");
}
