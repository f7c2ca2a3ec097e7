/*
 * Links a component to its owner, its registered type and the world, so that enabling reaches the
 * lifecycle and operations can be called by name.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::typeName() const { return type_->name; }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already changed here, so the world sees the new state; setting the same value
  // again never gets this far.
  owner_->world().componentEnabledChanged(*this);
}

bool Component::call(const std::string& op, const Arg& arg) {
  const OpInfo* info = type_->op(op);
  if (!info) return false;
  std::optional<Arg> a = coerceArg(info->argKind, arg);
  if (!a) {
    Log::error("operation " + type_->name + "." + op + " takes a " + argKindName(info->argKind) + " argument, not a " +
               argKindName(argKindOf(arg)));
    return true;  // it exists; the call was refused with a log line
  }
  info->call(*this, *a);
  return true;
}

}  // namespace platform
