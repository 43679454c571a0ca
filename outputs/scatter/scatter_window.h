#pragma once
// CScatterPlotDlg: the engine half of the "Scatter Plot" window. Two results
// readers give the values of two items (a task value, the entire plan's, a
// resource's, NPV or IRR) in every iteration; the plot shows one point per
// iteration with the deterministic point, two draggable lines cut it into
// quadrants whose shares are written in the corners, coloured into the
// points and listed in the statistics grid, and a lock keeps the lower-left
// quadrant at a share while either line moves. Its questions go through the
// plan's prompt; the Qt dialog (ui/) shows the model.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/plot/plot_model.h"
#include "outputs/common/risk_stat_format.h"
#include "outputs/common/risk_stat_grid.h"
#include "outputs/scatter/scatter_quadrants.h"
#include "outputs/scatter/scatter_value_list.h"

namespace quel {

class CPageSetup;
class CRiskFile;
class ChartCanvas;
class CScatterPlotSettings;
class ClipboardPort;
class IScatterPlan;
class TextMeasurer;

// Names of the plot's axes, channels and lines.
inline constexpr std::string_view kScatterXAxis = "x";
inline constexpr std::string_view kScatterYAxis = "y";
inline constexpr std::string_view kScatterXPercentAxis = "xperc";
inline constexpr std::string_view kScatterYPercentAxis = "yperc";
inline constexpr std::string_view kScatterPointsChannel = "Points";
inline constexpr std::string_view kScatterDeterministicChannel = "Deterministic";
inline constexpr std::size_t kScatterXLine = 0;
inline constexpr std::size_t kScatterYLine = 1;
// The corner labels' annotation indexes.
enum ScatterCorner { kScatterLowerLeft = 0, kScatterUpperRight, kScatterUpperLeft, kScatterLowerRight };

inline constexpr ColourRef kScatterGreen = MakeRgb(0, 128, 0);
inline constexpr ColourRef kScatterRed = MakeRgb(255, 0, 0);
inline constexpr ColourRef kScatterBlack = MakeRgb(0, 0, 0);
inline constexpr ColourRef kScatterYellow = MakeRgb(255, 255, 0);

class CScatterPlotDlg {
 public:
  // Checks the plan's results: a missing, old or iteration-less file shows
  // the reader's message, results older than the plan ask 9024; either way a
  // refused window is marked failed. Otherwise reads the settings.
  CScatterPlotDlg(IScatterPlan& plan, const TextMeasurer& measurer);
  ~CScatterPlotDlg();
  CScatterPlotDlg(const CScatterPlotDlg&) = delete;
  CScatterPlotDlg& operator=(const CScatterPlotDlg&) = delete;

  bool IsFailed() const { return failed_; }
  // The first drawing: plot set-up, the two lines, the data.
  void Initialise();
  // Loads both items into the plot again, lines at the typed percentages.
  void LoadPlotData();

  CScatterPlotSettings& Settings() { return *settings_; }
  PlotModel& Plot() { return plot_; }
  const PlotModel& Plot() const { return plot_; }
  const std::vector<double>& XValues() const { return xValues_; }
  const std::vector<double>& YValues() const { return yValues_; }
  int Iterations() const { return iterations_; }
  // The iterations both items hold, which the plot shows.
  std::size_t PointCount() const { return std::min(xValues_.size(), yValues_.size()); }
  double XLineValue() const { return xLineValue_; }
  double YLineValue() const { return yLineValue_; }
  const ScatterShares& Shares() const { return shares_; }
  const ScatterQuadrants& Quadrants() const { return quadrants_; }
  const ScatterLockTables& LockTables() const { return lockTables_; }
  double XDeterministic() const;
  double YDeterministic() const;

  // "Entire Plan: Finish", "ID - description: Cost", "ID - name".
  std::string GetAxisTitle(int type, std::string_view taskId, std::string_view resourceId) const;
  // The text of a main axis's label at the value; other axes keep theirs.
  void AxisLabel(std::size_t axis, double value, std::string& text) const;
  // "Iteration:i ..." for the point of the points channel.
  std::string PointHint(std::size_t point, std::string_view own) const;
  // The point's two values in the readers' formats, "x, y".
  std::string PointValueText(std::size_t point) const;

  // ---- Lines and quadrants ----
  void SetHighlighters(double xPercent, double yPercent);
  void MoveXHighlighter(double percent);
  void MoveYHighlighter(double percent);
  void ComputeQuadrantSets(double xLine, double yLine);
  void ComputeQuadrantShares();
  void ColourPoints();
  void UpdateQuadrantLabels();
  void UpdatePercentAxes();
  void FillStatistics();
  void BuildLockTables(double lock);
  // A line pressed, dragged (the plot has moved it) and let go.
  void OnHighlighterMouseDown(std::size_t line);
  void OnHighlighterMoved(std::size_t line);
  void OnHighlighterMouseUp(std::size_t line);
  // "Set to:" with the two typed percentages; false (nothing moves) when
  // either is no number from 0 to 100.
  bool OnSetTo(std::string_view xPercent, std::string_view yPercent);
  void OnSetToDeterministic();
  double XPercent() const { return xPercent_; }
  double YPercent() const { return yPercent_; }

  // ---- Lock ----
  void OnLockQuadrant(bool locked);
  // The lock edit's text changed: a whole number 1-100 becomes the lock.
  void OnLockValueChange(std::string_view text);
  // What the lock edit shows ("%.0f" of the stored lock).
  std::string LockValueText() const;
  bool IsLocked() const;

  CGridRiskStat& StatisticsGrid() { return grid_; }
  const CGridRiskStat& StatisticsGrid() const { return grid_; }

  // ---- Closing ----
  // The close box: asks 2207 when the settings changed. False keeps the
  // window open.
  bool OnClose(bool useAsDefault, bool maximised);
  // OK: the settings go to the plan, and to the per-user default file when
  // `useAsDefault`.
  void SaveAndClose(bool useAsDefault, bool maximised);
  // The settings document of the window's current state.
  std::string BuildSettingsXml() const;

  // ---- Scatter Plot Data... ----
  // The current choices for the dialog (a resource as its position in the
  // plan's resource table), and the dialog's OK: each choice that differs
  // counts as a change, and both items are loaded again.
  ScatterDataChoice DataChoice() const;
  void OnScatterPlotData(const ScatterDataChoice& choice);
  // The X reader, which lists the results' resources and NPV for the dialog.
  CRiskFile& XReader() { return *xFile_; }

  // ---- View and format ----
  // View > Remaining (false) or Total (true): the plan's flag, both items
  // loaded again.
  bool ShowsTotals() const;
  void OnViewTotals(bool totals);
  // "Reset to default formatting": the built-in settings (unchanged, the
  // entire plan's finish and cost) and the built-in look; the plan's stored
  // entry waits for the next save.
  void OnResetFormatting();
  // "Statistics Font...": the grid's font pair; storing marks a change and
  // reloads the plot.
  CRiskStatFormatState StatisticsFormat() const;
  void SetStatisticsFormat(const CRiskStatFormatState& format);
  // Puts the corner labels 30 pixels in from the sides and 10 from the top
  // and bottom of a data area of this size.
  void SetDataAreaSize(int width, int height);

  // ---- Output ----
  // One line "x\ty\r\n" per point in the readers' formats.
  std::string GraphDataText() const;
  void CopyGraphData(ClipboardPort& clipboard) const;
  void CopyStatisticsText(ClipboardPort& clipboard) const;

  // ---- Pictures ----
  // The plot in print mode into `area`.
  void PaintGraph(ChartCanvas& canvas, const CanvasRect& area);
  // The graph in the body's left two thirds and the statistics in its
  // right third (the graph alone takes the body without them), framed.
  void RenderGraphAndStatistics(ChartCanvas& canvas, const CanvasRect& body, bool withStatistics);
  // The plan's page setup for the scatter plot (the third of its graph
  // windows' page setups); one of the window's own when the plan keeps none.
  CPageSetup& PageSetup();

 private:
  bool CheckResults();
  void LoadSettings(std::string_view text);
  void ConfigurePlot();
  void CreateHighlighterLines();
  void AddQuadrantLabels();
  // The corner labels at the insets, in the order of ScatterCorner.
  void PlaceQuadrantLabels();
  // Loads one item into its reader; the values (empty when it failed).
  std::vector<double> LoadItem(CRiskFile& reader, int type, const std::string& task, const std::string& resource);
  std::string Percent(double value) const;
  void PlaceLines();

  IScatterPlan& plan_;
  std::unique_ptr<CRiskFile> xFile_;
  std::unique_ptr<CRiskFile> yFile_;
  std::unique_ptr<CScatterPlotSettings> settings_;
  std::string plotProperties_;
  PlotModel plot_;
  CGridRiskStat grid_;
  std::vector<double> xValues_;
  std::vector<double> yValues_;
  int iterations_ = 0;
  double xPercent_ = 50;
  double yPercent_ = 50;
  double xLineValue_ = 0;
  double yLineValue_ = 0;
  ScatterQuadrants quadrants_;
  ScatterShares shares_;
  ScatterLockTables lockTables_;
  // The corner labels' insets in percent of the data area.
  double cornerInsetX_ = 2;
  double cornerInsetY_ = 3;
  bool busy_ = false;
  bool xDragging_ = false;
  bool yDragging_ = false;
  std::unique_ptr<CPageSetup> ownPageSetup_;
  bool failed_ = false;
};

}  // namespace quel
