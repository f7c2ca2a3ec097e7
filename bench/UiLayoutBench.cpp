// The user interface's hit test over a screen of buttons, with and without the ad banner that
// the canvases make room for (its rectangle and the ads setting are looked at every walk).

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/ads/AdProvider.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

using namespace platform;

namespace {

void BM_UiHitTestOverButtons(benchmark::State& state) {
  Time::reset();
  Input::reset();
  Store::open(":memory:");
  auto world = std::make_unique<World>();
  GameObject& canvas = world->createObject("Canvas");
  canvas.addComponent<ui::Canvas>();
  for (int i = 0; i < 200; ++i) {
    GameObject& b = world->createObject("Button");
    b.transform().setParent(&canvas.transform(), false);
    auto* rect = b.addComponent<ui::RectTransform>();
    rect->anchoredPosition = {static_cast<float>(i % 20) * 60 - 600, static_cast<float>(i / 20) * 60 - 300};
    rect->sizeDelta = {50, 50};
    b.addComponent<ui::Image>();
    b.addComponent<ui::Button>();
  }
  world->frame(1.0 / 60);
  if (state.range(0)) AdProvider::showBanner(false);
  for (auto _ : state) benchmark::DoNotOptimize(ui::UiInput::elementAt({640, 360}));
  world.reset();
  Store::close();
}

}  // namespace

BENCHMARK(BM_UiHitTestOverButtons)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
