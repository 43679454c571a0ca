// The Risk Scoring dialog and its two sub-dialogs offscreen: bands and
// scores typed into the grids, Delete, item counts, a colour chosen for a
// tolerance level, the OK check, the level editor and the manageability
// and proximity dialog, and Edit > Risk Scoring... of the register window.
#include "register/scoring/ui/risk_scores_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/ui/widgets/grid_widget.h"
#include "register/scoring/risk_scores_dlg.h"
#include "register/scoring/scoring_adv_dlg.h"
#include "register/scoring/ui/score_levels_dialog.h"
#include "register/scoring/ui/scoring_adv_dialog.h"
#include "register/ui/risk_register_window.h"
#include "register/window/register_menu.h"
#include "register/window/risk_register_dlg.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/platform/ui/when_modal_opens.h"
#include "tests/register/register_test_plan.h"
#include "tests/support/program_folder.h"
#include "tests/support/recording_shell.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Types into a cell through its in-place editor, ended with Return.
void TypeIntoScoringCell(GridWidget& grid, int row, int column, const QString& text) {
  // F2 opens the editor on the current cell of the view that gets the key, so focus and current
  // index are set first.
  grid.setFocus();
  grid.setCurrentIndex(grid.ItemModel().index(row, column));
  QTest::keyClick(&grid, Qt::Key_F2);
  // A closed editor can remain a child of the grid until the event loop deletes it. Taking only a
  // visible one keeps a second call from typing into the editor of the first.
  QLineEdit* editor = nullptr;
  for (QLineEdit* open : grid.findChildren<QLineEdit*>())
    if (open->isVisible()) editor = open;
  // A fatal assertion leaves only this helper, not the test that called it, so the caller's own
  // expectations still run after a failure here.
  ASSERT_NE(editor, nullptr) << row << "," << column;
  editor->setText(text);
  // Return goes to the editor, not the grid, because it is the editor that commits its text and
  // closes.
  QTest::keyClick(editor, Qt::Key_Return);
}

// The tests drive the widgets and then read engine, the object behind the dialog, to see that an
// edit arrived in the scoring data and not just on the screen.
class RiskScoresDialogTest : public ::testing::Test {
 protected:
  // TestApp() has to run before the dialog is made, because a QWidget needs a QApplication.
  // FillAll() fills the engine's grids before the dialog is built on them.
  RiskScoresDialogTest() : engine(&plan.Doc()) {
    TestApp();
    plan.Context().SetPrompt(prompt);
    engine.FillAll();
    dialog = std::make_unique<CRiskScoresDialog>(engine, plan.Doc());
    dialog->show();
  }
  // Finds the score grid row of a probability level, below two heading rows and with the highest
  // level first. With five levels, level 5 is in row 5 - 5 + 2 = 2 and level 1 in row 6. The count
  // is read at each call, so the result follows a changed scale.
  int ScoreRowOf(int level) const { return engine.m_PID.probabilityLevels.GetCount() - level + 2; }

  // The order of the members matters: dialog refers to engine, and engine to the plan's document,
  // so dialog comes last and is destroyed first.
  RegisterTestPlan plan;
  std::shared_ptr<ScriptedChoicePrompt> prompt = std::make_shared<ScriptedChoicePrompt>();
  CRiskScoresDlg engine;
  std::unique_ptr<CRiskScoresDialog> dialog;
};

TEST_F(RiskScoresDialogTest, ATypedBandAndScoreShowTheirStoredForms) {
  // A bare number is enough: the cell adds the comparison sign and the percent sign itself.
  TypeIntoScoringCell(dialog->ProbabilityView(), 3, 1, "25");
  EXPECT_EQ(dialog->ProbabilityView().ItemModel().index(3, 1).data().toString(), ">25%");
  // Scores are whole numbers and the fraction is cut off, not rounded: 12.7 is stored as 12, where
  // rounding would give 13.
  TypeIntoScoringCell(dialog->ScoreView(), ScoreRowOf(2), 3, "12.7");
  EXPECT_EQ(engine.m_PID.GetMatrixScore(2, 3), 12);
  EXPECT_EQ(dialog->ScoreView().ItemModel().index(ScoreRowOf(2), 3).data().toString(), "12");
  // Delete sets a score to 0.
  dialog->ScoreView().setCurrentIndex(dialog->ScoreView().ItemModel().index(ScoreRowOf(4), 2));
  // Level 4 of five is in row 3 of the score grid, and column 2 is impact level 2, so the key
  // clears GetMatrixScore(4, 2).
  QTest::keyClick(&dialog->ScoreView(), Qt::Key_Delete);
  EXPECT_EQ(engine.m_PID.GetMatrixScore(4, 2), 0);
}

// The score grid's headings: "Impacts" over the impact levels and one
// corner cell over both heading rows, also after the impact scale changed.
TEST_F(RiskScoresDialogTest, TheScoreGridsHeadingCellsAreMerged) {
  // Two sizes are tried in one dialog, so the second pass also shows that the merges of the first
  // were replaced and not left behind.
  for (const int items : {3, 6}) {
    SCOPED_TRACE(items);
    // The list begins at two items, so its index is the item count less 2: three items are index 1
    // and six are index 4.
    dialog->Items(ScoringScale::impact)->setCurrentIndex(items - 2);
    GridWidget& scores = dialog->ScoreView();
    EXPECT_EQ(scores.rowSpan(0, 0), 2);
    EXPECT_EQ(scores.columnSpan(0, 0), 1);
    EXPECT_EQ(scores.columnSpan(0, 1), items);
    EXPECT_EQ(scores.ItemModel().index(0, 1).data().toString(), "Impacts");
    // Row 2 is the first row of scores. A span of 1 there shows that the merging stops at the
    // headings.
    EXPECT_EQ(scores.rowSpan(2, 1), 1);
  }
}

// Changing one scale must resize its own grid and the score grid, which has a row for each
// probability level and a column for each impact level.
TEST_F(RiskScoresDialogTest, TheItemListsChangeTheGridsShown) {
  EXPECT_EQ(dialog->Items(ScoringScale::probability)->currentText(), "5");
  // Index 1 is three levels: one heading row and three make 4 in the probability grid, two heading
  // rows and three make 5 in the score grid.
  dialog->Items(ScoringScale::probability)->setCurrentIndex(1);
  EXPECT_EQ(dialog->ProbabilityView().ItemModel().rowCount(), 4);
  EXPECT_EQ(dialog->ScoreView().ItemModel().rowCount(), 5);
  // Index 5 is seven impact levels, so the score grid gets a column of level names and seven more,
  // 8 in all.
  dialog->Items(ScoringScale::impact)->setCurrentIndex(5);
  EXPECT_EQ(dialog->ImpactView().ItemModel().columnCount(), 10);
  EXPECT_EQ(dialog->ScoreView().ItemModel().columnCount(), 8);
}

TEST_F(RiskScoresDialogTest, AChosenToleranceColourRecoloursTheScores) {
  // The chooser stands in for the colour dialog, which would be modal and wait for a user. It
  // returns the same colour whatever it is given.
  dialog->ToleranceView().SetColourChooser([](ColourRef, QWidget*) { return std::optional<ColourRef>(MakeRgb(9, 9, 9)); });
  // The top tolerance level's colour cell.
  dialog->ToleranceView().setFocus();
  dialog->ToleranceView().setCurrentIndex(dialog->ToleranceView().ItemModel().index(1, 1));
  QTest::keyClick(&dialog->ToleranceView(), Qt::Key_F2);
  // Row 1 shows the highest tolerance level, which is index 3 of the colours.
  EXPECT_EQ(engine.m_PID.toleranceLevels.colours[3], MakeRgb(9, 9, 9));
  // The highest score lies in the top band.
  const GridCell* top = engine.ScoreGrid().Cell(2, engine.ScoreGrid().ColumnCount() - 1);
  // Row 2 is the highest probability and the last column the highest impact. The cell must already
  // carry the new colour, with no other step between the choice and the repaint.
  EXPECT_EQ(top->background, MakeRgb(9, 9, 9));
}

// The first accept() is answered with No and must leave the dialog open with the cell in question
// current, so that the user can correct it. The second is answered with Yes and closes it with the
// same score.
TEST_F(RiskScoresDialogTest, NoToTheMatrixQuestionKeepsTheDialogOpenOnTheCell) {
  // With five levels, level 1 is in row 6, the last row of scores. A 0 there is what makes
  // accept() ask.
  TypeIntoScoringCell(dialog->ScoreView(), ScoreRowOf(1), 2, "0");
  // The answer is scripted before accept(), because the question is asked and answered inside that
  // call.
  prompt->Script(PromptResult::No);
  dialog->accept();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->ScoreView().currentIndex().row(), ScoreRowOf(1));
  EXPECT_EQ(dialog->ScoreView().currentIndex().column(), 2);
  prompt->Script(PromptResult::Yes);
  dialog->accept();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// The number passed to Method() is also the number the engine stores, shown here for 0 as the
// initial choice and 2 after the click.
TEST_F(RiskScoresDialogTest, TheScoreMethodFollowsTheRadioButtons) {
  EXPECT_TRUE(dialog->Method(0)->isChecked());
  dialog->Method(2)->click();
  EXPECT_EQ(engine.m_PID.GetScoreMethod(), 2);
}

TEST_F(RiskScoresDialogTest, PrintShowsTheSchemesPage) {
  TempDir dir;
  // The runtime directory must exist and belong to its owner alone, as the XDG rules ask, so the
  // permissions are set before the variable points to it.
  std::filesystem::create_directories(dir.path() / "run");
  std::filesystem::permissions(dir.path() / "run", std::filesystem::perms::owner_all);
  ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", (dir.path() / "run").c_str());
  plan.Context().m_strProgramFolder = BuildProgramFolder();
  // This shell records what would be started, so no browser runs. It is set before the click,
  // which is when the page is sent.
  auto shell = std::make_shared<RecordingShell>();
  plan.Context().SetShell(shell);
  ASSERT_TRUE(dialog->Button("Print")->isEnabled());
  QTest::mouseClick(dialog->Button("Print"), Qt::LeftButton);
  // The page goes to the report browser beside the program.
  ASSERT_EQ(shell->started.size(), 1u);
  EXPECT_EQ(shell->started[0].target.filename(), "ReportBrowser");
  // Only the file name and the fields after it are matched, because the folder in front depends on
  // the temporary directory.
  EXPECT_NE(shell->started[0].argument.find("RiskScores.html;true;false;;"), std::string::npos)
      << shell->started[0].argument;
}

// Both passes type the same name into the same cell and differ only in how the editor closes, so
// the different results can only come from reject() and accept().
TEST_F(RiskScoresDialogTest, TheLevelEditorRenamesOnOkAndChangesNothingOnCancel) {
  // The handler is set up before the click, because the click opens a modal dialog and returns
  // only once that dialog has closed.
  WhenModalOpens<CRiskScoreLevelsDialog>([](CRiskScoreLevelsDialog& levels) {
    TypeIntoScoringCell(levels.Grid(), 1, 1, "Certain");
    levels.reject();
  });
  dialog->LevelsButton(ScoringScale::probability)->click();
  // Row 1 is the highest level, index 5 of the names. After the cancel it still has its old name.
  EXPECT_EQ(engine.m_PID.probabilityLevels.fullNames[5], "Very High");

  WhenModalOpens<CRiskScoreLevelsDialog>([](CRiskScoreLevelsDialog& levels) {
    TypeIntoScoringCell(levels.Grid(), 1, 1, "Certain");
    levels.accept();
  });
  dialog->LevelsButton(ScoringScale::probability)->click();
  EXPECT_EQ(engine.m_PID.probabilityLevels.fullNames[5], "Certain");
  // The new name has to reach the probability grid as well, which shows the level names in column
  // 0.
  EXPECT_EQ(dialog->ProbabilityView().ItemModel().index(1, 0).data().toString(), "Certain");
}

// The sub-dialog is changed and accepted inside the handler. By the time click() returns, the
// engine must hold both changes.
TEST_F(RiskScoresDialogTest, ManageabilityAndProximityTakesItsScaleOnOk) {
  WhenModalOpens<CRR2ScoringAdvDialog>([](CRR2ScoringAdvDialog& advanced) {
    const auto& manageability = advanced.Controls(AdvancedScale::manageability);
    EXPECT_EQ(manageability.items->currentText(), "4");
    EXPECT_EQ(manageability.grid->ItemModel().rowCount(), 5);
    manageability.use->click();
    // Index 0 is two items, which the scale counts as one level above level 0, hence the count of
    // 1 below.
    advanced.Controls(AdvancedScale::proximity).items->setCurrentIndex(0);
    advanced.accept();
  });
  dialog->Button("ManageabilityAndProximity")->click();
  EXPECT_TRUE(engine.m_PID.manageability.useImpact);
  EXPECT_EQ(engine.m_PID.proximityLevels.GetCount(), 1);
}

// The fixture is not used here, because the dialog has to be opened by the register's own command,
// with the result going back to the register and its risks.
TEST(RiskScoringCommandUiTest, EditRiskScoringOpensTheDialogAndTakesARename) {
  TestApp();
  RegisterTestPlan plan;
  auto prompt = std::make_shared<ScriptedChoicePrompt>();
  plan.Context().SetPrompt(prompt);
  // A 0 keeps the load-options dialog from opening at the start, where it would wait for an answer
  // nobody gives.
  plan.Context().GetProfile()->WriteProfileInt("RiskRegister", "ShowLoadOptionsDlg", 0);
  CRiskRegisterDlg reg(&plan.Doc(), false);
  CRiskRegisterWindow window(reg, plan.Context().GetProfile());
  window.show();
  ASSERT_TRUE(window.Start());
  // Impact levels are stored under the name of the impact type. This one is entered under the old
  // name, so the rename has to carry it over to the new one.
  reg.AddRisk("R1").PreMitigation.ImpactLevels["Performance"] = 3;
  WhenModalOpens<CRiskScoresDialog>([](CRiskScoresDialog& scoring) {
    // Row 0 is the heading, so row 3 is the third impact type, impactTypes[2].
    TypeIntoScoringCell(scoring.ImpactView(), 3, 1, "Quality");
    scoring.accept();
  });
  EXPECT_TRUE(reg.OnCommand(register_cmd::kRiskScoring));
  EXPECT_EQ(reg.m_PID.impactTypes[2].name, "Quality");
  // Had only the type been renamed, the level 3 would still be stored under "Performance" and this
  // lookup would miss it.
  EXPECT_EQ(reg.m_listRisks.front()->PreMitigation.GetImpactLevel("Quality"), 3);
  EXPECT_TRUE(reg.IsModified());
}

}  // namespace
}  // namespace quel
