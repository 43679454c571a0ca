#pragma once
// The user-field types and values of an XER file, kept by the import for
// the activity reader, and the plan's user fields resolved once per import.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quel {

class CBrenmoDoc;
class CTask;
class TaskUserFieldBatch;

// The plan's user-field kind of an XER logical data type: 1 Text (also an
// indicator's), 2 Start Date, 3 Finish Date, 5 Integer, 6 Number, 7 Cost;
// any other type 5.
int XERUserFieldKind(std::string_view logicalDataType);

struct XerUdfType {
  std::string label;
  std::string logicalType;
};

struct XerUdfValue {
  int fkId = 0;
  int typeId = 0;
  std::string text;
  // For date kinds: the plan time the text was read as (0 no date).
  int date = 0;
};

// The "UDFVALUE" rows by their "fk_id" and "udf_type_id", in file order; a
// later row of the same pair replaces the earlier one in place.
class XerUdfValues {
 public:
  void Clear();
  // Room for this many values in all, so that storing them does not grow
  // the index and the list step by step.
  void Reserve(std::size_t count);
  void Store(XerUdfValue value);
  // The value text of the pair, empty when there is none.
  std::string Find(int fkId, int typeId) const;
  const std::vector<XerUdfValue>& All() const { return values_; }

 private:
  static std::uint64_t Key(int fkId, int typeId);
  // The slot of the key, or the free slot where it would go.
  std::size_t SlotOf(std::uint64_t key) const;
  void Rehash(std::size_t slots);

  std::vector<XerUdfValue> values_;
  // An index of the values by key in one block, a file holding tens of
  // thousands: open addressing over a power-of-two number of slots, each
  // slot's position one more than its value's (0: free).
  std::vector<std::uint64_t> slotKeys_;
  std::vector<std::uint32_t> slotPositions_;
};

// One user field of the plan by name: looked up (or made with its kind) on
// first use, then held by id, so a reader setting it on every task does not
// search the field list each time. An empty name is no field.
class XerUserField {
 public:
  XerUserField(std::string name, int kind) : name_(std::move(name)), kind_(kind) {}
  int Kind() const { return kind_; }
  // The field's id; -1 when there is none.
  int Id(CBrenmoDoc& plan);
  // As CBrenmoDoc::SetTaskUserFieldTextByName and ...IntByName.
  int SetText(CBrenmoDoc& plan, CTask& task, std::string_view text, bool codeCheck);
  void SetInt(CBrenmoDoc& plan, CTask& task, int value);
  // The same for the task of that index, through the batch.
  int SetText(CBrenmoDoc& plan, TaskUserFieldBatch& batch, int task, std::string_view text, bool codeCheck);
  void SetInt(CBrenmoDoc& plan, TaskUserFieldBatch& batch, int task, int value);

 private:
  static constexpr int kUnresolved = -2;
  std::string name_;
  int kind_;
  int id_ = kUnresolved;
};

}  // namespace quel
