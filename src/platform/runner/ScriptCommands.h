#pragma once
// Script commands that other services add to the runner (pressw, tap, drag, ad ...), so the runner
// itself needs to know nothing about cameras, colliders or ads.

#include <functional>

#include "platform/core/Macros.h"
#include <string>
#include <vector>

namespace platform {

class ScriptRunner;

// Carries out one command; returns an error text, or empty when it worked.
using ScriptCommand = std::function<std::string(const std::vector<std::string>& args, ScriptRunner& runner)>;

class ScriptCommands {
 public:
  static void add(const std::string& name, ScriptCommand command);
  static const ScriptCommand* find(const std::string& name);
};

}  // namespace platform

#define REGISTER_SCRIPT_COMMAND(name, fn)                                                           \
  [[maybe_unused]] static const bool SLIME_CONCAT(script_command_, __COUNTER__) = [] {                 \
    ::platform::ScriptCommands::add(name, fn);                                                       \
    return true;                                                                                     \
  }()
