// The heap reserve: a frame that needs more memory than the heap has held
// finds its pages already in.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/engine/HeapReserve.h"

namespace {

long MinorFaults(int who = RUSAGE_SELF) {
  rusage usage{};
  getrusage(who, &usage);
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

// Kept behind the frame: the main thread only takes the reserve's blocks
// (their headers' pages found in) and gives them back; its own thread writes
// their pages in meanwhile.
TEST(HeapReserve, AReserveKeptOnItsOwnThreadServesAFramesBlocks) {
  if (!engine::HeapReserve::IsKept()) GTEST_SKIP() << "the address sanitizer's allocator maps large blocks afresh";
  engine::KeepFreedMemoryForReuse();
  malloc_trim(0);
  // The control: given back to the system, a frame's blocks are fresh.
  if (FaultsOfAFramesBlocks() < 1000) GTEST_SKIP() << "the heap kept its pages through the trim";
  malloc_trim(0);
  engine::HeapReserve reserve;
  reserve.markDue();
  EXPECT_FALSE(reserve.isReady());
  const long mainBefore = MinorFaults(RUSAGE_THREAD);
  reserve.keepIfDue();
  constexpr long kBlocks = engine::HeapReserve::kBytes / engine::HeapReserve::kBlockBytes;
  EXPECT_LT(MinorFaults(RUSAGE_THREAD) - mainBefore, kBlocks + 16) << "the main thread wrote the reserve itself";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);  // its writer runs behind everything else
  while (!reserve.isReady() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    reserve.keepIfDue();  // a frame: the blocks go back once written
  }
  ASSERT_TRUE(reserve.isReady());
  EXPECT_LT(FaultsOfAFramesBlocks(), 100);
  reserve.markDue();
  EXPECT_FALSE(reserve.isReady()) << "asked again, it is not whole until kept";
}

TEST(HeapReserve, ABudgetSpentStopsTheTouchingAfterABlockAndSaysSo) {
  if (!engine::HeapReserve::IsKept()) GTEST_SKIP() << "the address sanitizer's allocator maps large blocks afresh";
  EXPECT_FALSE(engine::HeapReserve::Touch(4 * engine::HeapReserve::kBlockBytes, std::chrono::microseconds(-1)));
  EXPECT_TRUE(engine::HeapReserve::Touch(engine::HeapReserve::kBlockBytes, std::chrono::microseconds(-1)))
      << "a single block is the whole of it";
  EXPECT_TRUE(engine::HeapReserve::Touch(4 * engine::HeapReserve::kBlockBytes));
}

}  // namespace
