/*
 * Reads a script line by line, splits each line into words and picks the action by the first word.
 * Built-in commands feed the input state, advance the world by fixed steps, call behaviours or
 * trace an object's state; other names go to the registered commands. An action reports a problem
 * by returning a text, which execute turns into a trace line, so a bad line does not end the run.
 * The stop conditions are checked between lines and around each frame.
 */
#include "platform/runner/ScriptRunner.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/runner/ScriptArgs.h"
#include "platform/runner/ScriptCommands.h"
#include "platform/time/FrameStats.h"
#include "platform/time/Time.h"
#include "platform/trace/Trace.h"

namespace platform {

namespace {

nlohmann::json vec(Vec3 v) { return {v.x, v.y, v.z}; }

// The words include the command itself, hence count + 1.
std::string need(const std::vector<std::string>& w, size_t count, const char* form) {
  if (w.size() != count + 1) return std::string("usage: ") + form;
  return {};
}

}  // namespace

// Quotes group text and may sit inside a word: a"b c"d is the one word ab cd, and "" is an empty
// word, because the quote alone sets inWord. A # inside quotes is ordinary text, and an unclosed
// quote runs to the end of the line. The carriage return counts as a space, so lines with Windows
// endings split the same way.
std::vector<std::string> splitScriptLine(const std::string& line) {
  std::vector<std::string> words;
  std::string cur;
  bool quoted = false, inWord = false;
  for (char c : line) {
    if (quoted) {
      if (c == '"') quoted = false;
      else cur += c;
      continue;
    }
    if (c == '#') break;
    if (c == '"') { quoted = true; inWord = true; continue; }
    if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) { words.push_back(cur); cur.clear(); inWord = false; }
      continue;
    }
    cur += c;
    inWord = true;
  }
  if (inWord) words.push_back(cur);
  return words;
}

ScriptRunner::ScriptRunner(World& world, double dt) : world_(world), dt_(dt) {}

std::string ScriptRunner::framesFor(double seconds, const std::string& what, int& frames) const {
  // The small subtraction keeps rounding noise from adding a frame: a quotient of 30.0000001 gives
  // 30, while 30.5 still gives 31.
  const double count = std::ceil(seconds / dt_ - 1e-6);
  // Written as a negated comparison so that NaN is refused as well, and done before the cast so
  // that the count fits an int.
  if (!(count <= static_cast<double>(kMaxCommandFrames)))
    return what + " is more than " + std::to_string(kMaxCommandFrames) + " frames at this frame step; at most " +
           std::to_string(kMaxCommandFrames) + " frames a command";
  frames = static_cast<int>(std::max(count, 0.0));
  return {};
}

bool ScriptRunner::stopped() const {
  // A negative limit_ means no limit. The 1e-9 slack lets a clock that rounding left just short of
  // the limit count as having reached it.
  return failed_ || world_.quitRequested() || (limit_ >= 0 && Time::time() + 1e-9 >= limit_);
}

void ScriptRunner::fail(const std::string& message) {
  (void)message;
  failed_ = true;
}

bool ScriptRunner::runFrames(int count) {
  for (int i = 0; i < count; ++i) {
    if (stopped()) return false;
    FrameStats::Timed timed;
    world_.frame(dt_);
  }
  // Checked again after the last frame, so a quit requested during that frame is reported too.
  return !stopped();
}

// Waits on the game clock instead of counting frames, since the time scale decides how far one
// frame moves it. A wait of 2 seconds has a real-time budget of 60 + 20 = 80 seconds; running out
// of it is traced as an error, yet the script carries on with its next line.
bool ScriptRunner::runSeconds(double gameSeconds) {
  double target = Time::time() + gameSeconds;
  double realStart = Time::realtimeSinceStartup();
  // A time scale of 0 would stop game time for good; give up after a generous real-time budget.
  double realBudget = 60.0 + 10.0 * gameSeconds;
  while (Time::time() + 1e-9 < target) {
    if (!runFrames(1)) return false;
    if (Time::realtimeSinceStartup() - realStart > realBudget) {
      Trace::emit("error", {{"text", "wait: game time stood still (time scale 0); waited " + std::to_string(realBudget) +
                                         " real seconds"}});
      return !stopped();
    }
  }
  return !stopped();
}

void ScriptRunner::run(std::istream& script) {
  std::string line;
  int number = 0;
  while (!stopped() && std::getline(script, line)) execute(line, ++number);
}

void ScriptRunner::execute(const std::string& line, int lineNumber) {
  std::vector<std::string> words = splitScriptLine(line);
  // Blank and comment-only lines do nothing here, but run has already counted them, so reported
  // numbers match the script.
  if (words.empty()) return;
  std::string error = carryOut(words);
  if (!error.empty()) Trace::emit("error", {{"text", "line " + std::to_string(lineNumber) + ": " + error}, {"line", lineNumber}});
}

std::string ScriptRunner::carryOut(const std::vector<std::string>& w) {
  const std::string& cmd = w[0];
  float x = 0, y = 0;
  int n = 0;
  if (cmd == "wait") {
    if (w.size() != 2 || !parseScriptFloat(w[1], x) || x < 0) return "usage: wait SECONDS";
    // The frame count serves only as a bound here; runSeconds does the waiting.
    if (auto e = framesFor(x, "wait " + w[1], n); !e.empty()) return e;
    runSeconds(x);
  } else if (cmd == "frames") {
    if (w.size() != 2 || !parseScriptInt(w[1], n) || n < 0) return "usage: frames N";
    if (n > kMaxCommandFrames) return "frames " + w[1] + ": at most " + std::to_string(kMaxCommandFrames) + " frames a command";
    runFrames(n);
  } else if (cmd == "press" || cmd == "move") {
    if (w.size() != 3 || !parseScriptFloat(w[1], x) || !parseScriptFloat(w[2], y)) return "usage: " + cmd + " X Y";
    // The pointer moves before the button goes down, so the press starts at the new place. The
    // button then stays down until a release.
    Input::setPointer({x, y});
    if (cmd == "press") Input::setPointerButton(0, true);
  } else if (cmd == "release") {
    if (auto e = need(w, 0, "release"); !e.empty()) return e;
    Input::setPointerButton(0, false);
  } else if (cmd == "touch") {
    TouchPhase phase;
    if (w.size() != 5 || !parseScriptInt(w[1], n) || !parseTouchPhase(w[2], phase) || !parseScriptFloat(w[3], x) || !parseScriptFloat(w[4], y))
      return "usage: touch ID began|moved|stationary|ended|canceled X Y";
    Input::setTouch(n, phase, {x, y});
  } else if (cmd == "key") {
    if (w.size() != 3 || (w[2] != "down" && w[2] != "up")) return "usage: key NAME down|up";
    Input::setKey(w[1], w[2] == "down");
  } else if (cmd == "call") {
    return call(w);
  } else if (cmd == "screen") {
    int width = 0, height = 0;
    if (w.size() != 3 || !parseScriptInt(w[1], width) || !parseScriptInt(w[2], height) || width < 16 || height < 16)
      return "usage: screen W H (pixels, at least 16)";
    Input::setScreenSize({static_cast<float>(width), static_cast<float>(height)});
  } else if (cmd == "dump") {
    if (w.size() != 2) return "usage: dump NAME";
    return dump(w[1]);
  } else if (const ScriptCommand* extra = ScriptCommands::find(cmd)) {
    // Looked up after the built-in names, so a registered command cannot replace one of those. The
    // handler gets the arguments without the command name: its first element is w[1].
    return (*extra)(std::vector<std::string>(w.begin() + 1, w.end()), *this);
  } else {
    return "unknown command \"" + cmd + "\"";
  }
  return {};
}

std::string ScriptRunner::call(const std::vector<std::string>& w) {
  if (w.size() < 3 || w.size() > 4) return "usage: call NAME OP [ARG]";
  const std::string& name = w[1];
  const std::string& op = w[2];
  bool hasArg = w.size() == 4;
  // Pairs the script's argument with what the operation expects. Without one, only an operation of
  // kind None goes ahead; otherwise error says what was wrong and the call is not made.
  auto argFor = [&](const OpInfo& info, std::string& error) -> std::optional<Arg> {
    if (!hasArg) {
      if (info.argKind == ArgKind::None) return Arg{};
      error = op + " takes a " + argKindName(info.argKind) + " argument";
      return std::nullopt;
    }
    auto a = parseArg(info.argKind, w[3]);
    if (!a) error = "\"" + w[3] + "\" is not a " + argKindName(info.argKind) + " argument for " + op;
    return a;
  };

  // A behaviour class by that name in the scene takes the call first.
  if (TypeRegistry::instance().find(name)) {
    if (Behaviour* b = world_.findBehaviourOfType(name)) {
      const OpInfo* info = b->type().op(op);
      if (!info) return name + " has no operation " + op;
      std::string error;
      auto a = argFor(*info, error);
      if (!a) return error;
      b->call(op, *a);
      return {};
    }
  }
  // Also reached when the name is a registered type but the world has no such behaviour to offer.
  GameObject* obj = world_.find(name);
  if (!obj) return "no active object or behaviour named \"" + name + "\"";
  bool any = false;
  std::string error;
  // A copy of the list, so an operation that adds or removes components does not disturb the loop;
  // those destroyed along the way are skipped.
  auto comps = obj->components();
  for (auto& c : comps) {
    if (!c->type().isBehaviour || c->destroyed()) continue;
    const OpInfo* info = c->type().op(op);
    if (!info) continue;
    auto a = argFor(*info, error);
    // A mismatch here is reported only if no other component of the object took the call.
    if (!a) continue;
    c->call(op, *a);
    any = true;
  }
  if (!any) return error.empty() ? "no behaviour of \"" + name + "\" has an operation " + op : error;
  return {};
}

std::string ScriptRunner::dump(const std::string& name) {
  GameObject* o = world_.findIncludingInactive(name);
  if (!o) return "no object named \"" + name + "\"";
  const Transform& t = o->transform();
  nlohmann::json j = {{"name", o->name()},         {"active", o->activeInHierarchy()},
                      {"position", vec(t.position())}, {"localPosition", vec(t.localPosition())},
                      {"localScale", vec(t.localScale())}, {"euler", vec(t.eulerAngles())}};
  nlohmann::json enabled = nlohmann::json::object();
  for (auto& c : o->components()) {
    if (c->destroyed()) continue;
    // Keyed by type name, so of two components of one type the later one's flag is kept.
    enabled[c->typeName()] = c->enabled();
    c->dump(j);
  }
  // Stored after the components have added their own entries, so this value wins over one they put
  // under the same key.
  j["enabled"] = enabled;
  Trace::emit("dump", j);
  return {};
}

}  // namespace platform
