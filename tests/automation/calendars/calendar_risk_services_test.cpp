// The calendar wrapper's calendar risk on the sample plan: made on request
// with its twelve monthly ranges, found again by its kept position when
// other risks move, its values checked, stored and then the plan marked,
// and deleted.
#include <gtest/gtest.h>

#include <string>

#include "automation/calendars/calendar_wrapper.h"
#include "automation/calendars/ccom_calendars.h"
#include "core/dates/ole_date_time.h"
#include "model/dates/plan_dates.h"
#include "document/plan_settings.h"
#include "risk/inputs/risk_parts.h"
#include "risk/risk.h"
#include "tests/automation/tasks/sample_plan_fixture.h"

namespace quel {
namespace {

// Calendars are made through the late-bound Add call, but the tests then use the wrapper directly
// and so see its plain return values and error numbers. kept_ holds a reference to every calendar
// object that NewCalendar makes, so the wrapper references it hands out stay usable for the whole
// test.
class CalendarRiskServicesTest : public SamplePlanAutomationTest {
 protected:
  // The wrapper of a new calendar of that name, kept by its object.
  CCalendarWrapper& NewCalendar(const std::string& name) {
    const Ref<Dispatch> calendars = Object(*plan_, "Calendars");
    kept_.push_back(Ref<Dispatch>(Call(*calendars, "Add", {Variant::Text(name)}).value.ObjectValue()));
    // The cast is to a reference, so an object of another type throws std::bad_cast here instead
    // of giving a null pointer to trip over later.
    return *dynamic_cast<CCOMCalendar&>(*kept_.back()).GetWrapper();
  }
  // Counts by probing positions from 0 until GetRisk answers null, so it relies on the risks lying
  // without gaps. The result is also the position the next added risk will take.
  int RiskCount() {
    int count = 0;
    while (Document().GetRisk(count) != nullptr) ++count;
    return count;
  }

  std::vector<Ref<Dispatch>> kept_;
};

TEST_F(CalendarRiskServicesTest, ARiskIsMadeOnlyWhenAskedWithTwelveMonthsAndDeleted) {
  CCalendarWrapper& site = NewCalendar("Site");
  // Cleared after the calendar is made, so that the check below sees what the risk queries do and
  // not the making of the calendar.
  Document().SetModifiedFlag(false);
  const int risks = RiskCount();
  EXPECT_EQ(site.GetCalendarRiskId(), -1);
  EXPECT_FALSE(site.HasCalendarRisk());
  EXPECT_EQ(site.GetCalendarRisk(false), nullptr);
  EXPECT_TRUE(site.DeleteCalendarRisk()) << "none to delete";
  EXPECT_EQ(RiskCount(), risks);
  EXPECT_FALSE(Document().IsModified());

  const CRisk* risk = site.GetCalendarRisk(true);
  ASSERT_NE(risk, nullptr);
  EXPECT_TRUE(Document().IsModified()) << "closing keeps the new risk";
  // The risk ID counts from one while GetRisk counts from zero. With 5 risks before, the new one
  // has ID 6 and is found at position 5.
  EXPECT_EQ(site.GetCalendarRiskId(), risks + 1);
  EXPECT_EQ(Document().GetRisk(risks), risk);
  ASSERT_EQ(risk->m_lstCalendar.size(), 12u);
  const PlanDates& dates = Document().GetDates();
  const int timeNow = Document().PlanInfo().TimeNow;
  // The first range starts on the first day of the month that holds the plan's time now, not on
  // that day itself: a time now on the 17th still gives day 1.
  const int first = dates.ParseDateValue(risk->m_lstCalendar.front().m_strFromDate, false, false);
  EXPECT_EQ(dates.GetMonthOfDate(first), dates.GetMonthOfDate(timeNow));
  EXPECT_EQ(dates.GetDayOfDate(first), 1);
  EXPECT_EQ(site.GetCalendarRisk(true), risk) << "asked again, the same risk";

  Document().SetModifiedFlag(false);
  ASSERT_TRUE(site.DeleteCalendarRisk());
  EXPECT_EQ(site.GetCalendarRiskId(), -1);
  EXPECT_EQ(RiskCount(), risks);
  EXPECT_TRUE(Document().IsModified());
}

TEST_F(CalendarRiskServicesTest, TheKeptPositionFollowsWhenAnEarlierRiskGoes) {
  CCalendarWrapper& site = NewCalendar("Site");
  CCalendarWrapper& yard = NewCalendar("Yard");
  ASSERT_NE(site.GetCalendarRisk(true), nullptr);
  const CRisk* yardRisk = yard.GetCalendarRisk(true);
  ASSERT_NE(yardRisk, nullptr);
  const int yardId = yard.GetCalendarRiskId();
  ASSERT_TRUE(site.DeleteCalendarRisk());
  // Site's risk was made first and so lies before Yard's. If they had IDs 6 and 7, deleting Site's
  // moves Yard's to 6, so an ID must be asked for again after a deletion and not kept by the
  // caller.
  EXPECT_EQ(yard.GetCalendarRiskId(), yardId - 1);
  EXPECT_EQ(Document().GetRisk(yard.GetCalendarRiskId() - 1), yard.GetCalendarRisk(false));
  EXPECT_EQ(yard.GetCalendarRisk(false)->m_nCalendarIndex, Document().FindCalendar("Yard"));
}

TEST_F(CalendarRiskServicesTest, RangeValuesAreCheckedThenStoredAndMarkThePlan) {
  CCalendarWrapper& site = NewCalendar("Site");
  ASSERT_NE(site.GetCalendarRisk(true), nullptr);
  struct Refusal {
    bool refused;
    const char* why;
  };
  // Twelve ranges have positions 0 to 11, so 12 and -1 both miss. Probabilities are given in
  // percent, and a length must be at least 1.
  for (const Refusal& c : {Refusal{site.SetRangeProbability(0, 150.0), "probability 150"},
                           Refusal{site.SetRangeProbability(0, -1.0), "probability -1"},
                           Refusal{site.SetRangeLength(0, 0), "length 0"},
                           Refusal{site.SetRangeLength(0, Document().GetTimeAxisLength() + 1), "length past the axis"},
                           Refusal{site.SetRangeApplyTo(0, 2), "apply-to 2"},
                           Refusal{site.SetRangeProbability(12, 10.0), "no thirteenth range"},
                           Refusal{site.RemoveDateRange(-1), "no range before the first"}}) {
    EXPECT_FALSE(c.refused) << c.why;
    EXPECT_EQ(site.GetErrorNumber(), 5001) << c.why;
  }
  Document().SetModifiedFlag(false);
  ASSERT_TRUE(site.SetRangeProbability(0, 12.34567));
  EXPECT_TRUE(Document().IsModified());
  double percent = 0.0;
  ASSERT_TRUE(site.GetRangeProbability(0, percent));
  // The percentage is stored as a fraction with its digits kept, 0.1234567, and rounded to four
  // decimals when read: 12.34567 comes back as 12.3457.
  EXPECT_DOUBLE_EQ(percent, 12.3457);
  EXPECT_DOUBLE_EQ(site.GetDateRange(0)->m_dProbability, 0.1234567);
  ASSERT_TRUE(site.SetRangeLength(0, 3));
  ASSERT_TRUE(site.SetRangeApplyTo(0, 0));
  int value = 0;
  EXPECT_TRUE(site.GetRangeLength(0, value));
  EXPECT_EQ(value, 3);
  EXPECT_TRUE(site.GetRangeApplyTo(0, value));
  EXPECT_EQ(value, 0);

  const PlanDates& dates = Document().GetDates();
  // Plan dates are whole numbers of time units, so the 40 days are multiplied by the units in a
  // day before they are added.
  const int day = Document().PlanInfo().TimeNow + 40 * dates.GetUnitsPerDay();
  // The start is converted with false and the end with true, and the checks below convert back
  // with the same flags. The start is compared by its day of the month, the end as a full plan
  // date after the same round trip.
  ASSERT_TRUE(site.SetRangeFromDate(1, dates.DateToOleDate(day, false, true).GetValue()));
  ASSERT_TRUE(site.SetRangeToDate(1, dates.DateToOleDate(day, true, true).GetValue()));
  double from = 0.0;
  double to = 0.0;
  ASSERT_TRUE(site.GetRangeFromDate(1, from));
  ASSERT_TRUE(site.GetRangeToDate(1, to));
  EXPECT_EQ(dates.GetDayOfDate(dates.OleDateToDate(OleDateTime(from), false)), dates.GetDayOfDate(day));
  EXPECT_EQ(dates.OleDateToDate(OleDateTime(to), true), dates.OleDateToDate(dates.DateToOleDate(day, true, true), true));
  // A date the plan cannot hold is not an error: the put succeeds, the stored text becomes empty
  // and the get answers 0.0.
  ASSERT_TRUE(site.SetRangeFromDate(1, OleDateTime(1800, 1, 1, 0, 0, 0).GetValue())) << "off the axis";
  EXPECT_TRUE(site.GetDateRange(1)->m_strFromDate.empty()) << "stored as no date";
  ASSERT_TRUE(site.GetRangeFromDate(1, from));
  EXPECT_EQ(from, 0.0);

  EXPECT_EQ(site.AddDateRange(), 12);
  // This refers to the stored range itself and not to a copy, so it must not be read once
  // RemoveDateRange(12) has run.
  const CRiskCalendar& added = *site.GetDateRange(12);
  EXPECT_EQ(added.m_nApplyTo, 1);
  EXPECT_EQ(added.m_nRangeLength, 1);
  EXPECT_EQ(added.m_dProbability, 0.0);
  EXPECT_TRUE(added.m_strFromDate.empty());
  ASSERT_TRUE(site.RemoveDateRange(12));
  EXPECT_EQ(site.GetDateRange(12), nullptr);
}

TEST_F(CalendarRiskServicesTest, TheSwitchNotesAndFunctionText) {
  CCalendarWrapper& site = NewCalendar("Site");
  EXPECT_FALSE(site.SetRiskOn(1)) << "no risk yet";
  ASSERT_NE(site.GetCalendarRisk(true), nullptr);
  Document().SetModifiedFlag(false);
  // A switch value other than zero is stored as 1, so 5 reads back as 1.
  ASSERT_TRUE(site.SetRiskOn(5));
  EXPECT_EQ(site.GetCalendarRisk(false)->m_bRiskOn, 1);
  EXPECT_TRUE(Document().IsModified());
  ASSERT_TRUE(site.SetRiskOn(0));
  EXPECT_FALSE(site.GetRiskOn());
  ASSERT_TRUE(site.SetRiskNotes("Rain in spring"));
  EXPECT_EQ(site.GetRiskNotes(), "Rain in spring");
  EXPECT_NE(site.GetRiskDescription().find("Site"), std::string::npos) << site.GetRiskDescription();

  ASSERT_TRUE(site.SetRangeProbability(0, 25.0));
  const std::string function = site.GetRiskFunction();
  EXPECT_NE(function.find("25"), std::string::npos) << function;
  EXPECT_FALSE(site.SetRiskFunction("{not a range")) << "a faulty text";
  EXPECT_EQ(site.GetRiskFunction(), function) << "changes nothing";
  // The probability is set to zero first, so that the 25 percent found at the end can come from
  // nowhere but the function text put back.
  ASSERT_TRUE(site.SetRangeProbability(0, 0.0));
  ASSERT_TRUE(site.SetRiskFunction(function)) << function;
  double percent = 0.0;
  ASSERT_TRUE(site.GetRangeProbability(0, percent));
  EXPECT_DOUBLE_EQ(percent, 25.0);
}

}  // namespace
}  // namespace quel
