#pragma once
// The memory a piece of code allocates, measured by this test program's own
// operator new: while a measure is open on a thread, every allocation and
// release of that thread is counted, and the highest total is kept.
#include <cstddef>

class AllocationMeasure {
 public:
  AllocationMeasure();
  ~AllocationMeasure();
  AllocationMeasure(const AllocationMeasure&) = delete;
  AllocationMeasure& operator=(const AllocationMeasure&) = delete;

  // The most bytes held at once since the measure began, counted from 0
  // (what was held before it is not counted).
  std::size_t PeakBytes() const;
};
