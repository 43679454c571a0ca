#pragma once
// The Gantt view's painter: one complete picture of the view on a canvas —
// the sheets' headings and cells, the chart background with the data date
// or progress line, the row lines, the bars of every task in their layers
// and the totals row. It lives for one repaint or one printed page, reads
// the settings, geometry and plan, and writes back only the used-style
// flags. Links (barchart_links.cpp), downtime and risk marks
// (barchart_decorations.cpp) and custom bars (barchart_custom_bars.cpp)
// are drawn in their layers among the bars, text boxes and pictures
// (barchart_text_boxes.cpp) over them all.
#include <array>
#include <string_view>
#include <vector>

#include "core/colour_ref.h"
#include "platform/drawing/canvas_types.h"
#include "views/barchart/painting/barchart_draw_driver.h"

namespace quel {

class BarchartFreeTexts;
class BarchartPaintPlan;
class CCellSelection;
class BarchartSettings;
class CCustomBars;
class CalendarBitmap;
class CTask;
class CViewBase;
struct LOGFONT;
struct ShapeStyle;
struct TimescalePlan;

// Which styles the pictures since the last clear drew (the printed legend
// lists only these).
struct BarchartUsedStyles {
  std::array<bool, 36> barStyles{};
  std::array<bool, 6> symbols{};
  bool curtain = false;
  bool downtime = false;
  // By position in the view's custom bar list.
  std::vector<bool> customBars;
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

// The row font of a task: its type's style, changed by its own style
// when the view uses individual styles (bits: bold, italic, underline).
int TaskRowFontBits(const BarchartSettings& settings, const CTask& task);

// The bar layers, drawn in this order's own rules by the chart pass.
enum BarLayer : int { kLayerTaskDowntime = 0, kLayerCurtain = 1, kLayerBars = 2, kLayerSymbols = 3, kLayerRollups = 4 };

// The link layers: links that are not driving, driving links, and links
// with a branch probability label.
enum LinkLayer : int { kLinksNormal = 1, kLinksDriving = 2, kLinksRisk = 3 };

class BarchartPainter final : public BarchartPasses {
 public:
  // The gap between the left sheet and the chart.
  static constexpr int kScreenDivider = 4;
  // The row-header strip at the left edge of the screen's left sheet.
  static constexpr int kStripWidth = 14;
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
  // The task a logic view is built around; its row is shaded in the
  // highlighter colour.
  void SetLogicTask(int task) { logicTask_ = task; }

  // The text boxes and pictures drawn over the chart, their anchors
  // resolved; none: no text boxes.
  void SetFreeTexts(const BarchartFreeTexts* texts) { freeTexts_ = texts; }
  // A printed page's text box scales: the boxes grow right and down by the
  // page scales, their fonts by the page's line height and character width.
  void SetPageTextScale(double x, double y, int pageLineHeight, int pageCharWidth) {
    pageScaleX_ = x;
    pageScaleY_ = y;
    pageLineHeight_ = pageLineHeight;
    pageCharWidth_ = pageCharWidth;
  }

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
  // The view's custom bars that select the task, on the row whose bar top
  // is u: in the bars layer (`full` false) their bars behind the task's own
  // in bar style n's unset values; in the symbols layer the bars placed in
  // front again, with their symbols and texts.
  void DrawCustomBars(ChartCanvas& canvas, const CTask& task, int u, int n, bool full);
  // The view's text boxes and pictures, clipped to the chart and the
  // totals row.
  void DrawFreeTexts(ChartCanvas& canvas) const;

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

  // All links of one link layer.
  void DrawLinkLayer(ChartCanvas& canvas, int kind);
  // A rounded label box with its text (branch probabilities, existence).
  void DrawLozenge(ChartCanvas& canvas, const CanvasRect& box, std::string_view text, ColourRef fill,
                   ColourRef textColour) const;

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

  // ---- Links ----
  // The row a task's links are drawn from or to: its own, or for a hidden
  // child that of the nearest shown summary above it that shows its
  // children's links (every summary between showing them too). False when
  // there is none.
  bool LinkRow(int task, int& row, bool& hidden) const;
  bool ShowsChildLinks(int summary) const;
  // The rows whose links can show, in order, found once a picture: the
  // visible rows, the rows of their predecessors and, with off-page links,
  // the rows whose links cross the whole window.
  void FindLinkRows();
  void AddPredecessorRows(int task, int first, int last);
  void AddCrossingRows(int first, int last);
  void AddHiddenPredecessorRows(int summary, int row, int first, int last);
  void DrawLinkLayers(ChartCanvas& canvas);
  void DrawRolledUpLinks(ChartCanvas& canvas, int summary, int root, int row, int kind);
  void DrawTaskLinks(ChartCanvas& canvas, int taskIndex, int summary, int row, int kind, bool fromHidden);
  bool IsAbove(int task, int ancestor) const;
  void DrawLinkEnds(ChartCanvas& canvas, int linkKind, int fx, int tx, int u, int v, std::string_view label,
                    bool fromHidden, bool toHidden);
  void DrawRoutedLink(ChartCanvas& canvas, int fx, int u, int fs, int tx, int v, int ts, std::string_view label);
  void DrawLinkPolyline(ChartCanvas& canvas, const CanvasPoint* points, int count) const;
  void DrawCurvedCorner(ChartCanvas& canvas, int a, int b, int c, int d, bool horizontal) const;
  CanvasPen LinkPen(int kind, ColourRef colour) const;
  LOGFONT LabelFont(const ChartCanvas& canvas) const;
  // The resolution styled shapes are drawn at: a printed page's canvas
  // already maps its 0.1 mm units, so shapes keep that mapping.
  int ShapeResolution(const ChartCanvas& canvas) const;

  // ---- Downtime and risk marks ----
  void DrawTaskDowntime(ChartCanvas& canvas, const CTask& task, int top);
  void DrawCurtainDowntime(ChartCanvas& canvas, int top);
  // Non-working runs of the calendars in plan time, first and last period.
  void FindDowntimeRuns(const std::vector<int>& calendars, bool exceptionsOnly, std::vector<CanvasPoint>& runs);
  // The pixels a run of periods covers: x of its left and right ends.
  CanvasPoint RunPixels(CanvasPoint run) const;
  void DrawDistribution(ChartCanvas& canvas, const CTask& task, int y) const;
  void DrawExistencePercent(ChartCanvas& canvas, int taskIndex, const CTask& task, int y) const;

  // ---- Symbols, constraint marks and texts beside a bar (layer 3) ----
  void DrawTaskMarks(ChartCanvas& canvas, const CTask& task, int rowTop, int u);
  void DrawDateSymbol(ChartCanvas& canvas, const ShapeStyle& style, int field, int u, const CTask& task) const;
  void DrawConstraintMark(ChartCanvas& canvas, int y, int x) const;
  void DrawTaskTexts(ChartCanvas& canvas, const CTask& task, int u) const;
  void DrawCustomBarTexts(ChartCanvas& canvas, const CTask& task, const CCustomBars& bar, int x1, int x2,
                          int y) const;
  void MarkCustomBarUsed(std::size_t position);

  const BarchartSettings& settings_;
  const BarchartGeometry& geometry_;
  const BarchartPaintPlan& plan_;
  BarchartUsedStyles& used_;
  const CViewBase* headingOwner_ = nullptr;
  BarchartColumnEdges* edges_ = nullptr;
  CCellSelection* selection_ = nullptr;
  int logicTask_ = -1;
  int firstLeftColumn_ = 0;
  int firstRightColumn_ = 0;
  int drawnLeftColumns_ = 0;
  int drawnRightColumns_ = 0;
  const TimescalePlan* timescalePlan_ = nullptr;
  bool synchronise_ = false;
  bool printing_ = false;
  bool printRowColours_ = false;
  const BarchartFreeTexts* freeTexts_ = nullptr;
  double pageScaleX_ = 1.0;
  double pageScaleY_ = 1.0;
  int pageLineHeight_ = 0;
  int pageCharWidth_ = 0;
  // While a whole row is rolled up onto another: no float.
  bool floatHidden_ = false;
  std::vector<int> linkVisits_;
  bool linkVisitsFound_ = false;
  int laneWidth_ = 0;
  int laneHeight_ = 0;
  // Curtain runs in plan time, found once a picture.
  std::vector<CanvasPoint> curtainRuns_;
  bool curtainFound_ = false;
  // Scratch for one row's calendars and runs.
  std::vector<int> calendars_;
  std::vector<const CalendarBitmap*> bitmaps_;
  std::vector<CanvasPoint> runs_;
};

}  // namespace quel
