/*
 * Holds one static ProviderState and passes show calls through request(), which drops or grants
 * them while ads are off, opens an overlay, or queues behind the one on screen. step(), run once a
 * frame, delivers granted rewards and decides when the overlay ends. close() then reports the
 * result and opens the next queued request. Game input stays blocked from open() to close(), so
 * the overlay reads the pointer and escape key through separate Input calls. The banner is kept
 * apart from the overlay and only affects layout.
 */
#include "platform/ads/AdProvider.h"

#include <algorithm>
#include <deque>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/app/PlayerSettings.h"
#include "platform/core/Component.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/runner/LaunchOptions.h"
#include "platform/store/Store.h"
#include "platform/time/Time.h"
#include "platform/trace/Trace.h"

namespace platform {

namespace {

const char* kConsentRecord = "consent";

struct Request {
  AdKind kind;
  AdNetwork network;
  std::function<void(bool, const std::string&)> completion;
};

struct ProviderState {
  bool initialized = false;
  std::optional<AdOverlay> overlay;
  // Belongs to the overlay on screen; queued requests carry their own completion until open()
  // moves it here.
  std::function<void(bool, const std::string&)> completion;
  std::deque<Request> queue;
  AdBanner banner;  // as last asked for; shown only while ads are on
  std::vector<std::function<void()>> grantedWithoutVideo;  // rewarded completions while ads are off
  Ref<Component> receiver;
  std::string receiverOp;
  int anyCounter = 0;
};

ProviderState& providerState() {
  static ProviderState s;
  return s;
}

const char* kindName(AdKind k) { return k == AdKind::Interstitial ? "interstitial" : "rewarded"; }

void trace(const char* kind, AdNetwork network, const char* op, nlohmann::json extra = nlohmann::json::object()) {
  extra["kind"] = kind;
  extra["network"] = adNetworkName(network);
  extra["op"] = op;
  Trace::emit("ad", extra);
}

// The event is dropped when the receiver reference no longer yields a component.
void sendNetworkEvent(const std::string& ev) {
  ProviderState& s = providerState();
  if (Component* c = s.receiver.get()) c->call(s.receiverOp, Arg{ev});
}

// The network that actually serves a request of the provider's own choice.
AdNetwork servingNetwork(AdNetwork requested) {
  if (requested != AdNetwork::Any) return requested;
  // Successive Any requests get AdMob, Vendor, Chartboost, then AdMob again. AppLovin is not in
  // the rotation, so its display and hide events come only from requests that name it.
  static const AdNetwork rotation[] = {AdNetwork::AdMob, AdNetwork::Vendor, AdNetwork::Chartboost};
  return rotation[providerState().anyCounter++ % 3];
}

void open(Request r) {
  ProviderState& s = providerState();
  AdOverlay o;
  o.kind = r.kind;
  o.network = r.network;
  o.shownAt = Time::unscaledTime();
  o.secondsLeft = r.kind == AdKind::Interstitial ? AdProvider::kInterstitialSeconds : AdProvider::kRewardedSeconds;
  s.overlay = o;
  s.completion = std::move(r.completion);
  Input::setGameInputBlocked(true);
  if (r.kind == AdKind::Interstitial && r.network == AdNetwork::AppLovin) sendNetworkEvent("DISPLAYEDINTER");
}

// watched matters only for a rewarded video; interstitials pass nullopt.
void close(std::optional<bool> watched) {
  ProviderState& s = providerState();
  if (!s.overlay) return;
  // Copied because the reset below destroys the overlay, while its kind and network are still
  // needed for the trace and the callbacks.
  AdOverlay o = *s.overlay;
  auto completion = std::move(s.completion);
  // State is cleared and input released before any callback runs, so a completion finds no overlay
  // on screen and can itself ask for another ad.
  s.overlay.reset();
  s.completion = nullptr;
  Input::setGameInputBlocked(false);
  const char* kind = kindName(o.kind);
  if (o.kind == AdKind::Rewarded) {
    trace(kind, o.network, "complete", {{"result", watched.value_or(false)}});
    if (completion) completion(watched.value_or(false), adNetworkName(o.network));
  } else {
    trace(kind, o.network, "hide");
    if (o.network == AdNetwork::AppLovin) sendNetworkEvent("HIDDENINTER");
  }
  if (!s.queue.empty()) {
    Request next = std::move(s.queue.front());
    s.queue.pop_front();
    open(std::move(next));
  }
}

bool adsOn() { return PlayerSettings::on(PlayerSetting::Ads); }

// Ads turned off: the reward is granted as if the video had been watched, later in the frame.
void grantWithoutVideo(Request r) {
  // The request skips servingNetwork(), so one made for Any reports "Any" to the trace and the
  // completion.
  providerState().grantedWithoutVideo.push_back([r = std::move(r)] {
    trace("rewarded", r.network, "complete", {{"result", true}, {"adsOff", true}});
    if (r.completion) r.completion(true, adNetworkName(r.network));
  });
}

void deliverGranted() {
  // The list is taken out before the calls, because a completion may ask for another rewarded
  // video and append to it. That new grant waits for the next step instead of changing the vector
  // being walked.
  auto granted = std::move(providerState().grantedWithoutVideo);
  providerState().grantedWithoutVideo.clear();
  for (auto& g : granted) g();
}

void request(Request r) {
  // An interstitial asked for while ads are off vanishes here; a rewarded one must still answer
  // its caller.
  if (!adsOn()) {
    if (r.kind == AdKind::Rewarded) grantWithoutVideo(std::move(r));
    return;
  }
  // Traced before the network is chosen, so the "show" line carries the network as requested,
  // possibly "Any", while "complete" and "hide" name the one that served it.
  trace(kindName(r.kind), r.network, "show");
  r.network = servingNetwork(r.network);
  if (providerState().overlay) {
    providerState().queue.push_back(std::move(r));  // one overlay at a time
    return;
  }
  open(std::move(r));
}

// A zone 260 wide and 130 high at the maximum x and y; on a 1920 by 1080 screen it starts at x
// 1660 and y 950.
bool insideSkipButton(Vec2 p) {
  Vec2 screen = Input::screenSize();
  return p.x >= screen.x - 260 && p.y >= screen.y - 130;
}

}  // namespace

const char* adNetworkName(AdNetwork n) {
  switch (n) {
    case AdNetwork::AdMob: return "AdMob";
    case AdNetwork::Chartboost: return "Chartboost";
    case AdNetwork::AppLovin: return "AppLovin";
    case AdNetwork::Vendor: return "Vendor";
    case AdNetwork::Any: return "Any";
  }
  return "Any";
}

// A declined answer counts as set too, since only the presence of the record is tested.
bool AdProvider::consentWasEverSet() { return Store::getProviderRecord(kConsentRecord).has_value(); }

void AdProvider::setConsent(bool accepted) { Store::setProviderRecord(kConsentRecord, accepted ? "accepted" : "declined"); }

void AdProvider::initialize() { providerState().initialized = true; }
bool AdProvider::initialized() { return providerState().initialized; }

// Depends on initialize() alone, not on the ads setting or on an overlay already showing.
bool AdProvider::isInterstitialAvailable() { return providerState().initialized; }

void AdProvider::showInterstitial(AdNetwork network) { request({AdKind::Interstitial, network, nullptr}); }

void AdProvider::showBanner(bool top) {
  // Remembered even while ads are off, so the banner appears once they are turned on again.
  providerState().banner = {true, top};
  if (adsOn()) trace("banner", AdNetwork::Any, "show", {{"top", top}});
}

void AdProvider::hideBanner() {
  providerState().banner.visible = false;
  if (adsOn()) trace("banner", AdNetwork::Any, "hide");
}

void AdProvider::showRewardedVideo(AdNetwork network, std::function<void(bool)> completion) {
  // Adapts the one-argument callback by dropping the network name. The wrapper is never empty, so
  // the caller's empty callback has to be tested inside it.
  request({AdKind::Rewarded, network, [c = std::move(completion)](bool watched, const std::string&) {
             if (c) c(watched);
           }});
}

void AdProvider::showRewardedVideo(std::function<void(bool, const std::string&)> completion) {
  request({AdKind::Rewarded, AdNetwork::Any, std::move(completion)});
}

void AdProvider::setEventReceiver(Component* receiver, const std::string& operation) {
  providerState().receiver = Ref<Component>(receiver);
  providerState().receiverOp = operation;
}

const std::optional<AdOverlay>& AdProvider::overlay() { return providerState().overlay; }
const AdBanner& AdProvider::banner() {
  static AdBanner none;
  return adsOn() ? providerState().banner : none;
}

std::optional<ScreenRect> AdProvider::bannerRect(Vec2 screen) {
  const AdBanner& b = banner();
  if (!b.visible) return std::nullopt;
  const float height = std::min(kBannerHeight, screen.y);
  // On a 1080 high screen a top banner covers y 980 to 1080 and a bottom one 0 to 100; freeArea()
  // then leaves 0 to 980 or 100 to 1080.
  const float bottom = b.top ? screen.y - height : 0;
  return ScreenRect{{0, bottom}, {screen.x, bottom + height}};
}

ScreenRect AdProvider::freeArea(Vec2 screen) {
  ScreenRect all{{0, 0}, screen};
  auto b = bannerRect(screen);
  if (!b) return all;
  if (banner().top) all.max.y = b->min.y;
  else all.min.y = b->max.y;
  return all;
}

bool AdProvider::endRewardedVideo(bool watched) {
  // An interstitial on screen is left alone and also gives false.
  if (!providerState().overlay || providerState().overlay->kind != AdKind::Rewarded) return false;
  close(watched);
  return true;
}

void AdProvider::step() {
  ProviderState& s = providerState();
  // Comes before the overlay check, because grants have no overlay and would otherwise wait for
  // one.
  deliverGranted();
  if (!s.overlay) return;
  if (Input::overlayKeyDown("escape")) {
    // The back key closes the ad as on a phone; a video closed so counts as skipped. The scene
    // behind does not see that press.
    Input::holdBackUntilReleased("escape");
    close(s.overlay->kind == AdKind::Rewarded ? std::optional<bool>(false) : std::nullopt);
    return;
  }
  AdOverlay& o = *s.overlay;
  double elapsed = Time::unscaledTime() - o.shownAt;
  double length = o.kind == AdKind::Interstitial ? kInterstitialSeconds : kRewardedSeconds;
  o.secondsLeft = std::max(0.0, length - elapsed);
  bool timeUp = o.secondsLeft <= 1e-9;  // accumulated frame times round
  bool tapped = Input::overlayPointerDown();
  if (o.kind == AdKind::Interstitial) {
    if (tapped || timeUp) close(std::nullopt);
    return;
  }
  const LaunchOptions& opts = LaunchOptions::current();
  // Headless runs ignore taps on a video. Skip ends it at once as unwatched, Never leaves it up
  // until endRewardedVideo() or escape, and any other mode lets it run out as watched.
  bool scripted = opts.headless;
  if (scripted && opts.ads == AdsMode::Skip) { close(false); return; }
  if (scripted && opts.ads == AdsMode::Never) return;
  // Tested before timeUp, so a skip tap in the last frame counts as unwatched. Taps elsewhere do
  // nothing to a video.
  if (!scripted && tapped && insideSkipButton(Input::overlayPointerPosition())) { close(false); return; }
  if (timeUp) close(true);
}

void AdProvider::reset() {
  // The state is replaced without going through close(), so input must be released here. Pending
  // completions are discarded uncalled; the consent record lives in Store and is not touched.
  Input::setGameInputBlocked(false);
  providerState() = ProviderState{};
}

}  // namespace platform
