#include "platform/drawing/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/drawing/SceneFrameBuilder.h"
#include "platform/gpu/RenderDevice.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/mesh/MeshReleaseQueue.h"
#include "platform/runner/LaunchOptions.h"
#include "platform/time/Time.h"
#include "platform/window/Window.h"

namespace platform {

namespace {

struct OffscreenTarget {
  Window window;
  RenderDevice device;
  RenderStatus status;
};

// Made on the first headless screenshot and kept until the process ends, on purpose: tearing the
// GL context down unloads the driver, whose own allocations would then read as leaks.
OffscreenTarget& offscreenTarget(int width, int height) {
  static OffscreenTarget* target = [width, height] {
    auto* t = new OffscreenTarget;
    t->status = t->window.create(WindowConfig::offscreenOfSize(width, height));
    if (t->status) t->status = t->device.init(width, height);
    return t;
  }();
  return *target;
}

// Items of `before` missing from `now` (both sorted), each handed to release.
template <class T, class F>
void forEachGone(const std::vector<T>& before, const std::vector<T>& now, F&& release) {
  auto it = now.begin();
  for (const T& x : before) {
    while (it != now.end() && *it < x) ++it;
    if (it == now.end() || *it != x) release(x);
  }
}

}  // namespace

RenderSystem::RenderSystem(World& world) : world_(world) {
  const LaunchOptions& o = LaunchOptions::current();
  if (o.screenshot) requestScreenshot(*o.screenshot, o.screenshotAt);
  drawEveryFrame_ = o.drawEveryFrame;
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::attachDevice(RenderDevice* device) { device_ = device; }

void RenderSystem::requestScreenshot(std::string path, double at) { screenshot_ = Screenshot{std::move(path), at}; }

bool RenderSystem::screenshotDue() const {
  // Half a frame of slack: a time of 1 s reached by 60 steps of 1/60 may fall a hair short.
  return screenshot_ && Time::time() + 1e-6 >= screenshot_->at;
}

void RenderSystem::forgetFreedMeshes() {
  // Freed meshes leave every device that may hold a copy, before anything new is drawn.
  MeshReleaseQueue::drain(
      [this](const MeshData* m) {
        for (RenderDevice* d : {device_, builderDevice_})
          if (d) d->releaseMesh(m);
      },
      [this](uint64_t key) {
        for (RenderDevice* d : {device_, builderDevice_})
          if (d) d->releaseMeshInstance(key);
      });
}

void RenderSystem::render() {
  forgetFreedMeshes();
  if (device_) {
    drawWith(*device_);
    if (screenshotDue()) takeScreenshot(*device_);
    return;
  }
  if (!screenshotDue() && !drawEveryFrame_) return;
  if (RenderDevice* device = offscreenDevice()) {
    drawWith(*device);
    if (screenshotDue()) takeScreenshot(*device);
  } else {
    // One error line, then no more tries; a run that wanted a picture has nothing left to do.
    drawEveryFrame_ = false;
    if (screenshotDue()) world_.requestQuit();
    screenshot_.reset();
  }
}

RenderDevice* RenderSystem::offscreenDevice() {
  const Vec2 screen = Input::screenSize();
  const int w = std::max(1, static_cast<int>(std::lround(screen.x)));
  const int h = std::max(1, static_cast<int>(std::lround(screen.y)));
  OffscreenTarget& t = offscreenTarget(w, h);
  if (!t.status) {
    Log::error("cannot render off screen: " + t.status.message);
    screenshotsOk_ = false;
    return nullptr;
  }
  if (t.device.width() != w || t.device.height() != h) t.device.resize(w, h);
  return &t.device;
}

void RenderSystem::drawWith(RenderDevice& device) {
  forgetFreedMeshes();
  if (!builder_ || builderDevice_ != &device) {
    builder_ = std::make_unique<SceneFrameBuilder>(device);
    builderDevice_ = &device;
  }
  builder_->build(frame_);
  device.render(frame_);
  releaseWhatWent(device);
}

void RenderSystem::releaseWhatWent(RenderDevice& device) {
  currentMeshes_.assign(builder_->drawnMeshes().begin(), builder_->drawnMeshes().end());
  currentInstances_.assign(builder_->drawnInstances().begin(), builder_->drawnInstances().end());
  std::sort(currentMeshes_.begin(), currentMeshes_.end());
  std::sort(currentInstances_.begin(), currentInstances_.end());
  forEachGone(previousMeshes_, currentMeshes_, [&device](const MeshData* m) { device.releaseMesh(m); });
  forEachGone(previousInstances_, currentInstances_, [&device](uint64_t k) { device.releaseMeshInstance(k); });
  previousMeshes_.swap(currentMeshes_);
  previousInstances_.swap(currentInstances_);
}

void RenderSystem::takeScreenshot(RenderDevice& device) {
  const std::string path = screenshot_->path;
  screenshot_.reset();
  RenderStatus saved = device.saveScreenshot(path);
  if (saved) {
    Log::info("screenshot written to " + path);
  } else {
    Log::error("cannot write the screenshot " + path + ": " + saved.message);
    screenshotsOk_ = false;
  }
  world_.requestQuit();
}

REGISTER_SYSTEM(RenderSystem);

}  // namespace platform
