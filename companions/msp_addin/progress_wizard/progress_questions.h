#pragma once
// The progress wizard's ten tests of a task against the status date, in
// the order they run, with the question page each one asks on: its
// description, its three options (caption and the correction code each
// passes), the default option and the layout of the task grid.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace quel {

enum class TaskGridLayout { A, B, C };

struct ProgressOption {
  int index;
  std::string_view caption;
  int code;
};

struct ProgressQuestion {
  int test;
  int page;
  std::string_view description;
  std::array<ProgressOption, 3> options;
  int defaultIndex;
  TaskGridLayout layout;
};

std::span<const ProgressQuestion> ProgressQuestions();

// What a test reads of the task (set actual dates only when they are dates).
struct ProgressTaskValues {
  bool milestone = false;
  double percentComplete = 0;
  std::optional<double> start;
  std::optional<double> finish;
  std::optional<double> actualStart;
  std::optional<double> actualFinish;
  // Complete-through date before the status date, after it.
  std::function<bool()> completeThroughBeforeStatusDate;
  std::function<bool()> completeThroughAfterStatusDate;
  // Tests 4 to 7 ask only when the adjusted status date differs from the
  // complete-through date; asked last, when the rest holds.
  std::function<bool()> adjustedStatusDateDiffers;
};

bool ProgressTestHolds(int test, const ProgressTaskValues& task, double statusDate);

}  // namespace quel
