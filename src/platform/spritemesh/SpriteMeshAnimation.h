#pragma once
// A rigged sprite mesh that plays a soft bend-and-squish animation: the picture of the current
// frame (one picture per frame; the game uses one per slime colour) stretched over a bone-rigged
// grid. It draws through the MeshFilter and MeshRenderer on the same object (made when missing),
// so it sorts with sprites by its renderer's order.
//
//   {"type": "SpriteMeshAnimation", "frames": ["slime_1", "slime_2"], "frame": 0, "size": [4, 2.6]}

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Sprite.h"
#include "platform/spritemesh/SpriteMeshRig.h"

namespace platform {

class MeshFilter;
class MeshRenderer;

class SpriteMeshAnimation : public Behaviour {
 public:
  std::vector<SpriteRef> frames;
  int frame = 0;
  Vec2 size{4, 2.6f};
  int columns = 12;
  int rows = 8;
  int bones = 3;
  float period = 1.2f;      // seconds of one wobble
  float bendDegrees = 7;    // how far each bone leans at most
  float squash = 0.12f;     // how much the bottom squashes and the top stretches at most
  bool playing = true;
  int order = 0;            // the renderer's sorting order

  static void describe(TypeBuilder<SpriteMeshAnimation>& t);
  void awake() override;
  void update() override;
  void dump(nlohmann::json& out) const override;

  // The frame shown; out of range: the nearest frame that exists.
  void setFrame(int index);
  int shownFrame() const { return shown_; }
  // The bone poses at time t of the animation (what update applies), into out.
  void posesAt(double t, std::vector<BonePose>& out) const;

 private:
  void build();
  void showFrame();

  SpriteMeshRig rig_{size, columns, rows, bones};
  MeshFilter* filter_ = nullptr;
  MeshRenderer* renderer_ = nullptr;
  int shown_ = -1;
  double clock_ = 0;
  std::vector<BonePose> poses_;
};

}  // namespace platform
