#pragma once
// Results worth keeping between runs (rasterised pictures, mesh detail levels, resampled
// sounds), one file per entry under $XDG_CACHE_HOME/slime (or ~/.cache/slime). An entry is
// named by a key the caller makes from everything the result depends on (the source's content
// and size, the parameters), so a changed source simply misses. A folder that is missing or
// unwritable, or an entry that is truncated, corrupt or made for another key, is ignored with
// one warning for the run and rebuilt by the caller; nothing read from here is trusted before
// its checks pass.
//
// The build bakes the pictures the game draws into a read-only folder of the same entries
// (DiskCache::baked()), read before the user's cache, so a first launch need not draw them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DiskCache {
 public:
  enum class Access { ReadWrite, ReadOnly };
  // A read-only cache never writes nor removes: a damaged entry there is only warned about and missed.
  explicit DiskCache(std::filesystem::path folder, Access access = Access::ReadWrite);

  // $XDG_CACHE_HOME/slime, else $HOME/.cache/slime; empty when neither is set.
  static std::filesystem::path defaultFolder();
  // The game's cache (the default folder unless a test points it elsewhere).
  static DiskCache& shared();
  static void setSharedFolder(std::filesystem::path folder);
  // The pictures baked by the build (read-only; build/baked-pictures unless a test points it elsewhere).
  static DiskCache& baked();
  static void setBakedFolder(std::filesystem::path folder);

  // The payload stored for key under kind, or nothing (a miss, or an entry that failed its checks).
  std::optional<std::vector<uint8_t>> load(std::string_view kind, uint64_t key);
  // As load, for a payload whose size the caller knows, read straight into `out` (a large picture
  // is then never held twice); an entry of another size is stale. False leaves `out` undefined.
  bool loadInto(std::string_view kind, uint64_t key, std::span<uint8_t> out);
  void store(std::string_view kind, uint64_t key, std::span<const uint8_t> payload);

  const std::filesystem::path& folder() const { return folder_; }
  bool warned() const { return warned_; }

  // A fast 64-bit hash over bytes, for keys and for checking payloads.
  class Hasher {
   public:
    Hasher& add(std::span<const uint8_t> bytes);
    Hasher& add(uint64_t value);
    Hasher& add(std::string_view text);
    uint64_t value() const;

   private:
    uint64_t h_ = 0x9E3779B97F4A7C15ull;
  };

 private:
  std::filesystem::path entryPath(std::string_view kind, uint64_t key) const;
  // Reads an entry's payload through `place` (given the size the header claims, it gives where the
  // bytes go, or nothing to refuse them) and checks it; warns and removes a damaged or stale entry.
  template <typename Place>
  bool read(std::string_view kind, uint64_t key, Place place);
  void warnOnce(const std::string& what);

  std::filesystem::path folder_;
  Access access_;
  bool warned_ = false;
  bool checked_ = false;  // whether a read-only folder was looked for
  bool missing_ = false;
};

}  // namespace platform
