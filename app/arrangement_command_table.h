#pragma once
// The plan menu's sheet and view commands that rearrange the active plan
// window (remove, rename and move sheets; remove and move views; Set View
// Title), and Duplicate Window, which the plan windows swallow.
namespace quel {

class CBrenmoApp;

void RegisterArrangementCommands(CBrenmoApp& app);

}  // namespace quel
