#pragma once
// The ponytail activity ("rope"). Holding the finger down pays the slime ropes out (0.5 units a
// second), empties the slime ball they come from (80 held frames) and swings the holder from
// side to side between x = -0.5 and 0.5 with a stretching sound; once the ball is empty the ropes
// drop away for good. GameReset starts the activity over.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeCursor.h"
#include "shell/ActivityController.h"

class PoniController : public ActivityController {
 public:
  platform::Ref<platform::GameObject> RopeParent;  // its children are the ropes
  std::vector<platform::Ref<platform::Rope>> rope;
  std::vector<platform::Ref<platform::RopeCursor>> cursor;
  platform::Ref<platform::GameObject> ball;
  platform::Ref<platform::SkinnedMeshRenderer> ballskin;
  std::vector<platform::MaterialRef> mySlime;  // strands, by colour number - 1
  std::vector<platform::MaterialRef> slime2;   // the ball, by colour number - 1
  int count = 160;  // what is left of the ball; 2 a held frame
  bool isMoveLeft = false;  // true: swinging towards +x
  bool isComplete = false;
  bool stop_s = true;  // the strand sound may still play
  float minLength = 0.1f;

  static void describe(platform::TypeBuilder<PoniController>& t);
  void start() override;
  void update() override;

  void GameReset() { Restart(); }

 private:
  void findRopes();
  // For every cursor, for every rope in turn: the cursor's length from that rope's rest length.
  template <class LengthFor>
  void setCursorsFromRopes(LengthFor lengthFor);
  void colour();
  void emptyBall();
  void dropRopes();
  void ShakePoni();
};
