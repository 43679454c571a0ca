#pragma once
// Histogram bars of a result distribution. For amounts the units per bar
// are the bar width itself; for time values they are a period code:
//
//   0 day, 1 week, 2 four weeks, 3 month (30 days wide), 5 quarter,
//   6 year, 7 hour, 8 sub-unit
//
// Durations and floats (and amounts) get a bar per width-aligned slot that
// holds values; start and finish dates get one bar per calendar period from
// the period holding the earliest value to the one holding the latest, empty
// periods included.
#include <vector>

#include "risk/results/result_statistics.h"
#include "risk/results/risk_results_types.h"

namespace quel {

inline constexpr int kBarDay = 0;
inline constexpr int kBarWeek = 1;
inline constexpr int kBarFourWeeks = 2;
inline constexpr int kBarMonth = 3;
inline constexpr int kBarQuarter = 5;
inline constexpr int kBarYear = 6;
inline constexpr int kBarHour = 7;
inline constexpr int kBarSubUnit = 8;

// More bars than this are never built: such a count can only come from
// values no plan produces.
inline constexpr int kMaxResultBars = 1000000;

struct ResultBarSettings {
  RiskPlanConstants constants;
  // Durations and floats of the whole plan are elapsed time; a task's are
  // working time on its calendar.
  bool wholePlan = true;
};

struct ResultBars {
  std::vector<double> starts;
  std::vector<int> hits;
  int count = 0;
  double unitsPerBar = 0.0;
  double width = 0.0;

  void Clear() { *this = ResultBars(); }
};

// The width of one bar in the item's units; 0 for a period code that has
// none (4, codes above 8, an hour in a plan of whole days).
double GetResultBarWidth(int type, double unitsPerBar, const ResultBarSettings& settings);

// The automatic choice for a range of values (maximum - minimum).
void ChooseResultBarWidth(int type, double range, const ResultBarSettings& settings, double& unitsPerBar,
                          double& width);

// Builds the bars with the given units per bar (negative, or a value that
// gives no width: chosen automatically), then takes the distribution's mode
// and maximum hits from them: the middle of the fullest bar (the later one
// on a tie), but never above the maximum.
void BuildResultBars(ResultDistribution& distribution, double unitsPerBar, const ResultBarSettings& settings,
                     ResultBars& bars);

}  // namespace quel
