/*
 * Reads one burst from JSON, with time 0 and count 10 for missing keys, and refuses negative
 * values; the upper limit on the count is checked by ParticleSystem's field table.
 */
#include "platform/particles/ParticleBurst.h"

namespace platform {

void FieldCodec<ParticleBurst>::read(const nlohmann::json& j, ParticleBurst& v, FieldReader& r) {
  if (!j.is_object()) throw FieldError("expected a burst {\"time\": seconds, \"count\": particles}");
  FieldCodec<float>::read(j.value("time", nlohmann::json(0.0)), v.time, r);
  FieldCodec<int>::read(j.value("count", nlohmann::json(10)), v.count, r);
  if (v.count < 0 || v.time < 0) throw FieldError("a burst needs a time and a count of at least 0");
}

}  // namespace platform
