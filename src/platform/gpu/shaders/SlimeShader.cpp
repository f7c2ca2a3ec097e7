#include <string>

#include "platform/gpu/shaders/ShaderSources.h"

namespace platform::shaders {

namespace {

// Glossy, translucent, candy-bright. The body is richer where it is thick (facing the eye) and
// milky-light at the thin edge; light glows through from behind; a fresnel rim reflects a soft
// sky; a crisp sun glint plus a soft-box highlight read as gloss from any light angle. When the
// picture behind is available (translucent slime), it is seen through the body, bent like
// through a lens and tinted most where the body is thickest. The two ways are two programs: a
// software rasteriser runs both sides of a branch for every pixel.
const char* const kSlimeBody = R"(
uniform sampler2D uBackdrop;
uniform vec2 uInvTargetSize;
uniform mat4 uView;
uniform vec3 uToLight;
uniform vec3 uToFill;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uGloss;
uniform float uTranslucency;
uniform float uRim;
uniform vec4 uRimColor;
void main() {
  vec4 base = texture(uTexture, vUv) * uColor * vColor;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = normalize(uCameraPosition - vWorldPosition);
  float facing = clamp(dot(n, toEye), 0.0, 1.0);
  float edge = 1.0 - facing;
  float fresnel = edge * edge * edge;

  vec3 deep = mix(base.rgb, base.rgb * base.rgb, 0.7);  // about base^1.7, without three pow()s
  vec3 milky = mix(base.rgb, vec3(1.0), 0.35);
  vec3 body = mix(milky, deep, smoothstep(0.05, 1.0, facing) * 0.7);

  float wrapped = clamp((dot(n, uToLight) + 0.7) / 1.7, 0.0, 1.0);
  vec3 hemisphere = uAmbient * mix(0.8, 1.2, n.y * 0.5 + 0.5);
  vec3 color = body * (hemisphere + uLightColor * wrapped * 0.6);

  float through = clamp(dot(toEye, -normalize(uToLight + n * 0.6)), 0.0, 1.0);
  through = through * through * through;
  color += mix(base.rgb, vec3(1.0), 0.25) * uLightColor * uTranslucency * (0.12 + 0.9 * through);

  vec3 r = reflect(-toEye, n);
  vec3 sky = mix(vec3(1.0, 0.97, 0.96), vec3(0.92, 0.98, 1.0), clamp(r.y * 0.5 + 0.5, 0.0, 1.0));
  float rimAmount = clamp(fresnel * uRim * 0.75, 0.0, 1.0);

  // A highlight's x^k as 2^(k (x - 1) / ln 2): the same curve near x = 1, where the glint shows,
  // and next to nothing further off; one exp2 where pow costs a software rasteriser a log2 too.
  float exponent = mix(24.0, 260.0, uGloss) * 1.442695;
  float sharp = exp2(min(dot(n, normalize(uToLight + toEye)) - 1.0, 0.0) * exponent) * (0.4 + 1.4 * uGloss);
  float fillAlign = max(dot(n, normalize(uToFill + toEye)), 0.0);
  float sheen = exp2((fillAlign - 1.0) * exponent * 0.12) * 0.22 * uGloss;
  float window = smoothstep(0.988, 0.993, fillAlign) * 0.85 * uGloss;
  vec3 highlights = uLightColor * sharp + vec3(sheen + window);

#ifdef SEE_THROUGH
  vec3 viewNormal = mat3(uView) * n;
  vec2 bend = viewNormal.xy * (0.015 + 0.05 * edge);
  vec3 behind = texture(uBackdrop, gl_FragCoord.xy * uInvTargetSize - bend).rgb;
  vec3 transmitted = behind * mix(vec3(1.0), base.rgb, 0.35 + 0.5 * facing);
  transmitted += base.rgb * uLightColor * uTranslucency * 0.9 * through;
  float opacity = clamp(base.a * (0.55 + 0.45 * edge), 0.0, 1.0);
  vec3 seen = mix(transmitted, color, opacity);
  seen = mix(seen, sky * uRimColor.rgb, rimAmount);
  oColor = vec4(seen + highlights, 1.0);
#else
  color = mix(color, sky * uRimColor.rgb, rimAmount);
  float alpha = clamp(mix(base.a, 1.0, fresnel * 0.8) + sharp + window, 0.0, 1.0);
  oColor = vec4(color + highlights, alpha);
#endif
}
)";

}  // namespace

std::string slimeFragment(bool seeThrough) {
  return meshFragment(kSlimeBody, seeThrough ? "#define SEE_THROUGH 1\n" : "");
}

}  // namespace platform::shaders
