#pragma once
// Collects every debug-log line while it lives.

#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace testing_support {

class LogCapture {
 public:
  struct Line {
    platform::LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  // The texts of one level, in order.
  std::vector<std::string> texts(platform::LogLevel level) const;
  bool has(platform::LogLevel level, const std::string& text) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  int sink_;
};

}  // namespace testing_support
