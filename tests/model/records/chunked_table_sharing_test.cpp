#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/records/chunked_table.h"

namespace quel {
namespace {

struct SharedRecord {
  std::string value;
  int adoptedBy = 0;
};
using SharingTable = ChunkedTable<SharedRecord, 4>;

std::shared_ptr<SharingTable> SharingSource(int count) {
  auto table = std::make_shared<SharingTable>();
  for (int i = 0; i < count; ++i) table->Append(SharedRecord{"r" + std::to_string(i)});
  return table;
}

std::vector<std::string> SharingValues(const SharingTable& table) {
  std::vector<std::string> out;
  table.ForEach([&](const SharedRecord& record) { out.push_back(record.value); });
  return out;
}

void AdoptAsSeven(SharedRecord& record, void* /*context*/) { record.adoptedBy = 7; }

// A table that reads another's chunks copies exactly the chunks a write
// may reach, leaves the source as it was, and names every copied record
// through the adopt call; the others stay the source's.
TEST(ChunkedTableSharing, AWriteCopiesOnlyTheChunksItReaches) {
  struct Case {
    const char* name;
    std::function<void(SharingTable&)> write;
    std::vector<std::string> after;
    int sharedAfter;  // of 3 (records 0-3, 4-7, 8-9)
  };
  const std::vector<std::string> r = {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"};
  auto with = [&r](std::initializer_list<std::pair<int, const char*>> changes) {
    std::vector<std::string> v = r;
    for (const auto& [i, text] : changes) v[static_cast<std::size_t>(i)] = text;
    return v;
  };
  std::vector<std::string> inserted = r;
  inserted.insert(inserted.begin() + 5, "new");
  std::vector<std::string> removed = r;
  removed.erase(removed.begin() + 1);
  std::vector<std::string> appended = r;
  appended.push_back("new");
  const Case cases[] = {
      {"const reads", [](SharingTable& t) { (void)std::as_const(t)[5].value.size(); }, r, 3},
      {"a record written", [](SharingTable& t) { t[5].value = "x"; }, with({{5, "x"}}), 2},
      {"checked access", [](SharingTable& t) {
         if (SharedRecord* record = t.TryGet(9)) record->value = "x";
       }, with({{9, "x"}}), 2},
      {"a chunk's records", [](SharingTable& t) { t.ChunkRecords(0)[1].value = "x"; }, with({{1, "x"}}), 2},
      {"appended into the last chunk", [](SharingTable& t) { t.Append(SharedRecord{"new"}); }, appended, 2},
      {"inserted in the middle", [](SharingTable& t) { t.Insert(5, SharedRecord{"new"}); }, inserted, 1},
      {"removed near the start", [](SharingTable& t) { t.Remove(1); }, removed, 0},
      {"truncated", [](SharingTable& t) { t.Truncate(9); }, std::vector<std::string>(r.begin(), r.end() - 1), 2},
  };
  for (const Case& c : cases) {
    const std::shared_ptr<SharingTable> source = SharingSource(10);
    SharingTable table;
    ASSERT_TRUE(table.ShareChunksOf(*source, source, AdoptAsSeven)) << c.name;
    EXPECT_EQ(table.SharedChunkCount(), 3) << c.name;
    c.write(table);
    EXPECT_EQ(SharingValues(table), c.after) << c.name;
    EXPECT_EQ(SharingValues(*source), r) << c.name;
    EXPECT_EQ(table.SharedChunkCount(), c.sharedAfter) << c.name;
    for (int i = 0; i < table.Count(); ++i) {
      const bool inSharedChunk = i < source->Count() && &std::as_const(table)[i] == &std::as_const(*source)[i];
      const int adopted = std::as_const(table)[i].adoptedBy;
      if (inSharedChunk) {
        EXPECT_EQ(adopted, 0) << c.name << " " << i;
      } else if (std::as_const(table)[i].value != "new") {
        EXPECT_EQ(adopted, 7) << c.name << " " << i;
      }
    }
    for (int i = 0; i < source->Count(); ++i) EXPECT_EQ(std::as_const(*source)[i].adoptedBy, 0) << c.name;
  }
}

// The source stays alive while a table reads it, and goes once the last
// shared chunk was copied or the table went; a table that holds records
// takes no other's.
TEST(ChunkedTableSharing, TheSourceLivesWhileAChunkIsShared) {
  std::shared_ptr<SharingTable> source = SharingSource(6);
  const std::weak_ptr<SharingTable> watch = source;
  auto table = std::make_unique<SharingTable>();
  ASSERT_TRUE(table->ShareChunksOf(*source, source));
  source.reset();
  EXPECT_FALSE(watch.expired());
  (*table)[0].value = "a";
  EXPECT_FALSE(watch.expired());
  (*table)[5].value = "b";
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(SharingValues(*table), (std::vector<std::string>{"a", "r1", "r2", "r3", "r4", "b"}));

  source = SharingSource(3);
  const std::weak_ptr<SharingTable> second = source;
  SharingTable reader;
  ASSERT_TRUE(reader.ShareChunksOf(*source, source));
  EXPECT_FALSE(reader.ShareChunksOf(*source, source));
  EXPECT_FALSE(table->ShareChunksOf(*source, source));
  SharingTable moved(std::move(reader));
  source.reset();
  EXPECT_FALSE(second.expired());
  EXPECT_EQ(SharingValues(moved), (std::vector<std::string>{"r0", "r1", "r2"}));
  moved = SharingTable();
  EXPECT_TRUE(second.expired());
}

// A table that lends its chunks reads them in place until it writes one,
// which it writes in a copy: the holder, and a table reading the holder's
// chunks, keep seeing the records as lent. Taken back, the records as the
// lender wrote them lie where they lay before the loan, and the holder is
// empty.
TEST(ChunkedTableSharing, ALentTableWritesCopiesAndTakesItsRecordsBackInPlace) {
  struct Case {
    const char* name;
    std::function<void(SharingTable&)> write;
  };
  const Case cases[] = {
      {"nothing written", [](SharingTable&) {}},
      {"a record written", [](SharingTable& t) { t[5].value = "x"; }},
      {"every chunk written", [](SharingTable& t) { t.ForEach([](SharedRecord& r) { r.value += "!"; }); }},
      {"appended past the last chunk", [](SharingTable& t) {
         for (int i = 0; i < 5; ++i) t.Append(SharedRecord{"new" + std::to_string(i)});
       }},
      {"inserted in the middle", [](SharingTable& t) { t.Insert(5, SharedRecord{"new"}); }},
      {"removed near the start", [](SharingTable& t) { t.Remove(1); }},
      {"truncated into the first chunk", [](SharingTable& t) { t.Truncate(2); }},
  };
  for (const Case& c : cases) {
    const std::shared_ptr<SharingTable> lent = SharingSource(10);
    const std::vector<std::string> before = SharingValues(*lent);
    std::vector<const SharedRecord*> addresses;
    for (int i = 0; i < lent->Count(); ++i) addresses.push_back(&std::as_const(*lent)[i]);

    auto holder = std::make_shared<SharingTable>();
    ASSERT_TRUE(lent->LendChunksTo(*holder, holder, AdoptAsSeven)) << c.name;
    EXPECT_EQ(holder->Count(), 10) << c.name;
    EXPECT_EQ(&std::as_const(*holder)[3], addresses[3]) << c.name;
    EXPECT_EQ(&std::as_const(*lent)[3], addresses[3]) << c.name;
    auto reader = std::make_unique<SharingTable>();
    ASSERT_TRUE(reader->ShareChunksOf(*holder, holder)) << c.name;

    c.write(*lent);
    const std::vector<std::string> written = SharingValues(*lent);
    EXPECT_EQ(SharingValues(*holder), before) << c.name;
    EXPECT_EQ(SharingValues(*reader), before) << c.name;

    reader.reset();
    ASSERT_TRUE(lent->TakeBackChunksFrom(*holder)) << c.name;
    EXPECT_EQ(holder->Count(), 0) << c.name;
    EXPECT_EQ(holder->ChunkCount(), 0) << c.name;
    EXPECT_EQ(lent->SharedChunkCount(), 0) << c.name;
    EXPECT_EQ(SharingValues(*lent), written) << c.name;
    for (int i = 0; i < lent->Count() && static_cast<std::size_t>(i) < addresses.size(); ++i)
      EXPECT_EQ(&std::as_const(*lent)[i], addresses[static_cast<std::size_t>(i)]) << c.name << " " << i;
    // Its own again: a write goes in place, and nothing more is lent.
    if (lent->Count() > 0) {
      (*lent)[0].value = "again";
      EXPECT_EQ(&std::as_const(*lent)[0], addresses[0]) << c.name;
    }
    EXPECT_FALSE(lent->TakeBackChunksFrom(*holder)) << c.name;
  }
}

// Only an empty holder takes a loan, only a table with its own chunks
// lends, and only the holder lent to gives them back.
TEST(ChunkedTableSharing, ALoanNeedsAnEmptyHolderAndGoesBackOnlyFromIt) {
  std::shared_ptr<SharingTable> lent = SharingSource(6);
  const std::shared_ptr<SharingTable> full = SharingSource(2);
  EXPECT_FALSE(lent->LendChunksTo(*full, full));
  EXPECT_FALSE(lent->LendChunksTo(*lent, lent));
  EXPECT_EQ(SharingValues(*full), (std::vector<std::string>{"r0", "r1"}));

  auto holder = std::make_shared<SharingTable>();
  ASSERT_TRUE(lent->LendChunksTo(*holder, holder));
  auto other = std::make_shared<SharingTable>();
  EXPECT_FALSE(lent->LendChunksTo(*other, other));
  EXPECT_FALSE(lent->TakeBackChunksFrom(*other));
  SharingTable reader;
  ASSERT_TRUE(reader.ShareChunksOf(*holder, holder));
  auto readersHolder = std::make_shared<SharingTable>();
  EXPECT_FALSE(reader.LendChunksTo(*readersHolder, readersHolder));
  EXPECT_EQ(holder->Count(), 6);
  EXPECT_EQ(SharingValues(*lent), SharingValues(*holder));

  // A lender that goes first leaves the holder's records whole.
  const std::weak_ptr<SharingTable> watch = holder;
  holder.reset();
  (*lent)[1].value = "x";
  lent.reset();
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(SharingValues(reader), (std::vector<std::string>{"r0", "r1", "r2", "r3", "r4", "r5"}));
}

}  // namespace
}  // namespace quel
