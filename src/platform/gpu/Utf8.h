#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// Appends the code points of `text` to `out`; malformed bytes become U+FFFD.
void decodeUtf8(std::string_view text, std::vector<uint32_t>& out);

}  // namespace platform
