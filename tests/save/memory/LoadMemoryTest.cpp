// A save whose collection claims more elements than it holds is refused at
// once, and reading it never allocates more than the save's size warrants:
// measured with this program's counting allocator, against the load of the
// same save whole.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <iostream>
#include <functional>
#include <string>

#include "people/CharStack.h"
#include "people/RelationM.h"
#include "business/StaffStack.h"
#include "save/SaveGame.h"
#include "world/MapM.h"
#include "tests/save/memory/CountingAllocator.h"
#include "tests/support/TempDir.h"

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

}  // namespace
