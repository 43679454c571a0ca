// The supply and escalation grids of the Resources dialog without their
// window: profile rows in date order, the amount a new row starts with,
// refused deletions and texts, and an escalated entry's values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/resources/rates_grid.h"
#include "document/resources/resource_dialog_state.h"
#include "document/resources/supply_grid.h"
#include "model/resources/sub_resource_profiles.h"
#include "tests/document/resources/resource_dialog_test_plan.h"

namespace quel {
namespace {

// R1's supply is a profile of 5 from day 10 and 8 from day 20 (constant
// supply 3 before it was profiled); the grid shows R1.
class SupplyGridTest : public ::testing::Test, public ResourceDialogPlan {
 protected:
  // The grid is filled last, when both supply points are in the record. The constant supply of 3
  // stays in SupplyAmount beside the profile and still applies before day 10.
  SupplyGridTest() : grid(*plan) {
    start = plan->PlanInfo().StartDate;
    CResource& r1 = Resource("R1");
    r1.SupplyAmount = 3;
    CBrenmoDoc::AddResourceSupplyPoint(r1, 5, Day(10));
    CBrenmoDoc::AddResourceSupplyPoint(r1, 8, Day(20));
    grid.Fill(Index("R1"));
  }
  // Supply dates count in the plan's sub-units, so a day number is multiplied by the sub-units per
  // day before it is added to the start.
  int Day(int n) const { return start + n * plan->GetSubUnitsPerDay(); }
  std::string DateText(int n) const { return plan->FormatDate(Day(n), false); }
  GridCellModel& Cells() { return grid.Cells(); }
  int EntryRow() { return Cells().RowCount() - 1; }
  // Returns a copy, so a test can keep the points from before an edit and compare them with a
  // later call.
  std::vector<SupplyPoint> Points() { return Resource("R1").Supplies; }

  int start = 0;
  CGridSupply grid;
};

TEST_F(SupplyGridTest, ShowsTheProfileRowsAndAnEntryRowWhoseSupplyCannotBeEdited) {
  EXPECT_TRUE(grid.IsEnabled());
  // The header, the two profile rows and the entry row.
  ASSERT_EQ(Cells().RowCount(), 4);
  EXPECT_EQ(Cells().GetItemText(0, 0), "Start Date");
  EXPECT_EQ(Cells().GetItemText(0, 1), "Supply");
  EXPECT_EQ(Cells().GetItemText(1, 0), DateText(10));
  EXPECT_EQ(Cells().GetItemText(2, 1), "8");
  EXPECT_FALSE(Cells().IsCellEditable(EntryRow(), 1));
  EXPECT_EQ(Cells().Cell(EntryRow(), 0)->type, GridCellType::dateTime);
}

struct NewSupplyRowCase {
  const char* name;
  int day;
  double amount;
  // Counts grid rows, where 0 is the header, so the matching point in the profile is at row - 1.
  int row;  // where the new row lands
};

class SupplyGridNewRowTest : public SupplyGridTest, public ::testing::WithParamInterface<NewSupplyRowCase> {};

TEST_P(SupplyGridNewRowTest, ADateInTheEntryRowAddsTheAmountInForceInDateOrder) {
  const NewSupplyRowCase& c = GetParam();
  // Only a date is typed; the grid finds the amount and the position of the new row by itself.
  EXPECT_TRUE(Cells().CommitText(EntryRow(), 0, DateText(c.day)));
  ASSERT_EQ(Points().size(), 3u);
  EXPECT_EQ(Points()[static_cast<std::size_t>(c.row - 1)].Date, Day(c.day));
  EXPECT_EQ(Points()[static_cast<std::size_t>(c.row - 1)].Supply, c.amount);
  for (std::size_t i = 1; i < Points().size(); ++i) EXPECT_LE(Points()[i - 1].Date, Points()[i].Date);
  ASSERT_EQ(Cells().RowCount(), 5);
  EXPECT_EQ(Cells().GetItemText(c.row, 0), DateText(c.day));
  EXPECT_EQ(Cells().GetItemData(EntryRow(), 0), 0);
}

// Day 5 lies before the profile and takes the constant supply of 3 in row 1. Day 15 falls after
// the 5 of day 10 and takes 5 in row 2, and day 25 follows the 8 of day 20 and takes 8 in row 3.
INSTANTIATE_TEST_SUITE_P(Dates, SupplyGridNewRowTest,
                         ::testing::Values(NewSupplyRowCase{"BeforeEveryRow", 5, 3, 1},
                                           NewSupplyRowCase{"BetweenTwoRows", 15, 5, 2},
                                           NewSupplyRowCase{"AfterEveryRow", 25, 8, 3}),
                         [](const ::testing::TestParamInfo<NewSupplyRowCase>& caseInfo) {
                           return std::string(caseInfo.param.name);
                         });

TEST_F(SupplyGridTest, ALastRowRefusesDeleteAndTheEntryRowIgnoresIt) {
  Cells().SetFocusCell({EntryRow(), 0});
  EXPECT_FALSE(Cells().PressDelete());
  EXPECT_EQ(Points().size(), 2u);
  // Delete removes the whole profile row even with the focus in the Supply column, where the
  // sub-resource grid would only set its amount to zero.
  Cells().SetFocusCell({1, 1});
  EXPECT_TRUE(Cells().PressDelete());
  ASSERT_EQ(Points().size(), 1u);
  EXPECT_EQ(Points()[0].Supply, 8);
  EXPECT_EQ(Cells().RowCount(), 3);
  // One row is left, and deleting it is refused, so the profile is never emptied through this key.
  EXPECT_FALSE(Cells().PressDelete());
  EXPECT_EQ(Points().size(), 1u);
  EXPECT_EQ(Cells().GetItemText(1, 1), "8");
}

TEST_F(SupplyGridTest, AnEmptiedDateIsDayZeroAndSortsFirst) {
  // Row 2 holds the 8 from day 20. Clearing its date stores 0, which is earlier than day 10, so
  // the row moves to the top.
  EXPECT_TRUE(Cells().CommitText(2, 0, ""));
  ASSERT_EQ(Points().size(), 2u);
  EXPECT_EQ(Points()[0].Date, 0);
  EXPECT_EQ(Points()[0].Supply, 8);
  EXPECT_EQ(Cells().GetItemText(1, 1), "8");
}

TEST_F(SupplyGridTest, TextsThatDoNotParseAreRefusedAndTheCellsKeepTheirText) {
  const std::vector<SupplyPoint> before = Points();
  EXPECT_FALSE(Cells().CommitText(1, 0, "not a date"));
  EXPECT_FALSE(Cells().CommitText(1, 1, "lots"));
  EXPECT_FALSE(Cells().CommitText(EntryRow(), 0, "31/02/abc"));
  // A valid number, refused because the entry row's Supply cell cannot be edited.
  EXPECT_FALSE(Cells().CommitText(EntryRow(), 1, "4"));
  EXPECT_EQ(Points(), before);
  EXPECT_EQ(Cells().GetItemText(1, 0), DateText(10));
  EXPECT_EQ(Cells().GetItemText(1, 1), "5");
  // A refusal does not block the cell: the next text that parses is stored.
  EXPECT_TRUE(Cells().CommitText(1, 1, "6.5"));
  EXPECT_EQ(Points()[0].Supply, 6.5);
}

TEST_F(SupplyGridTest, AResourceWithoutAProfileDisablesTheGrid) {
  grid.Fill(Index("R2"));
  EXPECT_FALSE(grid.IsEnabled());
  EXPECT_EQ(Cells().RowCount(), 1);
  // Row 0 is all that is left, and it takes no text while no profile is shown.
  EXPECT_FALSE(Cells().CommitText(0, 0, DateText(3)));
}

TEST(SupplyGridAmounts, ANewRowTakesTheLatestEarlierRowOrTheConstantSupply) {
  CResource resource;
  resource.SupplyAmount = 2;
  EXPECT_EQ(NewSupplyRowAmount(resource, 100), 2);
  // Each point gives its supply first and its date second: 4 from 10, 6 from 20 and 9 from 30.
  resource.Supplies = {{4, 10, 0}, {6, 20, 0}, {9, 30, 0}};
  // Only rows dated strictly earlier count, so a new row at 10 does not take the 4 that starts at
  // 10 but the constant 2; at 11 it takes the 4.
  EXPECT_EQ(NewSupplyRowAmount(resource, 10), 2);
  EXPECT_EQ(NewSupplyRowAmount(resource, 11), 4);
  EXPECT_EQ(NewSupplyRowAmount(resource, 25), 6);
  EXPECT_EQ(NewSupplyRowAmount(resource, 31), 9);
}

// R1 holds R2 escalated over two escalation dates; the dialog's state runs.
class RatesGridTest : public ::testing::Test, public ResourceDialogPlan {
 protected:
  RatesGridTest() : state(*plan) {
    const int start = plan->PlanInfo().StartDate;
    // Three starts make period 0 and two escalation dates, so a profile has three values.
    const std::vector<int> starts{0, start + 10, start + 20};
    plan->GetProfiles().SetPeriodStarts(starts, plan->GetTimeAxisLength());
    plan->AddSubResource(Index("R1"), Index("R2"), 2.0, kSubResourceConstant);
    // Turns the constant entry into a profiled one. The periods are set beforehand, and each of
    // them starts with the entry's amount of 2.
    plan->AddSubResourceProfile(Resource("R1").SubResources[0]);
    state.Initialise();
    // The order follows the dialog: R1 is selected first to fill the member grid, then its row 1,
    // which brings up the rates grid.
    state.Grid().OnSelecting(state.Grid().RowOfResource(Index("R1")), 0);
    state.SubResources().OnSelecting(1, 1);
  }
  GridCellModel& Cells() { return state.Rates().Cells(); }
  const CSubResourceEntry& Entry() { return Resource("R1").SubResources[0]; }

  ResourceDialogState state;
};

TEST_F(RatesGridTest, RowOneIsTheInitialValueThenOneRowPerDate) {
  ASSERT_TRUE(state.Rates().IsShown());
  ASSERT_EQ(Cells().RowCount(), 4);
  EXPECT_EQ(Cells().GetItemText(0, 0), "Profile Change Date");
  EXPECT_EQ(Cells().GetItemText(0, 1), "Value");
  EXPECT_EQ(Cells().GetItemText(1, 0), "initial value");
  // Row r shows period r - 1, so row 2 carries the date at index 1, the first after the initial
  // value.
  EXPECT_EQ(Cells().GetItemText(2, 0), plan->FormatDate(plan->GetProfiles().GetDates()[1], false));
  EXPECT_EQ(Cells().GetItemText(3, 1), "2");
  EXPECT_FALSE(Cells().IsCellEditable(2, 0));
}

TEST_F(RatesGridTest, EditingTheInitialValueSetsTheAmountAndRefreshesTheGrids) {
  EXPECT_TRUE(Cells().CommitText(1, 1, "4"));
  EXPECT_EQ(Entry().Amount, 4.0);
  EXPECT_EQ(plan->GetSubResourceAmount(Entry(), 0), 4.0);
  EXPECT_EQ(state.SubResources().Cells().GetItemText(1, 1), "4");
  // Row 3 is period 2. Its value changes only in the profile, and the entry's Amount stays at the
  // 4 set through row 1.
  EXPECT_TRUE(Cells().CommitText(3, 1, "9"));
  EXPECT_EQ(plan->GetSubResourceAmount(Entry(), 2), 9.0);
  EXPECT_EQ(Entry().Amount, 4.0);
  EXPECT_EQ(Cells().GetItemText(3, 1), "9");
}

}  // namespace
}  // namespace quel
