#include "platform/render/shaders/ShaderSources.h"

namespace platform::shaders {

// Glossy, translucent, candy-bright. The body is richer where it is thick (facing the eye) and
// milky-light at the thin edge; light shines through from behind; a fresnel rim reflects a soft
// sky; a crisp sun highlight plus a broad front highlight that is visible from any light angle.
const char* const kSlimeFragment = R"(#version 300 es
precision highp float;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uToFill;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uGloss;
uniform float uTranslucency;
uniform float uRim;
uniform vec4 uRimColor;
out vec4 oColor;
void main() {
  vec4 base = texture(uTexture, vUv) * uColor * vColor;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = normalize(uCameraPosition - vWorldPosition);
  float facing = clamp(dot(n, toEye), 0.0, 1.0);
  float fresnel = pow(1.0 - facing, 3.0);

  vec3 deep = base.rgb * mix(vec3(1.0), base.rgb, 0.5);
  vec3 body = mix(base.rgb, deep, facing * 0.55);
  float wrapped = clamp((dot(n, uToLight) + 0.6) / 1.6, 0.0, 1.0);
  vec3 color = body * (uAmbient + uLightColor * wrapped * 0.7);

  float through = pow(clamp(dot(toEye, -normalize(uToLight + n * 0.5)), 0.0, 1.0), 2.0);
  color += base.rgb * uLightColor * uTranslucency * (0.22 + 0.8 * through);

  vec3 r = reflect(-toEye, n);
  vec3 sky = mix(vec3(1.0, 0.96, 0.94), vec3(0.9, 0.97, 1.0), clamp(r.y * 0.5 + 0.5, 0.0, 1.0));
  color = mix(color, sky * uRimColor.rgb, clamp(fresnel * uRim * 0.7, 0.0, 1.0));

  float exponent = mix(24.0, 220.0, uGloss);
  float sharp = pow(max(dot(n, normalize(uToLight + toEye)), 0.0), exponent) * (0.4 + 1.2 * uGloss);
  float broad = pow(max(dot(n, normalize(uToFill + toEye)), 0.0), exponent * 0.3) * 0.35 * uGloss;
  color += uLightColor * sharp + vec3(broad);

  float alpha = clamp(base.a + fresnel * uRim * 0.5 + sharp + broad, 0.0, 1.0);
  oColor = vec4(color, alpha);
}
)";

}  // namespace platform::shaders
