/*
 * Hooks the object into the platform trace from construction to destruction and keeps a copy of
 * each line for later filtering.
 */
#include "TraceCapture.h"

#include <nlohmann/json.hpp>

#include "platform/trace/Trace.h"

namespace testing_support {

TraceCapture::TraceCapture() {
  platform::Trace::setListener(
      [](const nlohmann::json& line, void* self) { static_cast<TraceCapture*>(self)->lines_.push_back(line); }, this);
}

TraceCapture::~TraceCapture() { platform::Trace::setListener(nullptr, nullptr); }

std::vector<nlohmann::json> TraceCapture::of(const std::string& ev, const std::string& op) const {
  std::vector<nlohmann::json> out;
  // A line with no "ev" or "op" key reads as empty text here instead of throwing.
  for (const auto& line : lines_)
    if (line.value("ev", "") == ev && (op.empty() || line.value("op", "") == op)) out.push_back(line);
  return out;
}

}  // namespace testing_support
