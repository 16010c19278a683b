// The career planner's frame: the five tab lists, the filter box, the pagers
// and the back history.
#include "ui/panels/UIPlanner.h"

#include "business/CityCatalogue.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "ui/framework/UI.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/PanelFilterBox.h"
#include "ui/panels/PanelPlacement.h"

namespace plannerframe {

// A tab button's data: tipKey is translated through Text for the button's tooltip. icon is the
// image handed to CreateSectionTitle. name is both the key of m_tabButtons and what a click passes
// to ShowList.
struct TabEntry {
  const char* tipKey;
  const char* icon;
  const char* name;
};
// The buttons are built in this order, each from kTabsAt with one cursor carried across the five
// calls.
constexpr TabEntry kTabs[] = {
    {"preferencesTitle", "UIIconPreferences", UIPlanner::kTabPreference},
    {"statusEffectTitle", "UIIconStatusEffects", UIPlanner::kTabStatus},
    {"passionTitle", "UIIconPassion", UIPlanner::kTabPassion},
    {"jobsTitle", "UIIconJob", UIPlanner::kTabJobs},
    {"businessTitle", "UIIconBusiness", UIPlanner::kTabBusiness},
};

// Offsets here are in unscaled units, and each use multiplies them by UIScale(); at a scale of 2
// the list layout sits at (-650, -65).
const engine::Vec2 kListAt(-325.0f, -32.5f);
const engine::Vec2 kContentAt(-617.5f, -178.75f);
const engine::Vec2 kEntryAt(97.5f, -81.25f);
const engine::Vec2 kBackdropAt(650.0f, -455.0f);
constexpr float kBackdropScale = 0.75f;
// Opacity is on the 0 to 255 scale of a GLubyte, so 12 leaves the backdrop at under five percent.
constexpr engine::GLubyte kBackdropOpacity = 12;
constexpr int kBackdropZ = -2;
const engine::Vec2 kTitleAt(325.0f, 6.5f);
const engine::Vec2 kHelpAt(936.0f, 6.5f);
constexpr float kHelpGap = 6.5f;  // between what the planner shows and its help sign
// In the tabs' row, the size of a tab, right of the fifth (the tabs run
// from -292.5, a tab's width and a twentieth apart).
const engine::Vec2 kBackAt(16.25f, -48.75f);
constexpr float kBackHover = 0.075f;
// The list pager stands under the tab list and the grid pager under the entry grid or business
// page. The requirement and gain pagers stand under the job page's two columns.
const engine::Vec2 kListPagerAt(-169.0f, -617.5f);
const engine::Vec2 kGridPagerAt(422.5f, -617.5f);
const engine::Vec2 kRequirementPagerAt(162.5f, -357.5f);
const engine::Vec2 kGainPagerAt(682.5f, -357.5f);
const engine::Vec2 kTabsAt(-292.5f, -48.75f);
// The filter box stands under the tabs' row, clear of a selected tab's glow
// (the tabs' middle, half a tab of 52, the glow's reach, half the box of 36).
const engine::Vec2 kFilterAt(-162.5f, -48.75f - 26.0f - UIFactory::kTabGlowReach - 18.0f);
// This is the vertical distance between list rows: at scale 1 the shown rows stand at y 0, -45.5,
// -91 and so on, the tenth at -409.5.
constexpr float kRowStep = 45.5f;
// These are the same label width and hover values as the entry rows in UIPlannerEntry.cpp, so list
// rows and entry rows are built alike.
constexpr int kRowLabelUnits = 14;
constexpr float kRowHover = 0.03f;

}  // namespace plannerframe

UIPlanner::~UIPlanner() = default;

// Without the sheets the key itself is returned, so a label shows the raw key rather than nothing.
std::string UIPlanner::Text(const std::string& key) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key) : key;
}

// The base class builds m_root first. Without it or a factory no layout is made, and every method
// that tests m_listLayout, m_contentLayout or m_entryLayout then does nothing.
void UIPlanner::CreateLayout() {
  UIParent::CreateLayout();
  if (!m_root || !m_infoGen.a_uiFactory) return;
  const float s = UIScale();
  panelplacement::PlaceInWindow(m_root, 0.5f, 0.85f);
  AddDragListeners(CreateBackground("UIBackPlanner", m_root, engine::Vec2(0.5f, 1.0f)));
  // The panel is split into three layouts so each can be emptied alone: m_listLayout holds the
  // frame's controls, m_contentLayout the list rows, and m_entryLayout the entry page.
  m_listLayout = panelplacement::AddLayout(m_root, plannerframe::kListAt * s);
  m_contentLayout = panelplacement::AddLayout(m_root, plannerframe::kContentAt * s);
  m_entryLayout = panelplacement::AddLayout(m_root, plannerframe::kEntryAt * s);
  CreateCloseButton(true);
}

// m_history and m_currentTab are left as they are, so the back arrow's pages and the last tab
// survive a reset.
void UIPlanner::ResetChoices() {
  for (engine::ui::Layout* layout : {m_listLayout, m_contentLayout, m_entryLayout}) {
    if (layout) layout->removeAllChildren();
  }
  m_shownEntryID = 0;
  // The filter box is a child of m_listLayout, which was just emptied, so its pointer goes with
  // it; RefreshTab and the tab clicks test it before reading the text.
  m_filterBox = nullptr;
  m_listedIDs.clear();
  m_entryRowIDs.clear();
  m_entryValueTexts.clear();
}

// This needs a visible panel and the layouts from CreateLayout. Only the list and content layouts
// are emptied, so every frame control is a new object bound to its member again, while an entry
// page in m_entryLayout stays.
void UIPlanner::CreatePlanner(const std::string& tab) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!m_isVisible || !factory || !m_listLayout || !m_contentLayout) return;
  const float s = UIScale();
  m_contentLayout->removeAllChildren();
  m_listLayout->removeAllChildren();
  // Behind everything of the list, the filter box's back included.
  engine::Sprite* backdrop = factory->CreateSprite(m_listLayout, false, plannerframe::kBackdropZ,
                                                   "UIBackdropCareerPlanner", plannerframe::kBackdropAt * s);
  backdrop->setScale(plannerframe::kBackdropScale * s);
  backdrop->setOpacity(plannerframe::kBackdropOpacity);
  // Its x is set again by PlaceTitleRow once a list or page is built.
  m_titleLabel = factory->CreateLabel(m_listLayout, false, 0, Text("cityExplorerTitle"), plannerframe::kTitleAt * s);
  // Without an info builder there is no help button, and PlaceTitleRow allows for that.
  m_helpButton = m_infoGen.a_uiInfoBuilder
                     ? m_infoGen.a_uiInfoBuilder->CreateHelpButton(kHelpRecord, m_listLayout, plannerframe::kHelpAt * s)
                     : nullptr;
  m_backButton = factory->CreateButton(m_listLayout, 0, true, false, true, false, plannerframe::kBackHover,
                                       "UIItemTitle", "UIGoBackArrow", "", plannerframe::kBackAt * s);
  // The back button is scaled like the section titles the tab buttons are made from.
  m_backButton->SetBackScale(UIInfoBuilder::kSectionTitleScale, s);
  engine::Sprite* back = m_backButton->a_back;
  engine::EventListenerMouse* backListener = factory->CreateButtonListener(0, m_backButton);
  factory->SetHoverTooltip(backListener, back, m_infoGen.a_ui, Text("back"));
  // A click does nothing while the panel is hidden or when IsLeftClick rejects it for the back
  // sprite.
  backListener->onMouseUp = [this, factory, back](engine::EventMouse* event) {
    if (m_isVisible && factory->IsLeftClick(event, back, true)) Back();
  };
  // The arrow starts enabled only when the kept history already holds at least two pages.
  UpdateBackButton();
  m_listScroll = CreateScroll(m_listLayout, plannerframe::kListPagerAt * s);
  m_gridScroll = CreateScrollShared(m_listLayout, plannerframe::kGridPagerAt * s);
  m_requirementScroll = CreateScrollShared(m_listLayout, plannerframe::kRequirementPagerAt * s);
  m_gainScroll = CreateScrollShared(m_listLayout, plannerframe::kGainPagerAt * s);
  // All four pagers start hidden. ShowList resets and fills the list pager, and the entry page
  // code does the same for the others it uses.
  for (const std::shared_ptr<UIScroll>& pager : {m_listScroll, m_gridScroll, m_requirementScroll, m_gainScroll}) {
    if (pager) pager->SetVisible(false);
  }
  // The tab buttons and the filter box are made before SelectTab, which receives the freshly
  // filled m_tabButtons.
  CreateTabButtons();
  CreateFilterBox(plannerframe::kFilterAt * s);
  SelectTab(m_currentTab, m_tabButtons, tab, kTabPreference);
}

// The map is cleared first so that no button of an earlier build stays in it. Without an info
// builder the tabs row stays empty.
void UIPlanner::CreateTabButtons() {
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  UIFactory* factory = m_infoGen.a_uiFactory;
  m_tabButtons.clear();
  if (!builder) return;
  // One cursor, starting at zero, is passed to every call relative to the scaled kTabsAt.
  engine::Vec2 cursor;
  for (const plannerframe::TabEntry& entry : plannerframe::kTabs) {
    auto [listener, button] = builder->CreateSectionTitle(m_listLayout, plannerframe::kTabsAt * UIScale(), cursor,
                                                          entry.icon, Text(entry.tipKey));
    // A tab whose button could not be made is left out of m_tabButtons and gets no listener.
    if (!button) continue;
    // The name is copied into a std::string that the lambda holds by value.
    const std::string name = entry.name;
    m_tabButtons[name] = button;
    engine::Node* node = button->a_back;
    listener->onMouseUp = [this, factory, node, name](engine::EventMouse* event) {
      if (!m_isVisible || !factory->IsLeftClick(event, node, true)) return;
      ShowList(name, m_filterBox ? m_filterBox->getString() : "");
      // The glow is set after ShowList, so it marks the m_currentTab that ShowList has just
      // changed.
      factory->ShowTabGlow(m_tabButtons, m_currentTab, "UIGlowTab");
    };
  }
}

// The returned box is stored in m_filterBox, which RefreshTab and the tab buttons read for the
// filter text.
void UIPlanner::CreateFilterBox(const engine::Vec2& position) {
  // The list follows the typing only while a member is selected.
  m_filterBox = panelfilter::CreateFilterBox(m_infoGen, this, m_listLayout, position, Text("filterDefaultText"),
                                             "filterSearchDescription", [this] {
                                               const PeopleM* people = m_infoGen.a_peopleM;
                                               if (people && people->GetPerson(people->m_selectedPerson, false)) {
                                                 RefreshTab();
                                               }
                                             });
}

// Before any tab is chosen m_currentTab may be empty; ShowList then maps it to no kind and changes
// nothing.
void UIPlanner::RefreshTab() {
  if (m_isVisible) ShowList(m_currentTab, m_filterBox ? m_filterBox->getString() : "");
}

// ShowEntry does not push an id that is already last in the history, so a refresh leaves the back
// arrow and history as they were.
void UIPlanner::RefreshIfVisible() {
  if (m_isVisible) ShowEntry(m_shownEntryID);
}

// ---- Tab lists ----

void UIPlanner::ShowPreferenceList(std::string filter) { ShowList(kTabPreference, filter); }
void UIPlanner::ShowStatusList(std::string filter) { ShowList(kTabStatus, filter); }
void UIPlanner::ShowPassionList(std::string filter) { ShowList(kTabPassion, filter); }
void UIPlanner::ShowJobList(std::string filter) { ShowList(kTabJobs, filter); }
void UIPlanner::ShowBusinessList(std::string filter) { ShowList(kTabBusiness, filter); }

// The result is empty without sheets or catalogue, and for a name that is none of the five tabs.
// Preferences, statuses and passions are matched here by their record's name through
// ContainsIgnoreCase; jobs and businesses are filtered by the catalogue itself.
std::vector<ObjInfo> UIPlanner::GetTabEntries(const std::string& tab, const std::string& filter) const {
  std::vector<ObjInfo> entries;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  if (!sheets || !catalogue) return entries;
  const auto keepNamed = [&entries, &filter](const ObjInfo& entry, const XMLInfo& record) {
    if (ContainsIgnoreCase(filter, record.GetName())) entries.push_back(entry);
  };
  if (tab == kTabPreference) {
    // Preferences are the ids keyed in the default-preference map, each named from its tag record.
    for (const auto& [id, value] : sheets->GetPreferenceDefaults()) {
      keepNamed(ObjInfo(id), sheets->GetTagInfo(true, ObjInfo(id)));
    }
  } else if (tab == kTabStatus) {
    for (const auto& [id, record] : sheets->GetKindIndex(kKindStatus)) keepNamed(ObjInfo(id), record);
  } else if (tab == kTabPassion) {
    for (const ObjInfo& passion : catalogue->GetPlayerPassions()) {
      keepNamed(passion, sheets->GetPassionInfo(true, passion));
    }
  } else if (tab == kTabJobs) {
    entries = catalogue->GetFilteredJobs(filter);
  } else if (tab == kTabBusiness) {
    entries = catalogue->GetFilteredBusinesses(filter);
  }
  return entries;
}

// An unknown tab returns before anything is cleared, so the previous rows and m_currentTab stay.
void UIPlanner::ShowList(const std::string& tab, const std::string& filter) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!factory || !sheets || !m_contentLayout) return;
  const int kind = tab == kTabPreference ? kKindTag
                   : tab == kTabStatus   ? kKindStatus
                   : tab == kTabPassion  ? kKindPassion
                   : tab == kTabJobs     ? kKindJob
                   : tab == kTabBusiness ? kKindBusiness
                                         : -1;
  if (kind < 0) return;
  m_contentLayout->removeAllChildren();
  m_currentTab = tab;
  m_listedIDs.clear();
  const std::vector<ObjInfo> entries = GetTabEntries(tab, filter);
  // The pager's counters go back to the start, and it is given the entry count at kListPerPage
  // (ten) a page.
  if (m_listScroll) {
    m_listScroll->ResetCounters();
    m_listScroll->ScrollSetItems(static_cast<int>(entries.size()), kListPerPage, factory);
  }
  const float s = UIScale();
  float y = 0.0f;
  for (const ObjInfo& entry : entries) {
    // ScrollNextItem decides whether this entry falls on the pager's current page. Skipped entries
    // leave y unchanged, so the shown rows always start at y 0. Without a pager no row is built.
    if (!m_listScroll || !m_listScroll->ScrollNextItem()) continue;
    // The record is looked up with the kind the tab maps to, and it gives the row its name.
    const XMLInfo record = sheets->FindProductData(kind, true, entry);
    std::shared_ptr<UIButton> row =
        factory->CreateFittedButton(m_contentLayout, plannerframe::kRowLabelUnits, plannerframe::kRowHover,
                                    "UIButtonTitle256x36", "", record.GetName(), engine::Vec2(0.0f, y));
    // Each row is anchored at its left middle so the names line up at x 0.
    row->a_back->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    const int id = entry.a_objInfoID;
    engine::Node* back = row->a_back;
    factory->CreateButtonListener(0, row)->onMouseUp = [this, factory, back, id](engine::EventMouse* event) {
      if (m_isVisible && factory->IsLeftClick(event, back, true)) ShowEntry(id);
    };
    // m_listedIDs holds the shown rows' ids in row order.
    m_listedIDs.push_back(id);
    y -= plannerframe::kRowStep * s;
  }
  // The list's width may have changed, so the title row is placed again.
  PlaceTitleRow();
}

void UIPlanner::PlaceTitleRow() {
  if (!m_titleLabel || !m_root || !m_listLayout) return;
  std::vector<const engine::Node*> skipped{m_background, m_titleLabel};
  if (m_helpButton) skipped.push_back(m_helpButton->a_back);
  if (GetCloseButton()) skipped.push_back(GetCloseButton()->a_back);
  // ContentBox measures what the list layout shows without the skipped nodes. The background, the
  // title, the help sign and the close button therefore never widen the box they are placed by.
  const engine::Rect shown = framefit::ContentBox(m_root, m_listLayout, skipped);
  // With nothing measured, the title and help sign keep their positions.
  if (shown.size.width <= 0.0f) return;
  m_titleLabel->setPositionX(shown.getMidX());
  if (!m_helpButton || !m_helpButton->a_back) return;
  engine::Sprite* help = m_helpButton->a_back;
  const float half = help->getBoundingBox().size.width * 0.5f;
  // The help sign's centre goes half its width past the gap. With the box ending at x 600, a sign
  // 40 wide and scale 1, it sits at 600 + 6.5 + 20 = 626.5, its left edge 6.5 clear.
  help->setPositionX(shown.getMaxX() + plannerframe::kHelpGap * UIScale() + half);
}

// ---- History ----

void UIPlanner::UpdateBackButton() {
  if (m_backButton && m_backButton->a_back && m_infoGen.a_uiFactory) {
    // The arrow is enabled only with more than one page, the shown page being the last entry.
    m_infoGen.a_uiFactory->SetNodeEnabled(m_backButton->a_back, m_history.size() > 1);
  }
}

// The last history entry is the shown page and the one before it is the target. Both are popped
// because ShowEntry pushes the target again: [5, 8, 12] becomes [5] and then [5, 8], showing 8.
void UIPlanner::Back() {
  if (m_history.size() < 2) return;
  const int previous = *std::next(m_history.rbegin());
  m_history.pop_back();
  m_history.pop_back();
  ShowEntry(previous);
}
