#pragma once
// Calls into Open Plan's automation objects by dispatch id, typed: each
// returns the member's value converted to the type asked for, or throws
// AutomationFailure with the call's code and description (a failure
// without a description of its own gets the code's meaning).
#include <cstdint>
#include <string>
#include <vector>

#include "modules/common/automation_calls.h"
#include "platform/automation/dispatch.h"

namespace quel::openplan {

Variant OpGet(Dispatch& object, DispId id, std::vector<Variant> args = {});
Variant OpCall(Dispatch& object, DispId id, std::vector<Variant> args = {});
std::string OpText(Dispatch& object, DispId id, std::vector<Variant> args = {});
std::int32_t OpLong(Dispatch& object, DispId id, std::vector<Variant> args = {});
std::int16_t OpShort(Dispatch& object, DispId id, std::vector<Variant> args = {});
double OpReal(Dispatch& object, DispId id, std::vector<Variant> args = {});
// A date member as an automation date.
double OpDate(Dispatch& object, DispId id, std::vector<Variant> args = {});
bool OpBool(Dispatch& object, DispId id, std::vector<Variant> args = {});
// Null when the member gives no object.
Ref<Dispatch> OpObjectOrNull(Dispatch& object, DispId id, std::vector<Variant> args = {});
// Fails when the member gives no object.
Ref<Dispatch> OpObject(Dispatch& object, DispId id, std::vector<Variant> args = {});

// The object, or the failure of a call on no object (a step after one
// that failed to give it).
Dispatch& Must(const Ref<Dispatch>& object);

// A failure's description for a message ("Error - %x"): its own, else the
// meaning of its code.
std::string FailureText(const AutomationFailure& failure);

}  // namespace quel::openplan
