/*
 * Links the buttons of the colouring screen to the brush and the painted surface. The ops
 * SelectColor and SelectSize go through useColor and useSize, which set the painter, the
 * remembered index and the rings around the buttons. Colour and eraser exclude each other, while
 * the size holds for both. Saving goes from the surface to Pictures and, if that succeeds, on to
 * the flash routine.
 */
#include "lab/SlimeColoring.h"

#include "audio/SoundManager.h"
#include "platform/app/Pictures.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/trace/Trace.h"
#include "shell/SceneNames.h"

using namespace platform;

namespace {
constexpr float kFlashTime = 0.35f;
}

SlimeColoring::SlimeColoring() { backScene = SceneNames::kActivitySelection; }

// startRoutine finds ShowFlash by the name given here, so the two strings must stay the same.
void SlimeColoring::describe(TypeBuilder<SlimeColoring>& t) {
  t.field("painter", &SlimeColoring::painter)
      .field("surface", &SlimeColoring::surface)
      .field("colors", &SlimeColoring::colors)
      .field("sizes", &SlimeColoring::sizes)
      .field("colorButtons", &SlimeColoring::colorButtons)
      .field("sizeButtons", &SlimeColoring::sizeButtons)
      .field("eraserButton", &SlimeColoring::eraserButton)
      .field("flash", &SlimeColoring::flash)
      .op("SelectColor", &SlimeColoring::SelectColor)
      .op("SelectSize", &SlimeColoring::SelectSize)
      .op("Eraser", &SlimeColoring::Eraser)
      .op("ClearSlime", &SlimeColoring::ClearSlime)
      .op("SavePicture", &SlimeColoring::SavePicture)
      .op("Home", &ActivityController::Home)
      .op("Back", &ActivityController::Back)
      .routine("ShowFlash", &SlimeColoring::ShowFlash);
}

// Calls the use methods and not the ops, so that the first choice is made without a click sound.
void SlimeColoring::start() {
  useColor(0);
  useSize(1);
  pauseMusic();
}

void SlimeColoring::click() { SoundManager::PlaySfx("ClickBtn"); }

// A selected of -1 matches no button and so turns all the rings off, which Eraser relies on.
// Buttons that are gone or have no Ring are passed over.
void SlimeColoring::highlight(const std::vector<Ref<GameObject>>& buttons, int selected) {
  for (size_t i = 0; i < buttons.size(); ++i)
    if (GameObject* b = buttons[i].get())
      if (Transform* ring = b->transform().find("Ring")) ring->gameObject().setActive(static_cast<int>(i) == selected);
}

void SlimeColoring::SelectColor(int index) {
  useColor(index);
  click();
}

void SlimeColoring::SelectSize(int index) {
  useSize(index);
  click();
}

// An index outside the palette becomes 0 with a warning: with 8 colours, 8 gives the first one.
// Picking a colour also ends erasing, so the eraser's ring goes off with it.
void SlimeColoring::useColor(int index) {
  if (colors.empty()) return;
  if (index < 0 || static_cast<size_t>(index) >= colors.size()) {
    Log::warning("SlimeColoring: no brush colour " + std::to_string(index) + ", the first one instead");
    index = 0;
  }
  color_ = index;
  if (TexturePainter* p = painter.get()) {
    p->setBrushColor(colors[static_cast<size_t>(index)]);
    p->erasing = false;
  }
  highlight(colorButtons, index);
  if (GameObject* e = eraserButton.get())
    if (Transform* ring = e->transform().find("Ring")) ring->gameObject().setActive(false);
}

// Leaves erasing as it is, so the eraser can change size too. With a single size, the 1 asked for
// by start becomes 0.
void SlimeColoring::useSize(int index) {
  if (sizes.empty()) return;
  if (index < 0 || static_cast<size_t>(index) >= sizes.size()) index = 0;
  size_ = index;
  if (TexturePainter* p = painter.get()) p->brushSize = sizes[static_cast<size_t>(index)];
  highlight(sizeButtons, index);
}

// color_ keeps its value, so dump still reports the last colour next to erasing.
void SlimeColoring::Eraser() {
  if (TexturePainter* p = painter.get()) p->erasing = true;
  highlight(colorButtons, -1);
  if (GameObject* e = eraserButton.get())
    if (Transform* ring = e->transform().find("Ring")) ring->gameObject().setActive(true);
  click();
}

void SlimeColoring::ClearSlime() {
  if (PaintableSurface* s = surface.get()) s->clear();
  SoundManager::PlaySfx("Click1");
}

void SlimeColoring::SavePicture() {
  PaintableSurface* s = surface.get();
  if (!s) return;
  std::string error;
  // An empty path means failure, with the reason in error. lastSaved_ then keeps the earlier
  // picture's path, and neither sound nor flash follows.
  const std::string path = Pictures::save(s->coveredPicture(), "slime", error);
  if (path.empty()) {
    Log::warning("SlimeColoring: the picture was not saved: " + error);
    return;
  }
  lastSaved_ = path;
  Trace::emit("saved", {{"path", path}});
  Log::info("picture saved to " + path);
  SoundManager::PlaySfx("YeahKids");
  startRoutine("ShowFlash");
}

Routine SlimeColoring::ShowFlash() {
  if (GameObject* f = flash.get()) f->setActive(true);
  co_await seconds(kFlashTime);
  // The Ref is read again after the wait, because the object may have gone in the meantime.
  if (GameObject* f = flash.get()) f->setActive(false);
}

void SlimeColoring::dump(nlohmann::json& out) const {
  out["color"] = color_;
  out["size"] = size_;
  out["erasing"] = painter && painter->erasing;
  out["saved"] = lastSaved_;
}

REGISTER_TYPE(SlimeColoring);
