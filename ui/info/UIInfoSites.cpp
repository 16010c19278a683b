// The boxes of the search and actions lists: how many results a search can
// find and the industries behind it, the property kinds a record needs, what
// a kind of site offers, what a kind of home allows, and the icon item that
// heads each entry.
#include <algorithm>
#include <cmath>

#include "core/MoneyText.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "platform/engine/Sprite.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/info/UIInfoBuilder.h"
#include "world/MapM.h"

namespace {

// A search finds the whole part of 3 + 20 x the weighted industry growth,
// and one more by chance with the fraction.
constexpr float kSearchGrowthScale = 20.0f;
constexpr float kSearchBase = 3.0f;
// Upper bound of the count shown in the tip, whatever the growth.
constexpr int kMaxFindShown = 10;
// Float sums a hair above a whole number do not count as the next one.
constexpr float kWholeTolerance = 1e-4f;
// A list item is placed this many scaled units left of the cursor.
constexpr float kIconItemShift = 32.5f;
// A home's floorspace is shown as a range from 0.66 to 1.25 times its value.
constexpr double kFloorspaceMin = 0.66;
constexpr double kFloorspaceMax = 1.25;

}  // namespace

// ---- Search outcomes ----

void UIInfoBuilder::AddOutcomeIndustriesInfo(const XMLInfo& record, engine::Node* parent, const engine::Vec2& anchor,
                                             engine::Vec2& cursor) const {
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetOutcomeIndustriesIcons(record));
}

// Turns the economy's industry modifier for this record, scaled by 20, into the most results one
// search can find, then appends the industry impact.
InfoIcons UIInfoBuilder::GetOutcomeIndustriesIcons(const XMLInfo& record) const {
  const float growth = m_infoGen.a_economyM
                           ? m_infoGen.a_economyM->GetIndustryModifier(record.GetObjInfoID(), kSearchGrowthScale)
                           : 0.0f;
  // Example: growth 2.3 gives ceil(5.2999) = 6, and growth 2.0 gives ceil(4.9999) = 5 rather than
  // 6. Growth -4 gives -1, shown as 0, and growth 12 is shown as 10. With no economy manager the
  // growth is 0 and 3 is shown.
  const int most = static_cast<int>(std::ceil(growth + kSearchBase - kWholeTolerance));
  // A shrinking industry may leave nothing to find; no count below 0 is shown.
  const int shown = std::clamp(most, 0, kMaxFindShown);
  std::string tip = Text("outcomeIndustries") + "\n\n" + PadTextToWidth(Text("maxFind"), IntToString(shown));
  AddIndustryImpactText(record, tip, 1);
  return {{"UIIndustryType", tip}};
}

void UIInfoBuilder::AddSiteOutcomeIndustriesInfo(const XMLInfo& site, engine::Node* parent, const engine::Vec2& anchor,
                                                 engine::Vec2& cursor) const {
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetSiteOutcomeIndustriesIcons(site));
}

InfoIcons UIInfoBuilder::GetSiteOutcomeIndustriesIcons(const XMLInfo& site) const {
  // The count is the map's number of sites of this kind to spawn; a missing map manager gives 0.
  const int allowed = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetNumSitesToSpawn(site.GetObjInfoID()) : 0;
  // A city with more sites of the kind than it allows has none left to find.
  std::string tip =
      Text("outcomeIndustries") + "\n\n" + PadTextToWidth(Text("maxFind"), IntToString(std::max(allowed, 0)));
  AddIndustryImpactText(site, tip, 1);
  return {{"UIIndustryType", tip}};
}

// ---- Property kinds ----

void UIInfoBuilder::AddPropertyTypeInfo(const XMLInfo& record, engine::Node* parent, const engine::Vec2& anchor,
                                        engine::Vec2& cursor) const {
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetPropertyTypeIcons(record));
}

// Gives up to two icons: property kinds, then related industries. Unlike the site lists below,
// these lists are read without expanding groups.
InfoIcons UIInfoBuilder::GetPropertyTypeIcons(const XMLInfo& record) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  InfoIcons icons;
  // Only the entries written under "tags" itself count, not their groups.
  const std::vector<ObjInfo> kinds = ReadObjInfoList(record, "tags", "propertyType");
  if (!kinds.empty()) {
    // A property is of these kinds; a business, ware or action needs one of them.
    const char* lead = record.a_kind == "restate" ? "propertyKindOffered" : "propertyForBusiness";
    icons.push_back({"UIIconAbility", Text(lead) + "\n\n" +
                                          sheets->ObjInfoListText(kinds, -1, 1.0f, false, Text("propertyType"), " ")});
  }
  const std::vector<ObjInfo> industries = ReadObjInfoList(record, "tags", "industry");
  if (!industries.empty()) {
    icons.push_back(
        {"UIIndustryType", Text("propertyRelatedIndustry") + "\n\n" +
                               sheets->ObjInfoListText(industries, 8, 1.0f, false, Text("industryRelatedTitle"), " ")});
  }
  return icons;
}

// ---- Sites and homes ----

void UIInfoBuilder::AddSiteInfo(const XMLInfo& site, engine::Node* parent, const engine::Vec2& anchor,
                                engine::Vec2& cursor) const {
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetSiteIcons(site));
}

// Builds one icon per non-empty section, in a fixed order: activities, jobs, education, real
// estate, shopping, then finance. Every list is read with groups expanded through the list lambda,
// and all but jobs are written through the names lambda.
InfoIcons UIInfoBuilder::GetSiteIcons(const XMLInfo& site) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  const auto list = [&](const char* section, const char* key) {
    return sheets->GetObjInfoListWithGroups(site, 0, section, key);
  };
  const auto names = [&](const std::vector<ObjInfo>& entries, const char* header) {
    return sheets->ObjInfoListText(entries, -1, 1.0f, false, Text(header), " ");
  };
  InfoIcons icons;
  const std::vector<ObjInfo> activities = list("activities", "activity");
  if (!activities.empty()) {
    icons.push_back({"UIIconActivity", Text("siteGeneralActivitiesTip") + "\n\n" + names(activities, "activities")});
  }
  const std::vector<ObjInfo> jobs = list("work", "job");
  if (!jobs.empty()) {
    // Jobs are written as names only, through ObjInfoNamesText, rather than as a list text.
    icons.push_back(
        {"UIIconJob", Text("sitePotentialJobsTip") + "\n\n" +
                          sheets->ObjInfoNamesText(jobs, false, 0, -1, 0, 0, Text("jobsTitle"), " ", "", 1.0f)});
  }
  const std::vector<ObjInfo> courses = list("education", "course");
  if (!courses.empty()) {
    icons.push_back({"UIIconEducationSearch", Text("siteEducationTip") + "\n\n" + names(courses, "educationTitle")});
  }
  const std::vector<ObjInfo> realEstate = list("spawn", "restate");
  if (!realEstate.empty()) {
    icons.push_back(
        {"UIIconRealEstateSearch", Text("siteRealEstateTip") + "\n\n" + names(realEstate, "realEstateTitle")});
  }
  const std::vector<ObjInfo> itemTags = list("purchases", "assetTag");
  const std::vector<ObjInfo> items = list("purchases", "asset");
  // One shopping icon covers both asset tags and single assets. It appears when either list has
  // entries, and their two texts are joined in that order.
  if (!itemTags.empty() || !items.empty()) {
    icons.push_back({"UIActionShopping",
                     Text("siteShoppingTip") + "\n\n" + names(itemTags, "itemTagsTitle") + names(items, "itemsTitle")});
  }
  // Any nonzero financial enable value adds the finance icon, whose tip is only its intro text.
  if (site.GetFloat("financial", "enable") != 0.0f) {
    icons.push_back({"UISymbolCentralBank", Text("siteFinanceTip") + "\n\n"});
  }
  return icons;
}

void UIInfoBuilder::AddHomeActivitiesInfo(const XMLInfo& restate, engine::Node* parent, const engine::Vec2& anchor,
                                          engine::Vec2& cursor) const {
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetHomeActivitiesIcons(restate));
}

// Gives up to two icons: the activities a home allows, with groups expanded, and the floorspace
// range when the property's floorspace is above 0.
InfoIcons UIInfoBuilder::GetHomeActivitiesIcons(const XMLInfo& restate) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  InfoIcons icons;
  const std::vector<ObjInfo> activities = sheets->GetObjInfoListWithGroups(restate, 0, "home", "activity");
  if (!activities.empty()) {
    icons.push_back(
        {"UIIconRealEstateHome", Text("propertyHomeActivities") + "\n\n" +
                                     sheets->ObjInfoListText(activities, -1, 1.0f, false, Text("activities"), " ")});
  }
  const double floorspace = restate.GetFloat("property", "floorspace");
  if (floorspace > 0.0) {
    // Example: a floorspace of 80 gives a minimum of 52.8 and a maximum of 100.
    icons.push_back({"UIIconFloorspace",
                     Text("floorspaceTip") + "\n\n" +
                         PadTextToWidth(Text("floorspaceMin"), GroupedNumberText(floorspace * kFloorspaceMin, 2)) + "\n" +
                         PadTextToWidth(Text("floorspaceMax"), GroupedNumberText(floorspace * kFloorspaceMax, 2)) + "\n"});
  }
  return icons;
}

// Places a list item with the record's image and name just left of the cursor, fits its label,
// gives its back node the tooltip and moves the cursor past it. With no factory or parent it
// returns nullptr and leaves the cursor where it was.
std::shared_ptr<UIButton> UIInfoBuilder::CreateIconItem(const XMLInfo& record, engine::Node* parent,
                                                        engine::Vec2& cursor, const std::string& tip) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !parent) return nullptr;
  const engine::Vec2 position = cursor - engine::Vec2(kIconItemShift * UIScale(), 0.0f);
  std::shared_ptr<UIButton> item =
      factory->CreateListItem(parent, 0, true, RecordImage(record), "", record.GetName(), position);
  factory->FitLabel(item, kLabelWidthUnits, false);
  factory->CreateTooltipListener(item->a_back, m_infoGen.a_ui, tip);
  factory->AdvanceLayoutCursor(cursor, item, false, true);
  return item;
}
