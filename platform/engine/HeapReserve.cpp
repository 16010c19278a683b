#include "platform/engine/HeapReserve.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define QM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_ADDRESS_SANITIZER 1
#endif
#endif

namespace engine {

namespace {
constexpr std::size_t kMostBlocks = 128;
// New pages cost about 3 ms a megabyte on a virtual machine: a frame spends
// this on them and a block more at most (under a millisecond), and the next
// frame goes on.
constexpr std::chrono::microseconds kFrameBudget{1500};
}  // namespace

void KeepFreedMemoryForReuse() {
  // A frame switching pictures 400 times took 55 ms instead of 8 while the C
  // library gave its memory back at the frame's end.
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

void HeapReserve::keepIfDue() {
  const auto now = std::chrono::steady_clock::now();
  if (!m_due && now < m_next) return;
  m_due = !Touch(kBytes, kFrameBudget);
  m_next = now + std::chrono::seconds(1);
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
