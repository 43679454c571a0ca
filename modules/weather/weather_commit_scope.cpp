/*
 * Keeps the plan's automatic analysis and view refresh off for as long as an object of this class
 * lives. The constructor saves both switches and the destructor puts them back.
 */
#include "modules/weather/weather_commit_scope.h"

#include "modules/common/automation_calls.h"

namespace quel::weather {

WeatherCommitScope::WeatherCommitScope(Dispatch& plan) : plan_(plan) {
  try {
    workspaces_ = GetObjectValue(plan, "Workspaces");
    // Both switches are read before either is written, so the saved values are the plan's own.
    savedAnalyse_ = GetBool(plan, "AutoTimeAnalyse");
    savedRefresh_ = GetBool(*workspaces_, "AutoRefresh");
    PutValue(plan, "AutoTimeAnalyse", {Variant::Bool(false)});
    PutValue(*workspaces_, "AutoRefresh", {Variant::Bool(false)});
    active_ = true;
  } catch (const AutomationFailure&) {
  }
}

WeatherCommitScope::~WeatherCommitScope() {
  if (!active_) return;
  // Failures end here, because an exception leaving a destructor would end the program.
  try {
    PutValue(*workspaces_, "AutoRefresh", {Variant::Bool(savedRefresh_)});
    PutValue(plan_, "AutoTimeAnalyse", {Variant::Bool(savedAnalyse_)});
    // Analysis comes before the redraw, so the views show its results.
    if (savedAnalyse_) CallMethod(plan_, "TimeAnalyse");
    if (savedRefresh_) CallMethod(plan_, "RefreshViews");
  } catch (const AutomationFailure&) {
  }
}

}  // namespace quel::weather
