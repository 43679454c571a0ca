/*
 * Runs one comparison from the first checks to the closing of the plan it opened.
 * RunPlanComparison resets the shared request, lets the dialog fill it, and shows the report
 * unless the dialog was cancelled. The dialog calls back into OpenComparePlan, which leaves the
 * opened plan in the request, where the closing guard finds it at the end.
 */
#include "modules/plan_comparer/comparer_run.h"

#include <filesystem>

#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/common/module_message.h"
#include "modules/common/module_window.h"
#include "modules/common/wait_pointer_scope.h"
#include "modules/plan_comparer/compare_dialog.h"
#include "modules/plan_comparer/report_form.h"

namespace quel::comparer {
namespace {

// Closes the plan the run opened, if it is still open, without saving: the
// report only read it. Whatever the program answers, the run goes on.
void CloseOpenedPlan(Dispatch& application, ComparisonRequest& request) {
  if (!request.comparePlanOpened || !request.openedPlan) return;
  // The reference moves into this function, so it is released on leaving whether or not the close
  // succeeds.
  const Ref<Dispatch> opened = std::move(request.openedPlan);
  try {
    bool stillOpen = false;
    // The plan is recognised by its object, not its path, and is looked for among the open plans
    // first because it may have been closed in the meantime.
    ForEachMember(*GetObjectValue(application, "Plans"), [&](Dispatch& plan) { stillOpen |= &plan == opened.Get(); });
    if (stillOpen) CallMethod(*opened, "Close", {Variant::Bool(false)});
  } catch (const AutomationFailure& failure) {
    WriteModuleLog(std::string(kComparerTitle) + ": the plan it opened could not be closed: " + failure.what());
  }
}

// Ties the closing to scope, so it also happens on an early return or when an exception passes
// through. CloseOpenedPlan catches AutomationFailure itself, which keeps such a failure from
// leaving the destructor.
class OpenedPlanCloser {
 public:
  OpenedPlanCloser(Dispatch& application, ComparisonRequest& request) : application_(application), request_(request) {}
  ~OpenedPlanCloser() { CloseOpenedPlan(application_, request_); }
  OpenedPlanCloser(const OpenedPlanCloser&) = delete;
  OpenedPlanCloser& operator=(const OpenedPlanCloser&) = delete;

 private:
  Dispatch& application_;
  ComparisonRequest& request_;
};

// False means the form was not shown: there is no host, the host has no windows, or ShowModal
// refused. The caller decides what that means for the run.
bool ShowForm(ModuleWindow& form) {
  ModuleHost* host = CurrentModuleHost();
  if (host != nullptr && host->windows != nullptr && host->windows->ShowModal(form)) return true;
  WriteModuleLog(std::string(kComparerTitle) + ": the program shows no window " + std::string(form.FormName()));
  return false;
}

}  // namespace

void ShowComparerMessage(const std::string& text) {
  ShowModuleMessage(kComparerTitle, text, PromptButtons::Ok, PromptIcon::None);
}

bool AllPlansHaveFileNames(Dispatch& application) {
  bool named = true;
  ForEachMember(*GetObjectValue(application, "Plans"), [&](Dispatch& plan) {
    // Once one plan without a path is found, the paths of the rest are not read.
    if (named && GetText(plan, "Path").empty()) named = false;
  });
  if (!named)
    ShowComparerMessage(
        "Both plans must have file names before the compare can be run. Save the plans to a file and re-run.");
  return named;
}

bool OpenComparePlan(Dispatch& application, ComparisonRequest& request) {
  const std::string file = ChooseModuleOpenFile({"Open", "Quellarion Plan (*.plan)", "*.plan", "PLN"});
  if (file.empty()) return false;
  std::error_code error;
  // With the error_code overload, a path that cannot be examined counts as no regular file instead
  // of throwing.
  if (!std::filesystem::is_regular_file(file, error)) {
    ShowComparerMessage("Invalid file please try again");
    return false;
  }
  // Exact comparison, as the program reports paths.
  if (file == request.basePlanPath) {
    ShowComparerMessage("Plan is already open, please choose another");
    return false;
  }
  try {
    // If this throws, openedPlan stays null and there is nothing to close at the end of the run.
    request.openedPlan = GetObjectValue(*GetObjectValue(application, "Plans"), "OpenPlan",
                                        {Variant::Text(file), Variant::Bool(false)});
  } catch (const AutomationFailure& failure) {
    // The program has shown its own message about the file.
    WriteModuleLog(std::string(kComparerTitle) + ": " + file + " was not opened: " + failure.what());
  }
  return true;
}

void RunPlanComparison(Dispatch& application, ComparisonRequest& request) {
  // The request outlives a run, so what an earlier run left in these three members must be cleared
  // before anything tests them.
  request.comparePlanOpened = false;
  request.dialogCancelled = false;
  request.openedPlan = Ref<Dispatch>();
  if (GetLong(*GetObjectValue(application, "Plans"), "Count") > 2) {
    ShowComparerMessage(
        "There are more than two plans open.\n\nPlease close all plans except the two plans you wish to compare.");
    return;
  }
  if (!AllPlansHaveFileNames(application)) return;

  // Declared before the wait pointer and the report, so it is destroyed after both: the opened
  // plan stays open for as long as the report form exists.
  const OpenedPlanCloser closer(application, request);
  {
    ComparePlansDialog dialog(application, request);
    // A dialog that could not be shown counts as cancelled; otherwise the run would go on with the
    // paths and categories of an earlier one.
    if (!ShowForm(dialog)) request.dialogCancelled = true;
    dialog.Ended();
  }
  if (request.dialogCancelled) return;
  const MouseWaitPointerScope waitPointer(application);
  ComparePlansReportForm report(application, request);
  ShowForm(report);
}

}  // namespace quel::comparer
