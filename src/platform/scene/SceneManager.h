#pragma once
// Scenes by name or build index. A load requested during a frame takes effect at the start of the
// next one, so the rest of the requesting handler still runs.

#include <functional>
#include <string>
#include <vector>

namespace platform {

class World;

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

class SceneManager {
 public:
  // Reads scenes/build.json ({"scenes": ["Name", ...], "keptFromStart": ["Template", ...]}); false
  // with a message when it is bad.
  static bool loadBuildList(std::string& error);
  // Templates of the kept objects the first scenes make (the sound manager): a launch straight into
  // a later scene makes them first, so that scene runs as it does in the game.
  static const std::vector<std::string>& keptFromStart();
  static void setBuildList(std::vector<std::string> names);
  static int sceneCount();
  static std::string sceneName(int buildIndex);
  static int buildIndexOf(const std::string& name);

  static void loadScene(const std::string& name);
  static void loadScene(int buildIndex);
  static SceneInfo activeScene();
  static bool loadPending();

  // Loads now, replacing the current scene. False (and the current scene stays) on a bad file.
  static bool loadNow(World& world, const std::string& name, std::string& error);
  // Frame step 1.
  static void applyPendingLoad(World& world);

  // Called with the message when a requested scene's file is bad (the headless runner exits).
  static void setLoadErrorHandler(std::function<void(const std::string&)> handler);
  static void reset();
};

}  // namespace platform
