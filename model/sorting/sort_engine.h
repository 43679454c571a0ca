#pragma once
// Orders task indexes by a sort specification: one fixed-width record per
// task (outline level or group code first when the summary structure is
// kept, the trace role first for a logic trace, then one column per key
// that yields values), sorted by the record sorter; with the summary
// structure kept, each summary is then followed by its children in key
// order, recursively.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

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
  // Puts a list sorted with the outline level first into outline order:
  // each summary followed by its children (the tasks of the next level
  // whose parent it is) in list order, recursively. Levels and parents
  // (-1: none) are by task index.
  static void OrderByOutline(std::span<const int> sorted, std::span<const int> levels, std::span<const int> parents,
                             std::span<int> destination);
};

// The bytes Sort orders a task by, for a caller that keeps an order and
// mends it: records compared byte by byte (memcmp, descending keys already
// inverted) are in the sort's order; equal records keep the source order.
// When KeepsOutline() the sorted list then goes through OrderByOutline.
class CSortKeyPacker {
 public:
  struct Layout;
  // Text columns are as wide as the longest value among `tasks`. The plan
  // must outlive the packer.
  CSortKeyPacker(const SortPlanAccess& plan, const CSortSpec& spec, std::span<const int> tasks);
  ~CSortKeyPacker();
  CSortKeyPacker(const CSortKeyPacker&) = delete;
  CSortKeyPacker& operator=(const CSortKeyPacker&) = delete;

  // Bytes of one record.
  int Width() const;
  bool KeepsOutline() const;
  // Writes the task's record (Width() bytes); false when one of its texts
  // is longer than its column (the plan changed: lay the columns out anew).
  bool Pack(int task, std::uint8_t* record) const;

 private:
  SortPlanAccess plan_;
  std::unique_ptr<Layout> layout_;
  std::vector<std::uint8_t> mask_;
  bool hasText_ = false;
  bool hasDescending_ = false;
};

}  // namespace quel
