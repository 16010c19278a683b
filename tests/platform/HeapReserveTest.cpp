// The heap reserve: a frame that needs more memory than the heap has held
// finds its pages already in.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <vector>

#include "platform/engine/HeapReserve.h"

namespace {

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// What the rasterizer does in a large frame: 8 MB in 64 KB blocks, each
// written to. Fresh from the system, its 2,048 pages would each fault in.
long FaultsOfAFramesBlocks() {
  constexpr std::size_t kBlock = 64u << 10, kBlocks = 128, kPage = 4096;
  std::vector<unsigned char*> blocks;
  blocks.reserve(kBlocks);
  const long before = MinorFaults();
  for (std::size_t b = 0; b < kBlocks; ++b) {
    auto* block = static_cast<unsigned char*>(std::malloc(kBlock));
    for (std::size_t i = 0; i < kBlock; i += kPage) block[i] = 1;
    blocks.push_back(block);
  }
  const long faults = MinorFaults() - before;
  for (unsigned char* block : blocks) std::free(block);
  return faults;
}

TEST(HeapReserve, AFramesBlocksFindTheirPagesInOnceTheReserveIsKept) {
  if (!engine::HeapReserve::IsKept()) GTEST_SKIP() << "the address sanitizer's allocator maps large blocks afresh";
  engine::KeepFreedMemoryForReuse();
  engine::HeapReserve::Touch(engine::HeapReserve::kBytes);
  EXPECT_LT(FaultsOfAFramesBlocks(), 100);
  // Given back, the blocks stay in for the next frame too.
  EXPECT_LT(FaultsOfAFramesBlocks(), 100);
}

TEST(HeapReserve, ABudgetSpentStopsTheTouchingAfterABlockAndSaysSo) {
  if (!engine::HeapReserve::IsKept()) GTEST_SKIP() << "the address sanitizer's allocator maps large blocks afresh";
  EXPECT_FALSE(engine::HeapReserve::Touch(4 * engine::HeapReserve::kBlockBytes, std::chrono::microseconds(-1)));
  EXPECT_TRUE(engine::HeapReserve::Touch(engine::HeapReserve::kBlockBytes, std::chrono::microseconds(-1)))
      << "a single block is the whole of it";
  EXPECT_TRUE(engine::HeapReserve::Touch(4 * engine::HeapReserve::kBlockBytes));
}

}  // namespace
