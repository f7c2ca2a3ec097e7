#pragma once
// A fresh world per test, and a scratch asset folder for scene files.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

namespace testing_support {

// A scene with nothing in it, for fixtures that only need a name to load.
inline constexpr const char* kEmptyScene = R"({"objects": []})";

// A temporary folder removed when the test ends.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  // Writes text to a file below the folder, creating folders on the way; returns its full path.
  std::string write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

class WorldTest : public ::testing::Test {
 protected:
  WorldTest();
  ~WorldTest() override;
  void frames(int n);
  // Points the asset folder at a scratch folder with these scenes ("name" -> scene JSON).
  void useScenes(const std::vector<std::pair<std::string, std::string>>& scenes);

  TempDir assets;
  std::unique_ptr<platform::World> world;

 private:
  std::string oldRoot_;
};

}  // namespace testing_support
