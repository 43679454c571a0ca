#pragma once
// How the Gantt chart is printed: its sheet columns and its timescale cut
// into page columns (the left sheet on the first, the right sheet on the
// last, the repeated columns on every later one, and each page's share of
// the time units), its rows into page rows under the header, and each page
// drawn by the chart's painter in print mode with the header, footer and
// legend blocks.
//
// Every length is in tenths of a millimetre.
#include <array>
#include <memory>

#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/painting/barchart_painter.h"
#include "views/barchart/printing/barchart_print_layout.h"
#include "views/common/view_print_driver.h"

namespace quel {

class CViewBarchart;
class ViewPageSetupOwner;

// One page column: its sheet parts, the first and last time unit of its
// chart part and that part's width.
struct BarchartPageColumn {
  int leftWidth = 0;
  int rightWidth = 0;
  int repeatedWidth = 0;
  int firstUnit = 0;
  int lastUnit = -1;
  int chartWidth = 0;
};

// One page row: its header and footer (0 where it has none), the rows it
// holds, the totals row (the last page row only) and what is left over.
struct BarchartPageRow {
  int headerHeight = 0;
  int footerHeight = 0;
  int rowsHeight = 0;
  int rowCount = 0;
  int firstRow = 0;
  int totalsHeight = 0;
  int spareHeight = 0;
};

// What the fitting passes found for drawing the pages.
struct BarchartPrintMetrics {
  int charWidth = 0;
  int repeatedCharacters = 0;
  int timescaleCharWidth = 0;
  // Sheet characters one time unit takes, and one plan sub-unit on paper.
  double unitCharacters = 0.0;
  double subUnitWidth = 0.0;
  // The timescale's width per sheet character, as the first pass measured it.
  double ratio = 1.0;
  BarchartChartUnits chart;
  int baseHeight = 0;
  int headingHeight = 0;
  int rowHeight = 0;
  int barHeight = 0;
  int barOffset = 0;
  int textOffset = 0;
  int timescaleLineHeight = 0;
  int topTimescaleLineHeight = 0;
  int headingLineHeight = 0;
  int totalsLineHeight = 0;
};

class BarchartPrintContent final : public IViewPrintContent {
 public:
  // Becomes the owner the view's page setup asks for its tokens and legend.
  explicit BarchartPrintContent(CViewBarchart& view);
  ~BarchartPrintContent();

  CPageSetup& PrintSetup() override;
  LOGFONT PrintFontFace() const override;
  PrintFontSize MeasureAgreedFont(const TextMeasurer& measurer, int width) const override;
  PrintFitResult FitPagesAcross(const PrintFitContext& context, PrintPageGrid& grid) override;
  PrintFitResult FitPagesDown(const PrintFitContext& context, PrintPageGrid& grid) override;
  void PrintPage(ChartCanvas& canvas, const PrintPageGrid& grid, int page, bool preview) override;

  const BarchartPrintMetrics& Metrics() const { return metrics_; }
  const BarchartPageColumn& PageColumn(int column) const { return columns_.at(static_cast<std::size_t>(column)); }
  const BarchartPageRow& PageRow(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
  // The twelve print fonts at the fitted sizes: eight row fonts, then the
  // heading, timescale, top timescale and totals fonts.
  BarchartFonts CreatePrintFonts() const;
  // The page's picture geometry: sheet parts, chart part and rows.
  BarchartGeometry PageGeometry(const PrintPageGrid& grid, int page) const;
  // The styles the last printed page drew.
  const BarchartUsedStyles& PrintedStyles() const { return printed_; }

 private:
  CViewBarchart& view_;
  std::unique_ptr<ViewPageSetupOwner> owner_;
  BarchartPrintMetrics metrics_;
  std::array<BarchartPageColumn, kMaxPrintPages> columns_{};
  std::array<BarchartPageRow, kMaxPrintPages> rows_{};
  BarchartUsedStyles printed_;
  bool pagePrinted_ = false;
};

}  // namespace quel
