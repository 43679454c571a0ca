#pragma once
namespace quel {

// The Schedule Sensitivity Index of every task after a run: how much of the
// plan's duration uncertainty a task accounts for, from its criticality
// index (percent), the standard deviation of its elapsed duration (days) and
// the standard deviation of the plan's duration (days):
//   SSI = criticality index x task deviation / plan deviation  (percent)
// With a plan deviation of 0 every index is 0.
class CRiskFile;
class PlanRecords;

// Reads the whole plan's duration distribution from the results and writes
// every task's ScheduleSensitivityIndex. False, with no task touched, when
// the results hold no whole-plan duration data. A sub-units-per-day value
// below 1 counts as 1.
bool ComputeScheduleSensitivity(PlanRecords& records, CRiskFile& results, int subUnitsPerDay);

// One task's index; 0 when the plan deviation is 0.
double ScheduleSensitivityIndex(double criticalityIndex, double taskDeviationDays, double planDeviationDays);

}  // namespace quel
