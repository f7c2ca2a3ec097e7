/*
 * Walks the laid-out UI tree and appends one draw item for each active image and each active,
 * non-empty text. Position, size and pivot come from the element's laid-out rectangle, and the
 * look comes from its component. Images keep their local size, while texts are converted to screen
 * pixels first. Items are only appended, so whatever the caller already has in the list stays in
 * front.
 */
#include "platform/drawing/UiFrameBuilder.h"

#include "platform/drawing/SpriteTextures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"

namespace platform::ui {

namespace {

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

UiImage imageItem(const Image& image, const LaidOutRect& rect, SpriteTextures& sprites) {
  UiImage item;
  item.texture = sprites.of(image.sprite).texture;
  item.transform = rect.toScreen;
  item.size = rect.size;
  item.pivot = rect.pivot;
  item.color = image.color;
  // The tint comes only from an enabled button on the very same object; a button on a parent does
  // not colour this image.
  if (const auto* button = image.gameObject().getComponent<Button>(); button && button->isActiveAndEnabled())
    item.color = times(item.color, button->tint());
  item.filled = image.type == ImageType::Filled;
  item.fillMethod = image.fillMethod;
  item.fillOrigin = image.fillOrigin;
  item.fillClockwise = image.fillClockwise;
  item.fillAmount = image.fillAmount;
  return item;
}

UiText textItem(const Text& text, const LaidOutRect& rect) {
  UiText item;
  item.text = text.text;
  // Laid out in screen pixels at the canvas scale, so glyphs stay sharp.
  const Vec2 corner = rect.screenPoint({0, 0});
  // Subtracting the corner removes the translation, so the length is the x scale even when the
  // element is rotated. That one scale serves both axes.
  const Vec2 unit = rect.screenPoint({1, 0}) - corner;
  const float scale = unit.length();
  item.pixelSize = text.fontSize * scale;
  // Undoes the enlargement of font and box, so the text covers the same place. At scale 2, a font
  // of 20 in a box 100 wide becomes 40 in a box of 200, drawn at half size.
  item.transform = rect.toScreen * Mat4::scaling({1 / scale, 1 / scale, 1});
  item.size = rect.size * scale;
  item.pivot = rect.pivot;
  item.color = text.color;
  item.alignH = text.alignH();
  item.alignV = text.alignV();
  item.wrap = text.wrap;
  return item;
}

}  // namespace

void UiFrameBuilder::build(std::vector<UiItem>& out, SpriteTextures& sprites) {
  UiTree::forEachElement([&out, &sprites](GameObject& object, const LaidOutRect& rect) {
    if (const auto* image = object.getComponent<Image>(); image && image->isActiveAndEnabled())
      out.push_back(imageItem(*image, rect, sprites));
    // Tested after the image, so an object with both gets its text on top.
    if (const auto* text = object.getComponent<Text>(); text && text->isActiveAndEnabled() && !text->text.empty())
      if (rect.size.x > 0 && rect.size.y > 0) out.push_back(textItem(*text, rect));
  });
}

}  // namespace platform::ui
