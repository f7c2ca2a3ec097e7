#include "platform/gpu/shaders/ShaderSources.h"

namespace platform::shaders {

// One quad corner per vertex (-0.5..0.5), each carrying its particle's centre, size, colour and
// spin; the quad is spun about the view axis and spread along the camera's right and up vectors so it always faces the camera.
// Textured particles use the sprite fragment stage.
const char* const kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRotation;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec4 uTextureRegion;  // where the texture lies in an atlas page: x, y, width, height
out vec2 vUv;
out vec4 vColor;
void main() {
  float a = radians(aRotation);
  float c = cos(a);
  float s = sin(a);
  vec2 k = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * aCenterSize.w;
  vec3 world = aCenterSize.xyz + uCameraRight * k.x + uCameraUp * k.y;
  vUv = uTextureRegion.xy + vec2(aCorner.x + 0.5, 0.5 - aCorner.y) * uTextureRegion.zw;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The default particle, a soft round dot, worked out rather than sampled: a texture fetch per
// pixel is what particles cost most on a software rasteriser.
const char* const kSoftDotFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() {
  vec2 d = vUv * 2.0 - 1.0;
  float falloff = 1.0 - min(dot(d, d), 1.0);
  oColor = vec4(vColor.rgb, vColor.a * falloff * falloff);
}
)";

}  // namespace platform::shaders
