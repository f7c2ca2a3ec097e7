// The listing of what a finger can tap, as the screen-shape checks read it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/TestWorld.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/SpriteButton.h"
#include "platform/ui/TappableElements.h"

using namespace platform;

namespace {

class TappableElementsTest : public testing_support::WorldTest {};

TEST_F(TappableElementsTest, AnObjectWithAPressAndAReleaseButtonIsOneElement) {
  Input::setScreenSize({1280, 720});
  GameObject& cam = world->createObject("Main Camera");
  cam.setTag("MainCamera");
  // Ten units back from the z = 0 plane on which both objects lie.
  cam.transform().setPosition({0, 0, -10});
  cam.addComponent<Camera>()->setOrthographic(true);
  GameObject& can = world->createObject("Can");
  can.addComponent<BoxCollider>()->setSize({1, 1, 0.2f});
  // Two button components on one object, differing only in trigger. A listing made per component
  // would name "Can" twice.
  can.addComponent<ui::SpriteButton>()->trigger = ui::SpriteButtonTrigger::Press;
  can.addComponent<ui::SpriteButton>()->trigger = ui::SpriteButtonTrigger::Release;
  GameObject& other = world->createObject("Other");
  // With colliders one unit wide, "Can" spans x from -0.5 to 0.5 and this one from 2.5 to 3.5, so
  // neither covers the other.
  other.transform().setPosition({3, 0, 0});
  other.addComponent<BoxCollider>()->setSize({1, 1, 0.2f});
  other.addComponent<ui::SpriteButton>();
  frames(1);
  const auto elements = ui::TappableElements::onScreen(*world);
  std::vector<std::string> paths;
  for (const auto& e : elements) paths.push_back(e.path);
  // Sorting makes the check independent of the listing's order but keeps duplicates, so a second
  // "Can" would still break the exact comparison below.
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"Can", "Other"}));
}

}  // namespace
