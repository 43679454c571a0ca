/*
 * Binds one member of an automation object by looking up its dispatch id in the constructor, then
 * sends gets, puts and method calls through one private Invoke with that id. The public calls push
 * their arguments into a shared list, and Invoke empties it afterwards, so the next call starts
 * with no arguments. A failed lookup or call leaves as an AutomationFailure.
 */
#include "modules/risk_factors/bound_member.h"

#include <string>

#include "modules/common/automation_calls.h"

namespace quel::riskfactors {

namespace {
std::uint64_t g_boundCalls = 0;
}  // namespace

std::uint64_t BoundMember::CallCount() { return g_boundCalls; }

// A null object gives E_POINTER and throws like an unknown name does, so a constructed binding has
// an object behind it.
BoundMember::BoundMember(Ref<Dispatch> object, std::string_view name) : object_(std::move(object)) {
  const HRESULT hr = object_ ? object_->GetIDsOfNames(name, id_) : E_POINTER;
  if (Failed(hr)) throw AutomationFailure(hr, {}, std::string(name) + " failed");
  // The interface's own name outlives the binding.
  for (const MemberInfo& member : object_->Interface().members) {
    if (member.id == id_) name_ = member.name.c_str();
  }
  // Room for an index and a value, made here: a member first put in a later
  // iteration allocates nothing then.
  args_.positional.reserve(2);
}

InvokeResult BoundMember::Invoke(InvokeKind kind) {
  ++g_boundCalls;
  InvokeResult result = object_->Invoke(id_, kind, args_);
  // Cleared before the failure check, so a call that throws leaves no argument behind for the next
  // one. Clearing a vector keeps its reserved room.
  args_.positional.clear();
  if (Failed(result.hr))
    throw AutomationFailure(result.hr, result.error ? result.error->source : std::string(),
                            result.error ? result.error->description : std::string(name_) + " failed");
  return result;
}

Variant BoundMember::Get() { return Invoke(InvokeKind::PropertyGet).value; }

void BoundMember::Put(const Variant& value) {
  args_.positional.push_back(value);
  Invoke(InvokeKind::PropertyPut);
}

void BoundMember::Put(const Variant& index, const Variant& value) {
  // The order matters: the index goes first and the value last.
  args_.positional.push_back(index);
  args_.positional.push_back(value);
  Invoke(InvokeKind::PropertyPut);
}

Variant BoundMember::Call() { return Invoke(InvokeKind::Method).value; }

Variant BoundMember::Call(const Variant& argument) {
  args_.positional.push_back(argument);
  return Invoke(InvokeKind::Method).value;
}

}  // namespace quel::riskfactors
