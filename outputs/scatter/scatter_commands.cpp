#include "core/text.h"
#include "model/records/plan_records.h"
#include "risk/results/risk_results_plan.h"
#include "outputs/scatter/scatter_plan.h"
#include "outputs/scatter/scatter_settings.h"
#include "outputs/scatter/scatter_window.h"

namespace quel {
namespace {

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
  OnLockValueChange(LockValueText());
}

}  // namespace quel
