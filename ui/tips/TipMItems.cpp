// Things owned or for sale: an owned item's condition, life, price, room
// and use; who uses it; a ware in a shop and the abilities its tags give; a
// property type.
#include <algorithm>
#include <cmath>

#include "business/AssetStack.h"
#include "business/StackM.h"
#include "core/SmallFunctions.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "ui/tips/TipM.h"
#include "ui/tips/TipText.h"

namespace {

// The whole hours an item's condition lasts at a rate lost per hour (0: it does not wear that way).
int HoursOfConditionLeft(float condition, float ratePerHour) {
  // Dividing the condition by the rate lost each hour gives the hours left, and CeilRounded turns
  // that into whole hours; a condition of 0.5 at 0.1 an hour comes to about 5 hours.
  const double hours = CeilRounded(static_cast<double>(condition) / ratePerHour);
  // A quotient at or above the int maximum, infinity included, is capped at that maximum so the
  // cast stays defined, and a negative one becomes 0.
  return hours >= 2147483647.0 ? 2147483647 : static_cast<int>(std::max(hours, 0.0));
}

}  // namespace

std::string TipM::GetItemTip(const AssetStack& item) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  const XMLInfo ware = sheets->GetWareInfo(true, item.a_objInfo);
  const int wareID = ware.GetObjInfoID();
  // Both rates stay 0 without a stack manager or when the ware resolves to ID 0, and then neither
  // the life line nor the usage line is written.
  const float decay = m_infoGen.a_stackM && wareID != 0 ? m_infoGen.a_stackM->GetDecayRate(wareID) : 0.0f;
  const float usage = m_infoGen.a_stackM && wareID != 0 ? m_infoGen.a_stackM->GetUsageRate(wareID) : 0.0f;
  const float condition = item.a_condition;

  std::string text = ware.GetName() + "\n";
  const std::string tip = ware.GetStatText("tip");
  if (!tip.empty()) text += tip + "\n";
  text += "\n";
  // The condition is a fraction, shown times 100 with two decimals and a percent sign.
  text += TipLine(Translate("condition"), FloatToString(static_cast<double>(condition) * 100.0, 2) + "%");
  if (decay > 0.0f) {
    text += TipDetailLine(Translate("expectedLifeTimeTitle"),
                          sheets->FormatDuration(HoursOfConditionLeft(condition, decay), false));
  }
  if (usage > 0.0f) {
    text += TipDetailLine(Translate("expectedUsageTimeTitle"),
                          sheets->FormatDuration(HoursOfConditionLeft(condition, usage), true));
  }
  // The price is negated before Money, so a price paid reads as an outlay; a price of 0 writes no
  // line at all.
  if (item.a_buyPriceCents != 0) text += TipLine(Translate("purchasePrice"), Money(-item.a_buyPriceCents));
  const float spaceOffset = ware.GetStat("floorspaceDesireOffset");
  // The offset is a multiplier on desired floor space, hence the leading "x".
  if (spaceOffset != 0.0f) text += TipLine(Translate("desiredSpaceTitle"), "x" + FloatToString(spaceOffset, 2));
  // Each block gets its own break, and WithoutTrailingBreaks at the end drops the ones left after
  // empty blocks.
  text += GetTagAbilitiesText(ware) + "\n";
  text += sheets->ObjInfoListWithGroupsText(ware, 8, 1.0f, false, Translate("consumptionActive"), "tags", "consumption",
                                            " ") +
          "\n";
  text += sheets->ObjInfoListWithGroupsText(ware, 8, 1.0f, false, Translate("consumptionPassive"), "tags",
                                            "consumptionPassive", " ") +
          "\n";
  return WithoutTrailingBreaks(text);
}

std::string TipM::GetItemUsersTip(const AssetStack& item) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  long long sharers = 0;
  // The number of sharers is the largest amount among the ware's power entries, so amounts 2 and 4
  // show as "(4)"; with no entries it is 0.
  for (const ObjInfo& power : sheets->GetCachedObjInfoList(item.a_objInfo.a_objInfoID, "tags", "power")) {
    sharers = std::max<long long>(sharers, power.a_amount);
  }
  std::string text = "@BLUE@" + Translate("itemUsers") + " (" + LongLongToString(sharers) + "): ";
  if (item.m_assetUsers.empty()) {
    text += " " + Translate("none");
  } else if (PeopleM* people = m_infoGen.a_peopleM) {
    for (const auto& [personID, uses] : item.m_assetUsers) {
      // A user who has left or died since is passed over.
      if (const std::shared_ptr<Person> user = people->GetPerson(personID, false)) {
        text += " " + user->m_charStack.GetFullName() + ",";
      }
    }
    // Each name ends with a comma, and the last one is trimmed here.
    TrimTrailingChar(text, ",");
  }
  // "@@" closes the "@BLUE@" tag opened at the start, whichever branch ran.
  return text + "@@";
}

std::string TipM::GetWareTip(const XMLInfo& ware) const {
  std::string text = ware.GetName() + "\n";
  const std::string tip = ware.GetStatText("tip");
  // Unlike GetItemTip, the tip here is indented by one space.
  if (!tip.empty()) text += " " + tip + "\n";
  text += "\n" + GetTagAbilitiesText(ware);
  return WithoutTrailingBreaks(text);
}

std::string TipM::GetTagAbilitiesText(const XMLInfo& ware) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  const std::vector<ObjInfo> powers = sheets->GetCachedObjInfoList(ware.GetObjInfoID(), "tags", "power");
  return WithoutTrailingBreaks(sheets->ObjInfoListText(powers, 3, 1.0f, false, Translate("tagsAbilitiesTitle"), " "));
}

std::string TipM::GetRestateTypeTip(int restateInfoID) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // Without sheets the tip is an empty string.
  return sheets ? sheets->GetRestateInfo(true, ObjInfo(restateInfoID)).GetName() : std::string();
}
