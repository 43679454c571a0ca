#pragma once
// The five cost resources every new plan has: "_COST", the resource whose
// amounts are money, and "_LABOR", "_NONLABOR", "_MATERIALS" and
// "_EXPENSES", each of which has "_COST" as its only sub-resource (amount
// 1, constant), so their costs roll up as money.
#include <array>
#include <cstddef>
#include <string_view>

#include "model/records/record_renumbering.h"

namespace quel {

class PlanRecords;
class PlanResources;

// Indexes of the five resources in the resource table, in the order above.
enum DefaultCostResource : int {
  kCostResource = 0,
  kLabourResource = 1,
  kNonLabourResource = 2,
  kMaterialsResource = 3,
  kExpensesResource = 4,
};
inline constexpr int kDefaultCostResourceCount = 5;
using DefaultCostResourceIndexes = std::array<int, kDefaultCostResourceCount>;
// Their IDs, in that order. A plan file keeps no index of them: a plan read
// from a file finds them again by these IDs (plan_system_resources.h).
inline constexpr std::array<std::string_view, kDefaultCostResourceCount> kDefaultCostResourceIds = {
    "_COST", "_LABOR", "_NONLABOR", "_MATERIALS", "_EXPENSES"};

// Appends the five resources, in the order above, each of the last four
// followed at once by its sub-resource entry for "_COST", and makes "_COST"
// the plan's cost resource. Returns their indexes. Resource calendars are
// the caller's to rebuild.
DefaultCostResourceIndexes AddDefaultCostResources(PlanResources& resources, const PlanRecords& records);

// The plan's hold on the five indexes: they follow resources inserted and
// removed through the record store, a removed one becoming -1. All -1 until
// set.
class DefaultCostResourceSlots final : private IRecordRenumberingObserver {
 public:
  explicit DefaultCostResourceSlots(PlanRecords& records);
  ~DefaultCostResourceSlots() override;
  // Registered with one store by address: never copied or moved.
  DefaultCostResourceSlots(const DefaultCostResourceSlots&) = delete;
  DefaultCostResourceSlots& operator=(const DefaultCostResourceSlots&) = delete;

  int Get(DefaultCostResource which) const { return indexes_[static_cast<std::size_t>(which)]; }
  const DefaultCostResourceIndexes& Indexes() const { return indexes_; }
  void Set(const DefaultCostResourceIndexes& indexes) { indexes_ = indexes; }

 private:
  void OnRecordInserted(PlanTable table, int index) override;
  void OnRecordRemoved(PlanTable table, int index) override;

  PlanRecords& records_;
  DefaultCostResourceIndexes indexes_ = {-1, -1, -1, -1, -1};
};

}  // namespace quel
