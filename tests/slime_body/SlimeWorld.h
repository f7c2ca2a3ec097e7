#pragma once
// A world with physics and an orthographic main camera at z = -10 (10 units of height on a
// 1280 x 720 screen), and builders for slime bodies, sound objects and the pointer.

#include <string>

#include "../support/PhysicsWorldTest.h"
#include "platform/audio/AudioSource.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshLibrary.h"

class SlimeWorld : public PhysicsWorldTest {
 protected:
  SlimeWorld();
  ~SlimeWorld() override;

  // A ball of slime of the named mesh (radius 0.5) with a sphere collider, at a world position.
  platform::GameObject& slimeBall(const std::string& name, platform::Vec3 position,
                                  const std::string& mesh = "Icosphere4");
  template <class Deformer>
  Deformer& deformerOn(platform::GameObject& body) {
    return *body.addComponent<Deformer>();
  }
  // An object with a looping audio source, not playing.
  platform::AudioSource& soundObject(const std::string& name);

  platform::Vec2 screenPointOf(platform::Vec3 world) const;
  // The primary pointer: pressed, moved and released over world points (each takes effect in the
  // next frame, as the runner's commands do).
  void pressAt(platform::Vec3 world);
  void moveTo(platform::Vec3 world);
  void release();
  // A frame of 1/60 s.
  void frame(int n = 1);
  void framesOf(double seconds, double dt);

  platform::Camera* camera = nullptr;
};
