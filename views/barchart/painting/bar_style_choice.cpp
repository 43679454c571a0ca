/*
 * Turns a task's type, criticality and progress into a number in the view's style table, and that
 * number into a style. BarStyleNumber makes the choice from the task alone. GetBarStyle calls it,
 * copies the view's style of that number and merges the task's own style over the main part. A
 * number of -1 means no style, on which GetBarStyle returns false and leaves the caller's style
 * untouched.
 */
#include "views/barchart/painting/bar_style_choice.h"

#include <algorithm>
#include <array>

#include "core/shape_style.h"
#include "model/records/task_record.h"
#include "views/barchart/settings/barchart_settings.h"

namespace quel {
namespace {

constexpr int kStretchedStyle = 9;
constexpr int kSummaryActualStyle = 14;

struct TypeStyles {
  std::array<int, 3> main;  // by criticality
  int baseline;
  int actual;
  int percent;
};

// Rows are indexed by TaskType. In row 0 a criticality of 1 gives main style 4, and a criticality
// of 7 is clamped to 2 and gives 5.
constexpr std::array<TypeStyles, 6> kStyles = {{
    {{3, 4, 5}, 6, 7, 8},
    {{10, 11, 12}, 13, 14, 15},
    {{16, 17, 18}, 19, 20, -1},
    {{26, 26, 26}, 27, 28, 29},
    {{30, 30, 30}, 31, 32, 33},
    {{21, 22, 23}, 24, 25, -1},
}};

}  // namespace

int BarStyleNumber(const CTask& task, BarPart part) {
  if (task.TaskType < 0 || task.TaskType >= static_cast<int>(kStyles.size())) return -1;
  const TypeStyles& styles = kStyles[static_cast<std::size_t>(task.TaskType)];
  switch (part) {
    case BarPart::actual:
      return styles.actual;
    case BarPart::baseline:
      return styles.baseline;
    case BarPart::percentComplete:
      return styles.percent;
    case BarPart::main:
      break;
  }
  if (task.TaskType == kTaskNormal && task.RemainingDuration != task.CalculatedDuration) return kStretchedStyle;
  if (task.TaskType == kTaskSummary && task.ActualStart > 0) return kSummaryActualStyle;
  return styles.main[static_cast<std::size_t>(std::clamp(task.Critical, 0, 2))];
}

bool GetBarStyle(const BarchartSettings& settings, const CTask& task, ShapeStyle& style, BarPart part) {
  const int number = BarStyleNumber(task, part);
  if (number < 0 || number >= BarchartSettings::kBarStyleCount) return false;
  style = settings.m_barStyles[static_cast<std::size_t>(number)];
  if (part == BarPart::main) style = style.Merge(task.ShapeStyles[0]);
  return true;
}

}  // namespace quel
