#pragma once
// The enabled, active components of one type, kept up to date by their onEnable/onDisable, so the
// renderer walks them every frame without searching the scene or allocating.
//
// Adding and removing take constant time (a scene of n objects enables n components, which must
// not cost n squared). A removed item leaves a gap (null) until the next all(), which closes the
// gaps in one pass and keeps the order items were added in: ties in drawing order stay as they were.

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace platform {

template <class T>
class LiveList {
 public:
  static void add(T* item) {
    State& s = state();
    if (!s.index.emplace(item, s.items.size()).second) return;
    s.items.push_back(item);
  }
  static void remove(T* item) {
    State& s = state();
    auto it = s.index.find(item);
    if (it == s.index.end()) return;
    s.items[it->second] = nullptr;
    s.index.erase(it);
    ++s.gaps;
  }
  // May hold null gaps only while items are removed during a walk over it.
  static const std::vector<T*>& all() {
    State& s = state();
    if (s.gaps > 0) closeGaps(s);
    return s.items;
  }

 private:
  struct State {
    std::vector<T*> items;
    std::unordered_map<T*, size_t> index;
    size_t gaps = 0;
  };
  static State& state() {
    static State s;
    return s;
  }
  static void closeGaps(State& s) {
    size_t kept = 0;
    for (T* item : s.items) {
      if (!item) continue;
      s.index[item] = kept;
      s.items[kept++] = item;
    }
    s.items.resize(kept);
    s.gaps = 0;
  }
};

}  // namespace platform
