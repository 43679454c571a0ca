#pragma once
// The checks and value mappings of the dialogs that start or shape a risk
// run: the run dialog's iteration limit and cash-flow rule, the test run's
// stored percentile, and the convergence settings' ranges. The Qt dialogs
// only move values between these and their controls.
#include <string>

namespace quel {

// The run dialog's iteration edit and spin.
inline constexpr int kRiskIterationsMinimum = 1;
inline constexpr int kRiskIterationsMaximum = 1000000;
inline constexpr int kRiskIterationsSpinMaximum = 10000;
inline constexpr int kRiskIterationsSpinStep = 50;
// "Probabilistic Cash Flow" in the list of windows shown after a run.
inline constexpr int kRiskViewProbabilisticCashFlow = 3;

// The most iterations whose results file stays below 2,140,000,000 bytes:
// one 24-byte record per entry and iteration, the entries being the tasks
// and the plan, the resources when their data is saved, and NPV and IRR
// when those are saved.
int RiskIterationLimit(int taskCount, int resourceCount, bool saveResourceData, bool saveNpvAndIrr);

// What the run dialog holds when Analyze is pressed.
struct RiskRunDialogValues {
  int iterations = 1000;
  bool stepThrough = true;
  bool showAfter = true;
  bool convergence = false;
  int viewType = 0;
  bool createCashFlow = false;
  bool saveResourceData = true;
  bool saveNpvAndIrr = false;
};

// Why Analyze keeps the dialog open; an empty text: the run may start.
struct RiskRunDialogRefusal {
  // The string number of the text; 0 for an entry outside its range.
  unsigned message = 0;
  std::string text;
  bool Refused() const { return !text.empty(); }
};

// Analyze: the cash-flow window needs its data collected (8440); the
// iterations must be 1 to 1,000,000 and within the plan's limit (8439
// with the limit). A run until convergence does not check the count.
RiskRunDialogRefusal CheckRiskRunDialog(const RiskRunDialogValues& values, int taskCount, int resourceCount);

// Choosing Probabilistic Cash Flow as the window after the run switches
// collecting its data on.
void SelectRiskViewType(RiskRunDialogValues& values, int viewType);

// The plan's cash-flow collection period as a run uses it: a value outside
// 0 .. 10 becomes 1; the sub-unit period (7) becomes daily (0) when a day
// has fewer than 24 sub-units.
int CorrectCashFlowCollectionPeriod(int period, int subUnitsPerDay);

// The test run dialog's boxes: the percentile (0 .. 100), whether the most
// likely or mean value is used where possible, and the existence threshold.
struct RiskTestRunValues {
  int percentile = 50;
  bool useMostLikely = true;
  int threshold = 50;
};
// A stored percentile of 0 or less means "most likely where possible", with
// its absolute value for the other distributions.
RiskTestRunValues RiskTestRunValuesFromStored(int storedPercentile, int storedThreshold);
int StoredRiskTestRunPercentile(const RiskTestRunValues& values);
// An empty text, or the message for a value outside 0 .. 100.
std::string CheckRiskTestRunValues(const RiskTestRunValues& values);

// The convergence dialog's values.
struct RiskConvergenceValues {
  int method = 3;
  double tolerance[2] = {0.1, 0.1};
  int iterations[2] = {100, 100};
};
inline constexpr double kConvergenceToleranceMinimum = 0.0001;
inline constexpr double kConvergenceToleranceMaximum = 100.0;
inline constexpr int kConvergenceIterationsMinimum = 2;
inline constexpr int kConvergenceIterationsMaximum = 10000;
// An empty text, or the message for the first value out of its range.
// Tolerances are compared in single precision, as they are entered.
std::string CheckRiskConvergenceValues(const RiskConvergenceValues& values);

// The message of a whole number outside its range.
std::string IntegerRangeMessage(int minimum, int maximum);

}  // namespace quel
