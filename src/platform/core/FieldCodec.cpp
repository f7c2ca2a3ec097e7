#include "platform/core/FieldCodec.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"

namespace platform {

int readEnum(const nlohmann::json& j, const std::vector<std::string>& names) {
  if (j.is_number_integer()) {
    int v = j.get<int>();
    if (v < 0 || v >= static_cast<int>(names.size())) throw FieldError("enum value out of range: " + std::to_string(v));
    return v;
  }
  if (j.is_string()) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == j.get<std::string>()) return static_cast<int>(i);
    std::string all;
    for (auto& n : names) all += (all.empty() ? "" : ", ") + n;
    throw FieldError("unknown value \"" + j.get<std::string>() + "\" (one of: " + all + ")");
  }
  throw FieldError("expected one of the names or a number");
}

const std::string& objectNameForError(const GameObject& object) { return object.name(); }

void readFloats(const nlohmann::json& j, float* out, size_t n, const char* what) {
  if (!j.is_array() || j.size() != n) throw FieldError(std::string("expected ") + what);
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) throw FieldError(std::string("expected numbers in ") + what);
    out[i] = j[i].get<float>();
  }
}

void FieldCodec<Color>::read(const nlohmann::json& j, Color& v, FieldReader&) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') throw FieldError("expected \"#rrggbb\" or \"#rrggbbaa\"");
    char* end = nullptr;
    unsigned long bits = std::strtoul(s.c_str() + 1, &end, 16);
    if (*end != '\0') throw FieldError("expected hexadecimal digits in " + s);
    if (s.size() == 7) bits = (bits << 8) | 0xff;
    v = {((bits >> 24) & 0xff) / 255.0f, ((bits >> 16) & 0xff) / 255.0f, ((bits >> 8) & 0xff) / 255.0f,
         (bits & 0xff) / 255.0f};
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw FieldError("expected [r, g, b], [r, g, b, a] or \"#rrggbb\"");
  float c[4] = {1, 1, 1, 1};
  readFloats(j, c, j.size(), "[r, g, b, a]");
  v = {c[0], c[1], c[2], c[3]};
}

void writeEnum(int value, const std::vector<std::string>& names, nlohmann::json& out) {
  if (value >= 0 && value < static_cast<int>(names.size()))
    out = names[static_cast<size_t>(value)];
  else
    out = value;
}

namespace fieldio {

GameObject* readObject(const nlohmann::json& j, FieldReader& r) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) throw FieldError("expected a reference (\"@id\" or a path) or null");
  return r.resolveObject(j.get<std::string>());
}

void writeObject(const GameObject* object, FieldWriter& w, nlohmann::json& out) {
  if (object)
    out = w.objectRef(object);
  else
    out = nullptr;
}

void throwNoComponent(const GameObject& object) {
  throw FieldError("object \"" + objectNameForError(object) + "\" has no component of the referenced type");
}

size_t listSize(const nlohmann::json& j) {
  if (!j.is_array()) throw FieldError("expected a list");
  return j.size();
}

const nlohmann::json& listItem(const nlohmann::json& j, size_t i) { return j[i]; }

void startList(nlohmann::json& out) { out = nlohmann::json::array(); }

nlohmann::json& appendItem(nlohmann::json& list) {
  list.push_back(nullptr);
  return list.back();
}

void rethrowInItem(size_t i, const FieldError& e) {
  throw FieldError("item " + std::to_string(i) + ": " + e.what());
}

}  // namespace fieldio

template struct FieldIO<bool>;
template struct FieldIO<int>;
template struct FieldIO<unsigned>;
template struct FieldIO<float>;
template struct FieldIO<double>;
template struct FieldIO<std::string>;
template struct FieldIO<Vec2>;
template struct FieldIO<Vec3>;
template struct FieldIO<Vec4>;
template struct FieldIO<Color>;
template struct FieldIO<Quat>;
template struct FieldIO<std::vector<int>>;
template struct FieldIO<std::vector<float>>;
template struct FieldIO<std::vector<std::string>>;
template struct FieldIO<std::vector<Vec2>>;
template struct FieldIO<std::vector<Vec3>>;
template struct FieldIO<std::vector<Color>>;

}  // namespace platform
