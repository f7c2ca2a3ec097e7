#pragma once
// The frame step of the animation and tween tests: exact in binary, so times add up exactly.

namespace testing_support {

inline constexpr double kDt = 0.125;

}  // namespace testing_support
