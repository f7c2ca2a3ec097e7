/*
 * Empties GL's queue of pending errors after a call, logs them by name with the call and its place
 * in the source, and adds their number to a total that errorCount() returns.
 */
#include "platform/gpu/GlCheck.h"

#include <SDL2/SDL_log.h>
#include <epoxy/gl.h>

#include <atomic>

namespace platform::gl {

namespace {

// Atomic, so the total can be read from another thread than the one making GL calls.
std::atomic<uint64_t> errorsSeen{0};

const char* errorName(GLenum e) {
  switch (e) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: return "unknown GL error";
  }
}

}  // namespace

int reportErrors(const char* call, const char* file, int line) {
  int count = 0;
  // A lost context can report errors forever; a handful per call is plenty to diagnose.
  for (GLenum e = glGetError(); e != GL_NO_ERROR && count < 8; e = glGetError(), ++count)
    SDL_LogError(SDL_LOG_CATEGORY_RENDER, "render: %s (0x%04x) after %s at %s:%d", errorName(e), e, call, file, line);
  // Calls accumulate: three errors, then one, leave 4.
  errorsSeen += count;
  return count;
}

uint64_t errorCount() { return errorsSeen.load(); }

}  // namespace platform::gl
