#pragma once
// How the resource graph is printed: the dates of the printout from the
// page setup's time range, its periods cut into page columns that each
// repeat the label block, the graph's whole height on every page row, and
// each page drawn by the graph's painter in print mode under its own
// timescale heading.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "document/print/print_legend.h"
#include "views/common/view_print_driver.h"

namespace quel {

class CBrenmoDoc;
class CPageSetupTimeRange;
class CViewResGraph;
class ViewPageSetupOwner;
struct ResGraphSettings;

// The legend's series: Supply, Remaining with Over-demand, Actual and
// Budget as the graph shows them, each in its graph style.
std::vector<PrintLegendEntry> ResGraphLegendEntries(const ResGraphSettings& settings);

struct ResGraphPrintRange {
  int first = 0;
  int last = 0;
  friend bool operator==(const ResGraphPrintRange&, const ResGraphPrintRange&) = default;
};

// The dates of a printed graph: the whole plan (every task, from the plan
// start at the latest), the tasks of the view's visible rows (the plan
// start and 30 later when there are none), or the page setup's dates (a
// finish before the start gives the start and one time unit later).
ResGraphPrintRange GetResGraphPrintDateRange(const CBrenmoDoc& document, const ResGraphSettings& settings,
                                             const CPageSetupTimeRange& setup, std::span<const int> visibleTasks);

// The time axis of a printout: the label block's width in characters, the
// first time and the last, the step of one period in time units, how many
// periods and how many characters each takes.
struct ResGraphPrintSpan {
  int labelCharacters = 25;
  int start = 0;
  int end = 0;
  int step = 1;
  int periodCount = 0;
  double charactersPerPeriod = 3.0;
};
// `alwaysWiden` adds the period before and after also to a date range.
ResGraphPrintSpan GetResGraphPrintTimeSpan(const CBrenmoDoc& document, const ResGraphSettings& settings,
                                           const CPageSetupTimeRange& setup, std::span<const int> visibleTasks,
                                           int resource, bool alwaysWiden = false);
// 0.1 mm per time unit at a character width and characters per period.
double ResGraphPrintScale(const CBrenmoDoc& document, const ResGraphSettings& settings, int charWidth,
                          double charactersPerPeriod);
// The times a page column shows: from the start of its first period to the
// end of its last, on period boundaries for months and years of dates.
void ResGraphPageTimeWindow(const CBrenmoDoc& document, const ResGraphSettings& settings,
                            const ResGraphPrintSpan& span, const PrintAcrossRecord& across, int& first, int& last);

class ResGraphPrintContent final : public IViewPrintContent {
 public:
  // Becomes the owner of the view's page setup.
  explicit ResGraphPrintContent(CViewResGraph& view);
  ~ResGraphPrintContent();

  CPageSetup& PrintSetup() override;
  LOGFONT PrintFontFace() const override;
  PrintFitResult FitPagesAcross(const PrintFitContext& context, PrintPageGrid& grid) override;
  PrintFitResult FitPagesDown(const PrintFitContext& context, PrintPageGrid& grid) override;
  void PrintPage(ChartCanvas& canvas, const PrintPageGrid& grid, int page, bool preview) override;

  // After a fit: the time axis and its scale in 0.1 mm per time unit.
  const ResGraphPrintSpan& Span() const { return span_; }
  double PrintScale() const { return printScale_; }
  int HeadingHeight() const { return headingHeight_; }

 private:
  CViewResGraph& view_;
  std::unique_ptr<ViewPageSetupOwner> owner_;
  ResGraphPrintSpan span_;
  double printScale_ = 1.0;
  int headingHeight_ = 0;
  int majorHeight_ = 0;
};

}  // namespace quel
