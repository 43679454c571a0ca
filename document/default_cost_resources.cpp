/*
 * Adds a fixed set of cost resources to a plan, linking the others below the main one, and reports
 * their indexes. The slots class then keeps such indexes right by observing the records as
 * resources are inserted or removed.
 */
#include "document/default_cost_resources.h"

#include <cstddef>
#include <string>

#include "core/resource_strings.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"

namespace quel {

namespace {

constexpr int kNoCalendar = -1;
constexpr int kConstantAmount = -1;

// By DefaultCostResource; the IDs are kDefaultCostResourceIds.
struct CostResourceRow {
  const char* description;  // null: the string-table text below
  // Read only when description is null; rows with literal text leave it 0.
  unsigned int descriptionString;
  int kind;
  double costPerUnit;
  bool isSystemType;
  bool isSystemAssignable;
  bool isSystemResource;
};

// The position in this table selects the id and the result slot too, so the rows must stay in the
// order of kDefaultCostResourceIds.
constexpr CostResourceRow kRows[kDefaultCostResourceCount] = {
    {nullptr, kStrCostDescription, 3, 1.0, false, false, true},
    {"Labor", 0, 2, 0.0, true, false, true},
    {"Non Labor", 0, 3, 0.0, true, false, true},
    {"Materials", 0, 3, 0.0, true, false, true},
    {nullptr, kStrExpensesDescription, 3, 0.0, true, false, true},
};

}  // namespace

DefaultCostResourceIndexes AddDefaultCostResources(PlanResources& resources, const PlanRecords& records) {
  DefaultCostResourceIndexes indexes{};
  for (int i = 0; i < kDefaultCostResourceCount; ++i) {
    const CostResourceRow& row = kRows[i];
    const std::string description = row.description != nullptr ? row.description : LoadResString(row.descriptionString);
    resources.AddResource(kDefaultCostResourceIds[static_cast<std::size_t>(i)], description, row.kind, row.costPerUnit,
                          kNoCalendar, row.isSystemType, row.isSystemAssignable, row.isSystemResource);
    // Takes the new resource to be the last record, so records must belong to the same plan as
    // resources. With 7 resources before the call, the new index is 7.
    const int index = records.GetResourceCount() - 1;
    indexes[static_cast<std::size_t>(i)] = index;
    // Reads the main resource's slot, so its row must be handled before the others; until then the
    // slot holds 0 from the initialisation.
    if (i != kCostResource) resources.AddSubResourceChecked(index, indexes[kCostResource], 1.0, kConstantAmount);
  }
  resources.SetCostResource(indexes[kCostResource]);
  return indexes;
}

DefaultCostResourceSlots::DefaultCostResourceSlots(PlanRecords& records) : records_(records) {
  // The records keep a pointer to this object until the destructor removes it, so they must
  // outlive it.
  records_.AddRecordObserver(this);
}

DefaultCostResourceSlots::~DefaultCostResourceSlots() { records_.RemoveRecordObserver(this); }

void DefaultCostResourceSlots::OnRecordInserted(PlanTable table, int index) {
  if (table != PlanTable::Resources) return;
  // Taken by reference, so the renumbered index replaces the held one; changes in other tables do
  // not affect these indexes.
  for (int& held : indexes_) held = RenumberAfterInsert(held, index);
}

void DefaultCostResourceSlots::OnRecordRemoved(PlanTable table, int index) {
  if (table != PlanTable::Resources) return;
  for (int& held : indexes_) held = RenumberAfterRemove(held, index);
}

}  // namespace quel
