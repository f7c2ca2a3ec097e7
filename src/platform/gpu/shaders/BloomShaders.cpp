#include "platform/gpu/shaders/ShaderSources.h"

namespace platform::shaders {

const char* const kFullscreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The finished picture to the output with the bloom's glow added within the bloom camera's area.
const char* const kPresentGlowFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uGlow;
uniform vec4 uGlowArea;
out vec4 oColor;
void main() {
  vec2 inside = step(uGlowArea.xy, vUv) * step(vUv, uGlowArea.xy + uGlowArea.zw);
  vec3 glow = texture(uGlow, vUv).rgb * (inside.x * inside.y);
  oColor = vec4(texture(uScene, vUv).rgb + glow, 1.0);
}
)";

// The glow alone over rectangles of the bloom camera's area, two triangles each, all in one draw:
// on a software GL each draw costs its own set-up.
const char* const kGlowRectVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;  // a fraction of the picture
layout(location = 1) in vec4 aColour;  // for a glow of one colour
out vec2 vUv;
flat out vec4 vColour;
void main() {
  vUv = aCorner;
  vColour = aColour;
  gl_Position = vec4(aCorner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A glow of one colour over a rectangle, added the same way.
const char* const kFlatGlowFragment = R"(#version 300 es
precision mediump float;
flat in vec4 vColour;
out vec4 oColor;
void main() {
  oColor = vColour;
}
)";

// Added onto the picture by blending (one, one); its alpha is 0.
const char* const kGlowAddFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uGlow;
out vec4 oColor;
void main() {
  oColor = texture(uGlow, vUv);
}
)";

}  // namespace platform::shaders
