/*
 * Builds a world for each physics test on top of process-wide state, which is reset first so that
 * nothing carries over from an earlier test. Tests then create objects through the builders and
 * advance the world in frames of 0.02 seconds. The log sink is added before the world and removed
 * after it, so messages from the world's creation and destruction are collected too.
 */
#include "PhysicsWorldTest.h"

#include "platform/input/Input.h"
#include "platform/pointer/PointerEvents.h"
#include "platform/time/Time.h"
#include "shell/Session.h"

using namespace platform;

PhysicsWorldTest::PhysicsWorldTest() {
  Time::reset();
  Input::reset();
  PointerEvents::setBlocked(false);
  Session::reset();
  sink_ = Log::addSink([this](LogLevel level, const std::string& text) {
    if (level == LogLevel::Error) errors.push_back(text);
    if (level == LogLevel::Warning) warnings.push_back(text);
  });
  world_ = std::make_unique<World>();
  world_->frame(0.02);  // time starts
}

PhysicsWorldTest::~PhysicsWorldTest() {
  // Destroyed here, while the lists the sink writes to still exist.
  world_.reset();
  Log::removeSink(sink_);
}

GameObject& PhysicsWorldTest::box(const std::string& name, Vec3 position, Vec3 size) {
  GameObject& o = world_->createObject(name);
  o.transform().setPosition(position);
  o.addComponent<BoxCollider>()->setSize(size);
  return o;
}

GameObject& PhysicsWorldTest::sphere(const std::string& name, Vec3 position, float radius) {
  GameObject& o = world_->createObject(name);
  o.transform().setPosition(position);
  o.addComponent<SphereCollider>()->setRadius(radius);
  return o;
}

Rigidbody& PhysicsWorldTest::body(GameObject& object) { return *object.addComponent<Rigidbody>(); }

EventRecorder& PhysicsWorldTest::recorder(GameObject& object) { return *object.addComponent<EventRecorder>(); }

Camera& PhysicsWorldTest::mainCamera(bool orthographic) {
  GameObject& o = world_->createObject("Main Camera");
  o.setTag("MainCamera");
  o.transform().setPosition({0, 0, -10});
  Camera& c = *o.addComponent<Camera>();
  c.setOrthographic(orthographic);
  return c;
}

// Each frame lasts 0.02 seconds, so 50 steps make one second.
void PhysicsWorldTest::runSteps(int steps) {
  for (int i = 0; i < steps; ++i) world_->frame(0.02);
}
