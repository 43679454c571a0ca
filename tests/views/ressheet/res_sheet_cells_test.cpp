// The resource sheet's cell rules on a real plan: the fixed columns' fields,
// the lines' values from a resource's series and the values' texts.
#include "views/ressheet/res_sheet_cells.h"

#include <gtest/gtest.h>

#include <string>

#include "model/records/resource_record.h"
#include "tests/document/files/plan_components_fixture.h"
#include "views/resgraph/res_graph_series.h"
#include "views/ressheet/res_sheet_settings.h"

namespace quel {
namespace {

// Adds two single resources and a crew made of both to the fixture's plan, so each fixed column
// has a resource with something to show.
class ResSheetCellsTest : public PlanComponentsTest {
 protected:
  ResSheetCellsTest() {
    EXPECT_TRUE(document->AddResource("R2", "Welder", kLoadingNormal, 10.0, document->GetStandardCalendar(), false,
                                       true, false));
    EXPECT_TRUE(document->AddResource("R3", "Fitter", kLoadingBack, 20.0, document->GetStandardCalendar(), false,
                                       true, false));
    EXPECT_TRUE(document->AddResource("CREW", "Crew", kLoadingNormal, 0.0, document->GetStandardCalendar(), false,
                                       true, false));
    // The indices are looked up by ID once all three resources are in, so none is held across an
    // insertion.
    r2 = document->FindResourceById("R2");
    r3 = document->FindResourceById("R3");
    crew = document->FindResourceById("CREW");
    CResource& team = *document->GetResource(crew);
    // A crew member is named by its resource index, so r2 and r3 must be known by now. The 1.5 and
    // 2.0 come back in the column's text as "R2[1.5],R3[2]", without trailing zeros.
    team.SubResources.push_back({r2, 0, 1.5, kSubResourceConstant, 0});
    team.SubResources.push_back({r3, 0, 2.0, kSubResourceConstant, 0});
    // The blanks are deliberate input: the column drops the leading one but keeps the trailing one
    // and adds another before the descriptor, giving "crews  of 4" with two blanks.
    team.UnitOfMeasure = " crews ";
    team.PrefixDescriptor = "of 4";
  }

  // The defaults ask for the Supply line as the first of its block, where the resource's own
  // fields are shown.
  std::string Fixed(int field, int resource, int kind = kSheetSupply, bool first = true) {
    return ResSheetFixedCellText(*document, field, resource, kind, first);
  }

  int r2 = -1;
  int r3 = -1;
  int crew = -1;
};

TEST_F(ResSheetCellsTest, TheFixedColumnsShowTheResourcesFieldsOnTheBlocksFirstLine) {
  EXPECT_EQ(Fixed(kSheetFieldId, r2), "R2");
  EXPECT_EQ(Fixed(kSheetFieldDescription, r3), "Fitter");
  // The resource holds its calendar as an index into the name list; at() throws on a bad index
  // instead of reading past the end.
  EXPECT_EQ(Fixed(kSheetFieldCalendar, r2), document->GetCalendarNames().at(
                                                 static_cast<std::size_t>(document->GetResource(r2)->Calendar)));
  EXPECT_EQ(Fixed(kSheetFieldCostPerUnit, r3), document->FormatCost(20.0));
  EXPECT_EQ(Fixed(kSheetFieldDefaultLoading, r3), "Back");
  EXPECT_EQ(Fixed(kSheetFieldSubResources, crew), "R2[1.5],R3[2]");
  EXPECT_EQ(Fixed(kSheetFieldUnitOfMeasure, crew), "crews  of 4");
  EXPECT_EQ(Fixed(ColumnDef::kSpacerField, r2), "");
  // Other lines of a block show only the line's name.
  EXPECT_EQ(Fixed(kSheetFieldId, r2, kSheetRemaining, false), "");
  EXPECT_EQ(Fixed(kSheetFieldRowDescription, r2, kSheetRemaining, false), "Remaining");
  // The line's name doesn't depend on being first in the block: it is given here with the flag set
  // and above with it clear.
  EXPECT_EQ(Fixed(kSheetFieldRowDescription, r2, kSheetUtilisation, true), "% Utilized");
  // A row whose resource is gone keeps only its line names.
  EXPECT_EQ(Fixed(kSheetFieldId, -1), "");
  EXPECT_EQ(Fixed(kSheetFieldRowDescription, -1, kSheetOverDemand), "Over-demand");
}

TEST_F(ResSheetCellsTest, EachLineTakesItsValueFromTheSeries) {
  // The series differ in length on purpose: three periods of supply and remaining, one of actual
  // work and no budget. A period past a series' end must read as 0.
  ResGraphSeriesData series;
  series.supply = {4.0, 4.0, 0.0};
  series.remaining = {3.0, 6.0, 2.0};
  series.actual = {1.0};
  series.budget = {};
  // These are flags, not amounts. The over-demand value is remaining less supply: 6 - 4 = 2 in
  // period 1 and 2 - 0 = 2 in period 2, while period 0, with 3 under a supply of 4, gives 0.
  series.overDemand = {0, 1, 1};
  struct ValueCase {
    int kind;
    std::size_t period;
    double value;
  };
  // Utilisation is remaining as a percentage of supply: 3 / 4 gives 75 in period 0. Period 2 has
  // no supply, and the answer is 0 rather than a division by zero.
  for (const ValueCase& c : {ValueCase{kSheetSupply, 0, 4.0}, ValueCase{kSheetRemaining, 1, 6.0},
                             ValueCase{kSheetOverDemand, 0, 0.0}, ValueCase{kSheetOverDemand, 1, 2.0},
                             ValueCase{kSheetOverDemand, 2, 2.0}, ValueCase{kSheetUtilisation, 0, 75.0},
                             ValueCase{kSheetUtilisation, 2, 0.0}, ValueCase{kSheetActual, 0, 1.0},
                             ValueCase{kSheetActual, 1, 0.0}, ValueCase{kSheetBudget, 0, 0.0},
                             ValueCase{kSheetSupply, 9, 0.0}}) {
    EXPECT_EQ(ResSheetLineValue(series, c.kind, c.period), c.value) << c.kind << " " << c.period;
  }
  EXPECT_EQ(ResSheetLinePeriods(series, kSheetUtilisation), 3u);
  EXPECT_EQ(ResSheetLinePeriods(series, kSheetActual), 1u);
  EXPECT_EQ(ResSheetLinePeriods(series, kSheetBudget), 0u);
}

TEST_F(ResSheetCellsTest, ValuesReadAsTheirLineAndTheSheetAsk) {
  // Each of the other formats changes one flag of this default, so a different text can be put
  // down to that flag.
  ResSheetValueFormat units;
  ResSheetValueFormat hidden;
  hidden.hideZeros = true;
  ResSheetValueFormat costs;
  costs.costs = true;
  ResSheetValueFormat unlimited;
  unlimited.limitedSupply = false;
  const auto text = [this](double value, int kind, const ResSheetValueFormat& format) {
    return ResSheetValueText(*document, value, kind, format);
  };
  // The percentage is cut, not rounded: 75.9 reads as 75%.
  EXPECT_EQ(text(75.9, kSheetUtilisation, units), "75%");
  EXPECT_EQ(text(0.0, kSheetUtilisation, units), "0%");
  EXPECT_EQ(text(0.0, kSheetUtilisation, hidden), "");
  EXPECT_EQ(text(0.0, kSheetRemaining, hidden), "");
  // Unlimited supply has no figure to show, so its line gets a dash; the Remaining line keeps its
  // number under the same format.
  EXPECT_EQ(text(3.0, kSheetSupply, unlimited), " - ");
  EXPECT_EQ(text(3.0, kSheetRemaining, unlimited), document->FormatNumber(3.0, 1, 2));
  EXPECT_EQ(text(1234.5, kSheetRemaining, units), document->FormatNumber(1234.5, 1, 2));
  EXPECT_EQ(text(1234.5, kSheetRemaining, units), "1,234.50");
  EXPECT_EQ(text(40.0, kSheetSupply, costs), document->FormatCost(40.0));
}

TEST(ResSheetCellText, ATextWiderThanItsCellLessHalfACharacterDoesNotFit) {
  // Half a character is kept free: 36 + 8 / 2 = 40 just fits a cell of 40, while 37 + 4 = 41
  // doesn't.
  EXPECT_TRUE(ResSheetTextFits(36, 40, 8));
  EXPECT_FALSE(ResSheetTextFits(37, 40, 8));
  EXPECT_TRUE(ResSheetTextFits(0, 0, 0));
  EXPECT_EQ(std::string(kResSheetTooWide).size(), 14u);
}

}  // namespace
}  // namespace quel
