#pragma once
// Functions that other services register and later take back by id, asked in registration order.

#include <algorithm>
#include <functional>
#include <vector>

namespace platform {

template <class Signature>
class ProviderList {
 public:
  using Function = std::function<Signature>;

  int add(Function f) {
    entries_.push_back({nextId_, std::move(f)});
    return nextId_++;
  }
  void remove(int id) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }),
                   entries_.end());
  }
  // The first answer that counts (converts to true), or an empty one.
  template <class Result, class... Args>
  Result firstAnswer(Args&&... args) const {
    for (const Entry& e : entries_)
      if (e.f)
        if (Result r = e.f(args...)) return r;
    return Result{};
  }

 private:
  struct Entry {
    int id;
    Function f;
  };
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace platform
