#pragma once
// The debug log. Every line goes to the registered sinks (the trace, the console).

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void info(std::string_view text) { write(LogLevel::Info, text); }
  static void warning(std::string_view text) { write(LogLevel::Warning, text); }
  static void error(std::string_view text) { write(LogLevel::Error, text); }
  static void write(LogLevel level, std::string_view text);

  // Returns an id for removeSink. Sinks are called in registration order.
  static int addSink(Sink sink);
  static void removeSink(int id);
  // Console output: info lines are printed only when verbose (windowed play); warnings and errors always.
  static void setConsole(bool enabled, bool verbose);
};

}  // namespace platform
