/*
 * Keeps computed results as one file per entry, a fixed header followed by the payload, under a
 * folder per kind and a name made from the key. Reading goes through one routine that checks the
 * header, lets the caller supply the destination, then verifies length and hash; load and loadInto
 * differ only in that destination. Storing writes a temporary file and renames it into place. Two
 * process-wide instances, one writable and one read-only, are created on first use or replaced by
 * their setters.
 */
#include "platform/cache/DiskCache.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "platform/log/Log.h"

namespace platform {

namespace {

constexpr std::array<char, 8> kMagic{'S', 'L', 'I', 'M', 'E', 'C', '0', '1'};

// Written and read as raw memory: four 8-byte members, 32 bytes without padding, in the machine's
// own byte order. Reordering or resizing the members changes the file format.
struct Header {
  std::array<char, 8> magic;
  uint64_t key;
  uint64_t payloadSize;
  uint64_t payloadHash;
};

// The result depends on the order of the words, because each step rotates and multiplies what came
// before. Changing any constant changes the payload hashes, so existing entries would fail their
// check.
uint64_t mix(uint64_t h, uint64_t w) {
  h ^= w * 0xBF58476D1CE4E5B9ull;
  h = (h << 27) | (h >> 37);
  return h * 0x94D049BB133111EBull + 0x9E3779B97F4A7C15ull;
}

uint64_t payloadHash(std::span<const uint8_t> payload) { return DiskCache::Hasher().add(payload).value(); }

std::unique_ptr<DiskCache>& sharedCache() {
  static std::unique_ptr<DiskCache> cache;
  return cache;
}

std::unique_ptr<DiskCache>& bakedCache() {
  static std::unique_ptr<DiskCache> cache;
  return cache;
}

}  // namespace

DiskCache::Hasher& DiskCache::Hasher::add(std::span<const uint8_t> bytes) {
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    h_ = mix(h_, w);
  }
  uint64_t tail = 0;
  if (i < bytes.size()) std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
  // Mixed in even when no bytes are left over, with the low 8 bits of the length in the top byte:
  // 11 bytes give one full word, then a tail of 3 bytes marked 11. This keeps trailing zeros and
  // the boundaries between successive adds significant, so "ab" then "c" differs from "a" then
  // "bc".
  h_ = mix(h_, tail ^ (static_cast<uint64_t>(bytes.size()) << 56));
  return *this;
}

DiskCache::Hasher& DiskCache::Hasher::add(uint64_t value) {
  h_ = mix(h_, value);
  return *this;
}

DiskCache::Hasher& DiskCache::Hasher::add(std::string_view text) {
  return add(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Finishes on a copy of the state, so more data can be added after asking for the value.
uint64_t DiskCache::Hasher::value() const { return mix(h_, 0x2545F4914F6CDD1Dull); }

DiskCache::DiskCache(std::filesystem::path folder, Access access) : folder_(std::move(folder)), access_(access) {}

// A variable that is set but empty counts as unset. The empty path returned at the end turns the
// cache off: read and store give up on it at once, without a warning.
std::filesystem::path DiskCache::defaultFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg) return std::filesystem::path(xdg) / "slime";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".cache" / "slime";
  return {};
}

DiskCache& DiskCache::shared() {
  if (!sharedCache()) sharedCache() = std::make_unique<DiskCache>(defaultFolder());
  return *sharedCache();
}

// Destroys the previous instance, so references obtained earlier from shared() must not be used
// after this.
void DiskCache::setSharedFolder(std::filesystem::path folder) { sharedCache() = std::make_unique<DiskCache>(std::move(folder)); }

DiskCache& DiskCache::baked() {
  if (!bakedCache()) setBakedFolder(std::filesystem::path(SLIME_BINARY_DIR) / "baked-pictures");
  return *bakedCache();
}

void DiskCache::setBakedFolder(std::filesystem::path folder) {
  bakedCache() = std::make_unique<DiskCache>(std::move(folder), Access::ReadOnly);
}

std::filesystem::path DiskCache::entryPath(std::string_view kind, uint64_t key) const {
  char name[32];
  // Sixteen padded hex digits, so key 255 becomes 00000000000000ff.bin; that is 20 characters plus
  // the terminator, within the 32 of the buffer.
  std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
  return folder_ / std::string(kind) / name;
}

void DiskCache::warnOnce(const std::string& what) {
  if (warned_) return;
  warned_ = true;
  Log::warning("cache " + folder_.string() + ": " + what + "; rebuilding what it held");
}

template <typename Place>
bool DiskCache::read(std::string_view kind, uint64_t key, Place place) {
  // Once a read-only folder has been found missing, later reads stop here without touching the
  // disk.
  if (folder_.empty() || missing_) return false;
  if (access_ == Access::ReadOnly && !checked_) {
    // A read-only folder is made by the build: without it every entry is a miss, said once.
    checked_ = true;
    std::error_code ec;
    missing_ = !std::filesystem::is_directory(folder_, ec);
    if (missing_) {
      warnOnce("the folder is missing");
      return false;
    }
  }
  const std::filesystem::path path = entryPath(kind, key);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) warnOnce("entry " + path.filename().string() + " cannot be read");
    return false;  // otherwise not made yet: an ordinary miss
  }
  Header header{};
  const bool headerRead = static_cast<bool>(in.read(reinterpret_cast<char*>(&header), sizeof header));
  // The size is limited to below 2 GiB before `place` sees it, so a damaged header cannot make
  // load ask for an absurd amount of memory.
  const bool plausible = headerRead && header.magic == kMagic && header.key == key && header.payloadSize < (1ull << 31);
  const std::optional<std::span<uint8_t>> into =
      plausible ? place(static_cast<size_t>(header.payloadSize)) : std::optional<std::span<uint8_t>>();
  if (into) in.read(reinterpret_cast<char*>(into->data()), static_cast<std::streamsize>(into->size()));
  // Reaching the end exactly is required: a short file fails the read, and a longer one still has
  // a byte to peek at.
  const bool complete = into && in && in.peek() == std::char_traits<char>::eof();
  // The order matters: when `complete` is false, `into` may be empty and must not be dereferenced.
  if (!complete || payloadHash(*into) != header.payloadHash) {
    warnOnce("entry " + path.filename().string() + " is damaged or stale");
    std::error_code ec;
    // Removing the entry lets the next run see an ordinary miss instead of warning about the same
    // file again.
    if (access_ == Access::ReadWrite) std::filesystem::remove(path, ec);
    return false;
  }
  return true;
}

std::optional<std::vector<uint8_t>> DiskCache::load(std::string_view kind, uint64_t key) {
  std::vector<uint8_t> payload;
  const bool read = this->read(kind, key, [&](size_t size) {
    payload.resize(size);
    return std::optional<std::span<uint8_t>>(payload);
  });
  if (!read) return std::nullopt;
  return payload;
}

bool DiskCache::loadInto(std::string_view kind, uint64_t key, std::span<uint8_t> out) {
  return read(kind, key, [&](size_t size) {
    // Refusing the size makes read() treat the entry as stale, so in a writable cache it is warned
    // about and deleted, not just skipped.
    return size == out.size() ? std::optional<std::span<uint8_t>>(out) : std::nullopt;
  });
}

void DiskCache::store(std::string_view kind, uint64_t key, std::span<const uint8_t> payload) {
  if (folder_.empty() || access_ == Access::ReadOnly) return;
  const std::filesystem::path path = entryPath(kind, key);
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // Written beside the entry and renamed over it, so a reader never sees half an entry even
  // when two runs make the same one at once.
  static unsigned counter = 0;
  // The process id separates concurrent runs and the counter separates stores within one run, as
  // in name.bin.4321.1. Using the entry's own folder keeps the rename inside one file system.
  const std::filesystem::path temporary =
      path.parent_path() / (path.filename().string() + "." + std::to_string(::getpid()) + "." + std::to_string(++counter));
  const Header header{kMagic, key, payload.size(), payloadHash(payload)};
  {
    // The enclosing block closes the stream, and so flushes it, before the rename below makes the
    // file visible as an entry.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, ec);
      warnOnce("cannot write there");
      return;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    // The temporary name is not reused, so a file left behind here would stay in the folder.
    std::filesystem::remove(temporary, ec);
    warnOnce("cannot write there");
  }
}

}  // namespace platform
