#pragma once
// Screen-space UI after every camera: images (whole or filled) and text, in submission order,
// in pixels with the origin at the lower-left corner.

#include <vector>

#include "platform/gpu/DrawList.h"
#include "platform/gpu/SpriteBatch.h"
#include "platform/gpu/TextRenderer.h"
#include "platform/gpu/TextureLibrary.h"

namespace platform {

class UiRenderer {
 public:
  UiRenderer(TextureLibrary& textures, SpriteBatch& batch, TextRenderer& text)
      : textures_(textures), batch_(batch), text_(text) {}
  void render(const std::vector<UiItem>& items, int width, int height);

  // Pixels (0..width, 0..height) to clip space.
  static Mat4 screenProjection(int width, int height);

 private:
  void drawImage(const UiImage& image);

  TextureLibrary& textures_;
  SpriteBatch& batch_;
  TextRenderer& text_;
};

}  // namespace platform
