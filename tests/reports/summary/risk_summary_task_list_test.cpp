/*
 * Drives the list of picked tasks and their graph choices without a window. Picks enter through
 * SyncDocument, WriteDocument turns the rows into XML, and FillFromDocument replaces the rows with
 * what such a text holds, less the ids that are not in the plan. The constructor flag decides
 * whether rows carry graph choices in the XML (true, the output list) or ids only (false, the
 * input list).
 */
#include "reports/summary/risk_summary_task_list.h"

#include <gtest/gtest.h>

namespace quel {
namespace {

// The plan for these tests; X and Gone are left out on purpose and stand for deleted tasks.
const std::vector<std::string> kSummaryListPlanIds{"A", "B", "C", "O'Neil", "1000"};

std::vector<std::string> SummaryRowIds(const RiskSummaryTaskList& list) {
  std::vector<std::string> ids;
  for (const SummaryTaskRow& row : list.Rows()) ids.push_back(row.id);
  return ids;
}

TEST(SummaryTaskList, PickingOnAnEmptyOutputListGivesReversedRowsWithEveryGraph) {
  RiskSummaryTaskList list(true);
  // The reversal comes from PickedSummaryTasks; SyncDocument adds new rows in the order given.
  list.SyncDocument(PickedSummaryTasks({"A", "B", "C"}, kSummaryListPlanIds));
  list.FillFromDocument(list.WriteDocument(), kSummaryListPlanIds);
  EXPECT_EQ(SummaryRowIds(list), (std::vector<std::string>{"C", "B", "A"}));
  for (const SummaryTaskRow& row : list.Rows())
    EXPECT_EQ(row.graphs, (std::array<bool, kSummaryGraphCount>{true, true, true, true})) << row.id;
}

TEST(SummaryTaskList, RepickingKeepsPlaceAndChoicesAndDropsUnpicked) {
  RiskSummaryTaskList list(true);
  list.SyncDocument({"C", "B", "A"});
  // Row 1 is B at this point.
  list.SetGraph(1, kSummaryGraphCost, false);
  list.SyncDocument({"1000", "B", "C"});
  // A is no longer picked and goes, C and B keep their places whatever order they are picked in,
  // and the new 1000 joins at the end.
  EXPECT_EQ(SummaryRowIds(list), (std::vector<std::string>{"C", "B", "1000"}));
  EXPECT_FALSE(list.Rows()[1].graphs[kSummaryGraphCost]);
  EXPECT_TRUE(list.Rows()[1].graphs[kSummaryGraphFinish]);
}

TEST(SummaryTaskList, AnIdWithAnApostropheIsListedOnce) {
  RiskSummaryTaskList list(false);
  list.SyncDocument({"O'Neil"});
  list.FillFromDocument(list.WriteDocument(), kSummaryListPlanIds);
  // Syncing the same id after a trip through the XML must find the existing row; a failed match
  // would list it twice.
  list.SyncDocument({"O'Neil"});
  EXPECT_EQ(SummaryRowIds(list), (std::vector<std::string>{"O'Neil"}));
}

TEST(SummaryTaskList, DocumentRoundTripKeepsChoices) {
  RiskSummaryTaskList list(true);
  list.SyncDocument({"A", "B"});
  list.SetGraph(0, kSummaryGraphDurSen, false);
  const std::string text = list.WriteDocument();
  // Each graph is written as 1 or 0, in the fixed order Finish, Cost, DurSen, CostSen.
  EXPECT_NE(text.find("<Task><ID>A</ID><Checks><Finish>1</Finish><Cost>1</Cost><DurSen>0</DurSen>"
                      "<CostSen>1</CostSen></Checks></Task>"),
            std::string::npos)
      << text;
  // A fresh list, so its choices can only come from the text.
  RiskSummaryTaskList back(true);
  back.FillFromDocument(text, kSummaryListPlanIds);
  ASSERT_EQ(back.Rows().size(), 2u);
  EXPECT_FALSE(back.Rows()[0].graphs[kSummaryGraphDurSen]);
  EXPECT_TRUE(back.Rows()[1].graphs[kSummaryGraphDurSen]);
}

TEST(SummaryTaskList, InputListWritesOnlyIds) {
  RiskSummaryTaskList list(false);
  list.SyncDocument({"A"});
  const std::string text = list.WriteDocument();
  // With the flag false no Checks element is written.
  EXPECT_NE(text.find("<RiskOutput><Tasks><Task><ID>A</ID></Task></Tasks></RiskOutput>"), std::string::npos)
      << text;
}

struct StoredListCase {
  const char* name;
  const char* text;
  std::vector<std::string> ids;
  // Expected Cost choice of the first row; not looked at when no row is expected.
  bool firstCostWanted;
};

class SummaryStoredTaskList : public ::testing::TestWithParam<StoredListCase> {};

TEST_P(SummaryStoredTaskList, ReadsWhatThePlanHolds) {
  RiskSummaryTaskList list(true);
  // Starts with a row for B, so the cases without tasks also prove that filling clears the old
  // rows.
  list.SyncDocument({"B"});
  list.FillFromDocument(GetParam().text, kSummaryListPlanIds);
  EXPECT_EQ(SummaryRowIds(list), GetParam().ids);
  if (!list.Rows().empty()) {
    EXPECT_EQ(list.Rows()[0].graphs[kSummaryGraphCost], GetParam().firstCostWanted);
  }
}

// Only the text 1 means wanted: a row read without Checks, or with yes, has its cost graph off,
// whereas a newly picked row starts with every graph on.
INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryStoredTaskList,
    ::testing::Values(StoredListCase{"Empty", "", {}, false}, StoredListCase{"NotXml", "Tasks: A, B", {}, false},
                      StoredListCase{"NoTasks", "<RiskOutput/>", {}, false},
                      StoredListCase{"DeletedTaskDropped",
                                     "<RiskOutput><Tasks><Task><ID>Gone</ID></Task><Task><ID>A</ID><Checks><Cost>1"
                                     "</Cost></Checks></Task></Tasks></RiskOutput>",
                                     {"A"},
                                     true},
                      StoredListCase{"MissingChecksNotWanted",
                                     "<RiskOutput><Tasks><Task><ID>C</ID></Task></Tasks></RiskOutput>",
                                     {"C"},
                                     false},
                      StoredListCase{"OtherValueNotWanted",
                                     "<RiskOutput><Tasks><Task><ID>C</ID><Checks><Cost>yes</Cost></Checks></Task>"
                                     "</Tasks></RiskOutput>",
                                     {"C"},
                                     false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(SummaryTaskList, PickedTasksAreReversedAndUnknownDropped) {
  EXPECT_EQ(PickedSummaryTasks({"A", "X", "B"}, kSummaryListPlanIds), (std::vector<std::string>{"B", "A"}));
}

}  // namespace
}  // namespace quel
