/*
 * Reaches the text services behind a risk's plan pointer and looks up tasks by ID and risks by
 * position, answering a null plan with a miss.
 */
#include "risk/texts/risk_text_plan.h"

#include "core/text.h"
#include "risk/risk.h"
#include "risk/risk_plan.h"

namespace quel {

// The cast gives null for a null m_pDoc as well as for a plan that does not implement
// IRiskTextPlan.
IRiskTextPlan* RiskTextPlanOf(const CRisk& risk) { return dynamic_cast<IRiskTextPlan*>(risk.m_pDoc); }

bool FindRiskTextTask(const IRiskTextPlan* plan, std::string_view id, int& index) {
  index = -1;
  if (plan == nullptr || id.empty()) return false;
  if (plan->FindTaskIndexById(id, index) && index >= 0) return true;
  index = -1;
  const int count = plan->GetTaskCount();
  for (int task = 0; task < count; ++task) {
    if (EqualsNoCase(plan->GetTaskId(task), id)) {
      index = task;
      return true;
    }
  }
  return false;
}

const CRisk* RiskAtIndex(const IRiskPlan* plan, int index) {
  if (plan == nullptr || index < 0 || index >= plan->GetRiskCount()) return nullptr;
  return plan->GetRisk(index);
}

}  // namespace quel
