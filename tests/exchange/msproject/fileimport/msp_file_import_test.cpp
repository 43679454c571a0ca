// The conversions a project file import makes: Microsoft Project durations,
// dates, times of day and weekdays in the units of the plan being filled,
// and the log entry of a duration that rounding changed.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/app/clock.h"
#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import_log_file.h"
#include "exchange/msproject/fileimport/msp_file_import.h"
#include "model/dates/plan_dates.h"
#include "platform/automation/variant.h"
#include "tests/exchange/framework/import_test_fixture.h"

namespace quel {
namespace {

// Drives one CMSPFileImport against a newly created plan and checks the numbers its conversions
// give. The constructor ties import_ to that plan and to a working day of 480 minutes. Tests that
// need finer units call UseUnits first, because the conversions follow the units the plan has when
// they are called. The expected values pin down rounding, the results for missing input and the
// wording of the duration warning.
class MspFileImportTest : public ::testing::Test {
 protected:
  MspFileImportTest() {
    plan_ = test_.Host().CreateDocument();
    import_.document = plan_;
    import_.minutesPerDay = 480;
  }
  // A failed assertion here ends this helper but not the calling test, which then runs on. With 24
  // a unit is an hour, with 96 a quarter of an hour.
  void UseUnits(int unitsPerDay) {
    std::string error;
    ASSERT_TRUE(plan_->RestructureSubUnits(unitsPerDay, nullptr, error)) << error;
  }
  ImportTestContext test_;
  CBrenmoDoc* plan_ = nullptr;
  CMSPFileImport import_;
};

TEST_F(MspFileImportTest, DurationsInDayPlansRoundToWholeWorkingDays) {
  struct Case {
    double duration;
    bool minutes;
    bool elapsed;
    int units;
  };
  // Halves go up: 240 / 480 = 0.5 gives 1 and 720 / 480 = 1.5 gives 2, while 719 falls just short
  // and gives 1. Without the minutes flag the value is in tenths of a minute, so 7200 means 720
  // minutes. An elapsed day counts 1440 minutes instead of 480.
  for (const Case& c : {Case{240, true, false, 1}, Case{0, true, false, 0}, Case{720, true, false, 2},
                        Case{719, true, false, 1}, Case{7200, false, false, 2}, Case{1440, true, true, 1},
                        Case{2880, true, true, 2}, Case{-480, true, false, -1}})
    EXPECT_EQ(import_.DurationToPlanUnits(c.duration, c.minutes, c.elapsed), c.units)
        << c.duration << (c.minutes ? " minutes" : " tenths") << (c.elapsed ? " elapsed" : "");
  // A working day of zero minutes has to give 0 units, not a division by zero.
  import_.minutesPerDay = 0;
  EXPECT_EQ(import_.DurationToPlanUnits(240, true, false), 0);
}

TEST_F(MspFileImportTest, DurationsInHourPlansRoundToTheNearestUnit) {
  UseUnits(24);
  EXPECT_EQ(import_.DurationToPlanUnits(90, true, false), 2);
  EXPECT_EQ(import_.DurationToPlanUnits(89, true, false), 1);
  EXPECT_EQ(import_.PlanUnitsToMinutes(3), 180);
  // Unlike DurationToPlanUnits, this conversion keeps the fraction: 90 / 60 = 1.5.
  EXPECT_DOUBLE_EQ(import_.MinutesToPlanUnits(90), 1.5);
  UseUnits(96);
  EXPECT_EQ(import_.DurationToPlanUnits(90, true, false), 6);
  EXPECT_DOUBLE_EQ(import_.MinutesToPlanUnits(90), 6);
}

TEST_F(MspFileImportTest, MinutesAreShownInThePlansUnitsAndNumberFormat) {
  EXPECT_EQ(import_.FormatMinutes(720), "1.50 days");
  EXPECT_EQ(import_.PlanUnitsToMinutes(2), 960);
  UseUnits(24);
  EXPECT_EQ(import_.FormatMinutes(720), "12.00 hours");
  UseUnits(96);
  EXPECT_EQ(import_.FormatMinutes(720), "720 mins");
}

TEST_F(MspFileImportTest, ARoundedDurationIsLoggedOnlyWhenItDoesNotComeBack) {
  FixedClock clock{std::chrono::system_clock::time_point(std::chrono::hours(1000))};
  CImportXmlLogFile log(clock);
  log.Begin(5, "t", "p", "1");
  import_.log = &log;
  CTask task;
  task.ID = "A100";
  task.Description = "Pour slab";
  import_.WarnDurationChanged(task, "Duration %s became %s", 960, 2);
  // One day comes back as 480 minutes, not 719, so this call is logged. The old duration is shown
  // as 719 / 480 = 1.498, hence 1.50 days.
  import_.WarnDurationChanged(task, "Duration %s became %s", 719, 1);
  const std::string xml = log.GetDocument().GetXml();
  EXPECT_NE(xml.find("Duration 1.50 days became 1.00 days"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("2.00 days became"), std::string::npos) << "960 minutes come back as 2 days";
  EXPECT_NE(xml.find("A100"), std::string::npos);
}

TEST_F(MspFileImportTest, TimesOfDayAndDatesFollowThePlansUnits) {
  const Variant quarterPastEight = Variant::Date(OleDateTime(2026, 3, 2, 8, 15, 0).GetValue());
  EXPECT_EQ(import_.VariantToTimeOfDay(Variant()), -1);
  EXPECT_EQ(import_.VariantToTimeOfDay(Variant::I2(3)), -1);
  // A day plan has no smaller unit, so the time stays in minutes: 8 x 60 + 15 = 495.
  EXPECT_EQ(import_.VariantToTimeOfDay(quarterPastEight), 495);
  EXPECT_EQ(import_.VariantToPlanDate(Variant()), -1);
  int expected = 0;
  ASSERT_TRUE(plan_->GetDates().PartsToDateChecked(2026, 3, 2, 0, expected));
  EXPECT_EQ(import_.VariantToPlanDate(quarterPastEight), expected);
  UseUnits(24);
  // 495 / 60 = 8.25 is cut to 8 here, yet the plan date below equals the one built with 9. The two
  // results must not be swapped for each other.
  EXPECT_EQ(import_.VariantToTimeOfDay(quarterPastEight), 8);
  ASSERT_TRUE(plan_->GetDates().PartsToDateChecked(2026, 3, 2, 9, expected));
  EXPECT_EQ(import_.VariantToPlanDate(quarterPastEight), expected);
  UseUnits(96);
  EXPECT_EQ(import_.VariantToTimeOfDay(quarterPastEight), 33);
  EXPECT_EQ(import_.DateToPlanTime(OleDateTime()), 0) << "no date";
}

TEST(MspFileImport, WeekDaysDistributionNamesAndTheTaskMap) {
  // Project counts from Sunday = 1, the plan from Monday = 0. Numbers outside 1 to 7 give 0, which
  // a caller cannot tell from Monday.
  for (const auto& [day, planDay] : {std::pair{1, 6}, {2, 0}, {3, 1}, {7, 5}, {9, 0}, {0, 0}})
    EXPECT_EQ(CMSPFileImport::MapWeekDay(day), planDay) << day;
  EXPECT_TRUE(CMSPFileImport::ContainsDistributionName("Uniform(500;700)"));
  EXPECT_TRUE(CMSPFileImport::ContainsDistributionName("cost[betapert(1;2;3)]"));
  EXPECT_FALSE(CMSPFileImport::ContainsDistributionName("500-700"));
  CMSPFileImport import;
  EXPECT_EQ(import.listSeparator, ',');
  import.taskIndexById[12] = 3;
  int index = -1;
  EXPECT_TRUE(import.FindTaskIndex(12, index));
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(import.FindTaskIndex(13, index));
  import.SetMinutesPerDay(450.9);
  // The fraction is cut off, not rounded, so 450.9 does not become 451.
  EXPECT_EQ(import.minutesPerDay, 450);
}

}  // namespace
}  // namespace quel
