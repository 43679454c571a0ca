// Rename Task IDs on a real plan: the first ID's split and the numbered
// IDs, the test against tasks that keep their IDs, the refusals that leave
// the plan as it was, the stored numbering and one undo step that brings
// the old IDs and numbering back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/editing/tasks/task_add_view_lists.h"
#include "document/editing/tasks/task_renumber.h"
#include "document/editing/undo/rename_tasks_undo.h"
#include "document/editing/undo/undo_list.h"
#include "document/plan_settings.h"
#include "risk/inputs/risk_parts.h"
#include "risk/risk.h"
#include "tests/document/comparable_plan_stream.h"
#include "tests/document/files/plan_components_fixture.h"

namespace quel {

namespace {

// The shown rows of a view: the listed tasks in order.
class RenumberRows final : public ITaskListRows {
 public:
  int GetVisibleCount() const override { return static_cast<int>(tasks.size()); }
  // The bounds test comes before the cast, because a negative row would turn into a huge unsigned
  // index. A row outside the list gives -1, which is no task.
  int GetVisibleTask(int row) const override {
    return row >= 0 && row < GetVisibleCount() ? tasks[static_cast<std::size_t>(row)] : -1;
  }
  std::vector<int> tasks;
};

// Starts every test from five tasks of one day, A1 to B2, added in that order and all shown. Row r
// therefore shows task r, so the row numbers in the cases below can be read as positions in Ids()
// as well. A test that hides a task has to change rows.tasks itself.
class TaskRenumberTest : public PlanComponentsTest {
 protected:
  TaskRenumberTest() {
    for (const char* id : {"A1", "A2", "A3", "B1", "B2"}) rows.tasks.push_back(AddTask(id, 1));
  }
  // Walks the whole plan and not the shown rows, so a task that was renamed or skipped by mistake
  // shows up even when it is filtered out of the view.
  std::vector<std::string> Ids() {
    std::vector<std::string> ids;
    for (int t = 0; t < document->GetTaskCount(); ++t) ids.push_back(Task(t).ID);
    return ids;
  }
  // Holds the texts of all prompts the context has recorded so far, oldest first, so back() is the
  // latest one and a comparison with the full list also proves that nothing else was shown.
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const PromptRequest& request : context.Prompt().Shown()) texts.push_back(request.text);
    return texts;
  }
  int UndoCount() const { return document->GetUndoHistory().GetUndoCount(); }

  RenumberRows rows;
};

struct SplitIdCase {
  const char* id;
  const char* prefix;
  long long number;
  int width;
};

class SplitFirstTaskIdTest : public ::testing::TestWithParam<SplitIdCase> {};

// The number is the unbroken run of digits at the end, so A1B02 splits into A1B and 02. The width
// counts leading zeros: T0010 gives number 10 with width 4. An ID without digits at its end keeps
// all its text as prefix, with number and width 0.
TEST_P(SplitFirstTaskIdTest, TheDigitsAtTheEndAreTheNumber) {
  const SplitTaskId split = SplitFirstTaskId(GetParam().id);
  EXPECT_EQ(split.prefix, GetParam().prefix);
  EXPECT_EQ(split.number, GetParam().number);
  EXPECT_EQ(split.width, GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitFirstTaskIdTest,
                         ::testing::Values(SplitIdCase{"T0010", "T", 10, 4}, SplitIdCase{"PHASE-A", "PHASE-A", 0, 0},
                                           SplitIdCase{"A7", "A", 7, 1}, SplitIdCase{"X", "X", 0, 0},
                                           SplitIdCase{"12", "", 12, 2}, SplitIdCase{"A1B02", "A1B", 2, 2}),
                         [](const ::testing::TestParamInfo<SplitIdCase>& param) {
                           // Test names may hold letters, digits and underscores, so the hyphen of
                           // PHASE-A has to be replaced before the ID can serve as one.
                           std::string name = param.param.id;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

TEST(BuildTaskIdTest, PadsToTheWidthWithAtMostTenZeros) {
  // 20 has two digits, so a width of 4 adds two zeros. A number longer than the width is written
  // in full, as with 12345 below. The last case would need 29 zeros for a width of 30 and gets
  // ten.
  EXPECT_EQ(BuildTaskId("T", 20, 4), "T0020");
  EXPECT_EQ(BuildTaskId("X", 3, 0), "X3");
  EXPECT_EQ(BuildTaskId("A", 12345, 2), "A12345");
  EXPECT_EQ(BuildTaskId("W", 5, 30), "W" + std::string(10, '0') + "5");
}

struct RenameCase {
  const char* name;
  const char* firstId;
  const char* increment;
  std::vector<int> selectedRows;
  std::vector<std::string> ids;
  const char* nextIdText;
  int nextNumber;
  int digits;
};

class RenameSelectedTest : public TaskRenumberTest, public ::testing::WithParamInterface<RenameCase> {};

// The rows are numbered in steps of the increment, and the first number left over becomes the
// stored default for new tasks. For the case A7, rows 0, 2 and 4 get A7, A8 and A9, so 10 is
// stored, with the text A10+1 and the one digit of the typed ID. The case T0010 is typed in lower
// case and ends up in upper case.
TEST_P(RenameSelectedTest, NumbersTheRowsAndStoresTheNextId) {
  const RenameCase& c = GetParam();
  TaskRenumber renumber(*document, rows, c.selectedRows);
  ASSERT_TRUE(renumber.OnOk(c.firstId, c.increment, false));
  EXPECT_EQ(Ids(), c.ids);
  const PlanDefaultTask& numbering = document->Settings().defaultTask;
  EXPECT_EQ(numbering.ID, c.nextIdText);
  EXPECT_EQ(numbering.IdNumber, c.nextNumber);
  EXPECT_EQ(numbering.IdDigits, c.digits);
  // The default task in the records must carry the same next ID text as the settings, so both are
  // checked. The whole renaming is one undo step, however many rows it touched.
  EXPECT_EQ(document->GetRecords().GetDefaultTask().ID, c.nextIdText);
  EXPECT_EQ(UndoCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenameSelectedTest,
    ::testing::Values(
        RenameCase{"A7", "A7", "1", {0, 2, 4}, {"A7", "A2", "A8", "B1", "A9"}, "A10+1", 10, 1},
        RenameCase{"T0010", "t0010", "10", {1, 3}, {"A1", "T0010", "A3", "T0020", "B2"}, "T0030+10", 30, 4},
        RenameCase{"NoDigits", "X", "1", {0, 1, 2}, {"X0", "X1", "X2", "B1", "B2"}, "X3+1", 3, 0},
        // Selected tasks may take IDs that only other selected tasks hold.
        RenameCase{"SwapAmongSelected", "A2", "1", {0, 1, 2}, {"A2", "A3", "A4", "B1", "B2"}, "A5+1", 5, 1}),
    [](const ::testing::TestParamInfo<RenameCase>& param) { return param.param.name; });

TEST_F(TaskRenumberTest, TheSelectionOpensOnItsFirstRowElseRowZero) {
  // The first row of the selection is the first one listed and not the lowest: {3, 1} opens on row
  // 3, which shows B1. With an empty selection the dialog takes row 0.
  EXPECT_EQ(TaskRenumber(*document, rows, {3, 1}).GetFirstId(), "B1");
  TaskRenumber all(*document, rows, {});
  EXPECT_FALSE(all.HasSelection());
  EXPECT_EQ(all.GetFirstId(), "A1");
  EXPECT_EQ(all.GetIncrement(), document->Settings().defaultTask.IdIncrement);
}

TEST_F(TaskRenumberTest, RefusalsShowWhyAndChangeNothing) {
  // The stream is taken before any attempt and compared once after all of them, so a change left
  // behind by one of the refusals is caught at the end.
  const std::string before = ComparablePlanStream(*document);
  struct Refusal {
    const char* firstId;
    const char* increment;
    std::vector<int> selected;
    bool all;
    std::string message;
  };
  // In the first case tasks 0 and 1 would become B1 and B2, and both IDs are held by tasks outside
  // the selection. The message names one clash, B1. An increment of zero is refused like one that
  // is not a number, since it would give every row the same ID.
  const std::vector<Refusal> refusals = {
      // The first task in plan order that keeps an ID the renaming would give.
      {"B1", "1", {0, 1}, false, "Cannot rename tasks because B1 will be duplicated."},
      {"A1", "0", {0}, false, "Value not valid."},
      {"A1", "x", {0}, false, "Value not valid."},
      {"A(1", "1", {0}, false, "Task name cannot contain any of the following characters [](){},"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.firstId);
    // Prompts pile up in the context over the loop, so the count before each attempt is needed to
    // prove that it showed exactly one more.
    const std::size_t shown = context.Prompt().Shown().size();
    TaskRenumber renumber(*document, rows, refusal.selected);
    EXPECT_FALSE(renumber.OnOk(refusal.firstId, refusal.increment, refusal.all));
    ASSERT_EQ(context.Prompt().Shown().size(), shown + 1);
    EXPECT_EQ(Messages().back(), refusal.message);
  }
  EXPECT_TRUE(ComparablePlanStream(*document) == before);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(TaskRenumberTest, AllTasksNeedEveryTaskShown) {
  // Hides the last task, so four of five are shown. Passing true asks for all tasks, which is
  // refused while one is hidden, although the selection itself is valid.
  rows.tasks.pop_back();
  TaskRenumber renumber(*document, rows, {0});
  EXPECT_FALSE(renumber.OnOk("N1", "1", true));
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "In order to rename all tasks, you must first ignore any filter applied and expand all tasks"});
  // Task 4 is the one that was hidden, so the view is complete again and in plan order.
  rows.tasks.push_back(4);
  // Every task gets a new ID: nothing is kept to clash with.
  ASSERT_TRUE(TaskRenumber(*document, rows, {0}).OnOk("B1", "1", true));
  // With all set to true the selection {0} no longer limits the renaming. B1 goes to task 0
  // although task 3 held it before, because task 3 is renamed too.
  EXPECT_EQ(Ids(), (std::vector<std::string>{"B1", "B2", "B3", "B4", "B5"}));
}

TEST_F(TaskRenumberTest, UndoBringsBackTheIdsTheNumberingAndTheRiskTexts) {
  const int d = rows.tasks[4];
  ASSERT_TRUE(document->AddLink(rows.tasks[0], d, 0, kLinkFinishToFinish, false));
  // The link risk of B2 keeps the ID of its predecessor as text. A renaming has to rewrite that
  // text as well, or the entry would still say A1 after the task has become Z7.
  CRisk* risk = document->AddLinkRisk(d);
  ASSERT_NE(risk, nullptr);
  ASSERT_EQ(risk->m_lstLinkExist.size(), 1u);
  // Set before the snapshot, so that the increment belongs to the state that undo must bring back.
  document->Settings().defaultTask.IdIncrement = 5;
  const std::string before = ComparablePlanStream(*document);
  const TaskRenumberingState numbering = TaskRenumberingState::Read(*document);
  // Starting at 7 in steps of 5, task 0 becomes Z7 and task 1 becomes Z12.
  ASSERT_TRUE(TaskRenumber(*document, rows, {0, 1}).OnOk("Z7", "5", false));
  EXPECT_EQ(document->GetRisk(Task(d).LinksRisk)->m_lstLinkExist[0].m_strClip, "Z7");
  // Lookup by ID has to follow both the renaming and its undo, so it is checked here with the new
  // ID and again after the undo with the old one.
  EXPECT_EQ(document->GetTaskIndexById("Z12"), rows.tasks[1]);
  const std::string after = ComparablePlanStream(*document);
  ASSERT_EQ(document->GetUndoHistory().GetUndoCount(), 1);
  document->OnUndo();
  EXPECT_EQ(Ids(), (std::vector<std::string>{"A1", "A2", "A3", "B1", "B2"}));
  EXPECT_EQ(TaskRenumberingState::Read(*document), numbering);
  EXPECT_EQ(document->GetRisk(Task(d).LinksRisk)->m_lstLinkExist[0].m_strClip, "A1");
  EXPECT_EQ(document->GetTaskIndexById("A2"), rows.tasks[1]);
  EXPECT_TRUE(ComparablePlanStream(*document) == before);
  // Redo must reach the very same plan as the first run, including the numbering and the risk
  // text, which is why the full streams are compared.
  document->OnRedo();
  EXPECT_TRUE(ComparablePlanStream(*document) == after);
}

TEST(RenameTasksUndoTest, HoldsIdsOfAnyLength) {
  DocumentTestContext context;
  auto plan = context.MakeNewPlan();
  const std::string longId(40, 'Q');
  CUndoRenameTasks undo(*plan);
  // The old ID has 40 characters and the new one 41. Both must come back uncut, and the reported
  // size must be above 80, so it has to grow with the length of the texts.
  undo.AddChange(0, longId, longId + "2");
  EXPECT_EQ(undo.GetChanges().front().m_strOldId, longId);
  EXPECT_EQ(undo.GetChanges().front().m_strNewId, longId + "2");
  EXPECT_GT(undo.GetSize(), 2 * 40);
}

}  // namespace

}  // namespace quel
