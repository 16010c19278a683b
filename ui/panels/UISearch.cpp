// The search window's frame (tabs, filter box, sort buttons, pager) and its
// job, site and property tabs.
#include "ui/panels/UISearch.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/QuestM.h"
#include "business/CityCatalogue.h"
#include "business/JobM.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/HouseStack.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/RowStack.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/PanelFilterBox.h"
#include "ui/panels/PanelPlacement.h"
#include "world/MapM.h"

namespace searchpanel {

// One tab button's entry: `name` is the key used by m_tabButtons, BuilderOf and ClickTab; `icon`
// is its image; `tipKey` is translated through Text for its tooltip.
struct TabEntry {
  const char* name;
  const char* icon;
  const char* tipKey;
};

// The tab row, left to right. The tips of the two site tabs read like those
// of the property tabs: the found tab shows what is on the map now, the
// potential tab searches for more.
constexpr TabEntry kTabs[] = {
    {UISearch::kTabFoundJobs, "UIIconJob", "jobSearchOpeningsTip"},
    {UISearch::kTabPotentialJobs, "UIIconJobSearch", "jobSearchFindWorkTip"},
    {UISearch::kTabFoundSites, "UIIconSiteAll", "siteSearchNewTip"},
    {UISearch::kTabPotentialSites, "UIIconSearchSite", "siteSearchShowCurrentTip"},
    {UISearch::kTabFoundRestate, "UIIconRealEstateAvailable", "propertySearchShowCurrentTip"},
    {UISearch::kTabPotentialRestate, "UIIconRealEstateSearch", "propertySearchFindNewTip"},
};

// Origin of the list layout, which holds the tabs, filter, sort buttons, explorer button and
// pager. CreateLayout multiplies it by UIScale, like every position below.
const engine::Vec2 kListAt(-162.5f, -35.75f);
// Origin of the content layout, which holds the rows of the tab shown. BeginTab clears it on every
// tab build.
const engine::Vec2 kContentAt(-162.5f, -162.5f);
// Set unscaled on the background after it is created.
const engine::Size kBackSize(480.0f, 820.0f);
// Scaled in RefreshSearch. It is relative to the list layout, not the root.
const engine::Vec2 kPagerAt(162.5f, -715.0f);
// The controls line (sort buttons, filter box, explorer button) stands one step below the tab row.
// At scale 1 it sits at y = -65.
constexpr float kLineStep = 65.0f;
// The x positions on the controls line, before scaling: filter box, explorer button and the two
// sort buttons.
constexpr float kFilterX = 162.5f;
constexpr float kExplorerX = 292.5f;
constexpr float kSortPrefX = -32.5f;
constexpr float kSortQualX = 0.0f;
// Multiplied by UIScale, so at scale 1.5 a sort icon is drawn at 1.05.
constexpr float kSortScale = 0.7f;
constexpr float kRowShift = 32.5f;  // found rows and detail boxes stand this far left
constexpr float kStripRoom = 10.0f;  // below a site's detail strip, before its search button
// A found property's price ends near the frame's right edge, on the line of its detail icons.
const engine::Vec2 kPriceAt(395.0f, -6.0f);
// Scaled like the positions before it is handed to CreateOfferPriceAfterStrip.
constexpr float kPriceWidth = 140.0f;
// UpdateSortButtons tints the active sort button white and the other grey.
const engine::Color3B kChosen(255, 255, 255);
const engine::Color3B kNotChosen(127, 127, 127);

constexpr float kRowGap = 3.0f;  // between a row and the one above it, or the controls over the list

}  // namespace searchpanel

// Falls back to the key itself when no sheets are set, so a missing sheet shows raw keys instead
// of crashing.
std::string UISearch::Text(const std::string& key) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key) : key;
}

// ---- Frame ----

void UISearch::CreateLayout() {
  // The base layout is built first. Without a root or a factory the frame stays bare, and
  // RefreshSearch later returns early because it finds no list layout.
  UIParent::CreateLayout();
  if (!m_root || !m_infoGen.a_uiFactory) return;
  const float s = UIScale();
  panelplacement::PlaceInWindow(m_root, 0.85f, 0.85f);
  AddDragListeners(CreateBackground("UIBackSearch", m_root, engine::Vec2(0.5f, 1.0f)));
  // Wide enough for the tabs and the filter, deep enough for a page of rows and the pager.
  if (m_background) m_background->setContentSize(searchpanel::kBackSize);
  // The two layouts are rebuilt separately. RefreshSearch empties both for a new frame, while
  // BeginTab empties only the content layout when a tab changes.
  m_listLayout = panelplacement::AddLayout(m_root, searchpanel::kListAt * s);
  m_contentLayout = panelplacement::AddLayout(m_root, searchpanel::kContentAt * s);
  // The tabs and the filter stand over the rows, whose long names may reach under them.
  m_listLayout->setLocalZOrder(1);
  CreateCloseButton(true);
}

// Showing or hiding always calls UpdateTopBarButtons after the base class has changed visibility,
// so the top bar reads the new state.
void UISearch::SetVisible(bool visible) {
  UIParent::SetVisible(visible);
  UpdateTopBarButtons();
}

// Rebuilds the current tab with the live filter text, then stores non-empty text so
// CreateFilterBox can restore it after a close and reopen. An emptied box leaves the stored text
// as it was.
void UISearch::RefreshTab() {
  if (GetSelectedPerson(0)) RefreshSearchTab(m_infoGen.a_peopleM->m_selectedPerson);
  if (m_filterBox && !m_filterBox->getString().empty()) m_filterText = m_filterBox->getString();
}

// CloseSearch runs first so stale pointers and maps from an earlier session are dropped. Open
// comes before RefreshSearch, because RefreshSearch does nothing while m_isVisible is false.
void UISearch::OpenSearch(int personID, const std::string& tab) {
  CloseSearch();
  Open();
  RefreshSearch(personID, tab);
}

// Removing the layouts' children destroys the nodes that the raw pointers and maps below refer to.
// That is why each of them is reset here and not left dangling.
void UISearch::CloseSearch() {
  SetVisible(false);
  if (m_contentLayout) m_contentLayout->removeAllChildren();
  if (m_listLayout) m_listLayout->removeAllChildren();
  m_filterBox = nullptr;
  m_tabButtons.clear();
  m_findJobButtons.clear();
  m_foundJobRows.clear();
  m_searchButtons.clear();
  m_shownIDs.clear();
  m_shownProblems.clear();
  m_sortPrefButton = nullptr;
  m_sortQualButton = nullptr;
  m_explorerButton.reset();
  m_pager.reset();
  m_noResults = nullptr;
}

// Builds the frame: pager, sort buttons, tabs, filter box and explorer button. It then hands the
// tab choice to SelectTab. It returns without changes while hidden or when the person, factory or
// either layout is missing.
void UISearch::RefreshSearch(int personID, const std::string& tab) {
  const std::shared_ptr<Person> person = GetSelectedPerson(personID);
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!m_isVisible || !person || !factory || !m_listLayout || !m_contentLayout) return;
  const float s = UIScale();
  m_contentLayout->removeAllChildren();
  m_listLayout->removeAllChildren();
  // The no-results label lived in the content layout that was just emptied.
  m_noResults = nullptr;
  m_pager = CreateScroll(m_listLayout, searchpanel::kPagerAt * s);
  // A page of rows fills the room under the top bar at 720 lines: the arrows
  // stand beside Close instead of on a line of their own.
  AddFootPager(m_pager);
  // The sort buttons start hidden. BeginTab shows them only on the potential jobs tab.
  CreateSortButtons();
  if (m_sortPrefButton) m_sortPrefButton->setVisible(false);
  if (m_sortQualButton) m_sortQualButton->setVisible(false);
  CreateTabButtons(person->m_objectID);
  // The controls sit one kLineStep below the tabs. At scale 1 the filter box is at (162.5, -65)
  // and the explorer button at (292.5, -65).
  const engine::Vec2 line(0.0f, -searchpanel::kLineStep * s);
  CreateFilterBox(line + engine::Vec2(searchpanel::kFilterX * s, 0.0f));
  // Stays null without a UI object. ShowExplorerButton and ListTopLine check for that.
  m_explorerButton = m_infoGen.a_ui ? m_infoGen.a_ui->CreateCityExplorerButton(
                                          m_listLayout, line + engine::Vec2(searchpanel::kExplorerX * s, 0.0f), "TabJobs")
                                    : nullptr;
  SelectTab(m_currentTab, m_tabButtons, tab, kTabFoundJobs);
}

// Nothing happens while hidden, or when m_currentTab names no tab (for example while it is still
// empty), because BuilderOf then returns null.
void UISearch::RefreshSearchTab(int personID) {
  if (!m_isVisible) return;
  if (const Builder build = BuilderOf(m_currentTab)) (this->*build)(personID, FilterText());
}

// Maps a tab name to its builder. Each builder passes its own name to BeginTab, which is what sets
// m_currentTab.
UISearch::Builder UISearch::BuilderOf(const std::string& tab) {
  if (tab == kTabFoundJobs) return &UISearch::ShowFoundJobs;
  if (tab == kTabPotentialJobs) return &UISearch::ShowPotentialJobs;
  if (tab == kTabFoundSites) return &UISearch::ShowFoundSites;
  if (tab == kTabPotentialSites) return &UISearch::ShowPotentialSites;
  if (tab == kTabFoundRestate) return &UISearch::ShowFoundRestate;
  if (tab == kTabPotentialRestate) return &UISearch::ShowPotentialRestate;
  return nullptr;
}

// Empty when no filter box exists, which the builders' filters receive as an empty filter.
std::string UISearch::FilterText() const { return m_filterBox ? m_filterBox->getString() : ""; }

// Adds one section title per kTabs entry, in table order. Entries whose button comes back null are
// skipped and get no map slot.
void UISearch::CreateTabButtons(int personID) {
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!builder || !factory) return;
  engine::Vec2 cursor;
  for (const searchpanel::TabEntry& entry : searchpanel::kTabs) {
    auto [listener, button] =
        builder->CreateSectionTitle(m_listLayout, engine::Vec2(), cursor, entry.icon, Text(entry.tipKey));
    if (!button) continue;
    const std::string name = entry.name;
    m_tabButtons[name] = button;
    engine::Node* back = button->a_back;
    // The lambda captures the tab name and the personID of this build by value. A later click
    // therefore builds that tab for the person the frame was built for. Only a left click on the
    // button's back node while the window is visible counts.
    listener->onMouseUp = [this, factory, back, name, personID](engine::EventMouse* event) {
      if (!m_isVisible || !factory->IsLeftClick(event, back, true)) return;
      ClickTab(name, personID);
    };
  }
}

// The builder runs before the glow. BeginTab sets m_currentTab, so the glow lands on the clicked
// tab, and if BeginTab bails the glow stays on the old tab. Only the two job tabs report quest
// events.
void UISearch::ClickTab(const std::string& tab, int personID) {
  if (const Builder build = BuilderOf(tab)) (this->*build)(personID, FilterText());
  if (m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->ShowTabGlow(m_tabButtons, m_currentTab, "UIGlowTab");
  if (!m_infoGen.a_questM) return;
  if (tab == kTabFoundJobs) m_infoGen.a_questM->QuestEvent("QUESTCLICKUISEARCHJOBSFOUND", 0, 0, 0, 0, -1);
  if (tab == kTabPotentialJobs) m_infoGen.a_questM->QuestEvent("QUESTCLICKUISEARCHJOBSPOTENTIAL", 0, 0, 0, 0, -1);
}

// The change callback rebuilds the tab only while visible. Text saved by RefreshTab is written
// back into the new box, so a filter survives RefreshSearch.
void UISearch::CreateFilterBox(const engine::Vec2& position) {
  m_filterBox = panelfilter::CreateFilterBox(m_infoGen, this, m_listLayout, position, Text("filterDefaultText"),
                                             "filterSearchDescription", [this] {
                                               if (m_isVisible) RefreshTab();
                                             });
  if (m_filterBox && !m_filterText.empty()) m_filterBox->setString(m_filterText);
}

// Both icons sit on the controls line. At scale 1 they are at (-32.5, -65) and (0, -65). Their
// tint follows m_sortMode, which persists across rebuilds.
void UISearch::CreateSortButtons() {
  const float s = UIScale();
  const float y = -searchpanel::kLineStep * s;
  m_sortPrefButton = CreateSortButton("UIIconSortPref", engine::Vec2(searchpanel::kSortPrefX * s, y),
                                      "jobsSortByPreference", kSortByPreference);
  m_sortQualButton = CreateSortButton("UIIconSortQual", engine::Vec2(searchpanel::kSortQualX * s, y),
                                      "jobsSortByQualification", kSortByQualification);
  UpdateSortButtons();
}

// Relies on a_uiFactory being set, which RefreshSearch checks before calling. The left-middle
// anchor makes the position the icon's left edge.
engine::Sprite* UISearch::CreateSortButton(const std::string& image, const engine::Vec2& position,
                                           const std::string& tipKey, int mode) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  engine::Sprite* sprite = factory->CreateSprite(m_listLayout, false, 0, image, position);
  sprite->setScale(searchpanel::kSortScale * UIScale());
  sprite->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  engine::EventListenerMouse* listener = factory->CreateMouseListener(sprite, 0, 0, "");
  factory->SetHoverTooltip(listener, sprite, m_infoGen.a_ui, Text(tipKey));
  // A left click on the icon while visible sets its mode, then rebuilds the tab through RefreshTab
  // so the list is re-sorted.
  listener->onMouseUp = [this, factory, sprite, mode](engine::EventMouse* event) {
    if (!m_isVisible || !factory->IsLeftClick(event, sprite, true)) return;
    SetSortMode(mode);
    RefreshTab();
  };
  return sprite;
}

void UISearch::SetSortMode(int mode) {
  m_sortMode = mode;
  UpdateSortButtons();
}

// Any mode other than kSortByPreference greys the preference icon and whitens the qualification
// icon.
void UISearch::UpdateSortButtons() {
  const bool preference = m_sortMode == kSortByPreference;
  if (m_sortPrefButton) m_sortPrefButton->setColor(preference ? searchpanel::kChosen : searchpanel::kNotChosen);
  if (m_sortQualButton) m_sortQualButton->setColor(preference ? searchpanel::kNotChosen : searchpanel::kChosen);
}

// ---- The protocol of every tab ----

std::shared_ptr<Person> UISearch::BeginTab(int personID, const std::string& tab) {
  // Every builder starts here. Without a visible window, a person or any required service it
  // returns null without touching the rows, so the previous tab stays on screen.
  std::shared_ptr<Person> person = GetSelectedPerson(personID);
  if (!m_isVisible || !person || !m_contentLayout || !m_infoGen.a_uiFactory || !m_infoGen.a_uiInfoBuilder ||
      !m_infoGen.a_xmlSheets || !m_infoGen.a_cityCatalogue) {
    return nullptr;
  }
  // The maps of shown IDs, search buttons and problems describe only the rows being built. The
  // job-row and find-job maps are cleared only when their own tab is rebuilt.
  m_contentLayout->removeAllChildren();
  m_currentTab = tab;
  m_shownIDs.clear();
  m_searchButtons.clear();
  m_shownProblems.clear();
  m_noResults = nullptr;
  if (tab == kTabFoundJobs) m_foundJobRows.clear();
  if (tab == kTabPotentialJobs) m_findJobButtons.clear();
  // Sorting applies only to the potential jobs list, so the sort buttons show only there.
  const bool sorted = tab == kTabPotentialJobs;
  if (m_sortPrefButton) m_sortPrefButton->setVisible(sorted);
  if (m_sortQualButton) m_sortQualButton->setVisible(sorted);
  if (sorted) UpdateSortButtons();
  ShowExplorerButton();
  return person;
}

void UISearch::ShowExplorerButton() {
  if (m_explorerButton) m_explorerButton->SetVisible(true);
}

// Returns the lowest bottom edge of the controls above the list, in content-layout coordinates,
// minus the scaled row gap. For example, a filter box bottom at -80 at scale 1 gives -83. It
// returns float max when no control has a box with height.
float UISearch::ListTopLine() const {
  float line = std::numeric_limits<float>::max();
  if (!m_contentLayout) return line;
  std::vector<const engine::Node*> controls{m_sortPrefButton, m_sortQualButton};
  if (m_filterBox) controls.push_back(UIFactory::GetTextFieldArea(m_filterBox));
  if (m_explorerButton) controls.push_back(m_explorerButton->a_back);
  for (const engine::Node* control : controls) {
    if (!control) continue;
    const engine::Rect box = framefit::BoxIn(control, m_contentLayout);
    if (box.size.height > 0.0f) line = std::min(line, box.getMinY() - searchpanel::kRowGap * UIScale());
  }
  return line;
}

// A new RowStack replaces the previous one on every build, starting under ListTopLine. The pager's
// counters are reset before it receives the new count and page size.
void UISearch::StartPager(int count, int perPage) {
  // A row that stands taller than a row moves itself, and the rows after it,
  // down; the first keeps under the controls over the list.
  m_rows = std::make_unique<RowStack>(m_contentLayout, searchpanel::kRowGap * UIScale(), ListTopLine());
  if (!m_pager) return;
  m_pager->ResetCounters();
  m_pager->ScrollSetItems(count, perPage, m_infoGen.a_uiFactory);
}

// Builders walk the whole list and skip items that fail this check, so the pager counts every
// item. Only items on the current page begin a row. Without a pager nothing is shown.
bool UISearch::NextOnPage() {
  if (!m_pager || !m_pager->ScrollNextItem()) return false;
  if (m_rows) m_rows->Begin();
  return true;
}

// The RowStack closes the row first. The factory then advances the cursor past the row's button.
void UISearch::EndRow(engine::Vec2& cursor, const std::shared_ptr<UIButton>& row) {
  if (m_rows) m_rows->End(cursor);
  if (row && m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->AdvanceLayoutCursor(cursor, row, false, true);
}

void UISearch::FinishTab(bool empty, const engine::Vec2& cursor) { ShowNoResults(empty, cursor); }

// Appears only when the whole filtered list is empty, not when a page is. It sits at the content
// layout's left edge, at the cursor's y. The factory is used unchecked because BeginTab has
// already checked it.
void UISearch::ShowNoResults(bool empty, const engine::Vec2& cursor) {
  if (!empty) return;
  m_noResults = m_infoGen.a_uiFactory->CreateLabel(m_contentLayout, false, 0, Text("noResultsTip"),
                                                   engine::Vec2(0.0f, cursor.y));
  m_noResults->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
}

// The name alone when the record has no stats tip. Name A with tip B gives "A - B".
std::string UISearch::RecordLabel(const XMLInfo& record) {
  const std::string tip = record.GetText("stats", "tip");
  return tip.empty() ? record.GetName() : record.GetName() + " - " + tip;
}

// A linear search of the people manager's searched records. It returns false when there is no
// people manager.
bool UISearch::IsSearched(int recordID) const {
  const PeopleM* people = m_infoGen.a_peopleM;
  return people && std::find(people->m_searchedSites.begin(), people->m_searchedSites.end(), recordID) !=
                       people->m_searchedSites.end();
}

// When the button goes into this panel's list, the item's row is closed and a new row begins. The
// button thus stacks as its own row below the item's details.
std::shared_ptr<UIButton> UISearch::AddSearchButton(int personID, const XMLInfo& record,
                                                    std::list<ActionProblem> problems, const std::string& key,
                                                    engine::Node* parent, engine::Vec2& cursor,
                                                    engine::Vec2& detail) {
  // The button is a row of its own under the item it searches for, clear of the item's details.
  if (parent == m_contentLayout && m_rows) {
    m_rows->End(cursor);
    m_rows->Begin();
  }
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  // The button's detail icons run from its own position; the strip goes on after them.
  detail = engine::Vec2();
  const int recordID = record.GetObjInfoID();
  std::shared_ptr<UIButton> button =
      builder->CreateActionButton(personID, 0, record, recordID, 0, &problems, parent, &cursor, &detail, 0, 0,
                                  "ActionGen", "special", key, ActionCheckOptions{}, "");
  // Problem strings are appended under the record's ID, and a repeated ID adds to the same list.
  // BeginTab clears the map on each build.
  std::vector<std::string>& shown = m_shownProblems[recordID];
  for (const ActionProblem& problem : problems) shown.push_back(problem.a_problemString);
  // One button per record ID: a repeated ID keeps only the later button.
  m_searchButtons[recordID] = button;
  return button;
}

// ---- Job tabs ----

std::vector<int> UISearch::GetFoundJobIDs(const std::string& filter) const {
  // Returns the IDs of open jobs whose job record passes the filter, in the map's ascending key
  // order. The list is empty when a service is missing.
  std::vector<int> kept;
  const JobM* jobs = m_infoGen.a_jobM;
  const CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!jobs || !catalogue || !sheets) return kept;
  for (const auto& [id, job] : jobs->m_openJobs) {
    if (catalogue->PassesSearchFilter(sheets->GetJobInfo(false, ObjInfo(job.a_jobInfoID)), filter)) kept.push_back(id);
  }
  return kept;
}

// The rows for open job postings. Each row is followed by its action and employment details.
void UISearch::ShowFoundJobs(int personID, const std::string& filter) {
  const std::shared_ptr<Person> person = BeginTab(personID, kTabFoundJobs);
  if (!person || !m_infoGen.a_jobM) return;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const int self = person->m_objectID;
  const std::vector<int> kept = GetFoundJobIDs(filter);
  StartPager(static_cast<int>(kept.size()), kFoundPerPage);
  // Found rows start kRowShift left of the content origin: x = -32.5 at scale 1.
  engine::Vec2 cursor(-searchpanel::kRowShift * UIScale(), 0.0f);
  // The IDs in `kept` were read from m_openJobs, so at() finds each of them in this copy.
  const std::map<int, JobStack> openJobs = m_infoGen.a_jobM->m_openJobs;
  for (int id : kept) {
    if (!NextOnPage()) continue;
    const JobStack& job = openJobs.at(id);
    const XMLInfo record = sheets->GetJobInfo(false, ObjInfo(job.a_jobInfoID));
    std::shared_ptr<UIButton> row = builder->CreateListItemRow(self, job.a_jobSiteID, m_contentLayout, &cursor,
                                                               "TabPotentialWork",
                                                               Text("jobOpen") + ": " + record.GetName(), "");
    // Keyed by the job record ID, not the opening ID. Two openings of the same job both show, but
    // only the later row stays in the map.
    m_foundJobRows[job.a_jobInfoID] = row;
    m_shownIDs.push_back(id);
    engine::Vec2 detail;
    // Both detail calls share `detail`, so the employment info continues the strip where the
    // action info ended.
    builder->AddActionInfo(self, job.a_jobInfoID, m_contentLayout, cursor, detail, ActionInfoOptions{});
    builder->AddEmploymentInfo(self, job, m_contentLayout, cursor, detail, 0);
    EndRow(cursor, row);
  }
  FinishTab(kept.empty(), cursor);
}

// Sums every effect value the person gets from each of the job's "action"/"pref" entries. A job
// with no such entries scores 0.
float UISearch::GetPreferenceScore(int jobRecordID, const Person& person) const {
  const XMLInfo record = m_infoGen.a_xmlSheets->GetJobInfo(false, ObjInfo(jobRecordID));
  float score = 0.0f;
  for (const ObjInfo& preference : ReadObjInfoList(record, "action", "pref")) {
    for (const auto& [need, value] : person.GetActionEffects(preference)) score += value;
  }
  return score;
}

// The qualification value is capped at 1, and 0 is returned when the people manager, its action
// factory or the person is missing. The requirement problems are collected and discarded.
float UISearch::GetQualificationScore(int jobRecordID, const std::shared_ptr<Person>& person) const {
  const PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !people->m_actionFact || !person) return 0.0f;
  const XMLInfo record = m_infoGen.a_xmlSheets->GetJobInfo(false, ObjInfo(jobRecordID));
  std::list<ActionProblem> ignored;
  return std::min(people->m_actionFact->CheckActionPersonRequirements(record, ignored, person).qualified, 1.0f);
}

std::vector<ObjInfo> UISearch::SortPotentialJobs(const std::vector<ObjInfo>& jobs, const Person& person,
                                                 int sortMode) const {
  // Any mode other than the two sort modes keeps the catalogue order.
  if (sortMode != kSortByPreference && sortMode != kSortByQualification) return jobs;
  // The qualification check needs a shared pointer, so the person is fetched again by ID.
  std::shared_ptr<Person> shared = GetSelectedPerson(person.m_objectID);
  std::vector<std::pair<float, ObjInfo>> scored;
  scored.reserve(jobs.size());
  for (const ObjInfo& job : jobs) {
    const float score = sortMode == kSortByPreference ? GetPreferenceScore(job.a_objInfoID, person)
                                                      : GetQualificationScore(job.a_objInfoID, shared);
    scored.emplace_back(score, job);
  }
  // Stable: equal scores keep the catalogue's order, so rows never change
  // places between pages or rebuilds.
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& left, const auto& right) { return left.first > right.first; });
  std::vector<ObjInfo> sorted;
  sorted.reserve(scored.size());
  for (const auto& entry : scored) sorted.push_back(entry.second);
  return sorted;
}

void UISearch::ShowPotentialJobs(int personID, const std::string& filter) {
  const std::shared_ptr<Person> person = BeginTab(personID, kTabPotentialJobs);
  if (!person) return;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const int self = person->m_objectID;
  const std::vector<ObjInfo> jobs =
      SortPotentialJobs(m_infoGen.a_cityCatalogue->GetFilteredJobs(filter), *person, m_sortMode);
  StartPager(static_cast<int>(jobs.size()), kPotentialPerPage);
  // Potential rows start at the origin, not shifted like the found rows.
  engine::Vec2 cursor;
  for (const ObjInfo& job : jobs) {
    if (!NextOnPage()) continue;
    const XMLInfo record = sheets->GetJobInfo(false, ObjInfo(job.a_objInfoID));
    const engine::Vec2 before = cursor;
    builder->CreateIconItem(record, m_contentLayout, cursor, RecordLabel(record));
    engine::Vec2 detail;
    // Details are drawn from a shifted copy of the row's starting cursor. The icon item alone
    // decides where the search button goes.
    builder->AddActionInfo(self, job.a_objInfoID, m_contentLayout,
                           before - engine::Vec2(searchpanel::kRowShift * UIScale(), 0.0f), detail,
                           ActionInfoOptions{});
    std::list<ActionProblem> problems;
    // A job record already in the searched list gets an "already done" problem, shown with its
    // search button.
    if (IsSearched(job.a_objInfoID)) problems.push_back(ActionProblem{Text("alreadyDone")});
    engine::Vec2 strip;
    std::shared_ptr<UIButton> button =
        AddSearchButton(self, record, problems, "actionSearchJob", m_contentLayout, cursor, strip);
    m_findJobButtons[job.a_objInfoID] = button;
    m_shownIDs.push_back(job.a_objInfoID);
    // The outcome industries continue the strip after the search button's own detail icons.
    builder->AddOutcomeIndustriesInfo(record, m_contentLayout, cursor, strip);
    EndRow(cursor, button);
  }
  FinishTab(jobs.empty(), cursor);
}

// ---- Site tabs ----

void UISearch::ShowFoundSites(int personID, const std::string& filter) {
  // Filters every map site by its site record. The record is moved into `kept` so the loop below
  // needs no second lookup. Order follows the site map's keys.
  const std::shared_ptr<Person> person = BeginTab(personID, kTabFoundSites);
  if (!person || !m_infoGen.a_mapM) return;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  std::vector<std::pair<int, XMLInfo>> kept;
  for (const auto& [id, site] : m_infoGen.a_mapM->m_mapSites.m_sites) {
    XMLInfo record = sheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID));
    if (m_infoGen.a_cityCatalogue->PassesSearchFilter(record, filter)) kept.emplace_back(id, std::move(record));
  }
  StartPager(static_cast<int>(kept.size()), kFoundPerPage);
  engine::Vec2 cursor(-searchpanel::kRowShift * UIScale(), 0.0f);
  for (const auto& [id, record] : kept) {
    if (!NextOnPage()) continue;
    std::shared_ptr<UIButton> row =
        builder->CreateListItemRow(person->m_objectID, id, m_contentLayout, &cursor, "TabGeneralActions", "", "");
    m_shownIDs.push_back(id);
    engine::Vec2 detail;
    builder->AddSiteInfo(record, m_contentLayout, cursor, detail);
    EndRow(cursor, row);
  }
  FinishTab(kept.empty(), cursor);
}

// Site types from the catalogue. Each one gets an icon item, its site details drawn from the row's
// start and a search button.
void UISearch::ShowPotentialSites(int personID, const std::string& filter) {
  const std::shared_ptr<Person> person = BeginTab(personID, kTabPotentialSites);
  if (!person) return;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const std::vector<ObjInfo> types = m_infoGen.a_cityCatalogue->GetFilteredSites(filter);
  StartPager(static_cast<int>(types.size()), kPotentialPerPage);
  engine::Vec2 cursor;
  for (const ObjInfo& type : types) {
    if (!NextOnPage()) continue;
    const XMLInfo record = sheets->GetSiteInfo(false, ObjInfo(type.a_objInfoID));
    const engine::Vec2 before = cursor;
    builder->CreateIconItem(record, m_contentLayout, cursor, RecordLabel(record));
    engine::Vec2 detail;
    builder->AddSiteInfo(record, m_contentLayout, before - engine::Vec2(searchpanel::kRowShift * UIScale(), 0.0f),
                         detail);
    std::list<ActionProblem> problems;
    // No more sites of this type may spawn. The check is skipped when there is no map manager. It
    // can apply together with the "already done" problem.
    if (m_infoGen.a_mapM && m_infoGen.a_mapM->m_mapSites.GetNumSitesToSpawn(type.a_objInfoID) <= 0) {
      problems.push_back(ActionProblem{Text("maximumFound")});
    }
    if (IsSearched(type.a_objInfoID)) problems.push_back(ActionProblem{Text("alreadyDone")});
    // The site's detail strip hangs below its row: the search button stands clear of it.
    cursor.y -= searchpanel::kStripRoom * UIScale();
    engine::Vec2 strip;
    std::shared_ptr<UIButton> button =
        AddSearchButton(person->m_objectID, record, problems, "actionSearchSite", m_contentLayout, cursor, strip);
    m_shownIDs.push_back(type.a_objInfoID);
    builder->AddSiteOutcomeIndustriesInfo(record, m_contentLayout, cursor, strip);
    EndRow(cursor, button);
  }
  FinishTab(types.empty(), cursor);
}

// ---- Property tabs ----

std::vector<int> UISearch::GetFoundRestateIDs(const std::string& filter) const {
  // Merges properties for sale and for rent. A rental entry overwrites a sale entry with the same
  // ID, so that ID is listed once. The result is in ascending ID order.
  std::vector<int> kept;
  const RestateM* restate = m_infoGen.a_restateM;
  const CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!restate || !catalogue || !sheets) return kept;
  std::map<int, HouseStack> offers = restate->m_restatesForSale;
  for (const auto& [id, offer] : restate->m_restatesForRent) offers[id] = offer;
  for (const auto& [id, offer] : offers) {
    if (catalogue->PassesSearchFilter(sheets->GetRestateInfo(false, offer.a_objInfo), filter)) kept.push_back(id);
  }
  return kept;
}

void UISearch::ShowFoundRestate(int personID, const std::string& filter) {
  const std::shared_ptr<Person> person = BeginTab(personID, kTabFoundRestate);
  if (!person || !m_infoGen.a_restateM) return;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const RestateM& restate = *m_infoGen.a_restateM;
  const std::vector<int> kept = GetFoundRestateIDs(filter);
  StartPager(static_cast<int>(kept.size()), kFoundPerPage);
  engine::Vec2 cursor(-searchpanel::kRowShift * UIScale(), 0.0f);
  for (int id : kept) {
    if (!NextOnPage()) continue;
    // The rental is looked up first, matching the merge order above, so a property in both maps
    // shows as a rental.
    const auto rent = restate.m_restatesForRent.find(id);
    const HouseStack property =
        rent != restate.m_restatesForRent.end() ? rent->second : restate.m_restatesForSale.at(id);
    const XMLInfo record = sheets->GetRestateInfo(false, property.a_objInfo);
    std::shared_ptr<UIButton> row =
        builder->CreateListItemRow(person->m_objectID, property.a_siteID, m_contentLayout, &cursor,
                                   "TabPotentialRestate", record.GetName(),
                                   ActionFact::RegistryImageName(record, "icon"));
    m_shownIDs.push_back(id);
    const engine::Vec2 strip = builder->AddRestateInfo(property, m_contentLayout, cursor);
    // What it asks stands at the row's right, on its line of details.
    const bool forRent = rent != restate.m_restatesForRent.end();
    // The price is placed after the detail strip returned above, at the scaled offset: cursor +
    // (395, -6) with width 140 at scale 1. Rentals show the current rent, and sales show the
    // purchase price.
    builder->CreateOfferPriceAfterStrip(m_contentLayout, cursor + searchpanel::kPriceAt * UIScale(), strip,
                                        forRent ? property.m_currentRentPrice : property.a_buyPriceCents, forRent,
                                        searchpanel::kPriceWidth * UIScale(), builder->OfferText(property));
    EndRow(cursor, row);
  }
  FinishTab(kept.empty(), cursor);
}

// Every row is built by CreateRestateSearch in this panel's content layout.
void UISearch::ShowPotentialRestate(int personID, const std::string& filter) {
  const std::shared_ptr<Person> person = BeginTab(personID, kTabPotentialRestate);
  if (!person) return;
  const std::vector<ObjInfo> types = m_infoGen.a_cityCatalogue->GetFilteredRestates(filter);
  StartPager(static_cast<int>(types.size()), kPotentialPerPage);
  engine::Vec2 cursor;
  for (const ObjInfo& type : types) {
    if (!NextOnPage()) continue;
    m_shownIDs.push_back(type.a_objInfoID);
    CreateRestateSearch(person->m_objectID, type.a_objInfoID, m_contentLayout, cursor);
  }
  FinishTab(types.empty(), cursor);
}

// Also builds a single property-type row in another parent. In that case the RowStack is left
// alone and only the factory advances the cursor. It returns null, with the cursor unmoved, when a
// service or the parent is missing.
std::shared_ptr<UIButton> UISearch::CreateRestateSearch(int personID, int restateID, engine::Node* parent,
                                                        engine::Vec2& cursor) {
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!builder || !sheets || !parent || !m_infoGen.a_uiFactory) return nullptr;
  const XMLInfo record = sheets->GetRestateInfo(false, ObjInfo(restateID));
  // Taken before CreateIconItem moves the cursor, so the info boxes start kRowShift left of the
  // row's start.
  engine::Vec2 detail = cursor - engine::Vec2(searchpanel::kRowShift * UIScale(), 0.0f);
  builder->CreateIconItem(record, parent, cursor, RecordLabel(record));
  engine::Vec2 boxCursor;
  // The home activities and the property type share `detail` and `boxCursor`, so the second box
  // follows the first.
  builder->AddHomeActivitiesInfo(record, parent, detail, boxCursor);
  builder->AddPropertyTypeInfo(record, parent, detail, boxCursor);
  std::list<ActionProblem> problems;
  if (IsSearched(restateID)) problems.push_back(ActionProblem{Text("alreadyDone")});
  engine::Vec2 strip;
  std::shared_ptr<UIButton> button =
      AddSearchButton(personID, record, problems, "actionSearchRestate", parent, cursor, strip);
  builder->AddOutcomeIndustriesInfo(record, parent, cursor, strip);
  // m_rows stacks rows only in this panel's content layout, so EndRow applies only there.
  if (parent == m_contentLayout) {
    EndRow(cursor, button);
  } else if (button) {
    m_infoGen.a_uiFactory->AdvanceLayoutCursor(cursor, button, false, true);  // another window's list
  }
  return button;
}
