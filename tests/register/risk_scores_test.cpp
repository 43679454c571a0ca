// Probability, proximity and scores of register risks, and their mitigation
// actions: the governing action, the response's cost and the list's order.
#include <gtest/gtest.h>

#include <string>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/qualitative_risk.h"
#include "register/risk_action.h"
#include "tests/register/register_risk_fixture.h"

namespace quel {
namespace {

// Checks how a risk's levels, probability, scores and response cost follow from its own fields and
// from its list of mitigation actions. The fixture holds one risk, and the tests set its fields or
// append actions, call a recalculating method and read the results back. Side index 0 reads the
// values before mitigation and 1 those after it. The later tests turn to a single action: its
// status names, its XML element, its link to a plan task and its tab-separated line.
class RiskScoresTest : public RegisterRiskTest {
 protected:
  // Appends straight to the list, without the sorting that SortActions and InsertAction give, so a
  // test decides the starting order itself. The finish is counted in days from the data date. The
  // returned reference survives later calls, because a growing vector moves the unique_ptr and not
  // the action it points to.
  CRiskMitigationAction& AddAction(int finishDay, int status, int score) {
    auto action = std::make_unique<CRiskMitigationAction>(risk_);
    action->FinishDate = CAnyDate(kDataDate + finishDay * Day(), true, Doc().GetDates());
    action->Status = status;
    action->Score = score;
    CRiskMitigationAction& added = *action;
    risk_.Actions.push_back(std::move(action));
    return added;
  }
  CQualitativeRisk risk_{context_};
};

TEST_F(RiskScoresTest, ProximityByDaysFromTheDataDate) {
  // The days are start minus data date. A start before the data date (-5) counts like one on it,
  // and the step from level 1 to 2 lies exactly between 59 and 60 days.
  const std::pair<int, int> cases[] = {{0, 0}, {-5, 0}, {59, 1}, {60, 2}};
  for (const auto& [days, level] : cases) {
    risk_.StartDate = CAnyDate(kDataDate + days * Day(), false, Doc().GetDates());
    risk_.UpdateProximityLevel();
    EXPECT_EQ(risk_.ProximityLevel, level) << days;
  }
}

TEST_F(RiskScoresTest, ClosedRiskScoresZeroAndKeepsItsLevels) {
  risk_.RecalculateScores();
  // Taken after the first recalculation, so the later comparison shows that closing the risk
  // clears the scores but not the place in the matrix.
  const int grid = risk_.PreMitigation.ImpactGridPos;
  EXPECT_GT(risk_.PreMitigation.Score, 0);
  risk_.Status = kRiskManagedClosed;
  risk_.RecalculateScores();
  EXPECT_EQ(risk_.PreMitigation.Score, 0);
  EXPECT_EQ(risk_.PostMitigation.Score, 0);
  EXPECT_EQ(risk_.PreMitigation.ImpactGridPos, grid);
  EXPECT_EQ(risk_.GetProbabilityLevel(0), 5);
}

// The risk still has the response it was built with during the first recalculation. That pass
// overwrites the 4 set for after mitigation with the 2 from before it, and the scores agree as a
// result.
TEST_F(RiskScoresTest, AcceptWithoutActionsCopiesPreLevelsToPost) {
  risk_.PreMitigation.ProbabilityLevel = 2;
  risk_.PreMitigation.ImpactLevels[scheme_.GetCostImpactName()] = 1;
  risk_.PostMitigation.ProbabilityLevel = 4;
  risk_.RecalculateScores();
  EXPECT_EQ(risk_.GetProbabilityLevel(1), 2);
  EXPECT_EQ(risk_.GetImpactLevel(scheme_.GetCostImpactName(), 1), 1);
  EXPECT_EQ(risk_.PostMitigation.Score, risk_.PreMitigation.Score);
  risk_.Response = kResponseReduce;
  // The first pass replaced the 4 with 2, so it has to be set again before the Reduce response can
  // be seen to leave it alone.
  risk_.PostMitigation.ProbabilityLevel = 4;
  risk_.RecalculateScores();
  EXPECT_EQ(risk_.GetProbabilityLevel(1), 4);
}

TEST_F(RiskScoresTest, ProbabilityOfUnquantifiedAndQuantifiedRisks) {
  risk_.PreMitigation.ProbabilityLevel = 2;
  risk_.PreMitigation.ProbabilityPercent = 77.0;
  // An unquantified risk takes its percentage from the level, here level 2 giving 20, and ignores
  // the stored 77.
  EXPECT_EQ(risk_.GetProbability(0), 20.0);
  risk_.Quantified = true;
  EXPECT_EQ(risk_.GetProbability(0), 77.0);
  // A negative percentage on a quantified risk counts as not given. GetProbability then falls back
  // to the 20 of level 2 and also stores it, so this getter changes the risk and the text read
  // below shows 20% too.
  risk_.PreMitigation.ProbabilityPercent = -1.0;
  EXPECT_EQ(risk_.GetProbability(0), 20.0);
  EXPECT_EQ(risk_.PreMitigation.ProbabilityPercent, 20.0);
  EXPECT_EQ(risk_.GetProbabilityText(0), "20%");
}

TEST_F(RiskScoresTest, GoverningActionIsTheLatestActiveWithTheLowerScore) {
  CRiskMitigationAction& first = AddAction(10, kActionProposed, 3);
  CRiskMitigationAction& second = AddAction(20, kActionInProgress, 8);
  CRiskMitigationAction& third = AddAction(20, kActionSanctioned, 5);
  // Second and third both finish on day 20, later than first, so the score decides: 5 beats 8.
  EXPECT_EQ(risk_.GetGoverningAction(), &third);
  for (CRiskMitigationAction* action : {&first, &second, &third}) action->Status = kActionComplete;
  // With no active action left, the same rule runs over the completed ones and gives the same
  // winner.
  EXPECT_EQ(risk_.GetGoverningAction(), &third);
  third.Status = kActionRejected;
  first.Status = kActionPlanned;
  // An active action goes before a completed one even when it finishes earlier: first ends on day
  // 10, the completed second on day 20, and the rejected third is passed over.
  EXPECT_EQ(risk_.GetGoverningAction(), &first);
  risk_.Actions.clear();
  EXPECT_EQ(risk_.GetGoverningAction(), nullptr);
  EXPECT_FALSE(risk_.ApplyGoverningAction());
}

TEST_F(RiskScoresTest, ResponseCostFromTheActions) {
  CRiskMitigationAction& rejected = AddAction(1, kActionRejected, 1);
  rejected.MitigationCost = 999.0;
  CRiskMitigationAction& complete = AddAction(2, kActionComplete, 1);
  complete.MitigationCost = 100.0;
  complete.ActualCost = 20.0;
  CRiskMitigationAction& proposed = AddAction(3, kActionProposed, 1);
  proposed.MitigationCost = 3.0;
  // The rejected 999 is left out, and the completed action adds its actual cost to its mitigation
  // cost: 100 + 20 + 3 = 123.
  EXPECT_EQ(risk_.SumActionCosts(), 123.0);
  risk_.ResponseHasActions = true;
  // While the actions determine the cost, a typed total is accepted without an error but not
  // stored, so the field stays at 0.
  EXPECT_TRUE(risk_.SetResponseTotalCostFromText("5000"));
  EXPECT_EQ(risk_.ResponseTotalCost, 0.0);
  proposed.Probability = 1;
  proposed.Impacts[scheme_.GetCostImpactName()] = 2;
  // The proposed action governs, as the others are rejected or complete. Its probability and
  // impacts become the levels after mitigation, and the total becomes the sum over the list rather
  // than its own 3.
  EXPECT_TRUE(risk_.ApplyGoverningAction());
  EXPECT_EQ(risk_.ResponseTotalCost, 123.0);
  EXPECT_EQ(risk_.GetProbabilityLevel(1), 1);
  EXPECT_EQ(risk_.GetImpactLevel(scheme_.GetCostImpactName(), 1), 2);
  risk_.ResponseHasActions = false;
  risk_.SetResponseTotalCostFromText("5000");
  EXPECT_EQ(risk_.ResponseTotalCost, 5000.0);
}

TEST_F(RiskScoresTest, FirstNewActionTakesTheTotalCost) {
  risk_.ResponseTotalCost = 1000.0;
  risk_.PostMitigation.ProbabilityLevel = 2;
  // The first action made on an empty list takes over the 1000 already entered for the response.
  // The second starts at 0, so the amount is not counted twice. The new action's probability comes
  // from the level after mitigation.
  CRiskMitigationAction& first = risk_.CreateMitigationAction();
  CRiskMitigationAction& second = risk_.CreateMitigationAction();
  EXPECT_EQ(first.MitigationCost, 1000.0);
  EXPECT_EQ(second.MitigationCost, 0.0);
  EXPECT_EQ(first.Probability, 2);
  EXPECT_EQ(first.OwnerRisk, &risk_);
  EXPECT_EQ(first.Responsibility, "Unassigned");
  // Must stop the test on failure, since the next line indexes the list.
  ASSERT_EQ(risk_.Actions.size(), 2U);
  EXPECT_EQ(risk_.Actions[0].get(), &first);  // equal finishes keep their order
  EXPECT_TRUE(risk_.RemoveAction(&first));
  EXPECT_FALSE(risk_.RemoveAction(&first));
  EXPECT_EQ(risk_.Actions.size(), 1U);
}

TEST_F(RiskScoresTest, InsertAndSortByFinishThenHigherScore) {
  AddAction(30, kActionProposed, 1);
  AddAction(10, kActionProposed, 2);
  AddAction(10, kActionProposed, 9);
  // Equal finishes are ordered by the higher score, so the list becomes 9, 2, 1. This is the
  // reverse of the tie rule in GetGoverningAction, which prefers the lower score.
  risk_.SortActions();
  EXPECT_EQ(risk_.Actions[0]->Score, 9);
  EXPECT_EQ(risk_.Actions[1]->Score, 2);
  EXPECT_EQ(risk_.Actions[2]->Score, 1);
  auto middle = std::make_unique<CRiskMitigationAction>(risk_);
  middle->FinishDate = CAnyDate(kDataDate + 20 * Day(), true, Doc().GetDates());
  middle->Score = 42;
  // Set after the action was built, so the R9 found on it below was written by InsertAction. The
  // day 20 finish puts it between the two of day 10 and the one of day 30, at index 2.
  risk_.ID = "R9";
  risk_.InsertAction(std::move(middle));
  EXPECT_EQ(risk_.Actions[2]->Score, 42);
  EXPECT_EQ(risk_.Actions[2]->OwnerRiskID, "R9");
}

TEST_F(RiskScoresTest, QuantitativeAssessmentSetsLevelsAndTheGoverningAction) {
  risk_.Quantified = true;
  risk_.PreMitigation.ProbabilityPercent = 15.0;
  risk_.PostMitigation.ProbabilityPercent = 5.0;
  risk_.Response = kResponseReduce;
  risk_.ResponseHasActions = true;
  CRiskMitigationAction& action = AddAction(5, kActionProposed, 1);
  // Turns the percentages of both sides into levels, then hands the after-mitigation levels to the
  // governing action, here the only one. No cost was entered, so its cost impact is the level of
  // 0.0.
  risk_.ApplyQuantitativeAssessment();
  EXPECT_EQ(risk_.GetProbabilityLevel(0), scheme_.FindProbabilityLevel(15.0));
  EXPECT_EQ(risk_.GetProbabilityLevel(1), scheme_.FindProbabilityLevel(5.0));
  EXPECT_EQ(action.Probability, risk_.GetProbabilityLevel(1));
  EXPECT_EQ(action.Impacts[scheme_.GetCostImpactName()], scheme_.FindCostLevel(0.0));
}

TEST_F(RiskScoresTest, ActionStatusNames) {
  // Matching ignores case, and "co" is enough for Complete, while a lone "i" is too short for In
  // Progress. Unknown and empty names fall back to Proposed.
  const std::pair<const char*, int> cases[] = {
      {"in work", kActionInProgress}, {"INPROGRESS", kActionInProgress}, {"co", kActionComplete},
      {"Planned", kActionPlanned},    {"sanctioned", kActionSanctioned}, {"Rejected", kActionRejected},
      {"what", kActionProposed},      {"i", kActionProposed},            {"", kActionProposed},
  };
  for (const auto& [text, status] : cases) EXPECT_EQ(CRiskMitigationAction::StatusFromName(text), status) << text;
  // Name and text are separate pairs of conversions, and each has to lead back to the same status
  // from 0 to 5.
  for (int status = 0; status <= 5; ++status) {
    EXPECT_EQ(CRiskMitigationAction::StatusFromName(CRiskMitigationAction::StatusName(status)), status);
    EXPECT_EQ(CRiskMitigationAction::StatusFromText(CRiskMitigationAction::StatusText(status)), status);
  }
  // A number above that range reads as Complete instead of failing.
  EXPECT_EQ(CRiskMitigationAction::StatusName(7), "Complete");
}

TEST_F(RiskScoresTest, ActionElementWritesEveryImpactTypeInPointNumbers) {
  scheme_.AddImpactType("Quality", RiskScoreType::User);
  ASSERT_EQ(scheme_.impactTypes.size(), 4U);
  CRiskMitigationAction& action = AddAction(4, kActionSanctioned, 6);
  // Leaves the action with two of the scheme's four impact types, so the element must take its
  // list of types from the scheme and write 0 for Schedule, which the action lacks.
  action.Impacts.clear();
  action.Impacts[scheme_.GetCostImpactName()] = 3;
  action.Impacts["Quality"] = 2;
  action.MitigationCost = 1234.5;
  action.TaskID = "missing";
  // Set before writing, to show that the file keeps 1234.5 with a point whatever the plan's
  // decimal sign is. The value can then be read back unchanged.
  plan_.UseCommaDecimals();
  CXmlDocumentWrapper xml;
  xml.LoadXml("<ResponseActions/>");
  CXmlNodeWrapper parent = xml.GetRoot();
  action.WriteXml(parent);
  const CXmlNodeWrapper element = parent.GetChildAt(0);
  EXPECT_EQ(element.SelectNode("AfterAction/Impacts").GetChildCount(), 4);
  EXPECT_EQ(element.GetChildText("AfterAction/Impacts/Impact[@Name='Schedule']/Value"), "0");
  EXPECT_EQ(element.GetChildText("MitigationCost"), "1234.5");
  EXPECT_EQ(element.GetChildText("TaskDescription"), "undefined");
  const CRiskMitigationAction back(risk_, element);
  EXPECT_EQ(back.MitigationCost, 1234.5);
  EXPECT_EQ(back.Status, kActionSanctioned);
  EXPECT_EQ(back.Score, 6);
  EXPECT_EQ(back.Impacts.at("Quality"), 2);
  // Compares the first eight characters only, so a difference further on in the text does not
  // matter.
  EXPECT_EQ(back.FinishDate.GetCompactText().substr(0, 8), action.FinishDate.GetCompactText().substr(0, 8));
}

TEST_F(RiskScoresTest, ActionWithoutAfterActionOrTask) {
  CXmlDocumentWrapper xml;
  xml.LoadXml("<ResponseAction><Status>Planned</Status><TaskID>nowhere</TaskID>"
              "<MitigationCost>12</MitigationCost><StartDate>not a date</StartDate></ResponseAction>");
  CRiskMitigationAction action(risk_, xml.GetRoot());
  EXPECT_EQ(action.Probability, 0);
  EXPECT_EQ(action.Score, 0);
  EXPECT_TRUE(action.Impacts.empty());
  // No task is called "nowhere", so linking fails and the status and cost read from the element
  // stay as they were.
  EXPECT_FALSE(action.LinkToTask());
  EXPECT_EQ(action.Status, kActionPlanned);
  EXPECT_EQ(action.MitigationCost, 12.0);
  EXPECT_TRUE(action.StartDate.IsBlank() || !action.StartDate.IsValid());
  // The action has a risk, so the update reports success even without a task, and it resets the
  // status from Planned to Proposed.
  EXPECT_TRUE(action.UpdateFromTask());
  EXPECT_EQ(action.Status, kActionProposed);
}

TEST_F(RiskScoresTest, LinkedTaskWithAnActualFinishReadsComplete) {
  const int index = AddTask("W", 5);
  Doc().GetTask(index)->ActualStart = 5;
  Doc().GetTask(index)->ActualFinish = 8;
  Doc().GetTask(index)->Start = 5;
  Doc().GetTask(index)->Finish = 8;
  CXmlDocumentWrapper xml;
  xml.LoadXml("<ResponseAction><Status>Proposed</Status><TaskID>W</TaskID></ResponseAction>");
  CRiskMitigationAction action(risk_, xml.GetRoot());
  EXPECT_TRUE(action.LinkToTask());
  // The task's actual finish overrides the Proposed in the element, and the action's finish moves
  // to the task's 8.
  EXPECT_EQ(action.Status, kActionComplete);
  EXPECT_EQ(action.FinishDate.GetPlanTime(), CAnyDate(8, true, Doc().GetDates()).GetPlanTime());
  // Built from the document alone, this action has no risk, so both calls fail although task W
  // exists.
  CRiskMitigationAction orphan(Doc());
  orphan.TaskID = "W";
  EXPECT_FALSE(orphan.LinkToTask());
  EXPECT_FALSE(orphan.UpdateFromTask());
}

TEST_F(RiskScoresTest, OlderActionLine) {
  CRiskMitigationAction action(Doc());
  EXPECT_FALSE(action.ReadLegacyLine("", scheme_));
  EXPECT_EQ(action.Responsibility, "Unassigned");
  ASSERT_TRUE(action.ReadLegacyLine("R1\tFence\tBob\t\t\t250.5\tPlanned\tH\tVH\tL\tnone", scheme_));
  EXPECT_EQ(action.OwnerRiskID, "R1");
  EXPECT_EQ(action.MitigationCost, 250.5);
  // The seventh field reads Planned, yet the action keeps Proposed.
  EXPECT_EQ(action.Status, kActionProposed);
  // Both date fields are empty, so the start becomes the data date and the finish falls on the
  // same day, while the target dates stay blank.
  EXPECT_EQ(action.StartDate.GetPlanTime(), kDataDate);
  EXPECT_EQ(action.FinishDate.GetCompactText().substr(0, 8), action.StartDate.GetCompactText().substr(0, 8));
  EXPECT_TRUE(action.TargetStartDate.GetCompactText().empty());
  EXPECT_TRUE(action.TargetFinishDate.GetCompactText().empty());
  // The probability word is looked up among the impact level names, not the probability level
  // names.
  EXPECT_EQ(action.Probability, scheme_.impactLevels.FindLevelByName("H", false));
  EXPECT_EQ(action.Impacts.at("Cost"), 5);
  EXPECT_EQ(action.Impacts.at("Performance"), 0);
  EXPECT_GE(action.Score, 0);
}

}  // namespace
}  // namespace quel
