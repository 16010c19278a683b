// A paged list's pages against the items its data holds: an item on no page,
// on two, a name two items share drawn once, rows counted short or over, are
// told naming the list, the item and the page; a whole list tells nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/layout/ListItems.h"

namespace {

using layout::ListItems;
using layout::PageDrawn;

// Builds a list known by its names. Its count is the number of names, duplicates included, so
// {"Bread", "Bread", "Milk"} counts 3 and is expected to show two Bread rows.
ListItems Named(const std::string& of, const std::vector<std::string>& names) {
  ListItems items;
  items.of = of;
  items.names = names;
  items.count = static_cast<int>(names.size());
  return items;
}

// Builds a list known only by its count. With no names, ListFaults can weigh only the rows each
// page drew against that count.
ListItems Counted(const std::string& of, int count) {
  ListItems items;
  items.of = of;
  items.count = count;
  return items;
}

// Rows default to 0, which the named cases leave as they are, since only their texts are matched
// against the names.
PageDrawn Page(const std::vector<std::string>& texts, int rows = 0) { return PageDrawn{texts, rows}; }

struct ListCase {
  const char* name;
  ListItems items;
  std::vector<PageDrawn> pages;
  std::vector<std::string> faults;
};

// Each case carries its items, the pages as the walk would draw them, and the exact fault lines
// expected, in order.
class ListPaged : public ::testing::TestWithParam<ListCase> {};

// Every case names the same list, so each expected fault ends with UIStocks/TabStocksBuy whatever
// the items are.
TEST_P(ListPaged, TellsEachItemMissingOrTwice) {
  EXPECT_EQ(layout::ListFaults("UIStocks/TabStocksBuy", GetParam().items, GetParam().pages), GetParam().faults);
}

const std::vector<std::string> kMonths = {"Jun '30", "May '30", "Apr '30", "Mar '30", "Feb '30", "Jan '30"};

// Texts on a page that are no item, such as "12 held" or "Wages", raise nothing. The counted cases
// add their rows, 10 + 9 = 19, against 19, 20 and 18 items: whole, one short and one over.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListPaged,
    ::testing::Values(
        ListCase{"Whole", Named("listed companies", {"Ash Mill", "Birch Co", "Tealwick Dykers"}),
                 {Page({"Ash Mill", "Birch Co", "12 held"}), Page({"Tealwick Dykers"})},
                 {}},
        ListCase{"LastItemOnNoPage", Named("listed companies", {"Ash Mill", "Birch Co", "Tealwick Dykers"}),
                 {Page({"Ash Mill", "Birch Co"}), Page({})},
                 {"missing: Tealwick Dykers, of the 3 listed companies, on no page of UIStocks/TabStocksBuy"}},
        // A statement's later page that lost a month to its page's range.
        ListCase{"MonthLost", Named("months of the book", kMonths),
                 {Page({"Jun '30", "May '30", "Apr '30", "Mar '30", "Wages"}), Page({"Jan '30", "Wages"})},
                 {"missing: Feb '30, of the 6 months of the book, on no page of UIStocks/TabStocksBuy"}},
        ListCase{"OnTwoPages", Named("listed companies", {"Ash Mill", "Birch Co"}),
                 {Page({"Ash Mill", "Birch Co"}), Page({"Birch Co"})},
                 {"twice: Birch Co, of the 2 listed companies, on page 1 and 2 of UIStocks/TabStocksBuy"}},
        // Two wares of one name are two rows.
        ListCase{"ANameTwoItemsShareDrawnOnce", Named("wares of the shop", {"Bread", "Bread", "Milk"}),
                 {Page({"Bread", "Milk"})},
                 {"missing: Bread, of the 3 wares of the shop, on page 1 only 1 of its 2 rows of "
                  "UIStocks/TabStocksBuy"}},
        ListCase{"CountedWhole", Counted("sites found", 19), {Page({}, 10), Page({}, 9)}, {}},
        ListCase{"CountedShort", Counted("sites found", 20), {Page({}, 10), Page({}, 9)},
                 {"missing: 19 rows drawn on the 2 pages of UIStocks/TabStocksBuy (10, 9 a page) of the 20 sites "
                  "found"}},
        ListCase{"CountedOver", Counted("sites found", 18), {Page({}, 10), Page({}, 9)},
                 {"a row too many: 19 rows drawn on the 2 pages of UIStocks/TabStocksBuy (10, 9 a page) of the 18 "
                  "sites found"}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// Pages are numbered from 1. Six months at 4 a page leave 4 for page 1, 6 - 4 = 2 for page 2 and
// none for page 3.
TEST(ListItemsTest, ALaterPageHasWhatThePagesBeforeItLeft) {
  const ListItems months = Named("months of the book", kMonths);
  EXPECT_EQ(layout::ItemsLeftForPage(months, 4, 1), 4);
  EXPECT_EQ(layout::ItemsLeftForPage(months, 4, 2), 2);
  EXPECT_EQ(layout::ItemsLeftForPage(months, 4, 3), 0);
  EXPECT_EQ(layout::ItemsLeftForPage(Counted("listed companies", 24), 12, 2), 12);
}

}  // namespace
