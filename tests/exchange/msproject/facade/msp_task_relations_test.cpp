// A task's links, assignments and split parts as objects of the stand-in,
// the Application's SetTaskField by name and BaseCalendarEditDays, over a
// Project XML file written from the element reference.
#include <gtest/gtest.h>

#include <charconv>

#include <fstream>

#include "exchange/msproject/facade/msp_application.h"
#include "platform/automation/class_registry.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Hands the raw result back unchecked, so a test that expects a refusal can look at hr and error
// itself. For a PropertyPut the new value is the one positional argument.
InvokeResult RelCall(Dispatch& object, DispId id, InvokeKind kind, std::vector<Variant> args = {}) {
  CallArguments call;
  call.positional = std::move(args);
  return object.Invoke(id, kind, call);
}
// For reads that must succeed. A failure is recorded with the member's number and the error's
// description, if there is one, and the test then goes on with whatever value came back.
Variant RelGet(Dispatch& object, DispId id, std::vector<Variant> args = {}) {
  InvokeResult r = RelCall(object, id, InvokeKind::PropertyGet, std::move(args));
  EXPECT_TRUE(Succeeded(r.hr)) << id << (r.error ? " " + r.error->description : std::string());
  return r.value;
}
// Callers dereference the result at once, so use this for members that hold an object and RelCall
// where the read may be refused.
Ref<Dispatch> RelObject(Dispatch& object, DispId id, std::vector<Variant> args = {}) {
  return RelGet(object, id, std::move(args)).ObjectRef();
}
// Member 0 with a position is how these collections hand out an item. Positions count from 1, so
// loops run from 1 to the count inclusive.
Ref<Dispatch> RelItem(Dispatch& collection, int position) { return RelObject(collection, 0, {Variant::I4(position)}); }
// Counterpart of RelGet for calls that must succeed; a call that should be refused goes through
// RelCall, or its failure would fail the test.
Variant RelMethod(Dispatch& object, DispId id, std::vector<Variant> args) {
  InvokeResult r = RelCall(object, id, InvokeKind::Method, std::move(args));
  EXPECT_TRUE(Succeeded(r.hr)) << id << (r.error ? " " + r.error->description : std::string());
  return r.value;
}

constexpr DispId kTaskName = 188743694;
constexpr DispId kTaskUniquePredecessors = 188743775;
constexpr DispId kTaskDependencies = 188744125;
constexpr DispId kTaskAssignments = 188743886;
constexpr DispId kTaskSplitParts = 188743906;
constexpr DispId kTaskPredecessorTasks = 188743821;
constexpr DispId kTaskSplit = 415;
constexpr DispId kTaskFinish = 188743716;
constexpr DispId kTaskActualDuration = 188743683;
constexpr DispId kCalculateAll = 2054;
constexpr DispId kSelectTaskRow = 2045;
constexpr DispId kUpdateProject = 611;
constexpr DispId kAssignmentResourceName = 255852550;
constexpr DispId kAssignmentUnits = 255852547;

// A 7.5-hour day; Pour follows Dig (FS, 2 days) and Cure (SS); Dig has two
// assignments and Cure is split by a day without work.
constexpr const char* kRelationsFile = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Project xmlns="http://schemas.microsoft.com/project"><Name>Site.xml</Name><MinutesPerDay>450</MinutesPerDay><Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar><BaseCalendarUID>-1</BaseCalendarUID></Calendar></Calendars><Tasks><Task><UID>0</UID><ID>0</ID><Name>Site</Name></Task><Task><UID>12</UID><ID>1</ID><Name>Dig</Name><Start>2024-03-18T08:00:00</Start><Finish>2024-03-20T17:00:00</Finish><Duration>PT24H0M0S</Duration></Task><Task><UID>14</UID><ID>2</ID><Name>Cure</Name><Start>2024-03-18T08:00:00</Start><Finish>2024-03-20T17:00:00</Finish><TimephasedData><Type>1</Type><UID>14</UID><Start>2024-03-18T08:00:00</Start><Finish>2024-03-18T17:00:00</Finish><Unit>2</Unit><Value>PT8H0M0S</Value></TimephasedData><TimephasedData><Type>1</Type><UID>14</UID><Start>2024-03-19T08:00:00</Start><Finish>2024-03-19T17:00:00</Finish><Unit>2</Unit><Value>PT0H0M0S</Value></TimephasedData><TimephasedData><Type>1</Type><UID>14</UID><Start>2024-03-20T08:00:00</Start><Finish>2024-03-20T17:00:00</Finish><Unit>2</Unit><Value>PT8H0M0S</Value></TimephasedData></Task><Task><UID>15</UID><ID>3</ID><Name>Pour</Name><PredecessorLink><PredecessorUID>12</PredecessorUID><Type>1</Type><CrossProject>0</CrossProject><LinkLag>9000</LinkLag><LagFormat>7</LagFormat></PredecessorLink><PredecessorLink><PredecessorUID>14</PredecessorUID><Type>3</Type><LinkLag>0</LinkLag></PredecessorLink><PredecessorLink><PredecessorUID>3</PredecessorUID><Type>1</Type><CrossProject>1</CrossProject><CrossProjectName>Other.xml\3</CrossProjectName></PredecessorLink></Task></Tasks><Resources><Resource><UID>1</UID><ID>1</ID><Name>Crew</Name><Type>1</Type></Resource><Resource><UID>2</UID><ID>2</ID><Name>Sand</Name><Type>0</Type></Resource></Resources><Assignments><Assignment><UID>5</UID><TaskUID>12</TaskUID><ResourceUID>1</ResourceUID><Units>0.5</Units><Work>PT12H0M0S</Work><ActualWork>PT4H0M0S</ActualWork><RemainingWork>PT8H0M0S</RemainingWork><Cost>300</Cost></Assignment><Assignment><UID>6</UID><TaskUID>12</TaskUID><ResourceUID>2</ResourceUID><Units>3</Units></Assignment></Assignments></Project>
)";

// Each test gets its own fixture with a newly written file, so edits in one test do not reach the
// next. Keep the two task numbers apart: Dig is UID 12 and ID 1, Cure UID 14 and ID 2, Pour UID 15
// and ID 3.
class MspTaskRelations : public ::testing::Test {
 protected:
  // The checks here are EXPECT because the ASSERT macros contain a return that a constructor does
  // not allow.
  MspTaskRelations() {
    RegisterMSProjectClass(registry);
    EXPECT_TRUE(Succeeded(registry.CreateInProcess("MSProject.Application", application)));
    const fs::path file = folder.path() / "Site.xml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next call opens it.
    std::ofstream(file, std::ios::binary) << kRelationsFile;
    EXPECT_TRUE(RelMethod(*application, 102, {Variant::Text(file.string())}).BoolValue());
  }
  Ref<Dispatch> Project() { return RelObject(*application, 5002); }
  // Finds the task by its UID, whereas the Add and SetTaskField calls in the tests take the ID.
  // The task is looked up anew on each call, so the result reflects the edits made so far.
  Ref<Dispatch> Task(long uid) {
    return RelObject(*RelObject(*Project(), 1), 65521, {Variant::I4(static_cast<std::int32_t>(uid))});
  }
  // "from>to type lag" of each link of the task's dependencies.
  std::vector<std::string> Links(long uid) {
    std::vector<std::string> links;
    // Reads the collection again on each call, so a test can compare the links before and after an
    // edit.
    Ref<Dispatch> dependencies = RelObject(*Task(uid), kTaskDependencies);
    const int count = static_cast<int>(RelGet(*dependencies, 1).IntValue());
    for (int i = 1; i <= count; ++i) {
      Ref<Dispatch> link = RelItem(*dependencies, i);
      // Members 2 and 3 of a link are its two tasks, and member 0 of a task answers its UID. A
      // link from Dig to Pour therefore reads "12>15", whichever of the two tasks is asked.
      links.push_back(std::to_string(RelGet(*RelObject(*link, 2), 0).IntValue()) + ">" +
                      std::to_string(RelGet(*RelObject(*link, 3), 0).IntValue()) + " " +
                      std::to_string(RelGet(*link, 4).IntValue()) + " " + std::to_string(RelGet(*link, 5).IntValue()));
    }
    return links;
  }
  // "name:units" of each assignment of the task.
  std::vector<std::string> Assigned(long uid) {
    std::vector<std::string> names;
    Ref<Dispatch> assignments = RelObject(*Task(uid), kTaskAssignments);
    const int count = static_cast<int>(RelGet(*assignments, 1).IntValue());
    for (int i = 1; i <= count; ++i) {
      Ref<Dispatch> assignment = RelItem(*assignments, i);
      // Two decimals with the point, whatever the locale.
      char units[32];
      // to_chars writes no terminating null, so the string below is cut at written.ptr. The fixed
      // two decimals turn 0.5 into "0.50" and 3 into "3.00".
      const auto written = std::to_chars(units, units + sizeof units, RelGet(*assignment, kAssignmentUnits).RealValue(),
                                         std::chars_format::fixed, 2);
      names.push_back(RelGet(*assignment, kAssignmentResourceName).TextValue() + ":" + std::string(units, written.ptr));
    }
    return names;
  }

  // Members are destroyed in reverse order: the application is released first, then the registry,
  // and the folder goes last, so keep this declaration order.
  TempDir folder;
  ClassRegistry registry;
  Ref<Dispatch> application;
};

// Reads links from both ends, then adds, changes, replaces and deletes one on Cure. Each step
// builds on the links the previous one left, so their order matters.
TEST_F(MspTaskRelations, DependenciesListPredecessorsThenSuccessorsAndEditTheFile) {
  // Lags in minutes: 2 days of 7.5 hours; the link to another project is not listed.
  EXPECT_EQ(Links(15), (std::vector<std::string>{"12>15 1 900", "14>15 3 0"}));
  // The same link seen from its predecessor keeps its direction. The file stores the lag in tenths
  // of a minute, so 9000 becomes 900, which is two days of 450 minutes.
  EXPECT_EQ(Links(12), (std::vector<std::string>{"12>15 1 900"}));
  // The link left out of the list above is still readable as text. Its PredecessorUID 3 belongs to
  // the other project and matches no task of this file.
  EXPECT_EQ(RelGet(*Task(15), 188744070).TextValue(), "Other.xml\\3");
  Ref<Dispatch> predecessors = RelObject(*Task(15), kTaskPredecessorTasks);
  ASSERT_EQ(RelGet(*predecessors, 1), Variant::I4(2));
  EXPECT_EQ(RelGet(*RelItem(*predecessors, 2), kTaskName).TextValue(), "Cure");

  // Add by task object with a lag text; the type is then changed, as an exporter does.
  Ref<Dispatch> cureLinks = RelObject(*Task(14), kTaskDependencies);
  // Called on Cure's dependencies, so Cure is the successor and the task passed in is the
  // predecessor. The text "1d" is one working day of this project, 450 minutes rather than 480.
  Ref<Dispatch> added = RelMethod(*cureLinks, 65526, {Variant::Object(Task(12)), Variant::I4(1), Variant::Text("1d")})
                            .ObjectRef();
  // Stops the test here if nothing came back, because the next line dereferences the link.
  ASSERT_TRUE(added);
  ASSERT_TRUE(Succeeded(RelCall(*added, 4, InvokeKind::PropertyPut, {Variant::I4(3)}).hr));
  // Changing the type left the lag of 450 alone. The new link comes first because Cure is its
  // successor, and predecessors are listed before successors.
  EXPECT_EQ(Links(14), (std::vector<std::string>{"12>14 3 450", "14>15 3 0"}));
  // The text form writes type 3 as SS and turns 450 minutes back into one day.
  EXPECT_EQ(RelGet(*Task(14), kTaskUniquePredecessors).TextValue(), "12SS+1 day");

  // Added again: the link is replaced, not doubled; then deleted.
  RelMethod(*cureLinks, 65526, {Variant::I4(1), Variant::I4(1), Variant::I4(0)});
  EXPECT_EQ(Links(14), (std::vector<std::string>{"12>14 1 0", "14>15 3 0"}));
  Ref<Dispatch> first = RelItem(*RelObject(*Task(14), kTaskDependencies), 1);
  // Member 6 deletes the link, while the reference held in first lives on and is asked once more
  // below.
  RelMethod(*first, 6, {});
  EXPECT_EQ(Links(14), (std::vector<std::string>{"14>15 3 0"}));
  EXPECT_TRUE(Failed(RelCall(*first, 4, InvokeKind::PropertyGet).hr)) << "a deleted link answers with an error";
}

// Every refused call must fail with an error object naming its source and must leave Cure's one
// link as it was.
TEST_F(MspTaskRelations, DependencyAddRefusesWhatIsNoLink) {
  Ref<Dispatch> links = RelObject(*Task(14), kTaskDependencies);
  struct Case {
    const char* what;
    std::vector<Variant> args;
  };
  // Each row has one wrong argument and is otherwise valid, so a failure points at that argument.
  // Cure itself has ID 2, Dig has ID 1, and link types run from 0 to 3.
  const Case cases[] = {
      {"itself", {Variant::I4(2), Variant::I4(1), Variant::I4(0)}},
      {"no such task", {Variant::I4(99), Variant::I4(1), Variant::I4(0)}},
      {"type 4", {Variant::I4(1), Variant::I4(4), Variant::I4(0)}},
      {"a lag text that does not read", {Variant::I4(1), Variant::I4(1), Variant::Text("soon")}},
  };
  for (const Case& c : cases) {
    InvokeResult r = RelCall(*links, 65526, InvokeKind::Method, c.args);
    EXPECT_TRUE(Failed(r.hr)) << c.what;
    // The error must exist before the next line reads its source, hence the ASSERT.
    ASSERT_TRUE(r.error) << c.what;
    EXPECT_EQ(r.error->source, "MSProject");
  }
  EXPECT_EQ(Links(14), (std::vector<std::string>{"14>15 3 0"}));
}

// Reads Dig's two assignments, adds one to Cure, then deletes Crew from Dig. Crew is fetched
// before these edits and must still stand for the same assignment afterwards.
TEST_F(MspTaskRelations, AssignmentsReadAddAndDelete) {
  EXPECT_EQ(Assigned(12), (std::vector<std::string>{"Crew:0.50", "Sand:3.00"}));
  Ref<Dispatch> crew = RelItem(*RelObject(*Task(12), kTaskAssignments), 1);
  EXPECT_EQ(RelGet(*crew, 255852545), Variant::I4(5));
  EXPECT_EQ(RelGet(*crew, 255852546), Variant::I4(1));
  // The two numberings differ: the file stores a work resource as type 1, while the object model
  // answers 0.
  EXPECT_EQ(RelGet(*crew, 255852820), Variant::I4(0)) << "the file's work type";
  // Work is given in minutes: PT12H reads as 720, made up of 240 actual and 480 remaining in the
  // lines below.
  EXPECT_EQ(RelGet(*crew, 255852552), Variant::R8(720));
  EXPECT_EQ(RelGet(*crew, 255852554), Variant::R8(240));
  EXPECT_EQ(RelGet(*crew, 255852556), Variant::R8(480));
  EXPECT_EQ(RelGet(*crew, 255852570), Variant::R8(300));

  Ref<Dispatch> cure = RelObject(*Task(14), kTaskAssignments);
  // The arguments are the task ID, the resource ID and the units. Cure and Sand both have ID 2, so
  // the two equal numbers mean different things.
  Ref<Dispatch> added = RelMethod(*cure, 65526, {Variant::I4(2), Variant::I4(2), Variant::R8(0.25)}).ObjectRef();
  ASSERT_TRUE(added);
  // The file's highest assignment UID is 6, so the new one gets 7.
  EXPECT_EQ(RelGet(*added, 255852545), Variant::I4(7)) << "the next UID";
  EXPECT_TRUE(Failed(RelCall(*cure, 65526, InvokeKind::Method, {Variant::I4(2), Variant::I4(2)}).hr))
      << "the resource is already assigned";
  EXPECT_TRUE(Failed(RelCall(*cure, 65526, InvokeKind::Method, {Variant::I4(2), Variant::I4(9)}).hr))
      << "no resource of that ID";
  // Neither refused call left a second assignment behind, and the first kept its units of 0.25.
  EXPECT_EQ(Assigned(14), (std::vector<std::string>{"Sand:0.25"}));
  RelMethod(*crew, 255852548, {});
  EXPECT_EQ(Assigned(12), (std::vector<std::string>{"Sand:3.00"}));
  EXPECT_TRUE(Failed(RelCall(*crew, 255852547, InvokeKind::PropertyGet).hr)) << "a deleted assignment";
}

TEST_F(MspTaskRelations, SetTaskFieldByNameReplacesResourceNamesAndWritesFields) {
  // The arguments are the field name, the value, a flag, an empty placeholder and the task ID.
  // Units in brackets may be a decimal or a percentage, so [0.500000] and [50%] both give 0.50,
  // and a name without brackets gets 1.00.
  RelMethod(*application, 4, {Variant::Text("Resource Names"), Variant::Text("Sand[0.500000],Crane,Crew[50%]"),
                              Variant::Bool(false), Variant(), Variant::I4(1)});
  // The new list replaces the old one and takes the order of the text: Crew stood first before and
  // is now last.
  EXPECT_EQ(Assigned(12), (std::vector<std::string>{"Sand:0.50", "Crane:1.00", "Crew:0.50"}));
  // The file has two resources, so a name that matches none of them adds the third.
  EXPECT_EQ(RelGet(*RelObject(*Project(), 2), 1), Variant::I4(3)) << "Crane is a new resource";
  // The field is found whatever the case of its name: "text1" here is the field written as "Text1"
  // in the refused list below.
  RelMethod(*application, 4, {Variant::Text("text1"), Variant::Text("north"), Variant::Bool(false), Variant(),
                              Variant::I4(2)});
  EXPECT_EQ(RelGet(*Task(14), 188743731).TextValue(), "north");

  struct Case {
    const char* field;
    const char* value;
    int taskId;
  };
  // In order: a bracket that is not closed, an empty name between two commas, a field that does
  // not exist, and a valid field on a task ID the file does not have.
  const Case refused[] = {{"Resource Names", "Sand[0.5", 1},
                          {"Resource Names", "Sand,,Crew", 1},
                          {"No Such Field", "x", 1},
                          {"Text1", "x", 42}};
  for (const Case& c : refused) {
    InvokeResult r = RelCall(*application, 4, InvokeKind::Method,
                             {Variant::Text(c.field), Variant::Text(c.value), Variant::Bool(false), Variant(),
                              Variant::I4(c.taskId)});
    EXPECT_TRUE(Failed(r.hr)) << c.field << " " << c.value;
  }
  // Both bad lists begin with a resource that exists. The whole text has to be read before the old
  // assignments are dropped, or a refused call would leave the task with part of its list.
  EXPECT_EQ(Assigned(12), (std::vector<std::string>{"Sand:0.50", "Crane:1.00", "Crew:0.50"})) << "nothing lost";
  RelMethod(*application, 4, {Variant::Text("Resource Names"), Variant::Text(""), Variant::Bool(false), Variant(),
                              Variant::I4(1)});
  EXPECT_TRUE(Assigned(12).empty());
}

TEST_F(MspTaskRelations, SplitPartsAreTheRunsOfWorkedPeriods) {
  Ref<Dispatch> parts = RelObject(*Task(14), kTaskSplitParts);
  // Cure has 8 hours on Monday, none on Tuesday and 8 on Wednesday. The empty Tuesday closes the
  // first run, which leaves two parts.
  ASSERT_EQ(RelGet(*parts, 1), Variant::I4(2));
  // Members 1 and 2 of a part are its start and finish. OLE dates count days, with the time as a
  // fraction, so 08:00 is 8/24.
  EXPECT_DOUBLE_EQ(RelGet(*RelItem(*parts, 1), 1).RealValue(), 45369.0 + 8.0 / 24);   // 2024-03-18 08:00
  EXPECT_DOUBLE_EQ(RelGet(*RelItem(*parts, 1), 2).RealValue(), 45369.0 + 17.0 / 24);  // its day's end
  // The second part starts two days after the first, on Wednesday 2024-03-20.
  EXPECT_DOUBLE_EQ(RelGet(*RelItem(*parts, 2), 1).RealValue(), 45371.0 + 8.0 / 24);
  // Without timephased work a task is one part from start to finish.
  Ref<Dispatch> whole = RelObject(*Task(12), kTaskSplitParts);
  ASSERT_EQ(RelGet(*whole, 1), Variant::I4(1));
  // Dig's single part ends at the task's own finish, 2024-03-20 17:00.
  EXPECT_DOUBLE_EQ(RelGet(*RelItem(*whole, 1), 2).RealValue(), 45371.0 + 17.0 / 24);
  // A position past the count is refused rather than answered with an empty value.
  EXPECT_TRUE(Failed(RelCall(*whole, 0, InvokeKind::PropertyGet, {Variant::I4(2)}).hr));
}

// Start and finish of each part of the task, as OLE dates.
std::vector<std::pair<double, double>> RelParts(Dispatch& task) {
  std::vector<std::pair<double, double>> parts;
  // The parts are fetched afresh on each call, so a caller may keep one task object and compare
  // before and after an edit.
  Ref<Dispatch> collection = RelObject(task, kTaskSplitParts);
  for (int i = 1; i <= RelGet(*collection, 1).IntValue(); ++i)
    parts.emplace_back(RelGet(*RelItem(*collection, i), 1).RealValue(), RelGet(*RelItem(*collection, i), 2).RealValue());
  return parts;
}

TEST_F(MspTaskRelations, SplitResumesTheWorkAfterTheGapAndTheGapStaysThroughProgressAndRecalculation) {
  constexpr double kMonday = 45369.0;  // 2024-03-18
  // Builds an OLE date from a day and an hour, so at(kMonday, 12) is 45369.5.
  const auto at = [](double day, double hour) { return day + hour / 24; };
  Ref<Dispatch> dig = Task(12);
  // Tuesday and Wednesday taken out of Dig's three days.
  ASSERT_TRUE(Succeeded(RelCall(*dig, kTaskSplit, InvokeKind::Method,
                                {Variant::Date(at(kMonday + 1, 8)), Variant::Date(at(kMonday + 3, 8))}).hr));
  using Parts = std::vector<std::pair<double, double>>;
  // Dig's three days of work are kept and only moved: Monday stays, and the two remaining days
  // resume on Thursday and end on Friday. The vectors compare doubles exactly, so even a rounding
  // difference would fail.
  const Parts split = {{at(kMonday, 8), at(kMonday, 17)}, {at(kMonday + 3, 8), at(kMonday + 4, 17)}};
  EXPECT_EQ(RelParts(*dig), split);
  // The task's finish moves with its last part, from Wednesday to Friday.
  EXPECT_DOUBLE_EQ(RelGet(*dig, kTaskFinish).RealValue(), at(kMonday + 4, 17));
  // Progress and the recalculation keep the gap where it is.
  ASSERT_TRUE(Succeeded(RelCall(*dig, kTaskActualDuration, InvokeKind::PropertyPut, {Variant::R8(480)}).hr));
  // The 480 minutes set above cover Monday's part, so the recalculation runs on a task that has
  // started and has work left after the gap.
  RelMethod(*application, kCalculateAll, {});
  EXPECT_EQ(RelParts(*dig), split);
  // Progress up to Thursday evening counts Monday's and Thursday's work, not the gap's.
  RelMethod(*application, kSelectTaskRow, {Variant::I4(1), Variant::Bool(false)});
  RelMethod(*application, kUpdateProject, {Variant::Bool(false), Variant::Date(at(kMonday + 3, 17)), Variant::I4(1)});
  // Monday and Thursday give 2 x 480 = 960 minutes. Counting the two days of the gap as well would
  // give 1920.
  EXPECT_EQ(RelGet(*dig, kTaskActualDuration).IntValue(), 960);
  // A gap that does not begin inside the work, or ends before it begins, is refused and changes nothing.
  const std::pair<double, double> refused[] = {{at(kMonday, 8), at(kMonday, 12)},
                                               {at(kMonday, 12), at(kMonday, 10)},
                                               {at(kMonday + 5, 8), at(kMonday + 6, 8)}};
  // The first pair begins exactly at the task's start, which is not inside the work; the second
  // ends two hours before it begins; the third begins on Saturday, after the Friday finish.
  for (const auto& [from, to] : refused) {
    EXPECT_TRUE(Failed(RelCall(*dig, kTaskSplit, InvokeKind::Method, {Variant::Date(from), Variant::Date(to)}).hr));
    EXPECT_EQ(RelParts(*dig), split);
  }
}

// Hours of a time-of-day value; -1 for an empty one.
double RelHours(const Variant& time) { return time.BaseType() == VT_DATE ? time.RealValue() * 24 : -1; }

// The arguments go by position: calendar name, first and last date, week day, working flag, then
// the shift times in pairs. The twelfth is the flag for going back to the default.
TEST_F(MspTaskRelations, BaseCalendarEditDaysChangesAWeekDayOrAddsAnException) {
  const auto edit = [&](std::vector<Variant> args) {
    // Fills the list up to 16 with empty values, so a test writes just the leading arguments it
    // needs. The vector is a copy, so the caller's list keeps its length.
    args.resize(16);
    return RelCall(*application, 615, InvokeKind::Method, std::move(args));
  };
  // Saturday working 08:00-12:00 and 13:00-15:30.
  ASSERT_TRUE(Succeeded(edit({Variant::Text("Standard"), Variant(), Variant(), Variant::I4(7), Variant::Bool(true),
                              Variant::Text("08:00"), Variant::Text("12:00"), Variant::Text("13:00"),
                              Variant::Text("15:30")})
                            .hr));
  Ref<Dispatch> standard = RelObject(*RelObject(*Project(), 10), 0, {Variant::Text("Standard")});
  // Week days count from Sunday as 1, so Saturday is 7.
  Ref<Dispatch> saturday = RelItem(*RelObject(*standard, 222298128), 7);
  EXPECT_TRUE(RelGet(*saturday, 5).BoolValue());
  // Member 3 of a week day is its second shift, whose finish of 15:30 reads as 15.5 hours.
  EXPECT_DOUBLE_EQ(RelHours(RelGet(*RelObject(*saturday, 3), 2)), 15.5);
  // The third shift was not given, so its start must be empty, which RelHours reports as -1 to
  // tell it from midnight.
  EXPECT_EQ(RelHours(RelGet(*RelObject(*saturday, 4), 1)), -1);
  // A holiday, then a working exception day with an evening shift to midnight.
  ASSERT_TRUE(Succeeded(edit({Variant::Text("Standard"), Variant::Date(45651.0), Variant::Date(45652.0), Variant(),
                              Variant::Bool(false)})
                            .hr));
  // With no last date the exception covers a single day.
  ASSERT_TRUE(Succeeded(edit({Variant::Text("Standard"), Variant::Date(45660.0), Variant(), Variant(),
                              Variant::Bool(true), Variant::Text("18:00"), Variant::Text("24:00")})
                            .hr));
  Ref<Dispatch> exceptions = RelObject(*standard, 222298144);
  // The holiday covers two days but counts as one exception.
  ASSERT_EQ(RelGet(*exceptions, 1), Variant::I4(2));
  Ref<Dispatch> holiday = RelItem(*exceptions, 1);
  EXPECT_DOUBLE_EQ(RelGet(*holiday, 1).RealValue(), 45651.0);
  // The exception runs to 23:59 of its last day: 1439 of the 1440 minutes of the day.
  EXPECT_DOUBLE_EQ(RelGet(*holiday, 2).RealValue(), 45652.0 + 1439.0 / 1440);
  EXPECT_EQ(RelHours(RelGet(*RelObject(*holiday, 4), 1)), -1);
  // The time 24:00 is stored as 0, the same as the start of a day. On an exception, member 4 is
  // the first shift, unlike on a week day, where it is the third.
  EXPECT_DOUBLE_EQ(RelHours(RelGet(*RelObject(*RelItem(*exceptions, 2), 4), 2)), 0) << "midnight";
  // Default gives the holiday back and Saturday its standard week.
  Variant yes = Variant::Bool(true);
  // Gives the same two dates as the holiday and leaves the working flag empty, so the default flag
  // alone decides.
  ASSERT_TRUE(Succeeded(edit({Variant::Text("Standard"), Variant::Date(45651.0), Variant::Date(45652.0), Variant(),
                              Variant(), Variant(), Variant(), Variant(), Variant(), Variant(), Variant(), yes})
                            .hr));
  ASSERT_TRUE(Succeeded(edit({Variant::Text("Standard"), Variant(), Variant(), Variant::I4(7), Variant(), Variant(),
                              Variant(), Variant(), Variant(), Variant(), Variant(), yes})
                            .hr));
  // What remains is the evening shift exception, which the call for the other dates did not touch.
  EXPECT_EQ(RelGet(*RelObject(*standard, 222298144), 1), Variant::I4(1));
  EXPECT_FALSE(RelGet(*RelItem(*RelObject(*standard, 222298128), 7), 5).BoolValue());

  // Refused, the calendar unchanged: no such calendar, no day, a time that does not read, an end before the start.
  const std::vector<std::vector<Variant>> refused = {
      {Variant::Text("Night"), Variant(), Variant(), Variant::I4(2), Variant::Bool(false)},
      {Variant::Text("Standard"), Variant(), Variant(), Variant::I4(8), Variant::Bool(false)},
      {Variant::Text("Standard"), Variant(), Variant(), Variant::I4(2), Variant::Bool(true), Variant::Text("8am"),
       Variant::Text("12:00")},
      {Variant::Text("Standard"), Variant::Date(45652.0), Variant::Date(45651.0), Variant(), Variant::Bool(false)},
  };
  for (const auto& args : refused) EXPECT_TRUE(Failed(edit(args).hr)) << ArgumentText(args[0]);
  // The last refused call would have added an exception, so the unchanged count shows it did not.
  EXPECT_EQ(RelGet(*RelObject(*standard, 222298144), 1), Variant::I4(1));
}

// Each setting is first written and read back, then given a value it must refuse.
TEST_F(MspTaskRelations, ResourceSettingsAnExporterWrites) {
  Ref<Dispatch> sand = RelItem(*RelObject(*Project(), 2), 2);
  // "Standard" is the name of the file's one calendar. "Nowhere", tried below, names none and is
  // refused.
  ASSERT_TRUE(Succeeded(RelCall(*sand, 205520901, InvokeKind::PropertyPut, {Variant::Text("Standard")}).hr));
  EXPECT_EQ(RelGet(*sand, 205520901).TextValue(), "Standard");
  ASSERT_TRUE(Succeeded(RelCall(*sand, 205520900, InvokeKind::PropertyPut, {Variant::R8(2.5)}).hr));
  // A value above 1 is kept as written and not capped; the negative value below is refused.
  EXPECT_EQ(RelGet(*sand, 205520900), Variant::R8(2.5));
  ASSERT_TRUE(Succeeded(RelCall(*sand, 205520915, InvokeKind::PropertyPut, {Variant::I4(1)}).hr));
  EXPECT_EQ(RelGet(*sand, 205520915), Variant::I4(1));
  EXPECT_TRUE(Failed(RelCall(*sand, 205520901, InvokeKind::PropertyPut, {Variant::Text("Nowhere")}).hr));
  EXPECT_TRUE(Failed(RelCall(*sand, 205520900, InvokeKind::PropertyPut, {Variant::R8(-1)}).hr));
  EXPECT_TRUE(Failed(RelCall(*sand, 205520915, InvokeKind::PropertyPut, {Variant::I4(4)}).hr));
  // The refused 4 must leave the 1 written earlier in place.
  EXPECT_EQ(RelGet(*sand, 205520915), Variant::I4(1)) << "unchanged";
}

}  // namespace
}  // namespace quel
