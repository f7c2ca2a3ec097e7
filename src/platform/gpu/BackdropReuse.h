#pragma once
// Lets a camera keep last frame's copy of the picture behind its translucent slime. While the
// child paints and squishes the slime nothing behind it changes, and each copy makes the
// software GL finish every earlier draw first, its raster threads idling around it.
//
// A camera reuses its copy only when everything that decides the pixels it drew before its
// first slime is exactly what it was when the copy was made (kept and compared byte for byte,
// not hashed), and the slime's region now lies inside the part copied then. The backdrop target
// is shared by every camera: a copy by one camera spoils the others' records where it overlaps
// them. Anything the description cannot vouch for (a camera drawing over an earlier camera's
// picture, a freed mesh, a new backdrop target) copies again.

#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/gpu/DrawList.h"
#include "platform/gpu/PixelRect.h"
#include "platform/gpu/RenderQueue.h"
#include "platform/gpu/RenderTarget.h"
#include "platform/gpu/TextureLibrary.h"

namespace platform {

// What one camera has drawn by the time its first translucent slime comes up.
struct BackdropInputs {
  const RenderTarget& target;
  const CameraPass& pass;
  const DirectionalLight& light;
  const RenderQueue& queue;
  size_t transparentBeforeSlime;  // entries of the transparent queue drawn before that slime
  const TextureLibrary& textures;
};

class BackdropReuse {
 public:
  // Off: every camera copies every frame (and every record is dropped).
  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }

  // Describes what camera `slot` (its place in the frame's drawing order) drew before its first
  // slime; then reusable() or copied() for that camera.
  void describe(uint32_t slot, const BackdropInputs& inputs);
  // Whether the camera's last copy still holds the right pixels for `region`.
  bool reusable(PixelRect region) const;
  // The camera copied `region` of the described picture into the backdrop target.
  void copied(PixelRect region);
  // The part to copy for a slime region: a little more, so a squish that widens the slime's box
  // still finds its pixels in the copy next frame. Clipped to the camera's area.
  static PixelRect withMargin(PixelRect region, PixelRect area, int targetHeight);

  // No record can be trusted any more: the backdrop target was made anew, a mesh was freed (a
  // new one may take its address and version), the device starts again.
  void forgetAll();

 private:
  struct Record {
    std::vector<uint8_t> description;
    PixelRect region;
    bool valid = false;
  };

  void describeCamera(const RenderTarget& target, const CameraView& camera, const DirectionalLight& light);
  void describeSprite(const SpriteItem& sprite, const TextureLibrary& textures);
  void describeMesh(const MeshItem& item, const TextureLibrary& textures);
  void describeParticles(const ParticleBatch& batch, const TextureLibrary& textures);
  void describeTexture(TextureId id, const TextureLibrary& textures);
  void put(const void* bytes, size_t count);
  // Plain numbers, enums and pointers only: their bytes are all value, no padding.
  template <class T>
  void putValue(T value) {
    static_assert(std::is_scalar_v<T>);
    put(&value, sizeof value);
  }
  // Structs of floats alone (matrices, vectors, colours, rectangles), whole spans of them.
  template <class T>
  void putFloats(std::span<const T> values) {
    static_assert(sizeof(T) % sizeof(float) == 0 && alignof(T) == alignof(float) && std::is_trivially_copyable_v<T>);
    putValue(values.size());
    put(values.data(), values.size_bytes());
  }
  template <class T>
  void putFloats(const T& value) {
    putFloats(std::span<const T>(&value, 1));
  }

  std::vector<Record> records_;  // by camera slot
  std::vector<uint8_t> current_;
  uint32_t slot_ = 0;
  bool describable_ = false;  // whether the described camera may reuse at all
  bool enabled_ = true;
};

}  // namespace platform
