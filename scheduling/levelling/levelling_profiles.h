#pragma once
// The quantity profiles of the levelled resources during a levelling run:
// per levelled resource, per period, the quantity already committed by
// placed tasks (used), that plus the load of the unplaced tasks (demand),
// and the supply in force. A resource is levelled when its level flag is
// set and its supply is not infinite.
//
// The profiles cover the periods from 0 up to the latest period touched so
// far and grow on demand (doubling, never past the axis), so a plan spanning
// a few years on a fine axis pays for its span, not for the whole axis;
// periods beyond the window hold nothing. Reset keeps the storage, so a
// levelling run repeated in every risk iteration allocates only while the
// window grows.
#include <cstdint>
#include <vector>

namespace quel {

class PlanRecords;

class LevellingProfiles {
 public:
  // Picks the levelled resources of the plan and empties every profile.
  // axisLength: periods 0..axisLength exist (one beyond the last period).
  void Reset(const PlanRecords& records, int axisLength);

  // Levelled resources, numbered 0..Count()-1 as profiles.
  int Count() const { return static_cast<int>(resources_.size()); }
  // The profile of a resource; -1 when it is not levelled.
  int ProfileOf(int resource) const {
    return resource >= 0 && static_cast<std::size_t>(resource) < profileOf_.size()
               ? profileOf_[static_cast<std::size_t>(resource)]
               : -1;
  }
  int ResourceOf(int profile) const { return resources_[static_cast<std::size_t>(profile)]; }

  // The last period that exists (the axis length).
  int LastPeriod() const { return last_; }
  // Periods 0..WindowEnd()-1 are held.
  int WindowEnd() const { return window_; }
  // Makes the window hold the period (taken into 0..LastPeriod()).
  void Ensure(int period) {
    if (period >= window_) Grow(period);
  }

  // Inside the window only.
  double* Used(int profile) { return used_[static_cast<std::size_t>(profile)].data(); }
  const double* Used(int profile) const { return used_[static_cast<std::size_t>(profile)].data(); }
  double* Demand(int profile) { return demand_[static_cast<std::size_t>(profile)].data(); }
  const double* Demand(int profile) const { return demand_[static_cast<std::size_t>(profile)].data(); }
  const double* Supply(int profile) const { return supply_[static_cast<std::size_t>(profile)].data(); }

  // Every demand profile becomes a copy of its used profile.
  void CopyUsedToDemand();
  // Every used profile back to 0.
  void ClearUsed();

 private:
  void Grow(int period);
  void FillSupply(int profile, int from, int to);

  const PlanRecords* records_ = nullptr;
  std::vector<int> profileOf_;  // by resource
  std::vector<int> resources_;  // by profile
  std::vector<std::vector<double>> used_;
  std::vector<std::vector<double>> demand_;
  std::vector<std::vector<double>> supply_;
  std::vector<std::int32_t> dates_;  // scratch: supply point dates
  int last_ = 0;
  int window_ = 0;
};

}  // namespace quel
