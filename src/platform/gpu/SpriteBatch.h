#pragma once
// Collects 2D triangles (sprites, UI images, glyphs) that share a texture and state, and draws
// each run in one call. The CPU-side arrays keep their capacity between frames.

#include <epoxy/gl.h>

#include <span>
#include <vector>

#include "platform/gpu/RenderStatus.h"
#include "platform/gpu/ShaderProgram.h"
#include "platform/gpu/SpriteVertex.h"

namespace platform {

enum class StencilUse : uint8_t { None, WriteMask, InsideMask, OutsideMask };

struct BatchState {
  GLuint texture = 0;
  bool text = false;       // glyph coverage rather than a colour texture
  bool depthTest = false;  // world sprites test against meshes' depth; UI does not
  StencilUse stencil = StencilUse::None;
  float alphaCutoff = 0;   // masks (StencilUse::WriteMask) keep only texels above this alpha
  // Sample the texture's smaller copies (it is drawn well below its own size). Off, the full-size
  // picture alone is filtered, which a software GL does faster.
  bool mipmapped = true;
  constexpr bool operator==(const BatchState&) const = default;
};

class SpriteBatch {
 public:
  SpriteBatch() = default;
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  RenderStatus init();
  void begin(const Mat4& viewProjection);
  void setState(const BatchState& state);
  // A convex (or centre-star-shaped) polygon drawn as a fan from its first vertex.
  void addFan(std::span<const SpriteVertex> vertices);
  void flush();
  int drawCalls() const { return drawCalls_; }
  void resetCounters() { drawCalls_ = 0; }

 private:
  void applyState() const;

  struct Program {
    ShaderProgram shader;
    GLint viewProjection = -1;
    GLint alphaCutoff = -1;
    RenderStatus build(const char* name, const char* fragment);
  };
  const Program& programFor(const BatchState& state) const;

  Program sprite_, mask_, text_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLuint fullSizeOnly_ = 0;  // sampler for batches that are not mipmapped
  std::vector<SpriteVertex> vertices_;
  std::vector<uint32_t> indices_;
  BatchState state_;
  Mat4 viewProjection_;
  int drawCalls_ = 0;
};

}  // namespace platform
