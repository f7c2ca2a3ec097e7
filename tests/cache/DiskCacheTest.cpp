// The disk cache between runs: entries come back exactly as stored; a damaged, truncated, stale
// or foreign entry, or a folder that cannot be written, is ignored with one warning and the
// caller's own result is used; pictures and detail levels read from it equal freshly made ones;
// the folder is the one XDG_CACHE_HOME names, else the one under HOME.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Resampler.h"
#include "platform/audio/WavCodec.h"
#include "platform/cache/DiskCache.h"
#include "platform/gpu/DetailLevelCache.h"
#include "platform/gpu/SvgPictureCache.h"
#include "platform/gpu/SvgRasterizer.h"
#include "platform/log/Log.h"
#include "platform/mesh/Icosphere.h"
#include "../support/RunGame.h"

namespace platform::cache_tests {

namespace fs = std::filesystem;

namespace {

// Counts the warnings logged while it is in scope. Its sink points back to this object, so it must
// stay where it was made, and the destructor takes the sink out before the counter disappears.
struct Warnings {
  int count = 0;
  int sink;
  Warnings() {
    // The comparison is added as 0 or 1, so messages of other levels leave the count alone.
    sink = Log::addSink([this](LogLevel level, const std::string&) { count += level == LogLevel::Warning; });
  }
  ~Warnings() { Log::removeSink(sink); }
};

// Sets an environment variable (or unsets it, for nullptr) until the end of the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string at once, because the pointer from getenv may stop being valid when the
    // variable is set. A variable that was set but empty is kept apart from one that was not set,
    // and comes back as it was.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  // A copy would put the old value back a second time, perhaps in the middle of another scope.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object. The tests here pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Gives each test an empty folder of its own under the system's temporary folder.
class CacheFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    root = fs::temp_directory_path() / ("slime-cache-test-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(root);
  }
  void TearDown() override {
    // The shared and baked folders are settings of the whole process. They go back to their usual
    // places before the test folder is deleted, so that later tests do not use a folder that is
    // gone.
    DiskCache::setSharedFolder(DiskCache::defaultFolder());
    DiskCache::setBakedFolder(fs::path(SLIME_BINARY_DIR) / "baked-pictures");
    fs::remove_all(root);
  }
  static std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }
  // Meant for a folder that holds exactly one entry; with several, whichever is listed last is
  // returned. An empty folder gives an empty path, and a missing one throws.
  static fs::path onlyEntry(const fs::path& kindFolder) {
    fs::path found;
    for (const auto& e : fs::directory_iterator(kindFolder)) found = e.path();
    return found;
  }
  fs::path root;
};

}  // namespace

TEST_F(CacheFolder, EntriesRoundTripAndAMissingFolderIsMadeOnFirstStore) {
  Warnings warnings;
  DiskCache cache(root / "not" / "yet" / "there");
  // Asking before anything was stored is an ordinary miss and must not warn, though the folder
  // does not exist yet.
  EXPECT_FALSE(cache.load("things", 7));
  cache.store("things", 7, bytes("seven"));
  cache.store("things", 8, bytes(""));
  EXPECT_EQ(cache.load("things", 7), bytes("seven"));
  // An entry with an empty payload is still a hit: load returns an empty list here, not the
  // missing value that stands for a miss.
  EXPECT_EQ(cache.load("things", 8), bytes(""));
  EXPECT_FALSE(cache.load("other", 7)) << "kinds do not share entries";
  EXPECT_EQ(warnings.count, 0);
}

TEST(CacheFolderChoice, XdgCacheHomeFirstThenHomeElseNoCache) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/x/cache", "/h", "/x/cache/slime"},
      {nullptr, "/h", "/h/.cache/slime"},
      {"", "/h", "/h/.cache/slime"},  // set but empty counts as not set
      {"/x/cache", nullptr, "/x/cache/slime"},
      {nullptr, nullptr, ""},  // nowhere to keep it: the game runs without a cache
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("XDG_CACHE_HOME=") + (c.xdg ? c.xdg : "(unset)") + " HOME=" + (c.home ? c.home : "(unset)"));
    // Both variables are restored at the end of each round, so one case cannot influence the next.
    ScopedEnv xdg("XDG_CACHE_HOME", c.xdg), home("HOME", c.home);
    EXPECT_EQ(DiskCache::defaultFolder(), fs::path(c.folder));
  }
}

TEST_F(CacheFolder, TheGameKeepsItsCacheWhereXdgCacheHomeSays) {
  const fs::path xdgFolder = root / "xdg", homeFolder = root / "home";
  {
    // Both variables point into the test folder, so wherever the game puts its cache, it can be
    // found below. They are reset as soon as the run is over.
    ScopedEnv xdg("XDG_CACHE_HOME", xdgFolder.c_str()), home("HOME", homeFolder.c_str());
    const auto run = testing_support::runGame({}, "frames 3\n");
    ASSERT_EQ(run.status, 0) << run.stderrText;
  }
  size_t entries = 0;
  // Iterating a missing folder would throw. With this check a missing cache shows up as zero
  // entries and its own message.
  if (fs::exists(xdgFolder / "slime"))
    for (const auto& e : fs::recursive_directory_iterator(xdgFolder / "slime")) entries += e.is_regular_file();
  EXPECT_GT(entries, 0u) << "nothing was cached under XDG_CACHE_HOME";
  EXPECT_FALSE(fs::exists(homeFolder / ".cache" / "slime")) << "the cache went under HOME instead";
}

// Also holds the baked picture list to the menu's pictures: when this fails after a change of
// sprites or scenes, run scripts/record-picture-sizes and commit the list it writes.
TEST_F(CacheFolder, AFirstLaunchDrawsNoPictureTheBuildBaked) {
  const fs::path xdgFolder = root / "xdg", listed = root / "pictures.txt";
  {
    // An empty cache folder makes this a first launch: whatever the baked pictures do not cover
    // has to be drawn and leaves a trace there.
    ScopedEnv xdg("XDG_CACHE_HOME", xdgFolder.c_str());
    const auto run = testing_support::runGame(
        {"--draw-every-frame", "--scene", "MainMenuSlim", "--list-pictures", listed.string()}, "frames 3\n");
    ASSERT_EQ(run.status, 0) << run.stderrText;
  }
  std::ifstream list(listed);
  std::string path;
  int width = 0, height = 0, pictures = 0;
  // Each entry is a path, a width and a height separated by white space, so a path containing a
  // space would end the reading early.
  while (list >> path >> width >> height) {
    SCOPED_TRACE(path);
    EXPECT_EQ(fs::path(path).extension(), ".svg");
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    ++pictures;
  }
  EXPECT_GT(pictures, 0) << "the menu's pictures were not listed";
  // Pictures drawn at run time are stored in this folder, so its absence shows that each one was
  // found ready made.
  EXPECT_FALSE(fs::exists(xdgFolder / "slime" / "svg-pixels")) << "a picture was drawn at run time instead of baked";
}

// Each kind of damage is tried with both ways of reading. The first read must fail, warn and
// delete the file. The second is then a plain miss without a warning, and storing again makes the
// entry usable, so one warning is left in total.
TEST_F(CacheFolder, DamagedEntriesAreIgnoredWithOneWarningAndRemoved) {
  struct Case {
    const char* what;
    void (*damage)(const fs::path& entry);
  };
  const Case cases[] = {
      {"cut short", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 3); }},
      {"cut inside the header", [](const fs::path& p) { fs::resize_file(p, 10); }},
      {"empty", [](const fs::path& p) { fs::resize_file(p, 0); }},
      {"one payload byte changed",
       [](const fs::path& p) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         // Overwrites the second last byte, the "n" of "one". The file keeps its length, so
         // checking sizes alone would not notice.
         f.seekp(-2, std::ios::end);
         f.put('X');
       }},
      {"bytes added after the payload", [](const fs::path& p) { std::ofstream(p, std::ios::app | std::ios::binary) << "more"; }},
      {"not an entry at all", [](const fs::path& p) { std::ofstream(p, std::ios::trunc) << "hello, this is not a cache entry"; }},
  };
  const std::vector<uint8_t> payload = bytes("the payload of one");
  for (const Case& c : cases)
    for (const bool inPlace : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (inPlace ? ", read in place" : ""));
      // Starts each case from an empty folder, so the single entry found below is the one just
      // stored.
      fs::remove_all(root / "c");
      Warnings warnings;
      DiskCache cache(root / "c");
      // Has exactly the payload's size, because reading in place treats an entry of another size
      // as stale.
      std::vector<uint8_t> into(payload.size());
      auto read = [&] { return inPlace ? cache.loadInto("k", 1, into) : cache.load("k", 1).has_value(); };
      cache.store("k", 1, payload);
      const fs::path entry = onlyEntry(root / "c" / "k");
      c.damage(entry);
      EXPECT_FALSE(read());
      EXPECT_FALSE(fs::exists(entry));
      EXPECT_FALSE(read());
      cache.store("k", 1, payload);
      EXPECT_TRUE(read());
      EXPECT_EQ(cache.load("k", 1), payload);
      if (inPlace) {
        // Filled by the last read above, which succeeded. With the other way of reading it is left
        // untouched, hence the condition.
        EXPECT_EQ(into, payload);
      }
      EXPECT_EQ(warnings.count, 1);
    }
}

// The stored text is 12 bytes long. A reader with room for 11 must get nothing, not a shortened
// payload, and the entry is dropped as if damaged. Stored again, it fits a buffer of 12.
TEST_F(CacheFolder, AnEntryOfAnotherSizeIsStaleForAReaderThatKnowsTheSize) {
  Warnings warnings;
  DiskCache cache(root);
  cache.store("k", 1, bytes("twelve bytes"));
  std::vector<uint8_t> shorter(11), exact(12);
  EXPECT_FALSE(cache.loadInto("k", 1, shorter));
  EXPECT_FALSE(cache.load("k", 1)) << "the stale entry is removed";
  EXPECT_EQ(warnings.count, 1);
  cache.store("k", 1, bytes("twelve bytes"));
  EXPECT_TRUE(cache.loadInto("k", 1, exact));
  EXPECT_EQ(exact, bytes("twelve bytes"));
  EXPECT_EQ(warnings.count, 1);
}

TEST_F(CacheFolder, AnEntryFiledUnderAnotherKeyIsStale) {
  Warnings warnings;
  DiskCache cache(root);
  cache.store("k", 1, bytes("one"));
  cache.store("k", 2, bytes("two"));
  // The copied file is whole and both payloads are three bytes long, so neither damage nor length
  // gives it away. The file name is the key in 16 digits, and the entry itself has to reveal that
  // it belongs to another key.
  fs::copy_file(root / "k" / "0000000000000001.bin", root / "k" / "0000000000000002.bin",
                fs::copy_options::overwrite_existing);
  EXPECT_EQ(cache.load("k", 1), bytes("one"));
  EXPECT_FALSE(cache.load("k", 2)) << "key 1's payload must never answer for key 2";
  EXPECT_EQ(warnings.count, 1);
}

TEST_F(CacheFolder, AnUnwritableFolderWarnsOnceAndNeverFails) {
  std::ofstream(root / "a-file") << "x";
  Warnings warnings;
  // The path leads through a regular file, so creating the folder fails whatever rights the user
  // has. Removing write permission would not stop a superuser.
  DiskCache cache(root / "a-file" / "cache");  // a folder that can never be made
  cache.store("k", 1, bytes("one"));
  cache.store("k", 2, bytes("two"));
  EXPECT_FALSE(cache.load("k", 1));
  // Two failed stores and a failed load share a single warning, so a game that stores many things
  // does not flood the log.
  EXPECT_EQ(warnings.count, 1);
}

TEST_F(CacheFolder, AReadOnlyCacheNeverWritesNorRemovesAndWarnsOnceAboutABadEntry) {
  DiskCache writer(root / "c");
  writer.store("k", 1, bytes("one"));
  writer.store("k", 2, bytes("two"));
  const fs::path two = root / "c" / "k" / "0000000000000002.bin";
  // One byte short, which a cache with write access would answer by deleting the file.
  fs::resize_file(two, fs::file_size(two) - 1);
  fs::create_directories(root / "c" / "k" / "0000000000000003.bin");  // there, but no entry to read

  Warnings warnings;
  DiskCache reader(root / "c", DiskCache::Access::ReadOnly);
  EXPECT_EQ(reader.load("k", 1), bytes("one"));
  for (const uint64_t bad : {2, 3}) {
    SCOPED_TRACE(bad);
    // Four failed reads of two bad entries, one cut short and one a folder, add up to one warning
    // for this cache.
    EXPECT_FALSE(reader.load("k", bad));
    EXPECT_FALSE(reader.load("k", bad)) << "a bad entry stays bad: it is not made afresh here";
  }
  EXPECT_TRUE(fs::exists(two)) << "a read-only cache keeps what it cannot use";
  reader.store("k", 4, bytes("four"));
  EXPECT_FALSE(fs::exists(root / "c" / "k" / "0000000000000004.bin"));
  EXPECT_EQ(warnings.count, 1);

  // A separate cache object, which gives its own warning: one from the reader above and one from
  // here make two.
  DiskCache missing(root / "never-made", DiskCache::Access::ReadOnly);
  EXPECT_FALSE(missing.load("k", 1));
  EXPECT_FALSE(missing.load("k", 2));
  EXPECT_EQ(warnings.count, 2) << "a missing read-only folder is said once";
}

TEST_F(CacheFolder, CachedPicturesAreTheRasterisersOwnPixels) {
  const fs::path svg = root / "dot.svg";
  auto writeDot = [&](const char* colour) {
    // Rewrites the same path, so a later call changes the contents but not the name. The partly
    // transparent ellipse leaves clear pixels around it, which gives the colour bleeding something
    // to work on.
    std::ofstream(svg, std::ios::trunc) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20">)"
                                        << R"(<ellipse cx="15" cy="10" rx="13" ry="8" fill=")" << colour
                                        << R"(" fill-opacity="0.6"/></svg>)";
  };
  writeDot("#3080ff");
  Warnings warnings;
  DiskCache cache(root / "cache");
  RenderStatus status;
  auto rasterizedAndBled = [&] {
    Image image = SvgRasterizer::rasterize(svg.string(), 60, 40, status);
    image.bleedColourIntoTransparent();
    return image;
  };
  // The reference is drawn without any cache, so the comparisons below do not test the cache
  // against itself.
  const Image fresh = rasterizedAndBled();
  ASSERT_TRUE(status.ok);
  auto sameImage = [](const Image& a, const Image& b) {
    // Sizes come first, because comparing bytes is only valid when both pictures hold the same
    // number, four for each pixel.
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.bytes(), a.bytes() + static_cast<size_t>(a.width()) * a.height() * 4, b.bytes());
  };
  // The first call finds nothing, draws and stores. The second finds the stored entry, and both
  // have to match the reference.
  const Image first = SvgPictureCache::rasterizeBled(svg.string(), 60, 40, status, cache);
  const Image second = SvgPictureCache::rasterizeBled(svg.string(), 60, 40, status, cache);
  EXPECT_TRUE(sameImage(first, fresh));
  EXPECT_TRUE(sameImage(second, fresh));
  int w = 0, h = 0;
  // The size is asked for twice, so that the answer is checked both when it is worked out and when
  // it comes from the cache.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(SvgPictureCache::intrinsicSize(svg.string(), w, h, cache));
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 20);
  }

  // A damaged picture entry is drawn again, to the same pixels.
  std::fstream(onlyEntry(root / "cache" / "svg-pixels"), std::ios::in | std::ios::out | std::ios::binary).seekp(40).put('\x7f');
  EXPECT_TRUE(sameImage(SvgPictureCache::rasterizeBled(svg.string(), 60, 40, status, cache), fresh));
  EXPECT_EQ(warnings.count, 1);

  // A changed file is a different picture, never the old one from the cache.
  writeDot("#ff2010");
  const Image changed = SvgPictureCache::rasterizeBled(svg.string(), 60, 40, status, cache);
  EXPECT_TRUE(sameImage(changed, rasterizedAndBled()));
  // Shows that the new colour really makes a different picture. Without that, the check above
  // could pass on the old pixels.
  EXPECT_FALSE(sameImage(changed, fresh));
}

TEST_F(CacheFolder, DetailLevelsFromTheCacheEqualBuiltOnes) {
  // The detail level cache is not handed a folder here, so the shared one is redirected into the
  // test folder.
  DiskCache::setSharedFolder(root / "cache");
  const MeshData ball = makeIcosphere(4, 1.0f);
  DetailLevelCache firstRun;
  const auto built = firstRun.levelsFor(ball.positions, ball.indices);
  // With a single level the comparisons below would say little about how a list of levels is
  // stored.
  ASSERT_GT(built->size(), 1u);
  // Edge lengths are compared exactly, since a stored number should come back with the same bits.
  auto sameLevels = [&](const std::vector<DetailLevel>& levels) {
    if (levels.size() != built->size()) return false;
    for (size_t i = 0; i < levels.size(); ++i)
      if (levels[i].indices != (*built)[i].indices || levels[i].meanEdgeLength != (*built)[i].meanEdgeLength) return false;
    return true;
  };
  // A new object stands for a later launch, so nothing kept in the memory of the first one can
  // answer.
  DetailLevelCache laterRun;
  EXPECT_TRUE(sameLevels(*laterRun.levelsFor(ball.positions, ball.indices)));

  // A damaged entry is built again, to the same levels.
  Warnings warnings;
  std::fstream(onlyEntry(root / "cache" / "detail-levels"), std::ios::in | std::ios::out | std::ios::binary)
      .seekp(-5, std::ios::end)
      .put('\x55');
  DetailLevelCache damagedRun;
  EXPECT_TRUE(sameLevels(*damagedRun.levelsFor(ball.positions, ball.indices)));
  EXPECT_EQ(warnings.count, 1);
}

TEST_F(CacheFolder, CachedSoundsAreTheResamplersOwnSamplesInSixteenBits) {
  DiskCache::setSharedFolder(root / "cache");
  std::vector<float> samples;
  // The 2000 values are written as two interleaved channels, which makes 1000 frames of sound.
  for (int i = 0; i < 2000; ++i) samples.push_back(0.5f * std::sin(i * 0.05f));
  const fs::path wav = root / "tone.wav";
  writeWavFile(wav, WavData{22050, 2, samples});
  auto resampled = [&](int rate) {
    std::vector<int16_t> steps;
    // Reads the file back instead of using the list above, so that any rounding done by the file
    // format is on both sides of the comparison.
    for (float s : resampleInterleaved(readWavFile(wav).samples, 2, 22050, rate)) steps.push_back(toPcm16(s));
    return steps;
  };
  const std::vector<int16_t> fresh = resampled(48000);
  Warnings warnings;
  // The first round has to resample and store, the second can read what was stored, and both must
  // give the same 16-bit steps.
  for (int run = 0; run < 2; ++run) {
    const AudioClip clip = AudioClip::loadWav(wav, 48000);
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_EQ(clip.samples(), fresh) << "run " << run;
  }
  std::fstream(onlyEntry(root / "cache" / "sound-pcm16"), std::ios::in | std::ios::out | std::ios::binary).seekp(-3, std::ios::end).put('\x11');
  EXPECT_EQ(AudioClip::loadWav(wav, 48000).samples(), fresh);
  EXPECT_EQ(warnings.count, 1);
  // Another output rate is another entry, never the first one's samples.
  EXPECT_EQ(AudioClip::loadWav(wav, 44100).samples(), resampled(44100));
}

// Two folders take part: the baked one, filled as a build would do it, and the player's own.
// Lookups go to the baked folder first, and only what it cannot supply is drawn and stored in the
// player's.
TEST_F(CacheFolder, BakedPicturesAreReadFirstAndADamagedOneIsDrawnAfresh) {
  const fs::path svg = root / "star.svg";
  std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24">)"
                     << R"(<path d="M12 2 L15 9 L22 9 L16 14 L18 22 L12 17 L6 22 L8 14 L2 9 L9 9 Z" fill="#ffb020"/></svg>)";
  RenderStatus status;
  Image fresh = SvgRasterizer::rasterize(svg.string(), 48, 48, status);
  ASSERT_TRUE(status.ok);
  fresh.bleedColourIntoTransparent();
  auto samePixels = [&](const Image& image) {
    return image.width() == 48 && image.height() == 48 && std::equal(fresh.bytes(), fresh.bytes() + 48 * 48 * 4, image.bytes());
  };
  {
    // Passing a cache explicitly writes into that folder. The calls further down pass none and so
    // use the baked and shared folders set below.
    DiskCache bake(root / "baked");  // as the build does
    SvgPictureCache::rasterizeBled(svg.string(), 48, 48, status, bake);
    int w = 0, h = 0;
    // The size is baked along with the pixels. Otherwise asking for it below would create an entry
    // in the player's folder.
    ASSERT_TRUE(SvgPictureCache::intrinsicSize(svg.string(), w, h, bake));
  }
  DiskCache::setBakedFolder(root / "baked");
  DiskCache::setSharedFolder(root / "player");
  Warnings warnings;
  EXPECT_TRUE(samePixels(SvgPictureCache::rasterizeBled(svg.string(), 48, 48, status)));
  int w = 0, h = 0;
  ASSERT_TRUE(SvgPictureCache::intrinsicSize(svg.string(), w, h));
  EXPECT_EQ(w, 24);
  EXPECT_FALSE(fs::exists(root / "player")) << "a baked picture or size is not kept twice";

  const fs::path baked = onlyEntry(root / "baked" / "svg-pixels");
  std::fstream(baked, std::ios::in | std::ios::out | std::ios::binary).seekp(-7, std::ios::end).put('\x42');
  // The first round meets the damaged file, warns and draws the picture. The second must also give
  // the right pixels, and without another warning.
  for (int run = 0; run < 2; ++run) EXPECT_TRUE(samePixels(SvgPictureCache::rasterizeBled(svg.string(), 48, 48, status))) << run;
  EXPECT_TRUE(fs::exists(baked)) << "the build's folder is never changed by the game";
  EXPECT_TRUE(fs::exists(root / "player" / "svg-pixels")) << "drawn afresh, the picture is kept in the player's cache";
  EXPECT_EQ(warnings.count, 1);
  // Another size is a miss, drawn to the rasteriser's own pixels.
  Image larger = SvgRasterizer::rasterize(svg.string(), 96, 96, status);
  larger.bleedColourIntoTransparent();
  // Only the 48 by 48 picture was stored, so an answer from either folder would have the wrong
  // size.
  const Image asked = SvgPictureCache::rasterizeBled(svg.string(), 96, 96, status);
  EXPECT_TRUE(std::equal(larger.bytes(), larger.bytes() + 96 * 96 * 4, asked.bytes()));
}

}  // namespace platform::cache_tests
