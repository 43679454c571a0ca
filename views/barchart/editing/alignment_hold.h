#pragma once
// Holds the Gantt chart still (no following of the current task's bar)
// while a key or click moves the current cell; the flag is restored after.

namespace quel {

class AlignmentHold {
 public:
  AlignmentHold(bool& flag, bool hold = true) : flag_(flag), old_(flag) { flag_ = flag_ || hold; }
  ~AlignmentHold() { flag_ = old_; }
  AlignmentHold(const AlignmentHold&) = delete;
  AlignmentHold& operator=(const AlignmentHold&) = delete;

 private:
  bool& flag_;
  bool old_;
};

}  // namespace quel
