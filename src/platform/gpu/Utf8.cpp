/*
 * Decodes UTF-8 one sequence at a time, checking the length before reading on.
 */
#include "platform/gpu/Utf8.h"

namespace platform {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Gives 0 for bytes that cannot start a sequence, such as 0x80 to 0xBF.
int sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

void decodeUtf8(std::string_view text, std::vector<uint32_t>& out) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = sequenceLength(lead);
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    uint32_t cp = length == 1 ? lead : (lead & (0x7Fu >> length));
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (next & 0x3Fu);
    }
    out.push_back(valid ? cp : kReplacement);
    // After a bad sequence only the lead is skipped, so C2 41 gives U+FFFD and then "A".
    i += valid ? static_cast<size_t>(length) : 1;
  }
}

}  // namespace platform
