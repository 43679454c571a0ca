/*
 * Carries the scatter plot window's commands between the settings record, the plan and the plot.
 * The commands that change what is shown write to settings_ or the plan first and call
 * LoadPlotData afterwards. The record keeps resources by ID while the data choice uses their
 * position in the plan records, and the two are translated in both directions here. The quadrant
 * labels are placed in percent of the data area, worked out again when its pixel size is set.
 */
#include <algorithm>
#include <memory>
#include <utility>

#include "core/text.h"
#include "model/records/plan_records.h"
#include "risk/results/risk_results_plan.h"
#include "outputs/scatter/scatter_plan.h"
#include "outputs/scatter/scatter_settings.h"
#include "outputs/scatter/scatter_window.h"

namespace quel {
namespace {

// First match, ignoring case, or -1 when no resource has the ID.
int ScatterResourcePosition(const PlanRecords& records, std::string_view id) {
  for (int r = 0; r < records.GetResourceCount(); ++r)
    if (EqualsNoCase(records.GetResource(r)->ID, id)) return r;
  return -1;
}

}  // namespace

ScatterDataChoice CScatterPlotDlg::DataChoice() const {
  using K = CScatterPlotSettings;
  const PlanRecords& records = plan_.ResultsPlan().GetRecords();
  ScatterDataChoice choice;
  choice.xTask = settings_->GetValue(K::kXTask);
  choice.yTask = settings_->GetValue(K::kYTask);
  choice.x.type = settings_->GetInt(K::kXType);
  choice.y.type = settings_->GetInt(K::kYType);
  // The position is looked up only for a resource value; for other types the key keeps its default
  // resource.
  if (choice.x.type == kResultResources) choice.x.resource = ScatterResourcePosition(records, settings_->GetValue(K::kXRes));
  if (choice.y.type == kResultResources) choice.y.resource = ScatterResourcePosition(records, settings_->GetValue(K::kYRes));
  choice.lock = settings_->GetBool(K::kLockXYPerc);
  choice.lockValue = settings_->GetDouble(K::kLockXYPercVal);
  choice.showDeterministic = settings_->GetBool(K::kShowDeterministicPoint);
  return choice;
}

void CScatterPlotDlg::OnScatterPlotData(const ScatterDataChoice& choice) {
  using K = CScatterPlotSettings;
  const PlanRecords& records = plan_.ResultsPlan().GetRecords();
  const auto resourceId = [&records](const ScatterValueKey& key) {
    const CResource* resource = key.type == kResultResources ? records.TryGetResource(key.resource) : nullptr;
    return resource != nullptr ? resource->ID : std::string();
  };
  // A resource value belongs to no task; any other value to the chosen one.
  settings_->SetInt(K::kXType, choice.x.type, false);
  settings_->SetValue(K::kXTask, choice.x.type == kResultResources ? std::string() : choice.xTask, false);
  settings_->SetValue(K::kXRes, resourceId(choice.x), false);
  settings_->SetInt(K::kYType, choice.y.type, false);
  settings_->SetValue(K::kYTask, choice.y.type == kResultResources ? std::string() : choice.yTask, false);
  settings_->SetValue(K::kYRes, resourceId(choice.y), false);
  settings_->SetBool(K::kLockXYPerc, choice.lock, false);
  settings_->SetDouble(K::kLockXYPercVal, choice.lockValue, false);
  settings_->SetBool(K::kShowDeterministicPoint, choice.showDeterministic, false);
  LoadPlotData();
  // Run after the load so that the lock tables are rebuilt from the points then held and, with the
  // lock on, the lines move to fit it.
  OnLockValueChange(LockValueText());
}

bool CScatterPlotDlg::ShowsTotals() const { return plan_.ShowsTotals(); }

void CScatterPlotDlg::OnViewTotals(bool totals) {
  plan_.SetShowsTotals(totals);
  LoadPlotData();
}

void CScatterPlotDlg::OnResetFormatting() {
  // A fresh record replaces all settings, not just fonts: X and Y return to finish and cost, and
  // the lock to off at 50.
  settings_ = std::make_unique<CScatterPlotSettings>(plan_.PlanFile());
  plotProperties_.clear();
  ConfigurePlot();
  CreateHighlighterLines();
  LoadPlotData();
}

CRiskStatFormatState CScatterPlotDlg::StatisticsFormat() const {
  using K = CScatterPlotSettings;
  CRiskStatFormatState format;
  format.gridFont = settings_->GetFont(K::kGridFont);
  format.autoGridFont = settings_->GetBool(K::kAutoGridFont);
  return format;
}

void CScatterPlotDlg::SetStatisticsFormat(const CRiskStatFormatState& format) {
  using K = CScatterPlotSettings;
  settings_->SetBool(K::kAutoGridFont, format.autoGridFont, false);
  settings_->SetFont(K::kGridFont, format.gridFont, false);
  LoadPlotData();
}

void CScatterPlotDlg::SetDataAreaSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  constexpr double kSideInset = 30;
  constexpr double kEdgeInset = 10;
  // Pixels to percent: an area of 600 by 400 gives 30 * 100 / 600 = 5 and 10 * 100 / 400 = 2.5.
  // The cap of 50 takes effect below 60 pixels of width or 20 of height and keeps opposite labels
  // from crossing over the middle.
  cornerInsetX_ = std::min(50.0, kSideInset * 100 / width);
  cornerInsetY_ = std::min(50.0, kEdgeInset * 100 / height);
  PlaceQuadrantLabels();
}

void CScatterPlotDlg::PlaceQuadrantLabels() {
  auto& labels = plot_.Annotations();
  if (labels.size() < 4) return;
  const double h = cornerInsetX_;
  const double v = cornerInsetY_;
  // The index order must agree with the label constants UpdateQuadrantLabels uses. Insets of 5 and
  // 2.5 give (5, 2.5), (95, 97.5), (5, 97.5) and (95, 2.5).
  const std::pair<double, double> places[4] = {{h, v}, {100 - h, 100 - v}, {h, 100 - v}, {100 - h, v}};
  for (std::size_t corner = 0; corner < 4; ++corner) {
    labels[corner].x = {places[corner].first};
    labels[corner].y = {places[corner].second};
  }
}

}  // namespace quel
