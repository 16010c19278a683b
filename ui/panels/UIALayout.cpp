// The actions panel's frame: opening on a site, the tab buttons and the
// dispatch from a tab to its builder.
#include "ui/panels/UIALayout.h"

#include <algorithm>

#include "actions/ActionFact.h"
#include "actions/QuestM.h"
#include "business/JobM.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "scene/AudioM.h"
#include "ui/framework/AnimM.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UIDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIPaction.h"
#include "ui/panels/UIShopping.h"
#include "world/MapM.h"

namespace alayout_frame {

// The panel's place in the window: its top middle at these fractions.
constexpr float kRootX = 0.6f;
constexpr float kRootY = 0.85f;
// Set as the background's content size without the UI scale, while the layout positions below are
// multiplied by Scale().
const engine::Size kBackSize(600.0f, 860.0f);
// Rows of the detail boxes are drawn at this share, so a page of ten fits a
// 720-line window under the top bar.
constexpr float kListScale = 0.8f;
const engine::Vec2 kHeaderAt(-260.0f, -32.5f);
// The tabs and the list under them stand clear of the site's row above with the selected tab's glow.
constexpr float kBelowSiteRow = 15.0f;
// Both the tabs and the list subtract the same kBelowSiteRow, so they move down together and keep
// their gap.
const engine::Vec2 kTabsAt(-260.0f, -91.0f - kBelowSiteRow);
const engine::Vec2 kListAt(-227.5f, -162.5f - kBelowSiteRow);
const engine::Vec2 kPagerAt(260.0f, -755.0f);  // below the tenth row, above the close button
const engine::Vec2 kBackdropAt(260.0f, -487.5f);
constexpr float kBackdropScale = 0.8f;
constexpr engine::GLubyte kBackdropOpacity = 12;  // a faint picture of the site behind the list
constexpr float kAddressX = 260.0f;
constexpr float kTitleGap = 12.0f;  // between the end of the site's name and its street sign
constexpr const char* kGlow = "UIGlowTabSquare";  // around the square tab buttons
constexpr float kPinFlightSeconds = 0.5f;
constexpr float kRowGap = 3.0f;  // the least room between two rows of the list
constexpr float kListTop = 32.5f;  // the top of the list's first row: names that wrap grow no higher

// The name is the tab string that GetOfferedTabs, BuildTab and ClickTab compare against. The tip
// key is translated for the button's tip, and the icon is drawn on the button.
struct TabKind {
  const char* name;
  const char* tipKey;
  const char* icon;
};

// The tabs in the order of their buttons.
const TabKind kTabs[] = {
    {"TabCurrentHome", "showHomeActions", "UIIconRealEstateHome"},
    {"TabGeneralActions", "showGeneralActivities", "UIIconActivity"},
    {"TabCurrentWork", "showCurrentJobs", "UIIconJob"},
    {"TabPotentialWork", "showAvailableJobs", "UIIconJobSearch"},
    {"TabCurrentEducations", "showCurrentEdus", "UIIconEducationStudy"},
    {"TabPotentialEducations", "showPotentialEdus", "UIIconEducationSearch"},
    {"TabCurrentRestate", "showOwnedProperties", "UIIconRealEstateOwnedTab"},
    {"TabPotentialRestate", "showMarketProperties", "UIIconRealEstateAvailable"},
    {"TabPassions", "showPassions", "UIIconPassion"},
    {"TabShopping", "showShoppingWindow", "UIActionShopping"},
};

// An empty name and the two blank hexagon names all count as no picture. The backdrop is then
// skipped and the title row gets no icon.
bool IsBlankImage(const std::string& image) {
  return image.empty() || image == "HexagonBlank" || image == "HexagonBlankSquare";
}

}  // namespace alayout_frame

UIALayout::~UIALayout() = default;

// Without the sheets the key itself is returned, so labels show raw keys instead of failing.
std::string UIALayout::Text(const std::string& key) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key) : key;
}

// ---- The frame ----

void UIALayout::CreateLayout() {
  // The base layout is created first; m_root is checked only after it.
  UIParent::CreateLayout();
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_root) return;
  const float u = Scale();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (window.width > 0.0f && window.height > 0.0f) {
    m_root->setPosition(window.width * alayout_frame::kRootX, window.height * alayout_frame::kRootY);
  } else {
    m_root->setPosition(window.width * 0.5f, window.height * 0.5f);
  }
  // The background's anchor is its top middle, the same point the root stands for, so the panel
  // hangs down from the root. Dragging the background drags the panel.
  engine::Node* back = CreateBackground("UIBackActionLayout", m_root, engine::Vec2(0.5f, 1.0f));
  back->setContentSize(alayout_frame::kBackSize);
  AddDragListeners(back);
  m_headerLayout = engine::ui::Layout::create();
  m_tabLayout = engine::ui::Layout::create();
  m_listLayout = engine::ui::Layout::create();
  m_headerLayout->setPosition(alayout_frame::kHeaderAt * u);
  m_tabLayout->setPosition(alayout_frame::kTabsAt * u);
  m_listLayout->setPosition(alayout_frame::kListAt * u);
  // Only the list layout is scaled, so the header and tabs keep full size while rows draw at
  // kListScale.
  m_listLayout->setScale(alayout_frame::kListScale);
  // The three layouts are added at z-order 1, above the background.
  m_root->addChild(m_headerLayout, 1);
  m_root->addChild(m_tabLayout, 1);
  m_root->addChild(m_listLayout, 1);
  CreateCloseButton(true);
  PlaceCloseButton(0.0f, 1.0f);
}

void UIALayout::Update() {
  UIParent::Update();
  // A rebuild runs only when a person or site id is pending. Both zero means nothing was asked
  // for.
  if (m_rebuildPersonID == 0 && m_rebuildSiteID == 0) return;
  const int personID = m_rebuildPersonID;
  const int siteID = m_rebuildSiteID;
  // The pending ids are cleared before RebuildTab runs, so ids stored while it runs are not wiped
  // and wait for the next Update.
  m_rebuildPersonID = 0;
  m_rebuildSiteID = 0;
  RebuildTab(personID, siteID);
}

// Empties the three layouts and resets every per-site store: the tab maps, priority buttons,
// filter icons, listed ids, activity listing and rows. The next site then starts from nothing.
void UIALayout::ClearContent() {
  for (engine::ui::Layout* layout : {m_listLayout, m_headerLayout, m_tabLayout}) {
    if (layout) layout->removeAllChildren();
  }
  m_currentTab.clear();
  m_tabButtons.clear();
  m_tabOrder.clear();
  m_priorityButtons.clear();
  m_problemFilterIcon = nullptr;
  m_hiddenFilterIcon = nullptr;
  m_listedIDs.clear();
  m_activityListing = ActivityListing{};
  m_rows.clear();
  m_titleRow.reset();
  m_addressRow.reset();
}

// Asks for a rebuild of the current site with person id 0.
void UIALayout::RefreshTab() { RequestRebuild(0, m_siteID); }

// ---- Opening ----

void UIALayout::OpenActionLayout(int siteID, int personID, const std::string& tab) {
  Open();
  // The ids are stored before CreateSiteLayout, which stops unless the site it is given equals
  // m_siteID.
  m_personID = personID;
  m_siteID = siteID;
  CreateSiteLayout(siteID, personID, tab);
}

void UIALayout::CreateSiteLayout(int siteID, int personID, const std::string& tab) {
  const std::shared_ptr<Person> person = GetSelectedPerson(personID);
  if (!m_isVisible || !person || m_siteID != siteID || !m_infoGen.a_mapM || !m_infoGen.a_xmlSheets) return;
  const Site site = m_infoGen.a_mapM->m_mapSites.GetSite(siteID);
  // Everything from a previous site is cleared before the filter buttons, pager, backdrop, title,
  // address and tabs are made again.
  ClearContent();
  CreateFilterButtons();
  ShowFilterIcons(false);
  // The pager sits in the header layout, at the pager position scaled by the UI, and starts
  // hidden.
  m_scroll = CreateScroll(m_headerLayout, alayout_frame::kPagerAt * Scale());
  if (m_scroll) m_scroll->SetVisible(false);
  // The arrows flank Close in the frame's foot row, under the last row of any page.
  AddFootPager(m_scroll);
  const XMLInfo siteRecord = m_infoGen.a_xmlSheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID));
  CreateBackdrop(siteRecord);
  CreateTitleRow(siteRecord, m_infoGen.a_mapM->m_mapSites.GetSiteName(siteID));
  // The int cast drops the fraction of the scaled x: 260 at scale 1.33 is 345.8 and becomes 345.
  CreateAddressRow(site, engine::Vec2(static_cast<float>(static_cast<int>(alayout_frame::kAddressX * Scale())), 0.0f));
  CreateTabButtons(siteID, person->m_objectID);
  m_currentTab = OpeningTab(tab);
  // A site that offers no tab opens with its header and no list.
  if (m_currentTab.empty()) return;
  RebuildTab(person->m_objectID, siteID);
}

std::string UIALayout::OpeningTab(const std::string& requested) const {
  // A caller asks for a tab of sites in general (a search row asks every site
  // for its activities): a site without that tab opens on its first one.
  for (const auto& [position, tab] : m_tabOrder) {
    if (tab == requested) return tab;
  }
  // m_tabOrder is keyed by button position from 0, so its first entry is the first button.
  return m_tabOrder.empty() ? "" : m_tabOrder.begin()->second;
}

void UIALayout::CreateBackdrop(const XMLInfo& siteRecord) {
  const std::string backdrop = siteRecord.GetImage("backdrop");
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || alayout_frame::IsBlankImage(backdrop)) return;
  engine::Sprite* picture =
      factory->CreateSprite(m_headerLayout, false, 0, backdrop, alayout_frame::kBackdropAt * Scale());
  picture->setScale(alayout_frame::kBackdropScale * Scale());
  picture->setOpacity(alayout_frame::kBackdropOpacity);
}

void UIALayout::CreateTitleRow(const XMLInfo& siteRecord, const std::string& siteName) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory) return;
  std::string icon = siteRecord.GetImage("icon");
  if (alayout_frame::IsBlankImage(icon)) icon = "";
  m_titleRow = factory->CreateListItem(m_headerLayout, 0, false, "UIItemActivate", icon, siteName, engine::Vec2());
  if (!m_titleRow || !m_titleRow->a_back) return;
  // A long name ends before the street sign beside it: shrunk a little or, past that, on two lines.
  if (m_titleRow->a_label && Scale() > 0.0f) {
    // The room is measured in unscaled units: a label at x 60 with scale 1.5 stands at 40. That
    // leaves 260 - 40 - 12 = 208 for the name.
    factory->FitTitle(m_titleRow->a_label,
                      alayout_frame::kAddressX - m_titleRow->a_label->getPositionX() / Scale() - alayout_frame::kTitleGap);
  }
  engine::Node* back = m_titleRow->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, m_titleRow);
  // Clicking pins the site only while the panel is visible and the left click lands on the row's
  // background.
  listener->onMouseUp = [this, factory, back, icon](engine::EventMouse* event) {
    if (m_isVisible && factory->IsLeftClick(event, back, true)) PinShownSite(back, icon);
  };
  // Hovering over the title shows a tip naming the selected person. Nothing is shown without a
  // person, a UI or its tooltip.
  listener->onMouseMove = [this, factory, back](engine::EventMouse* event) {
    if (!m_isVisible || !factory->HitTest(back, true, event->getLocationInView())) return;
    PeopleM* people = m_infoGen.a_peopleM;
    const std::shared_ptr<Person> person = people ? people->GetSelectedPerson() : nullptr;
    UI* ui = m_infoGen.a_ui;
    if (!person || !ui || !ui->m_tooltip) return;
    XMLSheets* sheets = m_infoGen.a_xmlSheets;
    const std::string tip =
        sheets ? sheets->Translate("clickToAddShortcut", "PERSONNAME", person->m_charStack.GetFullName()) : "";
    ui->m_tooltip->AttachTooltip(tip, 0.0f, 0.0f, -1, UIFactory::kTooltipWrap);
  };
}

// With the member's panel open, the site goes to its quick-site list. Without it, the site is
// appended to the person's site list unless it is already there, so no site is listed twice. The
// icon flies only when the panel exists, and the click sound plays once a person is selected.
void UIALayout::PinShownSite(engine::Node* from, const std::string& icon) {
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetSelectedPerson() : nullptr;
  if (!person) return;
  UI* ui = m_infoGen.a_ui;
  UIPaction* paction = ui && ui->m_dash ? ui->m_dash->FindPaction(person->m_objectID) : nullptr;
  if (paction) {
    paction->AddQuickSite(m_siteID);
  } else if (std::find(person->m_siteList.begin(), person->m_siteList.end(), m_siteID) == person->m_siteList.end()) {
    person->m_siteList.push_back(m_siteID);
  }
  // The site's icon flies to its quick-site button on the member's panel.
  if (paction && from && m_infoGen.a_animM) {
    const engine::Vec2 start = from->convertToWorldSpace(from->getAnchorPointInPoints());
    m_infoGen.a_animM->FlyIconTo(start, paction->GetQuickSitePixPos(m_siteID), icon, engine::Vec2(0.5f, 0.5f),
                                 alayout_frame::kPinFlightSeconds);
  }
  if (m_infoGen.a_audioM) m_infoGen.a_audioM->PlayUISound("sfxClick");
}

// Fits a row's name in the room left of a control at the given column. A column of 0 or less uses
// a fixed width of kBesideControlUnits * 15 units. The name is drawn at half the UI scale and may
// wrap to three lines; anything longer, or no room at all, falls back to FitLabel.
void UIALayout::FitNameBesideControl(UIFactory& factory, const std::shared_ptr<UIButton>& row, float column) {
  engine::Label* name = row ? row->a_label : nullptr;
  if (!name || !row->a_back) return;
  constexpr int kMostLines = 3;
  constexpr float kGap = 16.0f;  // between the name's end and the control
  const float u = factory.GetUIScale();
  const float scale = u * 0.5f;
  name->setScale(scale);
  const float oneLineHeight = name->getContentSize().height;
  const engine::Vec2 anchor = name->getAnchorPoint();
  const float room = column > 0.0f ? column - (name->getPositionX() - row->a_back->getPositionX()) - kGap * u
                                   : static_cast<float>(kBesideControlUnits) * 15.0f * u;
  // The maximum line width is in the label's own unscaled units, so the room is divided by the
  // label's scale: 150 at scale 0.75 allows 200.
  name->setMaxLineWidth(std::max(room, 0.0f) / scale);
  if (room <= 0.0f || name->getStringNumLines() > kMostLines) {
    // Wrapping is turned off again before FitLabel fits the name on one line.
    name->setMaxLineWidth(0.0f);
    factory.FitLabel(row, kBesideControlUnits, false);
    return;
  }
  // The last line stands where the single line stood and the first grows
  // upward: the anchor's share of a taller label would sink the last line
  // into the detail strip under the name.
  const float height = name->getContentSize().height;
  if (height > oneLineHeight && oneLineHeight > 0.0f) {
    // With a one-line height of 20 and three lines at 60, an anchor y of 0.5 becomes 0.5 * 20 / 60
    // = 0.167. That keeps the anchor 10 units above the bottom, where it was for one line.
    name->setAnchorPoint(engine::Vec2(anchor.x, anchor.y * oneLineHeight / height));
  }
}

// ---- Tab buttons ----

std::vector<std::string> UIALayout::GetOfferedTabs(const Site& site, const std::shared_ptr<Person>& person) const {
  std::vector<std::string> tabs;
  PeopleM* people = m_infoGen.a_peopleM;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!people || !sheets || !person) return tabs;
  const int personID = person->m_objectID;
  const XMLInfo siteRecord = sheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID));
  const HouseStack home =
      m_infoGen.a_restateM ? m_infoGen.a_restateM->GetPlayerRestate(people->m_currentHomeStackID) : HouseStack{};
  const bool atHome = home.a_propertyID != 0 && home.a_siteID == site.a_siteID;
  const ActionFact* rules = people->m_actionFact.get();
  // A group offers a tab when the action factory lists passion actions for it at this site. It is
  // false without the factory.
  const auto offers = [&](const char* group, const char* element) {
    return rules &&
           !rules->GetPassionActions(personID, site.a_siteObjInfoID, siteRecord, site.a_siteID, group, element).empty();
  };
  const JobM* jobs = m_infoGen.a_jobM;
  const RestateM* restate = m_infoGen.a_restateM;
  if (atHome) tabs.push_back("TabCurrentHome");
  if (offers("activities", "activity")) tabs.push_back("TabGeneralActions");
  if (jobs && !jobs->GetPersonJobsAtSite(personID, site.a_siteID).empty()) tabs.push_back("TabCurrentWork");
  if (jobs && !jobs->GetJobsAtSite(site.a_siteID).empty()) tabs.push_back("TabPotentialWork");
  if (!person->m_experience.GetEnrolmentsAtSite(site.a_siteID).empty()) tabs.push_back("TabCurrentEducations");
  if (offers("education", "course")) tabs.push_back("TabPotentialEducations");
  // Current real estate means any owned or rented property here; potential real estate means any
  // rent or sale offer here.
  if (restate && (!restate->GetOwnedRestatesAtSite(site.a_siteID).empty() ||
                  !restate->GetRentedRestatesAtSite(site.a_siteID).empty())) {
    tabs.push_back("TabCurrentRestate");
  }
  if (restate &&
      (!restate->GetRentOffersAtSite(site.a_siteID).empty() || !restate->GetSaleOffersAtSite(site.a_siteID).empty())) {
    tabs.push_back("TabPotentialRestate");
  }
  if (atHome) tabs.push_back("TabPassions");
  // Shopping is offered when the site record lists purchases by asset tag or by asset.
  if (!sheets->GetObjInfoListWithGroups(siteRecord, 0, "purchases", "assetTag").empty() ||
      !sheets->GetObjInfoListWithGroups(siteRecord, 0, "purchases", "asset").empty()) {
    tabs.push_back("TabShopping");
  }
  return tabs;
}

// The outer loop goes over the offered tabs, so their order decides the buttons. A tab name
// missing from kTabs gets no button. position and cursor pass by reference through each
// AddTabButton.
void UIALayout::CreateTabButtons(int siteID, int personID) {
  const std::shared_ptr<Person> person = GetSelectedPerson(personID);
  if (!m_isVisible || !person || m_siteID != siteID || !m_tabLayout || !m_infoGen.a_mapM) return;
  m_tabLayout->removeAllChildren();
  m_tabButtons.clear();
  m_tabOrder.clear();
  int position = 0;
  engine::Vec2 cursor;
  const Site site = m_infoGen.a_mapM->m_mapSites.GetSite(siteID);
  for (const std::string& tab : GetOfferedTabs(site, person)) {
    for (const alayout_frame::TabKind& kind : alayout_frame::kTabs) {
      if (tab == kind.name) AddTabButton(position, cursor, tab, kind.tipKey, kind.icon, person->m_objectID, site);
    }
  }
}

void UIALayout::AddTabButton(int& position, engine::Vec2& cursor, const std::string& tab, const std::string& tipKey,
                             const std::string& icon, int personID, const Site& site) {
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!builder || !factory) return;
  // CreateSectionTitle gives a listener and a button. A button without a listener is still stored
  // and ordered, but it cannot be clicked.
  const auto [listener, button] = builder->CreateSectionTitle(m_tabLayout, engine::Vec2(), cursor, icon, Text(tipKey));
  if (!button) return;
  m_tabButtons[tab] = button;
  AddTabToOrder(position, tab);
  if (!listener) return;
  engine::Node* back = button->a_back;
  // The lambda copies tab, person id and site, so a click uses the site as it was when the buttons
  // were made.
  listener->onMouseUp = [this, factory, back, tab, personID, site](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, back, true)) ClickTab(tab, personID, site);
  };
}

void UIALayout::ClickTab(const std::string& tab, int personID, const Site& site) {
  // Shopping opens its own window and sends its quest event. It leaves the current tab and its
  // glow as they were.
  if (tab == "TabShopping") {
    UI* ui = m_infoGen.a_ui;
    if (ui && ui->m_shopping) ui->m_shopping->OpenShopping(personID, site.a_siteID);
    if (m_infoGen.a_questM) m_infoGen.a_questM->QuestEvent("QUESTCLICKOPENSHOPPING", 0, 0, 0, 0, -1);
    return;
  }
  ForgetPagedFrame();
  BuildTab(tab, personID, site);
  // The glow follows m_currentTab, which BeginTab sets to the tab being built.
  if (m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->ShowTabGlow(m_tabButtons, m_currentTab, alayout_frame::kGlow);
}

void UIALayout::AddTabToOrder(int& position, const std::string& tab) {
  m_tabOrder[position] = tab;
  ++position;
}

// The checks run in order and later ones win. A record that is both a job and an action, with a
// property id of 5, opens on TabCurrentHome. With no sheets, the general actions tab is used.
std::string UIALayout::GetTabForAction(const ObjInfo& action, int propertyID) const {
  std::string tab = "TabGeneralActions";
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return tab;
  if (sheets->GetJobInfo(false, action).GetObjInfoID() > 0) tab = "TabCurrentWork";
  if (sheets->GetEduInfo(false, action).GetObjInfoID() > 0) tab = "TabCurrentEducations";
  if (sheets->GetActionInfo(false, action).GetObjInfoID() > 0 && propertyID > 0) tab = "TabCurrentHome";
  return tab;
}

// ---- Rebuilding ----

void UIALayout::RebuildTab(int personID, int siteID) {
  // A site id of 0 means the current site, as RefreshTab asks.
  const bool siteMatches = siteID == 0 || siteID == m_siteID;
  const std::shared_ptr<Person> person = GetSelectedPerson(personID);
  if (!m_isVisible || !person || !siteMatches || m_currentTab.empty() || !m_infoGen.a_mapM) return;
  if (m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->ShowTabGlow(m_tabButtons, m_currentTab, alayout_frame::kGlow);
  const Site site = m_infoGen.a_mapM->m_mapSites.GetSite(m_siteID);
  BuildTab(m_currentTab, person->m_objectID, site);
}

// TabShopping and unknown names build nothing here. The home tab is built without the person or
// the site.
void UIALayout::BuildTab(const std::string& tab, int personID, const Site& site) {
  if (tab == "TabCurrentHome") {
    CreateCurrentHomeTab();
  } else if (tab == "TabCurrentRestate") {
    CreateCurrentRestateTab(personID, site);
  } else if (tab == "TabPotentialRestate") {
    CreatePotentialRestateTab(personID, site);
  } else if (tab == "TabCurrentWork") {
    CreateCurrentWorkTab(personID, site);
  } else if (tab == "TabPotentialWork") {
    CreatePotentialWorkTab(personID, site);
  } else if (tab == "TabCurrentEducations") {
    CreateCurrentEducationsTab(personID, site);
  } else if (tab == "TabPotentialEducations") {
    CreatePotentialEducationsTab(personID, site);
  } else if (tab == "TabGeneralActions") {
    CreateGeneralActionsTab(personID, site);
  } else if (tab == "TabPassions") {
    CreatePassionsTab(personID, site);
  }
}

// ---- The common preamble and paging ----

std::shared_ptr<Person> UIALayout::BeginTab(int personID, const std::string& tab, bool activityTab) {
  std::shared_ptr<Person> person = GetSelectedPerson(personID);
  if (!m_isVisible || !person) return nullptr;
  if (activityTab) m_priorityButtons.clear();
  m_currentTab = tab;
  if (m_listLayout) m_listLayout->removeAllChildren();
  if (m_scroll) m_scroll->ResetCounters();
  m_listedIDs.clear();
  m_activityListing = ActivityListing{};
  m_rows.clear();
  m_rowStack = RowStack(m_listLayout, alayout_frame::kRowGap * Scale(), alayout_frame::kListTop * Scale());
  ShowFilterIcons(activityTab);
  return person;
}

// The record count and page size are set first, then the counters are reset so counting starts
// from the first record.
void UIALayout::SetPaging(int records, int perPage) {
  if (!m_scroll) return;
  m_scroll->ScrollSetItems(records, perPage, m_infoGen.a_uiFactory);
  m_scroll->ResetCounters();
}

// Without a pager every record counts as on the page.
bool UIALayout::NextOnPage() { return !m_scroll || m_scroll->ScrollNextItem(); }

void UIALayout::ShowFilterIcons(bool shown) {
  if (m_problemFilterIcon) m_problemFilterIcon->setVisible(shown);
  if (m_hiddenFilterIcon) m_hiddenFilterIcon->setVisible(shown);
}
