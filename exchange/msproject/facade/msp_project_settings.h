#pragma once
// Project-wide settings the Application's members change, and the views and
// tables the stand-in knows without a file holding them.
#include <string_view>
#include <vector>

#include "exchange/msproject/facade/msp_project_data.h"
#include "platform/automation/variant.h"

namespace quel {

// The summary-information member's arguments (title 2nd ... status date
// 14th; a missing one changes nothing). False for a status date that is no
// date.
bool ApplyMspSummaryInfo(MspProjectData& project, const std::vector<Variant>& args, Variant& result);

// "Entry" and the other tables and views every project has.
bool IsBuiltInMspTable(std::string_view name);
bool IsBuiltInMspView(std::string_view name);
const std::vector<std::string_view>& BuiltInMspViews();

}  // namespace quel
