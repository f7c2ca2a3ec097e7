#pragma once
// The slime play scene ("SlimeSimulate"): a slime in the chosen colour and looks to pick, some
// unlocked by rewarded video.

#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Material.h"
#include "shell/ActivityController.h"

class SlimeScene : public ActivityController {
 public:
  std::vector<platform::Ref<platform::GameObject>> RewardAdsObject;  // icons over looks 2, 4, 6, 8
  platform::Ref<platform::GameObject> SlimeObj;
  platform::Ref<platform::GameObject> colorPanel;
  std::vector<platform::MaterialRef> SlimeList;   // look n is element n − 1
  std::vector<platform::MaterialRef> SlimeList2;  // colours by the lab's colour number − 1
  std::string val;
  int numVal = 0;

  static void describe(platform::TypeBuilder<SlimeScene>& t);
  void start() override;
  void SlimeSelect(int num);
  void ShowResult(bool result);
  void OffIcon();
  void click_home();
  void click_repaly();
  void click_back();

 private:
  void showLook(int num);
};
