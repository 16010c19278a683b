#include "tests/layout/LayoutWalk.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <typeinfo>
#include <utility>

#include "actions/ActionM.h"
#include "actions/PlayerAction.h"
#include "actions/QuestM.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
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
#include "ui/framework/AnimM.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIChart.h"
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
#include "ui/panels/UIBirthday.h"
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
#include "ui/panels/UITransfer.h"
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
// A run of the clock in a script: what the run's input was between these
// two comments. Its frames depend on when the game's ticks fall, which a
// start does not fix to the frame: the walk runs the clock again there
// until something comes, as it first did, and a script played by hand
// (which skips comments) waits the frames the walk waited.
constexpr const char* kClockRuns = "# the clock runs until something comes";
constexpr const char* kClockStopped = "# the clock stopped";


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

// What a popup is: its maker's name; the id itself where no maker declared it
// (the walk fails on such a popup).
std::string PopupKind(const std::string& popupID) {
  const std::string maker = PopupMaker::MakerOf(popupID);
  return maker.empty() ? TrimBlanks(popupID) : maker;
}

// The quest record of the lesson the popup shows; 0 for other popups.
int LessonOf(const UIPopup& popup, const UI& ui) {
  const QuestM* quests = ui.GetInfoGen().a_questM;
  if (popup.m_questID == 0 || !quests) return 0;
  const auto stage = quests->GetActiveQuests().find(popup.m_questID);
  return stage == quests->GetActiveQuests().end() ? 0 : stage->second.m_questObjInfoID;
}

// A popup's kind after its class (" CreateSaleOffer", " lesson 301"); "" for
// other windows, " message" for a popup its builder gave no name.
std::string PopupKindOf(const UIParent& window, const UI& ui) {
  const auto* popup = dynamic_cast<const UIPopup*>(&window);
  if (!popup) return "";
  // Each lesson is a state of its own, told by its stage.
  if (popup->m_questID != 0) return " lesson " + std::to_string(LessonOf(*popup, ui));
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

// A caption or title without its figures: "Buy 3" and "Buy 4" are one control.
std::string WithoutFigures(const std::string& text) {
  static const std::regex figures(R"(-?\d+([.,:]\d+)*)");
  return std::regex_replace(text, figures, "#");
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

// The part of the window that holds the node: its place among the root's
// children of the root's child it hangs under ("" for the root itself).
std::string PartOf(const engine::Node* root, const engine::Node* node) {
  const engine::Node* top = node;
  while (top && top->getParent() != root) top = top->getParent();
  if (!top) return "";
  const auto& children = root->getChildren();
  const auto at = std::find(children.begin(), children.end(), top);
  return at == children.end() ? "" : std::to_string(at - children.begin());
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
  view.window = layout::WindowName(window);
  if (const auto* actions = dynamic_cast<const UIALayout*>(&window)) {
    view.window += " site " + SiteKindOf(ui, actions->m_siteID);
    view.tab = actions->m_currentTab;
    view.page = PageOf(actions->m_scroll);
  } else if (const auto* member = dynamic_cast<const UIPaction*>(&window)) {
    view.window += " member " + std::to_string(MemberPlace(ui, member->m_personID));
  } else if (dynamic_cast<const UIPopup*>(&window)) {
    view.window += PopupKindOf(window, ui);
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
    // Each statement is a state of its own: money, hours or experience, whose.
    view.tab = std::to_string(statement->GetKind()) + " " + WithoutFigures(statement->GetTitle());
    view.page = PageOf(statement->GetScroll());
  } else if (const auto* chart = dynamic_cast<const UIChart*>(&window)) {
    // Each chart is a state of its own, and each page of its legend.
    view.tab = std::to_string(chart->GetChartKind()) + " " + WithoutFigures(chart->GetTitle());
    view.page = PageOf(chart->GetLegendPager());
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

// ---- Tours ----

const std::map<std::string, std::string>& WindowsNeverToured() {
  static const std::map<std::string, std::string> never = {
      {"UIDebug", "the developer's read-out, shown in developer mode only"},
      {"UIMapEditor", "the map editor, opened in developer mode only"},
      {"UIGoalSelect", "nothing in the game opens it"},
      {"UIRich", "its launcher stays grey until influence is unlocked, which no start reaches within the month "
                 "the walk plays"},
      {"UITooltip", "a tip is judged with the window it tells about, not as a state of its own"},
      // Popups the rules raise on events no start meets within the month the walk plays.
      {"UIPopup BabyBornTipPopup", "the tip of a baby born to the household: no start has a birth due"},
      {"UIPopup CreateBabyToGrownupPopup", "a baby of the household grows into a child: no start has a baby"},
      {"UIPopup CreatePubertyPopup", "a child reaches puberty: no start has a child"},
      {"UIPopup CreateMeetPersonPopup", "a stranger met during an action: the walk ends no action that meets one"},
      {"UIPopup CreateAdoptChildPopup", "a passion's goal ending in an adoption: no start's passion ends so"},
      {"UIPopup CreateInvitePersonPopup", "a known person asked to join the household: no start knows anyone to ask"},
      {"UIPopup CreateDeleteStrangerPopup", "a known person forgotten: no start knows anyone outside the household"},
      {"UIPopup CreateStaffWageRequestPopup", "a staff member asks for more pay at a month's end: no start's staff does "
                                              "within the month the walk plays"},
      {"UIPopup CreateRestateAcceptSalePopup", "a buyer's offer for an owned property: no start has one for sale"},
      {"UIPopup CreateRestateAcceptTenantPopup", "a tenant's application for an owned property: no start lets one"},
      {"UIPopup CreateRestateRenewTenantPopup", "a tenant's lease runs out: no start has a tenant"},
      {"UIPopup CreateRetrieveInvestmentPopup", "taking an investment out: no start holds an investment"},
      {"UIPopup CreateFirmAcceptSalePopup", "a buyer's offer for a firm on the market: no start sells its firm"},
      {"UIPopup CreateFirmCloseConfirmPopup", "closing a firm for good: the rules ask it of a firm that cannot go on, "
                                              "which no start's firm meets"},
  };
  return never;
}

namespace {

constexpr const char* kReachesHead = "reaches ";
constexpr const char* kStopHead = "stop";
constexpr const char* kTimedHead = "timed stop";
constexpr const char* kViewsHead = "views ";
constexpr const char* kNewsHead = "new ";
constexpr const char* kParentHead = "parent ";
constexpr const char* kFromHead = "from ";
constexpr const char* kStopEnd = "end";
constexpr const char* kShownHead = "shown ";
constexpr const char* kShowsHead = "shows ";
// What a tour's stops show, numbered from 1 in the order first shown.
constexpr std::size_t kMostShown = 100000;
// A tour holds a few hundred stops at most; a file far past that is not a tour.
constexpr std::size_t kMostTourLines = 400000;

// The held keys a click reads: shift and ctrl, by their codes in the script.
constexpr const char* kShiftKey = "12";
constexpr const char* kCtrlKey = "14";
// The windows whose controls read a held key: the shop's rows (shift: ten at
// a time, ctrl: a shortcut), the actions panel's priorities (shift: the whole household).
const std::set<std::string>& WindowsReadingHeldKeys() {
  static const std::set<std::string> windows{"UIShopping", "UIALayout"};
  return windows;
}
// The clock at its fastest runs a tick a frame: a month is 728 frames. It
// runs until something comes, at the latest the month's end.
constexpr int kMostTimeFrames = 2 * 728 + 120;
// Runs of the clock in one walk: from the start, and from what each brought,
// through a month's end.
constexpr int kMostTimeRuns = 24;
constexpr int kMonthEndsWalked = 1;

std::string WindowOfView(const std::string& view) {
  const std::size_t cut = view.find_first_of("/ ");
  return view.substr(0, cut);
}

bool ReadsHeldKeys(const std::string& view) { return WindowsReadingHeldKeys().count(WindowOfView(view)) != 0; }

std::string JoinViews(const std::vector<std::string>& views) {
  std::string text;
  for (const std::string& view : views) text += (text.empty() ? "" : " | ") + view;
  return text;
}

std::vector<std::string> SplitViews(const std::string& text) {
  std::vector<std::string> views;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t bar = text.find(" | ", from);
    const std::string view = text.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
    if (!view.empty()) views.push_back(view);
    if (bar == std::string::npos) break;
    from = bar + 3;
  }
  return views;
}

}  // namespace

// A stop's news that a replay can see again: a view, or a kind of control
// (the notes of what came, "the clock may run on", are not).
bool Reachable(const std::string& news) { return news.rfind("UI", 0) == 0; }

std::vector<std::string> TourReaches(const std::vector<Stop>& tour) {
  std::vector<std::string> reaches;
  std::set<std::string> seen;
  for (const Stop& stop : tour) {
    for (const std::string& news : stop.news) {
      if (Reachable(news) && seen.insert(news).second) reaches.push_back(news);
    }
  }
  return reaches;
}

namespace {

// The numbers as runs: "1-4 7 9-10".
std::string RunsText(std::vector<std::size_t> numbers) {
  std::sort(numbers.begin(), numbers.end());
  std::string text;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    text += (text.empty() ? "" : " ") + std::to_string(numbers[i]);
    if (j > i) text += "-" + std::to_string(numbers[j]);
    i = j + 1;
  }
  return text;
}

// The numbers of the runs, each at most `most`; false on anything else.
bool ReadRuns(const std::string& text, std::size_t most, std::vector<std::size_t>& numbers) {
  std::istringstream words(text);
  std::string word;
  const auto number = [most](const std::string& digits, std::size_t& value) {
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
    value = static_cast<std::size_t>(std::stoul(digits));
    return value >= 1 && value <= most;
  };
  while (words >> word) {
    const std::size_t dash = word.find('-');
    std::size_t from = 0, to = 0;
    if (!number(word.substr(0, dash), from)) return false;
    to = from;
    if (dash != std::string::npos && (!number(word.substr(dash + 1), to) || to < from)) return false;
    for (std::size_t n = from; n <= to; ++n) numbers.push_back(n);
  }
  return true;
}

}  // namespace

std::string TourText(const std::vector<Stop>& tour) {
  std::ostringstream out;
  for (const std::string& item : TourReaches(tour)) out << kReachesHead << item << "\n";
  std::map<std::string, std::size_t> numbers;
  for (const Stop& stop : tour) {
    for (const std::string& item : stop.shows) {
      if (numbers.emplace(item, numbers.size() + 1).second) out << kShownHead << numbers.size() << " " << item << "\n";
    }
  }
  for (const Stop& stop : tour) {
    out << (stop.timed ? kTimedHead : kStopHead) << "\n";
    out << kViewsHead << JoinViews(stop.views) << "\n";
    for (const std::string& news : stop.news) out << kNewsHead << news << "\n";
    if (!stop.shows.empty()) {
      std::vector<std::size_t> shown;
      for (const std::string& item : stop.shows) shown.push_back(numbers.at(item));
      out << kShowsHead << RunsText(shown) << "\n";
    }
    if (!stop.parentViews.empty()) {
      out << kParentHead << JoinViews(stop.parentViews) << "\n" << kFromHead << stop.from << "\n";
    }
    for (const std::string& step : stop.path) out << "  " << step << "\n";
    out << kStopEnd << "\n";
  }
  return out.str();
}

bool ReadTour(const std::string& text, std::vector<Stop>& tour, std::string& error, std::vector<std::string>* reaches) {
  tour.clear();
  if (reaches) reaches->clear();
  std::istringstream in(text);
  std::string line;
  std::size_t number = 0;
  Stop* stop = nullptr;
  std::vector<std::string> shown;  // by number, less one
  while (std::getline(in, line)) {
    if (++number > kMostTourLines) {
      error = "more than " + std::to_string(kMostTourLines) + " lines";
      return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(number) + " (\"" + line.substr(0, 60) + "\")";
    if (!stop && tour.empty() && line.rfind(kReachesHead, 0) == 0) {
      if (reaches) reaches->push_back(line.substr(std::string(kReachesHead).size()));
      continue;
    }
    if (!stop && tour.empty() && line.rfind(kShownHead, 0) == 0) {
      const std::string rest = line.substr(std::string(kShownHead).size());
      const std::size_t space = rest.find(' ');
      if (space == std::string::npos || rest.substr(0, space) != std::to_string(shown.size() + 1) ||
          space + 1 >= rest.size() || shown.size() >= kMostShown) {
        error = where + ": \"shown\" takes the next number, " + std::to_string(shown.size() + 1) + ", and what shows";
        return false;
      }
      shown.push_back(rest.substr(space + 1));
      continue;
    }
    if (!stop) {
      if (line != kStopHead && line != kTimedHead) {
        error = where + ": a stop begins with \"stop\"";
        return false;
      }
      tour.push_back(Stop{});
      stop = &tour.back();
      stop->timed = line == kTimedHead;
    } else if (line == kStopEnd) {
      if (stop->views.empty()) {
        error = where + ": a stop names no views";
        return false;
      }
      if (stop->from > stop->path.size()) {
        error = where + ": the stop's parent is reached by more steps than its path has";
        return false;
      }
      stop = nullptr;
    } else if (line.rfind(kViewsHead, 0) == 0) {
      stop->views = SplitViews(line.substr(std::string(kViewsHead).size()));
    } else if (line.rfind(kParentHead, 0) == 0) {
      stop->parentViews = SplitViews(line.substr(std::string(kParentHead).size()));
    } else if (line.rfind(kFromHead, 0) == 0) {
      const std::string count = line.substr(std::string(kFromHead).size());
      if (count.empty() || count.size() > 6 || count.find_first_not_of("0123456789") != std::string::npos) {
        error = where + ": \"from\" takes a count of steps";
        return false;
      }
      stop->from = static_cast<std::size_t>(std::stoul(count));
    } else if (line.rfind(kNewsHead, 0) == 0) {
      stop->news.push_back(line.substr(std::string(kNewsHead).size()));
    } else if (line.rfind(kShowsHead, 0) == 0) {
      std::vector<std::size_t> numbers;
      if (!ReadRuns(line.substr(std::string(kShowsHead).size()), shown.size(), numbers)) {
        error = where + ": \"shows\" takes runs of the numbers the tour's heading gives what shows (1-" +
                std::to_string(shown.size()) + ")";
        return false;
      }
      for (const std::size_t number : numbers) stop->shows.push_back(shown[number - 1]);
      std::sort(stop->shows.begin(), stop->shows.end());
    } else if (line.rfind("  ", 0) == 0) {
      stop->path.push_back(line.substr(2));
    } else {
      error = where + ": not a line of a stop";
      return false;
    }
  }
  if (stop) {
    error = "the last stop has no \"end\"";
    return false;
  }
  return true;
}

// ---- The walk ----

std::string Control::Id() const { return Kind() + "|" + place; }

std::string Control::Kind() const {
  // A list's rows are one kind whatever they name, on whichever page: the
  // picture tells a new kind (a shortcut, an item, a slider), not the caption.
  std::string list = window;
  const std::size_t page = list.rfind("/page ");
  if (page != std::string::npos) list.erase(page);
  const std::size_t caption = what.find(" \"");
  return list + "|" + how + "|" + WithoutFigures(what.substr(0, caption)) + (part.empty() ? "" : "|in " + part);
}

std::string Control::Face() const {
  const std::size_t caption = what.find(" \"");
  return Kind() + "|" + place + (caption == std::string::npos ? "" : WithoutFigures(what.substr(caption)));
}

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

bool Walk::QuestionOpen() const { return InGame() && Ui()->IsModalWindowOpen(); }

int Walk::TotalMonth() const {
  TileEngine* scene = m_game.scene ? m_game.scene() : nullptr;
  const Counter* clock = scene ? scene->infoGen.a_counter : nullptr;
  return clock ? clock->GetTotalMonth() : 0;
}

// The clock stands, and has run as often since the start as the input lets
// it: a game whose clock ran on past the input (a speed clicked, a run of
// the walk's own) is another game, however alike its windows look.
bool Walk::ClockRanAsIn(const std::vector<std::string>& path) const {
  const auto runs = [](const std::vector<std::string>& steps) { return std::count(steps.begin(), steps.end(), kClockRuns); };
  return ClockStopped() && runs(m_history) == runs(path);
}

// The endings of the actions the household has queued (a record's
// "ending": a loan's window, the home services', a new firm's, a new name's).
std::set<std::string> Walk::QueuedEndings() const {
  std::set<std::string> endings;
  const UI* ui = Ui();
  const PeopleM* people = ui ? ui->GetInfoGen().a_peopleM : nullptr;
  const XMLSheets* sheets = ui ? ui->GetInfoGen().a_xmlSheets : nullptr;
  if (!people || !sheets) return endings;
  for (const int id : people->m_personIDs) {
    const std::shared_ptr<Person> person = people->GetPerson(id, false);
    if (!person) continue;
    for (const PlayerAction& action : person->m_actionM.m_actions) {
      const std::string ending = sheets->GetAvailableData(ObjInfo(action.a_actionObjInfoID)).GetText("action", "ending");
      if (!ending.empty()) endings.insert(ending);
    }
  }
  return endings;
}

// The windows that ask the player, and the summary the month's questions wait behind.
std::set<std::string> Walk::AskingViews() const {
  std::set<std::string> asking;
  const UI* ui = Ui();
  if (!ui) return asking;
  for (const UIParent* window : ShownWindows()) {
    const auto* popup = dynamic_cast<const UIPopup*>(window);
    const bool asks = (popup && popup->m_isModal) || window == ui->m_loan || window == ui->m_birthday ||
                      window == ui->m_services || window == ui->m_transfer || window == ui->m_summary;
    if (asks) asking.insert(ViewOf(*window, *ui).Key());
  }
  return asking;
}

void Walk::Play(const std::vector<std::string>& steps) {
  std::vector<std::string> batch;
  const auto playBatch = [this, &batch] {
    if (batch.empty()) return;
    engine::InputScript& script = engine::InputScript::getInstance();
    script.loadText(Join(batch));
    m_game.runner->runFramesUntil([&script] { return !script.isActive(); }, kMostScriptFrames);
    m_history.insert(m_history.end(), batch.begin(), batch.end());
    batch.clear();
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i] != kClockRuns) {
      batch.push_back(steps[i]);
      continue;
    }
    playBatch();
    while (i + 1 < steps.size() && steps[i + 1] != kClockStopped) ++i;
    ++i;  // the run's end
    if (InGame()) RunTime();
  }
  playBatch();
}

// The windows rest, and no picture flies to or from one of them (a bought
// ware to the member's panel, an action to its queue).
bool Walk::Resting() const {
  if (!InGame()) return true;
  for (const UIParent* window : ShownWindows()) {
    if (window->m_isClosePending || !layout::IsStillUnder(window->GetRoot())) return false;
  }
  const UI* ui = Ui();
  const UITopDash* bar = ui->m_topDash;
  const engine::Sprite* drawer = bar ? bar->GetSlideOut() : nullptr;
  if (drawer && drawer->getNumberOfRunningActions() != 0) return false;
  // A note still being typed is a text on its way.
  const engine::Label* ticker = bar ? bar->GetTickerLabel() : nullptr;
  if (ticker && !bar->GetTickerNote().empty() && ticker->getString() != bar->GetTickerNote()) return false;
  if (const AnimM* anim = ui->GetInfoGen().a_animM) {
    for (const auto& [name, timer] : anim->GetNamedTimers()) {
      if (timer.a_node && timer.a_node->getNumberOfRunningActions() != 0) return false;
    }
  }
  return true;
}

void Walk::Settle() {
  int frames = 0;
  int still = 0;
  // Judged at rest: what starts within the margin (a note sliding out) is waited for too.
  do {
    while (frames < kMostSettleFrames && (frames < kLeastSettleFrames || still < kStillFramesWanted)) {
      m_game.runner->step();
      ++frames;
      still = Resting() ? still + 1 : 0;
    }
    m_game.runner->runFrames(kSettleMargin);
    frames += kSettleMargin;
    still = 0;
  } while (frames < kMostSettleFrames && !Resting());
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
  m_sinceStart = m_history.size();
  if (m_standing.empty() && InGame()) {
    m_standing = ShownViews();
    m_startMonth = TotalMonth();
  }
}

void Walk::RunTime() {
  const UITopDash* bar = Ui()->m_topDash;
  if (!bar || bar->GetSpeedButtons().empty()) return;
  const auto button = [](const std::shared_ptr<UIButton>& b) {
    const engine::Rect box = layout::ScreenRect(b->a_back);
    return Rounded(box.getMidX()) + " " + Rounded(box.getMidY());
  };
  const std::string fastest = button(bar->GetSpeedButtons().rbegin()->second);
  const std::vector<std::string> before = ShownViews();
  m_history.push_back(kClockRuns);
  Play({"move " + fastest, "click " + fastest});
  int frames = 0;
  while (frames < kMostTimeFrames) {
    m_game.runner->step();
    ++frames;
    if (!InGame() || ClockStopped() || QuestionOpen() || ShownViews() != before) break;
  }
  m_history.push_back("wait " + std::to_string(frames + 1));
  // What came is looked at with the clock stopped, as a player stops it to read.
  if (InGame() && !ClockStopped() && bar->GetSpeedButtons().count(0) != 0) {
    const std::string pause = button(bar->GetSpeedButtons().at(0));
    Play({"move " + pause, "click " + pause, "wait 2", kPointerAside});
  }
  m_history.push_back(kClockStopped);
}

void Walk::Do(const Control& control) {
  if (control.how == "time") {
    RunTime();
    Settle();
    return;
  }
  const std::string at = Rounded(control.at.x) + " " + Rounded(control.at.y);
  if (control.how == "right") {
    Play({"move " + at, "click " + at + " right", "wait 2", kPointerAside});
  } else if (control.how == "shift" || control.how == "ctrl") {
    const std::string key = control.how == "shift" ? kShiftKey : kCtrlKey;
    Play({"keydown " + key, "wait 1", "move " + at, "click " + at, "wait 2", "keyup " + key, kPointerAside});
  } else {
    Play({"move " + at, "click " + at, "wait 2", kPointerAside});
  }
  Settle();
}

namespace {

// Open and drawn: not a window waiting for its place (a lesson behind a question).
bool IsShownWindow(const UIParent* window) {
  return window && window->IsUIParentVisible() && window->GetRoot() && layout::IsShown(window->GetRoot());
}

}  // namespace

std::vector<UIParent*> Walk::ShownWindows() const {
  std::vector<UIParent*> shown;
  const UI* ui = Ui();
  if (!ui) return shown;
  for (UIParent* window : ui->AllWindows()) {
    if (IsShownWindow(window)) shown.push_back(window);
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
    const std::string kind = layout::WindowName(*window);
    const std::string popupKind = PopupKindOf(*window, *ui);
    // A free popup has no kind: the kinds of popups are known as they show.
    if (popupKind != " message") m_windowsKnown.insert(kind + popupKind);
    // Reached once it shows, as the states walked count it.
    if (!IsShownWindow(window)) continue;
    const View view = ViewOf(*window, *ui);
    m_reached.insert(view.Key());
    // The first page of this opening of the list: a later page is judged
    // against the page 1 the player paged from, not one of another month.
    if (view.page == 1) {
      View list = view;
      list.page = -1;
      m_firstPages[list.Key()] = layout::PageOf(*window);
    }
    m_windowsReached.insert(kind + popupKind);
    if (!view.tab.empty()) m_tabsReached.insert(kind + "/" + view.tab);
    for (const std::string& tab : TabsOf(*window)) m_tabsOffered[kind].insert(tab);
  }
}

namespace {

// The listeners that hear a release, front-most first.
std::vector<const engine::EventListenerMouse*> ReleaseListeners() {
  std::vector<const engine::EventListenerMouse*> listeners;
  const engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  for (const engine::EventListener* listener : dispatcher->listenersInOrder(engine::Event::Type::MOUSE)) {
    const auto* mouse = dynamic_cast<const engine::EventListenerMouse*>(listener);
    if (mouse && mouse->getSceneGraphNode() && mouse->onMouseUp) listeners.push_back(mouse);
  }
  return listeners;
}

// The click at the point lands on the node: the first listener that hears a
// release there (the front-most first) belongs to it.
bool TakesClickAt(const std::vector<const engine::EventListenerMouse*>& listeners, const engine::Node* node,
                  const engine::Vec2& at) {
  for (const engine::EventListenerMouse* mouse : listeners) {
    const engine::Node* target = mouse->getSceneGraphNode();
    if (!layout::IsShown(target) || !layout::ScreenRect(target).containsPoint(at)) continue;
    return target == node;
  }
  return false;
}

}  // namespace

std::vector<Control> Walk::ControlsOf(const std::vector<std::string>& views) const {
  std::vector<Control> controls;
  const UI* ui = Ui();
  if (!ui) return controls;
  const std::set<std::string> wanted(views.begin(), views.end());
  const engine::Rect screen(0.0f, 0.0f, m_game.screen.width, m_game.screen.height);
  const std::vector<const engine::EventListenerMouse*> listeners = ReleaseListeners();
  // What leaves the game: the top bar's main menu and the game's difficulty, a screen of the menu.
  std::set<const engine::Node*> leaving;
  if (const UITopDash* bar = ui->m_topDash) {
    for (const std::shared_ptr<UIButton>& button : {bar->GetMenuButton(), bar->GetDifficultyButton()}) {
      if (button) leaving.insert(button->a_back);
    }
  }
  const std::vector<UIParent*> shown = ShownWindows();
  // A click where another window lies over the control lands on that window.
  const layout::Layering layering(*ui, {shown.begin(), shown.end()},
                                  layout::GameSettings(ui->GetInfoGen(), m_game.screen, m_game.uiScale));
  for (const UIParent* window : shown) {
    if (window == ui->m_tooltip) continue;
    const std::string view = ViewOf(*window, *ui).Key();
    if (wanted.count(view) == 0) continue;
    std::vector<Control> own;
    std::set<const engine::Node*> seen;
    const engine::Vec2 origin = window->GetRoot()->convertToWorldSpace(engine::Vec2());
    for (const engine::EventListenerMouse* mouse : listeners) {
      const engine::Node* node = mouse->getSceneGraphNode();
      if (!seen.insert(node).second) continue;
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
        if (!TakesClickAt(listeners, node, at) || layering.WindowOver(node, at)) continue;
        std::string what = node->getName();
        const std::string caption = CaptionOf(node);
        if (!caption.empty()) what += " \"" + caption.substr(0, 60) + "\"";
        // A place in steps of 8 pixels from the window's origin.
        const std::string place =
            Rounded((box.getMidX() - origin.x) / 8.0f) + "," + Rounded((box.getMidY() - origin.y) / 8.0f);
        own.push_back({node, view, what, at, "left", place, PartOf(window->GetRoot(), node)});
        break;
      }
    }
    // Top to bottom, then left to right: the order a player reads them in.
    std::stable_sort(own.begin(), own.end(), [](const Control& a, const Control& b) {
      if (std::lround(a.at.y) != std::lround(b.at.y)) return a.at.y > b.at.y;
      return a.at.x < b.at.x;
    });
    // A control takes a right click too, and the held keys where its window reads them.
    const std::size_t left = own.size();
    for (std::size_t i = 0; i < left; ++i) {
      Control other = own[i];
      other.how = "right";
      own.push_back(other);
      if (!ReadsHeldKeys(view)) continue;
      for (const char* how : {"shift", "ctrl"}) {
        other.how = how;
        own.push_back(other);
      }
    }
    controls.insert(controls.end(), own.begin(), own.end());
  }
  return controls;
}

// A control shows that no state walked showed: the clock changed its window.
bool Walk::ChangedByClock(const std::vector<Control>& controls) const {
  return std::any_of(controls.begin(), controls.end(),
                     [this](const Control& control) { return m_facesShown.count(control.Face()) == 0; });
}

std::set<std::string> Walk::ControlKindsShown() const {
  std::set<std::string> kinds;
  for (const Control& control : ControlsOf(ShownViews())) kinds.insert(control.Kind());
  return kinds;
}

// A window of tabs showing a tab it does not offer: its tabs drawn, none
// lit, nothing of a tab's under them.
std::optional<layout::Fault> Walk::TabNotOffered(const UIParent& window, const UI& ui) {
  // The planner's entry pages are named by their kind, under no tab.
  if (const auto* planner = dynamic_cast<const UIPlanner*>(&window); planner && !planner->m_history.empty()) {
    return std::nullopt;
  }
  const std::vector<std::string> tabs = TabsOf(window);
  const std::string tab = ViewOf(window, ui).tab;
  if (tabs.empty() || tab.empty() || std::find(tabs.begin(), tabs.end(), tab) != tabs.end()) return std::nullopt;
  layout::Fault fault;
  fault.kind = "no tab lit";
  fault.node = layout::WindowName(window);
  std::string offered;
  for (const std::string& each : tabs) offered += (offered.empty() ? "" : ", ") + each;
  fault.detail = "shows " + tab + ", not one of its tabs (" + offered + ")";
  fault.at = layout::ScreenRect(window.GetRoot());
  return fault;
}

// A popup opened under a name no maker declares: its kind is not known
// before it opens, so no tour can tell it apart.
std::optional<layout::Fault> Walk::PopupOfNoMaker(const UIParent& window) {
  const auto* popup = dynamic_cast<const UIPopup*>(&window);
  if (!popup || popup->m_popupID.empty() || !PopupMaker::MakerOf(popup->m_popupID).empty()) return std::nullopt;
  layout::Fault fault;
  fault.kind = "popup of no maker";
  fault.node = "UIPopup " + popup->m_popupID;
  fault.detail = "opened as \"" + popup->m_popupID + "\", a name no PopupMaker declares: declare its maker beside its builder";
  fault.at = layout::ScreenRect(window.GetRoot());
  return fault;
}

std::vector<Walk::PagerStand> Walk::PagerStands() const {
  std::vector<PagerStand> stands;
  const UI* ui = Ui();
  if (!ui) return stands;
  const auto rectOf = [](const std::shared_ptr<UIButton>& button) {
    return button && button->a_back && layout::IsShown(button->a_back) ? layout::ScreenRect(button->a_back)
                                                                       : engine::Rect();
  };
  for (const UIParent* window : ShownWindows()) {
    const UIScroll* pager = layout::PagerOf(*window);
    if (!pager || rectOf(pager->GetNextButton()).size.width <= 0.0f) continue;
    View list = ViewOf(*window, *ui);
    list.page = -1;
    stands.push_back({window, list.Key(), rectOf(pager->GetPreviousButton()), rectOf(pager->GetNextButton()),
                      rectOf(window->GetCloseButton())});
  }
  return stands;
}

void Walk::WatchPagers(const engine::Vec2& click) {
  m_pagersBefore = PagerStands();
  m_watchedClick = click;
  RecordWindows();
}

namespace {

std::string RectText(const engine::Rect& box) {
  if (box.size.width <= 0.0f) return "gone";
  return "at " + Rounded(box.getMinX()) + "," + Rounded(box.getMinY()) + " size " + Rounded(box.size.width) + "x" +
         Rounded(box.size.height);
}

bool SameBox(const engine::Rect& a, const engine::Rect& b) {
  constexpr float kPixel = 1.0f;
  return std::fabs(a.getMinX() - b.getMinX()) <= kPixel && std::fabs(a.getMinY() - b.getMinY()) <= kPixel &&
         std::fabs(a.getMaxX() - b.getMaxX()) <= kPixel && std::fabs(a.getMaxY() - b.getMaxY()) <= kPixel;
}

// The last click of the steps, where it goes.
std::optional<engine::Vec2> LastClickIn(const std::vector<std::string>& steps) {
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    std::istringstream words(*step);
    std::string verb;
    float x = 0.0f, y = 0.0f;
    if (words >> verb >> x >> y && verb == "click") return engine::Vec2(x, y);
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::pair<const UIParent*, layout::Fault>> Walk::PagersMoved() {
  std::vector<std::pair<const UIParent*, layout::Fault>> faults;
  const std::optional<engine::Vec2> click = m_watchedClick;
  const std::vector<PagerStand> before = std::move(m_pagersBefore);
  m_pagersBefore.clear();
  m_watchedClick.reset();
  if (!click || !InGame()) return faults;
  const std::vector<PagerStand> after = PagerStands();
  for (const PagerStand& was : before) {
    if (!was.previous.containsPoint(*click) && !was.next.containsPoint(*click)) continue;
    const auto now = std::find_if(after.begin(), after.end(), [&was](const PagerStand& stand) {
      return stand.window == was.window && stand.list == was.list;
    });
    PagerStand moved{was.window, was.list, {}, {}, {}};
    if (now != after.end()) {
      moved = *now;
    } else {
      // The window closed, or shows another list: no page was turned. The
      // same list shown without its arrows lost them to the click.
      if (!was.window->IsUIParentVisible()) continue;
      View list = ViewOf(*was.window, *Ui());
      list.page = -1;
      if (list.Key() != was.list) continue;
      if (const std::shared_ptr<UIButton>& close = was.window->GetCloseButton();
          close && close->a_back && layout::IsShown(close->a_back)) {
        moved.close = layout::ScreenRect(close->a_back);
      }
    }
    std::string what;
    const auto compare = [&what](const char* name, const engine::Rect& from, const engine::Rect& to) {
      if (SameBox(from, to)) return;
      what += std::string(what.empty() ? "" : "; ") + name + " " + RectText(from) + " -> " + RectText(to);
    };
    compare("\"<\"", was.previous, moved.previous);
    compare("\">\"", was.next, moved.next);
    compare("Close", was.close, moved.close);
    if (what.empty()) continue;
    layout::Fault fault;
    fault.kind = "moved on paging";
    fault.node = "the pager of " + was.list;
    fault.detail = "a click on an arrow moved what stood under the pointer: " + what;
    fault.at = was.previous.size.width > 0.0f ? was.previous : was.next;
    fault.other = moved.next;
    faults.emplace_back(was.window, fault);
  }
  return faults;
}

void Walk::PlayFromParent(const std::vector<std::string>& path, std::size_t from) {
  from = std::min(from, path.size());
  const std::vector<std::string> rest(path.begin() + static_cast<long>(from), path.end());
  const std::optional<engine::Vec2> click = LastClickIn(rest);
  if (from == 0 || !click) {
    Play(path);
    return;
  }
  Play({path.begin(), path.begin() + static_cast<long>(from)});
  // A run of the clock after the parent's state changes more than a page.
  if (std::find(rest.begin(), rest.end(), kClockRuns) == rest.end()) WatchPagers(*click);
  Play(rest);
}

void Walk::Judge() {
  UI* ui = Ui();
  if (!ui || !InGame()) return;
  const layout::CheckSettings settings = layout::GameSettings(ui->GetInfoGen(), m_game.screen, m_game.uiScale);
  const auto add = [this, ui](const UIParent& window, const layout::Fault& fault, const UIParent* over = nullptr) {
    const std::string view = ViewOf(window, *ui).Key();
    const std::string key = view + "|" + fault.kind + "|" + fault.node + "|" + WithoutPlaces(fault.detail);
    if (m_byKey.count(key) != 0) return;
    const layout::Where where{ui, &window, view, m_game.uiScale, &m_firstPages, over};
    Finding finding{fault, view, m_history, layout::KnownReason(fault, where)};
    m_byKey.emplace(key, finding);
    m_findings.push_back(finding);
  };
  const std::vector<UIParent*> shown = ShownWindows();
  for (const UIParent* window : shown) {
    for (const layout::Fault& fault : layout::CheckGameWindow(*ui, *window, settings)) add(*window, fault);
    if (const std::optional<layout::Fault> fault = TabNotOffered(*window, *ui)) add(*window, *fault);
    if (const std::optional<layout::Fault> fault = PopupOfNoMaker(*window)) add(*window, *fault);
  }
  for (const auto& [window, fault] : PagersMoved()) {
    if (window->IsUIParentVisible()) add(*window, fault);
  }
  // A window over another: what it covers of the one under it.
  for (const layout::Covering& covering : layout::Layering(*ui, {shown.begin(), shown.end()}, settings).Coverings()) {
    add(*covering.covered, covering.fault, covering.over);
  }
  JudgeLists([&add](const UIParent& window, const layout::Fault& fault) { add(window, fault); });
}

namespace {

// The pager of the window's paged list: a chart's is its legend's.
const UIScroll* ListPager(const UIParent& window) {
  if (const auto* chart = dynamic_cast<const UIChart*>(&window)) return chart->GetLegendPager().get();
  return layout::PagerOf(window);
}

// A list as the walk pages it: its view without the page, and the items its data holds.
std::string ListKey(const std::string& list, const layout::ListItems& items) {
  std::string names;
  for (const std::string& name : items.names) names += name + "\n";
  return list + "|" + items.of + "|" + std::to_string(items.count) + "|" +
         std::to_string(std::hash<std::string>{}(names));
}

layout::Fault ListFault(const UIParent& window, const std::string& list, const std::string& detail) {
  layout::Fault fault;
  fault.kind = "list paged";
  fault.node = list;
  fault.detail = detail;
  fault.at = layout::ScreenRect(window.GetRoot());
  return fault;
}

}  // namespace

void Walk::JudgeLists(const std::function<void(const UIParent&, const layout::Fault&)>& add) {
  const UI* ui = Ui();
  for (const UIParent* window : ShownWindows()) {
    const View view = ViewOf(*window, *ui);
    const UIScroll* pager = ListPager(*window);
    if (view.page < 1 || !pager) continue;
    View list = view;
    list.page = -1;
    const std::optional<layout::ListItems> items = layout::ItemsOfList(*window, *ui);
    if (!items) {
      add(*window, ListFault(*window, list.Key(),
                             "its pages are not checked against the items its data holds: the walk counts no items "
                             "of this list (tests/layout/ListItems.cpp)"));
      continue;
    }
    ListPages& pages = m_listPages[ListKey(list.Key(), *items)];
    if (pages.list.empty()) {
      pages.list = list.Key();
      pages.items = *items;
      pages.last = pager->GetLastPage() - pager->GetFirstPage() + 1;
    }
    if (pages.pages.count(view.page) == 0) {
      const auto first = m_firstPages.find(list.Key());
      pages.pages[view.page] = layout::DrawnOnPage(*window, first == m_firstPages.end() ? "" : first->second.column);
    }
    if (pages.judged || static_cast<int>(pages.pages.size()) < pages.last) continue;
    pages.judged = true;
    std::vector<layout::PageDrawn> drawn;
    for (const auto& [page, shown] : pages.pages) drawn.push_back(shown);
    for (const std::string& fault : layout::ListFaults(pages.list, pages.items, drawn)) {
      add(*window, ListFault(*window, pages.list, fault));
    }
  }
}

UIParent* Walk::WindowListing(const std::string& list) const {
  const UI* ui = Ui();
  if (!ui) return nullptr;
  for (UIParent* window : ShownWindows()) {
    View view = ViewOf(*window, *ui);
    view.page = -1;
    if (view.Key() == list) return window;
  }
  return nullptr;
}

void Walk::PageLists(const State& here) {
  const UI* ui = Ui();
  if (!ui) return;
  std::vector<std::string> lists;
  for (const UIParent* window : ShownWindows()) {
    View view = ViewOf(*window, *ui);
    if (view.page != 1) continue;
    view.page = -1;
    const std::optional<layout::ListItems> items = layout::ItemsOfList(*window, *ui);
    if (items && m_listsPaged.insert(ListKey(view.Key(), *items)).second) lists.push_back(view.Key());
  }
  for (const std::string& list : lists) PageList(here, list);
}

namespace {

// A list's pages turn by ">" a page at a time: a list of more pages than this is no list.
constexpr int kMostPages = 60;

Control ArrowOf(const UIScroll& pager, const std::string& view) {
  Control arrow;
  arrow.node = pager.GetNextButton()->a_back;
  arrow.window = view;
  arrow.what = "\">\"";
  const engine::Rect box = layout::ScreenRect(arrow.node);
  arrow.at = engine::Vec2(std::floor(box.getMidX()), std::floor(box.getMidY()));
  return arrow;
}

}  // namespace

void Walk::PageList(const State& here, const std::string& list) {
  bool inPlace = false;  // the game stands on the page before, reached from the state
  int page = 1;
  std::size_t since = m_history.size();
  for (int wanted = 2; wanted <= kMostPages && BudgetLeft(); ++wanted) {
    if (!inPlace) {
      if (!ReturnTo(here)) return;
      since = m_history.size();
      page = 1;
    }
    UIParent* window = WindowListing(list);
    while (window && page < wanted) {
      const UIScroll* pager = ListPager(*window);
      if (!pager || pager->GetCurrentPage() >= pager->GetLastPage() || !pager->GetNextButton()) return;
      const Control arrow = ArrowOf(*pager, ViewOf(*window, *Ui()).Key());
      WatchPagers(arrow.at);
      Do(arrow);
      ++m_clicks;
      if (!InGame()) return;
      RecordWindows();
      Judge();
      window = WindowListing(list);
      const int now = window ? ViewOf(*window, *Ui()).page : -1;
      if (now <= page) return;  // the arrow turned no page
      page = now;
      // A page first shown here is a state of the walk, walked as any other.
      KeepPassState(here, since, {});
    }
    if (!window) return;
    // The page's first row, as a player chooses it before any of page 1.
    const std::string view = ViewOf(*window, *Ui()).Key();
    const engine::Node* rows = layout::RowsOf(*window);
    std::optional<Control> row;
    for (const Control& control : ControlsOf({view})) {
      if (control.how == "left" && rows && Holds(rows, control.node) && control.node != rows) {
        row = control;
        break;
      }
    }
    if (!row) {
      inPlace = true;
      continue;
    }
    WatchPagers(row->at);
    Do(*row);
    ++m_clicks;
    if (!InGame()) {
      inPlace = false;
      continue;
    }
    RecordWindows();
    Judge();
    KeepPassState(here, since, "a row of page " + std::to_string(page) + " of " + list + " chosen first");
    const UIParent* still = WindowListing(list);
    inPlace = still && ViewOf(*still, *Ui()).page == page;
  }
}

Stop Walk::StopTo(const State& here, const State& next) const {
  return Stop{next.views, {}, next.path, next.timed, here.path.size(), here.views,
              {m_history.begin() + static_cast<long>(std::min(m_sinceStart, m_history.size())), m_history.end()},
              {}};
}

bool Walk::NoteFirstShown(Stop& stop, const std::vector<Control>& controls) {
  bool noted = false;
  for (const std::string& view : stop.views) {
    if (m_queued.insert(view).second) {
      stop.news.push_back(view);
      noted = true;
    }
  }
  // Kinds of control brought into a window already walked (a new shortcut,
  // a company's trade rows); a window first shown brings its own.
  const std::set<std::string> newViews(stop.news.begin(), stop.news.end());
  for (const Control& shown : controls) {
    if (m_kindsSeen.insert(shown.Kind()).second && newViews.count(shown.window) == 0) {
      stop.news.push_back(shown.Kind());
      noted = true;
    }
  }
  return noted;
}

void Walk::KeepPassState(const State& here, std::size_t since, const std::string& note) {
  State next{here.path, ShownViews(), false, here.monthEnds, here.timed, false, {}};
  next.path.insert(next.path.end(), m_history.begin() + static_cast<long>(since), m_history.end());
  Stop stop = StopTo(here, next);
  next.played = stop.played;
  if (!note.empty()) stop.news.push_back(note);
  const bool brought = NoteFirstShown(stop, ControlsOf(next.views));
  // A row's choice is a stop whatever it brought, so CI makes it too; a page
  // turned to only where it brought something.
  if (!brought && note.empty()) return;
  m_tour.push_back(stop);
  if (brought) m_frontier.push_back(std::move(next));
}

bool Walk::StartAgainAt(const State& state) {
  Restart();
  Play(state.path);
  Settle();
  return InGame() && ShownViews() == state.views;
}

bool Walk::ReturnTo(const State& state) {
  const bool sameGame = InGame() && ClockRanAsIn(state.path);
  if (sameGame && ShownViews() == state.views) return true;
  // Escape closes the windows a click opened; the standing ones stay. A
  // state the clock brought is reached again from a fresh start only.
  UI* ui = Ui();
  if (sameGame && ui->IsAnyWindowOpen()) {
    Play({"key ESCAPE"});
    Settle();
    if (InGame() && ShownViews() == state.views) return true;
    if (!state.timed && InGame() && ShownViews() == m_standing && !state.path.empty()) {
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
  State here = state;
  Restart();
  if (!state.path.empty()) {
    Play(state.path);
    Settle();
  }
  // The short path falls short where clicks before it in the same game
  // changed what it shows (a lesson moved on): the whole input reaches it.
  if (InGame() && ShownViews() != state.views && !state.played.empty() && state.played != state.path) {
    Restart();
    Play(state.played);
    Settle();
    here.path = state.played;
  }
  if (!InGame()) return;
  here.views = ShownViews();
  RecordWindows();
  Judge();
  std::set<std::string> fresh;
  for (const std::string& view : here.views) {
    if (m_explored.insert(view).second) fresh.insert(view);
    m_queued.insert(view);
  }
  // A window walked for the first time has every control clicked; one
  // walked before, the kinds of control it did not show then.
  std::vector<Control> controls;
  // Where the clock may run on once the player answers, or brought the
  // question itself, the answers are clicked again: they lead to this
  // state's own run of the clock, or to what waits behind the question (the
  // tax sheet behind June's summary).
  const std::set<std::string> asking =
      (here.timeOffered || here.byClock) && QuestionOpen() ? AskingViews() : std::set<std::string>{};
  // What a click does while a question waits is another thing than what it
  // does once the question is answered: the windows it opens stand under the
  // question, part of them covered. A control done under a question is done
  // again without one.
  const std::string context = QuestionOpen() ? "asked|" : "";
  for (const Control& control : ControlsOf(here.views)) {
    const bool wanted = fresh.count(control.window) != 0 || m_kindsDone.count(context + control.Kind()) == 0;
    const bool answers = control.how == "left" && asking.count(control.window) != 0;
    // What the clock changed in a window walked before (a new firm's row
    // where the sites to found one stood) is clicked as a player would.
    const bool changedByClock = m_facesShown.insert(control.Face()).second && here.byClock;
    m_kindsSeen.insert(control.Kind());
    if (answers || changedByClock || (wanted && m_controlsDone.insert(context + control.Id()).second)) {
      m_controlsDone.insert(context + control.Id());
      m_kindsDone.insert(context + control.Kind());
      controls.push_back(control);
    }
  }
  // The clock let run, where the walk follows what it brings.
  if (here.timeOffered && here.monthEnds < kMonthEndsWalked && m_timeRuns < kMostTimeRuns && !QuestionOpen()) {
    Control time;
    time.window = JoinViews(here.views);
    time.what = "the clock at its fastest";
    time.how = "time";
    controls.push_back(time);
  }
  // The lists shown paged end to end, after what the state shows was read.
  PageLists(here);
  for (const Control& control : controls) {
    if (!BudgetLeft()) return;
    // The clock runs from a fresh start of the state: what the clicks before
    // it did to the game (an item bought, a job taken) would bring another
    // month than the state's own input brings.
    if (!(control.how == "time" ? StartAgainAt(here) : ReturnTo(here))) {
      m_lost.push_back(control.window + ": " + control.how + " " + control.what);
      continue;
    }
    const std::size_t before = m_history.size();
    const bool questionBefore = QuestionOpen();
    const std::set<std::string> askingBefore = AskingViews();
    const std::set<std::string> endingsBefore = QueuedEndings();
    const int monthBefore = TotalMonth();
    if (control.how == "time") {
      ++m_timeRuns;
    } else {
      WatchPagers(control.at);
    }
    Do(control);
    ++m_clicks;
    if (m_clicks % kProgressEvery == 0) {
      std::cerr << "[ walk ] " << m_clicks << " clicks, " << m_reached.size() << " states reached, "
                << m_frontier.size() << " to walk, " << m_restarts << " starts\n";
    }
    if (m_game.shoot) m_game.shoot(std::to_string(m_clicks) + " " + control.window + " " + control.how + " " + control.what);
    if (!InGame()) {
      m_leftGame.push_back(control.window + ": " + control.how + " " + control.what);
      continue;
    }
    RecordWindows();
    Judge();
    State next{here.path, ShownViews(), false, here.monthEnds + (TotalMonth() - monthBefore),
               here.timed || control.how == "time", control.how == "time", {}};
    next.path.insert(next.path.end(), m_history.begin() + static_cast<long>(before), m_history.end());
    Stop stop = StopTo(here, next);
    next.played = stop.played;
    const std::vector<Control> shownNext = ControlsOf(next.views);
    NoteFirstShown(stop, shownNext);
    const std::set<std::string> endingsAfter = QueuedEndings();
    // The clock goes on from what it brought, and from the answer to a question it asked
    // (a question answered, or the summary closed to reach the questions behind it);
    // not from a window opened beside a question still waiting.
    const bool answered = questionBefore && InGame() && AskingViews() != askingBefore;
    const bool followsTime = here.timeOffered && (control.how == "time" || answered);
    if (followsTime && next.monthEnds < kMonthEndsWalked) {
      // The actions queued are part of the game the clock runs on: a lesson
      // answered after an action was queued leads to that action's run.
      std::string key = "time: " + JoinViews(next.views) + " after " + std::to_string(next.monthEnds);
      for (const std::string& ending : endingsAfter) key += " " + ending;
      next.timeOffered = m_queued.insert(key).second;
      if (next.timeOffered && stop.news.empty()) stop.news.push_back("the clock may run on");
    }
    // An action queued whose end opens a window: the clock runs until it ends
    // (from the first click that queues each kind of ending).
    if (control.how != "time" && next.monthEnds < kMonthEndsWalked) {
      for (const std::string& ending : endingsAfter) {
        if (endingsBefore.count(ending) != 0 || !m_queued.insert("time: the ending " + ending).second) continue;
        next.timeOffered = true;
        stop.news.push_back("the clock may run until " + ending + " ends");
      }
    }
    // The last question answered: what a click does is another thing now
    // (the windows it opens no longer stand under a question), so the state
    // is walked anew.
    if (questionBefore && InGame() && !QuestionOpen() &&
        m_queued.insert("answered: " + JoinViews(next.views)).second && stop.news.empty()) {
      stop.news.push_back("the questions answered");
    }
    // What the clock brought is walked when it asks or changed a window:
    // the answer shows what waits behind the question.
    if (control.how == "time" && stop.news.empty()) {
      const std::string asked = "asked: " + JoinViews(next.views) + " in month " + std::to_string(TotalMonth());
      if (QuestionOpen() && m_queued.insert(asked).second) {
        stop.news.push_back("a question the clock brought");
      } else if (ChangedByClock(shownNext)) {
        stop.news.push_back("a window the clock changed");
      }
    }
    if (stop.news.empty()) continue;
    if (std::getenv("QM_WALK_VERBOSE") != nullptr) {
      std::cerr << "[ walk ] new after " << control.how << " " << control.what << " in " << control.window << ":";
      for (const std::string& news : stop.news) std::cerr << " {" << news << "}";
      std::cerr << "\n";
    }
    m_tour.push_back(stop);
    m_frontier.push_back(std::move(next));
  }
}

void Walk::Run() {
  State start;
  start.timeOffered = true;
  m_frontier.push_back(start);
  bool first = true;
  while (!m_frontier.empty() && BudgetLeft()) {
    const State state = m_frontier.front();
    m_frontier.erase(m_frontier.begin());
    Explore(state);
    if (first && InGame()) {
      // The start is the tour's first stop.
      m_tour.insert(m_tour.begin(), Stop{m_standing, {"the start"}, {}, false, 0, {}, {}, {}});
      for (const std::string& view : m_tour.front().views) m_queued.insert(view);
      first = false;
    }
  }
  // With nothing left to walk, a state reached and never walked is lost to
  // the tour: named, never dropped unseen.
  if (!m_frontier.empty()) return;
  for (const std::string& view : m_reached) {
    if (m_explored.count(view) != 0) continue;
    m_missed.push_back("[" + view + "] reached, never walked: none of its controls clicked");
  }
}

namespace {

// The input is the same, or begins the played: a run of the clock counts as
// one step, whatever frames it took.
bool SameInput(const std::vector<std::string>& wanted, const std::vector<std::string>& played) {
  const auto steps = [](const std::vector<std::string>& input) {
    std::vector<std::string> out;
    bool inRun = false;
    for (const std::string& step : input) {
      if (step == kClockRuns) inRun = true;
      if (!inRun) out.push_back(step);
      if (step == kClockStopped) {
        inRun = false;
        out.push_back(step);
      }
    }
    return out;
  };
  const std::vector<std::string> a = steps(wanted), b = steps(played);
  return a.size() <= b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace

// The stop's windows are shown, and the controls new there with them.
bool Walk::Reach(const Stop& stop) {
  const auto there = [this, &stop] {
    if (!InGame() || ShownViews() != stop.views) return false;
    std::set<std::string> ids;
    for (const std::string& news : stop.news) {
      if (news.find('|') == std::string::npos) continue;  // a view, or a note
      if (ids.empty()) ids = ControlKindsShown();
      if (ids.count(news) == 0) return false;
    }
    return true;
  };
  // The first stop of a play of the tour starts the program afresh, as CI
  // starts it: a game played on from before would show what it did there.
  const bool fresh = std::exchange(m_startAfresh, false);
  const bool untimedGame = !fresh && InGame() && ClockRanAsIn({});
  if (!stop.timed && untimedGame && there()) return true;
  // On from its parent, when the input so far is the parent's and its windows show again.
  if (!fresh && stop.timed && InGame() && !stop.parentViews.empty() &&
      SameInput({stop.path.begin(), stop.path.begin() + static_cast<long>(stop.from)},
                {m_history.begin() + static_cast<long>(std::min(m_sinceStart, m_history.size())), m_history.end()})) {
    if (ShownViews() != stop.parentViews && ClockStopped() && Ui()->IsAnyWindowOpen()) {
      Play({"key ESCAPE"});
      Settle();
    }
    if (InGame() && ShownViews() == stop.parentViews) {
      const std::vector<std::string> rest(stop.path.begin() + static_cast<long>(stop.from), stop.path.end());
      const std::optional<engine::Vec2> click = LastClickIn(rest);
      if (click && std::find(rest.begin(), rest.end(), kClockRuns) == rest.end()) WatchPagers(*click);
      Play(rest);
      if (there()) return true;
    }
  }
  if (!stop.timed && untimedGame) {
    // Back to the start's windows, then the stop's input: no fresh start.
    if (ShownViews() != m_standing && Ui()->IsAnyWindowOpen()) {
      Play({"key ESCAPE"});
      Settle();
    }
    if (InGame() && ShownViews() == m_standing) {
      PlayFromParent(stop.path, stop.from);
      Settle();
      if (there()) return true;
    }
  }
  Restart();
  PlayFromParent(stop.path, stop.from);
  Settle();
  return there();
}

// A stop not reached: its windows, what was new there, and what showed instead.
std::string Walk::Missed(const Stop& stop, const std::string& fate) const {
  std::string news;
  for (const std::string& item : stop.news) news += (news.empty() ? "" : "; ") + item;
  return "[" + JoinViews(stop.views) + "] (new there: " + news + ")" + fate + " shown instead: [" +
         JoinViews(InGame() ? ShownViews() : std::vector<std::string>{"the game left"}) + "]";
}

void Walk::Replay(const std::vector<Stop>& tour, int most, const std::vector<std::string>& reaches) {
  m_startAfresh = true;
  int played = 0;
  std::set<std::string> wanted, shown;
  for (const Stop& stop : tour) {
    if (most > 0 && played >= most) break;
    ++played;
    for (const std::string& news : stop.news) wanted.insert(news);
    const bool reached = Reach(stop);
    if (!reached) m_missed.push_back(Missed(stop, ";"));
    // What the input brought instead is a state a player sees too.
    if (reached) ++m_clicks;
    RecordWindows();
    Judge();
    if (!InGame()) continue;
    const std::vector<std::string> here = ShowsHere();
    shown.insert(here.begin(), here.end());
    if (reached) NotRecordedAt(stop, here);
  }
  // The tour's heading is what the whole walk reached: a stop lost from the
  // file leaves its views and controls there, reached by no stop.
  for (const std::string& item : reaches) {
    if (most > 0 && wanted.count(item) == 0) continue;  // a stop not played here
    if (shown.count(item) == 0) m_missed.push_back("[" + item + "], which the tour reaches, showed at no stop");
  }
}

std::vector<std::string> Walk::ShowsHere() const {
  std::vector<std::string> items = ShownViews();
  for (const std::string& kind : ControlKindsShown()) items.push_back(kind);
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
  return items;
}

// What shows at a stop the whole walk never recorded there: a window or a
// kind of control it never walked from there.
void Walk::NotRecordedAt(const Stop& stop, const std::vector<std::string>& here) {
  if (stop.shows.empty()) {
    m_missed.push_back("[" + JoinViews(stop.views) + "] records nothing of what it shows: walk the whole walk again");
    return;
  }
  const std::set<std::string> recorded(stop.shows.begin(), stop.shows.end());
  for (const std::string& item : here) {
    if (recorded.count(item) != 0) continue;
    m_missed.push_back("[" + item + "] shows at the stop [" + JoinViews(stop.views) +
                       "], which the whole walk never recorded there: walk the whole walk again");
  }
}

void Walk::SettleTour() {
  // The tour is played as CI plays it, stop after stop: a stop that the
  // stops before it leave out of reach is played from a fresh start, and one
  // no start reaches again is left out, named.
  constexpr int kMostPasses = 4;
  for (int pass = 0; pass < kMostPasses; ++pass) {
    std::vector<Stop> kept;
    bool changed = false;
    m_startAfresh = true;
    for (Stop stop : m_tour) {
      if (Reach(stop)) {
        stop.shows = ShowsHere();
        kept.push_back(stop);
        continue;
      }
      changed = true;
      if (!stop.timed) {
        stop.timed = true;
        kept.push_back(stop);
        continue;
      }
      // The whole input that first reached it, from a fresh start.
      if (!stop.played.empty() && stop.played != stop.path) {
        stop.path = stop.played;
        stop.from = 0;
        stop.parentViews.clear();
        kept.push_back(stop);
        continue;
      }
      if (std::getenv("QM_WALK_VERBOSE") != nullptr) {
        std::cerr << "[ walk ] left out, its input:\n" << Join(stop.path) << "[ walk ] the input played:\n"
                  << Join(m_history);
      }
      m_missed.push_back(Missed(stop, " not reached again by its input: left out of the tour;"));
    }
    m_tour = kept;
    if (!changed) return;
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
      << " walked, " << m_restarts << " starts, " << m_timeRuns << " runs of the clock, " << m_tour.size()
      << " stops on the tour";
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
