#pragma once
// Orders task indexes by a sort specification: one fixed-width record per
// task (outline level or group code first when the summary structure is
// kept, the trace role first for a logic trace, then one column per key
// that yields values), sorted by the record sorter; with the summary
// structure kept, each summary is then followed by its children in key
// order, recursively.
#include <span>

namespace quel {

class CSortSpec;
class CTaskFields;
class ITaskFieldValues;
class PlanNumberFormat;
class PlanRecords;

// What the engine reads of the plan. Everything must outlive the call.
struct SortPlanAccess {
  const PlanRecords& records;
  const CTaskFields& fields;
  const ITaskFieldValues& values;
  const PlanNumberFormat& numbers;
};

class CSortEngine {
 public:
  // Writes the source's task indexes (in task index order) into the
  // destination in sorted order; both hold `source.size()` entries. Equal
  // tasks keep the source order.
  static void Sort(const SortPlanAccess& plan, const CSortSpec& spec, std::span<int> destination,
                   std::span<const int> source);
};

}  // namespace quel
