/*
 * Reads and writes plan values through late-bound calls for the batch export. The work breakdown
 * codes live in the tasks' own settings rather than in memory: numbering walks from the top
 * summaries down, storing a parent's code before its children read it. The depth is taken from the
 * stored codes, so it has meaning only after numbering. The calendar and price routines write
 * nothing to the plan.
 */
#include "modules/mallor_export/plan_batch_support.h"

#include <algorithm>
#include <cmath>

#include "core/dates/ole_date_time.h"
#include "modules/common/automation_calls.h"
#include "modules/mallor_export/batch/export_texts.h"

namespace quel::mallor {
namespace {

constexpr int kWbsNotesField = 2;
constexpr std::int32_t kSummaryTask = 1;
constexpr std::int32_t kNormalTask = 0;

Ref<Dispatch> ParentOf(Dispatch& task) { return ObjectOrNothing(task, "ParentTask", {Variant::Bool(false)}); }

}  // namespace

Ref<Dispatch> ObjectOrNothing(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  const Variant value = GetValue(object, member, std::move(args));
  // A value of any other type gives an empty reference, which callers test before use.
  if (value.BaseType() != VT_DISPATCH && value.BaseType() != VT_UNKNOWN) return {};
  return Ref<Dispatch>(value.ObjectValue());
}

std::string GetTaskWbs(Dispatch& task) {
  const Ref<Dispatch> fields = GetObjectValue(task, "UserFields");
  return CallMethod(*fields, "GetCustomSetting",
                    {Variant::I4(kWbsNotesField), Variant::Text("WBSVALUE"), Variant::Text("WBS"), Variant::Text("")})
      .TextValue();
}

void SetTaskWbs(Dispatch& task, const std::string& code) {
  const Ref<Dispatch> fields = GetObjectValue(task, "UserFields");
  CallMethod(*fields, "SaveCustomSetting",
             {Variant::I4(kWbsNotesField), Variant::Text("WBSVALUE"), Variant::Text("WBS"), Variant::Text(code)});
}

void NumberWbsCodes(Dispatch& plan) {
  int number = 1;
  ForEachMember(*GetObjectValue(plan, "Tasks"), [&](Dispatch& task) {
    // Tasks that have a parent or are not summaries are passed over without using up a number, so
    // the top codes have no gaps.
    if (ParentOf(task) || GetLong(task, "TaskType") != kSummaryTask) return;
    SetTaskWbs(task, WbsLevelNumber(number));
    NumberChildWbsCodes(task);
    ++number;
  });
}

void NumberChildWbsCodes(Dispatch& task) {
  const std::string code = GetTaskWbs(task);
  int number = 1;
  ForEachMember(*GetObjectValue(task, "SubTasks"), [&](Dispatch& child) {
    // A child that is not a normal task takes the next number; a normal one shares its parent's
    // code. Under 001, a summary, a normal task and another summary get 001.001, 001 and 001.002.
    if (GetLong(child, "TaskType") != kNormalTask) {
      SetTaskWbs(child, code + "." + WbsLevelNumber(number));
      ++number;
    } else {
      const Ref<Dispatch> parent = ParentOf(child);
      SetTaskWbs(child, parent ? GetTaskWbs(*parent) : code);
    }
    // The child's code has to be stored by now, because the call reads it back as the prefix for
    // the next level.
    if (GetLong(*GetObjectValue(child, "SubTasks"), "Count") > 0) NumberChildWbsCodes(child);
  });
}

int MaxWbsDepth(Dispatch& plan) {
  int depth = 0;
  ForEachMember(*GetObjectValue(plan, "Tasks"),
                [&](Dispatch& task) { depth = std::max(depth, CountWbsLevels(GetTaskWbs(task))); });
  return depth;
}

bool IsWorkingDay(Dispatch& calendar, double day) {
  return GetLong(calendar, "GetWorkingTime", {Variant::Date(day), Variant::Date(day), Variant::I4(1)}) != 0;
}

std::string WorkWeekText(Dispatch& calendar, double date, WorkingDayFlags& flags) {
  static constexpr const char* kNames[] = {"MON ", "TUE ", "WED ", "THU ", "FRI ", "SAT ", "SUN"};
  double monday = std::floor(date) - 14;
  // 1 Sunday, 2 Monday ... 7 Saturday.
  const int weekDay = OleDateTime(monday).GetDayOfWeek();
  // Sunday moves on by (9 - 1) % 7 = 1 day and Tuesday by 6. For Tuesday 5 March 2024 the start is
  // Tuesday 20 February, moved to Monday 26 February.
  if (weekDay != 2) monday += (9 - weekDay) % 7;
  std::string text;
  for (std::size_t day = 0; day < 7; ++day) {
    flags[day] = IsWorkingDay(calendar, monday + static_cast<double>(day));
    text += flags[day] ? kNames[day] : "    ";
  }
  return text;
}

double LatestEarlyFinish(Dispatch& plan) {
  double latest = 0;
  ForEachMember(*GetObjectValue(plan, "Tasks"), [&](Dispatch& task) {
    latest = std::max(latest, GetReal(*GetObjectValue(task, "Dates"), "EarlyFinish"));
  });
  return latest;
}

// A resource costing 10 with 2 units of a leaf costing 5 gives 10 + 2 * 5 = 20; a sub-resource
// with parts of its own is priced the same way first.
double ResourceUnitPrice(Dispatch& resource) {
  double price = GetReal(resource, "Cost");
  ForEachMember(*GetObjectValue(resource, "SubResources"), [&](Dispatch& sub) {
    const Ref<Dispatch> inner = ObjectOrNothing(sub, "Resource");
    if (!inner) return;
    const bool leaf = GetLong(*GetObjectValue(*inner, "SubResources"), "Count") == 0;
    price += GetReal(sub, "Amount") * (leaf ? GetReal(*inner, "Cost") : ResourceUnitPrice(*inner));
  });
  return price;
}

}  // namespace quel::mallor
