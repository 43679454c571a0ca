// The risk matrix: its layout from the scheme, the risks placed by their
// assessment and shown as IDs, counts or marks, and its printed report.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "register/matrix/risk_matrix_dlg.h"
#include "tests/register/commands/register_command_fixture.h"
#include "tests/reports/summary/html_report_reader.h"
#include "tests/support/recording_shell.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// A register in a program folder that holds the schema and, unless told
// otherwise, the matrix style sheet; reports go to a private folder.
class RiskMatrixTest : public RegisterCommandTest {
 protected:
  // The schema and the style sheet are copied out of the source tree, so a test may delete its
  // copy and leave the resources alone.
  RiskMatrixTest() {
    plan_.Context().m_strProgramFolder = program_.path();
    plan_.Context().SetShell(shell_);
    for (const char* file : {"RiskRegister/RiskRegister.xsd", "Others/RiskMatrix.xsl"}) {
      std::filesystem::create_directories((program_.path() / file).parent_path());
      std::filesystem::copy_file(SourceTreePath(std::string("resources/") + file), program_.path() / file);
    }
    dlg_ = OpenCommandRegister();
    matrix_ = std::make_unique<CRiskRegisterQualPIDDlg>(*dlg_);
  }
  // A risk assessed at the probability level and impact position, both
  // before and after mitigation unless the post values are given.
  CQualitativeRisk& Place(const char* id, int probability, int impact, int postProbability = -1,
                          int postImpact = -1) {
    CQualitativeRisk& risk = dlg_->AddRisk(id);
    risk.Status = kRiskOpen;
    risk.PreMitigation.ProbabilityLevel = probability;
    risk.PreMitigation.ImpactGridPos = impact;
    // A negative default stands for "same as before mitigation", so 0 stays free as a real value:
    // Place("NOLEVEL", 0, 3) gives level 0 on both sides.
    risk.PostMitigation.ProbabilityLevel = postProbability < 0 ? probability : postProbability;
    risk.PostMitigation.ImpactGridPos = postImpact < 0 ? impact : postImpact;
    return risk;
  }
  // The matrix cell of a probability level and impact level.
  std::string CellText(int probability, int impact) {
    // The highest level is on top. With 5 levels and the first level row at 2, level 5 lands in
    // row 5 - 5 + 2 = 2 and level 1 in row 6. The count is read at each call, so the row stays
    // right after the scheme shrinks.
    const int row = dlg_->m_PID.probabilityLevels.GetCount() - probability + CGridRiskPID::kFirstLevelRow;
    return matrix_->Grid().Cells().GetItemText(row, impact);
  }
  // Gives an empty path unless exactly one file was opened, so a report shown twice fails the name
  // check just like a report not shown.
  std::filesystem::path ShownReport() const {
    return shell_->opened.size() == 1 ? shell_->opened[0].target : std::filesystem::path();
  }

  TempDir program_;
  TempDir runtime_;
  ScopedEnvironmentVariable runtimeVariable_{"XDG_RUNTIME_DIR", runtime_.path().c_str()};
  std::shared_ptr<RecordingShell> shell_ = std::make_shared<RecordingShell>();
  std::unique_ptr<CRiskRegisterDlg> dlg_;
  // Declared after dlg_ and so destroyed before it, since the matrix is built on that register and
  // reads its risks and scheme.
  std::unique_ptr<CRiskRegisterQualPIDDlg> matrix_;
};

TEST_F(RiskMatrixTest, TheDefaultSchemeGivesHeadingsLevelsAndScoreColours) {
  matrix_->Refresh();
  const GridCellModel& cells = matrix_->Grid().Cells();
  const CRiskPID& scheme = dlg_->m_PID;
  // Seven rows are two heading rows and five probability levels; six columns are the name column
  // and five impact levels.
  ASSERT_EQ(cells.RowCount(), 7);
  ASSERT_EQ(cells.ColumnCount(), 6);
  EXPECT_EQ(cells.FixedRowCount(), 2);
  EXPECT_EQ(cells.GetItemText(0, 1), "Impacts");
  ASSERT_EQ(cells.MergedCells().size(), 2u);
  EXPECT_EQ(cells.MergedCells()[0].last, 5);
  EXPECT_EQ(cells.MergedCells()[1].rows, 2);
  EXPECT_EQ(cells.GetItemText(2, 0), "Very High %");
  EXPECT_EQ(cells.GetItemData(2, 0), 5);
  EXPECT_EQ(cells.GetItemData(6, 0), 1);
  for (int j = 1; j <= 5; ++j) {
    EXPECT_EQ(cells.GetItemText(1, j), scheme.impactLevels.fullNames[j]);
    EXPECT_EQ(cells.GetItemData(1, j), j);
  }
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j) {
      const GridCell* cell = cells.Cell(7 - i, j);
      ASSERT_TRUE(cell != nullptr && cell->background.has_value()) << i << "," << j;
      EXPECT_EQ(*cell->background, scheme.GetToleranceColour(scheme.GetMatrixScore(i, j))) << i << "," << j;
    }
}

TEST_F(RiskMatrixTest, ASmallerSchemeShrinksTheMatrixAndClearsTheOldCells) {
  Place("R1", 5, 5);
  matrix_->Refresh();
  EXPECT_EQ(CellText(5, 5), "R1");
  // R1 stays assessed at 5, 5, which the 3 by 4 scheme no longer has, so it must leave the matrix.
  // The sizes become 3 + 2 rows and 4 + 1 columns.
  dlg_->m_PID.probabilityLevels.SetCount(3);
  dlg_->m_PID.impactLevels.SetCount(4);
  matrix_->Refresh();
  EXPECT_EQ(matrix_->Grid().Cells().RowCount(), 5);
  EXPECT_EQ(matrix_->Grid().Cells().ColumnCount(), 5);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(CellText(i, j), "") << i << "," << j;
}

struct DisplayCase {
  const char* name;
  int mode;
  const char* together;
  const char* alone;
};

class RiskMatrixDisplayTest : public RiskMatrixTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(RiskMatrixDisplayTest, ACellShowsItsRisksInRegisterOrder) {
  Place("R1", 3, 4);
  Place("R3", 1, 2);
  Place("R2", 3, 4);
  matrix_->SetDisplayMode(GetParam().mode);
  matrix_->Refresh();
  EXPECT_EQ(CellText(3, 4), GetParam().together);
  EXPECT_EQ(CellText(1, 2), GetParam().alone);
  EXPECT_EQ(CellText(3, 5), "");
  // Placing again starts from empty cells.
  matrix_->PlaceRisks();
  EXPECT_EQ(CellText(3, 4), GetParam().together);
}

// A mark is an X with a space after it, once per risk, so even a lone risk gives "X "; the IDs
// have a separator only between them.
INSTANTIATE_TEST_SUITE_P(Modes, RiskMatrixDisplayTest,
                         ::testing::Values(DisplayCase{"RiskIds", kMatrixRiskIds, "R1, R2", "R3"},
                                           DisplayCase{"Count", kMatrixCount, "2", "1"},
                                           DisplayCase{"Marks", kMatrixMarks, "X X ", "X "}),
                         [](const ::testing::TestParamInfo<DisplayCase>& param) { return std::string(param.param.name); });

TEST_F(RiskMatrixTest, TheChosenAssessmentPlacesTheRisks) {
  Place("R1", 5, 5, 2, 1);
  matrix_->Refresh();
  EXPECT_EQ(CellText(5, 5), "R1");
  EXPECT_EQ(CellText(2, 1), "");
  matrix_->SetPreMitigated(false);
  matrix_->PlaceRisks();
  EXPECT_EQ(CellText(5, 5), "");
  EXPECT_EQ(CellText(2, 1), "R1");
}

TEST_F(RiskMatrixTest, ARiskWithoutAPlaceIsShownNowhere) {
  // Each risk fails on one half of its position: impact 0, level 0, or impact 12 where the scheme
  // ends at 5. None may be pulled to the nearest cell.
  Place("NOIMPACT", 3, 0);
  Place("NOLEVEL", 0, 3);
  Place("BEYOND", 3, 12);
  matrix_->Refresh();
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(CellText(i, j), "") << i << "," << j;
}

TEST_F(RiskMatrixTest, DeletedRisksFollowTheStatusFilter) {
  Place("R1", 2, 2);
  Place("GONE", 2, 2).Status = kRiskDeleted;
  matrix_->Refresh();
  EXPECT_EQ(CellText(2, 2), "R1");
  // The filter keeps one bit per status. Setting 32 admits deleted risks and leaves the other bits
  // alone, so R1 stays in the cell.
  dlg_->m_nStatusFilter |= 32;
  matrix_->PlaceRisks();
  EXPECT_EQ(CellText(2, 2), "R1, GONE");
}

TEST_F(RiskMatrixTest, EditingACellIsRefused) {
  Place("R1", 2, 2);
  matrix_->Refresh();
  GridCellModel& cells = matrix_->Grid().Cells();
  // Row 5, column 2 is R1's cell (5 - 2 + 2 = 5); the others are an impact heading and a
  // probability name. The commit must refuse by itself, without the caller asking IsCellEditable
  // first.
  for (const GridCellPos cell : {GridCellPos{5, 2}, GridCellPos{1, 1}, GridCellPos{3, 0}}) {
    const std::string before = cells.GetItemText(cell.row, cell.column);
    EXPECT_FALSE(cells.IsCellEditable(cell.row, cell.column));
    EXPECT_FALSE(cells.CommitText(cell.row, cell.column, "typed"));
    EXPECT_EQ(cells.GetItemText(cell.row, cell.column), before);
  }
}

TEST_F(RiskMatrixTest, PrintShowsTheSameCellsAsTheWindow) {
  for (const char* id : {"R1", "R2", "R3"}) {
    CQualitativeRisk& risk = Place(id, 1, 1);
    risk.Response = kResponseReduce;
    for (const auto& impact : dlg_->m_PID.impactTypes) {
      // Recalculating derives the impact position from these levels of the impact types, replacing
      // the 1 set by Place. After mitigation R1 and R2 come to probability 3, impact 4 and R3 to
      // 5, 1.
      risk.PreMitigation.ImpactLevels[impact.name] = 2;
      risk.PostMitigation.ImpactLevels[impact.name] = id[1] == '3' ? 1 : 4;
    }
    risk.PostMitigation.ProbabilityLevel = id[1] == '3' ? 5 : 3;
  }
  dlg_->RecalcAllScores();
  matrix_->SetPreMitigated(false);
  matrix_->SetDisplayMode(kMatrixCount);
  matrix_->Refresh();
  // Without this check two empty matrices would pass the comparison below.
  ASSERT_EQ(CellText(3, 4), "2");
  ASSERT_TRUE(matrix_->Print());
  ASSERT_EQ(ShownReport().filename(), "RiskPIDSummary.html");
  EXPECT_TRUE(std::filesystem::exists(ShownReport().parent_path() / "RiskPIDSummary.xml"));
  HtmlReportReader page(ShownReport());
  EXPECT_EQ(page.Text("//title"), "Risk Matrix");
  EXPECT_EQ(page.Text("//p[@id='Assessment']"), "Post-mitigation");
  // Cells are named by probability, then impact: Cell_3_4 has to read "2" like the window's cell.
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j)
      EXPECT_EQ(page.Text("//td[@id='Cell_" + std::to_string(i) + "_" + std::to_string(j) + "']"), CellText(i, j))
          << i << "," << j;
}

TEST_F(RiskMatrixTest, PrintWithoutTheStyleSheetSaysSoAndKeepsTheRegister) {
  std::filesystem::remove(program_.path() / "Others/RiskMatrix.xsl");
  Place("R1", 2, 2);
  matrix_->Refresh();
  // The failure shows in the result and in one message; nothing is opened and the risk keeps its
  // place.
  EXPECT_FALSE(matrix_->Print());
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Transformation failed"}));
  EXPECT_TRUE(shell_->opened.empty());
  EXPECT_EQ(CellText(2, 2), "R1");
  EXPECT_EQ(dlg_->m_listRisks.size(), 1u);
}

}  // namespace
}  // namespace quel
