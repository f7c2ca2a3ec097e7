#pragma once
// The type registry's view of field codecs, without the JSON library: a behaviour's describe()
// needs only this. The plain field types (numbers, strings, vectors, colours, lists of them,
// object and component references) are compiled once in FieldCodec.cpp; an asset type's header
// brings its own codec (FieldCodec.h). Code that builds or reads JSON values includes
// <nlohmann/json.hpp> itself.

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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
// The enum's name when it has one, else its number.
void writeEnum(int value, const std::vector<std::string>& names, nlohmann::json& out);
const std::string& objectNameForError(const GameObject& object);
// Deferred so GameObject need not be complete here.
template <class T, class G = GameObject>
T* componentOn(G& object) {
  return object.template getComponent<T>();
}

// Reads and writes one field value. Defined from FieldCodec<T> in FieldCodec.h.
template <class T, class Enable = void>
struct FieldIO {
  static void read(const nlohmann::json& j, T& v, FieldReader& r);
  static void write(const T& v, FieldWriter& w, nlohmann::json& out);
};

// The JSON pieces the reference codecs below need, compiled once.
namespace fieldio {
// Null gives nullptr; otherwise the object the reference names (FieldError when it is not a reference).
GameObject* readObject(const nlohmann::json& j, FieldReader& r);
void writeObject(const GameObject* object, FieldWriter& w, nlohmann::json& out);
[[noreturn]] void throwNoComponent(const GameObject& object);
size_t listSize(const nlohmann::json& j);  // FieldError when not a list
const nlohmann::json& listItem(const nlohmann::json& j, size_t i);
void startList(nlohmann::json& out);
nlohmann::json& appendItem(nlohmann::json& list);
[[noreturn]] void rethrowInItem(size_t i, const FieldError& e);
}  // namespace fieldio

// References to objects or components: null, or a reference string (see FieldReader).
template <class T>
struct FieldIO<Ref<T>> {
  static void read(const nlohmann::json& j, Ref<T>& v, FieldReader& r) {
    GameObject* obj = fieldio::readObject(j, r);
    if (!obj) {
      v.reset();
    } else if constexpr (std::is_same_v<T, GameObject>) {
      v = Ref<GameObject>(obj);
    } else {
      T* t = componentOn<T>(*obj);
      if (!t) fieldio::throwNoComponent(*obj);
      v = Ref<T>(t);
    }
  }
  static void write(const Ref<T>& v, FieldWriter& w, nlohmann::json& out) {
    T* p = v.get();
    if constexpr (std::is_same_v<T, GameObject>)
      fieldio::writeObject(p, w, out);
    else
      fieldio::writeObject(p ? &p->gameObject() : nullptr, w, out);
  }
};

template <class T>
struct FieldIO<std::vector<Ref<T>>> {
  static void read(const nlohmann::json& j, std::vector<Ref<T>>& v, FieldReader& r) {
    size_t n = fieldio::listSize(j);
    v.clear();
    v.resize(n);
    for (size_t i = 0; i < n; ++i) {
      try {
        FieldIO<Ref<T>>::read(fieldio::listItem(j, i), v[i], r);
      } catch (const FieldError& e) {
        fieldio::rethrowInItem(i, e);
      }
    }
  }
  static void write(const std::vector<Ref<T>>& v, FieldWriter& w, nlohmann::json& out) {
    fieldio::startList(out);
    for (const Ref<T>& x : v) FieldIO<Ref<T>>::write(x, w, fieldio::appendItem(out));
  }
};

// Compiled once in FieldCodec.cpp.
extern template struct FieldIO<bool>;
extern template struct FieldIO<int>;
extern template struct FieldIO<unsigned>;
extern template struct FieldIO<float>;
extern template struct FieldIO<double>;
extern template struct FieldIO<std::string>;
extern template struct FieldIO<Vec2>;
extern template struct FieldIO<Vec3>;
extern template struct FieldIO<Vec4>;
extern template struct FieldIO<Color>;
extern template struct FieldIO<Quat>;
extern template struct FieldIO<std::vector<int>>;
extern template struct FieldIO<std::vector<float>>;
extern template struct FieldIO<std::vector<std::string>>;
extern template struct FieldIO<std::vector<Vec2>>;
extern template struct FieldIO<std::vector<Vec3>>;
extern template struct FieldIO<std::vector<Color>>;

}  // namespace platform
