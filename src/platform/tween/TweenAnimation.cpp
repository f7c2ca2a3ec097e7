/*
 * Runs the tweens listed in scene data and keeps one handle for each list entry, at the same
 * index. Playing, restarting and pausing by id visit all entries with that id and act on their
 * handles; an entry without a live tween is started afresh by play and restart. When a tween
 * completes, the ids in its then list are played, which chains tweens together.
 */
#include "platform/tween/TweenAnimation.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace platform {

void TweenAnimation::describe(TypeBuilder<TweenAnimation>& t) {
  t.field("tweens", &TweenAnimation::tweens)
      .op("PlayTween", &TweenAnimation::PlayTween)
      .op("RestartTween", &TweenAnimation::RestartTween)
      .op("PauseTween", &TweenAnimation::PauseTween)
      .op("PlayAllTweens", &TweenAnimation::PlayAllTweens)
      .op("RestartAllTweens", &TweenAnimation::RestartAllTweens)
      .op("PauseAllTweens", &TweenAnimation::PauseAllTweens);
}

void TweenAnimation::start() {
  for (size_t i = 0; i < tweens.size(); ++i)
    if (tweens[i].autoplay) playAt(i);
}

void TweenAnimation::startAt(size_t i) {
  // running_ grows on the first start, so it can be shorter than tweens; the other methods test
  // the index for that reason.
  if (running_.size() < tweens.size()) running_.resize(tweens.size());
  std::weak_ptr<Component> self = sharedSelf();
  // The tween belongs to the object and may complete after this component is gone, so the callback
  // tests self before it touches this.
  running_[i] = tweens[i].start(gameObject(), [self, this, i] {
    if (!self.expired()) completed(i);
  });
}

void TweenAnimation::onDestroy() {
  // The tweens belong to the object, which may outlive this component.
  for (Tween& t : running_) t.kill();
}

void TweenAnimation::completed(size_t i) {
  // tweens is public and may have been shortened since the tween started.
  if (i >= tweens.size()) return;
  for (const std::string& next : tweens[i].then) play(next);
}

// A live tween is only resumed, so one that has finished and is kept stays at its end; use restart
// to run it again.
void TweenAnimation::playAt(size_t i) {
  if (i < running_.size() && running_[i].alive()) {
    running_[i].resume();
    return;
  }
  startAt(i);
}

void TweenAnimation::restartAt(size_t i) {
  if (i < running_.size() && running_[i].alive()) {
    running_[i].restart();
    return;
  }
  startAt(i);
}

template <class F>
bool TweenAnimation::forEachWithId(const std::string& id, const char* verb, F&& fn) {
  bool any = false;
  for (size_t i = 0; i < tweens.size(); ++i)
    if (tweens[i].id == id) {
      fn(i);
      any = true;
    }
  if (!any) Log::warning(std::string("TweenAnimation: cannot ") + verb + " \"" + id + "\": \"" + gameObject().name() +
                         "\" has no tween with that id");
  return any;
}

bool TweenAnimation::play(const std::string& id) {
  return forEachWithId(id, "play", [this](size_t i) { playAt(i); });
}

bool TweenAnimation::restart(const std::string& id) {
  return forEachWithId(id, "restart", [this](size_t i) { restartAt(i); });
}

// True means the id exists, not that something was paused: an entry that was never started is
// passed over.
bool TweenAnimation::pause(const std::string& id) {
  return forEachWithId(id, "pause", [this](size_t i) {
    if (i < running_.size()) running_[i].pause();
  });
}

void TweenAnimation::playAll() {
  for (size_t i = 0; i < tweens.size(); ++i) playAt(i);
}

void TweenAnimation::restartAll() {
  for (size_t i = 0; i < tweens.size(); ++i) restartAt(i);
}

void TweenAnimation::pauseAll() {
  for (Tween& t : running_) t.pause();
}

// One playing entry is enough when several share the id.
bool TweenAnimation::isPlaying(const std::string& id) const {
  for (size_t i = 0; i < tweens.size() && i < running_.size(); ++i)
    if (tweens[i].id == id && running_[i].playing()) return true;
  return false;
}

bool TweenAnimation::play(GameObject& object, const std::string& id) {
  if (auto* a = object.getComponent<TweenAnimation>()) return a->play(id);
  Log::warning("TweenAnimation: \"" + object.name() + "\" has no tweens to play \"" + id + "\"");
  return false;
}

bool TweenAnimation::restart(GameObject& object, const std::string& id) {
  if (auto* a = object.getComponent<TweenAnimation>()) return a->restart(id);
  Log::warning("TweenAnimation: \"" + object.name() + "\" has no tweens to restart \"" + id + "\"");
  return false;
}

void TweenAnimation::dump(nlohmann::json& out) const {
  nlohmann::json playing = nlohmann::json::array();
  for (size_t i = 0; i < tweens.size() && i < running_.size(); ++i)
    if (running_[i].playing()) playing.push_back(tweens[i].id);
  out["tweensPlaying"] = playing;
}

REGISTER_TYPE(TweenAnimation);

}  // namespace platform
