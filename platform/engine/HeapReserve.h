#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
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
// asked: the main thread takes the reserve from the heap in blocks, a thread
// of its own writes a byte to each of their pages behind the frame, and the
// main thread gives each back at the frame after it was written, its pages in;
// a block whose pages are all in already goes back at once. (Only a
// write finds a page in on a virtual machine; mapping it ahead leaves the
// host's share to the first write.)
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
  bool isReady() const { return !IsKept() || (!m_due && m_held == 0); }
  // Takes `bytes` in blocks of kBlockBytes (free memory in pieces serves as
  // well as whole), writes a byte a page and gives them back. Stops after the
  // block that passes `budget`; true when it got through them all.
  static bool Touch(std::size_t bytes, std::chrono::microseconds budget = std::chrono::microseconds::max());
  // False under the address sanitizer, whose allocator maps a large block
  // afresh each time: there the reserve is not kept.
  static bool IsKept();

 private:
  static constexpr std::size_t kMostBlocks = 128;
  void writePagesQueued();
  void giveBack();
  std::chrono::steady_clock::time_point m_next{};
  bool m_due = false;
  // The blocks taken, held by the main thread until the writer is through them.
  std::array<unsigned char*, kMostBlocks> m_blocks{};
  std::size_t m_held = 0;
  std::size_t m_givenBack = 0;            // of those held, the first given back
  std::atomic<std::size_t> m_written{0};  // of those held, the first written
  std::atomic<bool> m_writing{false};
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stopping = false;
  std::thread m_writer;
};

}  // namespace engine
