/*
 * Holds the vertex stage that meshes share and puts together the fragment stages that go with it.
 * A fragment source is joined from a version line, optional defines, the common inputs and a body
 * with its own main(), so the shading kinds differ only in the body.
 */
#include <string>

#include "platform/gpu/shaders/ShaderSources.h"

namespace platform::shaders {

// The v coordinate is flipped before the region is applied: with region (0.5, 0, 0.25, 0.5), a
// mesh UV of (0, 0) lands on (0.5, 0.5), the lower left of the picture in its page.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uTextureRegion;  // where the texture lies in an atlas page: x, y, width, height
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
// The depth-only and colour steps of translucent slime must land on exactly the same depths.
invariant gl_Position;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  // Mesh UVs have their origin at the picture's lower left; textures store the top row first.
  vUv = uTextureRegion.xy + vec2(aUv.x, 1.0 - aUv.y) * uTextureRegion.zw;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

namespace {

// What the mesh vertex stage hands every mesh fragment stage, and their common inputs.
const char* const kMeshFragmentInputs = R"(
precision highp float;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 oColor;
)";

const char* const kUnlitBody = R"(
void main() {
  oColor = texture(uTexture, vUv) * uColor * vColor;
}
)";

// One sun plus a sky/ground ambient, so shadowed sides stay soft and coloured instead of grey.
const char* const kLitBody = R"(
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
void main() {
  vec4 base = texture(uTexture, vUv) * uColor * vColor;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, uToLight), 0.0);
  vec3 ambient = uAmbient * mix(vec3(0.85, 0.8, 0.78), vec3(1.08, 1.08, 1.12), n.y * 0.5 + 0.5);
  vec3 toEye = normalize(uCameraPosition - vWorldPosition);
  float spec = pow(max(dot(n, normalize(uToLight + toEye)), 0.0), 40.0) * 0.2 * step(0.0, diffuse);
  oColor = vec4(base.rgb * (ambient + uLightColor * diffuse) + uLightColor * spec, base.a);
}
)";

}  // namespace

// The version line has to come first in GLSL, and defines must precede the body that tests them.
// The body must not declare the shared inputs again.
std::string meshFragment(const char* body, const char* defines) {
  return std::string("#version 300 es\n") + defines + kMeshFragmentInputs + body;
}

std::string unlitFragment() { return meshFragment(kUnlitBody); }
// The lit body does not normalise uToLight, so it must arrive with unit length. Back faces use the
// reversed normal.
std::string litFragment() { return meshFragment(kLitBody); }

// Reads no varyings or textures: depth comes from the vertex stage alone.
const char* const kDepthOnlyFragment = R"(#version 300 es
precision lowp float;
out vec4 oColor;
void main() { oColor = vec4(0.0); }
)";

}  // namespace platform::shaders
