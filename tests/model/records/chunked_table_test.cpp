/*
 * Exercises a table that keeps its records in fixed-size chunks, comparing what it holds after
 * appends, inserts and removals with lists written out or with a vector changed the same way.
 * SmallTable, four ints to a chunk and ten at most, brings chunk borders and the capacity within
 * reach of a few records. Filled stores each position as its own value and Contents reads the
 * table back in order, so a misplaced record shows as a number out of place.
 */
#include "model/records/chunked_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quel {

namespace {

using SmallTable = ChunkedTable<int, 4, 10>;

std::vector<int> Contents(const SmallTable& table) {
  std::vector<int> out;
  table.ForEach([&](int v) { out.push_back(v); });
  return out;
}

SmallTable Filled(int n) {
  SmallTable table;
  for (int i = 0; i < n; ++i) table.Append(i);
  return table;
}

TEST(ChunkedTable, GrowsByWholeChunksAndKeepsAddresses) {
  ChunkedTable<std::string, 128> table;
  EXPECT_EQ(table.ChunkCount(), 0);
  std::vector<const std::string*> addresses;
  for (int i = 0; i < 128; ++i) {
    ASSERT_TRUE(table.Append(std::to_string(i)));
    addresses.push_back(&table[i]);
  }
  EXPECT_EQ(table.ChunkCount(), 1);
  // The first chunk is exactly full at 128, so this record opens the second; growth must not move
  // the strings whose addresses were taken above.
  ASSERT_TRUE(table.Append(std::string("128")));
  EXPECT_EQ(table.Count(), 129);
  EXPECT_EQ(table.ChunkCount(), 2);
  for (int i = 0; i < 128; ++i) {
    EXPECT_EQ(&table[i], addresses[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(table[i], std::to_string(i));
  }
}

TEST(ChunkedTable, RefusesAppendsBeyondItsCapacity) {
  SmallTable table = Filled(10);
  EXPECT_TRUE(table.IsFull());
  EXPECT_FALSE(table.Append(99));
  // Position 0 is valid, so only the full table can refuse this; the contents below show that
  // nothing was shifted before the refusal.
  EXPECT_FALSE(table.Insert(0, 99));
  EXPECT_EQ(table.Count(), 10);
  EXPECT_EQ(table.ChunkCount(), 3);
  EXPECT_EQ(Contents(table), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(ChunkedTable, InsertMovesLaterRecordsUpAcrossChunkBorders) {
  struct Case {
    int count;
    int at;
    std::vector<int> expected;
  };
  // In the second case 0 to 3 fill the first chunk and 4 starts the next; inserting at 2 pushes
  // record 3 over the border, giving 0, 1, -1, 2 and then 3, 4.
  const Case cases[] = {
      {4, 0, {-1, 0, 1, 2, 3}},  // fills a new chunk
      {5, 2, {0, 1, -1, 2, 3, 4}},
      {3, 3, {0, 1, 2, -1}},  // at the end
      {0, 0, {-1}},
  };
  for (const Case& c : cases) {
    SmallTable table = Filled(c.count);
    ASSERT_TRUE(table.Insert(c.at, -1)) << c.count << " at " << c.at;
    EXPECT_EQ(Contents(table), c.expected) << c.count << " at " << c.at;
  }
}

TEST(ChunkedTable, InsertRefusesPositionsOutsideTheTable) {
  SmallTable table = Filled(3);
  EXPECT_FALSE(table.Insert(-1, 7));
  // Position 3, equal to the count, would still be an insertion at the end; 4 is the first one
  // refused.
  EXPECT_FALSE(table.Insert(4, 7));
  EXPECT_EQ(Contents(table), (std::vector<int>{0, 1, 2}));
}

TEST(ChunkedTable, InsertOfOneOfItsOwnRecords) {
  ChunkedTable<std::string, 2> table;
  for (const char* s : {"a", "b", "c"}) table.Append(std::string(s));
  // The argument refers to a slot that the insertion itself shifts: afterwards slot 2 holds "b",
  // so "c" lands in front only if its value is taken before the move.
  ASSERT_TRUE(table.Insert(0, table[2]));
  std::vector<std::string> out;
  table.ForEach([&](const std::string& s) { out.push_back(s); });
  EXPECT_EQ(out, (std::vector<std::string>{"c", "a", "b", "c"}));
}

TEST(ChunkedTable, RemoveMovesLaterRecordsDownAndKeepsChunks) {
  SmallTable table = Filled(6);
  ASSERT_TRUE(table.Remove(1));
  EXPECT_EQ(Contents(table), (std::vector<int>{0, 2, 3, 4, 5}));
  ASSERT_TRUE(table.Remove(4));
  EXPECT_EQ(Contents(table), (std::vector<int>{0, 2, 3, 4}));
  EXPECT_FALSE(table.Remove(4));
  EXPECT_FALSE(table.Remove(-1));
  // Chunks stay allocated; the freed slot holds a fresh record again.
  EXPECT_EQ(table.ChunkCount(), 2);
  ASSERT_TRUE(table.Append(7));
  EXPECT_EQ(Contents(table), (std::vector<int>{0, 2, 3, 4, 7}));
}

TEST(ChunkedTable, InsertAndRemoveAtEveryPositionMatchAVector) {
  // Records that own memory, so a record moved twice or left behind shows.
  using Table = ChunkedTable<std::string, 4, 13>;
  // Twelve records plus the inserted one reach the capacity of 13, so the insertion has room at
  // the largest count too.
  for (int count = 0; count <= 12; ++count) {
    for (int at = 0; at <= count; ++at) {
      std::vector<std::string> expected;
      Table table;
      for (int i = 0; i < count; ++i) {
        expected.push_back("record " + std::to_string(i));
        table.Append(expected.back());
      }
      ASSERT_TRUE(table.Insert(at, std::string("new")));
      expected.insert(expected.begin() + at, "new");
      std::vector<std::string> held;
      table.ForEach([&](const std::string& record) { held.push_back(record); });
      EXPECT_EQ(held, expected) << count << " records, insert at " << at;
      // Removes the record after the new one, or the first if the new one is last: with 5 records,
      // inserting at 2 removes index 3, and inserting at 5 removes index 0.
      ASSERT_TRUE(table.Remove(at == count ? 0 : at + 1));
      expected.erase(expected.begin() + (at == count ? 0 : at + 1));
      held.clear();
      table.ForEach([&](const std::string& record) { held.push_back(record); });
      EXPECT_EQ(held, expected) << count << " records, removal after insert at " << at;
    }
  }
}

TEST(ChunkedTable, CheckedAccessAndIndexOf) {
  SmallTable table = Filled(5);
  EXPECT_EQ(table.TryGet(-1), nullptr);
  EXPECT_EQ(table.TryGet(5), nullptr);
  ASSERT_NE(table.TryGet(4), nullptr);
  EXPECT_EQ(*table.TryGet(4), 4);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(table.IndexOf(&table[i]), i);
  // Equal in value to the record at index 4, yet not found: IndexOf goes by address.
  const int outside = 4;
  EXPECT_EQ(table.IndexOf(&outside), -1);
  EXPECT_EQ(table.IndexOf(nullptr), -1);
  // A slot of an allocated chunk that holds no record is not in the table.
  const int* spare = &table[4] + 1;
  EXPECT_EQ(table.IndexOf(spare), -1);
}

TEST(ChunkedTable, ChunkRecordsCoverExactlyTheRecordsInUse) {
  const SmallTable table = Filled(6);
  ASSERT_EQ(table.ChunkCount(), 2);
  EXPECT_EQ(table.ChunkRecords(0).size(), 4u);
  EXPECT_EQ(table.ChunkRecords(1).size(), 2u);
  // Positions here count from the start of the chunk: 1 in chunk 1 is table index 4 + 1 = 5.
  EXPECT_EQ(table.ChunkRecords(1)[1], 5);
}

TEST(ChunkedTable, TablesWithoutLimitAcceptWholeChunksUpToTheIntRange) {
  using Unlimited = ChunkedTable<char, 2048>;
  EXPECT_EQ(Unlimited::kCapacity % 2048, 0);
  EXPECT_GT(Unlimited::kCapacity, 2'000'000'000);
}

}  // namespace

}  // namespace quel
