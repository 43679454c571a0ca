// PlanOptions through late-bound calls on the sample plan of the headless
// host: values read back as stored, the range checks with the plan left
// unmarked, the separators that would break number reading, the default
// lag calendars by text, the refusals during a risk analysis, and the Plan
// Options dialog's engine reading what automation wrote.
#include "document/options/plan_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "platform/automation/result_codes.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/automation/tasks/sample_plan_fixture.h"

namespace quel {
namespace {

// Puts options by member name on the plan's Options object and checks them by reading them back,
// in the document's settings and through the dialog's COptionsPlan. Units can differ between the
// two sides: automation takes the start time in hours and the plan keeps minutes. SetUp clears the
// modified flag last, so a test can tell whether its own puts marked the plan. The calendar, risk
// analysis and working time tests also reach into the document, to prepare a state or to see what
// was stored.
class PlanOptionsObjectTest : public SamplePlanAutomationTest {
 protected:
  void SetUp() override {
    SamplePlanAutomationTest::SetUp();
    options_ = Object(*plan_, "Options");
    Document().SetModifiedFlag(false);
  }
  void TearDown() override {
    // The object is released while the plan still exists, ahead of the base teardown.
    options_ = Ref<Dispatch>();
    SamplePlanAutomationTest::TearDown();
  }
  // Serves the yes/no members as well, which come back as 0 or -1.
  std::int64_t ReadOption(const std::string& member) { return Get(*options_, member).value.IntValue(); }
  // The member is indexed, and the link type goes before the text. In the tests below 0 sets the
  // SS calendar, 2 the FS and 3 the FF one.
  InvokeResult PutLinkCalendar(int linkType, const std::string& text) {
    return PutWith(*options_, "DefaultLinkCalendar", {Variant::I4(linkType), Variant::Text(text)});
  }

  Ref<Dispatch> options_;
};

TEST_F(PlanOptionsObjectTest, AcceptedValuesReadBackAndTheDialogShowsThem) {
  struct OptionCase {
    const char* member;
    Variant value;
    std::int64_t reads;
  };
  // A yes/no member reads -1 for any non-zero number put: DurationShowSubUnitLabel gets 7 and
  // reads -1. The rows run in order on one plan, so CurrencySymbolPrefixed ends as true, which the
  // dialog check below relies on.
  const std::vector<OptionCase> cases = {
      {"CurrencySymbolPrefixed", Variant::Bool(false), 0},
      {"CurrencySymbolPrefixed", Variant::I4(1), -1},
      {"DecimalPlaces", Variant::I4(9), 9},
      {"DateFormat", Variant::I4(14), 14},
      {"ScheduleProgressedTasks", Variant::I4(1), 1},
      {"ScheduleStartToStartLags", Variant::I4(1), 1},
      {"ScheduleStretchTasks", Variant::I4(2), 2},
      {"ScheduleUnlinkedHammocks", Variant::I4(1), 1},
      {"CriticalityMethod", Variant::I4(1), 1},
      {"CriticalFloatLimit", Variant::I4(-5), -5},
      {"VeryCriticalFloatLimit", Variant::I4(-9), -9},
      {"TimeFormat", Variant::I4(2), 2},
      {"DurationFormat", Variant::I4(3), 3},
      {"DurationShowSubUnitLabel", Variant::I4(7), -1},
      {"DurationShowSubUnit", Variant::Bool(true), -1},
      {"DurationDecimalPlaces", Variant::I4(2), 2},
      {"TimeHoursPerDay", Variant::I4(24), 24},
      {"TimeDaysPerWeek", Variant::I4(6), 6},
      {"TimeDefaultStartTime", Variant::I4(7), 7},
  };
  for (const OptionCase& row : cases) {
    ASSERT_EQ(Put(*options_, row.member, row.value).hr, S_OK) << row.member;
    EXPECT_EQ(ReadOption(row.member), row.reads) << row.member;
  }
  ASSERT_EQ(Put(*options_, "CurrencySymbol", Variant::Text("EUR ")).hr, S_OK);
  // The trailing space must survive, as the symbol is stored exactly as given.
  EXPECT_EQ(Get(*options_, "CurrencySymbol").value.TextValue(), "EUR ");
  EXPECT_TRUE(Document().IsModified());

  // Built only after the puts, so that it loads the values now in the document.
  const COptionsPlan dialog(Document());
  const PlanOptionsEdit& shown = dialog.Edit();
  EXPECT_EQ(shown.currency, "EUR ");
  EXPECT_EQ(shown.currencyPlacement, 0) << "prefixed: the symbol before the amount";
  EXPECT_EQ(shown.currencyDecimals, 9);
  EXPECT_EQ(shown.dateFormat, 14);
  // The dialog uses other names than automation: ScheduleProgressedTasks 1 appears as
  // progressOverride, ScheduleStartToStartLags 1 as actualStartForSS and ScheduleUnlinkedHammocks
  // 1 as zeroDurationHammocks.
  EXPECT_TRUE(shown.progressOverride);
  EXPECT_TRUE(shown.actualStartForSS);
  EXPECT_EQ(shown.stretch, 2);
  EXPECT_TRUE(shown.zeroDurationHammocks);
  EXPECT_EQ(shown.criticalityMethod, 1);
  EXPECT_EQ(shown.veryCriticalFloat, -9);
  EXPECT_EQ(shown.timeFormat, 2);
  EXPECT_EQ(shown.durFormat, 3);
  EXPECT_TRUE(shown.showLabel);
  EXPECT_DOUBLE_EQ(shown.hoursPerDay, 24.0);
  EXPECT_DOUBLE_EQ(shown.daysPerWeek, 6.0);
  // The hour 7 is kept as minutes after midnight: 7 * 60 = 420.
  EXPECT_EQ(shown.defaultStartMinutes, 420);
}

TEST_F(PlanOptionsObjectTest, OutOfRangeValuesAreRefusedWithoutMarkingThePlan) {
  struct RefusedOption {
    const char* member;
    int value;
  };
  // Several rows lie one step past a value accepted in the test above: DecimalPlaces takes 9 but
  // not 10, DateFormat 14 but not 15, TimeHoursPerDay 24 but not 25. DurationFormat refuses 0, so
  // its values do not start at zero like those of DateFormat.
  const std::vector<RefusedOption> refused = {
      {"DecimalPlaces", -1},
      {"DecimalPlaces", 10},
      {"DateFormat", -1},
      {"DateFormat", 15},
      {"ScheduleProgressedTasks", 2},
      {"ScheduleStartToStartLags", -1},
      {"ScheduleStretchTasks", -1},
      {"ScheduleUnlinkedHammocks", 2},
      {"CriticalityMethod", 3},
      {"TimeFormat", 3},
      {"DurationFormat", 0},
      {"DurationFormat", 4},
      {"DurationDecimalPlaces", 3},
      {"TimeHoursPerDay", 0},
      {"TimeHoursPerDay", 25},
      {"TimeDaysPerWeek", 8},
      {"TimeDefaultStartTime", 24},
      {"TimeDefaultStartTime", -1},
  };
  for (const RefusedOption& row : refused) {
    // The stored value is read before each put, so the comparison afterwards needs no knowledge of
    // the sample's settings.
    const std::int64_t before = ReadOption(row.member);
    const InvokeResult result = Put(*options_, row.member, Variant::I4(row.value));
    EXPECT_EQ(result.hr, MakeInterfaceError(5001)) << row.member << " " << row.value;
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->description, "Error - Value is out of range.");
    EXPECT_EQ(ReadOption(row.member), before) << row.member;
  }
  // Checked once after all rows: a single refused put that marked the plan would fail it.
  EXPECT_FALSE(Document().IsModified());
  EXPECT_EQ(Put(*options_, "DecimalPlaces", Variant::Text("two")).hr, DISP_E_TYPEMISMATCH);
}

TEST_F(PlanOptionsObjectTest, SeparatorsAreOneCharacterEachAndDiffer) {
  // Relies on the sample plan using a point as its decimal symbol. The point is a valid separator
  // by itself and is refused only because the two would be equal.
  ASSERT_EQ(Put(*options_, "ThousandsSeparator", Variant::Text(".")).hr, MakeInterfaceError(5001))
      << "the decimal symbol is '.' already";
  // An empty text, a repeated comma and two letters all break the rule of exactly one character,
  // and both members must apply it.
  for (const char* bad : {"", ",,", "ab"}) {
    EXPECT_EQ(Put(*options_, "DecimalSymbol", Variant::Text(bad)).hr, MakeInterfaceError(5001)) << bad;
    EXPECT_EQ(Put(*options_, "ThousandsSeparator", Variant::Text(bad)).hr, MakeInterfaceError(5001)) << bad;
  }
  EXPECT_FALSE(Document().IsModified());
  // The European pair, put in an order in which the two never meet.
  ASSERT_EQ(Put(*options_, "ThousandsSeparator", Variant::Text("\xC2\xA0")).hr, S_OK) << "one character, two bytes";
  ASSERT_EQ(Put(*options_, "DecimalSymbol", Variant::Text(",")).hr, S_OK);
  ASSERT_EQ(Put(*options_, "ThousandsSeparator", Variant::Text(".")).hr, S_OK);
  EXPECT_EQ(Get(*options_, "DecimalSymbol").value.TextValue(), ",");
  EXPECT_EQ(Get(*options_, "ThousandsSeparator").value.TextValue(), ".");
  EXPECT_TRUE(Document().GetNumberFormat().Settings().regional) << "the plan reads numbers the European way";
  // The point now groups thousands and the comma starts the decimals, so "1.234,5" is 1234.5.
  EXPECT_DOUBLE_EQ(Document().ParseNumber("1.234,5", true), 1234.5);
}

TEST_F(PlanOptionsObjectTest, DefaultLinkCalendarsAreNamedExactly) {
  // The texts in angle brackets stand for fixed choices and not for calendar names; each is stored
  // as its own constant.
  ASSERT_EQ(PutLinkCalendar(2, "<Preceding Task>").hr, S_OK);
  EXPECT_EQ(Document().Settings().options.FSLinkCalType, kLagCalendarPredecessor);
  EXPECT_EQ(Get(*options_, "DefaultLinkCalendar", {Variant::I4(2)}).value.TextValue(), "<Preceding Task>");
  ASSERT_EQ(PutLinkCalendar(0, "<No Calendar>").hr, S_OK);
  EXPECT_EQ(Document().Settings().options.SSLinkCalType, kLagCalendarNone);
  const std::string calendar = Document().GetCalendars().GetCalendar(0)->Name;
  ASSERT_EQ(PutLinkCalendar(3, calendar).hr, S_OK);
  // The calendar at index 0 is stored as 1, its index plus one.
  EXPECT_EQ(Document().Settings().options.FFLinkCalType, 1);
  EXPECT_EQ(Get(*options_, "DefaultLinkCalendar", {Variant::I4(3)}).value.TextValue(), calendar);
  EXPECT_EQ(COptionsPlan(Document()).Edit().lagCalendars[3], 1) << "the dialog shows the calendar";

  // The accepted puts above have marked the plan, so the flag is cleared before the refusals.
  Document().SetModifiedFlag(false);
  std::string otherCase = calendar;
  // Flipping bit 0x20 swaps the case of an ASCII letter. It changes other characters too, a space
  // becoming a null, so the text differs from the calendar's name in either case.
  for (char& c : otherCase) c = static_cast<char>(c ^ 0x20);
  const InvokeResult wrongCase = PutLinkCalendar(1, otherCase);
  EXPECT_EQ(wrongCase.hr, MakeInterfaceError(5630));
  ASSERT_TRUE(wrongCase.error.has_value());
  EXPECT_EQ(wrongCase.error->description, "Error - The calendar does not exist.");
  EXPECT_EQ(PutLinkCalendar(1, "No such calendar").hr, MakeInterfaceError(5630));
  // This text is refused as a value out of range, 5001, and not as an unknown calendar, 5630.
  EXPECT_EQ(PutLinkCalendar(1, "<Default>").hr, MakeInterfaceError(5001));
  // Link types run from 0 to 3. A type of 4 is refused even with a valid text, and reading with -1
  // is refused in the same way.
  EXPECT_EQ(PutLinkCalendar(4, "<Preceding Task>").hr, MakeInterfaceError(5001));
  EXPECT_EQ(Get(*options_, "DefaultLinkCalendar", {Variant::I4(-1)}).hr, MakeInterfaceError(5001));
  EXPECT_FALSE(Document().IsModified());
}

TEST_F(PlanOptionsObjectTest, SchedulingOptionsWaitForTheRiskAnalysis) {
  Document().SetRiskRunning(true);
  const std::vector<const char*> scheduling = {
      "ScheduleProgressedTasks",  "ScheduleStartToStartLags", "ScheduleStretchTasks",
      "ScheduleUnlinkedHammocks", "CriticalityMethod",        "CriticalFloatLimit",
      "VeryCriticalFloatLimit",   "TimeHoursPerDay",          "TimeDaysPerWeek",
  };
  // ScheduleProgressedTasks, CriticalityMethod and others accept 1 when no analysis runs, so the
  // refusal comes from the run and not from the value.
  for (const char* member : scheduling)
    EXPECT_EQ(Put(*options_, member, Variant::I4(1)).hr, MakeInterfaceError(5005)) << member;
  EXPECT_EQ(PutLinkCalendar(2, "<Preceding Task>").hr, MakeInterfaceError(5005));
  EXPECT_EQ(Put(*options_, "DateFormat", Variant::I4(3)).hr, S_OK) << "display options stay allowed";
  // Only writing is held back; a blocked option can still be read during the analysis.
  EXPECT_EQ(Get(*options_, "TimeHoursPerDay").hr, S_OK);
  Document().SetRiskRunning(false);
}

TEST_F(PlanOptionsObjectTest, WorkingTimeReadsTheWholePartOfWhatTheDialogStored) {
  // Written past the automation object, which takes whole hours only. 510 minutes are 8.5 hours
  // and read as 8, and 7.5 hours a day read as 7.
  Document().GetDates().Settings().DefaultStartTimeMins = 8 * 60 + 30;
  Document().GetDates().Settings().m_dHoursPerDay = 7.5;
  EXPECT_EQ(ReadOption("TimeDefaultStartTime"), 8);
  EXPECT_EQ(ReadOption("TimeHoursPerDay"), 7);
  ASSERT_EQ(Put(*options_, "TimeDefaultStartTime", Variant::I4(23)).hr, S_OK);
  // The put replaces the whole time, so the earlier half hour is gone: 23 * 60 = 1380.
  EXPECT_EQ(Document().GetDates().Settings().DefaultStartTimeMins, 1380);
}

TEST_F(PlanOptionsObjectTest, ObjectOfAClosedPlanFails) {
  ASSERT_EQ(Call(*plan_, "Close", {Variant::Bool(false)}).hr, S_OK);
  // The object outlives its plan here, and both directions must answer 6880 where an open plan
  // would give a value.
  EXPECT_EQ(Get(*options_, "DateFormat").hr, MakeInterfaceError(6880));
  EXPECT_EQ(Put(*options_, "DateFormat", Variant::I4(1)).hr, MakeInterfaceError(6880));
}

}  // namespace
}  // namespace quel
