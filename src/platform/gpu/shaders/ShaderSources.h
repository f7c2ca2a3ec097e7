#pragma once
// GLSL ES 3.00 sources of every program the device builds, compiled into the executable so the
// renderer needs no files at run time.

#include <string>

namespace platform::shaders {

// 2D: sprites and UI images (texture x colour, straight alpha); masks; text (glyph coverage).
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
extern const char* const kMaskFragment;
extern const char* const kTextFragment;

// Meshes: one vertex stage, fragment stages per shading kind.
extern const char* const kMeshVertex;
// A mesh fragment stage: the version line, `defines`, the inputs every mesh fragment stage
// shares (varyings, uTexture, uColor, oColor), then `body`.
std::string meshFragment(const char* body, const char* defines = "");
std::string unlitFragment();
std::string litFragment();
// Slime that mixes in the picture behind it itself (see-through), or that blends.
std::string slimeFragment(bool seeThrough);
extern const char* const kDepthOnlyFragment;

// Camera-facing instanced quads.
extern const char* const kParticleVertex;
extern const char* const kSoftDotFragment;

// One triangle over the whole target.
extern const char* const kFullscreenVertex;

// The finished picture to the output with the bloom's glow.
extern const char* const kPresentGlowFragment;
extern const char* const kGlowRectVertex;
extern const char* const kGlowAddFragment;
extern const char* const kFlatGlowFragment;

}  // namespace platform::shaders
