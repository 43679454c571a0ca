/*
 * Runs the cash-flow window: it loads the settings, reads the simulated iterations of the chosen
 * resource and filter, and turns them with the plan's own series into a table and a chart. User
 * actions mostly store their choice in settings_ or a discount member and then call Recalculate,
 * which rebuilds everything from the results file; axis, visibility and difference changes touch
 * the chart alone. When there are no usable results the window falls back to the plan's series by
 * setting probabilistic_ to false. The constructor may decide that the window should close, which
 * Initialise reports, so Initialise comes first after construction. Changes reach the plan only
 * through OnOK.
 */
#include "outputs/cashflow/pcf_dlg.h"

#include <algorithm>
#include <cmath>

#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/cashflow/discounting.h"
#include "document/cashflow/period_types.h"
#include "document/cashflow/plan_cash_flow.h"
#include "document/string_ids.h"
#include "document/print/page_setup.h"
#include "outputs/cashflow/pcf_plan.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/plot/plot_layout.h"
#include "platform/plot/plot_painter.h"
#include "platform/plot/plot_look.h"
#include "outputs/string_ids.h"

namespace quel {

// A message with only an OK button is a warning, anything else a question. The default answer must
// be one of the buttons shown, so OK with Cancel defaults to Ok and the Yes/No forms to Yes.
PromptResult AskPcf(IPcfPlan& plan, const std::string& text, PromptButtons buttons) {
  PromptRequest request;
  request.text = text;
  request.caption = LoadResString(kStrPcfTitle);
  request.buttons = buttons;
  request.icon = buttons == PromptButtons::Ok ? PromptIcon::Warning : PromptIcon::Question;
  request.defaultResult =
      buttons == PromptButtons::YesNo || buttons == PromptButtons::YesNoCancel ? PromptResult::Yes : PromptResult::Ok;
  return plan.Prompt().Ask(request).result;
}

namespace {

// Sets the flag for the life of the object.
class PcfBusy {
 public:
  // The destructor clears the flag rather than restoring its earlier value, so two of these must
  // not be nested on one flag. Copying is forbidden because the copy's end would clear the flag
  // too early.
  explicit PcfBusy(bool& flag) : flag_(flag) { flag_ = true; }
  ~PcfBusy() { flag_ = false; }
  PcfBusy(const PcfBusy&) = delete;
  PcfBusy& operator=(const PcfBusy&) = delete;

 private:
  bool& flag_;
};

// Switches that are turned off when the window has no iterations to draw from.
constexpr int kPcfSwitchesOffWithoutData[] = {kPcfCumProbPercentiles, kPcfCumProbMean, kPcfPPProbPercentiles,
                                              kPcfPPProbMean, kPcfScatter, kPcfAnnDetCostFinish,
                                              kPcfAnnPercentileDates};

}  // namespace

CPCFDlg::CPCFDlg(IPcfPlan& plan)
    : plan_(plan), settings_(LoadPcfSettings(plan.StoredSettings(), plan.DefaultSettingsFile())) {
  discountStart_ = plan_.DiscountStartDate();
  discountPeriod_ = plan_.DiscountPeriod();
  // The plan holds the rate as a fraction and the window holds it in percent: 0.05 becomes 5. OnOK
  // and DiscountSeries divide by 100 again.
  discountRate_ = plan_.DiscountRate() * 100.0;
  discountFirst_ = plan_.DiscountFirstPeriod();
  // Needs the string ids from kStrPcfScheduled to kStrPcfEstimated to be consecutive and in series
  // order, because the table takes the names by position.
  for (unsigned int id = kStrPcfScheduled; id <= kStrPcfEstimated; ++id) seriesNames_.push_back(LoadResString(id));
  plan_.CashFlow().CachePeriodReference(discountStart_);
  // A look text the plot cannot read leaves its default look.
  std::string error;
  const std::string look = plan_.StoredPlotLook();
  if (!look.empty()) LoadPlotLook(look, chart_.Plot().Look(), error);
  CheckDataFile();
}

CPCFDlg::~CPCFDlg() = default;

// Current data needs no question. If the plan has changed since, Yes shows the old data and any
// other answer closes the window. In the remaining states OK goes on with the plan's series alone
// and Cancel closes. Closing is only noted in closeAtOnce_, since this runs inside the
// constructor.
void CPCFDlg::CheckDataFile() {
  CPCFData data(plan_.CashFlow(), plan_.ResultsFile());
  const int state = data.CheckFile();
  if (state == kPcfFileCurrent) return;
  if (state == kPcfFilePlanChanged) {
    const std::string text = LoadResString(kStrPlanChangedSincePcf) + LoadResString(kStrPcfShowAnyway);
    if (AskPcf(plan_, text, PromptButtons::YesNo) != PromptResult::Yes) {
      probabilistic_ = false;
      closeAtOnce_ = true;
    }
    return;
  }
  if (AskPcf(plan_, LoadResString(kStrPcfNoData), PromptButtons::OkCancel) == PromptResult::Ok) {
    probabilistic_ = false;
  } else {
    closeAtOnce_ = true;
  }
}

// The order matters: Recalculate needs the selected combination, and it may sync the series tree,
// which must have been filled by then.
bool CPCFDlg::Initialise() {
  if (closeAtOnce_) return false;
  FillResourceFilterTree();
  seriesTree_ = FillSeriesTree(settings_);
  return Recalculate();
}

// Reads the combinations in the results file, groups them by filter description and picks the one
// the settings name. A combination without a filter goes under the empty description: resource A
// without filter, A with filter F and B without filter give the groups "" with 0 and 2, and F with
// 1. The choice is written back to the settings, because later steps take the resource from there.
void CPCFDlg::FillResourceFilterTree() {
  combinations_.clear();
  groups_.clear();
  selected_ = -1;
  if (probabilistic_) {
    CPCFData data(plan_.CashFlow(), plan_.ResultsFile());
    // A failed read may have filled part of the list, so whatever it left is dropped.
    if (!data.ReadContents(combinations_)) combinations_.clear();
  }
  if (combinations_.empty()) {
    probabilistic_ = false;
    settings_.SetValue(kPcfSelectedResource, plan_.ResourceId(plan_.DefaultCashFlowResource()), false);
    return;
  }
  const std::string wantedResource = settings_.GetValue(kPcfSelectedResource);
  const std::string wantedFilter = settings_.GetValue(kPcfSelectedFilter);
  for (std::size_t c = 0; c < combinations_.size(); ++c) {
    const std::string description = combinations_[c].filter ? combinations_[c].filter->GetDescription() : std::string();
    auto group = std::find_if(groups_.begin(), groups_.end(),
                              [&](const PcfFilterGroup& g) { return g.description == description; });
    if (group == groups_.end()) {
      groups_.push_back({description, {}});
      // push_back may move the groups, so the iterator is taken afresh.
      group = groups_.end() - 1;
    }
    group->combinations.push_back(static_cast<int>(c));
    if (selected_ < 0 && description == wantedFilter && plan_.ResourceId(combinations_[c].resource) == wantedResource)
      selected_ = static_cast<int>(c);
  }
  // The stored choice is not in this file, so the first combination is taken. The groups cannot be
  // empty here, as there is at least one combination.
  if (selected_ < 0) selected_ = groups_.front().combinations.front();
  const CashFlowCombination& chosen = combinations_[static_cast<std::size_t>(selected_)];
  settings_.SetValue(kPcfSelectedFilter, chosen.filter ? chosen.filter->GetDescription() : std::string(), false);
  settings_.SetValue(kPcfSelectedResource, plan_.ResourceId(chosen.resource), false);
}

std::string CPCFDlg::CombinationText(int combination) const {
  return plan_.ResourceText(combinations_[static_cast<std::size_t>(combination)].resource);
}

bool CPCFDlg::OnResourceFilterSelected(int combination) {
  // Choosing the current combination again is not a change and saves a full recalculation. The
  // range check keeps a stray number from indexing past the list.
  if (combination == selected_ || combination < 0 || combination >= static_cast<int>(combinations_.size()))
    return false;
  selected_ = combination;
  const CashFlowCombination& chosen = combinations_[static_cast<std::size_t>(combination)];
  settings_.SetValue(kPcfSelectedResource, plan_.ResourceId(chosen.resource), false);
  settings_.SetValue(kPcfSelectedFilter, chosen.filter ? chosen.filter->GetDescription() : std::string(), false);
  Recalculate();
  return true;
}

// Expects the tree to hold the item's new state already, as it does after Click. Groups have no
// switch and are passed over. Only visibility changes, as the chart already holds the channels.
void CPCFDlg::OnSeriesCheckChanged(int item) {
  if (busy_ || item < 0 || item >= static_cast<int>(seriesTree_.Nodes().size())) return;
  const PcfCheckTree::Node& node = seriesTree_.At(item);
  if (node.key < 0) return;
  if (node.state == kPcfChecked || node.state == kPcfUnchecked)
    settings_.SetBool(node.key, node.state == kPcfChecked, false);
  chart_.RefreshVisibility(settings_);
}

// The new period is stored first because Recalculate reads it from the settings; the previous one
// is kept so that it can be put back. A period that does not fit the collected data needs a new
// run collecting by it, and without a Yes to that the old setting returns with the chart and table
// untouched.
PcfPeriodChange CPCFDlg::OnDisplayPeriodChanged(int periodType) {
  if (busy_) return PcfPeriodChange::Ignored;
  const std::string previous = settings_.GetValue(kPcfDisplayPeriod);
  settings_.SetInt(kPcfDisplayPeriod, periodType, false);
  if (IsPeriodCompatible(collectionPeriod_, periodType))
    return Recalculate() ? PcfPeriodChange::Recalculated : PcfPeriodChange::Failed;
  const std::string text = Format(LoadResString(kStrPcfPeriodIncompatible), GetPeriodTypeName(periodType),
                                  GetPeriodTypeName(plan_.CollectionPeriod()), GetPeriodTypeName(periodType));
  if (AskPcf(plan_, text, PromptButtons::YesNo) != PromptResult::Yes) {
    settings_.LoadValue(kPcfDisplayPeriod, previous);
    return PcfPeriodChange::Refused;
  }
  if (plan_.RunRiskAnalysisCollectingBy(periodType)) {
    collectionPeriod_ = plan_.CollectionPeriod();
    return Recalculate() ? PcfPeriodChange::Recalculated : PcfPeriodChange::Failed;
  }
  // A run stopped part way may have replaced the data: the window shows
  // what the file holds now, by the period it had.
  settings_.LoadValue(kPcfDisplayPeriod, previous);
  Recalculate();
  return PcfPeriodChange::Refused;
}

std::vector<PeriodChoice> CPCFDlg::PeriodChoices(int selectedType, int& selected) {
  return plan_.CashFlow().FillPeriodCombo(selectedType, true, selected);
}

// Divides each value by (1 + rate) to the power k, where k is the index of the discount period in
// which the value's collection period starts. Collection periods that start in the same discount
// period thus share one factor. With a rate of 0.10 per discount period and k = 2, a value of 121
// becomes 100; with discountFirst_ set, k is 3 and it becomes about 90.9.
void CPCFDlg::DiscountSeries(std::vector<double>& perPeriod) const {
  if (discountRate_ == 0.0) return;
  const double rate = GetPeriodRate(discountPeriod_, discountRate_ / 100.0);
  const PlanCashFlow& flow = plan_.CashFlow();
  for (std::size_t i = 0; i < perPeriod.size(); ++i) {
    const int from = flow.AddPeriods(static_cast<int>(i), collectionPeriod_, start_);
    const int k = flow.GetPeriodIndex(from, discountPeriod_, false, discountStart_) + (discountFirst_ ? 1 : 0);
    perPeriod[i] /= std::pow(1.0 + rate, k);
  }
}

// Sends a series of ones through DiscountSeries, which leaves the factor of each period in it, so
// the powers are computed once per period and not once per iteration. It changes values_ in place
// and so must run only once after each reading.
void CPCFDlg::DiscountIterations() {
  if (discountRate_ == 0.0) return;
  std::vector<double> factors(static_cast<std::size_t>(dataPeriods_), 1.0);
  DiscountSeries(factors);
  const auto n = static_cast<std::size_t>(iterations_);
  for (std::size_t j = 0; j < factors.size(); ++j)
    for (std::size_t i = 0; i < n; ++i) values_[j * n + i] *= factors[j];
}

int CPCFDlg::PercentileFinish(int percentile) const {
  if (finishes_.empty()) return 0;
  // Sorts a copy: finishes_ must keep the order of the iterations, because the chart pairs each
  // finish with the total of the same iteration. Without data the result is 0.
  std::vector<int> sorted = finishes_;
  std::sort(sorted.begin(), sorted.end());
  return sorted[static_cast<std::size_t>(PercentileIndex(percentile, static_cast<int>(sorted.size())))];
}

// Stores the percentile text before the steps, which parse it from the settings. Any exception
// becomes a message and a false result. busy_ stays set while that message is open, so tree and
// period events arriving meanwhile are ignored. Members already changed by the failed steps are
// not rolled back.
bool CPCFDlg::Recalculate(const std::string& percentileText) {
  PcfBusy busy(busy_);
  settings_.SetValue(kPcfPercentiles, percentileText, false);
  try {
    return RecalculateSteps();
  } catch (...) {
    AskPcf(plan_, LoadResString(kStrPcfCalculationError), PromptButtons::Ok);
    return false;
  }
}

// Reads the iterations, builds the plan's series, fixes the period tables, takes the statistics
// and then fills the table and chart. Each step uses members set by the one before. A false result
// means that no period tables could be made, and the table and chart then stay as they were.
bool CPCFDlg::RecalculateSteps() {
  PlanCashFlow& flow = plan_.CashFlow();
  const CashFlowCombination* chosen =
      probabilistic_ && selected_ >= 0 ? &combinations_[static_cast<std::size_t>(selected_)] : nullptr;
  if (probabilistic_) {
    CPCFData data(flow, plan_.ResultsFile());
    const std::string filterName = chosen && chosen->filter ? chosen->filter->GetDescription() : std::string();
    const bool read = chosen != nullptr &&
                      data.ReadCombination(filterName, settings_.GetValue(kPcfSelectedResource), values_, finishes_);
    // A run stopped before its first collected iteration leaves nothing to
    // take statistics of: shown as no probabilistic data.
    if (!read || data.GetIterationCount() <= 0 || data.GetPeriodCount() <= 0) {
      // Clearing the flag here leads into the block below, which resets everything that belongs to
      // the iterations.
      probabilistic_ = false;
    } else {
      iterations_ = data.GetIterationCount();
      dataPeriods_ = data.GetPeriodCount();
      collectionPeriod_ = data.GetCollectionPeriod();
      start_ = data.GetStartDate() != 0 ? data.GetStartDate() : discountStart_;
      // Periods that do not fit the collected data are replaced by the collection period itself,
      // so the steps below work with periods that can be formed from it.
      if (!IsPeriodCompatible(collectionPeriod_, discountPeriod_)) discountPeriod_ = collectionPeriod_;
      if (!IsPeriodCompatible(collectionPeriod_, DisplayPeriod()))
        settings_.SetInt(kPcfDisplayPeriod, collectionPeriod_, true);
      percentiles_ = ParsePercentileList(settings_.GetValue(kPcfPercentiles));
    }
  }
  // Not an else: this also handles data that turned out to be unusable just above. The discount
  // start then serves as the origin of the periods, and days as the collection period.
  if (!probabilistic_) {
    start_ = discountStart_;
    iterations_ = 0;
    dataPeriods_ = 0;
    values_.clear();
    finishes_.clear();
    percentiles_.clear();
    collectionPeriod_ = kPeriodTypeDay;
    for (const int key : kPcfSwitchesOffWithoutData) settings_.SetBool(key, false, true);
    // The switches were changed behind the tree, so its ticks are brought back in line with them.
    SyncSeriesTree(seriesTree_, settings_);
    // Without iterations the combination's filter no longer applies, neither to the plan's series
    // nor anywhere below.
    chosen = nullptr;
  }

  PcfSeriesInput input;
  input.collectionPeriod = collectionPeriod_;
  input.start = start_;
  const std::string resourceId = settings_.GetValue(kPcfSelectedResource);
  input.resource = flow.FindResourceById(resourceId);
  if (input.resource < 0) input.resource = plan_.DefaultCashFlowResource();
  input.filter = chosen != nullptr ? chosen->filter.get() : nullptr;
  // The plan's series are discounted by the same rule as the iterations, so that curves and
  // percentiles can be compared.
  input.discount = [this](std::vector<double>& series) { DiscountSeries(series); };
  series_ = BuildPcfSeries(plan_, input);

  int count = dataPeriods_;
  int dataCount = dataPeriods_;
  for (int s = 0; s < kPcfSeriesCount; ++s) {
    const int n = static_cast<int>(series_.series[static_cast<std::size_t>(s)].perPeriod.size());
    count = std::max(count, n);
    // count covers everything shown, while dataCount leaves the estimate out, as it may run on
    // longer than the rest. With 24 collected periods, an estimate of 30 and other series of at
    // most 20, count is 30 and dataCount 24.
    if (s != kPcfEstimated) dataCount = std::max(dataCount, n);
  }
  const auto boundary = [&flow, this](int n, int type) { return flow.AddPeriods(n, type, start_); };
  if (!BuildPcfPeriodTables(count, dataCount, collectionPeriod_, DisplayPeriod(), discountPeriod_, boundary, tables_)) {
    AskPcf(plan_, LoadResString(kStrPcfNoPeriod), PromptButtons::Ok);
    return false;
  }
  for (int s = 0; s < kPcfSeriesCount; ++s) {
    const PcfSeriesValues& values = series_.series[static_cast<std::size_t>(s)];
    display_[static_cast<std::size_t>(s)] = GroupSeriesToDisplay(values.perPeriod, values.cumulative, tables_.displayOf);
  }
  // Emptied first, so that no statistics of an earlier calculation survive when there is no
  // probabilistic data.
  for (PcfStatistics& table : stats_) table = PcfStatistics{};
  dataDisplayPeriods_ = 0;
  if (probabilistic_) {
    const bool reverse = settings_.GetBool(kPcfShowPercentilesInReverse);
    DiscountIterations();
    // Keeps the discounted per-period values, because values_ is turned into running sums below
    // and the display periods have to be summed from single periods.
    std::vector<double> perPeriod = values_;
    stats_[kPcfPerCollection] = ComputePcfStatistics(values_, iterations_, dataPeriods_, percentiles_, reverse);
    AccumulateIterations(values_, iterations_, dataPeriods_);
    stats_[kPcfCumCollection] = ComputePcfStatistics(values_, iterations_, dataPeriods_, percentiles_, reverse);
    // With equal periods the statistics are the same and are copied. Otherwise each iteration is
    // summed to display periods before statistics are taken, since percentiles do not add up:
    // iterations of 10, 0 and 0, 10 both sum to 10, while their highest values per period sum to
    // 20.
    if (DisplayPeriod() == collectionPeriod_) {
      stats_[kPcfPerDisplay] = stats_[kPcfPerCollection];
      stats_[kPcfCumDisplay] = stats_[kPcfCumCollection];
      dataDisplayPeriods_ = dataPeriods_;
    } else {
      dataDisplayPeriods_ = AggregateToDisplayPeriods(perPeriod, iterations_, dataPeriods_, tables_.displayOf);
      stats_[kPcfPerDisplay] = ComputePcfStatistics(perPeriod, iterations_, dataDisplayPeriods_, percentiles_, reverse);
      AccumulateIterations(perPeriod, iterations_, dataDisplayPeriods_);
      stats_[kPcfCumDisplay] = ComputePcfStatistics(perPeriod, iterations_, dataDisplayPeriods_, percentiles_, reverse);
    }
  }
  // The table comes first, because BuildChart reads the percentile headings from it.
  FillTable();
  BuildChart();
  return true;
}

// Gathers the chart's input from the results of the last calculation and changes none of them, so
// it can be called alone when just the axis range has changed. Tables, series and statistics are
// handed over as pointers to this window's members.
void CPCFDlg::BuildChart() {
  PlanCashFlow& flow = plan_.CashFlow();
  PcfChartData data;
  data.settings = &settings_;
  data.probabilistic = probabilistic_ && !stats_[kPcfCumCollection].Empty();
  data.percentiles = percentiles_;
  const PcfTableLayout& l = table_.layout;
  for (std::size_t k = 0; k < percentiles_.size(); ++k)
    data.percentileHeadings.push_back(table_.At(l.firstDataRow - 1, l.FirstPerPeriodColumn() + static_cast<int>(k)));
  data.tables = &tables_;
  data.series = &series_;
  data.display = &display_;
  data.cumulative = &stats_[kPcfCumCollection];
  data.perDisplay = &stats_[kPcfPerDisplay];
  data.cumulativeDisplay = &stats_[kPcfCumDisplay];
  data.dataPeriods = dataPeriods_;
  data.dataDisplayPeriods = dataDisplayPeriods_;
  if (data.probabilistic) {
    data.finishes = finishes_;
    // values_ holds each iteration's running sums by now.
    const auto n = static_cast<std::size_t>(iterations_);
    // The last period's running sums are the totals, and they start at (P - 1) * n: 24 periods of
    // 1000 iterations put them at 23000, so iteration 5 has its total at 23005.
    const std::size_t last = static_cast<std::size_t>(dataPeriods_ - 1) * n;
    for (std::size_t i = 0; i < n && last + i < values_.size(); ++i) data.totals.push_back(values_[last + i]);
    for (const int p : percentiles_) data.percentileFinishes.push_back(PercentileFinish(p));
  }
  data.dataDate = plan_.DataDate();
  data.unitsPerDay = UnitsPerDay();
  data.displayPeriod = DisplayPeriod();
  const std::string resourceId = settings_.GetValue(kPcfSelectedResource);
  data.title = Format(LoadResString(kStrPcfResourceFlow), plan_.ResourceDescription(flow.FindResourceById(resourceId)));
  const CashFlowCombination* chosen =
      probabilistic_ && selected_ >= 0 ? &combinations_[static_cast<std::size_t>(selected_)] : nullptr;
  std::vector<std::string> parts;
  if (chosen != nullptr && chosen->filter) parts.push_back(Format(LoadResString(kStrFilterFormat), chosen->filter->GetDescription()));
  if (discountRate_ != 0.0)
    parts.push_back(Format(LoadResString(kStrPcfDiscountSubTitle), discountRate_, GetPeriodTypeName(discountPeriod_)));
  // Puts a comma only between parts; with neither filter nor discount the subtitle stays empty,
  // which the chart takes as none.
  for (const std::string& part : parts) data.subTitle += (data.subTitle.empty() ? "" : ", ") + part;
  data.formatDate = [this](int date) { return plan_.FormatStartDate(date); };
  // The resource id is captured by value because the local string ends with this method, while the
  // chart may format values later.
  data.formatValue = [this, resourceId](double value) { return plan_.FormatValue(value, resourceId); };
  chart_.Build(data);
}

// Measures a day as the distance from start_ to one day later. The lower limit of 1 matters
// because callers divide and take remainders by the result.
int CPCFDlg::UnitsPerDay() const {
  return std::max(1, plan_.CashFlow().AddPeriods(1, kPeriodTypeDay, start_) - start_);
}

// Has one row per display period, with both the shown text and the number behind it; the copied
// data uses the number. A series shorter than the table gets a dash and no number, so that a
// missing value differs from a zero.
void CPCFDlg::FillTable() {
  std::vector<std::string> starts;
  for (int i = 0; i < tables_.displayCount; ++i)
    starts.push_back(plan_.FormatStartDate(tables_.displayBounds[static_cast<std::size_t>(i)]));
  table_ = LayOutPcfTable(tables_.displayCount, percentiles_, probabilistic_, discountRate_,
                          GetPeriodTypeName(discountPeriod_), seriesNames_, starts);
  const PcfTableLayout& l = table_.layout;
  const std::string resourceId = settings_.GetValue(kPcfSelectedResource);
  const auto text = [&](double value) { return plan_.FormatValue(value, resourceId); };
  for (int i = 0; i < tables_.displayCount; ++i) {
    const int row = l.firstDataRow + i;
    for (int s = 0; s < kPcfSeriesCount; ++s) {
      const PcfSeriesDisplay& shown = display_[static_cast<std::size_t>(s)];
      const bool has = static_cast<std::size_t>(i) < shown.perPeriod.size();
      if (!has) {
        table_.At(row, l.CumulativeSeriesColumn(s)) = "-";
        table_.At(row, l.PerPeriodSeriesColumn(s)) = "-";
        continue;
      }
      const double cumulative = shown.cumulative[static_cast<std::size_t>(i)];
      const double perPeriod = shown.perPeriod[static_cast<std::size_t>(i)];
      table_.Put(row, l.CumulativeSeriesColumn(s), text(cumulative), cumulative);
      table_.Put(row, l.PerPeriodSeriesColumn(s), text(perPeriod), perPeriod);
    }
    if (!probabilistic_ || dataDisplayPeriods_ <= 0) continue;
    const PcfStatistics& per = stats_[kPcfPerDisplay];
    const PcfStatistics& cum = stats_[kPcfCumDisplay];
    const bool inData = i < dataDisplayPeriods_;
    // Past the data the per-period values are 0 and the running sums stay
    // at their last value.
    const int column = inData ? i : dataDisplayPeriods_ - 1;
    for (int k = 0; k <= l.percentiles; ++k) {
      // The statistics have their row 0 shown last. With three percentiles, k = 0, 1, 2 takes rows
      // 1, 2, 3 and k = 3 takes row 0.
      const std::size_t r = k == l.percentiles ? 0 : static_cast<std::size_t>(k) + 1;
      const double perValue = inData ? per.rows[r][static_cast<std::size_t>(column)] : 0.0;
      const double cumValue = cum.rows[r][static_cast<std::size_t>(column)];
      table_.Put(row, l.FirstPerPeriodColumn() + k, text(perValue), perValue);
      table_.Put(row, 2 + k, text(cumValue), cumValue);
    }
  }
}

// Stores settings, discount and look in the plan even if the defaults file cannot be written. The
// result and the message concern that file alone, which is why the changed marks are cleared in
// either case.
bool CPCFDlg::OnOK(bool useAsDefault) {
  const std::string text = settings_.BuildXmlText();
  plan_.StoreSettings(text);
  std::string error;
  // Without useAsDefault the file is not touched and the step counts as done.
  const bool written = !useAsDefault || WritePcfDefaultSettings(plan_.DefaultSettingsFile(), text, error);
  plan_.StoreDiscount(discountRate_ / 100.0, discountPeriod_, discountStart_);
  plan_.StorePlotLook(SavePlotLook(chart_.Plot().Look()));
  settings_.m_bChanged = 0;
  lookChanged_ = false;
  if (!written) AskPcf(plan_, error, PromptButtons::Ok);
  return written;
}

CPCFDlg::AxisRange CPCFDlg::GetAxisRange() const {
  AxisRange range;
  range.customStart = settings_.GetBool(kPcfXAxisCustomStart);
  range.customFinish = settings_.GetBool(kPcfXAxisCustomFinish);
  range.start = settings_.GetDouble(kPcfXAxisStart);
  range.finish = settings_.GetDouble(kPcfXAxisFinish);
  const std::vector<int>& bounds = tables_.collectionBounds;
  // -1 stands for a limit never set; the ends of the collection periods are offered instead.
  // Without period tables it stays -1.
  if (range.start == -1.0 && !bounds.empty()) range.start = bounds.front();
  if (range.finish == -1.0 && !bounds.empty()) range.finish = bounds.back();
  return range;
}

void CPCFDlg::OnAxisRange(const AxisRange& range) {
  settings_.SetDouble(kPcfXAxisStart, range.start, false);
  settings_.SetDouble(kPcfXAxisFinish, range.finish, false);
  settings_.SetBool(kPcfXAxisCustomStart, range.customStart, false);
  settings_.SetBool(kPcfXAxisCustomFinish, range.customFinish, false);
  // The range affects drawing alone, so nothing is recalculated.
  BuildChart();
}

// The reverse order goes into the percentile statistics themselves, so a redraw would not be
// enough. The recalculation runs after a cancel too, with the setting unchanged.
void CPCFDlg::OnFormatGraph(bool ok, bool showInReverse) {
  if (ok) settings_.SetBool(kPcfShowPercentilesInReverse, showInReverse, false);
  Recalculate();
}

std::vector<std::string> CPCFDlg::DifferenceChoices() const {
  std::vector<std::string> names;
  // Offers the bar channels except those whose name starts with "sbs:" and the difference channel,
  // which would otherwise be subtracted from itself.
  for (const PlotChannel& channel : chart_.Plot().Channels())
    if (channel.kind == PlotChannelKind::bars && channel.name.rfind("sbs:", 0) != 0 &&
        channel.name != kPcfDifferenceChannel)
      names.push_back(channel.name);
  return names;
}

void CPCFDlg::OnDifferenceSettings(const std::string& first, const std::string& second) {
  settings_.SetValue(kPcfPPDiffChannel1, first, false);
  settings_.SetValue(kPcfPPDiffChannel2, second, false);
  // Works on the two names just stored and may replace them by defaults, so it comes after the
  // settings and before visibility is worked out.
  chart_.BuildDifference(settings_);
  chart_.RefreshVisibility(settings_);
}

// Even a run that was stopped may have replaced the data, so the combinations are read again and
// shown whatever the outcome. The result tells only whether the run was completed.
bool CPCFDlg::OnNewAnalysis() {
  const bool completed = plan_.RunRiskAnalysisCollectingBy(plan_.CollectionPeriod());
  probabilistic_ = true;
  FillResourceFilterTree();
  Recalculate();
  return completed;
}

void CPCFDlg::OnHelpTopic() { plan_.ShowHelp("R_PCF.html"); }

std::string CPCFDlg::FormatDate(int date) const { return plan_.FormatStartDate(date); }

int CPCFDlg::ParseDate(std::string_view text) const { return plan_.ParseDate(text); }

// The plan's own page setup wins. Otherwise one is made on first use and kept, so later calls
// return the same object with the changes made to it.
CPageSetup& CPCFDlg::PageSetup() {
  if (CPageSetup* plans = plan_.GraphPageSetup()) return *plans;
  if (ownPageSetup_ == nullptr) {
    ownPageSetup_ = std::make_unique<CPageSetup>();
    ownPageSetup_->pageSetupKind = kPageSetupCashFlow;
  }
  return *ownPageSetup_;
}

void CPCFDlg::RenderPrintPage(ChartCanvas& canvas, const CanvasRect& body, const TextMeasurer& measurer) const {
  canvas.SaveState();
  // The clip is 3 units wider than the body, because the frame's pen of width 2 straddles the edge
  // and would lose its outer half.
  canvas.PushClip(body.Inflated(3, 3));
  PaintChart(canvas, body, measurer);
  canvas.SetPen({PenStyle::solid, 2, 0, false, 255});
  // The frame is drawn over the finished chart, so it must have no fill.
  canvas.SetBrush(CanvasBrush::Null());
  canvas.Rectangle(body);
  canvas.PopClip();
  canvas.RestoreState();
}

void CPCFDlg::PaintChart(ChartCanvas& canvas, const CanvasRect& area, const TextMeasurer& measurer) const {
  // Printouts and pictures leave the screen's toolbar strip out.
  PlotModel page = chart_.Plot();
  // Set on a copy, so the model on the screen keeps its own mode; the layout must come from the
  // same copy as the painting.
  page.SetPrintMode(true);
  PlotPainter().Paint(canvas, page, LayoutPlot(page, area, measurer));
}

// Discarded also covers the case where there was nothing to save. After a Yes the result is Stored
// even if the defaults file failed, since OnOK has by then reported that and stored the rest in
// the plan.
PcfClose CPCFDlg::OnClose(bool useAsDefault) {
  if (!NeedsSaveQuestion()) return PcfClose::Discarded;
  const PromptResult answer = AskPcf(plan_, LoadResString(kStrPcfSaveChanges), PromptButtons::YesNoCancel);
  if (answer == PromptResult::Cancel) return PcfClose::Stay;
  if (answer != PromptResult::Yes) return PcfClose::Discarded;
  OnOK(useAsDefault);
  return PcfClose::Stored;
}

}  // namespace quel
