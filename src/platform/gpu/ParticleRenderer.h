#pragma once
// Particle batches as camera-facing quads, one draw call per batch. Each particle's four
// corners are written out on the CPU rather than instanced: a software GL pays for every
// instance as for a draw of its own. The quads' index buffer only grows.

#include <epoxy/gl.h>

#include <vector>

#include "platform/gpu/DrawList.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/ShaderProgram.h"
#include "platform/gpu/TextureLibrary.h"

namespace platform {

class ParticleRenderer {
 public:
  ParticleRenderer() = default;
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  RenderStatus init();
  // view: the camera's world-to-view matrix, whose rows are its right and up axes.
  void beginCamera(const Mat4& viewProjection, const Mat4& view);
  // depthTest: hide the particles behind what is already in the depth buffer.
  void draw(const ParticleBatch& batch, const TextureLibrary& textures, bool depthTest = true);
  int drawCalls() const { return drawCalls_; }
  void resetCounters() { drawCalls_ = 0; }

 private:
  // One corner of one particle's quad (the vertex stage spreads it from the centre).
  struct GpuCorner {
    float cornerX, cornerY;  // -0.5..0.5
    float x, y, z, size;
    Rgba8 color;
    float rotation;
  };
  void ensureQuadIndices(size_t particles);

  struct Program {
    ShaderProgram shader;
    GLint viewProjection = -1, cameraRight = -1, cameraUp = -1, textureRegion = -1;
    RenderStatus build(const char* name, const char* fragment);
  };

  Program textured_, softDot_;
  GLuint vao_ = 0, corners_ = 0, quadIndices_ = 0;
  size_t quadIndexCapacity_ = 0;  // particles the index buffer covers
  std::vector<GpuCorner> scratch_;
  std::vector<uint32_t> indexScratch_;
  int drawCalls_ = 0;
};

}  // namespace platform
