#pragma once
// The one-line status summary of a task (CTask::GetStatusText):
//   finished: "COMPLETED: Started:<actual start> Finished:<actual finish>"
//   started:  "INPROGRESS: Started:<actual start>  RemDur:<remaining>  Cost: <remaining cost>  Uncertainty: <risk>"
//   else:     "Start:<start>  RemDur:<remaining>  Cost: <remaining cost>  Uncertainty: <risk>"
// The uncertainty is the text of the task's duration risk, or "None".
//
// The texts of dates, durations, costs and risks belong to the plan
// document's services; the document (or a test) passes them in through
// this interface.
#include <string>

namespace quel {

class CTask;

class ITaskStatusText {
 public:
  virtual ~ITaskStatusText() = default;
  // The plan's date text of a plan time (finish: the date is a finish).
  virtual std::string FormatDate(int date, bool finish) const = 0;
  // The text of the task's remaining duration.
  virtual std::string FormatRemainingDuration(const CTask& task) const = 0;
  // A cost as the plan shows costs.
  virtual std::string FormatCost(double cost) const = 0;
  // The distribution of the risk at that index of the plan's risk list,
  // with its name; false when there is no such risk.
  virtual bool FormatRiskDistribution(int risk, std::string& text) const = 0;
};

}  // namespace quel
