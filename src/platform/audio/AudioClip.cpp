#include "platform/audio/AudioClip.h"

#include <stdexcept>
#include <utility>

#include "platform/audio/Resampler.h"
#include "platform/audio/WavCodec.h"

namespace platform {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
  if (sampleRate_ <= 0 || channels_ <= 0 || samples_.size() % static_cast<std::size_t>(channels_) != 0) {
    throw std::invalid_argument("audio clip '" + name_ + "': inconsistent rate, channels or sample count");
  }
}

AudioClip AudioClip::loadWav(const std::filesystem::path& path, int outputRate) {
  WavData wav = readWavFile(path);
  std::vector<float> samples = resampleInterleaved(wav.samples, wav.channels, wav.sampleRate, outputRate);
  return AudioClip(path.stem().string(), outputRate, wav.channels, std::move(samples));
}

}  // namespace platform
