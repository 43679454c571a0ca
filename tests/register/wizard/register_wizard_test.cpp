// The register wizard's steps over a register: band names, the calibration
// written into the scheme, risk entry and its navigation, task ticks priced
// from the assessment, the cancel question and the register taking the
// risks at Finish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/records/task_record.h"
#include "register/window/register_menu.h"
#include "register/wizard/wizard_sheet.h"
#include "tests/register/window/register_window_fixture.h"

namespace quel {
namespace {

// Adds an open, empty register and a wizard sheet working on it. The sheet is built on a reference
// to the register, so reg is declared first and therefore destroyed last.
class RegisterWizardTest : public RegisterWindowTest {
 protected:
  RegisterWizardTest() {
    SkipLoadOptions();
    reg = OpenRegister();
    sheet = std::make_unique<CRiskRegisterWizardSheet>(*reg);
  }
  // Returns the index of the new task, which is what OnTickChanged takes. The duration is held in
  // subunits, so ten days have to be multiplied out.
  int AddWizardTask(const std::string& id) {
    CTask task;
    task.ID = id;
    task.Description = "Task " + id;
    task.CalculatedDuration = 10 * Doc().SubUnitsPerDay();
    EXPECT_TRUE(Doc().AppendTask(task, false));
    return Doc().GetTaskCount() - 1;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : prompt_->Messages()) texts.push_back(request.text);
    return texts;
  }
  // Goes through steps 1 and 2 to step 3.
  CRiskRegisterWizardPage3& Step3() {
    // The order matters: step 1 hands over its bands when step 2 is activated, and step 3 rates
    // risks against the scheme that results.
    sheet->page1.OnNext();
    sheet->page2.OnActivate(sheet->page1);
    sheet->page3.OnActivate();
    return sheet->page3;
  }
  // Fills in the texts as if typed and stores nothing; the risk is stored by a later OnAddRisk,
  // OnForward or OnBack.
  void Enter(const std::string& id, const std::string& title = "") {
    Step3Page().m_texts.id = id;
    Step3Page().m_texts.title = title.empty() ? "Risk " + id : title;
  }
  CRiskRegisterWizardPage3& Step3Page() { return sheet->page3; }
  int Days(int days) { return days * Doc().SubUnitsPerDay(); }

  std::unique_ptr<CRiskRegisterDlg> reg;
  std::unique_ptr<CRiskRegisterWizardSheet> sheet;
};

// The expected names leave out Negligible, which the grid has for every count.
struct BandCase {
  int bands;
  std::vector<std::string> fullNames;  // lowest first
};

class WizardBandTest : public RegisterWizardTest, public ::testing::WithParamInterface<BandCase> {};

// Row 0 is the header and row 1 the fixed Negligible band, so a count of 4 gives 6 rows with the
// chosen bands in rows 2 to 5.
TEST_P(WizardBandTest, BandCountsGiveTheNamesNearestTheMiddle) {
  const BandCase& c = GetParam();
  GridCellModel& grid = sheet->page1.BandGrid(WizardScale::impact);
  sheet->page1.FillBandGrid(WizardScale::impact, c.bands);
  ASSERT_EQ(grid.RowCount(), c.bands + 2);
  EXPECT_EQ(grid.GetItemText(1, 0), "N");
  EXPECT_EQ(grid.GetItemText(1, 1), "Negligible");
  std::vector<std::string> shown;
  for (int row = 2; row < grid.RowCount(); ++row) shown.push_back(grid.GetItemText(row, 1));
  EXPECT_EQ(shown, c.fullNames);
}

// Names are taken from the middle outwards, and Medium appears only for odd counts: 2 gives Low
// and High, 3 puts Medium between them, and 4 drops it again for Very Low and Very High.
INSTANTIATE_TEST_SUITE_P(
    Counts, WizardBandTest,
    ::testing::Values(BandCase{2, {"Low", "High"}}, BandCase{3, {"Low", "Medium", "High"}},
                      BandCase{4, {"Very Low", "Low", "High", "Very High"}},
                      BandCase{5, {"Very Low", "Low", "Medium", "High", "Very High"}},
                      BandCase{6, {"Extremely Low", "Very Low", "Low", "High", "Very High", "Extremely High"}},
                      BandCase{9, {"Ultra Low", "Extremely Low", "Very Low", "Low", "Medium", "High", "Very High",
                                   "Extremely High", "Ultra High"}}));

TEST_F(RegisterWizardTest, TheDefaultBandsAreFiveWithShortNames) {
  GridCellModel& grid = sheet->page1.BandGrid(WizardScale::probability);
  std::vector<std::string> shortNames;
  for (int row = 2; row < grid.RowCount(); ++row) shortNames.push_back(grid.GetItemText(row, 0));
  EXPECT_EQ(shortNames, (std::vector<std::string>{"VL", "L", "M", "H", "VH"}));
  // The grid refuses this text as a band name, while an ordinary name in the same cell is
  // accepted.
  EXPECT_FALSE(grid.CommitText(3, 1, "__DELETE__"));
  EXPECT_TRUE(grid.CommitText(3, 1, "Unlikely"));
}

TEST_F(RegisterWizardTest, LeavingStepOneWithThreeBandsWritesThemWhenStepTwoShows) {
  const double limit = reg->m_PID.probability.GetThresholdValue(3);
  sheet->page1.FillBandGrid(WizardScale::probability, 3);
  // A band's row is its level number plus one, so row 4 renames level 3, which is checked below as
  // fullNames[3].
  sheet->page1.BandGrid(WizardScale::probability).CommitText(4, 1, "Likely");
  sheet->page1.OnNext();
  // Leaving step 1 does not touch the scheme yet; the count falls from 5 to 3 only when step 2 is
  // activated.
  EXPECT_EQ(reg->m_PID.probabilityLevels.GetCount(), 5);
  sheet->page2.OnActivate(sheet->page1);
  ASSERT_EQ(reg->m_PID.probabilityLevels.GetCount(), 3);
  EXPECT_EQ(reg->m_PID.probabilityLevels.shortNames[0], "N");
  EXPECT_EQ(reg->m_PID.probabilityLevels.fullNames[3], "Likely");
  EXPECT_EQ(reg->m_PID.impactLevels.GetCount(), 5);
  // The limits stay as the scheme held them per level number.
  EXPECT_EQ(reg->m_PID.probability.GetThresholdValue(3), limit);
  GridCellModel& ranges = sheet->page2.ProbabilityGrid();
  // One label column, one for the negligible level and three for the bands. A level's column is
  // its number plus one, so Likely, level 3, stands in column 4.
  ASSERT_EQ(ranges.ColumnCount(), 5);
  EXPECT_EQ(ranges.GetItemText(0, 4), "Likely");
  EXPECT_EQ(ranges.GetItemText(1, 2), "<=10%");
}

TEST_F(RegisterWizardTest, CalibrationEditsReachTheScheme) {
  sheet->page1.OnNext();
  sheet->page2.OnActivate(sheet->page1);
  // Row 0 is the header, so a type's row is its index plus one, and a level's column is its number
  // plus one. Committing at (2, 3) therefore sets level 2 of impactTypes[1], the cost type. Column
  // 2, the lowest level above negligible, cannot be edited.
  GridCellModel& types = sheet->page2.ImpactTypeGrid();
  ASSERT_EQ(types.RowCount(), 4);
  ASSERT_EQ(reg->m_PID.impactTypes[1].type, RiskScoreType::Cost);
  EXPECT_FALSE(types.IsCellEditable(2, 2));
  ASSERT_TRUE(types.CommitText(2, 3, ">45000"));
  EXPECT_EQ(reg->m_PID.impactTypes[1].GetThresholdValue(2), 45000.0);
  // The typed text stays until the grid is filled again.
  EXPECT_EQ(types.GetItemText(2, 3), ">45000");
  EXPECT_FALSE(types.CommitText(2, 4, "__DELETE__"));
  // Text without a number is accepted and sets the limit to 0; it is not rejected.
  ASSERT_TRUE(types.CommitText(1, 4, "nonsense"));
  EXPECT_EQ(reg->m_PID.impactTypes[0].GetThresholdValue(3), 0.0);
  GridCellModel& ranges = sheet->page2.ProbabilityGrid();
  // The comparison sign, the spaces and the percent sign are skipped, leaving 35 as the limit of
  // level 3.
  ASSERT_TRUE(ranges.CommitText(1, 4, "<= 35 %"));
  EXPECT_EQ(reg->m_PID.probability.GetThresholdValue(3), 35.0);
  EXPECT_FALSE(ranges.IsCellEditable(1, 2));
}

TEST_F(RegisterWizardTest, OnlyTypesAfterScheduleAndCostAreDeleted) {
  sheet->page1.OnNext();
  sheet->page2.OnActivate(sheet->page1);
  // No cell has been focused yet, and the request ends in the message for the predefined types
  // without removing a type.
  EXPECT_FALSE(sheet->page2.DeleteImpactType(Doc().Context().Prompt()));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Cost and Schedule are predefined types and cannot be deleted."});
  sheet->page2.AddImpactType();
  ASSERT_EQ(reg->m_PID.impactTypes.size(), 4u);
  // Row 3 is the type at index 2, the one after Schedule and Cost. Deleting it moves the added
  // type from index 3 to index 2, and the grid returns to a header and three types.
  sheet->page2.ImpactTypeGrid().SetFocusCell({3, 1});
  EXPECT_TRUE(sheet->page2.DeleteImpactType(Doc().Context().Prompt()));
  ASSERT_EQ(reg->m_PID.impactTypes.size(), 3u);
  EXPECT_EQ(reg->m_PID.impactTypes[2].name, "New Type");
  EXPECT_EQ(sheet->page2.ImpactTypeGrid().RowCount(), 4);
}

// When ask is false the sheet closes without a question, so no answer is scripted; questions is
// the number of messages expected.
struct CancelCase {
  bool ask;
  std::vector<PromptResult> answers;
  bool closes;
  std::size_t questions;
};

class WizardCancelTest : public RegisterWizardTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(WizardCancelTest, TheIntroductionClosesAtOnceAndTheStepsAsk) {
  const CancelCase& c = GetParam();
  for (const PromptResult answer : c.answers) prompt_->Script(answer);
  EXPECT_EQ(sheet->ConfirmCancel(c.ask), c.closes);
  // The flag has to agree with the returned answer, so after No the sheet does not count as
  // cancelled.
  EXPECT_EQ(sheet->m_bCancelled, c.closes);
  ASSERT_EQ(prompt_->Messages().size(), c.questions);
  if (c.questions > 0) {
    EXPECT_EQ(prompt_->Messages()[0].text,
              "All data entered in the wizard will be discarded.\nAre you sure you wish to cancel? ");
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, WizardCancelTest,
                         ::testing::Values(CancelCase{false, {}, true, 0}, CancelCase{true, {PromptResult::No}, false, 1},
                                           CancelCase{true, {PromptResult::Yes}, true, 1}));

TEST_F(RegisterWizardTest, TheFirstVisitOffersOnlyAddRiskAndABlankIdIsRefused) {
  CRiskRegisterWizardPage3& step = Step3();
  EXPECT_EQ(step.PositionText(), "Risk 1 of 1");
  // Of the four flags the last stands for Add Risk, the one step possible while nothing is stored.
  EXPECT_EQ(step.Navigation(), (WizardRiskNavigation{false, false, false, true}));
  step.m_texts.title = "No id";
  EXPECT_FALSE(step.OnAddRisk());
  EXPECT_EQ(step.StoredCount(), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{"The Risk ID cannot be blank."});
  // Next with a title and no ID stays too.
  EXPECT_FALSE(step.OnNext());
  // Next with nothing typed moves on without storing.
  step.m_texts = WizardRiskTexts{};
  EXPECT_TRUE(step.OnNext());
  EXPECT_EQ(step.StoredCount(), 0);
}

// IDs are compared exactly, so R1 and r1 can both be stored. The repeated R1 is refused and its
// entry stays on show.
TEST_F(RegisterWizardTest, IdsDifferingInCaseAreBothAcceptedAndARepeatIsRefused) {
  CRiskRegisterWizardPage3& step = Step3();
  Enter("R1");
  ASSERT_TRUE(step.OnAddRisk());
  Enter("r1");
  ASSERT_TRUE(step.OnAddRisk());
  Enter("R1");
  EXPECT_FALSE(step.OnForward());
  EXPECT_EQ(step.StoredCount(), 2);
  EXPECT_EQ(Messages(), std::vector<std::string>{"A risk with this ID already exists. Please use a unique ID."});
  // The total counts the new entry besides the stored risks: two stored risks and the refused
  // entry make 3 of 3.
  EXPECT_EQ(step.PositionText(), "Risk 3 of 3");
  EXPECT_EQ(step.Navigation(), (WizardRiskNavigation{true, false, false, true}));
}

// Positions start at 1 and the new entry comes after the last stored risk. With three risks stored
// it is position 4, and going back from it while empty shows risk 3 without storing a blank one.
TEST_F(RegisterWizardTest, BackFromAnEmptyNewEntryDropsNothingAndShowsTheLastRisk) {
  CRiskRegisterWizardPage3& step = Step3();
  for (const char* id : {"A", "B", "C"}) {
    Enter(id);
    ASSERT_TRUE(step.OnForward());
  }
  step.m_texts = WizardRiskTexts{};
  step.OnBack();
  EXPECT_EQ(step.StoredCount(), 3);
  EXPECT_EQ(step.m_nPos, 3);
  EXPECT_EQ(step.m_texts.id, "C");
  EXPECT_EQ(step.PositionText(), "Risk 3 of 4");
  // On a stored risk Add Risk is off and the other three are on, the reverse of the first visit.
  EXPECT_EQ(step.Navigation(), (WizardRiskNavigation{true, true, true, false}));
  // Edits of a stored risk need no ID check; ">" goes on to the new entry.
  step.m_texts.title = "Changed";
  ASSERT_TRUE(step.OnForward());
  EXPECT_EQ(step.m_listNewRisks[2]->Title, "Changed");
  EXPECT_EQ(step.m_nPos, 4);
  EXPECT_TRUE(step.m_texts.IsEmpty());
  // A new entry with an ID is stored by "<".
  Enter("D");
  step.OnBack();
  EXPECT_EQ(step.StoredCount(), 4);
  EXPECT_EQ(step.m_texts.id, "C");
  // Only an ID and a title were entered, so the description of the new risk has been filled from
  // its title.
  EXPECT_EQ(step.m_listNewRisks[3]->Description, "Risk D");
}

// Deleting the last stored risk shows the one before it. When none is left, the step falls back to
// the empty new entry.
TEST_F(RegisterWizardTest, DeletingRisksMovesToTheNeighbour) {
  CRiskRegisterWizardPage3& step = Step3();
  for (const char* id : {"A", "B"}) {
    Enter(id);
    ASSERT_TRUE(step.OnForward());
  }
  step.OnBack();
  EXPECT_EQ(step.m_texts.id, "B");
  step.OnDeleteRisk();
  EXPECT_EQ(step.StoredCount(), 1);
  EXPECT_EQ(step.m_texts.id, "A");
  EXPECT_EQ(step.PositionText(), "Risk 1 of 2");
  step.OnDeleteRisk();
  EXPECT_EQ(step.StoredCount(), 0);
  EXPECT_TRUE(step.m_texts.IsEmpty());
  EXPECT_EQ(step.PositionText(), "Risk 1 of 1");
}

TEST_F(RegisterWizardTest, TheAssessmentChangesTheScoreAtOnce) {
  CRiskRegisterWizardPage3& step = Step3();
  GridCellModel& grid = step.AssessmentGrid();
  // This grid has no header: row 0 is the probability and the three impact types follow, so
  // impactTypes[0] is in row 1.
  ASSERT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.GetItemText(0, 0), "Probability");
  EXPECT_EQ(grid.GetItemText(0, 1).rfind("VH     (", 0), 0u) << grid.GetItemText(0, 1);
  // The choices are the five default bands and the negligible level. They run from the highest
  // down, which is why the last one sets level 0 below.
  ASSERT_EQ(grid.Cell(1, 1)->choices.size(), 6u);
  const int top = step.Score();
  step.OnFocusCell(0, 1);
  ASSERT_TRUE(grid.CommitText(0, 1, grid.Cell(0, 1)->choices.back()));
  EXPECT_EQ(step.Current().PreMitigation.ProbabilityLevel, 0);
  EXPECT_LT(step.Score(), top);
  // A bare number is read as a percentage and placed by the limits: 15 lies above the 10% limit of
  // level 1 and so gives level 2.
  ASSERT_TRUE(grid.CommitText(0, 1, "15"));
  EXPECT_EQ(step.Current().PreMitigation.ProbabilityLevel, 2);
  // The short name in front decides the level and the text in brackets is ignored.
  ASSERT_TRUE(grid.CommitText(1, 1, "L     (anything)"));
  EXPECT_EQ(step.Current().PreMitigation.GetImpactLevel(reg->m_PID.impactTypes[0].name), 2);
  EXPECT_EQ(step.ScoreColour(), reg->m_PID.GetToleranceColour(step.Score()));
  EXPECT_FALSE(grid.CommitText(1, 1, "__DELETE__"));
}

// Two tasks and two stored risks, with step 4 open. LOW gets the lowest probability band, while
// TOP keeps the values a new risk starts with and so has the higher score.
class WizardTaskTest : public RegisterWizardTest {
 protected:
  WizardTaskTest() {
    first = AddWizardTask("T1");
    second = AddWizardTask("T2");
    CRiskRegisterWizardPage3& step = Step3();
    Enter("LOW");
    step.AssessmentGrid().CommitText(0, 1, "VL");
    EXPECT_TRUE(step.OnForward());
    Enter("TOP");
    EXPECT_TRUE(step.OnForward());
    sheet->page4.OnActivate(step.m_listNewRisks);
  }
  // The index follows the order of entry, so 0 is LOW and 1 is TOP, whereas the grid of step 4
  // lists TOP first.
  CQualitativeRisk& Risk(std::size_t i) { return *sheet->page3.m_listNewRisks[i]; }
  int first = 0;
  int second = 0;
};

TEST_F(WizardTaskTest, TheHighestScoreIsListedFirst) {
  GridCellModel& grid = sheet->page4.RiskGrid();
  ASSERT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.GetItemText(1, 0), "TOP");
  EXPECT_EQ(grid.GetItemText(2, 0), "LOW");
  EXPECT_FALSE(sheet->page4.IsSelectorEnabled());
  // Ticks before a risk is chosen are ignored.
  sheet->page4.OnTickChanged(first, true);
  EXPECT_TRUE(Risk(0).PreMitigation.TaskImpacts.empty());
  EXPECT_TRUE(Risk(1).PreMitigation.TaskImpacts.empty());
}

TEST_F(WizardTaskTest, TwoTicksMakeTwoImpactsWithTheFullValues) {
  // Grid row 1 is TOP because the grid sorts by score, and Risk(1) is TOP because it was entered
  // second; the equal numbers are a coincidence.
  sheet->page4.OnSelectRow(1);
  ASSERT_EQ(sheet->page4.Current(), &Risk(1));
  EXPECT_TRUE(sheet->page4.IsSelectorEnabled());
  sheet->page4.OnTickChanged(first, true);
  sheet->page4.OnTickChanged(second, true);
  const auto& impacts = Risk(1).PreMitigation.TaskImpacts;
  // Each ticked task gets the full amount here, not a share of it; the division comes when the
  // register takes the risks.
  ASSERT_EQ(impacts.size(), 2u);
  EXPECT_EQ(sheet->page4.TickedTasks(), (std::vector<std::string>{"T1", "T2"}));
  for (const CRiskImpact& impact : impacts) {
    // The top schedule level: from its limit to the limit times the factor.
    EXPECT_EQ(impact.DurMin, Days(40));
    EXPECT_EQ(impact.DurMax, static_cast<int>(impact.DurMin * reg->m_Options.MaxVHValue));
    EXPECT_EQ(impact.DurLikely, (impact.DurMin + impact.DurMax) / 2);
    // Cost is worked out like the duration, from the limit of the top level up to a multiple of
    // it: 600000 to 1200000.
    EXPECT_EQ(impact.CostMin, 600000.0);
    EXPECT_EQ(impact.CostMax, 1200000.0);
    EXPECT_EQ(impact.DurationShape, reg->m_Options.DefaultShape);
  }
  // A tick adds the impact to the assessment after mitigation as well, and clearing it must remove
  // it from both.
  EXPECT_EQ(Risk(1).PostMitigation.TaskImpacts.size(), 2u);
  sheet->page4.OnTickChanged(first, false);
  EXPECT_EQ(sheet->page4.TickedTasks(), std::vector<std::string>{"T2"});
  ASSERT_EQ(Risk(1).PostMitigation.TaskImpacts.size(), 1u);
  EXPECT_EQ(Risk(1).PostMitigation.TaskImpacts[0].TaskID, "T2");
}

TEST_F(WizardTaskTest, OneLevelBelowTheTopReachesTheNextLimit) {
  sheet->page4.OnSelectRow(1);
  // The level is changed before the tick because the values are worked out at that moment. Level 4
  // runs from its own limit of 20 days to the 40 days at which level 5 starts, so the factor is
  // not used.
  Risk(1).PreMitigation.ImpactLevels[reg->m_PID.impactTypes[0].name] = 4;
  sheet->page4.OnTickChanged(first, true);
  const CRiskImpact& impact = Risk(1).PreMitigation.TaskImpacts.front();
  EXPECT_EQ(impact.DurMin, Days(20));
  EXPECT_EQ(impact.DurMax, Days(40));
}

// The tick still creates the impact, but with the option off its durations and costs stay at zero.
TEST_F(WizardTaskTest, WithoutAutomaticImpactsATickKeepsANewImpactsValues) {
  reg->m_Options.AutoPopulateTaskImpacts = false;
  sheet->page4.OnSelectRow(1);
  sheet->page4.OnTickChanged(first, true);
  const CRiskImpact& impact = Risk(1).PreMitigation.TaskImpacts.front();
  EXPECT_EQ(impact.DurMin, 0);
  EXPECT_EQ(impact.CostMax, 0.0);
}

// Taking the risks divides each impact by the number of ticked tasks. With two tasks, 40 days
// become 20 and a cost of 600000 becomes 300000 on each, so the risk's total is not counted twice.
TEST_F(WizardTaskTest, TheRegisterSharesTheImpactsOfTheRisksItTakes) {
  sheet->page4.OnSelectRow(1);
  sheet->page4.OnTickChanged(first, true);
  sheet->page4.OnTickChanged(second, true);
  RegisterRiskList risks = sheet->TakeRisks();
  reg->TakeWizardRisks(risks);
  ASSERT_EQ(reg->m_listRisks.size(), 2u);
  // The register keeps the order of entry and not the order by score, so TOP is second.
  const CQualitativeRisk& taken = *reg->m_listRisks[1];
  EXPECT_EQ(taken.ID, "TOP");
  ASSERT_EQ(taken.PreMitigation.TaskImpacts.size(), 2u);
  for (const CRiskImpact& impact : taken.PreMitigation.TaskImpacts) {
    EXPECT_EQ(impact.DurMin, Days(40) / 2);
    EXPECT_EQ(impact.CostMin, 300000.0);
  }
  EXPECT_TRUE(reg->IsModified());
  // Being taken over leaves one entry in the risk's history.
  EXPECT_EQ(taken.History.size(), 1u);
}

TEST_F(RegisterWizardTest, ACancelledWizardEndsTheWindowAndAFinishedOneHandsOverItsRisks) {
  // False stands for a cancelled wizard, which ends the register window as well. The recording
  // window merely notes that, so the same register can go on to the second run.
  reg->m_runWizard = [](RegisterRiskList&) { return false; };
  reg->OnCommand(register_cmd::kLaunchWizard);
  EXPECT_EQ(window_.ends, std::vector<int>{kRegisterEndCancel});

  // The callback fills the list it is given, and the register takes those risks because the result
  // is true.
  reg->m_runWizard = [this](RegisterRiskList& made) {
    made.push_back(std::make_unique<CQualitativeRisk>(reg->RiskContext()));
    made.back()->ID = "W1";
    return true;
  };
  reg->OnCommand(register_cmd::kLaunchWizard);
  ASSERT_EQ(reg->m_listRisks.size(), 1u);
  EXPECT_EQ(reg->m_listRisks[0]->ID, "W1");
  // Only an empty register runs it.
  EXPECT_FALSE(reg->QueryCommandState(register_cmd::kLaunchWizard).enabled);
  // Calling the handler directly passes by the disabled menu state; it checks for an empty
  // register itself and answers with a message.
  reg->OnLaunchWizardCommand();
  EXPECT_EQ(Messages().back(), "The Risk Register Wizard can only be run on an empty Risk Register.");
  EXPECT_EQ(reg->m_listRisks.size(), 1u);
}

// This uses the plain window fixture because the wizard fixture switches the load question off.
// Option 2 is the wizard.
TEST_F(RegisterWindowTest, TheWizardChoiceOfANewRegisterRunsTheWizard) {
  prompt_->ScriptChoice({2});
  CRiskRegisterDlg dlg(&Doc(), false);
  EXPECT_EQ(dlg.m_nLoadChoice, kRegisterLoadWizard);
  bool ran = false;
  // The choice is made in the constructor but acted on in OnInitDialog, so the callback has to be
  // set between the two. The assignment also supplies the true result of a finished wizard.
  dlg.m_runWizard = [&](RegisterRiskList&) { return ran = true; };
  dlg.SetWindow(&window_);
  EXPECT_TRUE(dlg.OnInitDialog());
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace quel
