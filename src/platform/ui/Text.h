#pragma once
// A line or paragraph of text in the user interface, laid out in its rect in the standard font.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/gpu/DrawList.h"

namespace platform::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Component {
 public:
  std::string text;
  float fontSize = 32;  // canvas units (the em height)
  Color color = Color::black();
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;

  static void describe(TypeBuilder<Text>& t);
  TextAlignH alignH() const;
  TextAlignV alignV() const;
  void dump(nlohmann::json& out) const override;
};

}  // namespace platform::ui
