/*
 * Shows one person's auto-play candidates as a paged list of rows, under a title, a settings
 * button and a help button. OpenAutoPlay empties the layouts, opens the panel and calls
 * RebuildAutoPlay. That call makes the header's title, pager and help, then calls RefreshAutoPlay,
 * which builds a page through BuildPage and measures it to settle m_rowsPerPage. BuildPage picks
 * each row's kind in BuildCandidateRow and attaches a right-click handler that removes the
 * candidate. A removal only sets m_refreshRequested; the next Update clears it and asks the UI to
 * refresh for the selected person.
 */
#include "ui/panels/UIAutoPlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "actions/AutoPlay.h"
#include "actions/QuestIds.h"
#include "actions/QuestM.h"
#include "core/XMLSheets.h"
#include "finance/MarketM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "scene/AudioM.h"
#include "ui/framework/RowStack.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/hud/UITopDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UICustomWeight.h"
#include "ui/panels/UIStocks.h"

namespace autoplay_panel {

// Offsets from the root, scaled by UIScale(): the list layout sits lower than the header layout,
// so the rows begin below the title.
const engine::Vec2 kListAt(-195.0f, -81.25f);
const engine::Vec2 kHeaderAt(-195.0f, -32.5f);
const engine::Vec2 kPagerAt(195.0f, -715.0f);
// Help and settings share these numbers, but help lives in the header layout and settings in the
// list layout, so the settings button stands 48.75 units lower.
const engine::Vec2 kHelpAt(373.75f, 0.0f);
const engine::Vec2 kSettingsAt(373.75f, 0.0f);
const engine::Vec2 kFirstRow(0.0f, -48.75f);
const engine::Vec2 kPriorityOffset(325.0f, 0.0f);
constexpr float kSmallButton = 0.7f;
constexpr float kRowGap = 2.0f;   // the least room between two rows
constexpr float kRowTop = 32.0f;  // the first row's names grow no higher than its back
// How far right of the root the rows reach; CreateLayout keeps the root at least this far, scaled,
// from the window's right edge.
constexpr float kRightReach = 410.0f;

}  // namespace autoplay_panel

UIAutoPlay::~UIAutoPlay() = default;

void UIAutoPlay::CreateLayout() {
  UIParent::CreateLayout();
  if (!m_root) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const bool sized = window.width > 0.0f && window.height > 0.0f;
  // The rows reach 410 units right of the middle: a small window keeps them on screen.
  const float s = UIScale();
  // Worked example at scale 1: a 1920-wide window gives min(1632, 1510), so the root stands at
  // 1510. When the window size is not known, the root is centred instead.
  const float x = std::min(window.width * 0.85f, window.width - autoplay_panel::kRightReach * s);
  m_root->setPosition(sized ? engine::Vec2(x, window.height * 0.85f)
                            : engine::Vec2(window.width * 0.5f, window.height * 0.5f));
  // The background hangs from its top middle at the root and carries the drag listeners.
  if (engine::Node* back = CreateBackground("UIBackAutoplay", m_root, engine::Vec2(0.5f, 1.0f))) AddDragListeners(back);
  m_listLayout = engine::ui::Layout::create();
  m_listLayout->setPosition(autoplay_panel::kListAt * s);
  m_root->addChild(m_listLayout);
  m_headerLayout = engine::ui::Layout::create();
  m_headerLayout->setPosition(autoplay_panel::kHeaderAt * s);
  m_root->addChild(m_headerLayout);
  // At the top right: the bottom of the window holds the pager and stands near the member cards.
  CreateCloseButton(true);
  PlaceCloseButton(0.4f, 0.035f);
}

void UIAutoPlay::Update() {
  UIParent::Update();
  // A removal only sets the flag, and the refresh runs here after the click handler has returned.
  // The flag is cleared first, so several removals before the next frame give one refresh.
  if (!m_refreshRequested) return;
  m_refreshRequested = false;
  if (m_infoGen.a_ui) m_infoGen.a_ui->RefreshForSelectedPerson();
}

void UIAutoPlay::RefreshTab() {
  const PeopleM* people = m_infoGen.a_peopleM;
  // Rebuilds the rows only, for the selected person, and only while a person is selected and the
  // panel is visible.
  if (people && people->GetSelectedPerson() && IsUIParentVisible()) RefreshAutoPlay(people->m_selectedPerson);
}

void UIAutoPlay::EmptyLayouts() {
  if (m_listLayout) m_listLayout->removeAllChildren();
  if (m_headerLayout) m_headerLayout->removeAllChildren();
  // The title goes with the header: RefreshAutoPlay returns early until RebuildAutoPlay makes a
  // new one.
  m_titleLabel = nullptr;
  m_rows.clear();
  m_settingsButton.reset();
}

void UIAutoPlay::OpenAutoPlay(int personID) {
  // Hidden and emptied first so nothing of a previous person remains. RebuildAutoPlay returns
  // while the panel is not visible, so it has to run after Open.
  SetVisible(false);
  EmptyLayouts();
  Open();
  RebuildAutoPlay(personID);
  if (m_infoGen.a_questM) m_infoGen.a_questM->CreateQuest(kQuestAutoPlaySettings, 0);
}

void UIAutoPlay::CloseAutoPlay() {
  SetVisible(false);
  EmptyLayouts();
}

void UIAutoPlay::RebuildAutoPlay(int personID) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!IsUIParentVisible() || !factory || !m_headerLayout || !GetSelectedPerson(personID)) return;
  m_headerLayout->removeAllChildren();
  const float s = UIScale();
  // The title starts empty; BuildTitle fills it on each page build.
  m_titleLabel = factory->CreateLabel(m_headerLayout, false, 0, "", engine::Vec2());
  m_titleLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  // A new pager is made on each rebuild, in the freshly emptied header.
  m_scroll = CreateScroll(m_headerLayout, autoplay_panel::kPagerAt * s);
  // The arrows flank Close under the fullest page's rows: a shorter page
  // leaves them, and Close, under the pointer.
  AddFootPager(m_scroll);
  if (const UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder) {
    builder->CreateHelpButton(kHelpQuest, m_headerLayout, autoplay_panel::kHelpAt * s);
  }
  ++m_rebuilds;
  RefreshAutoPlay(personID);
}

void UIAutoPlay::RefreshAutoPlay(int personID) {
  const std::shared_ptr<Person> person = GetSelectedPerson(personID);
  PeopleM* people = m_infoGen.a_peopleM;
  if (!IsUIParentVisible() || !person || !people || !people->m_autoPlay || !m_infoGen.a_uiFactory || !m_listLayout ||
      !m_titleLabel) {
    return;
  }
  // Remembers which person the list shows. A person with no entry in the auto-play map gets an
  // empty list, and the measuring loop below is then skipped.
  m_shownPerson = person->m_objectID;
  const std::vector<AutoStack> candidates = [&] {
    const auto listed = people->m_autoPlay->m_personToAutoStacks.find(m_shownPerson);
    return listed == people->m_autoPlay->m_personToAutoStacks.end() ? std::vector<AutoStack>{} : listed->second;
  }();
  // A page takes the rows the room under the top bar holds. The pager shows
  // only on a list of more than one page, so a changed page size is measured
  // again; it settles within a few builds.
  constexpr int kMeasures = 3;
  BuiltPage page = BuildPage(person, candidates);
  // Worked example: 20 candidates, a count of 12, and a first page that fits 9. Since 20 > 9, the
  // count becomes 9 and the page is built again; the next measure gives 9 and stops. With 5
  // candidates the count still becomes 9, but the page is not rebuilt.
  for (int measure = 0; measure < kMeasures && page.rows > 0; ++measure) {
    int fit = RowsPerPageOnScreen(page.rows, page.rowHeight, kFewestRowsPerPage, kRowsPerPage, page.tallerBy);
    // The first page sets the count; a later page of taller rows may lower
    // it, one of shorter rows never raises it (the pages would slide).
    if (m_scroll && m_scroll->GetCurrentPage() > 0) fit = std::min(fit, m_rowsPerPage);
    if (fit == m_rowsPerPage) break;
    // Compared against the smaller of the two counts, so a page that already holds every candidate
    // is not built again.
    const bool pageChanges = static_cast<int>(candidates.size()) > std::min(fit, m_rowsPerPage);
    m_rowsPerPage = fit;
    if (!pageChanges) break;
    page = BuildPage(person, candidates);
  }
}

UIAutoPlay::BuiltPage UIAutoPlay::BuildPage(const std::shared_ptr<Person>& person,
                                            const std::vector<AutoStack>& candidates) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const int id = person->m_objectID;
  // Clears the rows and rebuilds the title and settings button with them, since the settings
  // button lives in the list layout.
  m_listLayout->removeAllChildren();
  m_rows.clear();
  // A title wrapped onto more lines moves the rows down under it.
  const float titleGrown = BuildTitle(person);
  BuildSettingsButton(id);
  const float s = UIScale();
  const engine::Vec2 start = autoplay_panel::kFirstRow * s - engine::Vec2(0.0f, titleGrown);
  engine::Vec2 cursor = start;
  if (m_scroll) {
    m_scroll->ResetCounters();
    // The pager is reset and told the candidate count and the current page size, so ScrollNextItem
    // lets through only the shown page's candidates.
    m_scroll->ScrollSetItems(static_cast<int>(candidates.size()), m_rowsPerPage, factory);
  }
  BuiltPage page;
  float singleRowHeight = 0.0f;  // a row whose name takes one line, in the list's units
  float secondLine = 0.0f;       // what a second line of a name adds
  // A name on two lines moves its row, and every row after it, down.
  RowStack stack(m_listLayout, autoplay_panel::kRowGap * s, start.y + autoplay_panel::kRowTop * s);
  for (const AutoStack& candidate : candidates) {
    if (m_scroll && !m_scroll->ScrollNextItem()) continue;
    stack.Begin();
    std::shared_ptr<UIButton> row = BuildRow(id, candidate, cursor);
    // A candidate whose row cannot be built still closes its RowStack entry, but it is not
    // counted, stored or given handlers.
    if (!row) {
      stack.End(cursor);
      continue;
    }
    m_rows[candidate.a_autoStackID] = row;
    if (const UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder) {
      engine::Vec2 details = cursor;
      // The details are placed from a copy of the cursor, so they do not move the next row.
      builder->AddAutoBuyInfo(m_listLayout, engine::Vec2(), details, candidate);
    }
    AttachRowHandlers(candidate.a_autoStackID, row, person);
    stack.End(cursor);
    // Each row steps the cursor down by its back's height times the UI scale. The tallest step and
    // the tallest second line are kept for the measurement below.
    const float step = (row->a_back ? row->a_back->getContentSize().height : 0.0f) * s;
    cursor.y -= step;
    singleRowHeight = std::max(singleRowHeight, step);
    if (row->a_label) {
      secondLine = std::max(secondLine, row->a_label->getLineHeight() * std::fabs(row->a_label->getScaleY()));
    }
    ++page.rows;
  }
  if (page.rows > 0) {
    // Judged as if every row's name took two lines: each page fits, whatever its names.
    const engine::Vec2 top = m_listLayout->convertToWorldSpace(start);
    const engine::Vec2 bottom = m_listLayout->convertToWorldSpace(cursor);
    // World units per list unit, vertically, so heights measured in the list can be compared with
    // the screen.
    const float screenScale = m_listLayout->convertToWorldSpace(engine::Vec2(0.0f, 1.0f)).y -
                              m_listLayout->convertToWorldSpace(engine::Vec2()).y;
    const float plainRow = singleRowHeight * screenScale;
    page.rowHeight = plainRow + secondLine * screenScale;
    // Worked example at screenScale 1: four one-line rows of 50 with a second line of 10 give
    // rowHeight 60, and tallerBy is 240 minus the 200 spanned, which is 40.
    page.tallerBy = std::max(0.0f, page.rowHeight * static_cast<float>(page.rows) - (top.y - bottom.y));
  }
  return page;
}

float UIAutoPlay::BuildTitle(const std::shared_ptr<Person>& person) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !m_infoGen.a_uiFactory) return 0.0f;
  m_titleLabel->setString(sheets->Translate("autoActionsTitle", "PERSONNAME", person->m_charStack.GetFullName()));
  // Returns the height the title gained by wrapping within kTitleWidth; zero without sheets or
  // factory.
  return m_infoGen.a_uiFactory->FitTitle(m_titleLabel, kTitleWidth);
}

void UIAutoPlay::BuildSettingsButton(int personID) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const float s = UIScale();
  m_settingsButton = factory->CreateButton(m_listLayout, 0, true, false, true, false, UIFactory::kButtonHover,
                                           "UIItemActivate", "UIIconAutoSettings", "", autoplay_panel::kSettingsAt * s);
  m_settingsButton->a_scale = autoplay_panel::kSmallButton;
  m_settingsButton->SetScale(autoplay_panel::kSmallButton, s);
  engine::Sprite* back = m_settingsButton->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, m_settingsButton);
  // The person is fixed when the button is built. The weights panel opens only on a left click
  // while the panel is visible.
  listener->onMouseUp = [this, factory, back, personID](engine::EventMouse* event) {
    if (IsUIParentVisible() && factory->IsLeftClick(event, back, true)) OpenWeights(personID);
  };
  factory->SetHoverTooltip(listener, back, m_infoGen.a_ui, sheets ? sheets->Translate("adjustWeightingsTip") : "");
}

std::shared_ptr<UIButton> UIAutoPlay::BuildRow(int personID, const AutoStack& candidate, engine::Vec2& cursor) {
  std::shared_ptr<UIButton> row = BuildCandidateRow(personID, candidate, cursor);
  // The priority control stands at the row's second column: the name ends before it.
  if (row && m_infoGen.a_uiFactory) UIALayout::FitNameBesideControl(*m_infoGen.a_uiFactory, row);
  return row;
}

std::shared_ptr<UIButton> UIAutoPlay::BuildCandidateRow(int personID, const AutoStack& candidate,
                                                        engine::Vec2& cursor) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  if (!sheets || !builder) return nullptr;
  const XMLInfo record = sheets->GetAvailableData(ObjInfo(candidate.a_actionObjInfoID));
  // Shopping rows show the bought ware's icon; every other row shows the action's own icon.
  const std::string icon = candidate.a_autoActivityType == kAutoShopping
                               ? sheets->GetWareInfo(false, ObjInfo(candidate.a_autoItemObjInfoID)).GetImage("icon")
                               : record.GetImage("icon");
  const std::string name = record.GetName();
  // A firm id takes precedence over the activity type, so a research candidate with a firm gets a
  // firm row.
  if (candidate.a_firmID > 0) {
    return builder->CreateAutoFirmRow(personID, m_listLayout, &cursor, candidate, candidate.a_firmID, name, icon);
  }
  if (candidate.a_autoActivityType == kAutoResearch) return BuildResearchRow(personID, candidate, cursor, icon);
  // The row opens the actions panel where the candidate lives: work on the
  // site's work tab, study on its education tab, a home's activity at home.
  const UIALayout* actions = m_infoGen.a_ui ? m_infoGen.a_ui->m_aLayout : nullptr;
  // Without the actions layout the row falls back to the general actions tab.
  const std::string tab = actions ? actions->GetTabForAction(ObjInfo(candidate.a_actionObjInfoID), candidate.a_restateID)
                                  : "TabGeneralActions";
  return builder->CreateAutoActionRow(personID, candidate.a_siteID, m_listLayout, &cursor, candidate, tab, name, icon);
}

std::shared_ptr<UIButton> UIAutoPlay::BuildResearchRow(int personID, const AutoStack& candidate, engine::Vec2& cursor,
                                                       const std::string& icon) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  const MarketM* market = m_infoGen.a_marketM;
  const int companyID = candidate.a_relatedFinID;
  std::string company;
  if (market) {
    // The row's label is the listed company's name, and it stays empty when there is no market or
    // the company is not listed.
    if (const auto found = market->m_listedMassets.find(companyID); found != market->m_listedMassets.end()) {
      company = found->second.a_massetRealName;
    }
  }
  std::shared_ptr<UIButton> row = factory->CreateListItem(m_listLayout, 0, false, "UIItemActivate", icon, company, cursor);
  if (const UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder) {
    builder->CreatePriorityRow(m_listLayout, personID, true, cursor + autoplay_panel::kPriorityOffset * UIScale(),
                               candidate);
  }
  engine::Sprite* back = row->a_back;
  factory->CreateButtonListener(0, row)->onMouseUp = [this, factory, back, companyID](engine::EventMouse* event) {
    if (!IsUIParentVisible() || !factory->IsLeftClick(event, back, true)) return;
    UI* ui = m_infoGen.a_ui;
    if (!ui) return;
    // Every top-bar window is closed before the stocks panel opens on its buy tab for this
    // company.
    if (ui->m_topDash) ui->m_topDash->CloseAllWindows();
    if (ui->m_stocks) ui->m_stocks->OpenStocks(UIStocks::kTabBuy, companyID);
  };
  return row;
}

void UIAutoPlay::AttachRowHandlers(int autoStackID, const std::shared_ptr<UIButton>& row,
                                   const std::shared_ptr<Person>& person) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!factory || !row || !row->a_back || !person) return;
  engine::Sprite* back = row->a_back;
  const int personID = person->m_objectID;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, row);
  // A right click while the panel is visible removes the candidate for the person the page was
  // built for.
  listener->onMouseUp = [this, factory, back, personID, autoStackID](engine::EventMouse* event) {
    if (IsUIParentVisible() && factory->IsRightClick(event, back)) RemoveCandidate(personID, autoStackID);
  };
  const std::string tip = sheets ? sheets->Translate("clickOpen") + "\n" + sheets->Translate("rightClickRemove") : "";
  factory->SetHoverTooltip(listener, back, m_infoGen.a_ui, tip);
}

void UIAutoPlay::RemoveCandidate(int personID, int autoStackID) {
  PeopleM* people = m_infoGen.a_peopleM;
  // The sound plays and the refresh is requested even when there is no auto-play to remove from;
  // the rebuild waits for Update.
  if (people && people->m_autoPlay) people->m_autoPlay->RemoveAutoStackByID(personID, autoStackID);
  if (m_infoGen.a_audioM) m_infoGen.a_audioM->PlayUISound("sfxClickRight");
  m_refreshRequested = true;
}

void UIAutoPlay::OpenWeights(int personID) {
  UICustomWeight* weights = m_infoGen.a_ui ? m_infoGen.a_ui->m_customWeight : nullptr;
  if (weights) weights->OpenCustomWeight(personID);
}
