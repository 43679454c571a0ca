// The rows the data export dialog offers from a real results file, and its
// choices turned into the plan's export items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/risk/risk_export_choices.h"
#include "tests/document/risk/risk_run_fixture.h"

namespace quel {
namespace {

std::vector<std::string> Texts(const std::vector<RiskExportRow>& rows) {
  std::vector<std::string> texts;
  for (const RiskExportRow& row : rows) texts.push_back(row.text);
  return texts;
}

class RiskExportChoicesTest : public RiskRunFixture {
 protected:
  // Both flags are set before Run, because the run decides what goes into the results file that
  // the lists are built from. ASSERT_TRUE leaves only this helper, not the calling test, so each
  // caller checks the file's status itself before it builds anything.
  void RunWith(bool resources, bool cashFlow) {
    doc->Settings().risk.m_bSaveResInfo = resources;
    doc->Settings().risk.m_bGenerateNPVRiskInfo = cashFlow;
    BuildSeries(2);
    Task(0).Description = "Design";
    Task(1).Description = "Build";
    ASSERT_TRUE(Run(3));
  }
};

TEST_F(RiskExportChoicesTest, WithoutResourcesOrCashFlowTheirListsAreDisabled) {
  RunWith(false, false);
  CRiskFile file(&services);
  ASSERT_EQ(file.CheckStatus(), CRiskFile::kStatusCurrent);
  const RiskExportLists lists = BuildRiskExportLists(file);
  EXPECT_EQ(Texts(lists.tasks), (std::vector<std::string>{" <Entire Plan>", "Normal: S0 - Design", "Normal: S1 - Build"}));
  // The tasks are entries 0 and 1, so 2 is one past the last task and cannot clash with a task's
  // own index.
  EXPECT_EQ(lists.tasks.front().data, 2) << "the plan entry is the file's task count";
  EXPECT_EQ(Texts(lists.resources), (std::vector<std::string>{"There are no resources"}));
  EXPECT_FALSE(lists.resourcesEnabled);
  EXPECT_EQ(Texts(lists.cashFlows), (std::vector<std::string>{"No DCF values available"}));
  EXPECT_FALSE(lists.cashFlowsEnabled);
}

TEST_F(RiskExportChoicesTest, CashFlowValuesOfferNpvAndIrr) {
  RunWith(false, true);
  CRiskFile file(&services);
  ASSERT_EQ(file.CheckStatus(), CRiskFile::kStatusCurrent);
  const RiskExportLists lists = BuildRiskExportLists(file);
  EXPECT_EQ(Texts(lists.cashFlows), (std::vector<std::string>{"N.P.V.", "I.R.R."}));
  EXPECT_EQ(lists.cashFlows[1].data, 1);
  EXPECT_TRUE(lists.cashFlowsEnabled);
}

TEST_F(RiskExportChoicesTest, NothingSelectedIsRefused) {
  EXPECT_EQ(CheckRiskExportSelection({}), "You must select at least one item from the list boxes");
  // A single cash flow in the third list is enough, even with no task and no resource chosen.
  EXPECT_EQ(CheckRiskExportSelection({{}, {}, {0}}), "");
}

TEST_F(RiskExportChoicesTest, FileEntriesBecomeThePlansTasksById) {
  RunWith(false, false);
  CRiskFile file(&services);
  ASSERT_EQ(file.CheckStatus(), CRiskFile::kStatusCurrent);
  // A task added before S0 since the run moves the plan's indexes on.
  CTask added = doc->GetRecords().GetDefaultTask();
  added.ID = "NEW";
  ASSERT_TRUE(doc->InsertTaskAt(added, 0));
  // In the file, 2 is the plan entry and 1 is S1. After the insertion the plan has three tasks
  // with S1 at index 2, so the result must be {3, 2}. Passed on unchanged, {2, 1} would mean S1
  // and S0.
  const RiskExportSelection items = RiskExportItemsForPlan(file, *doc, {{2, 1}, {}, {0}});
  ASSERT_EQ(items.tasks.size(), 2u);
  EXPECT_EQ(items.tasks[0], doc->GetTaskCount()) << "the whole plan";
  EXPECT_EQ(items.tasks[1], Id("S1"));
  // Cash flow entries do not depend on the task order, so 0 stays 0.
  EXPECT_EQ(items.cashFlows, std::vector<int>{0});
}

}  // namespace
}  // namespace quel
