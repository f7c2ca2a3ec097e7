#pragma once
// How a field value is read from scene data and written back (for copies of live objects).
// Other services add specializations for their asset types (sprites, clips, meshes...).

#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class GameObject;
class Component;

// A field value that does not fit its field. The loader adds the file and the place.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Resolves references while a file or copy is being loaded.
class FieldReader {
 public:
  virtual ~FieldReader() = default;
  // "@id" (an object of the same file or copy), a path of names from the roots, or "#n" (a live
  // object by runtime id). Throws FieldError when nothing matches.
  virtual GameObject* resolveObject(const std::string& ref) = 0;
};

// Writes references while a live object is copied: objects inside the copy by local id.
class FieldWriter {
 public:
  virtual ~FieldWriter() = default;
  virtual nlohmann::json objectRef(const GameObject* object) = 0;
};

int readEnum(const nlohmann::json& j, const std::vector<std::string>& names);
// The whole number j holds when it lies in lowest..highest; else FieldError naming the range.
long long wholeNumberIn(const nlohmann::json& j, long long lowest, long long highest);
template <class T>
T wholeNumberIn(const nlohmann::json& j) {
  static_assert(sizeof(T) <= sizeof(long long));
  // Wider unsigned types are held to what a long long reaches; no field needs more.
  const long long highest = sizeof(T) < sizeof(long long) || std::is_signed_v<T>
                                ? static_cast<long long>(std::numeric_limits<T>::max())
                                : std::numeric_limits<long long>::max();
  return static_cast<T>(wholeNumberIn(j, static_cast<long long>(std::numeric_limits<T>::lowest()), highest));
}
// A field check for counts and sizes a file sets: "" when value lies in minimum..maximum, else
// what is wrong, with the bound (an unbounded count lets one line of data ask for gigabytes).
std::string countFrom(long long value, long long minimum, long long maximum);
// The number j holds when it lies in lowest..highest (a float field's range); else FieldError.
double numberIn(const nlohmann::json& j, double lowest, double highest);
// Deferred so GameObject need not be complete here.
template <class T, class G = GameObject>
T* componentOn(G& object) {
  return object.template getComponent<T>();
}
const std::string& objectNameForError(const GameObject& object);

template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static void read(const nlohmann::json& j, bool& v, FieldReader&) {
    if (!j.is_boolean()) throw FieldError("expected true or false");
    v = j.get<bool>();
  }
  static nlohmann::json write(bool v, FieldWriter&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void read(const nlohmann::json& j, T& v, FieldReader&) {
    if (!j.is_number_integer()) throw FieldError("expected a whole number");
    v = wholeNumberIn<T>(j);
  }
  static nlohmann::json write(T v, FieldWriter&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void read(const nlohmann::json& j, T& v, FieldReader&) {
    if (!j.is_number()) throw FieldError("expected a number");
    v = static_cast<T>(numberIn(j, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max()));
  }
  static nlohmann::json write(T v, FieldWriter&) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static void read(const nlohmann::json& j, std::string& v, FieldReader&) {
    if (!j.is_string()) throw FieldError("expected a string");
    v = j.get<std::string>();
  }
  static nlohmann::json write(const std::string& v, FieldWriter&) { return v; }
};

void readFloats(const nlohmann::json& j, float* out, size_t n, const char* what);

template <>
struct FieldCodec<Vec2> {
  static void read(const nlohmann::json& j, Vec2& v, FieldReader&) { readFloats(j, &v.x, 2, "[x, y]"); }
  static nlohmann::json write(Vec2 v, FieldWriter&) { return {v.x, v.y}; }
};
template <>
struct FieldCodec<Vec3> {
  static void read(const nlohmann::json& j, Vec3& v, FieldReader&) { readFloats(j, &v.x, 3, "[x, y, z]"); }
  static nlohmann::json write(Vec3 v, FieldWriter&) { return {v.x, v.y, v.z}; }
};
template <>
struct FieldCodec<Vec4> {
  static void read(const nlohmann::json& j, Vec4& v, FieldReader&) { readFloats(j, &v.x, 4, "[x, y, z, w]"); }
  static nlohmann::json write(Vec4 v, FieldWriter&) { return {v.x, v.y, v.z, v.w}; }
};
// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static void read(const nlohmann::json& j, Color& v, FieldReader&);
  static nlohmann::json write(Color v, FieldWriter&) { return {v.r, v.g, v.b, v.a}; }
};
// Rotations are written as Euler degrees.
template <>
struct FieldCodec<Quat> {
  static void read(const nlohmann::json& j, Quat& v, FieldReader& r) {
    Vec3 e;
    FieldCodec<Vec3>::read(j, e, r);
    v = Quat::euler(e);
  }
  static nlohmann::json write(Quat v, FieldWriter& w) { return FieldCodec<Vec3>::write(v.eulerAngles(), w); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void read(const nlohmann::json& j, std::vector<T>& v, FieldReader& r) {
    if (!j.is_array()) throw FieldError("expected a list");
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<T>::read(j[i], v[i], r);
      } catch (const FieldError& e) {
        throw FieldError("item " + std::to_string(i) + ": " + e.what());
      }
    }
  }
  static nlohmann::json write(const std::vector<T>& v, FieldWriter& w) {
    nlohmann::json a = nlohmann::json::array();
    for (const T& x : v) a.push_back(FieldCodec<T>::write(x, w));
    return a;
  }
};

// References to objects or components: null, or a reference string (see FieldReader).
template <class T>
struct FieldCodec<Ref<T>> {
  static void read(const nlohmann::json& j, Ref<T>& v, FieldReader& r) {
    if (j.is_null()) { v.reset(); return; }
    if (!j.is_string()) throw FieldError("expected a reference (\"@id\" or a path) or null");
    GameObject* obj = r.resolveObject(j.get<std::string>());
    if constexpr (std::is_same_v<T, GameObject>) {
      v = Ref<GameObject>(obj);
    } else {
      T* t = componentOn<T>(*obj);
      if (!t) throw FieldError("object \"" + objectNameForError(*obj) + "\" has no component of the referenced type");
      v = Ref<T>(t);
    }
  }
  static nlohmann::json write(const Ref<T>& v, FieldWriter& w) {
    T* p = v.get();
    if (!p) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
      return w.objectRef(p);
    else
      return w.objectRef(&p->gameObject());
  }
};

}  // namespace platform
