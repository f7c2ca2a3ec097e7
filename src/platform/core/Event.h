#pragma once
// A multicast callback list. Handlers are identified by a key (usually the owner and the method),
// so the same handler added twice is called twice and removing drops the last registration.

#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

struct HandlerKey {
  const void* owner = nullptr;
  uintptr_t method[2] = {0, 0};
  bool operator==(const HandlerKey&) const = default;

  template <class C, class M>
  static HandlerKey of(const C* owner, M method) {
    static_assert(sizeof(M) <= sizeof(HandlerKey::method));
    HandlerKey k;
    k.owner = owner;
    std::memcpy(k.method, &method, sizeof(M));
    return k;
  }
  static HandlerKey of(void (*fn)()) {
    HandlerKey k;
    std::memcpy(k.method, &fn, sizeof(fn));
    return k;
  }
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void add(HandlerKey key, Handler handler) { handlers_.push_back({key, std::move(handler)}); }

  template <class C>
  void add(C* owner, void (C::*method)(Args...)) {
    add(HandlerKey::of(owner, method), [owner, method](Args... a) { (owner->*method)(a...); });
  }
  void add(void (*fn)(Args...)) {
    HandlerKey k;
    std::memcpy(k.method, &fn, sizeof(fn));
    add(k, fn);
  }

  // Removes the most recent registration with this key; false when there is none.
  bool remove(HandlerKey key) {
    for (size_t i = handlers_.size(); i-- > 0;) {
      if (handlers_[i].key == key) {
        handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }
  template <class C>
  bool remove(C* owner, void (C::*method)(Args...)) {
    return remove(HandlerKey::of(owner, method));
  }
  bool remove(void (*fn)(Args...)) {
    HandlerKey k;
    std::memcpy(k.method, &fn, sizeof(fn));
    return remove(k);
  }

  // Calls the handlers registered when the raise began, in registration order.
  void raise(Args... args) const {
    if (handlers_.empty()) return;
    auto snapshot = handlers_;
    for (auto& h : snapshot) h.handler(args...);
  }

  bool empty() const { return handlers_.empty(); }
  size_t size() const { return handlers_.size(); }
  void clear() { handlers_.clear(); }

 private:
  struct Entry {
    HandlerKey key;
    Handler handler;
  };
  std::vector<Entry> handlers_;
};

}  // namespace platform
