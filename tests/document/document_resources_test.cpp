// The document forwards its resource operations to the plan's records and
// asks its questions through the application's prompt.
#include <gtest/gtest.h>

#include <string>

#include "document/brenmo_doc.h"
#include "tests/document/document_test_context.h"

namespace {

TEST(DocumentResources, DeletingAUsedResourceAsksThroughTheContext) {
  DocumentTestContext test;
  const auto document = test.MakeNewPlan();
  CTask task = document->GetDefaultTask();
  task.ID = "A";
  ASSERT_TRUE(document->AppendTask(task, false));
  ASSERT_TRUE(document->AddResource("Crane", "Tower crane", kLoadingNormal, 10.0, -1, false, true, false));
  ASSERT_TRUE(document->AddResource("Pump", "", kLoadingNormal, 2.0, -1, false, true, false));
  CAssignment assignment;
  document->NewAssignmentFromDefaults(assignment, 0);
  EXPECT_EQ(assignment.Loading, kLoadingNormal);
  ASSERT_TRUE(document->InsertAssignment(0, assignment, kAssignmentGroupResources));
  document->NewAssignmentFromDefaults(assignment, 1);
  ASSERT_TRUE(document->InsertAssignment(0, assignment, kAssignmentGroupResources));

  int index = -1;
  ASSERT_TRUE(document->FindResourceIndexById("CRANE", index));
  EXPECT_EQ(index, 0);
  test.Prompt().Script(PromptResult::Yes);
  EXPECT_EQ(document->DeleteResource(index, true, false, false), kResourceDeleted);
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown()[0].text,
            "Crane - Tower crane is being used by at least one task.\r\nDo you still wish to delete it?");
  EXPECT_EQ(document->GetResourceCount(), 1);
  EXPECT_EQ(document->GetTask(0)->AssignmentCount, 1);
  EXPECT_EQ(document->FindTaskAssignmentById(*document->GetTask(0), "pump"), document->GetAssignment(0));
  EXPECT_EQ(document->GetAssignment(0)->Resource, 0);
}

TEST(DocumentResources, AmountsAreWrittenWithThePlansNumberSettings) {
  DocumentTestContext test;
  const auto document = test.MakeNewPlan();
  ASSERT_TRUE(document->AddResource("_COST", "Cost", 3, 1.0, -1, false, false, true));
  ASSERT_TRUE(document->AddResource("STEEL", "", kLoadingNormal, 1.0, -1, false, true, false));
  document->GetResource(1)->UnitOfMeasure = "t";
  document->SetCostResource(0);
  document->GetNumberFormat().SetCurrencySymbol("EUR");
  document->GetNumberFormat().SetCostDecimals(2);
  EXPECT_EQ(document->FormatResourceAmount(12.5, 0), "EUR12.50");
  EXPECT_EQ(document->FormatResourceAmount(12.5, 1), " 12.50 t");
}

}  // namespace
