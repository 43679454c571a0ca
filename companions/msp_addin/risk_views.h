#pragma once
// The add-in's six view commands: the host's active window switched to the
// risk view and table of that name, as the global template holds them.
#include <string_view>

#include "platform/automation/dispatch.h"

namespace quel {

// Nothing when the host has no open project; otherwise the view (302) and
// then the table (402), each given the name by name.
void ShowRiskView(Dispatch& application, std::string_view name);

}  // namespace quel
