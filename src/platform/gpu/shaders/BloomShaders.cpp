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

// Keeps what is brighter than the threshold in the quarter-size picture, with a soft knee so
// highlights fade into the glow instead of popping. The picture is 8 bits per channel, so
// "bright" means close to white: the threshold is best kept high (0.85..0.95).
const char* const kBloomBrightFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
uniform float uThreshold;
out vec4 oColor;
void main() {
  vec3 c = texture(uSource, vUv).rgb;
  // Luminance, not the brightest channel: a pastel pink wall must not glow, a white highlight must.
  float bright = dot(c, vec3(0.2126, 0.7152, 0.0722));
  float knee = max(0.35 * (1.0 - uThreshold), 0.01);
  float soft = clamp(bright - uThreshold + knee, 0.0, 2.0 * knee);
  soft = soft * soft / (4.0 * knee);
  float amount = max(soft, bright - uThreshold) / max(bright, 1e-4);
  oColor = vec4(c * amount / max(1.0 - uThreshold, 0.05), 1.0);
}
)";

const char* const kBloomDownsampleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
out vec4 oColor;
void main() {
  oColor = 0.25 * (texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)) +
                   texture(uSource, vUv + uTexel * vec2(1.0, -1.0)) +
                   texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)) +
                   texture(uSource, vUv + uTexel * vec2(1.0, 1.0)));
}
)";

// Nine-tap Gaussian in five fetches (linear filtering samples between texel pairs).
const char* const kBloomBlurFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 oColor;
void main() {
  vec3 c = texture(uSource, vUv).rgb * 0.2270270270;
  c += (texture(uSource, vUv + uStep * 1.3846153846).rgb + texture(uSource, vUv - uStep * 1.3846153846).rgb) * 0.3162162162;
  c += (texture(uSource, vUv + uStep * 3.2307692308).rgb + texture(uSource, vUv - uStep * 3.2307692308).rgb) * 0.0702702703;
  oColor = vec4(c, 1.0);
}
)";

// The second half of the wide glow's blur, mixed with the tight glow: the finished glow at an
// eighth of the size, alpha 0, scaled up by the add's filtering.
const char* const kBloomCombineFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
uniform sampler2D uTight;
uniform vec2 uStep;
uniform float uIntensity;
out vec4 oColor;
void main() {
  vec3 wide = texture(uSource, vUv).rgb * 0.2270270270;
  wide += (texture(uSource, vUv + uStep * 1.3846153846).rgb + texture(uSource, vUv - uStep * 1.3846153846).rgb) * 0.3162162162;
  wide += (texture(uSource, vUv + uStep * 3.2307692308).rgb + texture(uSource, vUv - uStep * 3.2307692308).rgb) * 0.0702702703;
  oColor = vec4((texture(uTight, vUv).rgb * 0.55 + wide * 0.65) * uIntensity, 0.0);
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
