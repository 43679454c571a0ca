/*
 * Sets up everything in the chart that does not depend on a plan, so that the report only has to
 * fill in values. The constructor adds axes, tables and one series, and keeps the tables' indices
 * for the accessors to look up on each call. It also installs a label callback that outlives the
 * constructor and asks the application for the active plan's decimal symbol whenever a label is
 * written.
 */
#include "modules/criticality_dist_report/criticality_profile_chart.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/text.h"
#include "modules/common/automation_calls.h"
#include "platform/drawing/fonts.h"

namespace quel {
namespace {

// A font of the report: Arial at `points` on a 96-pixel-per-inch screen.
LOGFONT ReportFont(int points, bool bold) {
  LOGFONT font;
  // Adding 36, half of 72, rounds to the nearest pixel: 8 points give 804 / 72 = 11. The minus
  // sign asks for a character height rather than a cell height, as LOGFONT defines it.
  CreateSimpleFont(font, -(points * 96 + 36) / 72, bold, false, false, false, "Arial");
  return font;
}

// The table's order from the data area outward.
enum StackOrder { kTotalsNearest = 0, kRangesNext = 1, kSummaryNext = 2, kTitleOutermost = 3 };

}  // namespace

CriticalityProfileChart::CriticalityProfileChart(Ref<Dispatch> application, std::string localeSeparator) {
  const LOGFONT cellFont = ReportFont(8, false);
  const LOGFONT columnTitleFont = ReportFont(8, true);
  PlotLook& look = chart_.Look();
  look.background = MakeRgb(255, 255, 255);
  look.backgroundGradient = false;
  look.frameColour = MakeRgb(0, 0, 0);
  look.titleFont = ReportFont(12, true);
  look.labelFont = ReportFont(8, true);
  look.axisTitleFont = ReportFont(10, true);
  look.legendShown = false;
  chart_.SetTitle("Criticality Distribution Profile Report");

  PlotAxis& x = chart_.XAxes()[chart_.AddXAxis("xAxis0")];
  x.title = "Criticality Range";
  x.SetRange(0.5, 12);
  // The axis shows only labels given to it, not numbers of its own; the list starts empty for the
  // report to fill.
  x.ownLabelsOnly = true;
  x.ClearLabels();
  PlotAxis& y = chart_.YAxes()[chart_.AddYAxis("yAxis0")];
  y.title = "Percentage of Tasks";

  // Adds a table with the common look and returns its index. The order number, not the sequence of
  // these calls, places it in the stack.
  const auto addTable = [this, &cellFont](int order) {
    const std::size_t index = chart_.AddTable();
    PlotTable& table = chart_.Tables()[index];
    table.background = MakeRgb(255, 255, 255);
    table.cellFont = cellFont;
    table.titleFont = cellFont;
    table.stackOrder = order;
    return index;
  };
  // The index must be stored before RangeTable() is used, as the accessor reads it; the same holds
  // for the other three tables.
  rangeTable_ = addTable(kRangesNext);
  {
    PlotTable& ranges = RangeTable();
    ranges.titleFont = columnTitleFont;
    ranges.AddColumn("Criticality Range", 20);
    ranges.AddColumn("Number of Tasks", 20);
    ranges.AddColumn("Relative Percentage", 25, kTextRight);
  }
  titleTable_ = addTable(kTitleOutermost);
  {
    PlotTable& title = TitleTable();
    title.AddColumn("", 0, kTextCentre);
    title.AddColumn("", 0, kTextCentre);
    title.AddRow();
    title.AddRow();
    title.SetCell(0, 0, "Title: ");
    title.SetCell(0, 1, "Path: ");
  }
  summaryTable_ = addTable(kSummaryNext);
  {
    PlotTable& summary = SummaryTable();
    summary.AddColumn("", 0, kTextCentre);
    summary.AddColumn("", 0, kTextCentre);
    // AddRow gives the new row's number, so each text lands in the first column of its own row.
    for (const char* text : {"Number of incomplete normal tasks", "Number of Critical Tasks",
                             "Percentage of Tasks Critical"})
      summary.SetCell(0, summary.AddRow(), text);
  }
  totalsTable_ = addTable(kTotalsNearest);
  {
    // Its columns line up under the range table's.
    PlotTable& totals = TotalsTable();
    // Copies the widths from the finished range table, so that table has to be set up first.
    // Column 2, the percentage, is aligned right as it is there.
    const PlotTable& ranges = RangeTable();
    for (std::size_t c = 0; c < ranges.columns.size(); ++c)
      totals.AddColumn("", ranges.columns[c].width, c == 2 ? kTextRight : kTextLeft);
    totals.AddRow();
    totals.SetCell(0, 0, "TOTAL");
  }

  // The series finds its axes by name, so these must match the names given to AddXAxis and
  // AddYAxis above.
  PlotChannel& series = chart_.Channels()[chart_.AddChannel("Channel0", PlotChannelKind::bars, "xAxis0", "yAxis0")];
  series.barWidth = 0.5;
  series.inLegend = false;

  // The chart writes its numbers with the user's separator; the report shows
  // them with the active plan's symbol. When the plan cannot be asked (it
  // closed meanwhile) a label keeps the symbol it was last shown with.
  auto lastSymbol = std::make_shared<std::string>();
  // The symbol is held through a shared pointer, so it lasts from one label to the next and copies
  // of the callback share it.
  chart_.SetLabelCallback([application = std::move(application), separator = std::move(localeSeparator),
                           lastSymbol](std::size_t, double, std::string& text) {
    // Brings the text to one separator first, so a single replacement by the plan's symbol is
    // enough: with "," as separator and "." as symbol, "12.5" becomes "12,5" and then "12.5".
    text = ReplaceAll(text, ".", separator);
    if (application) {
      try {
        const Ref<Dispatch> plan = GetObjectValue(*application, "ActivePlan");
        *lastSymbol = GetText(*GetObjectValue(*plan, "Options"), "DecimalSymbol");
      } catch (const AutomationFailure&) {
      }
    }
    // Empty until a plan has answered once; until then the user's separator stays.
    if (!lastSymbol->empty()) text = ReplaceAll(text, separator, *lastSymbol);
  });
}

double CriticalityProfileChart::MaxY() const {
  const std::vector<double>& ys = chart_.Channels()[0].y;
  // max_element of an empty list gives its end, which must not be read, hence the test. Channel 0
  // is the one the constructor adds.
  return ys.empty() ? 0.0 : *std::max_element(ys.begin(), ys.end());
}

}  // namespace quel
