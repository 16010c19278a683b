// A save whose collection claims more elements than it holds is refused at
// once, and reading it never allocates more than the save's size warrants:
// measured with this program's counting allocator, against the load of the
// same save whole.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <iostream>
#include <string>

#include "business/FirmM.h"
#include "business/StaffStack.h"
#include "core/SavedRecordLog.h"
#include "people/CharStack.h"
#include "people/RelationM.h"
#include "save/SaveGame.h"
#include "tests/core/LogCapture.h"
#include "tests/save/memory/CountingAllocator.h"
#include "tests/support/TempDir.h"
#include "world/MapM.h"
#include "world/MoodM.h"

namespace {

std::string YearOldMisc() { return ReadWholeFile(std::string(QM_SOURCE_DIR) + "/tests/fixtures/saves/YearOld/misc.txt"); }

std::string WrittenAgain(SavedObjects& objects) {
  std::string text;
  const ArchiveResult written = SaveInfoGen(SavedObjectsBundle(objects), text);
  EXPECT_TRUE(written) << written.error;
  return text;
}

// Where the element count of one collection of the save stands: the save is
// written as it is and with one element more in that collection, and the
// first token that differs is the count.
struct CountAt {
  std::string text;  // the save as it is
  std::size_t start = 0;
  std::size_t length = 0;
};

CountAt FindCount(const std::function<void(SavedObjects&)>& addOne) {
  CountAt found;
  SavedObjects objects;
  const ArchiveResult read = LoadSavedObjects(YearOldMisc(), objects);
  EXPECT_TRUE(read) << read.error;
  if (!read) return found;
  addOne(objects);  // so that the collection is there, with one element
  found.text = WrittenAgain(objects);
  addOne(objects);
  const std::string grown = WrittenAgain(objects);
  std::size_t at = 0;
  while (at < found.text.size() && at < grown.size() && found.text[at] == grown[at]) ++at;
  while (at > 0 && !std::isspace(static_cast<unsigned char>(found.text[at - 1]))) --at;
  found.start = at;
  while (at < found.text.size() && std::isdigit(static_cast<unsigned char>(found.text[at]))) ++at;
  found.length = at - found.start;
  EXPECT_GT(found.length, 0u);
  return found;
}

// The save as a larger one would be: a megabyte more after its last object
// (which the reader never reaches), so that a count of a million is not
// refused for the bytes alone.
constexpr std::size_t kMoreBytes = 1u << 20;

std::string WithCount(const CountAt& at, std::size_t count) {
  std::string text = at.text;
  text.replace(at.start, at.length, std::to_string(count));
  return text + std::string(kMoreBytes, ' ');
}

struct MeasuredLoad {
  ArchiveResult result;
  std::size_t peakBytes = 0;
};

MeasuredLoad MeasureLoad(const std::string& text) {
  MeasuredLoad load;
  const auto started = std::chrono::steady_clock::now();
  AllocationMeasure measure;
  {
    SavedObjects objects;
    load.result = LoadSavedObjects(text, objects);
  }
  load.peakBytes = measure.PeakBytes();
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  std::cout << "load of " << text.size() << " bytes: " << (load.result ? "loaded" : "refused") << ", peak "
            << load.peakBytes << " bytes allocated, " << milliseconds << " ms\n";
  return load;
}

struct CollectionCase {
  const char* name;
  const char* elementClass;  // as the refusal names it
  std::size_t (*fewestTokens)();
  std::function<void(SavedObjects&)> addOne;
};

class LoadMemoryTest : public ::testing::TestWithParam<CollectionCase> {};

TEST_P(LoadMemoryTest, AHugeCountIsRefusedAtOnceAndTheLargestTheBytesAllowStaysWithinTheSavesSize) {
  const CollectionCase& collection = GetParam();
  const CountAt count = FindCount(collection.addOne);
  ASSERT_FALSE(count.text.empty());
  const MeasuredLoad whole = MeasureLoad(count.text);
  ASSERT_TRUE(whole.result) << whole.result.error;
  // What a load may take: the save read whole, and twice the crafted save's
  // size (its text, and the reader's copy of it).
  const std::size_t bound = whole.peakBytes + 2 * (count.text.size() + kMoreBytes);

  const MeasuredLoad huge = MeasureLoad(WithCount(count, 1000000));
  EXPECT_FALSE(huge.result);
  EXPECT_NE(huge.result.error.find("element count 1000000 of " + std::string(collection.elementClass)),
            std::string::npos)
      << huge.result.error;
  EXPECT_LE(huge.peakBytes, bound);

  // As many as the bytes left could hold at the fewest values an element
  // takes: the count is believed, and the elements are read as far as the
  // text makes sense of them.
  const std::size_t left = count.text.size() + kMoreBytes - count.start - count.length;
  const std::size_t believed = left / (2 * collection.fewestTokens()) - 1;
  const MeasuredLoad largest = MeasureLoad(WithCount(count, believed));
  EXPECT_LE(largest.peakBytes, bound) << largest.result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Collections, LoadMemoryTest,
    ::testing::Values(
        CollectionCase{"ListOfStaff", "StaffStack", &FewestArchiveTokens<StaffStack>,
                       [](SavedObjects& objects) { objects.a_relationM->m_staff[1].emplace_back(); }},
        CollectionCase{"MapOfCharacters", "std::pair<int const, CharStack>",
                       &FewestArchiveTokens<std::pair<const int, CharStack>>,
                       [](SavedObjects& objects) {
                         auto& characters = objects.a_relationM->m_charStacks;
                         characters[characters.empty() ? 1 : characters.rbegin()->first + 1];
                       }},
        CollectionCase{"VectorOfProducts", "ProductStack", &FewestArchiveTokens<ProductStack>,
                       [](SavedObjects& objects) {
                         objects.a_mapM->m_mapSites.m_sites.begin()->second.a_products.emplace_back();
                       }}),
    [](const ::testing::TestParamInfo<CollectionCase>& info) { return std::string(info.param.name); });

// ---- Lists the rules keep short ----

// A save whose list the rules keep to a few holds a great many: it loads
// with the list cut to what the rules keep and one "ERROR: " line, in no more
// than twice the memory of the same save with the list as the rules make it.
struct LongList {
  const char* name;
  const char* error;                                     // what the one line says
  std::function<void(SavedObjects&, std::size_t)> fill;  // the list with that many elements
  std::function<std::size_t(const SavedObjects&)> size;  // its size
  std::size_t most;                                      // what the rules keep
  std::size_t length;                                    // what the crafted save holds
};

class LongListTest : public LogCaptureTest, public ::testing::WithParamInterface<LongList> {};

TEST_P(LongListTest, AListLongerThanTheRulesKeepIsCutAsItIsReadInTheMemoryOfWhatIsKept) {
  const LongList& list = GetParam();
  std::string normal;
  std::string crafted;
  {
    SavedObjects objects;
    ASSERT_TRUE(LoadSavedObjects(YearOldMisc(), objects));
    list.fill(objects, list.most);
    normal = WrittenAgain(objects);
    list.fill(objects, list.length);
    crafted = WrittenAgain(objects);
  }
  const MeasuredLoad usual = MeasureLoad(normal);
  ASSERT_TRUE(usual.result) << usual.result.error;
  TakeLines();

  std::size_t peak = 0;
  std::size_t kept = 0;
  {
    AllocationMeasure measure;
    SavedObjects loaded;
    SavedRecordLog log("crafted");
    const ArchiveResult result = LoadSavedObjects(crafted, loaded, &log);
    ASSERT_TRUE(result) << result.error;
    kept = list.size(loaded);
    EXPECT_EQ(log.Errors(), 1);
    peak = measure.PeakBytes();
  }
  std::cout << list.name << ": " << crafted.size() << " bytes with " << list.length << " elements, peak " << peak
            << " bytes allocated; the save as the rules make it: " << normal.size() << " bytes, peak "
            << usual.peakBytes << "\n";
  EXPECT_EQ(kept, list.most);
  EXPECT_LE(peak, 2 * usual.peakBytes);
  std::vector<std::string> lines;
  for (const std::string& line : TakeLines()) {
    if (line.rfind("ERROR: ", 0) == 0) lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines.front().find(list.error), std::string::npos) << lines.front();
}

// An applicant as the game draws one: a name, an age, a wage and preferences.
StaffStack DrawnApplicant(int id) {
  StaffStack applicant;
  applicant.a_charID = id;
  applicant.a_name = {"Wilhelmina", "Oosterbeek-Vandermolen"};
  applicant.a_ageMonths = 400;
  applicant.a_staffWage = 180000;
  applicant.a_staffBaseHours = 160;
  for (int tag = 1101; tag <= 1108; ++tag) applicant.m_preferences[tag] = tag % 2 == 0 ? 1 : -2;
  return applicant;
}

constexpr int kApplicantFirm = 4;
constexpr int kApplicantJob = 30002;

std::vector<StaffStack>& Applicants(SavedObjects& o) { return o.a_firmM->m_applicants[kApplicantFirm][kApplicantJob]; }

INSTANTIATE_TEST_SUITE_P(
    Lists, LongListTest,
    ::testing::Values(
        LongList{"ApplicantsOfAJob",
                 "crafted, FirmM, key m_applicants: element 4 30002: 100000 elements where the game keeps at most 5",
                 [](SavedObjects& o, std::size_t count) {
                   Applicants(o).clear();
                   for (std::size_t n = 0; n < count; ++n) Applicants(o).push_back(DrawnApplicant(static_cast<int>(n)));
                 },
                 [](const SavedObjects& o) { return Applicants(const_cast<SavedObjects&>(o)).size(); },
                 FirmM::kMostApplicants, 100000},
        LongList{"RecentSongs", "crafted, MoodM, key m_recentSongs: 2000000 elements where the game keeps at most 20",
                 [](SavedObjects& o, std::size_t count) { o.a_moodM->m_recentSongs.assign(count, std::string()); },
                 [](const SavedObjects& o) { return o.a_moodM->m_recentSongs.size(); }, MoodM::kMostRecentSongs,
                 2000000}),
    [](const ::testing::TestParamInfo<LongList>& info) { return std::string(info.param.name); });

}  // namespace
