#pragma once
// The base of the stand-in's automation objects. Members are found by
// dispatch id through a table built once per interface (a task walk makes
// tens of calls per task), their arguments bound to the types the
// description file declares, and a failing member raises an automation
// error whose source is "MSProject". An object whose project was closed, or
// whose application quit, answers every call with an error.
#include <string>
#include <string_view>
#include <vector>

#include "msproject_interfaces.h"
#include "platform/automation/dispatch.h"

namespace quel {

// Error numbers of the stand-in (as Microsoft Project raises them).
inline constexpr int kMspErrorArgument = 1101;
inline constexpr int kMspErrorNoLongerValid = 1100;
inline constexpr int kMspErrorFailed = 1004;

class MspObject : public Dispatch {
 public:
  InvokeResult Invoke(DispId id, InvokeKind kind, CallArguments& args) final;

 protected:
  virtual bool IsObjectValid() const { return true; }
  // The bound arguments, one per declared parameter; a put's value last.
  virtual HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) = 0;
  // Sets the error record (source "MSProject") and returns its code.
  HRESULT Fail(int number, std::string_view description) const;
};

// Whether an optional argument was given.
bool IsGiven(const Variant& argument);
// An argument as an integer or text (after coercion); the default when not
// given or not convertible.
long ArgumentInteger(const Variant& argument, long defaultValue);
double ArgumentNumber(const Variant& argument, double defaultValue);
std::string ArgumentText(const Variant& argument);
bool ArgumentBool(const Variant& argument, bool defaultValue);

}  // namespace quel
