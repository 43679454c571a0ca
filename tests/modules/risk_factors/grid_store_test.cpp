// The risk factor editor's grid (the grid control's engine) checked and
// turned into the plan's data: ordered ranges, a probability in 0-100 and a
// number in every value cell; a failure names the cell, opens it for
// editing and stores nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companions/quelgrid/quel_grid.h"
#include "modules/risk_factors/quel_grid_cells.h"
#include "modules/risk_factors/risk_factors_xml.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel::riskfactors {
namespace {

// Columns 0 to 8 in the order in which the tests list a row's cells. The expected messages use the
// same words for a column.
constexpr const char* kHeadings[] = {"Description", "Minimum", "Most Likely", "Maximum", "Cost Minimum",
                                     "Cost Most Likely", "Cost Maximum", "Probability", "Correlated To"};

// Puts a real grid over a recording host and reads it through the cell adapter that the validation
// takes. A test fills rows as text, just as a user would type them.
class GridStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid_.SetCols(9);
    grid_.SetFixedRows(1);
    grid_.SetRows(6);
    // The headings go to row -1, while the tests fill data from row 1, which is also the number
    // the messages quote.
    for (std::int16_t col = 0; col < 9; ++col) grid_.SetText(-1, col, kHeadings[col]);
  }
  // Writes only as many cells as it is given. The tests pass all nine, so a row used again keeps
  // nothing of its former text.
  void Row(std::int16_t row, const std::vector<std::string>& cells) {
    for (std::size_t col = 0; col < cells.size(); ++col) grid_.SetText(row, static_cast<std::int16_t>(col), cells[col]);
  }

  // The order of these three members matters: the grid is built on the host and the cells on the
  // grid.
  RecordingGridHost host_;
  QuelGrid grid_{host_};
  QuelGridCells cells_{grid_};
};

// Row 3 stays empty, so reading stops there and the complete row 4 is not stored.
TEST_F(GridStoreTest, StoresRowsUpToTheFirstWithoutADescription) {
  Row(1, {"Ground", "90", "90", "90", "95", "100", "125", "100%", "0"});
  // A percent sign is accepted with or without a number next to it lacking one: 95% is stored as
  // 95.
  Row(2, {"Design", "95%", "105", "120", "100", "100", "100", "50", ""});
  Row(4, {"After the gap", "1", "2", "3", "4", "5", "6", "7", "0"});
  const GridStoreResult result = ValidateRiskFactorGrid(cells_);
  ASSERT_TRUE(result.valid) << result.message;
  // The result is read back with the module's own reader, so the test checks values and not the
  // layout of the XML.
  const RiskFactorList stored = ReadRiskFactorList(result.xml);
  ASSERT_EQ(stored.factors.size(), 2u) << result.xml;
  EXPECT_EQ(stored.factors[0].strDescription, "Ground");
  EXPECT_EQ(stored.factors[0].dblProb, 100);
  EXPECT_EQ(stored.factors[1].dblMin, 95);
  EXPECT_EQ(stored.factors[1].m_nCorrelatedTo, 0) << "an empty correlation is none";
  EXPECT_EQ(stored.factors[1].dblDurSens, 100) << "the grid holds no sensitivities";
  EXPECT_EQ(result.xml.find("ID="), std::string::npos);
}

TEST_F(GridStoreTest, AFailedCheckNamesTheCellAndOpensIt) {
  struct Case {
    std::vector<std::string> row;
    std::int16_t col;
    const char* message;
  };
  // Each row breaks a single rule. When two values are out of order, the cell named is the one
  // that should be larger: a most likely 89 below a minimum of 90 opens column 2. Equal neighbours
  // pass, as the many pairs of 90 and 100 show. Cells that hold no number are refused whether
  // empty or text.
  const std::vector<Case> cases = {
      {{"A", "90", "89", "100", "100", "100", "100", "50", "0"}, 2,
       "The Most Likely Risk Percentage cannot be less than the Minimum Risk Percentage in Row: 1"},
      {{"A", "90", "90", "100", "100", "100", "99", "50", "0"}, 6,
       "The Cost Maximum Risk Percentage cannot be less than the Cost Most Likely Risk Percentage in Row: 1"},
      {{"A", "90", "90", "100", "100", "100", "100", "101", "0"}, 7, "The Risk Probability must be between 0-100"},
      {{"A", "90", "90", "100", "100", "100", "100", "-1", "0"}, 7, "The Risk Probability must be between 0-100"},
      {{"A", "", "90", "100", "100", "100", "100", "50", "0"}, 1, "The Minimum in Row: 1 must be a number"},
      {{"A", "90", "ninety", "100", "100", "100", "100", "50", "0"}, 2, "The Most Likely in Row: 1 must be a number"},
  };
  for (const Case& c : cases) {
    Row(1, c.row);
    // Clears the selection left by the case before, so the selected row checked below comes from
    // this validation.
    grid_.DeselectAll();
    const GridStoreResult result = ValidateRiskFactorGrid(cells_);
    EXPECT_FALSE(result.valid);
    EXPECT_EQ(result.message, c.message);
    EXPECT_TRUE(result.xml.empty()) << "nothing to store";
    EXPECT_EQ(grid_.CurrentRow(), 1) << c.message;
    EXPECT_EQ(grid_.CurrentCol(), c.col) << c.message;
    EXPECT_EQ(grid_.CellMode(1, c.col), 3) << "a text box";
    EXPECT_EQ(grid_.SelectedRows(), (std::vector<std::int16_t>{1}));
  }
}

TEST_F(GridStoreTest, TheSecondRowIsCheckedOnItsOwn) {
  Row(1, {"A", "120", "130", "140", "100", "100", "100", "50", "0"});
  // All three durations here lie below the 120 that row 1 has as its minimum, and the row must
  // still pass.
  Row(2, {"B", "90", "95", "100", "100", "100", "100", "50", "1"});
  const GridStoreResult result = ValidateRiskFactorGrid(cells_);
  EXPECT_TRUE(result.valid) << "a row's minimum is not compared with the row above: " << result.message;
  Row(2, {"B", "90", "95", "100", "100", "100", "100", "50", "1"});
  // Rows 1 and 2 are in order, so the message can come only from a check that goes on to row 3,
  // where 80 is below 90.
  Row(3, {"C", "90", "80", "100", "100", "100", "100", "50", "1"});
  EXPECT_EQ(ValidateRiskFactorGrid(cells_).message,
            "The Most Likely Risk Percentage cannot be less than the Minimum Risk Percentage in Row: 3");
}

}  // namespace
}  // namespace quel::riskfactors
