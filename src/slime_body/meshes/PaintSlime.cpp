// Bodies made to be painted: the texture is laid on from the front, so the picture painted on
// one reads as the body seen from the front (and can be saved as such).

#include <cmath>

#include "platform/mesh/MeshLibrary.h"
#include "platform/mesh/UvSphere.h"

namespace {

platform::MeshData frontMappedSphere() {
  platform::MeshData m = platform::makeUvSphere({0.5f, 40, 20});
  m.name = "PaintSlime";
  m.uvs.resize(m.positions.size());
  for (size_t i = 0; i < m.positions.size(); ++i) m.uvs[i] = {m.positions[i].x + 0.5f, m.positions[i].y + 0.5f};
  return m;
}

}  // namespace

REGISTER_MESH("PaintSlime", frontMappedSphere);
