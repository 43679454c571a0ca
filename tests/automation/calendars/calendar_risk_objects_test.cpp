// The CalendarRisk, RiskDateRanges and RiskDateRange objects called
// late-bound on the sample plan, reached as a script reaches them through
// Calendar.Risk: the twelve monthly ranges of a new risk, the text form
// written and read back on another calendar, refused texts that keep the
// ranges, the range checks of the puts, snapshots and objects whose range
// went, and the guards of a running analysis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "risk/inputs/risk_parts.h"
#include "risk/risk.h"
#include "tests/automation/tasks/sample_plan_fixture.h"

namespace quel {
namespace {

// The risk of a calendar is reached through late-bound calls, from calendar to risk to collection
// to single range, and compared with the risk stored in the document. The tests change ranges
// through one object and then look through others, to show which objects follow a change and which
// fail. Dates are built from the plan's own data date year, which is read in SetUp before each
// test body runs.
class CalendarRiskObjectsTest : public SamplePlanAutomationTest {
 protected:
  // Looks the calendar up first and adds it only if the name is missing, so the same call serves
  // for Standard and for a new calendar.
  Ref<Dispatch> CalendarObject(const std::string& name) {
    const Ref<Dispatch> calendars = Object(*plan_, "Calendars");
    const InvokeResult found = Get(*calendars, "Item", {Variant::Text(name)});
    if (Succeeded(found.hr)) return Ref<Dispatch>(found.value.ObjectValue());
    return Ref<Dispatch>(Call(*calendars, "Add", {Variant::Text(name)}).value.ObjectValue());
  }
  // The default -1 is passed on explicitly and creates a risk where there is none. Calling Risk
  // without an argument only reads, and action 1 removes the risk.
  Ref<Dispatch> RiskOf(const std::string& calendar, int action = -1) {
    return Ref<Dispatch>(Call(*CalendarObject(calendar), "Risk", {Variant::I4(action)}).value.ObjectValue());
  }
  // RiskId counts from 1 and the document from 0. The reference points at the document's own risk
  // and must not be used once that risk is removed.
  const CRisk& StoredRisk(Dispatch& risk) {
    return *Document().GetRisk(static_cast<int>(Get(risk, "RiskId").value.IntValue()) - 1);
  }
  // An automation date of the plan's data date year plus `years`.
  double Date(int years, int month, int day) const {
    return OleDateTime(year_ + years, month, day, 0, 0, 0).GetValue();
  }
  // A result may carry no error information, and the text is then empty.
  static std::string Description(const InvokeResult& result) {
    return result.error ? result.error->description : std::string();
  }
  void SetUp() override {
    // The base class has to run first, because the document read below comes from its setup.
    SamplePlanAutomationTest::SetUp();
    const PlanDates& dates = Document().GetDates();
    year_ = dates.GetYearOfDate(Document().PlanInfo().TimeNow);
  }

  // Calendar year of the plan's data date.
  int year_ = 0;
};

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

TEST_F(CalendarRiskObjectsTest, ANewRiskHasTwelveMonthsAndItsTextFormCarriesToAnotherCalendar) {
  // Has to come before RiskOf, which would create the risk.
  EXPECT_EQ(Call(*CalendarObject("Standard"), "Risk").value.ObjectValue(), nullptr) << "none yet";
  const Ref<Dispatch> risk = RiskOf("Standard");
  ASSERT_TRUE(risk);
  const CRisk& stored = StoredRisk(*risk);
  ASSERT_EQ(stored.m_lstCalendar.size(), 12u);
  const PlanDates& dates = Document().GetDates();
  for (const CRiskCalendar& range : stored.m_lstCalendar) {
    const int from = dates.ParseDateValue(range.m_strFromDate, false, false);
    // February is the one month whose length depends on the year.
    if (dates.GetMonthOfDate(from) != 2) continue;
    const int to = dates.ParseDateValue(range.m_strToDate, false, true);
    // The first date is read as a start and the last as a finish, so both ends count. With 8
    // periods a day, 9 to 232 makes 224 periods, or 28 days.
    EXPECT_EQ((to - from + 1) / dates.GetUnitsPerDay(), IsLeap(dates.GetYearOfDate(from)) ? 29 : 28);
  }
  EXPECT_EQ(Get(*risk, "Description").value.TextValue(), "calendar: Standard");

  const Ref<Dispatch> ranges = Object(*risk, "RiskDateRanges");
  while (Get(*ranges, "Count").value.IntValue() > 0) ASSERT_EQ(Call(*ranges, "Remove", {Variant::I4(1)}).hr, S_OK);
  Document().SetModifiedFlag(false);
  // After the two dates come the ApplyTo value, the range length and the probability in percent.
  // The two ranges differ in all three, so a mix-up would show in the text.
  ASSERT_EQ(Call(*ranges, "Add", {Variant::R8(Date(1, 1, 1)), Variant::R8(Date(1, 1, 31)), Variant::I4(1),
                                  Variant::I4(1), Variant::R8(25)}).hr,
            S_OK);
  ASSERT_EQ(Call(*ranges, "Add", {Variant::R8(Date(1, 2, 1)), Variant::R8(Date(1, 2, 28)), Variant::I4(0),
                                  Variant::I4(7), Variant::R8(12.5)}).hr,
            S_OK);
  EXPECT_TRUE(Document().IsModified());
  const std::string text = Get(*risk, "RiskFunction").value.TextValue();
  const std::string jan = Document().FormatDate(dates.OleDateToDate(OleDateTime(Date(1, 1, 1)), false), false);
  // Searching backwards from position 0 can only match at the start, so this asks whether the text
  // begins with the January date.
  EXPECT_EQ(text.rfind("{" + jan + ";", 0), 0u) << text;
  // An ApplyTo of 1 is written as A and 0 as C. Blocks are joined by a semicolon, and 12.5 keeps
  // its decimal.
  EXPECT_NE(text.find(";A;1;25%};{"), std::string::npos) << text;
  EXPECT_NE(text.find(";C;7;12.5%}"), std::string::npos) << text;

  const Ref<Dispatch> site = RiskOf("Site");
  ASSERT_EQ(Put(*site, "RiskFunction", Variant::Text(text)).hr, S_OK);
  EXPECT_EQ(Get(*site, "RiskFunction").value.TextValue(), text);
  // Equal text could still hide a difference in storage, so the ranges themselves are compared
  // too.
  EXPECT_EQ(StoredRisk(*site).m_lstCalendar, StoredRisk(*risk).m_lstCalendar);

  // Refused texts keep the ranges: four fields, nothing, a block below one.
  for (const std::string& bad : {std::string("{a;b;A;25%}"), std::string(), std::string("{x;y;A;0;50%}"),
                                text + ";{x;y;A;-2;50%}"}) {
    const InvokeResult refused = Put(*site, "RiskFunction", Variant::Text(bad));
    EXPECT_EQ(refused.hr, static_cast<HRESULT>(0x80040000u)) << bad;
    // The description is the bare prefix with no message after it.
    EXPECT_EQ(Description(refused), "Error - ") << bad;
    EXPECT_EQ(Get(*site, "RiskFunction").value.TextValue(), text) << bad;
  }
  // The dates a and b are not checked on this path, and the first letter alone decides between the
  // two kinds.
  ASSERT_EQ(Put(*site, "RiskFunction", Variant::Text("{a;b;cx;3;10%}")).hr, S_OK);
  EXPECT_EQ(StoredRisk(*site).m_lstCalendar.at(0).m_nApplyTo, 0) << "a word beginning with c";
}

TEST_F(CalendarRiskObjectsTest, RangePutsAreCheckedAndObjectsOfAChangedRangeFail) {
  const Ref<Dispatch> risk = RiskOf("Standard");
  const Ref<Dispatch> ranges = Object(*risk, "RiskDateRanges");
  const Ref<Dispatch> first = Object(*ranges, "Item", {Variant::I4(1)});
  struct Case {
    const char* member;
    Variant value;
    HRESULT expected;
  };
  // The length of the time axis is the upper limit for RangeLength.
  const int axis = Document().GetTimeAxisLength();
  // The cases run in order on one object. A refused put leaves the value before it, so the last
  // accepted ones are read back below.
  const Case cases[] = {
      {"Probability", Variant::R8(100), S_OK},         {"Probability", Variant::R8(100.5), MakeInterfaceError(5001)},
      {"Probability", Variant::R8(-1), MakeInterfaceError(5001)}, {"Probability", Variant::R8(33.33333), S_OK},
      {"RangeLength", Variant::I4(0), MakeInterfaceError(5001)},  {"RangeLength", Variant::I4(axis), S_OK},
      {"RangeLength", Variant::I4(axis + 1), MakeInterfaceError(5001)}, {"ApplyTo", Variant::I4(2), MakeInterfaceError(5001)},
  };
  for (const Case& c : cases) EXPECT_EQ(Put(*first, c.member, c.value).hr, c.expected) << c.member;
  // 33.33333 is rounded to four decimals.
  EXPECT_EQ(Get(*first, "Probability").value.RealValue(), 33.3333);
  EXPECT_EQ(Get(*first, "RangeLength").value.IntValue(), axis);
  // A date off the axis is accepted here: the stored text becomes empty and the date reads back as
  // 0.
  ASSERT_EQ(Put(*first, "FromDate", Variant::R8(OleDateTime(1800, 1, 1, 0, 0, 0).GetValue())).hr, S_OK);
  EXPECT_TRUE(StoredRisk(*risk).m_lstCalendar.at(0).m_strFromDate.empty());
  EXPECT_EQ(Get(*first, "FromDate").value.RealValue(), 0.0);

  // Add corrects values that the puts refuse: ApplyTo 5 becomes 1 and a probability of 150 becomes
  // 0, while the valid length 2 is kept.
  const Ref<Dispatch> added(Call(*ranges, "Add", {Variant::R8(Date(1, 3, 1)), Variant::R8(Date(1, 3, 31)),
                                                  Variant::I4(5), Variant::I4(2), Variant::R8(150)})
                                .value.ObjectValue());
  ASSERT_TRUE(added);
  EXPECT_EQ(Get(*added, "ApplyTo").value.IntValue(), 1);
  EXPECT_EQ(Get(*added, "Probability").value.RealValue(), 0.0);
  EXPECT_EQ(Get(*added, "RangeLength").value.IntValue(), 2);

  const Ref<Dispatch> older = Object(*risk, "RiskDateRanges");
  // Stands for the same range as the first object but comes from another snapshot.
  const Ref<Dispatch> twin = Object(*older, "Item", {Variant::I4(1)});
  ASSERT_EQ(Call(*ranges, "Add", {Variant::R8(Date(1, 4, 1)), Variant::R8(Date(1, 4, 2)), Variant::I4(1),
                                  Variant::I4(1), Variant::R8(5)}).hr,
            S_OK);
  // Twelve months and the range added above make 13. The one just added through the other
  // collection is not seen.
  EXPECT_EQ(Get(*older, "Count").value.IntValue(), 13) << "a snapshot";
  ASSERT_EQ(Put(*first, "Probability", Variant::R8(40)).hr, S_OK);
  EXPECT_EQ(Get(*twin, "Probability").hr, MakeInterfaceError(6280)) << "changed through another object";
  // A number given as text is not converted to an index, and 0 lies below the first item.
  for (const Variant& index : {Variant::Text("1"), Variant::I4(0)})
    EXPECT_EQ(Get(*ranges, "Item", {index}).hr, MakeInterfaceError(5000));
  EXPECT_EQ(Call(*ranges, "Remove", {Variant::Text("1")}).hr, MakeInterfaceError(5000));
  const Ref<Dispatch> second = Object(*ranges, "Item", {Variant::I4(2)});
  // Kept to recognise the range after the removal has moved it up one place.
  const double secondFrom = Get(*second, "FromDate").value.RealValue();
  Document().SetModifiedFlag(false);
  ASSERT_EQ(Call(*ranges, "Remove", {Variant::I4(1)}).hr, S_OK);
  EXPECT_TRUE(Document().IsModified()) << "a plan closed next keeps the removal";
  EXPECT_EQ(Get(*first, "Probability").hr, MakeInterfaceError(6280));
  EXPECT_EQ(Get(*second, "FromDate").value.RealValue(), secondFrom) << "follows its range";
  // Position 1 of the older snapshot still means the removed range. Removing whatever now comes
  // first in the plan would delete the wrong one.
  EXPECT_EQ(Call(*older, "Remove", {Variant::I4(1)}).hr, MakeInterfaceError(6280)) << "its range is gone: not another";

  // During the run reads still work, while puts and removals on the risk and its ranges are
  // refused.
  Document().SetRiskRunning(true);
  EXPECT_EQ(Get(*second, "Probability").hr, S_OK);
  EXPECT_EQ(Put(*second, "Probability", Variant::R8(1)).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Call(*ranges, "Remove", {Variant::I4(1)}).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Put(*risk, "RiskOn", Variant::Bool(false)).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Call(*CalendarObject("Standard"), "Risk", {Variant::I4(1)}).hr, MakeInterfaceError(5005));
  Document().SetRiskRunning(false);

  // Action 1 removes the whole risk. The objects still held then fail with a code of their own
  // kind, and a range answers 6281 here, not the 6280 it gives when just the range has gone.
  ASSERT_EQ(Call(*CalendarObject("Standard"), "Risk", {Variant::I4(1)}).hr, S_OK);
  EXPECT_EQ(Get(*risk, "RiskFunction").hr, MakeInterfaceError(6241));
  EXPECT_EQ(Description(Get(*risk, "RiskFunction")), "Error - This calendar risk is no longer valid.");
  EXPECT_EQ(Get(*ranges, "Count").hr, MakeInterfaceError(6261));
  EXPECT_EQ(Get(*second, "Probability").hr, MakeInterfaceError(6281));
}

// The range dates are texts of the plan's date format: a change of the
// format writes them again, so they still read as the same dates.
TEST_F(CalendarRiskObjectsTest, RangeDatesFollowAChangeOfThePlansDateFormat) {
  const Ref<Dispatch> risk = RiskOf("Standard");
  const Ref<Dispatch> ranges = Object(*risk, "RiskDateRanges");
  const Ref<Dispatch> first = Object(*ranges, "Item", {Variant::I4(1)});
  // Both dates are taken before the first change and serve as the reference throughout.
  const double from = Get(*first, "FromDate").value.RealValue();
  const double to = Get(*first, "ToDate").value.RealValue();
  const std::string before = StoredRisk(*risk).m_lstCalendar.at(0).m_strFromDate;
  const Ref<Dispatch> options = Object(*plan_, "Options");
  // Each format rewrites the texts left by the one before, so a date lost in one step would stay
  // wrong in the next.
  for (const int format : {12, 9, 5}) {
    ASSERT_EQ(Put(*options, "DateFormat", Variant::I4(format)).hr, S_OK);
    // Taken from a new snapshot each time, so the dates come from the rewritten texts.
    const Ref<Dispatch> again = Object(*Object(*risk, "RiskDateRanges"), "Item", {Variant::I4(1)});
    EXPECT_EQ(Get(*again, "FromDate").value.RealValue(), from) << format;
    EXPECT_EQ(Get(*again, "ToDate").value.RealValue(), to) << format;
  }
  // A new time format must keep the dates too.
  ASSERT_EQ(Put(*options, "TimeFormat", Variant::I4(2)).hr, S_OK);
  const Ref<Dispatch> again = Object(*Object(*risk, "RiskDateRanges"), "Item", {Variant::I4(1)});
  EXPECT_EQ(Get(*again, "FromDate").value.RealValue(), from);
  // Shows that the text really was rewritten. Had it stayed the same, equal dates would prove
  // nothing.
  EXPECT_NE(StoredRisk(*risk).m_lstCalendar.at(0).m_strFromDate, before);
}

}  // namespace
}  // namespace quel
