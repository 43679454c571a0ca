#pragma once
// The Gantt view's painter: one complete picture of the view on a canvas —
// the sheets' headings and cells, the chart background with the data date
// or progress line, the row lines, the bars of every task in their layers
// and the totals row. It lives for one repaint or one printed page, reads
// the settings, geometry and plan, and writes back only the used-style
// flags. Links, texts beside bars, symbols, downtime and text boxes are
// drawn by the painters that follow.
#include <array>

#include "core/colour_ref.h"
#include "platform/drawing/canvas_types.h"
#include "views/barchart/barchart_draw_driver.h"

namespace quel {

class BarchartPaintPlan;
class CCellSelection;
class BarchartSettings;
class CTask;
class CViewBase;
struct ShapeStyle;
struct TimescalePlan;

// Which styles the pictures since the last clear drew (the printed legend
// lists only these).
struct BarchartUsedStyles {
  std::array<bool, 36> barStyles{};
  std::array<bool, 6> symbols{};
  bool curtain = false;
  bool downtime = false;
};

// Where the drawn sheet columns lie, for hit tests: left and right x of
// each in drawing order (right -9 when it passes the sheet's edge), left
// sheet first.
struct BarchartColumnEdges {
  static constexpr int kBeyondSheet = -9;
  std::array<std::array<int, 2>, 100> edges{};
  int leftCount = 0;
  int rightCount = 0;
};

// The bar layers, drawn in this order's own rules by the chart pass.
enum BarLayer : int { kLayerTaskDowntime = 0, kLayerCurtain = 1, kLayerBars = 2, kLayerSymbols = 3, kLayerRollups = 4 };

class BarchartPainter final : public BarchartPasses {
 public:
  // The gap between the left sheet and the chart.
  static constexpr int kScreenDivider = 4;
  static constexpr int kPrintDivider = 1;

  // Everything given must outlive the painter. When printing the used-style
  // flags are cleared first, so a page's legend lists what the page draws.
  BarchartPainter(const BarchartSettings& settings, const BarchartGeometry& geometry, const BarchartPaintPlan& plan,
                  BarchartUsedStyles& used, bool printing);

  // The view whose heading cells are drawn (their printer resolution).
  void SetHeadingOwner(const CViewBase* view) { headingOwner_ = view; }
  // The plan the date header reads, and whether the view follows its sheet.
  void SetTimescale(const TimescalePlan* plan, bool synchronise) {
    timescalePlan_ = plan;
    synchronise_ = synchronise;
  }

  // Where the sheets' column edges are written (screen only); none: not kept.
  void SetColumnEdges(BarchartColumnEdges* edges) { edges_ = edges; }
  // The first column of each sheet shown (the sheets scroll by columns).
  void SetFirstColumns(int left, int right) {
    firstLeftColumn_ = left;
    firstRightColumn_ = right;
  }

  // The sheet's selection shades the cells on screen; none: no shading.
  void SetSelection(CCellSelection* selection) { selection_ = selection; }

  // A printed page shows the outline and alternate row colours too.
  void SetPrintRowColours(bool on) { printRowColours_ = on; }

  bool IsScreen() const { return !printing_; }
  int Divider() const { return printing_ ? kPrintDivider : kScreenDivider; }
  bool IsPrinting() const { return printing_; }

  void DrawLeftHeadings(ChartCanvas& canvas) override;
  void DrawLeftCells(ChartCanvas& canvas) override;
  void DrawChartBackground(ChartCanvas& canvas) override;
  void DrawTimescaleHeader(ChartCanvas& canvas, int chartLeft) override;
  void DrawChart(ChartCanvas& canvas) override;
  void DrawRightHeadings(ChartCanvas& canvas) override;
  void DrawRightCells(ChartCanvas& canvas) override;
  void DrawAnchorCell(ChartCanvas& canvas, bool focused) override;

  // A horizontal row line; style 0 draws nothing, thick styles are thin on
  // screen.
  void DrawRowLine(ChartCanvas& canvas, int x1, int y, int x2, int style, ColourRef colour) const;
  void DrawBarLayer(ChartCanvas& canvas, int kind);
  // Everything of the task at that index in one layer, its row's top at y.
  void DrawTaskBars(ChartCanvas& canvas, int taskIndex, int y, int kind);
  // The bar primitive: from time a to b in view style n (merged with
  // `given`), up to the percent point when a task and a percent are given.
  void DrawBar(ChartCanvas& canvas, const CTask* task, int a, int b, int y, int n, double percent,
               const ShapeStyle* given, bool useView, bool alwaysMerge);
  // A bar interrupted at the task's split gaps.
  void DrawSplitBar(ChartCanvas& canvas, int taskIndex, int a, int b, int y, int n, const ShapeStyle* given);
  // Dots along the bottom line of style n's bar from a to b.
  void DrawDottedBar(ChartCanvas& canvas, int a, int b, int y, int n, const ShapeStyle* given) const;
  int GetTaskStartX(const CTask& task, bool shift) const;

  // The parts of the roll-ups: a summary's 0 bars, 1 actual, 2 baseline,
  // 3 percent in the normal bar, 4 percent in the baseline bar; a
  // monitor's 0 and 2 actual, 1 and 3 main, 4 baseline, 5 percent in the
  // baseline bar, 6 percent in the normal bar.
  void DrawRolledUpBars(ChartCanvas& canvas, int summary, int u, int part, int layer, const ShapeStyle* given);
  void DrawMonitorRollup(ChartCanvas& canvas, int monitor, int part, int u, int layer);

  // Sheet looks: a task's text colour and row background on a row of odd or
  // even index, its row font's style bits (1 bold, 2 italic, 4 underline).
  ColourRef GetTaskTextColour(const CTask& task, bool outline) const;
  ColourRef GetRowBackColour(const CTask& task, bool odd) const;
  int TaskFontBits(const CTask& task) const;
  // A coloured disc for the indicator values 1-8; other values draw nothing.
  void DrawIndicatorCell(ChartCanvas& canvas, int y, int x1, int x2, double value) const;
  int GetTaskFinishX(const CTask& task) const;

 private:
  // Where the chart lies.
  int ChartLeft() const;
  int ChartRight() const;
  int RowsBottom() const;
  int TotalHeight() const;
  // The x of a plan time, truncated or rounded.
  int TimeX(double t) const;
  int TimeXRounded(double t) const;
  // Rows from the first row that fit the rows area.
  int VisibleRows() const;
  // The task of a row; null for an empty row.
  const CTask* TaskAtRow(int row) const;
  // The view's data date line with its progress line shape, from the pen
  // position; with shading the part before it is filled instead.
  void DrawDataDateLine(ChartCanvas& canvas, bool shade) const;
  void DrawProgressLine(ChartCanvas& canvas, CanvasPoint origin, bool shade) const;
  // The x of a row's progress point, or origin x when the row has none.
  int ProgressX(const CTask& task, int originX) const;
  void DrawChartRowLines(ChartCanvas& canvas) const;
  void DrawTotalsLine(ChartCanvas& canvas) const;
  void DrawBarsLayer(ChartCanvas& canvas, int taskIndex, const CTask& task, int u);
  void DrawMilestoneSymbols(ChartCanvas& canvas, const CTask& task, int u);
  // A style drawn as a symbol 0.8 bar heights square centred at x.
  void DrawStyleSymbol(ChartCanvas& canvas, const ShapeStyle& style, int x, int y) const;
  void MarkUsed(int style);
  bool RollsUp(const CTask& task) const;
  // One rolled-up task's share of a part, on the row whose bar top is u.
  void DrawRolledUpTask(ChartCanvas& canvas, int index, int u, int part, int layer, int mode,
                        const ShapeStyle& style, int styleNumber);
  // The task's whole row of the layer on another row, float hidden.
  void DrawWholeRow(ChartCanvas& canvas, int index, int u, int layer);
  void DrawSymbolAt(ChartCanvas& canvas, const ShapeStyle& style, int time, int u);
  // A sheet's columns from `first` while x stays before `right` and the
  // column before `end`; the drawn count is returned.
  int DrawHeadings(ChartCanvas& canvas, int first, int end, int& x, int right, int edgeBase);
  void DrawRowHeaderStrip(ChartCanvas& canvas) const;
  // The cells of `count` drawn columns from `first`; gives the last right edge.
  int DrawCells(ChartCanvas& canvas, int first, int count, int x, int limit, bool leftSheet) const;
  void DrawOutlineIndent(ChartCanvas& canvas, const CanvasRect& cell, int unit, int taskIndex, bool odd) const;
  void DrawColumnLine(ChartCanvas& canvas, int x, int top, int extra) const;
  void DrawSheetRowLines(ChartCanvas& canvas, int x0, int x1, int yLimit, int unit, int indentLimit) const;
  void DrawSheetTotalsLine(ChartCanvas& canvas, int x0, int x1) const;
  // Width of a sheet column on this device.
  int ColumnWidth(int column) const;
  int TotalsExtra() const;
  bool ShowsRowColours() const;

  const BarchartSettings& settings_;
  const BarchartGeometry& geometry_;
  const BarchartPaintPlan& plan_;
  BarchartUsedStyles& used_;
  const CViewBase* headingOwner_ = nullptr;
  BarchartColumnEdges* edges_ = nullptr;
  CCellSelection* selection_ = nullptr;
  int firstLeftColumn_ = 0;
  int firstRightColumn_ = 0;
  int drawnLeftColumns_ = 0;
  int drawnRightColumns_ = 0;
  const TimescalePlan* timescalePlan_ = nullptr;
  bool synchronise_ = false;
  bool printing_ = false;
  bool printRowColours_ = false;
  // While a whole row is rolled up onto another: no float.
  bool floatHidden_ = false;
};

}  // namespace quel
