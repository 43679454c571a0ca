#pragma once
// CDistrAnalyzerDlg: the engine half of the "Distribution Analyzer" window.
// It works on its own copy of the analyzer data document: it lists the
// kept distributions (each rebuilt into a results reader), gives them
// colours, builds one tab per result type present plus "All", draws the
// cumulative curve and histogram of each distribution of the active tab on
// the plot and fills the grid. Open, Save, Save As, Clear Report, Remove
// Distribution and OK act on that copy; only OK (or Yes to the close
// question) writes the data file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/colour_ref.h"
#include "outputs/common/highlighter_collection.h"
#include "outputs/distribution_analyzer/analyzer_properties.h"
#include "outputs/distribution_analyzer/distr_analyzer_settings.h"
#include "platform/drawing/canvas_types.h"
#include "platform/drawing/text_measurer.h"
#include "platform/plot/plot_model.h"
#include "platform/xml/xml_document_wrapper.h"

namespace quel {

struct AnalyzerImportChoice;
class ChartCanvas;
class CRiskFile;
class CXmlNodeWrapper;
class IProgressWindow;
class IPrompt;
class IRiskResultsPlan;
struct PlotLayout;

// Value kinds: each has its own horizontal axis.
inline constexpr int kAnalyzerKindDate = 0;
inline constexpr int kAnalyzerKindDuration = 1;
inline constexpr int kAnalyzerKindMoney = 2;
inline constexpr int kAnalyzerKindIrr = 3;
inline constexpr int kAnalyzerKindResources = 4;

inline constexpr std::string_view kAnalyzerCumulativeAxis = "y0";
inline constexpr std::string_view kAnalyzerHistogramAxis = "y1";

struct DistributionEntry {
  int curveChannel = -1;
  int barsChannel = -1;
  int traceChannel = -1;
  std::string objectId;
  int kind = -1;  // -1: a type that is never drawn
  int axis = -1;
  std::unique_ptr<CRiskFile> results;
  std::string type;
  std::string name;
  ColourRef colour = 0;
  bool visible = true;
  int lineStyle = 0;
};

// One grid row per drawn distribution of the active tab, then the row of
// highlighter switches; cell 0 is the row's title, cell 1 the Show box.
struct AnalyzerGridRow {
  int entry = -1;  // -1 for the last row
  std::vector<std::string> cells;
  ColourRef background = 0xFFFFFF;
  bool whiteText = false;
  bool shown = false;
  // The last row: grid column and state of each highlighter switch.
  std::vector<std::pair<std::size_t, bool>> switches;
};

struct AnalyzerGrid {
  std::vector<std::string> headers;
  std::vector<AnalyzerGridRow> rows;
};

// The fixed order of the type tabs.
inline constexpr std::array<std::string_view, 8> kAnalyzerTypeOrder = {
    "Finish Date", "Start Date", "Duration", "Float", "Cost", "NPV", "IRR", "Resources"};

class CDistrAnalyzerDlg {
 public:
  // `plan` (may be null) formats values; `dataFile` is the per-user data
  // file, loaded now (missing or broken: an empty document).
  CDistrAnalyzerDlg(IRiskResultsPlan* plan, std::filesystem::path dataFile, bool rememberData);
  ~CDistrAnalyzerDlg();
  CDistrAnalyzerDlg(const CDistrAnalyzerDlg&) = delete;
  CDistrAnalyzerDlg& operator=(const CDistrAnalyzerDlg&) = delete;

  // List, tabs, chart and grid, then the display state and properties
  // stored and the fingerprint taken that the close question compares.
  void Initialise();

  // ---- The list ------------------------------------------------------------
  void LoadDistributionList();
  const std::vector<DistributionEntry>& Entries() const { return entries_; }
  static int KindOfType(std::string_view type);
  static std::string GetDistributionDisplayName(const CXmlNodeWrapper& distribution);

  // ---- Tabs ------------------------------------------------------------------
  // Types present in the fixed order, then "All".
  void RebuildTabs();
  const std::vector<std::string>& Tabs() const { return tabs_; }
  int ActiveTab() const { return settings_.selectedTab; }
  const std::string& GetActiveTabLabel() const;
  void OnActiveTabChanged(int tab);
  bool IsShownOnActiveTab(std::size_t entry) const;

  // ---- Chart -----------------------------------------------------------------
  void RebuildChart();
  void ApplyVisibility();
  void ScaleAxes();
  void UpdateLegend();
  PlotModel& Plot() { return plot_; }
  const PlotModel& Plot() const { return plot_; }
  // Tick texts: vertical axes in percent, horizontal ones by value kind.
  void OnAxisLabel(std::size_t axis, bool horizontal, double value, std::string& text) const;
  std::string FormatKindValue(double value, int kind, bool asDifference) const;
  const std::vector<int>& HorizontalAxisKinds() const { return axisKinds_; }

  // ---- Grid ------------------------------------------------------------------
  void FillGrid();
  const AnalyzerGrid& Grid() const { return grid_; }
  // The Show box of a distribution's grid row.
  void OnDistributionShownChanged(std::size_t entry, bool shown);
  // The texts of one column (a statistic or a highlighter) for a
  // distribution, and of a highlighter column's header.
  std::string GetColumnCellText(const DistrAnalyzerColumn& column, const DistributionEntry& entry) const;
  std::string GetStatisticCellText(int statistic, const DistributionEntry& entry) const;
  std::string GetHighlighterCellText(const CHighlighter& highlighter, const DistributionEntry& entry) const;
  std::string GetHighlighterColumnHeader(const CHighlighter& highlighter) const;
  // The highlighter of a grid column; null for a statistic column or one
  // whose highlighter is gone.
  const CHighlighter* ColumnHighlighter(std::size_t gridColumn) const;
  // The highlighter switch of the grid's last row.
  void OnHighlighterShownChanged(std::string_view highlighterId, bool shown);

  // ---- Highlighters and annotations on the chart -------------------------------
  // The plot's size in pixels and how its texts are measured, for the
  // arrow heads, offsets and bands drawn in pixels.
  void SetPlotBounds(int width, int height);
  void SetMeasurer(const TextMeasurer& measurer) { measurer_ = &measurer; }
  void RedrawHighlighters();
  void DrawHighlighter(CHighlighter& highlighter);
  // A left click on the cumulative axis at `value` (its axis units) moves
  // the dynamic arrow there, to the nearest 5 %, or hides or shows it when
  // it is already there. False when nothing changed.
  bool OnChartAxisClick(std::size_t axis, bool leftButton, double value);
  // The value at cumulative probability p (held to 0..1) of the entry's
  // distribution; dates and durations interpolate.
  double GetPercentileValue(const DistributionEntry& entry, double probability) const;
  // A grey line between two points on the channel's axes with an arrow
  // head 15 pixels long and 10 wide at each end.
  void AddDimensionLine(double x1, double y1, double x2, double y2, const std::string& channel);
  // The user's annotations of the active tab: taken back from the chart
  // (where they may have been dragged) and put on it.
  void SyncAnnotationPositions();
  void AddTabAnnotations();
  // Adds an annotation with the text at the middle of the plot on the
  // active tab; its index in Annotations().
  std::size_t AddAnnotation(const std::string& text);
  // The record of a chart annotation (by its name); -1 when none.
  int AnnotationOfChartObject(std::size_t chartAnnotation) const;
  void EditAnnotation(std::size_t annotation, const std::string& text);
  // Removes the record by moving the last one into its place.
  void RemoveAnnotation(std::size_t annotation);
  const std::vector<DistrAnalyzerAnnotation>& Annotations() const { return annotations_; }

  // ---- Properties --------------------------------------------------------------
  CHighlighterCollection& Highlighters() { return highlighters_; }
  std::vector<DistrAnalyzerColumn>& Columns() { return columns_; }
  // Settings with their defaults; widths, columns, highlighters and
  // annotations stay.
  void ResetFormatting();
  // The display fields of the distributions, as the properties dialog
  // edits them.
  void SetDisplayFields(std::size_t entry, const std::string& name, ColourRef colour, int lineStyle);

  // ---- Copies ------------------------------------------------------------------
  // Tab-separated: a header of channel titles, then the values at 0 %, 5 %
  // ... 100 %; CR LF between lines.
  std::string PercentilesText() const;
  // The grid without its last row and its Show column.
  std::string TableDataText() const;

  // ---- Printing ------------------------------------------------------------------
  // The chart for a printed page: the plot in print mode filling `area`,
  // framed by a black line 2 units wide.
  void RenderForPrint(ChartCanvas& canvas, const CanvasRect& area);

  // ---- Import --------------------------------------------------------------------
  // Adds one distribution of a plan's results (type 1-5 a task's by ID, 6
  // IRR, 7 NPV) to the working document; false when the plan has no such
  // result. The list is not rebuilt (the caller does, once).
  bool ImportDistribution(IRiskResultsPlan& plan, int type, std::string_view taskId);
  // After imports: the display state kept and the list and chart again.
  void ReloadAfterImport();
  // Imports every distribution of the choice, a result the plan lacks
  // skipped without a word, the progress shown in `progress` (may be
  // null); then the list and chart again. The number added.
  int ImportData(const AnalyzerImportChoice& choice, IProgressWindow* progress);
  // The window opened without data while a plan is active: the host asks
  // whether to import.
  bool WantsNoDataPrompt() const { return noDataPrompt_; }
  void ClearNoDataPrompt() { noDataPrompt_ = false; }

  // ---- Commands --------------------------------------------------------------
  void RemoveDistribution(std::size_t entry);
  void ClearReport();
  // Reads the file into a separate document and takes it only when it
  // parses; false (everything kept) otherwise.
  bool Open(const std::filesystem::path& path);
  // Save to the last Save As path; false when there is none yet (the
  // window then runs Save As).
  bool Save();
  bool SaveAs(const std::filesystem::path& path);
  const std::filesystem::path& AnalyzerFilePath() const { return analyzerFile_; }
  // Stores the display state and properties and writes the data file.
  bool SaveToDataFile();
  void SetRememberData(bool remember);
  bool RememberData() const { return rememberData_; }
  // Whether closing should ask: the stored document differs from the
  // one at opening, or the remember box was clicked.
  bool HasChanges();

  // The close box: without a change the window closes; otherwise question
  // 2213 decides (Yes: save as OK does, Cancel: stay open).
  enum class CloseAnswer { close, saveAndClose, stay };
  CloseAnswer QueryClose(IPrompt& prompt);

  void StoreDisplayStateInData();
  void StorePropertiesInData();
  // The SHA-1 digest of the document's text.
  std::array<std::uint8_t, 20> GetDataFingerprint() const;

  CXmlDocumentWrapper& Data() { return data_; }
  CDistrAnalyzerSettings& Settings() { return settings_; }

 private:
  void LoadProperties();
  void WritePropertiesElement(CXmlNodeWrapper& properties);
  void KeepHighlighterTabFlags();
  void ApplyHighlighterTabFlags();
  // The plot laid out in its bounds, for sizes in pixels.
  PlotLayout DrawingLayout() const;
  std::string DrawnChannel(const DistributionEntry& entry) const;
  void AddLine(double x1, double y1, double x2, double y2, const std::string& channel, ColourRef colour, int width);
  void AddPolygon(const std::vector<std::pair<double, double>>& points, const std::string& channel, ColourRef colour);
  std::size_t AddTextAnnotation(double x, double y, PlotReference reference, const std::string& text,
                                const std::string& channel);
  double HighlighterValue(const DistributionEntry& entry, int which, double percentile) const;
  void BuildHistogramBars();
  void AddCurvePoints(const DistributionEntry& entry, PlotChannel& curve, PlotChannel& trace) const;
  int IterationBase(const DistributionEntry& entry) const;
  int EnsureAxis(int kind);

  IRiskResultsPlan* plan_;
  std::filesystem::path dataFile_;
  std::filesystem::path analyzerFile_;
  CXmlDocumentWrapper data_;
  std::vector<DistributionEntry> entries_;
  std::vector<std::string> tabs_;
  std::vector<int> axisKinds_;
  PlotModel plot_;
  AnalyzerGrid grid_;
  CDistrAnalyzerSettings settings_;
  CHighlighterCollection highlighters_;
  std::vector<DistrAnalyzerColumn> columns_;
  std::vector<DistrAnalyzerAnnotation> annotations_;
  // Per highlighter id, its flag on each tab label it was seen on: the
  // flags follow their tabs when the tabs are made again from other types.
  std::map<std::string, std::map<std::string, int>> tabFlags_;
  std::filesystem::path customProperties_;
  FixedTextMeasurer fallbackMeasurer_;
  const TextMeasurer* measurer_ = &fallbackMeasurer_;
  CanvasRect plotBounds_{0, 0, 800, 500};
  bool noDataPrompt_ = false;
  std::string dateFormat_ = "%d/%m/%y";
  std::string currency_;
  bool currencyPrefix_ = false;
  bool rememberData_ = false;
  bool rememberDataChanged_ = false;
  bool rebuilding_ = false;
  std::array<std::uint8_t, 20> fingerprint_{};
};

}  // namespace quel
