// Assessments of register risks: probability texts, task lists, means over
// the plan's tasks, levels from quantities, the copy and the XML content.
#include <gtest/gtest.h>

#include <string>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/qualitative_risk.h"
#include "register/risk_assessment.h"
#include "tests/register/register_risk_fixture.h"

namespace quel {
namespace {

// Builds assessments by hand or from XML and checks what RiskAssessment makes of them. AddImpact
// fills their task impacts, all owned by the fixture's one risk, and WriteAssessment turns an
// assessment into an element that a second assessment reads back. The means need the plan as well
// as the impacts, because an impact names its task only by ID. The levels also need the scoring
// scheme, so the tests compare with what the scheme itself answers rather than with fixed levels.
class RiskAssessmentTest : public RegisterRiskTest {
 protected:
  // The task serves only to carry the ID and is not added to the plan, so an impact on a task that
  // does not exist is made the same way. Use the returned reference before adding the next impact,
  // as growth of the container may move its elements.
  CRiskImpact& AddImpact(RiskAssessment& assessment, const std::string& taskId, double cost, int duration) {
    CTask task;
    task.ID = taskId;
    assessment.TaskImpacts.emplace_back(&risk_, task, kShapeSingleValue);
    CRiskImpact& impact = assessment.TaskImpacts.back();
    impact.CostLikely = cost;
    impact.DurLikely = duration;
    return impact;
  }
  // The document is a member so that it is still there when the caller reads the returned element.
  // Each call loads it anew, so finish with one element before asking for the next.
  CXmlNodeWrapper WriteAssessment(const RiskAssessment& assessment) {
    xml_.LoadXml("<Pre-mitigation/>");
    CXmlNodeWrapper element = xml_.GetRoot();
    assessment.WriteXml(element, scheme_, Doc());
    return element;
  }
  CQualitativeRisk risk_{context_};
  CXmlDocumentWrapper xml_;
};

// One assessment takes all the texts in turn, so each must replace the value before it: "abc"
// follows 37.5 and still has to give 0.
TEST_F(RiskAssessmentTest, ProbabilityTextIsHeldWithinZeroToHundred) {
  const std::pair<const char*, double> cases[] = {{"150", 100.0}, {"-5", 0.0}, {"37.5", 37.5}, {"abc", 0.0}};
  RiskAssessment assessment;
  for (const auto& [text, percent] : cases) {
    assessment.SetProbabilityFromText(text, Doc());
    EXPECT_EQ(assessment.ProbabilityPercent, percent) << text;
  }
  assessment.ProbabilityPercent = 37.8;
  EXPECT_EQ(assessment.GetProbabilityText(Doc()), "37.8%");
}

// The mean impact is the sum over the impacts, not their average. Cost gives 100 + 50 = 150, with
// the fraction of 100.9 dropped, and schedule gives 3 + 4 = 7. The large values of B would show at
// once if its missing task were counted.
TEST_F(RiskAssessmentTest, MeansCountOnlyImpactsWhoseTaskExists) {
  AddTask("A", 2);
  AddTask("C", 2);
  RiskAssessment assessment;
  AddImpact(assessment, "A", 100.9, 3);
  AddImpact(assessment, "B", 5000.0, 50);
  AddImpact(assessment, "C", 50.0, 4);
  // The list of IDs still names B, although no such task is in the plan.
  EXPECT_EQ(assessment.GetTaskIdsText(), "A,B,C");
  const CRiskScore* cost = scheme_.FindScoreByType(RiskScoreType::Cost);
  const CRiskScore* schedule = scheme_.FindScoreByType(RiskScoreType::Schedule);
  ASSERT_TRUE(cost && schedule);
  EXPECT_EQ(assessment.GetMeanImpact(*cost, Doc()), 150.0);
  EXPECT_EQ(assessment.GetMeanImpact(*schedule, Doc()), 7.0);
  EXPECT_EQ(assessment.GetMeanImpactText(*schedule, Doc()), "(" + Doc().FormatDuration(7, false) + ")");
  // A probability score has no quantity on tasks, so its mean is 0 and its text empty, without
  // parentheses.
  const CRiskScore* probability = scheme_.FindScoreByType(RiskScoreType::Probability);
  ASSERT_TRUE(probability);
  EXPECT_EQ(assessment.GetMeanImpact(*probability, Doc()), 0.0);
  EXPECT_EQ(assessment.GetMeanImpactText(*probability, Doc()), "");
}

TEST_F(RiskAssessmentTest, LevelsFollowTheQuantities) {
  AddTask("A", 2);
  RiskAssessment assessment;
  assessment.ProbabilityLevel = 4;
  AddImpact(assessment, "A", 0.0, 0);
  assessment.UpdateLevelsFromQuantities(scheme_, Doc());
  EXPECT_EQ(assessment.ProbabilityLevel, 4);  // no percentage: the level stays
  // The task exists and its cost is zero, so the level is the one the scheme gives for 0.0.
  EXPECT_EQ(assessment.ImpactLevels[scheme_.GetCostImpactName()], scheme_.FindCostLevel(0.0));
  assessment.ProbabilityPercent = 20.0;
  assessment.UpdateLevelsFromQuantities(scheme_, Doc());
  EXPECT_EQ(assessment.ProbabilityLevel, scheme_.FindProbabilityLevel(20.0));
}

// Probability and score are overwritten, while levels are merged by name and impacts are appended
// behind those already there. A copy that should equal its source therefore needs a new target.
TEST_F(RiskAssessmentTest, CopyAddsToWhatIsThere) {
  RiskAssessment source;
  source.ProbabilityLevel = 3;
  source.ProbabilityPercent = 12.5;
  source.Score = 9;
  source.ImpactLevels["Cost"] = 2;
  AddImpact(source, "B", 1.0, 1);
  RiskAssessment target;
  target.ImpactLevels["Schedule"] = 4;
  AddImpact(target, "A", 1.0, 1);
  target.CopyFrom(source);
  EXPECT_EQ(target.ProbabilityLevel, 3);
  EXPECT_EQ(target.ProbabilityPercent, 12.5);
  EXPECT_EQ(target.Score, 9);
  EXPECT_EQ(target.ImpactLevels.size(), 2U);
  EXPECT_EQ(target.GetTaskIdsText(), "A,B");
}

// Writing turns the order round and reading turns it back, so the two must change together. The
// index in the path counts from 1.
TEST_F(RiskAssessmentTest, ImpactsComeBackInTheirOrder) {
  RiskAssessment assessment;
  for (const char* id : {"A", "B", "C"}) AddImpact(assessment, id, 1.0, 1);
  const CXmlNodeWrapper element = WriteAssessment(assessment);
  // The file keeps its newest-first form.
  EXPECT_EQ(element.GetChildText("Quantitative/TaskImpacts/TaskImpact[1]/TaskID"), "C");
  RiskAssessment back;
  back.ReadXml(element, risk_);
  EXPECT_EQ(back.GetTaskIdsText(), "A,B,C");
}

// Zero is a real probability and -1 means that none was given, so the two must not fall together
// in the file.
TEST_F(RiskAssessmentTest, QuantitativeProbabilityKeepsFractionsAndTheUnsetMark) {
  for (const double percent : {37.8, -1.0, 0.0, 100.0}) {
    RiskAssessment assessment;
    assessment.ProbabilityLevel = 2;
    assessment.ProbabilityPercent = percent;
    RiskAssessment back;
    back.ReadXml(WriteAssessment(assessment), risk_);
    EXPECT_EQ(back.ProbabilityPercent, percent);
    EXPECT_EQ(back.ProbabilityLevel, 2);
  }
}

TEST_F(RiskAssessmentTest, ElementHoldsLevelsMeansAndColour) {
  RiskAssessment assessment;
  assessment.ProbabilityLevel = 3;
  assessment.Score = 7;
  assessment.ImpactLevels[scheme_.GetCostImpactName()] = 2;
  const CXmlNodeWrapper element = WriteAssessment(assessment);
  EXPECT_EQ(element.GetChildText("Probability"), "3");
  EXPECT_EQ(element.GetChildText("Score"), "7");
  // The scheme decides how many impacts are written, even though only the cost level was set here.
  EXPECT_EQ(element.SelectNode("Impacts").GetChildCount(), static_cast<int>(scheme_.impactTypes.size()));
  EXPECT_TRUE(element.FindNode("Quantitative/MeanCost").IsValid());
  EXPECT_EQ(element.GetAttribute("Color").size(), 7U);
  RiskAssessment back;
  back.ReadXml(element, risk_);
  EXPECT_EQ(back.ImpactLevels[scheme_.GetCostImpactName()], 2);
  EXPECT_EQ(back.Score, 7);
}

// Reading into a used assessment resets the probability level and the score when their elements
// are missing, but keeps the percentage and the levels of impacts that the element does not name.
TEST_F(RiskAssessmentTest, MissingElementsTakeDefaults) {
  CXmlDocumentWrapper xml;
  xml.LoadXml("<Pre-mitigation><Impacts><Impact Name='X'><Name>X</Name></Impact></Impacts></Pre-mitigation>");
  RiskAssessment assessment;
  assessment.ProbabilityPercent = 42.0;
  assessment.ImpactLevels["Kept"] = 3;
  assessment.ReadXml(xml.GetRoot(), risk_);
  EXPECT_EQ(assessment.ProbabilityLevel, 0);
  EXPECT_EQ(assessment.Score, 0);
  EXPECT_EQ(assessment.ProbabilityPercent, 42.0);
  EXPECT_EQ(assessment.ImpactLevels["X"], 0);
  EXPECT_EQ(assessment.ImpactLevels["Kept"], 3);
  EXPECT_TRUE(assessment.TaskImpacts.empty());
}

}  // namespace
}  // namespace quel
