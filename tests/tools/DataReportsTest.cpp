// The designer reports over a small city of the test's own sheets: the id
// map with the data checks at its head, the cost estimates of a job, and the
// firm, job, experience, ware, status and wealth tables; where the reports
// go and what happens when they cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cctype>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/DebugLog.h"
#include "tests/business/CatalogueFixture.h"
#include "tests/core/DataStoreFixture.h"
#include "tools/DataStatsM.h"

namespace {

// A line of values each ending at its column, the first at the line's start
// (plain ASCII; a value that does not fit follows at once).
std::string Columns(const std::vector<std::pair<std::string, int>>& values) {
  // Each value is padded on its left so it ends at its column. For example, Columns({{"Jobs", 0},
  // {"Hours", 30}}) adds 30 - (4 + 5) = 21 spaces and gives a line of 30 characters. A gap of zero
  // or less adds nothing, so column 0 just appends.
  std::string line;
  for (const auto& [value, column] : values) {
    const int gap = column - static_cast<int>(line.size() + value.size());
    if (gap > 0) line += std::string(static_cast<std::size_t>(gap), ' ');
    line += value;
  }
  return line;
}

// The file's bytes as they are.
std::string ReadWholeFile(const std::string& path) {
  // A missing file streams nothing and gives an empty string; the report files are compared byte
  // for byte with it.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The lines of a text, without their line ends.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The <= keeps a last piece after a final newline: "a\nb\n" gives "a", "b" and an empty line,
  // and an empty text gives one empty line. The tests rely on that trailing empty element.
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The lines from the one that is exactly `first` up to (not including) the
// next empty line.
std::vector<std::string> BlockFrom(const std::string& text, const std::string& first) {
  const std::vector<std::string> lines = SplitLines(text);
  std::vector<std::string> block;
  bool in = false;
  for (const std::string& line : lines) {
    // Only the first line equal to first starts the block; a later repeat is kept as an ordinary
    // line. With no match at all the block is empty.
    if (line == first) in = true;
    if (!in) continue;
    // Empty lines before the start were skipped above, so only an empty line after it ends the
    // block.
    if (line.empty()) break;
    block.push_back(line);
  }
  return block;
}

// Each test gets the sheets written below and may overwrite any of them before its first call to
// Reports, because the catalogue is only built there.
class DataReportsTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    // Only site 21901, business 32901 and passion 33901 are in the city. So the Mill, the other
    // businesses, course 45902 and activity 70999 are on no part of the map, and the warnings and
    // zero position counts below depend on that.
    WriteCity(R"(<siteSpawns><site id="21901"/></siteSpawns>
      <playerBusiness><business id="32901"/></playerBusiness>
      <playerPassions><passion id="33901"/></playerPassions>)");
    // The Mill offers the Smoker at 0.25, which the job table lists as Mill 0.25 although no Mill
    // spawns.
    WriteRecords("data/sites", "site", R"(
      <site><id>21901</id><stats active="1"/><desc name="Quay"/>
        <work><job id="30901"/><job id="30902"/></work>
        <activities><activity id="70901"/></activities>
        <education><course id="45901"/></education></site>
      <site><id>21902</id><stats active="1"/><desc name="Mill"/><work><job id="30901" prob="0.25"/></work></site>)");
    // As the reports below show, the Smoker's prefs -3 and 2 give Abs Pref 5, its xpGain trains
    // Smoking and its potential raises Gloom. The Stoker works as itself, while the Porter works
    // as the Smoker and so draws a self-reference warning. The Clerk's 150.7 shows as 150, and the
    // Idler has no wage.
    WriteRecords("data/jobs", "job", R"(
      <job><id>30901</id><stats active="1"/><desc name="Smoker"/><employment money="25"/>
        <requires><xpReq id="45901" amt="99" prob="0.5"/></requires>
        <action><pref id="10901" amt="-3"/><pref id="10902" amt="2"/><xpGain id="4901"/><potential id="12901"/></action>
        <business><assetTag id="4801" prob="0.5"/><input id="20901" amt="2" prob="0.5"/>
          <jobGen id="30902" amt="1" prob="0.5"/></business></job>
      <job><id>30902</id><stats active="1"/><desc name="Stoker"/>
        <employment money="10"><actionWork id="30902"/></employment>
        <requires><xpReq id="45902"/><xpReq id="4901" amt="320"/><xpReq id="45902"/></requires></job>
      <job><id>30903</id><stats active="1"/><desc name="Porter"/>
        <employment money="20000000"><actionWork id="30901"/></employment></job>
      <job><id>30904</id><stats active="1"/><desc name="Clerk"/><employment money="150.7"/>
        <requires><xpReq id="4901" prob="1"/></requires></job>
      <job><id>30905</id><stats active="1"/><desc name="Idler"/></job>)");
    // Course 45901 studies as itself; course 45902 names activity 70901 and so draws the
    // actionStudy warning.
    WriteRecords("data/educations", "education", R"(
      <education><id>45901</id><stats active="1"/><desc name="Smoking course"/><study months="6"/>
        <special><actionStudy id="45901"/></special></education>
      <education><id>45902</id><stats active="1"/><desc name="Kiln course"/>
        <special><actionStudy id="70901"/></special></education>)");
    // Angling raises Gloom, which puts it in the status table. Gone fishing is on no site or
    // passion list, so the passion's mentions of it are unfounded.
    WriteRecords("data/activities", "activity", R"(
      <activity><id>70901</id><stats active="1"/><desc name="Angling"/><action><potential id="12901"/></action></activity>
      <activity><id>70902</id><stats active="1"/><desc name="Knotting"/></activity>
      <activity><id>70999</id><stats active="1"/><desc name="Gone fishing"/></activity>)");
    // The goal outcomes name 70999 with amount 3 twice, once as an impact and once as a minimum,
    // which gives the two Gone fishing lines of the id map.
    WriteRecords("data/passions", "passion", R"(
      <passion><id>33901</id><stats active="1"/><desc name="Eeling"/>
        <activities><activity id="70902"/></activities>
        <goal1outcome1 icon="A"><minimum id="70901"/><impact id="70902"/><impact id="70999" amt="3"/></goal1outcome1>
        <goal1outcome2 icon="B"><minimum id="70999" amt="3"/></goal1outcome2></passion>)");
    // A decay of 1456 hours shows as 2m, and 873600 hours (100 years of 12 months of 728 hours)
    // shows as the lifetime symbol. The Eel's finType 2901 is the Groceries tag, cut to Grocer.
    // The Kiln's stats floorspace 12.5 is the one in the ware table, while the id map also shows
    // the property's 3.
    WriteRecords("data/wares", "ware", R"(
      <ware><id>20901</id><stats active="1" decayHours="1456"/><desc name="Eel" category="Food"/>
        <shop money="-500" finType="2901"/>
        <tags><industry id="1501"/><consumption id="6101" prob="0.5"/></tags></ware>
      <ware><id>20902</id><stats active="1" decayHours="100" floorspace="12.5"/><desc name="Kiln"/>
        <shop money="-1000"/><property floorspace="3"/>
        <tags><power id="4801"/><consumption id="6101" prob="0.5"/><consumptionPassive id="6102" prob="0.1"/></tags></ware>
      <ware><id>20903</id><stats active="1" decayHours="873600"/><desc name="Big kiln of the old smokehouse by the quay at Fenholt"/>
        <shop money="-5000"/><property floorspace="1"/><tags><power id="4801"/></tags></ware>)");
    // Only the Shed's rent of 1.5k reaches the Smokery's Rent column, as 1500, since it is the
    // first property the business expects.
    WriteRecords("data/restate", "restate", R"(
      <restate><id>57901</id><stats active="1"/><desc name="Shed"/><property rentK="1.5"/></restate>
      <restate><id>57902</id><stats active="1"/><desc name="Hall"/><property rentK="9"/></restate>)");
    // The contract generates 20 Stoker hours, which are the per-contract hours behind the Max
    // contracts lines.
    WriteRecords("data/contracts", "contract", R"(
      <contract><id>31901</id><stats active="1"/><desc name="Eel order"/>
        <business><contractJobGen id="30902" amt="20"/></business></contract>)");
    // The Smokery's 160 Smoker hours at 2400 income each give 384000 income. Porterage's 160
    // Porter hours give wages beyond 32 bits. Empty has no work, and Idling hires the wageless
    // Idler, which leaves it no expense.
    WriteRecords("data/business", "business", R"(
      <business><id>32901</id><stats active="1"/><desc name="Smokery"/>
        <work><jobDefault id="30901" amt="160"/><contract id="31901"/>
          <expectedRestate id="57901" cond="30901"/><expectedRestate id="57902" cond="30901"/></work>
        <jobExtras><incomeGen id="30901" amt="2400" prob="1"/></jobExtras></business>
      <business><id>32902</id><stats active="1"/><desc name="Porterage"/>
        <work><jobDefault id="30903" amt="160"/></work></business>
      <business><id>32903</id><stats active="1"/><desc name="Empty"/></business>
      <business><id>32904</id><stats active="1"/><desc name="Idling"/>
        <work><jobDefault id="30905" amt="10"/></work></business>)");
    // Gloom emerges by default and fills the age table with 1.00 to 6.00; Calm has no emerge entry
    // and shows 0.00 throughout.
    WriteRecords("data/status", "status", R"(
      <status><id>12901</id><stats active="1"/><desc name="Gloom"/><emerge default="1" interval="1"/></status>
      <status><id>12902</id><stats active="1"/><desc name="Calm"/></status>)");
    // Lamp oil's baseCost 7.9 and fresh water's 30 feed the utilities estimate. The two gameplay
    // wealths are the floorspace minimum and the price reference of the wealth tables.
    WriteTags("testTags",
              Tag(2901, "Groceries") + Tag(1501, "Electricity Grid") + Tag(4801, "Kiln fitting") +
                  Tag(4901, "Smoking") + Tag(10901, "Heat") + Tag(10902, "Water") +
                  Tag(6101, "Lamp oil", "", R"(baseCost="7.9")") + Tag(6102, "Fresh water", "", R"(baseCost="30")") +
                  Constants(R"(overcrowdingMinimumWealth="10000000" priceIncreaseMinimumWealth="100000000")"));
    // The placeholders YEARS, MONTHS and HOURS take the numbers, hence 2m and 100h; forever is the
    // lifetime symbol in the ware table.
    WriteTexts(R"(<timeYearsTranslate>YEARSy</timeYearsTranslate><timeMonthsTranslate>MONTHSm</timeMonthsTranslate>
      <timeHoursTranslate>HOURSh</timeHoursTranslate><lifetimeSymbol>forever</lifetimeSymbol>)");
  }

  // The gameplay constants: six life stages of two months, the wealth rules' values.
  static std::string Constants(const std::string& gameplay) {
    // The gameplay attributes are pasted in as given, so an empty string leaves the wealth rules
    // without their constants.
    return R"(<tag><id>3000</id><stats active="1"/><desc name="Constants"/>
      <character babyMonths="2" childMonths="4" adultYoungMonths="6" adultOldMonths="8" seniorMonths="10"
        ancientMonths="12"/><gameplay )" +
           gameplay + "/></tag>";
  }

  DataStatsM& Reports() {
    // Every later call returns the same reports, so a test must write its sheets before its first
    // call.
    if (!m_built) {
      BuildCatalogue();
      // Takes the lines that the build logged, so a test's own TakeLines sees only what follows,
      // such as report-writing errors.
      TakeLines();
      m_reports.SetInfoGen(m_bundle);
      m_built = true;
    }
    return m_reports;
  }

  // One DataStatsM per test, filled by Reports and reused by every report call.
  DataStatsM m_reports;
  bool m_built = false;
};

// ---- The id map ----

TEST_F(DataReportsTest, TheIdMapHasOneLinePerRecordWithCategoryFloorspaceAndPay) {
  const std::vector<std::string> lines = SplitLines(Reports().IdMapText());
  const std::string longName = "() Big kiln of the old smokehouse by the quay at Fenholt";
  // Each expected line is the id, a space, the label padded to 50 characters, the details and one
  // space. For example, "() Groceries" (12 characters) gets 38 spaces.
  const struct {
    std::string line;
  } cases[] = {
      {"2901 " + Columns({{"() Groceries", 0}, {"", 50}}) + " "},               // no category, no details
      {"20901 " + Columns({{"(Food) Eel", 0}, {"", 50}}) + " "},                // a category
      {"20902 " + Columns({{"() Kiln", 0}, {"FLR 12.50FLR 3.00", 50}}) + " "},  // both floorspaces, no separator
      {"30904 " + Columns({{"() Clerk", 0}, {"PAY 150", 50}}) + " "},           // pay cut to a whole number
      {"20903 " + longName + "FLR 1.00 "},                                      // a long label leaves no padding
  };
  for (const auto& c : cases) EXPECT_TRUE(HasLine(lines, c.line)) << c.line;
  // Ascending ids, one line each, and the file ends with an empty line.
  std::vector<int> ids;
  for (const std::string& line : lines) {
    // Only record lines start with a digit; warnings, headings and the indented activity lines do
    // not, and stoi reads just the leading id.
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) ids.push_back(std::stoi(line));
  }
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  // One line for each record the store holds, with none left out or repeated.
  EXPECT_EQ(ids.size(), m_store->GetAllAvailableData().size());
  // The text ends with a newline, so SplitLines yields a last empty element.
  EXPECT_EQ(lines.back(), "");
}

TEST_F(DataReportsTest, TheIdMapIsHeadedByTheDataChecksInTheirOrder) {
  // A second sheet declares tag 4801 again, which the duplicate warning at the head names.
  WriteTags("zzDuplicate", Tag(4801, "Kiln fitting again"));
  const std::vector<std::string> lines = SplitLines(Reports().IdMapText());
  // The activity's name follows a space, and its amount 3 ends at column 36.
  const std::string goneFishing = Columns({{" Gone fishing", 0}, {"3", 36}});
  const std::vector<std::string> head = {
      "WARNING Duplicate detected 4801",
      // Self references: the Porter's work is the Smoker's; the Kiln course's study an activity.
      "WARNING: actionWork not self-referencing 30903 30901",
      "WARNING: actionStudy not self-referencing 45902 70901",
      // A course no site of the city offers, asked for twice; the experience never warns.
      "WARNING: edu 45902 required by job 30902 but is not available anywhere",
      "WARNING: edu 45902 required by job 30902 but is not available anywhere",
      // The passion's outcomes name an activity the city lacks, twice.
      "[Unfounded passion activities on map]",
      goneFishing,
      goneFishing,
      "",
  };
  ASSERT_GE(lines.size(), head.size());
  // The head must be the report's first lines exactly, in this order.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(head.size())), head);
  // rfind at position 0 tests for a prefix; 1501 is the lowest id of all the sheets.
  EXPECT_EQ(lines[head.size()].rfind("1501 ", 0), 0u);  // then the records, lowest id first
}

TEST_F(DataReportsTest, ACleanPassionAndSelfReferencesWarnNothing) {
  // Only activities of the city and of the passion's own lists.
  WriteRecords("data/passions", "passion", R"(
      <passion><id>33901</id><stats active="1"/><desc name="Eeling"/>
        <activities><activity id="70902"/></activities>
        <goal1outcome1 icon="A"><minimum id="70901"/><impact id="70902"/></goal1outcome1></passion>)");
  const std::string text = Reports().IdMapText();
  EXPECT_EQ(text.find("Unfounded"), std::string::npos);
  // The Stoker works as itself and course 45901 studies as itself, so neither is named in a
  // self-reference warning.
  EXPECT_EQ(text.find("not self-referencing 30902"), std::string::npos);
  EXPECT_EQ(text.find("not self-referencing 45901"), std::string::npos);
}

TEST_F(DataReportsTest, AJobDataLoopHeadsTheIdMapOnce) {
  // Each job generates two hours of the other, so expanding sub-jobs from 30907 never reaches an
  // end by itself.
  WriteFile("data/jobs/zzLoop.xml", R"(<jobs>
      <job><id>30907</id><stats active="1"/><desc name="Ring"/><business><jobGen id="30908" amt="2"/></business></job>
      <job><id>30908</id><stats active="1"/><desc name="Round"/><business><jobGen id="30907" amt="2"/></business></job>
    </jobs>)");
  // The Loop business hires the Ring, so the firm report walks that chain.
  WriteFile("data/business/zzLoop.xml", R"(<businesses><business><id>32907</id><stats active="1"/><desc name="Loop"/>
      <work><jobDefault id="30907" amt="1"/></work></business></businesses>)");
  DataStatsM& reports = Reports();
  reports.FirmStatsText();
  reports.FirmStatsText();  // the catalogue reports a loop once however often it meets it
  const std::vector<std::string> lines = SplitLines(reports.IdMapText());
  const std::string loop = "ERROR: 30907 job data likely stuck in infinite loop, abort subjobs calculation";
  ASSERT_FALSE(lines.empty());
  // The loop error comes ahead of all the data-check warnings.
  EXPECT_EQ(lines.front(), loop);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), loop), 1);
}

// ---- Cost estimates ----

TEST_F(DataReportsTest, TheCostEstimatesOfAJob) {
  DataStatsM& reports = Reports();
  const XMLInfo smokery = Business(32901);
  const struct {
    int job;
    long long inventory, assets, utilities;
  } cases[] = {
      // Eel at -500 x 2 x 0.5; the cheaper kiln's 1000 over 100 hours of
      // decay whatever the tag's 0.5; its lamp oil 7.9 counts 7: 7 x 0.5 x 0.5
      // cut to 1, its water 30 x 0.1 always.
      {30901, 500, 10, 4},
      // A job without inputs or assets costs nothing.
      {30902, 0, 0, 0},
  };
  // Utilities of 4 add the lamp oil's 1 and the water's 3.
  for (const auto& c : cases) {
    const XMLInfo job = Job(c.job);
    EXPECT_EQ(reports.GetInventoryCost(smokery, job), c.inventory) << c.job;
    EXPECT_EQ(reports.GetAssetCost(smokery, job), c.assets) << c.job;
    EXPECT_EQ(reports.GetConsumptionCost(smokery, job), c.utilities) << c.job;
  }
  // A business the city does not offer has no cached inputs or assets.
  EXPECT_EQ(reports.GetInventoryCost(Business(32902), Job(30901)), 0);
}

TEST_F(DataReportsTest, UsageWeighsAnAssetsWearAndASoldWareLowersTheEstimate) {
  // The kiln now also wears with 10 hours of use, at the tag's 0.5: 0.5 is lost.
  WriteRecords("data/wares", "ware", R"(
      <ware><id>20902</id><stats active="1" decayHours="100" usageHours="10"/><desc name="Kiln"/>
        <shop money="-1000"/><tags><power id="4801"/></tags></ware>
      <ware><id>20901</id><stats active="1"/><desc name="Eel"/><shop money="300"/></ware>)");
  DataStatsM& reports = Reports();
  EXPECT_EQ(reports.GetAssetCost(Business(32901), Job(30901)), 0);
  // Selling the Eel at 300 turns the inventory negative: 300 x 2 x 0.5 = 300 is taken off the
  // cost.
  EXPECT_EQ(reports.GetInventoryCost(Business(32901), Job(30901)), -300);
  // The rewritten wares carry no consumption tags, so no utilities are estimated.
  EXPECT_EQ(reports.GetConsumptionCost(Business(32901), Job(30901)), 0);
}

// ---- Firms ----

TEST_F(DataReportsTest, TheFirmBlockOfABusinessTheCityOffers) {
  const std::string text = Reports().FirmStatsText();
  const std::vector<std::string> block = BlockFrom(text, "Smokery");
  // The header labels end every 15 characters from column 30. Job rows leave the Rent column
  // empty; rent appears only in the Total.
  const std::vector<std::string> expected = {
      "Smokery",
      Columns({{"Jobs", 0},
               {"Hours", 30},
               {"Wages", 45},
               {"Inventory", 60},
               {"Assets", 75},
               {"Utilities", 90},
               {"Rent", 105},
               {"Income", 120}}),
      Columns(
          {{"30901 Smoker", 0}, {"160", 30}, {"4000", 45}, {"80000", 60}, {"1600", 75}, {"640", 90}, {"384000", 120}}),
      // Half an hour of stoking an hour of smoking: 80 hours, no income of its own.
      Columns({{"-30902 Stoker", 0}, {"80", 30}, {"800", 45}, {"0", 60}, {"0", 75}, {"0", 90}, {"0", 120}}),
      // Only the first property type expected for the job counts: 1.5k rent.
      Columns({{"Total", 0},
               {"240", 30},
               {"4800", 45},
               {"80000", 60},
               {"1600", 75},
               {"640", 90},
               {"1500", 105},
               {"384000", 120}}),
      "Income/Expense Ratio 433.70%",
  };
  // Traced for the Smoker's 160 h: x 25 = 4000 wages, x 500 = 80000 inventory, x 10 = 1600 assets,
  // x 4 = 640 utilities and x 2400 = 384000 income. The Stoker's 80 h x 10 = 800. The ratio is
  // 384000 / (4800 + 80000 + 1600 + 640 + 1500) = 384000 / 88540 = 433.70%.
  EXPECT_EQ(block, expected);
  // Contracts but no "maxContracts": five, each of 20 hours.
  EXPECT_NE(text.find("Income/Expense Ratio 433.70%\n\nMax contracts 5\nAvg hours at max contracts 100\n\n\n"),
            std::string::npos);
}

TEST_F(DataReportsTest, FirmBlocksOfBusinessesWithoutWorkWithoutExpensesAndWithBigWages) {
  const std::string text = Reports().FirmStatsText();
  const std::string header = Columns({{"Jobs", 0},
                                      {"Hours", 30},
                                      {"Wages", 45},
                                      {"Inventory", 60},
                                      {"Assets", 75},
                                      {"Utilities", 90},
                                      {"Rent", 105},
                                      {"Income", 120}});
  // A business without work prints only its name and header before the contract lines: no job row,
  // no Total and no ratio line.
  EXPECT_NE(text.find("Empty\n" + header + "\nMax contracts 0\nAvg hours at max contracts 0\n\n"), std::string::npos);
  // 160 hours at 20,000,000 do not fit 32 bits; not offered here: no positions counted.
  const std::vector<std::string> porterage = BlockFrom(text, "Porterage");
  // The block holds the name, the header, the Porter's row, the Total and the ratio line.
  ASSERT_EQ(porterage.size(), 5u);
  // 160 x 20,000,000 = 3,200,000,000 exceeds the largest 32-bit signed value, 2,147,483,647, yet
  // must print in full.
  EXPECT_EQ(
      porterage[2],
      Columns({{"30903 Porter", 0}, {"160", 30}, {"3200000000", 45}, {"0", 60}, {"0", 75}, {"0", 90}, {"0", 120}}));
  EXPECT_EQ(
      porterage[3],
      Columns({{"Total", 0}, {"0", 30}, {"3200000000", 45}, {"0", 60}, {"0", 75}, {"0", 90}, {"0", 105}, {"0", 120}}));
  // Nothing spent: the ratio has no value.
  const std::vector<std::string> idling = BlockFrom(text, "Idling");
  ASSERT_EQ(idling.size(), 5u);
  // The Idler has no wage and no costs, so expenses are zero and the ratio prints a dash instead
  // of a percentage.
  EXPECT_EQ(idling[4], "Income/Expense Ratio -");
  // The file ends with the last block's empty lines.
  EXPECT_EQ(text.substr(text.size() - 3), "0\n\n");
}

// ---- Jobs and experience ----

TEST_F(DataReportsTest, TheJobTable) {
  const std::string text = Reports().JobStatsText();
  const std::vector<std::string> lines = SplitLines(text);
  // Each job takes three lines: its row, its sites as name and probability joined by commas, and
  // an empty line. A job on no site gets an empty site line.
  const std::vector<std::string> expected = {
      Columns({{"Job", 0}, {"MinQualProb", 45}, {"Wage", 60}, {"~XP Months", 75}, {"Abs Pref", 90}}),
      // Half of a course of 99: marked; two sites, the last comma gone; |-3| + |2|.
      Columns({{"30901 Smoker", 0}, {"!!!!!!!!0.50!!!!!!!!", 45}, {"25", 60}, {"6", 75}, {"5", 90}}),
      "Quay 1.00,Mill 0.25",
      "",
      // Two courses of amount 1 and experience: far above 1.
      Columns({{"30902 Stoker", 0}, {"199.00", 45}, {"10", 60}, {"2", 75}, {"0", 90}}),
      "Quay 1.00",
      "",
      // No requirements: 0.00 unmarked; a wage beyond 32 bits stays whole; no site.
      Columns({{"30903 Porter", 0}, {"0.00", 45}, {"20000000", 60}, {"0", 75}, {"0", 90}}),
      "",
      "",
      // Exactly 1.00 is not marked.
      Columns({{"30904 Clerk", 0}, {"1.00", 45}, {"150", 60}, {"0", 75}, {"0", 90}}),
      "",
      "",
      Columns({{"30905 Idler", 0}, {"0.00", 45}, {"0", 60}, {"0", 75}, {"0", 90}}),
      "",
      "",
  };
  // The marked 0.50 is framed by eight '!' on each side; 0.00, 1.00 and 199.00 stay bare.
  EXPECT_EQ(lines, expected);
}

TEST_F(DataReportsTest, ACourseAskedForInAnAmountOfZeroHasNoQualificationValue) {
  DataStatsM& reports = Reports();
  ObjInfo course(45901);
  course.a_amount = 0;
  ObjInfo experience(4901);
  // The course's amount of 0 turns the text for both requirements into a dash.
  EXPECT_EQ(reports.QualificationText({experience, course}), "-");
  course.a_amount = 198;
  // Amount 198 without a probability gives the same 0.50 as amount 99 at 0.5 in the Smoker's
  // sheet.
  EXPECT_EQ(reports.QualificationText({course}), "!!!!!!!!0.50!!!!!!!!");
  // No requirements at all give 0.00, unmarked.
  EXPECT_EQ(reports.QualificationText({}), "0.00");
}

TEST_F(DataReportsTest, TheExperienceTableListsTheJobsThatTrainEachFourToALine) {
  std::string jobs;
  // Five jobs that all gain Rowing, one more than fits on a line.
  for (int id = 30911; id <= 30915; ++id) {
    jobs += "<job><id>" + std::to_string(id) + "</id><stats active=\"1\"/><desc name=\"Job " + std::to_string(id) +
            "\"/><action><xpGain id=\"4902\"/></action></job>";
  }
  WriteFile("data/jobs/zzTrainers.xml", "<jobs>" + jobs + "</jobs>");
  WriteTags("zzExperience", Tag(4902, "Rowing"));
  const std::string text = Reports().XPStatsText();
  // Each experience follows an empty line, and its job names end at columns 30, 60, 90 and 120.
  // The fifth job wraps to a line of its own.
  const std::string expected = "\nSmoking\n" + Columns({{"Smoker", 30}}) + "\n\nRowing\n" +
                               Columns({{"Job 30911", 30}, {"Job 30912", 60}, {"Job 30913", 90}, {"Job 30914", 120}}) +
                               "\n" + Columns({{"Job 30915", 30}}) + "\n\n";
  EXPECT_EQ(text, expected);
}

// ---- Wares ----

TEST_F(DataReportsTest, TheWareTable) {
  const std::vector<std::string> lines = SplitLines(Reports().WareStatsText());
  // Three tag lines follow each ware in the fixed order industry, power, consumption, with a lone
  // space for any kind it lacks; passive consumption is not listed. Tag names are cut to nine
  // characters, as in Electrici and Kiln fitt.
  const std::vector<std::string> expected = {
      Columns({{"Ware", 0}, {"Money", 45}, {"FinType", 60}, {"Decay", 75}, {"Usage", 90}, {"Floorspace", 105}}),
      // Id and name run together; the money type cut to six characters; two months of decay.
      Columns({{"20901Eel", 0}, {"-500", 45}, {"Grocer", 60}, {"2m", 75}, {"0h", 90}, {"0.00", 105}}),
      " " + Columns({{"Ind:", 0}, {"A:1 P:1.00 Electrici", 34}}),
      " ",
      " " + Columns({{"Con:", 0}, {"A:1 P:0.50 Lamp oil", 34}}),
      "",
      Columns({{"20902Kiln", 0}, {"-1000", 45}, {"", 60}, {"100h", 75}, {"0h", 90}, {"12.50", 105}}),
      " ",
      " " + Columns({{"Pow:", 0}, {"A:1 P:1.00 Kiln fitt", 34}}),
      " " + Columns({{"Con:", 0}, {"A:1 P:0.50 Lamp oil", 34}}),
      "",
      // A century or more is the lifetime symbol; no tags, three single spaces.
      Columns({{"20903Big kiln of the old smokehouse by the quay at Fenholt", 0},
               {"-5000", 45},
               {"", 60},
               {"forever", 75},
               {"0h", 90},
               {"0.00", 105}}),
      " ",
      " " + Columns({{"Pow:", 0}, {"A:1 P:1.00 Kiln fitt", 34}}),
      " ",
      "",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(DataReportsTest, NamesAreCutBetweenCharacters) {
  // Both names run past the cuts and use two-byte letters, so a cut counted in bytes could split a
  // letter.
  WriteTags("zzWide", Tag(2902, "Ääääää kost") + Tag(1502, "Ölöläöüöäöü"));
  WriteFile("data/wares/zzWide.xml", R"(<wares><ware><id>20904</id><stats active="1"/><desc name="Wide"/>
      <shop money="-1" finType="2902"/><tags><industry id="1502"/></tags></ware></wares>)");
  const std::string text = Reports().WareStatsText();
  // The finType name is cut to six characters, here twelve bytes, as Groceries becomes Grocer.
  EXPECT_NE(text.find(" Ääääää "), std::string::npos);
  // The tag name is cut to nine characters, the same count as Electrici, and ends its line.
  EXPECT_NE(text.find("P:1.00 Ölöläöüöä\n"), std::string::npos);
  // Every byte sequence of the report is whole UTF-8.
  int pending = 0;
  // A lead byte of 110xxxxx, 1110xxxx or 11110xxx announces 1, 2 or 3 continuation bytes, each of
  // the form 10xxxxxx.
  for (unsigned char byte : text) {
    if (pending > 0) {
      ASSERT_EQ(byte & 0xC0, 0x80);
      --pending;
    } else if (byte >= 0xF0) {
      pending = 3;
    } else if (byte >= 0xE0) {
      pending = 2;
    } else if (byte >= 0xC0) {
      pending = 1;
    }
  }
  // No sequence may be left unfinished at the end of the text.
  EXPECT_EQ(pending, 0);
}

// ---- Statuses ----

TEST_F(DataReportsTest, TheStatusTable) {
  const std::string text = Reports().StatusStatsText();
  // The activity comes before the job whatever their ids; Calm is raised by nothing.
  const std::string expected =
      "12901 Gloom\n" + Columns({{"Angling", 30}, {"Smoker", 60}}) + "\n\n" +
      Columns({{"Baby", 30}, {"Child", 40}, {"AdultYoung", 50}, {"AdultOld", 60}, {"Senior", 70}, {"Ancient", 80}}) +
      "\n" +
      Columns({{"Gloom", 0}, {"1.00", 30}, {"2.00", 40}, {"3.00", 50}, {"4.00", 60}, {"5.00", 70}, {"6.00", 80}}) +
      "\n" +
      Columns({{"Calm", 0}, {"0.00", 30}, {"0.00", 40}, {"0.00", 50}, {"0.00", 60}, {"0.00", 70}, {"0.00", 80}}) + "\n";
  // The names of what raises Gloom end at columns 30 and 60; the age table's columns end every 10
  // characters from 30, one per life stage.
  EXPECT_EQ(text, expected);
}

// ---- Floorspace and wealth ----

TEST_F(DataReportsTest, TheWealthTables) {
  const std::vector<std::string> lines = SplitLines(Reports().FloorWealthStatsText());
  // The lines are a header, an empty line, ten wealth rows from 1000000 to 1000000000 and another
  // empty line. Then come the price table's header as element 13 and its rows up to element 24.
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], Columns({{"Wealth/Household", 0},
                               {"1 person", 30},
                               {"2 people", 45},
                               {"4 people", 60},
                               {"6 people", 75},
                               {"8 people", 90},
                               {"12 people", 105}}));
  EXPECT_EQ(lines[1], "");
  // At or below the minimum wealth no floorspace is wanted.
  for (int row : {2, 3, 4}) {
    // substr(20) skips the wealth label, so the three rows must agree in every household column.
    EXPECT_EQ(lines[static_cast<std::size_t>(row)].substr(20), std::string(lines[2]).substr(20)) << row;
  }
  EXPECT_EQ(
      lines[2],
      Columns({{"1000000", 0}, {"0.00", 30}, {"0.00", 45}, {"0.00", 60}, {"0.00", 75}, {"0.00", 90}, {"0.00", 105}}));
  // A hundred times the minimum: 75 for one person (5 x 10 + 25), 125 for four.
  EXPECT_EQ(lines[11].substr(0, 60), Columns({{"1000000000", 0}, {"75.00", 30}, {"95.71", 45}, {"125.00", 60}}));
  EXPECT_EQ(lines[12], "");
  // The net-worth modifier columns end every 10 characters from column 30.
  EXPECT_EQ(lines[13], Columns({{"Wealth/NetWorthMod", 0},
                                {"-1.0", 30},
                                {"-0.5", 40},
                                {"-0.2", 50},
                                {"0.2", 60},
                                {"0.5", 70},
                                {"1.0", 80},
                                {"2.0", 90},
                                {"5.0", 100}}));
  // At or below the reference wealth prices stay; at 4 times it p = sqrt(10) - 1.
  EXPECT_EQ(lines[19], Columns({{"100000000", 0},
                                {"1.00", 30},
                                {"1.00", 40},
                                {"1.00", 50},
                                {"1.00", 60},
                                {"1.00", 70},
                                {"1.00", 80},
                                {"1.00", 90},
                                {"1.00", 100}}));
  // Each value is 1 + mod x (p - 1), with p = sqrt(10) - 1, about 2.162. Mod -1 gives -0.16, mod
  // 0.5 gives 1.58 and mod 5 gives 6.81.
  EXPECT_EQ(lines[21], Columns({{"400000000", 0},
                                {"-0.16", 30},
                                {"0.42", 40},
                                {"0.77", 50},
                                {"1.23", 60},
                                {"1.58", 70},
                                {"2.16", 80},
                                {"3.32", 90},
                                {"6.81", 100}}));
}

TEST_F(DataReportsTest, WealthRulesWithoutTheirConstantsShowDashes) {
  // Rewriting testTags with an empty gameplay element removes both wealth constants.
  WriteTags("testTags", Tag(2901, "Groceries") + Constants(""));
  const std::vector<std::string> lines = SplitLines(Reports().FloorWealthStatsText());
  ASSERT_EQ(lines.size(), 25u);
  // Every household column of the floorspace table is a dash.
  EXPECT_EQ(lines[2], Columns({{"1000000", 0}, {"-", 30}, {"-", 45}, {"-", 60}, {"-", 75}, {"-", 90}, {"-", 105}}));
  // So is every modifier column of the last price row.
  EXPECT_EQ(lines[24], Columns({{"1000000000", 0},
                                {"-", 30},
                                {"-", 40},
                                {"-", 50},
                                {"-", 60},
                                {"-", 70},
                                {"-", 80},
                                {"-", 90},
                                {"-", 100}}));
}

// ---- The files ----

TEST_F(DataReportsTest, EveryReportReplacesItsFileInTheReportsFolder) {
  DataStatsM& reports = Reports();
  // A stale job report with other content, which the write must replace.
  WriteFile("reports/statsJob.txt", "an old report");
  reports.WriteDataReports();
  const struct {
    const char* name;
    std::string text;
  } files[] = {{kIdMapReport, reports.IdMapText()},
               {kFirmReport, reports.FirmStatsText()},
               {kJobReport, reports.JobStatsText()},
               {kXPReport, reports.XPStatsText()},
               {kWareReport, reports.WareStatsText()},
               {kStatusReport, reports.StatusStatsText()},
               {kFloorWealthReport, reports.FloorWealthStatsText()}};
  for (const auto& file : files) {
    // Each file holds its report's text followed by one newline.
    EXPECT_EQ(ReadWholeFile(std::string("reports/") + file.name), file.text + "\n") << file.name;
  }
  // Nothing else is left in the folder, and the data folder gets no report.
  int entries = 0;
  for (boost::filesystem::directory_iterator it("reports"), end; it != end; ++it) ++entries;
  // Seven entries mean the stale statsJob.txt was overwritten, not kept beside a new file.
  EXPECT_EQ(entries, 7);
  EXPECT_FALSE(boost::filesystem::exists("data/idmap.txt"));
  // Writing the reports logged no error.
  EXPECT_FALSE(HasLineStartingWith(TakeLines(), "ERROR: "));
}

TEST_F(DataReportsTest, AReportThatWouldNotChangeIsLeftAlone) {
  DataStatsM& reports = Reports();
  // The first write creates every report.
  reports.WriteDataReports();
  // An hour back, so a rewrite would show as a changed time.
  const std::time_t old = std::time(nullptr) - 3600;
  for (const char* name : {kIdMapReport, kJobReport})
    boost::filesystem::last_write_time(std::string("reports/") + name, old);
  // The job report now differs from what the reports produce, and it is also dated back.
  WriteFile("reports/statsJob.txt", "an old report");
  boost::filesystem::last_write_time("reports/statsJob.txt", old);
  reports.WriteDataReports();
  // Same content, so the id map file was not touched.
  EXPECT_EQ(boost::filesystem::last_write_time("reports/idmap.txt"), old);
  // Different content, so the job report was rewritten with the current text.
  EXPECT_NE(boost::filesystem::last_write_time("reports/statsJob.txt"), old);
  EXPECT_EQ(ReadWholeFile("reports/statsJob.txt"), reports.JobStatsText() + "\n");
}

TEST_F(DataReportsTest, AReportsFolderThatCannotBeMadeIsLoggedAndNothingStops) {
  DataStatsM& reports = Reports();
  // A plain file named reports stands where the folder must be created.
  WriteFile("reports", "a file where the folder should be");
  reports.WriteDataReports();
  const std::vector<std::string> errors = LinesStartingWith(TakeLines(), "ERROR: Report not written, reports/");
  // One error line per report, seven in all; writing goes on after each failure.
  EXPECT_EQ(errors.size(), 7u);
  // The blocking file keeps its content.
  EXPECT_EQ(ReadWholeFile("reports"), "a file where the folder should be");
}

}  // namespace
