#pragma once
// The window of the active plan whose sheets the plan menu's arrangement
// commands act on; null when no plan is active.
namespace quel {

class CBrenmoApp;
class CQuelTabView;

CQuelTabView* ActivePlanWindow(CBrenmoApp& app);

}  // namespace quel
