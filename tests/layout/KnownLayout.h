#pragma once
// What the windows' own positions or layering make, each told by where it
// stands and what makes it: the layout check and the layout walk tell of
// these, with their reason, and fail on anything else. This is the one list
// of them.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Types.h"
#include "tests/layout/LayoutCheck.h"

class UI;
class UIParent;
class UIScroll;
class UIStatement;

namespace layout {

// How a paged list's page stands: the rows it draws and its arrows, so a
// later page can be judged against the first.
struct FirstPage {
  int rows = 0;
  // What its rows are counted by: the column of like pieces that has the
  // most of them (a picture's name, or "label", and the column's left edge).
  std::string column;
  engine::Rect previous;  // the "<" arrow on the screen
  engine::Rect next;      // the ">" arrow
};

// Where a fault was met: the window it lies in, as the walk names its view
// ("UIShopping/TabBuy/page 2"), and the first pages seen so far by the view
// of their list without its page ("UIShopping/TabBuy").
struct Where {
  const UI* ui = nullptr;
  const UIParent* window = nullptr;  // null: the fault is judged by its boxes alone
  std::string view;
  float uiScale = 1.0f;
  const std::map<std::string, FirstPage>* firstPages = nullptr;
  const UIParent* over = nullptr;  // the window in front, where the fault is a part covered by it
};

struct Known {
  std::string kind;                                        // the fault's kind
  std::string window;                                      // the view's window it lies in ("" any)
  std::string reason;                                      // why it stands so, as a player would be told
  std::function<bool(const Fault&, const Where&)> stands;  // it stands where its cause puts it
};

// Every finding left alone, with its reason: what positions make, and what
// the layering of one window over another makes.
const std::vector<Known>& KnownLayouts();
const std::vector<Known>& KnownLayering();
// The reason a fault is left alone; "" when it is a fault.
std::string KnownReason(const Fault& fault, const Where& where);

// The pager of the window's paged list, as the walk names its pages (null:
// the window pages no list).
const UIScroll* PagerOf(const UIParent& window);
// The rows the window's paged list draws on the page shown and its arrows,
// for the first page's record (rows 0: no paged list shown).
FirstPage PageOf(const UIParent& window);
// The rows the page shown draws in the column the first page's rows stood in.
int RowsInColumn(const UIParent& window, const std::string& column);
// The month (or year) columns a statement's sheet shows.
int MonthColumnsShown(const UIStatement& statement);

// The career planner's entry pages set a record's picture at -146.25 units
// from its row's middle at 0.7 of its size: its right edge 4.2 units into
// the row's button, level with it.
bool IsPlannerRecordPictureSetIntoItsRow(const Fault& fault, float uiScale);
// A grid's columns stand 292.5 units apart: a record's picture in one reaches
// 4.2 units into the right end of the row before it, level with it.
bool IsPlannerRecordPictureIntoTheRowBefore(const Fault& fault, float uiScale);
// The same picture stands as tall as its row: its foot meets the top of the
// next row's button, its side set into that button's left end as into its own.
bool IsPlannerRecordPictureOverTheNextRow(const Fault& fault, float uiScale);
// The first row's button right under the back arrow, which stands over its left end.
bool IsPlannerFirstRowAgainstTheBackArrow(const Fault& fault);

}  // namespace layout
