#pragma once
// A picture in the user interface, filling its rect. Filled images show only part of themselves
// (a bar, a dial): the fill amount of the rect from the fill origin, across or around.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/gpu/DrawList.h"
#include "platform/graphics/Sprite.h"

namespace platform::ui {

enum class ImageType { Simple, Filled };

class Image : public Component {
 public:
  SpriteRef sprite;  // none: a plain rect of the colour
  Color color = Color::white();
  ImageType type = ImageType::Simple;  // "imageType" in scene data ("type" names the component there)
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  float fillAmount = 1;
  bool raycastTarget = true;  // takes presses (and hides what is behind from them)

  static void describe(TypeBuilder<Image>& t);
  void setFillAmount(float amount);
  void dump(nlohmann::json& out) const override;
};

}  // namespace platform::ui
