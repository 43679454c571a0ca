// Removing marked tasks through the plan document: the links, risks,
// correlations, probabilistic link entries and monitors of removed tasks
// go, survivors keep theirs renumbered; the refusal during a risk run;
// hammocks placed again with the plan's settings; working-period offsets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/editing/tasks/task_add_view_lists.h"
#include "document/plan_settings.h"
#include "model/records/link_record.h"
#include "model/summaries/monitor_tasks.h"
#include "model/fields/task_schedule_fields.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "scheduling/task_purge.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/files/plan_components_fixture.h"
#include "tests/document/editing/task_edit_test_support.h"

namespace quel {

namespace {

// S (summary of C), C, D and E; links C->D, C->E and D->E (lag 2);
// risks on C (duration, correlated with D's) and D, a links risk on E.
class DocumentPurge : public PlanComponentsTest {
 protected:
  DocumentPurge() {
    s = AddTask("S", 1);
    c = AddTask("C", 2);
    d = AddTask("D", 3);
    e = AddTask("E", 4);
    EXPECT_TRUE(document->AttachChildTask(s, c));
    document->RecalcOutlineLevels();
    EXPECT_TRUE(document->AddLink(c, d, 0, kLinkFinishToStart, false));
    EXPECT_TRUE(document->AddLink(c, e, 0, kLinkFinishToStart, false));
    EXPECT_TRUE(document->AddLink(d, e, 2, kLinkFinishToStart, false));
    EXPECT_EQ(document->AddQuickTaskRisk(c), 1);
    EXPECT_EQ(document->AddQuickTaskRisk(d), 1);
    CRisk& onC = *document->GetRisk(Task(c).DurationRisk);
    CRisk& onD = *document->GetRisk(Task(d).DurationRisk);
    onC.m_mapCorrelations.Set(onD.m_strKey, 0.5);
    onD.m_mapCorrelations.Set(onC.m_strKey, 0.5);
    dKey = onD.m_strKey;
    EXPECT_NE(document->AddLinkRisk(e), nullptr);
    EXPECT_EQ(LinkRiskOfE().m_lstLinkExist.size(), 2U);
  }

  CRisk& LinkRiskOfE() { return *document->GetRisk(Task(Index("E")).LinksRisk); }
  std::vector<std::string> Ids() {
    std::vector<std::string> ids;
    for (int i = 0; i < document->GetTaskCount(); ++i) ids.push_back(Task(i).ID);
    return ids;
  }
  // The logic predecessors of the task as (task, lag).
  std::vector<std::pair<int, int>> Predecessors(int task) {
    std::vector<std::pair<int, int>> found;
    const CTask& record = Task(task);
    for (int i = record.FirstLink; i < record.FirstLink + record.PredecessorCount; ++i) {
      const CLink& link = *document->GetLink(i);
      if (!IsHierarchyLinkKind(link.Kind)) found.emplace_back(link.Task, link.Lag);
    }
    return found;
  }

  int s = -1;
  int c = -1;
  int d = -1;
  int e = -1;
  std::string dKey;
};

TEST_F(DocumentPurge, RemovesAMarkedChildWithItsLinksAndRisks) {
  const int risksBefore = document->GetRiskList().GetCount();
  Task(c).Bookmark = true;
  std::vector<int> map;
  ASSERT_EQ(document->PurgeDeletedTasks(0, &map), 1);

  EXPECT_EQ(map, (std::vector<int>{0, -1, 1, 2}));
  EXPECT_EQ(Ids(), (std::vector<std::string>{"S", "D", "E"}));
  // The summary lost its only child.
  EXPECT_EQ(Task(Index("S")).TaskType, kTaskNormal);
  EXPECT_FALSE(document->HasChildTask(Task(Index("S"))));
  // Links to C are gone from the survivors; D->E keeps its lag.
  EXPECT_TRUE(Predecessors(Index("D")).empty());
  EXPECT_EQ(Predecessors(Index("E")), (std::vector<std::pair<int, int>>{{Index("D"), 2}}));
  // C's risk went, with its correlation; D's risk is found again.
  EXPECT_EQ(document->GetRiskList().GetCount(), risksBefore - 1);
  const CRisk* onD = document->GetRisk(Task(Index("D")).DurationRisk);
  ASSERT_NE(onD, nullptr);
  EXPECT_EQ(onD->m_strKey, dKey);
  EXPECT_TRUE(onD->m_mapCorrelations.empty());
  // E's links risk keeps only the entry of the link that is left.
  ASSERT_EQ(LinkRiskOfE().m_lstLinkExist.size(), 1U);
  EXPECT_EQ(LinkRiskOfE().m_lstLinkExist[0].m_nTask, Index("D"));
  // Every risk slot of the records names a risk of the list.
  for (int i = 0; i < document->GetTaskCount(); ++i)
    for (const int risk : {Task(i).DurationRisk, Task(i).LinksRisk, Task(i).BranchRisk, Task(i).ExistenceRisk})
      EXPECT_TRUE(risk == -1 || document->GetRisk(risk) != nullptr) << i;
}

TEST_F(DocumentPurge, MonitorsOfRemovedTasksGoAndTheOthersFollow) {
  const int m1 = AddTask("M1", 1);
  const int m2 = AddTask("M2", 1);
  ASSERT_EQ(document->MakeMonitorTask(m1, false), kMonitorDone);
  ASSERT_EQ(document->MakeMonitorTask(m2, false), kMonitorDone);
  Task(c).Bookmark = true;
  Task(m1).Bookmark = true;
  ASSERT_EQ(document->PurgeDeletedTasks(0, nullptr), 1);
  EXPECT_EQ(document->GetMonitors().GetMonitorCount(), 1);
  EXPECT_EQ(document->GetMonitors().FindMonitorTask(Index("M2"))->GetTaskIndex(), Index("M2"));
  EXPECT_EQ(document->GetMonitors().FindMonitorTask(m1), nullptr);
}

TEST_F(DocumentPurge, UpdatingViewsTellsTheTaskListsAndDropsTheMap) {
  RecordingTaskListView view;
  document->AddView(&view);
  Task(d).Bookmark = true;
  std::vector<int> map = {99};
  ASSERT_EQ(document->PurgeDeletedTasks(1, &map), 1);
  document->RemoveView(&view);
  EXPECT_TRUE(map.empty());
  bool told = false;
  for (const TaskChangeNotice& notice : view.notices) told |= notice.code == kTaskListStructureChanged;
  EXPECT_TRUE(told);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"S", "C", "E"}));
}

TEST_F(DocumentPurge, RefusedDuringARiskRunWithNothingChanged) {
  Task(c).Bookmark = true;
  document->SetRiskRunning(true);
  const int risks = document->GetRiskList().GetCount();
  EXPECT_EQ(document->PurgeDeletedTasks(0, nullptr), 0);
  document->SetRiskRunning(false);
  EXPECT_EQ(document->GetTaskCount(), 4);
  EXPECT_EQ(document->GetRiskList().GetCount(), risks);
  EXPECT_EQ(context.Prompt().Shown().size(), 1U);
}

TEST_F(DocumentPurge, LinkEndsAreMarkedForTheNextPurge) {
  EXPECT_EQ(document->RemoveLinkBothEnds(d, e, 2, kLinkFinishToStart), 0);
  EXPECT_EQ(document->RemoveLinkEnd(-1, e, 0, kLinkFinishToStart, true), 1);
  // Both halves now name no task; a purge drops them.
  ASSERT_EQ(document->PurgeDeletedTasks(0, nullptr), 1);
  EXPECT_EQ(Predecessors(e), (std::vector<std::pair<int, int>>{{c, 0}}));
}

TEST_F(DocumentPurge, HammocksTakeThePlansSettings) {
  document->Settings().options.MinimiseHammocks = true;
  EXPECT_EQ(document->CalculateHammocks(), 1);
  EXPECT_TRUE(document->GetTimeAnalysis().Settings().MinimiseHammocks);
  document->Settings().options.MinimiseHammocks = false;
  document->SyncTimeAnalysisSettings();
  EXPECT_FALSE(document->GetTimeAnalysis().Settings().MinimiseHammocks);
}

TEST_F(DocumentPurge, WorkingPeriodsOfATask) {
  const int calendar = document->GetStandardCalendar();
  int saturday = 1000;
  while (document->IsWorkingPeriod(calendar, saturday) || !document->IsWorkingPeriod(calendar, saturday - 1)) ++saturday;
  const int friday = saturday - 1;
  const int monday = saturday + 2;
  ASSERT_TRUE(document->IsWorkingPeriod(calendar, monday));
  const CTask& task = Task(d);
  EXPECT_EQ(document->AddWorkingPeriods(task, friday, 0, 0, false), friday);
  EXPECT_EQ(document->AddWorkingPeriods(task, saturday, 0, 0, false), monday);
  EXPECT_EQ(document->AddWorkingPeriods(task, friday, 1, 0, false), monday);
  EXPECT_EQ(document->AddWorkingPeriods(task, monday, 1, 0, true), friday);
  EXPECT_EQ(document->AddWorkingPeriods(task, monday, -1, 0, false), friday);
}

}  // namespace

}  // namespace quel
