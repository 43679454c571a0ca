#pragma once
// Two real-shaped plans for the comparer's benchmark and its oracle test:
// three outline levels, one to three predecessors of all four link types
// with lags, three calendars, 50 resources with two assignments a task, ten
// user fields, triangular duration risks on 40 % of the tasks and existence
// risks; plan B changed in about one task in ten (renamed, re-timed,
// re-calendared, a link dropped, a lag, an amount and two user fields
// changed), one task in a hundred deleted and as many added. Every value
// the generator gave a task is recorded, so a test can say which rows the
// report must hold without reading the plans back.
#include <map>
#include <string>
#include <vector>

#include "modules/common/automation_calls.h"

namespace quel::comparer {

struct GeneratedTask {
  std::string id;
  std::string description;
  int duration = -1;  // -1: a summary (its duration comes from its tasks)
  std::string calendar;
  std::vector<std::pair<std::string, std::int32_t>> links;  // link key, lag; in plan order
  std::vector<std::pair<std::string, double>> amounts;      // resource, amount
  std::vector<std::pair<std::string, std::string>> texts;   // user field, text
};

struct GeneratedPlan {
  std::vector<GeneratedTask> tasks;  // in plan order
};

inline std::string GeneratedTaskId(int i) { return "A" + std::to_string(1000 + i); }

inline GeneratedPlan BuildGeneratedPlan(Dispatch& plan, int tasks, bool changed) {
  static constexpr const char* kCalendars[] = {"FIVE DAY", "SIX DAY", "NIGHT"};
  static constexpr const char* kCodes[] = {"ss", "sf", "fs", "ff"};
  GeneratedPlan made;
  const Ref<Dispatch> planTasks = GetObjectValue(plan, "Tasks");
  const Ref<Dispatch> calendars = GetObjectValue(plan, "Calendars");
  std::vector<Ref<Dispatch>> calendarObjects;
  for (const char* name : kCalendars) calendarObjects.push_back(GetObjectValue(*calendars, "Add", {Variant::Text(name)}));
  const Ref<Dispatch> resources = GetObjectValue(plan, "Resources");
  for (int r = 0; r < 50; ++r) GetObjectValue(*resources, "Add", {Variant::Text("R" + std::to_string(r))});
  const Ref<Dispatch> definitions = GetObjectValue(plan, "TaskUserFieldDefinitions");
  for (int f = 0; f < 10; ++f)
    GetObjectValue(*definitions, "Add", {Variant::Text("F" + std::to_string(f)), Variant::I4(f % 2 == 0 ? 1 : 6)});
  const auto edited = [changed](int i) { return changed && i % 10 == 3; };
  const auto deleted = [changed](int i) { return changed && i % 97 == 5 && i % 10 != 0; };
  std::vector<Ref<Dispatch>> objects(static_cast<std::size_t>(tasks));
  std::vector<int> recordOf(static_cast<std::size_t>(tasks), -1);
  for (int i = 0; i < tasks; ++i) {
    if (deleted(i)) continue;
    const Ref<Dispatch> task = GetObjectValue(*planTasks, "Add");
    objects[static_cast<std::size_t>(i)] = task;
    GeneratedTask record;
    record.id = GeneratedTaskId(i);
    record.description = (edited(i) ? "Changed task " : "Task ") + std::to_string(i);
    PutValue(*task, "ID", {Variant::Text(record.id)});
    PutValue(*task, "Description", {Variant::Text(record.description)});
    if (i % 10 != 0) {
      record.duration = 1 + i % 9 + (edited(i) ? 2 : 0);
      PutValue(*task, "RemainingDuration", {Variant::I4(record.duration)});
    }
    recordOf[static_cast<std::size_t>(i)] = static_cast<int>(made.tasks.size());
    made.tasks.push_back(std::move(record));
  }
  // Every 50th task a top summary, every 10th one below it, the rest under
  // the latest of those.
  Ref<Dispatch> top, middle;
  for (int i = 0; i < tasks; ++i) {
    const Ref<Dispatch>& task = objects[static_cast<std::size_t>(i)];
    if (!task) continue;
    if (i % 50 == 0) {
      top = task;
      continue;
    }
    const Ref<Dispatch> parent = i % 10 == 0 ? top : middle;
    if (i % 10 == 0) middle = task;
    if (parent) CallMember(*task, "ParentTask", InvokeKind::PropertyPutRef, {Variant::Bool(false), Variant::Object(parent)});
  }
  for (int i = 0; i < tasks; ++i) {
    const Ref<Dispatch>& task = objects[static_cast<std::size_t>(i)];
    if (!task || i % 10 == 0) continue;
    GeneratedTask& record = made.tasks[static_cast<std::size_t>(recordOf[static_cast<std::size_t>(i)])];
    const Ref<Dispatch> preceding = GetObjectValue(*GetObjectValue(*task, "Links"), "Preceding");
    for (int k = 1; k <= 1 + i % 3; ++k) {
      const int from = i - k;
      if (from < 0 || from % 10 == 0 || !objects[static_cast<std::size_t>(from)]) continue;
      if (edited(i) && k == 2) continue;
      const std::int32_t type = (i + k) % 4;
      const std::int32_t lag = (i % 7 == 0 ? 2 : 0) + (edited(i) && k == 1 ? 1 : 0);
      if (!Failed(CallMember(*preceding, "Add", InvokeKind::Method,
                             {Variant::Text(GeneratedTaskId(from)), Variant::I4(type), Variant::I4(lag)})
                      .hr))
        record.links.emplace_back(GeneratedTaskId(from) + "," + kCodes[type], lag);
    }
    const std::size_t calendar = static_cast<std::size_t>((i + (edited(i) ? 1 : 0)) % 3);
    if (!Failed(CallMember(*task, "Calendar", InvokeKind::PropertyPutRef, {Variant::Object(calendarObjects[calendar])}).hr))
      record.calendar = kCalendars[calendar];
    const Ref<Dispatch> assignments = GetObjectValue(*task, "ResourceAssignments");
    for (int a = 0; a < 2; ++a) {
      const std::string resource = "R" + std::to_string((i + a * 7) % 50);
      const Ref<Dispatch> assignment = GetObjectValue(*assignments, "Add", {Variant::Text(resource)});
      const double amount = 1 + a + (edited(i) && a == 0 ? 1 : 0);
      PutValue(*assignment, "Amount", {Variant::R8(amount)});
      record.amounts.emplace_back(resource, amount);
    }
    const Ref<Dispatch> fields = GetObjectValue(*task, "UserFields");
    for (int f = 0; f < 10; f += 3) {
      const std::string field = "F" + std::to_string(f);
      if (f % 2 == 0) {
        const std::string text = "v" + std::to_string(i + (edited(i) ? 1 : 0));
        PutValue(*fields, "UserField", {Variant::Text(field), Variant::Text(text)});
        record.texts.emplace_back(field, text);
      } else {
        PutValue(*fields, "UserField", {Variant::Text(field), Variant::R8(i * 0.5)});
      }
    }
    if (i % 5 < 2) {
      const Ref<Dispatch> risk = GetObjectValue(*task, "RiskRemainingDuration", {Variant::I4(-1)});
      PutValue(*risk, "DistributionType", {Variant::I4(0)});
      PutValue(*risk, "Max", {Variant::R8(20)});
      PutValue(*risk, "MostLikely", {Variant::R8(10)});
      PutValue(*risk, "Min", {Variant::R8(5)});
    }
    if (i % 25 == 7) PutValue(*GetObjectValue(*task, "RiskExistence", {Variant::I4(-1)}), "Probability", {Variant::R8(50)});
  }
  if (changed)
    for (int extra = 0; extra < tasks / 100; ++extra) {
      const Ref<Dispatch> task = GetObjectValue(*planTasks, "Add");
      PutValue(*task, "ID", {Variant::Text("NEW" + std::to_string(extra))});
      PutValue(*task, "Description", {Variant::Text("New task")});
    }
  CallMethod(plan, "TimeAnalyse");
  return made;
}

}  // namespace quel::comparer
