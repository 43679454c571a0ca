// Levelling through the plan document: an over-allocated plan is levelled
// with the plan's settings, the window is used only when asked for and set,
// and the split settings of tasks follow the plan's defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/plan_settings.h"
#include "model/records/assignment_record.h"
#include "model/records/resource_record.h"
#include "scheduling/levelling/levelling_progress.h"
#include "scheduling/levelling/resource_levelling.h"
#include "tests/document/files/plan_components_fixture.h"
#include "tests/scheduling/levelling_split_settings_cases.h"

namespace quel {

namespace {

class RecordingLevellingWindow final : public ILevellingProgress {
 public:
  void Open(const std::string& caption, bool stepButtons) override {
    captions.push_back(caption);
    steps = stepButtons;
  }
  void SetRange(int /*lower*/, int /*upper*/) override {}
  void SetPosition(int /*position*/, const std::string& /*text*/) override {}
  int PumpMessages() override { return kLevellingButtonComplete; }
  void ResetButtonResult() override {}
  void Close() override { ++closed; }

  std::vector<std::string> captions;
  bool steps = false;
  int closed = 0;
};

// Two tasks of three days that both need the one crane the plan has.
class DocumentLevelling : public PlanComponentsTest {
 protected:
  DocumentLevelling() {
    EXPECT_TRUE(document->AddResource("CRANE", "Crane", kLoadingNormal, 0.0, -1, false, true, false));
    crane = document->FindResourceById("CRANE");
    CResource& resource = *document->GetResource(crane);
    resource.Level = true;
    resource.SupplyType = kSupplyConstant;
    resource.SupplyAmount = 1.0;
    a = AddTask("A", 3);
    b = AddTask("B", 3);
    Assign(a);
    Assign(b);
    document->RunTimeAnalysis(0, 0);
  }

  void Assign(int task) {
    CAssignment assignment;
    assignment.Resource = crane;
    assignment.Amount = 1.0;
    assignment.Loading = kLoadingNormal;
    ASSERT_TRUE(document->InsertAssignment(task, assignment, 0));
  }
  bool Overlap() { return Task(a).Start <= Task(b).Finish && Task(b).Start <= Task(a).Finish; }

  int crane = -1;
  int a = -1;
  int b = -1;
};

TEST_F(DocumentLevelling, OverAllocatedTasksAreDelayedOneAfterTheOther) {
  ASSERT_TRUE(Overlap());
  document->BeginLevelling();
  EXPECT_EQ(document->LevelResources(false), 0);
  document->EndLevelling();
  EXPECT_FALSE(Overlap());
  EXPECT_FALSE(document->GetLeveller().WasCancelled());
  EXPECT_EQ(document->GetLeveller().GetTaskTotal(), 2);
  // The closing analysis ran through the document: the plan finish is the
  // later task's finish.
  EXPECT_EQ(document->GetTimeAnalysis().GetPlanFinish(), std::max(Task(a).Finish, Task(b).Finish));
}

TEST_F(DocumentLevelling, TheWindowIsUsedOnlyWhenAskedForAndSet) {
  RecordingLevellingWindow window;
  document->SetLevellingWindow(&window);
  document->Settings().levelling.LevelStepThrough = true;
  document->BeginLevelling();
  document->LevelResources(false);
  EXPECT_TRUE(window.captions.empty());
  document->LevelResources(true);
  document->EndLevelling();
  ASSERT_EQ(window.captions.size(), 1U);
  EXPECT_TRUE(window.steps);
  EXPECT_FALSE(Overlap());

  // Headless: asking for the window without one set still levels.
  document->SetLevellingWindow(nullptr);
  for (const int task : {a, b}) Task(task).NudgeDate = 0;
  document->RunTimeAnalysis(0, 0);
  ASSERT_TRUE(Overlap());
  document->BeginLevelling();
  document->LevelResources(true);
  document->EndLevelling();
  EXPECT_FALSE(Overlap());
}

// The plan's levelling priority decides which task keeps its dates: field 30
// (Priority) ascending puts B (priority 10) before A (priority 90), and the
// reversed direction puts A first.
TEST_F(DocumentLevelling, ThePlansPriorityDecidesWhichTaskKeepsItsDates) {
  Task(a).Priority = 90;
  Task(b).Priority = 10;
  const int start = Task(a).Start;
  ASSERT_EQ(Task(b).Start, start);
  for (const int direction : {0, 1}) {
    document->Settings().levelling.LevelPriority = {LevelPriorityKey{kFieldPriority, direction, 0, 0}};
    for (const int task : {a, b}) Task(task).NudgeDate = 0;
    document->RunTimeAnalysis(0, 0);
    document->BeginLevelling();
    document->LevelResources(false);
    document->EndLevelling();
    const int first = direction == 0 ? b : a;
    const int second = direction == 0 ? a : b;
    EXPECT_EQ(Task(first).Start, start) << "direction " << direction;
    EXPECT_GT(Task(second).Start, Task(first).Finish) << "direction " << direction;
  }
}

TEST_F(DocumentLevelling, SplitSettingsFollowThePlanUnlessTheTaskHasItsOwn) {
  ExpectSplitSettingsFollowTheMode(document->Settings().levelling, Task(a), [&](const CTask& task) {
    return SplitSettings{document->IsSplitAllowed(task), document->GetMaxSplitsAllowed(task),
                         document->GetMinDurationPerWorkPeriod(task), document->GetMaxDurationPerNonWorkPeriod(task)};
  });
}

TEST_F(DocumentLevelling, RemovingSplitsAfterADate) {
  const int start = Task(a).Start;
  ASSERT_GE(document->InsertTaskSplit(a, start + 1, start + 2), 0);
  ASSERT_GE(document->InsertTaskSplit(a, start + 10, start + 12), 0);
  document->RemoveSplitsAfter(start + 5);
  EXPECT_EQ(document->GetSplitRun(a).count, 1);
}

}  // namespace

}  // namespace quel
