#pragma once
// A catalogue of sprites that a scene sets up and others read.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Sprite.h"

class ImageCollection : public platform::Behaviour {
 public:
  std::vector<platform::SpriteRef> BaseImage, BreakImage, StretchImage, SplashImage;
  static inline ImageCollection* instance = nullptr;

  static void describe(platform::TypeBuilder<ImageCollection>& t);
  // The set instance, or a bare one made on first use when none is set.
  static ImageCollection& Instance();
  void awake() override;
  void onDestroy() override;
};
