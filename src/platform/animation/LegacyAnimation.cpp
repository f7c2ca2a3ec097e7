/*
 * Plays one clip at a time on its object, with a cached binding per clip. Both play() overloads
 * end in start(), which rewinds the time, and advance() then samples the clip, sends the events
 * passed and ends a clip that does not loop. An event handler may itself call play() or stop(), so
 * each of those changes serial_, and advance() compares it before touching the playback state
 * again.
 */
#include "platform/animation/LegacyAnimation.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace platform {

void LegacyAnimation::describe(TypeBuilder<LegacyAnimation>& t) {
  t.field("clip", &LegacyAnimation::clip)
      .field("clips", &LegacyAnimation::clips)
      .field("playAutomatically", &LegacyAnimation::playAutomatically);
}

void LegacyAnimation::started() {
  if (playAutomatically && clip) play();
}

void LegacyAnimation::stopped() { stop(); }

// Bindings are matched by the clip's address, not its name, and are kept for later plays. A new
// one may move the vector's storage, so a returned reference must not be held across another call.
ClipBinding& LegacyAnimation::bindingFor(const AnimationClip& c) {
  for (ClipBinding& b : bindings_)
    if (&b.clip() == &c) return b;
  return bindings_.emplace_back(c, gameObject());
}

bool LegacyAnimation::start(const AnimationClip& c) {
  // Binds now, so warnings about missing children come out at the start and not at the first
  // frame.
  bindingFor(c);
  playing_ = &c;
  time_ = 0;
  entryShown_ = false;
  ++serial_;
  return true;
}

bool LegacyAnimation::play() {
  if (!clip) {
    Log::warning("Animation on \"" + gameObject().name() + "\" has no clip to play");
    return false;
  }
  return start(*clip.clip);
}

bool LegacyAnimation::play(const std::string& name) {
  // The default clip is tried first, so it wins over an entry in clips with the same name.
  if (clip && clip->name() == name) return start(*clip.clip);
  for (const AnimationClipRef& c : clips)
    if (c && c->name() == name) return start(*c.clip);
  Log::warning("Animation on \"" + gameObject().name() + "\" has no clip named \"" + name + "\"");
  return false;
}

void LegacyAnimation::stop() {
  playing_ = nullptr;
  ++serial_;
}

bool LegacyAnimation::isPlaying(const std::string& name) const { return playing_ && playing_->name() == name; }

void LegacyAnimation::advance(double dt) {
  if (!playing_) return;
  const AnimationClip& c = *playing_;
  unsigned serial = serial_;
  double from = time_;
  // The first advance after a start shows the clip's opening pose and ignores dt. With dt 0.1 the
  // samples fall at 0, 0.1, 0.2.
  if (entryShown_) time_ += dt;
  bindingFor(c).sample(c.clipTime(time_, c.loop()));
  bool first = !entryShown_;
  entryShown_ = true;
  c.forEachEventPassed(from, time_, first, c.loop(), [&](const AnimationEvent& e) {
    gameObject().sendMessage(e.op, e.arg);
    // False once the handler has started or stopped a clip or the component is no longer active.
    return serial == serial_ && isActiveAndEnabled();
  });
  // The serial check keeps a clip just started by an event from being ended here in place of the
  // old one. The slack lets a summed time that lands a hair short of the length count as the end.
  if (serial == serial_ && !c.loop() && time_ + timeSlack(c.length()) >= c.length()) playing_ = nullptr;
}

void LegacyAnimation::dump(nlohmann::json& out) const {
  out["animation"] = {{"clip", playing_ ? nlohmann::json(playing_->name()) : nlohmann::json(nullptr)},
                      {"playing", isPlaying()}};
}

REGISTER_TYPE(LegacyAnimation);

}  // namespace platform
