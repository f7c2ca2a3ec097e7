#pragma once
// The few stb calls the renderer uses, behind our own names (stb itself stays private).

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::stb {

// RGBA8 pixels to be released with freeDecoded, or null with error set.
uint8_t* decodePng(const uint8_t* data, size_t size, int& width, int& height, std::string& error);
void freeDecoded(uint8_t* pixels);
bool encodePng(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace platform::stb
