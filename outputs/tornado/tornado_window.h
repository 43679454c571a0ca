#pragma once
// CTornadoDlgV8: the engine half of the "Tornado" window. It checks the
// plan's results when it is built, keeps the settings document, gathers the
// bar list of the chosen tornado type (tasks or risk events ranked by
// sensitivity, criticality, cruciality or schedule sensitivity index) and
// draws it on the plot as horizontal bars, longest on top. Its questions go
// through the plan's prompt. The Qt dialog (ui/) shows the model and tells
// it what the user did.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drawing/canvas_types.h"
#include "platform/plot/plot_model.h"
#include "outputs/common/risk_stat_format.h"
#include "outputs/common/risk_stat_grid.h"
#include "outputs/tornado/tornado_bars.h"

namespace quel {

class CPageSetup;
class CTask;
class ChartCanvas;
class ClipboardPort;
class CTornadoTabSettings;
class ITornadoPlan;
class TextMeasurer;
class TornadoSettings;
struct PlotLayout;

// What the model asks of the window that shows it.
class ITornadoHost {
 public:
  virtual ~ITornadoHost() = default;
  virtual void ActivateTab(int tab) = 0;
  // The plot or the bar list changed.
  virtual void GraphChanged() = 0;
};

// Names of the plot's axes and bar channels.
inline constexpr std::string_view kTornadoPositionAxis = "position";
inline constexpr std::string_view kTornadoValueAxis = "y1";
inline constexpr std::string_view kTornadoSecondValueAxis = "y2";
inline constexpr std::string_view kTornadoBarsChannel = "Bars";
inline constexpr std::string_view kTornadoRiskBarsChannel = "RiskBars";
// Bar labels are never above this many points.
inline constexpr int kMaxTornadoLabelPoints = 10;
// Bars are never drawn thicker than this many pixels.
inline constexpr int kTornadoMaxBarPixels = 40;

// The words that explain the graph, for the statistics panel and the
// chart heading; recomputed before every use.
struct TornadoTexts {
  std::string heading;          // the tornado type, "Duration Sensitivity"
  std::string headingDetail;    // what the graph is measured against
  std::string correlationOf;    // the measured part, "End date of "
  std::string target;           // a task ID or "Entire Plan"
  std::string correlationWith;  // "Duration of its logical predecessors"
  std::string taskSet;          // "Logical predecessors"
};

// The View menu's nine items: Task Mode, Risk Mode, then the seven tabs.
inline constexpr int kTornadoViewItems = 9;
struct TornadoViewMenu {
  std::array<bool, kTornadoViewItems> checked{};
  std::array<bool, kTornadoViewItems> enabled{};
};

// The control panel as the records say: the eight task-kind boxes (normal,
// summary, milestone, monitor, hammock, risk summary, base task, risk
// impact), the filters and the mode.
struct TornadoControls {
  std::array<bool, 8> kindChecked{};
  std::array<bool, 8> kindEnabled{};
  bool showTop = false;
  bool threshold = false;
  bool ignoreNegatives = false;
  std::string numTasks;
  std::string valTasks;
  bool riskMode = false;
  bool risksEnabled = false;
  bool panelShown = true;
};

// The filter switches of the control panel.
enum class TornadoSwitch { showTop, threshold, ignoreNegatives };

class CTornadoDlgV8 {
 public:
  // Checks the plan's results: a missing or damaged file shows the
  // reader's message, results older than the plan ask 9024; either way a
  // refused window is marked failed. Otherwise marks the sensitivity tasks
  // and reads the settings (a stored text that cannot be read is reported
  // and the defaults stand; the stored text stays until a save).
  CTornadoDlgV8(ITornadoPlan& plan, const TextMeasurer& measurer);
  ~CTornadoDlgV8();
  CTornadoDlgV8(const CTornadoDlgV8&) = delete;
  CTornadoDlgV8& operator=(const CTornadoDlgV8&) = delete;

  bool IsFailed() const { return failed_; }
  void SetHost(ITornadoHost* host) { host_ = host; }

  // The first drawing: a stored tab outside the seven becomes the first
  // (which counts as a change), the chart is set up and refreshed.
  void Initialise();
  // Gathers the bars again and redraws the chart.
  void Refresh();

  // A tab of the seven became active (ignored while the window initialises
  // or changes tabs itself); the two risk tabs switch to risks mode.
  void OnTabChanged(int tab);
  // The close box: asks 2204 when anything changed. False keeps the window
  // open; true when it may close (saved or not).
  bool OnClose(bool useAsDefault, bool maximised);
  // OK or "Close": the settings go to the plan, and to the per-user
  // default file when `useAsDefault`.
  void SaveAndClose(bool useAsDefault, bool maximised);
  // "Reset to default formatting".
  void ResetFormatting();

  // The pixel size of the plot, which the value axis room, the value
  // labels, the bar thickness and the scroll buttons are measured in.
  void SetPlotSize(int width, int height);

  bool IsBuiltFromRegister() const { return builtFromRegister_; }
  // Risk mode and the risk sensitivity settings are offered only for a
  // plan built from the risk register.
  bool IsRiskModeAvailable() const { return builtFromRegister_; }
  int SelectedTab() const;
  TornadoSettings& Settings() { return *settings_; }
  const std::vector<TornadoBar>& Bars() const { return bars_; }
  double Total() const { return total_; }
  int ShownBars() const { return shownBars_; }
  double MaxValue() const { return maxValue_; }
  double MinValue() const { return minValue_; }
  bool IsSensitivityValid() const { return sensitivityValid_; }
  const std::string& HeadingText() const { return heading_; }
  PlotModel& Plot() { return plot_; }
  const PlotModel& Plot() const { return plot_; }
  ITornadoPlan& Plan() { return plan_; }
  // Point size of the bar and value labels when the font is automatic.
  int LabelFontSize() const { return labelFontSize_; }
  // The scroll buttons' annotation indexes: up, up pressed, down, down pressed.
  const std::array<int, 4>& ScrollButtons() const { return scrollButtons_; }

  // The texts for the selected tab from the plan's sensitivity settings
  // (and those of a plan built from the risk register).
  void ComputeTexts();
  const TornadoTexts& Texts() const { return texts_; }
  // Rebuilds the statistics rows, section by section as the window
  // settings ask; the grid is `width` pixels wide.
  void FillStatistics();
  void SetStatisticsWidth(int width) { statisticsWidth_ = width; }
  CGridRiskStat& StatisticsGrid() { return grid_; }
  const CGridRiskStat& StatisticsGrid() const { return grid_; }
  // "ID - name" of the task with the ID; "Entire Plan" for none, "Task not
  // found" for an ID no task has.
  std::string DescribeTask(const std::string& id) const;

  // ---- Control panel and View menu ----
  TornadoControls Controls() const;
  TornadoViewMenu ViewMenu() const;
  // The Tasks (false) or Risks (true) radio button was chosen: the cost tab
  // of one mode leads to the other's, any other tab to the duration tab.
  void OnModeRadio(bool risks);
  // A task-kind box (0 to 7) of the active tab.
  void SetTaskKindShown(int box, bool shown);
  void SetSwitch(TornadoSwitch which, bool on);
  // The "Show top" and "Ignore values smaller than" edits; every keystroke
  // redraws. A text that is no number counts as 0.
  void SetNumTasksText(const std::string& text);
  void SetValTasksText(const std::string& text);

  // The splitter between the chart and the statistics was let go at these
  // widths: the statistics keep their share, and a share below 1 % hides
  // them.
  void OnSplitterReleased(int chartWidth, int gridWidth);
  double GridShare() const { return gridShare_; }

  // The fonts of the format dialogs: the bar and value labels', and the
  // statistics grid's; a value that differs counts as a change. Redraws.
  void SetGraphFont(bool automatic, const LOGFONT& font);
  void SetStatisticsFont(bool automatic, const LOGFONT& font);
  // What the "Format Statistics Grid" dialog edits: the plot font pair,
  // which it hands back unchanged, and the grid's. Setting stores all four
  // (a value that differs counts as a change) and redraws.
  CRiskStatFormatState StatisticsFormat() const;
  void SetStatisticsFormat(const CRiskStatFormatState& format);

  // ---- Commands ----
  // The first ShownBars() bars, label and value (the plan's number form,
  // decimals by magnitude): tab-separated lines for the clipboard, and a
  // comma-separated file with both fields quoted.
  std::string GraphDataText() const;
  std::string GraphDataCsv() const;
  // Writes GraphDataCsv to the file (replacing it whole, or leaving it as
  // it was); false with `error` when that failed.
  bool ExportGraphData(const std::string& file, std::string& error) const;
  void CopyGraphData(ClipboardPort& clipboard) const;
  void CopyStatisticsText(ClipboardPort& clipboard) const;
  // Bookmarks the tasks of the first "Show top" bars, or of every listed
  // bar when that filter is off; the number of tasks.
  int BookmarkVisibleTasks();
  // The bar of a point of one of the two bar channels; -1 for none.
  int BarAt(std::size_t channel, std::size_t point) const;
  // Whether the window's opener can show a task (a Gantt or PERT view is
  // active).
  void SetGoToTaskOffered(bool offered) { goToTaskOffered_ = offered; }
  // A double click on the bar: its task becomes the chosen one; true when
  // the window is saved and may close, false when it stays (the message
  // said why).
  bool OnBarDoubleClick(int bar, bool useAsDefault, bool maximised);
  const std::string& ChosenTaskId() const { return chosenTaskId_; }

  // Cuts the bar labels to half the chart's width when the rows have room
  // for more than 8 points, and gives the labels' point size: what the rows
  // and the widest label allow with the automatic font, else the plot
  // font's.
  int FitAxisLabels(const PlotLayout& layout);

  // ---- Scrolling ----
  // A press on a scroll button (its annotation index): true when the
  // chart starts scrolling, up towards the first bar or down.
  bool OnScrollButtonDown(int annotation);
  // One step while the button is held: the position axis moves by a
  // fiftieth of its span; the wait before the next step, in milliseconds,
  // falls from 10 towards 1. -1 when the first or last slot is reached.
  double ScrollStep();
  // The button was let go: the view settles on a whole slot and the
  // buttons show as normal again.
  void OnScrollButtonUp();
  bool IsScrolling() const { return scrolling_ != 0; }

  // ---- Pictures ----
  // The chart in print mode into `area`, without the scroll buttons.
  void PaintGraph(ChartCanvas& canvas, const CanvasRect& area);
  // The picture that prints and copies: the graph in the body's left two
  // thirds and the statistics in its right third (the graph alone takes
  // the body without them), framed.
  void RenderGraphAndStatistics(ChartCanvas& canvas, const CanvasRect& body, bool withStatistics);
  // The plan's page setup for the tornado graph, by which the pictures of
  // the graph with its statistics and the printouts are laid out; one of
  // the window's own when the plan keeps none.
  CPageSetup& PageSetup();

  // ---- Entry points for other parts of the program ----
  // Tornado types: 0 schedule sensitivity index, 1 cruciality, 2 duration
  // sensitivity, 3 criticality, 4 cost sensitivity, 5 and 6 the risk
  // duration and cost sensitivities; anything else is 2.
  int SetTornadoType(int type, bool refresh);
  int GetTornadoType() const;
  // Task kinds: 0 normal, 1 summary, 2 milestone, 3 monitor, 4 hammock,
  // 5 risk summary, 6 risk impact, 7 base task. 0 when refused.
  int SetShowTaskType(int taskType, bool show);
  int GetShowTaskType(int taskType) const;

  // The tab names, by tab.
  static std::string TabName(int tab);

 private:
  bool CheckResults();
  void ReadSettings();
  bool AskYesNo(unsigned int text);
  // The bar list (Refresh's first step).
  void GatherBars();
  void GatherTaskCandidates(std::vector<TornadoCandidate>& passing, const TornadoFilter& filter);
  void GatherRiskCandidates(std::vector<TornadoCandidate>& passing, const TornadoFilter& filter);
  // Whether the task kind switches of the tab let the task take part.
  bool IsTaskKindShown(const CTask& task, int riskTaskTypeField) const;
  double TaskValue(const CTask& task, int fieldId) const;
  std::string BarLabel(const CTask& task, int riskIdField) const;
  TornadoFilter Filter() const;
  bool IsRiskBar(const CTask& task, int riskTaskTypeField) const;
  const CTornadoTabSettings& Tab() const;

  // Chart.
  void SetUpChart();
  void UpdateHeading();
  void AddBarChannel(std::string_view name, int colourKey);
  void SetPositionAxisRange();
  void ScaleValueAxis();
  void UpdateValueLabels();
  void CreateScrollButtons();
  void PlaceScrollButtons();
  void LimitBarThickness(const PlotLayout& layout);
  double BarEnd(double value) const;
  PlotLayout Layout() const;
  // Key of the active tab record for an automation task kind; -1 unknown.
  static int TaskTypeKey(int taskType);
  void AddDefinitionRows();
  void AddAnalysisRows();
  void AddCalculationRows();
  void AddDisplayRows();
  LOGFONT LabelFont(bool summary) const;

  ITornadoPlan& plan_;
  const TextMeasurer& measurer_;
  ITornadoHost* host_ = nullptr;
  std::unique_ptr<TornadoSettings> settings_;
  PlotModel plot_;
  CanvasRect plotBounds_{0, 0, 800, 500};
  std::vector<TornadoBar> bars_;
  std::vector<TornadoCandidate> candidates_;
  std::vector<bool> riskBars_;
  double total_ = 0;
  int shownBars_ = 0;
  double maxValue_ = 0;
  double minValue_ = 0;
  bool sensitivityValid_ = true;
  std::string heading_;
  TornadoTexts texts_;
  // Bar index of every point of the two bar channels, by channel.
  std::array<std::vector<int>, 2> barOfPoint_;
  std::string chosenTaskId_;
  bool goToTaskOffered_ = false;
  double gridShare_ = 0.3;
  // Scrolling: +1 up, -1 down, 0 not; the position reached and the wait.
  int scrolling_ = 0;
  double scrollPosition_ = 0;
  double scrollDelay_ = 10;
  void SetAnnotationVisible(int button, bool visible);
  CGridRiskStat grid_;
  std::unique_ptr<CPageSetup> ownPageSetup_;
  int statisticsWidth_ = 300;
  int labelFontSize_ = 10;
  std::array<int, 4> scrollButtons_{-1, -1, -1, -1};
  std::array<int, 4> pictures_{-1, -1, -1, -1};
  bool failed_ = false;
  bool builtFromRegister_ = false;
  bool initialising_ = true;
  bool ignoreTabChange_ = false;
};

}  // namespace quel
