#pragma once
// How large a mesh appears: the pixels one mesh-space unit spans at the mesh's nearest point,
// for choosing how much of its detail is worth drawing.

#include "platform/core/Math.h"

namespace platform {

// `lo`..`hi`: the mesh's box in mesh space. Works for perspective and orthographic cameras;
// a mesh reaching the eye gets a huge figure (full detail).
float pixelsPerMeshUnit(const Mat4& projection, const Mat4& view, const Mat4& world, Vec3 lo, Vec3 hi,
                        int viewportHeight);

}  // namespace platform
