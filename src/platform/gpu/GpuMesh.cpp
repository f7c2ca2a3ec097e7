/*
 * Keeps a mesh in GL buffers and draws it at a chosen level of detail. upload() sends vertices,
 * optional attributes and the indices of all levels, then records the layout in a vertex array. A
 * mesh can instead take only positions and normals through uploadPositions() and borrow the rest
 * with shareTopologyOf(); drawing and level choice therefore read counts, index type and levels
 * through topology_, which points at the mesh itself after upload(). These calls need a current GL
 * context.
 */
#include "platform/gpu/GpuMesh.h"

#include <algorithm>

#include "platform/gpu/GlCheck.h"

namespace platform {

namespace {

// Attribute slots; the vertex shaders must use the same locations.
constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;

// Same size as before: overwrite in place; otherwise (re)allocate. Meshes uploaded more than
// once are treated as changing every frame.
void uploadBuffer(GLenum target, GLuint buffer, size_t bytes, const void* data, size_t& currentBytes, bool again) {
  SLIME_GL(glBindBuffer(target, buffer));
  // Both conditions matter: the first upload has no storage to overwrite, and a changed size needs
  // new storage. The buffer's name stays the same either way, so vertex arrays that refer to it
  // remain valid.
  if (again && bytes == currentBytes) {
    SLIME_GL(glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data));
  } else {
    SLIME_GL(glBufferData(target, static_cast<GLsizeiptr>(bytes), data, again ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW));
    currentBytes = bytes;
  }
}

// Interleaves positions with normals and finds their bounds in the same pass.
void interleave(std::span<const Vec3> positions, std::span<const Vec3> normals, std::vector<float>& out, Vec3& lo,
                Vec3& hi) {
  out.resize(positions.size() * 6);
  // Normals that do not match the positions one for one are ignored as a whole, and each vertex
  // gets (0, 0, -1).
  const bool haveNormals = normals.size() == positions.size();
  // Starting from the first position keeps the origin out of the bounds of a mesh that lies away
  // from it; an empty mesh gets zero bounds.
  lo = hi = positions.empty() ? Vec3{} : positions[0];
  for (size_t i = 0; i < positions.size(); ++i) {
    const Vec3 p = positions[i];
    const Vec3 n = haveNormals ? normals[i] : Vec3{0, 0, -1};
    float* v = &out[i * 6];
    v[0] = p.x; v[1] = p.y; v[2] = p.z;
    v[3] = n.x; v[4] = n.y; v[5] = n.z;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
}

}  // namespace

GpuMesh::~GpuMesh() {
  if (!vao_) return;  // never uploaded: no GL objects (and perhaps no context) to touch
  glDeleteVertexArrays(1, &vao_);
  GLuint buffers[] = {positions_, uvs_, colors_, indices_};
  glDeleteBuffers(4, buffers);
}

// The five names are created together, so a nonzero vao_ stands for all of them, here and in the
// destructor.
void GpuMesh::ensureObjects() {
  if (vao_) return;
  SLIME_GL(glGenVertexArrays(1, &vao_));
  SLIME_GL(glGenBuffers(1, &positions_));
  SLIME_GL(glGenBuffers(1, &uvs_));
  SLIME_GL(glGenBuffers(1, &colors_));
  SLIME_GL(glGenBuffers(1, &indices_));
}

// Returns false when an index points past the vertices. The vertex data is still uploaded, but the
// index count becomes 0 and draw() does nothing.
bool GpuMesh::upload(const MeshData& mesh, MeshUploadScratch& scratch, DetailLevelCache& detailLevels) {
  ensureObjects();
  const bool again = uploads_ > 0;
  vertexCount_ = mesh.positions.size();
  uploadInterleaved(mesh.positions, mesh.normals, scratch, again);
  // An attribute counts as present only with one value per vertex; otherwise its array is disabled
  // and draw() supplies a constant.
  hasUvs_ = mesh.uvs.size() == vertexCount_ && vertexCount_ > 0;
  if (hasUvs_) uploadBuffer(GL_ARRAY_BUFFER, uvs_, vertexCount_ * sizeof(Vec2), mesh.uvs.data(), uvBytes_, again);
  hasColors_ = mesh.colors.size() == vertexCount_ && vertexCount_ > 0;
  if (hasColors_) {
    scratch.colors.resize(vertexCount_);
    for (size_t i = 0; i < vertexCount_; ++i) scratch.colors[i] = toRgba8(mesh.colors[i]);
    uploadBuffer(GL_ARRAY_BUFFER, colors_, vertexCount_ * sizeof(Rgba8), scratch.colors.data(), colorBytes_, again);
  }
  const bool indicesValid = std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                        [n = vertexCount_](uint32_t i) { return i < n; });
  indexCount_ = indicesValid ? mesh.indices.size() : 0;
  // The element buffer binding belongs to the bound vertex array. Without this, uploading indices
  // could replace the index buffer of whichever mesh was bound last.
  SLIME_GL(glBindVertexArray(0));
  if (indexCount_ == 0) {
    levels_.clear();
    // Forgetting the old indices makes the next valid upload send them again; if they compared
    // equal, uploadIndices() would return early and leave levels_ empty.
    uploadedIndices_.clear();
  } else {
    uploadIndices(mesh, scratch, detailLevels, again);
  }
  topology_ = this;
  bindAttributes(*this);
  version_ = mesh.version;
  ++uploads_;
  return indicesValid;
}

// Level 0 (the mesh's own triangles) first, then each coarser level, all in one buffer.
void GpuMesh::gatherLevels(const MeshData& mesh, MeshUploadScratch& scratch, DetailLevelCache& detailLevels) {
  std::vector<uint32_t>& all = scratch.allLevels;
  all.assign(mesh.indices.begin(), mesh.indices.end());
  // The range is first index, index count and mean edge length; the length is filled in below on
  // either path.
  levels_.assign(1, {0, mesh.indices.size(), 0});
  // Blend shapes and bones can carry vertices far from where the levels would be worked out
  // (a spike's tip): such meshes keep every triangle.
  const bool reshapedByTargets = !mesh.blendShapes.empty() || !mesh.boneWeights.empty();
  if (mesh.triangleCount() < kMinTrianglesForDetailLevels || reshapedByTargets) {
    levels_[0].meanEdgeLength = meanEdgeLength(mesh.positions, mesh.indices);
    return;
  }
  const DetailLevelCache::Levels levels = detailLevels.levelsFor(mesh.positions, mesh.indices);
  levels_[0].meanEdgeLength = (*levels)[0].meanEdgeLength;
  for (size_t k = 1; k < levels->size(); ++k) {
    const DetailLevel& level = (*levels)[k];
    // The range is recorded before its indices are appended, while all.size() is still where they
    // will start. With 3000 indices in level 0 and 1200 in level 1, level 1 starts at 3000 and
    // level 2 at 4200.
    levels_.push_back({all.size(), level.indices.size(), level.meanEdgeLength});
    all.insert(all.end(), level.indices.begin(), level.indices.end());
  }
}

void GpuMesh::uploadIndices(const MeshData& mesh, MeshUploadScratch& scratch, DetailLevelCache& detailLevels,
                            bool again) {
  // A body reshaping every frame keeps its triangles: no need to send them again.
  if (again && mesh.indices == uploadedIndices_) return;
  uploadedIndices_ = mesh.indices;
  gatherLevels(mesh, scratch, detailLevels);
  const std::vector<uint32_t>& all = scratch.allLevels;
  // With 65535 vertices the highest index is 65534, which fits 16 bits; from 65536 vertices on,
  // 32-bit indices are used.
  if (vertexCount_ > 0xFFFF) {
    indexType_ = GL_UNSIGNED_INT;
    uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_, all.size() * sizeof(uint32_t), all.data(), indexBytes_, again);
    return;
  }
  indexType_ = GL_UNSIGNED_SHORT;
  scratch.shortIndices.resize(all.size());
  std::copy(all.begin(), all.end(), scratch.shortIndices.begin());
  uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_, all.size() * sizeof(uint16_t), scratch.shortIndices.data(),
               indexBytes_, again);
}

// Leaves the vertex array and topology_ alone, so a mesh filled only this way also needs
// shareTopologyOf() before it is drawn.
void GpuMesh::uploadPositions(std::span<const Vec3> positions, std::span<const Vec3> normals,
                              MeshUploadScratch& scratch) {
  ensureObjects();
  vertexCount_ = positions.size();
  uploadInterleaved(positions, normals, scratch, uploads_ > 0);
  ++uploads_;
}

void GpuMesh::uploadInterleaved(std::span<const Vec3> positions, std::span<const Vec3> normals,
                                MeshUploadScratch& scratch, bool again) {
  interleave(positions, normals, scratch.interleaved, boundsMin_, boundsMax_);
  uploadBuffer(GL_ARRAY_BUFFER, positions_, scratch.interleaved.size() * sizeof(float), scratch.interleaved.data(),
               positionBytes_, again);
}

// Keeps a pointer, so the shared mesh must outlive its use here and must already be uploaded. Its
// indices apply to this mesh's positions, which must be at least as many as they reach. If it
// later gains or loses UVs or colours, call this again, since its own upload updates only its own
// vertex array.
void GpuMesh::shareTopologyOf(const GpuMesh& shared) {
  ensureObjects();
  topology_ = &shared;
  bindAttributes(shared);
}

void GpuMesh::bindAttributes(const GpuMesh& topology) const {
  SLIME_GL(glBindVertexArray(vao_));
  SLIME_GL(glBindBuffer(GL_ARRAY_BUFFER, positions_));
  SLIME_GL(glEnableVertexAttribArray(kPosition));
  // The pointer call captures the buffer bound at that moment, so each bind must precede its
  // pointer. A vertex takes 24 bytes: position at 0, normal at 12.
  SLIME_GL(glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr));
  SLIME_GL(glEnableVertexAttribArray(kNormal));
  SLIME_GL(glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                                 reinterpret_cast<void*>(3 * sizeof(float))));
  if (topology.hasUvs_) {
    SLIME_GL(glBindBuffer(GL_ARRAY_BUFFER, topology.uvs_));
    SLIME_GL(glEnableVertexAttribArray(kUv));
    SLIME_GL(glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr));
  } else {
    SLIME_GL(glDisableVertexAttribArray(kUv));
  }
  if (topology.hasColors_) {
    SLIME_GL(glBindBuffer(GL_ARRAY_BUFFER, topology.colors_));
    SLIME_GL(glEnableVertexAttribArray(kColor));
    SLIME_GL(glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Rgba8), nullptr));
  } else {
    SLIME_GL(glDisableVertexAttribArray(kColor));
  }
  // Recorded in the vertex array, so it must happen before the unbind below.
  SLIME_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, topology.indices_));
  SLIME_GL(glBindVertexArray(0));
}

size_t GpuMesh::triangleCount(size_t level) const {
  const std::vector<LevelRange>& levels = topology_->levels_;
  if (topology_->indexCount_ == 0 || levels.empty()) return 0;
  return levels[std::min(level, levels.size() - 1)].indexCount / 3;
}

// Picks the first level whose mean edge is long enough on screen, else the last. With edges of
// 0.01, 0.02 and 0.04 units, 200 pixels per unit and a minimum of 3 pixels, level 0 gives 2 and
// level 1 gives 4, so level 1 is chosen.
size_t GpuMesh::detailLevelFor(float pixelsPerUnit, float minEdgePixels) const {
  const std::vector<LevelRange>& levels = topology_->levels_;
  for (size_t k = 0; k < levels.size(); ++k)
    if (levels[k].meanEdgeLength * pixelsPerUnit >= minEdgePixels) return k;
  return levels.empty() ? 0 : levels.size() - 1;
}

void GpuMesh::draw(size_t level) const {
  const std::vector<LevelRange>& levels = topology_->levels_;
  if (topology_->indexCount_ == 0 || levels.empty()) return;
  // A level past the end draws the last one.
  const LevelRange& range = levels[std::min(level, levels.size() - 1)];
  const size_t indexBytes = topology_->indexType_ == GL_UNSIGNED_INT ? sizeof(uint32_t) : sizeof(uint16_t);
  // Constant attributes for arrays the mesh does not have (current values are not VAO state).
  if (!topology_->hasUvs_) SLIME_GL(glVertexAttrib2f(kUv, 0, 0));
  if (!topology_->hasColors_) SLIME_GL(glVertexAttrib4f(kColor, 1, 1, 1, 1));
  SLIME_GL(glBindVertexArray(vao_));
  // GL takes the start as a byte offset: first index 3000 with 16-bit indices becomes 6000.
  SLIME_GL(glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), topology_->indexType_,
                          reinterpret_cast<const void*>(range.firstIndex * indexBytes)));
  SLIME_GL(glBindVertexArray(0));
}

}  // namespace platform
