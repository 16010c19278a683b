// The data store's text builders: preference words, ages, durations, titles
// and months, and the aligned value, money and consequence lists.
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/ActionProblemsText.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "tests/core/SheetStoreFixture.h"

namespace {

using Lines = std::vector<std::string>;

// The column layout every value line follows: the label, blanks, and the value
// ending at column 36. rightVisible is the value's width without its colour markup.
std::string Row(const std::string& left, const std::string& right, int rightVisible = -1) {
  // Characters, not bytes: a figure's unit is joined to it by a no-break space of two bytes.
  const int visible = rightVisible < 0 ? Utf8Length(right) : rightVisible;
  // The blanks pad the label so the value ends at column 36: Row("Eel", "x6") gives 36 − 3 − 2 =
  // 31 blanks. The label is counted in bytes, and a row too long for the column gets no blanks at
  // all.
  const int blanks = 36 - static_cast<int>(left.size()) - visible;
  return left + std::string(blanks > 0 ? blanks : 0, ' ') + right;
}

// Sets an amount and probability on an entry; the probability defaults to 1.
ObjInfo AmountEntry(int id, long long amount, float probability = 1.0f) {
  ObjInfo entry(id);
  entry.a_amount = amount;
  entry.a_probability = probability;
  return entry;
}

// Each text the builders look up is written as its own key in brackets, e.g. <hate>[hate]</hate>
// and <hateShort>[hateShort]</hateShort>, so the expected strings show which key a builder chose.
class TextBuildersTest : public SheetStoreTest {
 protected:
  void SetUp() override {
    SheetStoreTest::SetUp();
    std::string texts;
    for (const char* key : {"allergic", "hate", "dislike", "neutral", "like", "love", "addicted", "maleTitle",
                            "femaleTitle", "january", "december"}) {
      texts += "<" + std::string(key) + ">[" + key + "]</" + key + ">";
      texts += "<" + std::string(key) + "Short>[" + key + "Short]</" + key + "Short>";
    }
    // The remaining texts hold the placeholder words the builders replace: YEARS, MONTHS, HOURS,
    // AMOUNT and PERCENT.
    texts +=
        "<ageDisplay>YEARS years MONTHS months</ageDisplay><timeYearsTranslate>YEARSy</timeYearsTranslate>"
        "<timeMonthsTranslate>MONTHSm</timeMonthsTranslate><timeHoursTranslate>HOURSh</timeHoursTranslate>"
        "<lifetimeSymbol>forever</lifetimeSymbol><xpContributionTip>AMOUNT xp, PERCENT%</xpContributionTip>";
    WriteTexts(texts);
    // One currency, FH, whose last four fields give symbol " mk", rate 1, 2 decimals and direction
    // 1.
    WriteFile("data/currencyBase.txt", "FH,Fenholt Mark, mk,1,2,1\n");
    // Consequence directions: Fishing and Content are +1, Cold is −1, and Fishing trade has none.
    // Tag 4401 is a group holding Pike at amount 2 and probability 0.5.
    WriteTags("tags", Tag(10010, "Fishing", "", "consequence=\"1\"") + Tag(12101, "Cold", "", "consequence=\"-1\"") +
                          Tag(12301, "Content", "", "consequence=\"1\"") + Tag(1532, "Fishing trade") +
                          Tag(4401, "Food", "<group><wareReq id=\"20102\" amt=\"2\" prob=\"0.5\"/></group>"));
    WriteRecords("data/wares", "ware",
                 "<ware><id>20101</id><stats active=\"1\"/><desc name=\"Eel\"/></ware>"
                 "<ware><id>20102</id><stats active=\"1\"/><desc name=\"Pike\"/></ware>");
    // Cook needs 3 Eel directly, plus the 4401 group at probability 0.5.
    WriteRecords("data/activities", "activity",
                 "<activity><id>70101</id><stats active=\"1\"/><desc name=\"Cook\"/><action>"
                 "<wareReq id=\"20101\" amt=\"3\"/><wareReqGroup id=\"4401\" prob=\"0.5\"/></action></activity>");
    // Build runs after every file is written; the tests reach the result through m_store.
    Build();
  }
};

// Levels between bands fall to the band nearer zero: −2.5 is hate, −1.5 dislike, 0.99 neutral and
// 2.9 love. At or beyond ±3 the level is allergic or addicted. The full flag picks the long text
// over the Short one.
TEST_F(TextBuildersTest, PreferenceLevelsFallToTheBandNearerZero) {
  const struct {
    float level;
    bool full;
    const char* text;
  } cases[] = {
      {-4.0f, true, "[allergic]"},     {-3.0f, true, "[allergic]"}, {-2.5f, false, "[hateShort]"},
      {-2.0f, true, "[hate]"},         {-1.5f, true, "[dislike]"},  {-0.99f, true, "[neutral]"},
      {0.0f, false, "[neutralShort]"}, {0.5f, true, "[neutral]"},   {0.99f, true, "[neutral]"},
      {1.0f, true, "[like]"},          {2.9f, true, "[love]"},      {3.0f, false, "[addictedShort]"},
      {7.0f, true, "[addicted]"},
  };
  XMLSheets& store = *m_store;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(store.PreferenceLevelText(c.level, c.full), c.text);
  }
  EXPECT_EQ(TakeLines(), Lines{});
}

TEST_F(TextBuildersTest, DurationsShowYearsMonthsAndHoursThatAreNotZero) {
  // A year is 8736 hours and a month 728, a twelfth of it. 8736 + 2 × 728 + 5 splits into 1y 2m
  // 5h, and parts that are zero are left out.
  const int year = 8736;
  const struct {
    int hours;
    bool hoursOnly;
    const char* text;
  } cases[] = {
      {0, false, "0h"},
      {5, false, "5h"},
      {year + 2 * 728 + 5, false, "1y 2m 5h"},
      {728, false, "1m"},  // no trailing blank
      {year + 5, false, "1y 5h"},
      {3 * year, false, "3y"},
      {100 * year, false, "forever"},
      {100 * year - 1, false, "99y 11m 727h"},
      {-5, false, "-5h"},
      {-(year + 728), false, "-1y -1m"},
      {-(100 * year), false, "-forever"},
      {2000, true, "2000h"},  // hours alone, not turned into months
      {0, true, "0h"},
  };
  XMLSheets& store = *m_store;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hours);
    // 100 years or more shows the lifetime text, while one hour less still spells out 99y 11m
    // 727h. Negative values put a minus on each part.
    EXPECT_EQ(store.FormatDuration(c.hours, c.hoursOnly), c.text);
  }
  EXPECT_EQ(TakeLines(), Lines{});
}

TEST_F(TextBuildersTest, AgesTitlesAndMonths) {
  XMLSheets& store = *m_store;
  // Ages are in months: 215 = 17 × 12 + 11.
  EXPECT_EQ(store.FormatAge(215), "17 years 11 months");
  EXPECT_EQ(store.FormatAge(0), "0 years 0 months");
  EXPECT_EQ(store.GetGenderTitle(1), "[maleTitle]");
  EXPECT_EQ(store.GetGenderTitle(2), "[femaleTitle]");
  // Any sex other than 1 or 2 gives an empty title without a lookup, which the empty log below
  // confirms.
  EXPECT_EQ(store.GetGenderTitle(0), "");
  EXPECT_EQ(store.GetGenderTitle(3), "");
  const struct {
    int month;
    bool shortName;
    const char* text;
  } months[] = {{1, false, "[january]"},      {12, false, "[december]"},     {0, false, "[december]"},
                {13, true, "[januaryShort]"}, {24, true, "[decemberShort]"}, {-12, false, "[december]"}};
  for (const auto& c : months) {
    SCOPED_TRACE(c.month);
    // Month numbers wrap by twelve: 0, 24 and −12 all name December, and 13 names January.
    EXPECT_EQ(store.GetMonthName(c.month, c.shortName), c.text);
  }
  EXPECT_EQ(TakeLines(), Lines{});  // no lookup for another sex
  EXPECT_EQ(store.GetMonthName(-1, false), "");
  // −1 is not wrapped: it logs this exact error and returns an empty name.
  EXPECT_EQ(TakeLines(), Lines{"ERROR: Month not accounted for: -1"});
}

TEST_F(TextBuildersTest, MissingTextsLeaveOnlyTheZeroHoursFallback) {
  // Rewrites the texts with only the hours text and builds a new store from them.
  WriteTexts("<timeHoursTranslate>HOURSh</timeHoursTranslate>");
  XMLSheets& store = Build();
  EXPECT_EQ(store.FormatDuration(8736, false), "0h");  // the years text is empty, its blank trimmed
  // The missing years text logs a warning and reads as empty.
  EXPECT_EQ(TakeLines(), Lines{"WARNING: translation does not exist: timeYearsTranslate"});
  EXPECT_EQ(store.FormatDuration(100 * 8736, false), "0h");
  EXPECT_EQ(store.FormatDuration(-100 * 8736, false), "-");  // not empty, so no fallback
  // A missing level text gives an empty string.
  EXPECT_EQ(store.PreferenceLevelText(2.0f, true), "");
}

TEST_F(TextBuildersTest, ValueLinesByNumberType) {
  XMLSheets& store = *m_store;
  // half holds 3 at probability 0.5, so with mult 2 types such as 1, 2, 3 and 4 show 3 × 2 = 6.
  const ObjInfo half = AmountEntry(20101, 3, 0.5f);
  const struct {
    ObjInfo entry;
    int type;
    float mult;
    bool showProbability;
    std::string line;
  } cases[] = {
      {half, 1, 2.0f, false, Row("Eel {50%}", "x6") + "\n"},
      {half, 3, 2.0f, false, Row("Eel", "LVL 6") + "\n"},               // no probability note
      {AmountEntry(20101, 5), 0, 0.5f, false, Row("Eel", "2") + "\n"},  // 2.5 cut to 2
      {AmountEntry(20101, 5), 0, 1.0f, true, Row("Eel {100%}", "5") + "\n"},
      {half, 2, 2.0f, false, Row("Eel {50%}", "+6") + "\n"},
      {AmountEntry(20101, -4), 2, 1.0f, false, Row("Eel", "-4") + "\n"},
      {half, -1, 2.0f, false, Row("Eel", "") + "\n"},
      {half, 4, 2.0f, false, Row("Eel {50%}", "6h") + "\n"},
      {AmountEntry(20101, -3, 0.5f), 6, 1.0f, false, Row("Eel {50%}", "@RED@--", 2) + "@@\n"},
      {AmountEntry(20101, 3, 0.5f), 6, 1.0f, false, Row("Eel {50%}", "@BLUE@++", 2) + "@@\n"},
      {AmountEntry(20101, 3), 6, 0.0f, false, Row("Eel", "@RED@@GREY@o@@", 1) + "@@\n"},  // exactly 0 is red
      {half, 7, 2.0f, false, Row("Eel", "@BLUE@+++@@", 3) + "\n"},
      {half, 8, 2.0f, false, Row("Eel", "3.00") + "\n"},
      {AmountEntry(20101, 1500, 0.5f), 9, 2.0f, false, Row("Eel", "2m 44h") + "\n"},
      {half, 42, 2.0f, false, "Eel {50%}\n"},  // any other type: the name alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Types 7, 8 and 9 also apply the probability and drop its note. Type 8 shows 3 × 2 × 0.5 as
    // 3.00, and type 9 turns 1500 × 2 × 0.5 = 1500 hours into 2m 44h, since 2 × 728 = 1456. Type 6
    // colours its signs red or blue by the value's sign, and a zero value is red with a grey o.
    EXPECT_EQ(store.FormatValueText(c.entry, c.type, c.showProbability, "", c.mult), c.line);
  }
  // The prefix goes before the label and counts toward its width.
  EXPECT_EQ(store.FormatValueText(half, 1, false, "  ", 1.0f), Row("  Eel {50%}", "x3") + "\n");  // the prefix
  EXPECT_EQ(TakeLines(), Lines{});
  EXPECT_EQ(store.FormatValueText(half, 5, false, "", 1.0f), "");
  // Type 5 gives nothing and logs this error.
  EXPECT_EQ(TakeLines(), Lines{"ERROR: Using includeNumType 5 when should be on new system for currency"});
}

TEST_F(TextBuildersTest, ListsHaveAHeaderAndOneLineAnEntryButNothingWhenEmpty) {
  XMLSheets& store = *m_store;
  // An empty list gives no header either.
  EXPECT_EQ(store.ObjInfoListText({}, 0, 1.0f, false, "Needs", ""), "");
  EXPECT_EQ(store.ObjInfoNamesText({}, false, 0, -1, 0, 0, "Needs", "", "", 1.0f), "");
  EXPECT_EQ(store.MoneyListText({}, 1, 1.0f, "FH", "Costs", ""), "");
  EXPECT_EQ(store.ConsequenceSymbolsText({}, 0, "Effects", "", 1.0f), "");
  EXPECT_EQ(store.XpContributionText({}, "Experience"), "");
  const std::vector<ObjInfo> list = {AmountEntry(20101, 3), AmountEntry(20102, 1)};
  // The header comes in brackets on its own line; with an empty header there are only the rows.
  EXPECT_EQ(store.ObjInfoListText(list, 0, 1.0f, false, "Wares", ""),
            "[Wares]\n" + Row("Eel", "3") + "\n" + Row("Pike", "1") + "\n");
  EXPECT_EQ(store.ObjInfoListText(list, 0, 1.0f, false, "", ""), Row("Eel", "3") + "\n" + Row("Pike", "1") + "\n");
  // The grouped list of a record: its own entry, then the group's member.
  const XMLInfo cook = store.GetActionInfo(true, ObjInfo(70101));
  // Pike comes from the 4401 group: its own probability of 0.5 times the group's 0.5 gives the 25%
  // note.
  EXPECT_EQ(store.ObjInfoListWithGroupsText(cook, 0, 1.0f, false, "Needs", "action", "wareReq", ""),
            "[Needs]\n" + Row("Eel", "3") + "\n" + Row("Pike {25%}", "2") + "\n");
  // signMode 1 puts a plus before each value.
  EXPECT_EQ(store.ObjInfoNamesWithGroupsText(cook, "Needs", "action", "wareReq", 1.0f, true, 1, -1, 0, 0, ""),
            "[Needs]\n" + Row("Eel", "+3") + "\n" + Row("Pike {25%}", "+2") + "\n");
  EXPECT_EQ(TakeLines(), Lines{});
}

TEST_F(TextBuildersTest, GeneralValueLines) {
  XMLSheets& store = *m_store;
  const struct {
    ObjInfo entry;
    bool showProbability;
    int signMode;
    int decimals;
    int colour;
    int kind;
    std::string label;
    float mult;
    std::string line;
  } cases[] = {
      {AmountEntry(20101, 3, 0.5f), false, 1, -1, 0, 0, "", 1.0f, Row("Eel", "+3") + "\n"},  // note only when asked
      {AmountEntry(20101, 3, 0.5f), true, 1, -1, 0, 0, "", 1.0f, Row("Eel {50%}", "+3") + "\n"},
      {AmountEntry(20101, 3, 1.0f), true, 1, -1, 0, 0, "", 1.0f, Row("Eel", "+3") + "\n"},
      {AmountEntry(20101, -3), false, 1, -1, 0, 0, "", 1.0f, Row("Eel", "-3") + "\n"},  // its own minus
      {AmountEntry(20101, 3, 0.5f), false, 2, 2, 0, 0, "", 2.0f,
       Row("Eel", "x3.00") + "\n"},  // decimals take the probability
      {AmountEntry(20101, 3, 0.5f), false, 0, -1, 0, 1, "", 1.0f, Row("Eel", "3h") + "\n"},
      {AmountEntry(20101, 3, 0.5f), false, 0, -1, 0, 7, "", 1.0f, Row("Eel", "") + "\n"},
      {AmountEntry(20101, 3), false, 0, -1, 1, 0, "", 1.0f, "@BLUE@" + Row("Eel", "3") + "@@\n"},
      {AmountEntry(20101, 3), false, 0, -1, -1, 0, "", 1.0f, "@RED@" + Row("Eel", "3") + "@@\n"},
      {AmountEntry(20101, 3), false, 0, -1, 1, 0, "", 0.0f, "@RED@" + Row("Eel", "0") + "@@\n"},
      {AmountEntry(0, 250), false, 1, -1, 0, 0, "Savings", 1.0f, Row("Savings", "+250") + "\n"},  // no lookup for id 0
      {AmountEntry(20101, 2), false, 1, -1, 0, 0, "Savings", 1.0f, Row("Eel", "+2") + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // With decimals set, 3 × 2 × 0.5 = 3 prints as 3.00 behind signMode 2's x. Colour 1 is blue
    // and −1 red, and a value multiplied to 0 is red whatever colour was asked. Kind 1 appends h
    // and kind 7 leaves the value empty. Id 0 takes the label as its name, while any other id
    // shows its record's name and ignores the label.
    EXPECT_EQ(
        store.ValueLineText(c.entry, c.showProbability, c.signMode, c.decimals, c.colour, c.kind, "", c.label, c.mult),
        c.line);
  }
  EXPECT_EQ(TakeLines(), Lines{});
  EXPECT_EQ(store.ObjInfoNamesText({AmountEntry(0, 5)}, false, 0, -1, 0, 0, "Savings", "  ", "Interest", 1.0f),
            "[Savings]\n" + Row("  Interest", "5") + "\n");
  EXPECT_EQ(TakeLines(), Lines{});
}

TEST_F(TextBuildersTest, MoneyLinesKeepTheirCentsInTheCurrency) {
  XMLSheets& store = *m_store;
  // Amounts are in cents: −65000 is −650.00. It prints with two decimals, then the currency's
  // symbol after a UTF-8 no-break space.
  EXPECT_EQ(store.MoneyValueText(1, AmountEntry(20101, -65000), "FH", "", 1.0f), Row("Eel", "-650.00\xC2\xA0mk") + "\n");
  // 1000 × 0.5 × 3 = 1500 cents, shown as 15.00.
  EXPECT_EQ(store.MoneyValueText(1, AmountEntry(20101, 1000, 0.5f), "FH", " ", 3.0f), Row(" Eel", "15.00\xC2\xA0mk") + "\n");
  // Large sums keep their last cents.
  EXPECT_EQ(store.MoneyValueText(1, AmountEntry(20101, 123456789), "FH", "", 1.0f),
            Row("Eel", "1,234,567.89\xC2\xA0mk") + "\n");
  // The first argument divides the sum: 1,234,567.89 / 100 = 12,345.6789, shown rounded to
  // 12,345.68.
  EXPECT_EQ(store.MoneyValueText(100, AmountEntry(20101, 123456789), "FH", "", 1.0f),
            Row("Eel", "12,345.68\xC2\xA0mk") + "\n");
  EXPECT_EQ(store.MoneyListText({AmountEntry(20101, 500), AmountEntry(20102, 250)}, 1, 1.0f, "FH", "Costs", ""),
            "[Costs]\n" + Row("Eel", "5.00\xC2\xA0mk") + "\n" + Row("Pike", "2.50\xC2\xA0mk") + "\n");
}

TEST_F(TextBuildersTest, ConsequencesFollowEachRecordsDirection) {
  XMLSheets& store = *m_store;
  // The record's own direction decides the colour of the signs, unless one is given.
  EXPECT_EQ(store.ConsequenceSymbolsText({AmountEntry(12101, 2), AmountEntry(12301, 2)}, 0, "Effects", "", 1.0f),
            "[Effects]\n" + Row("Cold", "@RED@++@@", 2) + "\n" + Row("Content", "@BLUE@++@@", 2) + "\n");
  // The direction 1 given here turns Cold blue, and 2 × 0.5 × 3 gives 3 signs.
  EXPECT_EQ(store.ConsequenceSymbolsText({AmountEntry(12101, 2, 0.5f)}, 1, "", "", 3.0f),
            Row("Cold", "@BLUE@+++@@", 3) + "\n");
  // Each percent is 5 × 0.5 = 2.5. The colour follows the record's direction, and Fishing trade,
  // which has none, gets no colour.
  EXPECT_EQ(store.ConsequencePercentText(
                {AmountEntry(12301, 5, 0.5f), AmountEntry(12101, 5, 0.5f), AmountEntry(1532, 5, 0.5f)}, "", "", 1.0f),
            "@BLUE@" + Row("Content", "+2.50%") + "@@\n" + "@RED@" + Row("Cold", "+2.50%") + "@@\n" +
                Row("Fishing trade", "+2.50%") + "\n");
  // Months as durations; the direction only when asked for and set.
  EXPECT_EQ(store.ConsequenceDurationText({AmountEntry(12101, 12), AmountEntry(12301, 3, 0.5f), AmountEntry(1532, -2)},
                                          true, "Lasts", ""),
            "[Lasts]\n@RED@" + Row("Cold", "1y") + "@@\n@BLUE@" + Row("Content {50%}", "3m") + "@@\n@RED@" +
                Row("Fishing trade", "-2m") + "@@\n");
  // With false as the second argument, Cold shows blue rather than red.
  EXPECT_EQ(store.ConsequenceDurationText({AmountEntry(12101, 12)}, false, "", ""),
            "@BLUE@" + Row("Cold", "1y") + "@@\n");
  // Preferences with the person's level word before the name, a blank after its colon.
  const std::map<int, int> levels = {{10010, 2}, {12101, 0}};
  EXPECT_EQ(
      store.ConsequencePreferenceText({AmountEntry(10010, 1), AmountEntry(12101, 2)}, levels, 1.0f, 1.0f, "", "- "),
      Row("- [loveShort]: Fishing", "@BLUE@+@@", 1) + "\n" + Row("- Cold", "@RED@++@@", 2) + "\n");
  // With −1.0 as the fourth argument, Cold's signs are blue.
  EXPECT_EQ(store.ConsequencePreferenceText({AmountEntry(12101, 2)}, {}, 1.0f, -1.0f, "", ""),
            Row("Cold", "@BLUE@++@@", 2) + "\n");
  EXPECT_EQ(TakeLines(), Lines{});
}

TEST_F(TextBuildersTest, ARunOfSignsStaysOnItsLabelsLine) {
  XMLSheets& store = *m_store;
  // 250 at a fifth asks for 50 signs: " Cold" leaves room for 30 on its line
  // of 36 columns, one blank between them; a short run is left as it is.
  EXPECT_EQ(store.ConsequenceSymbolsText({AmountEntry(12101, 250)}, 1, "", " ", 0.2f),
            " Cold @BLUE@" + std::string(30, '+') + "@@\n");
  // A negative run is minus signs in red, cut to the same width.
  EXPECT_EQ(store.ConsequenceSymbolsText({AmountEntry(12101, -250)}, 1, "", " ", 0.2f),
            " Cold @RED@" + std::string(30, '-') + "@@\n");
  EXPECT_EQ(store.ConsequenceSymbolsText({AmountEntry(12101, 2)}, 1, "", "", 1.0f),
            Row("Cold", "@BLUE@++@@", 2) + "\n");
}

TEST_F(TextBuildersTest, ExperienceContributionsTakeTwoLinesEach) {
  XMLSheets& store = *m_store;
  // Each entry gets its name on a line indented by one blank, then a row with a two-blank label
  // and the tip text filled in. AMOUNT comes from the amount and PERCENT from the probability, so
  // 0.25 gives 25.
  EXPECT_EQ(store.XpContributionText({AmountEntry(10010, 480, 0.25f), AmountEntry(12301, 160)}, "Experience"),
            "[Experience]\n Fishing\n" + Row("  ", "480 xp, 25%") + "\n Content\n" + Row("  ", "160 xp, 100%") + "\n");
}

// Holds only the a_problemString member the text builder reads.
struct Problem {
  std::string a_problemString;
};

TEST(ActionProblemsTextTest, RedLinesAndOneSeparator) {
  EXPECT_EQ(ActionProblemsText(std::list<Problem>{}), "");
  // Each problem gets one red line, followed by a single line of twelve dashes; an empty list
  // gives nothing.
  EXPECT_EQ(ActionProblemsText(std::list<Problem>{{"Too young"}, {"Cannot afford"}}),
            "@RED@Too young@@\n@RED@Cannot afford@@\n------------\n");
}

}  // namespace
