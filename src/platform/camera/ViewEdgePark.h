#pragma once
// Keeps an object waiting just beyond one edge of the main camera's view, whatever the screen's
// shape: a tool that slides in, an end button that comes at the end. The object's whole extent
// (its colliders and pictures, children included) lies `gap` world units past the edge; the other
// coordinate stays as the scene put it. While it waits there, a resize moves it to the new edge at
// once; once something moves it away (a tween in, a drag), it is left alone until `leave` sends it
// out again, past `exitEdge` (None: the edge it waited at).

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"

namespace platform {

class Camera;

enum class ViewEdge { None, Left, Right, Top, Bottom };

class ViewEdgePark : public Behaviour {
 public:
  ViewEdge edge = ViewEdge::None;      // where it waits from the start (None: where the scene puts it)
  ViewEdge exitEdge = ViewEdge::None;  // where leave sends it (None: the edge it waited at)
  float gap = 0.25f;

  static void describe(TypeBuilder<ViewEdgePark>& t);
  void start() override;
  void lateUpdate() override;

  // The local position `local` with its coordinate across `side` moved so the object lies wholly
  // beyond that edge of the view; `local` itself without a main camera.
  Vec3 placeBeyond(ViewEdge side, Vec3 local) const;
  // Slides out past the exit edge and waits there.
  Tween leave(float seconds);
  bool waiting() const { return waitingAt_ != ViewEdge::None; }
  // Wholly outside the main camera's view now, wherever it is.
  bool outOfView() const;
  void dump(nlohmann::json& out) const override;

  // Sends an object out of the view: through its ViewEdgePark when it has one, else to `fallback`
  // (a local position) as a plain move.
  static Tween moveOut(GameObject& object, Vec3 fallback, float seconds);

 private:
  // The corners of the object's extent in its own local space, worked out from what it holds.
  void measure();
  void placeNow(ViewEdge side);
  // How far the measured extent reaches around the object's origin placed at `world`, in the
  // camera's axes.
  void extentAround(const Camera& camera, Vec3 world, Vec3& low, Vec3& high) const;

  std::array<Vec3, 8> corners_{};
  bool measured_ = false;
  ViewEdge waitingAt_ = ViewEdge::None;
  Vec3 placed_{};
};

}  // namespace platform
