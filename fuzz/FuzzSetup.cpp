/*
 * Silences the engine for fuzzing and cuts one input into named sections, so a single byte string
 * can carry several documents.
 */
#include "FuzzSetup.h"

#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"

namespace fuzz {

void quietGame() {
  platform::Log::setConsole(false, false);
  platform::AudioSystem::setDeviceWanted(false);
  platform::Store::open(":memory:");
}

std::vector<std::pair<std::string, std::string>> splitSections(const std::string& text) {
  static const std::string kMark = "\n--- ";
  std::vector<std::pair<std::string, std::string>> out;
  size_t at = text.find(kMark);
  // Without a mark, at is npos and this takes the whole text, so callers can rely on entry 0
  // existing.
  out.push_back({"", text.substr(0, at)});
  while (at != std::string::npos) {
    size_t nameEnd = text.find('\n', at + kMark.size());
    // A last mark with no newline after its name is dropped.
    if (nameEnd == std::string::npos) break;
    std::string name = text.substr(at + kMark.size(), nameEnd - at - kMark.size());
    size_t next = text.find(kMark, nameEnd);
    out.push_back({name, text.substr(nameEnd + 1, next == std::string::npos ? std::string::npos : next - nameEnd - 1)});
    at = next;
  }
  return out;
}

}  // namespace fuzz
