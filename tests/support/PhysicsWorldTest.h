#pragma once
// A fresh world with physics for each test, and small builders for the usual objects.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

class PhysicsWorldTest : public ::testing::Test {
 protected:
  PhysicsWorldTest();
  ~PhysicsWorldTest() override;

  platform::World& world() { return *world_; }

  platform::GameObject& box(const std::string& name, platform::Vec3 position, platform::Vec3 size = {1, 1, 1});
  platform::GameObject& sphere(const std::string& name, platform::Vec3 position, float radius = 0.5f);
  platform::Rigidbody& body(platform::GameObject& object);
  EventRecorder& recorder(platform::GameObject& object);
  // An orthographic main camera at z = -10 looking along +z, showing 10 units of height.
  platform::Camera& mainCamera(bool orthographic = true);

  // Frames of one physics step each (the first frame of a world runs none).
  void runSteps(int steps);
  void runSeconds(double seconds) { runSteps(static_cast<int>(seconds / 0.02 + 0.5)); }

  // Log lines of a level seen since the test began.
  std::vector<std::string> errors;
  std::vector<std::string> warnings;

 private:
  std::unique_ptr<platform::World> world_;
  int sink_ = 0;
};
