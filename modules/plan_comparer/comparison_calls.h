#pragma once
// The calls the report's sections share: a step whose automation failure is
// passed over, and a collection's Item by key that answers "none" for a key
// it does not hold without raising anything (a report looks up thousands).
#include <string>

#include "modules/common/automation_calls.h"

namespace quel::comparer {

// Runs the step; a failing automation call ends only the step.
template <typename Step>
void IgnoringFailures(Step&& step) {
  try {
    step();
  } catch (const AutomationFailure&) {
  }
}

// The member the collection's Item gives for the key; none when it gives
// none or fails.
inline Ref<Dispatch> FindCollectionItem(Dispatch& collection, const std::string& key) {
  InvokeResult found = CallMember(collection, "Item", InvokeKind::PropertyGet, {Variant::Text(key)});
  if (Failed(found.hr) || found.value.ObjectValue() == nullptr) return Ref<Dispatch>();
  return Ref<Dispatch>(found.value.ObjectValue());
}

// A member object that may be absent (a getter asked to return a risk
// object only if it exists): none when the value holds no object. A
// failing call throws as any other.
inline Ref<Dispatch> ExistingObject(Dispatch& object, std::string_view member, std::vector<Variant> args) {
  const Variant value = GetValue(object, member, std::move(args));
  return Ref<Dispatch>(value.ObjectValue());
}

}  // namespace quel::comparer
