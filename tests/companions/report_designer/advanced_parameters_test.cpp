// The custom layout's parameter rows: filled from and read into a
// `Parameters` element, the Enter moves, deletions and the names a style
// sheet cannot take.
#include <gtest/gtest.h>

#include "companions/common/xml_toolbox.h"
#include "companions/quelgrid/quel_grid.h"
#include "companions/report_designer/advanced_parameters.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

// ASSERT_TRUE cannot be used here because it returns without a value, so a failed load is recorded
// with EXPECT_TRUE and the document is still returned.
CXmlDocumentWrapper TwoParameters() {
  CXmlDocumentWrapper document;
  EXPECT_TRUE(LoadXMLDoc(document,
                         "<Parameters><Parameter><Name>Colour</Name><Value>red</Value></Parameter>"
                         "<Parameter><Name>Size</Name><Value>9</Value></Parameter></Parameters>",
                         ""));
  return document;
}

class AdvancedParametersTest : public ::testing::Test {
 protected:
  void SetUp() override { SetUpParameterGrid(grid_); }
  RecordingGridHost host_;
  // Declared after host_ because members are built in declaration order and the grid is
  // constructed from the host.
  QuelGrid grid_{host_};
};

TEST_F(AdvancedParametersTest, StoredParametersFillRowsAboveTheEntryRow) {
  EXPECT_EQ(grid_.Text(-1, 0), "Parameter Name");
  EXPECT_EQ(grid_.Text(-1, 1), "Parameter Value");
  const CXmlDocumentWrapper parameters = TwoParameters();
  GridFromParameters(grid_, &parameters);
  // Two stored parameters and the empty entry row make three. The check is an ASSERT because the
  // next lines read rows 1 and 2.
  ASSERT_EQ(grid_.Rows(), 3);
  EXPECT_EQ(grid_.Text(1, 0), "Size");
  EXPECT_EQ(grid_.Text(2, 0), "");
  // The round trip must give the same XML, which also shows that the empty entry row adds no
  // Parameter element.
  EXPECT_EQ(ParametersFromGrid(grid_).GetRoot().GetXml(), parameters.GetRoot().GetXml());
}

TEST_F(AdvancedParametersTest, EnterMovesThroughTheCellsAndOpensANewEntryRow) {
  grid_.SetCurrentCell(0, 0);
  grid_.SetText(0, 0, "Colour");
  AdvanceParameterEntry(grid_);
  EXPECT_EQ(grid_.CurrentCol(), 1) << "from the name to the value";
  grid_.SetText(0, 1, "red");
  AdvanceParameterEntry(grid_);
  EXPECT_EQ(grid_.Rows(), 2);
  EXPECT_EQ(grid_.CurrentRow(), 1);
  EXPECT_EQ(grid_.CurrentCol(), 0);
  // Row 1 is still empty here, so Enter in its value column cannot finish the row and goes back to
  // column 0.
  grid_.SetCurrentCell(1, 1);
  AdvanceParameterEntry(grid_);
  EXPECT_EQ(grid_.CurrentCol(), 0) << "a value without a name goes back to the name";
  // Row 0 is complete and row 1 already waits below it, so the count must stay at two; a second
  // empty row would be the error caught here.
  grid_.SetCurrentCell(0, 1);
  AdvanceParameterEntry(grid_);
  EXPECT_EQ(grid_.Rows(), 2) << "a filled row above the entry row only moves on";
  EXPECT_EQ(grid_.CurrentRow(), 1);
}

TEST_F(AdvancedParametersTest, OnlyRowsWithBothTextsAreKept) {
  const CXmlDocumentWrapper parameters = TwoParameters();
  GridFromParameters(grid_, &parameters);
  // The row for Size keeps its name but loses its value, and half a pair is left out of the XML
  // while the row itself stays in the grid.
  grid_.SetText(1, 1, "");
  EXPECT_EQ(ParametersFromGrid(grid_).GetRoot().GetXml(),
            "<Parameters><Parameter><Name>Colour</Name><Value>red</Value></Parameter></Parameters>");
  // Row 2 is the entry row. Deleting there must change nothing, while deleting row 0 below takes
  // the count from three to two.
  grid_.SetCurrentCell(2, 0);
  DeleteSelectedParameter(grid_);
  EXPECT_EQ(grid_.Rows(), 3) << "the entry row stays";
  grid_.SetCurrentCell(0, 0);
  DeleteSelectedParameter(grid_);
  EXPECT_EQ(grid_.Rows(), 2);
  DeleteAllParameters(grid_);
  EXPECT_EQ(grid_.Rows(), 1);
  EXPECT_EQ(ParametersFromGrid(grid_).GetRoot().GetXml(), "<Parameters/>");
}

TEST_F(AdvancedParametersTest, NamesASheetCannotTakeAreRefused) {
  struct Case {
    const char* name;
    bool refused;
  };
  // The reserved names are matched by case, as LOGO_DIR is refused and logo_dir is not. A space
  // inside a name is no reason for refusal by itself, as "My Colour" shows.
  const Case cases[] = {{"My Colour", false}, {"_x.y-z", false}, {"1st", true},   {"a:b", true},
                        {"LOGO_DIR", true},   {"m_ Filters", true}, {"logo_dir", false}};
  for (const Case& c : cases) {
    // Clearing leaves one empty row, so row 0 can be written again and the name of the case before
    // cannot affect the result.
    DeleteAllParameters(grid_);
    grid_.SetText(0, 0, c.name);
    grid_.SetText(0, 1, "v");
    EXPECT_EQ(!ParameterNamesProblem(grid_).empty(), c.refused) << c.name;
  }
  DeleteAllParameters(grid_);
  // The same name was refused above with the value "v". Without a value the row never reaches the
  // Parameters element, so there is nothing to complain about.
  grid_.SetText(0, 0, "1st");
  EXPECT_EQ(ParameterNamesProblem(grid_), "") << "a name without a value is dropped anyway";
}

}  // namespace
}  // namespace quel
