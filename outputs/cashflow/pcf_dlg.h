#pragma once
// The probabilistic cash-flow window's model: the data checks when it is
// made, the recalculation that turns the collected data into statistics,
// series and the table, the resource/filter and series trees, the display
// period and the stored settings. The Qt window in ui/ shows it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "document/cashflow/cash_flow_periods.h"
#include "document/cashflow/pcf_data.h"
#include "outputs/cashflow/pcf_chart.h"
#include "outputs/cashflow/pcf_check_tree.h"
#include "outputs/cashflow/pcf_graph_settings.h"
#include "outputs/cashflow/pcf_series.h"
#include "outputs/cashflow/pcf_statistics.h"
#include "outputs/cashflow/pcf_table.h"

namespace quel {

class CPageSetup;
class ChartCanvas;
class IPcfPlan;
class TextMeasurer;
enum class PromptButtons;
enum class PromptResult;

// The statistics tables by collection and display period.
enum PcfStatTable : int { kPcfPerCollection, kPcfCumCollection, kPcfPerDisplay, kPcfCumDisplay };

// One filter of the data with the resources collected for it.
struct PcfFilterGroup {
  std::string description;
  std::vector<int> combinations;  // into Combinations()
};

// Asks the planner through the plan's prompt under the window's caption.
PromptResult AskPcf(IPcfPlan& plan, const std::string& text, PromptButtons buttons);

// What a display-period choice did.
enum class PcfPeriodChange { Ignored, Recalculated, Refused, Failed };

// What the close box did: closed without storing, closed after storing,
// or the window stays open.
enum class PcfClose { Discarded, Stored, Stay };

class CPCFDlg {
 public:
  // Loads the settings and examines the data file, asking when it is stale
  // or missing.
  explicit CPCFDlg(IPcfPlan& plan);
  ~CPCFDlg();
  CPCFDlg(const CPCFDlg&) = delete;
  CPCFDlg& operator=(const CPCFDlg&) = delete;

  // The planner chose to close (a stale file answered No, a missing file
  // answered Cancel).
  bool CloseAtOnce() const { return closeAtOnce_; }
  bool HasProbabilisticData() const { return probabilistic_; }

  // Fills the trees and recalculates; false: the window is not shown.
  bool Initialise();
  // Recalculates with the percentile box's text; false after a message.
  bool Recalculate(const std::string& percentileText);
  bool Recalculate() { return Recalculate(settings_.GetValue(kPcfPercentiles)); }

  CPCFSettings& Settings() { return settings_; }
  const std::vector<int>& Percentiles() const { return percentiles_; }
  int IterationCount() const { return iterations_; }
  int CollectionPeriod() const { return collectionPeriod_; }
  int DataPeriods() const { return dataPeriods_; }
  int DataDisplayPeriods() const { return dataDisplayPeriods_; }
  const PcfPeriodTables& PeriodTables() const { return tables_; }
  const PcfSeriesSet& Series() const { return series_; }
  const PcfSeriesDisplay& DisplaySeries(int s) const { return display_[static_cast<std::size_t>(s)]; }
  const PcfStatistics& Statistics(int table) const { return stats_[static_cast<std::size_t>(table)]; }
  const PcfTable& Table() const { return table_; }
  // The chart of the last recalculation.
  PcfChart& Chart() { return chart_; }
  const std::vector<int>& FinishDates() const { return finishes_; }
  // The sorted finish of percentile p (never reversed).
  int PercentileFinish(int percentile) const;
  double DiscountRatePercent() const { return discountRate_; }
  int DiscountPeriod() const { return discountPeriod_; }

  // ---- Resource/filter tree ----
  const std::vector<CashFlowCombination>& Combinations() const { return combinations_; }
  const std::vector<PcfFilterGroup>& FilterGroups() const { return groups_; }
  std::string CombinationText(int combination) const;
  int SelectedCombination() const { return selected_; }
  // Selects a combination; recalculates unless it was already selected.
  // True when it recalculated.
  bool OnResourceFilterSelected(int combination);

  // ---- Series tree ----
  PcfCheckTree& SeriesTree() { return seriesTree_; }
  // Stores a leaf's switch after its state changed (ignored while busy).
  void OnSeriesCheckChanged(int item);

  // ---- Display period ----
  PcfPeriodChange OnDisplayPeriodChanged(int periodType);
  int DisplayPeriod() const { return settings_.GetInt(kPcfDisplayPeriod); }
  // The display-period list (custom periods offered) and the position of
  // the given type in it.
  std::vector<PeriodChoice> PeriodChoices(int selectedType, int& selected);

  // ---- Option commands ----
  // The axis range dialog's start and finish (plan dates, -1 replaced by
  // the first and last period boundary) and switches.
  struct AxisRange {
    bool customStart = false;
    bool customFinish = false;
    double start = 0.0;
    double finish = 0.0;
  };
  AxisRange GetAxisRange() const;
  // Stores what the dialog's OK gave and redraws the chart.
  void OnAxisRange(const AxisRange& range);
  // The format graph dialog returned (true: OK with the box's state):
  // stores the order on OK and recalculates either way.
  void OnFormatGraph(bool ok, bool showInReverse);
  // The per-period channels a difference can be taken of, and the two
  // now chosen.
  std::vector<std::string> DifferenceChoices() const;
  void OnDifferenceSettings(const std::string& first, const std::string& second);
  // The chart's look changed in its editor (kept with the plan on OK).
  void OnPlotLookChanged() { lookChanged_ = true; }
  void OnHelpTopic();
  // After the analysis settings changed: a new analysis collecting by the
  // plan's period, then the data read afresh. False when the analysis did
  // not complete (the window shows what the data file holds then).
  bool OnNewAnalysis();
  // Plan dates as the planner reads and types them.
  std::string FormatDate(int date) const;
  int ParseDate(std::string_view text) const;

  // ---- Discount settings ----
  // What the discount dialog starts with: the period, the rate in percent
  // as the plan writes it and the start date.
  struct DiscountTexts {
    int period = 0;
    std::string rate;
    std::string from;
  };
  DiscountTexts GetDiscountTexts() const;
  // Whether a discount period can be formed from the periods the plan's
  // analysis collects by (the display periods' rule).
  bool IsDiscountPeriodAccepted(int period) const;
  std::string DiscountRefusalText(int period) const;
  // The planner agreed to collect by the period: the plan keeps it as its
  // collection period even when the analysis stops early; the window reads
  // the data afresh. False when the analysis did not complete.
  bool CollectByDiscountPeriod(int period);
  // The dialog's OK: takes the period, the rate and the start (a date the
  // plan cannot read leaves the start as it was; it is cut to a whole day),
  // recalculates. False, with nothing changed, for a rate that is no number.
  bool OnDiscountSettings(int period, std::string_view rateText, std::string_view fromText);
  int DiscountStart() const { return discountStart_; }
  // The dialog's OK check: true when the rate is a number and the period
  // is accepted. A rate that is no number is told; a refused period asks
  // whether to collect by it, and Yes runs the analysis so collecting
  // (the dialog stays open either way).
  bool ConfirmDiscountSettings(int period, std::string_view rateText);

  // ---- Exports ----
  // The text "C&opy data" puts on the clipboard.
  std::string CopyDataText() const;
  const PcfEarnedValue& EarnedValue() const { return series_.ev; }
  IPcfPlan& Plan() const { return plan_; }
  // How many days the estimated finish lies after the planned one.
  double ScheduleSlippageDays() const;

  // ---- Printing ----
  // The plan's page setup of the window (the window's own without one).
  CPageSetup& PageSetup();
  // The printed page's picture: the chart laid out over `body` (canvas
  // units) inside a frame 2 units wide.
  void RenderPrintPage(ChartCanvas& canvas, const CanvasRect& body, const TextMeasurer& measurer) const;
  // The chart alone over `area`, as it prints (the copied picture).
  void PaintChart(ChartCanvas& canvas, const CanvasRect& area, const TextMeasurer& measurer) const;

  // ---- Closing ----
  bool NeedsSaveQuestion() const { return settings_.m_bChanged != 0 || lookChanged_; }
  // Stores the settings in the plan, in the default file when asked, and
  // the discounting back into the plan. False, after telling the planner
  // why, when the default file could not be written (the plan text is
  // stored anyway).
  bool OnOK(bool useAsDefault);
  // The close box: after a change asks whether to save (Yes, No, Cancel);
  // Yes stores as OnOK does.
  PcfClose OnClose(bool useAsDefault);

 private:
  void CheckDataFile();
  int UnitsPerDay() const;
  void FillResourceFilterTree();
  void DiscountSeries(std::vector<double>& perPeriod) const;
  void DiscountIterations();
  bool RecalculateSteps();
  void FillTable();
  void BuildChart();

  IPcfPlan& plan_;
  CPCFSettings settings_;
  bool probabilistic_ = true;
  bool closeAtOnce_ = false;
  bool busy_ = false;
  double discountRate_ = 0.0;
  int discountPeriod_ = 0;
  int discountStart_ = 0;
  bool discountFirst_ = false;
  std::vector<std::string> seriesNames_;
  std::vector<int> percentiles_;

  std::vector<CashFlowCombination> combinations_;
  std::vector<PcfFilterGroup> groups_;
  int selected_ = -1;

  int collectionPeriod_ = 0;
  int start_ = 0;
  int iterations_ = 0;
  int dataPeriods_ = 0;
  int dataDisplayPeriods_ = 0;
  std::vector<double> values_;
  std::vector<int> finishes_;
  PcfPeriodTables tables_;
  PcfSeriesSet series_;
  std::array<PcfSeriesDisplay, kPcfSeriesCount> display_;
  std::array<PcfStatistics, 4> stats_;
  PcfTable table_;
  PcfCheckTree seriesTree_;
  PcfChart chart_;
  bool lookChanged_ = false;
  std::unique_ptr<CPageSetup> ownPageSetup_;
};

}  // namespace quel
