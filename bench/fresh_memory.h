#pragma once
// Fresh memory: pages the process has not touched before, which the kernel
// finds and clears at their first write. On a virtual machine that costs
// milliseconds a megabyte (the host backs each page too), more than drawing
// with it, so the figures of what a player waits for say how much of it they
// touched and what this machine charges for it.
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstring>

// The pages the process has found afresh so far (every thread's).
inline long long MinorPageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

inline double PagesInMegabytes(long long pages) {
  return static_cast<double>(pages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Milliseconds this machine takes to fault in and clear 100 MB of fresh
// memory, measured once a program.
inline double FreshMemoryCostOf100MbMs() {
  static const double cost = [] {
    constexpr std::size_t kBytes = 100u << 20;
    void* block = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return -1.0;
    const auto start = std::chrono::steady_clock::now();
    std::memset(block, 1, kBytes);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    munmap(block, kBytes);
    return spent.count();
  }();
  return cost;
}
