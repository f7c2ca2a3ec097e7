#pragma once
// Counts calls of the global operator new in this executable, so benchmarks can report that
// their steady state allocates nothing.

#include <cstddef>

namespace bench {

class AllocationCounter {
 public:
  static size_t allocations();
};

}  // namespace bench
