/*
 * Sets up and takes down the process-wide state that a world test relies on, such as time, input,
 * scenes and the store. The world is made last, once that state has its starting values, and is
 * destroyed first. A test that needs scenes calls useScenes, which writes them to the scratch
 * folder and points the asset root there; the destructor puts the old root back.
 */
#include "TestWorld.h"

#include <fstream>
#include <random>

#include "platform/app/PlayerSettings.h"
#include "platform/runner/LaunchOptions.h"
#include "shell/Session.h"

namespace testing_support {

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("slime-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error code form keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& relative, const std::string& text) const {
  std::filesystem::path p = path_ / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
  return p.string();
}

WorldTest::WorldTest() : oldRoot_(platform::Assets::root()) {
  platform::Time::reset();
  platform::Input::reset();
  // A fixed seed gives each test the same random sequence.
  platform::Random::seed(1);
  platform::SceneManager::reset();
  Session::reset();
  // SQLite's name for a database held in memory, so no store file is left behind.
  platform::Store::open(":memory:");
  platform::PlayerSettings::reset();
  platform::LaunchOptions::current() = platform::LaunchOptions{};
  platform::LaunchOptions::current().headless = true;  // no window, no sound device
  world = std::make_unique<platform::World>();
}

WorldTest::~WorldTest() {
  world.reset();
  platform::SceneManager::reset();
  platform::SceneManager::setLoadErrorHandler({});
  platform::Assets::setRoot(oldRoot_);
  platform::Store::close();
}

void WorldTest::frames(int n) {
  for (int i = 0; i < n; ++i) world->frame(1.0 / 60.0);
}

void WorldTest::useScenes(const std::vector<std::pair<std::string, std::string>>& scenes) {
  std::vector<std::string> names;
  std::string list = "{\"scenes\": [";
  for (auto& [name, json] : scenes) {
    assets.write("scenes/" + name + ".json", json);
    // names is empty only for the first scene, which therefore gets no comma: scenes a and b give
    // ["a", "b"].
    list += (names.empty() ? "\"" : ", \"") + name + "\"";
    names.push_back(name);
  }
  assets.write("scenes/build.json", list + "]}");
  platform::Assets::setRoot(assets.path().string());
  platform::SceneManager::setBuildList(names);
}

}  // namespace testing_support
