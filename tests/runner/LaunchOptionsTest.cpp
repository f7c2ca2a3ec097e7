// The gate and mute options of the command line.

#include <gtest/gtest.h>

#include "platform/runner/LaunchOptions.h"

using namespace platform;

namespace {

// Values are case-sensitive, so "PASS" is refused, and so is a --gate with nothing after it. With
// no arguments the gate is Ask and the sound stays on.
TEST(LaunchOptionsGate, GateAndMuteAreReadAndABadGateValueIsRefused) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    GateMode gate;
    bool mute;
  };
  const Case cases[] = {
      {{}, true, GateMode::Ask, false},
      {{"--gate", "pass"}, true, GateMode::Pass, false},
      {{"--gate", "fail", "--mute"}, true, GateMode::Fail, true},
      {{"--gate", "ask"}, true, GateMode::Ask, false},
      {{"--gate", "PASS"}, false, GateMode::Ask, false},
      {{"--gate"}, false, GateMode::Ask, false},
  };
  for (const Case& c : cases) {
    // Fresh options for each row, so no setting carries over from the one before.
    LaunchOptions o;
    std::string error;
    EXPECT_EQ(o.parse(c.args, error), c.ok) << (c.args.empty() ? "" : c.args.back());
    // For refused rows the message alone is checked; their gate and mute columns are not read.
    if (!c.ok) {
      EXPECT_NE(error.find("--gate"), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(o.gate, c.gate);
    EXPECT_EQ(o.mute, c.mute);
  }
}

}  // namespace
