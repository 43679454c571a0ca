// The test run's choice of a links or branch risk's entry: the most probable
// uncertain entry at a threshold of 50 % or more, the least probable below,
// whatever the sample; the sample decides when fewer than two entries are
// uncertain.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "risk/run/test_run_choice.h"
#include "tests/risk/sampling/iteration_test_plan.h"

namespace quel {

namespace {

struct ChoiceEntry {
  double probability;
};

int Pick(const std::vector<double>& percents, RiskChoiceMode mode) {
  std::vector<ChoiceEntry> entries;
  for (const double p : percents) entries.push_back({p});
  return PickChoiceEntry(std::span<const ChoiceEntry>(entries), mode);
}

TEST(TestRunChoice, PicksTheFirstMostOrLeastProbableEntry) {
  using enum RiskChoiceMode;
  struct Case {
    std::vector<double> percents;
    RiskChoiceMode mode;
    int expected;
  };
  const std::vector<Case> cases = {
      {{30, 50}, kMostProbable, 1},
      {{30, 50}, kLeastProbable, 0},
      {{7, 93}, kLeastProbable, 0},
      {{7, 93}, kMostProbable, 1},
      {{50, 50}, kMostProbable, 0},       // a tie keeps the first
      {{50, 50}, kLeastProbable, 0},
      {{20, 60, 20}, kLeastProbable, 0},  // the first of the smallest
      {{20, 60, 60}, kMostProbable, 1},   // the first of the largest
      {{40, 10, 45, 5}, kMostProbable, 2},
      {{40, 10, 45, 5}, kLeastProbable, 3},
      {{0, 0, 99.5}, kLeastProbable, 0},
      {{33.3, 33.4, 33.3}, kMostProbable, 1},
      // The sample decides: one entry, none, or a Monte Carlo iteration.
      {{30}, kMostProbable, -1},
      {{30}, kLeastProbable, -1},
      {{}, kMostProbable, -1},
      {{30, 50}, kBySample, -1},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(Pick(cases[i].percents, cases[i].mode), cases[i].expected) << "case " << i;
  }
}

TEST(TestRunChoice, TheThresholdChoosesTheMode) {
  for (const int t : {50, 51, 100, 150}) EXPECT_EQ(TestRunChoiceMode(t), RiskChoiceMode::kMostProbable) << t;
  for (const int t : {49, 0, -1}) EXPECT_EQ(TestRunChoiceMode(t), RiskChoiceMode::kLeastProbable) << t;
}

// W (7 %), X (30 %), Y (63 %) and Z (100 %) all precede T.
class TestRunLinkChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* id : {"W", "X", "Y", "Z", "T"}) plan.AddTask(id);
    for (const char* id : {"W", "X", "Y", "Z"}) plan.Link(id, "T");
  }
  // Which of the named predecessors' links take part after applying.
  std::string Kept(const std::vector<std::string>& ids) {
    std::string kept;
    for (const std::string& id : ids) {
      if (plan.LinkIgnored(id, "T") == 0) kept += id;
    }
    return kept;
  }
  IterationTestPlan plan;
};

TEST_F(TestRunLinkChoice, KeepsTheMostOrLeastProbableLinkWhateverTheSample) {
  CRisk& risk = plan.AddLinksRisk("T", {{"X", 30.0}, {"W", 7.0}, {"Y", 63.0}, {"Z", 100.0}});
  plan.Prepare();
  struct Case {
    RiskChoiceMode mode;
    std::string kept;
  };
  for (const Case& c : {Case{RiskChoiceMode::kMostProbable, "YZ"}, Case{RiskChoiceMode::kLeastProbable, "WZ"}}) {
    plan.applier.SetChoiceMode(c.mode);
    for (const double sample : {0.0, 0.07, 0.3, 0.5, 0.99999999999999, 1.0}) {
      SCOPED_TRACE(sample);
      plan.applier.ResetIterationState(false);
      plan.SetSample(risk, sample);
      plan.applier.ApplyLinkRisks();
      EXPECT_EQ(Kept({"W", "X", "Y", "Z"}), c.kept);
    }
  }
}

TEST_F(TestRunLinkChoice, SevenAgainstNinetyThreeKeepsTheSevenPercentLink) {
  // Summing the percentages up to the chosen entry and cutting the bands
  // again would land past 7 and keep the 93 % link.
  CRisk& risk = plan.AddLinksRisk("T", {{"W", 7.0}, {"Y", 93.0}});
  plan.Prepare();
  plan.applier.SetChoiceMode(RiskChoiceMode::kLeastProbable);
  plan.SetSample(risk, 0.07);
  plan.applier.ApplyLinkRisks();
  EXPECT_EQ(Kept({"W", "Y"}), "W");
}

TEST_F(TestRunLinkChoice, OneUncertainEntryIsLeftToTheSample) {
  // Z is certain and the link of "Gone" no longer exists: X is the only
  // uncertain entry, so the threshold (the sample) decides as in any
  // iteration.
  plan.AddTask("Gone");
  CRisk& risk = plan.AddLinksRisk("T", {{"Z", 100.0}, {"Gone", 5.0}, {"X", 30.0}});
  plan.Prepare();
  ASSERT_EQ(plan.applier.Lists().linkChoices.size(), 1u);
  struct Case {
    RiskChoiceMode mode;
    double sample;
    std::string kept;
  };
  for (const Case& c : {Case{RiskChoiceMode::kMostProbable, 0.5, "Z"}, Case{RiskChoiceMode::kMostProbable, 0.3, "XZ"},
                        Case{RiskChoiceMode::kLeastProbable, 0.2, "XZ"},
                        Case{RiskChoiceMode::kLeastProbable, 0.49, "Z"}}) {
    SCOPED_TRACE(c.sample);
    plan.applier.SetChoiceMode(c.mode);
    plan.applier.ResetIterationState(false);
    plan.SetSample(risk, c.sample);
    plan.applier.ApplyLinkRisks();
    EXPECT_EQ(Kept({"X", "Z"}), c.kept);
  }
}

TEST_F(TestRunLinkChoice, AMissingLinkDoesNotCountAsTheLeastProbable) {
  plan.AddTask("Gone");
  CRisk& risk = plan.AddLinksRisk("T", {{"Gone", 1.0}, {"Y", 63.0}, {"X", 30.0}});
  plan.Prepare();
  plan.applier.SetChoiceMode(RiskChoiceMode::kLeastProbable);
  plan.SetSample(risk, 0.9);
  plan.applier.ApplyLinkRisks();
  EXPECT_EQ(Kept({"X", "Y"}), "X");
}

TEST_F(TestRunLinkChoice, FreeingTheRunChoosesBySampleAgain) {
  CRisk& risk = plan.AddLinksRisk("T", {{"X", 30.0}, {"Y", 63.0}});
  plan.Prepare();
  plan.applier.SetChoiceMode(RiskChoiceMode::kMostProbable);
  plan.applier.FreeRunData();
  EXPECT_EQ(plan.applier.GetChoiceMode(), RiskChoiceMode::kBySample);
  plan.Prepare();
  plan.SetSample(risk, 0.2);  // the band (0, 30] of X
  plan.applier.ApplyLinkRisks();
  EXPECT_EQ(Kept({"X", "Y"}), "X");
}

// P branches to A (30 %) or B (70 %); C hangs only from A, D only from B.
class TestRunBranchChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* id : {"P", "Q", "A", "B", "C", "D"}) plan.AddTask(id, 4);
    plan.Link("P", "A");
    plan.Link("P", "B");
    plan.Link("A", "C");
    plan.Link("B", "D");
  }
  std::string Dropped() {
    std::string dropped;
    for (const char* id : {"A", "B", "C", "D"}) {
      if (plan.Task(id).IgnoreTask) dropped += id;
    }
    return dropped;
  }
  IterationTestPlan plan;
};

TEST_F(TestRunBranchChoice, KeepsTheMostOrLeastProbableTargetWithItsChain) {
  CRisk& risk = plan.AddBranchRisk("P", {{"A", 30.0}, {"B", 70.0}});
  plan.Prepare();
  struct Case {
    RiskChoiceMode mode;
    std::string dropped;
  };
  for (const Case& c : {Case{RiskChoiceMode::kMostProbable, "AC"}, Case{RiskChoiceMode::kLeastProbable, "BD"},
                        Case{RiskChoiceMode::kBySample, "BD"}}) {
    plan.applier.SetChoiceMode(c.mode);
    plan.applier.ResetIterationState(false);
    plan.SetSample(risk, 0.2);  // by sample: the band (0, 30] of A
    plan.applier.ApplyBranchRisks(0);
    EXPECT_EQ(Dropped(), c.dropped) << static_cast<int>(c.mode);
    EXPECT_EQ(plan.LinkIgnored("P", c.dropped.substr(0, 1)), 1);
  }
}

TEST_F(TestRunBranchChoice, TiesKeepTheFirstTarget) {
  CRisk& risk = plan.AddBranchRisk("P", {{"B", 50.0}, {"A", 50.0}});
  plan.Prepare();
  for (const RiskChoiceMode mode : {RiskChoiceMode::kMostProbable, RiskChoiceMode::kLeastProbable}) {
    plan.applier.SetChoiceMode(mode);
    plan.applier.ResetIterationState(false);
    plan.SetSample(risk, 0.75);
    plan.applier.ApplyBranchRisks(0);
    EXPECT_EQ(Dropped(), "AC") << static_cast<int>(mode);
  }
}

TEST_F(TestRunBranchChoice, ATargetReachedFromElsewhereStaysEvenWhenNotChosen) {
  plan.Link("Q", "B");
  CRisk& risk = plan.AddBranchRisk("P", {{"A", 30.0}, {"B", 70.0}});
  plan.Prepare();
  plan.applier.SetChoiceMode(RiskChoiceMode::kLeastProbable);
  plan.SetSample(risk, 0.5);
  plan.applier.ApplyBranchRisks(0);
  EXPECT_EQ(Dropped(), "");
}

TEST_F(TestRunBranchChoice, UnboundAndCertainTargetsAreNotCandidates) {
  // A is certain and the third target's task is gone: B is the only
  // uncertain target, so the threshold (the sample) decides.
  CRisk& risk = plan.AddBranchRisk("P", {{"A", 100.0}, {"B", 70.0}});
  risk.m_lstTaskExist.emplace_back(-1, 1.0);
  plan.Prepare();
  ASSERT_EQ(plan.applier.Lists().branchChoices.size(), 1u);
  plan.applier.SetChoiceMode(RiskChoiceMode::kLeastProbable);
  struct Case {
    double sample;
    std::string dropped;
  };
  for (const Case& c : {Case{0.5, ""}, Case{0.8, "BD"}}) {
    plan.applier.ResetIterationState(false);
    plan.SetSample(risk, c.sample);
    plan.applier.ApplyBranchRisks(0);
    EXPECT_EQ(Dropped(), c.dropped) << c.sample;
  }
}

}  // namespace

}  // namespace quel
