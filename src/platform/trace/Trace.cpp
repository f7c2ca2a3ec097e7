/*
 * Builds one JSON object per event, stamps it through the registered clock and passes it to a
 * file, a listener or both. With neither present, emit returns before doing any work.
 */
#include "platform/trace/Trace.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

struct TraceState {
  std::FILE* file = nullptr;
  bool ownsFile = false;
  Trace::Listener listener = nullptr;
  void* listenerUser = nullptr;
  Trace::Clock clock = nullptr;
};

TraceState& state() {
  static TraceState s;
  return s;
}

}  // namespace

bool Trace::open(const std::string& path) {
  close();
  TraceState& s = state();
  if (path == "-") {
    s.file = stdout;
    // Standard output is borrowed: close() flushes it but must not fclose it.
    s.ownsFile = false;
    return true;
  }
  s.file = std::fopen(path.c_str(), "w");
  s.ownsFile = s.file != nullptr;
  return s.file != nullptr;
}

void Trace::close() {
  TraceState& s = state();
  if (s.file) {
    std::fflush(s.file);
    if (s.ownsFile) std::fclose(s.file);
  }
  s.file = nullptr;
  s.ownsFile = false;
}

bool Trace::enabled() { return state().file != nullptr || state().listener != nullptr; }

void Trace::emit(std::string_view ev, nlohmann::json fields) {
  TraceState& s = state();
  if (!s.file && !s.listener) return;
  nlohmann::json line = nlohmann::json::object();
  // Before a clock is set, lines carry frame 0 and time 0.
  const Trace::Stamp stamp = s.clock ? s.clock() : Trace::Stamp{};
  line["frame"] = stamp.frame;
  line["t"] = stamp.t;
  line["ev"] = std::string(ev);
  // Copied after the stamp, so a field named "frame", "t" or "ev" would overwrite it.
  for (auto& [k, v] : fields.items()) line[k] = v;
  if (s.file) {
    // With the replace handler, invalid UTF-8 in a value becomes a replacement character; the
    // default handler would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fputs(text.c_str(), s.file);
    std::fputc('\n', s.file);
    // Flushed per line, so lines already emitted outlive a crash of the program.
    std::fflush(s.file);
  }
  if (s.listener) s.listener(line, s.listenerUser);
}

void Trace::setClock(Clock clock) { state().clock = clock; }

void Trace::setListener(Listener listener, void* user) {
  state().listener = listener;
  state().listenerUser = user;
}

}  // namespace platform
