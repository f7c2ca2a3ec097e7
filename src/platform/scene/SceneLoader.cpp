/*
 * Turns scene JSON into dormant objects in a world, and live objects back into JSON. A Builder
 * works in two passes: it creates the objects and components and queues their field values, then
 * reads the queue once the objects those values may name exist. References are looked up through a
 * BatchReader, which holds the ids and roots of one file or one template instance. Templates come
 * from a cache shared by the whole process; each placement builds from its own filled-in copy,
 * through the same recursive path. A throw during a build destroys what that build had created.
 */
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/Assets.h"
#include "platform/scene/TemplateOverrides.h"

namespace platform {

namespace {

using nlohmann::json;

// An object with a key outside this set fails the load, so a new key has to be added here as well
// as in the code that reads it.
const std::set<std::string> kObjectKeys = {"name", "id", "tag", "layer", "active", "keep", "transform",
                                           "components", "children", "template", "params", "set"};
const std::set<std::string> kTransformKeys = {"position", "rotation", "scale"};
// Objects inside objects, children and templates together: far beyond any scene, well within
// the stack.
constexpr int kMaxDepth = 64;

// The range starts at lowest() because min() of a float is the smallest positive normal number,
// which would shut out zero and negatives.
float readFloat(const json& j) {
  return static_cast<float>(numberIn(j, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()));
}

// One file (or template) being built: its own ids and roots.
class BatchReader : public FieldReader {
 public:
  explicit BatchReader(World& w) : world_(w) {}
  // Keyed by the id as written in the data, without the "@" that a reference puts before it.
  std::unordered_map<std::string, GameObject*> ids;
  // In file order. The objects of a group placed at the top level are added too, so a path can
  // start at them.
  std::vector<GameObject*> roots;

  // The first character picks the kind of reference: "@" looks in this batch's ids, "#" looks in
  // the whole world, and the rest is a path from the roots. The empty string is refused first
  // because the later tests read that character. Failures are thrown as FieldError, which
  // applyFields turns into a LoadError that names the place.
  GameObject* resolveObject(const std::string& ref) override {
    if (ref.empty()) throw FieldError("empty reference");
    if (ref[0] == '@') {
      auto it = ids.find(ref.substr(1));
      if (it == ids.end()) throw FieldError("no object with id \"" + ref.substr(1) + "\" in this file");
      return it->second;
    }
    if (ref[0] == '#') {
      GameObject* o = nullptr;
      // stoull throws when there are no digits or the number is too big. Swallowing that leaves o
      // null, so "#abc" ends in the same error as an id that no live object has.
      try {
        o = world_.findById(std::stoull(ref.substr(1)));
      } catch (const std::exception&) {
      }
      if (!o) throw FieldError("no live object " + ref);
      return o;
    }
    // One leading slash is dropped, then the path is cut at the first slash: "/Root/Arm/Hand"
    // looks for a root named "Root" and asks its transform for "Arm/Hand". Roots may share a name,
    // so a miss under one goes on to the next.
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

// One field value still to read: fields are read once every object they may name exists.
struct PendingField {
  Component* component;
  const FieldInfo* field;
  // Not owned. It points into the caller's data or into a document in kept_, which must stay alive
  // and unmoved until applyFields has run.
  const json* value;
  std::string pointer;
  // The ids and roots of the file the value was written in: a template's own fields carry the
  // template's reader, an instance's overrides carry the reader of the file around it. Sharing
  // ownership keeps it alive until the field is read.
  std::shared_ptr<BatchReader> reader;
};

// Writes references as live ids, so a field written out of one file reads back in another.
class LiveIdWriter : public FieldWriter {
 public:
  // The "#n" form needs no id table, so a BatchReader of another file can resolve it through the
  // world.
  json objectRef(const GameObject* o) override { return o ? json("#" + std::to_string(o->id())) : json(nullptr); }
};

// Serves a single build or buildOne call: the created objects, depth and template chain are not
// reset afterwards, and a throw leaves the last two unbalanced.
class Builder {
 public:
  Builder(World& w, std::string label) : world_(w), label_(std::move(label)) {}

  // Returns every object created, children and template contents included, not just the roots. The
  // catch takes any exception, so an error other than LoadError also destroys the half-built batch
  // before it goes on to the caller.
  std::vector<GameObject*> build(const json& objects, Transform* parent) {
    try {
      if (!objects.is_array()) fail("", "expected a list of objects");
      auto reader = std::make_shared<BatchReader>(world_);
      for (size_t i = 0; i < objects.size(); ++i)
        createEntry(objects[i], "/objects/" + std::to_string(i), parent, reader, true);
      applyFields();
    } catch (...) {
      discard();
      throw;
    }
    return created_;
  }

  // Goes straight to createObject rather than createEntry, so the data must describe one object; a
  // template that holds several is refused in createInstance.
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
  // Joins label, place and reason: label "a.json" with pointer "/objects/0/name" starts "a.json:
  // at /objects/0/name: ". An empty pointer, meaning the whole document, shows as "/".
  [[noreturn]] void fail(const std::string& pointer, const std::string& what) {
    throw LoadError(label_ + ": at " + (pointer.empty() ? "/" : pointer) + ": " + what);
  }

  // Null counts as not given and yields the fallback. With allowScalar a single number fills all
  // three axes, so a scale of 2 becomes {2, 2, 2}. The callers here pass a bad that throws, so the
  // fallback after it is not reached.
  static Vec3 readVec3(const json& j, Vec3 fallback, bool allowScalar, const std::function<void(const std::string&)>& bad) {
    if (j.is_null()) return fallback;
    if (allowScalar && j.is_number()) { float s = readFloat(j); return {s, s, s}; }
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number()) {
      bad(allowScalar ? "expected [x, y, z] or a number" : "expected [x, y, z]");
      return fallback;
    }
    return {readFloat(j[0]), readFloat(j[1]), readFloat(j[2])};
  }

  void applyTransform(GameObject& o, const json& spec, const std::string& pointer) {
    auto it = spec.find("transform");
    if (it == spec.end()) return;
    const json& t = *it;
    std::string tp = pointer + "/transform";
    if (!t.is_object()) fail(tp, "expected an object with position, rotation and scale");
    for (auto& [k, v] : t.items())
      if (!kTransformKeys.count(k)) fail(tp + "/" + k, "unknown transform key \"" + k + "\"");
    // Makes an error callback for one key. The key is captured by value because the outer lambda's
    // parameter is gone by the time the inner one is called; tp outlives both.
    auto bad = [&](const std::string& key) { return [&, key](const std::string& what) { fail(tp + "/" + key, what); }; };
    Transform& tr = o.transform();
    // Only the keys present are set, and as local values. An instance that gives just a position
    // therefore keeps the rotation and scale its template set.
    if (t.contains("position")) tr.setLocalPosition(readVec3(t["position"], {}, false, bad("position")));
    if (t.contains("rotation")) tr.setLocalEulerAngles(readVec3(t["rotation"], {}, false, bad("rotation")));
    if (t.contains("scale")) tr.setLocalScale(readVec3(t["scale"], Vec3::one(), true, bad("scale")));
  }

  // Runs twice on the root of a template instance, first with the template's own data and then
  // with the instance's, so what the instance states wins and what it omits stays.
  void applyHeader(GameObject& o, const json& spec, const std::string& pointer) {
    if (auto it = spec.find("tag"); it != spec.end()) {
      if (!it->is_string()) fail(pointer + "/tag", "expected a string");
      o.setTag(it->get<std::string>());
    }
    if (auto it = spec.find("layer"); it != spec.end()) {
      if (!it->is_number_integer()) fail(pointer + "/layer", "expected a layer number 0..31");
      try {
        o.setLayer(static_cast<int>(wholeNumberIn(*it, 0, 31)));
      } catch (const FieldError& e) {
        // Rethrown as a LoadError so that the message carries the file and the place, which a
        // FieldError does not know.
        fail(pointer + "/layer", std::string("expected a layer number 0..31: ") + e.what());
      }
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

  // Creates one object with its components and children, recursing through createEntry for
  // children and through createInstance for a template. Fields are only queued here. The reader
  // passed in is the one whose ids and roots this object joins.
  GameObject& createObject(const json& spec, const std::string& pointer, Transform* parent,
                           const std::shared_ptr<BatchReader>& reader, bool isRoot) {
    if (!spec.is_object()) fail(pointer, "expected an object");
    for (auto& [k, v] : spec.items())
      if (!kObjectKeys.count(k)) fail(pointer + "/" + k, "unknown object key \"" + k + "\"");
    // Left as it is on a throw: the whole batch is discarded then.
    if (++depth_ > kMaxDepth)
      fail(pointer, "objects nested deeper than the limit, at most " + std::to_string(kMaxDepth) + " levels of children and templates");

    GameObject* obj = nullptr;
    if (auto t = spec.find("template"); t != spec.end()) {
      // The object was already recorded in created_ and given its parent by the nested
      // createObject call, so neither is repeated here.
      obj = &createInstance(spec, pointer, parent, reader);
    } else {
      if (spec.contains("params") || spec.contains("set")) fail(pointer, "\"params\" and \"set\" belong to a template instance");
      auto n = spec.find("name");
      if (n == spec.end() || !n->is_string()) fail(pointer + "/name", "every object needs a name (a string)");
      obj = &world_.createObjectDormant(n->get<std::string>());
      // Recorded at once, before any later check can throw, because discard finds what to destroy
      // through this list.
      created_.push_back(obj);
      if (parent) obj->transform().setParent(parent, false);
    }
    applyHeader(*obj, spec, pointer);
    // The id of an instance goes into the surrounding file's reader while the template's root
    // keeps its own id in the inner reader, so one object can have both without a clash. emplace
    // does not overwrite, which is how a duplicate shows.
    if (auto id = spec.find("id"); id != spec.end()) {
      if (!id->is_string()) fail(pointer + "/id", "expected a string");
      if (!reader->ids.emplace(id->get<std::string>(), obj).second)
        fail(pointer + "/id", "duplicate id \"" + id->get<std::string>() + "\"");
    }
    if (isRoot) reader->roots.push_back(obj);

    // On a template instance these components and the children below are added to those the
    // template brought.
    if (auto comps = spec.find("components"); comps != spec.end()) {
      if (!comps->is_array()) fail(pointer + "/components", "expected a list of components");
      for (size_t i = 0; i < comps->size(); ++i) addComponent(*obj, (*comps)[i], pointer + "/components/" + std::to_string(i), reader);
    }
    if (auto kids = spec.find("children"); kids != spec.end()) {
      if (!kids->is_array()) fail(pointer + "/children", "expected a list of objects");
      for (size_t i = 0; i < kids->size(); ++i)
        createEntry((*kids)[i], pointer + "/children/" + std::to_string(i), &obj->transform(), reader, false);
    }
    --depth_;
    return *obj;
  }

  // Creates the component now but leaves its values for later, since a field may refer to an
  // object further down the file. Unknown field names are reported here, before the component is
  // added.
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
    // Stores the address of the value, not a copy, so spec has to outlive the queue.
    for (auto& [k, v] : spec.items())
      if (k != "type" && k != "enabled") pending_.push_back({c, type->field(k), &v, pointer + "/" + k, reader});
  }

  // One entry of a list of objects: an object, or the objects of a template that holds several.
  void createEntry(const json& spec, const std::string& pointer, Transform* parent,
                   const std::shared_ptr<BatchReader>& reader, bool isRoot) {
    // A template with an "objects" list expands to any number of objects in place of this entry;
    // everything else gives exactly one. A template name that is no string or cannot be loaded
    // already fails here.
    if (spec.is_object() && spec.contains("template") && templateFor(spec, pointer).contains("objects"))
      createGroup(spec, pointer, parent, reader, isRoot);
    else
      createObject(spec, pointer, parent, reader, isRoot);
  }

  // A template being built may not be placed again inside itself, directly or through others.
  // Left as it is on a throw: the whole batch is discarded then.
  void enterTemplate(const std::string& name, const std::string& pointer) {
    // The chain holds the templates being built right now, not all that were used, so placing one
    // twice side by side is fine. If A holds B and B holds A, the message reads "A → B → A".
    if (std::find(templateChain_.begin(), templateChain_.end(), name) != templateChain_.end()) {
      std::string chain;
      for (const std::string& n : templateChain_) chain += n + " → ";
      fail(pointer + "/template", "a template that contains itself: " + chain + name);
    }
    templateChain_.push_back(name);
  }

  // Returns the shared cache entry, so callers must copy it before changing anything. A load
  // failure is reported at the instance that named the template.
  const json& templateFor(const json& spec, const std::string& pointer) {
    const json& t = spec["template"];
    if (!t.is_string()) fail(pointer + "/template", "expected a template name");
    try {
      return SceneLoader::templateData(t.get<std::string>());
    } catch (const LoadError& e) {
      fail(pointer + "/template", e.what());
    }
  }

  // A copy of the instance's template with its parameters filled in: the instance's values, else
  // the template's defaults.
  json& fillTemplate(const json& spec, const std::string& pointer, const std::string& inside) {
    // Each instance needs its own copy, because substitution changes it and queued fields point
    // into it. keep holds it until the Builder is gone.
    json& copy = keep(templateFor(spec, pointer));
    const std::string name = spec["template"].get<std::string>();
    json params = copy.contains("params") ? copy["params"] : json::object();
    // Taken out before the build because createObject refuses "params" on an object that is not an
    // instance.
    copy.erase("params");
    if (!params.is_object()) fail(inside + "/params", "expected an object of parameter names and default values");
    if (auto given = spec.find("params"); given != spec.end()) {
      if (!given->is_object()) fail(pointer + "/params", "expected an object of parameter values");
      // Only declared names may be given. Defaults {"speed": 1, "size": 5} with given {"speed": 3}
      // become {"speed": 3, "size": 5}.
      for (auto& [k, v] : given->items()) {
        if (!params.contains(k)) fail(pointer + "/params/" + k, "template \"" + name + "\" has no parameter \"" + k + "\"");
        params[k] = v;
      }
    }
    substituteParams(copy, params);
    return copy;
  }

  // A template placed here: its parameters filled in, its objects built with their own ids, their
  // fields read, then the instance's overrides read as fields of this file.
  GameObject& createInstance(const json& spec, const std::string& pointer, Transform* parent,
                             const std::shared_ptr<BatchReader>& reader) {
    // A value that is not a string becomes an empty name for now, so that templateFor can report
    // it with its place instead of get throwing here.
    const std::string name = spec["template"].is_string() ? spec["template"].get<std::string>() : "";
    const std::string inside = pointer + "/template/" + name;
    enterTemplate(name, pointer);
    json& copy = fillTemplate(spec, pointer, inside);
    if (copy.contains("objects")) fail(pointer + "/template", "template \"" + name + "\" holds several objects; place it in a list of objects");
    // The template keeps its own ids; its references stay inside it, so its fields can be read now.
    auto inner = std::make_shared<BatchReader>(world_);
    // Marks where this template's entries begin in the queue. With 5 entries waiting and 3 added
    // by the template, applyFields reads entries 5 to 7 and cuts the queue back to 5, leaving the
    // surrounding file's fields for later.
    size_t firstPending = pending_.size();
    GameObject& obj = createObject(copy, inside, parent, inner, true);
    // Has to come before addOverrides: an override into part of a field starts from the
    // component's current value, which must already be the template's.
    applyFields(firstPending);
    templateChain_.pop_back();
    // Renamed only after the template's fields are read, so paths inside the template still match
    // its own root name, while paths in the surrounding file see the new one.
    if (spec.contains("name")) {
      if (!spec["name"].is_string()) fail(pointer + "/name", "expected a string");
      obj.setName(spec["name"].get<std::string>());
    }
    // An empty path means the instance's root; other paths are relative to that root and leave its
    // name out.
    addOverrides(spec, pointer, reader, [&](const std::string& path) -> GameObject* {
      if (path.empty()) return &obj;
      Transform* found = obj.transform().find(path);
      return found ? &found->gameObject() : nullptr;
    });
    return obj;
  }

  // A template of several objects (a scene's camera, light and canvas): they take the instance's
  // place in the list, and override paths start with one of their names.
  void createGroup(const json& spec, const std::string& pointer, Transform* parent, const std::shared_ptr<BatchReader>& reader,
                   bool isRoot) {
    // With several objects there is no single one that a name, tag, transform or id could apply
    // to.
    for (auto& [k, v] : spec.items())
      if (k != "template" && k != "params" && k != "set")
        fail(pointer + "/" + k, "a template of several objects takes only \"params\" and \"set\"");
    const std::string inside = pointer + "/template/" + spec["template"].get<std::string>();
    enterTemplate(spec["template"].get<std::string>(), pointer);
    json& copy = fillTemplate(spec, pointer, inside);
    const json& objects = copy["objects"];
    if (!objects.is_array()) fail(inside + "/objects", "expected a list of objects");
    auto inner = std::make_shared<BatchReader>(world_);
    size_t firstPending = pending_.size();
    for (size_t i = 0; i < objects.size(); ++i)
      createEntry(objects[i], inside + "/objects/" + std::to_string(i), parent, inner, true);
    applyFields(firstPending);
    templateChain_.pop_back();
    // Under "children" the objects have a parent in this file and are reached through it, so they
    // are not roots of the file.
    if (isRoot) reader->roots.insert(reader->roots.end(), inner->roots.begin(), inner->roots.end());
    addOverrides(spec, pointer, reader, [&](const std::string& path) -> GameObject* {
      // For "Canvas/Title" the root "Canvas" is looked up among the group's own roots and "Title"
      // below it.
      size_t slash = path.find('/');
      std::string rootName = path.substr(0, slash);
      for (GameObject* r : inner->roots) {
        if (r->name() != rootName) continue;
        if (slash == std::string::npos) return r;
        if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
      }
      return nullptr;
    });
  }

  // The value being built for one overridden field, and its place in pending_.
  struct Patch {
    // Points into kept_, which owns the value; the queued field reads the same document, so later
    // changes through this pointer reach it.
    json* value = nullptr;
    // An index rather than a pointer, because pending_ may reallocate as more overrides are
    // queued.
    size_t pending = 0;
  };
  using Patches = std::map<std::pair<Component*, const FieldInfo*>, Patch>;

  void addOverrides(const json& spec, const std::string& pointer, const std::shared_ptr<BatchReader>& reader,
                    const std::function<GameObject*(const std::string&)>& findTarget) {
    auto set = spec.find("set");
    if (set == spec.end()) return;
    if (!set->is_object()) fail(pointer + "/set", "expected an object of \"Object/Type.field\" paths and values");
    // Keys come sorted, so a whole field comes before the paths into it and several paths into one
    // field build one value.
    Patches patched;
    for (auto& [k, v] : set->items())
      addOverride(spec["template"].get<std::string>(), k, v, pointer + "/set[\"" + k + "\"]", reader, findTarget, patched);
  }

  // Reads an override later with the instance's file (its "@id"s), over the template's value.
  void addOverride(const std::string& templateName, const std::string& key, const json& value, const std::string& pointer,
                   const std::shared_ptr<BatchReader>& reader, const std::function<GameObject*(const std::string&)>& findTarget,
                   Patches& patched) {
    // Resolves the key to object, component and field, then changes the value queued for that
    // field. The queue entry carries the instance's reader, and the read happens when the
    // surrounding applyFields runs. For nested templates the outer instance's overrides thus come
    // after the inner ones.
    OverridePath path;
    if (!OverridePath::parse(key, path)) fail(pointer, "expected a path \"Object/Type.field\" (or \"Type.field\" for the template's root)");
    GameObject* target = findTarget(path.objectPath);
    if (!target) fail(pointer, "no object \"" + path.objectPath + "\" in template \"" + templateName + "\"");
    Component* c = target->getComponent(path.type);
    if (!c) fail(pointer, "object \"" + target->name() + "\" of template \"" + templateName + "\" has no " + path.type);
    const FieldInfo* f = c->type().field(path.field);
    if (!f) fail(pointer, "unknown field \"" + path.field + "\" of " + path.type);
    // Paths into the same field share one Patch: "Type.field.0" and "Type.field.2" both edit one
    // document, and the field is read once with both changes.
    auto [it, fresh] = patched.try_emplace({c, f});
    Patch& patch = it->second;
    if (fresh) {
      LiveIdWriter writer;
      // A path to a whole field starts from null, as all of it is replaced. A path into a field
      // starts from its current value, with references written as "#n", because the template's
      // "@id" names mean nothing to the instance's reader.
      patch.value = &keep(path.steps.empty() ? json() : f->write(*c, writer));
      patch.pending = pending_.size();
      pending_.push_back({c, f, patch.value, pointer, reader});
    }
    pending_[patch.pending].pointer = pointer;  // a bad value is reported at the last path that changed it
    std::string problem;
    json* at = followSteps(*patch.value, path.steps, path.field, problem);
    if (!at) fail(pointer, problem);
    *at = value;
  }

  // Each document has its own allocation, so the returned reference stays valid when kept_ grows.
  json& keep(json j) { return *kept_.emplace_back(std::make_unique<json>(std::move(j))); }

  // Reads the queue from the given index in order, then drops those entries. A FieldError gains
  // the place and the object's name on its way to becoming a LoadError.
  void applyFields(size_t from = 0) {
    for (size_t i = from; i < pending_.size(); ++i) {
      const PendingField& p = pending_[i];
      try {
        p.field->read(*p.component, *p.value, *p.reader);
      } catch (const FieldError& e) {
        fail(p.pointer, std::string(e.what()) + " (object \"" + p.component->gameObject().name() + "\")");
      }
    }
    pending_.resize(from);
  }

  void discard() {
    // Dormant objects have run nothing; destroying them runs no game code either.
    std::set<GameObject*> mine(created_.begin(), created_.end());
    // Destroys only the tops of the batch: an object whose parent was also created here is left to
    // that parent's destruction. A parent handed in by the caller is not in the set, so objects
    // placed directly under it count as tops.
    for (GameObject* o : created_) {
      Transform* p = o->transform().parent();
      if (!p || !mine.count(&p->gameObject())) world_.destroy(*o);
    }
    created_.clear();
  }

  World& world_;
  std::string label_;
  // In creation order, parents before their children and template contents included; both the
  // result of a build and the work list of discard.
  std::vector<GameObject*> created_;
  std::vector<PendingField> pending_;
  std::vector<std::string> templateChain_;  // the templates being built, outermost first
  // Counts nested createObject calls. A template instance takes two levels, one for the instance
  // and one for the template's object.
  int depth_ = 0;
  std::vector<std::unique_ptr<json>> kept_;  // template copies and patched values the pending fields read
};

// Writes references inside the copy by local id, outside it by live id.
class CopyWriter : public FieldWriter {
 public:
  // Must hold the whole tree before any field is written, since a field may refer to an object
  // that is written later.
  std::map<const GameObject*, std::string> inside;
  json objectRef(const GameObject* o) override {
    auto it = inside.find(o);
    if (it != inside.end()) return "@" + it->second;
    return "#" + std::to_string(o->id());
  }
};

void numberObjects(const GameObject& o, CopyWriter& w) {
  // The right side is evaluated before the entry is inserted, so numbering starts at zero: the
  // root is "o0", its first child "o1", and that child's children come next.
  w.inside[&o] = "o" + std::to_string(w.inside.size());
  for (Transform* c : o.transform().children()) numberObjects(c->gameObject(), w);
}

// Writes the keys createObject reads, so the result can be built again as it is. The transform is
// written in local values, and "keep" is not written. The object must already be numbered.
json writeObject(const GameObject& o, CopyWriter& w) {
  json j;
  j["name"] = o.name();
  j["id"] = w.inside[&o];
  j["tag"] = o.tag();
  j["layer"] = o.layer();
  j["active"] = o.activeSelf();
  const Transform& t = o.transform();
  Vec3 p = t.localPosition(), e = t.localEulerAngles(), s = t.localScale();
  // The JSON library makes an object of a braced list whose items are all pairs starting with a
  // string, and an array of the inner lists of numbers.
  j["transform"] = {{"position", {p.x, p.y, p.z}}, {"rotation", {e.x, e.y, e.z}}, {"scale", {s.x, s.y, s.z}}};
  json comps = json::array();
  for (auto& c : o.components()) {
    // A destroyed component can still be in the list; it must not come back to life in the copy.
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

// A JSON object is built as one object, with error places counted from its top; anything else goes
// to build, which demands a list.
std::vector<GameObject*> SceneLoader::createDormant(World& world, const json& objects, const std::string& label,
                                                    Transform* parent) {
  if (objects.is_object()) return Builder(world, label).buildOne(objects, parent, "");
  return Builder(world, label).build(objects, parent);
}

std::vector<GameObject*> SceneLoader::createSceneDormant(World& world, const std::string& path) {
  std::string error;
  auto data = Assets::readJson(path, error);
  if (!data) throw LoadError(error);
  // Objects are queued by address into this document, which lives until the build has read every
  // field.
  if (!data->is_object() || !data->contains("objects")) throw LoadError(path + ": at /: expected {\"objects\": [...]}");
  for (auto& [k, v] : data->items())
    if (k != "objects") throw LoadError(path + ": at /" + k + ": unknown scene key \"" + k + "\"");
  return Builder(world, path).build((*data)["objects"], nullptr);
}

// Numbers the whole tree first, then writes it, so references within the tree become "@id" in any
// direction.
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

// The cache is asked first because a template from addTemplate has no file. For a file only its
// presence is checked, not its content.
bool SceneLoader::templateExists(const std::string& name) {
  return templateCache().count(name) || Assets::find("resources/" + name + ".json").has_value();
}

// Loads on first use and caches. The reference survives later insertions, because an unordered_map
// does not move its elements, but not forgetTemplates. A failed read is not cached, so the next
// call tries again.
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

// An entry of the same name is overwritten in place, so references already handed out by
// templateData see the new data.
void SceneLoader::addTemplate(const std::string& name, json data) { templateCache()[name] = std::move(data); }

void SceneLoader::forgetTemplates() { templateCache().clear(); }

}  // namespace platform
