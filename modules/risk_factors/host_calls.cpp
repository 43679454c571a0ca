/*
 * Wraps calls by name into the plan's object model, so that a failed call becomes a HostCallError
 * exception. Get, Put and Call go through Checked, and the typed getters build on Get. HostPlan
 * uses these helpers to reach custom data, tasks and task user fields. EnsureTextField is the
 * exception that makes one call unchecked, because there a failure is an expected answer.
 */
#include "modules/risk_factors/host_calls.h"

namespace quel::riskfactors {

namespace {

// The failed result moves into the exception, so its code and error details stay available to
// whoever catches it.
InvokeResult Checked(Dispatch& object, std::string_view member, InvokeKind kind, std::vector<Variant> args) {
  InvokeResult result = CallMember(object, member, kind, std::move(args));
  if (Failed(result.hr)) throw HostCallError(std::string(member), std::move(result));
  return result;
}

// The task user field type "text" of the object model.
constexpr std::int32_t kTextFieldType = 1;

}  // namespace

// The base class is initialised before the members, so the message is built from the name before
// that is moved away.
HostCallError::HostCallError(std::string member, InvokeResult result)
    : std::runtime_error(member + " failed"), member_(std::move(member)), result_(std::move(result)) {}

// Source and Description are empty when the failed call supplied no error details.
std::string HostCallError::Source() const { return result_.error ? result_.error->source : std::string(); }
std::string HostCallError::Description() const {
  return result_.error ? result_.error->description : std::string();
}

Variant Get(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  return Checked(object, member, InvokeKind::PropertyGet, std::move(args)).value;
}

void Put(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  Checked(object, member, InvokeKind::PropertyPut, std::move(args));
}

Variant Call(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  return Checked(object, member, InvokeKind::Method, std::move(args)).value;
}

// A call that succeeds but yields no object also throws, with E_POINTER, so callers can
// dereference the returned reference without a test.
Ref<Dispatch> GetObject(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  const Variant value = Get(object, member, std::move(args));
  Ref<Dispatch> made(value.ObjectValue());
  if (!made) throw HostCallError(std::string(member), InvokeResult{E_POINTER, {}, {}, -1});
  return made;
}

std::string GetText(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  return Get(object, member, std::move(args)).TextValue();
}

std::int64_t GetInteger(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  return Get(object, member, std::move(args)).IntValue();
}

std::string HostPlan::GetCustomData(std::string_view name) {
  return Call(*plan_, "GetCustomData", {Variant::Text(std::string(name))}).TextValue();
}

void HostPlan::SaveCustomData(std::string_view name, std::string_view value) {
  Call(*plan_, "SaveCustomData", {Variant::Text(std::string(name)), Variant::Text(std::string(value))});
}

std::int32_t HostPlan::TaskCount() {
  const Ref<Dispatch> tasks = GetObject(*plan_, "Tasks");
  return static_cast<std::int32_t>(GetInteger(*tasks, "Count"));
}

// Makes three calls per task on top of fetching the collection and its count. If one of them
// fails, the exception discards the partly built list.
std::vector<HostTask> HostPlan::Tasks() {
  const Ref<Dispatch> tasks = GetObject(*plan_, "Tasks");
  const std::int64_t count = GetInteger(*tasks, "Count");
  std::vector<HostTask> list;
  list.reserve(static_cast<std::size_t>(count));
  // The collection counts from 1, so the last index is the count itself.
  for (std::int64_t i = 1; i <= count; ++i) {
    HostTask task;
    task.task = GetObject(*tasks, "Item", {Variant::I4(static_cast<std::int32_t>(i))});
    task.id = GetText(*task.task, "ID");
    task.description = GetText(*task.task, "Description");
    list.push_back(std::move(task));
  }
  return list;
}

std::string HostPlan::GetTaskField(Dispatch& task, std::string_view field) {
  const Ref<Dispatch> fields = GetObject(task, "UserFields");
  const Variant value = Get(*fields, "UserField", {Variant::Text(std::string(field))});
  // A value of another type than string, such as an empty variant, reads as an empty text.
  return value.Type() == VT_BSTR ? value.TextValue() : std::string();
}

void HostPlan::SetTaskField(Dispatch& task, std::string_view field, std::string_view value) {
  const Ref<Dispatch> fields = GetObject(task, "UserFields");
  // The field name is the property's index and comes first; the new value is the last argument.
  Put(*fields, "UserField", {Variant::Text(std::string(field)), Variant::Text(std::string(value))});
}

void HostPlan::EnsureTextField(std::string_view field) {
  const Ref<Dispatch> definitions = GetObject(*plan_, "TaskUserFieldDefinitions");
  // Calls CallMember directly, since Checked would throw for a missing field. A failed lookup or a
  // null object both lead to the Add below, whose own failure does throw.
  const InvokeResult found =
      CallMember(*definitions, "Item", InvokeKind::PropertyGet, {Variant::Text(std::string(field))});
  if (Succeeded(found.hr) && found.value.ObjectValue() != nullptr) return;
  Call(*definitions, "Add", {Variant::Text(std::string(field)), Variant::I4(kTextFieldType)});
}

void HostPlan::TimeAnalyse() { Call(*plan_, "TimeAnalyse"); }

}  // namespace quel::riskfactors
