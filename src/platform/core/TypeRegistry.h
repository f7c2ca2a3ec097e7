#pragma once
// The type registry: every component type describes itself once (name, configurable fields,
// operations callable by name), so scenes can create and configure it and buttons can call it.
//
//   void Spinner::describe(TypeBuilder<Spinner>& t) {
//     t.field("speed", &Spinner::speed);
//     t.op("Spin", &Spinner::Spin);
//   }
//   REGISTER_TYPE(Spinner);   // in the .cpp

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/FieldIO.h"
#include "platform/core/Macros.h"
#include "platform/core/Routine.h"

namespace platform {

class Component;
class Behaviour;

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, FieldReader&)> read;
  std::function<void(const Component&, FieldWriter&, nlohmann::json& out)> write;
  // The field's current value as scene data writes it.
  nlohmann::json value(const Component& c, FieldWriter& w) const;
};

struct OpInfo {
  std::string name;
  ArgKind argKind = ArgKind::None;
  bool isRoutine = false;
  std::function<void(Component&, const Arg&)> call;  // routines: started on the behaviour
  std::function<Routine(Component&, const Arg&)> makeRoutine;  // routines only
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  bool isBehaviour = false;
  std::function<std::shared_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;

  const FieldInfo* field(const std::string& n) const;
  const OpInfo* op(const std::string& n) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& instance();
  TypeInfo& add(std::string name, std::type_index type);
  // Another name scene data may use for a registered type; components made by it are that type.
  void addAlias(const std::string& alias, std::type_index type);
  const TypeInfo* find(const std::string& name) const;
  const TypeInfo* find(std::type_index type) const;
  template <class T>
  const TypeInfo& require() const {
    const TypeInfo* t = find(std::type_index(typeid(T)));
    if (!t) throw std::logic_error(std::string("component type not registered: ") + typeid(T).name());
    return *t;
  }
  std::vector<std::string> names() const;  // one name per type
  std::vector<std::string> aliases() const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::vector<std::string> aliases_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

RoutineHandle startRoutineOn(Component& owner, Routine routine, const std::string& name);

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& field(const char* name, M C::*member) {
    info_.fields.push_back(
        {name,
         [member](Component& c, const nlohmann::json& j, FieldReader& r) {
           FieldIO<M>::read(j, static_cast<C&>(c).*member, r);
         },
         [member](const Component& c, FieldWriter& w, nlohmann::json& out) {
           FieldIO<M>::write(static_cast<const C&>(c).*member, w, out);
         }});
    return *this;
  }

  // A field whose loaded value must also pass check, which returns what is wrong or "" (a positive
  // size, a mesh with triangles). The loader reports the failure at the field, naming the object.
  template <class M, class Check>
  TypeBuilder& field(const char* name, M C::*member, Check check) {
    info_.fields.push_back(
        {name,
         [member, check](Component& c, const nlohmann::json& j, FieldReader& r) {
           M value = static_cast<C&>(c).*member;
           FieldIO<M>::read(j, value, r);
           if (std::string problem = check(value); !problem.empty()) throw FieldError(problem);
           static_cast<C&>(c).*member = std::move(value);
         },
         [member](const Component& c, FieldWriter& w, nlohmann::json& out) {
           FieldIO<M>::write(static_cast<const C&>(c).*member, w, out);
         }});
    return *this;
  }

  // An enum field written in data by one of the given names (or by its number).
  template <class E>
  TypeBuilder& enumField(const char* name, E C::*member, std::vector<std::string> names) {
    info_.fields.push_back(
        {name,
         [member, names](Component& c, const nlohmann::json& j, FieldReader&) {
           static_cast<C&>(c).*member = static_cast<E>(readEnum(j, names));
         },
         [member, names](const Component& c, FieldWriter&, nlohmann::json& out) {
           writeEnum(static_cast<int>(static_cast<const C&>(c).*member), names, out);
         }});
    return *this;
  }

  TypeBuilder& op(const char* name, void (C::*fn)()) {
    info_.ops.push_back({name, ArgKind::None, false, [fn](Component& c, const Arg&) { (static_cast<C&>(c).*fn)(); }, {}});
    return *this;
  }
  TypeBuilder& op(const char* name, void (C::*fn)(int)) { return op1<int>(name, ArgKind::Int, fn); }
  TypeBuilder& op(const char* name, void (C::*fn)(float)) { return op1<float>(name, ArgKind::Float, fn); }
  TypeBuilder& op(const char* name, void (C::*fn)(bool)) { return op1<bool>(name, ArgKind::Bool, fn); }
  TypeBuilder& op(const char* name, void (C::*fn)(std::string)) { return op1<std::string>(name, ArgKind::String, fn); }
  TypeBuilder& op(const char* name, void (C::*fn)(const std::string&)) {
    info_.ops.push_back({name, ArgKind::String, false,
                         [fn](Component& c, const Arg& a) { (static_cast<C&>(c).*fn)(std::get<std::string>(a)); }, {}});
    return *this;
  }
  // A routine startable by name.
  TypeBuilder& routine(const char* name, Routine (C::*fn)()) {
    return addRoutine(name, ArgKind::None, [fn](Component& c, const Arg&) { return (static_cast<C&>(c).*fn)(); });
  }
  TypeBuilder& routine(const char* name, Routine (C::*fn)(float)) {
    return addRoutine(name, ArgKind::Float,
                      [fn](Component& c, const Arg& a) { return (static_cast<C&>(c).*fn)(std::get<float>(a)); });
  }

  // Fields and operations of a base class that describes itself too.
  template <class B>
  TypeBuilder& inherit() {
    TypeBuilder<B> base(info_);
    B::describe(base);
    return *this;
  }

 private:
  TypeBuilder& addRoutine(const char* name, ArgKind kind, std::function<Routine(Component&, const Arg&)> make) {
    std::string n = name;
    info_.ops.push_back({n, kind, true,
                         [make, n](Component& c, const Arg& a) { startRoutineOn(c, make(c, a), n); }, make});
    return *this;
  }
  template <class A, class F>
  TypeBuilder& op1(const char* name, ArgKind kind, F fn) {
    info_.ops.push_back({name, kind, false, [fn](Component& c, const Arg& a) { (static_cast<C&>(c).*fn)(std::get<A>(a)); }, {}});
    return *this;
  }
  TypeInfo& info_;
};

template <class C>
bool registerType(const char* name) {
  TypeInfo& info = TypeRegistry::instance().add(name, std::type_index(typeid(C)));
  info.isBehaviour = std::is_base_of_v<Behaviour, C>;
  info.create = [] { return std::static_pointer_cast<Component>(std::make_shared<C>()); };
  TypeBuilder<C> builder(info);
  C::describe(builder);
  return true;
}

}  // namespace platform

// Registers a component type under its class name.
#define REGISTER_TYPE(Class) \
  [[maybe_unused]] static const bool SLIME_CONCAT(registered_, __COUNTER__) = ::platform::registerType<Class>(#Class)
// Registers under another name (a nested name such as "Policy.Acount").
#define REGISTER_TYPE_AS(Class, Name) \
  [[maybe_unused]] static const bool SLIME_CONCAT(registered_, __COUNTER__) = ::platform::registerType<Class>(Name)
// One more name for a type registered above it in the same file (a scene-facing name the data
// uses for the same behaviour).
#define REGISTER_TYPE_ALIAS(Class, Alias)                                                                 \
  [[maybe_unused]] static const bool SLIME_CONCAT(registered_, __COUNTER__) =                               \
      (::platform::TypeRegistry::instance().addAlias(Alias, std::type_index(typeid(Class))), true)
