#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quel
