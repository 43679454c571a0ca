// The link integrity check: halves without their mirror and lags that
// differ are reported in check mode and repaired in repair mode, and
// probabilistic-link entries without their link are dropped.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text/code_conversions.h"
#include "document/brenmo_doc.h"
#include "model/links/plan_network.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/risk.h"
#include "tests/document/document_shell_fake.h"
#include "tests/document/document_test_context.h"
#include "tests/document/files/plan_load_test_support.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

// The fixture starts each test with a plan of three unlinked tasks, and a, b and c hold their
// indices. The members below are initialised before the constructor body runs, so the plan already
// exists when the tasks are appended. The context is declared ahead of the plan and therefore
// outlives it.
class LinkIntegrity : public ::testing::Test {
 protected:
  LinkIntegrity() {
    a = Add("A");
    b = Add("B");
    c = Add("C");
  }
  int Add(const std::string& id) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = id;
    EXPECT_TRUE(plan->AppendTask(task, false));
    return plan->GetTaskCount() - 1;
  }
  // A task's link entries lie side by side from FirstLink, the predecessor halves first and the
  // successor halves after them. With FirstLink 4 and two predecessors, successor 0 is entry 6.
  // The position is worked out on each call, so tests call this again after a repair instead of
  // holding the reference.
  CLink& SuccessorHalf(int task, int i = 0) {
    const CTask& record = *plan->GetTask(task);
    return *plan->GetLink(record.FirstLink + record.PredecessorCount + i);
  }
  // This is the first predecessor entry and needs PredecessorCount to be at least 1; otherwise
  // FirstLink leads to some other half.
  CLink& PredecessorHalf(int task) { return *plan->GetLink(plan->GetTask(task)->FirstLink); }
  // With nothing shown the result is an empty string, so a missing message fails the comparison
  // instead of reading the back of an empty list.
  std::string Shown() { return test.Prompt().Shown().empty() ? std::string() : test.Prompt().Shown().back().text; }
  // The header names the pass, and the first task is the one that still holds its half.
  static std::string Missing(const std::string& header, const std::string& first, const std::string& second) {
    return header + "There is a " + GetLinkTypeText(kLinkFinishToStart) + " link missing between " + first +
           " and " + second;
  }

  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  int a = -1;
  int b = -1;
  int c = -1;
};

TEST_F(LinkIntegrity, ALostPredecessorHalfIsFoundByTheForwardPass) {
  ASSERT_TRUE(plan->AddLink(a, b, 0, kLinkFinishToStart, false));
  // The first task is the one whose half goes, and the last argument picks the side: false takes
  // the predecessor half from B, while A keeps its successor half.
  ASSERT_TRUE(plan->GetNetwork().RemoveLinkHalf(b, a, 0, kLinkFinishToStart, false));
  // The first argument asks for a closing report even when nothing is wrong, the second switches
  // from checking to repairing. Checking returns the number of errors and leaves the plan as it
  // is, which is why the repair below still has something to do.
  EXPECT_EQ(plan->CheckLinkIntegrity(true, false), 1);
  EXPECT_EQ(Shown(), Missing("Forward Links\n", "A", "B"));

  const std::size_t shown = test.Prompt().Shown().size();
  EXPECT_EQ(plan->CheckLinkIntegrity(false, true), 0);
  EXPECT_EQ(test.Prompt().Shown().size(), shown) << "repair mode reports nothing";
  // Repair drops the half that was left over and does not rebuild the lost one, so no link entry
  // remains at all.
  EXPECT_EQ(plan->GetTask(a)->SuccessorCount, 0);
  EXPECT_EQ(plan->GetRecords().GetLinkCount(), 0);
}

TEST_F(LinkIntegrity, ALostSuccessorHalfIsFoundByTheBackwardPass) {
  ASSERT_TRUE(plan->AddLink(a, b, 0, kLinkFinishToStart, false));
  // With true, A's successor half goes. B's predecessor half is now the orphan, so the message
  // names B first.
  ASSERT_TRUE(plan->GetNetwork().RemoveLinkHalf(a, b, 0, kLinkFinishToStart, true));
  EXPECT_EQ(plan->CheckLinkIntegrity(false, false), 1);
  EXPECT_EQ(Shown(), Missing("Backward Links\n", "B", "A"));
  EXPECT_EQ(plan->CheckLinkIntegrity(false, true), 0);
  EXPECT_EQ(plan->GetTask(b)->PredecessorCount, 0);
}

TEST_F(LinkIntegrity, TwoConsecutiveOrphansGoInOneRepair) {
  ASSERT_TRUE(plan->AddLink(a, b, 0, kLinkFinishToStart, false));
  ASSERT_TRUE(plan->AddLink(a, c, 0, kLinkFinishToStart, false));
  // Both orphans stand next to each other among A's successor entries. A repair that stepped
  // forward after removing the first would skip the second, which has moved into its place.
  ASSERT_TRUE(plan->GetNetwork().RemoveLinkHalf(b, a, 0, kLinkFinishToStart, false));
  ASSERT_TRUE(plan->GetNetwork().RemoveLinkHalf(c, a, 0, kLinkFinishToStart, false));
  EXPECT_EQ(plan->CheckLinkIntegrity(false, true), 0);
  EXPECT_EQ(plan->GetTask(a)->SuccessorCount, 0);
  // A second run in check mode confirms that the repair left nothing behind.
  EXPECT_EQ(plan->CheckLinkIntegrity(false, false), 0);
}

TEST_F(LinkIntegrity, RepairKeepsTheNonZeroLagOrTheForwardHalfs) {
  struct Case {
    const char* name;
    int successorLag;
    int predecessorLag;
    int expected;
  };
  // A zero lag gives way to the other half's value, whichever side it is on. When both are
  // non-zero, as with 5 and 3, the successor half on A wins and both end at 5.
  for (const Case& k : {Case{"5 and 0", 5, 0, 5}, Case{"0 and 5", 0, 5, 5}, Case{"5 and 3", 5, 3, 5}}) {
    ASSERT_TRUE(plan->AddLink(a, b, 0, kLinkFinishToStart, false));
    // The lags are written straight into the two halves, because adding a link through the plan
    // gives both the same lag.
    SuccessorHalf(a).Lag = k.successorLag;
    PredecessorHalf(b).Lag = k.predecessorLag;
    EXPECT_EQ(plan->CheckLinkIntegrity(false, false), 1) << k.name;
    EXPECT_NE(Shown().find("lag discrepancy"), std::string::npos) << k.name;
    EXPECT_EQ(plan->CheckLinkIntegrity(false, true), 0) << k.name;
    EXPECT_EQ(SuccessorHalf(a).Lag, k.expected) << k.name;
    EXPECT_EQ(PredecessorHalf(b).Lag, k.expected) << k.name;
    // The link must go before the next round, or the helpers would read the first of two links.
    // The removal is given the repaired lag, so it also shows that both halves now agree on it.
    ASSERT_TRUE(plan->RemoveLink(a, b, k.expected, kLinkFinishToStart));
  }
}

TEST_F(LinkIntegrity, ASoundPlanIsReportedOnlyWhenAsked) {
  ASSERT_TRUE(plan->AddLink(a, b, 2, kLinkFinishToStart, false));
  EXPECT_EQ(plan->CheckLinkIntegrity(false, false), 0);
  EXPECT_TRUE(test.Prompt().Shown().empty());
  EXPECT_EQ(plan->CheckLinkIntegrity(true, false), 0);
  EXPECT_EQ(Shown(), "Integrity check complete: No errors");
}

TEST_F(LinkIntegrity, AnEmptyPlanHasNoErrors) {
  // A context of its own keeps this prompt's messages apart from the fixture's, whose plan already
  // has tasks.
  DocumentTestContext other;
  auto empty = other.MakeNewPlan();
  EXPECT_EQ(empty->CheckLinkIntegrity(true, false), 0);
  ASSERT_EQ(other.Prompt().Shown().size(), 1U);
  EXPECT_EQ(other.Prompt().Shown()[0].text, "Integrity check complete: No errors");
}

TEST_F(LinkIntegrity, LinkRiskEntriesWithoutTheirLinkAreDropped) {
  ASSERT_TRUE(plan->AddLink(a, c, 0, kLinkFinishToStart, false));
  CRisk* risk = plan->AddLinkRisk(c);
  ASSERT_NE(risk, nullptr);
  // The list is emptied first so that it holds exactly the four entries added below.
  risk->m_lstLinkExist.clear();
  // This entry survives, as both its task and its type match the link from A to C.
  risk->m_lstLinkExist.emplace_back(a, kLinkFinishToStart, 50.0);
  risk->m_lstLinkExist.emplace_back(b, kLinkFinishToStart, 50.0);   // no such link
  risk->m_lstLinkExist.emplace_back(a, kLinkStartToStart, 50.0);    // another type
  risk->m_lstLinkExist.emplace_back(42, kLinkFinishToStart, 50.0);  // no such task
  plan->RemoveInvalidLinkRiskEntries();
  ASSERT_EQ(risk->m_lstLinkExist.size(), 1U);
  EXPECT_EQ(risk->m_lstLinkExist[0].m_nTask, a);
}

}  // namespace

}  // namespace quel

namespace quel {

namespace {

TEST(LinkIntegrityOnLoading, ALinkRiskEntryWithoutItsLinkIsDroppedWhenThePlanIsOpened) {
  DocumentTestContext test;
  FakeDocumentShell shell;
  TempDir folder;
  auto plan = test.MakeNewPlan();
  // The tasks land at indices 0, 1 and 2, which the links and risk entries below use directly.
  for (const char* id : {"A", "B", "C"}) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = id;
    ASSERT_TRUE(plan->AppendTask(task, false));
  }
  ASSERT_TRUE(plan->AddLink(0, 2, 0, kLinkFinishToStart, false));
  ASSERT_TRUE(plan->AddLink(1, 2, 0, kLinkFinishToStart, false));
  CRisk* risk = plan->AddLinkRisk(2);
  ASSERT_NE(risk, nullptr);
  risk->m_lstLinkExist.clear();
  risk->m_lstLinkExist.emplace_back(0, kLinkFinishToStart, 50.0);
  risk->m_lstLinkExist.emplace_back(1, kLinkFinishToStart, 50.0);
  // B's link goes, its half on C stays behind: the file holds an orphan half
  // and an entry whose link is broken.
  ASSERT_TRUE(plan->GetNetwork().RemoveLinkHalf(1, 2, 0, kLinkFinishToStart, true));

  // The plan passes through a real file, so the clean-up seen below is the work of opening it and
  // not of a direct call.
  auto reopened = SaveAndReopenPlan(test, shell, *plan, folder.path() / "links.plan");
  ASSERT_NE(reopened, nullptr);
  // C is stored with two predecessor entries, from A and B. B no longer has the matching successor
  // half, so just A's entry remains.
  EXPECT_EQ(reopened->GetTask(2)->PredecessorCount, 1) << "the orphan half was removed";
  const CRisk* loaded = reopened->GetRisk(reopened->GetTask(2)->LinksRisk);
  ASSERT_NE(loaded, nullptr);
  // If the entries were compared with C's links before the orphan half was gone, B's entry would
  // still find a match and stay.
  ASSERT_EQ(loaded->m_lstLinkExist.size(), 1U);
  EXPECT_EQ(loaded->m_lstLinkExist[0].m_nTask, 0);
}

}  // namespace

}  // namespace quel
