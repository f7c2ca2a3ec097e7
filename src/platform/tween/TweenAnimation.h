#pragma once
// Tweens set up in scene data on an object, played, restarted or paused by id (several tweens
// may share an id and then go together). Those marked autoplay start before the object's first
// frame; the others wait until they are played. A played tween that has ended stays at its end
// until it is restarted.
//
//   {"type": "TweenAnimation", "tweens": [{"id": "move_1", "kind": "localMove", "to": [0, 2, 0],
//                                          "duration": 1, "autoplay": false}]}
//
// Buttons, events and completions reach it by name: PlayTween, RestartTween, PauseTween (with the
// id), PlayAllTweens, RestartAllTweens, PauseAllTweens.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/tween/SceneTween.h"

namespace platform {

class TweenAnimation : public Behaviour {
 public:
  std::vector<SceneTween> tweens;

  static void describe(TypeBuilder<TweenAnimation>& t);

  void start() override;
  void onDestroy() override;
  void dump(nlohmann::json& out) const override;

  // Starts the tweens with the id that have not started, resumes paused ones. False (and a
  // warning line) when none has the id.
  bool play(const std::string& id);
  // From their start values again, delay included.
  bool restart(const std::string& id);
  bool pause(const std::string& id);
  void playAll();
  void restartAll();
  void pauseAll();
  bool isPlaying(const std::string& id) const;

  // The same on an object's TweenAnimation; an object without one: a warning line.
  static bool play(GameObject& object, const std::string& id);
  static bool restart(GameObject& object, const std::string& id);

  // By name (buttons, events, completions).
  void PlayTween(const std::string& id) { play(id); }
  void RestartTween(const std::string& id) { restart(id); }
  void PauseTween(const std::string& id) { pause(id); }
  void PlayAllTweens() { playAll(); }
  void RestartAllTweens() { restartAll(); }
  void PauseAllTweens() { pauseAll(); }

 private:
  template <class F>
  bool forEachWithId(const std::string& id, const char* verb, F&& fn);
  void playAt(size_t i);
  void restartAt(size_t i);
  void startAt(size_t i);
  void completed(size_t i);

  std::vector<Tween> running_;  // one per entry of tweens, once started
};

}  // namespace platform
