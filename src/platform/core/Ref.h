#pragma once
// A reference to an object or component that reads as null once the engine has destroyed it.

#include <memory>
#include <type_traits>

namespace platform {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& p) : p_(p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : p_(o.weak()) {}
  // From a live raw pointer (objects and components are always owned by the engine).
  Ref(T* raw) {
    if (raw) p_ = std::static_pointer_cast<T>(raw->sharedSelf());
  }

  T* get() const { return p_.lock().get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return !p_.expired(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  const std::weak_ptr<T>& weak() const { return p_; }
  void reset() { p_.reset(); }

 private:
  std::weak_ptr<T> p_;
};

}  // namespace platform
