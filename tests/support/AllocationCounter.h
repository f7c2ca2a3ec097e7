#pragma once
// Counts heap allocations made through operator new while it lives, to check that per-frame
// paths allocate nothing in steady state.

#include <cstddef>

class AllocationCounter {
 public:
  AllocationCounter();
  size_t count() const;

 private:
  size_t start_;
};
