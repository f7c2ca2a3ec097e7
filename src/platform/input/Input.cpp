/*
 * Turns backend reports, which can arrive at any moment, into a view that stays steady for a
 * frame. The set functions write raw state, press and release latches and pending touches;
 * sample() folds these into held, down and up, once per frame through the InputSampling system.
 * Game queries read that view through the blocked and heldBack filters, while the overlay queries
 * skip both. All of it lives in one InputState, so reset() only has to assign a new one.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/System.h"

namespace platform {

namespace {

constexpr int kButtons = 3;

struct PendingTouch {
  int fingerId;
  TouchPhase phase;
  Vec2 position;
};

struct InputState {
  // Reported by the backend since the last sample.
  Vec2 rawPointer;
  bool rawButton[kButtons] = {false, false, false};
  // Latches for changes between samples: a click pressed and released within one frame leaves
  // rawButton false, and only these still show it.
  bool rawPressedSinceSample[kButtons] = {false, false, false};
  bool rawReleasedSinceSample[kButtons] = {false, false, false};
  std::vector<PendingTouch> pendingTouches;
  std::unordered_map<std::string, bool> rawKeys;
  std::unordered_set<std::string> rawKeyPressed, rawKeyReleased;
  bool mousePresent = true;
  Vec2 screen{1280, 720};

  // This frame's view.
  Vec2 pointer;
  bool held[kButtons] = {false, false, false};
  bool down[kButtons] = {false, false, false};
  bool up[kButtons] = {false, false, false};
  std::vector<Touch> touches;
  std::unordered_set<std::string> keysHeld, keysDown, keysUp;
  bool fingerAsButton = false;  // the first finger is what holds button 0
  bool blocked = false;
  // Hides a key from getKey, getKeyDown and getKeyUp alike; overlayKeyDown ignores it.
  std::unordered_set<std::string> heldBack;  // keys the game must not see until released
};

// touches() returns a reference, so the blocked case needs an empty list that outlives the call.
const std::vector<Touch> kNoTouches;

InputState& inputState() {
  static InputState s;
  return s;
}

bool valid(int button) { return button >= 0 && button < kButtons; }

bool gameSeesKey(const std::string& name) { return !inputState().blocked && inputState().heldBack.count(name) == 0; }

void sampleTouches(InputState& s) {
  // Last frame's ended touches go; the rest rest as stationary unless reported again.
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                 [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                  s.touches.end());
  // Reset before the new reports are applied, so a finger with no news reads as stationary with no
  // movement.
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  for (const PendingTouch& p : s.pendingTouches) {
    auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == p.fingerId; });
    if (it == s.touches.end()) {
      if (p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled) continue;  // never began
      // An unknown finger begins here whatever phase was reported, so a lone "moved" still starts
      // a touch.
      s.touches.push_back({p.fingerId, p.position, {}, TouchPhase::Began});
      continue;
    }
    it->deltaPosition = p.position - it->position;
    it->position = p.position;
    // A touch that began this frame stays "began" for this frame even if it also moved.
    if (it->phase != TouchPhase::Began || p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled)
      it->phase = p.phase;
  }
  s.pendingTouches.clear();
}

}  // namespace

const char* touchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Canceled: return "canceled";
  }
  return "began";
}

bool parseTouchPhase(const std::string& text, TouchPhase& out) {
  for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended, TouchPhase::Canceled})
    if (text == touchPhaseName(p)) { out = p; return true; }
  return false;
}

bool Input::getMouseButton(int b) { return valid(b) && !inputState().blocked && inputState().held[b]; }
bool Input::getMouseButtonDown(int b) { return valid(b) && !inputState().blocked && inputState().down[b]; }
bool Input::getMouseButtonUp(int b) { return valid(b) && !inputState().blocked && inputState().up[b]; }
Vec3 Input::mousePosition() { return {inputState().pointer.x, inputState().pointer.y, 0}; }
int Input::touchCount() { return static_cast<int>(touches().size()); }
Touch Input::getTouch(int i) {
  auto& t = touches();
  // A bad index gives a default Touch, whose phase is Began, so callers should check touchCount()
  // first.
  return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<size_t>(i)] : Touch{};
}
const std::vector<Touch>& Input::touches() { return inputState().blocked ? kNoTouches : inputState().touches; }
bool Input::getKey(const std::string& n) { return gameSeesKey(n) && inputState().keysHeld.count(n) > 0; }
bool Input::getKeyDown(const std::string& n) { return gameSeesKey(n) && inputState().keysDown.count(n) > 0; }
bool Input::getKeyUp(const std::string& n) { return gameSeesKey(n) && inputState().keysUp.count(n) > 0; }
void Input::setGameInputBlocked(bool blocked) { inputState().blocked = blocked; }
bool Input::gameInputBlocked() { return inputState().blocked; }
bool Input::overlayPointerDown() { return inputState().down[0]; }
Vec2 Input::overlayPointerPosition() { return inputState().pointer; }
bool Input::overlayKeyDown(const std::string& n) { return inputState().keysDown.count(n) > 0; }
void Input::holdBackUntilReleased(const std::string& n) { inputState().heldBack.insert(n); }
bool Input::mousePresent() { return inputState().mousePresent; }
Vec2 Input::screenSize() { return inputState().screen; }

void Input::setPointer(Vec2 p) { inputState().rawPointer = p; }
void Input::setPointerButton(int b, bool down) {
  if (!valid(b)) return;
  InputState& s = inputState();
  // Only a real change sets a latch; repeated "down" reports for a held button do not count as new
  // presses.
  if (down && !s.rawButton[b]) s.rawPressedSinceSample[b] = true;
  if (!down && s.rawButton[b]) s.rawReleasedSinceSample[b] = true;
  s.rawButton[b] = down;
}
void Input::setTouch(int fingerId, TouchPhase phase, Vec2 position) { inputState().pendingTouches.push_back({fingerId, phase, position}); }
void Input::setKey(const std::string& name, bool down) {
  InputState& s = inputState();
  // operator[] adds an unseen key as false, so its first "down" counts as a press.
  bool was = s.rawKeys[name];
  if (down && !was) s.rawKeyPressed.insert(name);
  if (!down && was) s.rawKeyReleased.insert(name);
  s.rawKeys[name] = down;
}
void Input::setMousePresent(bool present) { inputState().mousePresent = present; }
void Input::setScreenSize(Vec2 size) { inputState().screen = size; }
// This also restores the 1280 by 720 screen and mousePresent, so launch() sets both after calling
// it.
void Input::reset() { inputState() = InputState{}; }

void Input::sample() {
  InputState& s = inputState();
  // Touches go first because button 0 and the pointer are derived from them below.
  sampleTouches(s);

  // The first finger also drives button 0, as on phones.
  const Touch* first = s.touches.empty() ? nullptr : &s.touches.front();
  // An ended finger stays in the list for this one frame, which is what lets it count as a release
  // here.
  bool fingerHeld = first && first->phase != TouchPhase::Ended && first->phase != TouchPhase::Canceled;
  bool fingerBegan = first && first->phase == TouchPhase::Began;
  bool fingerEnded = first && !fingerHeld;

  for (int b = 0; b < kButtons; ++b) {
    bool was = s.held[b];
    bool now = s.rawButton[b];
    // Mouse and finger are combined, so button 0 is held while either holds it.
    if (b == 0 && (first || s.fingerAsButton)) now = now || fingerHeld;
    s.held[b] = now;
    // For a click that fits between two samples, was and now are both false, yet the latches make
    // down and up both true while held stays false.
    s.down[b] = (now && !was) || s.rawPressedSinceSample[b] || (b == 0 && fingerBegan && !was);
    // If a held button was released and pressed again between samples, now is true, so down is
    // reported but up is not.
    s.up[b] = (!now && was) || (s.rawReleasedSinceSample[b] && !now) || (b == 0 && fingerEnded && was && !now);
    s.rawPressedSinceSample[b] = s.rawReleasedSinceSample[b] = false;
  }
  s.fingerAsButton = fingerHeld;
  // An ended touch still supplies the position, so the release is read where the finger lifted;
  // with no touch left, the mouse position returns.
  s.pointer = first ? first->position : s.rawPointer;

  s.keysDown = std::move(s.rawKeyPressed);
  s.keysUp = std::move(s.rawKeyReleased);
  // A moved-from set has unspecified contents, so both are cleared explicitly before new reports
  // collect.
  s.rawKeyPressed.clear();
  s.rawKeyReleased.clear();
  s.keysHeld.clear();
  for (auto& [k, v] : s.rawKeys)
    if (v) s.keysHeld.insert(k);
  // Runs after keysHeld is rebuilt, because a key stops being held back in the first sample that
  // finds it up.
  std::erase_if(s.heldBack, [&s](const std::string& k) { return s.keysHeld.count(k) == 0; });
}

namespace {
// Frame step 2, in the world's system table.
class InputSampling : public System {
 public:
  explicit InputSampling(World&) {}
  void frameStart() override { Input::sample(); }
};
REGISTER_SYSTEM(InputSampling);
}  // namespace

}  // namespace platform
