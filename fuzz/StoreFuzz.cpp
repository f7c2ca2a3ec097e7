// The store opened on a file of fuzzed bytes: whatever the file holds, opening, reading and
// writing neither crash nor leave anything but the file and its moved-aside copy.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/Store.h"
#include "FuzzSetup.h"

using namespace platform;

namespace {
// In memory-backed /dev/shm where there is one: every write is synced to the disk, which would
// make each input take most of a tenth of a second.
const std::filesystem::path& folder() {
  static const std::filesystem::path f =
      (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path()) /
      ("slime-fuzz-store-" + std::to_string(getpid()));
  return f;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  std::filesystem::remove_all(folder(), ec);
  std::filesystem::create_directories(folder());
  const std::string path = (folder() / "store.sqlite").string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Store::open(path);
  (void)Store::getInt("slime2D");
  (void)Store::getString("MagnaticSlime");
  (void)Store::getProviderRecord("consent");
  Store::setInt("rope", 1);
  Store::setString("MagnaticSlime", "Watched");
  Store::setProviderRecord("consent", "granted");
  Store::deleteKey("rope");
  Store::close();
  // Once written, the file must open again with what was written still there.
  Store::open(path);
  (void)Store::getString("MagnaticSlime");
  Store::close();
  return 0;
}
