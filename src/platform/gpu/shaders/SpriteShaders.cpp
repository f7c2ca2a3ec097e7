#include "platform/gpu/shaders/ShaderSources.h"

namespace platform::shaders {

const char* const kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// No discard here: on a software rasteriser a shader that may discard loses its fast paths.
const char* const kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
  oColor = texture(uTexture, vUv) * vColor;
}
)";

// Masks keep only texels above their cutoff, so the shape itself marks the stencil.
const char* const kMaskFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaCutoff;
out vec4 oColor;
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  if (c.a <= uAlphaCutoff) discard;
  oColor = c;
}
)";

const char* const kTextFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
  float coverage = texture(uTexture, vUv).r;
  if (coverage <= 0.0) discard;
  oColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace platform::shaders
