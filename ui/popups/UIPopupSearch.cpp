// What a finished search found (sites, properties, jobs), and the question of
// who moves into a property the player picked.
#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "business/JobStack.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/HouseStack.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UI.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIMoving.h"
#include "ui/popups/UIPopup.h"
#include "world/MapM.h"

// The makers of the popups built here, by the names they open them under.
const PopupMaker kMoveIn{"CreateMoveInPopup"};

namespace popup_search {

// Unscaled gap between the bottom of the move-in question and the first row; CreateMoveInPopup
// subtracts it, times s, from the text cursor's y.
constexpr float kRowsBelowText = 16.0f;
// The sum is -183.5; title rows then sit kTitleShift further left, at -216, before scaling.
constexpr float kRowsLeft = -240.0f + 24.0f + 32.5f;  // the popup's left margin, before the rows' own shift left
// How far left of the rows cursor each title row (the home or a firm) is drawn, so titles start
// left of the rows beneath them.
constexpr float kTitleShift = 32.5f;
// Unscaled distance from the last row down to the "nothing can move in" message.
constexpr float kNobodyGap = 32.5f;
// Width handed to WrapText for that message.
constexpr int kNobodyWrap = 40;
// Hover value handed to CreateButton for every find's icon.
constexpr float kIconHover = 0.075f;
// Where BuildFinds puts its close button.
const engine::Vec2 kBottomMiddle(0.0f, 1.0f);
// Values of a_houseType checked in CreateFoundPropertiesPopup: a rent offer adds rent and lease
// length to the tip, a sale offer adds the buy price, and any other type adds neither.
constexpr int kHouseTypeRentOffer = 1;
constexpr int kHouseTypeSaleOffer = 3;

}  // namespace popup_search

// ---- Search results ----

UIPopup::Find UIPopup::FindAtSite(int siteID, const XMLInfo& record) const {
  // Fills the parts of a Find shared by every kind of search: the site, the icon from the record's
  // "icon" image, and the site's map tile; the tip is left to the caller.
  Find find;
  find.siteID = siteID;
  find.icon = record.GetImage("icon");
  // Without a map manager the tile keeps the Find's default.
  if (m_infoGen.a_mapM) find.tile = m_infoGen.a_mapM->m_mapSites.GetSite(siteID).a_siteIntPos;
  return find;
}

// Opens a popup with no id, writes the title, lays one icon button per find on a grid below it,
// and ties each to its site on the map with its tip and tab; then it sizes the backdrop and adds
// the close button.
void UIPopup::BuildFinds(const std::vector<Find>& finds, const std::string& title, const std::string& tab) {
  using namespace popup_search;
  OpenPopup("sfxNotifyAlert1", "", engine::Vec2());
  UIFactory* factory = m_infoGen.a_uiFactory;
  const float s = UIScale();
  engine::Vec2 cursor;
  AddPopupText(cursor, false, title);
  float drop = 0.0f;
  // GridBelow returns one unscaled offset per find and writes the grid's unscaled height into
  // drop; both are multiplied by s below, and cells needs at least finds.size() entries for the
  // loop's indexing.
  const std::vector<engine::Vec2> cells = GridBelow(static_cast<int>(finds.size()), drop);
  // With no factory no buttons are made, but the cursor still drops by the grid's height.
  for (std::size_t i = 0; factory && i < finds.size(); ++i) {
    std::shared_ptr<UIButton> button = factory->CreateButton(m_contentLayout, 0, false, false, true, false, kIconHover,
                                                             "UIItemTitle", finds[i].icon, "", cursor + cells[i] * s);
    // AddMapButton links the button to the site and tile and shows the find's tip on hover.
    AddMapButton(button, finds[i].siteID, finds[i].tile, finds[i].tip, tab);
  }
  // Moves the cursor below the grid so FitBackdrop encloses the buttons as well as the title.
  cursor.y -= drop * s;
  FitBackdrop(cursor);
  AddPopupCloseButton(Text("close"), kBottomMiddle);
}

// One find per site: icon and name from the site record, the street from the map, and the site's
// own position as its tile.
void UIPopup::CreateFoundSitesPopup(const std::vector<Site>& sites, const std::string& title) {
  std::vector<Find> finds;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  for (const Site& site : sites) {
    // Without sheets the record is empty, so icon and name come out empty.
    const XMLInfo record = sheets ? sheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID)) : XMLInfo();
    Find find = FindAtSite(site.a_siteID, record);
    // Overrides the tile FindAtSite gave with the site's stored position, so the tile is set even
    // without a map manager.
    find.tile = site.a_siteIntPos;
    const std::string street = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetSiteLocationName(site.a_siteID) : "";
    find.tip = record.GetName() + "\n" + street;
    finds.push_back(find);
  }
  // Site results open with no tab.
  BuildFinds(finds, title, "");
}

void UIPopup::CreateFoundPropertiesPopup(const std::vector<HouseStack>& offers, const std::string& title,
                                         const std::string& tab) {
  using namespace popup_search;
  std::vector<Find> finds;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  for (const HouseStack& house : offers) {
    const XMLInfo record = sheets ? sheets->GetRestateInfo(false, house.a_objInfo) : XMLInfo();
    Find find = FindAtSite(house.a_siteID, record);
    // Offers of one kind differ by their size, and so do their prices.
    const UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
    // The second line is the builder's offer text, or the bare address when there is no builder.
    find.tip = record.GetName() + "\n" + (builder ? builder->OfferText(house) : house.houseAddress);
    // For example, a rent offer at 120000 cents with a 12-month maximum lease adds a rent line
    // with Money(120000) and a lease line ending in 12.
    if (house.a_houseType == kHouseTypeRentOffer) {
      find.tip += "\n" + Text("rentTitle") + ": " + Money(house.m_currentRentPrice) + "\n" + Text("leaseLengthTitle") +
                  ": " + IntToString(house.a_leaseMonthsMax);
    } else if (house.a_houseType == kHouseTypeSaleOffer) {
      find.tip += "\n" + Text("buyTitle") + ": " + Money(house.a_buyPriceCents);
    }
    finds.push_back(find);
  }
  BuildFinds(finds, title, tab);
}

// Each job's tip is its name, its street, and the work-time title for its job type followed by the
// formatted hours.
void UIPopup::CreateFoundJobsPopup(const std::vector<JobStack>& jobs, const std::string& title,
                                   const std::string& tab) {
  std::vector<Find> finds;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  for (const JobStack& job : jobs) {
    const XMLInfo record = sheets ? sheets->GetJobInfo(false, ObjInfo(job.a_jobInfoID)) : XMLInfo();
    Find find = FindAtSite(job.a_jobSiteID, record);
    const std::string street =
        m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetSiteLocationName(job.a_jobSiteID) : "";
    // Allowed and overtime hours are added before formatting: 40 allowed and 8 overtime are shown
    // as FormatDuration(48); without sheets the hours part is empty.
    const std::string hours = sheets ? sheets->FormatDuration(job.a_jobHoursAllowed + job.a_jobHoursOvertime, false) : "";
    find.tip = record.GetName() + "\n" + street + "\n" + (builder ? builder->GetWorkTimeTitle(job.a_jobType) : "") +
               ": " + hours;
    finds.push_back(find);
  }
  BuildFinds(finds, title, tab);
}

// ---- Who moves in ----

void UIPopup::CreateMoveInPopup(int personID, const HouseStack& house) {
  using namespace popup_search;
  // The decision's id is built from the property, so each property gets its own move-in question.
  OpenDecision("sfxNotifyAlert1", kMoveIn.Id(house.a_propertyID));
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  const float s = UIScale();
  engine::Vec2 text;
  AddPopupText(text, false, Text("moveInQuestion"));
  // The rows hang from the popup's left margin, their first right below the text.
  engine::Vec2 rows(kRowsLeft * s, text.y - kRowsBelowText * s);
  if (!factory || !sheets || !builder) return;
  const XMLInfo property = sheets->GetRestateInfo(true, house.a_objInfo);
  // The property's row comes first and advances rows, so the choices hang below it.
  builder->CreatePropertyRow(m_contentLayout, &rows, false, house);
  bool someone = false;
  // A property whose "home" section is enabled offers this person one move-in action; any other
  // property lists the closed firms that suit it.
  if (property.GetFloat("home", "enable") != 0.0f) {
    someone = true;
    std::shared_ptr<UIButton> title = factory->CreateTextRow(m_contentLayout, 1.0f, 0, false, "UIIconRealEstateHome",
                                                             Text("home"), rows - engine::Vec2(kTitleShift * s, 0.0f), s);
    factory->AdvanceLayoutCursor(rows, title, false, true);
    ActionCheckOptions options;
    options.queuedCheck = 2;
    engine::Vec2 detail;
    std::list<ActionProblem> problems;
    // The button gets the person, site, property record and property id; it may come back null,
    // and then no listener is made, rows does not advance, and only the home title shows.
    std::shared_ptr<UIButton> moveIn =
        builder->CreateActionButton(personID, house.a_siteID, property, house.a_propertyID, 0, &problems,
                                    m_contentLayout, &rows, &detail, 0, 0, "ActionGen", "special", "actionMoveIn",
                                    options, "");
    if (moveIn) {
      // The button queues the move (or says why not) and the popup closes either way.
      engine::EventListenerMouse* listener = factory->CreateButtonListener(0, moveIn);
      engine::Sprite* back = moveIn->a_back;
      listener->onMouseUp = [this, factory, back](engine::EventMouse* event) {
        if (factory->IsLeftClick(event, back, true)) ClosePopup();
      };
      // The hover highlights the house's tile, or -1 when there is no map manager.
      const int tile = m_infoGen.a_mapM ? m_infoGen.a_mapM->m_mapSites.GetSite(house.a_siteID).a_siteIntPos : -1;
      listener->onMouseMove = [this, back, tile](engine::EventMouse* event) { HoverMapButton(back, "", tile, event); };
      factory->AdvanceLayoutCursor(rows, moveIn, false, true);
    }
  } else {
    // True when at least one closed firm suits the property.
    someone = AddFirmMoveInRows(house, property, rows);
  }
  if (!someone) {
    std::string message = Text("nothingCanMoveIn");
    const FirmM* firms = m_infoGen.a_firmM;
    // The hint to close a business is added only when some firm is still open: 3 firms with 1
    // closed add it, 2 firms with 2 closed do not.
    if (firms && firms->m_firms.size() > firms->GetClosedFirmIDs().size()) message += " " + Text("closeBusinessToMove");
    // Below the property's row, across the popup.
    const engine::Vec2 below(0.0f, rows.y - kNobodyGap * s);
    engine::Label* label = factory->CreateLabel(m_contentLayout, false, 0, WrapText(message, kNobodyWrap), below);
    // Anchored at its top middle, the label hangs down from below, centred across the popup.
    label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    // Lowers rows.y from the label's top by half its scaled height; FitBackdrop then takes that as
    // the bottom.
    rows.y = below.y - label->getContentSize().height * s * 0.5f;
  }
  // Only rows.y is used, so the backdrop reaches down to the last row or to the message.
  engine::Vec2 bottom(0.0f, rows.y);
  FitBackdrop(bottom);
  AddPopupCloseButton(Text("close"), kRight);
}

// For each closed firm whose business suits the property, adds a title row with the firm's icon
// and name and then the moving panel's move-in rows; returns whether any firm suited, and returns
// false at once when the factory, sheets, firm manager or catalogue is missing.
bool UIPopup::AddFirmMoveInRows(const HouseStack& house, const XMLInfo& property, engine::Vec2& rows) {
  using namespace popup_search;
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const FirmM* firms = m_infoGen.a_firmM;
  const CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  if (!factory || !sheets || !firms || !catalogue) return false;
  UIMoving* moving = m_infoGen.a_ui ? m_infoGen.a_ui->m_moving : nullptr;
  const float s = UIScale();
  bool someone = false;
  for (int firmID : firms->GetClosedFirmIDs()) {
    const auto found = firms->m_firms.find(firmID);
    // Skips ids missing from the firm map and firms with no business record id.
    if (found == firms->m_firms.end() || found->second.a_businessObjInfoID <= 0) continue;
    const XMLInfo business = sheets->GetBusinessInfo(false, ObjInfo(found->second.a_businessObjInfoID));
    if (!catalogue->IsPropertyTypeSuitable(property, business)) continue;
    // Set before any button is made, so a suitable firm counts even when the moving panel or its
    // rows are missing and only the firm's title appears.
    someone = true;
    std::shared_ptr<UIButton> title =
        factory->CreateListItem(m_contentLayout, 0, false, business.GetImage("icon"), "", found->second.a_firmName,
                                rows - engine::Vec2(kTitleShift * s, 0.0f));
    factory->AdvanceLayoutCursor(rows, title, false, true);
    if (!moving) continue;
    std::shared_ptr<UIButton> moveIn =
        moving->CreateMoveInRows(firmID, property, house, {}, m_contentLayout, rows);
    if (!moveIn) continue;
    engine::Sprite* back = moveIn->a_back;
    // A left click on the rows' button closes the popup.
    factory->CreateButtonListener(0, moveIn)->onMouseUp = [this, factory, back](engine::EventMouse* event) {
      if (factory->IsLeftClick(event, back, true)) ClosePopup();
    };
    factory->AdvanceLayoutCursor(rows, moveIn, false, true);
  }
  return someone;
}
