#pragma once
// The user-field values of one task: at most one per field GUID, held in
// the order of their GUID texts (the order plan files list them in). A
// task has a dozen or so: a sorted vector beats a tree. The values' texts,
// GUIDs and values alike, lie in one block per task that the values view,
// so storing many values appends to that block and moves small records,
// and a copy of the task makes three blocks whatever its values. The first
// bytes of each GUID are kept beside the values, so a search reads the
// GUID texts themselves about once.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "model/fields/task_field_assigned.h"

namespace quel {

class TaskUserFieldValues {
 public:
  // The values are read in place; they change only through this store.
  using const_iterator = std::vector<CTaskFieldAssigned>::const_iterator;
  using iterator = const_iterator;

  TaskUserFieldValues() = default;
  TaskUserFieldValues(const TaskUserFieldValues& other);
  TaskUserFieldValues(TaskUserFieldValues&& other) noexcept;
  TaskUserFieldValues& operator=(const TaskUserFieldValues& other);
  TaskUserFieldValues& operator=(TaskUserFieldValues&& other) noexcept;
  ~TaskUserFieldValues() = default;

  const_iterator begin() const { return values_.begin(); }
  const_iterator end() const { return values_.end(); }
  const CTaskFieldAssigned& operator[](std::size_t index) const { return values_[index]; }
  std::size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  void clear();
  // Room for `count` values with texts of a GUID's length and a short value.
  void reserve(std::size_t count);
  // The sizes of the heap blocks a copy holds: the values, their keys and
  // their texts (none while there are no values).
  std::array<std::size_t, 3> CopyBlockSizes() const;

  // The value under the GUID; null when there is none. Valid until the
  // values change.
  const CTaskFieldAssigned* Find(std::string_view guid) const;
  // Replaces the value under its own GUID (its type too), or adds it in
  // its place.
  void Set(const CTaskFieldAssigned& value);
  void Set(std::string_view guid, int type, std::string_view value);
  // Gives the value under the GUID the text, keeping its held type, or
  // adds one of `typeIfAdded`.
  void SetText(std::string_view guid, int typeIfAdded, std::string_view text);
  // Gives the value at that place in the order the text, keeping its type.
  void SetTextAt(std::size_t index, std::string_view text);
  // A value to store, by views of its texts.
  struct Incoming {
    std::string_view guid;
    int type = 0;
    std::string_view value;
  };
  // Stores many values in one pass over those held: `sorted` holds each
  // GUID at most once, in the order of their GUID texts, with texts that
  // do not lie in this store. A GUID held already takes the new value text
  // (its held type stays, as SetText leaves it); the others are added in
  // their places.
  void StoreSorted(const std::vector<Incoming>& sorted);
  // Removes the value under the GUID; the number removed (0 or 1).
  std::size_t erase(std::string_view guid);

 private:
  static std::uint64_t KeyOf(std::string_view guid);
  // The position of the value under the GUID (found) or where it would go.
  std::size_t Place(std::string_view guid, std::uint64_t key, bool& found) const;
  // Whether the text lies in this store's block.
  bool HoldsText(std::string_view text) const;
  // Room for `bytes` more text, so the block does not move while they are
  // appended: just that much, or room to grow.
  void ReserveTexts(std::size_t bytes, bool exact);
  // Copies the text to the end of the block, which has room for it.
  std::string_view Append(std::string_view text);
  // Moves the live texts to a new block of `capacity` bytes.
  void MoveTextsTo(std::size_t capacity);
  void InsertAt(std::size_t place, std::uint64_t key, std::string_view guid, int type, std::string_view value);

  std::vector<CTaskFieldAssigned> values_;
  // Per value: its GUID's first eight bytes, the first one highest (zeros
  // after a shorter text), so keys order as the texts do where they differ.
  std::vector<std::uint64_t> keys_;
  // The values' texts; replaced texts stay until the block is rebuilt.
  std::unique_ptr<char[]> texts_;
  std::size_t textsUsed_ = 0;
  std::size_t textsCapacity_ = 0;
  // The bytes of the texts the values view.
  std::size_t textsLive_ = 0;
};

}  // namespace quel
