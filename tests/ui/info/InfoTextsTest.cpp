// The builder's small texts and sprite names: dates, calendar and financial
// years, work times, priority numbers and desire arrows.
#include <gtest/gtest.h>

#include <string>

#include "actions/AutoStack.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/core/SheetStoreFixture.h"
#include "ui/info/UIInfoBuilder.h"
#include "world/Counter.h"
#include "world/InfoGen.h"

namespace {

// Lower-case month names in calendar order. SetUp turns each into two texts: "september", for
// example, gives the tag september with "September" and the tag septemberShort with "Sep".
const char* const kMonths[] = {"january", "february", "march",     "april",   "may",      "june",
                               "july",    "august",   "september", "october", "november", "december"};

class InfoTextsTest : public SheetStoreTest {
 protected:
  void SetUp() override {
    SheetStoreTest::SetUp();
    // The date tests rest on these start conditions: with them, index 1 is January 2020 and index
    // 0 is the December before.
    WriteTags("constants", Tag(3000, "Gameplay", "<startConditions startMillenium=\"2000\" startYear=\"20\"/>"));
    std::string texts = "<fullTimeTitle>Full time</fullTimeTitle><partTimeTip>Half a week</partTimeTip>";
    for (const char* month : kMonths) {
      std::string name = month;
      // Capitalises by ASCII offset, which works because every name in kMonths starts with a
      // lower-case letter.
      name[0] = static_cast<char>(name[0] - 'a' + 'A');
      texts += "<" + std::string(month) + ">" + name + "</" + month + ">";
      texts += "<" + std::string(month) + "Short>" + name.substr(0, 3) + "</" + month + "Short>";
    }
    WriteTexts(texts);
    // Build comes after both writes, so the sheets the builder reads hold the start conditions and
    // every month text.
    m_bundle.a_xmlSheets = &Build();
    // The bundle points at m_clock: the year test sets the clock's fields after SetUp, and the
    // builder sees them.
    m_bundle.a_counter = &m_clock;
    m_builder.SetInfoGen(m_bundle);
  }

  Counter m_clock;
  InfoGen m_bundle;
  UIInfoBuilder m_builder;
};

// Financial years run July to June. Index 6 (June 2020) still counts in 2020 and index 7 (July
// 2020) in 2021. Short dates take the three-letter text, an apostrophe and the last two digits of
// the year.
TEST_F(InfoTextsTest, MonthIndicesGiveTheirDateAndTheirFinancialYear) {
  const struct {
    int index;
    const char* date;
    const char* shortDate;
    const char* financialYear;
  } cases[] = {
      {0, "December 2019", "Dec '19", "2020"}, {1, "January 2020", "Jan '20", "2020"},
      {6, "June 2020", "Jun '20", "2020"},     {7, "July 2020", "Jul '20", "2021"},
      {12, "December 2020", "Dec '20", "2021"}, {13, "January 2021", "Jan '21", "2021"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(m_builder.GetDateString(c.index, false), c.date);
    EXPECT_EQ(m_builder.GetDateString(c.index, true), c.shortDate);
    EXPECT_EQ(m_builder.GetFinancialYear(c.index), c.financialYear);
  }
}

TEST_F(InfoTextsTest, YearsDivideTowardZeroAndMinusOneIsTheCurrentMonth) {
  // Index 12 is December 2020 and index 1 is January 2020, so both give the same start year.
  EXPECT_EQ(m_builder.GetStartYear(12, false), m_builder.GetStartYear(1, false));
  EXPECT_EQ(m_builder.GetStartYear(13, false), "2021");
  EXPECT_EQ(m_builder.GetStartYear(-5, false), "2020");  // toward zero: the year of index 1
  EXPECT_EQ(m_builder.GetFinancialYear(-6), "2019");
  // -6 and -60 both land in financial year 2019, so an index further below zero counts back no
  // further.
  EXPECT_EQ(m_builder.GetFinancialYear(-60), "2019");

  // Year 1 and month 3 make -1 stand for March 2021; with true, the start year drops the century.
  m_clock.months = 3;
  m_clock.year = 1;  // index 15
  EXPECT_EQ(m_builder.GetStartYear(-1, true), "21");
  EXPECT_EQ(m_builder.GetFinancialYear(-1), "2021");
  // -1 is the current month for the date too: it has a month name and no error.
  EXPECT_EQ(m_builder.GetDateString(-1, false), "March 2021");
  EXPECT_FALSE(HasLineStartingWith(TakeLines(), "ERROR: "));
  // Another negative index has no month.
  EXPECT_EQ(m_builder.GetDateString(-5, false), " 2020");
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "ERROR: Month not accounted for"));
}

TEST_F(InfoTextsTest, WorkTimesHaveTheirTextsAndIconsAndOtherKindsNone) {
  EXPECT_EQ(m_builder.GetWorkTimeTitle(1), "Full time");
  EXPECT_EQ(m_builder.GetWorkTimeTip(2), "Half a week");
  EXPECT_EQ(m_builder.GetWorkTimeIcon(1), "UIIconWorkFullTime");
  EXPECT_EQ(m_builder.GetWorkTimeIcon(2), "UIIconWorkPartTime");
  EXPECT_EQ(m_builder.GetWorkTimeIcon(3), "UIIconWorkCasual");
  // A kind just outside 1 to 3 on either side, and -1, gives empty texts and no icon.
  for (int kind : {0, 4, -1}) {
    EXPECT_EQ(m_builder.GetWorkTimeTitle(kind), "");
    EXPECT_EQ(m_builder.GetWorkTimeTip(kind), "");
    EXPECT_EQ(m_builder.GetWorkTimeIcon(kind), "");
  }
}

TEST_F(InfoTextsTest, PrioritiesOneToFourHaveTheirNumberAndAnyOtherTheCross) {
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(m_builder.GetNumberSprite(n), "UINum" + std::to_string(n));
  for (int n : {0, 5, -1}) EXPECT_EQ(m_builder.GetNumberSprite(n), "UINumX");
}

TEST_F(InfoTextsTest, TheArrowFollowsTheDesireOfAPrioritisedCandidate) {
  // Up2 at 80, Up at 50 and 0.5, Down at 0 and -49, Down2 from -50 down to -99. Priority 4 at -100
  // and priority 0 give the cross. A non-empty problem gives the exclamation even for priority 0
  // or a positive desire.
  const struct {
    int priority;
    float desire;
    const char* problem;
    const char* arrow;
  } cases[] = {
      {1, 80.0f, "", "UIArrowUp2"},     {1, 50.0f, "", "UIArrowUp"},     {1, 0.5f, "", "UIArrowUp"},
      {1, 0.0f, "", "UIArrowDown"},     {2, -49.0f, "", "UIArrowDown"},  {2, -50.0f, "", "UIArrowDown2"},
      {3, -99.0f, "", "UIArrowDown2"},  {4, -100.0f, "", "UIArrowCross"}, {0, 80.0f, "", "UIArrowCross"},
      {0, 80.0f, "Too far", "UIArrowExclamation"}, {2, 30.0f, "Too far", "UIArrowExclamation"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.priority) + " " + std::to_string(c.desire) + " " + c.problem);
    // A fresh candidate each case, so no field set in an earlier case carries over.
    AutoStack candidate;
    candidate.a_priority = c.priority;
    candidate.a_lastCalculatedDesire = c.desire;
    candidate.a_lastDesireProblemString = c.problem;
    EXPECT_EQ(m_builder.GetChangeArrowSprite(candidate), c.arrow);
  }
}

}  // namespace
