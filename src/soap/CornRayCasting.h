#pragma once
// Crunches the corn piece under the held pointer: it swells, vanishes (its collider stays and
// keeps catching the ray), bursts into crumbs and crunches. Enough pieces raise CornCastComplete.

#include "platform/audio/AudioLibrary.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Resources.h"

class CornRayCasting : public platform::Behaviour {
 public:
  // Starts with one handler that does nothing, so raising it never meets an empty list.
  static platform::Event<> CornCastComplete;
  static constexpr int kPiecesToComplete = 80;

  int countBreak = 0;
  platform::TemplateRef prefabParticle;
  platform::TemplateRef prefabBreakParticle;
  platform::AudioClipRef cornSound;

  static void describe(platform::TypeBuilder<CornRayCasting>& t);
  void start() override;
  void update() override;
  void dump(nlohmann::json& out) const override { out["countBreak"] = countBreak; }

 private:
  void crunch(platform::GameObject& piece);
};
