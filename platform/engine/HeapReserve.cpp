#include "platform/engine/HeapReserve.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "platform/engine/Cores.h"

#if defined(__SANITIZE_ADDRESS__)
#define QM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_ADDRESS_SANITIZER 1
#endif
#endif


namespace engine {

namespace {
constexpr std::size_t kPage = 4096;

// Whether every page of a block is in already: such a block needs no writing.
bool PagesAllIn(const unsigned char* block, std::size_t bytes) {
  const auto first = reinterpret_cast<std::uintptr_t>(block) & ~(kPage - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(block) + bytes;
  const std::size_t pages = (end - first + kPage - 1) / kPage;
  std::array<unsigned char, HeapReserve::kBlockBytes / kPage + 2> in{};
  if (pages > in.size() || mincore(reinterpret_cast<void*>(first), end - first, in.data()) != 0) return false;
  return std::all_of(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(pages),
                     [](unsigned char page) { return (page & 1u) != 0; });
}
}  // namespace

void KeepFreedMemoryForReuse() {
  // A frame switching pictures 400 times took 55 ms instead of 8 while the C
  // library gave its memory back at the frame's end.
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

HeapReserve::~HeapReserve() {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_all();
  if (m_writer.joinable()) m_writer.join();
  for (; m_givenBack < m_held; ++m_givenBack) std::free(m_blocks[m_givenBack]);
}

void HeapReserve::giveBack() {
  const std::size_t written = m_writing.load() ? m_written.load() : m_held;
  for (; m_givenBack < written; ++m_givenBack) std::free(m_blocks[m_givenBack]);
  if (m_givenBack == m_held) m_held = m_givenBack = 0;
}

void HeapReserve::keepIfDue() {
  if (!IsKept()) return;
  if (m_held > 0) {
    // The blocks written go back to the heap at once, their pages in, so
    // that what a frame (a game's set-up) takes meanwhile finds them.
    giveBack();
    if (m_held > 0) return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (m_next == std::chrono::steady_clock::time_point{}) {
    // Not in the program's first second unless asked: a game loaded at the
    // start would find the reserve's blocks held, and its memory fresh besides.
    m_next = now + std::chrono::seconds(1);
  }
  if (!m_due && now < m_next) return;
  m_next = now + std::chrono::seconds(1);
  m_due = false;
  // Taking them touches nothing but their headers: the writer does the rest.
  const std::size_t wanted = std::min(kMostBlocks, (kBytes + kBlockBytes - 1) / kBlockBytes);
  while (m_held < wanted) {
    auto* block = static_cast<unsigned char*>(std::malloc(kBlockBytes));
    if (!block) break;
    m_blocks[m_held++] = block;
  }
  // Once the game has run a while, the heap's free memory is in already:
  // its blocks go back at once, so the frames never find the heap's free
  // memory held while a thread at low priority waits for a core.
  std::size_t stillOut = 0;
  for (std::size_t b = 0; b < m_held; ++b) {
    if (PagesAllIn(m_blocks[b], kBlockBytes)) {
      std::free(m_blocks[b]);
    } else {
      m_blocks[stillOut++] = m_blocks[b];
    }
  }
  m_held = stillOut;
  if (m_held == 0) return;
  {
    // Set under the writer's lock: set between its look and its wait, the
    // wake-up would be lost and the blocks held for good.
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_written.store(0);
    m_writing.store(true);
  }
  if (!m_writer.joinable()) m_writer = std::thread([this] { writePagesQueued(); });
  m_wake.notify_one();
}

void HeapReserve::writePagesQueued() {
  RunAtLowestPriority();
  for (;;) {
    std::size_t blocks = 0;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_wake.wait(lock, [this] { return m_stopping || m_writing.load(); });
      if (m_stopping) return;
      blocks = m_held;
    }
    // The main thread holds each block and leaves it alone until it is written.
    for (std::size_t b = 0; b < blocks; ++b) {
      volatile unsigned char* block = m_blocks[b];
      for (std::size_t i = 0; i < kBlockBytes; i += kPage) block[i] = 0;
      m_written.store(b + 1);
    }
    m_writing.store(false);
  }
}

bool HeapReserve::IsKept() {
#ifdef QM_ADDRESS_SANITIZER
  return false;
#else
  return true;
#endif
}

bool HeapReserve::Touch(std::size_t bytes, std::chrono::microseconds budget) {
  if (!IsKept()) return true;
  const auto start = std::chrono::steady_clock::now();
  std::array<volatile unsigned char*, kMostBlocks> blocks{};
  const std::size_t wanted = std::min(kMostBlocks, (bytes + kBlockBytes - 1) / kBlockBytes);
  std::size_t taken = 0;
  bool through = true;
  while (taken < wanted) {
    auto* block = static_cast<volatile unsigned char*>(std::malloc(kBlockBytes));
    if (!block) break;
    for (std::size_t i = 0; i < kBlockBytes; i += kPage) block[i] = 0;
    blocks[taken++] = block;
    const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    if (taken < wanted && spent > budget) {
      through = false;
      break;
    }
  }
  for (std::size_t i = 0; i < taken; ++i) std::free(const_cast<unsigned char*>(blocks[i]));
  return through;
}

}  // namespace engine
