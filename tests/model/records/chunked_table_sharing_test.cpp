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

}  // namespace
}  // namespace quel
