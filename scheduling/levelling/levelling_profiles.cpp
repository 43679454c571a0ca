/*
 * Numbers the levelled resources densely and holds three arrays for each, all window_ periods
 * long. Reset builds the numbering and the first window, Grow lengthens the arrays together, and
 * FillSupply works out the supply of the new periods alone. Growing can move the arrays, so a
 * pointer from Used, Demand or Supply must be fetched again after Ensure.
 */
#include "scheduling/levelling/levelling_profiles.h"

#include <algorithm>

#include "model/records/plan_records.h"
#include "model/resources/resource_supply.h"

namespace quel {

namespace {

// The first window: a year of days; later growth doubles it.
constexpr int kInitialWindow = 512;

bool IsLevelled(const CResource& resource) { return resource.Level && resource.SupplyType != kSupplyInfinite; }

}  // namespace

void LevellingProfiles::Reset(const PlanRecords& records, int axisLength) {
  records_ = &records;
  last_ = std::max(axisLength, 0);
  const int resourceCount = records.GetResourceCount();
  profileOf_.assign(static_cast<std::size_t>(resourceCount), -1);
  resources_.clear();
  for (int r = 0; r < resourceCount; ++r) {
    if (!IsLevelled(*records.GetResource(r))) continue;
    profileOf_[static_cast<std::size_t>(r)] = static_cast<int>(resources_.size());
    resources_.push_back(r);
  }
  const std::size_t count = resources_.size();
  used_.resize(count);
  demand_.resize(count);
  supply_.resize(count);
  // With the window back at 0, Grow refills the supply from period 0; a kept window could make it
  // return early with the arrays empty.
  window_ = 0;
  for (std::size_t p = 0; p < count; ++p) {
    used_[p].clear();
    demand_[p].clear();
    supply_[p].clear();
  }
  if (count > 0) Grow(std::min(kInitialWindow, last_ + 1) - 1);
}

void LevellingProfiles::Grow(int period) {
  const int wanted = std::min(period, last_) + 1;
  if (wanted <= window_) return;
  // From a window of 512 with last_ 1800, period 1500 wants 1501 entries: 512 doubles to 1024,
  // then 2048, and is cut to 1801.
  int size = std::max(window_, kInitialWindow);
  while (size < wanted) size *= 2;
  size = std::min(size, last_ + 1);
  for (std::size_t p = 0; p < resources_.size(); ++p) {
    // New periods carry nothing yet.
    used_[p].resize(static_cast<std::size_t>(size), 0.0);
    demand_[p].resize(static_cast<std::size_t>(size), 0.0);
    supply_[p].resize(static_cast<std::size_t>(size), 0.0);
    FillSupply(static_cast<int>(p), window_, size);
  }
  window_ = size;
}

void LevellingProfiles::FillSupply(int profile, int from, int to) {
  const CResource& resource = *records_->GetResource(ResourceOf(profile));
  double* supply = supply_[static_cast<std::size_t>(profile)].data();
  // The supply changes only at point dates: one look-up per stretch.
  dates_.clear();
  // A point at from is covered by the look-up there, and one at to lies outside the range. Points
  // at 100 and 300 in 0..512 give the stretches 0-99, 100-299 and 300-511.
  if (resource.SupplyType == kSupplyProfiled)
    for (const SupplyPoint& point : resource.Supplies)
      if (point.Date > from && point.Date < to) dates_.push_back(point.Date);
  std::sort(dates_.begin(), dates_.end());
  dates_.erase(std::unique(dates_.begin(), dates_.end()), dates_.end());
  dates_.push_back(to);
  int start = from;
  for (const std::int32_t end : dates_) {
    std::fill(supply + start, supply + end, GetResourceSupply(resource, start));
    start = end;
  }
}

void LevellingProfiles::CopyUsedToDemand() {
  // Grow keeps both arrays equally long, so the copy fits.
  for (std::size_t p = 0; p < resources_.size(); ++p) std::copy(used_[p].begin(), used_[p].end(), demand_[p].begin());
}

void LevellingProfiles::ClearUsed() {
  for (auto& used : used_) std::fill(used.begin(), used.end(), 0.0);
}

}  // namespace quel
