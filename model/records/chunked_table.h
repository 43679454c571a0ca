#pragma once
// A table of plan records held by value in fixed-size chunks. Record i lives
// in chunk i / N at slot i % N. Chunks are added when an append or insert
// needs a slot beyond the last one and are never released while the table
// lives, so a record's address stays the same while the table grows; it
// changes only when a record is inserted before it or removed at or before
// it (the records after such a change are moved by assignment).
//
// Every slot of an allocated chunk holds a constructed record (default
// initialised: records are types whose constructors or member initialisers
// give every field a value), so assignment into a slot is always valid.
#include <array>
#include <cassert>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace quel {

template <typename T, int RecordsPerChunk, int MaxRecords = 0>
class ChunkedTable {
  static_assert(RecordsPerChunk > 0, "a chunk holds at least one record");
  static_assert(MaxRecords >= 0, "0 means no limit");

 public:
  using Chunk = std::array<T, static_cast<std::size_t>(RecordsPerChunk)>;
  static constexpr int kRecordsPerChunk = RecordsPerChunk;
  // The most records the table accepts (no limit: as many as an int counts).
  static constexpr int kCapacity =
      MaxRecords > 0 ? MaxRecords : (INT_MAX / RecordsPerChunk) * RecordsPerChunk;

  ChunkedTable() = default;
  ChunkedTable(const ChunkedTable&) = delete;
  ChunkedTable& operator=(const ChunkedTable&) = delete;
  // Moving hands the chunks over; record addresses stay the same.
  ChunkedTable(ChunkedTable&&) noexcept = default;
  ChunkedTable& operator=(ChunkedTable&&) noexcept = default;

  int Count() const { return count_; }
  int ChunkCount() const { return static_cast<int>(chunks_.size()); }
  bool IsFull() const { return count_ >= kCapacity; }
  bool IsIndex(int index) const { return index >= 0 && index < count_; }

  // Unchecked access for callers that pass valid indexes (asserted in debug
  // builds).
  T& operator[](int index) {
    assert(IsIndex(index));
    return Slot(index);
  }
  const T& operator[](int index) const {
    assert(IsIndex(index));
    return Slot(index);
  }
  // Checked access: null for an index outside the table.
  T* TryGet(int index) { return IsIndex(index) ? &Slot(index) : nullptr; }
  const T* TryGet(int index) const { return IsIndex(index) ? &Slot(index) : nullptr; }

  // Position of a record of this table; -1 for any other address.
  int IndexOf(const T* record) const {
    if (record == nullptr) return -1;
    for (std::size_t c = 0; c < chunks_.size(); ++c) {
      const T* first = chunks_[c]->data();
      // Compare as addresses so a foreign pointer is never subtracted.
      const auto address = reinterpret_cast<std::uintptr_t>(record);
      const auto begin = reinterpret_cast<std::uintptr_t>(first);
      const auto end = reinterpret_cast<std::uintptr_t>(first + RecordsPerChunk);
      if (address < begin || address >= end) continue;
      const int index = static_cast<int>(c) * RecordsPerChunk + static_cast<int>(record - first);
      return IsIndex(index) ? index : -1;
    }
    return -1;
  }

  // Assigns the record into the next slot; false (nothing changes) when the
  // table is full.
  template <typename U>
  bool Append(U&& record) {
    if (IsFull()) return false;
    EnsureSlot(count_);
    Slot(count_) = std::forward<U>(record);
    ++count_;
    return true;
  }

  // Puts the record at index (0 to Count()), moving the records from index
  // on up by one. False (nothing changes) for an index outside 0..Count() or
  // a full table. The record is taken by value, so it may be one of this
  // table's own records.
  bool Insert(int index, T record) {
    if (index < 0 || index > count_ || IsFull()) return false;
    EnsureSlot(count_);
    for (int i = count_; i > index; --i) Slot(i) = std::move(Slot(i - 1));
    Slot(index) = std::move(record);
    ++count_;
    return true;
  }

  // Removes the record at index, moving the later records down by one; the
  // freed last slot gets a fresh record. False for an index outside the
  // table.
  bool Remove(int index) {
    if (!IsIndex(index)) return false;
    for (int i = index; i + 1 < count_; ++i) Slot(i) = std::move(Slot(i + 1));
    Slot(count_ - 1) = T();
    --count_;
    return true;
  }

  // The records in use of one chunk, for loops that walk the table chunk by
  // chunk without dividing each index.
  std::span<T> ChunkRecords(int chunk) {
    return {chunks_[static_cast<std::size_t>(chunk)]->data(), UsedInChunk(chunk)};
  }
  std::span<const T> ChunkRecords(int chunk) const {
    return {chunks_[static_cast<std::size_t>(chunk)]->data(), UsedInChunk(chunk)};
  }

  // Calls f(record) for every record in index order.
  template <typename F>
  void ForEach(F&& f) {
    for (int c = 0; c < ChunkCount(); ++c)
      for (T& record : ChunkRecords(c)) f(record);
  }
  template <typename F>
  void ForEach(F&& f) const {
    for (int c = 0; c < ChunkCount(); ++c)
      for (const T& record : ChunkRecords(c)) f(record);
  }

 private:
  T& Slot(int index) {
    return (*chunks_[static_cast<std::size_t>(index / RecordsPerChunk)])[static_cast<std::size_t>(
        index % RecordsPerChunk)];
  }
  const T& Slot(int index) const {
    return (*chunks_[static_cast<std::size_t>(index / RecordsPerChunk)])[static_cast<std::size_t>(
        index % RecordsPerChunk)];
  }
  void EnsureSlot(int index) {
    // Default-initialised: each record is constructed by its own
    // constructor, without zeroing the chunk first.
    while (index >= ChunkCount() * RecordsPerChunk) chunks_.push_back(std::make_unique_for_overwrite<Chunk>());
  }
  std::size_t UsedInChunk(int chunk) const {
    const int used = count_ - chunk * RecordsPerChunk;
    if (used <= 0) return 0;
    return static_cast<std::size_t>(used < RecordsPerChunk ? used : RecordsPerChunk);
  }

  std::vector<std::unique_ptr<Chunk>> chunks_;
  int count_ = 0;
};

}  // namespace quel
