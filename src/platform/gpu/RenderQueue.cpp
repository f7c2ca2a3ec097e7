/*
 * Turns one camera pass into draw order: the items to be drawn become entries holding a kind, an
 * index into the pass and their sort keys, and the two entry lists are then sorted. Since entries
 * refer to the pass by index, they hold good only while that pass's vectors stay unchanged. Each
 * build clears the previous result first.
 */
#include "platform/gpu/RenderQueue.h"

#include <algorithm>
#include <tuple>

namespace platform {

namespace {

float depthInView(const Mat4& view, Vec3 worldPoint) { return view.multiplyPoint3x4(worldPoint).z; }

}  // namespace

void RenderQueue::build(const CameraPass& pass) {
  opaque_.clear();
  transparent_.clear();
  masks_.clear();
  const Mat4& view = pass.camera.view;
  uint32_t submission = 0;

  for (uint32_t i = 0; i < pass.meshes.size(); ++i) {
    const MeshItem& m = pass.meshes[i];
    if (!m.mesh) continue;
    // Depth is measured at the mesh's origin, so a large mesh sorts by that one point rather than
    // by its nearest surface.
    QueueEntry e{QueueItemKind::Mesh, i, m.sortingLayer, m.order, depthInView(view, m.world.translationPart()), submission++};
    (m.material.transparent ? transparent_ : opaque_).push_back(e);
  }
  for (uint32_t i = 0; i < pass.sprites.size(); ++i) {
    const SpriteItem& s = pass.sprites[i];
    if (s.isMask) {
      masks_.push_back(i);
      continue;
    }
    transparent_.push_back({QueueItemKind::Sprite, i, s.sortingLayer, s.order, depthInView(view, s.world.translationPart()), submission++});
  }
  for (uint32_t i = 0; i < pass.particles.size(); ++i) {
    const ParticleBatch& p = pass.particles[i];
    if (p.particles.empty()) continue;
    transparent_.push_back({QueueItemKind::Particles, i, p.sortingLayer, p.order, depthInView(view, p.sortPosition), submission++});
  }

  // Every key ends in the unique submission number, so std::sort gives the stable order.
  std::sort(opaque_.begin(), opaque_.end(), [](const QueueEntry& a, const QueueEntry& b) {
    return std::tie(a.viewDepth, a.submission) < std::tie(b.viewDepth, b.submission);
  });
  // Negated depth puts far items first: within one layer and order, depths 2 and 5 become -2 and
  // -5, so the item at 5 is drawn before the one at 2.
  std::sort(transparent_.begin(), transparent_.end(), [](const QueueEntry& a, const QueueEntry& b) {
    float farA = -a.viewDepth, farB = -b.viewDepth;
    return std::tie(a.sortingLayer, a.order, farA, a.submission) < std::tie(b.sortingLayer, b.order, farB, b.submission);
  });
}

}  // namespace platform
