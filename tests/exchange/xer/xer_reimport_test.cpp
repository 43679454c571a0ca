// A generated XER file imported, the plan written as XER and imported again,
// twice: each import gives the same tasks, summaries, links, lags,
// constraints, calendars, plan start, schedule options and early and late
// dates of every task as the one before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/xer/export/xer_export.h"
#include "exchange/xer/xer_profile.h"
#include "exchange/xer/xer_project_choice.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/exchange/xer/xer_test_import.h"

namespace quel {
namespace {

// Two calendars (one with a holiday), a WBS of two levels below the
// project's root, activities of each type with start and finish
// constraints at times inside the day, links of all four types with
// positive and negative lags, and schedule options that are not the
// defaults.
std::string ReimportSourceXer() {
  // Day 1 and day 7 carry no periods and days 2 to 6 carry two of four hours, so the week adds up
  // to 5 x 8 = 40, the week_hr_cnt its row gives. The entry under Exceptions has an empty period
  // list, which is what makes it a holiday.
  const std::string week =
      "(0||CalendarData()((0||DaysOfWeek()((0||1()())(0||2()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))"
      "(0||3()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))(0||4()((0||0(s|08:00|f|12:00)())"
      "(0||1(s|13:00|f|17:00)())))(0||5()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))"
      "(0||6()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))(0||7()())))"
      "(0||Exceptions()((0||0(d|44265)())))))";
  // Five days of 06:00 to 14:00 and a short day 7 of four hours give 5 x 8 + 4 = 44, again the
  // row's week_hr_cnt. Change the periods and the count in the row together.
  const std::string night =
      "(0||CalendarData()((0||DaysOfWeek()((0||1()())(0||2()((0||0(s|06:00|f|14:00)())))"
      "(0||3()((0||0(s|06:00|f|14:00)())))(0||4()((0||0(s|06:00|f|14:00)())))(0||5()((0||0(s|06:00|f|14:00)())))"
      "(0||6()((0||0(s|06:00|f|14:00)())))(0||7()((0||0(s|06:00|f|10:00)())))))))";
  std::string text = "ERMHDR\t7.0\t2021-02-20\tProject\tGen\tGen\tdbGen\tProject Management\tUSD\r\n";
  text += "%T\tPROJECT\r\n%F\tproj_id\tproj_short_name\texport_flag\tplan_start_date\tlast_recalc_date\tclndr_id\r\n";
  // The second date lies at 13:00, inside a working day, while the plan start is at the beginning
  // of one.
  text += "%R\t1\tRT\tY\t2021-03-01 08:00\t2021-03-03 13:00\t1\r\n";
  text += "%T\tCALENDAR\r\n%F\tclndr_id\tproj_id\tclndr_name\tday_hr_cnt\tweek_hr_cnt\tclndr_data\r\n";
  text += "%R\t1\t\tStandard\t8\t40\t" + week + "\r\n";
  text += "%R\t2\t\tEarly\t8\t44\t" + night + "\r\n";
  // Each node names its parent by wbs_id and stands after it: 12 hangs under 11, and 11 under 10,
  // the root, which has the flag Y and parent 0.
  text += "%T\tPROJWBS\r\n%F\twbs_id\tproj_id\tparent_wbs_id\tproj_node_flag\tseq_num\twbs_short_name\twbs_name\r\n";
  text += "%R\t10\t1\t0\tY\t0\tRT\tRound trip\r\n";
  text += "%R\t11\t1\t10\tN\t1\tCIVIL\tCivil works\r\n";
  text += "%R\t12\t1\t11\tN\t2\tDECK\tDeck\r\n";
  text += "%R\t13\t1\t10\tN\t3\tFIT\tFit-out\r\n";
  text += "%T\tSCHEDOPTIONS\r\n%F\tproj_id\tsched_retained_logic\tsched_calendar_on_relationship_lag"
          "\tsched_lag_early_start_flag\r\n";
  text += "%R\t1\tY\trcal_Successor\tY\r\n";
  text += "%T\tTASK\r\n%F\ttask_id\tproj_id\twbs_id\tclndr_id\ttask_type\ttask_code\ttask_name\tremain_drtn_hr_cnt"
          "\ttarget_drtn_hr_cnt\tcstr_type\tcstr_date\ttarget_start_date\ttarget_end_date\r\n";
  // All members are text because they are pasted into the row as they stand; an empty string
  // leaves its column empty but keeps the tabs, so the columns after it do not shift.
  struct Activity {
    const char* wbs;
    const char* calendar;
    const char* type;
    const char* code;
    const char* hours;
    const char* constraint;
    const char* date;
  };
  // The position in this array is the task_id the links below refer to, so a row added in the
  // middle renumbers the ones after it. The 12 and 4 hours of A150 and A160 are no whole number of
  // 8-hour days, which puts the rounding of a plan in days to work.
  const Activity activities[] = {
      {"11", "1", "TT_Mile", "A100", "0", "", ""},
      {"11", "1", "TT_Task", "A110", "24", "CS_MSOA", "2021-03-02 13:00"},
      {"12", "2", "TT_Task", "A120", "16", "CS_MEOB", "2021-03-12 12:00"},
      {"12", "1", "TT_Task", "A130", "40", "CS_MEOA", "2021-03-15 17:00"},
      {"12", "1", "TT_Task", "A140", "8", "CS_MANDFIN", "2021-03-18 12:00"},
      {"13", "2", "TT_Task", "A150", "12", "CS_MSOB", "2021-03-22 06:00"},
      {"13", "1", "TT_Task", "A160", "4", "CS_MEO", "2021-03-24 17:00"},
      {"10", "1", "TT_FinMile", "A170", "0", "CS_ALAP", ""},
  };
  int id = 1;
  for (const Activity& a : activities) {
    // Kept in a variable because the number is needed twice, as the task_id and for the odd or
    // even choice of planned dates.
    const int row = id++;
    // The hours go in twice, as remaining and as target duration, so no activity starts with
    // progress.
    text += "%R\t" + std::to_string(row) + "\t1\t" + a.wbs + "\t" + a.calendar + "\t" + a.type + "\t" + a.code +
            "\tActivity " + a.code + "\t" + a.hours + "\t" + a.hours + "\t" + a.constraint + "\t" + a.date +
            // Planned dates on every other activity: those keep them, the
            // others gain none.
            (row % 2 == 1 ? "\t2021-03-02 08:00\t2021-03-04 17:00" : "\t\t") + "\r\n";
  }
  text += "%T\tTASKPRED\r\n%F\ttask_pred_id\ttask_id\tpred_task_id\tproj_id\tpred_proj_id\tpred_type\tlag_hr_cnt\r\n";
  // Successor, predecessor, type and lag in hours: {"3", "2", "PR_SS", "8"} ties the start of A120
  // to the start of A110, eight hours on. Task 8 has two predecessors, so the order of links
  // within one task matters too.
  const char* links[][4] = {{"2", "1", "PR_FS", "0"},  {"3", "2", "PR_SS", "8"},  {"4", "3", "PR_FF", "-4"},
                            {"5", "4", "PR_FS", "16"}, {"6", "5", "PR_SF", "12"}, {"7", "6", "PR_FS", "-8"},
                            {"8", "7", "PR_FS", "0"},  {"8", "4", "PR_FF", "2"}};
  int link = 1;
  for (const auto& l : links)
    text += "%R\t" + std::to_string(link++) + "\t" + l[0] + "\t" + l[1] + "\t1\t1\t" + l[2] + "\t" + l[3] + "\r\n";
  text += "%E\r\n";
  return text;
}

// Dates are compared as calendar time, not as the plan's own integers. The finish flag must match
// the kind of date, since the same integer stands for another moment as a finish than as a start.
// Zero means no date and gives "-".
std::string ReimportDateText(const CBrenmoDoc& plan, int date, bool finish) {
  if (date == 0) return "-";
  const OleDateTime value = plan.GetDates().DateToOleDate(date, finish, true);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", value.GetYear(), value.GetMonth(), value.GetDay(),
                value.GetHour(), value.GetMinute());
  return text;
}

// What must survive a trip, as lines of text: a difference shows as the
// line that changed.
std::vector<std::string> ReimportedPlanLines(const CBrenmoDoc& plan) {
  std::vector<std::string> lines;
  // This line has to stay first: the test reads the plan start from index 0.
  lines.push_back("start " + ReimportDateText(plan, plan.PlanInfo().StartDate, false));
  const PlanScheduleOptions& options = plan.Settings().options;
  lines.push_back("options retained " + std::to_string(options.RetainedLogic) + " lag calendars " +
                  std::to_string(options.FSLinkCalType) + " " + std::to_string(options.SSLinkCalType) + " " +
                  std::to_string(options.FFLinkCalType) + " " + std::to_string(options.SFLinkCalType) +
                  " actual start for SS " + std::to_string(options.UseActualStartForSS));
  const PlanCalendars& calendars = plan.GetCalendars();
  for (int c = 0; c < calendars.GetCalendarCount(); ++c) {
    // Four weeks from the plan's start, a line a day with its working periods.
    const int day = plan.GetSubUnitsPerDay();
    // Integer division drops the part of the day before the start, so each row begins at midnight.
    // With 24 sub-units to a day, a start of 1000 gives 1000 / 24 * 24 = 984.
    const int first = plan.PlanInfo().StartDate / day * day;
    for (int d = 0; d < 28; ++d) {
      std::string row = "calendar " + calendars.GetCalendar(c)->Name + " day " + std::to_string(d) + " ";
      // One letter for each sub-unit, so a moved break or a lost holiday shows at its place in the
      // row.
      for (int t = first + d * day; t < first + (d + 1) * day; ++t) row += calendars.IsWorkingPeriod(c, t) ? 'W' : '.';
      lines.push_back(row);
    }
  }
  // Tasks are taken in table order, so a task that only changed its place is reported as a
  // difference as well.
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    const CalendarRecord* calendar = calendars.GetCalendar(task.Calendar);
    int parent = -1;
    // The parent is written by its ID, and GetParentIndex fills the index before it is used; a
    // task at the top gets "-".
    const std::string parentId = task.GetParentIndex(parent) ? plan.GetTask(parent)->ID : "-";
    // This relies on the finish constraints having neighbouring values, from kConstraintFinishOn
    // up to kConstraintMustFinishOn. Dates of other constraints are turned into text as starts.
    const bool finish = task.ConstraintType >= kConstraintFinishOn && task.ConstraintType <= kConstraintMustFinishOn;
    std::string line = "task " + task.ID + " under " + parentId + " \"" + task.Description + "\" type " +
                       std::to_string(task.TaskType) + " remaining " + std::to_string(task.RemainingDuration) +
                       " calendar " + (calendar != nullptr ? calendar->Name : "-") + " constraint " +
                       std::to_string(task.ConstraintType) + " " + ReimportDateText(plan, task.ConstraintDate, finish) +
                       " early " + ReimportDateText(plan, task.EarlyStart, false) + " to " +
                       ReimportDateText(plan, task.EarlyFinish, true) + " late " +
                       ReimportDateText(plan, task.LateStart, false) + " to " + ReimportDateText(plan, task.LateFinish, true) +
                       " original " + std::to_string(task.OriginalDuration) + " baseline " +
                       ReimportDateText(plan, task.TargetStart, false) + " to " +
                       ReimportDateText(plan, task.TargetFinish, true);
    // Links in the order of their predecessors' IDs: the table's order is no
    // part of the plan.
    std::vector<std::string> links;
    // A task's links to its predecessors lie together in the table, from FirstLink on. Hierarchy
    // links among them are passed over, because the parent is already in the line.
    for (int l = task.FirstLink; l < task.FirstLink + task.PredecessorCount; ++l) {
      const CLink* found = plan.GetLink(l);
      if (found != nullptr && !IsHierarchyLinkKind(found->Kind))
        links.push_back(" after " + plan.GetTask(found->Task)->ID + " kind " + std::to_string(found->Kind) + " lag " +
                        std::to_string(found->Lag));
    }
    // For A170 the file names A160 before A130; sorted as text, A130 comes first whatever order
    // the import left.
    std::sort(links.begin(), links.end());
    for (const std::string& link : links) line += link;
    lines.push_back(line);
  }
  return lines;
}

// The lines of the later import that differ from the first's, each with
// the line it replaced.
std::vector<std::string> ChangedReimportLines(const std::vector<std::string>& first,
                                              const std::vector<std::string>& later) {
  std::vector<std::string> changed;
  // Lines are paired by position up to the longer list, and the shorter one is filled with
  // "(none)". A line added in the middle therefore reports those after it as changed too. An empty
  // result means the two plans read alike.
  for (std::size_t i = 0; i < std::max(first.size(), later.size()); ++i) {
    const std::string was = i < first.size() ? first[i] : "(none)";
    const std::string now = i < later.size() ? later[i] : "(none)";
    if (was != now) changed.push_back(was + "  became  " + now);
  }
  return changed;
}

struct ReimportUnitCase {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores
  // and must be unique.
  const char* name;
  int unit;
};

// Runs the test once for each plan unit. The import choices are put in the profile before the
// first import and stay there, so all three imports of a test use the same unit, WBS choice and
// hours per day.
class XerReimport : public ::testing::TestWithParam<ReimportUnitCase> {
 protected:
  XerReimport() : prompt_(std::make_shared<XerScriptedPrompt>()) {
    test_.Context().SetPrompt(prompt_);
    test_.GetProfile().WriteProfileInt(kXerSection, kXerImportWbsKey, 1);
    test_.GetProfile().WriteProfileInt(kXerSection, kXerImportUnitKey, GetParam().unit);
    test_.GetProfile().WriteProfileString(kXerSection, kXerImportHoursKey, "8");
  }

  // Gives the plan imported last, which the test host owns. A function that returns a reference
  // cannot use ASSERT, so the result is only expected, and an exception ends the test when there
  // is no plan to return.
  CBrenmoDoc& Import(const std::filesystem::path& file) {
    const XerTestImport import = RunXerTestImport(test_, file);
    EXPECT_EQ(import.result, 1) << file;
    if (test_.Host().plans.empty()) throw std::runtime_error("no plan was imported");
    return *test_.Host().plans.back();
  }

  ImportTestContext test_;
  std::shared_ptr<XerScriptedPrompt> prompt_;
};

// Each plan is turned into text right after its import, and both later ones are held against the
// first import rather than the source file. What the first import rounds is thus accepted, but
// nothing may change after it.
TEST_P(XerReimport, ImportWriteImportTwiceKeepsThePlan) {
  CBrenmoDoc& first = Import(test_.WriteFile("source.xer", ReimportSourceXer()));
  const std::vector<std::string> firstLines = ReimportedPlanLines(first);
  // The file's own values came in, so that keeping them means something.
  EXPECT_EQ(firstLines[0], GetParam().unit == kXerPlanDays ? "start 2021-03-01 09:00" : "start 2021-03-01 08:00");
  EXPECT_EQ(first.Settings().options.RetainedLogic, true);
  EXPECT_EQ(first.Settings().options.UseActualStartForSS, false);

  // A failed write ends the test here, before the import looks for the file.
  ASSERT_TRUE(CXERExport(first, test_.Files() / "trip1.xer", kXerExportVersion7).Written());
  CBrenmoDoc& second = Import(test_.Files() / "trip1.xer");
  EXPECT_EQ(ChangedReimportLines(firstLines, ReimportedPlanLines(second)), std::vector<std::string>{});

  // The second trip starts from the second plan but is still compared with the first, so a small
  // shift on each trip cannot hide by adding up slowly.
  ASSERT_TRUE(CXERExport(second, test_.Files() / "trip2.xer", kXerExportVersion7).Written());
  CBrenmoDoc& third = Import(test_.Files() / "trip2.xer");
  EXPECT_EQ(ChangedReimportLines(firstLines, ReimportedPlanLines(third)), std::vector<std::string>{});
}

// The unit decides what has to be rounded: the 12 hours of A150 are one and a half days, 12 hours
// or 48 quarter-hours.
INSTANTIATE_TEST_SUITE_P(PlanUnits, XerReimport,
                         ::testing::Values(ReimportUnitCase{"Days", kXerPlanDays},
                                           ReimportUnitCase{"Hours", kXerPlanHours},
                                           ReimportUnitCase{"QuarterHours", kXerPlanQuarterHours}),
                         [](const ::testing::TestParamInfo<ReimportUnitCase>& unitInfo) {
                           return std::string(unitInfo.param.name);
                         });

}  // namespace
}  // namespace quel
