/*
 * Checks an index from string IDs to record positions whose lookups are handed the records too, so
 * that a slot can be checked against the record it points at. IdRecords stands in for those
 * records; its clock and read counter let the tests tell an answer taken from the index alone from
 * one that had to read a record. Changing a record does not update the index, and several tests
 * rely on that to see how a slot left behind is reported.
 */
#include "model/records/flat_id_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quel {

namespace {

// The records the index points into, as the plan's task table is: each
// write stamped with the clock, and every read of an ID counted.
struct IdRecords {
  // Parallel to written: entry i of both describes record i, so the two must grow together.
  std::vector<std::string> ids;
  std::vector<std::uint64_t> written;
  mutable std::uint64_t clock = 0;
  mutable int reads = 0;

  // Counts the call even when the index is out of range and the answer is null.
  const std::string* KeyOf(int index) const {
    ++reads;
    return index >= 0 && index < static_cast<int>(ids.size()) ? &ids[static_cast<std::size_t>(index)] : nullptr;
  }
  // The comparison is strict, so a write stamped with the same clock value counts as a change. A
  // record stamped 0 and indexed at clock 1 is unchanged; written again while the clock is still
  // 1, it is not.
  bool UnchangedSince(int index, std::uint64_t at) const {
    return index >= 0 && index < static_cast<int>(ids.size()) && written[static_cast<std::size_t>(index)] < at;
  }
  bool AnyWrittenSince(std::uint64_t at) const {
    for (const std::uint64_t when : written)
      if (when >= at) return true;
    return false;
  }
  std::uint64_t TakeClock() const { return ++clock; }
  // The record is stamped before the clock moves on, so the index receives a value above the stamp
  // and the record counts as unchanged. Taking the clock first would make the two equal and force
  // a read at the first lookup.
  int Add(FlatIdIndex& index, std::string id) {
    ids.push_back(std::move(id));
    written.push_back(clock);
    const int at = static_cast<int>(ids.size()) - 1;
    index.TryEmplace(ids.back(), at, *this, TakeClock());
    return at;
  }
  // Leaves both the clock and the index alone, so the slot goes on holding the old ID.
  void Write(int index, std::string id) {
    ids[static_cast<std::size_t>(index)] = std::move(id);
    written[static_cast<std::size_t>(index)] = clock;
  }
};

TEST(FlatIdIndex, FindsEveryIdThroughGrowth) {
  FlatIdIndex index;
  IdRecords records;
  EXPECT_EQ(index.Find("A1", records), nullptr);
  for (int i = 0; i < 5000; ++i) records.Add(index, "T" + std::to_string(i));
  EXPECT_EQ(index.Size(), 5000U);
  for (int i = 0; i < 5000; ++i) {
    const int* found = index.Find("T" + std::to_string(i), records);
    ASSERT_NE(found, nullptr) << i;
    EXPECT_EQ(*found, i);
  }
  EXPECT_EQ(records.reads, 0) << "short IDs of records not written since are answered by the slots";
  bool stale = false;
  EXPECT_EQ(index.Find("T5000", records, &stale), nullptr);
  // An ID that was never stored is a plain miss; stale is kept for a slot whose record no longer
  // bears the ID.
  EXPECT_FALSE(stale);
  EXPECT_EQ(index.Find("", records), nullptr);
}

TEST(FlatIdIndex, ErasingKeepsEveryOtherIdFoundWhereverItsRunWraps) {
  // A small table whose runs wrap round its end: every third ID goes.
  for (const int count : {7, 300, 3000}) {
    FlatIdIndex index;
    IdRecords records;
    for (int i = 0; i < count; ++i) records.Add(index, "E" + std::to_string(i));
    for (int i = 0; i < count; i += 3) EXPECT_TRUE(index.Erase("E" + std::to_string(i), i)) << i;
    EXPECT_FALSE(index.Erase("E0", 0)) << "gone already";
    // Erase needs ID and index to agree; the loop below still finds E1 at 1.
    EXPECT_FALSE(index.Erase("E1", 2)) << "another index";
    for (int i = 0; i < count; ++i) {
      const int* found = index.Find("E" + std::to_string(i), records);
      if (i % 3 == 0) {
        EXPECT_EQ(found, nullptr) << i;
      } else {
        ASSERT_NE(found, nullptr) << count << " " << i;
        EXPECT_EQ(*found, i);
      }
    }
    // The erased IDs number count / 3 rounded up: for 7 these are E0, E3 and E6, (7 + 2) / 3 = 3,
    // which leaves 4.
    EXPECT_EQ(index.Size(), static_cast<std::size_t>(count - (count + 2) / 3));
  }
}

TEST(FlatIdIndex, KeepsTheFirstIndexOfAnIdUnlessPutOver) {
  FlatIdIndex index;
  IdRecords records{{"A", "A"}, {0, 0}};
  ASSERT_TRUE(index.TryEmplace("A", 0, records, records.TakeClock()).second);
  // Returns the index already held and false, leaving the slot as it was.
  EXPECT_EQ(index.TryEmplace("A", 1, records, records.TakeClock()), std::make_pair(0, false));
  EXPECT_EQ(*index.Find("A", records), 0);
  // Put returns the index it replaced, or -1 for an ID not stored before, as with "B" below.
  EXPECT_EQ(index.Put("A", 1, records, records.TakeClock()), 0);
  EXPECT_EQ(*index.Find("A", records), 1);
  EXPECT_EQ(index.Put("B", 1, records, records.TakeClock()), -1);
  EXPECT_EQ(index.Size(), 2U);
}

TEST(FlatIdIndex, AnIdChangedInPlaceIsNeverFoundAndSaysTheIndexIsStale) {
  FlatIdIndex index;
  IdRecords records;
  records.Add(index, "A");
  records.Add(index, "B");
  // A was indexed at clock 1 and this write is stamped 2, so the lookup has to read the record,
  // and finds "C" there.
  records.Write(0, "C");
  bool stale = false;
  EXPECT_EQ(index.Find("A", records, &stale), nullptr);
  EXPECT_TRUE(stale);
  EXPECT_EQ(index.Find("C", records), nullptr);
  EXPECT_EQ(*index.Find("B", records), 1);
}

// A record written since its slot was checked is read until a lookup
// confirms it; written again, it is read again and a rename is seen.
TEST(FlatIdIndex, AWrittenRecordIsReadUntilConfirmed) {
  FlatIdIndex index;
  IdRecords records;
  records.Add(index, "A");
  records.Add(index, "B");
  records.Write(0, "A");  // another field of the record written
  // Returns how many record reads one lookup took, after checking that it found record 0.
  const auto readsOf = [&](auto lookup) {
    const int before = records.reads;
    const int* found = lookup();
    EXPECT_NE(found, nullptr);
    EXPECT_EQ(found != nullptr ? *found : -1, 0);
    return records.reads - before;
  };
  EXPECT_EQ(readsOf([&] { return index.Find("A", records); }), 1);
  EXPECT_EQ(readsOf([&] { return index.Find("A", records); }), 1) << "a plain find marks nothing";
  EXPECT_EQ(readsOf([&] { return index.FindAndConfirm("A", records); }), 1);
  EXPECT_EQ(readsOf([&] { return index.Find("A", records); }), 0);
  EXPECT_EQ(readsOf([&] { return index.FindAndConfirm("A", records); }), 0);
  // The slot was confirmed just before, so only the new stamp makes the next lookup read the
  // record and notice the rename.
  records.Write(0, "Z");
  bool stale = false;
  EXPECT_EQ(index.FindAndConfirm("A", records, &stale), nullptr);
  EXPECT_TRUE(stale);
  EXPECT_EQ(*index.Find("B", records), 1);
}

TEST(FlatIdIndex, LongIdsAreAlwaysComparedWithTheirRecord) {
  FlatIdIndex index;
  IdRecords records;
  const std::string fits(FlatIdIndex::kInlineKeyBytes, 'f');
  const std::string longer(FlatIdIndex::kInlineKeyBytes + 1, 'l');
  records.Add(index, fits);
  records.Add(index, longer);
  EXPECT_EQ(*index.Find(fits, records), 0);
  EXPECT_EQ(records.reads, 0);
  EXPECT_EQ(*index.FindAndConfirm(longer, records), 1);
  EXPECT_EQ(*index.Find(longer, records), 1);
  // One read for each lookup: confirming a long ID does not spare the next one, as it does for a
  // short ID.
  EXPECT_EQ(records.reads, 2);
  // Both misses resemble a stored ID: the first is the long one less a byte, short enough to fit
  // inline, and the second begins with all the bytes of the one that fits.
  EXPECT_EQ(index.Find(longer.substr(1), records), nullptr);
  EXPECT_EQ(index.Find(fits + "f", records), nullptr);
}

// A small table and one large enough to lie on large pages; a cleared
// table keeps its room and answers only for what is stored after.
TEST(FlatIdIndex, ReserveAndClearKeepLookupsRight) {
  for (const int count : {1000, 20000}) {
    FlatIdIndex index;
    IdRecords records;
    const std::string longId(200, 'x');
    index.Reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) records.Add(index, std::to_string(i));
    // One ID more than was reserved for; it follows count records, so its index is count.
    records.Add(index, longId);
    const std::string last = std::to_string(count - 1);
    EXPECT_EQ(*index.Find(last, records), count - 1);
    EXPECT_EQ(*index.Find(longId, records), count);
    EXPECT_EQ(index.Find(longId.substr(1), records), nullptr);
    index.Clear();
    EXPECT_EQ(index.Size(), 0U);
    // The records still hold these IDs, so a miss here shows that the slots themselves were
    // emptied.
    EXPECT_EQ(index.Find(last, records), nullptr);
    EXPECT_EQ(index.Find(longId, records), nullptr);
    index.TryEmplace(last, count - 1, records, records.TakeClock());
    EXPECT_EQ(*index.Find(last, records), count - 1);
    EXPECT_EQ(index.Find("0", records), nullptr) << count;
    // The last ID is already back and keeps its slot, and the long one is not stored again, so the
    // size ends at count.
    for (int i = 0; i < count; ++i) index.TryEmplace(std::to_string(i), i, records, records.TakeClock());
    for (int i = 0; i < count; i += 97) ASSERT_EQ(*index.Find(std::to_string(i), records), i) << count;
    EXPECT_EQ(index.Size(), static_cast<std::size_t>(count));
  }
}

}  // namespace

}  // namespace quel
