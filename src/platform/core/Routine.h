#pragma once
// Timed routines: C++20 coroutines owned by a behaviour and stepped by the world once per frame.
//
//   Routine Fade() {
//     co_await seconds(1.0f);      // game time
//     co_await realSeconds(0.5f);  // unaffected by the time scale
//     co_await nextFrame();
//     co_await until([this] { return done; });
//     co_await Other();            // runs another routine to its end
//   }

#include <coroutine>
#include <functional>
#include <utility>

namespace platform {

enum class WaitKind { None, Frame, GameTime, RealTime, Condition, Child };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double deadline = 0;
  std::function<bool()> condition;
  int childId = 0;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // The world resumes a routine for the first time when it is started.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine inside another one runs it as a child; the parent resumes when it ends.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(request); }
  void await_resume() const noexcept {}
};

WaitAwaiter seconds(float s);
WaitAwaiter realSeconds(float s);
WaitAwaiter nextFrame();
WaitAwaiter until(std::function<bool()> condition);

// Identifies a running routine for stopRoutine.
struct RoutineHandle {
  int id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace platform
