#pragma once
// The value of a call whose answer was taken from AnswersAhead, in the type
// the member declares, as its proxy converts it for a call made at once.
#include "exchange/enterprise/bridge/bridge_client.h"
#include "exchange/enterprise/bridge/bridge_error.h"
#include "platform/automation/change_type.h"

namespace quel::enterprise {

// A value that does not convert fails like a call the bridge failed.
inline Variant AnswerValueAs(const Variant& value, VarType type) {
  Variant typed;
  if (const HRESULT converted = ChangeType(typed, value, type); Failed(converted))
    throw BridgeError(converted, std::string(kBridgeProgId), "The bridge's answer is not of the member's type");
  return typed;
}

}  // namespace quel::enterprise
