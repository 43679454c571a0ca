#pragma once
// One risk percentile of a plan: which result measure at which percentile
// goes into a task user field (named after it), and what else is made for
// it (distribution-graph highlighter, cash-flow highlighter, sheet column,
// custom bar). Its two text forms: the entry text of the plan file's
// percentile section, and the compact list of all entries.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class PlanNumberFormat;

// Measures; the same numbers as the matching result types of the results
// file (1 Duration ... 5 Cost).
inline constexpr int kPercentileDuration = 1;
inline constexpr int kPercentileStart = 2;
inline constexpr int kPercentileFinish = 3;
inline constexpr int kPercentileFloat = 4;
inline constexpr int kPercentileCost = 5;

// Custom bar choices.
inline constexpr int kPercentileNoBar = 0;
inline constexpr int kPercentileBar = 1;
inline constexpr int kPercentileMilestone = 2;

struct CRiskPercentileEntry {
  // The first three members come first so that {measure, percentile, colour}
  // initialises an entry.
  int kind = kPercentileStart;  // the measure
  double percentile = 0.0;      // 0 to 100
  // Colour of the custom bar, 0x00BBGGRR (-1 in plans that chose none).
  int colour = 128;
  int distributionHighlighter = 1;
  int column = 1;
  int customBar = kPercentileNoBar;
  // Cost entries only: a percentile of the cash-flow graph.
  int pcfHighlighter = 0;

  // The task user field of the entry: "P80 Finish".
  std::string GetFieldName() const;
  // "measure#percentile#0###dist#pcf#column#bar#colour".
  std::string Format() const;
  // Reads tokens 0 (measure), 1 (percentile, with the plan's number reader)
  // and 5 to 9; tokens 2 to 4 are not read. A missing token reads as 0.
  void Parse(std::string_view text, const PlanNumberFormat& numbers);

  bool operator==(const CRiskPercentileEntry&) const = default;
};

// "Duration", "Start", "Finish", "Float", "Cost" from the string table, in
// lower case when asked; empty for any other measure.
std::string GetPercentileMeasureName(int measure, bool lowerCase = false);
// The measure whose name equals the text without regard to case; 0 when none.
int ParsePercentileMeasureName(std::string_view name);

// The compact list: the count, then "|measure#field name#percentile" per
// entry, e.g. "2|3#P80 Finish#80.000000|5#P50 Cost#50.000000".
std::string FormatPercentileList(std::span<const CRiskPercentileEntry> entries);
// The entries of a compact list: measure and percentile (read with the point
// whatever the regional settings), the bar colour of entry i from a cycle of
// ten colours, every other field at its default. The count is held to
// 0..capacity; entries the text lacks read as measure 0 at percentile 0.
std::vector<CRiskPercentileEntry> ParsePercentileList(std::string_view text, int capacity);

}  // namespace quel
