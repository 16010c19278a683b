// The household items tab of the assets panel: floorspace and theft, the
// household's ability level, overcrowding, usage, and the items for sale.
#include <cmath>
#include <map>
#include <vector>

#include "actions/QuestIds.h"
#include "actions/QuestM.h"
#include "business/AssetStack.h"
#include "business/CityCatalogue.h"
#include "core/MoneyText.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/RestateM.h"
#include "people/NotesM.h"
#include "people/PeopleIds.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Action.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RichText.h"
#include "ui/framework/AnimM.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIAssets.h"
#include "ui/popups/UIPopup.h"
#include "ui/tips/TipM.h"
#include "world/GameData.h"

namespace assetsitems {

// Scale of the floorspace, ability and overcrowding icons, multiplied by UIScale() where it is
// applied.
constexpr float kIconScale = 0.7f;
// Distance in unscaled units between neighbouring item buttons across a grid row and between grid
// rows; AddItemGrid multiplies it by UIScale().
constexpr float kCell = 65.0f;

// The red look and one shake of a figure beyond its limit.
void MarkOverLimit(engine::Node* node) {
  // Only the shake is run here: the red comes from the @RED@ tag the callers put in the text. A
  // null node gets nothing.
  if (node) node->runAction(CreateShakeAction(1.0f, 0.3f, 5.0f));
}

}  // namespace assetsitems

// Worked example: used 150, capacity 100 and crime 0.2 give over 0.5 and a chance of 0.1. Under
// capacity over is negative, so with a positive crime the chance is negative and AddFloorspaceRow
// leaves the theft line out. A capacity of zero or less gives over 1, so the chance equals crime.
double UIAssets::TheftChance(double used, double capacity, double crime) {
  const double over = capacity > 0.0 ? used / capacity - 1.0 : 1.0;
  return over * crime;
}

// The red tag opens only when used is strictly above capacity, so a home filled exactly stays
// plain; both branches close with the same @@ tag.
std::string UIAssets::FloorspaceText(double used, double capacity) {
  return std::string(used > capacity ? "@RED@" : "@@") + GroupedNumberText(used, 2) + "/" + GroupedNumberText(capacity, 2) +
         "@@";
}

double UIAssets::GetFloorspaceInUse() const {
  // Without a people manager the floorspace in use counts as zero.
  return m_infoGen.a_peopleM ? static_cast<double>(m_infoGen.a_peopleM->GetHouseholdFloorspaceUse()) : 0.0;
}

void UIAssets::RefreshHouseholdAssets() {
  // Builds nothing while hidden or without the layout, factory or people manager; the Add* rows
  // below use the factory and people manager without checking them again.
  if (!m_isVisible || !m_contentLayout || !m_infoGen.a_uiFactory || !m_infoGen.a_peopleM) return;
  // Clears what another tab may have built, including the row and special-row handles, so nothing
  // keeps pointing at nodes removed here; the explorer button belongs to the firms tab only.
  m_contentLayout->removeAllChildren();
  m_currentTab = kTabItems;
  m_itemButtons.clear();
  m_rowButtons.clear();
  m_specialRow.reset();
  m_emptyText = nullptr;
  if (m_explorerButton) m_explorerButton->SetVisible(false);
  const float s = UIScale();
  // Layout runs top-down from here: floorspace and ability share the first line, because neither
  // Add* call moves the cursor.
  engine::Vec2 cursor(0.0f, 16.25f * s);
  AddFloorspaceRow(cursor);
  AddAbilityRow(cursor);
  // The overcrowding row, the measurement row and the utility row share the second line, 39 units
  // lower.
  cursor = engine::Vec2(0.0f, cursor.y - 39.0f * s);
  AddOvercrowdingRow(cursor);
  if (UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder) {
    builder->CreateMeasurementRow(m_contentLayout, cursor + engine::Vec2(-16.25f * s, 0.0f), 0, 0,
                                  m_infoGen.a_peopleM->m_householdStock.GetUsage());
    builder->CreateUtilityUsageRow(m_contentLayout, cursor + engine::Vec2(81.25f * s, 0.0f),
                                   m_infoGen.a_peopleM->m_homeService.GetServices());
  }
  // The title sits 45 units under that line, and MoveCursorBelow puts the grid half a unit below
  // the title.
  cursor = engine::Vec2(0.0f, cursor.y - 45.0f * s);
  engine::Label* title =
      m_infoGen.a_uiFactory->CreateLabel(m_contentLayout, false, 0, Text("householdAssetsTitle") + ":", cursor);
  title->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  m_infoGen.a_uiFactory->MoveCursorBelow(cursor, title, 0.5f * s);
  AddItemGrid(cursor);
  if (m_infoGen.a_questM) m_infoGen.a_questM->CreateQuest(kQuestHouseholdAssets, 0);
}

void UIAssets::AddFloorspaceRow(engine::Vec2& cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const PeopleM* people = m_infoGen.a_peopleM;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const float s = UIScale();
  // The capacity is the current home's floorspace. Without a restate manager it is zero, so any
  // floorspace in use shows as over capacity and TheftChance takes its no-home branch.
  const double capacity =
      m_infoGen.a_restateM ? m_infoGen.a_restateM->GetPlayerRestate(people->m_currentHomeStackID).a_houseFloorspace : 0.0;
  const double used = GetFloorspaceInUse();

  engine::Sprite* icon =
      factory->CreateSprite(m_contentLayout, false, 0, "UIIconFloorspace", cursor + engine::Vec2(-32.5f * s, 0.0f));
  icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  icon->setScale(assetsitems::kIconScale * s);
  factory->CreateTooltipListener(icon, m_infoGen.a_ui, Text("stockpileSpaceTitle"));

  engine::ui::RichText* text = factory->CreateRichText(m_contentLayout, true, FloorspaceText(used, capacity), "Text",
                                                       engine::Vec2());
  text->setAnchorPoint(engine::Vec2(0.0f, 0.55f));
  text->setPosition(cursor + engine::Vec2(13.0f * s, 0.0f));
  if (used > capacity) assetsitems::MarkOverLimit(text);

  std::string tip;
  const double crime = m_infoGen.a_gameData ? m_infoGen.a_gameData->GetPolicyEffect(kPolicyEffectCrime) : 0.0;
  // The theft line and the crime-modifier tip appear only for a positive chance, and a blank line
  // follows them before the space lists.
  const double chance = TheftChance(used, capacity, crime);
  if (chance > 0.0) {
    tip += "@RED@" + PadTextToWidth(Text("stolenItemsChance"), FloatToString(chance * 100.0, 2) + "%") + "@@";
    if (m_infoGen.a_tipM) tip += m_infoGen.a_tipM->GetPolicyImpactTip(Text("crimeModifier"), static_cast<float>(crime));
    tip += "\n\n";
  }
  if (sheets && m_infoGen.a_cityCatalogue) {
    const CityCatalogue& catalogue = *m_infoGen.a_cityCatalogue;
    tip += sheets->ObjInfoListText(catalogue.GetStockStatValues(people->m_householdStock.m_assets, "floorspace", true),
                                   8, 1.0f, false, Text("assetsSpaceHoushold"), " ");
    // The members' stockpiles are merged into one map by asset key before listing; where two
    // members hold the same key, the later person in GetPersonIDs order replaces the earlier one's
    // stack.
    std::map<int, AssetStack> members;
    for (int id : people->GetPersonIDs()) {
      if (const std::shared_ptr<Person> person = people->GetPerson(id, false)) {
        for (const auto& [key, item] : person->m_stockpile.m_assets) members[key] = item;
      }
    }
    tip += sheets->ObjInfoListText(catalogue.GetStockStatValues(members, "floorspace", true), 8, 1.0f, false,
                                   Text("assetsSpaceCharacter"), " ");
  }
  // If neither the theft line nor the lists added text, the tooltip falls back to the no-assets
  // text; the trim then drops the newline that ends either form.
  if (tip.empty()) tip = Text("noAssetsInventory") + "\n";
  TrimTrailingChar(tip, "\n");
  factory->CreateTooltipListener(text, m_infoGen.a_ui, tip);
}

void UIAssets::AddAbilityRow(engine::Vec2& cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float s = UIScale();
  const std::map<int, int> tags = m_infoGen.a_peopleM->GetHouseholdTags();
  engine::Sprite* icon =
      factory->CreateSprite(m_contentLayout, false, 0, "UIIconAbility", cursor + engine::Vec2(195.0f * s, 0.0f));
  icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  icon->setScale(assetsitems::kIconScale * s);
  factory->CreateTooltipListener(icon, m_infoGen.a_ui, Text("assetsLevelTip"));
  // The label shows the sum of every tag's level, so tags at levels 2 and 3 give 5. The tooltip
  // lists each tag with its level as the amount.
  long long total = 0;
  std::vector<ObjInfo> list;
  for (const auto& [tagID, level] : tags) {
    total += level;
    ObjInfo entry(tagID);
    entry.a_amount = level;
    list.push_back(entry);
  }
  engine::Label* label = factory->CreateLeftLabel(
      m_contentLayout, false, Text("assetsLevelPrefix") + std::to_string(total), cursor + engine::Vec2(240.5f * s, 0.0f));
  const std::string tip = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->ObjInfoListText(
                                                      list, 3, 1.0f, false, Text("assetsTagsTitle"), " ")
                                                : "";
  factory->CreateTooltipListener(label, m_infoGen.a_ui, tip);
}

void UIAssets::AddOvercrowdingRow(engine::Vec2& cursor) {
  const PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people->GetSelectedPerson();
  // Without a selected person the row is left out and the cursor is untouched, so the measurement
  // rows keep their place.
  if (!person) return;
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float s = UIScale();
  const std::string name = person->m_charStack.GetFullName();
  engine::Sprite* icon =
      factory->CreateSprite(m_contentLayout, false, 0, "UIIconOvercrowded", cursor + engine::Vec2(195.0f * s, 0.0f));
  icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  icon->setScale(assetsitems::kIconScale * s);
  factory->CreateTooltipListener(icon, m_infoGen.a_ui, Text("overcrowdedHouseholdTip", "PERSONNAME", name));

  // A positive shortfall is shown red and shaken; zero or a negative value stays plain.
  const double shortfall = people->GetFloorspaceShortfall(person->m_objectID);
  engine::ui::RichText* text = factory->CreateRichText(
      m_contentLayout, true, std::string(shortfall > 0.0 ? "@RED@" : "@@") + FloatToString(shortfall, 2) + "@@", "Text",
      engine::Vec2());
  text->setAnchorPoint(engine::Vec2(0.0f, 0.55f));
  text->setPosition(cursor + engine::Vec2(240.5f * s, 0.0f));
  if (shortfall > 0.0) assetsitems::MarkOverLimit(text);

  const double home = m_infoGen.a_restateM
                          ? m_infoGen.a_restateM->GetPlayerRestate(people->m_currentHomeStackID).a_houseFloorspace
                          : 0.0;
  std::string tip = Text("overcrowdedCurrentLevel", "PERSONNAME", name) + "\n\n";
  tip += PadTextToWidth(Text("currentSpaceTitle"), FloatToString(home, 2)) + "\n";
  tip += PadTextToWidth(Text("desiredSpaceTitle"), GroupedNumberText(people->GetWantedFloorspace(person->m_objectID), 2)) +
         "\n";
  const double prestige = GetWealthSizeFactor(person->m_charStack.GetPreference(kPreferenceSpace));
  const double desire = m_infoGen.a_cityCatalogue
                            ? m_infoGen.a_cityCatalogue->GetFloorspaceDesireOffset(people->m_householdStock)
                            : 1.0;
  // Each multiplier's colour follows its distance from 1. A prestige of 1.2 passes 0.2 to
  // GetColourTagsForValue, and the desire of 1.0 used without a catalogue passes 0.
  const std::pair<const char*, double> multipliers[] = {{"spacePrestigePreference", prestige},
                                                        {"householdAssetsDesireMultiplier", desire}};
  for (const auto& [key, value] : multipliers) {
    const auto [open, close] = GetColourTagsForValue(-1, value - 1.0);
    tip += open + PadTextToWidth(" " + Text(key), "x" + FloatToString(value, 2)) + close + "\n";
  }
  TrimTrailingChar(tip, "\n");
  factory->CreateTooltipListener(text, m_infoGen.a_ui, tip);
}

void UIAssets::AddItemGrid(engine::Vec2& cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  UI* ui = m_infoGen.a_ui;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // Without the UI or the sheets no grid is drawn, and the pager keeps its previous counts.
  if (!ui || !sheets) return;
  const float s = UIScale();
  const std::map<int, AssetStack>& items = m_infoGen.a_peopleM->m_householdStock.m_assets;
  // The pager is reset and given the item count and 40 per page before the loop, so that
  // ScrollNextItem can pick out the items of the shown page.
  if (m_pager) {
    m_pager->ResetCounters();
    m_pager->ScrollSetItems(static_cast<int>(items.size()), kItemsPerPage, factory);
  }
  engine::Vec2 offset;
  int column = 0;
  for (const auto& [id, item] : items) {
    // Items come in asset-id order and are skipped until the shown page. Skipped items leave no
    // gap, since column and offset move only for drawn buttons; without a pager nothing is drawn.
    if (!m_pager || !m_pager->ScrollNextItem()) continue;
    const XMLInfo ware = sheets->GetWareInfo(true, item.a_objInfo);
    const bool fixed = ware.GetStat("fixedAsset") != 0.0f;
    const bool unsellable = ware.GetStat("noSell") != 0.0f;
    const long long value = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetAssetSaleValue(item) : 0;
    // The tip starts with a newline, then has a red line for each refusal reason, then the sale
    // price. An item that is both fixed and unsellable lists both reasons.
    std::string tip = "\n";
    if (fixed) tip += "\n@RED@" + Text("cannotSellFixedAsset") + "@@";
    if (unsellable) tip += "\n@RED@" + Text("cannotSell") + "@@";
    tip += "\n" + Text("rightClickSell", "MONEY", Money(value));
    std::shared_ptr<UIButton> button = ui->CreateItemButton(m_contentLayout, cursor, false, item, offset, tip).first;
    if (!button) continue;
    // Stored before RefreshAssetRow, which finds the button through m_itemButtons.
    m_itemButtons[id] = button;
    RefreshAssetRow(id, false);
    engine::Sprite* back = button->a_back;
    const int assetID = id;
    // The id is copied into the handler, and visibility is checked at click time, since the panel
    // may have been hidden after the grid was built.
    factory->CreateButtonListener(0, button)->onMouseUp = [this, factory, back, assetID](engine::EventMouse* event) {
      if (m_isVisible && factory->IsRightClick(event, back)) SellAssetOnRightClick(assetID);
    };
    offset.x += assetsitems::kCell * s;
    // Worked example: seven items on the page give five buttons on the first line and two on the
    // second, at offset.y of -65 times the UI scale.
    if (++column == kItemColumns) {
      column = 0;
      offset = engine::Vec2(0.0f, offset.y - assetsitems::kCell * s);
    }
  }
}

void UIAssets::SellAssetOnRightClick(int assetID) {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !m_infoGen.a_xmlSheets) return;
  // Decided now: the item may have gone since the tab was built.
  const auto it = people->m_householdStock.m_assets.find(assetID);
  if (it == people->m_householdStock.m_assets.end()) return;
  const XMLInfo ware = m_infoGen.a_xmlSheets->GetWareInfo(false, it->second.a_objInfo);
  NotesM* notes = m_infoGen.a_notesM;
  // Fixed is checked before noSell, so an item with both flags gets only the fixed-asset note.
  if (ware.GetStat("fixedAsset") != 0.0f) {
    if (notes) notes->PushErrorNote(Text("cannotSellFixedAsset"));
    return;
  }
  if (ware.GetStat("noSell") != 0.0f) {
    if (notes) notes->PushErrorNote(Text("cannotSell"));
    return;
  }
  // Without an economy manager the price passed on is zero.
  const long long value = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetAssetSaleValue(it->second) : 0;
  UIPopup::SellHouseholdAssetOrAsk(m_infoGen, assetID, value);
}

void UIAssets::RefreshAssetRow(int assetID, bool blink) {
  // Acts only on the items tab while the panel is visible, and only for items whose buttons were
  // drawn on the shown page.
  if (!m_isVisible || m_currentTab != kTabItems || !m_infoGen.a_ui || !m_infoGen.a_peopleM) return;
  const auto it = m_itemButtons.find(assetID);
  if (it == m_itemButtons.end()) return;
  const AssetStack asset = m_infoGen.a_peopleM->m_householdStock.GetAsset(assetID);
  m_infoGen.a_ui->UpdateItemLifeBar(asset, blink, it->second);
  m_infoGen.a_ui->AddBrokenIcon(asset, it->second);
}
