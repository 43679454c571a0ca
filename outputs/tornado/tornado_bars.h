#pragma once
// The tornado's bar list: which values pass the filters, and which bars are
// kept, longest first. Only the bars shown at once plus 100 more are kept
// (the chart scrolls to them), so a refresh selects those with a partial
// sort instead of ordering every passing value; bars of equal magnitude may
// stand in any order.
#include <span>
#include <string>
#include <vector>

namespace quel {

// A value that passed the filters: the task's plan index and its value in
// percent, before any normalising.
struct TornadoCandidate {
  int task = -1;
  double value = 0;
};

struct TornadoBar {
  int task = -1;
  std::string label;
  double value = 0;
};

struct TornadoFilter {
  bool ignoreNegatives = false;
  bool threshold = false;  // "Ignore values smaller than +/-"
  int thresholdPercent = 0;
  bool topOnly = false;  // "Show top"
  int topCount = 10;
  bool normalise = false;
};

// Bars kept beyond those shown at once.
inline constexpr int kTornadoExtraBars = 100;

// Whether a value passes the negative and threshold filters: a 0 always
// passes the first, and a magnitude equal to the threshold passes.
bool PassesTornadoFilter(const TornadoFilter& filter, double value);

struct TornadoSelection {
  // The sum of the magnitudes of every passing value.
  double total = 0;
  // Bars shown at once, and kept (the first `kept` candidates, longest first).
  int shown = 0;
  int kept = 0;
  // Extremes of the kept values with 0 included; in percent of `total` when
  // normalising and the total is not 0.
  double maxValue = 0;
  double minValue = 0;
};

// Orders the first `kept` candidates by descending magnitude (the rest stay
// behind them in no order) and works out the counts and extremes. A
// negative top count counts as 0.
TornadoSelection SelectTornadoBars(std::span<TornadoCandidate> candidates, const TornadoFilter& filter);

}  // namespace quel
