#pragma once
// Starts the threads of a risk run. A system that cannot start one more
// thread makes the start throw std::system_error, as std::jthread does; the
// run then goes on with the threads it has. A limit on the starts still
// allowed stands in for such a system in tests.
#include <functional>
#include <thread>

namespace quel {

std::jthread StartRiskThread(std::function<void()> body);

// While it lives, only `starts` more risk-run threads start in this
// process; every start after them throws std::system_error. For tests.
class RiskThreadStartLimit {
 public:
  explicit RiskThreadStartLimit(int starts);
  ~RiskThreadStartLimit();
  RiskThreadStartLimit(const RiskThreadStartLimit&) = delete;
  RiskThreadStartLimit& operator=(const RiskThreadStartLimit&) = delete;
};

}  // namespace quel
