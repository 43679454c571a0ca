// Writes a plan with 200 seeded random calendars, one task on each, and a
// description of every calendar in plain terms (working weekdays, days off,
// extra working days) for a script to count working days on its own and
// compare with what the program answers. The plan is built and saved by the
// plan document itself; the description is written from the same random
// choices, never read back from the calendars.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/clock.h"
#include "core/application_context.h"
#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "scheduling/calendars/calendar_exception_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tools/sample_plans/sample_plan_builder.h"

namespace {

constexpr int kCalendars = 200;
constexpr int kSpanDays = 730;

// Local noon of 3 March 2025, a Monday: the same plan on every build.
std::chrono::system_clock::time_point PlanStartDay() {
  std::tm parts{};
  parts.tm_year = 2025 - 1900;
  parts.tm_mon = 2;
  parts.tm_mday = 3;
  parts.tm_hour = 12;
  parts.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

void Require(bool done, const std::string& step) {
  if (!done) throw std::runtime_error(step + " failed");
}

// Day `offset` after 3 March 2025 as year-month-day.
std::string IsoDay(int offset) {
  const quel::OleDateTime day(quel::OleDateTime(2025, 3, 3).GetValue() + offset);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.GetYear(), day.GetMonth(), day.GetDay());
  return text;
}

std::string DayList(const std::set<int>& days) {
  std::string list;
  for (const int day : days) list += (list.empty() ? "\"" : ", \"") + IsoDay(day) + "\"";
  return "[" + list + "]";
}

// One calendar's exception over whole days: every period working or not.
void ApplyDays(quel::SamplePlanBuilder& b, int calendar, int first, int last, bool working, const char* name) {
  quel::CBrenmoDoc& plan = b.Plan();
  const int unitsPerDay = plan.GetSubUnitsPerDay();
  const int start = b.Date(2025, 3, 3) + b.Days(first);
  const int finish = b.Date(2025, 3, 3) + b.Days(last) + unitsPerDay - 1;
  const quel::CalendarExceptionRecord record = plan.GetCalendars().AddCalendarException(
      name, start, finish, std::vector<int>(static_cast<std::size_t>(unitsPerDay), working ? 1 : 0));
  Require(plan.ApplyCalendarException(calendar, record, true), std::string("applying ") + name);
}

std::string BuildCalendars(quel::SamplePlanBuilder& b) {
  quel::CBrenmoDoc& plan = b.Plan();
  std::mt19937 random(181);
  std::uniform_int_distribution<int> coin(0, 99);
  std::uniform_int_distribution<int> dayOf(0, kSpanDays - 1);
  std::uniform_int_distribution<int> length(1, 6);
  std::uniform_int_distribution<int> count(0, 24);
  std::string json = "{\"first_day\": \"2025-03-03\", \"span_days\": " + std::to_string(kSpanDays) +
                     ", \"units_per_day\": " + std::to_string(plan.GetSubUnitsPerDay()) + ", \"tasks\": [\n";
  for (int n = 0; n < kCalendars; ++n) {
    const std::string name = "Random " + std::to_string(n + 1);
    Require(plan.AddCalendar(name), "adding " + name);
    const int calendar = plan.FindCalendar(name);
    Require(calendar >= 0, "finding " + name);
    // Each weekday works with a chance from 20 to 90 in a hundred; at least
    // one always works.
    const int chance = 20 + 10 * (n % 8);
    std::vector<int> weekdays;
    for (int w = 0; w < 7; ++w) {
      const bool working = coin(random) < chance;
      if (working) weekdays.push_back(w);
    }
    if (weekdays.empty()) weekdays.push_back(n % 7);
    for (int w = 0; w < 7; ++w) {
      const bool working = std::find(weekdays.begin(), weekdays.end(), w) != weekdays.end();
      Require(plan.SetWorkWeekDay(calendar, w, working, true), "setting a weekday of " + name);
    }
    std::set<int> off;
    const int holidays = count(random);
    for (int h = 0; h < holidays; ++h) {
      const int first = dayOf(random);
      const int last = std::min(kSpanDays - 1, first + length(random) - 1);
      ApplyDays(b, calendar, first, last, false, "Holiday");
      for (int day = first; day <= last; ++day) off.insert(day);
    }
    // Extra working days on weekdays that do not work, outside the days off,
    // applied after them.
    std::set<int> extra;
    const int extras = count(random) / 4;
    for (int e = 0; e < extras; ++e) {
      const int day = dayOf(random);
      const int weekday = day % 7;  // day 0 is a Monday
      if (off.count(day) != 0 || std::find(weekdays.begin(), weekdays.end(), weekday) != weekdays.end()) continue;
      ApplyDays(b, calendar, day, day, true, "Extra day");
      extra.insert(day);
    }
    char id[16];
    std::snprintf(id, sizeof id, "C%03d", n + 1);
    b.Task(id, name, 1 + n % 9, calendar);
    std::string days;
    for (const int w : weekdays) days += (days.empty() ? "" : ", ") + std::to_string(w);
    json += std::string(n == 0 ? "" : ",\n") + "  {\"id\": \"" + id + "\", \"weekdays\": [" + days +
            "], \"holidays\": " + DayList(off) + ", \"working\": " + DayList(extra) + "}";
  }
  return json + "\n]}\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <plan file> <description file>\n", argv[0]);
    return 2;
  }
  try {
    quel::ApplicationContext context;
    context.SetClock(std::make_shared<quel::FixedClock>(PlanStartDay()));
    quel::CBrenmoDoc plan(context);
    plan.OnNewDocument();
    quel::SamplePlanBuilder builder(plan);
    const std::string description = BuildCalendars(builder);
    plan.RunTimeAnalysis(0, 0);
    const std::filesystem::path path(argv[1]);
    std::filesystem::create_directories(path.parent_path());
    if (!plan.OnSaveDocument(path)) throw std::runtime_error("cannot write " + path.string() + ": " + context.m_strLastError);
    std::ofstream(argv[2]) << description;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
