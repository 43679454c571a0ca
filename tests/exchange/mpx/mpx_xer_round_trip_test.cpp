// A plan read from an MPX file, sent out through the XER writer and read
// back is the same plan: its tasks, links and lags, calendars, schedule
// options and every task's early and late dates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/xer/export/xer_export.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/mpx/mpx_test_support.h"
#include "tests/exchange/xer/xer_test_import.h"

namespace quel {
namespace {

// What the round trip keeps, original durations and baseline dates with
// the rest: the writer fills the planned values the plan lacks, as the
// other program needs them, and says so for the import to take them off.
std::vector<std::string> MpxXerPlanRows(CBrenmoDoc& plan) {
  std::vector<std::string> rows;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    // The links of a task in any order: the reader places them as the file lists them.
    std::vector<std::string> links = PredecessorTexts(plan, task.ID);
    std::sort(links.begin(), links.end());
    std::string linked;
    for (const std::string& link : links) linked += " [" + link + "]";
    rows.push_back(Format("%s parent %s links%s", task.ID, ParentId(plan, task.ID), linked));
    rows.push_back(Format("%s type %d remaining %d constraint %d/%d actual %d/%d early %d-%d late %d-%d", task.ID,
                          task.TaskType, task.RemainingDuration, task.ConstraintType, task.ConstraintDate,
                          task.ActualStart, task.ActualFinish, task.EarlyStart, task.EarlyFinish, task.LateStart,
                          task.LateFinish));
    rows.push_back(Format("%s original %d baseline %d-%d calendar %d", task.ID, task.OriginalDuration, task.TargetStart,
                          task.TargetFinish, task.Calendar));
  }
  const PlanCalendars& calendars = plan.GetCalendars();
  for (int c = 0; c < calendars.GetCalendarCount(); ++c) {
    const CalendarRecord& calendar = *calendars.GetCalendar(c);
    rows.push_back(Format("calendar %s %g hours, %g days, closed %d", calendar.Name, calendar.HoursPerDay,
                          calendar.DaysPerWeek, static_cast<int>(calendar.NonWorkingDays)));
  }
  const PlanScheduleOptions& options = plan.Settings().options;
  rows.push_back(Format("retained %d lag calendars %d %d %d %d actual start for SS %d", options.RetainedLogic ? 1 : 0,
                        options.FSLinkCalType, options.SSLinkCalType, options.FFLinkCalType, options.SFLinkCalType,
                        options.UseActualStartForSS ? 1 : 0));
  rows.push_back(Format("start %d now %d", plan.PlanInfo().StartDate, plan.PlanInfo().TimeNow));
  return rows;
}

struct MpxXerCase {
  const char* name;
  bool hours;
  // Organised by WBS, a plan without summaries comes back flat too: the
  // file's node for the project is the writer's, not the plan's.
  bool byWbs;
  std::string text;
};

void PrintTo(const MpxXerCase& plan, std::ostream* out) { *out << plan.name; }

const std::string kMpxXerGermanHeader =
    "MPX;Microsoft Project f\xfcr Windows;4.0;ANSI\r\n"
    "10;\x80;0;2;.;,\r\n11;2;1;0;8;40\r\n12;1;1;480;.;:;;;1\r\n"
    "30;Br\xfc" "cke;;;;Mo 03.02.03 08:00;;;Mo 03.02.03 08:00\r\n";

// A summary carrying "50t", tasks in days, a week and hours, links of all
// four types with two lags.
const std::string kMpxXerGermanTasks =
    "61;90;1;40;3;70\r\n"
    "70;1;Projekt;50t;1;\r\n"
    "70;2;Aushub;3t;2;\r\n"
    "70;3;Fundament;1w;2;2\r\n"
    "70;4;Schalung;2t;2;3EA+1t\r\n"
    "70;5;Beton;1 Woche;2;\"4AA;3EE\"\r\n"
    "70;6;Abnahme;4h;2;\"5EE+2t;2AE\"\r\n";

const MpxXerCase kMpxXerPlans[] = {
    {"GermanDays", false, true, kMpxXerGermanHeader + kMpxXerGermanTasks},
    {"GermanHours", true, true, kMpxXerGermanHeader + kMpxXerGermanTasks},
    {"EnglishConstraintsAndProgress", false, true,
     "MPX,Planner,4.0\r\n11,2,1,0,8,40\r\n30,Site,,,,03/02/03 08:00,,,05/02/03 08:00\r\n"
     "61,90,1,40,70,91,68,58\r\n"
     "70,1,Dig,5d,,,,03/02/03 08:00\r\n"
     "70,2,Pour,3d,1FS+2d,Start No Earlier Than,02/12/03 08:00\r\n"
     "70,3,Cure,2d,2SS\r\n"
     "70,4,Sign,1d,\"3FF,2FS-1d\"\r\n"},
    {"FlatWithoutWbs", false, false,
     "MPX,Planner,4.0\r\n11,2,1,0,8,40\r\n30,Site,,,,03/02/03 08:00,,,05/02/03 08:00\r\n"
     "61,90,1,40,70\r\n70,1,Dig,5d,\r\n70,2,Pour,3d,1FS+2d\r\n"},
};

class MpxThroughXer : public ::testing::TestWithParam<MpxXerCase> {};

TEST_P(MpxThroughXer, ReadsBackAsTheSamePlan) {
  MpxImportRun run;
  if (GetParam().hours) run.ScriptHours();
  ASSERT_EQ(run.ImportText(GetParam().text, "source.mpx"), 1) << run.AllWarnings();
  CBrenmoDoc& first = run.Plan();
  const std::vector<std::string> before = MpxXerPlanRows(first);
  const std::filesystem::path file = run.Test().Files() / "out.xer";
  const CXERExport writer(first, file, 1);
  ASSERT_TRUE(writer.Written());
  run.Prompt().ScriptChoice({0, GetParam().hours ? 1 : 0}, {false, GetParam().byWbs}, {"", "8"});
  const XerTestImport back = RunXerTestImport(run.Test(), file);
  ASSERT_EQ(back.result, 1);
  ASSERT_EQ(run.Test().Host().plans.size(), 2U);
  EXPECT_EQ(MpxXerPlanRows(*run.Test().Host().plans.back()), before);
}

INSTANTIATE_TEST_SUITE_P(Plans, MpxThroughXer, ::testing::ValuesIn(kMpxXerPlans),
                         [](const ::testing::TestParamInfo<MpxXerCase>& plan) { return std::string(plan.param.name); });

}  // namespace
}  // namespace quel
