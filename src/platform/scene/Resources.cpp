/*
 * Creates objects at run time from a template or from an existing object. Both ways produce scene
 * data and hand it to place, which builds the objects dormant, positions the root and only then
 * brings them to life.
 */
#include "platform/scene/Resources.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLoader.h"

namespace platform {

namespace {

GameObject* place(const nlohmann::json& data, const std::string& label, const Placement& where) {
  World& world = World::current();
  std::vector<GameObject*> created;
  try {
    created = SceneLoader::createDormant(world, data, label, nullptr);
  } catch (const LoadError& e) {
    Log::error(e.what());
    return nullptr;
  }
  GameObject* root = created.front();
  Transform& t = root->transform();
  // The parent comes first, so a given position and rotation are applied last, whatever
  // worldPositionStays did.
  if (where.parent) t.setParent(where.parent, where.worldPositionStays);
  if (where.position) t.setPosition(*where.position);
  if (where.rotation) t.setRotation(*where.rotation);
  world.bringToLife(created);
  return root;
}

}  // namespace

GameObject* Resources::instantiate(const std::string& name, const Placement& where) {
  // An instance with nothing set: the template's parameters keep their defaults.
  return place(nlohmann::json{{"template", name}}, "template " + name, where);
}

GameObject* Resources::clone(const GameObject& original, const Placement& where) {
  nlohmann::json data = SceneLoader::write(original);
  // A copy stands where the original stands unless told otherwise.
  Placement at = where;
  // Filled in even when a parent is given, so the copy does not shift with it.
  if (!at.position) at.position = original.transform().position();
  if (!at.rotation) at.rotation = original.transform().rotation();
  GameObject* copy = place(data, "copy of " + original.name(), at);
  // By now place has already brought the copy to life under the name from its data.
  if (copy) copy->setName(original.name() + "(Clone)");
  return copy;
}

void FieldCodec<TemplateRef>::read(const nlohmann::json& j, TemplateRef& v, FieldReader&) {
  if (j.is_null()) { v.name.clear(); return; }
  if (!j.is_string()) throw FieldError("expected a template name");
  std::string name = j.get<std::string>();
  try {
    // Called only to check that the template loads; v keeps its old name if it does not.
    SceneLoader::templateData(name);
  } catch (const LoadError& e) {
    throw FieldError(e.what());
  }
  v.name = name;
}

}  // namespace platform
