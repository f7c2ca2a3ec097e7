#pragma once
// A fresh world per test, stepped frame by frame at a chosen time step, with the log lines of
// the test collected.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "shell/Session.h"

namespace testing_support {

class SteppedWorldTest : public ::testing::Test {
 protected:
  SteppedWorldTest() {
    platform::Time::reset();
    platform::Input::reset();
    Session::reset();
    world = std::make_unique<platform::World>();
    sink_ = platform::Log::addSink([this](platform::LogLevel level, const std::string& text) {
      if (level != platform::LogLevel::Info) problems.push_back(text);
    });
  }
  ~SteppedWorldTest() override {
    platform::Log::removeSink(sink_);
    world.reset();
  }

  void frames(int n, double dt) {
    for (int i = 0; i < n; ++i) world->frame(dt);
  }
  // Frames until game time has reached t (or at most a minute of them).
  void runUntil(double t, double dt) {
    for (int i = 0; i < 3600 && platform::Time::time() + 1e-9 < t; ++i) world->frame(dt);
  }
  bool logged(const std::string& part) const {
    for (auto& line : problems)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  std::unique_ptr<platform::World> world;
  std::vector<std::string> problems;  // warnings and errors

 private:
  int sink_ = 0;
};

}  // namespace testing_support
