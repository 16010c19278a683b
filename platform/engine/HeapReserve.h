#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

namespace engine {

// The software rasterizer allocates its frame's working memory afresh each
// frame: tens of 64 KB blocks, hundreds for a frame that switches pictures
// often; and a picture uploaded takes its size again. These keep that
// memory's pages in, since faulting a page in costs a virtual machine more
// than drawing with it (milliseconds a megabyte).

// Freed memory stays with the program for reuse, and blocks up to 32 MB
// (decoded pictures among them) come from the heap.
void KeepFreedMemoryForReuse();

// A reserve of free heap whose pages are in, so that a frame needing more
// memory than any frame before it (the month's summary showing, a picture
// uploaded) finds them. Kept once a second, after a scene change and when
// asked: the main thread only takes the reserve's room from the heap and
// gives it back (no page touched); a thread of its own finds the pages in
// behind the frame, without writing to them, so the heap's use of them
// meanwhile is undisturbed. Where the system cannot do that, the main thread
// writes a byte a page itself, a few milliseconds' worth a frame.
class HeapReserve {
 public:
  static constexpr std::size_t kBytes = 24u << 20;
  static constexpr std::size_t kBlockBytes = 256u << 10;

  HeapReserve() = default;
  ~HeapReserve();
  HeapReserve(const HeapReserve&) = delete;
  HeapReserve& operator=(const HeapReserve&) = delete;

  // Once a frame, outside the frames a scene getting ready holds.
  void keepIfDue();
  void markDue() { m_due = true; }
  // Whether the reserve is whole: kept since last asked, its pages in.
  bool isReady() const { return !IsKept() || (!m_due && !m_finding.load()); }
  // Finds in the pages of [room, room + bytes) (an address range, which may
  // be free memory the heap hands out meanwhile) without writing to them;
  // false when the system cannot (then nothing is done).
  static bool FindPagesIn(std::uintptr_t room, std::size_t bytes);
  // Takes `bytes` in blocks of kBlockBytes (free memory in pieces serves as
  // well as whole), writes a byte a page and gives them back. Stops after the
  // block that passes `budget`; true when it got through them all.
  static bool Touch(std::size_t bytes, std::chrono::microseconds budget = std::chrono::microseconds::max());
  // False under the address sanitizer, whose allocator maps a large block
  // afresh each time: there the reserve is not kept.
  static bool IsKept();

 private:
  void findPagesInQueued();
  std::chrono::steady_clock::time_point m_next{};
  bool m_due = true;
  std::atomic<bool> m_cannotFind{false};  // the system cannot find pages in: the main thread touches them
  std::atomic<bool> m_finding{false};
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::uintptr_t m_room = 0;  // where to find pages in, or 0
  bool m_stopping = false;
  std::thread m_finder;
};

}  // namespace engine
