/*
 * Holds one process-wide list of name resolvers, created on first use so that static
 * initialisation order does not matter; the first one that returns a point wins, and nullopt
 * passes the name on.
 */
#include "platform/pointer/ScreenPointResolvers.h"

#include "platform/pointer/ProviderList.h"

namespace platform {

namespace {
using Signature = std::optional<Vec2>(const std::string&);
ProviderList<Signature>& resolvers() {
  static ProviderList<Signature> list;
  return list;
}
}  // namespace

int ScreenPointResolvers::add(Resolver resolver) { return resolvers().add(std::move(resolver)); }
void ScreenPointResolvers::remove(int id) { resolvers().remove(id); }
std::optional<Vec2> ScreenPointResolvers::resolve(const std::string& name) {
  return resolvers().firstAnswer<std::optional<Vec2>>(name);
}

}  // namespace platform
