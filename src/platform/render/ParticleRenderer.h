#pragma once
// Particle batches as instanced camera-facing quads: one shared corner buffer, one streamed
// instance buffer, one draw call per batch.

#include <epoxy/gl.h>

#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Image.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/TextureLibrary.h"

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
  void draw(const ParticleBatch& batch, const TextureLibrary& textures);
  int drawCalls() const { return drawCalls_; }
  void resetCounters() { drawCalls_ = 0; }

 private:
  struct GpuParticle {
    float x, y, z, size;
    Rgba8 color;
    float rotation;
  };

  struct Program {
    ShaderProgram shader;
    GLint viewProjection = -1, cameraRight = -1, cameraUp = -1, textureRegion = -1;
    RenderStatus build(const char* name, const char* fragment);
  };

  Program textured_, softDot_;
  GLuint vao_ = 0, corners_ = 0, instances_ = 0;
  std::vector<GpuParticle> scratch_;
  int drawCalls_ = 0;
};

}  // namespace platform
