#pragma once
// Every texture the device draws with, handed out as TextureId. Files are loaded once per path
// (and per size, for SVG); a file that cannot be loaded logs one line and gives no texture, so
// the item shows as its plain colour.

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderHandles.h"
#include "platform/render/RenderStatus.h"
#include "platform/render/Texture.h"

namespace platform {

class TextureLibrary {
 public:
  // Needs a current GL context: makes the built-in white texel and soft particle dot.
  void init();
  void clear();

  TextureId loadPng(const std::string& path, RenderStatus* status = nullptr);
  TextureId loadSvg(const std::string& path, int width, int height, RenderStatus* status = nullptr);
  TextureId create(const Image& image, bool mipmaps = true);
  // New contents for an existing texture (a picture the game paints into, say).
  void update(TextureId id, const Image& image);
  void release(TextureId id);

  // The GL name to bind: the white texel for "no texture" or an unknown id.
  GLuint glName(TextureId id) const;
  Vec2 size(TextureId id) const;
  TextureId softDot() const { return softDot_; }

 private:
  Texture* find(TextureId id);
  const Texture* find(TextureId id) const;
  TextureId store(Texture texture);
  TextureId remember(const std::string& key, TextureId id);

  std::vector<Texture> slots_;
  std::vector<uint32_t> freeSlots_;
  std::unordered_map<std::string, TextureId> byKey_;
  Texture white_;
  TextureId softDot_;
};

}  // namespace platform
