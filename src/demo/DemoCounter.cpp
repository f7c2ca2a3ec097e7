/*
 * Runs a repeating tick beside a countdown routine; the end of the countdown stops the ticks and
 * may open another scene.
 */
#include "DemoCounter.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

using namespace platform;

void DemoCounter::describe(TypeBuilder<DemoCounter>& t) {
  t.field("label", &DemoCounter::label)
      .field("interval", &DemoCounter::interval)
      .field("ticksBeforeNext", &DemoCounter::ticksBeforeNext)
      .field("nextScene", &DemoCounter::nextScene)
      .op("Tick", &DemoCounter::Tick)
      .op("Ping", &DemoCounter::Ping)
      .op("PingWith", &DemoCounter::PingWith)
      .routine("Countdown", &DemoCounter::Countdown);
}

void DemoCounter::start() {
  // Both calls find their target by the names registered in describe, so a rename has to be made
  // in both places.
  invokeRepeating("Tick", interval, interval);
  startRoutine("Countdown");
}

void DemoCounter::Tick() { Log::info(label + " tick " + std::to_string(++ticks_)); }

void DemoCounter::Ping() { Log::info(label + " got a ping"); }

void DemoCounter::PingWith(std::string text) { Log::info(label + " got " + text); }

Routine DemoCounter::Countdown() {
  // With 3 and 0.5 s it logs 3, 2, 1 at 0, 0.5 and 1 s and goes on at 1.5 s; zero or less skips
  // the wait.
  for (int i = ticksBeforeNext; i > 0; --i) {
    Log::info(label + " countdown " + std::to_string(i));
    co_await seconds(interval);
  }
  cancelInvoke("Tick");
  if (!nextScene.empty()) SceneManager::loadScene(nextScene);
}

REGISTER_TYPE(DemoCounter);
