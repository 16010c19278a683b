// What an action, a goal outcome, an item or a property gives or costs: its
// money, the wares and properties it makes, the experience it teaches and
// the utilities it uses while owned.
#include <cmath>

#include "core/CentsMath.h"
#include "core/GameTime.h"
#include "core/MoneyText.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "people/CharStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/tips/TipM.h"

namespace {

// Automatic play wants half a ware more of a spawn for each member beyond the first.
constexpr float kSpawnPerExtraMember = 0.5f;

}  // namespace

// ---- Money ----

void UIInfoBuilder::AddMoneyChangeInfo(const XMLInfo& record, engine::Node* parent, const engine::Vec2& anchor,
                                       engine::Vec2& cursor, const std::shared_ptr<Person>& person,
                                       const std::string& section, const engine::Vec2& offset) const {
  // Draws the icons at the anchor moved by the offset; the cursor goes to AddBoxIcons by
  // reference, so the caller sees whatever that call does to it.
  AddBoxIcons(parent, anchor + offset, cursor, GetMoneyChangeIcons(record, person, section));
}

// Gives no icon without an economy manager or when the section's inflated money is zero; otherwise
// exactly one, an income icon for a gain and an expense icon for a cost.
InfoIcons UIInfoBuilder::GetMoneyChangeIcons(const XMLInfo& record, const std::shared_ptr<Person>& person,
                                             const std::string& section) const {
  if (!m_infoGen.a_economyM) return {};
  const long long money = m_infoGen.a_economyM->GetInflatedValue(record, section, "money");
  if (money == 0) return {};
  std::string tip = Text("changeMoneyTip") + "\n\n";
  if (m_infoGen.a_tipM) tip += m_infoGen.a_tipM->GetMoneySkillText(record, person, section, "money", 1.0f);
  // Trimmed here so the net worth, industry and policy texts follow the skill text without a
  // trailing newline left by it.
  TrimTrailingChar(tip, "\n");
  // The sign steers the three texts below: money of -2500 gives -1 and picks UIIconExpense.
  const int direction = money > 0 ? 1 : -1;
  AddNetWorthText(record, tip, direction);
  AddIndustryImpactText(record, tip, direction);
  // An empty list names no policy; other callers pass one, such as kPolicyRents.
  AddCityPolicyText(record, tip, direction, {});
  return {{money > 0 ? "UIIconIncome" : "UIIconExpense", tip}};
}

// ---- Spawns ----

void UIInfoBuilder::AddSpawnInfo(const XMLInfo& record, engine::Node* parent, const engine::Vec2& anchor,
                                 engine::Vec2& cursor, const std::string& section, const engine::Vec2& offset) const {
  AddBoxIcons(parent, anchor + offset, cursor, GetSpawnIcons(record, section));
}

// Wares come from the section's wareSpawn list and properties from its restateSpawn list; with
// neither, or without sheets, no icon is made, else one household-assets icon.
InfoIcons UIInfoBuilder::GetSpawnIcons(const XMLInfo& record, const std::string& section) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  const std::vector<ObjInfo> wares = sheets->GetObjInfoListWithGroups(record, 0, section, "wareSpawn");
  const std::vector<ObjInfo> properties = sheets->GetObjInfoListWithGroups(record, 0, section, "restateSpawn");
  if (wares.empty() && properties.empty()) return {};
  std::string tip = Text("itemSpawnTip") + "\n\n";
  // Both listings share the layout arguments and differ only in their title.
  tip += sheets->ObjInfoNamesText(wares, true, 2, -1, 0, 0, Text("spawnItemsTitle"), " ", "", 1.0f);
  tip += sheets->ObjInfoNamesText(properties, true, 2, -1, 0, 0, Text("spawnRestateTitle"), " ", "", 1.0f);
  tip += "\n";
  // How automatic play counts them is read from the action, whatever box asks.
  if (record.GetFloat("action", "autoIgnoreSpawn") != 0.0f) {
    tip += PadTextToWidth(Text("itemSpawnAutoActionIgnore"), Text("yes")) + "\n";
  }
  if (record.GetFloat("action", "autoHouseholdSizeSpawnMod") != 0.0f && m_infoGen.a_peopleM) {
    // Members are counted from every person ID the people manager holds: three members give (3 -
    // 1) * 0.5 = 1.0, and a single member gives 0, which adds no line.
    const int members = static_cast<int>(m_infoGen.a_peopleM->GetPersonIDs().size());
    const float extra = static_cast<float>(members - 1) * kSpawnPerExtraMember;
    if (extra != 0.0f) tip += PadTextToWidth(Text("itemSpawnAutoActionDesire"), SignedNumberText(1, extra, 0)) + "\n";
  }
  TrimTrailingChar(tip, "\n");
  return {{"UIIconHouseholdAssets", tip}};
}

// ---- Experience ----

void UIInfoBuilder::AddExperienceGainInfo(const XMLInfo& record, engine::Node* parent, const engine::Vec2& anchor,
                                          engine::Vec2& cursor, const std::shared_ptr<Person>& person,
                                          const std::string& section, const engine::Vec2& offset,
                                          const std::string& titleKey) const {
  AddBoxIcons(parent, anchor + offset, cursor, GetExperienceGainIcons(record, person, section, titleKey));
}

InfoIcons UIInfoBuilder::GetExperienceGainIcons(const XMLInfo& record, const std::shared_ptr<Person>& person,
                                                const std::string& section, const std::string& titleKey) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  // Held by value, so the scaling below changes only this copy and not the list it came from.
  std::vector<ObjInfo> gains = CachedList(record, section, "xpGain");
  if (gains.empty()) return {};
  // Children learn a share of it that grows through childhood.
  const float childhood = person ? GetChildhoodProgress(*sheets, person->m_charStack.a_ageMonths) : 1.0f;
  // A share of 0.25 turns a gain of 8 into 2 in the listed text.
  for (ObjInfo& gain : gains) gain.a_probability *= childhood;
  std::string tip = Text("xpGainTip") + "\n\n" + sheets->ObjInfoListText(gains, 2, 1.0f, false, Text(titleKey), " ");
  // A share of 0.25 shows a 75 percent reduction.
  if (childhood != 1.0f) {
    // The red runs to the end of the text.
    tip += "\n@RED@" + Text("xpChildReduce", "PERCENT", FloatToStringAutoDecimals((1.0f - childhood) * 100.0f));
  }
  return {{"UIIconExperience", tip}};
}

// ---- Utilities used while owned ----

void UIInfoBuilder::AddPassiveConsumptionInfo(const XMLInfo& record, engine::Node* parent, const engine::Vec2& anchor,
                                              engine::Vec2& cursor, const engine::Vec2& offset) const {
  AddBoxIcons(parent, anchor + offset, cursor, GetPassiveConsumptionIcons(record));
}

// Makes one icon per consumptionPassive entry among the record's tags, each tag giving its own
// image, name and monthly cost; no entries give an empty list.
InfoIcons UIInfoBuilder::GetPassiveConsumptionIcons(const XMLInfo& record) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  InfoIcons icons;
  for (const ObjInfo& entry : sheets->GetObjInfoListWithGroups(record, 0, "tags", "consumptionPassive")) {
    const XMLInfo tag = sheets->GetTagInfo(false, entry);
    // The cost per hour's share, then a month of hours: single-precision products, cut to the cent.
    const double hourly = SingleCents(static_cast<double>(tag.GetStatInt("baseCost")) *
                                      static_cast<double>(entry.a_probability));
    // For a share of 0.5 and a baseCost of 200, hourly is 100 before kHoursPerMonth scales it to a
    // month and the result is truncated to whole cents.
    const long long base = TruncateCents(SingleCents(hourly * kHoursPerMonth));
    // Inflation applies only when an economy manager exists; otherwise the raw monthly cost is
    // shown.
    const long long cost = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedPrice(tag, base) : base;
    std::string tip = Text("itemUtilityUsed", "UTILITYNAME", tag.GetName()) + "\n\n" +
                      PadTextToWidth(Text("consumptionCostPassive"), FormatMoney(cost));
    // Direction 1 is passed for all three texts, whatever the cost.
    AddIndustryImpactText(tag, tip, 1);
    AddCityPolicyText(tag, tip, 1, {});
    AddNetWorthText(tag, tip, 1);
    icons.push_back({RecordImage(tag), tip});
  }
  return icons;
}
