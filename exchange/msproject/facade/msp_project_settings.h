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

// Writes a project setting an exporter sets by its dispatch id (name, start,
// default start and finish times, currency, critical slack, week start,
// fiscal year start, and a flag kept beside the file): true when the id is
// one of these, `valid` false for a value the setting refuses.
bool PutMspProjectSetting(MspProjectData& project, long id, const Variant& value, bool& valid);

// "Entry" and the other tables and views every project has.
bool IsBuiltInMspTable(std::string_view name);
bool IsBuiltInMspView(std::string_view name);
const std::vector<std::string_view>& BuiltInMspViews();

}  // namespace quel
