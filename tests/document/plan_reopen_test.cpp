// A plan saved and opened again through the document is the plan it was:
// monitor definitions, planning units that do not start at midnight, and
// what the loader derives before the first time analysis.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "document/monitor_filters.h"
#include "model/filters/filter_field_ids.h"
#include "model/summaries/monitor_tasks.h"
#include "model/dates/plan_dates.h"
#include "platform/profile/profile.h"
#include "tests/document/document_shell_fake.h"
#include "tests/document/files/plan_components_fixture.h"
#include "tests/document/files/plan_load_test_support.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

class PlanReopen : public PlanComponentsTest {
 protected:
  std::unique_ptr<CBrenmoDoc> SaveAndReopen(CBrenmoDoc& plan, const std::string& name) {
    return SaveAndReopenPlan(context, shell, plan, folder.path() / name);
  }

  // What a filter selects by, as text: its description, then per criterion
  // the field it names, the test, the position and the selection.
  static std::string Criteria(const CFilter& filter) {
    std::string text = filter.GetDescription();
    for (int i = 0; i < filter.GetCriteriaCount(); ++i) {
      const FilterCriterion& criterion = filter.GetCriterion(i);
      CFieldName field = criterion.FieldName;
      text += " | " + std::to_string(field.Resolve(*filter.GetFields())) + " " +
              std::to_string(criterion.Test) + " " + std::to_string(criterion.Position) + " " + criterion.Selection;
    }
    return text;
  }

  // The criteria of the monitor entry of the task, through the document's
  // filters; null when the task has no entry.
  static const CFilter* MonitorFilterOf(CBrenmoDoc& plan, int task) {
    const MonitorTaskFilter* entry = plan.GetMonitors().FindMonitorTask(task);
    if (entry == nullptr) return nullptr;
    const auto* filter = dynamic_cast<const DocumentMonitorFilter*>(entry->GetFilter());
    return filter != nullptr ? &filter->Filter() : nullptr;
  }

  FakeDocumentShell shell;
  TempDir folder;
};

TEST_F(PlanReopen, MonitorDefinitionsSurviveSaveAndReopen) {
  const int a1 = AddTask("A1", 2);
  AddTask("B1", 10);
  const int a2 = AddTask("A2", 3);
  // A monitor whose slot is emptied again: the used slots are not the
  // first ones, and a monitor-type task without a definition stays so.
  const int dropped = AddTask("X", 1);
  ASSERT_EQ(document->MakeMonitorTask(dropped, false), kMonitorDone);
  const int monitor = AddTask("M", 1);
  ASSERT_EQ(document->MakeMonitorTask(monitor, false), kMonitorDone);
  CFilter startsWithA = Filter(filter_field::kId, kFilterEqual, "A", 1);
  startsWithA.SetDescription("A tasks");
  ASSERT_EQ(document->SetMonitorFilter(monitor, startsWithA), kMonitorDone);
  const int other = AddTask("N", 1);
  ASSERT_EQ(document->MakeMonitorTask(other, false), kMonitorDone);
  const CFilter startsWithB = Filter(filter_field::kId, kFilterEqual, "B", 1);
  ASSERT_EQ(document->SetMonitorFilter(other, startsWithB), kMonitorDone);
  ASSERT_EQ(document->RemoveMonitorTask(dropped, false), kMonitorDone);
  document->RunTimeAnalysis(0, 0);

  auto reopened = SaveAndReopen(*document, "monitors.plan");
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetMonitors().GetMonitorCount(), 2);
  ASSERT_EQ(reopened->GetTask(monitor)->TaskType, kTaskMonitor);
  const CFilter* read = MonitorFilterOf(*reopened, monitor);
  ASSERT_NE(read, nullptr) << "the monitor task lost its definition";
  EXPECT_EQ(Criteria(*read), Criteria(startsWithA));
  EXPECT_EQ(read->GetDescription(), "A tasks");
  EXPECT_EQ(read->GetFields(), &reopened->GetTaskFields());
  ASSERT_NE(MonitorFilterOf(*reopened, other), nullptr);
  EXPECT_EQ(Criteria(*MonitorFilterOf(*reopened, other)), Criteria(startsWithB));
  EXPECT_EQ(MonitorFilterOf(*reopened, dropped), nullptr);

  // The reopened monitor spans exactly the tasks whose ID starts with "A".
  reopened->UpdateMonitorTask(monitor);
  const CTask& spanned = *reopened->GetTask(monitor);
  EXPECT_EQ(spanned.Start, reopened->GetTask(a1)->Start);
  EXPECT_EQ(spanned.Finish, reopened->GetTask(a2)->Finish);

  // Saved again, the file is the same.
  auto again = SaveAndReopen(*reopened, "monitors-again.plan");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Criteria(*MonitorFilterOf(*again, monitor)), Criteria(startsWithA));
}

// With no user to answer the planning-unit question the plan keeps its own
// unit and is restructured with its periods starting at midnight.
TEST_F(PlanReopen, AHourlyPlanWhoseDayStartsAt8OpensInItsOwnUnits) {
  context.GetProfile().WriteProfileInt("DayHourFormat", "numOfSubUnits", 24);
  context.GetProfile().WriteProfileInt("DayHourFormat", "nStartTimeMinutes", 8 * 60);
  auto plan = context.MakeNewPlan();
  plan->GetDates().Settings().m_eDateTimeFormat = 1;
  ASSERT_EQ(plan->GetSubUnitsPerDay(), 24);
  CTask task = plan->GetRecords().GetDefaultTask();
  task.ID = "H1";
  task.RemainingDuration = 30;
  ASSERT_TRUE(plan->AppendTask(task, false));
  plan->RunTimeAnalysis(0, 0);

  auto reopened = SaveAndReopen(*plan, "hourly.plan");
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetSubUnitsPerDay(), 24);
  EXPECT_EQ(reopened->GetDates().Settings().nStartTimeMinutes, 0);
  EXPECT_EQ(reopened->GetTask(0)->RemainingDuration, 30);
  EXPECT_EQ(reopened->GetTask(0)->Finish, plan->GetTask(0)->Finish);
  // The conversion changed the plan: it asks to be saved.
  EXPECT_TRUE(reopened->IsModified());
}

TEST_F(PlanReopen, OutlineLevelsAreRebuiltBeforeThePlanIsUsed) {
  const int top = AddTask("S", 1);
  const int middle = AddTask("S.1", 1);
  const int leaf = AddTask("S.1.1", 4);
  ASSERT_TRUE(document->AddParentChildLinks(top, middle));
  ASSERT_TRUE(document->AddParentChildLinks(middle, leaf));
  document->UpdateSummaryType(middle);
  document->UpdateSummaryType(top);
  document->RecalcOutlineLevels();
  document->RunTimeAnalysis(0, 0);
  ASSERT_EQ(Task(leaf).SummaryLevel, 2);

  auto reopened = SaveAndReopen(*document, "outline.plan");
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetTask(top)->SummaryLevel, 0);
  EXPECT_EQ(reopened->GetTask(middle)->SummaryLevel, 1);
  EXPECT_EQ(reopened->GetTask(leaf)->SummaryLevel, 2);
  EXPECT_EQ(reopened->GetTask(top)->Finish, Task(leaf).Finish);
}

TEST_F(PlanReopen, ARefusalNamesTheFileAndWhy) {
  const fs::path file = folder.path() / "not-a-plan.plan";
  {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("Task list\r\nT1, T2\r\n", out);
    std::fclose(out);
  }
  auto plan = context.MakeDocument();
  plan->SetDocumentShell(&shell);
  EXPECT_FALSE(plan->OnOpenDocument(file));
  const std::string failure = plan->GetLastLoadResult().failure;
  EXPECT_NE(failure.find("not-a-plan.plan"), std::string::npos) << failure;
  EXPECT_NE(failure.find("is not a"), std::string::npos) << failure;
}

}  // namespace
}  // namespace quel
