/*
 * Tests the risk analysis options of the XML plan file in both directions. WrittenRiskAnalysis
 * writes only that section into an empty document, which lets a test look at its text without a
 * file, while ReadRiskAnalysis wraps a fragment in a minimal plan file and imports it into a plan
 * prepared by the test. Between them stands a full round trip through a saved file. The reading
 * tests set the options first, so that kept, replaced and limited values can be told apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_settings.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/exchange/xml/xml_plan_test_support.h"

namespace quel {
namespace {

// The "RiskAnalysis" element written for the plan.
std::string WrittenRiskAnalysis(CBrenmoDoc& plan) {
  // Constructed with the plan alone, the writer is given no target; the section is then written by
  // a direct call.
  CQuellarionXMLExport writer(plan);
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  // The section needs a parent element to hang on; CreateRoot fills in the root for it.
  document.CreateRoot("Plan", root);
  writer.WriteRiskAnalysisOptions(document, root);
  return root.FindNode("RiskAnalysis").GetXml();
}

// Two flags of the plan and the single number that stands for them in the file.
struct SimulationCase {
  bool convergence;
  bool latinHypercube;
  std::string written;
};

TEST(XmlRiskAnalysisOptions, SimulationTypeIsConvergenceThenSamplingWithItsCommentFirst) {
  ImportTestContext test;
  // Convergence is looked at first: with it on, the result is 3 whatever the sampling flag says.
  // Only with it off does the flag choose between 2 and 1.
  for (const SimulationCase& c : {SimulationCase{true, true, "3"}, SimulationCase{true, false, "3"},
                                  SimulationCase{false, true, "2"}, SimulationCase{false, false, "1"}}) {
    const auto plan = test.MakeNewPlan();
    plan->Settings().risk.m_bRiskUseConvergence = c.convergence;
    plan->Settings().risk.m_bUseLHS = c.latinHypercube;
    EXPECT_NE(WrittenRiskAnalysis(*plan).find("<SimulationType><!--Values are : 1 = MonteCarlo, 2 = LatinHypercube, "
                                              "3 = Convergence-->" + c.written + "</SimulationType>"),
              std::string::npos)
        << c.written;
  }
}

TEST(XmlRiskAnalysisOptions, EveryOptionComesBackThroughAFile) {
  ImportTestContext test;
  const auto source = test.MakeNewPlan();
  PlanRiskSettings& risk = source->Settings().risk;
  risk.m_bCalcCrucialCost = true;
  risk.m_bCalcCrucialDur = true;
  risk.m_nConvergeMethod = 2;
  // The tolerances are exact in binary and fit into six decimals, so they can be compared for
  // equality after the round trip.
  risk.m_dRiskConvergenceTol[0] = 0.25;
  risk.m_dRiskConvergenceTol[1] = 1.5;
  risk.m_nRiskConvergenceIncs[0] = 50;
  risk.m_nRiskConvergenceIncs[1] = 70;
  risk.m_bNPVRiskCashFlow = true;
  risk.m_bIgnoreCorrelation = true;
  risk.m_nRiskIterations = 2500;
  // Larger than 2147483647, the highest signed 32-bit value, so the seed must be written and read
  // as unsigned.
  risk.m_nUserSeed = 4000000000U;
  risk.m_bResLevel = true;
  risk.m_bRestoreIgnoredTasks = true;
  risk.m_bGenerateNPVRiskInfo = true;
  risk.m_bSaveResInfo = false;
  // Both flags are off, so the file carries simulation type 1, from which the reader must restore
  // the two of them.
  risk.m_bRiskUseConvergence = false;
  risk.m_bUseLHS = false;
  risk.m_bRiskUserSeed = false;
  risk.m_nSensitivityAgainstCost = 1;
  risk.m_nCrucCostMethod = 1;
  risk.m_eSensCalcTasksForDur = 2;
  risk.m_eSensCalcRefValue = 2;
  risk.m_nCrucDurMethod = 1;
  // These two are kept in the plan's file companion and not in the risk settings, but they travel
  // in the same file. The apostrophe and the # must come back unchanged.
  source->GetFileCompanion().values.costMeasure = "C'1";
  source->GetFileCompanion().values.durationMeasure = "D#2";
  const std::filesystem::path file = test.Files() / "risk.plnx";
  ASSERT_EQ(CQuellarionXMLExport(*source, file, nullptr).GetResult(), XmlPlanWriteResult::Written);
  ASSERT_TRUE(ValidatesAgainstPlanSchema(file));

  const auto target = test.MakeNewPlan();
  CImport run(test.Context(), *target);
  ASSERT_EQ(run.ReadXmlPlan(*target, file), 1);
  const PlanRiskSettings& read = target->Settings().risk;
  EXPECT_TRUE(read.m_bCalcCrucialCost);
  EXPECT_TRUE(read.m_bCalcCrucialDur);
  EXPECT_EQ(read.m_nConvergeMethod, 2);
  EXPECT_EQ(read.m_dRiskConvergenceTol[0], 0.25);
  EXPECT_EQ(read.m_dRiskConvergenceTol[1], 1.5);
  EXPECT_EQ(read.m_nRiskConvergenceIncs[0], 50);
  EXPECT_EQ(read.m_nRiskConvergenceIncs[1], 70);
  EXPECT_TRUE(read.m_bNPVRiskCashFlow);
  EXPECT_TRUE(read.m_bIgnoreCorrelation);
  EXPECT_EQ(read.m_nRiskIterations, 2500);
  EXPECT_EQ(read.m_nUserSeed, 4000000000U);
  EXPECT_TRUE(read.m_bResLevel);
  EXPECT_TRUE(read.m_bRestoreIgnoredTasks);
  EXPECT_TRUE(read.m_bGenerateNPVRiskInfo);
  EXPECT_FALSE(read.m_bSaveResInfo);
  EXPECT_FALSE(read.m_bRiskUseConvergence);
  EXPECT_FALSE(read.m_bUseLHS);
  EXPECT_FALSE(read.m_bRiskUserSeed);
  EXPECT_EQ(read.m_nSensitivityAgainstCost, 1);
  EXPECT_EQ(read.m_nCrucCostMethod, 1);
  EXPECT_EQ(read.m_eSensCalcTasksForDur, 2);
  EXPECT_EQ(read.m_eSensCalcRefValue, 2);
  EXPECT_EQ(read.m_nCrucDurMethod, 1);
  EXPECT_EQ(target->GetFileCompanion().values.costMeasure, "C'1");
  EXPECT_EQ(target->GetFileCompanion().values.durationMeasure, "D#2");
  // The values lie within the limits, so no replacement may be reported.
  EXPECT_TRUE(run.GetWarnings().empty());
}

// Reads a plan file whose "RiskAnalysis" has the given content into a new
// plan; the run's warnings.
std::vector<std::string> ReadRiskAnalysis(ImportTestContext& test, CBrenmoDoc& plan, const std::string& content) {
  // The content is put in as XML, without escaping. Apart from RiskAnalysis the plan file is
  // empty, so missing sections must not make the import fail.
  const std::filesystem::path file = test.WriteFile(
      "partial.plnx", "<qlp:Plan xmlns:qlp=\"urn:quellarion:plan\" XmlFileVersion=\"2.1\"><RiskAnalysis>" + content +
                          "</RiskAnalysis></qlp:Plan>");
  CImport run(test.Context(), plan);
  EXPECT_EQ(run.ReadXmlPlan(plan, file), 1);
  // Returned by value, since the run ends with this function.
  return run.GetWarnings();
}

TEST(XmlRiskAnalysisOptions, MissingEntriesKeepTheirOptionsAndValuesAreHeldToTheDialogLimits) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  // A reference into the plan, so the expectations below see what the import changed.
  PlanRiskSettings& risk = plan->Settings().risk;
  // The values set from here on are what a missing entry has to leave alone.
  risk.m_nConvergeMethod = 1;
  risk.m_nRiskConvergenceIncs[0] = 40;
  risk.m_nRiskConvergenceIncs[1] = 60;
  risk.m_bRiskUserSeed = true;
  risk.m_bUseLHS = true;
  plan->GetFileCompanion().values.costMeasure = "kept";
  // ConvergenceOptions is missing altogether, -5 iterations are below the limit, and the cost
  // measure is present but empty. The run must treat these three differently: keep or limit,
  // limit, and keep.
  const std::vector<std::string> warnings = ReadRiskAnalysis(
      test, *plan,
      "<RiskAnalysisOptions><Iterations>-5</Iterations><UseRandomNumberSeed>TRUE</UseRandomNumberSeed>"
      "<SimulationType>3</SimulationType></RiskAnalysisOptions>"
      "<SensitivitySettings><CostMeasureOfTask></CostMeasureOfTask></SensitivitySettings>");
  EXPECT_EQ(risk.m_nConvergeMethod, 1);
  EXPECT_EQ(risk.m_nRiskConvergenceIncs[0], 40);
  EXPECT_EQ(risk.m_nRiskConvergenceIncs[1], 60);
  // Missing change tolerances read as 0, which no run accepts.
  EXPECT_EQ(risk.m_dRiskConvergenceTol[0], 0.0001);
  EXPECT_EQ(risk.m_dRiskConvergenceTol[1], 0.0001);
  // A value below the range is moved to its lower end, so -5 becomes 1.
  EXPECT_EQ(risk.m_nRiskIterations, 1);
  EXPECT_FALSE(risk.m_bRiskUserSeed);
  EXPECT_TRUE(risk.m_bRiskUseConvergence);
  // Type 3 turns convergence on but says nothing about the sampling, which therefore stays as it
  // was set above.
  EXPECT_TRUE(risk.m_bUseLHS);
  EXPECT_EQ(plan->GetFileCompanion().values.costMeasure, "kept");
  // The order is fixed too: both tolerances are reported before the iterations, although only the
  // iterations are in the file.
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "\"MeanPlanCostChange\" 0.000000 is outside 0.000100 to 100.000000: 0.000100 is used",
                          "\"MeanPlanFinishChange\" 0.000000 is outside 0.000100 to 100.000000: 0.000100 is used",
                          "\"Iterations\" -5 is outside 1 to 1000000: 1 is used"}));
}

TEST(XmlRiskAnalysisOptions, SimulationTypeSetsTheSampling) {
  ImportTestContext test;
  for (const SimulationCase& c : {SimulationCase{false, true, "2"}, SimulationCase{false, false, "1"}}) {
    const auto plan = test.MakeNewPlan();
    plan->Settings().risk.m_bRiskUseConvergence = true;
    // Starts with the opposite of the expected sampling, so a reader that ignored the type would
    // fail. Convergence starts on for the same reason, as types 1 and 2 must turn it off.
    plan->Settings().risk.m_bUseLHS = !c.latinHypercube;
    // Tolerances of 1 lie within the limits of 0.0001 to 100, so only the simulation type is at
    // work here.
    ReadRiskAnalysis(test, *plan,
                     "<RiskAnalysisOptions><ConvergenceOptions><MeanPlanCostChange>1.000000</MeanPlanCostChange>"
                     "<MeanPlanFinishChange>1.000000</MeanPlanFinishChange></ConvergenceOptions><SimulationType>" +
                         c.written + "</SimulationType></RiskAnalysisOptions>");
    EXPECT_FALSE(plan->Settings().risk.m_bRiskUseConvergence) << c.written;
    EXPECT_EQ(plan->Settings().risk.m_bUseLHS, c.latinHypercube) << c.written;
  }
}

}  // namespace
}  // namespace quel
