/*
 * Sets the slime's colour and the camera's view for the poke activity. The colour has two sources,
 * both ending in colourSlime(): onEnable() looks up the stored choice in mycolors, and
 * OnClickBtnColor() takes it from the pressed button's image. The angle buttons play a named state
 * on the main camera's animator. Where a lookup for these fails, a warning is logged and the rest
 * carries on.
 */
#include "slime_body/SlimePookingManager.h"

#include "audio/AxietyVantisSoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/graphics/Renderer.h"
#include "platform/input/SelectedUiElement.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using platform::Color;
using platform::GameObject;
using platform::Log;

void SlimePookingManager::describe(platform::TypeBuilder<SlimePookingManager>& t) {
  t.field<platform::Ref<GameObject>>("slime", &ActivityController::slime)
      .field("mycolors", &SlimePookingManager::mycolors)
      .op("OnClickBtnAngle1", &SlimePookingManager::OnClickBtnAngle1)
      .op("OnClickBtnAngle2", &SlimePookingManager::OnClickBtnAngle2)
      .op("OnClickBtnColor", &SlimePookingManager::OnClickBtnColor);
}

// Does nothing, and logs nothing, when the slime or its renderer is missing.
void SlimePookingManager::colourSlime(Color colour) const {
  if (GameObject* body = slime.get())
    if (auto* renderer = body->getComponent<platform::Renderer>()) renderer->material()->color = colour;
}

void SlimePookingManager::onEnable() {
  const int index = paletteIndex(chosenColour(ColourFrom::Lab), PaletteBase::FromZero);
  // With five colours, indices 0 to 4 pass; -1 and 5 both go to the warning and leave the slime as
  // it is.
  if (index >= 0 && static_cast<size_t>(index) < mycolors.size())
    colourSlime(mycolors[static_cast<size_t>(index)]);
  else
    Log::warning("SlimePookingManager has no colour " + std::to_string(index) + "; the slime keeps its colour");
}

void SlimePookingManager::playCameraState(const std::string& state) {
  platform::Camera* camera = platform::Camera::main();
  // A missing camera and a camera without an animator both end in the one warning below.
  auto* animator = camera ? camera->gameObject().getComponent<platform::Animator>() : nullptr;
  if (animator)
    animator->play(state);
  else
    Log::warning("the main camera has no animator to play \"" + state + "\"");
}

void SlimePookingManager::OnClickBtnAngle1() { playCameraState("Cam1"); }

// Besides moving the camera, makes the first angle's button usable again so that the player can go
// back. This happens even if the camera state could not be played.
void SlimePookingManager::OnClickBtnAngle2() {
  playCameraState("Cam2");
  GameObject* other = platform::World::current().find("BtnAngle1");
  if (auto* button = other ? other->getComponent<platform::ui::Button>() : nullptr)
    button->interactable = true;
  else
    Log::warning("\"BtnAngle1\" has no button to make interactable");
}

void SlimePookingManager::OnClickBtnColor() {
  if (AxietyVantisSoundManager* sounds = AxietyVantisSoundManager::instance) sounds->PlaySingle(sounds->click);
  // The handler takes no argument and learns which button was pressed from the interface
  // selection, so one handler serves all the colour buttons. It depends on the pressed button
  // being the selected element, with the Image on that same object.
  const GameObject* selected = platform::SelectedUiElement::get();
  const auto* image = selected ? selected->getComponent<platform::ui::Image>() : nullptr;
  if (image)
    colourSlime(image->color);
  else
    Log::warning("no selected colour button with an image; the slime keeps its colour");
}

REGISTER_TYPE(SlimePookingManager);
