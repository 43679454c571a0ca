// The document forwards its resource operations to the plan's records and
// asks its questions through the application's prompt.
#include <gtest/gtest.h>

#include <string>

#include "document/brenmo_doc.h"
#include "model/dates/plan_number_format.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

// Two added resources are assigned to one task, then the first is deleted. With n resources in the
// plan at the start, Crane gets index n and Pump n + 1, because an added resource goes to the end
// of the list.
TEST(DocumentResources, DeletingAUsedResourceAsksThroughTheContext) {
  DocumentTestContext test;
  const auto document = test.MakeNewPlan();
  CTask task = document->GetRecords().GetDefaultTask();
  task.ID = "A";
  ASSERT_TRUE(document->AppendTask(task, false));
  // The plan's own resources come first.
  const int resourcesBefore = document->GetRecords().GetResourceCount();
  const int crane = resourcesBefore;
  const int pump = crane + 1;
  ASSERT_TRUE(document->AddResource("Crane", "Tower crane", kLoadingNormal, 10.0, -1, false, true, false));
  ASSERT_TRUE(document->AddResource("Pump", "", kLoadingNormal, 2.0, -1, false, true, false));
  CAssignment assignment;
  // The same record is filled anew for each resource and inserted after each filling, so task 0
  // ends up with two assignments, Crane's and then Pump's.
  document->NewAssignmentFromDefaults(assignment, crane);
  EXPECT_EQ(assignment.Loading, kLoadingNormal);
  ASSERT_TRUE(document->InsertAssignment(0, assignment, kAssignmentGroupResources));
  document->NewAssignmentFromDefaults(assignment, pump);
  ASSERT_TRUE(document->InsertAssignment(0, assignment, kAssignmentGroupResources));

  int index = -1;
  // The ID was entered as "Crane", so this also checks that the lookup ignores case, as do the
  // lookups of "pump" further down.
  ASSERT_TRUE(document->FindResourceIndexById("CRANE", index));
  EXPECT_EQ(index, crane);
  // The answer has to be queued before the deletion, which puts its question while it runs.
  test.Prompt().Script(PromptResult::Yes);
  EXPECT_EQ(document->DeleteResource(index, true, false, false), kResourceDeleted);
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown()[0].text,
            "Crane - Tower crane is being used by at least one task.\r\nDo you still wish to delete it?");
  EXPECT_EQ(document->GetRecords().GetResourceCount(), resourcesBefore + 1);
  // Only Crane's assignment goes with it. Pump's is now the first in the table, and its resource
  // index must change from n + 1 to n, or it would point past the resource it belongs to.
  EXPECT_EQ(document->GetTask(0)->AssignmentCount, 1);
  EXPECT_EQ(document->FindTaskAssignmentById(*document->GetTask(0), "pump"), document->GetAssignment(0));
  // Pump moved down into Crane's place.
  EXPECT_EQ(document->GetAssignment(0)->Resource, crane);
  EXPECT_EQ(document->FindResourceById("Pump"), crane);
}

TEST(DocumentResources, AmountsAreWrittenWithThePlansNumberSettings) {
  DocumentTestContext test;
  const auto document = test.MakeNewPlan();
  // The plan's own "_COST" is its cost resource.
  const int cost = document->FindResourceById("_COST");
  // The index is used for formatting below, so the test stops here if the lookup finds nothing and
  // gives -1.
  ASSERT_NE(cost, -1);
  ASSERT_EQ(document->GetPlanResources().GetCostResource(), cost);
  const int steel = document->GetRecords().GetResourceCount();
  ASSERT_TRUE(document->AddResource("STEEL", "", kLoadingNormal, 1.0, -1, false, true, false));
  document->GetResource(steel)->UnitOfMeasure = "t";
  document->GetNumberFormat().SetCurrencySymbol("EUR");
  document->GetNumberFormat().SetCostDecimals(2);
  // The cost resource gets the currency symbol directly before the number. Any other resource gets
  // a blank in front and its unit of measure after the number, with no currency symbol.
  EXPECT_EQ(document->FormatResourceAmount(12.5, cost), "EUR12.50");
  EXPECT_EQ(document->FormatResourceAmount(12.5, steel), " 12.50 t");
}

}  // namespace

}  // namespace quel
