#pragma once
// The trace: one JSON object a line for every observable effect (headless runs, tests).

#include <cstdio>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class Trace {
 public:
  // Writes to the file (or "-" for standard output). Returns false when it cannot be opened.
  static bool open(const std::string& path);
  static void close();
  static bool enabled();
  // Adds "frame", "t" and "ev" to the fields and writes the line.
  static void emit(std::string_view ev, nlohmann::json fields = nlohmann::json::object());
  // Test hook: every emitted line also goes here.
  using Listener = void (*)(const nlohmann::json&, void* user);
  static void setListener(Listener listener, void* user);

  // What each line is stamped with. The game clock (Time) sets itself as the trace's clock at
  // start-up, so the trace, which every service writes to, needs no service above it.
  struct Stamp {
    int frame = 0;
    double t = 0;
  };
  using Clock = Stamp (*)();
  static void setClock(Clock clock);
};

}  // namespace platform
