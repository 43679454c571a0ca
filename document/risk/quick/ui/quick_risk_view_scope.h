#pragma once
// What a quick-risk dialog takes of the view it was opened from: a Gantt
// chart's listed tasks and selected rows; nothing of other views.
#include "document/risk/quick/quick_risk_scope.h"

namespace quel {

class CViewBase;

// Null (the plan's commands) gives an empty scope.
QuickRiskViewScope QuickRiskScopeOfView(CViewBase* view);

}  // namespace quel
