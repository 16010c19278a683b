/*
 * Builds the panel where a firm picks its premises. OpenForFirm resets and shows the panel.
 * OpenMoving then builds a column of three tab buttons and a pager, and rebuilds the current tab
 * through a member-function pointer chosen by tab name. Each tab builder first empties the content
 * with StartTab, gathers candidates from the real-estate manager or the city catalogue, and keeps
 * those that suit the firm's business. It then sizes the pager and adds rows only for items the
 * pager accepts, recording their ids in m_shownIDs. m_firmID and m_currentTab tie refreshes and
 * tab clicks to the firm being shown.
 */
#include "ui/panels/UIMoving.h"

#include <algorithm>
#include <set>
#include <vector>

#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/HouseStack.h"
#include "finance/RestateM.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/PanelPlacement.h"
#include "ui/panels/UISearch.h"

namespace movingpanel {

// One tab button: its name is both the key in m_tabButtons and the name BuilderOf dispatches on,
// tipKey is translated for the title, and icon is the sprite name.
struct TabEntry {
  const char* name;
  const char* tipKey;
  const char* icon;
};
// The tabs are created in this order, each placed at the cursor that CreateSectionTitle advances.
constexpr TabEntry kTabs[] = {
    {UIMoving::kTabOwned, "ownedRealEstateTabTip", "UIIconRealEstateOwnedTab"},
    {UIMoving::kTabMarket, "mapRealEstateTabTip", "UIIconRealEstateAvailable"},
    {UIMoving::kTabSearch, "newRealEstateTabTip", "UIIconRealEstateSearch"},
};
// Wrap width passed to WrapText for the text shown when no candidate suits the firm.
constexpr int kWrap = 30;

}  // namespace movingpanel

// Offsets are given in unscaled units and multiplied by UIScale. The content layout sits 78 units
// below the list layout (-113.75 against -35.75), so content rows start under the tab row.
void UIMoving::CreateLayout() {
  UIParent::CreateLayout();
  if (!m_root || !m_infoGen.a_uiFactory) return;
  const float s = UIScale();
  panelplacement::PlaceInWindow(m_root, 0.5f, 0.85f);
  AddDragListeners(CreateBackground("UIBackSearch", m_root, engine::Vec2(0.5f, 1.0f)));
  m_listLayout = panelplacement::AddLayout(m_root, engine::Vec2(-162.5f, -35.75f) * s);
  m_contentLayout = panelplacement::AddLayout(m_root, engine::Vec2(-162.5f, -113.75f) * s);
  CreateCloseButton(true);
}

// Without the sheets the key itself is returned, so labels show keys instead of coming out empty.
std::string UIMoving::Text(const std::string& key) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key) : key;
}

// An unknown or empty tab name gives nullptr, and every caller checks for it, so such a tab builds
// nothing.
UIMoving::Builder UIMoving::BuilderOf(const std::string& tab) {
  if (tab == kTabOwned) return &UIMoving::RefreshOwnedProperties;
  if (tab == kTabMarket) return &UIMoving::RefreshMapProperties;
  if (tab == kTabSearch) return &UIMoving::RefreshPropertySearch;
  return nullptr;
}

// The panel is hidden and both layouts and the firm id are cleared before Open. If Open does not
// leave the panel visible, OpenMoving returns without building anything.
void UIMoving::OpenForFirm(int firmID, const std::string& tab) {
  if (!m_infoGen.a_peopleM || !m_infoGen.a_peopleM->GetSelectedPerson()) return;
  SetVisible(false);
  if (m_contentLayout) m_contentLayout->removeAllChildren();
  if (m_listLayout) m_listLayout->removeAllChildren();
  m_firmID = 0;
  Open();
  OpenMoving(firmID, tab);
}

void UIMoving::OpenMoving(int firmID, const std::string& tab) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  if (!m_isVisible || !factory || !builder || !m_listLayout) return;
  const float s = UIScale();
  // Set before the tabs are built so RefreshMovingTab and the tab builders compare against this
  // firm.
  m_firmID = firmID;
  m_contentLayout->removeAllChildren();
  m_listLayout->removeAllChildren();
  m_tabButtons.clear();
  // The pager is recreated each time because emptying the list layout removed the previous one.
  m_pager = CreateScroll(m_listLayout, engine::Vec2(162.5f, -715.0f) * s);
  engine::Vec2 cursor;
  for (const movingpanel::TabEntry& entry : movingpanel::kTabs) {
    auto [listener, button] = builder->CreateSectionTitle(m_listLayout, engine::Vec2(), cursor, entry.icon,
                                                          Text(entry.tipKey));
    const std::string name = entry.name;
    m_tabButtons[name] = button;
    engine::Node* node = button->a_back;
    // The builder's StartTab sets m_currentTab to the clicked tab before ShowTabGlow reads it, so
    // the glow follows the click. Swapping the two calls would light the previous tab.
    listener->onMouseUp = [this, factory, node, name, firmID](engine::EventMouse* event) {
      if (!m_isVisible || !factory->IsLeftClick(event, node, true)) return;
      if (const Builder build = BuilderOf(name)) (this->*build)(firmID);
      factory->ShowTabGlow(m_tabButtons, m_currentTab, "UIGlowTab");
    };
  }
  // With an empty tab the tab row exists but no content is built and m_currentTab keeps its old
  // value.
  if (tab.empty()) return;
  m_currentTab = tab;
  RefreshMovingTab(firmID);
}

// An id of 0 means whichever firm is shown. With firm 7 shown, RefreshMovingTab(3) does nothing
// and RefreshMovingTab(0) rebuilds the tab for 7.
void UIMoving::RefreshMovingTab(int firmID) {
  if (!m_isVisible || (firmID != 0 && firmID != m_firmID)) return;
  if (m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->ShowTabGlow(m_tabButtons, m_currentTab, "UIGlowTab");
  if (const Builder build = BuilderOf(m_currentTab)) (this->*build)(m_firmID);
}

// Rows, per-tab records and the empty-text label go together. m_emptyText is cleared because its
// label was removed with the content's children.
void UIMoving::StartTab(const std::string& tab) {
  if (m_contentLayout) m_contentLayout->removeAllChildren();
  m_currentTab = tab;
  m_shownProblems.clear();
  m_shownIDs.clear();
  m_emptyText = nullptr;
}

// Reset before each fill so ScrollNextItem counts from the start of the new list, paged by
// kRowsPerPage.
void UIMoving::StartPager(int count) {
  if (!m_pager) return;
  m_pager->ResetCounters();
  m_pager->ScrollSetItems(count, kRowsPerPage, m_infoGen.a_uiFactory);
}

// With no firm manager a default FirmStack is looked up; with no sheets an empty XMLInfo is
// returned.
XMLInfo UIMoving::FirmBusiness(int firmID) const {
  const FirmStack firm = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirm(firmID) : FirmStack{};
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetBusinessInfo(false, ObjInfo(firm.a_businessObjInfoID))
                               : XMLInfo{};
}

// Keeps the candidates' ids as keys. The result is empty when the catalogue or sheets are missing.
std::map<int, HouseStack> UIMoving::SuitableOf(const std::map<int, HouseStack>& candidates, int firmID) const {
  std::map<int, HouseStack> suitable;
  const CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!catalogue || !sheets) return suitable;
  const XMLInfo business = FirmBusiness(firmID);
  for (const auto& [id, property] : candidates) {
    if (catalogue->IsPropertyTypeSuitable(sheets->GetRestateInfo(false, property.a_objInfo), business)) {
      suitable[id] = property;
    }
  }
  return suitable;
}

// Preference order: the household's owned or rented properties, then sale or rent offers, then the
// search. An entry in the rented map replaces an owned entry with the same id. Without the
// real-estate manager the owned tab is chosen.
std::string UIMoving::TabToFindPremises(int firmID) const {
  const RestateM* restate = m_infoGen.a_restateM;
  if (!restate) return kTabOwned;
  std::map<int, HouseStack> held = restate->m_ownedRestates;
  for (const auto& [id, rented] : restate->m_rentedRestates) held[id] = rented;
  if (!SuitableOf(held, firmID).empty()) return kTabOwned;
  std::map<int, HouseStack> offered = restate->m_restatesForSale;
  for (const auto& [id, offer] : restate->m_restatesForRent) offered[id] = offer;
  return SuitableOf(offered, firmID).empty() ? kTabSearch : kTabMarket;
}

std::map<int, HouseStack> UIMoving::GetSuitableProperties(const std::map<int, HouseStack>& candidates,
                                                          engine::Vec2& cursor, const std::string& emptyText) {
  const std::map<int, HouseStack> suitable = SuitableOf(candidates, m_firmID);
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // The label is only made when nothing suits. The cursor is not advanced, so the label sits where
  // the first row would have been.
  if (!suitable.empty() || !m_contentLayout || !sheets) return suitable;
  const XMLInfo business = FirmBusiness(m_firmID);
  std::string text = emptyText + "\n\n[" + Text("firmSuitableProperties") + "]\n";
  // Lists each property type tag the business requires, one per line, under the translated
  // heading.
  for (const ObjInfo& type : ReadObjInfoList(business, "tags", "reqPropertyType")) {
    text += " " + sheets->GetTagInfo(true, type).GetName() + "\n";
  }
  engine::Label* label = m_infoGen.a_uiFactory->CreateTTFLabel(false, WrapText(text, movingpanel::kWrap));
  label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  label->setPosition(cursor);
  label->setScale(0.5f * UIScale());
  m_contentLayout->addChild(label);
  m_emptyText = label;
  return suitable;
}

// The checks are independent, so one property can yield several problems, for example an open firm
// and a rented property. A business occupant whose property id equals the firm's own house stack
// gets the this-firm message.
std::list<ActionProblem> UIMoving::GetMoveInProblems(int firmID, const HouseStack& property) const {
  std::list<ActionProblem> problems;
  const FirmStack firm = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirm(firmID) : FirmStack{};
  if (firm.a_openState == 1) problems.push_back(ActionProblem{Text("firmOpenCannotRelocate")});
  if (property.a_occupantState == kOccupantTenant) problems.push_back(ActionProblem{Text("propertyAlreadyRented")});
  if (property.a_occupantState == kOccupantBusiness) {
    problems.push_back(ActionProblem{Text(property.a_propertyID == firm.a_houseStackID
                                              ? "propertyAlreadyOccupiedThisFirm"
                                              : "propertyAlreadyOccupiedSomething")});
  }
  return problems;
}

// Suitability and pager size use m_firmID, while the problems and buttons use the firmID passed
// in.
void UIMoving::RefreshOwnedProperties(int firmID) {
  const RestateM* restate = m_infoGen.a_restateM;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  if (!restate || !builder || !m_contentLayout) return;
  StartTab(kTabOwned);
  std::map<int, HouseStack> candidates = restate->m_ownedRestates;
  for (const auto& [id, rented] : restate->m_rentedRestates) candidates[id] = rented;
  engine::Vec2 cursor;
  const std::map<int, HouseStack> suitable = GetSuitableProperties(candidates, cursor, Text("noSuitableProperties"));
  StartPager(static_cast<int>(suitable.size()));
  for (const auto& [id, property] : suitable) {
    // Items the pager does not take are skipped but the loop continues, so only the current page
    // gets rows and ids.
    if (!m_pager || !m_pager->ScrollNextItem()) continue;
    const XMLInfo record = m_infoGen.a_xmlSheets->GetRestateInfo(false, property.a_objInfo);
    std::list<ActionProblem> problems = GetMoveInProblems(firmID, property);
    builder->CreatePropertyRow(m_contentLayout, &cursor, false, property);
    std::shared_ptr<UIButton> button = CreateMoveInRows(firmID, record, property, problems, m_contentLayout, cursor);
    if (property.a_occupantState != kOccupantEmpty) problems.push_back(ActionProblem{Text("alreadyOccupied")});
    m_shownProblems[id] = problems;
    m_shownIDs.push_back(id);
    // The cursor only moves past rows that produced a button.
    if (button) m_infoGen.a_uiFactory->AdvanceLayoutCursor(cursor, button, false, true);
  }
}

void UIMoving::RefreshMapProperties(int firmID) {
  const RestateM* restate = m_infoGen.a_restateM;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  if (!restate || !builder || !m_contentLayout) return;
  (void)firmID;
  StartTab(kTabMarket);
  std::map<int, HouseStack> candidates = restate->m_restatesForSale;
  for (const auto& [id, offer] : restate->m_restatesForRent) candidates[id] = offer;
  engine::Vec2 cursor;
  const std::map<int, HouseStack> suitable =
      GetSuitableProperties(candidates, cursor, Text("noSuitableAvailableProperties"));
  StartPager(static_cast<int>(suitable.size()));
  const std::shared_ptr<Person> person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetSelectedPerson() : nullptr;
  for (const auto& [id, property] : suitable) {
    if (!m_pager || !m_pager->ScrollNextItem()) continue;
    // What the offer asks stands on its line, as in the search's list and a site's offers.
    const bool rent = property.a_houseType == kHouseTypeForRent;
    builder->CreateOfferPriceLabel(m_contentLayout, cursor + engine::Vec2(kOfferPriceX * UIScale(), 0.0f),
                                   rent ? property.m_currentRentPrice : property.a_buyPriceCents, rent,
                                   kOfferPriceWidth * UIScale(), builder->OfferText(property));
    builder->CreatePropertyRow(m_contentLayout, &cursor, false, property);
    m_shownIDs.push_back(id);
    // Without a selected person the offer row is still shown and recorded, just without an action
    // row.
    if (!person) continue;
    std::list<ActionProblem> problems;
    // The detail icons run along the row from its own start, not from the list's cursor.
    engine::Vec2 detail;
    // A house type that is neither for rent nor for sale gets no action row.
    if (property.a_houseType == kHouseTypeForRent) {
      builder->CreateSiteRow(person->m_objectID, &problems, m_contentLayout, &cursor, &detail,
                             property.m_currentRentPrice, property, "ActionGen", "special", "actionRent");
    } else if (property.a_houseType == kHouseTypeForSale) {
      builder->CreateSiteRow(person->m_objectID, &problems, m_contentLayout, &cursor, &detail, property.a_buyPriceCents,
                             property, "ActionGen", "special", "actionBuy");
    }
  }
}

void UIMoving::RefreshPropertySearch(int firmID) {
  const CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // Same firm check as RefreshMovingTab, since this builder is also reached directly from tab
  // clicks.
  if (!m_isVisible || (firmID != 0 && firmID != m_firmID) || !catalogue || !sheets || !m_contentLayout) return;
  StartTab(kTabSearch);
  const XMLInfo business = FirmBusiness(m_firmID);
  // A std::set, so a type offered by several sites is listed once, in ascending id order.
  std::set<int> types;
  std::vector<ObjInfo> sites = catalogue->m_siteSpawns;
  sites.insert(sites.end(), catalogue->m_siteFixed.begin(), catalogue->m_siteFixed.end());
  for (const ObjInfo& site : sites) {
    const XMLInfo record = sheets->GetAvailableData(site);
    for (const ObjInfo& type : sheets->GetObjInfoListWithGroups(record, 0, "spawn", "restate", "restateGroup")) {
      if (catalogue->IsPropertyTypeSuitable(sheets->GetRestateInfo(false, type), business)) types.insert(type.a_objInfoID);
    }
  }
  StartPager(static_cast<int>(types.size()));
  const std::shared_ptr<Person> person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetSelectedPerson() : nullptr;
  engine::Vec2 cursor;
  for (int type : types) {
    if (!m_pager || !m_pager->ScrollNextItem()) continue;
    // On this tab m_shownIDs holds property type ids, not property ids.
    m_shownIDs.push_back(type);
    // A search row needs both a selected person and the search panel; otherwise the type is
    // recorded but not drawn.
    if (person && m_infoGen.a_ui && m_infoGen.a_ui->m_search) {
      m_infoGen.a_ui->m_search->CreateRestateSearch(person->m_objectID, type, m_contentLayout, cursor);
    }
  }
}

// Returns nullptr without a selected person, builder or factory, or when CreateActionButton gives
// no button.
std::shared_ptr<UIButton> UIMoving::CreateMoveInRows(int firmID, const XMLInfo& restate, const HouseStack& property,
                                                     std::list<ActionProblem> problems, engine::Node* parent,
                                                     engine::Vec2& cursor) {
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  UIFactory* factory = m_infoGen.a_uiFactory;
  const std::shared_ptr<Person> person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetSelectedPerson() : nullptr;
  if (!person || !builder || !factory) return nullptr;
  if (property.a_occupantState != kOccupantEmpty) problems.push_back(ActionProblem{Text("alreadyOccupied")});
  ActionCheckOptions options;
  options.queuedCheck = 2;
  // The detail line runs from the row itself: its cursor starts at nothing.
  engine::Vec2 detail;
  std::shared_ptr<UIButton> button = builder->CreateActionButton(
      person->m_objectID, property.a_siteID, restate, 0, 0, &problems, parent, &cursor, &detail, property.a_propertyID,
      firmID, "ActionGen", "special", "actionMoveIn", options, "");
  if (!button) return nullptr;
  engine::Sprite* back = button->a_back;
  // The lambda captures the problem list as it stands now, so later changes to the property are
  // not reflected. With problems, a click pushes them as error notes and the panel stays open.
  // Without problems, the panel is hidden and reset the same way OpenForFirm resets it.
  factory->CreateButtonListener(0, button)->onMouseUp = [this, factory, back, problems](engine::EventMouse* event) {
    if (!factory->IsLeftClick(event, back, true)) return;
    if (!problems.empty()) {
      std::vector<std::string> texts;
      for (const ActionProblem& problem : problems) texts.push_back(problem.a_problemString);
      if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushErrorNotes(texts);
      return;
    }
    SetVisible(false);
    if (m_contentLayout) m_contentLayout->removeAllChildren();
    if (m_listLayout) m_listLayout->removeAllChildren();
    m_firmID = 0;
  };
  return button;
}
