#pragma once
// A member a module calls again and again (in every risk iteration): its
// dispatch id is looked up once per interface and its argument array is
// kept between calls, so a call costs the member itself rather than a name
// search and a fresh array each time. Failures throw AutomationFailure as
// the calls of automation_calls.h do.
#include <cstdint>
#include <string>
#include <string_view>

#include "modules/common/automation_calls.h"
#include "platform/automation/dispatch.h"

namespace quel {

class CachedMember {
 public:
  CachedMember(std::string_view member, InvokeKind kind);

  // The arguments of the next call, kept in place: set them, then call.
  Variant& Arg(std::size_t position);
  void SetArgCount(std::size_t count);

  Variant Call(Dispatch& object);
  double Real(Dispatch& object);
  std::int32_t Long(Dispatch& object);
  bool Bool(Dispatch& object);

 private:
  DispId IdFor(Dispatch& object);

  std::string member_;
  InvokeKind kind_;
  const InterfaceInfo* interface_ = nullptr;
  DispId id_ = DISPID_UNKNOWN;
  CallArguments args_;
};

}  // namespace quel
