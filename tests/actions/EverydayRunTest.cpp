// The real program, headless, on the shipped content: a household a year
// into its game, left by its player to automatic play with the everyday
// round, jobs and school it was given, lives through a month, then five
// years, at the fastest speed, checked through the report the program
// writes at its end. The year-old save holds what its player set up through
// the game's own input as the lessons teach (scripts/gen-year-save.sh): the
// round at home, a job for each adult, eels, bread and soap kept in stock,
// and the child at school.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "actions/ActivityIds.h"
#include "core/DebugLog.h"
#include "core/TextConv.h"
#include "tests/core/DataStoreFixture.h"

namespace {

class EverydayRunTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    for (const char* folder : {"data", "modsLanguages", "art", "extraData"}) CopySourceTree(folder);
    boost::filesystem::remove("data/options.xml");
    const boost::filesystem::path save = boost::filesystem::path(QM_SOURCE_DIR) / "tests/fixtures/saves/YearOld";
    boost::filesystem::create_directories("saves/YearOld");
    for (const auto& file : boost::filesystem::directory_iterator(save)) {
      boost::filesystem::copy_file(file.path(), boost::filesystem::path("saves/YearOld") / file.path().filename());
    }
  }
  int Run(int frames) {
    const std::string command = "cd '" + m_dir.path().string() +
                                "' && QUILLMARSH_HEADLESS=1 QUILLMARSH_SEED=15 QUILLMARSH_AUTORUN=72 "
                                "QUILLMARSH_LOAD=YearOld QUILLMARSH_REPORT=report.txt QUILLMARSH_FRAMES=" +
                                std::to_string(frames) + " '" + QM_GAME_BINARY + "' > console.txt 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// The value after "key: " of the first line with that key, and the rest of the line.
std::string ValueOf(const std::vector<std::string>& lines, const std::string& key) {
  for (const std::string& line : lines) {
    if (line.rfind(key + ": ", 0) == 0) return line.substr(key.size() + 2);
  }
  return "";
}

TEST_F(EverydayRunTest, TheHouseholdLivesAMonthOfEverydayActions) {
  // 728 hours at one tick a frame, and a few frames to start.
  ASSERT_EQ(Run(760), 0);
  const std::vector<std::string> console = ReadFileLines("console.txt", false);
  EXPECT_EQ(LinesStartingWith(console, "ERROR: "), std::vector<std::string>{});
  EXPECT_EQ(LinesStartingWith(console, "BUG: "), std::vector<std::string>{});

  const std::vector<std::string> report = ReadFileLines("report.txt", false);
  ASSERT_FALSE(report.empty());
  // The fixed keys, in their order.
  std::vector<std::string> keys;
  for (const std::string& line : report) {
    const std::string key = line.substr(0, line.find(':'));
    if (keys.empty() || keys.back() != key) keys.push_back(key);
  }
  // What the household holds at the month's end may be nothing at all.
  std::erase(keys, "item");
  EXPECT_EQ(keys, (std::vector<std::string>{"date", "cash", "netWorth", "members", "member", "items", "firms",
                                            "properties", "property", "debts", "debt", "transactions", "wages", "rent",
                                            "activity", "pendingBirthdays"}));
  EXPECT_EQ(ValueOf(report, "properties"), "1");  // the rented home the game started in
  EXPECT_NE(ValueOf(report, "property").find("; rented; "), std::string::npos);
  EXPECT_EQ(ValueOf(report, "date"), "14");  // the second month of the second year has begun
  EXPECT_EQ(ValueOf(report, "members"), "3");
  EXPECT_EQ(LinesStartingWith(report, "member: ").size(), 3u);
  for (const std::string& member : LinesStartingWith(report, "member: ")) {
    const std::size_t at = member.find("; activity ");
    ASSERT_NE(at, std::string::npos) << member;
    EXPECT_GT(StringToInt(member.substr(at + 11)), 0) << member;  // an activity, an education or the idle hour
    // The adults keep the jobs they were hired for in the first year; the
    // child is below the working age.
    const int ageMonths = StringToInt(member.substr(member.find("; age ") + 6));
    const std::string jobs = ageMonths >= 16 * 12 ? "; jobs 1; education " : "; jobs 0; education ";
    EXPECT_NE(member.find(jobs), std::string::npos) << member;
  }
  EXPECT_GT(StringToLongLong(ValueOf(report, "wages")), 0);
  // Everyday life cost money: the log holds more than the starting transfers
  // and the first wages.
  EXPECT_GT(StringToLongLong(ValueOf(report, "transactions")), 10);
  EXPECT_EQ(ValueOf(report, "debts"), "1");  // the starter loan, nothing unpaid

  // Every member booked one hour a tick, of sleep, meals, washing and the rest.
  std::map<int, long long> hours;
  long long total = 0;
  for (const std::string& line : LinesStartingWith(report, "activity: ")) {
    const std::vector<std::string> parts = SplitString(line.substr(10), ";");
    ASSERT_EQ(parts.size(), 2u) << line;
    const long long booked = StringToLongLong(parts[1].substr(7));
    hours[StringToInt(parts[0])] = booked;
    total += booked;
  }
  EXPECT_GE(total, 3 * 728);
  EXPECT_EQ(total % 3, 0);
  for (int everyday : {70102, 70131, 70103, 70202}) EXPECT_GT(hours[everyday], 0) << everyday;
  EXPECT_LT(hours[kActivityIdle], total / 4);  // idling is the exception
}

TEST_F(EverydayRunTest, TheHouseholdLivesFiveYearsByItself) {
  // Five years of hours at one tick a frame, and a few frames to start.
  ASSERT_EQ(Run(5 * 12 * 730 + 100), 0);
  const std::vector<std::string> console = ReadFileLines("console.txt", false);
  EXPECT_EQ(LinesStartingWith(console, "ERROR: "), std::vector<std::string>{});
  EXPECT_EQ(LinesStartingWith(console, "BUG: "), std::vector<std::string>{});

  const std::vector<std::string> report = ReadFileLines("report.txt", false);
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(ValueOf(report, "date"), "73");  // five years on from the thirteenth month
  EXPECT_EQ(ValueOf(report, "members"), "3");
  int employed = 0;
  for (const std::string& member : LinesStartingWith(report, "member: ")) {
    const int ageMonths = StringToInt(member.substr(member.find("; age ") + 6));
    if (ageMonths < 16 * 12) continue;
    EXPECT_NE(member.find("; jobs 1; "), std::string::npos) << member;  // kept on
    ++employed;
  }
  EXPECT_EQ(employed, 2);
  EXPECT_GT(StringToLongLong(ValueOf(report, "wages")), 0);
  // The household paid its way: the rented home kept and its rent paid, the
  // starter loan paid off, and money left.
  EXPECT_EQ(ValueOf(report, "properties"), "1");
  EXPECT_NE(ValueOf(report, "property").find("; rented; "), std::string::npos);
  EXPECT_GT(StringToLongLong(ValueOf(report, "rent")), 0);
  EXPECT_EQ(ValueOf(report, "debts"), "0");
  EXPECT_GT(StringToLongLong(ValueOf(report, "cash")), 0);

  std::map<int, long long> hours;
  for (const std::string& line : LinesStartingWith(report, "activity: ")) {
    const std::vector<std::string> parts = SplitString(line.substr(10), ";");
    ASSERT_EQ(parts.size(), 2u) << line;
    hours[StringToInt(parts[0])] = StringToLongLong(parts[1].substr(7));
  }
  // Slept, ate (bought at the grocer's with each meal), washed, worked the
  // jobs' shifts, and the child went to school.
  for (int activity : {70102, 70131, 70103, 70202}) EXPECT_GT(hours[activity], 0) << activity;
  long long working = 0;
  long long schooling = 0;
  for (const auto& [activity, booked] : hours) {
    if (activity >= 30000 && activity < 40000) working += booked;
    if (activity >= 45000 && activity < 46000) schooling += booked;
  }
  EXPECT_GT(working, 2 * 5 * 12 * 100);  // over a hundred hours a month each
  EXPECT_GT(schooling, 0);

  // The household kept its stock by itself: errands to the shops, meals
  // cooked from the eels and bread bought, and bars of soap bought and worn
  // out. A bar lasts 40 hours of washing and only soap is bought to wash
  // with, so the hours washed with soap, less what is left, count the bars
  // worn out: a household of three washing a few hours a week wears one out
  // every month or so.
  EXPECT_GT(hours[70441], 5 * 12);  // an errand a month at the least
  EXPECT_GT(hours[70101], 0);
  int soapLeft = 0;
  for (const std::string& line : LinesStartingWith(report, "item: 20209; held ")) {
    soapLeft = StringToInt(line.substr(18));
  }
  EXPECT_LE(soapLeft, 4);  // never more than the stock and one errand's worth
  EXPECT_GT(hours[70442] / 40 - soapLeft, 5 * 6);  // a bar every two months at the least
}

}  // namespace
