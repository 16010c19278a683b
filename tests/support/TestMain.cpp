// The test programs' entry. As GoogleTest's own, but a run in which no test
// passed or failed and some were skipped (a GL suite outside its window)
// exits 77, which CTest reports as skipped.
#include <gtest/gtest.h>

namespace {
constexpr int kAllSkipped = 77;
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  if (result == 0 && unit.successful_test_count() == 0 && unit.failed_test_count() == 0 &&
      unit.skipped_test_count() > 0) {
    return kAllSkipped;
  }
  return result;
}
