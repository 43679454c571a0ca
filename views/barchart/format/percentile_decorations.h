#pragma once
// What a risk run with percentile outputs adds to the Gantt view of its
// sheet: a column for each entry that asks for one, and custom bars from a
// start percentile to the finish of the same percentile, or symbols.
#include <vector>

#include "risk/inputs/risk_percentile_entry.h"

namespace quel {

class CViewBarchart;

// Custom bar rows stay within the range the Custom Bars dialog offers.
inline constexpr int kCustomBarRowLimit = 100;

// Appends a right-sheet column for the field unless a column shows it or
// the view has 100 columns; true when one was added.
bool EnsureFieldColumn(CViewBarchart& view, int fieldId);
// The custom bars entry `index` asks for, unless equal ones exist, with
// their row 3 below the lowest custom bar (clamped to the dialog's range).
void AddPercentileBars(CViewBarchart& view, const std::vector<CRiskPercentileEntry>& entries, int index);
// Both, for every entry of the plan's table.
void AddPercentileDecorations(CViewBarchart& view, const std::vector<CRiskPercentileEntry>& entries);

}  // namespace quel
