#pragma once
// Type information as the protocol's GetTypeInfo carries it: one line per
// interface, member and parameter, fields separated by tabs, so that clients
// in any language read it without a parser of their own:
//   interface <name> <iid> <0|1 events>
//   member    <dispid> <name> <kind 1|2|4|8> <result type>
//   param     <name> <type> <0|1 optional> <0|1 by reference>
// An object with events sends its event interface as a second block.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/member_info.h"

namespace quel {

// `events`, when not null, follows as the second block.
std::string FormatTypeInfo(const InterfaceInfo& iface, const InterfaceInfo* events = nullptr);
// The interfaces of the text in order; nullopt for a damaged text.
std::optional<std::vector<InterfaceInfo>> ParseTypeInfo(std::string_view text);

}  // namespace quel
