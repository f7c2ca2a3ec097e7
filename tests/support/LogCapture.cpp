/*
 * Keeps a log sink registered for the object's lifetime and stores each line with its level for
 * later queries.
 */
#include "LogCapture.h"

#include <algorithm>

namespace testing_support {

// The sink holds this object's address, so the object must stay in place until the destructor
// removes the sink.
LogCapture::LogCapture()
    : sink_(platform::Log::addSink([this](platform::LogLevel level, const std::string& text) {
        lines_.push_back({level, text});
      })) {}

LogCapture::~LogCapture() { platform::Log::removeSink(sink_); }

std::vector<std::string> LogCapture::texts(platform::LogLevel level) const {
  std::vector<std::string> out;
  for (const Line& l : lines_)
    if (l.level == level) out.push_back(l.text);
  return out;
}

// Matches the whole text, not a part of it.
bool LogCapture::has(platform::LogLevel level, const std::string& text) const {
  auto t = texts(level);
  return std::find(t.begin(), t.end(), text) != t.end();
}

}  // namespace testing_support
