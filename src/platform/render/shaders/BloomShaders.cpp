#include "platform/render/shaders/ShaderSources.h"

namespace platform::shaders {

const char* const kFullscreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Halves the resolution with a 16-texel box and keeps what is brighter than the threshold, with
// a soft knee so highlights fade into the glow instead of popping.
const char* const kBloomBrightFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;
out vec4 oColor;
void main() {
  vec3 c = 0.25 * (texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb +
                   texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb +
                   texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb +
                   texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb);
  float bright = max(c.r, max(c.g, c.b));
  float knee = max(0.5 * (1.0 - uThreshold), 0.01);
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

// Drawn with additive blending over the camera's picture: a tight glow plus a wide one.
const char* const kBloomCompositeFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uTight;
uniform sampler2D uWide;
uniform float uIntensity;
out vec4 oColor;
void main() {
  vec3 glow = texture(uTight, vUv).rgb * 0.55 + texture(uWide, vUv).rgb * 0.65;
  oColor = vec4(glow * uIntensity, 0.0);
}
)";

}  // namespace platform::shaders
