/*
 * Turns the command-line words into the fields of LaunchOptions in one left-to-right pass. An
 * option that takes values first checks that they are there, then converts and checks them before
 * its field is stored, and the first problem ends the pass with a message. Fields set before that
 * point keep their new values, so after a failure the object may be partly filled. A repeated
 * option overwrites the earlier value, and current() hands every caller the same object.
 */
#include "platform/runner/LaunchOptions.h"

#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

// Accepts the text only if strtod consumed all of it: "0.5s" stops at the s and fails. Infinity
// and NaN are refused too, and the callers rely on that, as NaN would slip through their range
// comparisons.
bool toDouble(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && *end == '\0' && std::isfinite(out);
}

// Base 10 only, so "0x10" stops at the x and fails.
bool toInt(const std::string& s, long& out) {
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 10);
  return !s.empty() && *end == '\0';
}

}  // namespace

LaunchOptions& LaunchOptions::current() {
  static LaunchOptions o;
  return o;
}

std::string LaunchOptions::usage() {
  return "usage: slime [--headless] [--scene NAME] [--script FILE|-] [--trace FILE|-] [--store FILE]\n"
         "             [--dt S] [--seed N] [--seconds S] [--ads watch|skip|never] [--screen W H]\n"
         "             [--assets DIR] [--screenshot FILE --at S] [--fps] [--draw-every-frame]\n"
         "             [--gate pass|fail|ask] [--mute] [--list-pictures FILE]";
}

bool LaunchOptions::parse(const std::vector<std::string>& args, std::string& error) {
  auto need = [&](size_t& i, size_t count) -> bool {
    // The last value sits at i + count, which must be a valid index: with three words, --screen at
    // index 0 passes (2 < 3) and at index 1 fails (3 >= 3).
    if (i + count >= args.size()) {
      error = args[i] + " needs " + std::to_string(count) + (count == 1 ? " value" : " values");
      return false;
    }
    return true;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    double d = 0;
    long n = 0;
    if (a == "--headless") {
      headless = true;
    } else if (a == "--mute") {
      mute = true;
    } else if (a == "--fps") {
      fps = true;
    } else if (a == "--draw-every-frame") {
      drawEveryFrame = true;
    } else if (a == "--dump-defaults") {
      dumpDefaults = true;
    } else if (a == "--scene" || a == "--script" || a == "--trace" || a == "--store" || a == "--assets" || a == "--screenshot" ||
               a == "--list-pictures") {
      if (!need(i, 1)) return false;
      // The reference a is bound to the option's own slot in args, so it still names the option
      // after i has moved on to the value.
      std::string v = args[++i];
      // An empty name would quietly mean "nowhere" (a store that keeps nothing, say).
      if (v.empty() && a != "--scene") {
        error = a + " needs a file name";
        return false;
      }
      // The last branch takes whatever is left, so an option added to the condition above needs
      // its own branch here, or its value lands in screenshot.
      if (a == "--scene") scene = v;
      else if (a == "--script") script = v;
      else if (a == "--trace") trace = v;
      else if (a == "--store") store = v;
      else if (a == "--assets") assets = v;
      else if (a == "--list-pictures") listPictures = v;
      else screenshot = v;
    } else if (a == "--dt") {
      if (!need(i, 1)) return false;
      if (!toDouble(args[++i], d) || d < kMinFrameStep || d > 1) {
        error = "--dt takes seconds per frame, from 0.0001 to 1";
        return false;
      }
      dt = d;
    } else if (a == "--at") {
      if (!need(i, 1)) return false;
      if (!toDouble(args[++i], d) || d < 0 || d > kMaxRunSeconds) {
        error = "--at takes seconds of game time, at most 86400 (a day)";
        return false;
      }
      screenshotAt = d;
    } else if (a == "--seed") {
      if (!need(i, 1)) return false;
      if (!toInt(args[++i], n) || n < 0 || n > 0xffffffffL) { error = "--seed takes a whole number"; return false; }
      seed = static_cast<unsigned>(n);
    } else if (a == "--seconds") {
      if (!need(i, 1)) return false;
      if (!toDouble(args[++i], d) || d < 0 || d > kMaxRunSeconds) {
        error = "--seconds takes seconds of game time, at most 86400 (a day)";
        return false;
      }
      seconds = d;
    } else if (a == "--ads") {
      if (!need(i, 1)) return false;
      std::string v = args[++i];
      if (v == "watch") ads = AdsMode::Watch;
      else if (v == "skip") ads = AdsMode::Skip;
      else if (v == "never") ads = AdsMode::Never;
      else { error = "--ads takes watch, skip or never"; return false; }
    } else if (a == "--gate") {
      if (!need(i, 1)) return false;
      std::string v = args[++i];
      if (v == "ask") gate = GateMode::Ask;
      else if (v == "pass") gate = GateMode::Pass;
      else if (v == "fail") gate = GateMode::Fail;
      else { error = "--gate takes pass, fail or ask"; return false; }
    } else if (a == "--screen") {
      if (!need(i, 2)) return false;
      long w = 0, h = 0;
      if (!toInt(args[i + 1], w) || !toInt(args[i + 2], h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
        error = "--screen takes a width and a height in pixels";
        return false;
      }
      screenWidth = static_cast<int>(w);
      screenHeight = static_cast<int>(h);
      // Leaves i on the height; the loop's own ++i then moves on to the next option.
      i += 2;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

}  // namespace platform
