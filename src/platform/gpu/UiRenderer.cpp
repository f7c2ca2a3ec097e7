/*
 * Draws the UI items in list order through one shared sprite batch, with a projection that maps
 * pixels straight to clip space. Images become fans of corners here, while text is handed to the
 * text renderer with the same batch, so both keep their order.
 */
#include "platform/gpu/UiRenderer.h"

#include <array>

#include "platform/gpu/FillGeometry.h"
#include "platform/gpu/GlCheck.h"
#include "platform/gpu/QuadGeometry.h"

namespace platform {

// Both sizes must be above zero. At width 800, x 0 goes to -1, 200 to -0.5 and 800 to 1; depth is
// flattened to 0.
Mat4 UiRenderer::screenProjection(int width, int height) {
  Mat4 p;
  p.at(0, 0) = 2.0f / static_cast<float>(width);
  p.at(1, 1) = 2.0f / static_cast<float>(height);
  p.at(2, 2) = 0;
  p.at(0, 3) = -1;
  p.at(1, 3) = -1;
  return p;
}

void UiRenderer::render(const std::vector<UiItem>& items, int width, int height) {
  if (items.empty()) return;
  SLIME_GL(glViewport(0, 0, width, height));
  batch_.begin(screenProjection(width, height));
  for (const UiItem& item : items) {
    if (const auto* image = std::get_if<UiImage>(&item))
      drawImage(*image);
    else
      text_.draw(std::get<UiText>(item), batch_);
  }
  batch_.flush();
}

void UiRenderer::drawImage(const UiImage& image) {
  if (image.color.a <= 0) return;
  const QuadFrame frame{image.transform, image.size, image.pivot, image.uv, false, false, textures_.region(image.texture)};
  batch_.setState({textures_.glName(image.texture), false, false, StencilUse::None, 0});
  std::array<SpriteVertex, 8> vertices;
  const Rgba8 color = toRgba8(image.color);
  if (!image.filled) {
    buildFanVertices(frame, color, kQuadCorners, vertices);
    batch_.addFan(std::span(vertices).first(4));
    return;
  }
  // A partly filled image is drawn as a cut-down polygon, so its corner count varies, up to the
  // array's eight.
  const FillPolygon fill = fillPolygon(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount);
  const size_t n = buildFanVertices(frame, color, std::span(fill.points).first(static_cast<size_t>(fill.count)), vertices);
  batch_.addFan(std::span(vertices).first(n));
}

}  // namespace platform
