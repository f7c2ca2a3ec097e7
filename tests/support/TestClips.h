#pragma once
// A quiet mono clip of a given length, made in code, for sound tests.

#include <memory>
#include <vector>

#include "platform/audio/AudioLibrary.h"

namespace testing_support {

inline platform::AudioClipRef clipOf(const char* name, double seconds) {
  constexpr int rate = 1000;
  return std::make_shared<const platform::AudioClip>(name, rate, 1,
                                                     std::vector<float>(static_cast<size_t>(seconds * rate), 0.1f));
}

}  // namespace testing_support
