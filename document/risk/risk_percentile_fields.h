#pragma once
// Risk results as task data: what the document's percentile services need
// from the application around the plan, and the task user fields the
// percentile entries write to.
#include <span>
#include <string>

#include "risk/inputs/risk_percentile_entry.h"

namespace quel {

class CBrenmoDoc;
class CTaskFields;
class IRiskProgressHost;
class IRiskResultsPlan;

// The application's side of the percentile services. A document without one
// has no readable results (every read reports no data) and shows no window.
class IRiskPercentileHost {
 public:
  virtual ~IRiskPercentileHost() = default;

  // The plan as the results file sees it; null: the plan has no results.
  virtual IRiskResultsPlan* GetRiskResultsPlan() = 0;
  // The window that shows a progress window; null: no window (nothing is
  // shown and Stop can never be pressed).
  virtual IRiskProgressHost* GetProgressHost() { return nullptr; }
  // The caption of the progress window.
  virtual void SetProgressTitle(const std::string& /*title*/) {}
  // Disables the main window while the values are written, and enables it
  // again.
  virtual void EnableMainWindow(bool /*enable*/) {}
  // Adds the entries' distribution-graph highlighters, the cash-flow
  // percentiles of Cost entries, and the columns and custom bars on the
  // plan's percentile sheet; false when that failed.
  virtual bool AddPercentileDecorations(CBrenmoDoc& /*plan*/) { return true; }
};

// The type of the task user field of a measure: a start date for Start, a
// finish date for Finish, cost for Cost, a duration for Duration and Float;
// 0 for any other measure.
int GetPercentileFieldType(int measure);

// Adds the task user field of each entry with a known measure that has none
// (found by name without regard to case).
void AddPercentileTaskFields(CTaskFields& fields, std::span<const CRiskPercentileEntry> entries);

}  // namespace quel
