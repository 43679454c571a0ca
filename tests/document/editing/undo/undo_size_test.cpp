// The size an undo record reports against the heap it holds (what freeing
// it gives back to the allocator): the undo budget is kept in these sizes,
// so they must follow long texts and user-field values.
#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "document/editing/tasks/delete_task_undo.h"
#include "model/fields/task_field_assigned.h"
#include "tests/document/editing/undo_test_support.h"

namespace quel {
namespace {

struct HeldCase {
  const char* name;
  std::size_t descriptionLength;
  std::size_t notesLength;
  int userFields;
};

class UndoRecordSizeTest : public UndoPlanTest, public ::testing::WithParamInterface<HeldCase> {};

// The heap the record gives back when freed, next to what it reports.
struct Measured {
  long long reported = 0;
  long long freed = 0;
};

#if defined(__GLIBC__)
long long HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long long>(info.uordblks + info.hblkhd);
}

// Whether the C library's allocator serves this program: under the
// sanitizers, or with another allocator loaded, its counts stay at nothing.
bool HeapCountsFollowAllocations() {
  const long long before = HeapInUse();
  // Held where the compiler cannot see it unused, so the block is made.
  static void* volatile block = nullptr;
  block = std::malloc(64 * 1024);
  const bool counted = HeapInUse() > before;
  std::free(block);
  block = nullptr;
  return counted;
}

// The allocator keeps a few freed small blocks of each size per thread and
// still counts them as in use: its caches are filled first, so that what
// the record frees is counted as freed.
void FillSmallBlockCaches() {
  constexpr std::size_t kCachedPerSize = 16;
  std::vector<void*> blocks;
  for (std::size_t size = 8; size <= 1100; size += 8)
    for (std::size_t i = 0; i < kCachedPerSize; ++i) blocks.push_back(std::malloc(size));
  for (void* block : blocks) std::free(block);
}
#endif

TEST_P(UndoRecordSizeTest, ADeletedTasksRecordReportsTheHeapItHolds) {
#if !defined(__GLIBC__)
  GTEST_SKIP() << "the heap in use is read from the C library's allocator";
#else
  if (!HeapCountsFollowAllocations()) GTEST_SKIP() << "another allocator than the C library's serves this program";
  const HeldCase& held = GetParam();
  CTask& task = Task("A4");
  task.Description = std::string(held.descriptionLength, 'd');
  for (std::string* notes : {&task.Notes1, &task.Notes2, &task.Notes3}) *notes = std::string(held.notesLength, 'n');
  for (int f = 0; f < held.userFields; ++f)
    task.SetUserFieldValue(
        std::make_unique<CTaskFieldAssigned>("{00000000-0000-0000-0000-" + std::to_string(100000000000 + f) + "}", 0,
                                             "value of field " + std::to_string(f)));

  auto record = std::make_unique<CUndoDeleteTask>(*plan, Index("A4"));
  Measured measured;
  measured.reported = record->GetSize();
  FillSmallBlockCaches();
  const long long before = HeapInUse();
  record.reset();
  measured.freed = before - HeapInUse();
  ASSERT_GT(measured.freed, 0);
  EXPECT_LE(std::llabs(measured.reported - measured.freed) * 10, measured.freed)
      << "reported " << measured.reported << " bytes, the record held " << measured.freed;
#endif
}

INSTANTIATE_TEST_SUITE_P(Held, UndoRecordSizeTest,
                         ::testing::Values(HeldCase{"ShortTexts", 8, 0, 0}, HeldCase{"LongDescription", 20000, 0, 0},
                                           HeldCase{"LongNotes", 0, 3000, 0}, HeldCase{"UserFields", 40, 0, 60},
                                           HeldCase{"Everything", 5000, 800, 25}),
                         [](const ::testing::TestParamInfo<HeldCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quel
