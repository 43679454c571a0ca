/*
 * Answers the register's questions about plan dates and tasks from the document.
 */
#include "register/register_context.h"

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/plan_records.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

int RegisterDataDate(const CBrenmoDoc& document) { return document.PlanInfo().TimeNow; }

int RegisterPlanFinish(const CBrenmoDoc& document) {
  // A plan without tasks falls back to the data date, and the time analysis is not consulted.
  return document.GetTaskCount() > 0 ? document.GetTimeAnalysis().GetPlanFinish() : RegisterDataDate(document);
}

int FindRegisterTask(CBrenmoDoc& document, std::string_view id) {
  int index = -1;
  // An empty ID or a failed lookup gives -1.
  return !id.empty() && document.GetRecords().LookupFirstTaskIndex(id, index) ? index : -1;
}

}  // namespace quel
