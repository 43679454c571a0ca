#pragma once
// CHistogramDlg: the engine half of the "Distribution Graph" window. It owns
// the results reader, the settings and the plot; it checks the results when
// it is built, follows the tree tabs (tasks, resources), the seven plot tabs
// and the item chosen, and draws the hits histogram, the cumulative curve
// and the highlighters. Its questions go through the plan's prompt, so a
// window without a user (automation) answers them with their defaults. The
// Qt dialog (ui/) shows the model and tells it what the user did through the
// host interface.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/drawing/canvas_types.h"
#include "platform/plot/plot_model.h"
#include "outputs/common/risk_stat_grid.h"
#include "outputs/distribution_graph/histogram_bar_widths.h"
#include "outputs/distribution_graph/histogram_panes.h"

namespace quel {

class CHighlighter;
class CHistogramSettings;
class CPageSetup;
class ChartCanvas;
struct CRiskStatFormatState;
class CRiskFile;
struct PlotLayout;
struct RiskItemSelection;
class DistributionGraphSettings;
class IDistributionGraphPlan;
class TextMeasurer;
struct PlotHit;

// What the model asks of the window that shows it.
class IHistogramHost {
 public:
  virtual ~IHistogramHost() = default;
  virtual void ActivateTreeTab(int tab) = 0;
  virtual void ActivatePlotTab(int tab) = 0;
  virtual void ShowPlotTabs(bool shown) = 0;
  // Selects the task with the ID in the task picker; empty: the entire plan.
  virtual void SelectTaskInPicker(std::string_view taskId) = 0;
  virtual void FillResourceTree() = 0;
  virtual void SelectResourceInTree(int resource) = 0;
  // The plot, the statistics rows or the highlighter list changed.
  virtual void GraphChanged() = 0;
};

inline constexpr int kHistogramTreeTabTasks = 0;
inline constexpr int kHistogramTreeTabResources = 1;
// The plot tab index that stands for the resource view (no plot tab shown).
inline constexpr int kHistogramResourcesTab = 7;
inline constexpr int kHistogramNpvTab = 5;
inline constexpr int kHistogramIrrTab = 6;

// Names of the plot's axes.
inline constexpr std::string_view kHistogramXAxis = "x";
inline constexpr std::string_view kHistogramHitsAxis = "y1";
inline constexpr std::string_view kHistogramCumulativeAxis = "y2";

// The commands of the chart's context menu, in menu order, and the two
// format pages a double click opens.
inline constexpr unsigned int kHistogramFormatGraphCommand = 33156;
inline constexpr unsigned int kHistogramFormatAxesCommand = 33594;
inline constexpr unsigned int kHistogramFormatHighlightersCommand = 33250;
inline constexpr unsigned int kHistogramFormatLayoutCommand = 33326;
inline constexpr unsigned int kHistogramCopyGraphCommand = 33198;
inline constexpr unsigned int kHistogramCopyGraphAndStatisticsCommand = 35856;
inline constexpr unsigned int kHistogramExportGraphDataCommand = 33329;
inline constexpr unsigned int kHistogramAdvancedSettingsCommand = 35861;

struct HistogramMenuItem {
  unsigned int command;
  std::string text;
};
std::vector<HistogramMenuItem> HistogramContextMenu();

// A text placed on the chart: at (x, y) in the units of the channel's axes
// (style 0), or at (x, y) in percent of the data area and centred in a box
// of `width` x `height` pixels (style 1). An alignment of 0 centres it.
struct HistogramAnnotation {
  double x = 0.0;
  double y = 0.0;
  int style = 0;
  std::string text;
  int channel = -1;
  unsigned alignment = 0;
  int width = 0;
  int height = 0;
};

class CHistogramDlg {
 public:
  // Opens the plan's results and checks them: a missing or damaged file, or
  // one without iterations, shows the reader's message; results older than
  // the plan ask 9024. Either way a refused window is marked failed and
  // nothing else is built.
  CHistogramDlg(IDistributionGraphPlan& plan, const TextMeasurer& measurer);
  ~CHistogramDlg();
  CHistogramDlg(const CHistogramDlg&) = delete;
  CHistogramDlg& operator=(const CHistogramDlg&) = delete;

  bool IsFailed() const { return failed_; }
  void SetHost(IHistogramHost* host) { host_ = host; }

  // The first drawing: the plot set up, the tabs and pickers put where the
  // settings say, the graph built. False (the reader's message shown) when
  // the first load fails; the window then closes as cancelled.
  bool Initialise();

  // Opens on the task with the ID (before Initialise): the tasks tab on a
  // plot tab that shows a task, the last such tab when the window was left
  // on the resources or on a whole-plan cash flow. Always true.
  bool SetItem(std::string_view taskId);

  // Redraws after any change of item, result type or settings; true when
  // the distribution could be loaded.
  bool RefreshGraph();
  // Loads the chosen item's distribution and draws it; false when the graph
  // shows the no-data state.
  bool BuildGraph();

  // A tab of the tree pane or of the plot became active.
  void OnTreeTabChanged(int tab);
  void OnPlotTabChanged(int tab);
  // An item chosen in the active picker: a task index (-1 the entire plan)
  // on the tasks tab, a resource's plan index on the resources tab.
  void OnItemSelected(int index);
  // The window's close box: asks 2203 when anything changed. False keeps
  // the window open.
  bool OnClose();
  // OK: the settings go to the plan.
  void OnSaveAndClose();
  // "Add to Distribution Analyzer": the shown distribution becomes the
  // newest of the analyzer's data file. An empty chart shows 9372; false
  // when nothing was added.
  bool OnAddToAnalyzer(const std::filesystem::path& dataFile);

  // The pixel size of the plot, which arrow heads and captions are
  // measured in; the highlighters follow a new size. An empty size (the
  // plot pushed aside) is ignored.
  void SetPlotSize(int width, int height);

  PlotModel& Plot() { return plot_; }
  const PlotModel& Plot() const { return plot_; }
  const CGridRiskStat& StatisticsRows() const { return grid_; }
  CGridRiskStat& StatisticsRows() { return grid_; }
  DistributionGraphSettings& Settings() { return *settings_; }
  CRiskFile& Results() { return *results_; }
  IDistributionGraphPlan& Plan() { return plan_; }
  int GetResultType() const;
  int HistogramSeries() const { return histogramSeries_; }
  int CumulativeSeries() const { return cumulativeSeries_; }
  bool HasNoData() const { return noData_; }
  // The header label, the line below the plan's title.
  const std::string& HeaderText() const { return header_; }

  // Highlighter values (deterministic, baseline or percentile), the rule
  // of which highlighters apply to a result type, and their extent.
  bool IsHighlighterApplicable(const CHighlighter& highlighter, int resultType) const;
  double GetHighlightersMinimum() const;
  double GetHighlightersMaximum() const;
  // The highlighter's name in the list, and its value in the statistics
  // rows ("-" when it does not apply to the result type shown).
  std::string GetHighlighterLabel(const CHighlighter& highlighter) const;
  std::string GetHighlighterValueText(const CHighlighter& highlighter) const;

  // Rebuilds the statistics rows from the settings, the results and the
  // plan; left as they are while `ShowStats` is off.
  void FillStatisticsGrid();

  // ---- The lower panel ---------------------------------------------------------
  // The bar width list of the result type shown, filled by every graph
  // build; a choice redraws with that width.
  const HistogramBarWidthList& BarWidthList() const { return barWidths_; }
  void FillBarWidthList();
  void OnBarWidthChange(int item);
  // The tab's bar fill colour as "#RRGGBB", and a colour picked for it.
  std::string GetBarColourText() const;
  void OnBarColourChosen(ColourRef colour);
  // The highlighters in order-number order with their check marks for the
  // result type shown; new check marks in the same order.
  struct HighlighterListItem {
    std::string label;
    bool checked = false;
  };
  std::vector<HighlighterListItem> FillHighlighterList() const;
  void OnHighlighterCheck(const std::vector<bool>& checked);
  // The highlighters were edited in their dialog: drawn and listed again.
  void OnHighlightersEdited();
  // A Shift-click on the plot at a height in hits on the cumulative axis:
  // the dynamic arrow moves to the percentile there, or is hidden or shown
  // again when it already marks it.
  void OnPercentileClick(double hits);

  // ---- Panes, splitters and chart events ---------------------------------------
  // Places the panes in an area of the size by the stored shares (the
  // design layout's until a splitter is moved); a tree or grid switched
  // off takes no room.
  const HistogramPanes& FitPanes(int width, int height, int tabHeight);
  const HistogramPanes& Panes() const { return panes_; }
  // A press in a gap starts a splitter drag (true: the window captures
  // the mouse). A move carries the bar; true when the splitter cursor
  // shows. The release stores the new share and whether the tree or the
  // grid still shows (true: the panes are to be fitted again).
  bool OnLButtonDown(CanvasPoint point);
  bool OnMouseMove(CanvasPoint point);
  bool OnLButtonUp(CanvasPoint point);
  const HistogramSplitterDrag& SplitterDrag() const { return splitterDrag_; }
  // The tick text of an axis; the model's axis index (0 the value axis,
  // 1 the hits axis).
  void OnAxisLabel(std::size_t axis, double value, std::string& text) const;
  // The user zoomed or scrolled an axis: the highlighters follow.
  void OnChartAxesChanged();
  // The plot's own settings were edited: they are kept with the graph's.
  void OnPlotLookChanged();
  // The format command a double click on a chart part runs; 0 for none.
  static unsigned int DoubleClickCommand(const PlotHit& hit);
  // Adds a point to a channel (a bar's x is its interval's start: it is
  // drawn over the interval's middle); the point's index.
  int AddChartPoint(int channel, double x, double y);
  // Adds a bold 9-point Arial text; its index among the annotations.
  int AddAnnotation(const HistogramAnnotation& annotation);

  // ---- Commands (histogram_commands.cpp) -----------------------------------------
  // What the summary report and automation read of a window that may never
  // be shown: the results reader, the window-wide record, the result type.
  CRiskFile& GetResults() { return *results_; }
  CHistogramSettings& GetSettings();
  // The shown distribution as the document WriteDistributionXml builds in
  // an empty document; false when it cannot be built.
  bool GetSnapshotXml(std::string& xml);
  // "Export Graph Data...": the identification and header lines, then one
  // line "start,hits,cumulative hits" per bin.
  std::string GraphDataCsv() const;
  // Writes GraphDataCsv whole, or leaves the file as it was and gives 6777.
  bool ExportGraphData(const std::filesystem::path& file, std::string& error) const;
  // "Copy Graph Percentiles": "p%\tvalue\r\n" for p = 0, s, 2s ... 100, s
  // the tab's VARIncrement (at least 1).
  std::string PercentilesText() const;
  // View: a tab command (0-6 a result tab on the tasks page, 7 the
  // resources page), and Remaining (false) or Total (true).
  void OnViewTab(int tab);
  // Shows the result type of an item without the window's questions:
  // the resource with that ID for the resources type, else the task (an
  // empty ID the whole plan; always the whole plan for a cash flow).
  // True when the distribution could be loaded.
  bool ShowItem(int resultType, std::string_view itemId);
  int SelectedPlotTab() const;
  bool ShowsTotals() const;
  void OnViewTotals(bool totals);
  // After "Format Layout" OK: the tree and grid proportions follow their
  // switches; then the graph is redrawn.
  void OnFormatLayoutDone();
  // After "Format Graph" OK: the graph is redrawn with the tab records.
  void OnFormatGraphDone();
  // "Statistics Font...": both font pairs of the window record.
  CRiskStatFormatState StatisticsFormat() const;
  void SetStatisticsFormat(const CRiskStatFormatState& format);
  // "Reset to default formatting": built-in window and tab records, the
  // tasks page and the tab the defaults select.
  void OnResetFormatting();
  // ---- Pictures ----
  // The plot in print mode into `area`; the graph with the statistics in
  // the body's right third, framed.
  void PaintGraph(ChartCanvas& canvas, const CanvasRect& area);
  void RenderGraphAndStatistics(ChartCanvas& canvas, const CanvasRect& body, bool withStatistics);
  // The plan's page setup of the distribution graph (the first of its graph
  // windows'); one of the window's own when the plan keeps none.
  CPageSetup& PageSetup();

 private:
  void CheckResults();
  void SetupChart();
  void DrawHeader();
  void ShowTitle();
  void ApplyAxisCaptions();
  void FormatHistogramSeries(PlotChannel& channel);
  void FormatCumulativeSeries(PlotChannel& channel);
  void SetAxisLabels();
  void ScaleAxes();
  void DrawHighlighters();
  void DrawHighlighter(CHighlighter& highlighter, std::optional<PlotLayout>& layout);
  void DrawArrow(const CHighlighter& highlighter, double dx, double dy);
  void DrawShade(const CHighlighter& highlighter, const PlotLayout& layout);
  void ShowNoData();
  void AddAnalysisRows();
  void AddConvergenceRows();
  void AddStatisticRows();
  std::string FormattedHighlighterValue(int kind) const;
  std::string HighlighterPartLabel(int kind, double percentile, bool applies, bool longForm) const;
  void GraphChanged();
  bool Reversed() const;
  bool HasValues() const;
  // The value of one end of a highlighter: kind 0 deterministic, 1
  // baseline, else the percentile.
  double HighlighterValue(int kind, double percentile, bool interpolate) const;
  // The lowest and highest value the shown, applicable highlighters mark.
  std::pair<double, double> HighlightersExtent() const;
  // A Yes/No question through the plan's prompt; true for Yes.
  bool AskYesNo(unsigned int text, bool defaultYes);
  // The results reader's message, with an OK button.
  void ShowResultsMessage();
  double ArrowRight() const;
  std::string DifferenceText(double difference) const;
  PlotAxis& XAxis();
  PlotAxis& HitsAxis();
  PlotAxis& CumulativeAxis();
  void AddLine(double x1, double y1, double x2, double y2, ColourRef colour, int width);
  void AddPolygon(std::initializer_list<std::pair<double, double>> points, ColourRef colour);
  void ResourcesTabChosen();
  void TasksTabChosen();
  void SelectTaskResultType();

  IDistributionGraphPlan& plan_;
  const TextMeasurer& measurer_;
  IHistogramHost* host_ = nullptr;
  std::unique_ptr<CRiskFile> results_;
  std::unique_ptr<DistributionGraphSettings> settings_;
  PlotModel plot_;
  CGridRiskStat grid_;
  CanvasRect plotBounds_{0, 0, 800, 500};
  std::string header_;
  int histogramSeries_ = -1;
  int cumulativeSeries_ = -1;
  bool failed_ = false;
  bool initialising_ = true;
  bool changingTab_ = false;
  bool refreshing_ = false;
  bool noData_ = false;
  double baseline_ = 0.0;
  HistogramBarWidthList barWidths_;
  HistogramPanes panes_;
  HistogramSplitterDrag splitterDrag_;
  // The item the results reader holds.
  bool loaded_ = false;
  int loadedType_ = -1;
  std::string loadedItem_;
  // The item each result type showed last, as the reader selected it.
  std::map<int, std::pair<std::string, std::unique_ptr<RiskItemSelection>>> shownItems_;
  std::unique_ptr<CPageSetup> ownPageSetup_;
};

}  // namespace quel
