#pragma once
// Draws mesh items with the program of their shading kind: unlit, lit, or slime. Translucent
// slime shows only its nearest surface (a folded or squashed body is not a muddle of
// overlapping layers): it mixes in the picture behind it itself when the camera captured one,
// otherwise it blends after a depth-only pass.

#include "platform/gpu/DrawList.h"
#include "platform/gpu/MeshCache.h"
#include "platform/gpu/ShaderProgram.h"
#include "platform/gpu/TextureLibrary.h"

namespace platform {

// What every mesh drawn by one camera shares.
struct MeshCameraContext {
  Mat4 view;
  Mat4 viewProjection;
  Vec3 cameraPosition;
  Vec3 toLight;  // unit vector from surfaces towards the sun
  Vec3 toFill;   // unit vector towards the soft front highlight (upper left of the eye)
  Color lightColor;
  Color ambient;
};

class MeshPass {
 public:
  RenderStatus init();
  void beginCamera(const MeshCameraContext& context);
  // The picture behind translucent slime, copied before the first one is drawn; 0 for none.
  void setBackdrop(GLuint texture, int width, int height);
  // `detailLevel`: which of the mesh's levels to draw (see GpuMesh::draw).
  void draw(const MeshItem& item, const GpuMesh& gpu, const TextureLibrary& textures, size_t detailLevel = 0);
  int drawCalls() const { return drawCalls_; }
  size_t trianglesDrawn() const { return trianglesDrawn_; }
  void resetCounters() {
    drawCalls_ = 0;
    trianglesDrawn_ = 0;
  }

 private:
  struct Program {
    ShaderProgram shader;
    GLint model = -1, normalMatrix = -1, viewProjection = -1, color = -1;
    GLint toLight = -1, toFill = -1, lightColor = -1, ambient = -1, cameraPosition = -1;
    GLint gloss = -1, translucency = -1, rim = -1, rimColor = -1;
    GLint view = -1, invTargetSize = -1, textureRegion = -1;
    RenderStatus build(const char* name, const char* fragment);
    void setCamera(const MeshCameraContext& c) const;
    void setItem(const MeshItem& item) const;
  };

  const Program& programFor(ShadingKind kind, bool seeThrough) const;
  void drawDepthOnly(const MeshItem& item, const GpuMesh& gpu, size_t detailLevel);
  static void applyCulling(const MeshMaterial& material);
  static void applyBlending(bool blend);

  Program unlit_, lit_, slime_, seeThroughSlime_, depthOnly_;
  GLuint backdrop_ = 0;
  int drawCalls_ = 0;
  size_t trianglesDrawn_ = 0;
};

}  // namespace platform
