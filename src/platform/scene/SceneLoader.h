#pragma once
// Builds objects from scene data (JSON): scenes, templates and copies of live objects.
//
// An object:  {"name": "Ball", "id": "ball", "tag": "Player", "layer": 0, "active": true,
//              "keep": false, "transform": {"position": [0, 1, 0], "rotation": [0, 90, 0], "scale": 1},
//              "components": [{"type": "Spinner", "enabled": true, "speed": 3, "target": "@other"}],
//              "children": [...], "template": "TemplateName"}
// A scene file: {"objects": [...]}. A template file: one object, or {"objects": [...]} for several
// placed side by side; either may declare "params" with defaults, used as whole values "$name".
// An instance: {"template": "Name", "params": {...}, "set": {"Object/Type.field.0.key": value}};
// set values are read as fields of the instance's file.
// References: "@id" (same file), "Root/Child" (path from the file's roots), "#n" (live object id).

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class World;
class GameObject;
class Transform;

// A bad file: the message names the file, the place inside it and what is wrong.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SceneLoader {
 public:
  // Creates the objects dormant (nothing runs yet) and returns them in file order, parents first.
  // Throws LoadError; nothing created is left behind then.
  static std::vector<GameObject*> createDormant(World& world, const nlohmann::json& objects, const std::string& fileLabel,
                                                Transform* parent = nullptr);
  // Reads a scene file and returns its objects, dormant.
  static std::vector<GameObject*> createSceneDormant(World& world, const std::string& path);
  // Writes a live object and its children as data (for copies).
  static nlohmann::json write(const GameObject& root);
  // Checks a template name against the resources folder.
  static bool templateExists(const std::string& name);
  static const nlohmann::json& templateData(const std::string& name);  // throws LoadError
  // Templates from memory rather than resources (fuzzing, tools); forgetTemplates drops every
  // template read so far, from memory or from files.
  static void addTemplate(const std::string& name, nlohmann::json data);
  static void forgetTemplates();
};

}  // namespace platform
