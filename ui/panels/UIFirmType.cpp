// The business type window: two tabs of business records and the click that
// gives a firm its type.
#include "ui/panels/UIFirmType.h"

#include <algorithm>

#include "actions/ActionFact.h"
#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/PanelFilterBox.h"
#include "ui/panels/PanelPlacement.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UIFirm.h"

namespace firmtypewindow {

// One tab of the window: its name, as stored in m_tabButtons and m_currentTab and passed to
// TabKind, the icon of its section title and the text key of its tooltip.
struct TabEntry {
  const char* name;
  const char* icon;
  const char* tipKey;
};
// Tab buttons are built in this order, simple first.
constexpr TabEntry kTabs[] = {
    {UIFirmType::kTabSimple, "UIIconBusinessTypeSimple", "simpleBusinesses"},
    {UIFirmType::kTabAdvanced, "UIIconBusinessTypeComplex", "advancedBusinesses"},
};

// Offsets from the root or within a layout, each multiplied by UIScale before use; kRowsAt places
// the first row inside the content layout.
const engine::Vec2 kListAt(-195.0f, -35.75f);
const engine::Vec2 kContentAt(-195.0f, -162.5f);
const engine::Vec2 kTabsAt(0.0f, -65.0f);
const engine::Vec2 kExplorerAt(338.0f, -65.0f);
const engine::Vec2 kFilterAt(195.0f, -130.0f);
const engine::Vec2 kPagerAt(195.0f, -715.0f);
const engine::Vec2 kRowsAt(0.0f, -65.0f);

}  // namespace firmtypewindow

// Without sheets the key itself comes back, so labels show their keys.
std::string UIFirmType::Text(const std::string& key) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key) : key;
}

// Builds only the frame: a background that drags the window, the two empty layouts and the close
// button. The rows come later from OpenChooseType. Without a root or a factory, nothing past the
// parent's layout is built.
void UIFirmType::CreateLayout() {
  UIParent::CreateLayout();
  if (!m_root || !m_infoGen.a_uiFactory) return;
  const float s = UIScale();
  panelplacement::PlaceInWindow(m_root, 0.85f, 0.85f);
  AddDragListeners(CreateBackground("UIBackFirmType", m_root, engine::Vec2(0.5f, 1.0f)));
  m_listLayout = panelplacement::AddLayout(m_root, firmtypewindow::kListAt * s);
  m_contentLayout = panelplacement::AddLayout(m_root, firmtypewindow::kContentAt * s);
  CreateCloseButton(true);
}

// Tab buttons are not cleared here; OpenChooseType clears them itself.
void UIFirmType::ClearLayouts() {
  if (m_contentLayout) m_contentLayout->removeAllChildren();
  if (m_listLayout) m_listLayout->removeAllChildren();
  m_typeRows.clear();
  m_shownIDs.clear();
}

// Uses the firm and tab stored last, with the filter box's current text.
void UIFirmType::RefreshTab() {
  if (m_isVisible) ShowTypeList(m_firmID, FilterText(), m_currentTab);
}

std::string UIFirmType::FilterText() const { return m_filterBox ? m_filterBox->getString() : ""; }

// The old filter box pointer is dropped because its node lived in the list layout that
// ClearLayouts just emptied. The empty tab name means no rows are shown until a tab is clicked.
void UIFirmType::OpenForFirm(int firmID) {
  SetVisible(false);
  ClearLayouts();
  m_filterBox = nullptr;
  m_firmID = 0;
  Open();
  OpenChooseType(firmID, "");
}

// Does nothing unless the window is visible, so Open must come first. The firm id stored here is
// what RefreshTab, and so the filter box, uses later.
void UIFirmType::OpenChooseType(int firmID, const std::string& tab) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!m_isVisible || !factory || !m_listLayout) return;
  const float s = UIScale();
  m_firmID = firmID;
  ClearLayouts();
  m_tabButtons.clear();
  engine::Label* title =
      factory->CreateLabel(m_listLayout, false, 0, Text("chooseBusinessTypeTitle"), engine::Vec2());
  title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  if (m_infoGen.a_ui) {
    std::shared_ptr<UIButton> explorer =
        m_infoGen.a_ui->CreateCityExplorerButton(m_listLayout, firmtypewindow::kExplorerAt * s, "TabBusiness");
    if (explorer) explorer->SetVisible(true);
  }
  m_pager = CreateScroll(m_listLayout, firmtypewindow::kPagerAt * s);
  CreateTabButtons(firmID);
  CreateFilterBox(firmtypewindow::kFilterAt * s);
  if (tab.empty()) return;
  m_currentTab = tab;
  RefreshTab();
}

// Each tab's click captures the firm id given here, not m_firmID, and lists that tab with the
// filter text at click time.
void UIFirmType::CreateTabButtons(int firmID) {
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!builder) return;
  engine::Vec2 cursor;
  for (const firmtypewindow::TabEntry& entry : firmtypewindow::kTabs) {
    auto [listener, button] = builder->CreateSectionTitle(m_listLayout, firmtypewindow::kTabsAt * UIScale(), cursor,
                                                          entry.icon, Text(entry.tipKey));
    if (!button) continue;
    const std::string name = entry.name;
    m_tabButtons[name] = button;
    engine::Node* back = button->a_back;
    listener->onMouseUp = [this, factory, back, name, firmID](engine::EventMouse* event) {
      if (!m_isVisible || !factory->IsLeftClick(event, back, true)) return;
      ShowTypeList(firmID, FilterText(), name);
      factory->ShowTabGlow(m_tabButtons, m_currentTab, "UIGlowTab");
    };
  }
}

void UIFirmType::CreateFilterBox(const engine::Vec2& position) {
  // RefreshTab is the box's callback, so the list follows the box's text.
  m_filterBox = panelfilter::CreateFilterBox(m_infoGen, this, m_listLayout, position, Text("filterDefaultText"),
                                             "filterFirmTypeDescription", [this] { RefreshTab(); });
}

// Truncates toward zero and maps 0 to kKindSimple: 0.0 gives 1 (simple), 3.9 gives 3 (advanced),
// and 2 stays 2, which neither tab matches. The result is never 0.
int UIFirmType::BusinessKind(float firmTypeStat) {
  const int kind = static_cast<int>(firmTypeStat);
  return kind == 0 ? kKindSimple : kind;
}

// Because BusinessKind never gives 0, an unknown tab's list comes out empty.
int UIFirmType::TabKind(const std::string& tab) {
  if (tab == kTabSimple) return kKindSimple;
  if (tab == kTabAdvanced) return kKindAdvanced;
  return 0;
}

// Each filtered business's record is read from the sheets only to learn its kind.
std::vector<ObjInfo> UIFirmType::GetTypeList(const std::string& filter, const std::string& tab) const {
  std::vector<ObjInfo> list;
  const CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!catalogue || !sheets) return list;
  const int wanted = TabKind(tab);
  for (const ObjInfo& business : catalogue->GetFilteredBusinesses(filter)) {
    const XMLInfo record = sheets->GetBusinessInfo(false, business);
    if (BusinessKind(record.GetStat("firmType")) == wanted) list.push_back(business);
  }
  return list;
}

// Every matching business counts toward the pager's total. ScrollNextItem lets a row be built only
// for those on the current page of kTypesPerPage (10). With no pager, no row is built.
void UIFirmType::ShowTypeList(int firmID, const std::string& filter, const std::string& tab) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!m_isVisible || !factory || !builder || !sheets || !m_contentLayout) return;
  m_currentTab = tab;
  // The list shown is always its lit tab's, however it came (a tab, the
  // filter box, a reopening that lists the tab chosen last time).
  factory->ShowTabGlow(m_tabButtons, m_currentTab, "UIGlowTab");
  const std::vector<ObjInfo> list = GetTypeList(filter, tab);
  m_contentLayout->removeAllChildren();
  m_typeRows.clear();
  m_shownIDs.clear();
  if (m_pager) {
    m_pager->ResetCounters();
    m_pager->ScrollSetItems(static_cast<int>(list.size()), kTypesPerPage, factory);
  }
  engine::Vec2 cursor = firmtypewindow::kRowsAt * UIScale();
  for (const ObjInfo& business : list) {
    if (!m_pager || !m_pager->ScrollNextItem()) continue;
    const XMLInfo record = sheets->GetBusinessInfo(false, business);
    // Only a plain name reaches the texture registry (a bad one logs and draws the blank hexagon).
    const std::string icon = ActionFact::RegistryImageName(record, "icon");
    std::shared_ptr<UIButton> row =
        factory->CreateListItem(m_contentLayout, 0, true, "UIItemActivate", icon, record.GetName(), cursor);
    const int businessID = business.a_objInfoID;
    engine::Node* back = row->a_back;
    factory->CreateButtonListener(0, row)->onMouseUp = [this, factory, back, firmID,
                                                        businessID](engine::EventMouse* event) {
      if (!m_isVisible || !factory->IsLeftClick(event, back, true)) return;
      ChooseType(firmID, businessID);
    };
    // After the loop these hold only the shown page's rows, with m_shownIDs in list order.
    m_typeRows[businessID] = row;
    m_shownIDs.push_back(businessID);
    engine::Vec2 detail;
    builder->AddBusinessTypeInfo(record, m_contentLayout, cursor, detail, true);
    factory->AdvanceLayoutCursor(cursor, row, false, true);
  }
}

// The business id is written straight onto the firm's stored record. For an unknown firm nothing
// changes, but the panels still refresh and the window still closes.
void UIFirmType::ChooseType(int firmID, int businessID) {
  FirmM* firms = m_infoGen.a_firmM;
  if (firms) {
    const auto firm = firms->m_firms.find(firmID);
    if (firm != firms->m_firms.end()) firm->second.a_businessObjInfoID = businessID;
  }
  if (UI* ui = m_infoGen.a_ui) {
    if (ui->m_firm) ui->m_firm->QueueFirmRefresh(firmID);
    if (ui->m_assets) ui->m_assets->RefreshTab();
  }
  SetVisible(false);
  ClearContent();
}
