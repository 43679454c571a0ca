// The escalation dates grid and the rebuild of the escalation table on OK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/resources/rate_dates.h"
#include "model/resources/sub_resource_profiles.h"
#include "tests/document/resources/resource_dialog_test_plan.h"

namespace quel {
namespace {

// Old dates 0, 10, 20 with one profile 1, 2, 3; value m applies from date m.
TEST(EscalationRebuild, DatesKeepTheirValuesAndNewDatesTakeTheEarlierNeighbours) {
  // Value m holds from date m until the next date: 1 from 0, 2 from 10 and 3 from 20 on.
  const std::vector<int> oldDates{0, 10, 20};
  const std::vector<double> oldValues{1, 2, 3};
  // A date that was there keeps its value, and a new one takes the value in force on that day. So
  // 15 gets 2 from date 10, and 5 gets 1 from date 0. Removing 10 does not shift the value 3 away
  // from 20, and a repeated 10 gives 2 twice.
  const struct {
    const char* name;
    std::vector<int> dates;
    std::vector<double> values;
  } cases[] = {
      {"inserted between", {0, 10, 15, 20}, {1, 2, 2, 3}},
      {"first removed", {0, 20}, {1, 3}},
      {"same date twice", {0, 10, 10, 20}, {1, 2, 2, 3}},
      {"before all", {0, 5, 10, 20}, {1, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    // 9 is the entry's amount. No expected list here holds it, because old values take precedence.
    EXPECT_EQ(RebuildEscalationValues(oldDates, oldValues, c.dates, {9}), c.values) << c.name;
  }
  // Without old values a row starts from the entry's amount.
  EXPECT_EQ(RebuildEscalationValues({}, {}, {0, 10}, {9}), (std::vector<double>{9, 9}));
}

class RateDatesTest : public ::testing::Test, public ResourceDialogPlan {
 protected:
  // The base class builds the plan before this member is initialised from it.
  RateDatesTest() : dates(*plan) {
    start = plan->PlanInfo().StartDate;
    const std::vector<int> starts{0, start + 24, start + 48};
    plan->GetProfiles().SetPeriodStarts(starts, plan->GetTimeAxisLength());
    EXPECT_TRUE(plan->AddSubResource(Index("R1"), Index("_LABOR"), 5, kSubResourceConstant));
    plan->AddSubResourceProfile(Resource("R1").SubResources.front());
    for (int m = 0; m < 3; ++m) plan->SetSubResourceProfileValue(Resource("R1").SubResources.front(), m, m + 1.0);
    // Comes last because the grid is filled from the period starts set above.
    dates.Initialise();
  }
  std::vector<double> Values() {
    std::vector<double> values;
    const int code = Resource("R1").SubResources.front().Code;
    for (int m = 0; m < plan->GetProfiles().GetPeriodCount(); ++m) values.push_back(plan->GetProfileValue(code, m));
    return values;
  }

  CRateDates dates;
  int start = 0;
};

TEST_F(RateDatesTest, OpensWithOneRowPerDateAndAnEntryRow) {
  // Two rows for start + 24 and start + 48, plus the entry row. The first period, from 0, has no
  // row since it is not a date the user can edit.
  ASSERT_EQ(dates.Cells().RowCount(), 3);
  EXPECT_EQ(dates.Cells().GetItemText(0, 0), plan->FormatDate(start + 24, false));
  EXPECT_EQ(dates.Cells().GetItemText(2, 0), "");
}

TEST_F(RateDatesTest, AnInsertedDateTakesTheEarlierValuesAndARemovedDateGoes) {
  // Row 2 is the entry row. The typed date falls between the two others and takes the value 2 of
  // start + 24, giving 1, 2, 2, 3. A new entry row follows at row 3.
  ASSERT_TRUE(dates.Cells().CommitText(2, 0, plan->FormatDate(start + 36, false)));
  EXPECT_EQ(dates.Cells().RowCount(), 4);
  EXPECT_FALSE(dates.Cells().CommitText(3, 0, "not a date"));
  ASSERT_TRUE(dates.Apply());
  EXPECT_EQ(Values(), (std::vector<double>{1, 2, 2, 3}));

  // A second grid opens on the applied dates. Deleting row 0 removes start + 24, so start + 36
  // becomes the first date and keeps the 2 it inherited.
  CRateDates again(*plan);
  again.Initialise();
  again.Cells().SetFocusCell({0, 0});
  EXPECT_TRUE(again.Cells().PressDelete());
  again.Cells().SetFocusCell({again.Cells().RowCount() - 1, 0});
  EXPECT_FALSE(again.Cells().PressDelete());  // the entry row stays
  ASSERT_TRUE(again.Apply());
  EXPECT_EQ(Values(), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(plan->GetProfiles().GetDates()[1], start + 36);
}

TEST_F(RateDatesTest, RemovingEveryDateAsksAndYesMakesEntriesConstant) {
  dates.Cells().SetFocusCell({0, 0});
  dates.Cells().PressDelete();
  // The second date has moved up to row 0, so the same cell is deleted again. The one row left is
  // the entry row.
  dates.Cells().SetFocusCell({0, 0});
  dates.Cells().PressDelete();
  ASSERT_EQ(dates.Cells().RowCount(), 1);
  context.Prompt().Script(PromptResult::No);
  EXPECT_FALSE(dates.Apply());
  EXPECT_EQ(context.Prompt().Shown().back().text,
            "This action cannot be undone!\n\nAre you sure you want to remove all the rate dates?");
  EXPECT_EQ(plan->GetProfiles().GetPeriodCount(), 3);
  // After Yes even the initial period is gone: the count is 0, not 1, and the entry can no longer
  // be profiled.
  context.Prompt().Script(PromptResult::Yes);
  EXPECT_TRUE(dates.Apply());
  EXPECT_EQ(plan->GetProfiles().GetPeriodCount(), 0);
  EXPECT_EQ(Resource("R1").SubResources.front().Code, kSubResourceConstant);
}

}  // namespace
}  // namespace quel
