#pragma once
// A mesh's GL buffers: positions and normals together (they change together when a body
// deforms), texture coordinates, colours and indices. A mesh without normals, UVs or colours
// gets constant defaults instead of buffers.

#include <epoxy/gl.h>

#include <span>
#include <vector>

#include "platform/gpu/DetailLevelCache.h"
#include "platform/gpu/Image.h"
#include "platform/mesh/MeshData.h"

namespace platform {

// Conversion buffers shared by every upload, so that uploads allocate nothing in steady state.
struct MeshUploadScratch {
  std::vector<float> interleaved;
  std::vector<Rgba8> colors;
  std::vector<uint32_t> allLevels;
  std::vector<uint16_t> shortIndices;
};

// Meshes with fewer triangles, and meshes with blend shapes or bones, draw every triangle at any size.
constexpr size_t kMinTrianglesForDetailLevels = 2048;

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Uploads every array of `mesh` (buffers are reused when sizes match). Indices go up as 16
  // bits when the mesh is small enough, which the vertex stage reads faster, and only when they
  // changed; a big mesh's coarser detail levels go up with them. False (and nothing drawn) when
  // an index points past the last vertex.
  bool upload(const MeshData& mesh, MeshUploadScratch& scratch, DetailLevelCache& detailLevels);
  // Replaces only positions and normals: a deformed copy sharing this mesh's other arrays.
  void uploadPositions(std::span<const Vec3> positions, std::span<const Vec3> normals, MeshUploadScratch& scratch);
  // Builds this object's vertex array over `shared`'s UVs, colours and indices plus this
  // object's own positions and normals.
  void shareTopologyOf(const GpuMesh& shared);

  // Draws one detail level: 0 is every triangle; past the coarsest, the coarsest.
  void draw(size_t level = 0) const;
  size_t detailLevelCount() const { return topology_->levels_.size(); }
  size_t triangleCount(size_t level) const;
  // The finest level whose edges are, on average, at least `minEdgePixels` long on screen when
  // one mesh unit spans `pixelsPerUnit` pixels; the coarsest when none is that coarse.
  size_t detailLevelFor(float pixelsPerUnit, float minEdgePixels) const;
  // Box around the positions last uploaded, in mesh space.
  Vec3 boundsMin() const { return boundsMin_; }
  Vec3 boundsMax() const { return boundsMax_; }
  uint64_t uploadedVersion() const { return version_; }
  size_t vertexCount() const { return vertexCount_; }
  size_t indexCount() const { return indexCount_; }
  int uploadCount() const { return uploads_; }

 private:
  void ensureObjects();
  void bindAttributes(const GpuMesh& topology) const;
  void uploadInterleaved(std::span<const Vec3> positions, std::span<const Vec3> normals, MeshUploadScratch& scratch,
                         bool again);
  void uploadIndices(const MeshData& mesh, MeshUploadScratch& scratch, DetailLevelCache& detailLevels, bool again);
  void gatherLevels(const MeshData& mesh, MeshUploadScratch& scratch, DetailLevelCache& detailLevels);

  struct LevelRange {
    size_t firstIndex = 0, indexCount = 0;
    float meanEdgeLength = 0;
  };

  GLuint vao_ = 0;
  GLuint positions_ = 0;  // interleaved position + normal
  GLuint uvs_ = 0;
  GLuint colors_ = 0;
  GLuint indices_ = 0;
  bool hasUvs_ = false, hasColors_ = false;
  GLenum indexType_ = GL_UNSIGNED_INT;
  size_t vertexCount_ = 0;
  size_t indexCount_ = 0;
  size_t positionBytes_ = 0, uvBytes_ = 0, colorBytes_ = 0, indexBytes_ = 0;
  Vec3 boundsMin_, boundsMax_;
  uint64_t version_ = 0;
  int uploads_ = 0;
  const GpuMesh* topology_ = this;
  std::vector<LevelRange> levels_;
  std::vector<uint32_t> uploadedIndices_;
};

}  // namespace platform
