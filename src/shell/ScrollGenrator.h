#pragma once
// Builds a list of buttons, one per sprite, under a content parent; a click on item n (from 1)
// sends `methodName` with n to `ScriptObject`.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Sprite.h"
#include "platform/scene/Resources.h"

class ScrollGenrator : public platform::Behaviour {
 public:
  platform::TemplateRef ScrollItemPrefab;
  bool IsChildSpriteChange = false;
  platform::Ref<platform::GameObject> SetToChild;
  std::vector<platform::SpriteRef> ItemImageList;
  platform::Ref<platform::GameObject> ScriptObject;
  std::string methodName;
  int a = 0;

  static void describe(platform::TypeBuilder<ScrollGenrator>& t);
  void start() override;
  void ButtonClick(int val);

 private:
  void makeItem();
};
