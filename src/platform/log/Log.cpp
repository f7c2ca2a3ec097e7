/*
 * Sends each log line to stderr and to the registered sinks; writing and registration share one
 * state, whose console flags affect only stderr, so sinks also receive the info lines that are not
 * printed.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  int nextId = 1;
  bool console = true;
  bool verbose = false;
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::write(LogLevel level, std::string_view text) {
  std::string line(text);
  LogState& s = state();
  if (s.console && (s.verbose || level != LogLevel::Info))
    std::fprintf(stderr, "[%s] %s\n", logLevelName(level), line.c_str());
  // Copy: a sink may add or remove sinks while it runs.
  std::vector<SinkEntry> sinks = s.sinks;
  for (auto& e : sinks) e.sink(level, line);
}

int Log::addSink(Sink sink) {
  LogState& s = state();
  s.sinks.push_back({s.nextId, std::move(sink)});
  return s.nextId++;
}

// Ids grow and are not reused, so removing an unknown or already removed id does nothing. A sink
// removed by another sink during a write still gets that line, from the copy.
void Log::removeSink(int id) {
  auto& sinks = state().sinks;
  for (auto it = sinks.begin(); it != sinks.end(); ++it)
    if (it->id == id) { sinks.erase(it); return; }
}

void Log::setConsole(bool enabled, bool verbose) {
  state().console = enabled;
  state().verbose = verbose;
}

}  // namespace platform
