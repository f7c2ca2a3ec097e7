#pragma once
// The activity selection screen ("seletion"): the first recipe, the lab, colouring, the play scene,
// the hot-ball scene and the sibling products; the lab and colouring unlock by rewarded video.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "shell/Session.h"

class selection_scene : public platform::Behaviour {
 public:
  // Which activity the screen opened; 8 means the play scene was opened from here.
  static inline int& selectionVal = Session::current().selectionVal;

  std::vector<platform::Ref<platform::GameObject>> locks;  // 0: colouring, 1: the lab

  static void describe(platform::TypeBuilder<selection_scene>& t);
  void start() override;

  void select_val(int val);
  void PlayFireBall();
  void click_simulate();
  void click_paint_slime();
  void click_slime_2d();
  void click_Prismo_slime();
  void click_Jestra_game();
  void ShowResult(bool result);
  void ShowResult1(bool result);

 private:
  void hideLock(size_t index);
};
