// The scoring dialog's grids over a working scheme: typed bands, scores and
// tolerance limits, item counts, impact types added and deleted, the matrix
// check of OK, the scheme file and its printed page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "platform/files/atomic_file.h"
#include "platform/outside_program.h"
#include "register/register_format.h"
#include "register/scoring/risk_scores_dlg.h"
#include "register/string_ids.h"
#include "tests/register/register_test_plan.h"
#include "tests/support/program_folder.h"
#include "tests/support/recording_shell.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Drives the scoring dialog through its grid models and checks each edit twice, in the working
// scheme m_PID and in the text or colour the grids show. FillAll runs before each test, because
// the grids are built from the scheme. Typed text enters through CommitText, which updates the
// scheme and then any cells that depend on it. The later tests close, load, save and print the
// scheme, with the plan's prompt keeping the messages for inspection.
class RiskScoresDlgTest : public ::testing::Test {
 protected:
  RiskScoresDlgTest() : dlg(&plan.Doc()) { dlg.FillAll(); }

  // Returns the messages in the order shown, so comparing the whole list also checks how many
  // there were.
  std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    for (const PromptRequest& request : plan.Prompt().Shown()) texts.push_back(request.text);
    return texts;
  }
  // The score grid row of a probability level (highest level in row 2).
  int ScoreRow(int probabilityLevel) const { return dlg.m_PID.probabilityLevels.GetCount() - probabilityLevel + 2; }

  // Declared before the dialog because the dialog is constructed with the address of this plan's
  // document. Members are built in order of declaration and destroyed in reverse, so the document
  // outlives the dialog.
  RegisterTestPlan plan;
  CRiskScoresDlg dlg;
};

TEST_F(RiskScoresDlgTest, ProbabilityBandsShowHighestFirstAndATypedLimitMovesTheBandBelow) {
  GridCellModel& grid = dlg.ProbabilityGrid();
  // One heading row and five levels, highest first, so level L is in row 6 - L.
  ASSERT_EQ(grid.RowCount(), 6);
  EXPECT_EQ(grid.GetItemText(5, 1), "<=10%");
  // The lowest band has no limit of its own: it shows the limit of level 2 and can be changed only
  // there.
  EXPECT_FALSE(grid.IsCellEditable(5, 1));
  EXPECT_EQ(grid.GetItemText(1, 0), dlg.m_PID.probabilityLevels.fullNames[5]);
  // Level 3 is in row 3.
  ASSERT_TRUE(grid.CommitText(3, 1, "25"));
  // The bare 25 comes back with the sign and the percent mark added by the grid.
  EXPECT_EQ(grid.GetItemText(3, 1), ">25%");
  EXPECT_EQ(dlg.m_PID.probability.GetThresholdValue(3), 25.0);
  // Level 2 ends where level 3 begins, so its description has to follow the new limit.
  EXPECT_NE(dlg.m_PID.probability.GetLevelDescription(2).find("25"), std::string::npos);
  // A typed sign and a text that is no number.
  ASSERT_TRUE(grid.CommitText(2, 1, ">55 %"));
  EXPECT_EQ(dlg.m_PID.probability.GetThresholdValue(4), 55.0);
  // Text without a number is not refused. It commits as 0, even though level 3 below now has the
  // higher limit of 25.
  ASSERT_TRUE(grid.CommitText(2, 1, "lots"));
  EXPECT_EQ(grid.GetItemText(2, 1), ">0%");
}

TEST_F(RiskScoresDlgTest, TypingTheSecondBandRewritesTheFirstBandsCell) {
  GridCellModel& grid = dlg.ProbabilityGrid();
  // Row 4 is level 2, whose lower limit is also the upper end of level 1 in row 5.
  ASSERT_TRUE(grid.CommitText(4, 1, "15"));
  EXPECT_EQ(grid.GetItemText(5, 1), "<=15%");
}

struct ScoreEditCase {
  const char* typed;
  const char* shown;
  int stored;
};

// Joins the dialog fixture with the parameter, so each case starts from a fresh scheme and not
// from the previous case's score.
class ScoreEditTest : public RiskScoresDlgTest, public ::testing::WithParamInterface<ScoreEditCase> {};

TEST_P(ScoreEditTest, AScoreCellKeepsTheLeadingWholeNumberAndItsColour) {
  const ScoreEditCase& c = GetParam();
  GridCellModel& grid = dlg.ScoreGrid();
  // With five levels, level 2 is in row 5 - 2 + 2 = 5.
  const int row = ScoreRow(2);
  ASSERT_TRUE(grid.CommitText(row, 3, c.typed));
  EXPECT_EQ(grid.GetItemText(row, 3), c.shown);
  // The probability level comes first and the impact level second. The impact level is also the
  // column in the score grid.
  EXPECT_EQ(dlg.m_PID.GetMatrixScore(2, 3), c.stored);
  // Checked first, since the next line dereferences the optional colour.
  ASSERT_TRUE(grid.Cell(row, 3)->background.has_value());
  EXPECT_EQ(*grid.Cell(row, 3)->background, dlg.m_PID.GetToleranceColour(c.stored));
}

// Reading stops at the first character that is not part of a whole number, so 12.7 gives 12
// without rounding. Texts with no leading number give 0.
INSTANTIATE_TEST_SUITE_P(Cells, ScoreEditTest,
                         ::testing::Values(ScoreEditCase{"12.7", "12", 12}, ScoreEditCase{"40", "40", 40},
                                           ScoreEditCase{"abc", "0", 0}, ScoreEditCase{"__DELETE__", "0", 0}));

TEST_F(RiskScoresDlgTest, DeleteSetsAScoreToZeroAndLeavesAnImpactBandAlone) {
  GridCellModel& scores = dlg.ScoreGrid();
  // PressDelete works on the focus cell, so the focus has to be set before each call.
  scores.SetFocusCell({ScoreRow(3), 2});
  EXPECT_TRUE(scores.PressDelete());
  EXPECT_EQ(dlg.m_PID.GetMatrixScore(3, 2), 0);

  GridCellModel& impacts = dlg.ImpactGrid();
  const std::string before = impacts.GetItemText(1, 5);
  const double limit = dlg.m_PID.impactTypes[0].GetThresholdValue(3);
  impacts.SetFocusCell({1, 5});
  // Impact bands refuse the key and return false, where the score grid accepts it. Column 5 holds
  // level 3, and both its text and its limit must stay.
  EXPECT_FALSE(impacts.PressDelete());
  EXPECT_EQ(impacts.GetItemText(1, 5), before);
  EXPECT_EQ(dlg.m_PID.impactTypes[0].GetThresholdValue(3), limit);
}

TEST_F(RiskScoresDlgTest, ImpactGridEditsReachTheirType) {
  GridCellModel& grid = dlg.ImpactGrid();
  // A heading row and three types. Type index t is in row t + 1 and level L in column L + 2, so
  // cell (2, 4) is Cost at level 2.
  ASSERT_EQ(grid.RowCount(), 4);
  ASSERT_EQ(dlg.m_PID.impactTypes[1].type, RiskScoreType::Cost);
  // Cost, level 2: a plain money text; the level 1 cell follows.
  ASSERT_TRUE(grid.CommitText(2, 4, ">40000"));
  EXPECT_EQ(dlg.m_PID.impactTypes[1].GetThresholdValue(2), 40000.0);
  // The level 1 cell repeats the limit of level 2 with the opposite sign, which is why it is not
  // editable.
  EXPECT_EQ(grid.GetItemText(2, 3), "<=" + dlg.m_PID.impactTypes[1].GetThresholdText(2, true));
  EXPECT_FALSE(grid.IsCellEditable(2, 3));
  // Schedule, level 4 in the plan's durations.
  ASSERT_TRUE(grid.CommitText(1, 6, "3w"));
  // Three weeks are stored as 15 days, at five days to the plan's week.
  EXPECT_EQ(dlg.m_PID.impactTypes[0].GetThresholdValue(4), 15.0);
  ASSERT_TRUE(grid.CommitText(1, 6, "soon"));
  EXPECT_EQ(dlg.m_PID.impactTypes[0].GetThresholdValue(4), 0.0);
  // A User type keeps its words, level 1 included.
  ASSERT_TRUE(grid.CommitText(3, 3, "Cosmetic only"));
  EXPECT_EQ(dlg.m_PID.impactTypes[2].GetThresholdText(1, true), "Cosmetic only");
  // The name and the use box.
  ASSERT_TRUE(grid.CommitText(3, 1, "Quality"));
  EXPECT_EQ(dlg.m_PID.impactTypes[2].name, "Quality");
  // Column 2 is a check box, and the space key toggles it at once without any text being
  // committed.
  grid.StartEdit(3, 2, {GridEditStart::Kind::space});
  EXPECT_FALSE(dlg.m_PID.impactTypes[2].useImpact);
}

TEST_F(RiskScoresDlgTest, FewerProbabilityItemsKeepTheScoresOfTheLevelsThatStay) {
  // Holds the 15 scores of the three levels that remain, stored by probability and then impact.
  // The loop after the cut has to run in the same order for the running index to match.
  std::vector<int> kept;
  for (int p = 1; p <= 3; ++p)
    for (int i = 1; i <= 5; ++i) kept.push_back(dlg.m_PID.GetMatrixScore(p, i));
  dlg.SetItemCount(ScoringScale::probability, 3);
  EXPECT_EQ(dlg.ItemIndex(ScoringScale::probability), 1);
  EXPECT_EQ(dlg.ProbabilityGrid().RowCount(), 4);
  // The score grid has two heading rows, so three levels make five rows, against four in the
  // probability grid.
  ASSERT_EQ(dlg.ScoreGrid().RowCount(), 5);
  std::size_t next = 0;
  for (int p = 1; p <= 3; ++p)
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(dlg.m_PID.GetMatrixScore(p, i), kept[next]) << p << "," << i;
      // ScoreRow follows the new count: level 3 moves from row 4 to row 2. The index advances
      // here, after the comparison above has used the same entry.
      EXPECT_EQ(dlg.ScoreGrid().GetItemText(ScoreRow(p), i), std::to_string(kept[next++]));
    }
}

TEST_F(RiskScoresDlgTest, ToleranceItemsTakeDefaultColoursAndALimitRecoloursTheScores) {
  dlg.SetItemCount(ScoringScale::tolerance, 5);
  EXPECT_EQ(dlg.ToleranceGrid().RowCount(), 6);
  GridCellModel& grid = dlg.ToleranceGrid();
  // Level 2 of 5 is in row 4; every score up to 40 falls in level 1 now.
  ASSERT_TRUE(grid.CommitText(4, 2, ">=40"));
  EXPECT_EQ(dlg.m_PID.tolerance.GetThresholdValue(2), 40.0);
  // As in the other scales, the lowest band takes its text from the limit of the level above it.
  EXPECT_EQ(grid.GetItemText(5, 2), "<=40");
  const int row = ScoreRow(2);
  // The colours are indexed by level number from 1. Changing the limit has already repainted the
  // score grid, with no further call.
  EXPECT_EQ(*dlg.ScoreGrid().Cell(row, 1)->background, dlg.m_PID.toleranceLevels.colours[1]);
  // A colour chosen for the top level.
  grid.FinishColourChoice(1, 1, MakeRgb(1, 2, 3));
  EXPECT_EQ(dlg.m_PID.toleranceLevels.colours[5], MakeRgb(1, 2, 3));
}

TEST_F(RiskScoresDlgTest, LevelsFromTheLevelDialogRenameTheGrids) {
  CRiskLevel levels;
  // Starts from the present names so that only level 2 differs, because SetLevels is given a whole
  // set.
  levels.CopyLevels(dlg.m_PID.impactLevels);
  levels.fullNames[2] = "Minor";
  dlg.SetLevels(ScoringScale::impact, levels);
  // The same name heads column 4 of the impact grid, after its two leading columns, and column 2
  // of the score grid.
  EXPECT_EQ(dlg.ImpactGrid().GetItemText(0, 4), "Minor");
  EXPECT_EQ(dlg.ScoreGrid().GetItemText(1, 2), "Minor");
}

struct DeleteTypeCase {
  int focusRow;  // -1: no focus cell
  bool removed;
};

class DeleteImpactTypeTest : public RiskScoresDlgTest, public ::testing::WithParamInterface<DeleteTypeCase> {};

TEST_P(DeleteImpactTypeTest, OnlyTypesAfterTheFirstTwoGo) {
  const DeleteTypeCase& c = GetParam();
  // Gives four types, so removing the third leaves one behind it that has to move up.
  dlg.AddImpactType();
  ASSERT_EQ(dlg.m_PID.impactTypes.size(), 4u);
  EXPECT_EQ(dlg.m_PID.impactTypes[3].name, "New Type");
  EXPECT_EQ(dlg.m_PID.impactTypes[3].type, RiskScoreType::User);
  // The case of -1 leaves the grid without a focus cell, and deleting then ends in the same
  // refusal as on the first two rows.
  if (c.focusRow >= 0) dlg.ImpactGrid().SetFocusCell({c.focusRow, 1});
  const std::string third = dlg.m_PID.impactTypes[2].name;
  EXPECT_EQ(dlg.DeleteImpactType(plan.Prompt()), c.removed);
  if (c.removed) {
    ASSERT_EQ(dlg.m_PID.impactTypes.size(), 3u);
    // The added type moves from index 3 to 2, which shows that the focused type went and not the
    // last one.
    EXPECT_EQ(dlg.m_PID.impactTypes[2].name, "New Type");
    EXPECT_EQ(dlg.ImpactGrid().RowCount(), 4);
    EXPECT_TRUE(plan.Prompt().Shown().empty());
  } else {
    EXPECT_EQ(dlg.m_PID.impactTypes[2].name, third);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Cost and Schedule are predefined types and cannot be deleted."});
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, DeleteImpactTypeTest,
                         ::testing::Values(DeleteTypeCase{-1, false}, DeleteTypeCase{1, false},
                                           DeleteTypeCase{2, false}, DeleteTypeCase{3, true}));

TEST_F(RiskScoresDlgTest, TheDefaultMatrixPassesTheCheck) {
  // An unchanged scheme has to close without a single question.
  EXPECT_TRUE(dlg.OnOK(plan.Prompt()));
  EXPECT_TRUE(plan.Prompt().Shown().empty());
}

TEST_F(RiskScoresDlgTest, AZeroInARowIsAskedAtAndNoStopsTheDialog) {
  GridCellModel& grid = dlg.ScoreGrid();
  // Probability level 1 reads 1, 0, 3 at the start of its row.
  const int row = ScoreRow(1);
  ASSERT_TRUE(grid.CommitText(row, 1, "1"));
  ASSERT_TRUE(grid.CommitText(row, 2, "0"));
  ASSERT_TRUE(grid.CommitText(row, 3, "3"));
  // Scripted before OnOK, which asks while it runs. The No ends the check, so exactly one question
  // is recorded and the focus is left on the zero in column 2 for correction.
  plan.Prompt().Script(PromptResult::No);
  EXPECT_FALSE(dlg.OnOK(plan.Prompt()));
  ASSERT_EQ(plan.Prompt().Shown().size(), 1u);
  EXPECT_EQ(plan.Prompt().Shown()[0].text, LoadResString(kStrScoresNotIncreasing));
  EXPECT_EQ(plan.Prompt().Shown()[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(grid.FocusCell(), (GridCellPos{row, 2}));
}

TEST_F(RiskScoresDlgTest, YesToEveryQuestionClosesWithTheScoreMethod) {
  GridCellModel& grid = dlg.ScoreGrid();
  // One row that falls, and one cell higher than the one above it.
  ASSERT_TRUE(grid.CommitText(ScoreRow(5), 2, "1"));
  // Level 1 is the bottom row, so 99 there exceeds the score of level 2 above it in the same
  // column. This gives the check between rows something to ask about, besides the check along a
  // row.
  ASSERT_TRUE(grid.CommitText(ScoreRow(1), 5, "99"));
  dlg.m_nScoreMethod = 2;
  EXPECT_TRUE(dlg.OnOK(plan.Prompt()));
  // A lower bound, since one changed cell can break the order with more than one neighbour.
  EXPECT_GE(plan.Prompt().Shown().size(), 2u);
  // The method was set only on the dialog's own field, and closing with OK copies it into the
  // scheme.
  EXPECT_EQ(dlg.m_PID.GetScoreMethod(), 2);
}

TEST_F(RiskScoresDlgTest, SaveThenLoadGivesAnEqualScheme) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "scores.rrsx";
  dlg.ProbabilityGrid().CommitText(3, 1, "27");
  dlg.ScoreGrid().CommitText(ScoreRow(4), 4, "33");
  dlg.AddImpactType();
  dlg.SetScoreMethod(1);
  ASSERT_TRUE(dlg.SaveScheme(file, plan.Prompt()));
  // Validates the saved file against the register's schema with xmllint, whose exit code 0 means
  // valid. The start is asserted separately, so a machine without the program is told apart from a
  // file that fails.
  const OutsideProgramResult check = RunOutsideProgram(
      "xmllint", {"--noout", "--schema", (BuildProgramFolder() / std::string(kRiskRegisterSchemaFile)).string(),
                  file.string()},
      std::chrono::seconds{30});
  ASSERT_TRUE(check.started) << check.error;
  EXPECT_EQ(check.exitCode, 0);

  // A second dialog has its own working scheme, so the edited values can only reach it through the
  // file.
  CRiskScoresDlg other(&plan.Doc());
  other.FillAll();
  ASSERT_TRUE(other.LoadScheme(file, plan.Prompt()));
  EXPECT_EQ(other.m_PID.probability.GetThresholdValue(3), 27.0);
  EXPECT_EQ(other.m_PID.GetMatrixScore(4, 4), 33);
  EXPECT_EQ(other.m_PID.impactTypes.size(), 4u);
  EXPECT_EQ(other.m_nScoreMethod, 1);
  EXPECT_EQ(other.ProbabilityGrid().GetItemText(3, 1), ">27%");
  EXPECT_EQ(other.ImpactGrid().RowCount(), 5);
}

TEST_F(RiskScoresDlgTest, AFileThatIsNoSchemeLeavesTheSchemeAsItWas) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "other.rrsx";
  // Well-formed XML with a register element but no scheme, so the failure comes from the content
  // and not from parsing.
  std::ofstream(file) << "<?xml version=\"1.0\"?><Root><RiskRegister/></Root>";
  dlg.ScoreGrid().CommitText(ScoreRow(2), 2, "7");
  EXPECT_FALSE(dlg.LoadScheme(file, plan.Prompt()));
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Error, the data was not loaded."});
  // The earlier edit has to survive in both the scheme and the grid, so a failed load may not
  // leave either half replaced.
  EXPECT_EQ(dlg.m_PID.GetMatrixScore(2, 2), 7);
  EXPECT_EQ(dlg.ScoreGrid().GetItemText(ScoreRow(2), 2), "7");
}

TEST_F(RiskScoresDlgTest, AnUnwritableFileIsReported) {
  TempDir dir;
  // The parent folder does not exist, so the file cannot be created.
  EXPECT_FALSE(dlg.SaveScheme(dir.path() / "no folder" / "x.rrsx", plan.Prompt()));
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Error, file was not written"});
}

TEST_F(RiskScoresDlgTest, PrintWritesTheSchemeAndItsPage) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "run");
  // Sets exactly mode 0700, the access the XDG convention requires of a runtime folder.
  std::filesystem::permissions(dir.path() / "run", std::filesystem::perms::owner_all);
  // Has to stay in scope until printing is done, because the report files are looked for under
  // this folder.
  ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", (dir.path() / "run").c_str());
  ApplicationContext& context = plan.Context();
  context.m_strProgramFolder = BuildProgramFolder();
  auto shell = std::make_shared<RecordingShell>();
  context.SetShell(shell);
  ASSERT_TRUE(dlg.PrintScheme(context, plan.Prompt()));
  const std::filesystem::path reports = dir.path() / "run";
  std::filesystem::path xml, html;
  // Searches the subfolders too, so the test does not depend on where below the runtime folder the
  // two files are put.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(reports)) {
    if (entry.path().filename() == "RiskScores.xml") xml = entry.path();
    if (entry.path().filename() == "RiskScores.html") html = entry.path();
  }
  ASSERT_FALSE(xml.empty());
  ASSERT_FALSE(html.empty());
  std::string text, error;
  ASSERT_TRUE(ReadWholeFile(html, text, error)) << error;
  EXPECT_NE(text.find("Risk Scoring"), std::string::npos);
}

}  // namespace
}  // namespace quel
