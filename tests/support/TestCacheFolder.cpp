// Every test run keeps its disk cache (and the GL driver's shader cache, which follows
// XDG_CACHE_HOME too) in the build tree, never in the player's ~/.cache: set before any test
// starts, so the game's shared cache and every game process a test starts use it. It is kept
// between runs so the suite does not rebuild every picture each time; entries are checked on
// every read, so an old one can never change a result.

#include <cstdlib>

#include "platform/cache/DiskCache.h"

namespace {

struct TestCacheFolder {
  TestCacheFolder() {
    setenv("XDG_CACHE_HOME", SLIME_TEST_CACHE_HOME, 1);
    platform::DiskCache::setSharedFolder(platform::DiskCache::defaultFolder());
  }
};

const TestCacheFolder testCacheFolder;

}  // namespace
