#pragma once
// A mesh's GL buffers: positions and normals together (they change together when a body
// deforms), texture coordinates, colours and indices. A mesh without normals, UVs or colours
// gets constant defaults instead of buffers.

#include <epoxy/gl.h>

#include <span>
#include <vector>

#include "platform/mesh/MeshData.h"
#include "platform/render/Image.h"

namespace platform {

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Uploads every array of `mesh` (buffers are reused when sizes match). The scratch vectors
  // are the caller's, shared by all meshes, so that uploads allocate nothing in steady state.
  // False (and nothing drawn) when an index points past the last vertex.
  bool upload(const MeshData& mesh, std::vector<float>& interleaveScratch, std::vector<Rgba8>& colorScratch);
  // Replaces only positions and normals: a deformed copy sharing this mesh's other arrays.
  void uploadPositions(std::span<const Vec3> positions, std::span<const Vec3> normals,
                       std::vector<float>& interleaveScratch);
  // Builds this object's vertex array over `shared`'s UVs, colours and indices plus this
  // object's own positions and normals.
  void shareTopologyOf(const GpuMesh& shared);

  void draw() const;
  uint64_t uploadedVersion() const { return version_; }
  size_t vertexCount() const { return vertexCount_; }
  size_t indexCount() const { return indexCount_; }
  int uploadCount() const { return uploads_; }

 private:
  void ensureObjects();
  void bindAttributes(const GpuMesh& topology) const;

  GLuint vao_ = 0;
  GLuint positions_ = 0;  // interleaved position + normal
  GLuint uvs_ = 0;
  GLuint colors_ = 0;
  GLuint indices_ = 0;
  bool hasUvs_ = false, hasColors_ = false;
  size_t vertexCount_ = 0;
  size_t indexCount_ = 0;
  size_t positionBytes_ = 0, uvBytes_ = 0, colorBytes_ = 0, indexBytes_ = 0;
  uint64_t version_ = 0;
  int uploads_ = 0;
  const GpuMesh* topology_ = this;
};

}  // namespace platform
