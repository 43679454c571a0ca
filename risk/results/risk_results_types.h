#pragma once
#include <string>

// Values shared by the writer and the readers of the risk results file: the
// result types, the run options the file depends on and the plan values a
// results object copies or asks for.

namespace quel {

// Result types: the index into string list 2193
// ("Resources#Duration#Start Date#Finish Date#Float#Cost#IRR#NPV").
inline constexpr int kResultResources = 0;
inline constexpr int kResultDuration = 1;
inline constexpr int kResultStart = 2;
inline constexpr int kResultFinish = 3;
inline constexpr int kResultFloat = 4;
inline constexpr int kResultCost = 5;
inline constexpr int kResultIrr = 6;
inline constexpr int kResultNpv = 7;
inline constexpr int kResultTypeCount = 8;

// Duration, Start, Finish and Float hold plan sub-units or plan times; the
// others are amounts.
constexpr bool IsTimeResultType(int type) { return type >= kResultDuration && type <= kResultFloat; }
// Start and Finish hold plan times (dates).
constexpr bool IsDateResultType(int type) { return type == kResultStart || type == kResultFinish; }
// Cost and Duration count every iteration (an absent task as 0); the other
// types count only the iterations in which the item took part.
constexpr bool CountsEveryIteration(int type) { return type == kResultCost || type == kResultDuration; }

// The plan's risk analysis options that shape the results file.
struct RiskResultsOptions {
  int iterations = 0;             // m_nRiskIterations: requested iterations
  bool saveResourceInfo = false;  // m_bSaveResInfo
  bool saveNpv = false;           // m_bGenerateNPVRiskInfo (NPV and IRR)
  // Durations, costs and resource quantities are reported as the actual
  // part plus the remaining value stored in the file.
  bool addActuals = false;
};

// Plan constants a results object copies when it is built.
struct RiskPlanConstants {
  int subUnitsPerDay = 1;  // 1, 24 or 96
  double hoursPerDay = 8.0;
  double daysPerWeek = 5.0;
  // The time axis starts on the 1st of this month: plan time 0 is its first
  // sub-unit.
  int axisStartYear = 2000;
  int axisStartMonth = 1;
};

// Plan settings a distribution document carries so that its values can be
// read without the plan.
struct RiskDocumentSettings {
  int dateFormat = 0;  // the plan's date format code
  int startTimeMinutes = 0;
  std::string currencySymbol = "$";
  bool currencyIsPrefix = true;
  bool useLatinHypercube = true;  // m_bUseLHS
};

// Plan dates of the current schedule (plan times in sub-units).
struct RiskPlanDates {
  int dataDate = 0;
  int planStart = 0;
  int planFinish = 0;
  // The plan's target finish as the time analysis leaves it.
  int planTargetFinish = 0;
};

// The deterministic and target values of an item and the actual part that
// is added to its values when actuals are reported.
struct RiskReferenceValues {
  double deterministic = 0.0;
  double target = 0.0;
  double actualPart = 0.0;
};

}  // namespace quel
