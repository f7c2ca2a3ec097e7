#pragma once
// Names one play of a clip on the mixer. An id outlives its voice harmlessly: once the slot is reused
// the generation no longer matches, and operations on the old id do nothing.

#include <cstdint>

namespace platform {

struct VoiceId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0: no voice

  bool valid() const { return generation != 0; }
  bool operator==(const VoiceId&) const = default;
};

}  // namespace platform
