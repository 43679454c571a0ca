/*
 * Guards and starts schedule check runs. CanStartScheduleCheck asks the user what is needed
 * beforehand, and RunScheduleCheck enters the plan in a list of running plans for as long as the
 * check object lives. IsScheduleCheckRunning looks in that list, which also blocks a second run on
 * the same plan.
 */
#include "document/schedule_check/schedule_check_start.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/commands/document_update_rules.h"
#include "document/document_messages.h"
#include "document/string_ids.h"
#include "platform/xml/report_files.h"

namespace quel {
namespace {

std::vector<const CBrenmoDoc*>& RunningPlans() {
  static std::vector<const CBrenmoDoc*> plans;
  return plans;
}

// Keeps a plan listed for exactly the lifetime of this object, so every way out of a run, an
// exception included, takes it off again. It is not copyable, as a copy would remove the entry
// twice.
class RunningScope {
 public:
  explicit RunningScope(const CBrenmoDoc& plan) : plan_(&plan) { RunningPlans().push_back(plan_); }
  ~RunningScope() {
    auto& plans = RunningPlans();
    plans.erase(std::find(plans.begin(), plans.end(), plan_));
  }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  const CBrenmoDoc* plan_;
};

}  // namespace

bool IsScheduleCheckRunning(const CBrenmoDoc& plan) {
  const auto& plans = RunningPlans();
  return std::find(plans.begin(), plans.end(), &plan) != plans.end();
}

bool CanStartScheduleCheck(CBrenmoDoc& plan) {
  ApplicationContext& context = plan.Context();
  if (plan.GetPathName().empty()) {
    ShowDocumentMessage(context, LoadResString(kStrPleaseSaveBeforeScheduleCheck), PromptButtons::Ok,
                        PromptIcon::Information);
    return false;
  }
  // The path ProduceReport stored after its last successful run. If it is empty or its file is
  // gone, there is nothing to offer and the run may start.
  const std::filesystem::path previous(std::string(PlanDataIfPresent(plan, LoadResString(kStrScheduleCheckData))));
  std::error_code error;
  if (previous.empty() || !std::filesystem::is_regular_file(previous, error)) return true;
  const DocumentMessage answer = ShowDocumentMessage(context, LoadResString(kStrReloadScheduleCheckReport),
                                                     PromptButtons::YesNo, PromptIcon::Question, PromptResult::Yes);
  // Any answer but Yes means a new run.
  if (answer.result != PromptResult::Yes) return true;
  ShowReportFile(context, previous, true, true);
  return false;
}

bool RunScheduleCheck(CBrenmoDoc& plan, ScheduleCheckHost host) {
  if (IsScheduleCheckRunning(plan)) return false;
  // Declared before the check, so it is destroyed after it and the plan still counts as running
  // while the check is torn down.
  RunningScope running(plan);
  CScheduleCheck check(&plan, std::move(host));
  return check.Run();
}

void OnRunScheduleCheck(CBrenmoDoc& plan, ScheduleCheckHost host) {
  if (CanStartScheduleCheck(plan)) RunScheduleCheck(plan, std::move(host));
}

}  // namespace quel
