#pragma once
// The order in which one camera's items are drawn. Built every frame into vectors that keep
// their capacity, so sorting allocates nothing in steady state.

#include <cstdint>
#include <vector>

#include "platform/gpu/DrawList.h"

namespace platform {

enum class QueueItemKind : uint8_t { Mesh, Sprite, Particles };

struct QueueEntry {
  QueueItemKind kind = QueueItemKind::Mesh;
  uint32_t index = 0;  // into the camera pass's vector of that kind
  int sortingLayer = 0;
  int order = 0;
  float viewDepth = 0;  // distance along the camera's view axis
  uint32_t submission = 0;
};

class RenderQueue {
 public:
  // Splits the pass into opaque meshes (front to back) and everything transparent, sorted by
  // (sorting layer, order, back to front, submission). Masks are listed apart: they are drawn
  // into the stencil before anything else.
  void build(const CameraPass& pass);

  const std::vector<QueueEntry>& opaque() const { return opaque_; }
  const std::vector<QueueEntry>& transparent() const { return transparent_; }
  const std::vector<uint32_t>& masks() const { return masks_; }
  bool usesMasks() const { return !masks_.empty(); }

 private:
  std::vector<QueueEntry> opaque_;
  std::vector<QueueEntry> transparent_;
  std::vector<uint32_t> masks_;
};

}  // namespace platform
