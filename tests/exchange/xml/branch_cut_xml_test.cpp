// A task cut out of the plan by probabilistic branching goes into the XML
// plan file, which has no place for the cut, with the durations it gets
// back: reopened, the task is whole.
#include <gtest/gtest.h>

#include <memory>

#include "document/brenmo_doc.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_branch_cuts.h"
#include "tests/exchange/xml/xml_plan_test_support.h"

namespace quel {
namespace {

TEST(BranchCutXml, ACutTaskIsWrittenWithTheDurationsItGetsBack) {
  ImportTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  AppendImportTestTask(*plan, "R");
  AppendImportTestTask(*plan, "B");
  plan->GetTask(1)->RemainingDuration = 6;
  plan->GetTask(1)->OriginalDuration = 8;
  ASSERT_TRUE(plan->AddLink(0, 1, 0, kLinkFinishToStart, false));
  ASSERT_TRUE(CutBranchTarget(plan->GetRecords(), 0, 1));
  ASSERT_EQ(plan->GetTask(1)->RemainingDuration, 0);

  ASSERT_NE(ImportXmlPlan(test, SavePlnx(test, *plan, "cut.plnx")), 0);
  const CBrenmoDoc& reopened = *test.Host().plans.back();
  const CTask& task = *reopened.GetTask(reopened.GetTaskIndexById("B"));
  EXPECT_FALSE(IsBranchCut(task));
  EXPECT_EQ(task.RemainingDuration, 6);
  EXPECT_EQ(task.OriginalDuration, 8);
}

}  // namespace
}  // namespace quel
