// The test run's links and branch risks: one definite outcome, the most
// probable entry at a threshold of 50 % or more and the least probable one
// below, where an ordinary iteration would cut the bands with the
// threshold as its sample.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "risk/run/monte_carlo_state.h"
#include "tests/document/risk/risk_run_fixture.h"

namespace quel {

namespace {

// T has the predecessors X (30 %), Y (20 %) and Z (50 %); P branches to
// A (30 %), B (20 %) or C (50 %), each reached from P alone. The bands cut
// at the threshold would keep Y and B at 50 % and X and A at 10 %.
class TestRunEntries : public RiskRunFixture {
 protected:
  void SetUp() override {
    for (const char* id : {"X", "Y", "Z", "T", "P", "A", "B", "C"}) Add(id, 4);
    for (const char* id : {"X", "Y", "Z"}) Link(Id(id), Id("T"));
    for (const char* id : {"A", "B", "C"}) Link(Id("P"), Id(id));
    CRisk* links = doc->AddLinkRisk(Id("T"));
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(links->m_lstLinkExist.size(), 3u);
    for (CRiskLinkExist& entry : links->m_lstLinkExist) entry.m_dProbability = Percent(entry.m_nTask);
    CRisk* branch = doc->AddBranchRisk(Id("P"));
    ASSERT_NE(branch, nullptr);
    ASSERT_EQ(branch->m_lstTaskExist.size(), 3u);
    for (CRiskTaskExist& entry : branch->m_lstTaskExist) entry.m_dProbability = Percent(entry.m_nTask);
    doc->RunTimeAnalysis(0, 0);
  }
  double Percent(int task) const {
    const std::string id = doc->GetTask(task)->ID;
    if (id == "X" || id == "A") return 30.0;
    if (id == "Y" || id == "B") return 20.0;
    return 50.0;
  }
  // The position of the predecessor half on `to` of the link from `from`.
  int LinkRecord(const std::string& from, const std::string& to) {
    const CTask& task = Task(Id(to));
    for (int i = task.FirstLink; i < task.FirstLink + task.PredecessorCount; ++i) {
      if (doc->GetRecords().GetLink(i)->Task == Id(from)) return i;
    }
    ADD_FAILURE() << "no link " << from << " " << to;
    return 0;
  }
  // The predecessors of T whose links took part, and the branch targets of
  // P that stayed, in the test run's iteration.
  std::string KeptLinks(const SeenIteration& seen) {
    std::string kept;
    for (const char* id : {"X", "Y", "Z"}) {
      if (seen.linkIgnored[static_cast<std::size_t>(LinkRecord(id, "T"))] == 0) kept += id;
    }
    return kept;
  }
  std::string KeptTargets(const SeenIteration& seen) {
    std::string kept;
    for (const char* id : {"A", "B", "C"}) {
      if (!seen.ignored[static_cast<std::size_t>(Id(id))]) kept += id;
    }
    return kept;
  }
};

TEST_F(TestRunEntries, TheThresholdPicksTheMostOrLeastProbableEntry) {
  struct Case {
    int threshold;
    std::string links;
    std::string targets;
  };
  const std::vector<Case> cases = {
      {50, "Z", "C"},  // the default threshold: most probable
      {100, "Z", "C"},
      {49, "Y", "B"},  // least probable
      {10, "Y", "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.threshold);
    host.iterations.clear();
    doc->GetRiskRunState().testRunThreshold = c.threshold;
    EXPECT_FALSE(Run(10, false, true));
    ASSERT_EQ(host.iterations.size(), 1u);
    EXPECT_EQ(KeptLinks(host.iterations[0]), c.links);
    EXPECT_EQ(KeptTargets(host.iterations[0]), c.targets);
    // The plan is back as it was: every link and target takes part.
    for (const char* id : {"X", "Y", "Z"}) EXPECT_EQ(doc->GetRecords().GetLink(LinkRecord(id, "T"))->Ignore, 0);
    for (const char* id : {"A", "B", "C"}) EXPECT_FALSE(Task(Id(id)).IgnoreTask);
  }
}

TEST_F(TestRunEntries, AnOrdinaryRunStillCutsTheBands) {
  // The test run's choice stays with the test run: a Monte Carlo run after
  // it keeps different links in different iterations.
  doc->GetRiskRunState().testRunThreshold = 50;
  EXPECT_FALSE(Run(10, false, true));
  host.iterations.clear();
  ASSERT_TRUE(Run(200));
  int keptX = 0;
  int keptY = 0;
  int keptZ = 0;
  for (const SeenIteration& seen : host.iterations) {
    const std::string kept = KeptLinks(seen);
    EXPECT_EQ(kept.size(), 1u);  // the percentages sum to 100: one link every time
    keptX += kept == "X" ? 1 : 0;
    keptY += kept == "Y" ? 1 : 0;
    keptZ += kept == "Z" ? 1 : 0;
  }
  EXPECT_GT(keptX, 0);
  EXPECT_GT(keptY, 0);
  EXPECT_GT(keptZ, 0);
}

TEST_F(RiskRunFixture, TestRunKeepsTheSevenPercentLinkBelowTheThreshold) {
  // Turning the pick into a sample (7 / 100) and cutting again would keep
  // the 93 % link through rounding.
  for (const char* id : {"W", "Y", "T"}) Add(id, 4);
  Link(Id("W"), Id("T"));
  Link(Id("Y"), Id("T"));
  CRisk* links = doc->AddLinkRisk(Id("T"));
  ASSERT_NE(links, nullptr);
  for (CRiskLinkExist& entry : links->m_lstLinkExist) entry.m_dProbability = entry.m_nTask == Id("W") ? 7.0 : 93.0;
  doc->RunTimeAnalysis(0, 0);
  doc->GetRiskRunState().testRunThreshold = 20;

  EXPECT_FALSE(Run(10, false, true));

  ASSERT_EQ(host.iterations.size(), 1u);
  const CTask& t = Task(Id("T"));
  for (int i = t.FirstLink; i < t.FirstLink + t.PredecessorCount; ++i) {
    const int from = doc->GetRecords().GetLink(i)->Task;
    EXPECT_EQ(host.iterations[0].linkIgnored[static_cast<std::size_t>(i)], from == Id("W") ? 0 : 1);
  }
}

TEST_F(RiskRunFixture, TestRunExistenceFollowsTheThreshold) {
  const int forty = Add("E40", 6);
  const int fifty = Add("E50", 6);
  doc->AddExistenceRisk(forty)->m_lstTaskExist[0].m_dProbability = 40;
  doc->AddExistenceRisk(fifty)->m_lstTaskExist[0].m_dProbability = 50;
  doc->RunTimeAnalysis(0, 0);
  struct Case {
    int threshold;
    bool fortyExists;
    bool fiftyExists;
  };
  for (const Case& c : {Case{50, false, true}, Case{40, true, true}, Case{51, false, false}}) {
    SCOPED_TRACE(c.threshold);
    host.iterations.clear();
    doc->GetRiskRunState().testRunThreshold = c.threshold;
    EXPECT_FALSE(Run(10, false, true));
    ASSERT_EQ(host.iterations.size(), 1u);
    EXPECT_EQ(host.iterations[0].remaining[static_cast<std::size_t>(forty)], c.fortyExists ? 6 : 0);
    EXPECT_EQ(host.iterations[0].remaining[static_cast<std::size_t>(fifty)], c.fiftyExists ? 6 : 0);
    EXPECT_EQ(Task(forty).RemainingDuration, 6);
  }
}

}  // namespace

}  // namespace quel
