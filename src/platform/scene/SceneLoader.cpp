#include "platform/scene/SceneLoader.h"

#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/Assets.h"

namespace platform {

namespace {

using nlohmann::json;

const std::set<std::string> kObjectKeys = {"name", "id", "tag", "layer", "active", "keep", "transform",
                                           "components", "children", "template"};
const std::set<std::string> kTransformKeys = {"position", "rotation", "scale"};

// One file (or template) being built: its own ids and roots.
class BatchReader : public FieldReader {
 public:
  explicit BatchReader(World& w) : world_(w) {}
  std::unordered_map<std::string, GameObject*> ids;
  std::vector<GameObject*> roots;

  GameObject* resolveObject(const std::string& ref) override {
    if (ref.empty()) throw FieldError("empty reference");
    if (ref[0] == '@') {
      auto it = ids.find(ref.substr(1));
      if (it == ids.end()) throw FieldError("no object with id \"" + ref.substr(1) + "\" in this file");
      return it->second;
    }
    if (ref[0] == '#') {
      GameObject* o = nullptr;
      try {
        o = world_.findById(std::stoull(ref.substr(1)));
      } catch (const std::exception&) {
      }
      if (!o) throw FieldError("no live object " + ref);
      return o;
    }
    std::string_view path = ref;
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (GameObject* r : roots) {
      if (r->name() != rootName) continue;
      if (slash == std::string_view::npos) return r;
      if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    throw FieldError("no object at path \"" + ref + "\" in this file");
  }

 private:
  World& world_;
};

struct PendingFields {
  Component* component;
  const json* data;
  std::string pointer;
  std::shared_ptr<BatchReader> reader;
};

class Builder {
 public:
  Builder(World& w, std::string label) : world_(w), label_(std::move(label)) {}

  std::vector<GameObject*> build(const json& objects, Transform* parent) {
    try {
      if (!objects.is_array()) fail("", "expected a list of objects");
      auto reader = std::make_shared<BatchReader>(world_);
      for (size_t i = 0; i < objects.size(); ++i)
        createObject(objects[i], "/objects/" + std::to_string(i), parent, reader, true);
      applyFields();
    } catch (...) {
      discard();
      throw;
    }
    return created_;
  }

  std::vector<GameObject*> buildOne(const json& object, Transform* parent, const std::string& pointer) {
    try {
      auto reader = std::make_shared<BatchReader>(world_);
      createObject(object, pointer, parent, reader, true);
      applyFields();
    } catch (...) {
      discard();
      throw;
    }
    return created_;
  }

 private:
  [[noreturn]] void fail(const std::string& pointer, const std::string& what) {
    throw LoadError(label_ + ": at " + (pointer.empty() ? "/" : pointer) + ": " + what);
  }

  static Vec3 readVec3(const json& j, Vec3 fallback, bool allowScalar, const std::function<void(const std::string&)>& bad) {
    if (j.is_null()) return fallback;
    if (allowScalar && j.is_number()) { float s = j.get<float>(); return {s, s, s}; }
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number()) {
      bad(allowScalar ? "expected [x, y, z] or a number" : "expected [x, y, z]");
      return fallback;
    }
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  }

  void applyTransform(GameObject& o, const json& spec, const std::string& pointer) {
    auto it = spec.find("transform");
    if (it == spec.end()) return;
    const json& t = *it;
    std::string tp = pointer + "/transform";
    if (!t.is_object()) fail(tp, "expected an object with position, rotation and scale");
    for (auto& [k, v] : t.items())
      if (!kTransformKeys.count(k)) fail(tp + "/" + k, "unknown transform key \"" + k + "\"");
    auto bad = [&](const std::string& key) { return [&, key](const std::string& what) { fail(tp + "/" + key, what); }; };
    Transform& tr = o.transform();
    if (t.contains("position")) tr.setLocalPosition(readVec3(t["position"], {}, false, bad("position")));
    if (t.contains("rotation")) tr.setLocalEulerAngles(readVec3(t["rotation"], {}, false, bad("rotation")));
    if (t.contains("scale")) tr.setLocalScale(readVec3(t["scale"], Vec3::one(), true, bad("scale")));
  }

  void applyHeader(GameObject& o, const json& spec, const std::string& pointer) {
    if (auto it = spec.find("tag"); it != spec.end()) {
      if (!it->is_string()) fail(pointer + "/tag", "expected a string");
      o.setTag(it->get<std::string>());
    }
    if (auto it = spec.find("layer"); it != spec.end()) {
      if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 31) fail(pointer + "/layer", "expected a layer number 0..31");
      o.setLayer(it->get<int>());
    }
    if (auto it = spec.find("active"); it != spec.end()) {
      if (!it->is_boolean()) fail(pointer + "/active", "expected true or false");
      o.setActive(it->get<bool>());
    }
    if (auto it = spec.find("keep"); it != spec.end()) {
      if (!it->is_boolean()) fail(pointer + "/keep", "expected true or false");
      o.setKeepAcrossLoads(it->get<bool>());
    }
    applyTransform(o, spec, pointer);
  }

  GameObject& createObject(const json& spec, const std::string& pointer, Transform* parent,
                           const std::shared_ptr<BatchReader>& reader, bool isRoot) {
    if (!spec.is_object()) fail(pointer, "expected an object");
    for (auto& [k, v] : spec.items())
      if (!kObjectKeys.count(k)) fail(pointer + "/" + k, "unknown object key \"" + k + "\"");

    GameObject* obj = nullptr;
    if (auto t = spec.find("template"); t != spec.end()) {
      if (!t->is_string()) fail(pointer + "/template", "expected a template name");
      const json* data = nullptr;
      try {
        data = &SceneLoader::templateData(t->get<std::string>());
      } catch (const LoadError& e) {
        fail(pointer + "/template", e.what());
      }
      // The template keeps its own ids; its references stay inside it.
      auto inner = std::make_shared<BatchReader>(world_);
      obj = &createObject(*data, "/", parent, inner, true);
      if (spec.contains("name")) {
        if (!spec["name"].is_string()) fail(pointer + "/name", "expected a string");
        obj->setName(spec["name"].get<std::string>());
      }
    } else {
      auto n = spec.find("name");
      if (n == spec.end() || !n->is_string()) fail(pointer + "/name", "every object needs a name (a string)");
      obj = &world_.createObjectDormant(n->get<std::string>());
      created_.push_back(obj);
      if (parent) obj->transform().setParent(parent, false);
    }
    applyHeader(*obj, spec, pointer);
    if (auto id = spec.find("id"); id != spec.end()) {
      if (!id->is_string()) fail(pointer + "/id", "expected a string");
      if (!reader->ids.emplace(id->get<std::string>(), obj).second)
        fail(pointer + "/id", "duplicate id \"" + id->get<std::string>() + "\"");
    }
    if (isRoot) reader->roots.push_back(obj);

    if (auto comps = spec.find("components"); comps != spec.end()) {
      if (!comps->is_array()) fail(pointer + "/components", "expected a list of components");
      for (size_t i = 0; i < comps->size(); ++i) addComponent(*obj, (*comps)[i], pointer + "/components/" + std::to_string(i), reader);
    }
    if (auto kids = spec.find("children"); kids != spec.end()) {
      if (!kids->is_array()) fail(pointer + "/children", "expected a list of objects");
      for (size_t i = 0; i < kids->size(); ++i)
        createObject((*kids)[i], pointer + "/children/" + std::to_string(i), &obj->transform(), reader, false);
    }
    return *obj;
  }

  void addComponent(GameObject& obj, const json& spec, const std::string& pointer, const std::shared_ptr<BatchReader>& reader) {
    if (!spec.is_object()) fail(pointer, "expected a component object with a \"type\"");
    auto t = spec.find("type");
    if (t == spec.end() || !t->is_string()) fail(pointer + "/type", "every component needs a \"type\" (a string)");
    const TypeInfo* type = TypeRegistry::instance().find(t->get<std::string>());
    if (!type) fail(pointer + "/type", "unknown component type \"" + t->get<std::string>() + "\"");
    for (auto& [k, v] : spec.items()) {
      if (k == "type" || k == "enabled") continue;
      if (!type->field(k)) fail(pointer + "/" + k, "unknown field \"" + k + "\" of " + type->name);
    }
    Component* c = obj.addComponent(type->name);
    if (auto e = spec.find("enabled"); e != spec.end()) {
      if (!e->is_boolean()) fail(pointer + "/enabled", "expected true or false");
      c->setEnabled(e->get<bool>());
    }
    pending_.push_back({c, &spec, pointer, reader});
  }

  void applyFields() {
    for (auto& p : pending_) {
      for (auto& [k, v] : p.data->items()) {
        if (k == "type" || k == "enabled") continue;
        const FieldInfo* f = p.component->type().field(k);
        try {
          f->read(*p.component, v, *p.reader);
        } catch (const FieldError& e) {
          fail(p.pointer + "/" + k, std::string(e.what()) + " (object \"" + p.component->gameObject().name() + "\")");
        }
      }
    }
  }

  void discard() {
    // Dormant objects have run nothing; destroying them runs no game code either.
    std::set<GameObject*> mine(created_.begin(), created_.end());
    for (GameObject* o : created_) {
      Transform* p = o->transform().parent();
      if (!p || !mine.count(&p->gameObject())) world_.destroy(*o);
    }
    created_.clear();
  }

  World& world_;
  std::string label_;
  std::vector<GameObject*> created_;
  std::vector<PendingFields> pending_;
};

// Writes references inside the copy by local id, outside it by live id.
class CopyWriter : public FieldWriter {
 public:
  std::map<const GameObject*, std::string> inside;
  json objectRef(const GameObject* o) override {
    auto it = inside.find(o);
    if (it != inside.end()) return "@" + it->second;
    return "#" + std::to_string(o->id());
  }
};

void numberObjects(const GameObject& o, CopyWriter& w) {
  w.inside[&o] = "o" + std::to_string(w.inside.size());
  for (Transform* c : o.transform().children()) numberObjects(c->gameObject(), w);
}

json writeObject(const GameObject& o, CopyWriter& w) {
  json j;
  j["name"] = o.name();
  j["id"] = w.inside[&o];
  j["tag"] = o.tag();
  j["layer"] = o.layer();
  j["active"] = o.activeSelf();
  const Transform& t = o.transform();
  Vec3 p = t.localPosition(), e = t.localEulerAngles(), s = t.localScale();
  j["transform"] = {{"position", {p.x, p.y, p.z}}, {"rotation", {e.x, e.y, e.z}}, {"scale", {s.x, s.y, s.z}}};
  json comps = json::array();
  for (auto& c : o.components()) {
    if (c->destroyed()) continue;
    json cj;
    cj["type"] = c->typeName();
    cj["enabled"] = c->enabled();
    for (auto& f : c->type().fields) cj[f.name] = f.write(*c, w);
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  json kids = json::array();
  for (Transform* c : t.children()) kids.push_back(writeObject(c->gameObject(), w));
  j["children"] = std::move(kids);
  return j;
}

}  // namespace

std::vector<GameObject*> SceneLoader::createDormant(World& world, const json& objects, const std::string& label,
                                                    Transform* parent) {
  if (objects.is_object()) return Builder(world, label).buildOne(objects, parent, "");
  return Builder(world, label).build(objects, parent);
}

std::vector<GameObject*> SceneLoader::createSceneDormant(World& world, const std::string& path) {
  std::string error;
  auto data = Assets::readJson(path, error);
  if (!data) throw LoadError(error);
  if (!data->is_object() || !data->contains("objects")) throw LoadError(path + ": at /: expected {\"objects\": [...]}");
  for (auto& [k, v] : data->items())
    if (k != "objects") throw LoadError(path + ": at /" + k + ": unknown scene key \"" + k + "\"");
  return Builder(world, path).build((*data)["objects"], nullptr);
}

json SceneLoader::write(const GameObject& root) {
  CopyWriter w;
  numberObjects(root, w);
  return writeObject(root, w);
}

namespace {
std::unordered_map<std::string, json>& templateCache() {
  static std::unordered_map<std::string, json> c;
  return c;
}
}  // namespace

bool SceneLoader::templateExists(const std::string& name) {
  return templateCache().count(name) || Assets::find("resources/" + name + ".json").has_value();
}

const json& SceneLoader::templateData(const std::string& name) {
  auto& cache = templateCache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  auto path = Assets::find("resources/" + name + ".json");
  if (!path) throw LoadError("no template named \"" + name + "\" in resources");
  std::string error;
  auto data = Assets::readJson(*path, error);
  if (!data) throw LoadError(error);
  if (!data->is_object()) throw LoadError(*path + ": at /: a template is one object");
  return cache.emplace(name, std::move(*data)).first->second;
}

void SceneLoader::addTemplate(const std::string& name, json data) { templateCache()[name] = std::move(data); }

void SceneLoader::forgetTemplates() { templateCache().clear(); }

}  // namespace platform
