// Calendars, resource rates and inserted projects of the stand-in as a client
// reaches them by dispatch id, over Project XML files written from the
// element reference.
#include <gtest/gtest.h>

#include <fstream>

#include "core/dates/ole_date_time.h"
#include "exchange/msproject/facade/msp_application.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/enum_variant.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Hands back the raw result, error included, so tests can use it for calls that are expected to
// fail. CalGet() adds the check for success.
InvokeResult CalCall(Dispatch& object, DispId id, InvokeKind kind, std::vector<Variant> args = {}) {
  CallArguments call;
  call.positional = std::move(args);
  return object.Invoke(id, kind, call);
}
// A failure is reported with the dispatch id and the server's own description, but the test goes
// on and receives the result's value anyway.
Variant CalGet(Dispatch& object, DispId id, std::vector<Variant> args = {}) {
  InvokeResult r = CalCall(object, id, InvokeKind::PropertyGet, std::move(args));
  EXPECT_TRUE(Succeeded(r.hr)) << id << (r.error ? " " + r.error->description : std::string());
  return r.value;
}
// Gives an empty Ref when the value holds no object, which a test may expect, as for a resource
// without a calendar. Elsewhere the result is dereferenced at once, so the object has to be there.
Ref<Dispatch> CalObject(Dispatch& object, DispId id, std::vector<Variant> args = {}) {
  return CalGet(object, id, std::move(args)).ObjectRef();
}
// Dispatch id 0 is the default member, which these collections use for looking up an item.
// Positions start at 1.
Ref<Dispatch> CalItem(Dispatch& collection, int position) { return CalObject(collection, 0, {Variant::I4(position)}); }
// Hours of a time-of-day value; -1 for an empty one.
double CalHours(const Variant& time) { return time.BaseType() == VT_DATE ? time.RealValue() * 24 : -1; }

// Standard with a shift-less Sunday; Night derived from it with its own
// Monday (22:00 to midnight); a weekly exception on Monday and Friday and a
// holiday; a resource on a calendar of its own.
constexpr const char* kCalendarFile = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Project xmlns="http://schemas.microsoft.com/project"><SaveVersion>12</SaveVersion><Name>Cal.xml</Name><CurrencySymbol>$</CurrencySymbol><CurrencyDigits>2</CurrencyDigits><Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar><BaseCalendarUID>-1</BaseCalendarUID><WeekDays><WeekDay><DayType>1</DayType><DayWorking>0</DayWorking></WeekDay><WeekDay><DayType>2</DayType><DayWorking>1</DayWorking><WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime><ToTime>12:00:00</ToTime></WorkingTime><WorkingTime><FromTime>13:00:00</FromTime><ToTime>17:00:00</ToTime></WorkingTime></WorkingTimes></WeekDay></WeekDays><Exceptions><Exception><EnteredByOccurrences>1</EnteredByOccurrences><TimePeriod><FromDate>2024-04-01T00:00:00</FromDate><ToDate>2024-04-26T23:59:00</ToDate></TimePeriod><Occurrences>8</Occurrences><Name>Short days</Name><Type>6</Type><Period>1</Period><DaysOfWeek>34</DaysOfWeek><DayWorking>1</DayWorking><WorkingTimes><WorkingTime><FromTime>08:00:00</FromTime><ToTime>12:00:00</ToTime></WorkingTime></WorkingTimes></Exception><Exception><TimePeriod><FromDate>2024-12-25T00:00:00</FromDate><ToDate>2024-12-25T23:59:00</ToDate></TimePeriod><Name>Christmas</Name><Type>1</Type><DayWorking>0</DayWorking></Exception></Exceptions></Calendar><Calendar><UID>3</UID><Name>Night</Name><IsBaseCalendar>1</IsBaseCalendar><BaseCalendarUID>1</BaseCalendarUID><WeekDays><WeekDay><DayType>2</DayType><DayWorking>1</DayWorking><WorkingTimes><WorkingTime><FromTime>22:00:00</FromTime><ToTime>00:00:00</ToTime></WorkingTime></WorkingTimes></WeekDay></WeekDays></Calendar><Calendar><UID>4</UID><Name>Welder</Name><IsBaseCalendar>0</IsBaseCalendar><BaseCalendarUID>1</BaseCalendarUID></Calendar></Calendars><Resources><Resource><UID>1</UID><ID>1</ID><Name>Welder</Name><Type>1</Type><StandardRate>40</StandardRate><CalendarUID>4</CalendarUID></Resource><Resource><UID>2</UID><ID>2</ID><Name>Sand</Name><Type>0</Type><StandardRate>7.5</StandardRate></Resource></Resources></Project>
)";

// Each test gets its own registry, application object and temporary folder, and talks to the
// application by dispatch id. Members are destroyed in reverse order, so the application goes
// before the registry that created it and the folder that holds its files.
class MspStandInObjects : public ::testing::Test {
 protected:
  MspStandInObjects() {
    RegisterMSProjectClass(registry);
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a constructor. Should
    // creation fail, the tests would dereference an empty Ref.
    EXPECT_TRUE(Succeeded(registry.CreateInProcess("MSProject.Application", application)));
  }
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path file = folder.path() / name;
    // Binary mode keeps the text byte for byte. The temporary stream is closed at the end of the
    // statement, so the file is complete when a test opens it.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  bool Open(const fs::path& file) {
    return CalCall(*application, 102, InvokeKind::Method, {Variant::Text(file.string())}).value.BoolValue();
  }
  // Asks the application again on each call, so after another Open() it gives the newly opened
  // project; a Ref taken earlier does not follow.
  Ref<Dispatch> Project() { return CalObject(*application, 5002); }

  TempDir folder;
  ClassRegistry registry;
  Ref<Dispatch> application;
};

TEST_F(MspStandInObjects, BaseCalendarsGiveTheirWeekWithShiftsAndInheritedDays) {
  ASSERT_TRUE(Open(Write("Cal.xml", kCalendarFile)));
  Ref<Dispatch> calendars = CalObject(*Project(), 10);
  // The resource's own calendar is no base calendar.
  ASSERT_EQ(CalGet(*calendars, 1), Variant::I4(2));
  Ref<Dispatch> standard = CalItem(*calendars, 1);
  EXPECT_EQ(CalGet(*standard, 0).TextValue(), "Standard");
  EXPECT_EQ(CalGet(*standard, 222298134), Variant::I4(1));
  Ref<Dispatch> week = CalObject(*standard, 222298128);
  EXPECT_EQ(CalGet(*week, 1), Variant::I2(7));
  // Sunday: not working, its shifts empty.
  Ref<Dispatch> sunday = CalItem(*week, 1);
  EXPECT_FALSE(CalGet(*sunday, 5).BoolValue());
  EXPECT_EQ(CalHours(CalGet(*CalObject(*sunday, 2), 1)), -1);
  // Ids 2, 3 and 4 of a day are its first three shifts, and within a shift 1 is the start and 2
  // the finish. Monday is written as 08:00-12:00 and 13:00-17:00, so the first start is 8, the
  // second finish 17, and the third shift is empty.
  Ref<Dispatch> monday = CalItem(*week, 2);
  EXPECT_TRUE(CalGet(*monday, 5).BoolValue());
  EXPECT_DOUBLE_EQ(CalHours(CalGet(*CalObject(*monday, 2), 1)), 8);
  EXPECT_DOUBLE_EQ(CalHours(CalGet(*CalObject(*monday, 3), 2)), 17);
  EXPECT_EQ(CalHours(CalGet(*CalObject(*monday, 4), 1)), -1);
  // Tuesday is not in the file: the standard week's.
  EXPECT_DOUBLE_EQ(CalHours(CalGet(*CalObject(*CalItem(*week, 3), 3), 1)), 13);
  // Night keeps its own Monday (to midnight) and takes Sunday from Standard.
  Ref<Dispatch> night = CalObject(*calendars, 0, {Variant::Text("Night")});
  Ref<Dispatch> nightWeek = CalObject(*night, 222298128);
  EXPECT_DOUBLE_EQ(CalHours(CalGet(*CalObject(*CalItem(*nightWeek, 2), 2), 1)), 22);
  // Midnight as a finish comes back as time 0, not 24. It is still a date value, so it differs
  // from the -1 of an empty shift.
  EXPECT_DOUBLE_EQ(CalHours(CalGet(*CalObject(*CalItem(*nightWeek, 2), 2), 2)), 0);
  // "Night" has no Sunday of its own; the non-working one comes through its BaseCalendarUID of 1.
  EXPECT_FALSE(CalGet(*CalItem(*nightWeek, 1), 5).BoolValue());
  // One past the end must fail in both collections: 3 with two base calendars, where "Welder" must
  // not turn up, and 8 with seven weekdays.
  EXPECT_TRUE(Failed(CalCall(*calendars, 0, InvokeKind::PropertyGet, {Variant::I4(3)}).hr));
  EXPECT_TRUE(Failed(CalCall(*week, 0, InvokeKind::PropertyGet, {Variant::I4(8)}).hr));
}

TEST_F(MspStandInObjects, ExceptionsKeepTheirRecurrenceAndWorkingTimes) {
  ASSERT_TRUE(Open(Write("Cal.xml", kCalendarFile)));
  Ref<Dispatch> exceptions = CalObject(*CalItem(*CalObject(*Project(), 10), 1), 222298144);
  ASSERT_EQ(CalGet(*exceptions, 1), Variant::I4(2));
  Ref<Dispatch> weekly = CalItem(*exceptions, 1);
  EXPECT_EQ(CalGet(*weekly, 0).TextValue(), "Short days");
  EXPECT_EQ(CalGet(*weekly, 1), Variant::Date(45383.0));  // 2024-04-01
  EXPECT_EQ(CalGet(*weekly, 10), Variant::I4(6));
  // The days are a bit mask that starts with Sunday as 1: Monday 2 plus Friday 32 makes 34.
  EXPECT_EQ(CalGet(*weekly, 12), Variant::I4(34));
  EXPECT_EQ(CalGet(*weekly, 16), Variant::I4(1));
  // An exception has its shifts from id 4 on, where a weekday has them from id 2. Its single
  // working time of 08:00-12:00 fills the first and leaves the second empty.
  EXPECT_DOUBLE_EQ(CalHours(CalGet(*CalObject(*weekly, 4), 2)), 12);
  EXPECT_EQ(CalHours(CalGet(*CalObject(*weekly, 5), 1)), -1);
  Ref<Dispatch> holiday = CalItem(*exceptions, 2);
  EXPECT_EQ(CalGet(*holiday, 10), Variant::I4(1));
  // A day off has no working times, so even its first shift is empty.
  EXPECT_EQ(CalHours(CalGet(*CalObject(*holiday, 4), 1)), -1);
}

TEST_F(MspStandInObjects, WorkingTimeArithmeticFollowsTheNamedCalendarsDaysAndExceptions) {
  ASSERT_TRUE(Open(Write("Cal.xml", kCalendarFile)));
  // Gives a full hour in 2024 as an OLE date, in which one day is 1.0.
  const auto at = [](int month, int day, int hour) { return Variant::Date(OleDateTime(2024, month, day, hour, 0, 0).GetValue()); };
  const auto call = [this](DispId id, std::vector<Variant> args) {
    InvokeResult r = CalCall(*application, id, InvokeKind::Method, std::move(args));
    EXPECT_TRUE(Succeeded(r.hr)) << id << (r.error ? " " + r.error->description : std::string());
    return r.value;
  };
  const Variant standard = Variant::Text("Standard");
  // Christmas Day is not worked: one hour on the 24th, one on the 26th.
  EXPECT_DOUBLE_EQ(call(5023, {at(12, 24, 16), Variant::I4(120), standard}).RealValue(), at(12, 26, 9).RealValue());
  // Method 5024 goes backwards: 60 minutes take Monday the 30th back to 08:00, the weekend is
  // skipped, and the other 60 lead from 17:00 to 16:00 on Friday the 27th.
  EXPECT_DOUBLE_EQ(call(5024, {at(12, 30, 9), Variant::I4(120), standard}).RealValue(), at(12, 27, 16).RealValue());
  // A finish ends its shift rather than starting the next day's.
  EXPECT_DOUBLE_EQ(call(5023, {at(12, 23, 8), Variant::I4(480), standard}).RealValue(), at(12, 23, 17).RealValue());
  // Friday and Monday count 480 minutes each and the weekend between them nothing. Swapping the
  // two dates turns the sign round.
  EXPECT_EQ(call(5025, {at(12, 27, 8), at(12, 30, 17), standard}).IntValue(), 960);
  EXPECT_EQ(call(5025, {at(12, 30, 17), at(12, 27, 8), standard}).IntValue(), -960);
  // The weekly exception shortens Mondays and Fridays of April only.
  EXPECT_EQ(call(5025, {at(4, 8, 8), at(4, 8, 17), standard}).IntValue(), 240);
  EXPECT_EQ(call(5025, {at(4, 9, 8), at(4, 9, 17), standard}).IntValue(), 480);
  // 2400 minutes divided by a day of 480 gives the 5.
  EXPECT_EQ(call(5026, {Variant::I4(2400), Variant::I4(7)}).TextValue(), "5 days");
  // A text that is no date must fail the call instead of being taken for some default date.
  // CalCall() is used directly, since `call` would report the failure as an error.
  EXPECT_FALSE(Succeeded(CalCall(*application, 5023, InvokeKind::Method, {Variant::Text("soon"), Variant::I4(1)}).hr));
}

TEST_F(MspStandInObjects, ResourcesGiveTheirCalendarAndTheirRateAsTheRateTableShowsIt) {
  ASSERT_TRUE(Open(Write("Cal.xml", kCalendarFile)));
  Ref<Dispatch> resources = CalObject(*Project(), 2);
  Ref<Dispatch> welder = CalItem(*resources, 1);
  // This calendar is reached through the resource's CalendarUID of 4; the project's list of base
  // calendars does not contain it.
  Ref<Dispatch> calendar = CalObject(*welder, 205521046);
  ASSERT_TRUE(calendar);
  EXPECT_EQ(CalGet(*calendar, 0).TextValue(), "Welder");
  // The file stores a plain 40. The "$" and the two decimals match the CurrencySymbol and
  // CurrencyDigits in the project's header.
  EXPECT_EQ(CalCall(*welder, 205521043, InvokeKind::Method, {Variant::I4(205520902)}).value.TextValue(), "$40.00/hr");
  Ref<Dispatch> sand = CalItem(*resources, 2);
  // "Sand" has no CalendarUID, so an empty Ref is the right answer here rather than a failed call.
  EXPECT_FALSE(CalObject(*sand, 205521046));
  EXPECT_EQ(CalCall(*sand, 205521043, InvokeKind::Method, {Variant::I4(205520902)}).value.TextValue(), "$7.50/hr");
}

// `name` and `tasks` go into the XML unescaped, so callers must pass text that is already valid
// there.
std::string CalProjectWith(const std::string& name, const std::string& tasks) {
  return R"(<?xml version="1.0" encoding="UTF-8"?><Project xmlns="http://schemas.microsoft.com/project"><Name>)" + name +
         "</Name><Tasks>" + tasks + "</Tasks></Project>";
}
// The uid serves as both UID and ID. A non-empty `insert` makes the task an inserted project with
// that file name; an empty one leaves a plain task without those elements.
std::string CalTaskXml(int uid, const std::string& name, const std::string& insert = "") {
  std::string task = "<Task><UID>" + std::to_string(uid) + "</UID><ID>" + std::to_string(uid) + "</ID><Name>" + name +
                     "</Name>";
  if (!insert.empty()) task += "<IsSubproject>1</IsSubproject><SubprojectName>" + insert + "</SubprojectName>";
  return task + "</Task>";
}

// The names of the tasks an enumeration gives, with the project of each.
std::vector<std::string> CalEnumerated(Dispatch& tasks) {
  std::vector<std::string> names;
  Ref<Dispatch> enumerator = CalObject(tasks, DISPID_NEWENUM);
  // If the object is no EnumVariant, the cast gives null: the expectation records it and the loop
  // below is skipped. `enumerator` has to stay alive, since `elements` is a plain pointer into it.
  auto* elements = dynamic_cast<EnumVariant*>(enumerator.Get());
  EXPECT_NE(elements, nullptr);
  std::vector<Variant> element;
  // Fetches one element at a time until Next() no longer answers S_OK, which is the normal end of
  // the list.
  while (elements && elements->Next(1, element) == S_OK) {
    Ref<Dispatch> task = element.back().ObjectRef();
    // Emptied so that the next pass starts with a clean vector; the task is already held by its
    // own Ref.
    element.clear();
    // An entry that holds no object shows as "-", so it appears in the comparison instead of being
    // dropped.
    names.push_back(task ? CalGet(*task, 188743694).TextValue() + "@" + CalGet(*task, 188743764).TextValue() : "-");
  }
  return names;
}

TEST_F(MspStandInObjects, InsertedProjectsOpenBesideTheMasterAndExpandIntoItsTaskList) {
  // "Phase1" names its insert by a full Windows path and "Master" by a bare file name, both ending
  // in .mpp, while the files written here are .xml in the temporary folder. Both ways of naming
  // have to find them there.
  Write("Phase2.xml", CalProjectWith("Phase2", CalTaskXml(1, "Weld")));
  Write("Phase1.xml", CalProjectWith("Phase1", CalTaskXml(1, "Dig") + CalTaskXml(2, "Inner", R"(C:\Plans\Phase2.mpp)")));
  const fs::path master = Write("Master.xml", CalProjectWith("Master", CalTaskXml(1, "Start") + CalTaskXml(2, "P1", "Phase1.mpp")));
  ASSERT_TRUE(Open(master));
  Ref<Dispatch> project = Project();
  Ref<Dispatch> subprojects = CalObject(*project, 6007);
  ASSERT_EQ(CalGet(*subprojects, 1), Variant::I4(1));
  Ref<Dispatch> phase1 = CalItem(*subprojects, 1);
  // The subproject keeps the name as the task has it, while the opened project below reports the
  // full path of the .xml file that was found.
  EXPECT_EQ(CalGet(*phase1, 2).TextValue(), "Phase1.mpp");
  Ref<Dispatch> source = CalObject(*phase1, 4);
  EXPECT_EQ(CalGet(*source, 184).TextValue(), (folder.path() / "Phase1.xml").string());
  // "Phase1" has an insert of its own, the task "Inner".
  EXPECT_EQ(CalGet(*CalObject(*source, 6007), 1), Variant::I4(1));
  // Unexpanded, the list is the master's own.
  Ref<Dispatch> tasks = CalObject(*project, 1);
  EXPECT_EQ(CalEnumerated(*tasks), (std::vector<std::string>{"Start@Master.xml", "P1@Master.xml"}));
  ASSERT_TRUE(CalCall(*application, 27, InvokeKind::Method, {Variant::I4(65535), Variant::Bool(true)}).value.BoolValue());
  // The same collection object, fetched before the expansion, must now give the longer list. Each
  // inserting task stays in place and is followed by the tasks of its project: 2 from the master,
  // 2 from "Phase1" and 1 from "Phase2".
  EXPECT_EQ(CalEnumerated(*tasks), (std::vector<std::string>{"Start@Master.xml", "P1@Master.xml", "Dig@Phase1.xml",
                                                          "Inner@Phase1.xml", "Weld@Phase2.xml"}));
}

TEST_F(MspStandInObjects, AnInsertedProjectThatCannotBeOpenedIsAnErrorNamingItsFile) {
  // The XML breaks off inside Tasks, so the file exists but cannot be parsed. "Missing.xml" is not
  // written at all, which gives the loop below one case of each kind.
  Write("Broken.xml", "<Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks>");
  Write("Loop.xml", CalProjectWith("Loop", CalTaskXml(1, "Again", "Loop2.mpp")));
  Write("Loop2.xml", CalProjectWith("Loop2", CalTaskXml(1, "Back", "Loop.mpp")));
  const fs::path master = Write(
      "Master.xml", CalProjectWith("Master", CalTaskXml(1, "Gone", "Missing.mpp") + CalTaskXml(2, "Bad", "Broken.mpp")));
  // The master opens although both inserts are unusable; their errors appear when a subproject's
  // source is asked for.
  ASSERT_TRUE(Open(master));
  Ref<Dispatch> subprojects = CalObject(*Project(), 6007);
  for (const auto& [position, file] : {std::pair{1, "Missing.xml"}, std::pair{2, "Broken.xml"}}) {
    InvokeResult source = CalCall(*CalItem(*subprojects, position), 4, InvokeKind::PropertyGet);
    ASSERT_TRUE(Failed(source.hr)) << file;
    ASSERT_TRUE(source.error);
    // The message has to name the .xml file that was looked for, not the .mpp name given in the
    // task.
    EXPECT_NE(source.error->description.find(file), std::string::npos) << source.error->description;
    EXPECT_EQ(source.error->source, "MSProject");
  }
  // A project inserting a project that inserts it: the expanded list refuses.
  ASSERT_TRUE(Open(folder.path() / "Loop.xml"));
  // Switching the expansion on still succeeds with the circular files; the failure comes when the
  // enumeration is requested. That request goes through CalCall(), since CalGet() would report it
  // as an error.
  ASSERT_TRUE(CalCall(*application, 27, InvokeKind::Method, {Variant::I4(65535), Variant::Bool(true)}).value.BoolValue());
  EXPECT_TRUE(Failed(CalCall(*CalObject(*Project(), 1), DISPID_NEWENUM, InvokeKind::PropertyGet).hr));
}

}  // namespace
}  // namespace quel
