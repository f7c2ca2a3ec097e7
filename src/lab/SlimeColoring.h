#pragma once
// The colouring activity: the player paints a big slime with brush colours and sizes, rubs paint
// off with the eraser, starts over with a clean slime, and saves a picture of it with the camera
// button. Home and Back as in the rest of the game.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/paint/PaintableSurface.h"
#include "platform/paint/TexturePainter.h"
#include "shell/ActivityController.h"

class SlimeColoring : public ActivityController {
 public:
  platform::Ref<platform::TexturePainter> painter;
  platform::Ref<platform::PaintableSurface> surface;
  std::vector<platform::Color> colors;  // the brush palette
  std::vector<float> sizes;             // brush radii, in texture units
  std::vector<platform::Ref<platform::GameObject>> colorButtons;  // each with a child "Ring"
  std::vector<platform::Ref<platform::GameObject>> sizeButtons;
  platform::Ref<platform::GameObject> eraserButton;
  platform::Ref<platform::GameObject> flash;  // shown briefly when a picture is saved

  SlimeColoring();
  static void describe(platform::TypeBuilder<SlimeColoring>& t);
  void start() override;
  void dump(nlohmann::json& out) const override;

  void SelectColor(int index);
  void SelectSize(int index);
  void Eraser();
  void ClearSlime();
  void SavePicture();

  platform::Routine ShowFlash();

  const std::string& lastSaved() const { return lastSaved_; }

 private:
  void highlight(const std::vector<platform::Ref<platform::GameObject>>& buttons, int selected);
  void useColor(int index);
  void useSize(int index);
  static void click();

  int color_ = 0;
  int size_ = 1;
  std::string lastSaved_;
};
