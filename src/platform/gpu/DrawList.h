#pragma once
// What the engine hands the render device each frame: plain data, filled anew every frame into
// vectors that keep their capacity. Items point at data (meshes, particles, text) that the
// engine owns and keeps alive until render() returns.
//
// Drawing order within a camera: opaque meshes front to back; then every transparent thing
// (transparent meshes, sprites, particle batches) by (sorting layer, order in layer, distance
// back to front, submission order). Sharing one queue is what lets a background sprite sit
// behind a translucent slime and a sticker sprite in front of it. Cameras draw in ascending
// `depth`; UI draws after every camera, in submission order, in screen pixels.

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/gpu/RenderHandles.h"
#include "platform/mesh/MeshData.h"

namespace platform {

enum class ClearMode : uint8_t { ColorAndDepth, DepthOnly, Nothing };

struct BloomSettings {
  bool enabled = false;
  float threshold = 0.9f;  // luminance (0..1) above which a pixel glows: near-white only
  float intensity = 0.8f;  // how strongly the glow is added back
  float radius = 1.0f;     // blur spread, 1 = default
};

struct CameraView {
  Mat4 view;        // world to camera (the inverse of the camera's world matrix)
  Mat4 projection;  // Mat4::perspective / Mat4::orthographic
  Color clearColor{0.5f, 0.8f, 1.0f, 1.0f};
  ClearMode clear = ClearMode::ColorAndDepth;
  int depth = 0;                        // cameras draw in ascending depth
  DrawRect viewport{0, 0, 1, 1};        // fraction of the target, lower-left origin
  BloomSettings bloom;
};

// The one light of a scene: a sun, plus ambient fill.
struct DirectionalLight {
  Vec3 direction{0.3f, -0.8f, 0.5f};  // the way light travels (towards the ground)
  Color color{1.0f, 0.98f, 0.94f, 1.0f};
  float intensity = 1.0f;
  Color ambient{0.45f, 0.47f, 0.55f, 1.0f};
};

enum class MaskInteraction : uint8_t { None, VisibleInsideMask, VisibleOutsideMask };

struct SpriteItem {
  TextureId texture;           // none: a solid quad of `color`
  Mat4 world;                  // sprite space to world (2D affine or any 3D transform)
  Vec2 size{1, 1};             // in world units
  Vec2 pivot{0.5f, 0.5f};      // 0..1 within the quad; (0.5, 0.5) centres it on the transform
  DrawRect uv{0, 0, 1, 1};     // part of the texture shown, lower-left origin
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  int sortingLayer = 0;
  int order = 0;
  MaskInteraction maskInteraction = MaskInteraction::None;
  // A mask draws nothing itself: wherever its texture's alpha exceeds the cutoff it marks the
  // stencil, which sprites with a mask interaction then test against.
  bool isMask = false;
  float maskAlphaCutoff = 0.2f;
};

enum class ShadingKind : uint8_t { Unlit, Lit, Slime };

struct MeshMaterial {
  Color color = Color::white();
  TextureId texture;
  ShadingKind shading = ShadingKind::Lit;
  bool transparent = false;  // drawn in the sorted transparent queue with blending
  bool doubleSided = false;  // front faces are clockwise as seen by the camera
  // Slime look: 0..1 each.
  float gloss = 0.85f;         // sharpness and strength of the highlight
  float translucency = 0.6f;   // light glowing through thin parts
  float rim = 0.7f;            // brightness of the fresnel edge
  Color rimColor{1.0f, 1.0f, 1.0f, 1.0f};
};

struct MeshItem {
  const MeshData* mesh = nullptr;
  Mat4 world;
  MeshMaterial material;
  // One weight (0..100) per blend shape of the mesh; empty or all zero: no blending.
  std::span<const float> blendWeights;
  // Bone to mesh space, one per bind pose; empty: no skinning.
  std::span<const Mat4> boneMatrices;
  // Identifies this renderer when several instances deform one mesh differently (each gets its
  // own deformed buffer); 0 uses the mesh itself as the key.
  uint64_t instanceKey = 0;
  int sortingLayer = 0;
  int order = 0;
};

struct ParticleInstance {
  Vec3 position;
  float size = 0.1f;  // world units, edge of the quad
  Color color = Color::white();
  float rotation = 0;  // degrees about the view axis
};

enum class ParticleBlend : uint8_t { Alpha, Additive };

struct ParticleBatch {
  std::span<const ParticleInstance> particles;
  TextureId texture;  // none: a soft round dot
  ParticleBlend blend = ParticleBlend::Alpha;
  Vec3 sortPosition;  // where the batch sits for back-to-front sorting (its emitter)
  int sortingLayer = 0;
  int order = 0;
};

struct CameraPass {
  CameraView camera;
  std::vector<SpriteItem> sprites;
  std::vector<MeshItem> meshes;
  std::vector<ParticleBatch> particles;

  void clearItems() {
    sprites.clear();
    meshes.clear();
    particles.clear();
  }
};

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
// Horizontal: Left or Right; vertical: Bottom or Top; radial: where the sweep starts.
enum class FillOrigin : uint8_t { Left, Right, Bottom, Top };

struct UiImage {
  TextureId texture;
  Mat4 transform;  // rect space to screen pixels (origin bottom-left)
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  DrawRect uv{0, 0, 1, 1};
  Color color = Color::white();
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  float fillAmount = 1.0f;  // 0..1
};

enum class TextAlignH : uint8_t { Left, Center, Right };
enum class TextAlignV : uint8_t { Top, Middle, Bottom };

struct UiText {
  std::string_view text;  // UTF-8; '\n' breaks lines
  FontId font;
  float pixelSize = 32;
  Color color = Color::black();
  Mat4 transform;        // rect space to screen pixels
  Vec2 size{400, 100};   // the rect the text is laid out in
  Vec2 pivot{0.5f, 0.5f};
  TextAlignH alignH = TextAlignH::Center;
  TextAlignV alignV = TextAlignV::Middle;
  bool wrap = true;       // break lines at spaces to fit the rect's width
  float lineSpacing = 1.0f;
};

using UiItem = std::variant<UiImage, UiText>;

struct FrameDrawList {
  DirectionalLight light;
  std::vector<CameraPass> cameras;
  std::vector<UiItem> ui;

  // Keeps every vector's capacity (and the cameras themselves) for the next frame.
  void clearItems() {
    for (CameraPass& c : cameras) c.clearItems();
    ui.clear();
  }
};

}  // namespace platform
