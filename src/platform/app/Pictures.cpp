/*
 * Chooses a folder for the player's pictures and writes each as a PNG under a time-stamped name
 * that avoids existing files. save() asks folder() on every call, so the current launch options
 * and environment decide each time. Failures to make the folder or write the file come back as an
 * empty path with a message in error, which is left untouched on success.
 */
#include "platform/app/Pictures.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/runner/LaunchOptions.h"
#include "platform/store/Store.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// Unset and set-but-empty both come back as an empty string, so folder() moves on to its next
// choice. The null test must come first, since a string cannot be built from null.
std::string fromEnvironment(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : std::string();
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The format gives 19 characters for a four-digit year, so 32 leaves room for the terminator. It
  // has no colons or spaces, which keeps it usable in file names.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
  return text;
}

}  // namespace

std::string Pictures::folder() {
  const LaunchOptions& options = LaunchOptions::current();
  if (options.headless) {
    const fs::path store = options.store ? fs::path(*options.store) : fs::path(Store::defaultPath());
    // "saves/game.json" gives "saves"; a bare "game.json" has no parent, so the current folder is
    // used.
    return store.has_parent_path() ? store.parent_path().string() : std::string(".");
  }
  if (std::string xdg = fromEnvironment("XDG_PICTURES_DIR"); !xdg.empty()) return xdg;
  if (std::string home = fromEnvironment("HOME"); !home.empty()) return (fs::path(home) / "Pictures").string();
  return ".";
}

std::string Pictures::save(const Image& picture, const std::string& stem, std::string& error) {
  const fs::path dir = folder();
  std::error_code ec;
  fs::create_directories(dir, ec);
  // An error matters only if the folder is not there afterwards.
  if (ec && !fs::is_directory(dir)) {
    error = "cannot make the folder " + dir.string() + ": " + ec.message();
    return {};
  }
  const std::string base = stem + "-" + timestamp();
  fs::path path = dir / (base + ".png");
  // Pictures saved within the same second share a base name: the second gets "-2", the third "-3",
  // and the numbers stop at 999. The ec overload keeps a failed lookup from throwing.
  for (int n = 2; fs::exists(path, ec) && n < 1000; ++n) path = dir / (base + "-" + std::to_string(n) + ".png");
  const RenderStatus written = picture.writePng(path.string());
  if (!written.ok) {
    error = "cannot write " + path.string() + ": " + written.message;
    return {};
  }
  return path.string();
}

}  // namespace platform
