// Plans generated at random are written as MPX files by a writer made from
// the file grammar alone, then imported: durations, progress, links with
// their lags, and the calendar's week come back as generated.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "core/text_format.h"
#include "model/dates/plan_dates.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/mpx/mpx_test_support.h"

namespace quel {
namespace {

// The predecessor is a zero-based index into the plan's tasks; the file and the expected texts
// both add 1 to it. Type and kind are drawn as one pair, so FS and FD both stand for kind 2.
struct GeneratedLink {
  int predecessor = 0;
  std::string type;  // as written in the file
  int kind = 0;      // the plan's kind it stands for
  int lag = 0;       // in the plan's units
};

// Generate never changes the two hours, so a started task starts at 8 and a finished one ends at
// 17, even on the same day. Day plans neither write nor compare them.
struct GeneratedTask {
  int duration = 0;  // in the plan's units
  int actualStartDay = -1;  // days after the plan start; -1 none
  int actualStartHour = 8;
  int actualFinishDay = -1;
  int actualFinishHour = 17;
  int remaining = 0;
  std::vector<GeneratedLink> links;
};

struct GeneratedPlan {
  bool hours = false;
  std::vector<bool> workingWeekdays;  // Sunday first, as the file writes them
  std::vector<GeneratedTask> tasks;
};

// The order of the pick calls is part of the result: one draw more or fewer changes everything
// generated after it for the same seed. Links point only to earlier tasks, so the plan has no
// cycles.
GeneratedPlan Generate(unsigned seed, bool hours) {
  std::mt19937 random(seed);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  GeneratedPlan plan;
  plan.hours = hours;
  for (int d = 0; d < 7; ++d) plan.workingWeekdays.push_back(pick(0, 4) != 0);
  plan.workingWeekdays[1] = true;  // a week with no working day schedules nothing
  // Lags count working time, 8 hours to a day, while the dates checked after the import count 24
  // units to a day.
  const int unitsPerDay = hours ? 8 : 1;
  const int count = pick(5, 40);
  const std::vector<std::pair<std::string, int>> types{{"FS", 2}, {"SS", 0}, {"FF", 3}, {"SF", 1}, {"FD", 2}, {"DD", 0}};
  for (int t = 0; t < count; ++t) {
    GeneratedTask task;
    task.duration = pick(1, 15) * (hours ? pick(1, 8) : 1);
    task.remaining = task.duration;
    // About one task in four has started, and about half of those have finished. A finished task
    // has nothing remaining; one still running keeps at least 1 unit.
    if (pick(0, 3) == 0) {
      task.actualStartDay = pick(0, 20);
      if (pick(0, 1) == 0) {
        task.actualFinishDay = task.actualStartDay + pick(0, 10);
        task.remaining = 0;
      } else {
        task.remaining = pick(1, task.duration);
      }
    }
    // The first task has no earlier one to point to, and pick(0, -1) would be an invalid range, so
    // t > 0 is tested before the body draws.
    for (int l = pick(0, 2); l > 0 && t > 0; --l) {
      GeneratedLink link;
      link.predecessor = pick(0, t - 1);
      bool repeated = false;
      for (const GeneratedLink& other : task.links) repeated = repeated || other.predecessor == link.predecessor;
      // A repeated predecessor uses up its turn, so a task may end with fewer links than l began
      // with.
      if (repeated) continue;
      const auto& type = types[static_cast<std::size_t>(pick(0, static_cast<int>(types.size()) - 1))];
      link.type = type.first;
      link.kind = type.second;
      link.lag = pick(-3, 5) * unitsPerDay;
      task.links.push_back(link);
    }
    plan.tasks.push_back(task);
  }
  return plan;
}

// dd/mm/yyyy of the day `days` after 2 March 2009.
std::string DateText(int days) {
  // The days are added to the date's numeric value, so month ends need no extra step: 30 days give
  // 01/04/2009.
  const OleDateTime date(OleDateTime(2009, 3, 2).GetValue() + days);
  return Format("%02d/%02d/%04d", date.GetDay(), date.GetMonth(), date.GetYear());
}

// The sign is written apart from the absolute number: -16 in an hour plan gives "-16h", 3 in a day
// plan "+3d", and 0 nothing at all.
std::string Lag(int lag, bool hours) {
  if (lag == 0) return "";
  const std::string number = hours ? Format("%dh", lag < 0 ? -lag : lag) : Format("%dd", lag < 0 ? -lag : lag);
  return (lag < 0 ? "-" : "+") + number;
}

// The file as the grammar has it: header, settings, calendar, project,
// task definition by numbers, tasks.
std::string WriteMpx(const GeneratedPlan& plan) {
  std::ostringstream out;
  out << "MPX,Generator,4.0,ANSI\r\n";
  out << "10,$,0,2,\",\",.\r\n";
  out << "11,2,1,0,8,40\r\n";
  out << "12,1,1,0,/,:,am,pm,1\r\n";
  out << "20,Generated";
  for (bool working : plan.workingWeekdays) out << "," << (working ? 1 : 0);
  out << "\r\n";
  out << "30,Generated plan,,,Generated,02/03/2009\r\n";
  // ID, Name, Duration, Predecessors, Actual Start, Actual Finish, Remaining Duration.
  out << "61,90,1,40,70,58,59,43\r\n";
  for (std::size_t t = 0; t < plan.tasks.size(); ++t) {
    const GeneratedTask& task = plan.tasks[t];
    const std::string unit = plan.hours ? "h" : "d";
    std::string predecessors;
    for (const GeneratedLink& link : task.links) {
      if (!predecessors.empty()) predecessors += ",";
      predecessors += std::to_string(link.predecessor + 1) + link.type + Lag(link.lag, plan.hours);
    }
    // Commas part the links as well as the fields, so a list of two or more is quoted, as in
    // "1FS+2d,3SS"; unquoted, its second link would land in the actual start's column.
    if (task.links.size() > 1) predecessors = "\"" + predecessors + "\"";
    const auto date = [&](int day, int hour) {
      if (day < 0) return std::string();
      return DateText(day) + (plan.hours ? Format(" %d:00", hour) : std::string());
    };
    out << "70," << t + 1 << ",Task " << t + 1 << "," << task.duration << unit << "," << predecessors << ","
        << date(task.actualStartDay, task.actualStartHour) << "," << date(task.actualFinishDay, task.actualFinishHour)
        << "," << task.remaining << unit << "\r\n";
  }
  return out.str();
}

void ExpectImportedAsGenerated(const GeneratedPlan& generated, CBrenmoDoc& plan, unsigned seed) {
  ASSERT_EQ(plan.GetTaskCount(), static_cast<int>(generated.tasks.size())) << seed;
  // In an hour plan, start day 3 at hour 8 is start + 3 * 24 + 8, or 80 units after the plan
  // start; in a day plan hourOf drops the hour and it is start + 3.
  const int unitsPerDay = generated.hours ? 24 : 1;
  const int start = plan.GetDates().OleDateToDate(OleDateTime(2009, 3, 2), false);
  for (std::size_t t = 0; t < generated.tasks.size(); ++t) {
    const GeneratedTask& task = generated.tasks[t];
    const std::string id = CMPXImport::PaddedTaskId(std::to_string(t + 1));
    const CTask& read = TaskById(plan, id);
    EXPECT_EQ(read.RemainingDuration, task.remaining) << seed << " " << id;
    const int hourOf = generated.hours ? 1 : 0;
    if (task.actualStartDay >= 0) {
      EXPECT_EQ(read.ActualStart, start + task.actualStartDay * unitsPerDay + hourOf * task.actualStartHour)
          << seed << " " << id;
    }
    if (task.actualFinishDay >= 0) {
      EXPECT_EQ(read.ActualFinish, start + task.actualFinishDay * unitsPerDay + hourOf * task.actualFinishHour)
          << seed << " " << id;
    }
    std::vector<std::string> expected;
    for (const GeneratedLink& link : task.links)
      expected.push_back(Format("%s %d %d", CMPXImport::PaddedTaskId(std::to_string(link.predecessor + 1)), link.kind,
                                link.lag));
    // The lists are compared whole, so the order of the links counts, and so does an extra one.
    EXPECT_EQ(PredecessorTexts(plan, id), expected) << seed << " " << id;
  }
  const int calendar = plan.FindCalendar("Generated");
  ASSERT_GE(calendar, 0);
  const CalendarRecord* record = plan.GetCalendars().GetCalendar(calendar);
  for (int field = 0; field < 7; ++field) {
    // The file's week starts on Sunday and the calendar's weekday numbers on Monday, so field 0 is
    // weekday 6 and field 1 is weekday 0.
    const int weekday = field == 0 ? 6 : field - 1;
    EXPECT_EQ(record->IsNonWorkingWeekday(weekday), !generated.workingWeekdays[static_cast<std::size_t>(field)])
        << seed << " weekday " << weekday;
  }
}

TEST(MpxRoundTripTest, GeneratedDayPlansComeBackAsWritten) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    const GeneratedPlan generated = Generate(seed, false);
    // Each seed needs a run of its own, as Plan() returns the host's first plan.
    MpxImportRun run;
    ASSERT_EQ(run.ImportText(WriteMpx(generated)), 1) << seed << run.AllWarnings();
    ExpectImportedAsGenerated(generated, run.Plan(), seed);
  }
}

TEST(MpxRoundTripTest, GeneratedHourPlansComeBackAsWritten) {
  for (unsigned seed = 101; seed <= 108; ++seed) {
    const GeneratedPlan generated = Generate(seed, true);
    MpxImportRun run;
    run.ScriptHours();
    ASSERT_EQ(run.ImportText(WriteMpx(generated)), 1) << seed << run.AllWarnings();
    ExpectImportedAsGenerated(generated, run.Plan(), seed);
  }
}

}  // namespace
}  // namespace quel
