/*
 * Drives a SpriteMeshRig from a clock and shows one picture of a list on it. build() makes the
 * rig, finds or adds the filter and renderer, and hands over the rest mesh. After that update()
 * turns the time into bone poses and has the rig overwrite the filter's vertex positions in place,
 * while UVs and triangles stay as built. Size, columns, rows and bones are therefore read at build
 * time only. The picture is changed separately, through a new material, when the shown frame
 * differs.
 */
#include "platform/spritemesh/SpriteMeshAnimation.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/time/Time.h"

namespace platform {

void SpriteMeshAnimation::describe(TypeBuilder<SpriteMeshAnimation>& t) {
  t.field("frames", &SpriteMeshAnimation::frames)
      .field("frame", &SpriteMeshAnimation::frame)
      .field("size", &SpriteMeshAnimation::size)
      .field("columns", &SpriteMeshAnimation::columns)
      .field("rows", &SpriteMeshAnimation::rows)
      .field("bones", &SpriteMeshAnimation::bones)
      .field("period", &SpriteMeshAnimation::period)
      .field("bendDegrees", &SpriteMeshAnimation::bendDegrees)
      .field("squash", &SpriteMeshAnimation::squash)
      .field("playing", &SpriteMeshAnimation::playing)
      .field("order", &SpriteMeshAnimation::order);
}

void SpriteMeshAnimation::awake() { build(); }

void SpriteMeshAnimation::build() {
  rig_ = SpriteMeshRig(size, columns, rows, bones);
  filter_ = getComponent<MeshFilter>();
  if (!filter_) filter_ = gameObject().addComponent<MeshFilter>();
  renderer_ = getComponent<MeshRenderer>();
  if (!renderer_) renderer_ = gameObject().addComponent<MeshRenderer>();
  renderer_->order = order;
  filter_->setMesh(rig_.restMesh());
  poses_.assign(static_cast<size_t>(rig_.boneCount()), BonePose{});
  // A clamped index can't be -1, so showFrame() is sure to make a material for the new renderer
  // state.
  shown_ = -1;
  showFrame();
}

void SpriteMeshAnimation::setFrame(int index) {
  frame = index;
  showFrame();
}

void SpriteMeshAnimation::showFrame() {
  if (frames.empty() || !renderer_) return;
  const int index = std::clamp(frame, 0, static_cast<int>(frames.size()) - 1);
  // An out-of-range frame never equals shown_, so update() calls in every time. With 2 pictures
  // and frame 5, the index is 1 again and this return avoids a new material each frame.
  if (index == shown_) return;
  shown_ = index;
  auto m = std::make_shared<Material>();
  m->name = "SpriteMesh";
  m->shading = Shading::Unlit;
  m->transparent = true;
  m->doubleSided = true;
  m->texture = frames[static_cast<size_t>(index)] ? frames[static_cast<size_t>(index)]->name : "";
  renderer_->setSharedMaterial(std::move(m));
}

// The squash repeats once per period, but the lean runs at half that rate: with a period of 1.2 it
// takes 2.4 seconds. A period of zero or less freezes the pose at w = 0.
void SpriteMeshAnimation::posesAt(double t, std::vector<BonePose>& out) const {
  out.resize(static_cast<size_t>(rig_.boneCount()));
  const double w = period > 0 ? 2 * 3.14159265358979 * t / period : 0;
  for (size_t i = 0; i < out.size(); ++i) {
    // The base squashes while the top leans, a little later up the chain, like jelly.
    const float phase = static_cast<float>(i) * 0.9f;
    const float s = static_cast<float>(std::sin(w - phase));
    const float lean = static_cast<float>(std::sin(w * 0.5 - phase));
    out[i].degrees = bendDegrees * lean * (i == 0 ? 0.3f : 1.0f);
    const float amount = i == 0 ? squash : squash * 0.5f;
    // Width and height change in opposite directions: with squash 0.12 and s = 1 the bottom bone
    // is 1.12 wide and 0.88 high.
    out[i].scale = {1 + amount * s, 1 - amount * s};
  }
}

void SpriteMeshAnimation::update() {
  if (frame != shown_) showFrame();
  if (!playing || !filter_) return;
  clock_ += Time::deltaTime();
  posesAt(clock_, poses_);
  MeshData* mesh = filter_->mesh();
  if (!mesh) return;
  rig_.pose(poses_, mesh->positions);
  mesh->markChanged();
}

void SpriteMeshAnimation::dump(nlohmann::json& out) const {
  out["meshFrame"] = shown_;
  out["playing"] = playing;
  if (shown_ >= 0 && frames[static_cast<size_t>(shown_)]) out["texture"] = frames[static_cast<size_t>(shown_)]->name;
  // The top middle of the picture, to see it bend and squish.
  if (const MeshData* mesh = filter_ ? filter_->drawnMesh() : nullptr; mesh && !mesh->positions.empty()) {
    // Vertices run left to right, bottom row first, so the last one is the top right corner. With
    // 12 columns, stepping back 6 lands on the middle.
    const Vec3 top = mesh->positions[mesh->positions.size() - 1 - static_cast<size_t>(columns) / 2];
    out["top"] = {top.x, top.y};
  }
}

REGISTER_TYPE(SpriteMeshAnimation);

}  // namespace platform
