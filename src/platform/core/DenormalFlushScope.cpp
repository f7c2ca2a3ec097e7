#include "platform/core/DenormalFlushScope.h"

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace platform {

#if defined(__SSE__) || defined(__x86_64__)
namespace {
constexpr unsigned kFlushToZero = 0x8000;     // MXCSR.FTZ: subnormal results become zero
constexpr unsigned kDenormalsAreZero = 0x40;  // MXCSR.DAZ: subnormal inputs read as zero
}  // namespace

DenormalFlushScope::DenormalFlushScope() : saved_(_mm_getcsr()) {
  _mm_setcsr(static_cast<unsigned>(saved_) | kFlushToZero | kDenormalsAreZero);
}
DenormalFlushScope::~DenormalFlushScope() { _mm_setcsr(static_cast<unsigned>(saved_)); }

#elif defined(__aarch64__)
namespace {
constexpr unsigned long long kFlushToZero = 1ull << 24;  // FPCR.FZ
unsigned long long readFpcr() {
  unsigned long long v;
  __asm__ volatile("mrs %0, fpcr" : "=r"(v));
  return v;
}
void writeFpcr(unsigned long long v) { __asm__ volatile("msr fpcr, %0" : : "r"(v)); }
}  // namespace

DenormalFlushScope::DenormalFlushScope() : saved_(readFpcr()) { writeFpcr(saved_ | kFlushToZero); }
DenormalFlushScope::~DenormalFlushScope() { writeFpcr(saved_); }

#else
// 32-bit ARM NEON already flushes; elsewhere subnormals are merely slow.
DenormalFlushScope::DenormalFlushScope() { saved_ = 0; }
DenormalFlushScope::~DenormalFlushScope() = default;
#endif

}  // namespace platform
