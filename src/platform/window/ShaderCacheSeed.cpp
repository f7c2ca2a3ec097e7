#include "platform/window/ShaderCacheSeed.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/log/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

fs::path cacheHome() {
  if (isSet("XDG_CACHE_HOME")) return std::getenv("XDG_CACHE_HOME");
  if (isSet("HOME")) return fs::path(std::getenv("HOME")) / ".cache";
  return {};
}

// Copied beside its place and renamed into it, so a driver never opens half a folder, and two
// launches at once leave one whole copy.
bool copyFolder(const fs::path& from, const fs::path& to) {
  const fs::path temporary = to.parent_path() / (to.filename().string() + ".seed." + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(temporary, ec);
  fs::copy(from, temporary, fs::copy_options::recursive, ec);
  if (!ec) fs::rename(temporary, to, ec);
  std::error_code ignored;
  fs::remove_all(temporary, ignored);
  return !ec || fs::is_directory(to, ignored);  // a launch beside this one may have put it there first
}

}  // namespace

bool ShaderCacheSeed::seed(const fs::path& baked, const fs::path& home) {
  std::error_code ec;
  if (baked.empty() || home.empty() || !fs::is_directory(baked, ec)) return true;
  bool copied = true;
  for (const fs::directory_entry& entry : fs::directory_iterator(baked, ec)) {
    const fs::path place = home / entry.path().filename();
    if (!entry.is_directory(ec) || fs::exists(place, ec)) continue;
    fs::create_directories(home, ec);
    if (!copyFolder(entry.path(), place)) copied = false;
  }
  if (!copied || ec) Log::warning("shaders: cannot copy the build's shader cache into " + home.string() + "; compiling them afresh");
  return copied && !ec;
}

void ShaderCacheSeed::seedForThisRun() {
  static bool done = false;
  if (done) return;
  done = true;
  if (isSet("MESA_SHADER_CACHE_DIR") || isSet("MESA_SHADER_CACHE_DISABLE")) return;
  seed(fs::path(SLIME_BINARY_DIR) / "baked-shaders", cacheHome());
}

}  // namespace platform
