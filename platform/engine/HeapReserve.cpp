#include "platform/engine/HeapReserve.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define QM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_ADDRESS_SANITIZER 1
#endif
#endif

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace engine {

namespace {
constexpr std::size_t kMostBlocks = 128;
// New pages cost about 3 ms a megabyte on a virtual machine: a frame spends
// this on them and a block more at most (under a millisecond), and the next
// frame goes on.
constexpr std::chrono::microseconds kFrameBudget{1500};
constexpr int kFinderNice = 10;
bool g_freedMemoryKept = false;
}  // namespace

void KeepFreedMemoryForReuse() {
  // A frame switching pictures 400 times took 55 ms instead of 8 while the C
  // library gave its memory back at the frame's end.
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  g_freedMemoryKept = true;
}

HeapReserve::~HeapReserve() {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_all();
  if (m_finder.joinable()) m_finder.join();
}

void HeapReserve::keepIfDue() {
  const auto now = std::chrono::steady_clock::now();
  if (!m_due && now < m_next) return;
  if (m_finding.load() || !IsKept()) return;
  m_next = now + std::chrono::seconds(1);
  if (m_cannotFind.load() || !g_freedMemoryKept) {
    m_due = !Touch(kBytes, kFrameBudget);
    return;
  }
  // The room the heap's next allocations take: taken and given back at
  // once, so that only its pages are left to find in. Below the mapping
  // threshold it lies in the heap, which keeps it when it is given back.
  void* block = std::malloc(kBytes);
  if (!block) return;
  const auto room = reinterpret_cast<std::uintptr_t>(block);
  std::free(block);
  m_due = false;
  m_finding.store(true);
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_room = room;
  }
  if (!m_finder.joinable()) m_finder = std::thread([this] { findPagesInQueued(); });
  m_wake.notify_one();
}

void HeapReserve::findPagesInQueued() {
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kFinderNice);
  for (;;) {
    std::uintptr_t room = 0;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_wake.wait(lock, [this] { return m_stopping || m_room != 0; });
      if (m_stopping) return;
      room = m_room;
      m_room = 0;
    }
    if (!FindPagesIn(room, kBytes)) m_cannotFind.store(true);
    m_finding.store(false);
  }
}

bool HeapReserve::FindPagesIn(std::uintptr_t room, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = (room + page - 1) / page * page;
  const auto end = (room + bytes) / page * page;
  if (end <= start) return true;
  // The heap may have given some of the room back meanwhile: what is no
  // longer mapped is left out (ENOMEM); only an unknown advice is a failure.
  const int result = madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
  return result == 0 || errno != EINVAL;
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
  constexpr std::size_t kPage = 4096;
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
