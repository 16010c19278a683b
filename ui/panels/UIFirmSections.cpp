// The firm panel's left-hand sections: staff, assets, inventory with the
// floorspace row and the right-click sale, the income row, the usage bars
// and the fit-out row; and the confirmations the panel asks for.
#include <algorithm>
#include <cmath>

#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "business/JobM.h"
#include "business/ObjInfoLists.h"
#include "business/StackM.h"
#include "business/StaffStack.h"
#include "core/ActionProblemsText.h"
#include "core/DataTables.h"
#include "core/DebugLog.h"
#include "core/MoneyText.h"
#include "core/RandGen.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/HouseStack.h"
#include "finance/RestateM.h"
#include "people/BodyStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "scene/AudioM.h"
#include "scene/InputM.h"
#include "ui/framework/AnimM.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIFirm.h"
#include "ui/panels/UIHiring.h"
#include "ui/panels/UIShopping.h"
#include "ui/popups/UIPopup.h"
#include "ui/tips/TipM.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace firmui_sections {

// Section titles are placed this far left of the section's origin so that they stick out past the
// item strip; the income row uses the same shift.
constexpr float kIndent = 32.5f;
// Space between neighbouring items while a strip holds at most kItemsInWidth of them; ItemStep
// narrows it for longer strips.
constexpr float kItemStep = 65.0f;
constexpr int kItemsInWidth = 6;
const engine::Vec2 kSpeedBadgeAt(0.82f, 0.18f);  // of the staff title's size
constexpr float kStaffSlotsX = 36.0f;             // past the staff title's 64-unit back
constexpr float kSpeedIconScale = 0.6f;
constexpr float kPortraitScale = 0.4f;
constexpr float kPopupGap = 32.5f;
// Delay before the floorspace and fit-out rows shake. The stock icons shake with no delay.
constexpr float kShakeDelay = 1.0f;
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeDistance = 5.0f;
// Chance tested on each UpdateStockCount call that asks for a shake.
constexpr float kStockShakeChance = 0.1f;
// Upper bound applied to FitoutLevel's running product after each tag, so one hugely oversupplied
// tag cannot push the level without limit.
constexpr float kFitoutCap = 100000.0f;
constexpr float kFigureRoom = 0.9f;  // of a strip's step, for an item's figure
// Counts strictly inside ±10000 are written whole. Counts strictly inside ±10,000,000 are written
// in thousands. Anything larger is written in millions.
constexpr long long kWholeCountLimit = 10000;
constexpr long long kThousandsLimit = 10000000;
// The list text kind that writes amount x stat with two decimals.
constexpr int kFloorspaceFigures = 8;
// Hours colour for a staff member whose job has no hours left.
const engine::Color3B kGreyHours(92, 92, 92);
// Hours colour for a job with hours left that is not doable.
const engine::Color3B kRedHours(178, 82, 107);
const engine::Color3B kBlackHours(0, 0, 0);
const engine::Color3B kRedLabel(178, 82, 107);

}  // namespace firmui_sections


// Integer division truncates toward zero. For example, 9999 gives "9999", 12345 gives "12K",
// 9,999,999 gives "9999K", 10,000,000 gives "10M", and -12345 gives "-12K".
std::string UIFirm::StockCountText(long long amount) {
  // Whole up to four digits; beyond, thousands or millions, so a count keeps to its item's width.
  if (amount < firmui_sections::kWholeCountLimit && amount > -firmui_sections::kWholeCountLimit) {
    return LongLongToString(amount);
  }
  if (amount < firmui_sections::kThousandsLimit && amount > -firmui_sections::kThousandsLimit) {
    return LongLongToString(amount / 1000) + "K";
  }
  return LongLongToString(amount / 1000000) + "M";
}

// The label is anchored by its top centre at the middle of the back's bottom edge, so the figure
// hangs under the icon. It is then shrunk only when it is wider than the room.
void UIFirm::PlaceItemFigure(const std::shared_ptr<UIButton>& item, float step) {
  if (!item || !item->a_label || !item->a_back) return;
  engine::Label* label = item->a_label;
  engine::Sprite* back = item->a_back;
  // The first placing keeps the label's own size; later ones fit from it.
  if (label->getUnshrunkScale() <= 0.0f) label->setUnshrunkScale(label->getScale());
  const float natural = label->getUnshrunkScale();
  label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  label->setPosition(back->getContentSize().width * 0.5f, 0.0f);
  // The room is the strip's step less a gap, in the back's own units.
  const float room = back->getScale() > 0.0f ? step * firmui_sections::kFigureRoom / back->getScale() : 0.0f;
  const float width = label->getContentSize().width * natural;
  label->setScale(width > room && width > 0.0f ? natural * room / width : natural);
}

// Up to six items, each step is 65 × uiScale. Beyond six, the steps shrink so that the last item
// sits where the sixth would, keeping the span at 5 × 65. For example, 11 items give 65 × 5 / 10 =
// 32.5 per step, so icons overlap.
float UIFirm::ItemStep(int count, float uiScale) {
  if (count <= firmui_sections::kItemsInWidth) return firmui_sections::kItemStep * uiScale;
  return firmui_sections::kItemStep * static_cast<float>(firmui_sections::kItemsInWidth - 1) / static_cast<float>(count - 1) * uiScale;
}

// ---- Staff ----

void UIFirm::RefreshStaff(const FirmStack& firm) {
  // Rebuilds the whole staff strip from the relation manager's list for this firm. It makes a
  // title that opens the hiring staff tab, a speed badge with a live tip, and one portrait per
  // member. Each portrait's hours label is filled through RefreshStaffHours.
  const int firmID = firm.a_firmID;
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // When the panel does not show this firm, or a needed service is missing, nothing is cleared and
  // the old rows stay.
  if (!ShowsFirm(firmID) || !factory || !sheets || !m_staffLayout) return;
  const float s = UIScale();
  m_staffLayout->removeAllChildren();
  // The row map is cleared together with the layout's children, so no lookup finds a button whose
  // node was just removed.
  m_staffRows.clear();
  std::vector<StaffStack> staff;
  // Without a relation manager the list stays empty, and the title shows the red no-staff tooltip.
  if (m_infoGen.a_relationM) {
    const auto listed = m_infoGen.a_relationM->m_staff.find(firmID);
    if (listed != m_infoGen.a_relationM->m_staff.end()) staff.assign(listed->second.begin(), listed->second.end());
  }
  std::shared_ptr<UIButton> title =
      factory->CreateListItem(m_staffLayout, 0, false, "UIItemTitle", "UIIconStaff", "", engine::Vec2(-firmui_sections::kIndent * s, 0.0f));
  engine::Sprite* titleBack = title->a_back;
  engine::EventListenerMouse* titleListener = factory->CreateButtonListener(0, title);
  const bool hasStaff = !staff.empty();
  factory->SetHoverTooltip(titleListener, titleBack, m_infoGen.a_ui,
                           hasStaff ? Text("clickOpen") : "@RED@" + Text("firmNoStaff") + "@@");
  const int siteID = firm.a_siteID;
  // A left click with no staff only shows a note. Otherwise it needs both a selected person and
  // the hiring panel before opening the staff tab for this site and firm.
  titleListener->onMouseUp = [this, factory, titleBack, hasStaff, firmID, siteID](engine::EventMouse* event) {
    if (!factory->IsLeftClick(event, titleBack, true)) return;
    if (!hasStaff) {
      Note(Text("firmNoStaff"));
      return;
    }
    const std::shared_ptr<Person> person = SelectedPerson();
    UIHiring* hiring = m_infoGen.a_ui ? m_infoGen.a_ui->m_hiring : nullptr;
    if (!person || !hiring) return;
    hiring->ShowStaffTab(siteID, firmID);
  };
  // A badge in the title's lower right corner, held by the title: it stays off the first member's slot.
  const engine::Size titleSize = titleBack->getContentSize();
  // The badge is a child of the title's back, so it moves and is removed with the title.
  engine::Sprite* speed = factory->CreateSprite(
      titleBack, false, 0, "UIIconSpeed",
      engine::Vec2(titleSize.width * firmui_sections::kSpeedBadgeAt.x, titleSize.height * firmui_sections::kSpeedBadgeAt.y));
  speed->setScale(firmui_sections::kSpeedIconScale);
  engine::EventListenerMouse* speedListener = factory->CreateMouseListener(speed, 0, 0, "");
  // The tip is rebuilt on every move over the badge, so its hour sums follow the current staff and
  // experience.
  speedListener->onMouseMove = [this, factory, speed, firmID](engine::EventMouse* event) {
    if (factory->HitTest(speed, true, event->getLocationInView())) Tip(GetStaffSpeedTip(firmID));
  };
  // The stable sort groups members by job record and keeps the relation manager's order within
  // each group.
  std::stable_sort(staff.begin(), staff.end(), [](const StaffStack& a, const StaffStack& b) {
    return a.a_staffJobObjInfoID < b.a_staffJobObjInfoID;
  });
  const int n = static_cast<int>(staff.size());
  // The portraits follow the title rather than lie over its right half (and its speed badge).
  float x = firmui_sections::kStaffSlotsX * s;
  for (const StaffStack& member : staff) {
    std::shared_ptr<UIButton> row =
        factory->CreateLeftButton(m_staffLayout, 0, false, "UIItemEmpty", "", "", engine::Vec2(x, 0.0f));
    const int personID = member.a_charID;
    // Rows are keyed by person ID. A person listed twice keeps only the later button in the map.
    m_staffRows[personID] = row;
    const engine::Size size = row->a_back->getContentSize();
    ComposeCharacterSprite(member.m_bodyStack, *sheets, *factory, row->a_back, false, firmui_sections::kPortraitScale,
                           member.a_ageMonths, engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    // This must come after the row is stored, because RefreshStaffHours finds the label through
    // m_staffRows.
    RefreshStaffHours(member.a_firmID, personID);
    engine::Sprite* back = row->a_back;
    engine::EventListenerMouse* listener = factory->CreateButtonListener(0, row);
    listener->onMouseMove = [this, factory, back, firmID, personID](engine::EventMouse* event) {
      if (factory->HitTest(back, true, event->getLocationInView())) Tip(GetStaffMemberTip(firmID, personID));
    };
    listener->onMouseUp = [factory, back](engine::EventMouse* event) {
      if (!factory->IsLeftClick(event, back, true)) return;
      DebugLog("Click does nothing atm, maybe use for wages setting one day. Actually thats done by clicking staff button");
    };
    // The step uses the full staff count, which is the same count RefreshStaffHours uses to fit
    // the figure, so the label width matches the spacing.
    x += ItemStep(n, s);
  }
}

// Remaining hours are allowed − worked + overtime, floored at 0. For example, 40 allowed and 40
// worked leave 0, which gives grey. With 40 allowed and 30 worked, 10 hours are left, which gives
// black when the job is doable and red otherwise.
engine::Color3B UIFirm::StaffHoursColour(int firmID, int jobID) const {
  const JobStack job = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirmJob(firmID, jobID) : JobStack{};
  if (std::max(0, job.a_jobHoursAllowed - job.a_jobHoursWorked + job.a_jobHoursOvertime) == 0) return firmui_sections::kGreyHours;
  return job.a_jobDoable != 0 ? firmui_sections::kBlackHours : firmui_sections::kRedHours;
}

// Updates one portrait's hours text, fit and colour without rebuilding the strip. The hours come
// from the relation manager's current record for the member.
void UIFirm::RefreshStaffHours(int firmID, int personID) {
  const auto row = m_staffRows.find(personID);
  if (!ShowsFirm(firmID) || row == m_staffRows.end() || !row->second || !m_infoGen.a_relationM) return;
  const StaffStack member = m_infoGen.a_relationM->GetStaffMember(firmID, personID);
  engine::Label* label = row->second->a_label;
  if (!label || !m_infoGen.a_xmlSheets) return;
  label->setString(m_infoGen.a_xmlSheets->FormatDuration(member.a_staffHours, true));
  const auto staff = m_infoGen.a_relationM->m_staff.find(firmID);
  // A firm missing from the staff map counts as one member, which gives the full 65-unit step.
  const int count = staff == m_infoGen.a_relationM->m_staff.end() ? 1 : static_cast<int>(staff->second.size());
  PlaceItemFigure(row->second, ItemStep(count, UIScale()));
  const engine::Color3B colour = StaffHoursColour(firmID, member.a_currentJobID);
  label->setTextColor(engine::Color4B(colour.r, colour.g, colour.b, 255));
}

// Sums each job record's expected hours over the staff, as base hours × efficiency. The efficiency
// is 1 when there is no job manager. The map orders the lines by job record ID.
std::string UIFirm::GetStaffSpeedTip(int firmID) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !m_infoGen.a_relationM) return {};
  std::map<int, int> sums;
  const auto listed = m_infoGen.a_relationM->m_staff.find(firmID);
  if (listed != m_infoGen.a_relationM->m_staff.end()) {
    for (const StaffStack& member : listed->second) {
      const float efficiency =
          m_infoGen.a_jobM ? m_infoGen.a_jobM->GetJobEfficiency(member.a_staffJobObjInfoID, member.m_staffExperience)
                           : 1.0f;
      int& sum = sums[member.a_staffJobObjInfoID];
      // The sum is truncated after each addition. For example, two members with base 40 and
      // efficiency 0.75 give 30, then 60.
      sum = static_cast<int>(static_cast<float>(member.a_staffBaseHours) * efficiency + static_cast<float>(sum));
    }
  }
  // With no staff, the tip is only the no-staff text and has no trailing blank lines.
  std::string text = sums.empty() ? Text("noStaff") : Text("totalExpectedJobHours") + "\n\n";
  for (const auto& [jobRecordID, hours] : sums) {
    text += PadTextToWidth(sheets->GetJobInfo(false, ObjInfo(jobRecordID)).GetName(),
                           sheets->FormatDuration(hours, true)) +
            "\n";
  }
  TrimTrailingChar(text, "\n");
  return text;
}

// The tip starts with the problems CheckWorkProblems finds for the member's job record and the
// job's remaining hours, then the job title, then the text part of the efficiency tip. The asset
// and input lists it fills are not used here.
std::string UIFirm::GetStaffMemberTip(int firmID, int personID) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  FirmM* firms = m_infoGen.a_firmM;
  if (!sheets || !firms || !m_infoGen.a_relationM) return {};
  const StaffStack member = m_infoGen.a_relationM->GetStaffMember(firmID, personID);
  const JobStack job = firms->GetFirmJob(firmID, member.a_currentJobID);
  const XMLInfo record = sheets->GetJobInfo(false, ObjInfo(member.a_staffJobObjInfoID));
  std::list<ActionProblem> problems;
  std::vector<AssetStack> assets;
  std::vector<ObjInfo> inputs;
  firms->CheckWorkProblems(firmID, record, problems, assets, inputs, job.GetRemainingHours());
  std::string text = ActionProblemsText(problems);
  text += PadTextToWidth(Text("jobTitle"), record.GetName()) + "\n\n";
  text += GetWorkEfficiencyTip(firmID, member.a_staffJobObjInfoID, member.m_staffExperience, member.GetFullName()).second;
  TrimTrailingChar(text, "\n");
  return text;
}

// ---- Assets ----

void UIFirm::RefreshAssets(int firmID) {
  // Rebuilds the asset strip. The title opens asset shopping for the selected person. Each asset
  // becomes an item button whose tooltip adds its current sale value, and which sells on a right
  // click. m_assetRows keeps the buttons by asset ID for RefreshAssetTag.
  UIFactory* factory = m_infoGen.a_uiFactory;
  UI* ui = m_infoGen.a_ui;
  if (!ShowsFirm(firmID) || !factory || !ui || !m_assetsLayout) return;
  const float s = UIScale();
  m_assetsLayout->removeAllChildren();
  m_assetRows.clear();
  const FirmStack firm = Firm(firmID);
  std::shared_ptr<UIButton> title = factory->CreateListItem(m_assetsLayout, 0, false, "UIItemTitle", "UIIconFirmAsset",
                                                            "", engine::Vec2(-firmui_sections::kIndent * s, 0.0f));
  engine::Sprite* titleBack = title->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, title);
  factory->SetHoverTooltip(listener, titleBack, ui, Text("clickOpen"));
  listener->onMouseUp = [this, factory, titleBack, firmID](engine::EventMouse* event) {
    if (!factory->IsLeftClick(event, titleBack, true)) return;
    const std::shared_ptr<Person> person = SelectedPerson();
    if (!person) {
      Note(Text("noPersonSelected"));
      return;
    }
    UIShopping* shopping = m_infoGen.a_ui ? m_infoGen.a_ui->m_shopping : nullptr;
    if (!shopping) return;
    shopping->OpenFirmAssetShopping(person->m_objectID, firmID);
  };
  // The items start right of the section's title, clear of it.
  engine::Vec2 cursor;
  // The cursor moves past the title. The per-item x offsets below are added to it.
  factory->AdvanceLayoutCursor(cursor, title, true, true);
  const int n = static_cast<int>(firm.m_stock.m_assets.size());
  float x = 0.0f;
  for (const auto& [assetID, asset] : firm.m_stock.m_assets) {
    const long long value = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetAssetSaleValue(asset) : 0;
    const std::string extra = "\n\n@BLUE@" + Text("rightClickSell", "MONEY", Money(value)) + "@@";
    const auto [button, tipListener] =
        ui->CreateItemButton(m_assetsLayout, cursor, false, asset, engine::Vec2(x, 0.0f), extra);
    // A missing button leaves its slot to the next item, but n still counts it, so the step stays
    // the same.
    if (!button) continue;
    m_assetRows[assetID] = button;
    AddSellOnRightClick(button, kSellAsset, asset);
    x += ItemStep(n, s);
  }
}

// Updates one asset's life bar and broken icon in place. An asset that has no row, such as one
// added since the last RefreshAssets, is skipped.
void UIFirm::RefreshAssetTag(int firmID, int assetID) {
  const auto row = m_assetRows.find(assetID);
  if (!ShowsFirm(firmID) || row == m_assetRows.end() || !m_infoGen.a_ui) return;
  const AssetStack asset = Firm(firmID).m_stock.GetAsset(assetID);
  m_infoGen.a_ui->UpdateItemLifeBar(asset, true, row->second);
  m_infoGen.a_ui->AddBrokenIcon(asset, row->second);
}

// ---- Inventory ----

void UIFirm::RefreshInventorySection(int firmID) {
  // Rebuilds the inventory strip the same way as the asset strip, but it creates the buttons
  // itself. The label carries a compact count fitted under the icon, and the tip carries the ware
  // tip plus the per-unit sale price.
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!ShowsFirm(firmID) || !factory || !sheets || !m_inventoryLayout) return;
  const float s = UIScale();
  m_inventoryLayout->removeAllChildren();
  m_inventoryRows.clear();
  engine::Vec2 cursor(-firmui_sections::kIndent * s, 0.0f);
  const FirmStack firm = Firm(firmID);
  std::shared_ptr<UIButton> title =
      factory->CreateListItem(m_inventoryLayout, 0, false, "UIItemTitle", "UIIconFirmInventory", "", cursor);
  engine::Sprite* titleBack = title->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, title);
  factory->SetHoverTooltip(listener, titleBack, m_infoGen.a_ui, Text("clickOpen"));
  listener->onMouseUp = [this, factory, titleBack, firmID](engine::EventMouse* event) {
    if (!factory->IsLeftClick(event, titleBack, true)) return;
    const std::shared_ptr<Person> person = SelectedPerson();
    if (!person) {
      Note(Text("noPersonSelected"));
      return;
    }
    UIShopping* shopping = m_infoGen.a_ui ? m_infoGen.a_ui->m_shopping : nullptr;
    if (!shopping) return;
    shopping->OpenFirmInventoryShopping(person->m_objectID, firmID);
  };
  factory->AdvanceLayoutCursor(cursor, title, true, true);
  const int n = static_cast<int>(firm.m_stock.m_inventory.size());
  float x = 0.0f;
  // The stock is kept by entry; its rows are known by their ware.
  for (const auto& [key, entry] : firm.m_stock.m_inventory) {
    const int wareID = entry.a_objInfo.a_objInfoID;
    const XMLInfo ware = sheets->GetWareInfo(true, ObjInfo(wareID));
    // Made with no text, the item keeps its picture's size; the count then stands under it.
    std::shared_ptr<UIButton> button =
        factory->CreateLeftButton(m_inventoryLayout, 0, false, "UIItemActivate", RecordImage(ware, "icon"), "",
                                  cursor + engine::Vec2(x, 0.0f));
    // The count comes from the entry's amount. UpdateStockCount later rewrites it from the firm's
    // current stock.
    if (button->a_label) button->a_label->setString(StockCountText(entry.a_assetAmt));
    PlaceItemFigure(button, ItemStep(n, s));
    // Two entries of the same ware share one map slot, so only the later button gets count
    // updates.
    m_inventoryRows[wareID] = button;
    AddSellOnRightClick(button, kSellInventory, entry);
    // The per-unit price is read once at build time. The sale popup re-reads it.
    const long long perUnit = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInventorySaleValue(wareID, 1) : 0;
    const std::string tip = (m_infoGen.a_tipM ? m_infoGen.a_tipM->GetWareTip(ware) : "") + "\n\n@BLUE@" +
                            Text("rightClickSellPerUnit", "MONEY", Money(perUnit)) + "@@";
    factory->CreateTooltipListener(button->a_back, m_infoGen.a_ui, tip);
    x += ItemStep(n, s);
  }
}

// Stock changes can change floorspace and whether jobs can run, so all three parts are redone
// together. Nothing happens while the panel is hidden.
void UIFirm::RefreshInventory(int firmID) {
  if (!IsUIParentVisible()) return;
  RefreshInventorySection(firmID);
  RefreshFloorspace(firmID);
  for (const auto& [jobID, job] : Firm(firmID).m_jobs) UpdateJobRowEnabled(firmID, jobID);
}

// The entry is captured by value, so a right click sells what the row showed when it was built. A
// sale needs a selected person.
void UIFirm::AddSellOnRightClick(const std::shared_ptr<UIButton>& item, const std::string& kind,
                                 const AssetStack& entry) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !item || !item->a_back) return;
  engine::Sprite* back = item->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, item);
  listener->onMouseUp = [this, factory, back, kind, entry](engine::EventMouse* event) {
    if (factory->IsRightClick(event, back) && SelectedPerson()) SellItem(kind, entry);
  };
  // For inventory rows this re-reads the count and refits it at once, without a shake. It uses the
  // panel's current firm ID, not one passed in.
  if (kind == kSellInventory) UpdateStockCount(m_firmID, entry.a_objInfo.a_objInfoID, false);
}

// The kind picks the popup: inventory sales go by ware ID and asset sales by property ID. Any
// other kind does nothing.
void UIFirm::SellItem(const std::string& kind, const AssetStack& entry) {
  // The popups re-read the price and the item when the sale is made.
  if (kind == kSellInventory) {
    UIPopup::SellFirmInventoryOrAsk(m_infoGen, m_firmID, entry.a_objInfo.a_objInfoID);
  } else if (kind == kSellAsset) {
    UIPopup::SellFirmAssetOrAsk(m_infoGen, m_firmID, entry.a_propertyID);
  }
}

// Rewrites a ware's count from the firm's current stock and refits it. When asked to, it may shake
// the icon.
void UIFirm::UpdateStockCount(int firmID, int wareID, bool shake) {
  const auto row = m_inventoryRows.find(wareID);
  if (!ShowsFirm(firmID) || row == m_inventoryRows.end() || !row->second) return;
  const FirmStack firm = Firm(firmID);
  if (row->second->a_label) {
    row->second->a_label->setString(StockCountText(firm.m_stock.GetInventoryAmount(wareID)));
    PlaceItemFigure(row->second, ItemStep(static_cast<int>(firm.m_stock.m_inventory.size()), UIScale()));
  }
  engine::Sprite* back = row->second->a_back;
  // The shake is skipped while the icon already runs an action, so shakes never stack.
  if (!shake || !back || back->getNumberOfRunningActions() > 0 || !m_infoGen.a_randGen) return;
  // About every tenth use of a ware shakes its icon.
  if (m_infoGen.a_randGen->FrameStream().Chance(firmui_sections::kStockShakeChance)) {
    back->runAction(CreateShakeAction(0.0f, firmui_sections::kShakeSeconds, firmui_sections::kShakeDistance));
  }
}

// ---- Floorspace ----

void UIFirm::CreateFloorspaceRow(const FirmStack& firm, engine::Node* parent, const engine::Vec2& position) {
  // Both the back and the label get hover listeners, so pointing at either shows the live
  // floorspace tip. RefreshFloorspace then fills the text and colour.
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory) return;
  m_floorspaceButton = factory->CreateTextRow(parent, 1.0f, 0, false, "UIIconFloorspace", "", position, UIScale());
  const int firmID = firm.a_firmID;
  for (engine::Node* node : {static_cast<engine::Node*>(m_floorspaceButton->a_back),
                             static_cast<engine::Node*>(m_floorspaceButton->a_label)}) {
    engine::EventListenerMouse* listener = factory->CreateMouseListener(node, 0, 0, "");
    listener->onMouseMove = [this, factory, node, firmID](engine::EventMouse* event) {
      if (factory->HitTest(node, true, event->getLocationInView())) Tip(GetFloorspaceTip(firmID));
    };
  }
  RefreshFloorspace(firmID);
}

namespace firmui_sections {

// Used floorspace: every item's "floorspace" stat times its amount.
float UsedFloorspace(const CityCatalogue& catalogue, const Stockpile& stock) {
  // Example: four assets of 2.5 each and six wares of 0.5 each give 10 + 3 = 13.
  return SumObjInfoWeighted(catalogue.GetStockStatValues(stock.m_assets, "floorspace", false)) +
         SumObjInfoWeighted(catalogue.GetStockStatValues(stock.m_inventory, "floorspace", false));
}

}  // namespace firmui_sections

// Shows used/capacity with two decimals, with the capacity taken from the firm's premises. It
// marks the row red and shakes it while the stock exceeds the capacity.
void UIFirm::RefreshFloorspace(int firmID) {
  if (!ShowsFirm(firmID) || !m_floorspaceButton || !m_floorspaceButton->a_label || !m_infoGen.a_cityCatalogue) return;
  const FirmStack firm = Firm(firmID);
  const float used = firmui_sections::UsedFloorspace(*m_infoGen.a_cityCatalogue, firm.m_stock);
  // Without a real-estate manager the capacity is 0.
  const float capacity =
      m_infoGen.a_restateM ? m_infoGen.a_restateM->GetPlayerRestate(firm.a_houseStackID).a_houseFloorspace : 0.0f;
  engine::Label* label = m_floorspaceButton->a_label;
  label->setString(GroupedNumberText(used, 2) + "/" + GroupedNumberText(capacity, 2));
  // Premises without floorspace are crowded by anything at all.
  const bool crowded = capacity > 0.0f ? used / capacity > 1.0f : used > 0.0f;
  if (crowded) {
    label->setTextColor(engine::Color4B(firmui_sections::kRedLabel.r, firmui_sections::kRedLabel.g, firmui_sections::kRedLabel.b, 255));
    if (m_floorspaceButton->a_back) {
      // Each refresh while crowded queues another shake after the one-second delay.
      m_floorspaceButton->a_back->runAction(CreateShakeAction(firmui_sections::kShakeDelay, firmui_sections::kShakeSeconds, firmui_sections::kShakeDistance));
    }
  } else {
    label->setTextColor(engine::Color4B(0, 0, 0, 255));
  }
}

// Builds the tip in this order: a red stolen-items chance when above zero, a crime policy line
// when its multiplier is not 1, then the asset and inventory floorspace lists. The title always
// comes first.
std::string UIFirm::GetFloorspaceTip(int firmID) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  if (!sheets || !catalogue) return {};
  const FirmStack firm = Firm(firmID);
  const float used = firmui_sections::UsedFloorspace(*catalogue, firm.m_stock);
  const float capacity =
      m_infoGen.a_restateM ? m_infoGen.a_restateM->GetPlayerRestate(firm.a_houseStackID).a_houseFloorspace : 0.0f;
  std::string text;
  // No premises floorspace: the chance is the rules' own, computed without dividing by it.
  const float chance = m_infoGen.a_stackM ? m_infoGen.a_stackM->GetStolenItemsChance(used, capacity) : 0.0f;
  if (chance > 0.0f) {
    // The chance is shown as a percentage with two decimals. For example, 0.0345 shows as "3.45%".
    text += "@RED@" + PadTextToWidth(Text("stolenItemsChance"), FloatToString(chance * 100.0f, 2) + "%") + "@@\n\n";
  }
  const float crime = m_infoGen.a_gameData ? m_infoGen.a_gameData->GetPolicyMultiplier(kPolicyEffectCrime) : 1.0f;
  if (crime != 1.0f && m_infoGen.a_tipM) {
    text += m_infoGen.a_tipM->GetPolicyImpactTip(Text("crimeModifier"), crime) + "\n\n";
  }
  const std::vector<ObjInfo> assets = catalogue->GetStockStatValues(firm.m_stock.m_assets, "floorspace", false);
  const std::vector<ObjInfo> inventory = catalogue->GetStockStatValues(firm.m_stock.m_inventory, "floorspace", false);
  // Square metres: each item's floorspace times its amount, with two decimals.
  if (!assets.empty()) {
    text += " " + Text("assetsSpace") + "\n" +
            sheets->ObjInfoListText(assets, firmui_sections::kFloorspaceFigures, 1.0f, false, "", "  ");
  }
  if (!inventory.empty()) {
    text += " " + Text("inventorySpace") + "\n" +
            sheets->ObjInfoListText(inventory, firmui_sections::kFloorspaceFigures, 1.0f, false, "", "  ");
  }
  // The fallback shows only when there is no chance, no crime line and no items with floorspace.
  if (text.empty()) text = Text("noAssetsInventory") + "\n";
  TrimTrailingChar(text, "\n");
  return Text("stockpileSpaceTitle") + "\n\n" + text;
}

// ---- Income ----

void UIFirm::CreateIncomeRow(const FirmStack& firm, const engine::Vec2& cursor) {
  // The row is placed in the main layout, shifted left like the section titles. A click toggles
  // this firm's income statement: it closes the statement when one is open, otherwise it opens
  // one.
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory) return;
  const float s = UIScale();
  m_incomeRow = factory->CreateListItem(m_mainLayout, 0, false, "UIItemTitle", "UIIconIncomeSt", "",
                                        cursor - engine::Vec2(firmui_sections::kIndent * s, 0.0f));
  engine::Sprite* back = m_incomeRow->a_back;
  const int firmID = firm.a_firmID;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, m_incomeRow);
  listener->onMouseUp = [this, factory, back, firmID](engine::EventMouse* event) {
    if (!factory->IsLeftClick(event, back, true)) return;
    UI* ui = m_infoGen.a_ui;
    if (!ui) return;
    const bool shown = ui->GetFirmStatement(StatementOwner::Firm, firmID) != nullptr;
    DebugLogInt("IsFinStatement active", shown ? 1 : 0);
    if (shown) {
      ui->DeleteFirmStatement(StatementOwner::Firm, firmID);
    } else {
      ui->OpenFirmIncomeStatement(firmID);
    }
  };
  factory->SetHoverTooltip(listener, back, m_infoGen.a_ui, Text("incomeStatementTooltip") + "\n" + Text("clickOpen"));
  RefreshIncome(firmID);
}

// Shows this month's total income less total expenses. For example, 5000 in and 3200 out shows
// 1800.
void UIFirm::RefreshIncome(int firmID) {
  if (!ShowsFirm(firmID) || !m_incomeRow || !m_incomeRow->a_label) return;
  const IncomePeriod period = Firm(firmID).m_incomeBook.GetMonthPeriod(MonthIndex());
  m_incomeRow->a_label->setString(Money(period.totalInc - period.totalExp));
}

// ---- Usage bars ----

void UIFirm::RefreshMeasureBars(int firmID) {
  // Rebuilds the usage bars from the firm's stock usage each time.
  if (!ShowsFirm(firmID) || !m_measureLayout || !m_infoGen.a_uiInfoBuilder) return;
  m_measureLayout->removeAllChildren();
  m_infoGen.a_uiInfoBuilder->CreateMeasurementRow(m_measureLayout, engine::Vec2(), 0, firmID,
                                                  Firm(firmID).m_stock.m_usage);
}

// ---- Fit-out ----

float UIFirm::FitoutLevel(const std::map<int, int>& need, const std::map<int, int>& have) {
  // The level is the product of supplied/needed over every needed tag, so a surplus on one tag can
  // offset a shortfall on another. For example, needing A:4 and B:2 with A:2 and B:3 supplied
  // gives 0.5 × 1.5 = 0.75, which shows as 75%. A needed tag with nothing supplied makes the level
  // 0. An empty need gives 1.
  float level = 1.0f;
  for (const auto& [tag, needed] : need) {
    const auto found = have.find(tag);
    const float supplied = found == have.end() ? 0.0f : static_cast<float>(found->second);
    // A tag that asks for nothing is covered whatever there is.
    level *= needed > 0 ? supplied / static_cast<float>(needed) : 1.0f;
    level = std::min(level, firmui_sections::kFitoutCap);
  }
  return level;
}

// The back carries a fixed explanation tooltip. The label's hover shows the live per-tag tip, and
// RefreshFitout sets the figure.
void UIFirm::CreateFitoutRow(const FirmStack& firm, const engine::Vec2& position) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory) return;
  m_fitoutButton = factory->CreateTextRow(m_mainLayout, 1.0f, 0, false, "UIIconFurnishings", "", position, UIScale());
  const int firmID = firm.a_firmID;
  factory->CreateTooltipListener(m_fitoutButton->a_back, m_infoGen.a_ui, Text("firmFitoutTip"));
  engine::Label* label = m_fitoutButton->a_label;
  engine::EventListenerMouse* listener = factory->CreateMouseListener(label, 0, 0, "");
  listener->onMouseMove = [this, factory, label, firmID](engine::EventMouse* event) {
    if (factory->HitTest(label, true, event->getLocationInView())) Tip(GetFitoutTip(firmID));
  };
  RefreshFitout(firmID);
}

// The level is shown as a percentage with no decimals. Below full fit-out, the label turns red and
// the back shakes after the usual delay, once per refresh.
void UIFirm::RefreshFitout(int firmID) {
  if (!ShowsFirm(firmID) || !m_fitoutButton || !m_fitoutButton->a_label) return;
  const float level = FitoutLevel(m_infoGen.a_firmM->GetFirmFurnishing(firmID), m_infoGen.a_firmM->GetFirmPowerTags(firmID));
  engine::Label* label = m_fitoutButton->a_label;
  label->setString(FloatToString(level * 100.0f, 0) + "%");
  if (level < 1.0f) {
    label->setTextColor(engine::Color4B(firmui_sections::kRedLabel.r, firmui_sections::kRedLabel.g, firmui_sections::kRedLabel.b, 255));
    if (m_fitoutButton->a_back) {
      m_fitoutButton->a_back->runAction(CreateShakeAction(firmui_sections::kShakeDelay, firmui_sections::kShakeSeconds, firmui_sections::kShakeDistance));
    }
  } else {
    label->setTextColor(engine::Color4B(0, 0, 0, 255));
  }
}

// Lists each needed tag as supplied/needed, in red when short. The row itself shows the combined
// product of these ratios.
std::string UIFirm::GetFitoutTip(int firmID) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !m_infoGen.a_firmM) return {};
  const std::map<int, int> need = m_infoGen.a_firmM->GetFirmFurnishing(firmID);
  const std::map<int, int> have = m_infoGen.a_firmM->GetFirmPowerTags(firmID);
  std::string text = Text("firmFitoutLevelTip") + "\n\n[" + Text("firmDesiredAssets") + "]\n";
  for (const auto& [tag, needed] : need) {
    const auto found = have.find(tag);
    const int supplied = found == have.end() ? 0 : found->second;
    const std::string colour = supplied < needed ? "@RED@" : "";
    text += PadTextToWidth(" " + sheets->GetTagInfo(false, ObjInfo(tag)).GetName(),
                           colour + Text("levelAbbreviation") + " " + IntToString(supplied) + "/" +
                               IntToString(needed)) +
            "@@\n";
  }
  TrimTrailingChar(text, "\n");
  return text;
}

// ---- Confirmations ----

void UIFirm::AskToCancelContract(int firmID, int contractID) {
  // Nothing is asked when there is no UI or no free popup.
  if (UIPopup* popup = m_infoGen.a_ui ? m_infoGen.a_ui->GetFreePopup() : nullptr) {
    popup->CreateCancelContractPopup(firmID, contractID);
  }
}

