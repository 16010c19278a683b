// The shopping panel: its three states, the tag filters, the paged ware rows
// with their quantities, and what a click on a row does.
#include "ui/panels/UIShopping.h"

#include <algorithm>
#include <functional>

#include "actions/ActionFact.h"
#include "actions/ActionM.h"
#include "actions/AutoPlay.h"
#include "actions/QuestIds.h"
#include "actions/QuestM.h"
#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "business/Shopping.h"
#include "business/ShortcutStack.h"
#include "core/ActionProblemsText.h"
#include "core/DebugLog.h"
#include "core/SmallFunctions.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "scene/AudioM.h"
#include "scene/KeyMap.h"
#include "ui/framework/AnimM.h"
#include "ui/framework/UI.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/PanelPlacement.h"
#include "ui/panels/UIAutoPlay.h"
#include "ui/panels/UIPaction.h"
#include "ui/tips/TipM.h"
#include "world/GameData.h"
#include "world/MapM.h"

namespace shoppingpanel {

// Key codes of the held modifier keys.
constexpr int kShiftKeys[] = {12, 13};
constexpr int kCtrlKeys[] = {14, 15};

// Returns false when there is no key map, so a row click then counts as a plain click and queues
// the purchase.
bool AnyHeld(const KeyMap* keys, const int (&codes)[2]) {
  return keys && (keys->IsKeyHeld(codes[0]) || keys->IsKeyHeld(codes[1]));
}

}  // namespace shoppingpanel

// ---- The frame ----

void UIShopping::CreateLayout() {
  // Without a root or a factory nothing below is made, and every builder later in this file checks
  // its layout for null and does nothing.
  UIParent::CreateLayout();
  if (!m_root || !m_infoGen.a_uiFactory) return;
  const float s = UIScale();
  panelplacement::PlaceInWindow(m_root, 0.5f, 0.85f);
  AddDragListeners(CreateBackground("UIBackShopping", m_root, engine::Vec2(0.5f, 1.0f)));
  // The filters on the left, the rows with their totals and quantities, the pager below.
  if (m_background) m_background->setContentSize(engine::Size(920.0f, 760.0f));
  // The header holds the shop's faint backdrop: drawn first, it lies behind the rows.
  m_headerLayout = panelplacement::AddLayout(m_root, kHeaderLayoutAt * s);
  m_itemLayout = panelplacement::AddLayout(m_root, kItemLayoutAt * s);
  m_filterLayout = panelplacement::AddLayout(m_root, engine::Vec2(-429.0f, -32.5f) * s);
  CreateCloseButton(true);
}

void UIShopping::RefreshTab() {
  if (m_infoGen.a_peopleM) RefreshShopping(m_infoGen.a_peopleM->m_selectedPerson, m_siteID, m_firmID);
}

// The maps hold buttons and check boxes that live in the layouts just emptied, so they are cleared
// in the same step. An empty m_state also makes RefreshShopping skip every state until a new one
// is set.
void UIShopping::ClearShopping() {
  SetVisible(false);
  for (engine::ui::Layout* layout : {m_itemLayout, m_filterLayout, m_headerLayout}) {
    if (layout) layout->removeAllChildren();
  }
  m_tab.clear();
  m_state.clear();
  m_tagCheckBoxes.clear();
  m_itemButtons.clear();
  m_rows.clear();
  m_siteID = 0;
  m_firmID = 0;
  m_personID = 0;
}

// Runs once per opening, after ClearShopping has emptied the header layout, and makes a new
// m_scroll there; CreateItemRows pages its rows through that scroll.
void UIShopping::StartHeader(const std::string& text, bool backdrop) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_headerLayout) return;
  const float s = UIScale();
  std::shared_ptr<UIButton> header =
      factory->CreateListItem(m_headerLayout, 0, false, "UIActionShopping", "", text, engine::Vec2());
  factory->FitLabel(header, 32, false);
  m_scroll = CreateScroll(m_headerLayout, engine::Vec2(260.0f, -715.0f) * s);
  if (!backdrop) return;
  // A person's shop heads its rows with "Buy": the last two columns say
  // what they are beside it (a firm's long title takes that room).
  AddColumnHeadings();
  // Only the person's shop passes backdrop as true, so only it gets the column headings and the
  // mall sprite; a firm's title is longer and needs that room.
  engine::Sprite* mall =
      factory->CreateSprite(m_headerLayout, false, -1, "SiteBackdropMall", engine::Vec2(292.5f, -487.5f) * s);
  mall->setScale(0.75f * s);
  mall->setOpacity(6);
}

void UIShopping::AddColumnHeadings() {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_headerLayout) return;
  const float s = UIScale();
  // The quantity buttons stand where a buy button would: their heading says
  // they count how many, and the totals' that they are the cost of as many.
  const engine::Vec2 rows = kItemLayoutAt - kHeaderLayoutAt;
  const std::pair<const char*, float> headings[] = {{"shopTotalHeading", kTotalColumn},
                                                    {"shopAmountHeading", kQuantityColumn}};
  for (const auto& [key, column] : headings) {
    engine::Label* label = factory->CreateLabel(m_headerLayout, false, 0, Text(key),
                                                engine::Vec2((rows.x + column) * s, 0.0f));
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setScale(kHeadingScale * s);
  }
}

// The cursor is taken by value as left by the last tag box, one step below it; the hint is
// anchored at its top-left corner so it grows downward from there.
void UIShopping::AddBuyingHint(engine::Vec2 cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_filterLayout) return;
  const float s = UIScale();
  // How to keep a ware in stock, where the player looks for it: under the filters, beside the rows.
  cursor.y -= kHintGap * s;
  engine::Label* hint = factory->CreateLabel(m_filterLayout, false, 0, WrapText(Text("shopHowToBuy"), kHintWrap), cursor);
  hint->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  hint->setScale(kHintScale * s);
}

// The filters are made before the rows because CreateItemRows reads the ticked tag boxes; the
// all-wares box starts ticked, so the first list holds every ware. ShowPersonShop returns early
// unless m_isVisible holds, so it comes after Open.
void UIShopping::OpenShopping(int personID, int siteID) {
  ClearShopping();
  Open();
  m_siteID = siteID;
  m_firmID = 0;
  m_personID = personID;
  StartHeader(Text("addToCart") + ":", true);
  // The filters rebuild the list of the person the shop is open for.
  CreateTagFilters(GetShopWares(siteID), personID, siteID, 0);
  ShowPersonShop(personID, siteID);
  if (GameData* data = m_infoGen.a_gameData) {
    ++data->a_numTimesShoppingOpened;
    // The count is compared with ==, so the quest is created only on the opening that reaches
    // kOpeningsForQuest exactly, and not on any later one.
    if (data->a_numTimesShoppingOpened == kOpeningsForQuest && m_infoGen.a_questM) {
      m_infoGen.a_questM->CreateQuest(kQuestShoppingPanel, 0);
    }
  }
}

// Shared by both firm openings. The site is always 0 here, so rows and actions name only the firm.
// The asset state builds its filters from the business's asset tags and adds no buying hint; the
// inventory state goes through CreateTagFilters, which does add it.
void UIShopping::StartFirmState(int personID, int firmID, const std::string& state, const std::string& titleKey) {
  ClearShopping();
  Open();
  m_siteID = 0;
  m_firmID = firmID;
  m_personID = personID;
  m_tab = kTabBuy;
  m_state = state;
  std::string name;
  if (m_infoGen.a_firmM) {
    const auto firm = m_infoGen.a_firmM->m_firms.find(firmID);
    if (firm != m_infoGen.a_firmM->m_firms.end()) name = firm->second.a_firmName;
  }
  StartHeader(Text(titleKey) + ": " + name, false);
  const bool assets = state == kStateFirmAsset;
  if (assets) {
    std::vector<ObjInfo> tags;
    if (m_infoGen.a_cityCatalogue && m_infoGen.a_xmlSheets) {
      const XMLInfo business = m_infoGen.a_xmlSheets->GetBusinessInfo(false, ObjInfo(GetPlaceRecordID(0, firmID)));
      tags = m_infoGen.a_cityCatalogue->GetBusinessAssetTags(business);
    }
    if (m_filterLayout) m_filterLayout->removeAllChildren();
    m_tagCheckBoxes.clear();
    engine::Vec2 cursor;
    AddTagCheckBox(kAllWaresTag, personID, 0, firmID, cursor);
    // The map's operator[] inserts a null entry when AddTagCheckBox returned early, hence the null
    // check before ticking.
    if (m_tagCheckBoxes[kAllWaresTag]) m_tagCheckBoxes[kAllWaresTag]->setSelected(true);
    for (const ObjInfo& tag : tags) AddTagCheckBox(tag.a_objInfoID, personID, 0, firmID, cursor);
    ShowFirmAssetRows(personID, 0, firmID);
  } else {
    CreateTagFilters(FirmWares(firmID, false), personID, 0, firmID);
    ShowFirmInventoryRows(personID, 0, firmID);
  }
}

void UIShopping::OpenFirmAssetShopping(int personID, int firmID) {
  StartFirmState(personID, firmID, kStateFirmAsset, "purchaseAssets");
}

void UIShopping::OpenFirmInventoryShopping(int personID, int firmID) {
  StartFirmState(personID, firmID, kStateFirmInventory, "purchaseInventory");
}

// Returns an empty list without the catalogue or the sheets. True gives the firm's asset items;
// false gives its business inputs, which the inventory state sells.
std::vector<ObjInfo> UIShopping::FirmWares(int firmID, bool assets) const {
  if (!m_infoGen.a_cityCatalogue || !m_infoGen.a_xmlSheets) return {};
  const XMLInfo business = m_infoGen.a_xmlSheets->GetBusinessInfo(false, ObjInfo(GetPlaceRecordID(0, firmID)));
  return assets ? m_infoGen.a_cityCatalogue->GetBusinessAssetItems(business)
                : m_infoGen.a_cityCatalogue->GetBusinessInputs(business);
}

// Acts only while the panel is visible and for the selected person. A negative site or firm id
// stands for the stored one. m_personID is updated so that later tag clicks refresh for this
// person, while the stored site and firm stay unchanged.
void UIShopping::RefreshShopping(int personID, int siteID, int firmID) {
  if (!m_isVisible || !GetSelectedPerson(personID) || !m_infoGen.a_peopleM ||
      personID != m_infoGen.a_peopleM->m_selectedPerson) {
    return;
  }
  const int site = siteID < 0 ? m_siteID : siteID;
  const int firm = firmID < 0 ? m_firmID : firmID;
  m_personID = personID;
  // m_state holds one state at a time, so at most one of these three rebuilds runs.
  if (m_state == kStatePersonShop) ShowPersonShop(personID, site);
  if (m_state == kStateFirmAsset) ShowFirmAssetRows(personID, site, firm);
  if (m_state == kStateFirmInventory) ShowFirmInventoryRows(personID, site, firm);
}

// Person rows always carry firm 0, so each gets a default amount of 1 and the person quantity
// rules.
void UIShopping::ShowPersonShop(int personID, int siteID) {
  if (!m_isVisible) return;
  m_state = kStatePersonShop;
  m_tab = kTabBuy;
  CreateItemRows(personID, siteID, 0, GetShopWares(siteID), kActionPersonBuy);
}

void UIShopping::ShowFirmAssetRows(int personID, int siteID, int firmID) {
  m_tab = kTabBuy;
  CreateItemRows(personID, siteID, firmID, FirmWares(firmID, true), kActionFirmBuyAsset);
}

void UIShopping::ShowFirmInventoryRows(int personID, int siteID, int firmID) {
  m_tab = kTabBuy;
  CreateItemRows(personID, siteID, firmID, FirmWares(firmID, false), kActionFirmBuyInventory);
}

// ---- The rules' builder ----

std::vector<ObjInfo> UIShopping::GetShopWares(int siteID) const { return ::GetShopWares(m_infoGen, siteID); }

// These three forward to the free functions of the same names, passing the panel's m_infoGen.
int UIShopping::GetPlaceRecordID(int siteID, int firmID) const { return ::GetPlaceRecordID(m_infoGen, siteID, firmID); }

PlayerAction UIShopping::CreateBuyAction(int personID, int siteID, int wareID, int amount,
                                         std::list<ActionProblem>* problems, int firmID,
                                         const std::string& actionType) const {
  return ::CreateBuyAction(m_infoGen, personID, siteID, wareID, amount, problems, firmID, actionType);
}

// ---- Filters ----

void UIShopping::CreateTagFilters(const std::vector<ObjInfo>& wares, int personID, int siteID, int firmID) {
  // Collects each ware's tag ids once, in the order first met, so a tag shared by several wares
  // gets a single box. With no wares, only the all-wares box and the hint are made.
  if (!m_filterLayout || !m_infoGen.a_xmlSheets) return;
  m_filterLayout->removeAllChildren();
  m_tagCheckBoxes.clear();
  std::vector<int> tags;
  for (const ObjInfo& ware : wares) {
    for (const ObjInfo& tag : m_infoGen.a_xmlSheets->GetCachedObjInfoList(ware.a_objInfoID, "tags", "power")) {
      if (std::find(tags.begin(), tags.end(), tag.a_objInfoID) == tags.end()) tags.push_back(tag.a_objInfoID);
    }
  }
  engine::Vec2 cursor;
  AddTagCheckBox(kAllWaresTag, personID, siteID, firmID, cursor);
  if (m_tagCheckBoxes[kAllWaresTag]) m_tagCheckBoxes[kAllWaresTag]->setSelected(true);
  for (int tag : tags) AddTagCheckBox(tag, personID, siteID, firmID, cursor);
  AddBuyingHint(cursor);
}

void UIShopping::AddTagCheckBox(int tagID, int personID, int siteID, int firmID, engine::Vec2& cursor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_filterLayout || !m_infoGen.a_xmlSheets) return;
  const float s = UIScale();
  const std::string name = m_infoGen.a_xmlSheets->GetTagInfo(false, ObjInfo(tagID)).GetName();
  engine::Label* label = factory->CreateLabel(m_filterLayout, false, 0, name, cursor + engine::Vec2(32.5f * s, 0.0f));
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  // A long name shrinks on its line to the column's width, before the rows.
  const float halfWidth = label->getContentSize().width * UIFactory::kLabelBaseScale;
  label->setScale((halfWidth > kTagNameWidth ? kTagNameWidth / halfWidth : 1.0f) * s * UIFactory::kLabelBaseScale);
  engine::ui::CheckBox* box = factory->CreateImageCheckBox(m_filterLayout, cursor, "UICheckEmpty", "UICheckFull");
  box->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  // Every box starts unticked; the caller ticks the all-wares box afterwards.
  box->setSelected(false);
  m_tagCheckBoxes[tagID] = box;
  // One tag at a time: a box ticked clears the others; the list follows, for
  // the person it shows now (the shop follows the selected member).
  box->addEventListener([this, tagID, personID, siteID, firmID](engine::Ref*, engine::ui::CheckBox::EventType) {
    if (!m_isVisible) return;
    for (auto& [id, other] : m_tagCheckBoxes) {
      if (id != tagID && other) other->setSelected(false);
    }
    RefreshShopping(m_personID > 0 ? m_personID : personID, siteID, firmID);
  });
  // x goes back to 0 and y steps down 32.5 scaled units for each box.
  cursor = engine::Vec2(0.0f, cursor.y - 32.5f * s);
}

// ---- Rows ----

int UIShopping::DefaultFirmAmount(float defaultAmt) {
  // Clamps before the cast so a huge sheet value cannot overflow int. Fractions are dropped, and
  // anything below 1 becomes 1: 2.7 gives 2, 0.4 gives 1, and 5,000,000 gives 1,000,000.
  const int whole = static_cast<int>(std::min(defaultAmt, 1000000.0f));
  return whole > 0 ? whole : 1;
}

// Rebuilds only the rows of the current page, so m_rows and m_itemButtons hold just those wares; a
// click on a ware id not on the page finds nothing.
void UIShopping::CreateItemRows(int personID, int siteID, int firmID, const std::vector<ObjInfo>& wares,
                                const std::string& actionType) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  if (!factory || !sheets || !m_itemLayout) return;
  const float s = UIScale();
  m_itemLayout->removeAllChildren();
  m_itemButtons.clear();
  m_rows.clear();
  std::vector<ObjInfo> selected;
  bool all = false;
  // Any ticked box adds its tag to the selection. The all-wares box sets all instead, and then
  // every ware is listed whatever else is ticked.
  for (const auto& [tag, box] : m_tagCheckBoxes) {
    if (!box || !box->isSelected()) continue;
    if (tag == kAllWaresTag) all = true;
    selected.push_back(ObjInfo(tag));
  }
  std::vector<ObjInfo> listed;
  for (const ObjInfo& ware : wares) {
    if (all || !ObjInfosWithIDs(selected, sheets->GetCachedObjInfoList(ware.a_objInfoID, "tags", "power")).empty()) {
      listed.push_back(ware);
    }
  }
  // The row's site comes from the map's site record, not from the argument, so it is 0 for a
  // firm's rows and when there is no map manager.
  const Site site = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetSite(siteID) : Site{};
  if (m_scroll) {
    m_scroll->ResetCounters();
    // The counters are reset before each rebuild; ScrollNextItem then returns false for the wares
    // before and after the current page, and those are skipped.
    m_scroll->ScrollSetItems(static_cast<int>(listed.size()), kRowsPerPage, factory);
  }
  engine::Vec2 cursor;
  for (const ObjInfo& ware : listed) {
    if (m_scroll && !m_scroll->ScrollNextItem()) continue;
    const XMLInfo record = sheets->GetWareInfo(false, ware);
    Row row;
    row.personID = personID;
    row.siteID = site.a_siteID;
    row.firmID = firmID;
    row.actionType = actionType;
    row.wareID = ware.a_objInfoID;
    row.icon = ActionFact::RegistryImageName(record, "icon");
    // The sheet's price keeps its sign through inflation: negative, money paid.
    const long long base = static_cast<long long>(record.GetFloat("shop", "money"));
    row.unitMoney = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedPrice(record, base) : base;
    // Firm rows start at the sheet's default amount and person rows at 1; NextQuantity cycles
    // around this default.
    row.defaultAmount = firmID > 0 ? DefaultFirmAmount(record.GetFloat("shop", "defaultAmt")) : 1;
    row.quantity = row.defaultAmount;
    // The name sits above the row's middle, the strip of its details below it.
    row.rowButton = factory->CreateListItem(m_itemLayout, 0, true, "UIItemBlank", row.icon, record.GetName(), cursor);
    // Twelve rows fit above the pager.
    row.rowButton->SetScale(kRowScale, s);
    PlaceNameBesideBack(row.rowButton, cursor);
    factory->FitLabel(row.rowButton, kNameWidthUnits, false);
    m_itemButtons[row.wareID] = row.rowButton;
    const engine::Vec2 rowAt = cursor;
    // The detail icons run along under the row's name, from the row's own position.
    engine::Vec2 details;
    if (builder) builder->AddShopItemInfo(personID, firmID, m_itemLayout, rowAt, details, ware);
    row.quantityButton = factory->CreateLeftButton(m_itemLayout, 0, false, "UIButtonTitle72x36", "",
                                                   "x" + std::to_string(row.quantity),
                                                   rowAt + engine::Vec2(kQuantityColumn * s, 0.0f));
    row.totalRow =
        factory->CreateListItem(m_itemLayout, 0, false, "", "", "", rowAt + engine::Vec2(kTotalColumn * s, 0.0f));
    if (row.totalRow->a_label) factory->CreateTooltipListener(row.totalRow->a_label, m_infoGen.a_ui, Text("itemTotalCost"));
    SetTotalCostLabel(row.totalRow, static_cast<long long>(row.quantity) * row.unitMoney);
    FitNameBeforeTotal(row.rowButton, row.totalRow);
    // The action is built for one unit only, to find its problems and feed the tooltip.
    // QueuePurchase builds it again with the real quantity when the row is clicked.
    row.action = CreateBuyAction(personID, site.a_siteID, row.wareID, 1, &row.problems, firmID, actionType);
    // A row with problems at build time starts disabled; a later quantity click resets this from
    // affordability alone.
    factory->SetNodeEnabled(row.rowButton->a_back, row.problems.empty());
    factory->CreateButtonTooltipListener(row.rowButton, m_infoGen.a_ui, RowTooltip(row));
    // Captures the ware id rather than the row, because the row is moved into m_rows below and
    // m_rows is rebuilt on every page; the click looks it up again.
    const int wareID = row.wareID;
    OnLeftRelease(row.rowButton->a_back, [this, wareID]() { OnItemClick(wareID); });
    engine::Sprite* quantityBack = row.quantityButton->a_back;
    factory->CreateButtonTooltipListener(row.quantityButton, m_infoGen.a_ui,
                                         Text(firmID > 0 ? "shopQuantityTipFirm" : "shopQuantityTip"));
    factory->CreateMouseListener(quantityBack, 0, 0, "")->onMouseUp = [this, factory, quantityBack,
                                                                        wareID](engine::EventMouse* event) {
      if (!m_isVisible) return;
      // A left click raises the quantity and a right click lowers it, each by the rules of
      // NextQuantity.
      if (factory->IsLeftClick(event, quantityBack, true)) {
        OnQuantityClick(wareID, true);
      } else if (factory->IsRightClick(event, quantityBack)) {
        OnQuantityClick(wareID, false);
      }
    };
    factory->AdvanceLayoutCursor(cursor, row.rowButton, false, true);
    m_rows[wareID] = std::move(row);
  }
}

void UIShopping::PlaceNameBesideBack(const std::shared_ptr<UIButton>& row, const engine::Vec2& at) const {
  if (!row || !row->a_back || !row->a_label) return;
  // The back was made at full size: the name follows it in to its scaled edge,
  // where the detail strip starts too, and ends before the total.
  const float backWidth = row->a_back->getContentSize().width * row->a_back->getScale();
  row->a_label->setPosition(at + engine::Vec2(backWidth + kNameGap * UIScale(), 0.0f));
}

void UIShopping::FitNameBeforeTotal(const std::shared_ptr<UIButton>& row,
                                    const std::shared_ptr<UIButton>& total) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !row || !row->a_label || !total || !total->a_label) return;
  const float s = UIScale();
  // The total's left end stays put as its figure changes; the name ends a
  // column's gap before it, or it reads as one word with the figure
  // ("ledgers-306.55 mk").
  const float totalLeft = framefit::BoxIn(total->a_label, total->a_label->getParent()).getMinX();
  factory->ShrinkLabelToWidth(row->a_label, totalLeft - kColumnGap * s - row->a_label->getPositionX());
}

// Holds the problems first, then the ware's tip, a divider and the action's cost for one unit. The
// two blue lines describe the Ctrl and Shift clicks that OnItemClick handles. Without the tip
// manager or the sheets, only the problems and those two lines remain.
std::string UIShopping::RowTooltip(const Row& row) const {
  std::string tip = ActionProblemsText(row.problems);
  if (m_infoGen.a_tipM && m_infoGen.a_xmlSheets) {
    tip += m_infoGen.a_tipM->GetWareTip(m_infoGen.a_xmlSheets->GetWareInfo(false, ObjInfo(row.wareID)));
    tip += "\n------------\n";
    tip += m_infoGen.a_tipM->GetActionTip(row.action, row.action.a_actionObjInfoID, row.unitMoney, 1.0f, row.problems,
                                          Text("itemCostPerUnit"));
  }
  tip += "\n\n@BLUE@" + Text("ctrlClickShortcut") + "@@";
  tip += "\n@BLUE@" + Text("shiftClickAutoAction") + "@@";
  return tip;
}

void UIShopping::SetTotalCostLabel(const std::shared_ptr<UIButton>& totalRow, long long cents) {
  if (!totalRow || !totalRow->a_label) return;
  // Without game data the raw cents are shown as they are.
  const std::string text = m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(cents, true, false)
                                                : std::to_string(cents);
  totalRow->a_label->setString(text);
  // A firm's totals run long: the label shrinks only past the room before
  // the quantity button, which stands a column on from the total's row.
  const float s = UIScale();
  engine::Label* label = totalRow->a_label;
  const float buttonLeft = totalRow->a_back ? totalRow->a_back->getPositionX() + (kQuantityColumn - kTotalColumn) * s
                                            : label->getPositionX() + (kQuantityColumn - kTotalColumn) * s;
  // The room is worked out in unscaled units so it can be compared with halfWidth. A scale of 0
  // gives no room, which turns off the shrink.
  const float room = s > 0.0f ? (buttonLeft - kTotalGap * s - label->getPositionX()) / s : 0.0f;
  const float halfWidth = label->getContentSize().width * UIFactory::kLabelBaseScale;
  const float fitted = (halfWidth > room && room > 0.0f ? room / halfWidth : 1.0f) * s * UIFactory::kLabelBaseScale;
  // Never past reading: a sum too long for its room rather runs nearer the button.
  label->setScale(std::max(fitted, std::min(s * UIFactory::kLabelBaseScale, UIFactory::ReadableScale(*label))));
}

void UIShopping::UpdateRowAffordability(long long unitMoney, int quantity,
                                        const std::shared_ptr<UIButton>& rowButton) {
  if (!rowButton || !m_infoGen.a_uiFactory || !m_infoGen.a_pfm) return;
  // The money of a purchase is negative; the cost to afford is positive.
  const long long cost = -(static_cast<long long>(quantity) * unitMoney);
  std::list<ActionProblem> problems;
  m_infoGen.a_uiFactory->SetNodeEnabled(rowButton->a_back, m_infoGen.a_pfm->CanAfford(cost, problems, 0, ""));
}

// Person rows wrap between 1 and kMostPersonQuantity: a left click on the most gives 1, and a
// right click on 1 gives the most. Firm rows step by factors of 5 between d and 25d: with d=4,
// left clicks go 4, 20, 100, then back to 4; right clicks go 4, 100, 20, 4. The arithmetic is done
// in long long so that 5n cannot overflow, and the top wrap is capped at 1,000,000,000.
int UIShopping::NextQuantity(int quantity, int defaultAmount, bool forFirm, bool leftClick) {
  const long long n = quantity;
  const long long d = std::max(defaultAmount, 1);
  if (!forFirm) {
    if (leftClick) return n + 1 > kMostPersonQuantity ? 1 : static_cast<int>(n + 1);
    return n - 1 <= 0 ? kMostPersonQuantity : static_cast<int>(n - 1);
  }
  if (leftClick) return 5 * n <= 25 * d ? static_cast<int>(5 * n) : static_cast<int>(d);
  return n / 5 >= d ? static_cast<int>(n / 5) : static_cast<int>(std::min<long long>(25 * d, 1000000000));
}

// A ware not on the current page is ignored. Otherwise the label, the total and the row's enabled
// state are all updated from the new quantity.
void UIShopping::OnQuantityClick(int wareID, bool leftClick) {
  const auto found = m_rows.find(wareID);
  if (found == m_rows.end()) return;
  Row& row = found->second;
  row.quantity = NextQuantity(row.quantity, row.defaultAmount, row.firmID > 0, leftClick);
  if (row.quantityButton && row.quantityButton->a_label) {
    row.quantityButton->a_label->setString("x" + std::to_string(row.quantity));
  }
  SetTotalCostLabel(row.totalRow, static_cast<long long>(row.quantity) * row.unitMoney);
  UpdateRowAffordability(row.unitMoney, row.quantity, row.rowButton);
  if (m_infoGen.a_audioM) m_infoGen.a_audioM->PlayUISound("sfxClick");
}

// ---- Clicks on a row ----

UIShopping::ClickKind UIShopping::ClickKindOf(bool ctrlHeld, bool shiftHeld) {
  // Ctrl is checked first, so Ctrl+Shift makes a shortcut.
  if (ctrlHeld) return ClickKind::Shortcut;
  if (shiftHeld) return ClickKind::AutoPlay;
  return ClickKind::Queue;
}

void UIShopping::OnItemClick(int wareID) {
  const auto found = m_rows.find(wareID);
  if (found == m_rows.end()) return;
  const Row& row = found->second;
  const KeyMap* keys = m_infoGen.a_keyMap;
  switch (ClickKindOf(shoppingpanel::AnyHeld(keys, shoppingpanel::kCtrlKeys),
                      shoppingpanel::AnyHeld(keys, shoppingpanel::kShiftKeys))) {
    case ClickKind::Shortcut:
      MakeShortcut(row);
      break;
    case ClickKind::AutoPlay:
      MakeAutoCandidate(row);
      break;
    case ClickKind::Queue:
      QueuePurchase(row);
      break;
  }
}

// The shortcut is for the person the row was built for, under a new id from the finance manager,
// in that person's shortcut map. The quick sites are rebuilt before GetQuickBuyPixPos is asked, so
// the icon can fly to the new shortcut's slot.
void UIShopping::MakeShortcut(const Row& row) {
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(row.personID, false) : nullptr;
  if (!person || !m_infoGen.a_pfm) return;
  ShortcutStack shortcut;
  shortcut.a_shortcutID = m_infoGen.a_pfm->GetNextValidFinID();
  shortcut.a_shortcutSiteID = row.siteID;
  shortcut.a_shortcutActionType = row.actionType;
  shortcut.a_shortcutItemObjInfoID = row.wareID;
  shortcut.a_shortcutAmt = row.quantity;
  shortcut.a_shortcutFirmID = row.firmID;
  person->m_shortcuts[shortcut.a_shortcutID] = shortcut;
  UI* ui = m_infoGen.a_ui;
  UIPaction* paction = ui && ui->m_dash ? ui->m_dash->GetPaction(row.personID) : nullptr;
  if (paction) {
    paction->CreateQuickSites();
    if (m_infoGen.a_animM && row.rowButton && row.rowButton->a_back) {
      const engine::Vec2 start = row.rowButton->a_back->convertToWorldSpace(engine::Vec2());
      m_infoGen.a_animM->FlyIconTo(start, paction->GetQuickBuyPixPos(shortcut.a_shortcutID), row.icon,
                                   engine::Vec2(0.5f, 0.5f), 0.5f);
    }
  }
  if (m_infoGen.a_audioM) m_infoGen.a_audioM->PlayUISound("sfxClick");
}

void UIShopping::MakeAutoCandidate(const Row& row) {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !people->GetPerson(row.personID, false) || !people->m_autoPlay || !m_infoGen.a_xmlSheets) return;
  // The buy action id comes from the place record's purchases, for the row's site or firm.
  const XMLInfo place = m_infoGen.a_xmlSheets->GetAvailableData(ObjInfo(GetPlaceRecordID(row.siteID, row.firmID)));
  const int buyActionID = place.GetObjInfo("purchases", "actionBuy").a_objInfoID;
  bool existed = false;
  AutoStack candidate = people->m_autoPlay->CreateAutoStack(kShoppingCandidateKind, row.personID, row.siteID,
                                                            buyActionID, row.wareID, 0, row.firmID, existed);
  candidate.a_autoItemObjInfoID = row.wareID;
  candidate.a_autoItemAmt = row.quantity;
  candidate.a_autoItemActionType = row.actionType;
  // A new candidate gets priority 1 and flies its number to the queue; one that already existed
  // keeps its priority, and the top dash shows a note instead.
  const int priority = existed ? candidate.a_priority : 1;
  people->m_autoPlay->AddAutoStack(row.personID, priority, candidate);
  UI* ui = m_infoGen.a_ui;
  if (!existed) {
    if (m_infoGen.a_animM && m_infoGen.a_uiInfoBuilder && row.rowButton && row.rowButton->a_back) {
      m_infoGen.a_animM->FlySiteToQueue(row.rowButton->a_back->convertToWorldSpace(engine::Vec2()), row.personID,
                                        m_infoGen.a_uiInfoBuilder->GetNumberSprite(priority), engine::Vec2(0.5f, 0.5f));
    }
  } else if (ui && ui->m_topDash) {
    ui->m_topDash->PushNote(2, Text("autoShoppingError"), "", "");
  }
  // The auto-play window is refreshed only while it is shown.
  if (ui && ui->m_autoPlay && ui->m_autoPlay->IsUIParentVisible()) ui->m_autoPlay->RefreshAutoPlay(row.personID);
}

void UIShopping::QueuePurchase(const Row& row) {
  PeopleM* people = m_infoGen.a_peopleM;
  // Queues for the person selected now, which may not be the person the row was built for.
  const std::shared_ptr<Person> person = people ? people->GetSelectedPerson() : nullptr;
  if (!person) return;
  const int personID = person->m_objectID;
  // Decided now: the cash and the queue may have changed since the row was built.
  std::list<ActionProblem> problems;
  PlayerAction action =
      CreateBuyAction(personID, row.siteID, row.wareID, row.quantity, &problems, row.firmID, row.actionType);
  UI* ui = m_infoGen.a_ui;
  // With any problem nothing is queued; each problem's text goes to the top dash as an error note.
  if (!problems.empty()) {
    std::vector<std::string> texts;
    for (const ActionProblem& problem : problems) texts.push_back(problem.a_problemString);
    if (ui && ui->m_topDash) ui->m_topDash->PushErrorNotes(texts);
    return;
  }
  // The amount is set again on the action after the build, to the row's quantity.
  action.a_actionAmt = row.quantity;
  DebugLogInt("Button clicked, adding action to person", personID);
  person->m_actionM.AddAction(action, true);
  if (m_infoGen.a_animM && row.rowButton) {
    m_infoGen.a_animM->FlyActionToQueue(row.rowButton->a_back, personID, action.a_secondImage,
                                        engine::Vec2(0.5f, 0.5f));
  }
  // The quest event carries the ware id of the row clicked.
  if (ui) ui->SetPendingAction(action);
  if (m_infoGen.a_questM) m_infoGen.a_questM->QuestEvent("QUESTCLICKSHOPPINGITEM", row.wareID);
}

// ---- Helpers ----

void UIShopping::OnLeftRelease(engine::Node* node, std::function<void()> action) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !node) return;
  factory->CreateMouseListener(node, 0, 0, "")->onMouseUp = [this, factory, node, action](engine::EventMouse* event) {
    if (m_isVisible && factory->IsLeftClick(event, node, true)) action();
  };
}

std::string UIShopping::Text(const std::string& key) const {
  // Without the sheets the key itself is shown as the text.
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key) : key;
}
