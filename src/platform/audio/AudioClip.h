#pragma once
// A sound held in memory, ready to mix: interleaved 16-bit samples at a known rate, as the files
// hold them (half the memory of floats; the mixer turns each into a float as it adds it).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
 public:
  AudioClip() = default;
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
  // Samples in [-1, 1), each kept to the nearest of a file's 16-bit steps.
  AudioClip(std::string name, int sampleRate, int channels, const std::vector<float>& samples);

  // Loads a 16-bit PCM WAV file and converts it to `outputRate`. The clip is named after the file
  // without its extension ("Slime Punch.wav" is "Slime Punch"). Throws WavError naming the path
  // and the reason when the file is missing or malformed.
  static AudioClip loadWav(const std::filesystem::path& path, int outputRate);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  const std::vector<std::int16_t>& samples() const { return samples_; }
  std::size_t frameCount() const { return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0; }
  double lengthSeconds() const { return sampleRate_ > 0 ? static_cast<double>(frameCount()) / sampleRate_ : 0.0; }

 private:
  std::string name_;
  int sampleRate_ = 0;
  int channels_ = 0;
  std::vector<std::int16_t> samples_;
};

}  // namespace platform
