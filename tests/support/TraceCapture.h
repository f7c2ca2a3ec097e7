#pragma once
// Collects every trace line while it lives (one capture at a time).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

class TraceCapture {
 public:
  TraceCapture();
  ~TraceCapture();
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  const std::vector<nlohmann::json>& lines() const { return lines_; }
  // Lines of one event, optionally only those whose "op" is op.
  std::vector<nlohmann::json> of(const std::string& ev, const std::string& op = {}) const;
  size_t count(const std::string& ev, const std::string& op = {}) const { return of(ev, op).size(); }
  void clear() { lines_.clear(); }

 private:
  std::vector<nlohmann::json> lines_;
};

}  // namespace testing_support
