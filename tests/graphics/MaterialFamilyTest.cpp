// Materials the game makes in code under a name prefix: found by name like file materials,
// shared once made, and a family's own refusal passed on as it is.

#include <gtest/gtest.h>

#include "platform/graphics/Material.h"

using namespace platform;

namespace {

int g_made = 0;

bool makeShade(const std::string& rest, Material& m, std::string& error) {
  if (rest != "Dark" && rest != "Light") {
    error = "no shade named \"" + rest + "\"";
    return false;
  }
  ++g_made;
  m.color = rest == "Dark" ? Color{0.1f, 0.1f, 0.1f} : Color{0.9f, 0.9f, 0.9f};
  m.shading = Shading::Unlit;
  return true;
}

[[maybe_unused]] const bool kShades = MaterialLibrary::addFamily("FamilyTestShade/", &makeShade);

TEST(MaterialFamily, MembersAreMadeOnceByNameAndShared) {
  std::string error;
  const int madeBefore = g_made;
  MaterialRef dark = MaterialLibrary::find("FamilyTestShade/Dark", error);
  ASSERT_TRUE(dark) << error;
  EXPECT_EQ(dark->name, "FamilyTestShade/Dark");
  EXPECT_FLOAT_EQ(dark->color.r, 0.1f);
  EXPECT_EQ(dark->shading, Shading::Unlit);
  EXPECT_EQ(MaterialLibrary::find("FamilyTestShade/Dark", error), dark);
  EXPECT_EQ(g_made, madeBefore + 1);

  MaterialRef light = MaterialLibrary::find("FamilyTestShade/Light", error);
  ASSERT_TRUE(light) << error;
  EXPECT_NE(light, dark);
}

TEST(MaterialFamily, AnUnknownMemberIsTheFamilysErrorAndNoMaterial) {
  std::string error;
  EXPECT_FALSE(MaterialLibrary::find("FamilyTestShade/Teal", error));
  EXPECT_EQ(error, "no shade named \"Teal\"");
  // Not cached as a miss: the same question gets the same answer.
  error.clear();
  EXPECT_FALSE(MaterialLibrary::find("FamilyTestShade/Teal", error));
  EXPECT_EQ(error, "no shade named \"Teal\"");
}

}  // namespace
