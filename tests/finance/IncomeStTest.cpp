// The book of amounts by type and month: whole units with carried fractions,
// month, year and lifetime periods, sums over months, trimming, and the saved
// fields of both layouts.
#include <gtest/gtest.h>

#include <boost/serialization/string.hpp>
#include <map>
#include <string>
#include <vector>

#include "finance/IncomeSt.h"
#include "save/SaveArchive.h"
#include "tests/core/ArchiveRoundTrip.h"
#include "tests/core/LogCapture.h"
#include "tests/save/OldPatchArchive.h"

namespace {

using IncomeStTest = LogCaptureTest;

// A book of a long game: decades of months with incomes and expenses of many
// types, negative amounts, large ones, and the balances they leave.
IncomeSt DecadesOfBooks() {
  IncomeSt book;
  book.SetRemainderHandling(true);
  for (int month = 13; month < 13 + 12 * 25; ++month) {
    for (int type = 2041; type < 2400; type += 37) {
      book.AddIncome(type, month, 1000.0 * type + month);
      if (month % 3 == 0) book.AddExpense(type + 5, month, 77.5 * month);
    }
    book.AddIncome(45001, month, -3.0 * month);
  }
  book.AddIncome(1741, 400, 4.0e15);
  book.AddExpense(-7, 401, 12.0);  // odd keys a damaged data sheet may give
  book.ScaleAmounts(0.97f);
  return book;
}

void ExpectSameBook(const IncomeSt& loaded, const IncomeSt& book) {
  EXPECT_EQ(loaded.GetLifetime(), book.GetLifetime());
  EXPECT_EQ(loaded.GetMonthPeriods(), book.GetMonthPeriods());
  EXPECT_EQ(loaded.GetYearPeriods(), book.GetYearPeriods());
  EXPECT_EQ(loaded.GetBalances(), book.GetBalances());
  EXPECT_EQ(loaded.UsesRemainders(), book.UsesRemainders());
}

// The saved layout of a packed book, to hand the reader bytes of any kind.
struct PackedBookLayout {
  int patch = IncomeSt::kPatchPacked;
  bool useRemainder = false;
  std::string packed;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    archive& make_nvp("patch", patch);
    archive& make_nvp("m_useRemainder", useRemainder);
    archive& make_nvp("m_packedBook", packed);
  }
};

// Reads a book whose packed block holds the bytes.
ArchiveResult ReadBookOfBytes(const std::string& bytes, IncomeSt& book) {
  PackedBookLayout layout;
  layout.packed = bytes;
  return ReadArchiveText(SaveToText(layout), book);
}

TEST_F(IncomeStTest, FractionsAreDroppedOrCarriedOneUnitAtATime) {
  IncomeSt dropping;
  dropping.AddIncome(2041, 10, 12.75);
  EXPECT_EQ(dropping.GetMonthPeriod(10).GetIncome(2041), 12);

  IncomeSt carrying;
  carrying.SetRemainderHandling(true);
  std::vector<long long> booked;
  for (int n = 0; n < 4; ++n) {
    const long long before = carrying.GetBalance(2041);
    carrying.AddIncome(2041, 10, 12.75);  // carried: 0.75, 0.5, 0.25, 0.0
    booked.push_back(carrying.GetBalance(2041) - before);
  }
  EXPECT_EQ(booked, (std::vector<long long>{12, 13, 13, 13}));
  // Income and expense share the carried fraction of a type.
  carrying.AddExpense(2041, 10, 0.5);
  carrying.AddIncome(2041, 10, 0.5);
  EXPECT_EQ(carrying.GetMonthPeriod(10).GetExpense(2041), 0);
  EXPECT_EQ(carrying.GetMonthPeriod(10).GetIncome(2041), 52);
  // A negative amount is booked as it is; its fraction is never carried up.
  carrying.AddIncome(2051, 10, -2.5);
  carrying.AddIncome(2051, 10, -2.5);
  EXPECT_EQ(carrying.GetMonthPeriod(10).GetIncome(2051), -4);
}

TEST_F(IncomeStTest, EveryAmountReachesItsMonthYearAndLifetime) {
  const struct { int monthIndex, yearIndex; } cases[] = {{48, 4}, {47, 3}, {12, 1}, {1, 0}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.monthIndex);
    IncomeSt book;
    book.AddIncome(2041, c.monthIndex, 100.0);
    book.AddExpense(2121, c.monthIndex, 30.0);
    ASSERT_EQ(book.GetYearPeriods().count(c.yearIndex), 1u);
    const IncomePeriod& year = book.GetYearPeriods().at(c.yearIndex);
    EXPECT_EQ(year.GetIncome(2041), 100);
    EXPECT_EQ(year.GetExpense(2121), 30);
    EXPECT_EQ(book.GetMonthPeriod(c.monthIndex).totalInc, 100);
    EXPECT_EQ(book.GetMonthPeriod(c.monthIndex).totalExp, 30);
    EXPECT_EQ(book.GetLifetime().totalInc, 100);
    // The balances run over incomes only.
    EXPECT_EQ(book.GetBalances(), (std::map<int, long long>{{2041, 100}}));
  }
}

TEST_F(IncomeStTest, TypeZeroIsReportedAndBookedAnyway) {
  IncomeSt book;
  book.AddIncome(0, 5, 7.0);
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"ERROR: Adding type zero to income"});
  EXPECT_EQ(book.GetBalance(0), 7);
  book.AddExpense(0, 5, 7.0);  // expenses are not reported
  EXPECT_TRUE(TakeLines().empty());
}

TEST_F(IncomeStTest, SumsOverMonthsWithAndWithoutExpenses) {
  IncomeSt book;
  book.AddIncome(2041, 38, 1000.0);  // before the window
  book.AddIncome(2041, 39, 100.0);   // first month of the window
  book.AddIncome(2041, 50, 200.0);   // last month of the window
  book.AddExpense(2041, 45, 50.0);
  book.AddExpense(2121, 40, 70.0);  // a type with expenses only
  book.AddIncome(2051, 51, 999.0);  // after the window
  EXPECT_EQ(book.SumByTypeOverMonths(50, 12, true), (std::map<int, long long>{{2041, 250}, {2121, -70}}));
  EXPECT_EQ(book.SumByTypeOverMonths(50, 12, false), (std::map<int, long long>{{2041, 300}}));
  EXPECT_TRUE(book.SumByTypeOverMonths(20, 12, true).empty());
}

TEST_F(IncomeStTest, TypesOfAChartComeInOrderOfFirstAppearance) {
  IncomeSt book;
  book.AddIncome(2151, 12, 1.0);
  book.AddIncome(2041, 12, 1.0);
  book.AddIncome(2021, 13, 1.0);
  book.AddIncome(2041, 13, 1.0);
  book.AddExpense(2001, 12, 1.0);  // expenses name no series
  book.AddIncome(2999, 20, 1.0);   // outside the months asked
  EXPECT_EQ(book.GetTypesInMonths(12, 14), (std::vector<int>{2041, 2151, 2021}));
}

TEST_F(IncomeStTest, RemovingATypeKeepsThePeriodTotals) {
  IncomeSt book;
  book.SetRemainderHandling(true);
  book.AddIncome(2041, 30, 10.5);
  book.AddExpense(2041, 30, 4.0);
  book.AddIncome(2051, 30, 5.0);
  book.RemoveType(2041);
  const IncomePeriod month = book.GetMonthPeriod(30);
  EXPECT_EQ(month.m_incomes, (std::map<int, long long>{{2051, 5}}));
  EXPECT_TRUE(month.m_expenses.empty());
  EXPECT_EQ(month.totalInc, 15);
  EXPECT_EQ(month.totalExp, 4);
  EXPECT_EQ(book.GetYearPeriods().at(2).totalInc, 15);
  EXPECT_EQ(book.GetLifetime().m_incomes.count(2041), 0u);
  EXPECT_EQ(book.GetBalance(2041), 0);
  // Its carried half is gone too: half a unit more books nothing.
  book.AddIncome(2041, 30, 0.5);
  EXPECT_EQ(book.GetBalance(2041), 0);
}

TEST_F(IncomeStTest, AMissingMonthReadsEmptyAndIsNotAdded) {
  IncomeSt book;
  const IncomePeriod none = book.GetMonthPeriod(77);
  EXPECT_TRUE(none.m_incomes.empty());
  EXPECT_EQ(none.totalInc, 0);
  EXPECT_TRUE(book.GetMonthPeriods().empty());
}

TEST_F(IncomeStTest, TrimmingKeepsTheLifetimeAndTheBalances) {
  IncomeSt book;
  for (int month : {0, 50, 99, 100, 130}) book.AddIncome(2041, month, 10.0);
  book.TrimHistory(100, 8);
  std::vector<int> months;
  for (const auto& [key, period] : book.GetMonthPeriods()) months.push_back(key);
  EXPECT_EQ(months, (std::vector<int>{100, 130}));
  std::vector<int> years;
  for (const auto& [key, period] : book.GetYearPeriods()) years.push_back(key);
  EXPECT_EQ(years, (std::vector<int>{8, 10}));
  EXPECT_EQ(book.GetLifetime().totalInc, 50);
  EXPECT_EQ(book.GetBalance(2041), 50);
}

TEST_F(IncomeStTest, ScalingDecaysTheBalancesUpToWholeUnits) {
  IncomeSt book;
  book.AddIncome(45001, 3, 250.0);
  book.AddIncome(45002, 3, 1.0);
  book.AddIncome(45003, 3, -10.0);
  book.ScaleAmounts(0.98f);
  EXPECT_EQ(book.GetBalances(), (std::map<int, long long>{{45001, 245}, {45002, 1}, {45003, -9}}));
  EXPECT_EQ(book.GetMonthPeriod(3).GetIncome(45001), 250);  // the months keep what happened
}

TEST_F(IncomeStTest, SavedBooksComeBackWithoutTheirFractions) {
  IncomeSt book;
  book.SetRemainderHandling(true);
  book.AddIncome(2041, 30, 10.5);
  book.AddExpense(2121, 31, 3.0);
  IncomeSt loaded;
  LoadFromText(SaveToText(book), loaded);
  EXPECT_TRUE(loaded.UsesRemainders());
  EXPECT_EQ(loaded.GetMonthPeriod(30).GetIncome(2041), 10);
  EXPECT_EQ(loaded.GetMonthPeriod(31).GetExpense(2121), 3);
  EXPECT_EQ(loaded.GetYearPeriods().at(2).totalExp, 3);
  EXPECT_EQ(loaded.GetLifetime().totalInc, 10);
  EXPECT_EQ(loaded.GetBalance(2041), 10);
  loaded.AddIncome(2041, 30, 0.5);  // the half carried before the save is not
  EXPECT_EQ(loaded.GetBalance(2041), 10);
}

TEST_F(IncomeStTest, ABookOfEveryPatchLoadsAsItWasSaved) {
  const IncomeSt book = DecadesOfBooks();
  for (int patch = 0; patch <= IncomeSt::kPatch; ++patch) {
    SCOPED_TRACE(patch);
    IncomeSt loaded;
    ASSERT_TRUE(ReloadAtPatch(book, patch, loaded));
    ExpectSameBook(loaded, book);
  }
}

TEST_F(IncomeStTest, TheBookIsSavedAsOneCompactBlock) {
  const IncomeSt book = DecadesOfBooks();
  const std::string packed = SaveToText(book);
  const std::string itemByItem = WriteAtPatch(book, 0);
  EXPECT_LT(packed.size() * 2, itemByItem.size());
  IncomeSt loaded;
  ASSERT_TRUE(ReadArchiveText(packed, loaded).ok);
  ExpectSameBook(loaded, book);
  // An empty book too.
  IncomeSt empty;
  ASSERT_TRUE(ReadArchiveText(SaveToText(IncomeSt()), empty).ok);
  ExpectSameBook(empty, IncomeSt());
}

TEST_F(IncomeStTest, DamagedPackedBooksAreRefusedNeverTrusted) {
  PackedBookLayout saved;
  LoadFromText(SaveToText(DecadesOfBooks()), saved);
  const std::string& bytes = saved.packed;
  ASSERT_GT(bytes.size(), 1000u);
  // Every block cut short is refused.
  for (std::size_t length = 0; length < bytes.size(); length += 1 + length / 8) {
    IncomeSt book;
    EXPECT_FALSE(ReadBookOfBytes(bytes.substr(0, length), book).ok) << length;
  }
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  const std::string emptyPeriod("\0\0\0\0", 4);
  const std::vector<Case> cases = {
      {"bytes left over", bytes + '\1', "left over"},
      {"a count beyond the bytes", emptyPeriod + "\xff\xff\xff\xff\x0f", "count larger than its bytes"},
      {"a number beyond 64 bits", std::string(11, '\xff'), "more than 64 bits"},
      {"a key out of range", emptyPeriod + std::string("\x01\xfe\xff\xff\xff\x1f", 6), "out of range"},
      {"a repeated key", emptyPeriod + std::string("\x02\x02", 2) + emptyPeriod + std::string(1, '\0') + emptyPeriod,
       "repeats a key"},
  };
  for (const Case& c : cases) {
    IncomeSt book;
    const ArchiveResult result = ReadBookOfBytes(c.bytes, book);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << c.what << ": " << result.error;
  }
  // Flipped bits load or are refused; none is read past its end.
  for (std::size_t at = 0; at < bytes.size(); at += 61) {
    std::string flipped = bytes;
    flipped[at] = static_cast<char>(flipped[at] ^ (1 << (at % 8)));
    IncomeSt book;
    ReadBookOfBytes(flipped, book);
  }
}

// A save keeps the bytes of the months it wrote for the next one. Whatever is
// done to the book between saves (a new month, a booking into a month already
// saved, trimming, a type removed, a load), the next save writes what a book
// never saved would: the same steps replayed without saves.
TEST_F(IncomeStTest, SavesBetweenChangesWriteWhatAnUnsavedBookWould) {
  using Step = void (*)(IncomeSt&, int);
  struct Case {
    const char* what;
    Step change;
  };
  // Each step books the new month first, then makes the case's change.
  const std::vector<Case> cases = {
      {"nothing more", [](IncomeSt&, int) {}},
      {"a booking into a saved month",
       [](IncomeSt& book, int month) { book.AddExpense(2045, month - 2 - month % 5, 4.0 * month); }},
      {"a gap filled below the newest",
       [](IncomeSt& book, int month) {
         book.AddIncome(2041, month + 2, 1.0);
         book.AddIncome(2050, month + 1, 2.0);
       }},
      {"trimming", [](IncomeSt& book, int month) { book.TrimHistory(month - 1 - month % 7, month / 12 - 1); }},
      {"trimming everything",
       [](IncomeSt& book, int month) {
         if (month % 4 == 0) book.TrimHistory(month + 10, month);
       }},
      {"a type removed",
       [](IncomeSt& book, int month) {
         book.AddIncome(2041 + month % 3, month - 1, 5.0);
         if (month % 3 == 0) book.RemoveType(2042);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IncomeSt saved;
    IncomeSt unsaved;
    for (int month = 13; month < 13 + 40; ++month) {
      for (IncomeSt* book : {&saved, &unsaved}) {
        book->AddIncome(2041, month, 10.0 * month);
        c.change(*book, month);
      }
      ASSERT_EQ(SaveToText(saved), SaveToText(IncomeSt(unsaved))) << month;
      if (month % 9 == 0) {  // a load puts in a book of its own
        IncomeSt loaded;
        LoadFromText(SaveToText(saved), loaded);
        saved = loaded;
      }
    }
    IncomeSt loaded;
    ASSERT_TRUE(ReadArchiveText(SaveToText(saved), loaded).ok);
    ExpectSameBook(loaded, unsaved);
  }
}

}  // namespace
