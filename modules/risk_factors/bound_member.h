#pragma once
// One member of one object, its dispatch id found once and its argument
// list kept between calls: what a risk run calls in every iteration costs
// neither a name lookup nor an allocation per call.
#include <cstdint>
#include <string_view>

#include "platform/automation/dispatch.h"

namespace quel::riskfactors {

class BoundMember {
 public:
  BoundMember() = default;
  // Throws AutomationFailure when the object has no such member.
  BoundMember(Ref<Dispatch> object, std::string_view name);

  bool IsBound() const { return static_cast<bool>(object_); }
  Dispatch& Object() const { return *object_; }
  // A failed call throws AutomationFailure naming the member.
  Variant Get();
  void Put(const Variant& value);
  // A put with one argument before the value (an indexed property).
  void Put(const Variant& index, const Variant& value);
  Variant Call();
  Variant Call(const Variant& argument);

  // Calls made through bound members in this process (benchmarks).
  static std::uint64_t CallCount();

 private:
  InvokeResult Invoke(InvokeKind kind);

  Ref<Dispatch> object_;
  DispId id_ = 0;
  const char* name_ = "";
  CallArguments args_;
};

}  // namespace quel::riskfactors
