// One risk factor record: its defaults, its XML form read and written, and
// what an analysis records about it iteration by iteration.
#include <gtest/gtest.h>

#include <string>

#include "modules/risk_factors/risk_factor.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel::riskfactors {
namespace {

// The record read from the "RiskFactor" element of the text; the failed
// element's name, if any, in `failed`.
clsRiskFactor Loaded(const std::string& children, std::string* failed = nullptr) {
  CXmlDocumentWrapper document;
  EXPECT_TRUE(document.LoadXml("<RiskFactor>" + children + "</RiskFactor>"));
  clsRiskFactor factor;
  // This marker differs from the default "unknown", so a test can tell whether a failed load has
  // changed the record.
  factor.strDescription = "before";
  const auto problem = factor.LoadRiskFromXML(document.GetRoot());
  // A caller that passes `failed` judges the outcome itself. Without it, any load problem fails
  // the test and names the element.
  if (failed != nullptr) *failed = problem.value_or("");
  else EXPECT_FALSE(problem.has_value()) << *problem;
  return factor;
}

// These are the four values a record cannot be read without. The name, cost, sensitivity and
// correlation elements are optional.
constexpr const char* kRange = "<Minimum>90</Minimum><MostLikely>100</MostLikely><Maximum>130</Maximum>"
                               "<Probability>60</Probability>";

TEST(RiskFactorRecord, ANewRecordHoldsTheDefaults) {
  const clsRiskFactor factor;
  // The sensitivities start at 100 like the percentages, so 100 here means that no analysis has
  // set them yet.
  for (double value : {factor.dblMin, factor.dblML, factor.dblMax, factor.dblCostMin, factor.dblCostML,
                       factor.dblCostMax, factor.dblProb, factor.dblDurSens, factor.m_dCostSens})
    EXPECT_EQ(value, 100);
  EXPECT_EQ(factor.strDescription, "unknown");
  EXPECT_EQ(factor.m_nCorrelatedTo, 0);
  double duration = 0;
  double cost = 0;
  // Before any analysis the impact is a multiplier of 1, which leaves durations and costs as they
  // are.
  factor.GetRiskImpact(duration, cost);
  EXPECT_EQ(duration, 1);
  EXPECT_EQ(cost, 1);
}

TEST(RiskFactorRecord, ReadsTheElementWithDefaultsForTheOptionalValues) {
  const clsRiskFactor factor = Loaded(std::string("<Name>Ground</Name>") + kRange);
  EXPECT_EQ(factor.strDescription, "Ground");
  EXPECT_EQ(factor.dblMin, 90);
  EXPECT_EQ(factor.dblMax, 130);
  EXPECT_EQ(factor.dblProb, 60);
  // The duration range read from the element is not carried over to the costs: the minimum is 90
  // while the cost minimum stays at 100.
  EXPECT_EQ(factor.dblCostMin, 100) << "no cost elements";
  EXPECT_EQ(factor.dblCostMax, 100);
  EXPECT_EQ(factor.dblDurSens, 100);
  EXPECT_EQ(factor.m_nCorrelatedTo, 0);
  EXPECT_EQ(Loaded(kRange).strDescription, "") << "no Name";
}

TEST(RiskFactorRecord, ReadsPercentSignsAndOlderCommas) {
  // The reader accepts a percent sign with or without a space before it, a decimal comma and an
  // exponent, so "99,5" gives 99.5 and "1.3e2" gives 130.
  const clsRiskFactor factor = Loaded(
      "<Minimum>90%</Minimum><MostLikely>99,5</MostLikely><Maximum>1.3e2</Maximum><Probability>60 %</Probability>"
      "<CostMinimum>x</CostMinimum><CorrelatedTo>2</CorrelatedTo>");
  EXPECT_EQ(factor.dblMin, 90);
  EXPECT_EQ(factor.dblML, 99.5);
  EXPECT_EQ(factor.dblMax, 130);
  EXPECT_EQ(factor.dblCostMin, 100) << "an unreadable optional value keeps its default";
  EXPECT_EQ(factor.m_nCorrelatedTo, 2);
}

TEST(RiskFactorRecord, AMissingOrBadRangeValueIsNamedAndNothingIsTaken) {
  struct Case {
    const char* children;
    const char* failed;
  };
  // The cases cover a required element that is missing, one that is empty and one that is no
  // number. Each reports only the element's name.
  for (const Case& c :
       {Case{"<Name>A</Name><MostLikely>1</MostLikely><Maximum>2</Maximum><Probability>3</Probability>", "Minimum"},
        Case{"<Minimum>1</Minimum><MostLikely>1</MostLikely><Maximum>2</Maximum><Probability></Probability>",
             "Probability"},
        Case{"<Minimum>1</Minimum><MostLikely>a</MostLikely><Maximum>2</Maximum><Probability>3</Probability>",
             "MostLikely"}}) {
    std::string failed;
    const clsRiskFactor factor = Loaded(c.children, &failed);
    EXPECT_EQ(failed, c.failed) << c.children;
    // In the first case a readable Name comes before the fault, and the description still keeps
    // its marker. The loader must therefore check the required values before it stores anything.
    EXPECT_EQ(factor.strDescription, "before") << "the record is not half read";
  }
}

TEST(RiskFactorRecord, WritesTheElevenElementsInOrderAndReadsThemBack) {
  clsRiskFactor factor;
  factor.strDescription = "Design";
  factor.dblMin = 95.25;
  factor.dblML = 105;
  factor.dblMax = 120;
  factor.dblCostMin = 100;
  factor.dblCostML = 102;
  factor.dblCostMax = 110;
  // Numbers are written with 15 significant digits, so this value comes out as 33.3333333333333
  // and loses its last digits. The probability is therefore not compared after reading back.
  factor.dblProb = 33.333333333333336;
  factor.dblDurSens = -0.5;
  factor.m_dCostSens = 0.25;
  factor.m_nCorrelatedTo = 3;
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot("RiskFactor", root);
  factor.SaveRiskToXML(root, document);
  // The whole text is compared, so the order of the elements and the plain form of whole numbers,
  // 105 and not 105.0, are part of the stored format.
  EXPECT_EQ(root.GetXml(),
            "<RiskFactor><Name>Design</Name><Minimum>95.25</Minimum><MostLikely>105</MostLikely>"
            "<Maximum>120</Maximum><CostMinimum>100</CostMinimum><CostMostLikely>102</CostMostLikely>"
            "<CostMaximum>110</CostMaximum><Probability>33.3333333333333</Probability><DurSens>-0.5</DurSens>"
            "<CostSens>0.25</CostSens><CorrelatedTo>3</CorrelatedTo></RiskFactor>");
  clsRiskFactor read;
  ASSERT_FALSE(read.LoadRiskFromXML(root).has_value());
  EXPECT_EQ(read.strDescription, "Design");
  EXPECT_EQ(read.dblMin, 95.25);
  EXPECT_EQ(read.dblCostML, 102);
  EXPECT_EQ(read.dblDurSens, -0.5);
  EXPECT_EQ(read.m_dCostSens, 0.25);
  EXPECT_EQ(read.m_nCorrelatedTo, 3);
}

TEST(RiskFactorRecord, OccursUpToItsProbability) {
  struct Case {
    double probability;
    double random;
    bool applied;
  };
  for (const Case& c : {Case{50, 0.5, true}, Case{50, 0.5000001, false}, Case{100, 0.9999999, true},
                        Case{0, 0.0000001, false}, Case{0, 0, true}}) {
    clsRiskFactor factor;
    factor.dblProb = c.probability;
    factor.PrepObjForAnalysis();
    // With a count of one task, a single ApplyRiskData call completes the iteration and records
    // its value.
    factor.m_nTaskCount = 1;
    factor.ResetRisk();
    // The number has to be in place after ResetRisk and before ApplyRiskData, because it decides
    // whether the factor applies.
    factor.m_dCorRandom = c.random;
    // The amounts are percentages times 100, so 12000 gives a duration multiplier of 1.2 and 15000
    // a cost multiplier of 1.5.
    factor.ApplyRiskData(12000, 15000);
    EXPECT_EQ(factor.GetApplied(), c.applied) << c.probability << " at " << c.random;
    double duration = 0;
    double cost = 0;
    factor.GetRiskImpact(duration, cost);
    EXPECT_EQ(duration, c.applied ? 1.2 : 1.0);
    EXPECT_EQ(cost, c.applied ? 1.5 : 1.0);
    // An iteration in which the factor does not occur records 1.0 instead of being left out, so
    // the series keeps one value per iteration and can be paired with the plan's results.
    ASSERT_EQ(factor.m_colValues.size(), 1u);
    EXPECT_EQ(factor.m_colValues[0], c.applied ? 1.2 : 1.0);
  }
}

TEST(RiskFactorRecord, RecordsOneValuePerIterationAndNoneWithoutTasks) {
  clsRiskFactor factor;
  factor.PrepObjForAnalysis();
  factor.m_nTaskCount = 3;
  for (int iteration = 0; iteration < 10; ++iteration) {
    factor.ResetRisk();
    // Each iteration applies the factor once per task, 30 calls in all, yet only ten values are
    // recorded. With one value per call the series would no longer match the iterations.
    for (int task = 0; task < 3; ++task) factor.ApplyRiskData(9000 + iteration, 10000);
  }
  ASSERT_EQ(factor.m_colValues.size(), 10u);
  EXPECT_EQ(factor.m_colValuesC.size(), 10u);
  // The fifth iteration samples 9000 + 4, and 9004 / 10000 is 0.9004.
  EXPECT_EQ(factor.m_colValues[4], 0.9004);

  // No task count is set here. The factor does not apply in spite of its default probability of
  // 100, and the value recorded is the neutral 1.0.
  clsRiskFactor unassigned;
  unassigned.PrepObjForAnalysis();
  unassigned.ResetRisk();
  unassigned.ApplyRiskData(12000, 12000);
  EXPECT_FALSE(unassigned.GetApplied());
  EXPECT_EQ(unassigned.m_colValues, (std::vector<double>{1.0}));
  // Preparing again empties the recorded series, so values from one run do not mix with those of
  // the next.
  unassigned.PrepObjForAnalysis();
  EXPECT_TRUE(unassigned.m_colValues.empty());
}

}  // namespace
}  // namespace quel::riskfactors
