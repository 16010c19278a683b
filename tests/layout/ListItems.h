#pragma once
// What a paged list holds, counted from the game's own data (the market's
// listed companies, the shop's wares, the household's search results, the
// planner's records, a chart's series, a statement's months), never from the
// panel's rows or its pager, and what each of its pages draws of it. The walk
// pages a list end to end and tells an item missing, shown on two pages or a
// row too many, naming the list, the item and the page.
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

class UI;
class UIParent;

namespace layout {

struct ListItems {
  std::string of;                  // what the items are ("listed companies")
  std::vector<std::string> names;  // each item's name as its row shows it, in the list's order; empty: counted only
  int count = 0;
  // The items the list pages, where more than those counted (a summary's
  // headlines and status blocks beside its rows of notices); 0: `count`.
  int paged = 0;
  // Where the membership rule is the panel's own (an actions panel's
  // activities): counted from the one function the panel builds its whole
  // list from, before paging.
  bool byThePanelsWholeList = false;
};

// The items of the paged list the window shows, from the data (nullopt: the
// window pages no list, or one whose items the walk does not count: told by
// ListNotCounted).
std::optional<ListItems> ItemsOfList(const UIParent& window, const UI& ui);
// The node the list's rows stand under: what its names are read in, and its
// rows clicked in.
const engine::Node* RowsOf(const UIParent& window);
// The planner's list as its tab holds it, an entry's page shown beside it or not.
std::optional<ListItems> ItemsOfPlannersList(const UIParent& window, const UI& ui);
// The window pages a list of several pages whose items the walk cannot count.
bool ListNotCounted(const UIParent& window);

// What the page shown draws of its list: the texts under its rows, and its
// rows counted in the column the first page's rows stood in (a statement's
// month columns).
struct PageDrawn {
  std::vector<std::string> texts;
  int rows = 0;
};
PageDrawn DrawnOnPage(const UIParent& window, const std::string& firstPageColumn);

// What the pages of a list, paged end to end (the first page first), show
// wrong of its items: each line one item missing or twice, or the rows
// counted against the items.
std::vector<std::string> ListFaults(const std::string& list, const ListItems& items,
                                    const std::vector<PageDrawn>& pages);

// The rows a page of the list has for it once the pages before it took
// theirs, `perPage` a page: what a short last page must show.
int ItemsLeftForPage(const ListItems& items, int perPage, int page);

}  // namespace layout
