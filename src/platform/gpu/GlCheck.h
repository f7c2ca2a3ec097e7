#pragma once
// GL error checking after every call in debug builds; in release builds the checks compile away.
// Usage: SLIME_GL(glBindBuffer(GL_ARRAY_BUFFER, vbo));  or, after a call whose value is kept,
// SLIME_GL_CHECK("glCreateShader").

#include <cstdint>

namespace platform::gl {

#if !defined(NDEBUG) || defined(SLIME_GL_CHECKS)
inline constexpr bool kChecksEnabled = true;
#else
inline constexpr bool kChecksEnabled = false;
#endif

// Logs every pending GL error with the call and place; returns how many there were.
int reportErrors(const char* call, const char* file, int line);
// Errors seen by the checks since start (always 0 when checks are compiled out).
uint64_t errorCount();
// What a compiled-out check reports.
constexpr int noErrorsChecked() { return 0; }

}  // namespace platform::gl

#if !defined(NDEBUG) || defined(SLIME_GL_CHECKS)
#define SLIME_GL_CHECK(label) ::platform::gl::reportErrors(label, __FILE__, __LINE__)
#define SLIME_GL(call)                                              \
  do {                                                              \
    call;                                                           \
    ::platform::gl::reportErrors(#call, __FILE__, __LINE__);        \
  } while (0)
#else
#define SLIME_GL_CHECK(label) ::platform::gl::noErrorsChecked()
#define SLIME_GL(call) \
  do {                 \
    call;              \
  } while (0)
#endif
