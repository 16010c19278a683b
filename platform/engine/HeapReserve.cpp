#include "platform/engine/HeapReserve.h"

#include <malloc.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define QM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_ADDRESS_SANITIZER 1
#endif
#endif

namespace engine {

void KeepFreedMemoryForReuse() {
  // A frame switching pictures 400 times took 55 ms instead of 8 while the C
  // library gave its memory back at the frame's end.
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

void HeapReserve::keepIfDue() {
  const auto now = std::chrono::steady_clock::now();
  if (!m_due && now < m_next) return;
  Touch(kBytes);
  m_due = false;
  m_next = now + std::chrono::seconds(1);
}

bool HeapReserve::IsKept() {
#ifdef QM_ADDRESS_SANITIZER
  return false;
#else
  return true;
#endif
}

void HeapReserve::Touch(std::size_t bytes) {
  if (!IsKept()) return;
  constexpr std::size_t kPage = 4096;
  auto* block = static_cast<volatile unsigned char*>(std::malloc(bytes));
  if (!block) return;
  for (std::size_t i = 0; i < bytes; i += kPage) block[i] = 0;
  std::free(const_cast<unsigned char*>(block));
}

}  // namespace engine
