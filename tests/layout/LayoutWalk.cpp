#include "tests/layout/LayoutWalk.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <regex>
#include <sstream>
#include <typeinfo>

#include "core/TextConv.h"
#include "people/PeopleM.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "platform/engine/ui/Layout.h"
#include "scene/TileEngine.h"
#include "tests/layout/GameWindows.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIParent.h"
#include "ui/framework/UIScroll.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UIStatement.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UIAutoPlay.h"
#include "ui/panels/UIFirmJob.h"
#include "ui/panels/UIFirmType.h"
#include "ui/panels/UIHiring.h"
#include "ui/panels/UILoan.h"
#include "ui/panels/UIMoving.h"
#include "ui/panels/UIPaction.h"
#include "ui/panels/UIPassion.h"
#include "ui/panels/UIPlanner.h"
#include "ui/panels/UIQual.h"
#include "ui/panels/UIRelations.h"
#include "ui/panels/UIRich.h"
#include "ui/panels/UISearch.h"
#include "ui/panels/UIServices.h"
#include "ui/panels/UIShopping.h"
#include "ui/panels/UIStocks.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"
#include "world/MapM.h"

namespace layout_walk {

namespace {

// Frames a click's effect may take to come and rest: a panel's rebuild waits
// for its next update (every 96 ms), a window's opening runs its animation.
constexpr int kLeastSettleFrames = 8;
// After the windows rest: the interface's next update has come too, so a
// replay whose updates fall a few frames apart shows the same.
constexpr int kSettleMargin = 6;
constexpr int kMostSettleFrames = 300;
constexpr int kStillFramesWanted = 3;
// A script plays a few thousand frames at most before its steps are done.
constexpr int kMostScriptFrames = 20000;
// A control smaller than this on either side is a speck, not a target.
constexpr float kSmallestTarget = 4.0f;
// How often a long walk tells how far it is.
constexpr int kProgressEvery = 250;
// Where the pointer rests between clicks: a corner of the map.
constexpr const char* kPointerAside = "move 1 1";

std::string ClassName(const UIParent& window) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(window).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(typeid(window).name());
}

// The page of a paged list, counted from 1; -1 while the list takes one page.
int PageOf(const std::shared_ptr<UIScroll>& pager) {
  if (!pager || pager->GetLastPage() <= pager->GetFirstPage()) return -1;
  // A pager whose arrows are hidden pages no list of the tab shown.
  const std::shared_ptr<UIButton>& next = pager->GetNextButton();
  if (!next || !next->a_back || !layout::IsShown(next->a_back)) return -1;
  return pager->GetCurrentPage() - pager->GetFirstPage() + 1;
}

template <typename Map>
std::vector<std::string> KeysOf(const Map& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) {
    if (value && value->a_back) keys.push_back(key);
  }
  return keys;
}

// What a popup is: the builder's name, its object's id left off.
std::string PopupKind(const std::string& popupID) {
  std::size_t end = popupID.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(popupID[end - 1])) != 0) --end;
  return TrimBlanks(popupID.substr(0, end));
}

// A popup's kind after its class (" CreateSaleOffer"); "" for other windows,
// " message" for a popup its builder gave no name.
std::string PopupKindOf(const UIParent& window) {
  const auto* popup = dynamic_cast<const UIPopup*>(&window);
  if (!popup) return "";
  const std::string kind = PopupKind(popup->m_popupID);
  return " " + (kind.empty() ? std::string("message") : kind);
}

std::string SiteKindOf(const UI& ui, int siteID) {
  const MapM* map = ui.GetInfoGen().a_mapM;
  if (!map) return "";
  const auto site = map->m_mapSites.m_sites.find(siteID);
  return site == map->m_mapSites.m_sites.end() ? "" : std::to_string(site->second.a_siteObjInfoID);
}

// The member's place in the household, counted from 1.
int MemberPlace(const UI& ui, int personID) {
  const PeopleM* people = ui.GetInfoGen().a_peopleM;
  if (!people) return 0;
  const std::vector<int>& ids = people->m_personIDs;
  const auto at = std::find(ids.begin(), ids.end(), personID);
  return at == ids.end() ? 0 : static_cast<int>(at - ids.begin()) + 1;
}

std::string Join(const std::vector<std::string>& steps) {
  std::string text;
  for (const std::string& step : steps) text += step + "\n";
  return text;
}

// A fault's detail without the places and sizes in it: the same fault met
// again with its rows moved (another page, a longer list) is one finding,
// another text under the same picture another.
std::string WithoutPlaces(const std::string& detail) {
  static const std::regex places(R"((at -?\d+,-?\d+ size \d+x\d+)|(-?\d+(\.\d+)?))");
  return std::regex_replace(detail, places, "#");
}

std::string Rounded(float value) { return std::to_string(static_cast<int>(std::lround(value))); }

// The first text under the node, as a player reads the control by it.
std::string CaptionOf(const engine::Node* node, int depth = 0) {
  if (const auto* label = dynamic_cast<const engine::Label*>(node)) return label->getString();
  if (depth > 3) return "";
  for (const engine::Node* child : node->getChildren()) {
    const std::string caption = CaptionOf(child, depth + 1);
    if (!caption.empty()) return caption;
  }
  return "";
}

bool Holds(const engine::Node* root, const engine::Node* node) {
  for (const engine::Node* at = node; at; at = at->getParent()) {
    if (at == root) return true;
  }
  return false;
}

}  // namespace

std::string View::Key() const {
  std::string key = window;
  if (!tab.empty()) key += "/" + tab;
  if (page > 0) key += "/page " + std::to_string(page);
  return key;
}

View ViewOf(const UIParent& window, const UI& ui) {
  View view;
  view.window = ClassName(window);
  if (const auto* actions = dynamic_cast<const UIALayout*>(&window)) {
    view.window += " site " + SiteKindOf(ui, actions->m_siteID);
    view.tab = actions->m_currentTab;
    view.page = PageOf(actions->m_scroll);
  } else if (const auto* member = dynamic_cast<const UIPaction*>(&window)) {
    view.window += " member " + std::to_string(MemberPlace(ui, member->m_personID));
  } else if (dynamic_cast<const UIPopup*>(&window)) {
    view.window += PopupKindOf(window);
  } else if (const auto* assets = dynamic_cast<const UIAssets*>(&window)) {
    view.tab = assets->m_currentTab;
    view.page = PageOf(assets->m_pager);
  } else if (const auto* type = dynamic_cast<const UIFirmType*>(&window)) {
    view.tab = type->m_currentTab;
    view.page = PageOf(type->m_pager);
  } else if (const auto* hiring = dynamic_cast<const UIHiring*>(&window)) {
    view.tab = hiring->m_currentTab;
    view.page = PageOf(hiring->m_pager);
  } else if (const auto* moving = dynamic_cast<const UIMoving*>(&window)) {
    view.tab = moving->m_currentTab;
    view.page = PageOf(moving->m_pager);
  } else if (const auto* passion = dynamic_cast<const UIPassion*>(&window)) {
    view.tab = passion->m_currentTab;
    view.page = PageOf(passion->m_scroll);
  } else if (const auto* planner = dynamic_cast<const UIPlanner*>(&window)) {
    // An entry's page is the same from whichever tab it was reached.
    view.tab =
        planner->m_history.empty() ? planner->m_currentTab : planner->GetEntryKind(planner->m_history.back()) + " page";
    // Its list pages while no entry page stands beside it.
    if (planner->m_history.empty()) view.page = PageOf(planner->m_listScroll);
  } else if (const auto* qual = dynamic_cast<const UIQual*>(&window)) {
    view.tab = qual->m_currentTab;
    view.page = PageOf(qual->m_scroll);
  } else if (const auto* relations = dynamic_cast<const UIRelations*>(&window)) {
    view.tab = relations->m_currentTab;
    view.page = PageOf(relations->m_scroll);
  } else if (const auto* rich = dynamic_cast<const UIRich*>(&window)) {
    view.tab = rich->m_tab;
    view.page = PageOf(rich->m_scroll);
  } else if (const auto* search = dynamic_cast<const UISearch*>(&window)) {
    view.tab = search->m_currentTab;
    view.page = PageOf(search->m_pager);
  } else if (const auto* stocks = dynamic_cast<const UIStocks*>(&window)) {
    view.tab = stocks->m_currentTab;
    view.page = PageOf(stocks->m_scroll);
  } else if (const auto* firmJob = dynamic_cast<const UIFirmJob*>(&window)) {
    view.tab = firmJob->m_tabName;
  } else if (const auto* shopping = dynamic_cast<const UIShopping*>(&window)) {
    view.tab = shopping->m_tab;
    view.page = PageOf(shopping->m_scroll);
  } else if (const auto* services = dynamic_cast<const UIServices*>(&window)) {
    view.page = PageOf(services->m_scroll);
  } else if (const auto* autoPlay = dynamic_cast<const UIAutoPlay*>(&window)) {
    view.page = PageOf(autoPlay->GetScroll());
  } else if (const auto* summary = dynamic_cast<const UISummary*>(&window)) {
    view.page = PageOf(summary->GetScroll());
  } else if (const auto* statement = dynamic_cast<const UIStatement*>(&window)) {
    view.page = PageOf(statement->GetScroll());
  }
  return view;
}

std::vector<std::string> TabsOf(const UIParent& window) {
  if (const auto* p = dynamic_cast<const UIALayout*>(&window)) return KeysOf(p->m_tabButtons);
  if (const auto* p = dynamic_cast<const UIAssets*>(&window)) return KeysOf(p->m_tabButtons);
  if (const auto* p = dynamic_cast<const UIFirmType*>(&window)) return KeysOf(p->m_tabButtons);
  if (const auto* p = dynamic_cast<const UILoan*>(&window)) return KeysOf(p->m_tabButtons);
  if (const auto* p = dynamic_cast<const UIMoving*>(&window)) return KeysOf(p->m_tabButtons);
  if (const auto* p = dynamic_cast<const UIPassion*>(&window)) return KeysOf(p->m_tabButtons);
  if (const auto* p = dynamic_cast<const UIPlanner*>(&window)) return KeysOf(p->m_tabButtons);
  if (const auto* p = dynamic_cast<const UIQual*>(&window)) return KeysOf(p->m_tabButtons);
  if (const auto* p = dynamic_cast<const UIRelations*>(&window)) return KeysOf(p->m_tabButtons);
  if (const auto* p = dynamic_cast<const UIRich*>(&window)) return KeysOf(p->m_tabButtons);
  if (const auto* p = dynamic_cast<const UISearch*>(&window)) return KeysOf(p->m_tabButtons);
  if (const auto* p = dynamic_cast<const UIStocks*>(&window)) return KeysOf(p->m_tabRows);
  return {};
}

// ---- The walk ----

Walk::Walk(Game game, Bounds bounds) : m_game(std::move(game)), m_bounds(bounds) {}

const std::vector<std::string>& Walk::StartSteps() {
  // The menu starts the game in the first frames; the script waits until
  // the game's first view shows whole.
  static const std::vector<std::string> steps = {"wait 2", "settle 3600"};
  return steps;
}

UI* Walk::Ui() const {
  TileEngine* scene = m_game.scene ? m_game.scene() : nullptr;
  return scene ? scene->infoGen.a_ui : nullptr;
}

bool Walk::InGame() const {
  TileEngine* scene = m_game.scene ? m_game.scene() : nullptr;
  const engine::Director* director = engine::Director::getInstance();
  return scene && Ui() && director->getRunningScene() == scene && !director->getSceneGettingReady();
}

bool Walk::ClockStopped() const {
  TileEngine* scene = m_game.scene ? m_game.scene() : nullptr;
  const Counter* clock = scene ? scene->infoGen.a_counter : nullptr;
  return clock && clock->m_isPaused;
}

void Walk::Play(const std::vector<std::string>& steps) {
  engine::InputScript& script = engine::InputScript::getInstance();
  script.loadText(Join(steps));
  m_game.runner->runFramesUntil([&script] { return !script.isActive(); }, kMostScriptFrames);
  m_history.insert(m_history.end(), steps.begin(), steps.end());
}

void Walk::Settle() {
  int frames = 0;
  int still = 0;
  const auto resting = [this] {
    if (!InGame()) return true;
    for (const UIParent* window : ShownWindows()) {
      if (window->m_isClosePending || !layout::IsStillUnder(window->GetRoot())) return false;
    }
    const UITopDash* bar = Ui()->m_topDash;
    const engine::Sprite* drawer = bar ? bar->GetSlideOut() : nullptr;
    return !drawer || drawer->getNumberOfRunningActions() == 0;
  };
  while (frames < kMostSettleFrames && (frames < kLeastSettleFrames || still < kStillFramesWanted)) {
    m_game.runner->step();
    ++frames;
    still = resting() ? still + 1 : 0;
  }
  m_game.runner->runFrames(kSettleMargin);
  frames += kSettleMargin;
  // Frames run by hand after a step equal a script's wait of one more: the
  // script's wait begins in the frame of the step before it.
  m_history.push_back("wait " + std::to_string(frames + 1));
}

void Walk::Restart() {
  ++m_restarts;
  m_history.clear();
  engine::InputScript& script = engine::InputScript::getInstance();
  script.loadText(Join(StartSteps()));
  m_game.start();
  m_game.runner->runFramesUntil([&script] { return !script.isActive(); }, kMostScriptFrames);
  m_history = StartSteps();
  Settle();
  if (m_standing.empty() && InGame()) m_standing = ShownViews();
}

std::vector<UIParent*> Walk::ShownWindows() const {
  std::vector<UIParent*> shown;
  const UI* ui = Ui();
  if (!ui) return shown;
  for (UIParent* window : ui->AllWindows()) {
    if (window && window->IsUIParentVisible() && window->GetRoot() && layout::IsShown(window->GetRoot())) {
      shown.push_back(window);
    }
  }
  return shown;
}

std::vector<std::string> Walk::ShownViews() const {
  std::vector<std::string> views;
  const UI* ui = Ui();
  for (const UIParent* window : ShownWindows()) {
    if (window == ui->m_tooltip) continue;
    views.push_back(ViewOf(*window, *ui).Key());
  }
  std::sort(views.begin(), views.end());
  views.erase(std::unique(views.begin(), views.end()), views.end());
  return views;
}

void Walk::RecordWindows() {
  const UI* ui = Ui();
  if (!ui) return;
  for (const UIParent* window : ui->AllWindows()) {
    if (!window || window == ui->m_tooltip) continue;
    // Windows and tabs are told by their kind: a site's actions panel
    // offers the same tabs whatever the site.
    const std::string kind = ClassName(*window);
    const std::string popupKind = PopupKindOf(*window);
    // A free popup has no kind: the kinds of popups are known as they show.
    if (popupKind != " message") m_windowsKnown.insert(kind + popupKind);
    if (!window->IsUIParentVisible()) continue;
    const View view = ViewOf(*window, *ui);
    m_reached.insert(view.Key());
    if (view.page == 1) {
      View list = view;
      list.page = -1;
      m_firstPages.emplace(list.Key(), layout::PageOf(*window));
    }
    m_windowsReached.insert(kind + popupKind);
    if (!view.tab.empty()) m_tabsReached.insert(kind + "/" + view.tab);
    for (const std::string& tab : TabsOf(*window)) m_tabsOffered[kind].insert(tab);
  }
}

// The click at the point lands on the node: the first listener that hears a
// release there (the front-most first) belongs to it.
bool Walk::TakesClickAt(const engine::Node* node, const engine::Vec2& at) const {
  const engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  for (const engine::EventListener* listener : dispatcher->listenersInOrder(engine::Event::Type::MOUSE)) {
    const auto* mouse = dynamic_cast<const engine::EventListenerMouse*>(listener);
    const engine::Node* target = mouse ? mouse->getSceneGraphNode() : nullptr;
    if (!target || !mouse->onMouseUp || !layout::IsShown(target)) continue;
    if (!layout::ScreenRect(target).containsPoint(at)) continue;
    return target == node;
  }
  return false;
}

std::vector<Control> Walk::ControlsOf(const std::vector<std::string>& views) const {
  std::vector<Control> controls;
  const UI* ui = Ui();
  if (!ui) return controls;
  const std::set<std::string> wanted(views.begin(), views.end());
  const engine::Rect screen(0.0f, 0.0f, m_game.screen.width, m_game.screen.height);
  const engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  // What leaves the game: the top bar's main menu and the game's difficulty, a screen of the menu.
  std::set<const engine::Node*> leaving;
  if (const UITopDash* bar = ui->m_topDash) {
    for (const std::shared_ptr<UIButton>& button : {bar->GetMenuButton(), bar->GetDifficultyButton()}) {
      if (button) leaving.insert(button->a_back);
    }
  }
  std::size_t order = 0;
  for (const UIParent* window : ShownWindows()) {
    ++order;
    if (window == ui->m_tooltip) continue;
    const std::string view = ViewOf(*window, *ui).Key();
    if (wanted.count(view) == 0) continue;
    std::vector<Control> own;
    std::set<const engine::Node*> seen;
    for (const engine::EventListener* listener : dispatcher->listenersInOrder(engine::Event::Type::MOUSE)) {
      const auto* mouse = dynamic_cast<const engine::EventListenerMouse*>(listener);
      const engine::Node* node = mouse ? mouse->getSceneGraphNode() : nullptr;
      if (!node || !mouse->onMouseUp || !seen.insert(node).second) continue;
      if (node == window->GetBackground() || leaving.count(node) != 0) continue;
      if (!Holds(window->GetRoot(), node) || !layout::IsShown(node)) continue;
      const engine::Rect box = layout::ScreenRect(node);
      const float left = std::max(box.getMinX(), screen.getMinX()), right = std::min(box.getMaxX(), screen.getMaxX());
      const float bottom = std::max(box.getMinY(), screen.getMinY()), top = std::min(box.getMaxY(), screen.getMaxY());
      if (right - left < kSmallestTarget || top - bottom < kSmallestTarget) continue;
      // The middle first; a row holding a button of its own is clicked beside it.
      const float xs[] = {0.5f, 0.25f, 0.75f, 0.1f, 0.9f};
      for (const float fx : xs) {
        const engine::Vec2 at(std::floor(left + (right - left) * fx), std::floor(bottom + (top - bottom) * 0.5f));
        if (!TakesClickAt(node, at)) continue;
        std::string what = node->getName();
        const std::string caption = CaptionOf(node);
        if (!caption.empty()) what += " \"" + caption.substr(0, 60) + "\"";
        own.push_back({node, view, what, at});
        break;
      }
    }
    // Top to bottom, then left to right: the order a player reads them in.
    std::stable_sort(own.begin(), own.end(), [](const Control& a, const Control& b) {
      if (std::lround(a.at.y) != std::lround(b.at.y)) return a.at.y > b.at.y;
      return a.at.x < b.at.x;
    });
    controls.insert(controls.end(), own.begin(), own.end());
  }
  return controls;
}

void Walk::Judge() {
  UI* ui = Ui();
  if (!ui || !InGame()) return;
  const layout::CheckSettings settings = layout::GameSettings(ui->GetInfoGen(), m_game.screen, m_game.uiScale);
  for (const UIParent* window : ShownWindows()) {
    const std::string view = ViewOf(*window, *ui).Key();
    for (const layout::Fault& fault : layout::CheckGameWindow(*ui, *window, settings)) {
      const std::string key = view + "|" + fault.kind + "|" + fault.node + "|" + WithoutPlaces(fault.detail);
      if (m_byKey.count(key) != 0) continue;
      const layout::Where where{ui, window, view, m_game.uiScale, &m_firstPages};
      Finding finding{fault, view, m_history, layout::KnownReason(fault, where)};
      m_byKey.emplace(key, finding);
      m_findings.push_back(finding);
    }
  }
}

bool Walk::ReturnTo(const State& state) {
  if (InGame() && ShownViews() == state.views) return true;
  // Escape closes the windows a click opened; the standing ones stay.
  UI* ui = Ui();
  if (InGame() && ClockStopped() && ui->IsAnyWindowOpen()) {
    Play({"key ESCAPE"});
    Settle();
    if (InGame() && ShownViews() == state.views) return true;
    if (InGame() && ShownViews() == m_standing && !state.path.empty()) {
      Play(state.path);
      Settle();
      if (InGame() && ShownViews() == state.views) return true;
    }
  }
  Restart();
  Play(state.path);
  Settle();
  return InGame() && ShownViews() == state.views;
}

void Walk::Explore(const State& state) {
  Restart();
  if (!state.path.empty()) {
    Play(state.path);
    Settle();
  }
  if (!InGame()) return;
  const State here{state.path, ShownViews()};
  RecordWindows();
  Judge();
  std::vector<std::string> fresh;
  for (const std::string& view : here.views) {
    if (m_explored.insert(view).second) fresh.push_back(view);
  }
  if (fresh.empty()) return;
  const std::vector<Control> controls = ControlsOf(fresh);
  for (const Control& control : controls) {
    if (!BudgetLeft()) return;
    if (!ReturnTo(here)) {
      m_lost.push_back(control.window + ": " + control.what);
      continue;
    }
    const std::size_t before = m_history.size();
    Play({"move " + Rounded(control.at.x) + " " + Rounded(control.at.y),
          "click " + Rounded(control.at.x) + " " + Rounded(control.at.y), "wait 2", kPointerAside});
    Settle();
    ++m_clicks;
    if (m_clicks % kProgressEvery == 0) {
      std::cerr << "[ walk ] " << m_clicks << " clicks, " << m_reached.size() << " states reached, "
                << m_frontier.size() << " to walk, " << m_restarts << " starts\n";
    }
    if (m_game.shoot) m_game.shoot(std::to_string(m_clicks) + " " + control.window + " " + control.what);
    if (!InGame()) {
      m_leftGame.push_back(control.window + ": " + control.what);
      continue;
    }
    RecordWindows();
    Judge();
    const std::vector<std::string> views = ShownViews();
    bool anyNew = false;
    for (const std::string& view : views) anyNew = m_queued.insert(view).second || anyNew;
    if (!anyNew) continue;
    // The clicks that reached it from the state's own.
    State next{state.path, views};
    next.path.insert(next.path.end(), m_history.begin() + static_cast<long>(before), m_history.end());
    m_frontier.push_back(std::move(next));
  }
}

void Walk::Run() {
  m_frontier.push_back(State{});
  while (!m_frontier.empty() && BudgetLeft()) {
    const State state = m_frontier.front();
    m_frontier.erase(m_frontier.begin());
    Explore(state);
  }
}

std::vector<std::string> Walk::NeverReached() const {
  std::vector<std::string> never;
  for (const std::string& window : m_windowsKnown) {
    if (m_windowsReached.count(window) == 0) never.push_back(window);
  }
  for (const auto& [window, tabs] : m_tabsOffered) {
    for (const std::string& tab : tabs) {
      if (m_tabsReached.count(window + "/" + tab) == 0) never.push_back(window + "/" + tab);
    }
  }
  return never;
}

std::string Walk::Report() const {
  std::ostringstream out;
  out << m_clicks << " clicks, " << m_reached.size() << " states reached (window, tab, page), " << m_explored.size()
      << " walked, " << m_restarts << " starts";
  if (!m_frontier.empty()) out << ", " << m_frontier.size() << " states left unwalked by the bound";
  out << "\n";
  // The states reached, a window's tabs and pages counted under it.
  std::map<std::string, int> byWindow;
  for (const std::string& state : m_reached) ++byWindow[state.substr(0, state.find('/'))];
  out << "  reached:";
  for (const auto& [window, states] : byWindow) out << " " << window << " (" << states << ");";
  out << "\n";
  const std::vector<std::string> never = NeverReached();
  out << "  never reached (" << never.size() << "):";
  for (const std::string& name : never) out << " " << name << ";";
  out << "\n";
  for (const std::string& control : m_leftGame) out << "  leaves the game: " << control << "\n";
  for (const std::string& control : m_lost) out << "  not clicked, its window did not come back: " << control << "\n";
  return out.str();
}

}  // namespace layout_walk
