/*
 * Decides whether the wizard may run on the active project and then runs it. The checks go from
 * cheap to costly: references and project state, then a scan for progress, and only then the offer
 * to save, so a refused command saves nothing. The wizard lives on this function's stack, so the
 * caller's window must be done with it when show returns.
 */
#include "companions/msp_addin/progress_wizard/progress_wizard_command.h"

#include "companions/msp_addin/addin_host.h"
#include "companions/msp_addin/addin_messages.h"
#include "companions/msp_addin/progress_wizard/progress_wizard.h"
#include "companions/msp_addin/project_checks.h"
#include "companions/msp_addin/schedule_checker/msp_calls.h"
#include "core/prompt.h"

namespace quel {

// One qualifying task is enough to end the scan without a message. A project with no tasks at all
// counts as having no progress.
bool HasNoProgress(Dispatch& project, IPrompt& prompt) {
  const std::optional<double> statusDate = MspDate(project, "StatusDate");
  const Ref<Dispatch> tasks = MspObjectOf(project, "Tasks");
  const long count = tasks ? MspCollectionCount(*tasks) : 0;
  for (long row = 1; row <= count; ++row) {
    const Ref<Dispatch> task = MspItem(*tasks, row);
    if (!task || MspBool(*task, "Summary") || MspBool(*task, "ExternalTask")) continue;
    const std::optional<double> start = MspDate(*task, "Start");
    // Strictly later: a task starting exactly at the status date does not count by itself, though
    // an actual start still does.
    if (statusDate && start && *statusDate > *start) return false;
    if (MspDate(*task, "ActualStart")) return false;
  }
  ShowAddinMessage(prompt,
                   "The " + MspText(project, "Name") +
                       " file contains no progress on any of the Tasks.\r\n\r\nThe Progress Wizard only needs to be "
                       "run, if a Project contains progress.",
                   PromptIcon::Information);
  return true;
}

bool RunProgressWizard(IAddinHost& host, IPrompt& prompt, ShellPort& shell, Ref<Dispatch> application,
                       Ref<Dispatch> project, const std::function<void(frmWizard&)>& show, bool unattended) {
  if (!application || !project || !host.HasActiveProject() || !CheckActiveProject(host, prompt, true)) return false;
  if (HasNoProgress(*project, prompt)) return false;
  // The wizard reopens the file on Cancel: its edits must be on disk first.
  if (host.Modified()) {
    if (ShowAddinMessage(prompt,
                         "There are unsaved changes.\r\n\r\nThese will be saved before the Progress Wizard is run.",
                         PromptIcon::Question, PromptButtons::OkCancel, "Save...") != PromptResult::Ok ||
        !host.Save())
      return false;
  }
  frmWizard wizard(application, prompt, shell);
  wizard.MyInitialise(project, ProjectFilePath(host.FullName()), unattended);
  // An unattended run has already finished inside MyInitialise, so there is nothing left to show.
  if (!unattended) show(wizard);
  return true;
}

}  // namespace quel
