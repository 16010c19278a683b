// The boxes of buying and services: a ware in a shop (price, buyer,
// lifetime, utilities, speed, abilities, room and crowding), what an
// automatic-play candidate buys, a performance review in one icon, and a
// home service (its cost and what it covers).
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "business/StackM.h"
#include "core/CentsMath.h"
#include "core/MoneyText.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/tips/TipM.h"

namespace {

// Multiplied by the inflated hourly cost in GetShopItemIcons, so an hourly cost of 45 cents is
// shown as 450.
constexpr long long kUtilityCostHours = 10;  // a utility's cost is shown for ten hours of use

// A review line in the colour of its sign, grey for none.
std::string ColouredLine(const std::string& line, double value) {
  // Positive values open in blue, negative in red and zero in grey. Each line closes with "@@" and
  // a newline, so callers trim the last newline after joining lines.
  const char* open = value > 0.0 ? "@BLUE@" : (value < 0.0 ? "@RED@" : "@GREY@");
  return open + line + "@@\n";
}

}  // namespace

// ---- Shop items ----

void UIInfoBuilder::AddShopItemInfo(int personID, int firmID, engine::Node* parent, const engine::Vec2& anchor,
                                    engine::Vec2& cursor, ObjInfo item) const {
  // The person is looked up twice: here with the logging flag, then quietly inside
  // GetShopItemIcons. Without a people manager or a person, no box is added at all.
  PeopleM* people = m_infoGen.a_peopleM;
  // The miss is logged here; the icons below ask quietly.
  if (!people || !people->GetPerson(personID, true)) return;
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetShopItemIcons(personID, firmID, item));
}

// Icons come in a fixed order: price, buyer, lifetime, utilities used, passive consumption, speed,
// abilities, floorspace, crowding, fixed asset, then property kinds. A missing person or sheet
// manager gives an empty list, even though the person is read only for the personal-purchase name.
InfoIcons UIInfoBuilder::GetShopItemIcons(int personID, int firmID, const ObjInfo& item) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, false) : nullptr;
  if (!person || !sheets) return {};
  // The ware record's ID keys the stack rates and the cached power tags below, while stats and
  // texts are read from the record itself.
  const XMLInfo ware = sheets->GetWareInfo(true, item);
  const int wareID = ware.GetObjInfoID();
  InfoIcons icons;
  // Appends a helper's whole list, in its own order, after the icons built so far.
  const auto append = [&icons](const InfoIcons& more) { icons.insert(icons.end(), more.begin(), more.end()); };

  // A price is what buying does to the cash: below 0, shown above it.
  const long long price = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedValue(ware, "shop", "money") : 0;
  // A missing economy manager counts as a price of 0, so no expense icon is shown. Any other
  // value, negative included, gets an icon, with net worth, industry and policy notes appended.
  if (price != 0)
    icons.push_back({"UIIconExpense", WithPriceReasons(ware, LabelLine("priceTitle", FormatMoney(-price)))});

  const std::string buyer = ware.GetText("shop", "type");
  // A firm ID above 0 wins over the shop type, so a ware bought for a business always shows the
  // business icon. A type other than character or household adds no buyer icon.
  if (firmID > 0) {
    icons.push_back({"UIIconBusinessItem", Text("purchaseBusiness")});
  } else if (buyer == "character") {
    icons.push_back({"UIIconPersonal", Text("purchasePersonal", "PERSONNAME", person->m_charStack.GetFullName())});
  } else if (buyer == "household") {
    icons.push_back({"UIIconHousehold", Text("purchaseHousehold")});
  }

  const StackM* stacks = m_infoGen.a_stackM;
  // Whether the warranty icon appears depends on the stack manager's rates, but its lines depend
  // on the record's hour stats. A ware with a rate but no hour stats therefore shows only the
  // intro text.
  if (stacks && (stacks->GetDecayRate(wareID) > 0.0f || stacks->GetUsageRate(wareID) > 0.0f)) {
    std::string tip = Text("limitedUsageTip") + "\n\n";
    const int decayHours = ware.GetStatInt("decayHours");
    const int usageHours = ware.GetStatInt("usageHours");
    if (decayHours > 0) tip += LabelLine("expectedLifeTimeTitle", sheets->FormatDuration(decayHours, false)) + "\n";
    // Use is counted in hours of use, never turned into months.
    if (usageHours > 0) tip += LabelLine("expectedUsageTimeTitle", sheets->FormatDuration(usageHours, true)) + "\n";
    // Drops the newline after the last line so the tooltip does not end blank.
    TrimTrailingChar(tip, "\n");
    icons.push_back({"UIIconWarranty", tip});
  }

  // Each consumption entry, with groups expanded, becomes its own icon, whether priced or not.
  for (const ObjInfo& entry : sheets->GetObjInfoListWithGroups(ware, 0, "tags", "consumption")) {
    const XMLInfo utility = sheets->GetTagInfo(true, ObjInfo(entry.a_objInfoID));
    // A need that using the item meets (bread and hunger) has no price: its
    // row is the line of the consumption list, as the item's tooltip writes it.
    if (utility.GetStatInt("baseCost") <= 0) {
      std::string tip = sheets->ObjInfoListText({entry}, 8, 1.0f, false, Text("consumptionActive"), " ");
      TrimTrailingChar(tip, "\n");
      icons.push_back({RecordImage(utility), tip});
      continue;
    }
    // The entry's probability is how much of the utility an hour of use takes.
    const long long hourly =
        TruncateCents(static_cast<double>(utility.GetStatInt("baseCost")) * static_cast<double>(entry.a_probability));
    // Without an economy manager the uninflated hourly cost is shown.
    const long long cost = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedPrice(utility, hourly) : hourly;
    icons.push_back(
        {RecordImage(utility),
         WithPriceReasons(utility, Text("itemUtilityUsed", "UTILITYNAME", utility.GetName()) + "\n\n" +
                                       LabelLine("costPer10Hours", FormatMoney(kUtilityCostHours * cost)))});
  }
  // Passive consumption icons follow the active utilities in the list.
  append(GetPassiveConsumptionIcons(ware));

  const float speed = ware.GetStat("vehicleSpeed");
  // Any nonzero modifier is shown, written to two decimals.
  if (speed != 0.0f) icons.push_back({"UIIconSpeed", LabelLine("vehicleSpeedModifier", FloatToString(speed, 2))});
  // The abilities icon needs both cached power tags for this ware and a tip manager to write them.
  if (!sheets->GetCachedObjInfoList(wareID, "tags", "power").empty() && m_infoGen.a_tipM) {
    icons.push_back({"UIIconAbility", Text("itemTagsTip") + "\n\n" + m_infoGen.a_tipM->GetTagAbilitiesText(ware)});
  }
  const float floorspace = ware.GetStat("floorspace");
  if (floorspace != 0.0f) {
    icons.push_back({"UIIconFloorspace",
                     Text("itemFloorspaceTip") + "\n\n" + LabelLine("floorspaceTitle", GroupedNumberText(floorspace, 2))});
  }
  const float crowding = ware.GetStat("floorspaceDesireOffset");
  if (crowding != 0.0f) {
    // More room wanted is bad: red above 1, blue below.
    const auto [open, close] = GetColourTagsForValue(-1, static_cast<double>(crowding) - 1.0);
    icons.push_back({"UIIconOvercrowded", Text("itemFloorspaceOffsetTip") + "\n\n" + open +
                                              LabelLine("desiredSpaceTitle", "x" + FloatToString(crowding, 2)) +
                                              close});
  }
  // Any nonzero fixedAsset stat marks the ware; the icon carries only the general tip.
  if (ware.GetStat("fixedAsset") != 0.0f) icons.push_back({"UIIconFixedAsset", Text("fixedAssetTip")});
  append(GetPropertyTypeIcons(ware));
  return icons;
}

// Appends net worth, industry impact and city policy notes, in that order, to a copy of text, all
// with -1. It is shared by the ware price and the priced utility rows.
std::string UIInfoBuilder::WithPriceReasons(const XMLInfo& record, std::string text) const {
  AddNetWorthText(record, text, -1);
  AddIndustryImpactText(record, text, -1);
  AddCityPolicyText(record, text, -1, {});
  return text;
}

// ---- Automatic purchases ----

void UIInfoBuilder::AddAutoBuyInfo(engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor,
                                   AutoStack candidate) const {
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetAutoBuyIcons(candidate));
}

// Gives at most two icons: the item with its amount padded to the label width, and the firm. Each
// is added only when its ID is above 0, and a missing sheet manager gives none.
InfoIcons UIInfoBuilder::GetAutoBuyIcons(const AutoStack& candidate) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  InfoIcons icons;
  if (candidate.a_autoItemObjInfoID > 0) {
    const XMLInfo ware = sheets->GetWareInfo(true, ObjInfo(candidate.a_autoItemObjInfoID));
    icons.push_back(
        {"UIIconHouseholdAssets", Text("actionAutoBuyItems") + "\n\n" +
                                      PadTextToWidth(ware.GetName(), "x" + IntToString(candidate.a_autoItemAmt))});
  }
  if (candidate.a_firmID > 0) {
    // The player named the firm: its name goes into the tip without markup.
    const FirmStack firm = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirm(candidate.a_firmID) : FirmStack{};
    icons.push_back({"UIIconBusiness", StripColourMarkup(firm.a_firmName)});
  }
  return icons;
}

// ---- Performance reviews ----

void UIInfoBuilder::AddWorkPerformanceInfo(engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor,
                                           float change, long long newWage, long long bonus, int jobRecordID) const {
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetWorkPerformanceIcons(change, newWage, bonus, jobRecordID));
}

// Always returns exactly one icon, even when every input is zero and no job is given; in that case
// its text is empty. Example: a change of -0.1 becomes -10, written with no decimals in red, and
// 0.05 becomes 5 in blue.
InfoIcons UIInfoBuilder::GetWorkPerformanceIcons(float change, long long newWage, long long bonus,
                                                 int jobRecordID) const {
  std::string text;
  if (change != 0.0f) {
    const float percent = change * 100.0f;
    text += ColouredLine(LabelLine("workPerformanceTitle", SignedNumberText(1, percent, 0) + "%"), percent);
  }
  // Only positive wages and bonuses are listed, so both are always coloured blue.
  if (newWage > 0) text += ColouredLine(LabelLine("newWage", FormatMoney(newWage)), 1.0);
  if (bonus > 0) text += ColouredLine(LabelLine("bonusAmount", FormatMoney(bonus)), 1.0);
  // Trimmed before the inflation note is added, so that note follows the last review line
  // directly.
  TrimTrailingChar(text, "\n");
  if (jobRecordID > 0 && m_infoGen.a_xmlSheets) {
    AddInflationImpactText(m_infoGen.a_xmlSheets->GetJobInfo(true, ObjInfo(jobRecordID)), text);
  }
  return {{"UIIconSpeed", text}};
}

// ---- Home services ----

void UIInfoBuilder::AddHomeServiceInfo(engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor,
                                       int serviceTagID) const {
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetHomeServiceIcons(serviceTagID));
}

InfoIcons UIInfoBuilder::GetHomeServiceIcons(int serviceTagID) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // A tag ID of 0 or below, or no sheet manager, gives no icons.
  if (serviceTagID <= 0 || !sheets) return {};
  const XMLInfo service = sheets->GetTagInfo(true, ObjInfo(serviceTagID));
  InfoIcons icons;
  const long long cost =
      m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedValue(service, "homeService", "money") : 0;
  // The hourly cost is the inflated homeService money value. A value of 0, which is also the
  // result with no economy manager, leaves the expense icon out.
  if (cost != 0) {
    std::string tip = Text("serviceCostsMoney") + "\n\n" + LabelLine("costPerHourActive", FormatMoney(cost));
    AddIndustryImpactText(service, tip, -1);
    icons.push_back({"UIIconExpense", tip});
  }
  // The uses icon is left out when there is no tip manager or when it writes nothing.
  const std::string uses = m_infoGen.a_tipM ? m_infoGen.a_tipM->GetHomeServiceUsesTip(serviceTagID) : "";
  if (!uses.empty()) icons.push_back({"UIIconActivity", Text("serviceActions") + "\n\n" + uses});
  // Property kinds come last, as with shop items.
  const InfoIcons kinds = GetPropertyTypeIcons(service);
  icons.insert(icons.end(), kinds.begin(), kinds.end());
  return icons;
}
