/*
 * Reads and writes the plan through late-bound calls by member name on the automation object held
 * in `plan_`. Nothing is cached: each method fetches the collection it needs again, so results
 * follow the plan as it stands. Task fields are reached through the `HostTask::task` reference
 * that `Tasks` hands out.
 */
#include "modules/risk_factors/host_plan.h"

namespace quel::riskfactors {

namespace {

// The task user field type "text" of the object model.
constexpr std::int32_t kTextFieldType = 1;

}  // namespace

std::string HostPlan::GetCustomData(std::string_view name) {
  return CallMethod(*plan_, "GetCustomData", {Variant::Text(std::string(name))}).TextValue();
}

void HostPlan::SaveCustomData(std::string_view name, std::string_view value) {
  CallMethod(*plan_, "SaveCustomData", {Variant::Text(std::string(name)), Variant::Text(std::string(value))});
}

std::int32_t HostPlan::TaskCount() { return GetLong(*GetObjectValue(*plan_, "Tasks"), "Count"); }

// The count is read once before the loop, so the task list must not change while it runs.
std::vector<HostTask> HostPlan::Tasks() {
  const Ref<Dispatch> tasks = GetObjectValue(*plan_, "Tasks");
  const std::int32_t count = GetLong(*tasks, "Count");
  std::vector<HostTask> list;
  // A negative count would turn into a huge size in the cast and make `reserve` throw.
  list.reserve(static_cast<std::size_t>(std::max(count, 0)));
  // Items are numbered from 1, so the last index is `count` itself.
  for (std::int32_t i = 1; i <= count; ++i) {
    HostTask task;
    task.task = GetObjectValue(*tasks, "Item", {Variant::I4(i)});
    task.id = GetText(*task.task, "ID");
    task.description = GetText(*task.task, "Description");
    list.push_back(std::move(task));
  }
  return list;
}

std::string HostPlan::GetTaskField(Dispatch& task, std::string_view field) {
  const Ref<Dispatch> fields = GetObjectValue(task, "UserFields");
  const Variant value = GetValue(*fields, "UserField", {Variant::Text(std::string(field))});
  // A value that is not a string, such as an empty variant, reads as no text.
  return value.Type() == VT_BSTR ? value.TextValue() : std::string();
}

void HostPlan::SetTaskField(Dispatch& task, std::string_view field, std::string_view value) {
  const Ref<Dispatch> fields = GetObjectValue(task, "UserFields");
  PutValue(*fields, "UserField", {Variant::Text(std::string(field)), Variant::Text(std::string(value))});
}

void HostPlan::EnsureTextField(std::string_view field) {
  const Ref<Dispatch> definitions = GetObjectValue(*plan_, "TaskUserFieldDefinitions");
  // `CallMember` hands back the result code, so a missing definition leads on to `Add` here.
  const InvokeResult found =
      CallMember(*definitions, "Item", InvokeKind::PropertyGet, {Variant::Text(std::string(field))});
  if (Succeeded(found.hr) && found.value.ObjectValue() != nullptr) return;
  CallMethod(*definitions, "Add", {Variant::Text(std::string(field)), Variant::I4(kTextFieldType)});
}

void HostPlan::TimeAnalyse() { CallMethod(*plan_, "TimeAnalyse"); }

}  // namespace quel::riskfactors
