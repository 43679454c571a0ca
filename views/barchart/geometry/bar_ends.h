#pragma once
// The plan times at which a task's bar starts and ends on the chart, and the
// point of its percent complete.

namespace quel {

class CTask;

// The bar choice of the view: whether baseline bars are shown and how.
struct BarEndsMode {
  bool showBaseline = false;
  // 'o' baseline bars only, 's' shadow, 'u' underneath.
  char16_t baselineMode = u's';
  bool BaselineOnly() const { return showBaseline && baselineMode == u'o'; }
};

int GetBarStartTime(const CTask& task, const BarEndsMode& mode);
int GetBarFinishTime(const CTask& task, const BarEndsMode& mode);

// A task's working time as the percent point needs it.
class TaskWorkingTimeQuery {
 public:
  virtual ~TaskWorkingTimeQuery() = default;
  // Working sub-units of the task's calendar from a to b inclusive.
  virtual int CountWorking(const CTask& task, int a, int b) const = 0;
  // The time n working sub-units after a on the task's calendar.
  virtual int AddWorking(const CTask& task, int a, int n) const = 0;
};

// The point `percent` of the working time from a to b - 1 lies at.
double GetPercentPoint(const TaskWorkingTimeQuery& time, int a, int b, const CTask& task, double percent);

}  // namespace quel
