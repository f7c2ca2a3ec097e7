#pragma once
// The enabled, active components of one type, kept up to date by their onEnable/onDisable, so the
// renderer walks them every frame without searching the scene or allocating.

#include <algorithm>
#include <vector>

namespace platform {

template <class T>
class LiveList {
 public:
  static void add(T* item) {
    auto& l = items();
    if (std::find(l.begin(), l.end(), item) == l.end()) l.push_back(item);
  }
  static void remove(T* item) {
    auto& l = items();
    l.erase(std::remove(l.begin(), l.end(), item), l.end());
  }
  static const std::vector<T*>& all() { return items(); }

 private:
  static std::vector<T*>& items() {
    static std::vector<T*> list;
    return list;
  }
};

}  // namespace platform
