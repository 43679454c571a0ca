// The undo budget trusts GetSize: the heap a record holds, measured with the
// count of bytes in use of the allocator that runs, before and after the
// record is built, against what the record reports.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "document/editing/tasks/task_nudge_date_undo.h"
#include "document/editing/undo/view_layout_undo.h"
#include "document/editing/undo/view_state_undo.h"
#include "tests/support/heap_in_use.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"

namespace quel {
namespace {

constexpr int kHeapTestExtraTasks = 4000;

class UndoRecordHeapTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    ViewUndoPlanTest::SetUp();
    for (int i = 0; i < kHeapTestExtraTasks; ++i) {
      CTask task = Plan().GetRecords().GetDefaultTask();
      task.ID = "T" + std::to_string(i);
      task.RemainingDuration = 2;
      ASSERT_TRUE(Plan().AppendTask(task, false));
    }
    for (int i = 0; i < kHeapTestExtraTasks; i += 3) Plan().NudgeTask(Index("T" + std::to_string(i)), 0, 4, false);
    Plan().RunTimeAnalysis(0, 0);
    Plan().UpdateViewBases(nullptr, kHintGeneral);
  }
};

struct HeapRecordCase {
  const char* name;
  std::function<std::unique_ptr<CUndo>(UndoRecordHeapTest&)> build;
};

void PrintTo(const HeapRecordCase& c, std::ostream* out) { *out << c.name; }

class UndoRecordHeapTable : public UndoRecordHeapTest, public ::testing::WithParamInterface<HeapRecordCase> {};

TEST_P(UndoRecordHeapTable, TheReportedSizeIsWithinATenthOfTheHeapTheRecordHolds) {
  // Caches the first build fills (field texts, the stream's sections) are
  // filled by a throw-away build first.
  GetParam().build(*this);
  const std::size_t before = HeapBytesInUse();
  const std::unique_ptr<CUndo> record = GetParam().build(*this);
  const auto held = static_cast<double>(HeapBytesInUse() - before);
  const auto reported = static_cast<double>(record->GetSize());
  EXPECT_NEAR(reported, held, held * 0.1) << "held " << held << " reported " << reported;
}

const HeapRecordCase kHeapRecordCases[] = {
    {"ContractAll",
     [](UndoRecordHeapTest& t) -> std::unique_ptr<CUndo> {
       auto record = std::make_unique<CUndoExpandContractAll>(t.Plan(), t.View());
       record->SaveAfterState();
       return record;
     }},
    {"Filter",
     [](UndoRecordHeapTest& t) -> std::unique_ptr<CUndo> {
       auto record = std::make_unique<CUndoFilter>(t.Plan(), t.View());
       record->SaveAfterState();
       return record;
     }},
    {"GanttLayout",
     [](UndoRecordHeapTest& t) -> std::unique_ptr<CUndo> {
       auto record = std::make_unique<CUndoLoadBarchartView>(t.Plan(), t.View());
       record->SaveAfterState();
       return record;
     }},
    {"ResetBeforeTheChange",
     [](UndoRecordHeapTest& t) -> std::unique_ptr<CUndo> { return std::make_unique<CUndoTaskPS>(t.Plan(), "reset"); }},
};

INSTANTIATE_TEST_SUITE_P(Records, UndoRecordHeapTable, ::testing::ValuesIn(kHeapRecordCases),
                         [](const ::testing::TestParamInfo<HeapRecordCase>& param) { return param.param.name; });

}  // namespace
}  // namespace quel
