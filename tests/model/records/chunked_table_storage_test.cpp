#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/records/chunked_table.h"

namespace quel {
namespace {

// Counts how its records come to be and go, so a test sees which slots
// hold records.
struct Counted {
  static inline int defaults = 0;
  static inline int copies = 0;
  static inline int moves = 0;
  static inline int alive = 0;
  static void Reset() { defaults = copies = moves = alive = 0; }

  Counted() { ++defaults, ++alive; }
  explicit Counted(std::string text) : value(std::move(text)) { ++alive; }
  Counted(const Counted& other) : value(other.value) { ++copies, ++alive; }
  Counted(Counted&& other) noexcept : value(std::move(other.value)) { ++moves, ++alive; }
  Counted& operator=(const Counted&) = default;
  Counted& operator=(Counted&&) noexcept = default;
  ~Counted() { --alive; }

  std::string value;
};

using CountedTable = ChunkedTable<Counted, 4>;

std::vector<std::string> Values(const CountedTable& table) {
  std::vector<std::string> out;
  table.ForEach([&](const Counted& record) { out.push_back(record.value); });
  return out;
}

TEST(ChunkedTableStorage, OnlyTheSlotsInUseHoldRecords) {
  Counted::Reset();
  {
    CountedTable table;
    const Counted first("a");
    ASSERT_TRUE(table.Append(first));
    ASSERT_TRUE(table.Append(Counted("b")));
    // A whole chunk is allocated, yet no default record is made for its
    // free slots; a copy is copied in, a temporary moved in.
    EXPECT_EQ(Counted::defaults, 0);
    EXPECT_EQ(Counted::copies, 1);
    EXPECT_EQ(Counted::moves, 1);
    EXPECT_EQ(Counted::alive, 3);

    for (const char* text : {"c", "d", "e"}) ASSERT_TRUE(table.Append(Counted(text)));
    ASSERT_TRUE(table.Insert(1, Counted("x")));
    ASSERT_TRUE(table.Insert(6, Counted("end")));
    EXPECT_EQ(Values(table), (std::vector<std::string>{"a", "x", "b", "c", "d", "e", "end"}));
    ASSERT_TRUE(table.Remove(0));
    ASSERT_TRUE(table.Remove(5));
    EXPECT_EQ(Values(table), (std::vector<std::string>{"x", "b", "c", "d", "e"}));
    EXPECT_EQ(Counted::defaults, 0);
    EXPECT_EQ(Counted::alive, 1 + table.Count());
  }
  // The table destroys exactly the records it holds.
  EXPECT_EQ(Counted::alive, 0);
}

TEST(ChunkedTableStorage, MovingHandsTheRecordsOverAndLeavesTheSourceEmpty) {
  Counted::Reset();
  {
    CountedTable source;
    for (const char* text : {"a", "b", "c", "d", "e"}) source.Append(Counted(text));
    const Counted* address = &source[4];
    CountedTable moved(std::move(source));
    EXPECT_EQ(&moved[4], address);
    EXPECT_EQ(source.Count(), 0);  // NOLINT(bugprone-use-after-move): the state a move leaves is what is tested
    EXPECT_EQ(source.ChunkCount(), 0);
    ASSERT_TRUE(source.Append(Counted("again")));

    CountedTable target;
    target.Append(Counted("old"));
    target = std::move(moved);
    EXPECT_EQ(Values(target), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(moved.Count(), 0);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(Counted::alive, 6);
  }
  EXPECT_EQ(Counted::alive, 0);
}

// Copies of another table's records, chunk by chunk in any order: each
// record copied once and adopted once.
TEST(ChunkedTableStorage, CopiedChunksHoldACopyOfEveryRecord) {
  CountedTable source;
  for (int i = 0; i < 11; ++i) ASSERT_TRUE(source.Append(Counted(std::to_string(i))));
  Counted::Reset();
  int adopted = 0;
  CountedTable copy;
  const auto backwards = [](std::size_t chunks, const auto& copyChunks) {
    for (std::size_t c = chunks; c > 0; --c) copyChunks(c - 1, c);
  };
  const auto adopt = [](Counted& record, void* count) {
    record.value += "'";
    ++*static_cast<int*>(count);
  };
  ASSERT_TRUE(copy.CopyChunksOf(source, backwards, adopt, &adopted));
  EXPECT_EQ(copy.Count(), 11);
  EXPECT_EQ(Counted::copies, 11);
  EXPECT_EQ(adopted, 11);
  EXPECT_EQ(Values(copy),
            (std::vector<std::string>{"0'", "1'", "2'", "3'", "4'", "5'", "6'", "7'", "8'", "9'", "10'"}));
  EXPECT_EQ(Values(source).front(), "0");
  EXPECT_FALSE(copy.CopyChunksOf(source, backwards));
}

// A record whose copy fails.
struct Fragile {
  static inline int alive = 0;
  explicit Fragile(std::string text) : value(std::move(text)) { ++alive; }
  Fragile(const Fragile& other) : value(other.value) {
    if (value == "boom") throw std::runtime_error("no copy");
    ++alive;
  }
  Fragile(Fragile&& other) noexcept : value(std::move(other.value)) { ++alive; }
  Fragile& operator=(const Fragile&) = default;
  ~Fragile() { --alive; }
  std::string value;
};

TEST(ChunkedTableStorage, AFailedChunkCopyLeavesTheTableEmpty) {
  ChunkedTable<Fragile, 4> source;
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(source.Append(Fragile(i == 6 ? "boom" : std::to_string(i))));
  const int before = Fragile::alive;
  ChunkedTable<Fragile, 4> copy;
  const auto inOrder = [](std::size_t chunks, const auto& copyChunks) { copyChunks(0, chunks); };
  EXPECT_THROW(copy.CopyChunksOf(source, inOrder), std::runtime_error);
  EXPECT_EQ(copy.Count(), 0);
  EXPECT_EQ(Fragile::alive, before);
  // The table takes a good copy afterwards.
  ChunkedTable<Fragile, 4> good;
  ASSERT_TRUE(good.Append(Fragile("a")));
  ASSERT_TRUE(copy.CopyChunksOf(good, inOrder));
  EXPECT_EQ(copy.Count(), 1);
}

// Reserved chunks hold no record; the room past the records is exactly the
// free slots of each chunk, and records appended into it keep their
// addresses, as the table's own growth would give them.
TEST(ChunkedTableStorage, ReservedRoomIsTheFreeSlotsAndTakesTheNextRecords) {
  Counted::Reset();
  CountedTable table;
  for (const char* text : {"a", "b", "c", "d", "e"}) ASSERT_TRUE(table.Append(Counted(text)));
  const int made = Counted::defaults + Counted::copies + Counted::moves;
  table.Reserve(11);
  EXPECT_EQ(table.ChunkCount(), 3);
  EXPECT_EQ(table.Count(), 5);
  EXPECT_EQ(Counted::defaults + Counted::copies + Counted::moves, made);
  std::vector<std::pair<const void*, std::size_t>> room;
  table.ForEachRoomPastRecords([&room](void* first, std::size_t bytes) { room.emplace_back(first, bytes); });
  // Chunk 1 holds "e" in its first slot; chunk 2 is all room.
  ASSERT_EQ(room.size(), 2u);
  EXPECT_EQ(room[0].first, static_cast<const void*>(&table[4] + 1));
  EXPECT_EQ(room[0].second, 3 * sizeof(Counted));
  EXPECT_EQ(room[1].second, 4 * sizeof(Counted));
  for (const char* text : {"f", "g", "h", "i"}) ASSERT_TRUE(table.Append(Counted(text)));
  EXPECT_EQ(static_cast<const void*>(&table[8]), room[1].first);
  EXPECT_EQ(table.ChunkCount(), 3);
  // Less than held, and more than the capacity, change nothing wrong.
  table.Reserve(2);
  EXPECT_EQ(table.ChunkCount(), 3);
  ChunkedTable<Counted, 4, 8> small;
  small.Reserve(100);
  EXPECT_EQ(small.ChunkCount(), 2);
  EXPECT_EQ(Values(table), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "i"}));
}

}  // namespace
}  // namespace quel
