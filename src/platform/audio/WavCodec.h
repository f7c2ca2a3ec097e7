#pragma once
// Reading and writing 16-bit PCM WAV files. Samples are handled as interleaved floats in [-1, 1).
// Shared by the game (loading its sounds) and the build-time sound generator (writing them).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A file that cannot be read or is not a WAV we understand. The message names the source and the reason.
class WavError : public std::runtime_error {
 public:
  WavError(std::string_view source, std::string_view reason);
};

struct WavData {
  int sampleRate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved, channels values per frame

  std::size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// `source` only names the data in error messages (usually the path it came from).
WavData decodeWav(std::span<const std::byte> bytes, std::string_view source);
std::vector<std::byte> encodeWav(const WavData& wav);

// One sample as a file holds it and back; fromPcm16(toPcm16(x)) is x for every x a file gave.
std::int16_t toPcm16(float sample);
inline float fromPcm16(std::int16_t sample) { return static_cast<float>(sample) / 32768.0f; }

WavData readWavFile(const std::filesystem::path& path);
void writeWavFile(const std::filesystem::path& path, const WavData& wav);

}  // namespace platform
