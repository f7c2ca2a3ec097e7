#include "slime_body/SlimePookingManager.h"

#include "audio/AxietyVantisSoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/input/SelectedUiElement.h"
#include "platform/log/Log.h"
#include "platform/rendering/Renderer.h"
#include "platform/scene/ComponentFields.h"

using platform::Color;
using platform::GameObject;
using platform::Log;

namespace {

// The colour of a user-interface element's image, when it has one.
std::optional<Color> imageColourOf(const GameObject& element) {
  const platform::Component* image = element.getComponent("Image");
  if (!image) return std::nullopt;
  const std::optional<nlohmann::json> value = platform::ComponentFields::read(*image, "color");
  if (!value) return std::nullopt;
  struct NoRefs : platform::FieldReader {
    GameObject* resolveObject(const std::string&) override { throw platform::FieldError("a colour names no object"); }
  } refs;
  Color colour;
  try {
    platform::FieldCodec<Color>::read(*value, colour, refs);
  } catch (const platform::FieldError&) {
    return std::nullopt;
  }
  return colour;
}

}  // namespace

void SlimePookingManager::describe(platform::TypeBuilder<SlimePookingManager>& t) {
  t.field<platform::Ref<GameObject>>("slime", &ActivityController::slime)
      .field("mycolors", &SlimePookingManager::mycolors)
      .op("OnClickBtnAngle1", &SlimePookingManager::OnClickBtnAngle1)
      .op("OnClickBtnAngle2", &SlimePookingManager::OnClickBtnAngle2)
      .op("OnClickBtnColor", &SlimePookingManager::OnClickBtnColor);
}

void SlimePookingManager::colourSlime(Color colour) const {
  if (GameObject* body = slime.get())
    if (auto* renderer = body->getComponent<platform::Renderer>()) renderer->material()->color = colour;
}

void SlimePookingManager::onEnable() {
  const int index = paletteIndex(chosenColour(ColourFrom::Lab), PaletteBase::FromZero);
  if (index >= 0 && static_cast<size_t>(index) < mycolors.size())
    colourSlime(mycolors[static_cast<size_t>(index)]);
  else
    Log::warning("SlimePookingManager has no colour " + std::to_string(index) + "; the slime keeps its colour");
}

void SlimePookingManager::playCameraState(const std::string& state) {
  platform::Camera* camera = platform::Camera::main();
  auto* animator = camera ? camera->gameObject().getComponent<platform::Animator>() : nullptr;
  if (animator)
    animator->play(state);
  else
    Log::warning("the main camera has no animator to play \"" + state + "\"");
}

void SlimePookingManager::OnClickBtnAngle1() { playCameraState("Cam1"); }

void SlimePookingManager::OnClickBtnAngle2() {
  playCameraState("Cam2");
  GameObject* other = platform::World::current().find("BtnAngle1");
  platform::Component* button = other ? other->getComponent("Button") : nullptr;
  std::string error;
  if (!button || !platform::ComponentFields::write(*button, "interactable", true, error))
    Log::warning("\"BtnAngle1\" has no button to make interactable" + (error.empty() ? "" : " (" + error + ")"));
}

void SlimePookingManager::OnClickBtnColor() {
  if (AxietyVantisSoundManager* sounds = AxietyVantisSoundManager::instance) sounds->PlaySingle(sounds->click);
  const GameObject* selected = platform::SelectedUiElement::get();
  const std::optional<Color> colour = selected ? imageColourOf(*selected) : std::nullopt;
  if (colour)
    colourSlime(*colour);
  else
    Log::warning("no selected colour button with an image; the slime keeps its colour");
}

REGISTER_TYPE(SlimePookingManager);
