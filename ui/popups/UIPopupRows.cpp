// The rows the decision popups share: buttons for map sites and for a firm,
// the "remove" button that takes a property or firm off the market, and the
// selection of a choice row.
#include "business/FirmM.h"
#include "core/HexGeometry.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/HouseStack.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UITooltip.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UIFirm.h"
#include "ui/popups/UIPopup.h"
#include "scene/InputM.h"
#include "world/MapM.h"

namespace popup_rows {

// The cell size of GridBelow's grid, in unscaled pixels.
constexpr float kCell = 65.0f;
// The number of columns in GridBelow's grid.
constexpr int kColumns = 6;
// Site and firm buttons are list rows: the picture, its title beside it.
constexpr float kRowHeight = 70.0f;
constexpr float kRowsAfterGap = 20.0f;  // the answers stand on the edge below
constexpr float kPopupHalfWidth = 240.0f;  // half the popup's backdrop
// The inset of the row column from the backdrop's left edge: the first column starts at -216.
constexpr float kRowMargin = 24.0f;
// Up to this many sites use one column; more use two.
constexpr int kOneColumnUpTo = 3;
constexpr int kWideTitleUnits = 18;  // a row alone on its line: 270 pixels of title
// The title width for rows in two columns.
constexpr int kNarrowTitleUnits = 9;
// The hover amount given to CreateButton for the remove button.
constexpr float kMarketHover = 0.075f;
// The point of the frame where PlaceOnFrame puts the remove button.
const engine::Vec2 kRemoveAt(0.0f, 1.0f);

}  // namespace popup_rows

void UIPopup::HoverMapButton(engine::Node* node, const std::string& tip, int tile, engine::EventMouse* event) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  // The hover counts only while the pointer is over the node.
  if (!factory || !node || !event || !factory->HitTest(node, false, event->getLocationInView())) return;
  // A tile below 0 means there is no map tile to outline.
  if (tile >= 0 && m_infoGen.a_inputM) m_infoGen.a_inputM->PointOutlineAtTile(tile);
  UI* ui = m_infoGen.a_ui;
  if (!tip.empty() && ui && ui->m_tooltip) {
    ui->m_tooltip->AttachTooltip(tip, 0.0f, 0.0f, -1, UIFactory::kTooltipWrap, node);
  }
}

// Opens the site's action layout for the selected person, and only while this popup is visible.
void UIPopup::OpenSiteForSelected(int siteID, const std::string& tab) const {
  PeopleM* people = m_infoGen.a_peopleM;
  UI* ui = m_infoGen.a_ui;
  if (!IsUIParentVisible() || !people || !ui || !ui->m_aLayout) return;
  const std::shared_ptr<Person> person = people->GetSelectedPerson();
  if (person) ui->m_aLayout->OpenActionLayout(siteID, person->m_objectID, tab);
}

void UIPopup::AddMapButton(const std::shared_ptr<UIButton>& button, int siteID, int tile, const std::string& tip,
                           const std::string& tab) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !button) return;
  // Click and hover handlers are attached to the button's listener.
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  engine::Sprite* back = button->a_back;
  listener->onMouseUp = [this, factory, back, siteID, tab](engine::EventMouse* event) {
    // The popup stays open: the player may look at several places in turn.
    if (factory->IsLeftClick(event, back, true)) OpenSiteForSelected(siteID, tab);
  };
  // Hovering outlines the tile on the map and shows the title as a tip.
  listener->onMouseMove = [this, back, tip, tile](engine::EventMouse* event) { HoverMapButton(back, tip, tile, event); };
}

// Lays cells out in a six-column grid. drop is kCell minus the last cell's y, cut to a whole
// number, and is 0 when there are no cells.
std::vector<engine::Vec2> UIPopup::GridBelow(int count, float& drop) {
  using namespace popup_rows;
  const std::vector<engine::Vec2> cells = GetGridPositions(kColumns, 1, engine::Size(kCell, kCell), count);
  drop = cells.empty() ? 0.0f : static_cast<float>(static_cast<int>(kCell - cells.back().y));
  return cells;
}

std::vector<engine::Vec2> UIPopup::SiteRowsBelow(int count, float& drop) {
  using namespace popup_rows;
  // One column for a few places, two for more; each row's middle left.
  const int columns = count <= kOneColumnUpTo ? 1 : 2;
  // -240 + 24 = -216.
  const float left = -kPopupHalfWidth + kRowMargin;
  std::vector<engine::Vec2> cells;
  for (int i = 0; i < count; ++i) {
    // Example: with 5 sites there are 2 columns, and site 4 lands at (-216, -70 × 2.5 = -175),
    // with drop 70 × 3 + 20 = 230.
    cells.emplace_back(left + static_cast<float>(i % columns) * kPopupHalfWidth,
                       -kRowHeight * (0.5f + static_cast<float>(i / columns)));
  }
  drop = count == 0 ? 0.0f : kRowHeight * static_cast<float>((count + columns - 1) / columns) + kRowsAfterGap;
  return cells;
}

// Returns null without a factory or parent; otherwise the title is fitted to titleUnits.
std::shared_ptr<UIButton> UIPopup::AddPictureRow(engine::Node* parent, const std::string& icon,
                                                 const std::string& title, const engine::Vec2& position,
                                                 int titleUnits) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !parent) return nullptr;
  std::shared_ptr<UIButton> row = factory->CreateListItem(parent, 0, false, "UIItemTitle", icon, title, position);
  factory->FitLabel(row, titleUnits, false);
  return row;
}

void UIPopup::AddSiteButtons(std::map<int, std::shared_ptr<UIButton>>& out, const std::vector<int>& siteIDs,
                             engine::Vec2& cursor, bool withHandlers, const std::string& tabName) {
  using namespace popup_rows;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // With anything missing or an empty list, nothing is added and the cursor stays where it is.
  if (!m_infoGen.a_uiFactory || !sheets || !m_infoGen.a_mapM || siteIDs.empty()) return;
  const float s = UIScale();
  float drop = 0.0f;
  const std::vector<engine::Vec2> cells = SiteRowsBelow(static_cast<int>(siteIDs.size()), drop);
  // The title width follows the same rule as the column count in SiteRowsBelow.
  const int titleUnits = siteIDs.size() <= static_cast<std::size_t>(kOneColumnUpTo) ? kWideTitleUnits : kNarrowTitleUnits;
  const MapSites& sites = m_infoGen.a_mapM->m_mapSites;
  for (std::size_t i = 0; i < siteIDs.size(); ++i) {
    const Site site = sites.GetSite(siteIDs[i]);
    const XMLInfo record = sheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID));
    // The same two-line title is also the row's hover tip.
    const std::string title = record.GetName() + "\n" + sites.GetSiteLocationName(siteIDs[i]);
    std::shared_ptr<UIButton> button = AddPictureRow(m_contentLayout, record.GetImage("icon"), title,
                                                     engine::Vec2(0.0f, cursor.y) + cells[i] * s, titleUnits);
    if (!button) continue;
    // Keyed by site ID, so a repeated ID keeps only the last row.
    out[siteIDs[i]] = button;
    if (withHandlers) AddMapButton(button, siteIDs[i], site.a_siteIntPos, title, tabName);
  }
  // The cursor drops past all rows even when some rows failed to build.
  cursor.y -= drop * s;
}

void UIPopup::AddFirmButton(int firmID, const engine::Vec2& position) {
  using namespace popup_rows;
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // The row goes into m_extraLayout, and without that layout nothing is added.
  if (!factory || !sheets || !m_extraLayout) return;
  const FirmStack firm = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirm(firmID) : FirmStack{};
  const XMLInfo business = sheets->GetBusinessInfo(false, ObjInfo(firm.a_businessObjInfoID));
  const std::string title = business.GetName() + "\n" + firm.a_firmName;
  // The row starts at the popup's left margin, at the height it is given.
  const engine::Vec2 rowAt((-kPopupHalfWidth + kRowMargin) * UIScale(), position.y);
  std::shared_ptr<UIButton> button =
      AddPictureRow(m_extraLayout, business.GetImage("icon"), title, rowAt, kWideTitleUnits);
  if (!button) return;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, button);
  engine::Sprite* back = button->a_back;
  listener->onMouseUp = [this, factory, back, firmID](engine::EventMouse* event) {
    UI* ui = m_infoGen.a_ui;
    // Opens the firm panel on a left click, only while this popup is visible.
    if (!factory->IsLeftClick(event, back, true) || !IsUIParentVisible() || !ui || !ui->m_firm) return;
    ui->m_firm->OpenFirm(firmID);
  };
  const int tile = firm.a_siteIntPos;
  listener->onMouseMove = [this, back, title, tile](engine::EventMouse* event) {
    HoverMapButton(back, title, tile, event);
  };
}

// Returns null when the factory or the button layout is missing, so callers must check.
std::shared_ptr<UIButton> UIPopup::AddMarketButton() {
  using namespace popup_rows;
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_buttonLayout) return nullptr;
  std::shared_ptr<UIButton> button = factory->CreateButton(m_buttonLayout, 0, false, false, true, false, kMarketHover,
                                                           "UIButtonTitle96x36", "", Text("remove"), engine::Vec2());
  PlaceOnFrame(button->a_back, kRemoveAt);
  return button;
}

void UIPopup::AddRemoveFromMarketButton(int kind, const HouseStack& property) {
  std::shared_ptr<UIButton> button = AddMarketButton();
  if (!button) return;
  const int propertyID = property.a_propertyID;
  // kind tells the rules which market to leave. The popup closes whether or not a manager exists,
  // and the selected person's UI is then refreshed.
  OnAnswer(button, [this, kind, propertyID] {
    if (m_infoGen.a_restateM) m_infoGen.a_restateM->RemoveFromMarket(propertyID, kind);
    ClosePopup();
    if (m_infoGen.a_ui) m_infoGen.a_ui->RefreshForSelectedPerson();
  });
  AddHoverTip(button, Text("clickToRemoveFromMarket"));
}

void UIPopup::AddRemoveFirmFromMarketButton(int firmID) {
  std::shared_ptr<UIButton> button = AddMarketButton();
  if (!button) return;
  OnAnswer(button, [this, firmID] {
    // After closing, the firm panel queues a refresh and the player firms tab refreshes if it is
    // shown.
    if (m_infoGen.a_firmM) m_infoGen.a_firmM->TakeFirmOffMarket(firmID);
    ClosePopup();
    if (UI* ui = m_infoGen.a_ui) {
      if (ui->m_firm) ui->m_firm->QueueFirmRefresh(firmID);
      if (ui->m_assets) ui->m_assets->RefreshTabIfShown("TabPlayerFirms");
    }
  });
  AddHoverTip(button, Text("clickToRemoveFromMarket"));
}

void UIPopup::AddHoverTip(const std::shared_ptr<UIButton>& button, const std::string& tip) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !button) return;
  // Every call creates a new listener on the button.
  factory->SetHoverTooltip(factory->CreateButtonListener(0, button), button->a_back, m_infoGen.a_ui, tip);
}

// The button must already be registered in m_choiceButtons under choiceKey; otherwise nothing is
// attached.
void UIPopup::AttachChoiceListeners(const std::string& choiceKey, const std::list<ActionProblem>& problems) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const auto found = m_choiceButtons.find(choiceKey);
  if (!factory || found == m_choiceButtons.end() || !found->second) return;
  engine::Sprite* back = found->second->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, found->second);
  listener->onMouseUp = [this, factory, back, choiceKey](engine::EventMouse* event) {
    // Only a fully opaque row can be selected; the glow then moves to it.
    if (!factory->IsLeftClick(event, back, true) || back->getOpacity() != 255) return;
    m_selectedChoice = choiceKey;
    factory->ShowTabGlow(m_choiceButtons, choiceKey, "UIGlowTabBlue");
    PopupRowBuilder::FitChoiceGlow(m_choiceButtons, choiceKey);
  };
  const std::string tip = ActionProblemsText(problems);
  listener->onMouseMove = [this, factory, back, tip](engine::EventMouse* event) {
    UI* ui = m_infoGen.a_ui;
    // The problem tip appears only on a greyed row, which is the case when opacity is below 255.
    if (back->getOpacity() >= 255 || !ui || !ui->m_tooltip) return;
    if (factory->HitTest(back, false, event->getLocationInView())) {
      ui->m_tooltip->AttachTooltip(tip, 0.0f, 0.0f, -1, UIFactory::kTooltipWrap, back);
    }
  };
}
