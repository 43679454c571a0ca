#pragma once
// A table of plan records held by value in fixed-size chunks. Record i lives
// in chunk i / N at slot i % N. Chunks are added when an append or insert
// needs a slot beyond the last one and are never released while the table
// lives, so a record's address stays the same while the table grows; it
// changes only when a record is inserted before it or removed at or before
// it (the records after such a change are moved by assignment).
//
// A chunk is raw storage: only the slots in use hold constructed records.
// An appended record is constructed in its slot from the one given (moved
// when given as an rvalue), so a table of large records does not build a
// whole chunk of default records first only to overwrite them.
//
// A table may also read the chunks of another (ShareChunksOf), which then
// stay that table's: many readers of one set of records that each write a
// few of them hold one copy, plus the chunks they wrote. A shared chunk
// becomes the table's own (a copy of its records) at the first access that
// may write it (any non-const access); the record then has a new address,
// so a const reference taken into a shared chunk sees the source's record,
// not a write made through the table after it.
//
// A table may lend its own chunks the same way (LendChunksTo): another
// table holds them where they lie, and this one reads them there until it
// writes one, which it then writes in a copy of its own, so that readers
// of the holder never see its writes. TakeBackChunksFrom puts whatever it
// wrote back where the records lay and owns them there again, at the
// addresses they had before.
#include <cassert>
#include <climits>
#include <cstddef>
#include <algorithm>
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
  static constexpr int kRecordsPerChunk = RecordsPerChunk;
  // The most records the table accepts (no limit: as many as an int counts).
  static constexpr int kCapacity =
      MaxRecords > 0 ? MaxRecords : (INT_MAX / RecordsPerChunk) * RecordsPerChunk;

  ChunkedTable() = default;
  ChunkedTable(const ChunkedTable&) = delete;
  ChunkedTable& operator=(const ChunkedTable&) = delete;
  // Moving hands the chunks over; record addresses stay the same and the
  // table moved from is left empty.
  ChunkedTable(ChunkedTable&& other) noexcept
      : chunks_(std::exchange(other.chunks_, {})),
        count_(std::exchange(other.count_, 0)),
        sharing_(std::exchange(other.sharing_, {})),
        lentTo_(std::exchange(other.lentTo_, nullptr)) {}
  ChunkedTable& operator=(ChunkedTable&& other) noexcept {
    if (this == &other) return *this;
    DestroyRecords();
    chunks_ = std::exchange(other.chunks_, {});
    count_ = std::exchange(other.count_, 0);
    sharing_ = std::exchange(other.sharing_, {});
    lentTo_ = std::exchange(other.lentTo_, nullptr);
    return *this;
  }
  ~ChunkedTable() { DestroyRecords(); }

  int Count() const { return count_; }
  int ChunkCount() const { return static_cast<int>(chunks_.size()); }
  bool IsFull() const { return count_ >= kCapacity; }
  bool IsIndex(int index) const { return index >= 0 && index < count_; }

  // An empty table takes the records of `source` by reading its chunks;
  // `keep` holds the source alive, and it must not change, while this table
  // shares any chunk. `adopt` (may be null) is called with `context` on
  // each record of a chunk once it is copied into this table. False
  // (nothing changes) when this table is not empty.
  using AdoptRecord = void (*)(T& record, void* context);
  bool ShareChunksOf(const ChunkedTable& source, std::shared_ptr<const void> keep, AdoptRecord adopt = nullptr,
                     void* context = nullptr) {
    if (count_ != 0 || !chunks_.empty()) return false;
    chunks_.reserve(source.chunks_.size());
    for (const Chunk& chunk : source.chunks_) chunks_.push_back(Chunk(chunk.get(), ChunkStorage{true}));
    count_ = source.count_;
    sharing_ = Sharing{static_cast<int>(chunks_.size()), std::move(keep), adopt, context};
    return true;
  }
  // The chunks still read from another table.
  int SharedChunkCount() const { return sharing_.chunks; }

  // Hands this table's chunks to `holder` (an empty table), then reads
  // them from there as ShareChunksOf does (`keep` holds the holder alive);
  // nothing moves and no record changes. False (nothing changes) when the
  // holder is not empty or this table reads another's chunks.
  bool LendChunksTo(ChunkedTable& holder, std::shared_ptr<const void> keep, AdoptRecord adopt = nullptr,
                    void* context = nullptr) {
    if (&holder == this || holder.count_ != 0 || !holder.chunks_.empty() || sharing_.chunks != 0 ||
        lentTo_ != nullptr)
      return false;
    holder = std::move(*this);
    if (!ShareChunksOf(holder, std::move(keep), adopt, context)) {
      *this = std::move(holder);
      return false;
    }
    lentTo_ = &holder;
    return true;
  }
  bool IsLentTo(const ChunkedTable& holder) const { return lentTo_ == &holder; }
  // Once nothing else reads `holder`: the records lent to it, as this
  // table holds them now, go back to the chunks they were lent in (a chunk
  // written meanwhile is moved back record by record and its copy freed),
  // which are this table's own again; the holder is left empty. False
  // (nothing changes) when this table did not lend its chunks to `holder`.
  bool TakeBackChunksFrom(ChunkedTable& holder) {
    if (lentTo_ != &holder) return false;
    const std::size_t common = std::min(chunks_.size(), holder.chunks_.size());
    for (std::size_t c = 0; c < common; ++c) {
      T* original = holder.chunks_[c].get();
      T* mine = chunks_[c].get();
      if (mine != original) {
        const std::size_t used = UsedInChunk(static_cast<int>(c));
        const std::size_t held = holder.UsedInChunk(static_cast<int>(c));
        const std::size_t both = std::min(used, held);
        std::move(mine, mine + both, original);
        if (used > held) std::uninitialized_move(mine + both, mine + used, original + both);
        if (held > used) std::destroy_n(original + used, held - used);
        std::destroy_n(mine, used);
      }
      // The holder no longer hands the chunk back; the old chunk (a copy
      // of this table's, or the shared one itself) goes.
      (void)holder.chunks_[c].release();
      chunks_[c] = Chunk(original, ChunkStorage{false});
    }
    // The holder's records now are this table's (or were destroyed above);
    // none of its chunks is past this table's, which never lets one go.
    for (std::size_t c = common; c < holder.chunks_.size(); ++c)
      std::destroy_n(holder.chunks_[c].get(), holder.UsedInChunk(static_cast<int>(c)));
    holder.chunks_.clear();
    holder.count_ = 0;
    sharing_ = {};
    lentTo_ = nullptr;
    return true;
  }

  // An empty table takes copies of the records of `source`, chunk by chunk:
  // `runChunks(chunks, copy)` must call copy(first, last) over chunk ranges
  // that cover 0 .. chunks - 1 once each, in any order and on any thread;
  // `adopt` (may be null) is called with `context` on each copied record.
  // A copy that throws leaves this table empty and the exception goes on.
  // False (nothing changes) when this table is not empty.
  template <typename RunChunks>
  bool CopyChunksOf(const ChunkedTable& source, RunChunks&& runChunks, AdoptRecord adopt = nullptr,
                    void* context = nullptr) {
    if (count_ != 0 || sharing_.chunks != 0) return false;
    const int count = source.count_;
    if (count == 0) return true;
    EnsureSlot(count - 1);
    const auto chunks = static_cast<std::size_t>((count + RecordsPerChunk - 1) / RecordsPerChunk);
    // Each chunk is copied whole or not at all; one byte each, so that
    // threads mark theirs apart.
    std::vector<unsigned char> copied(chunks, 0);
    try {
      runChunks(chunks, [&](std::size_t first, std::size_t last) {
        for (std::size_t c = first; c < last; ++c) {
          const std::size_t used = source.UsedInChunk(static_cast<int>(c));
          T* to = chunks_[c].get();
          std::uninitialized_copy_n(source.chunks_[c].get(), used, to);
          copied[c] = 1;
          if (adopt != nullptr)
            for (std::size_t i = 0; i < used; ++i) adopt(to[i], context);
        }
      });
    } catch (...) {
      for (std::size_t c = 0; c < chunks; ++c)
        if (copied[c] != 0) std::destroy_n(chunks_[c].get(), source.UsedInChunk(static_cast<int>(c)));
      throw;
    }
    count_ = count;
    return true;
  }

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
      const T* first = chunks_[c].get();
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

  // Constructs the record in the next slot (moved from an rvalue); false
  // (nothing changes) when the table is full.
  template <typename U>
  bool Append(U&& record) {
    if (IsFull()) return false;
    EnsureSlot(count_);
    std::construct_at(&Slot(count_), std::forward<U>(record));
    ++count_;
    return true;
  }

  // Puts the record at index (0 to Count()), moving the records from index
  // on up by one. False (nothing changes) for an index outside 0..Count() or
  // a full table. The record is taken by value, so it may be one of this
  // table's own records.
  bool Insert(int index, T record) {
    if (index < 0 || index > count_ || IsFull()) return false;
    OwnChunksFrom(index / RecordsPerChunk);
    EnsureSlot(count_);
    if (index == count_) {
      std::construct_at(&Slot(count_), std::move(record));
    } else {
      std::construct_at(&Slot(count_), std::move(Slot(count_ - 1)));
      // Chunk by chunk from the end, each run moved as one block: each
      // chunk's first record goes to the end of the chunk before it.
      for (int chunk = (count_ - 1) / RecordsPerChunk; chunk >= index / RecordsPerChunk; --chunk) {
        T* first = chunks_[static_cast<std::size_t>(chunk)].get();
        const int begin = chunk * RecordsPerChunk;
        const int from = index > begin ? index - begin : 0;
        // Records [from, to) of the chunk move up one; `to` is the last slot
        // in use before the insert (the one already moved on when it ends the
        // table).
        const int to = count_ - 1 - begin < RecordsPerChunk - 1 ? count_ - 1 - begin : RecordsPerChunk - 1;
        if (to > from) std::move_backward(first + from, first + to, first + to + 1);
        if (chunk > index / RecordsPerChunk) first[0] = std::move(Slot(begin - 1));
      }
      Slot(index) = std::move(record);
    }
    ++count_;
    return true;
  }

  // Removes the record at index, moving the later records down by one; the
  // record left in the freed last slot is destroyed. False for an index
  // outside the table.
  bool Remove(int index) {
    if (!IsIndex(index)) return false;
    OwnChunksFrom(index / RecordsPerChunk);
    // Chunk by chunk, each run moved as one block: each chunk's last slot
    // takes the first record of the chunk after it.
    for (int chunk = index / RecordsPerChunk; chunk * RecordsPerChunk < count_; ++chunk) {
      T* first = chunks_[static_cast<std::size_t>(chunk)].get();
      const int begin = chunk * RecordsPerChunk;
      const int from = index > begin ? index - begin : 0;
      const int used = count_ - begin < RecordsPerChunk ? count_ - begin : RecordsPerChunk;
      if (used - 1 > from) std::move(first + from + 1, first + used, first + from);
      if (begin + RecordsPerChunk < count_) first[RecordsPerChunk - 1] = std::move(Slot(begin + RecordsPerChunk));
    }
    std::destroy_at(&Slot(count_ - 1));
    --count_;
    return true;
  }

  // Destroys the records from `count` on (count 0 to Count()); the chunks
  // stay.
  void Truncate(int count) {
    if (count < 0 || count >= count_) return;
    for (int index = count; index < count_; ++index) std::destroy_at(&Slot(index));
    count_ = count;
  }

  // Chunks for `count` records in all (at most the capacity), added now
  // rather than as records come; no record is made.
  void Reserve(int count) {
    if (count > kCapacity) count = kCapacity;
    if (count > 0) EnsureSlot(count - 1);
  }
  // Calls f(first, bytes) with the storage of each own chunk's slots past
  // its records (raw: no record is there), in index order: memory that the
  // next records will be written into for the first time.
  template <typename F>
  void ForEachRoomPastRecords(F&& f) const {
    for (int c = 0; c < ChunkCount(); ++c) {
      const Chunk& chunk = chunks_[static_cast<std::size_t>(c)];
      const std::size_t used = UsedInChunk(c);
      if (used == static_cast<std::size_t>(RecordsPerChunk) || chunk.get_deleter().shared) continue;
      f(static_cast<void*>(chunk.get() + used), (static_cast<std::size_t>(RecordsPerChunk) - used) * sizeof(T));
    }
  }

  // The records in use of one chunk, for loops that walk the table chunk by
  // chunk without dividing each index.
  std::span<T> ChunkRecords(int chunk) {
    OwnChunk(chunk);
    return {chunks_[static_cast<std::size_t>(chunk)].get(), UsedInChunk(chunk)};
  }
  std::span<const T> ChunkRecords(int chunk) const {
    return {chunks_[static_cast<std::size_t>(chunk)].get(), UsedInChunk(chunk)};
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
  // Storage for one chunk's records, handed back without destroying any:
  // the table destroys the records in use itself. A shared chunk is
  // another table's, which hands it back.
  struct ChunkStorage {
    bool shared = false;
    void operator()(T* first) const {
      if (!shared) std::allocator<T>().deallocate(first, static_cast<std::size_t>(RecordsPerChunk));
    }
  };
  using Chunk = std::unique_ptr<T, ChunkStorage>;
  struct Sharing {
    int chunks = 0;
    std::shared_ptr<const void> keep;
    AdoptRecord adopt = nullptr;
    void* context = nullptr;
  };

  T& Slot(int index) {
    if (sharing_.chunks != 0) [[unlikely]]
      OwnChunk(index / RecordsPerChunk);
    return chunks_[static_cast<std::size_t>(index / RecordsPerChunk)].get()[index % RecordsPerChunk];
  }
  // A shared chunk becomes a copy of its records, this table's own.
  void OwnChunk(int chunk) {
    if (sharing_.chunks == 0) return;
    Chunk& slot = chunks_[static_cast<std::size_t>(chunk)];
    if (!slot.get_deleter().shared) return;
    Chunk own(std::allocator<T>().allocate(static_cast<std::size_t>(RecordsPerChunk)));
    const std::size_t used = UsedInChunk(chunk);
    std::uninitialized_copy_n(slot.get(), used, own.get());
    if (sharing_.adopt != nullptr)
      for (std::size_t i = 0; i < used; ++i) sharing_.adopt(own.get()[i], sharing_.context);
    slot = std::move(own);
    if (--sharing_.chunks == 0) sharing_ = {};
  }
  void OwnChunksFrom(int chunk) {
    for (int c = chunk; sharing_.chunks != 0 && c < ChunkCount(); ++c) OwnChunk(c);
  }
  const T& Slot(int index) const {
    return chunks_[static_cast<std::size_t>(index / RecordsPerChunk)].get()[index % RecordsPerChunk];
  }
  void EnsureSlot(int index) {
    while (index >= ChunkCount() * RecordsPerChunk) {
      // Room first, so the chunk is never lost to a failed growth.
      if (chunks_.size() == chunks_.capacity()) chunks_.reserve(chunks_.empty() ? 8 : 2 * chunks_.size());
      chunks_.push_back(Chunk(std::allocator<T>().allocate(static_cast<std::size_t>(RecordsPerChunk))));
    }
  }
  void DestroyRecords() {
    for (int c = 0; c < ChunkCount(); ++c) {
      // A shared chunk's records are its table's.
      if (chunks_[static_cast<std::size_t>(c)].get_deleter().shared) continue;
      T* first = chunks_[static_cast<std::size_t>(c)].get();
      std::destroy_n(first, UsedInChunk(c));
    }
    count_ = 0;
  }
  std::size_t UsedInChunk(int chunk) const {
    const int used = count_ - chunk * RecordsPerChunk;
    if (used <= 0) return 0;
    return static_cast<std::size_t>(used < RecordsPerChunk ? used : RecordsPerChunk);
  }

  std::vector<Chunk> chunks_;
  int count_ = 0;
  Sharing sharing_;
  // The table this one lent its chunks to, until it takes them back.
  const ChunkedTable* lentTo_ = nullptr;
};

}  // namespace quel
