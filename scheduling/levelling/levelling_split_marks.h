#pragma once
// The split search's mark per period (work, gap or none), held as far as the
// search went; clearing resets only the periods marked since the last clear.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quel {

class LevellingSplitMarks {
 public:
  static constexpr std::uint8_t kUnmarked = 0;
  static constexpr std::uint8_t kWork = 1;
  static constexpr std::uint8_t kGap = 2;

  // The storage never grows past this many periods.
  void SetLimit(int periods) { limit_ = static_cast<std::size_t>(std::max(periods, 0)); }

  void Set(int period, std::uint8_t value) {
    const std::size_t p = static_cast<std::size_t>(period);
    if (p >= marks_.size()) marks_.resize(std::min(std::max(p + 1, 2 * marks_.size()), limit_), kUnmarked);
    marks_[p] = value;
    touchedFrom_ = std::min(touchedFrom_, period);
    touchedTo_ = std::max(touchedTo_, period);
  }
  std::uint8_t At(int period) const {
    return period >= 0 && static_cast<std::size_t>(period) < marks_.size() ? marks_[static_cast<std::size_t>(period)]
                                                                           : kUnmarked;
  }
  void Clear() {
    for (int period = touchedFrom_; period <= touchedTo_; ++period)
      marks_[static_cast<std::size_t>(period)] = kUnmarked;
    touchedFrom_ = INT32_MAX;
    touchedTo_ = -1;
  }
  // Gives the memory back.
  void Release() {
    std::vector<std::uint8_t>().swap(marks_);
    touchedFrom_ = INT32_MAX;
    touchedTo_ = -1;
  }

 private:
  std::vector<std::uint8_t> marks_;
  std::size_t limit_ = 0;
  int touchedFrom_ = INT32_MAX;
  int touchedTo_ = -1;
};

}  // namespace quel
