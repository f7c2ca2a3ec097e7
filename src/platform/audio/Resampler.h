#pragma once
// Sample-rate conversion done once, when a sound is loaded, so the mixer runs every clip at its own rate.

#include <span>
#include <vector>

namespace platform {

// Converts interleaved samples between rates with 4-point Hermite interpolation. Meant for raising
// the rate of our soft, band-limited sounds; a large drop in rate would need a low-pass first.
std::vector<float> resampleInterleaved(std::span<const float> samples, int channels, int fromRate, int toRate);

}  // namespace platform
