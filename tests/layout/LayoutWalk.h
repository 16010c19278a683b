#pragma once
// The layout walk: from a start (a save, or a new game of a seed), it clicks
// every control a player can click in the windows on the screen (tabs, list
// rows, pager arrows, links, the buttons that open windows or pages, the top
// bar's launchers, the member's shortcuts), one at a time in a fixed order,
// and after each click, once the frame is steady, judges every window shown
// by the layout check's rules. Each window, tab and page it reaches for the
// first time it walks in turn, clicking what that window shows; it returns
// to where it was by closing what a click opened (Escape) or by starting
// again and playing the clicks that reached it.
//
// Every input goes through the input script's player, as QUILLMARSH_SCRIPT
// plays it in the real program: the clicks that reach a finding are a
// script that replays it there.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Types.h"
#include "tests/layout/KnownLayout.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/layout/ListItems.h"

namespace engine {
class Node;
namespace testing {
class Runner;
}
}  // namespace engine

class TileEngine;
class UI;
class UIParent;

namespace layout_walk {

// One window as the walk tells it apart: its kind (with what its content
// hangs on: a site's actions, a member's panel, a planner's kind of page),
// the tab and the page of its list it shows.
struct View {
  std::string window;
  std::string tab;
  int page = -1;  // -1: no list paged
  std::string Key() const;
};

// The window's view as it stands now.
View ViewOf(const UIParent& window, const UI& ui);
// The tabs the window offers now (none for a window without tabs).
std::vector<std::string> TabsOf(const UIParent& window);

// Something a player does: a click where, of what kind, on what; or the
// clock let run.
struct Control {
  const engine::Node* node = nullptr;
  std::string window;  // its window's view
  std::string what;    // its picture and caption
  engine::Vec2 at;
  std::string how = "left";  // "left", "right", "shift", "ctrl" (a left click with the key held), "time"
  std::string place;         // where it stands in its window, in steps of a few pixels
  std::string part;          // the part of its window that holds it (its top layout, counted in the window's root)
  // The control as the walk tells it apart: its window, kind, what it shows
  // and where in the window, figures left out (a price or a count that
  // changed is the same control; two pictures without a caption are two).
  std::string Id() const;
  // Its kind: its window (any page of its list), the part of the window
  // that holds it and its picture, without its caption or where it stands
  // (another row of a list, a queued action in the next slot is no new
  // kind; a shortcut, an item, a slider is, and so is a button of the same
  // picture in another part: a company's chart beside the chart of all).
  std::string Kind() const;
  // What a player sees of it: its kind, caption and place, figures left
  // out (a firm's row where a site's row stood before is another control).
  std::string Face() const;
};

// A fault the walk met, with the input that reaches it from the start.
struct Finding {
  layout::Fault fault;
  std::string view;                // the window it lies in
  std::vector<std::string> steps;  // the script, from the start
  std::string known;               // why it is left alone; empty: a fault
};

// A state the walk reached: the windows shown, and the input that reaches
// it from the program's start. A tour is the list of them, each reached
// by its shortest input: CI plays it and judges each state, and fails on a
// state it no longer reaches.
struct Stop {
  std::vector<std::string> views;  // the windows shown (their views, sorted)
  std::vector<std::string> news;   // what was new there: views first shown, controls first offered
  std::vector<std::string> path;   // the script from the start
  bool timed = false;              // the path lets the clock run: played from a fresh start, or on from its parent
  // The state it was reached from: the first `from` steps of the path reach it, its windows shown.
  std::size_t from = 0;
  std::vector<std::string> parentViews;
  // The whole input since the start that first reached it, the clicks and
  // returns before it in its window among it (a ware bought, then Escape):
  // the tour takes it where the short path falls short. Not written.
  std::vector<std::string> played;
  // Every view and kind of control shown there, as the walk's own replay of
  // the tour found them: a replay that shows one more fails, as the walk
  // never did what it offers there.
  std::vector<std::string> shows;
};
// What the tour reaches: every view first shown and every kind of control
// first offered at its stops, in their order. A replay that no longer shows
// one of them fails naming it, whichever stop is lost.
std::vector<std::string> TourReaches(const std::vector<Stop>& tour);
// A tour as text, what it reaches heading it, and back (false with the line
// it could not read). The stops read are checked against the heading: a
// stop cut from the file leaves what it reached in the heading.
std::string TourText(const std::vector<Stop>& tour);
bool ReadTour(const std::string& text, std::vector<Stop>& tour, std::string& error,
              std::vector<std::string>* reaches = nullptr);

// The kinds of window no start of the walk reaches, each with its reason
// ("UIMapEditor": developer mode only). Every other kind the game builds
// stands in some tour.
const std::map<std::string, std::string>& WindowsNeverToured();

// What the walk drives: a program started afresh, its game and window.
struct Game {
  // Starts the program again: the menu starts the game as the environment
  // asks (a save loaded, or a new game of the seed).
  std::function<void()> start;
  std::function<TileEngine*()> scene;
  engine::testing::Runner* runner = nullptr;
  engine::Size screen;
  float uiScale = 1.0f;
  // Keeps a picture of the screen under the name (null: none kept).
  std::function<void(const std::string&)> shoot;
};

struct Bounds {
  int clicks = 0;  // 0: no bound
};

class Walk {
 public:
  Walk(Game game, Bounds bounds);
  // Walks every control from the start, and what the clock brings.
  void Run();
  // Plays the tour (the first `most` stops; 0: all): reaches each stop by its
  // input and judges every window shown there. What the tour reaches
  // (`reaches`, of the stops played) and no stop showed is missed too.
  void Replay(const std::vector<Stop>& tour, int most = 0, const std::vector<std::string>& reaches = {});
  // Plays each stop of the walk's own tour from a fresh start; a stop its
  // short input no longer reaches takes the input that first reached it.
  void SettleTour();

  const std::vector<Finding>& Findings() const { return m_findings; }
  const std::vector<Stop>& Tour() const { return m_tour; }
  // The stops a replay did not reach, each with what showed instead.
  const std::vector<std::string>& Missed() const { return m_missed; }
  // States reached (window, tab, page), the windows and tabs never reached.
  std::string Report() const;
  int Clicks() const { return m_clicks; }
  // The windows and tabs the walk never showed ("UIStocks", "UIStocks/TabSellStocks").
  std::vector<std::string> NeverReached() const;

  // The script's first lines: the program's start, until its first view is whole.
  static const std::vector<std::string>& StartSteps();

 private:
  struct State {
    std::vector<std::string> path;  // the script from the start that reaches it
    std::vector<std::string> views;
    bool timeOffered = false;  // the clock may be let run from here
    int monthEnds = 0;         // month ends the path has passed
    bool timed = false;        // the path lets the clock run
    bool byClock = false;      // a run of the clock brought it, with no click after
    std::vector<std::string> played;  // the whole input since the start that first reached it
  };

  // ---- Input, through the script's player ----
  void Play(const std::vector<std::string>& steps);
  // Frames until the windows rest (one update of the interface at least),
  // played as a wait of the script.
  void Settle();
  void Restart();
  bool InGame() const;
  bool ClockStopped() const;
  bool QuestionOpen() const;
  bool ClockRanAsIn(const std::vector<std::string>& path) const;
  std::set<std::string> AskingViews() const;
  bool ChangedByClock(const std::vector<Control>& controls) const;
  std::set<std::string> QueuedEndings() const;
  int TotalMonth() const;
  UI* Ui() const;
  // Lets the clock run at its fastest until something opens by itself or
  // asks the player, or the clock stops; then stops it.
  void RunTime();
  void Do(const Control& control);
  bool Resting() const;

  // ---- What shows ----
  std::vector<UIParent*> ShownWindows() const;
  std::vector<std::string> ShownViews() const;
  std::vector<Control> ControlsOf(const std::vector<std::string>& views) const;
  std::set<std::string> ControlKindsShown() const;
  // The views and the kinds of control shown, sorted.
  std::vector<std::string> ShowsHere() const;
  void NotRecordedAt(const Stop& stop, const std::vector<std::string>& here);
  void Judge();
  static std::optional<layout::Fault> TabNotOffered(const UIParent& window, const UI& ui);
  static std::optional<layout::Fault> PopupOfNoMaker(const UIParent& window);
  // A window whose pager's arrows show, as it stands: the arrows and its Close.
  struct PagerStand {
    const UIParent* window = nullptr;
    std::string list;  // its view without the page
    engine::Rect previous, next, close;
  };
  std::vector<PagerStand> PagerStands() const;
  // Before a click: how the pagers stand, and where the click goes.
  void WatchPagers(const engine::Vec2& click);
  // After it: a click on an arrow leaves the window's arrows and Close
  // where they stood, under the pointer, whatever page it shows now.
  std::vector<std::pair<const UIParent*, layout::Fault>> PagersMoved();
  // Plays the path in two: to its parent's state, where the pagers are
  // watched, and the rest.
  void PlayFromParent(const std::vector<std::string>& path, std::size_t from);
  void RecordWindows();

  // ---- Paged lists ----
  // Every paged list shown, page by page as they are judged: once a list's
  // pages have all shown, each of its items once, counted from the data.
  void JudgeLists(const std::function<void(const UIParent&, const layout::Fault&)>& add);
  // From the state, each list it shows on its first page is paged end to end
  // with ">", a row of every later page chosen (before any of page 1), each
  // click judged and each row's choice a stop of the tour.
  void PageLists(const State& here);
  void PageList(const State& here, const std::string& list);
  // The state the pass stands in, reached from `here` by the input since
  // `since`: a stop of the tour (always for a row's choice, told by the
  // note), and a state to walk where it brought a view or kind of control.
  void KeepPassState(const State& here, std::size_t since, const std::string& note);
  // The stop that reaches `next` from `here`, with the whole input played since the start.
  Stop StopTo(const State& here, const State& next) const;
  // The views and kinds of control first shown at the stop, added to its news; true when any was.
  bool NoteFirstShown(Stop& stop, const std::vector<Control>& controls);
  UIParent* WindowListing(const std::string& list) const;

  // ---- Walking ----
  void Explore(const State& state);
  bool ReturnTo(const State& state);
  // From a fresh start, the state's own input: the game as that input makes it.
  bool StartAgainAt(const State& state);
  bool Reach(const Stop& stop);
  std::string Missed(const Stop& stop, const std::string& fate) const;
  bool BudgetLeft() const { return m_bounds.clicks <= 0 || m_clicks < m_bounds.clicks; }

  Game m_game;
  Bounds m_bounds;
  std::vector<std::string> m_history;  // the script since the start
  std::size_t m_sinceStart = 0;        // where in it the game's first view stood whole
  std::vector<State> m_frontier;
  std::vector<std::string> m_standing;  // the views of the start: the windows Escape leaves
  std::set<std::string> m_queued;       // views waiting in the frontier or explored, and time states
  std::set<std::string> m_explored;     // views whose controls were clicked
  std::set<std::string> m_reached;      // views shown at least once
  std::set<std::string> m_windowsReached;
  std::set<std::string> m_tabsReached;                         // "window/tab"
  std::map<std::string, std::set<std::string>> m_tabsOffered;  // by window
  std::set<std::string> m_windowsKnown;
  std::set<std::string> m_controlsDone;     // controls done
  std::set<std::string> m_kindsSeen;        // kinds of controls shown in a state waiting or walked
  std::set<std::string> m_kindsDone;        // kinds of controls done
  std::set<std::string> m_facesShown;       // faces of the controls in the states walked
  std::map<std::string, Finding> m_byKey;   // the first of each finding
  std::map<std::string, layout::FirstPage> m_firstPages;  // by the view of a paged list without its page
  std::vector<Finding> m_findings;
  std::vector<Stop> m_tour;
  std::vector<std::string> m_missed;
  bool m_startAfresh = false;  // the next stop reached starts the program again, as a play of the tour begins
  int m_clicks = 0;
  int m_restarts = 0;
  int m_timeRuns = 0;
  int m_startMonth = 0;
  // A list's pages as drawn, by the list and the items its data holds.
  struct ListPages {
    std::string list;
    layout::ListItems items;
    int last = 0;
    std::map<int, layout::PageDrawn> pages;
    bool judged = false;
  };
  std::map<std::string, ListPages> m_listPages;
  std::set<std::string> m_listsPaged;  // lists (with their items) paged end to end from a state
  std::vector<PagerStand> m_pagersBefore;  // how the pagers stood before the click being judged
  std::optional<engine::Vec2> m_watchedClick;
  std::vector<std::string> m_leftGame;  // controls that leave the game
  std::vector<std::string> m_lost;      // controls not clicked: their window did not come back
};

}  // namespace layout_walk
