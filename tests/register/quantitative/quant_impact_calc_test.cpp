// Impact ranges from the risk's scored levels, spreading, hand-entered
// values and the linking of impacts between the two risk plans.
#include <gtest/gtest.h>

#include "tests/register/quantitative/quant_page_fixture.h"

namespace quel {
namespace {

// A level's range runs from its own threshold, low, to the next level's, high, with the midpoint
// as likely. The top level has no next threshold, so high goes unused there and topFactor times
// low gives the maximum. The expected numbers are those of one impact, after any spreading.
struct DurationRangeCase {
  const char* name;
  bool spread;
  int impacts;
  int level;
  double low;
  double high;
  double topFactor;
  int expectedMin;
  int expectedLikely;
  int expectedMax;
};

class QuantDurationRangeTest : public QuantPageTest, public ::testing::WithParamInterface<DurationRangeCase> {};

// The options and the scale are set before the ticks, because a tick fills in the range straight
// away; no recalculation is called for here.
TEST_P(QuantDurationRangeTest, EveryImpactTakesTheLevelsRange) {
  const DurationRangeCase& c = GetParam();
  Options().SpreadDurations = c.spread;
  Options().MaxVHValue = c.topFactor;
  CQualitativeRisk& risk = AddOpenRisk("R1");
  SetScheduleLevel(risk, kPreMitigatedPlan, c.level, c.low, c.high);
  ShowQuantitative(&risk);
  const char* tasks[] = {"A1", "B2", "C3"};
  // With spreading on, the divisor is the number of impacts at the end, so each tick has to renew
  // the earlier ones too. A1 alone would hold the whole range; once C3 is ticked it must hold a
  // third like the others.
  for (int i = 0; i < c.impacts; ++i) Page().OnImpactSelectorTick(tasks[i], true);
  // Without this check an empty list would pass, as the loop below would have nothing to compare.
  ASSERT_EQ(static_cast<int>(risk.PreMitigation.TaskImpacts.size()), c.impacts);
  for (const CRiskImpact& impact : risk.PreMitigation.TaskImpacts) {
    EXPECT_EQ(impact.DurMin, c.expectedMin) << impact.TaskID;
    EXPECT_EQ(impact.DurLikely, c.expectedLikely) << impact.TaskID;
    EXPECT_EQ(impact.DurMax, c.expectedMax) << impact.TaskID;
    // A new impact starts out flagged as not quantified; taking a range from the scale clears that
    // flag.
    EXPECT_FALSE(impact.NotQuantified);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuantDurationRangeTest,
    ::testing::Values(DurationRangeCase{"SpreadOverThreeRaisesLikelyAndMaxToOne", true, 3, 1, 1, 2, 2.0, 0, 1, 1},
                      DurationRangeCase{"TopLevelReachesTheFactor", false, 1, 5, 10, 0, 2.0, 10, 15, 20},
                      DurationRangeCase{"UnspreadKeepsTheWholeRange", false, 3, 2, 40, 90, 2.0, 40, 65, 90},
                      DurationRangeCase{"SpreadOverTwoDropsFractions", true, 2, 2, 5, 9, 2.0, 2, 3, 4}),
    [](const ::testing::TestParamInfo<DurationRangeCase>& param) { return std::string(param.param.name); });

// Level 2 runs from 1000 to 4000 with its middle at 2500. Halved over two impacts that makes 500,
// 1250 and 2000, and the first impact has to be halved as well when the second is ticked.
TEST_F(QuantPageTest, CostsAreSpreadOverTheImpactedTasks) {
  Options().SpreadCosts = true;
  CQualitativeRisk& risk = AddOpenRisk("R1");
  SetCostLevel(risk, kPreMitigatedPlan, 2, 1000, 4000);
  ShowQuantitative(&risk);
  Page().OnImpactSelectorTick("A1", true);
  Page().OnImpactSelectorTick("B2", true);
  for (const CRiskImpact& impact : risk.PreMitigation.TaskImpacts) {
    EXPECT_DOUBLE_EQ(impact.CostMin, 500.0);
    EXPECT_DOUBLE_EQ(impact.CostLikely, 1250.0);
    EXPECT_DOUBLE_EQ(impact.CostMax, 2000.0);
  }
}

TEST_F(QuantPageTest, WithoutAutomaticRangesANewImpactKeepsZerosAndItsNewFlag) {
  Options().AutoPopulateTaskImpacts = false;
  CQualitativeRisk& risk = AddOpenRisk("R1");
  // The level has a real range of 3 to 6, so the zeros below can come only from the option being
  // off and not from an empty scale.
  SetScheduleLevel(risk, kPreMitigatedPlan, 1, 3, 6);
  ShowQuantitative(&risk);
  Page().OnImpactSelectorTick("A1", true);
  ASSERT_EQ(risk.PreMitigation.TaskImpacts.size(), 1u);
  const CRiskImpact& impact = risk.PreMitigation.TaskImpacts[0];
  EXPECT_EQ(impact.DurMin, 0);
  EXPECT_EQ(impact.DurMax, 0);
  EXPECT_DOUBLE_EQ(impact.CostMax, 0.0);
  EXPECT_TRUE(impact.NotQuantified);
}

// Follows one impact through three recalculations: entered values win for a quantified risk,
// cleared ones are filled from the scale, and the filled values then count as entered. The range 4
// to 8 gives 4, 6 and 8, which are written to both the current and the entered fields.
TEST_F(QuantPageTest, AQuantifiedRiskWhoseEntriesWereClearedIsSeededFromTheScale) {
  Options().SpreadDurations = false;
  CQualitativeRisk& risk = AddOpenRisk("R1");
  SetScheduleLevel(risk, kPreMitigatedPlan, 1, 4, 8);
  ShowQuantitative(&risk);
  Page().OnImpactSelectorTick("A1", true);
  risk.Quantified = true;
  // This reference is held across the recalculations and the clearing, so those calls must change
  // the impacts in place and not rebuild the list.
  CRiskImpact& impact = risk.PreMitigation.TaskImpacts[0];
  impact.EnteredDurMin = 1;
  impact.EnteredDurLikely = 2;
  impact.EnteredDurMax = 3;
  Page().RecalcAllImpacts();
  EXPECT_EQ(impact.DurMax, 3) << "entered values stand for a quantified risk";

  Page().ClearEnteredImpacts(&risk);
  // Clearing also resets the probability to -1, the mark for unset, which a later recalculation
  // replaces by the midpoint of the level.
  EXPECT_EQ(risk.PreMitigation.ProbabilityPercent, -1.0);
  Page().RecalcAllImpacts();
  EXPECT_EQ(impact.DurMin, 4);
  EXPECT_EQ(impact.DurLikely, 6);
  EXPECT_EQ(impact.DurMax, 8);
  EXPECT_EQ(impact.EnteredDurMin, 4);
  EXPECT_EQ(impact.EnteredDurLikely, 6);
  EXPECT_EQ(impact.EnteredDurMax, 8);
  // Once seeded, the scale no longer moves them.
  SetScheduleLevel(risk, kPreMitigatedPlan, 1, 20, 30);
  Page().RecalcAllImpacts();
  EXPECT_EQ(impact.DurMax, 8);
}

// The risk has no impacts and the page is not shown, so the probability must be filled in by the
// recalculation itself, whether or not there is a range to work out.
TEST_F(QuantPageTest, AnUnsetProbabilityTakesTheLevelsMidpointFirst) {
  CQualitativeRisk& risk = AddOpenRisk("R1");
  risk.PostMitigation.ProbabilityLevel = 2;
  risk.PostMitigation.ProbabilityPercent = -1.0;
  Page().RecalcPlanImpacts(&risk, kPostMitigatedPlan);
  EXPECT_DOUBLE_EQ(risk.PostMitigation.ProbabilityPercent, dlg_->m_PID.GetProbabilityMidpoint(2));
  // Guards the comparison above: were the midpoint itself -1, an untouched value would pass it.
  EXPECT_NE(risk.PostMitigation.ProbabilityPercent, -1.0);
}

// Plans are given by number, 0 for pre-mitigated and 1 for post-mitigated. The expected lists are
// compared in order, so they also fix that impacts stand in the order they were ticked.
struct ImpactLinkCase {
  const char* name;
  bool link;
  int tickPlan;
  int untickPlan;
  std::vector<std::string> preAfterTick;
  std::vector<std::string> postAfterTick;
  std::vector<std::string> preAfterUntick;
  std::vector<std::string> postAfterUntick;
};

class QuantImpactLinkTest : public QuantPageTest, public ::testing::WithParamInterface<ImpactLinkCase> {};

// A tick goes to the active risk's assessment on the active plan. The tab and the risk are
// therefore set before the ticks and again before the untick, which may come from the other plan.
TEST_P(QuantImpactLinkTest, TicksAndUnticksReachTheLinkedPlan) {
  const ImpactLinkCase& c = GetParam();
  Options().LinkImpacts = c.link;
  CQualitativeRisk& risk = AddOpenRisk("R1");
  ShowQuantitative(&risk);
  Page().OnPlanTabChanged(c.tickPlan);
  Page().SelectRisk(&risk);
  Page().OnImpactSelectorTick("A1", true);
  Page().OnImpactSelectorTick("B2", true);
  EXPECT_EQ(ImpactTasks(risk, kPreMitigatedPlan), c.preAfterTick);
  EXPECT_EQ(ImpactTasks(risk, kPostMitigatedPlan), c.postAfterTick);
  Page().OnPlanTabChanged(c.untickPlan);
  Page().SelectRisk(&risk);
  Page().OnImpactSelectorTick("A1", false);
  EXPECT_EQ(ImpactTasks(risk, kPreMitigatedPlan), c.preAfterUntick);
  EXPECT_EQ(ImpactTasks(risk, kPostMitigatedPlan), c.postAfterUntick);
}

using Ids = std::vector<std::string>;
// Linking works in both directions, for adding as well as removing: unticking A1 on either plan
// leaves B2 on both. Unlinked, the post-mitigated list stays empty throughout.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuantImpactLinkTest,
    ::testing::Values(ImpactLinkCase{"LinkedTickOnPreUntickOnPost", true, 0, 1, {"A1", "B2"}, {"A1", "B2"}, {"B2"}, {"B2"}},
                      ImpactLinkCase{"LinkedTickOnPostUntickOnPre", true, 1, 0, {"A1", "B2"}, {"A1", "B2"}, {"B2"}, {"B2"}},
                      ImpactLinkCase{"UnlinkedStaysOnItsPlan", false, 0, 0, {"A1", "B2"}, {}, {"B2"}, {}}),
    [](const ::testing::TestParamInfo<ImpactLinkCase>& param) { return std::string(param.param.name); });

TEST_F(QuantPageTest, ALinkedTickLeavesAnImpactTheOtherPlanAlreadyHas) {
  Options().LinkImpacts = true;
  CQualitativeRisk& risk = AddOpenRisk("R1");
  ShowQuantitative(&risk);
  Page().OnPlanTabChanged(kPostMitigatedPlan);
  Page().SelectRisk(&risk);
  // Linking is off for this one tick, so that A1 lands on the post-mitigated plan alone.
  Options().LinkImpacts = false;
  Page().OnImpactSelectorTick("A1", true);
  // Marks the post-mitigated impact, so that overwriting it with the new pre-mitigated one would
  // show.
  risk.PostMitigation.TaskImpacts[0].LinkInSeries = true;
  Options().LinkImpacts = true;
  Page().OnPlanTabChanged(kPreMitigatedPlan);
  Page().SelectRisk(&risk);
  Page().OnImpactSelectorTick("A1", true);
  EXPECT_EQ(ImpactTasks(risk, kPreMitigatedPlan), Ids{"A1"});
  // The whole list is compared, so a second A1 added next to the first would fail here; the index
  // below also needs the entry to exist.
  ASSERT_EQ(ImpactTasks(risk, kPostMitigatedPlan), Ids{"A1"});
  EXPECT_TRUE(risk.PostMitigation.TaskImpacts[0].LinkInSeries) << "the post impact is the user's, not a copy";
}

TEST_F(QuantPageTest, WithoutAnActiveRiskATickAddsNothing) {
  AddOpenRisk("R1");
  ShowQuantitative();
  Page().SetActiveRisk(nullptr);
  Page().OnImpactSelectorTick("A1", true);
  EXPECT_TRUE(dlg_->m_listRisks[0]->PreMitigation.TaskImpacts.empty());
  EXPECT_TRUE(dlg_->IsModified());
}

// The text "@top" is a placeholder that the test replaces with a level name of the open register's
// scheme. The expected percent of that case is replaced too, so its 0.0 is not compared.
struct PlanProbabilityCase {
  const char* name;
  int response;
  double startPercent;
  std::string text;
  double expectedPercent;
  // -1: the band of the expected percent.
  int expectedLevel;
  bool bothPlans;
};

class QuantPlanProbabilityTest : public QuantPageTest, public ::testing::WithParamInterface<PlanProbabilityCase> {};

TEST_P(QuantPlanProbabilityTest, TheTextSetsTheBandAndTheValue) {
  const PlanProbabilityCase& c = GetParam();
  CQualitativeRisk& risk = AddOpenRisk("R1");
  risk.Response = c.response;
  // The starting percent decides the current band, which matters when the text is a level name: a
  // name moves the value to the midpoint only if the value lies in another band.
  risk.PreMitigation.ProbabilityPercent = c.startPercent;
  // Differs from the 25 and 100 that the cases expect, so the last check can tell whether the
  // post-mitigated value followed.
  risk.PostMitigation.ProbabilityPercent = 1.0;
  const CRiskPID& scheme = dlg_->m_PID;
  std::string text = c.text;
  double expected = c.expectedPercent;
  if (text == "@top") {
    // The name of the top level, whose band differs from the start's.
    text = scheme.probabilityLevels.shortNames[scheme.probabilityLevels.GetCount()];
    // Levels count from 1, so GetCount() is the number of the top level as well as its index in
    // shortNames.
    expected = scheme.GetProbabilityMidpoint(scheme.probabilityLevels.GetCount());
  }
  Page().SetPlanProbability(&risk, text, kPreMitigatedPlan);
  EXPECT_DOUBLE_EQ(risk.PreMitigation.ProbabilityPercent, expected);
  // Looked up from the percent, so the cases do not depend on where the scheme draws its bands.
  const int level = c.expectedLevel >= 0 ? c.expectedLevel : scheme.FindProbabilityLevel(expected);
  EXPECT_EQ(risk.PreMitigation.ProbabilityLevel, level);
  EXPECT_EQ(risk.PostMitigation.ProbabilityPercent == expected, c.bothPlans);
}

// A percent sign may be left out, and 150 is held at 100. Accept is the one response here that
// carries the value over to the post-mitigated plan.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuantPlanProbabilityTest,
    ::testing::Values(PlanProbabilityCase{"PercentText", kResponseReduce, 60.0, "25%", 25.0, -1, false},
                      PlanProbabilityCase{"LevelNameOfAnotherBandTakesItsMidpoint", kResponseReduce, 1.0, "@top", 0.0,
                                          -1, false},
                      PlanProbabilityCase{"AboveOneHundredIsHeld", kResponseReduce, 60.0, "150", 100.0, -1, false},
                      PlanProbabilityCase{"AcceptSetsBothAssessments", kResponseAccept, 60.0, "25%", 25.0, -1, true}),
    [](const ::testing::TestParamInfo<PlanProbabilityCase>& param) { return std::string(param.param.name); });

// Choosing the name of the band a value already lies in must not lose precision: 99 stays 99 and
// is not pulled to the midpoint.
TEST_F(QuantPageTest, ALevelNameOfTheCurrentBandKeepsTheProbability) {
  CQualitativeRisk& risk = AddOpenRisk("R1");
  const CRiskPID& scheme = dlg_->m_PID;
  const int top = scheme.probabilityLevels.GetCount();
  risk.PreMitigation.ProbabilityPercent = 99.0;
  // The case rests on 99 lying in the top band, so that is settled before the name is entered.
  ASSERT_EQ(scheme.FindProbabilityLevel(99.0), top);
  Page().SetPlanProbability(&risk, scheme.probabilityLevels.shortNames[top], kPreMitigatedPlan);
  EXPECT_DOUBLE_EQ(risk.PreMitigation.ProbabilityPercent, 99.0);
}

}  // namespace
}  // namespace quel
