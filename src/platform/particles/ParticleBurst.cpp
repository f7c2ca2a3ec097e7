#include "platform/particles/ParticleBurst.h"

#include <nlohmann/json.hpp>

namespace platform {

void FieldCodec<ParticleBurst>::read(const nlohmann::json& j, ParticleBurst& v, FieldReader&) {
  if (!j.is_object()) throw FieldError("expected a burst {\"time\": seconds, \"count\": particles}");
  v.time = j.value("time", 0.0f);
  v.count = j.value("count", 10);
  if (v.count < 0 || v.time < 0) throw FieldError("a burst needs a time and a count of at least 0");
}

}  // namespace platform
