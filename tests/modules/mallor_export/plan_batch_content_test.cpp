// The plan's mapping onto the batch input file, over the headless program's
// object model, written to a real file and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "modules/mallor_export/batch/batch_error.h"
#include "modules/mallor_export/plan_batch_content.h"
#include "modules/mallor_export/plan_batch_support.h"
#include "tests/modules/mallor_export/plan_batch_fixture.h"

namespace quel::mallor::testing {
namespace {

// The checks go by line index, so the order of sections and each blank line between them count.
// The ones after the calendars look for keywords instead, because their place depends on the
// length of what comes before.
TEST_F(PlanBatchTest, SectionsRunFromTheNewProjectToTheEndLine) {
  AddTask("1000", 10);
  const auto lines = Export();
  ASSERT_GE(lines.size(), 10u);
  // The text before the spaces has 13 characters, and 37 spaces bring it to 50, so the user name
  // must start at offset 50.
  EXPECT_EQ(lines[0], "PROJ ABCD ADD" + std::string(37, ' ') + "PLANNER      0");
  EXPECT_TRUE(lines[2].starts_with("PROJ ABCD CALENDARD")) << lines[2];
  EXPECT_NE(lines[4].find(" 02Apr07 09:00 "), std::string::npos) << lines[4];
  // A new plan has three calendars.
  EXPECT_TRUE(lines[6].starts_with("MCAL 1 ")) << lines[6];
  // The nine spaces after FRI are compared too, so a writer that trimmed the end of the line would
  // fail here.
  EXPECT_TRUE(lines[6].ends_with("MON TUE WED THU FRI         ")) << lines[6];
  EXPECT_TRUE(lines[8].starts_with("MCAL 3 ")) << lines[8];
  // A blank line after the calendars, one after each calendar's holidays
  // and one after them all; then the resource calendars of the new plan's
  // own resources, which have no calendar.
  for (std::size_t i = 9; i <= 13; ++i) EXPECT_EQ(lines[i], "") << i;
  // The resources without a calendar share one more calendar, numbered straight after the plan's
  // three.
  EXPECT_TRUE(lines[14].starts_with("MCAL 4 ")) << lines[14];
  EXPECT_TRUE(lines[15].starts_with("RCAL A ")) << lines[15];
  EXPECT_EQ(lines.back(), "PROJ ABCD END");
  ASSERT_EQ(Starting(lines, "ACTVA").size(), 1u);
  // The ID is right-aligned in ten columns, here six spaces and "1000", and the remaining duration
  // of 10 follows the R.
  EXPECT_TRUE(Starting(lines, "ACTVA")[0].starts_with("ACTVA      1000R  10")) << Starting(lines, "ACTVA")[0];
  // The space at the end of the prefix keeps the CDEFD lines, counted next, out of this count.
  EXPECT_EQ(Starting(lines, "CDEF ").size(), 5u);
  EXPECT_EQ(Starting(lines, "CDEFD").size(), 10u);
}

// A run of days off becomes one line from its first day to its last, but a weekend ends the run.
// Thursday 19 and Friday 20 April give one line, Monday 23 and Tuesday 24 April another.
TEST_F(PlanBatchTest, HolidaysStopAtTheWeekend) {
  AddTask("1", 30);
  const Ref<Dispatch> calendar = FirstCalendar();
  DayOff(*calendar, BatchTestDate(2007, 4, 11));  // a Wednesday
  for (int day : {19, 20, 23, 24}) DayOff(*calendar, BatchTestDate(2007, 4, day));  // Thursday to Tuesday
  const auto holidays = Starting(Export(), "MHOL");
  ASSERT_EQ(holidays.size(), 3u);
  // A single day off still carries both dates, the same one twice.
  EXPECT_EQ(holidays[0], "MHOL 1   H   11Apr07" + std::string(8, ' ') + " 11Apr07" + std::string(8, ' '));
  EXPECT_EQ(holidays[1], "MHOL 1   H   19Apr07" + std::string(8, ' ') + " 20Apr07" + std::string(8, ' '));
  EXPECT_EQ(holidays[2], "MHOL 1   H   23Apr07" + std::string(8, ' ') + " 24Apr07" + std::string(8, ' '));
}

// The new plan's own resources (costs and the like) have no calendar; a
// resource added here takes the plan's first calendar.
TEST_F(PlanBatchTest, ResourcesWithoutCalendarGetTheSevenDayCalendarOnce) {
  // The test never gives a calendar to the plan's own resources, which is what calls for the extra
  // calendar.
  AddTask("1", 5);
  CallMethod(*GetObjectValue(*plan_, "Resources"), "Add", {Variant::Text("crew")});
  const auto lines = Export();
  const auto calendars = Starting(lines, "MCAL");
  // Three calendars of the plan and one added for all the resources that have none, however many
  // they are.
  ASSERT_EQ(calendars.size(), 4u);
  EXPECT_TRUE(calendars[3].starts_with("MCAL 4 ")) << calendars[3];
  EXPECT_TRUE(calendars[3].ends_with("247" + std::string(14, ' ') + "MON TUE WED THU FRI SAT SUN")) << calendars[3];
  // Spells out a week of hours: each letter of the pattern gives 24 marks and a space, '1' for a
  // working day and '*' for any other. Seven letters make 7 x 25 = 175 characters.
  auto days = [](std::string_view pattern) {
    std::string text;
    for (char c : pattern) text += std::string(24, c == 'W' ? '1' : '*') + " ";
    return text;
  };
  const auto resourceCalendars = Starting(lines, "RCAL");
  ASSERT_GE(resourceCalendars.size(), 2u);
  // The last line is left out because it belongs to the crew added above, which uses calendar 1.
  // Adding to i rather than subtracting from the unsigned size avoids wrapping round if the size
  // were zero.
  for (std::size_t i = 0; i + 1 < resourceCalendars.size(); ++i) {
    EXPECT_TRUE(resourceCalendars[i].ends_with(" 4 Y " + days("WWWWWWW"))) << resourceCalendars[i];
  }
  // Sunday first.
  EXPECT_EQ(resourceCalendars.back(), "RCAL A CREW      1 Y " + days("-WWWWW-"));
}

// At a start milestone the link is tied to the start instead of the finish. Finish-to-finish out
// of it becomes SF, and start-to-finish into it becomes SS.
TEST_F(PlanBatchTest, StartMilestoneLinksChangeType) {
  // Type 2 makes the start milestone; AddTask ignores the duration for it.
  const Ref<Dispatch> start = AddTask("10", 0, 2);
  AddTask("20", 5);
  const Ref<Dispatch> before = AddTask("5", 3);
  Link(*start, "20", 3);   // finish-to-finish out of a start milestone
  Link(*before, "10", 1);  // start-to-finish into a start milestone
  const auto links = Starting(Export(), "SUCC");
  ASSERT_EQ(links.size(), 2u);
  // The link out of 10 is expected first: 10 was both added and linked before 5, so the lines are
  // not in numeric order of the IDs.
  EXPECT_TRUE(links[0].starts_with("SUCC         10         20 SF")) << links[0];
  EXPECT_TRUE(links[1].starts_with("SUCC          5         10 SS")) << links[1];
}

TEST_F(PlanBatchTest, RiskCodesCarryTheThreeDurations) {
  const Ref<Dispatch> task = AddTask("A1", 5);
  // The argument -1 creates the risk when the task has none, while 0, used at the end of this
  // test, only looks for one.
  const Ref<Dispatch> risk = GetObjectValue(*task, "RiskRemainingDuration", {Variant::I4(-1)});
  PutValue(*risk, "RiskOn", {Variant::Bool(true)});
  PutValue(*risk, "Min", {Variant::R8(3)});
  PutValue(*risk, "MostLikely", {Variant::R8(5)});
  PutValue(*risk, "Max", {Variant::R8(12)});
  AddTask("A2", 4);
  const auto codes = Starting(Export(), "CODE");
  ASSERT_EQ(codes.size(), 2u);
  // Each figure is left-aligned in four columns, "3   ", "5   " and "12  ", and six blank columns
  // follow.
  EXPECT_EQ(codes[0], "CODE A1" + std::string(9, ' ') + "3   5   12  " + std::string(6, ' '));
  // A task without a risk still gets its line, with the same 3 x 4 + 6 = 18 columns left blank.
  EXPECT_EQ(codes[1], "CODE A2" + std::string(9, ' ') + std::string(18, ' '));
  // Reading the risks created none.
  EXPECT_FALSE(ObjectOrNothing(*GetObjectValue(*GetObjectValue(*plan_, "Tasks"), "Item", {Variant::Text("A2")}),
                               "RiskRemainingDuration", {Variant::I4(0)}));
}

// Five digits do not fit the four columns of a risk figure, so the export must throw rather than
// cut the number short, and its message must name both the task and the value.
TEST_F(PlanBatchTest, ARiskValueLongerThanItsColumnsNamesTheTask) {
  const Ref<Dispatch> task = AddTask("A1", 20);
  const Ref<Dispatch> risk = GetObjectValue(*task, "RiskRemainingDuration", {Variant::I4(-1)});
  PutValue(*risk, "RiskOn", {Variant::Bool(true)});
  PutValue(*risk, "Min", {Variant::R8(12345)});
  PutValue(*risk, "MostLikely", {Variant::R8(12346)});
  PutValue(*risk, "Max", {Variant::R8(12347)});
  
  // Analysed outside the try block, so that the error caught below can come only from writing the
  // content.
  CallMethod(*plan_, "TimeAnalyse");
  try {
    WriteBatchContent(*plan_, *information_, writer_, false);
    FAIL() << "no error";
  } catch (const BatchError& error) {
    EXPECT_NE(std::string(error.what()).find("A1"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("12345"), std::string::npos) << error.what();
  }
  // Drops the half-written file, after which nothing may be left at its path.
  writer_.AbandonTextFile();
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(PlanBatchTest, MoreThanNineCalendarsAreRefused) {
  AddTask("1", 5);
  // With the three calendars a new plan has, seven more make ten, one over the limit.
  for (int i = 0; i < 7; ++i) CallMethod(*GetObjectValue(*plan_, "Calendars"), "Add", {Variant::Text("c" + std::to_string(i))});
  EXPECT_THROW(WriteBatchContent(*plan_, *information_, writer_, false), BatchError);
}

// Exporting must not alter the plan in a way that shows in the next export. The second run
// therefore leaves out the analysis and writes the plan just as the first run left it.
TEST_F(PlanBatchTest, AnUnchangedPlanExportsTheSameBytes) {
  const Ref<Dispatch> summary = AddTask("S", 0, 1);
  const Ref<Dispatch> child = AddTask("N", 5);
  // The parent is an object property, so it is set by reference, with the summary task passed
  // after the Boolean argument.
  CallMember(*child, "ParentTask", InvokeKind::PropertyPutRef, {Variant::Bool(false), Variant::Object(summary)});
  const std::string first = [&] {
    CallMethod(*plan_, "TimeAnalyse");
    WriteBatchContent(*plan_, *information_, writer_, false);
    return Bytes();
  }();
  // The writer is opened again on the same path, so the second run is read back from the file the
  // first one used.
  writer_.CreateTextFile(path_);
  WriteBatchContent(*plan_, *information_, writer_, false);
  EXPECT_EQ(Bytes(), first);
  // Two exports could also match by both leaving out the hierarchy, so the work breakdown lines of
  // the summary and its child are looked for as well.
  EXPECT_NE(first.find("WBST    001"), std::string::npos);
  EXPECT_NE(first.find("WBSA N          001"), std::string::npos);
}

// A branching node that an earlier node's branch already targets is told
// once; in the other task order the later node only marks its targets.
TEST_F(PlanBatchTest, ABranchNodeThatAnEarlierBranchTargetsIsToldOnce) {
  // Adds all the tasks before linking them, since the links and branch functions refer to other
  // tasks by ID. The order decides which branching node the export meets first.
  const auto build = [&](const std::vector<std::string>& order) {
    for (const std::string& id : order) AddTask(id, 5);
    // Looks the task up in whatever plan_ holds at the time of the call, which lets the same
    // lambda fill the second plan.
    const auto task = [&](const char* id) {
      return GetObjectValue(*GetObjectValue(*plan_, "Tasks"), "Item", {Variant::Text(id)});
    };
    for (const char* to : {"B", "C"}) Link(*task("A"), to, 2);
    for (const char* to : {"D", "E"}) Link(*task("B"), to, 2);
    PutValue(*GetObjectValue(*task("A"), "RiskBranch", {Variant::I4(-1)}), "RiskFunction", {Variant::Text("B[60];C[40]")});
    PutValue(*GetObjectValue(*task("B"), "RiskBranch", {Variant::I4(-1)}), "RiskFunction", {Variant::Text("D[50];E[50]")});
  };
  // A comes before B, so B is already a target of A's branch when the export reaches B's own
  // branch, and that brings up the message.
  build({"A", "B", "C", "D", "E"});
  Export();
  std::vector<std::string> shown;
  for (const PromptRequest& request : prompt_.Shown()) shown.push_back(request.text);
  EXPECT_EQ(shown, std::vector<std::string>{"The B already is a branch of another risk and willbe written over"});

  // A second plan needs its own Information object and start date, as SetUp gave the first,
  // because the export takes both objects.
  plan_ = GetObjectValue(*GetObjectValue(*app_, "Plans"), "Add");
  information_ = GetObjectValue(*plan_, "Information");
  PutValue(*information_, "StartDate", {Variant::Date(kPlanStart)});
  build({"B", "D", "E", "A", "C"});
  writer_.CreateTextFile(path_);
  Export();
  // The prompt keeps its messages from both exports, so a count of one means that the second added
  // nothing.
  EXPECT_EQ(prompt_.Shown().size(), 1u) << "nothing more in the other order";
}

}  // namespace
}  // namespace quel::mallor::testing
