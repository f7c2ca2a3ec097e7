#pragma once
// A burst of particles emitted at once, `time` seconds into each cycle of a particle system.

#include "platform/core/FieldCodec.h"

namespace platform {

struct ParticleBurst {
  float time = 0;
  int count = 10;
};

template <>
struct FieldCodec<ParticleBurst> {
  static void read(const nlohmann::json& j, ParticleBurst& v, FieldReader&);
  static nlohmann::json write(const ParticleBurst& v, FieldWriter&) { return {{"time", v.time}, {"count", v.count}}; }
};

}  // namespace platform
