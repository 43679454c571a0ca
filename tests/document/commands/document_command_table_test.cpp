// The plan document's command table and the binder that fills a plan
// window's command target from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/commands/document_command_binder.h"
#include "document/commands/document_command_table.h"
#include "document/commands/plan_document_commands.h"
#include "document/files/native/plan_file_parts.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/dates/plan_dates.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

std::vector<int> WaitingIds(const std::vector<const DocumentCommandEntry*>& waiting) {
  std::vector<int> ids;
  for (const DocumentCommandEntry* entry : waiting) ids.push_back(entry->first);
  return ids;
}

bool CommandIsEnabled(const CommandTarget& target, int id, bool editing = false) {
  CommandState state(id, editing);
  if (!target.RunUpdate(state)) state.Enable(target.HasHandler(id));
  return state.enabled;
}

TEST(DocumentCommandTable, Holds101CommandAnd76UpdateEntriesWithTwoCommandRanges) {
  int commandEntries = 0;
  int updateEntries = 0;
  std::vector<std::pair<int, int>> commandRanges;
  for (const DocumentCommandEntry& entry : DocumentCommandTable()) {
    ASSERT_LE(entry.first, entry.last) << entry.handler;
    EXPECT_FALSE(entry.handler.empty());
    EXPECT_FALSE(entry.owner.empty()) << entry.handler;
    if (entry.kind == DocumentCommandKind::Command) {
      ++commandEntries;
      if (entry.first != entry.last) commandRanges.emplace_back(entry.first, entry.last);
    } else {
      ++updateEntries;
    }
  }
  EXPECT_EQ(commandEntries, 101);
  EXPECT_EQ(updateEntries, 76);
  EXPECT_EQ(commandRanges, (std::vector<std::pair<int, int>>{{33141, 33150}, {1227, 1277}}));
}

TEST(DocumentCommandTable, NoCommandIdHasTwoCommandEntries) {
  std::set<int> seen;
  for (const DocumentCommandEntry& entry : DocumentCommandTable()) {
    if (entry.kind != DocumentCommandKind::Command) continue;
    for (int id = entry.first; id <= entry.last; ++id) EXPECT_TRUE(seen.insert(id).second) << id;
  }
}

TEST(DocumentCommandTable, TheTornadoGraphTakesItsStateFromItsFirstUpdateEntry) {
  const DocumentCommandEntry* first = FindDocumentCommandEntry(33320, DocumentCommandKind::Update);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->handler, "OnUpdateRiskWindow");
  const auto table = DocumentCommandTable();
  EXPECT_EQ(std::count_if(table.begin(), table.end(),
                          [](const DocumentCommandEntry& entry) {
                            return entry.kind == DocumentCommandKind::Update && entry.Covers(33320);
                          }),
            2);
}

class DocumentCommandBinderTest : public ::testing::Test {
 protected:
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  CommandTarget target;
};

TEST_F(DocumentCommandBinderTest, CommandsWithoutAHandlerWaitDisabledAndAreListed) {
  DocumentCommandHandlers handlers;
  AddPlanDocumentCommandHandlers(handlers, *plan);
  const std::vector<int> waiting = WaitingIds(FillDocumentCommandTarget(target, handlers, [](int) { return false; }));
  // The updates and module exports, the modules, the schedule check and the
  // summary report, Merge and De-merge, the risk windows still to come and
  // the register without its window.
  for (const int id : {33315, 33287, 33437, 33456, 35977, 36017, 36024, 36025, 36026, 36029, 36028,
                       36034, 36035, 36036, 36037, 36038, 36039, 35962, 33459, 33460, 33461, 33462, 33463, 33457,
                       36000, 33458, 33028, 33029, 33321, 33332, 33615, 33279, 33573, 35804}) {
    EXPECT_NE(std::find(waiting.begin(), waiting.end(), id), waiting.end()) << id;
    EXPECT_FALSE(CommandIsEnabled(target, id)) << id;
  }
  // Built here: Save Scenario, the import log, the update dispatch and the
  // older planner's update, the register reports, the commands that do
  // nothing.
  for (const int id : {33055, 33647, 57610, 33303, 33693, 33694, 33695, 35964, 33203, 33216, 33304, 57603, 57604,
                       57612}) {
    EXPECT_EQ(std::find(waiting.begin(), waiting.end(), id), waiting.end()) << id;
    EXPECT_TRUE(target.HasHandler(id)) << id;
  }
  // Listed in table order.
  EXPECT_TRUE(std::is_sorted(waiting.begin(), waiting.end(), [](int a, int b) {
    const auto table = DocumentCommandTable();
    const auto position = [&table](int id) {
      return std::find_if(table.begin(), table.end(), [id](const DocumentCommandEntry& e) { return e.Covers(id); });
    };
    return position(a) < position(b);
  }));
}

TEST_F(DocumentCommandBinderTest, ACommandHandledElsewhereDoesNotWait) {
  DocumentCommandHandlers handlers;
  const std::vector<int> waiting =
      WaitingIds(FillDocumentCommandTarget(target, handlers, [](int id) { return id == 33057 || id == 33141; }));
  EXPECT_EQ(std::find(waiting.begin(), waiting.end(), 33057), waiting.end());
  EXPECT_EQ(std::find(waiting.begin(), waiting.end(), 33141), waiting.end());
  EXPECT_NE(std::find(waiting.begin(), waiting.end(), 33060), waiting.end());
  EXPECT_FALSE(target.HasHandler(33057));
}

TEST_F(DocumentCommandBinderTest, ACommandsOwnStateComesBeforeTheTablesRule) {
  DocumentCommandHandlers handlers;
  AddDocumentUpdateRules(handlers, *plan);
  int runs = 0;
  handlers.Command("OnReset", [&runs](int) { ++runs; });
  handlers.updatesById[33056] = [](CommandState& state) { state.Enable(false); };
  BindDocumentCommandHandlers(target, handlers);
  EXPECT_FALSE(CommandIsEnabled(target, 33056));
  // Without its own state the table's rule answers: enabled unless editing.
  EXPECT_TRUE(CommandIsEnabled(target, 33055));
  EXPECT_FALSE(CommandIsEnabled(target, 33055, true));
  EXPECT_TRUE(target.RunCommand(33056));
  EXPECT_EQ(runs, 1);
}

// Both update entries of the tornado graph are bound; the first answers.
TEST_F(DocumentCommandBinderTest, TheTornadoGraphsSecondUpdateEntryIsBoundBehindItsFirst) {
  DocumentCommandHandlers handlers;
  AddDocumentUpdateRules(handlers, *plan);
  ASSERT_TRUE(handlers.updates.count("OnUpdateTornadoGraph"));
  handlers.updates["OnUpdateRiskWindow"] = [](CommandState& state) { state.Enable(false); };
  BindDocumentCommandHandlers(target, handlers);
  EXPECT_FALSE(CommandIsEnabled(target, 33320));

  // Without the first entry's rule the second one answers.
  CommandTarget secondOnly;
  handlers.updates.erase("OnUpdateRiskWindow");
  BindDocumentCommandHandlers(secondOnly, handlers);
  EXPECT_TRUE(CommandIsEnabled(secondOnly, 33320));
  EXPECT_FALSE(CommandIsEnabled(secondOnly, 33320, true));
}

// The older planner's update opens from its own entry and from File >
// Update, both only on a plan that came from the older planner; its export
// only on plans of whole days.
TEST_F(DocumentCommandBinderTest, TheOlderPlannersUpdateRunsFromItsEntryAndFromFileUpdate) {
  int opened = 0;
  PlanUpdateTargets targets;
  targets.olderPlanner = [&opened, this](CBrenmoDoc& doc) {
    EXPECT_EQ(&doc, plan.get());
    ++opened;
  };
  DocumentCommandHandlers handlers;
  AddPlanDocumentCommandHandlers(handlers, *plan, targets);
  BindDocumentCommandHandlers(target, handlers);
  for (const int id : {33303, 57610}) EXPECT_FALSE(CommandIsEnabled(target, id)) << id;
  ASSERT_TRUE(target.RunCommand(57610));
  EXPECT_EQ(opened, 0);

  plan->GetFileCompanion().values.olderPlannerSource = "/data/PROJ";
  plan->GetFileCompanion().values.olderPlannerText = "ABCD";
  for (const int id : {33303, 57610}) {
    EXPECT_TRUE(CommandIsEnabled(target, id)) << id;
    EXPECT_FALSE(CommandIsEnabled(target, id, true)) << id;
    ASSERT_TRUE(target.RunCommand(id));
  }
  EXPECT_EQ(opened, 2);

  EXPECT_EQ(plan->GetSubUnitsPerDay(), 1);
  EXPECT_TRUE(CommandIsEnabled(target, 33304));
  EXPECT_TRUE(target.RunCommand(33304));
  plan->GetDates().Settings().numOfSubUnits = 24;
  EXPECT_FALSE(CommandIsEnabled(target, 33304));
}

// Analyse is offered while changes wait for an analysis that will not run
// by itself: under manual analysis, or with the plan's automatic analysis
// off; it schedules the waiting change and is offered no more.
TEST_F(DocumentCommandBinderTest, AnalyseSchedulesWhatManualAnalysisLeftPending) {
  CTask task = plan->GetRecords().GetDefaultTask();
  task.ID = "A";
  task.RemainingDuration = 2;
  ASSERT_TRUE(plan->AppendTask(task, false));
  plan->RunTimeAnalysis(0, 0);
  DocumentCommandHandlers handlers;
  AddPlanDocumentCommandHandlers(handlers, *plan);
  BindDocumentCommandHandlers(target, handlers);
  EXPECT_FALSE(CommandIsEnabled(target, 33051));

  // The user's manual analysis option, a program-wide suspension (bulk
  // edits), the plan's own automatic analysis off.
  const struct {
    const char* name;
    bool manualOption, suspended, automatic;
  } ways[] = {{"manual option", true, false, true}, {"suspension", false, true, true}, {"automatic off", false, false, false}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    test.Context().options.analysis = way.manualOption;
    test.Context().SetTimeAnalysisSuspended(way.suspended);
    plan->GetTimeAnalysis().SetAutoTimeAnalyse(way.automatic);
    const bool manual = way.manualOption || way.suspended;
    const int finishBefore = plan->GetTask(0)->Finish;
    plan->GetTask(0)->RemainingDuration += 3;
    plan->OnPlanDataChanged(0, test.Context().IsTimeAnalysisSuspended());
    EXPECT_EQ(test.Context().IsTimeAnalysisSuspended(), manual);
    EXPECT_EQ(plan->GetTask(0)->Finish, finishBefore);
    EXPECT_TRUE(CommandIsEnabled(target, 33051));
    EXPECT_FALSE(CommandIsEnabled(target, 33051, true));

    plan->SetModifiedFlag(false);
    ASSERT_TRUE(target.RunCommand(33051));
    EXPECT_GT(plan->GetTask(0)->Finish, finishBefore);
    EXPECT_TRUE(plan->IsModified());
    EXPECT_FALSE(CommandIsEnabled(target, 33051));
  }
}

TEST_F(DocumentCommandBinderTest, EachPlansTargetReachesOnlyItsOwnPlan) {
  std::unique_ptr<CBrenmoDoc> other = test.MakeNewPlan();
  CommandTarget otherTarget;
  for (auto [document, commands] : {std::pair{plan.get(), &target}, std::pair{other.get(), &otherTarget}}) {
    DocumentCommandHandlers handlers;
    AddPlanDocumentCommandHandlers(handlers, *document);
    BindDocumentCommandHandlers(*commands, handlers);
    document->SetModifiedFlag(false);
  }
  ASSERT_TRUE(otherTarget.RunCommand(33055));
  EXPECT_TRUE(other->IsModified());
  EXPECT_FALSE(plan->IsModified());
}

}  // namespace
}  // namespace quel
