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
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/colour_ref.h"
#include "outputs/distribution_analyzer/distr_analyzer_settings.h"
#include "platform/plot/plot_model.h"
#include "platform/xml/xml_document_wrapper.h"

namespace quel {

class CRiskFile;
class CXmlNodeWrapper;
class IPrompt;
class IRiskResultsPlan;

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
  std::string GetColumnCellText(int statistic, const DistributionEntry& entry) const;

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
  std::string dateFormat_ = "%d/%m/%y";
  std::string currency_;
  bool currencyPrefix_ = false;
  bool rememberData_ = false;
  bool rememberDataChanged_ = false;
  bool rebuilding_ = false;
  std::array<std::uint8_t, 20> fingerprint_{};
};

}  // namespace quel
