#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/audio/Resampler.h"
#include "platform/audio/WavCodec.h"
#include "platform/cache/DiskCache.h"
#include "platform/cache/FileBytes.h"

namespace platform {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
  if (sampleRate_ <= 0 || channels_ <= 0 || samples_.size() % static_cast<std::size_t>(channels_) != 0) {
    throw std::invalid_argument("audio clip '" + name_ + "': inconsistent rate, channels or sample count");
  }
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, const std::vector<float>& samples)
    : AudioClip(std::move(name), sampleRate, channels, std::vector<std::int16_t>(samples.size())) {
  std::transform(samples.begin(), samples.end(), samples_.begin(), toPcm16);
}

namespace {

// "sound" held float samples: a new kind, so a player's older entries are never read, only made again.
constexpr std::string_view kKind = "sound-pcm16";

struct Resampled {
  int32_t channels = 0;
  std::vector<int16_t> samples;
};

std::vector<uint8_t> encode(const Resampled& r) {
  std::vector<uint8_t> out(sizeof r.channels + r.samples.size() * sizeof(int16_t));
  std::memcpy(out.data(), &r.channels, sizeof r.channels);
  if (!r.samples.empty()) std::memcpy(out.data() + sizeof r.channels, r.samples.data(), r.samples.size() * sizeof(int16_t));
  return out;
}

// Nothing unless the entry holds whole frames of a sensible channel count.
std::optional<Resampled> decode(const std::vector<uint8_t>& bytes) {
  Resampled r;
  if (bytes.size() < sizeof r.channels || (bytes.size() - sizeof r.channels) % sizeof(int16_t) != 0) return std::nullopt;
  std::memcpy(&r.channels, bytes.data(), sizeof r.channels);
  r.samples.resize((bytes.size() - sizeof r.channels) / sizeof(int16_t));
  if (!r.samples.empty()) std::memcpy(r.samples.data(), bytes.data() + sizeof r.channels, r.samples.size() * sizeof(int16_t));
  if (r.channels <= 0 || r.channels > 8 || r.samples.size() % static_cast<size_t>(r.channels) != 0) return std::nullopt;
  return r;
}

// The file's sound at the output rate: decoded and resampled once per file content and rate,
// then read back from the disk cache on later runs.
Resampled loadResampled(const std::filesystem::path& path, int outputRate) {
  std::error_code ec;
  std::string bytes;
  bool in = false;
  if (std::filesystem::is_regular_file(path, ec)) {
    if (auto read = readFileBytes(path)) {
      bytes = std::move(*read);
      in = true;
    }
  }
  const uint64_t key =
      DiskCache::Hasher().add(kKind).add(bytes).add(static_cast<uint64_t>(bytes.size())).add(static_cast<uint64_t>(outputRate)).value();
  DiskCache& cache = DiskCache::shared();
  if (in)
    if (auto stored = cache.load(kKind, key))
      if (auto resampled = decode(*stored)) return std::move(*resampled);
  WavData wav = readWavFile(path);  // says what is wrong with a file that cannot be used
  Resampled r{wav.channels, {}};
  {
    const std::vector<float> resampled = resampleInterleaved(wav.samples, wav.channels, wav.sampleRate, outputRate);
    wav.samples = {};
    r.samples.resize(resampled.size());
    std::transform(resampled.begin(), resampled.end(), r.samples.begin(), toPcm16);
  }
  if (in) cache.store(kKind, key, encode(r));
  return r;
}

}  // namespace

AudioClip AudioClip::loadWav(const std::filesystem::path& path, int outputRate) {
  Resampled r = loadResampled(path, outputRate);
  return AudioClip(path.stem().string(), outputRate, r.channels, std::move(r.samples));
}

}  // namespace platform
