#pragma once
// While alive, the CPU treats subnormal floats as zero. A spring settling to rest decays through
// the subnormal range, where some CPUs take a hundred cycles per operation; per-vertex loops wrap
// themselves in this so a body at rest costs what a moving one does.

namespace platform {

class DenormalFlushScope {
 public:
  DenormalFlushScope();
  ~DenormalFlushScope();
  DenormalFlushScope(const DenormalFlushScope&) = delete;
  DenormalFlushScope& operator=(const DenormalFlushScope&) = delete;

 private:
  unsigned long long saved_ = 0;
};

}  // namespace platform
