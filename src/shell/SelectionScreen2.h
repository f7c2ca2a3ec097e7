#pragma once
// The recipe-type selection ("SlimeSelection"): six types, five of them unlocked by video.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class SelectionScreen2 : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::GameObject>> Items;    // element n − 1 is recipe type n
  int selectedSlime = 0;
  std::vector<platform::Ref<platform::GameObject>> AdsIcon;  // video icons over locked types

  static void describe(platform::TypeBuilder<SelectionScreen2>& t);
  void start() override;
  void update() override;
  void ItemSelection(int item);
  void UnlockActivity(int item);
  void NextClick();
  void ShowResult(bool result);
  void AdsRemoveIcone();
  void Home();

 private:
  void unlockOrWatch(int item, bool vendorNetwork);
};
