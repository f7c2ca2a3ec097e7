/*
 * Maps command names to their handlers; the table is built on first use, so static initialisers
 * elsewhere can add commands in whatever order they run.
 */
#include "platform/runner/ScriptCommands.h"

#include <unordered_map>

namespace platform {

namespace {
std::unordered_map<std::string, ScriptCommand>& table() {
  static std::unordered_map<std::string, ScriptCommand> t;
  return t;
}
}  // namespace

void ScriptCommands::add(const std::string& name, ScriptCommand command) { table()[name] = std::move(command); }

const ScriptCommand* ScriptCommands::find(const std::string& name) {
  auto it = table().find(name);
  return it == table().end() ? nullptr : &it->second;
}

}  // namespace platform
