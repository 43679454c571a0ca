#pragma once
// The base of every object whose members the description file declares. Its
// Invoke does what the type information promises before the member's own
// code runs: it finds the member, coerces each argument to its declared type,
// fills missing optional ones with their defaults, then runs the member's
// guards in their fixed order (risk-analysis refusal, modal refusal,
// validity check) and calls the generated stub, which calls the typed member.
// A failing member's error record goes into the result.
#include <string_view>
#include <vector>

#include "platform/automation/bound_arguments.h"
#include "platform/automation/dispatch.h"

namespace quel {

class DescribedDispatch : public Dispatch {
 public:
  InvokeResult Invoke(DispId id, InvokeKind kind, CallArguments& args) final;
  // S_OK for the object's own interface id (the id its error records carry),
  // S_FALSE for any other. Ids are compared as GUIDs: letter case aside.
  HRESULT InterfaceSupportsErrorInfo(std::string_view iid) const;

 protected:
  // The guard flags; an object reads them from its plan and application.
  virtual bool IsRiskRunning() const { return false; }
  virtual bool IsModalFormShowing() const { return false; }
  virtual bool IsObjectValid() const { return true; }

  // Generated: unpacks the bound arguments, calls the typed member and packs
  // its result; a by-reference argument's new value is set into `args`.
  virtual HRESULT InvokeMember(const MemberInfo& member, BoundArguments& args, Variant& result) = 0;

 private:
  // The guard prologue of a member; S_OK when the call may go on. The
  // object's validity is asked at every call, as finding its record again
  // is part of the check; the other flags only where the guard reads them.
  HRESULT CheckGuards(const InterfaceInfo& iface, const MemberInfo& member, const BoundArguments& bound) const;
};

// Coerces the call's arguments into one value per declared parameter, in
// order (by-reference ones as plain values of their type). On failure
// `argumentIndex` names the argument.
HRESULT BindArguments(const MemberInfo& member, const CallArguments& args, std::vector<Variant>& bound,
                      int& argumentIndex);

}  // namespace quel
