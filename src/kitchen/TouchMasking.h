#pragma once
// A surface painted with the finger: every frame the finger is held over a collider a piece of the
// Mask template is stamped under it and the creaming sound plays; hidden checkpoints tagged "Mask"
// count once each as the finger passes, and beyond TotalMaskNumber of them the scene is told (on
// that checkpoint and every later one).
//
// A finger held for minutes stamps tens of thousands of times, so stamps that land on the same
// small cell as an earlier one are counted but share its piece: the picture is the same and the
// pieces stay as many as the surface has cells.

#include <cstdint>
#include <string>
#include <unordered_set>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Resources.h"

class TouchMasking : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> ParentObject;
  platform::Ref<platform::GameObject> reciverObject;
  std::string MethodName;
  int maskNum = 0;  // run time: checkpoints touched
  int TotalMaskNumber = 0;
  platform::TemplateRef Mask;
  float pieceCell = 0.2f;  // world units: stamps closer than this share a piece

  static void describe(platform::TypeBuilder<TouchMasking>& t);
  void awake() override;
  void update() override;
  void RestMask();
  void dump(nlohmann::json& out) const override;

  // Every stamp made (one per frame held over a collider) and the pieces that show them.
  int64_t stampCount() const { return stamps_; }
  size_t pieceCount() const { return cells_.size(); }

 private:
  void stamp(platform::Vec3 at);
  void playCreamSound();
  void touchCheckpoint(platform::GameObject& hit);

  int64_t stamps_ = 0;
  std::unordered_set<int64_t> cells_;
};
