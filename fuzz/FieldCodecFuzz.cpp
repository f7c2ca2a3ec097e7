// Every value of a JSON document read by each of the field codecs; a value a codec takes must
// write back to data that reads back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/particles/ParticleBurst.h"
#include "platform/scene/Assets.h"
#include "FuzzSetup.h"

using namespace platform;
using nlohmann::json;

namespace {

struct NoObjects : FieldReader, FieldWriter {
  GameObject* resolveObject(const std::string& ref) override { throw FieldError("no objects here: " + ref); }
  json objectRef(const GameObject*) override { return nullptr; }
};

template <class T>
void roundTrip(const json& j) {
  NoObjects none;
  T value{};
  try {
    FieldCodec<T>::read(j, value, none);
  } catch (const FieldError&) {
    return;
  }
  const json written = FieldCodec<T>::write(value, none);
  T again{};
  FieldCodec<T>::read(written, again, none);  // throws, and so fails the run, if it does not read back
  if (FieldCodec<T>::write(again, none) != written) std::abort();
}

void everyCodec(const json& j) {
  roundTrip<bool>(j);
  roundTrip<int>(j);
  roundTrip<unsigned>(j);
  roundTrip<long long>(j);
  roundTrip<float>(j);
  roundTrip<double>(j);
  roundTrip<std::string>(j);
  roundTrip<Vec2>(j);
  roundTrip<Vec3>(j);
  roundTrip<Vec4>(j);
  roundTrip<Color>(j);
  roundTrip<std::vector<int>>(j);
  roundTrip<std::vector<float>>(j);
  roundTrip<ParticleBurst>(j);
  try {
    (void)readEnum(j, {"Alpha", "Additive", "Press"});
  } catch (const FieldError&) {
  }
}

void walk(const json& j, int& budget) {
  if (--budget < 0) return;
  everyCodec(j);
  if (j.is_structured())
    for (const auto& item : j) walk(item, budget);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto j = Assets::parseJson(std::string(reinterpret_cast<const char*>(data), size), "value", error);
  int budget = 2000;
  if (j) walk(*j, budget);
  return 0;
}
