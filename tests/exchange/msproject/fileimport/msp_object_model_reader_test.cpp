// The object-model reader over Project XML files opened in the stand-in:
// project settings, the project tree with inserted projects, calendars with
// shifts and exceptions, resources with rates and companions, and failures.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/msproject/fileimport/msp_reader_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

bool ReaderLogHas(const std::vector<std::string>& texts, const std::string& part) {
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
}
// Counts log entries that contain the text, not occurrences within one entry, so a message logged
// twice is noticed where ReaderLogHas would still pass.
int ReaderLogCount(const std::vector<std::string>& texts, const std::string& part) {
  return static_cast<int>(
      std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; }));
}

TEST_F(MspReaderTest, ProjectSettingsBecomeThePlans) {
  struct Case {
    int weekMspReaderStart;
    int fiscal;
    int currencyPosition;
    int weekDay;
    int fiscalMonth;
    int placement;
  };
  // The week start moves from Sunday = 0 to Monday = 0, so 0 becomes 6, 1 becomes 0 and 6 becomes
  // 5. The fiscal month becomes zero-based, so 4 becomes 3. Currency positions 1 and 3 both give
  // placement 1, and 2 gives 0.
  for (const Case c : {Case{0, 4, 3, 6, 3, 1}, Case{1, 1, 2, 0, 0, 0}, Case{6, 12, 1, 5, 11, 1}}) {
    // Each case needs a plan of its own, or values left by the case before could satisfy the
    // checks.
    Reset();
    const std::string settings = Format(
        "<Title>Bridge</Title><Subject>North</Subject><Author>Ann</Author><Company>Works</Company>"
        "<Comments>Note</Comments>%s<StatusDate>2024-02-01T08:00:00</StatusDate><WeekStartDay>%d</WeekStartDay>"
        "<FYStartDate>%d</FYStartDate><CurrencySymbol>EUR</CurrencySymbol><CurrencySymbolPosition>%d</CurrencySymbolPosition>"
        "<CurrencyDigits>3</CurrencyDigits><CriticalSlackLimit>2</CriticalSlackLimit><MinutesPerDay>450</MinutesPerDay>",
        kMspReaderStart, c.weekMspReaderStart, c.fiscal, c.currencyPosition);
    ASSERT_TRUE(Read(Write(Format("Settings%d.xml", c.weekDay), MspReaderProject("Settings", settings, MspReaderStandardCalendar(), "", ""))));
    EXPECT_EQ(plan->Settings().display.m_nWeekDay, c.weekDay) << c.weekMspReaderStart;
    EXPECT_EQ(plan->Settings().display.m_nFiscalStartMonth, c.fiscalMonth) << c.fiscal;
    EXPECT_EQ(plan->GetNumberFormat().Settings().currencyPosition, c.placement) << c.currencyPosition;
  }
  // From here on the checks look at the plan of the last case; the elements they read are the same
  // in all three.
  const PlanInformation& info = plan->PlanInfo();
  EXPECT_EQ(info.Title, "Bridge");
  EXPECT_EQ(info.SubTitle1, "North");
  EXPECT_EQ(info.Planner, "Ann");
  EXPECT_EQ(info.Company, "Works");
  EXPECT_EQ(plan->GetNumberFormat().Settings().currencySymbol, "EUR");
  EXPECT_EQ(plan->GetNumberFormat().Settings().costDecimals, 3);
  // The single CriticalSlackLimit of 2 fills three plan options.
  EXPECT_EQ(plan->Settings().options.CriticalFloat, 2);
  EXPECT_EQ(plan->Settings().options.VeryCriticalFloat, 2);
  EXPECT_EQ(plan->Settings().options.MinimiseStretch, 2);
  // A status date before the project start: the data date is the plan start.
  EXPECT_EQ(info.TimeNow, info.StartDate);
  // 7.5 hours a day; a day plan starts its day at the project's start time.
  EXPECT_EQ(import->minutesPerDay, 450);
  // This is 8 x 60 from the 08:00 start, not the minutes per day, which are 450 in this file.
  EXPECT_EQ(plan->GetDates().Settings().DefaultStartTimeMins, 480);
}

TEST_F(MspReaderTest, HourPlansShowTimesAndStartTheDayAtMidnight) {
  // The plan already exists at this point, so it is the read that has to switch it to 24 units a
  // day.
  mappings.settings.lastPlanningUnit = 24;
  ASSERT_TRUE(Read(Write("Hours.xml", MspReaderProject("Hours", kMspReaderStart, MspReaderStandardCalendar(), "", ""))));
  EXPECT_EQ(plan->GetSubUnitsPerDay(), 24);
  EXPECT_EQ(plan->GetDates().Settings().m_eDateTimeFormat, 2);
  EXPECT_EQ(plan->GetDates().Settings().DefaultStartTimeMins, 0);
  // The project was closed in Microsoft Project once read.
  Ref<Dispatch> stillOpen;
  EXPECT_FALSE(automation.IsProjectOpen(import->path, stillOpen));
}

TEST_F(MspReaderTest, ProgressStepsThroughTheSixItemsAndTheLogNamesFileAndVersion) {
  ASSERT_TRUE(Read(Write("Steps.xml", MspReaderProject("Steps", kMspReaderStart, MspReaderStandardCalendar(),
                                                       "<Resource><UID>1</UID><ID>1</ID><Name>Crew</Name></Resource>",
                                                       MspReaderTask(1, "Dig", "1")))));
  EXPECT_EQ(progress.Stages().GetTitle(), "Microsoft Project Import");
  EXPECT_EQ(progress.Stages().GetStageCount(), 6);
  // The text of the last item stays after the import ends, so the single task can still be checked
  // here.
  EXPECT_EQ(progress.Stages().GetItemText(), "(1 of 1) Dig");
  CXmlDocumentWrapper document = log->GetDocument();
  CXmlNodeWrapper root = document.GetRoot();
  EXPECT_EQ(root.GetAttribute("Title"), "Import Log for Microsoft Project");
  EXPECT_EQ(root.GetAttribute("Path"), import->path);
  EXPECT_EQ(root.GetAttribute("Version"), "12");
  // A definition that does not parse: nothing read, nothing shown.
  CImportMSP_API broken;
  broken.progressDefinition = "<ImportProgress>";
  // The first read closed the project, so it has to be opened again; otherwise the second reader
  // could fail for want of a project and not because of its definition.
  ASSERT_TRUE(automation.OpenFile(import->path, 1, 0));
  // Earlier prompts stay in the list, so the check compares its length before and after the
  // failing call.
  const std::size_t shown = test.Prompt().Shown().size();
  EXPECT_FALSE(broken.ImportProject_Data(*import, log.get()));
  EXPECT_EQ(test.Prompt().Shown().size(), shown);
}

// A master inserting Phase1 (which inserts Phase2) and Other.
std::string ReaderInsertingTask(int uid, const std::string& name, const std::string& file) {
  // The unique ID doubles as the outline number, which puts each inserting task at the top level.
  // Tasks in one project therefore need different IDs.
  return MspReaderTask(uid, name, std::to_string(uid),
                       "<Summary>1</Summary><IsSubproject>1</IsSubproject><SubprojectName>" + file + "</SubprojectName>");
}

TEST_F(MspReaderTest, InsertedProjectsNameTheirCalendarsAndResourcesAfterTheirProject) {
  Write("Phase2.xml", MspReaderProject("Phase2", kMspReaderStart, MspReaderStandardCalendar(7, "Night"),
                                       "<Resource><UID>3</UID><ID>1</ID><Name>Crane</Name></Resource>",
                                       MspReaderTask(1, "Lift", "1")));
  // Phase2 is inserted by bare file name and Phase1 below by a Windows path the test never
  // creates. Both are still found as the XML files written to the test folder.
  Write("Phase1.xml", MspReaderProject("Phase1", kMspReaderStart, MspReaderStandardCalendar(),
                                       "<Resource><UID>1</UID><ID>1</ID><Name>WELDER</Name></Resource>",
                                       MspReaderTask(1, "Weld", "1") + ReaderInsertingTask(2, "Inner", "Phase2.mpp")));
  // An inserted project named like the top one is no repeat.
  Write("Master.xml", MspReaderProject("Master", kMspReaderStart, MspReaderStandardCalendar(), "",
                                       ReaderInsertingTask(1, "P1", R"(C:\Plans\Phase1.mpp)")));
  import->hasSubProjects = true;
  ASSERT_TRUE(Read(test.Files() / "Master.xml"));
  EXPECT_EQ(reader->m_projects.size(), 3u);
  EXPECT_EQ(reader->m_projects[0].first, "Master");
  EXPECT_EQ(reader->m_projects[1].first, "Phase1");
  EXPECT_EQ(reader->m_projects[2].first, "Phase2");
  EXPECT_GE(plan->FindCalendar("Standard"), 0);
  // The top project's calendar keeps its plain name, while an inserted one gets its project's name
  // and a dot in front. That keeps the two calendars called Standard apart.
  EXPECT_GE(plan->FindCalendar("Phase1.Standard"), 0);
  EXPECT_GE(plan->FindCalendar("Phase2.Night"), 0);
  // Resource IDs get the same prefix and are put in capitals, as Crane becoming PHASE2.CRANE
  // shows. The description keeps the name from the file, without the prefix.
  const int welder = plan->FindResourceById("PHASE1.WELDER");
  ASSERT_GE(welder, 0);
  EXPECT_EQ(plan->GetResource(welder)->Description, "WELDER");
  EXPECT_GE(plan->FindResourceById("PHASE2.CRANE"), 0);
  EXPECT_EQ(notices.shown.front(), "Analyzing sub projects for import.");
  EXPECT_FALSE(notices.open);
  // The tasks of each inserted project follow their inserting task.
  ASSERT_EQ(plan->GetTaskCount(), 4);
  // The order is P1, Weld, Inner, Lift, so the tasks read from the inserted projects sit at 1 and
  // 3.
  EXPECT_EQ(plan->GetTask(1)->Description, "Weld");
  EXPECT_EQ(plan->GetTask(3)->Description, "Lift");
}

TEST_F(MspReaderTest, ARepeatedInsertedProjectNameStopsTheImport) {
  Write("Phase1.xml", MspReaderProject("Phase1", kMspReaderStart, "", "", ReaderInsertingTask(1, "Again", "Phase2.mpp")));
  Write("Phase2.xml", MspReaderProject("Phase2", kMspReaderStart, "", "", MspReaderTask(1, "Lift", "1")));
  // Phase2 is now reached twice, through Phase1 and through Copy. Neither project repeats it on
  // its own, so the check has to span the whole tree.
  Write("Copy.xml", MspReaderProject("Copy", kMspReaderStart, "", "", ReaderInsertingTask(1, "Deep", "Phase2.mpp")));
  Write("Master.xml", MspReaderProject("Master", kMspReaderStart, MspReaderStandardCalendar(), "",
                                       ReaderInsertingTask(1, "P1", "Phase1.mpp") + ReaderInsertingTask(2, "C", "Copy.mpp")));
  import->hasSubProjects = true;
  EXPECT_FALSE(Read(test.Files() / "Master.xml"));
  ASSERT_FALSE(PromptTexts().empty());
  EXPECT_EQ(PromptTexts().back(),
            "You can not have repeatable project names in the master project.  The problem project was:\r\n\r\nPhase2");
  // Not even the master's own two tasks are in the plan, so a repeated name must be found before
  // tasks are added.
  EXPECT_EQ(plan->GetTaskCount(), 0);
  EXPECT_FALSE(notices.open);
}

TEST_F(MspReaderTest, AnInsertedProjectThatCannotBeReadNamesItsPath) {
  Write("Master.xml", MspReaderProject("Master", kMspReaderStart, MspReaderStandardCalendar(), "",
                                       ReaderInsertingTask(1, "Gone", R"(C:\Plans\Missing.mpp)")));
  import->hasSubProjects = true;
  EXPECT_FALSE(Read(test.Files() / "Master.xml"));
  ASSERT_FALSE(PromptTexts().empty());
  // The message quotes the path as the master file stores it, which is what a user can look up in
  // that project.
  EXPECT_NE(PromptTexts().back().find(R"(problem opening the sub projects in the file 'C:\Plans\Missing.mpp')"),
            std::string::npos)
      << PromptTexts().back();
  EXPECT_EQ(plan->GetTaskCount(), 0);
  EXPECT_FALSE(notices.open);
}

// Standard: Monday 08:00-12:00 and 13:00-17:00, Tuesday 22:00 to midnight,
// Sunday off; a weekly exception on Mondays and Fridays, one before the
// axis and one running past it.
std::string ReaderShiftCalendar() {
  // DaysOfWeek is a bit mask with Sunday as 1, Monday as 2 and so on, so 34 = 2 + 32 picks Monday
  // and Friday. The weekday elements count from Sunday = 1 instead.
  return "<Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar><BaseCalendarUID>-1</BaseCalendarUID>"
         "<WeekDays><WeekDay><DayType>1</DayType><DayWorking>0</DayWorking></WeekDay>"
         "<WeekDay><DayType>2</DayType><DayWorking>1</DayWorking><WorkingTimes>"
         "<WorkingTime><FromTime>08:00:00</FromTime><ToTime>12:00:00</ToTime></WorkingTime>"
         "<WorkingTime><FromTime>13:00:00</FromTime><ToTime>17:00:00</ToTime></WorkingTime></WorkingTimes></WeekDay>"
         "<WeekDay><DayType>3</DayType><DayWorking>1</DayWorking><WorkingTimes>"
         "<WorkingTime><FromTime>22:00:00</FromTime><ToTime>00:00:00</ToTime></WorkingTime></WorkingTimes></WeekDay>"
         "</WeekDays><Exceptions>"
         "<Exception><TimePeriod><FromDate>2024-04-01T00:00:00</FromDate><ToDate>2024-04-26T23:59:00</ToDate></TimePeriod>"
         "<Name>Short days</Name><Type>6</Type><Period>1</Period><DaysOfWeek>34</DaysOfWeek><DayWorking>1</DayWorking>"
         "<WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime><ToTime>10:00:00</ToTime></WorkingTime></WorkingTimes>"
         "</Exception>"
         "<Exception><TimePeriod><FromDate>1900-03-01T00:00:00</FromDate><ToDate>1900-03-01T23:59:00</ToDate></TimePeriod>"
         "<Name>Too early</Name><Type>1</Type><DayWorking>0</DayWorking></Exception>"
         "<Exception><TimePeriod><FromDate>2024-12-24T00:00:00</FromDate><ToDate>2200-01-01T23:59:00</ToDate></TimePeriod>"
         "<Name>Forever</Name><Type>1</Type><DayWorking>0</DayWorking></Exception>"
         "</Exceptions></Calendar>";
}

// Turns the calendar's non-working answer round. Weekdays count from Monday = 0 and sub-units from
// the start of the day; a day plan has just sub-unit 0.
bool ReaderWorking(const CalendarRecord& calendar, int weekday, int subUnit) {
  return !calendar.IsWorkWeekPeriodNonWorking(weekday, subUnit);
}

TEST_F(MspReaderTest, ShiftsMarkTheWorkingHoursOfAnHourPlan) {
  mappings.settings.lastPlanningUnit = 24;
  ASSERT_TRUE(Read(Write("Shifts.xml", MspReaderProject("Shifts", kMspReaderStart, ReaderShiftCalendar(), "", ""))));
  const int index = plan->FindCalendar("Standard");
  ASSERT_GE(index, 0);
  const CalendarRecord& standard = *plan->GetCalendars().GetCalendar(index);
  std::string monday, tuesday;
  // Builds one character per hour, so a failed comparison shows the whole day at once.
  for (int hour = 0; hour < 24; ++hour) {
    monday += ReaderWorking(standard, 0, hour) ? '1' : '0';
    tuesday += ReaderWorking(standard, 1, hour) ? '1' : '0';
  }
  // The end of a shift is exclusive: 08:00 to 12:00 fills hours 8 to 11, hour 12 is the break, and
  // 13:00 to 17:00 fills 13 to 16.
  EXPECT_EQ(monday, "000000001111011110000000");
  // A shift ending at midnight runs to the day's end.
  EXPECT_EQ(tuesday, "000000000000000000000011");
  EXPECT_TRUE(standard.IsNonWorkingWeekday(6));
  // The elapsed calendar works every hour of every day.
  const int elapsed = plan->FindCalendar("MSP eDays");
  ASSERT_GE(elapsed, 0);
  // Sunday at 03:00 is outside the hours of the Standard calendar, so working time here has to
  // come from the elapsed calendar itself.
  EXPECT_TRUE(ReaderWorking(*plan->GetCalendars().GetCalendar(elapsed), 6, 3));
}

TEST_F(MspReaderTest, ADayPlanIgnoresShifts) {
  ASSERT_TRUE(Read(Write("Days.xml", MspReaderProject("Days", kMspReaderStart, ReaderShiftCalendar(), "", ""))));
  const CalendarRecord& standard = *plan->GetCalendars().GetCalendar(plan->FindCalendar("Standard"));
  EXPECT_FALSE(standard.IsNonWorkingWeekday(0));
  // Tuesday works just two hours in the file, but a day plan cannot show part of a day, so the
  // whole day counts as working.
  EXPECT_TRUE(ReaderWorking(standard, 1, 0));
  EXPECT_TRUE(standard.IsNonWorkingWeekday(6));
}

TEST_F(MspReaderTest, ExceptionsKeepTheirRecurrenceAndStayInsideTheAxis) {
  ASSERT_TRUE(Read(Write("Exceptions.xml", MspReaderProject("Exceptions", kMspReaderStart, ReaderShiftCalendar(), "", ""))));
  const CalendarRecord& standard = *plan->GetCalendars().GetCalendar(plan->FindCalendar("Standard"));
  const std::vector<std::string> texts = LogTexts();
  EXPECT_EQ(ReaderLogCount(texts, "The exception \u2018Too early\u2019 has a Start Date before the calendar range."), 1);
  EXPECT_EQ(ReaderLogCount(texts, "The exception \u2018Forever\u2019 has a Finish Date after the calendar range."), 1);
  // Of three exceptions two remain: the one before the axis is dropped, while the one running past
  // it is kept and shortened. Both cases leave a log entry.
  ASSERT_EQ(standard.Exceptions.size(), 2u);
  const CalendarExceptionRecord& weekly = standard.Exceptions[0];
  EXPECT_EQ(weekly.Name, "Short days");
  EXPECT_EQ(weekly.Type, 2);
  // Week counts from Monday, so the mask 34 sets entries 0 and 4.
  EXPECT_EQ(weekly.Week, (std::array<std::int16_t, 7>{1, 0, 0, 0, 1, 0, 0}));
  // Plan dates count from 0, so the last one on the axis is its length less one.
  EXPECT_EQ(standard.Exceptions[1].FinishDate, plan->GetTimeAxisLength() - 1);
}

TEST_F(MspReaderTest, OlderVersionsReadNoExceptionsAndSaySo) {
  for (const char* version : {"11.0", "13.0"}) {
    ScopedEnvironmentVariable setting("QUEL_MSP_VERSION", version);
    // Without a new log, the message from the 11.0 pass would still be found in the 13.0 pass,
    // where it must be absent.
    Reset();
    ASSERT_TRUE(Read(Write("Versions.xml", MspReaderProject("Versions", kMspReaderStart, ReaderShiftCalendar(), "", "")))) << version;
    const CalendarRecord& standard = *plan->GetCalendars().GetCalendar(plan->FindCalendar("Standard"));
    const bool older = std::string(version) == "11.0";
    EXPECT_EQ(standard.Exceptions.empty(), older) << version;
    // An older version does not fail the import: Read still succeeds, and the log tells the user
    // that exceptions are missing.
    EXPECT_EQ(ReaderLogHas(LogTexts(), "There was a problem bringing in all the calendar exceptions"), older) << version;
  }
}

// One number serves as both unique ID and row ID; further elements go after the name.
std::string ReaderResource(int uid, const std::string& name, const std::string& more) {
  return "<Resource><UID>" + std::to_string(uid) + "</UID><ID>" + std::to_string(uid) + "</ID><Name>" + name +
         "</Name>" + more + "</Resource>";
}

// Reads the first sub-resource of a resource, which is where the import stores a rate, and can
// name the resource it points to. A missing resource or one without sub-resources gives -1 and
// leaves the name as it was, so check the rate before the name.
double ReaderRateOf(const CBrenmoDoc& plan, const std::string& id, std::string* on = nullptr) {
  const int index = plan.FindResourceById(id);
  if (index < 0 || plan.GetResource(index)->SubResources.empty()) return -1;
  const CSubResourceEntry& entry = plan.GetResource(index)->SubResources.front();
  if (on != nullptr) *on = plan.GetResource(entry.Resource)->ID;
  return entry.Amount;
}

TEST_F(MspReaderTest, ResourcesGetTheirRateCompanionsAndTheFixedCostResource) {
  const std::string resources =
      ReaderResource(1, "Welder", "<Type>1</Type><StandardRate>40</StandardRate><CostPerUse>25</CostPerUse><MaxUnits>2</MaxUnits>") +
      ReaderResource(2, "Sand", "<Type>0</Type><StandardRate>7.5</StandardRate><AccrueAt>1</AccrueAt>") +
      ReaderResource(3, "Permit", "<Type>2</Type><CostPerUse>9</CostPerUse>") + ReaderResource(4, "welder", "<Type>1</Type>") +
      ReaderResource(5, "msp fixed cost", "<Type>2</Type>");
  // Asks the import for a fixed-cost resource although the file already has one under that name in
  // small letters.
  mappings.settings.createFixedCost = 1;
  ASSERT_TRUE(Read(Write("Crew.xml", MspReaderProject("Crew", kMspReaderStart, MspReaderStandardCalendar(), resources, ""))));
  std::string on;
  // 40 an hour is 320 a day of 8 hours.
  EXPECT_DOUBLE_EQ(ReaderRateOf(*plan, "WELDER", &on), 320.0);
  EXPECT_EQ(on, "_LABOR");
  const CResource& welder = *plan->GetResource(plan->FindResourceById("WELDER"));
  EXPECT_EQ(welder.Description, "Welder");
  EXPECT_EQ(welder.DefaultLoading, kLoadingNormal);
  // MaxUnits of 2 becomes a constant supply of 2.
  EXPECT_DOUBLE_EQ(welder.SupplyAmount, 2.0);
  EXPECT_EQ(welder.SupplyType, kSupplyConstant);
  // The cost per use does not go into the hourly rate: it gets a companion resource named after
  // the first, with the 25 charged to _EXPENSES.
  EXPECT_DOUBLE_EQ(ReaderRateOf(*plan, "WELDER COST/USE", &on), 25.0);
  EXPECT_EQ(on, "_EXPENSES");
  // A material's rate is per unit of material, so it is not multiplied by the 8 hours of a day.
  EXPECT_DOUBLE_EQ(ReaderRateOf(*plan, "SAND", &on), 7.5);
  EXPECT_EQ(on, "_MATERIALS");
  // AccrueAt 1 loads the cost at the front; the welder has no such element and gets the normal
  // loading.
  EXPECT_EQ(plan->GetResource(plan->FindResourceById("SAND"))->DefaultLoading, kLoadingFront);
  // A cost resource: rate 1, no calendar, maximum units or companion.
  const CResource& permit = *plan->GetResource(plan->FindResourceById("PERMIT"));
  EXPECT_DOUBLE_EQ(ReaderRateOf(*plan, "PERMIT", &on), 1.0);
  EXPECT_EQ(on, "_COST");
  EXPECT_EQ(permit.Calendar, -1);
  EXPECT_EQ(permit.SupplyType, kSupplyInfinite);
  // The file does give this resource a cost per use of 9, but a cost resource gets no companion
  // for it.
  EXPECT_LT(plan->FindResourceById("PERMIT COST/USE"), 0);
  // The project's own fixed-cost resource stays the only one.
  int fixedCost = 0;
  for (int r = 0; r < plan->GetRecords().GetResourceCount(); ++r)
    if (plan->GetResource(r)->ID == "MSP FIXED COST") ++fixedCost;
  // IDs are compared in capitals, so "msp fixed cost" from the file and the resource the setting
  // asks for would have the same ID. The import has to use the existing one.
  EXPECT_EQ(fixedCost, 1);
  EXPECT_EQ(import->fixedCostResource, plan->FindResourceById("MSP FIXED COST"));
  EXPECT_EQ(plan->GetResource(import->costDistributionResource)->ID, "MSP COST DISTRIBUTIONS");
  // "Welder" and "welder" both become WELDER. The second is refused with a log entry, and the
  // import carries on.
  EXPECT_TRUE(ReaderLogHas(LogTexts(), "Can not add another resource with the same name."));
}

TEST_F(MspReaderTest, WorkRatesFollowThePlansSubUnits) {
  // The rate is per sub-unit: a quarter of an hour costs 40 / 4 = 10, while an hour costs the full
  // 40.
  for (const auto& [units, rate] : {std::pair{96, 10.0}, std::pair{24, 40.0}}) {
    Reset();
    mappings.settings.lastPlanningUnit = units;
    const std::string welder = ReaderResource(1, "Welder", "<Type>1</Type><StandardRate>40</StandardRate>");
    ASSERT_TRUE(Read(Write("Rates.xml", MspReaderProject("Rates", kMspReaderStart, MspReaderStandardCalendar(), welder, ""))));
    EXPECT_DOUBLE_EQ(ReaderRateOf(*plan, "WELDER"), rate) << units;
  }
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

// Microsoft Project as the stand-in, except that one member of every object
// raises an automation error.
class FailingMember final : public Dispatch {
 public:
  // Shares the wrapped object and remembers the one member ID that has to fail.
  FailingMember(Ref<Dispatch> inner, DispId failing) : inner_(std::move(inner)), failing_(failing) {}
  // Passes on the description of the wrapped object, so callers see the same members as without
  // the wrapper.
  const InterfaceInfo& Interface() const override { return inner_->Interface(); }
  InvokeResult Invoke(DispId id, InvokeKind kind, CallArguments& args) override {
    // The ID is compared without regard to the kind of object or call, and the wrapped object is
    // not called at all when it matches.
    if (id == failing_) {
      InvokeResult failed;
      failed.hr = DISP_E_EXCEPTION;
      failed.error = ErrorRecord{"", "MSProject", "The rate table is locked."};
      return failed;
    }
    InvokeResult result = inner_->Invoke(id, kind, args);
    // Returned objects are wrapped as well, otherwise the failure would stop at the application
    // object and never reach members deeper down. Empty references pass through unchanged.
    if (result.value.BaseType() == VT_DISPATCH && result.value.ObjectRef())
      result.value = Variant::Object(Ref<Dispatch>(new FailingMember(result.value.ObjectRef(), failing_)));
    return result;
  }

 private:
  Ref<Dispatch> inner_;
  DispId failing_;
};

TEST_F(MspReaderTest, AnAutomationErrorAfterTheAnalysisNamesTheErrorLogAndClosesTheProject) {
  ClassRegistry failing;
  RegisterMSProjectClass(failing);
  const std::string clsid = *failing.ResolveClassId("MSProject.Application");
  // The wrapper goes round an application made from the fixture's own registry. Asking the failing
  // registry for it here would lead back to this factory.
  failing.RegisterRunningFactory(clsid, [&] {
    Ref<Dispatch> real;
    registry.CreateInProcess("MSProject.Application", real);
    return Ref<Dispatch>(new FailingMember(real, 205521043));
  });
  // This has to come before Read, which creates the application through whichever registry is set.
  automation.SetClassRegistry(&failing);
  const std::string resources = "<Resource><UID>1</UID><ID>1</ID><Name>Crew</Name></Resource>";
  EXPECT_FALSE(
      Read(Write("Locked.xml", MspReaderProject("Locked", kMspReaderStart, MspReaderStandardCalendar(), resources, ""))));
  // The fixture pointed the error log at the test folder, so the prompt must name a file there.
  const std::string logPath = (test.Files() / "MSP_Error_Log.txt").string();
  ASSERT_FALSE(PromptTexts().empty());
  EXPECT_EQ(PromptTexts().back(),
            "A Microsoft com error occured.\nPlease review the log file in " + logPath + " for more information.");
  ASSERT_NE(automation.Errors(), nullptr);
  ASSERT_FALSE(automation.Errors()->Lines().empty());
  // Searching backwards from position 0 can match nowhere but at the start, so this checks that
  // the last line begins with the method name.
  EXPECT_EQ(automation.Errors()->Lines().back().rfind("Method Name - 'ImportProject_Data'", 0), 0u);
  Ref<Dispatch> stillOpen;
  // The error path must also close the project, or it would stay open in Microsoft Project after a
  // failed import.
  EXPECT_FALSE(automation.IsProjectOpen(import->path, stillOpen));
}

}  // namespace
}  // namespace quel
