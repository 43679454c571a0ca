// Which risks of an older text register open as quantified: those with an
// impact line that says it was entered by hand, and those whose probability
// was given away from the midpoint of its band.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "model/plan_texts.h"
#include "tests/register/window/register_window_fixture.h"

namespace quel {
namespace {

// An older risk line of a threat accepted without actions, so that its
// probability level holds after mitigation too; every impact level is "M".
std::string OlderRiskLine(const std::string& id, const std::string& level) {
  std::string line = id + "\tT\tRisk " + id + "\t" + level + "\tM\tM\tM\t99\t" + level + "\tM\tM\tM\t99";
  for (int field = 13; field < 24; ++field) line += '\t';
  return line + "\t1";
}

// An older impact line of a risk on task A1; `automatic` is its last field,
// left out altogether when empty.
std::string OlderImpactLine(const std::string& risk, const std::string& automatic) {
  std::string line = risk + "\tA1\tTriangle\t1\t2\t3\tUniform\t10\t0\t30\t1\t0";
  return automatic.empty() ? line : line + "\t" + automatic;
}

struct QuantifiedCase {
  const char* name;
  // Sections of the older text after [Details] and [QualitativeRisks].
  std::string sections;
  bool r1Quantified;
  bool r2Quantified;
  // Impacts each risk holds before and after mitigation.
  std::size_t r1Impacts[2];
  std::size_t r2Impacts[2];
};

void PrintTo(const QuantifiedCase& c, std::ostream* out) { *out << c.name; }

// R1 is "M" (30-50, midpoint 40), R2 "H" (50-70, midpoint 60).
const QuantifiedCase kQuantifiedCases[] = {
    {"NothingQuantitative", "", false, false, {0, 0}, {0, 0}},
    {"ImpactEnteredBeforeMitigation", "[S1Impacts]\r\n1=" + OlderImpactLine("R1", "0") + "\r\n", true, false,
     {1, 0}, {0, 0}},
    {"ImpactEnteredAfterMitigation", "[S2Impacts]\r\n1=" + OlderImpactLine("R2", "0") + "\r\n", false, true,
     {0, 0}, {0, 1}},
    {"AutomaticImpactsOnly",
     "[S1Impacts]\r\n1=" + OlderImpactLine("R1", "1") + "\r\n[S2Impacts]\r\n1=" + OlderImpactLine("R2", "1") + "\r\n",
     false, false, {1, 0}, {0, 1}},
    {"ImpactLineWithoutItsLastField", "[S1Impacts]\r\n1=" + OlderImpactLine("R2", "") + "\r\n", false, true,
     {0, 0}, {1, 0}},
    {"ImpactsAfterAGapAreNotRead",
     "[S1Impacts]\r\n1=" + OlderImpactLine("R1", "1") + "\r\n3=" + OlderImpactLine("R1", "0") + "\r\n4=" +
         OlderImpactLine("R2", "0") + "\r\n",
     false, false, {1, 0}, {0, 0}},
    {"ImpactsAfterAnEmptyValueAreNotRead",
     "[S2Impacts]\r\n1=" + OlderImpactLine("R1", "1") + "\r\n2=\r\n3=" + OlderImpactLine("R2", "0") + "\r\n", false,
     false, {0, 1}, {0, 0}},
    {"ImpactOfAMissingRiskIsDropped",
     "[S1Impacts]\r\n1=" + OlderImpactLine("R9", "0") + "\r\n2=" + OlderImpactLine("R2", "1") + "\r\n", false, false,
     {0, 0}, {1, 0}},
    {"ProbabilitiesAtTheirMidpoints", "[S1Mitigations]\r\n1=R1\t40\r\n[S2Mitigations]\r\n1=R1\t40\r\n2=R2\t60\r\n",
     false, false, {0, 0}, {0, 0}},
    {"PreMitigationProbabilityOffItsMidpoint", "[S1Mitigations]\r\n1=R1\t41\r\n2=R2\t60\r\n", true, false, {0, 0},
     {0, 0}},
    {"PostMitigationProbabilityOffItsMidpoint", "[S1Mitigations]\r\n1=R1\t40\r\n[S2Mitigations]\r\n1=R1\t45\r\n",
     true, false, {0, 0}, {0, 0}},
    // A probability the text does not give was never entered.
    {"MissingPostMitigationProbability", "[S1Mitigations]\r\n1=R1\t40\r\n2=R2\t60\r\n", false, false, {0, 0},
     {0, 0}},
    {"ProbabilityLinesWithoutAValue", "[S1Mitigations]\r\n1=R1\t\r\n2=R2\r\n", false, false, {0, 0}, {0, 0}},
    {"ProbabilityOfAMissingRiskIsSkipped", "[S2Mitigations]\r\n1=R9\t33\r\n", false, false, {0, 0}, {0, 0}},
    {"ProbabilityAfterAGapIsNotRead", "[S1Mitigations]\r\n1=R1\t40\r\n3=R2\t15\r\n", false, false, {0, 0}, {0, 0}},
};

class OlderQuantifiedTest : public RegisterWindowTest, public ::testing::WithParamInterface<QuantifiedCase> {};

TEST_P(OlderQuantifiedTest, QuantifiedFromImpactsAndProbabilities) {
  const QuantifiedCase& c = GetParam();
  SkipLoadOptions();
  const std::string text = "[Details]\r\nVersion=2.2\r\n[QualitativeRisks]\r\n1=" + OlderRiskLine("R1", "M") +
                           "\r\n2=" + OlderRiskLine("R2", "H") + "\r\n" + c.sections;
  Doc().GetPlanTexts().SetPlanData(kRegisterOlderData, text);
  auto dlg = OpenRegister();
  ASSERT_EQ(dlg->m_listRisks.size(), 2u);
  const CQualitativeRisk& r1 = *dlg->m_listRisks[0];
  const CQualitativeRisk& r2 = *dlg->m_listRisks[1];
  // The bands the table's probabilities were written for.
  ASSERT_EQ(r1.GetProbabilityMidpoint(0), 40.0);
  ASSERT_EQ(r1.GetProbabilityMidpoint(1), 40.0);
  ASSERT_EQ(r2.GetProbabilityMidpoint(0), 60.0);
  ASSERT_EQ(r2.GetProbabilityMidpoint(1), 60.0);
  EXPECT_EQ(r1.Quantified, c.r1Quantified);
  EXPECT_EQ(r2.Quantified, c.r2Quantified);
  EXPECT_EQ(r1.PreMitigation.TaskImpacts.size(), c.r1Impacts[0]);
  EXPECT_EQ(r1.PostMitigation.TaskImpacts.size(), c.r1Impacts[1]);
  EXPECT_EQ(r2.PreMitigation.TaskImpacts.size(), c.r2Impacts[0]);
  EXPECT_EQ(r2.PostMitigation.TaskImpacts.size(), c.r2Impacts[1]);
  for (const auto& risk : dlg->m_listRisks)
    for (const RiskAssessment* assessment : {&risk->PreMitigation, &risk->PostMitigation})
      for (const CRiskImpact& impact : assessment->TaskImpacts) EXPECT_EQ(impact.RiskID, risk->ID);
}

INSTANTIATE_TEST_SUITE_P(Cases, OlderQuantifiedTest, ::testing::ValuesIn(kQuantifiedCases),
                         [](const ::testing::TestParamInfo<QuantifiedCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace quel
