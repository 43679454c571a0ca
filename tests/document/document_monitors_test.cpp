// Monitor tasks through the plan document: a monitor over a filter on the
// plan's field texts spans and sums the tasks it selects, follows changes
// of those texts between updates, and leaves out ignored tasks.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "document/monitor_filters.h"
#include "model/filters/filter_field_ids.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "model/records/task_record.h"
#include "model/summaries/monitor_tasks.h"
#include "model/fields/task_schedule_fields.h"
#include "tests/document/files/plan_components_fixture.h"

namespace quel {

namespace {

// Builds a plan in which a filter on the start of the ID picks two linked tasks out of three, then
// checks what the monitor task takes from them. A1 and A2 run in sequence for 2 + 3 days and B1
// runs for 10, so a wrong selection shows in the finish as well as in the cost. The fixture runs
// the time analysis once, after links, assignments and monitor are in place. The tests then edit
// task records or filters directly and must call an update before they read the monitor's dates
// and sums.
class DocumentMonitors : public PlanComponentsTest {
 protected:
  DocumentMonitors() {
    a1 = AddTask("A1", 2);
    a2 = AddTask("A2", 3);
    b1 = AddTask("B1", 10);
    monitor = AddTask("M", 1);
    EXPECT_TRUE(document->AddLink(a1, a2, 0, kLinkFinishToStart, false));
    // Budget costs come from budgets of a resource at 1 per unit.
    EXPECT_TRUE(document->AddResource("R", "", kLoadingNormal, 1.0, -1, false, true, false));
    const int resource = document->FindResourceById("R");
    for (const auto& [task, budget] : {std::pair{a1, 100.0}, std::pair{a2, 50.0}, std::pair{b1, 7.0}}) {
      CAssignment assignment;
      document->NewAssignmentFromDefaults(assignment, resource);
      assignment.Budget = budget;
      EXPECT_TRUE(document->InsertAssignment(task, assignment, kAssignmentGroupResources));
    }
    document->RebuildResourceCalendars();
    // The task must become a monitor before its filter is set: a task without a monitor entry is
    // refused with kMonitorNotFound.
    EXPECT_EQ(document->MakeMonitorTask(monitor, false), kMonitorDone);
    // Tasks whose ID starts with "A".
    EXPECT_EQ(document->SetMonitorFilter(monitor, Filter(filter_field::kId, kFilterEqual, "A", 1)), kMonitorDone);
    document->RunTimeAnalysis(0, 0);
  }

  int a1 = -1;
  int a2 = -1;
  int b1 = -1;
  int monitor = -1;
};

TEST_F(DocumentMonitors, MonitorSpansAndSumsTheTasksItsFilterSelects) {
  ASSERT_EQ(Task(monitor).TaskType, kTaskMonitor);
  // Guards the finish check below: if B1 did not end later than A2, a monitor that wrongly took in
  // B1 could still show the expected finish.
  ASSERT_GT(Task(b1).Finish, Task(a2).Finish);
  document->UpdateMonitorTask(monitor);
  EXPECT_EQ(Task(monitor).Start, Task(a1).Start);
  EXPECT_EQ(Task(monitor).Finish, Task(a2).Finish);
  // 100 for A1 plus 50 for A2; the 7 of B1 stays out.
  EXPECT_DOUBLE_EQ(Task(monitor).BudgetCost, 150.0);
}

TEST_F(DocumentMonitors, EveryUpdateSeesTheTextsAsTheyAreThen) {
  document->UpdateAllMonitorTasks();
  EXPECT_EQ(Task(monitor).Finish, Task(a2).Finish);

  Task(b1).ID = "A3";
  // The ID was written straight into the record, so the lookup by ID has to be told that its index
  // is stale.
  document->GetRecords().InvalidateTaskIdIndex();
  document->UpdateAllMonitorTasks();
  EXPECT_EQ(Task(monitor).Finish, Task(b1).Finish);
  // B1 now matches as "A3" and adds its 7 to the 150.
  EXPECT_DOUBLE_EQ(Task(monitor).BudgetCost, 157.0);

  // The same through the percent-complete update of the monitor.
  Task(b1).ID = "B1";
  document->GetRecords().InvalidateTaskIdIndex();
  document->UpdatePercentComplete(monitor);
  EXPECT_EQ(Task(monitor).Finish, Task(a2).Finish);
}

TEST_F(DocumentMonitors, IgnoredTasksAreLeftOut) {
  Task(a2).IgnoreTask = true;
  document->UpdateMonitorTask(monitor);
  EXPECT_EQ(Task(monitor).Finish, Task(a1).Finish);
}

TEST_F(DocumentMonitors, FiltersAreCopiedNotShared) {
  CFilter filter = Filter(filter_field::kId, kFilterEqual, "B", 1);
  ASSERT_EQ(document->SetMonitorFilter(monitor, filter), kMonitorDone);
  filter.ClearCriteria();  // the entry keeps its own copy
  document->UpdateMonitorTask(monitor);
  EXPECT_EQ(Task(monitor).Start, Task(b1).Start);
  EXPECT_EQ(Task(monitor).Finish, Task(b1).Finish);

  const MonitorTaskFilter* entry = document->GetMonitors().FindMonitorTask(monitor);
  ASSERT_NE(entry, nullptr);
  const auto* stored = dynamic_cast<const DocumentMonitorFilter*>(entry->GetFilter());
  ASSERT_NE(stored, nullptr);
  // The clear above emptied the caller's filter, so one remaining criterion proves that the entry
  // holds a separate object.
  EXPECT_EQ(stored->Filter().GetCriteriaCount(), 1);
  EXPECT_EQ(stored->Filter().GetFields(), &document->GetTaskFields());
}

TEST_F(DocumentMonitors, ANewEntryStartsEmptyAndUnknownTasksAreRefused) {
  const int other = AddTask("N", 1);
  ASSERT_EQ(document->MakeMonitorTask(other, false), kMonitorDone);
  document->UpdateMonitorTask(other);
  // An empty filter passes every task but monitors.
  const int earliest = std::min({Task(a1).Start, Task(a2).Start, Task(b1).Start});
  EXPECT_EQ(Task(other).Start, earliest);
  EXPECT_EQ(Task(other).Finish, Task(b1).Finish);

  // A1 is a normal task and has no entry that could take a filter.
  EXPECT_EQ(document->SetMonitorFilter(a1, CFilter(&document->GetTaskFields())), kMonitorNotFound);
  EXPECT_EQ(document->RemoveMonitorTask(other, false), kMonitorDone);
  EXPECT_EQ(document->RemoveMonitorTask(other, false), kMonitorNotFound);
  // The fixture's own monitor remains; the second removal took nothing more away.
  EXPECT_EQ(document->GetMonitors().GetMonitorCount(), 1);
}

}  // namespace

}  // namespace quel
