#pragma once

#include <chrono>
#include <cstddef>

namespace engine {

// The software rasterizer allocates its frame's working memory afresh each
// frame: tens of 64 KB blocks, hundreds for a frame that switches pictures
// often. These keep that memory's pages in, since faulting a page in costs a
// virtual machine more than drawing with it.

// Freed memory stays with the program for reuse, and blocks up to 32 MB
// (decoded pictures among them) come from the heap.
void KeepFreedMemoryForReuse();

// A reserve of free heap that stays written to, so that a frame needing more
// memory than any frame before it (the month's summary showing) finds its
// pages in. Kept once a second and after a scene change, a few milliseconds'
// worth of new pages a frame; cheap while its pages are in: one write a page.
class HeapReserve {
 public:
  static constexpr std::size_t kBytes = 24u << 20;
  static constexpr std::size_t kBlockBytes = 256u << 10;

  void keepIfDue();
  void markDue() { m_due = true; }
  // Takes `bytes` in blocks of kBlockBytes (free memory in pieces serves as
  // well as whole), writes a byte a page and gives them back. Stops after the
  // block that passes `budget`; true when it got through them all.
  static bool Touch(std::size_t bytes, std::chrono::microseconds budget = std::chrono::microseconds::max());
  // False under the address sanitizer, whose allocator maps a large block
  // afresh each time: there the reserve is not kept.
  static bool IsKept();

 private:
  std::chrono::steady_clock::time_point m_next{};
  bool m_due = true;
};

}  // namespace engine
