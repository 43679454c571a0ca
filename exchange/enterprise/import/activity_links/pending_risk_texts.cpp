// The branch and correlation texts an enterprise import keeps until every
// task is in the plan (a branch or a correlation names other tasks), then
// writes into the tasks' risk-input fields in task order.
#include <map>
#include <string>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/fields/task_field_writer.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "exchange/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "platform/widgets/progress_window.h"

namespace quel::enterprise {

void CVantryJImport::LogWithLastError(const std::string& message) {
  LogProgress(kProgressLeaveBar, "%s", message);
  LogProgress(kProgressLeaveBar, "%s", setup_.context.m_strLastError);
}

void CVantryJImport::ApplyPendingTexts(std::map<int, std::string>& pending, int fieldId, unsigned int refusedString) {
  CBrenmoDoc& plan = *newPlan_;
  TimeAnalysisSuspension suspended(setup_.context);
  for (const auto& [task, text] : pending) {
    if (text.empty() || task < 0 || task >= plan.GetTaskCount()) continue;
    if (plan.SetTaskField(task, fieldId, nullptr, text, false) == kTaskFieldRefused)
      LogWithLastError(Format(LoadResString(refusedString), plan.GetTask(task)->ID));
  }
  pending.clear();
}

void CVantryJImport::ApplyPendingBranches() {
  ApplyPendingTexts(linkState_.pendingBranches, task_field::kProbabilisticBranch, kStrBranchRefused);
}

void CVantryJImport::ApplyPendingCorrelations() {
  ApplyPendingTexts(linkState_.pendingCorrelations, task_field::kDurationCorrelation, kStrCorrelationRefused);
}

}  // namespace quel::enterprise
