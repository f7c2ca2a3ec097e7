/*
 * Describes a text element's scene fields, splits its alignment into a horizontal and a vertical
 * part, and lets animations drive its colour through a binding registered at static
 * initialisation.
 */
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include "platform/animation/PropertyBindings.h"

namespace platform::ui {

void Text::describe(TypeBuilder<Text>& t) {
  t.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .enumField("alignment", &Text::alignment,
                 {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                  "LowerCenter", "LowerRight"})
      .field("wrap", &Text::wrap);
}

TextAlignH Text::alignH() const {
  // Alignments run row by row, three to a row, so the remainder is the column and the quotient in
  // alignV() the row. MiddleRight is 5: 5 % 3 = 2 is Right, 5 / 3 = 1 is Middle. Reordering the
  // values would break both.
  switch (static_cast<int>(alignment) % 3) {
    case 0: return TextAlignH::Left;
    case 2: return TextAlignH::Right;
    default: return TextAlignH::Center;
  }
}

TextAlignV Text::alignV() const {
  switch (static_cast<int>(alignment) / 3) {
    case 0: return TextAlignV::Top;
    case 2: return TextAlignV::Bottom;
    default: return TextAlignV::Middle;
  }
}

void Text::dump(nlohmann::json& out) const {
  out["text"] = text;
  out["color"] = {color.r, color.g, color.b, color.a};
}

namespace {
[[maybe_unused]] const bool textColorBound = PropertyBindings::addColor<Text>(
    PropertyBindings::kColor, [](const Text& t) { return t.color; }, [](Text& t, Color c) { t.color = c; });
}  // namespace

REGISTER_TYPE(Text);

}  // namespace platform::ui
