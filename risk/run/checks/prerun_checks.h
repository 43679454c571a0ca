#pragma once
// The checks of a plan's risk inputs before a Monte Carlo run. An input
// whose values cannot be sampled is an error: the run must not start. An
// input that can be sampled but looks suspicious (its most likely value is
// not the plan's value, the plan's value lies outside the distribution, it
// sits on a completed or non-normal task, a symmetrical Modified BetaPert
// has a shape that does nothing) gives a warning: the planner sees it and
// the run goes on. Four kinds of warning can be switched off per plan
// through the plan's warning mask (risk_warning_mask.h).
//
// The plan value an input is compared with is its element's own value
// (CRisk::GetDeterministicValue): a task's remaining duration, an
// assignment's quantity, a sub-resource entry's amount. Owner tasks are read
// through the risk's cached task index, so the owners must be bound first.
#include <string>
#include <vector>

namespace quel {

class CRisk;
class PlanRecords;
class PlanRiskList;

// The three comparisons with the plan value. Duration inputs on a task that
// is not Normal pass all three.
// Duration: the most likely value truncated to whole sub-units equals the
// remaining duration; assignment and sub-resource: they differ by less than
// 0.0001; other kinds: false.
bool IsMostLikelyAsPlanned(const CRisk& risk, const PlanRecords& records);
// The distribution's lowest value is at most the plan value: Mean - 3 sd for
// Normal, the minimum Trigen and Lognormal derive from their parameters
// (DerivedRange; 0 for a Lognormal without one), the smallest point for
// Discrete, Min otherwise.
bool IsMinimumBelowPlanned(const CRisk& risk, const PlanRecords& records);
// The highest value is at least the plan value, likewise.
bool IsMaximumAbovePlanned(const CRisk& risk, const PlanRecords& records);

// Wraps a message with the input's owner texts (2082 task duration, 2083
// assignment, 2084 sub-resource) and appends it; other kinds append nothing.
void AddRiskWarning(const CRisk& risk, const std::string& message, std::vector<std::string>& list);
// Appends the input's warnings under the plan's warning mask (kinds 0 to 2
// only; none for an input whose owner task is ignored). The record is only
// read. Always true.
bool CollectRiskWarnings(const CRisk& risk, const PlanRecords& records, int warningMask,
                         std::vector<std::string>& list);
// The error text of an input that failed its check with `message`, by kind
// (2057 to 2060).
std::string RiskInputErrorText(const CRisk& risk, const std::string& message);

// The outcome of checking every input.
struct RiskInputCheckResult {
  // Some input is switched on.
  bool anyOn = false;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;

  bool HasErrors() const { return !errors.empty(); }
  // The run may start: an input is on and none has an error.
  bool CanRun() const { return anyOn && errors.empty(); }
  // What the planner is shown: the errors followed by every warning, or
  // the warnings alone; empty when there is nothing to show.
  std::vector<std::string> ListToShow() const;
};

// Checks every switched-on input in list order: an error text for each
// failed check, then (failed or not) its warnings. Switched-off inputs are
// not looked at, even when they are invalid.
RiskInputCheckResult CheckRiskInputs(PlanRiskList& risks, const PlanRecords& records, int warningMask);

}  // namespace quel
