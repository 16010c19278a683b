/*
 * Works out, from the game's own data, which items each paged list window should hold, and checks
 * the pages the window drew against them. ItemsOfList picks the window's kind and gives either the
 * items' names or only their count. DrawnOnPage reads one page: the label texts under the list's
 * rows and a count of its rows. ListFaults compares every page of a list with the items and
 * returns one fault text for each item that is missing or drawn twice, or one text for a wrong row
 * total. ItemsLeftForPage gives the number of rows a given page should hold. Names pass through
 * OneLine on both sides so that they compare equal.
 */
#include "tests/layout/ListItems.h"

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>

#include "actions/AutoPlay.h"
#include "actions/PassionM.h"
#include "business/CityCatalogue.h"
#include "business/JobM.h"
#include "core/XMLSheets.h"
#include "finance/MarketM.h"
#include "people/IssueStack.h"
#include "people/PeopleM.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/TextField.h"
#include "tests/layout/KnownLayout.h"
#include "tests/layout/LayoutCheck.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIChart.h"
#include "ui/framework/UIScroll.h"
#include "ui/hud/UIStatement.h"
#include "ui/hud/UISummary.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAutoPlay.h"
#include "ui/panels/UIPassion.h"
#include "ui/panels/UIPlanner.h"
#include "ui/panels/UISearch.h"
#include "ui/panels/UIShopping.h"
#include "ui/panels/UIStocks.h"
#include "world/Counter.h"
#include "world/InfoGen.h"
#include "world/MapM.h"

namespace layout {

namespace {

// A name as a row shows it: a fitted name may be broken onto lines.
std::string OneLine(std::string text) {
  // Fitted names may be broken across lines, so newlines become spaces first. Runs of spaces then
  // collapse to one, and leading and trailing spaces are dropped: "Big\n  Firm " becomes "Big
  // Firm".
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::string out;
  for (const char c : text) {
    // Skips a space at the start of the text or one that follows another space.
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Names are made one-line so they match the label texts that ShownTextsUnder reads. The count
// includes duplicate names, so two items with the same name expect two rows.
ListItems Named(const std::string& of, std::vector<std::string> names) {
  ListItems items;
  items.of = of;
  for (std::string& name : names) name = OneLine(name);
  items.names = std::move(names);
  items.count = static_cast<int>(items.names.size());
  return items;
}

// Gives a count with no names, so ListFaults only compares row totals. byThePanel marks a count
// taken from the panel's own list, and the fault text says so.
ListItems Counted(const std::string& of, std::size_t count, bool byThePanel = false) {
  ListItems items;
  items.of = of;
  items.count = static_cast<int>(count);
  items.byThePanelsWholeList = byThePanel;
  return items;
}

// ---- The market ----

std::optional<ListItems> StocksItems(const UIStocks& stocks, const InfoGen& game) {
  const MarketM* market = game.a_marketM;
  // With no market there is nothing to count, so the list goes unchecked.
  if (!market) return std::nullopt;
  std::vector<std::string> names;
  // The buy tab lists every listed company by its real name. Every other tab lists the companies
  // held.
  if (stocks.m_currentTab == UIStocks::kTabBuy) {
    for (const auto& [id, company] : market->m_listedMassets) names.push_back(company.a_massetRealName);
    return Named("listed companies", names);
  }
  // The sell and holdings tabs list what the household holds.
  for (const auto& [id, shares] : market->m_sharesHeld) {
    // Companies held at zero shares or fewer are not listed.
    if (shares > 0) names.push_back(market->GetMasset(id).a_massetRealName);
  }
  return Named("companies held", names);
}

// ---- A chart's legend: its series ----

std::optional<ListItems> LegendItems(const UIChart& chart) {
  std::vector<std::string> names;
  // One name for each series that has a colour in the chart.
  for (const auto& [type, colour] : chart.GetSeriesColours()) names.push_back(chart.SeriesName(type));
  return Named("series of the chart", names);
}

// ---- A statement's months ----

// The month the clock stands in, as a book keys it.
int MonthIndexNow(const Counter& clock) { return clock.months + clock.year * 12; }

// The financial years a tax book shows: settled at June's end, the year of
// the clock's once the book holds it.
int LastTaxYear(const Counter& clock, const IncomeSt& book) {
  // The year counts as settled only after June (months above 6); otherwise the last settled year
  // is the one before. Example: year 3, month 4 gives 2, but if the book already holds periods for
  // year 3 the result is 3. max keeps year 0 before July at 0 instead of -1.
  const int settled = clock.months > 6 ? clock.year : clock.year - 1;
  return book.GetYearPeriods().count(clock.year) != 0 ? clock.year : std::max(0, settled);
}

std::optional<ListItems> StatementItems(const UIStatement& statement, const InfoGen& game) {
  if (!game.a_counter || !game.a_uiInfoBuilder) return std::nullopt;
  if (statement.IsByTaxYear()) {
    // Tax years run from 0 to the last one, so the count is last + 1: a last year of 2 gives 3
    // years.
    return Counted("financial years of the book", static_cast<std::size_t>(LastTaxYear(*game.a_counter,
                                                                                        statement.GetBook()) + 1));
  }
  // The pages run over every month from the first to the clock's, newest
  // first: the months the book holds among them.
  std::vector<std::string> names;
  // Month indexes run from the clock's month (months + year*12) down to 1, newest first, each
  // named by the info builder's date string. Index 0 is never listed.
  for (int month = MonthIndexNow(*game.a_counter); month >= 1; --month) {
    names.push_back(game.a_uiInfoBuilder->GetDateString(month, true));
  }
  return Named("months of the book", names);
}

// ---- The shop's wares ----

std::optional<ListItems> ShopItems(const UIShopping& shop, const InfoGen& game) {
  XMLSheets* sheets = game.a_xmlSheets;
  // Only the shop of a person has a checked list; any other shop state gives none.
  if (!sheets || shop.m_state != UIShopping::kStatePersonShop) return std::nullopt;
  std::vector<ObjInfo> ticked;
  bool all = false;
  // Collects the ticked tag boxes. A ticked all-wares tag lets every ware pass.
  for (const auto& [tag, box] : shop.m_tagCheckBoxes) {
    if (!box || !box->isSelected()) continue;
    all = all || tag == UIShopping::kAllWaresTag;
    ticked.push_back(ObjInfo(tag));
  }
  std::vector<std::string> names;
  for (const ObjInfo& ware : shop.GetShopWares(shop.m_siteID)) {
    // A ware passes when any of its tags has the id of a ticked tag. With nothing ticked and no
    // all-wares tag, no ware passes and the list should be empty.
    const std::vector<ObjInfo> tags = sheets->GetCachedObjInfoList(ware.a_objInfoID, "tags", "power");
    const bool passes = all || std::any_of(ticked.begin(), ticked.end(), [&tags](const ObjInfo& tag) {
                          return std::any_of(tags.begin(), tags.end(), [&tag](const ObjInfo& t) {
                            return t.a_objInfoID == tag.a_objInfoID;
                          });
                        });
    if (passes) names.push_back(sheets->GetWareInfo(false, ware).GetName());
  }
  return Named("wares of the shop", names);
}

// ---- The planner's records ----

bool NameHolds(const std::string& filter, const std::string& name) {
  // An empty filter matches every name. Otherwise the match is a case-insensitive substring: "bak"
  // matches "Bakery".
  if (filter.empty()) return true;
  std::string a = filter, b = name;
  std::transform(a.begin(), a.end(), a.begin(), [](unsigned char c) { return std::tolower(c); });
  std::transform(b.begin(), b.end(), b.begin(), [](unsigned char c) { return std::tolower(c); });
  return b.find(a) != std::string::npos;
}

std::optional<ListItems> PlannerItems(const UIPlanner& planner, const InfoGen& game) {
  XMLSheets* sheets = game.a_xmlSheets;
  const CityCatalogue* catalogue = game.a_cityCatalogue;
  if (!sheets || !catalogue) return std::nullopt;
  // With no filter box, the filter is empty and every record passes.
  const std::string filter = planner.m_filterBox ? planner.m_filterBox->getString() : "";
  const std::string& tab = planner.m_currentTab;
  std::vector<std::pair<int, ObjInfo>> records;  // kind, record
  if (tab == UIPlanner::kTabPreference) {
    // Records of the preference tab come from the preference defaults, each taken as a tag.
    for (const auto& [id, value] : sheets->GetPreferenceDefaults()) records.emplace_back(kKindTag, ObjInfo(id));
  } else if (tab == UIPlanner::kTabStatus) {
    for (const auto& [id, record] : sheets->GetKindIndex(kKindStatus)) records.emplace_back(kKindStatus, ObjInfo(id));
  } else if (tab == UIPlanner::kTabPassion) {
    for (const ObjInfo& passion : catalogue->GetPlayerPassions()) records.emplace_back(kKindPassion, passion);
  } else if (tab == UIPlanner::kTabJobs) {
    for (const ObjInfo& job : catalogue->GetFilteredJobs(filter)) records.emplace_back(kKindJob, job);
  } else if (tab == UIPlanner::kTabBusiness) {
    for (const ObjInfo& firm : catalogue->GetFilteredBusinesses(filter)) records.emplace_back(kKindBusiness, firm);
  } else {
    // Any other planner tab has no list checked here.
    return std::nullopt;
  }
  // Jobs and businesses arrive already filtered by the catalogue. The other tabs are filtered here
  // by the name shown.
  const bool filteredByName = tab != UIPlanner::kTabJobs && tab != UIPlanner::kTabBusiness;
  std::vector<std::string> names;
  for (const auto& [kind, record] : records) {
    // Each record is named through its product data for its kind, as its row shows it.
    const std::string name = sheets->FindProductData(kind, false, record).GetName();
    if (!filteredByName || NameHolds(filter, name)) names.push_back(name);
  }
  return Named("records of " + tab, names);
}

// ---- The household's search ----

std::optional<ListItems> SearchItems(const UISearch& search, const InfoGen& game) {
  const CityCatalogue* catalogue = game.a_cityCatalogue;
  XMLSheets* sheets = game.a_xmlSheets;
  if (!catalogue || !sheets) return std::nullopt;
  const std::string filter = search.m_filterBox ? search.m_filterBox->getString() : "";
  const std::string& tab = search.m_currentTab;
  if (tab == UISearch::kTabFoundJobs) {
    if (!game.a_jobM) return std::nullopt;
    std::size_t found = 0;
    // Counts the open jobs whose job info passes the search filter.
    for (const auto& [id, job] : game.a_jobM->m_openJobs) {
      if (catalogue->PassesSearchFilter(sheets->GetJobInfo(false, ObjInfo(job.a_jobInfoID)), filter)) ++found;
    }
    return Counted("open jobs found", found);
  }
  // Potential jobs are the catalogue's filtered jobs, counted only.
  if (tab == UISearch::kTabPotentialJobs) return Counted("jobs to search for", catalogue->GetFilteredJobs(filter).size());
  if (tab == UISearch::kTabFoundSites) {
    if (!game.a_mapM) return std::nullopt;
    std::size_t found = 0;
    // Counts the sites on the map whose site info passes the filter.
    for (const auto& [id, site] : game.a_mapM->m_mapSites.m_sites) {
      if (catalogue->PassesSearchFilter(sheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID)), filter)) ++found;
    }
    return Counted("sites found", found);
  }
  if (tab == UISearch::kTabPotentialSites) {
    return Counted("kinds of site to search for", catalogue->GetFilteredSites(filter).size());
  }
  return std::nullopt;
}

// ---- Lists whose membership is the panel's own ----

std::optional<ListItems> ActionsItems(const UIALayout& actions) {
  // Only these two tabs are counted, from the panel's own ActivitiesOfTheTabShown, so the fault
  // text marks the count as the panel's.
  if (actions.m_currentTab != "TabGeneralActions" && actions.m_currentTab != "TabCurrentHome") return std::nullopt;
  return Counted("activities of " + actions.m_currentTab, actions.ActivitiesOfTheTabShown().size(), true);
}

std::optional<ListItems> PassionSitesItems(const UIPassion& passion, const InfoGen& game) {
  if (passion.m_currentTab != "TabActivitySites" || !game.a_peopleM) return std::nullopt;
  // The passion is looked up by the panel's passion id, and its activity sites are counted through
  // the panel.
  const PassionStack stack = game.a_peopleM->m_passionM.GetPassion(passion.m_passionID);
  return Counted("activities of the passion", passion.GetActivitySites(stack).size(), true);
}

std::optional<ListItems> AutoPlayItems(const UIAutoPlay& autoPlay, const InfoGen& game) {
  if (!game.a_peopleM || !game.a_peopleM->m_autoPlay) return std::nullopt;
  const auto& byPerson = game.a_peopleM->m_autoPlay->m_personToAutoStacks;
  // Candidates of the person shown; a person with no entry expects 0 rows.
  const auto listed = byPerson.find(autoPlay.GetShownPerson());
  return Counted("candidates of the automatic play", listed == byPerson.end() ? 0 : listed->second.size());
}

// The summary's rows of notices: its headlines and status blocks are drawn
// otherwise, and paged among them.
bool IsSummaryRow(const IssueStack& issue) {
  // Net-worth and person-month notices are drawn as headlines or status blocks, not as rows.
  return issue.a_issueType != kIssueNetWorth && issue.a_issueType != kIssuePersonMonth;
}

std::optional<ListItems> SummaryItems(const UISummary& summary, const InfoGen& game) {
  if (!game.a_peopleM) return std::nullopt;
  // count holds only the notices drawn as rows, while paged holds every ordered item, because the
  // other blocks take slots on the pages too. Example: 10 items, 2 of them not rows, gives count 8
  // and paged 10. ItemsLeftForPage pages by paged.
  const std::vector<const IssueStack*> items = summary.OrderedItems(game.a_peopleM->m_issues);
  ListItems rows = Counted("notices of the month shown as rows",
                           static_cast<std::size_t>(std::count_if(
                               items.begin(), items.end(), [](const IssueStack* issue) { return IsSummaryRow(*issue); })),
                           true);
  rows.paged = static_cast<int>(items.size());
  return rows;
}

}  // namespace

// Gives the node under which a list window draws its rows, chosen by the window's kind. Any other
// window uses its root, so all of its texts are read.
const engine::Node* RowsOf(const UIParent& window) {
  if (const auto* p = dynamic_cast<const UIStocks*>(&window)) return p->m_listLayout;
  if (const auto* p = dynamic_cast<const UIChart*>(&window)) return p->GetLegendLayout();
  if (const auto* p = dynamic_cast<const UIStatement*>(&window)) return p->GetSheetLayout();
  if (const auto* p = dynamic_cast<const UIShopping*>(&window)) return p->m_itemLayout;
  if (const auto* p = dynamic_cast<const UIPlanner*>(&window)) return p->m_contentLayout;
  if (const auto* p = dynamic_cast<const UISearch*>(&window)) return p->m_contentLayout;
  if (const auto* p = dynamic_cast<const UIALayout*>(&window)) return p->m_listLayout;
  if (const auto* p = dynamic_cast<const UIPassion*>(&window)) return p->GetSitesLayout();
  if (const auto* p = dynamic_cast<const UISummary*>(&window)) return p->GetRowsLayout();
  return window.GetRoot();
}

namespace {

// The walk stops at depth 64 and at invisible nodes, skipping their whole subtree. Each label that
// IsShown with non-empty text adds one one-line text.
void ShownTextsUnder(const engine::Node* node, std::vector<std::string>& texts, int depth = 0) {
  constexpr int kDeepest = 64;
  if (!node || depth > kDeepest || !node->isVisible()) return;
  if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
    if (IsShown(label) && !label->getString().empty()) texts.push_back(OneLine(label->getString()));
  }
  for (const engine::Node* child : node->getChildren()) ShownTextsUnder(child, texts, depth + 1);
}

// Joins page numbers for a fault text: {1} gives "1", {1, 3} gives "1 and 3", {1, 2, 4} gives "1,
// 2 and 4".
std::string PagesText(const std::vector<int>& pages) {
  std::string text;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == pages.size() ? " and " : ", ") + std::to_string(pages[i]);
  }
  return text;
}

}  // namespace

// Windows of kinds not matched here give nullopt, so no list is checked for them.
std::optional<ListItems> ItemsOfList(const UIParent& window, const UI& ui) {
  const InfoGen& game = ui.GetInfoGen();
  if (const auto* p = dynamic_cast<const UIStocks*>(&window)) return StocksItems(*p, game);
  if (const auto* p = dynamic_cast<const UIChart*>(&window)) return LegendItems(*p);
  if (const auto* p = dynamic_cast<const UIStatement*>(&window)) return StatementItems(*p, game);
  if (const auto* p = dynamic_cast<const UIShopping*>(&window)) return ShopItems(*p, game);
  if (const auto* p = dynamic_cast<const UIPlanner*>(&window)) {
    // A planner is checked only while its history is empty.
    return p->m_history.empty() ? PlannerItems(*p, game) : std::nullopt;
  }
  if (const auto* p = dynamic_cast<const UISearch*>(&window)) return SearchItems(*p, game);
  if (const auto* p = dynamic_cast<const UIALayout*>(&window)) return ActionsItems(*p);
  if (const auto* p = dynamic_cast<const UIPassion*>(&window)) return PassionSitesItems(*p, game);
  if (const auto* p = dynamic_cast<const UIAutoPlay*>(&window)) return AutoPlayItems(*p, game);
  if (const auto* p = dynamic_cast<const UISummary*>(&window)) return SummaryItems(*p, game);
  return std::nullopt;
}

// Unlike ItemsOfList, gives the planner's items whatever its history holds.
std::optional<ListItems> ItemsOfPlannersList(const UIParent& window, const UI& ui) {
  const auto* planner = dynamic_cast<const UIPlanner*>(&window);
  return planner ? PlannerItems(*planner, ui.GetInfoGen()) : std::nullopt;
}

bool ListNotCounted(const UIParent& window) {
  // A chart's pages are its legend pager's; any other window uses PagerOf.
  const UIScroll* pager = dynamic_cast<const UIChart*>(&window) ? dynamic_cast<const UIChart&>(window).GetLegendPager().get()
                                                               : PagerOf(window);
  // True only when a pager exists and its last page lies beyond its first.
  return pager && pager->GetLastPage() > pager->GetFirstPage();
}

PageDrawn DrawnOnPage(const UIParent& window, const std::string& firstPageColumn) {
  PageDrawn page;
  // Texts come only from under RowsOf, so labels elsewhere in the window do not count as items.
  ShownTextsUnder(RowsOf(window), page.texts);
  if (const auto* statement = dynamic_cast<const UIStatement*>(&window)) {
    page.rows = MonthColumnsShown(*statement);
  } else if (const auto* summary = dynamic_cast<const UISummary*>(&window)) {
    // A summary row counts only when it has a back that is shown.
    page.rows = static_cast<int>(std::count_if(summary->GetRows().begin(), summary->GetRows().end(), [](const auto& row) {
      return row.first && row.first->a_back && IsShown(row.first->a_back);
    }));
  } else if (const auto* passion = dynamic_cast<const UIPassion*>(&window)) {
    // An activity's row is its name over the row of its places: the entries laid on the page.
    page.rows = static_cast<int>(passion->m_shownEntries.size());
  } else if (const auto* actions = dynamic_cast<const UIALayout*>(&window)) {
    // Rows of more than one look (an activity greyed out, its picture faint): the rows laid on the page.
    page.rows = static_cast<int>(actions->m_listedIDs.size());
  } else if (const auto* search = dynamic_cast<const UISearch*>(&window)) {
    page.rows = static_cast<int>(search->m_shownIDs.size());
  } else {
    // Any other kind of window counts the rows drawn in the given column.
    page.rows = RowsInColumn(window, firstPageColumn);
  }
  return page;
}

// Lists with names are checked name by name across all pages. Count-only lists are checked by
// their row total.
std::vector<std::string> ListFaults(const std::string& list, const ListItems& items,
                                    const std::vector<PageDrawn>& pages) {
  std::vector<std::string> faults;
  const std::string of = "of the " + std::to_string(items.count) + " " + items.of;
  if (items.names.empty()) {
    // Count-only mode: the rows of all pages are summed. Example: pages of 5, 5 and 2 rows against
    // 13 items give "missing: 12 rows drawn on the 3 pages of … (5, 5, 2 a page) of the 13 …".
    int rows = 0;
    std::string byPage;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      rows += pages[p].rows;
      byPage += (p == 0 ? "" : ", ") + std::to_string(pages[p].rows);
    }
    if (rows != items.count) {
      faults.push_back(std::string(rows < items.count ? "missing: " : "a row too many: ") + std::to_string(rows) +
                       " rows drawn on the " + std::to_string(pages.size()) + " pages of " + list + " (" + byPage +
                       " a page) " + of + (items.byThePanelsWholeList ? " (counted from the panel's whole list)" : ""));
    }
    return faults;
  }
  // Each name's rows, page by page: a name two items share is on two rows.
  std::vector<std::map<std::string, int>> shown(pages.size());
  // Each page's texts are counted by text. Any shown label equal to a name counts as one of that
  // name's rows.
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const std::string& text : pages[p].texts) ++shown[p][text];
  }
  std::map<std::string, int> wanted;
  // A name held by two items is wanted on two rows.
  for (const std::string& name : items.names) ++wanted[name];
  for (const std::string& name : items.names) {
    // After its first report a name is set to 0, so a duplicated name is reported only once.
    if (wanted[name] == 0) continue;  // told once a name
    std::vector<int> on;
    int rows = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const auto found = shown[p].find(name);
      if (found == shown[p].end()) continue;
      on.push_back(static_cast<int>(p) + 1);
      rows += found->second;
    }
    // Example: a name wanted twice and found once, on page 1, gives "missing: X, of the N …, on
    // page 1 only 1 of its 2 rows of …". Found on no page, it reads "on no page".
    if (rows < wanted[name]) {
      faults.push_back("missing: " + name + ", " + of + ", on " +
                       (on.empty() ? "no page" : "page " + PagesText(on) + " only " + std::to_string(rows) +
                                                     " of its " + std::to_string(wanted[name]) + " rows") +
                       " of " + list);
    } else if (rows > wanted[name]) {
      faults.push_back("twice: " + name + ", " + of + ", on page " + PagesText(on) + " of " + list);
    }
    wanted[name] = 0;
  }
  return faults;
}

int ItemsLeftForPage(const ListItems& items, int perPage, int page) {
  // Rows due on a page: the per-page size, capped by what is left after the earlier pages, never
  // below 0. With paged 23 and 10 a page, page 3 gives 3 rows and page 4 gives 0. paged, when set,
  // replaces count.
  const int paged = items.paged > 0 ? items.paged : items.count;
  return std::max(0, std::min(perPage, paged - perPage * (page - 1)));
}

}  // namespace layout
