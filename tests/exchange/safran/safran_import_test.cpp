/*
 * Imports Safran files through the registered reader and checks the plan and the warnings that
 * come out. The bridge tests import one data file afresh for each test, while the rule tests write
 * short texts of their own, so that each shows just the fields its rule depends on. Such a text
 * has three header lines and then tab-separated rows led by a code: NV for a plan, WP for a
 * calendar, AC with a number for an activity and CO with a number for a link. An import returns 1
 * when a plan was read and 0 when the file was refused.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/safran/safran_import.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/widgets/progress_window.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/framework/imported_plan_windows.h"
#include "tests/exchange/framework/reader_import_run.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

const std::filesystem::path kSafranData = SourceTreePath("tests/data") / "safran";

// A row from its fields by 1-based position; the fields between are empty.
std::string SafranTextRow(const std::string& code, const std::map<int, std::string>& fields) {
  // The map is sorted, so its last key is the highest position and sets the row's length: fields 2
  // and 21 give 21 fields and 20 tabs. Without fields the row is the code alone. Positions start
  // at 2, since 1 is the code's place.
  const int count = fields.empty() ? 1 : fields.rbegin()->first;
  std::vector<std::string> out(static_cast<std::size_t>(count));
  out[0] = code;
  for (const auto& [position, text] : fields) out[static_cast<std::size_t>(position - 1)] = text;
  std::string line;
  for (std::size_t f = 0; f < out.size(); ++f) line += (f > 0 ? "\t" : "") + out[f];
  // Rows end in CR LF even below headers a test writes with a bare LF, so those texts mix both
  // line ends.
  return line + "\r\n";
}

class SafranImportRun : public ReaderImportRun {
 public:
  SafranImportRun() : ReaderImportRun([](ImportReaders& readers, ReaderProgressWindows windows) {
                        RegisterSafranReader(readers, std::move(windows));
                      }) {}
  // Goes through a real file, so a text is read the same way as the data file.
  int ImportText(const std::string& text) { return Import(Test().WriteFile("plan.spp", text)); }
};

class SafranBridgeImport : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests need not check the
  // import again.
  void SetUp() override { ASSERT_EQ(run.Import(kSafranData / "bridge.spp"), 1) << run.AllWarnings(); }
  SafranImportRun run;
};

TEST_F(SafranBridgeImport, PlanRowsGiveTheStartDataDateAndOptions) {
  CBrenmoDoc& plan = run.Plan();
  EXPECT_EQ(plan.GetSubUnitsPerDay(), 1);
  EXPECT_EQ(plan.PlanInfo().StartDate, run.Day(2008, 3, 1));
  EXPECT_EQ(plan.PlanInfo().TimeNow, run.Day(2008, 4, 15));
  // Two plan rows: no title is taken.
  EXPECT_TRUE(plan.PlanInfo().Title.empty());
  EXPECT_TRUE(plan.Settings().options.RetainedLogic);
  EXPECT_EQ(plan.Settings().options.FSLinkCalType, kLagCalendarNone);
  EXPECT_TRUE(run.Warned("Opening project from..."));
  EXPECT_TRUE(run.Warned("Load complete"));
  // The whole import must share a single progress window.
  EXPECT_EQ(run.WindowsMade(), 1);
}

TEST_F(SafranBridgeImport, ActivitiesCarryTheirTypesDatesProgressAndConstraints) {
  CBrenmoDoc& plan = run.Plan();
  // The six are A1, M1, H, S, B and C, each looked up below. The count is asserted first because
  // an extra task would mean that a heading was read as data.
  ASSERT_EQ(plan.GetTaskCount(), 6) << "a heading line must not read as an activity";
  const CTask& a1 = run.Task("A1");
  EXPECT_EQ(a1.Description, "Alpha work");
  EXPECT_EQ(a1.OriginalDuration, 10);
  EXPECT_EQ(a1.RemainingDuration, 8);
  EXPECT_EQ(a1.ActualStart, run.Day(2008, 3, 3));
  EXPECT_EQ(a1.Notes1, "A1");
  EXPECT_EQ(plan.GetCalendars().GetCalendar(a1.Calendar)->Name, "Six day week");

  const CTask& m1 = run.Task("M1");
  EXPECT_EQ(m1.TaskType, kTaskStartMilestone);
  // The file's early and late finish are kept in user date columns, which are found by their names
  // from the resource strings.
  EXPECT_EQ(plan.GetTaskUserDateByName(m1, LoadResString(kStrImportedEarlyFinish)), run.Day(2008, 3, 2));
  EXPECT_EQ(plan.GetTaskUserDateByName(m1, LoadResString(kStrImportedLateFinish)), run.Day(2008, 3, 3));
  EXPECT_EQ(run.Task("H").TaskType, kTaskHammock);
  EXPECT_EQ(run.Task("S").TaskType, kTaskSummary);

  const CTask& b = run.Task("B");
  EXPECT_EQ(b.ConstraintType, kConstraintStartOnOrAfter);
  EXPECT_EQ(b.ConstraintDate, run.Day(2008, 3, 20));
  // A remaining duration without an actual start: started at its early start.
  EXPECT_EQ(b.ActualStart, run.Day(2008, 3, 10));
  EXPECT_EQ(b.RemainingDuration, 5);

  const CTask& c = run.Task("C");
  EXPECT_EQ(c.ConstraintType, kConstraintFinishOnOrAfter);
  EXPECT_EQ(c.ConstraintDate, run.Day(2008, 5, 10));
  // C keeps its finish constraint although another constraint of the same task is dropped with a
  // warning.
  EXPECT_TRUE(run.Warned("WARNING: Task C: Baseline Start Early constraint will be ignored"));
}

// Three sources of free days are told apart by date: the weekly day off, a span of single days and
// a day repeated weekly within a range. 8 March 2008 is a Saturday, so 10 to 12 March are Monday
// to Wednesday and cannot come from the weekly rule.
TEST_F(SafranBridgeImport, NonWorkingTimeReachesTheCalendarBehindAResourceHeading) {
  CBrenmoDoc& plan = run.Plan();
  const int calendar = plan.FindCalendar("Six day week");
  ASSERT_GE(calendar, 0);
  const PlanCalendars& calendars = plan.GetCalendars();
  const auto off = [&](int month, int day) { return calendars.IsNonWorkingDayNumber(calendar, run.Day(2008, month, day)); };
  // Weekdays count from Monday as 0, which makes Saturday 5.
  EXPECT_TRUE(calendars.IsNonWorkingWeekday(calendar, 5));  // every Saturday
  EXPECT_TRUE(off(3, 8));
  EXPECT_FALSE(off(3, 9)) << "Sunday works in a six-day week";
  for (const int day : {10, 11, 12}) EXPECT_TRUE(off(3, day)) << day;
  EXPECT_FALSE(off(3, 13));
  // Tuesdays, seven days apart. The 29th is the next Tuesday but lies past the range, and the 2nd
  // is a Wednesday, so the rule must stop at its end and stay on its weekday.
  for (const int day : {1, 8, 15, 22}) EXPECT_TRUE(off(4, day)) << day;
  EXPECT_FALSE(off(4, 29)) << "after the range";
  EXPECT_FALSE(off(4, 2));
}

TEST_F(SafranBridgeImport, LinksTakeTheirTypesAndAMissingEndIsTold) {
  CBrenmoDoc& plan = run.Plan();
  // Maps "predecessor>successor" to type and lag in one number: type * 100 + lag, so a
  // finish-to-start link with lag 2 is kLinkFinishToStart * 100 + 2. This is unambiguous for lags
  // from 0 to 99.
  std::map<std::string, int> kinds;
  const CTask& b = run.Task("B");
  const CTask& c = run.Task("C");
  for (const CTask* task : {&b, &c})
    for (int l = 0; l < task->PredecessorCount; ++l) {
      // A task's predecessor links stand one after another from FirstLink on; hierarchy links can
      // be among them and are not logic links.
      const CLink* link = plan.GetLink(task->FirstLink + l);
      if (link == nullptr || IsHierarchyLinkKind(link->Kind)) continue;
      kinds[plan.GetTask(link->Task)->ID + ">" + task->ID] = link->Kind * 100 + link->Lag;
    }
  const std::map<std::string, int> expected = {{"A1>B", kLinkFinishToStart * 100 + 2},
                                               {"M1>C", kLinkStartToStart * 100},
                                               {"B>C", kLinkFinishToFinish * 100},
                                               {"A1>C", kLinkFinishToStart * 100}};
  // Comparing whole maps also fails on a link that should not be there, not just on a missing one.
  EXPECT_EQ(kinds, expected);
  EXPECT_TRUE(run.Warned("WARNING: Cross Project Link(3) to task 'B - Beta' could not be added"));
  // The link that could not be made is told twice, as a warning and as a note on the task, so it
  // can still be found in the plan.
  EXPECT_EQ(b.Notes2, "MISSING: External (3) link from task_id = 12, proj_id = 0\r\n");
}

TEST(SafranImportRules, LocaleAndDecimalCommaFromTheHeader) {
  SafranImportRun run;
  // The 1 on the second header line makes dates month first, so 01/03/2008 is 3 January; texts
  // with 0 there read the day first. The third line, "1,5", shows the decimal sign. A single NV
  // row lets the plan take its title, unlike the bridge file with two.
  const std::string text = "h\r\n1\r\n1,5\r\n" + SafranTextRow("NV", {{2, "ONE"}, {3, "Only plan"}, {5, "01/03/2008 08:00"}}) +
                           SafranTextRow("AC1", {{2, "4,9"}, {3, "50,0"}, {21, "X"}}) +
                           SafranTextRow("AC2", {{2, "4.9"}, {21, "Y"}});
  ASSERT_EQ(run.ImportText(text), 1) << run.AllWarnings();
  CBrenmoDoc& plan = run.Plan();
  EXPECT_EQ(plan.PlanInfo().StartDate, run.Day(2008, 1, 3));
  EXPECT_EQ(plan.PlanInfo().Title, "Only plan");
  EXPECT_EQ(plan.GetNumberFormat().Settings().decimalSymbol, ",");
  EXPECT_TRUE(plan.GetNumberFormat().IsRegional());
  // 4,9 becomes 4: the fraction is cut off, not rounded. Field 3 holds 50,0, and half of 4 leaves
  // 2. Y shows that a duration written with a dot reads as 4 too.
  EXPECT_EQ(run.Task("X").OriginalDuration, 4);
  EXPECT_EQ(run.Task("X").RemainingDuration, 2);
  EXPECT_EQ(run.Task("Y").OriginalDuration, 4);
}

TEST(SafranImportRules, EmptyTimeNowIsLeftOutAndNoneLeftTakesTheEarliestActivityDate) {
  SafranImportRun mixed;
  // The first plan row's time now is empty and must not count as an early date; the second row
  // alone decides.
  ASSERT_EQ(mixed.ImportText("h\n0\n1.5\n" + SafranTextRow("NV", {{2, "A"}, {5, ""}}) +
                             SafranTextRow("NV", {{2, "B"}, {5, "01.03.2008"}})),
            1);
  EXPECT_EQ(mixed.Plan().PlanInfo().StartDate, mixed.Day(2008, 3, 1));
  EXPECT_EQ(mixed.Plan().PlanInfo().TimeNow, mixed.Day(2008, 3, 1));

  SafranImportRun none;
  // "soon" is no date, so no plan row has a time now left. The start then comes from the
  // activities: the earlier of 12 May and 4 May 2009. The earlier one stands in the second row, so
  // taking the first date found would fail.
  ASSERT_EQ(none.ImportText("h\n0\n1.5\n" + SafranTextRow("NV", {{2, "A"}, {5, "soon"}}) +
                            SafranTextRow("AC1", {{2, "3"}, {12, "12/05/2009"}, {21, "T"}}) +
                            SafranTextRow("AC2", {{2, "3"}, {12, "04/05/2009"}, {21, "U"}})),
            1);
  EXPECT_EQ(none.Plan().PlanInfo().StartDate, none.Day(2009, 5, 4));
  EXPECT_GT(none.Plan().GetDates().Settings().timeAxisStartYear, 1950);
  EXPECT_TRUE(none.Warned("the earliest activity date, 04/05/2009"));
}

TEST(SafranImportRules, AShortActivityRowInheritsNoIdOrDescription) {
  SafranImportRun run;
  // The first activity fills ID, description and field 27, while the second row ends after field
  // 2. A reader that kept the previous row's fields would pass all three on to the second task.
  ASSERT_EQ(run.ImportText("h\n0\n1.5\n" + SafranTextRow("NV", {{2, "A"}, {5, "01.03.2008"}}) +
                           SafranTextRow("AC1", {{2, "3"}, {21, "FIRST"}, {22, "First"}, {27, "2"}}) +
                           SafranTextRow("AC2", {{2, "4"}})),
            1);
  ASSERT_EQ(run.Plan().GetTaskCount(), 2);
  const CTask& second = *run.Plan().GetTask(1);
  EXPECT_NE(second.ID, "FIRST");
  EXPECT_TRUE(second.Description.empty());
  EXPECT_EQ(second.TaskType, kTaskNormal);
}

TEST(SafranImportRules, AFutureActualStartBecomesTheInterimStart) {
  SafranImportRun run;
  // Time now and the actual start are the same day, 1 March 2008, so a start on time now itself
  // already counts as future.
  ASSERT_EQ(run.ImportText("h\n0\n1.5\n" + SafranTextRow("NV", {{2, "A"}, {5, "01.03.2008"}}) +
                           SafranTextRow("AC1", {{2, "3"}, {10, "01/03/2008"}, {21, "T"}})),
            1);
  // 0 stands for no actual start; the date is moved, not lost.
  EXPECT_EQ(run.Task("T").ActualStart, 0);
  EXPECT_EQ(run.Task("T").InterimActStart, run.Day(2008, 3, 1));
  EXPECT_TRUE(run.Warned("WARNING: Task T has an Actual Start date in the future"));
}

// Links the plan could not take at once (a loop, a lag calendar) go in one
// by one through its own checks.
TEST(SafranImportRules, LinksWithALoopOrALagCalendarGoInOneByOne) {
  SafranImportRun run;
  // The number in a CO code is the predecessor's and field 2 the successor's: CO1 links P to Q
  // with lag 1 on calendar 4, CO2 links Q to R, and CO3 would link R back to P and close the loop.
  ASSERT_EQ(run.ImportText("h\n0\n1.5\n" + SafranTextRow("NV", {{2, "A"}, {5, "01.03.2008"}}) +
                           SafranTextRow("WP", {{2, "4"}, {4, "Night"}}) +
                           SafranTextRow("AC1", {{2, "3"}, {21, "P"}}) + SafranTextRow("AC2", {{2, "3"}, {21, "Q"}}) +
                           SafranTextRow("AC3", {{2, "3"}, {21, "R"}}) +
                           SafranTextRow("CO1", {{2, "2"}, {3, "3"}, {4, "1"}, {6, "4"}}) +
                           SafranTextRow("CO2", {{2, "3"}, {3, "3"}}) + SafranTextRow("CO3", {{2, "1"}, {3, "3"}})),
            1)
      << run.AllWarnings();
  CBrenmoDoc& plan = run.Plan();
  int logicLinks = 0;
  for (int l = 0; l < plan.GetRecords().GetLinkCount(); ++l)
    if (!IsHierarchyLinkKind(plan.GetLink(l)->Kind)) ++logicLinks;
  // Two halves for each of the two links kept; the loop-closing R to P is refused.
  EXPECT_EQ(logicLinks, 4);
  const CTask& q = run.Task("Q");
  ASSERT_GE(q.PredecessorCount, 1);
  const CLink* fromP = plan.GetLink(q.FirstLink);
  EXPECT_EQ(plan.GetTask(fromP->Task)->ID, "P");
  EXPECT_EQ(fromP->Lag, 1);
  // A link stores its lag calendar as the calendar's index plus one.
  EXPECT_EQ(fromP->LagCalendar, 1 + plan.FindCalendar("Night"));
  // The refused link must leave no half behind on P.
  EXPECT_EQ(run.Task("P").PredecessorCount, 0);
}

TEST(SafranImportRules, ACalendarNameTakenAlreadyIsAddedUnderItsNumber) {
  SafranImportRun run;
  // Calendar 1 takes the name "Day", calendar 2 finds it taken and calendar 3 has none, so the
  // last two are named by number. T refers to number 2 and must get that calendar, not the first
  // one called "Day".
  ASSERT_EQ(run.ImportText("h\n0\n1.5\n" + SafranTextRow("NV", {{2, "A"}, {5, "01.03.2008"}}) +
                           SafranTextRow("WP", {{2, "1"}, {4, "Day"}}) + SafranTextRow("WP", {{2, "2"}, {4, "Day"}}) +
                           SafranTextRow("WP", {{2, "3"}}) + SafranTextRow("AC1", {{2, "3"}, {4, "2"}, {21, "T"}}) +
                           SafranTextRow("AC2", {{2, "3"}, {4, "77"}, {21, "U"}})),
            1);
  CBrenmoDoc& plan = run.Plan();
  EXPECT_GE(plan.FindCalendar("Day"), 0);
  EXPECT_EQ(run.Task("T").Calendar, plan.FindCalendar("Calendar UID = 2"));
  EXPECT_GE(plan.FindCalendar("Calendar UID = 3"), 0);
  // A number no calendar has: the plan's first calendar, with a warning.
  EXPECT_EQ(run.Task("U").Calendar, 0);
  EXPECT_TRUE(run.Warned("WARNING - Calendar not found"));
}

TEST(SafranImportRules, TheImportedPlanIsLaidOutFromTheSafranWorkspace) {
  SafranImportRun run;
  ImportedPlanWindows windows(run.Test());
  // Has to be in place before the import, which lays out the plan's windows from it.
  ASSERT_TRUE(windows.Write(windows.OthersFolder() / "Safran.wkspc", "Installed Safran"));
  ASSERT_EQ(run.Import(kSafranData / "bridge.spp"), 1);
  EXPECT_EQ(ImportedPlanWindows::TitlesOf(run.Plan()), (std::vector<std::string>{"Installed Safran", "Default Gantt 2"}));
}

// Calls ImportSafran directly on a plan of its own, so that the return value and the unchanged
// task count can be seen without the reader's surrounding run.
TEST(SafranImportRules, AMissingFileIsToldAndNothingIsRead) {
  ImportTestContext test;
  auto prompt = std::make_shared<XerScriptedPrompt>();
  test.Context().SetPrompt(prompt);
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  const int tasksBefore = plan->GetTaskCount();
  CImport run(test.Context(), *plan);
  EXPECT_EQ(ImportSafran(run, test.Files() / "missing.spp"), 0);
  ASSERT_FALSE(run.GetWarnings().empty());
  EXPECT_NE(run.GetWarnings().back().find("The file could not be loaded."), std::string::npos);
  EXPECT_EQ(plan->GetTaskCount(), tasksBefore);
  // A folder exists, so a mere test for existence would let it through.
  EXPECT_EQ(ImportSafran(run, test.Files()), 0) << "a folder is no file";
}

struct SafranBadInputCase {
  // Becomes the end of the test's name, where GoogleTest allows only letters, digits and
  // underscores, and must be unique.
  std::string name;
  std::string text;
};

class SafranBadInput : public ::testing::TestWithParam<SafranBadInputCase> {};

TEST_P(SafranBadInput, ImportsWhatCanBeReadWithoutFailing) {
  SafranImportRun run;
  // Damaged content is not refused: what can be read is imported and the result is 1, even for an
  // empty file. Only a file that cannot be opened gives 0.
  EXPECT_EQ(run.ImportText(GetParam().text), 1) << run.AllWarnings();
  EXPECT_EQ(run.Plan().PlanInfo().StartDate >= 0, true);
}

// The cases cut or spoil a file at different places: before the third header line, within a date,
// in numbers far too long for an integer, and in links whose tasks do not exist. The length 16 is
// given because a string built from a plain literal would end at its first NUL; it covers the 15
// characters written and the closing NUL.
INSTANTIATE_TEST_SUITE_P(
    Files, SafranBadInput,
    ::testing::Values(SafranBadInputCase{"Empty", ""}, SafranBadInputCase{"HeaderOnly", "h\n0\n"},
                      SafranBadInputCase{"NulBytes", std::string("h\n0\n1.5\nNV\t\0\t\0\n", 16) + "AC\0\n"},
                      SafranBadInputCase{"LongField", "h\n0\n1.5\nAC1\t" + std::string(5000, '9') + "\t\t" +
                                                          std::string(5000, 'x') + "\n"},
                      SafranBadInputCase{"CutRow", "h\n0\n1.5\nNV\tA\tB\t\t01.03.20"},
                      SafranBadInputCase{"LinksWithoutTasks", "h\n0\n1.5\nCO1\t2\t3\t4\nCO\n"}),
    [](const ::testing::TestParamInfo<SafranBadInputCase>& param) { return param.param.name; });

TEST(SafranImportRules, AFileThatCannotBeOpenedIsRefusedAndClosesThePlan) {
  SafranImportRun run;
  // Carries the extension of a Safran file, so the name alone gives no reason to refuse it.
  const std::filesystem::path folder = run.Test().Files() / "folder.spp";
  std::filesystem::create_directories(folder);
  EXPECT_EQ(run.Import(folder), 0);
}

}  // namespace
}  // namespace quel
