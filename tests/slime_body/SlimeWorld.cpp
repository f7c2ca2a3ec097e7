/*
 * Sets up the slime test world and turns world points into pointer input. The pointer methods only
 * store state, which the next frame picks up, so a test always presses or moves first and steps
 * afterwards.
 */
#include "SlimeWorld.h"

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/input/Input.h"
#include "platform/input/SelectedUiElement.h"

using namespace platform;

SlimeWorld::SlimeWorld() {
  // The selected element is shared between tests, so it is cleared both before and after each one.
  SelectedUiElement::clear();
  camera = &mainCamera();
}

SlimeWorld::~SlimeWorld() { SelectedUiElement::clear(); }

GameObject& SlimeWorld::slimeBall(const std::string& name, Vec3 position, const std::string& mesh) {
  GameObject& o = sphere(name, position, 0.5f);
  std::string error;
  o.addComponent<MeshFilter>()->setSharedMesh(MeshLibrary::find(mesh, error), mesh);
  return o;
}

AudioSource& SlimeWorld::soundObject(const std::string& name) {
  GameObject& o = world().createObject(name);
  AudioSource& source = *o.addComponent<AudioSource>();
  // 8000 samples at 8000 a second make a one-second clip, which loops until stopped.
  source.clip = std::make_shared<const AudioClip>(name, 8000, 1, std::vector<float>(8000, 0.1f));
  source.loop = true;
  source.playOnAwake = false;
  return source;
}

Vec2 SlimeWorld::screenPointOf(Vec3 world) const { return camera->worldToScreenPoint(world).xy(); }

void SlimeWorld::pressAt(Vec3 world) {
  Input::setPointer(screenPointOf(world));
  Input::setPointerButton(0, true);
}

void SlimeWorld::moveTo(Vec3 world) { Input::setPointer(screenPointOf(world)); }

void SlimeWorld::release() { Input::setPointerButton(0, false); }

void SlimeWorld::frame(int n) {
  for (int i = 0; i < n; ++i) world().frame(1.0 / 60);
}

void SlimeWorld::framesOf(double seconds, double dt) {
  // Adding 0.5 rounds to the nearest frame count: 0.3 / 0.1 comes out just under 3 and would
  // otherwise be cut to 2.
  for (int i = 0, n = static_cast<int>(seconds / dt + 0.5); i < n; ++i) world().frame(dt);
}
