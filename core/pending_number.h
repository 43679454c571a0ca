#pragma once
// A number that may still be in the making on another thread: Get waits for
// it the first time and keeps it. Letting go of one not yet asked for tells
// its maker that no one will.
#include <functional>
#include <utility>

namespace quel {

class PendingNumber {
 public:
  PendingNumber() = default;
  explicit PendingNumber(double value) : value_(value) {}
  explicit PendingNumber(std::function<double()> wait) : wait_(std::move(wait)) {}

  bool IsReady() const { return !wait_; }
  double Get() {
    if (wait_) {
      value_ = wait_();
      wait_ = nullptr;
    }
    return value_;
  }

 private:
  std::function<double()> wait_;
  double value_ = 0.0;
};

}  // namespace quel
