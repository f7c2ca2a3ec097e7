#pragma once
// Small handles that draw items carry instead of GL names, so draw lists stay plain data.

#include <cstdint>

namespace platform {

// A texture owned by the device's TextureLibrary. The default (0) is "no texture": a plain white
// texel, so the item shows its colour alone.
struct TextureId {
  uint32_t value = 0;
  constexpr bool valid() const { return value != 0; }
  constexpr bool operator==(const TextureId&) const = default;
};

// A font loaded into the device's FontLibrary; the default (0) is the game's standard font.
struct FontId {
  uint32_t value = 0;
  constexpr bool operator==(const FontId&) const = default;
};

// x, y: lower-left corner; in UV space (0..1) or in pixels, as the field says.
struct DrawRect {
  float x = 0, y = 0, width = 1, height = 1;
  constexpr bool operator==(const DrawRect&) const = default;
};

}  // namespace platform
