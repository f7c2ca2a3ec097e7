// Reaching a component's fields by name, as scene data names them.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../../support/PhysicsWorldTest.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/scene/ComponentFields.h"

using namespace platform;

namespace {

// Reads and writes a sprite's fields as JSON values and compares them with the C++ members. A read
// that finds no such field returns an empty optional, while a failed write returns false and puts
// the reason in the error string.
class ComponentFieldsTest : public PhysicsWorldTest {};

TEST_F(ComponentFieldsTest, FieldsAreReadAndWrittenAsSceneDataHoldsThem) {
  GameObject& o = world().createObject("Picture");
  auto* sprite = o.addComponent<SpriteRenderer>();
  sprite->color = {0.25f, 0.5f, 1, 1};
  // The lookup by type name gives a plain Component, which is all ComponentFields needs.
  Component* found = o.getComponent("SpriteRenderer");
  ASSERT_EQ(found, sprite);
  const auto colour = ComponentFields::read(*found, "color");
  ASSERT_TRUE(colour.has_value());
  // 0.25, 0.5 and 1 are exact in binary, so floats and doubles compare equal here.
  EXPECT_EQ(*colour, (nlohmann::json{0.25, 0.5, 1.0, 1.0}));
  std::string error;
  EXPECT_TRUE(ComponentFields::write(*found, "flipX", true, error)) << error;
  EXPECT_TRUE(sprite->flipX);
}

TEST_F(ComponentFieldsTest, UnknownFieldsAndValuesThatDoNotFitAreRefusedWithTheReason) {
  auto* sprite = world().createObject("Picture").addComponent<SpriteRenderer>();
  EXPECT_FALSE(ComponentFields::read(*sprite, "interactable").has_value());
  std::string error;
  EXPECT_FALSE(ComponentFields::write(*sprite, "interactable", true, error));
  EXPECT_NE(error.find("no field \"interactable\""), std::string::npos) << error;
  // A string is not turned into a bool: the write fails, names the type and field, and leaves the
  // old value.
  EXPECT_FALSE(ComponentFields::write(*sprite, "flipX", "yes", error));
  EXPECT_NE(error.find("SpriteRenderer.flipX"), std::string::npos) << error;
  EXPECT_FALSE(sprite->flipX);
}

}  // namespace
