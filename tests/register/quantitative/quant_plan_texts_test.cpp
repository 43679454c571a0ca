// What the Quantitative page keeps in the plan's texts: column widths, and
// the risk plans, impacts and probabilities of the older register form.
#include <gtest/gtest.h>

#include "core/resource_strings.h"
#include "register/string_ids.h"
#include "tests/register/quantitative/quant_page_fixture.h"

namespace quel {
namespace {

// Entries of the older form are numbered from 1 within their section, with the number as a text
// for key.
void SetOlderValue(CBrenmoDoc& document, std::string_view section, int key, std::string_view value) {
  document.SetPlanDataValue(kRegisterOlderData, section, std::to_string(key), value);
}

// Saves from one register and loads into a second one over the same plan, with one stored text
// replaced in between to try damaged input.
TEST_F(QuantPageTest, ColumnWidthsGoBackToTheGridsOfTheSameVersion) {
  Risks().Cells().SetColumnWidth(2, 222);
  TaskImpacts().Cells().SetColumnWidth(11, 77);
  Page().SaveColumnWidths();
  const std::string stored =
      Doc().GetPlanDataValue(kRegisterExtraData, kQuantColumnWidthsSection, kQuantRisksWidthsKey, "");
  // Each width follows a tab; the reader trims the first.
  EXPECT_EQ(stored, "40\t40\t222\t85\t90\t300");

  // The stored widths are used only with this version in place, so it is set before the register
  // is opened again.
  Doc().SetPlanDataValue(kRegisterExtraData, "DETAILS", "version", "1.0");
  // Replaces what was just saved for this grid with a text of three pieces, the middle one
  // unreadable.
  Doc().SetPlanDataValue(kRegisterExtraData, kQuantColumnWidthsSection, kQuantImpactsWidthsKey, "\t61\tx\t83");
  auto reopened = OpenRegister();
  CRiskRegisterQnt& page = *reopened->m_pQuant;
  EXPECT_EQ(page.TaskImpactsGrid().Cells().GetColumnWidth(11), 77);
  const GridCellModel& impacts = page.RiskImpactsGrid().Cells();
  EXPECT_EQ(impacts.GetColumnWidth(0), 61);
  EXPECT_EQ(impacts.GetColumnWidth(1), 0) << "a piece that is no number";
  EXPECT_EQ(impacts.GetColumnWidth(2), 83);
  EXPECT_EQ(impacts.GetColumnWidth(3), 50) << "fewer pieces than columns";
  // Laid out again for a plan, the grid keeps the loaded widths.
  reopened->ShowTab(kRegisterQuantitativePage);
  // The post-mitigated plan has two more columns, so the risks grid is laid out afresh here.
  page.OnPlanTabChanged(kPostMitigatedPlan);
  EXPECT_EQ(page.RisksGrid().Cells().GetColumnWidth(2), 222);
}

// The stored 99 would show in column 0 if it were used. Both a missing version and a different one
// must leave it at 40.
TEST_F(QuantPageTest, AnotherStateVersionLeavesTheBuiltInWidths) {
  Doc().SetPlanDataValue(kRegisterExtraData, kQuantColumnWidthsSection, kQuantRisksWidthsKey, "\t99\t99\t99");
  for (const char* version : {"", "2.0"}) {
    Doc().SetPlanDataValue(kRegisterExtraData, "DETAILS", "version", version);
    auto reopened = OpenRegister();
    EXPECT_EQ(reopened->m_pQuant->RisksGrid().Cells().GetColumnWidth(0), 40) << version;
  }
}

// The stored names go in under the keys 1, 2 and so on, and an empty name stands for a gap in
// them.
struct OlderPlanNamesCase {
  const char* name;
  std::vector<std::string> stored;
  std::vector<std::string> expected;
  bool tooMany;
};

class QuantOlderPlanNamesTest : public QuantPageTest, public ::testing::WithParamInterface<OlderPlanNamesCase> {};

// However many names are stored, two plans come out. The names must reach the page and its view
// alike.
TEST_P(QuantOlderPlanNamesTest, ThereAreAlwaysTwoPlans) {
  const OlderPlanNamesCase& c = GetParam();
  for (std::size_t i = 0; i < c.stored.size(); ++i) SetOlderValue(Doc(), "QuantData", static_cast<int>(i) + 1, c.stored[i]);
  Page().LoadLegacyRiskPlans();
  EXPECT_EQ(Page().RiskPlanNames(), c.expected);
  EXPECT_EQ(Page().m_nRiskPlans, 2);
  EXPECT_EQ(view_.planNames, c.expected);
  // One message is expected even where two names are surplus, as with C and D.
  const std::vector<std::string> expectedMessages =
      c.tooMany ? std::vector<std::string>{LoadResString(kStrTooManyRiskPlans)} : std::vector<std::string>{};
  EXPECT_EQ(PromptTexts(), expectedMessages);
}

// Only the exact older names are replaced. A lone name is completed by the built-in second one,
// and after a gap the third name is not moved up: A, a gap and C give A and Post-mitigated.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuantOlderPlanNamesTest,
    ::testing::Values(
        OlderPlanNamesCase{"OlderNamesAreRenamed", {"Current Risk Plan", "Target Risk Plan"}, {"Pre-mitigated", "Post-mitigated"}, false},
        OlderPlanNamesCase{"OneNameGetsTheSecond", {"Mine"}, {"Mine", "Post-mitigated"}, false},
        OlderPlanNamesCase{"NoneGetsBoth", {}, {"Pre-mitigated", "Post-mitigated"}, false},
        OlderPlanNamesCase{"CaseMatters", {"current risk plan", "B"}, {"current risk plan", "B"}, false},
        OlderPlanNamesCase{"AThirdIsIgnored", {"A", "B", "C", "D"}, {"A", "B"}, true},
        OlderPlanNamesCase{"AGapEndsTheList", {"A", "", "C"}, {"A", "Post-mitigated"}, false}),
    [](const ::testing::TestParamInfo<OlderPlanNamesCase>& param) { return std::string(param.param.name); });

// Sections S1 and S2 hold the impacts of the pre- and post-mitigated plan. Each line names its
// risk, and a line whose risk is not in the register is skipped without ending the list.
TEST_F(QuantPageTest, OlderImpactsJoinTheirRisksAndOrphansAreDropped) {
  CQualitativeRisk& risk = AddOpenRisk("R1");
  // Risk, task, shape, three durations, shape, three costs, correlate,
  // link in series, automatic.
  SetOlderValue(Doc(), "S1Impacts", 1, "R1\tA1\tTriangle\t1\t2\t3\tUniform\t10\t0\t30\t1\t0\t1");
  // There is no risk R9. The line is also not automatic, so it shows that an orphan does not make
  // R1 count as quantified.
  SetOlderValue(Doc(), "S1Impacts", 2, "R9\tA1\tTriangle\t1\t2\t3\tNone\t0\t0\t0\t0\t0\t0");
  SetOlderValue(Doc(), "S2Impacts", 1, "R1\tB2\tTriangle\t1\t2\t3\tNone\t0\t0\t0\t0\t0\t1");
  // Key 3 without a key 2 is not reached, since reading stops at the first missing number.
  SetOlderValue(Doc(), "S2Impacts", 3, "R1\tC3\tTriangle\t1\t2\t3\tNone\t0\t0\t0\t0\t0\t1");
  Page().LoadLegacyImpacts();
  EXPECT_EQ(ImpactTasks(risk, kPreMitigatedPlan), std::vector<std::string>{"A1"});
  EXPECT_EQ(ImpactTasks(risk, kPostMitigatedPlan), std::vector<std::string>{"B2"}) << "key 2 missing ends the list";
  // A loaded impact must point back to the risk it was joined to.
  EXPECT_EQ(risk.PreMitigation.TaskImpacts[0].GetOwner(), &risk);
  EXPECT_FALSE(risk.Quantified) << "every impact read was automatic";

  // Takes the place of the orphan under key 2. A single impact that is not automatic is enough to
  // make its risk quantified.
  SetOlderValue(Doc(), "S1Impacts", 2, "R1\tC3\tTriangle\t1\t2\t3\tNone\t0\t0\t0\t0\t0\t0");
  Page().LoadLegacyImpacts();
  EXPECT_TRUE(risk.Quantified);
}

// The orphan under key 1 does not stop the reading, or R1 would not get its value from key 2.
// There 150 is held at 100, while 12.5 keeps its fraction.
TEST_F(QuantPageTest, OlderProbabilitiesAreHeldWithinAHundred) {
  CQualitativeRisk& risk = AddOpenRisk("R1");
  SetOlderValue(Doc(), "S1Mitigations", 1, "R9\t40");
  SetOlderValue(Doc(), "S1Mitigations", 2, "R1\t150");
  SetOlderValue(Doc(), "S2Mitigations", 1, "R1\t12.5");
  Page().LoadLegacyMitigations();
  EXPECT_DOUBLE_EQ(risk.PreMitigation.ProbabilityPercent, 100.0);
  EXPECT_DOUBLE_EQ(risk.PostMitigation.ProbabilityPercent, 12.5);
}

}  // namespace
}  // namespace quel
