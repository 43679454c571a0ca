/*
 * Reads one Safran file into the plan the import run already holds, and registers that reading
 * under the Safran reader kind. ImportSafran opens the file, sets up progress window and
 * workspace, then passes a single SafranImport through the reading steps and the finishing steps.
 * The steps share its open file, date order and plan, so they depend on each other's results and
 * on their order. A file that does not open and an exception thrown by a step end alike: a
 * warning, a prompt and the result 0.
 */
#include "exchange/safran/safran_import.h"

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "core/application_context.h"
#include "core/app/macro_hooks.h"
#include "core/app/wait_cursor_scope.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/definitions/workspace_by_name.h"
#include "document/files/native/native_file_header.h"
#include "document/string_ids.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/safran/safran_import_steps.h"
#include "exchange/string_ids.h"
#include "platform/widgets/progress_window.h"

namespace quel {
namespace {

constexpr std::string_view kSafranWorkspaceName = "Safran.wkspc";
constexpr int kSafranProgressSteps = 11;

// The warning names the path, while the prompt shows the bare text. The fixed 0 lets ImportSafran
// return this call as its own failure result.
int RefuseSafranFile(CImport& run, const std::filesystem::path& path) {
  const std::string text = LoadResString(kStrSafranFileNotLoaded);
  run.AddWarning(path.string() + ": " + text);
  PromptRequest request;
  request.text = text;
  request.icon = PromptIcon::Warning;
  run.Context().Prompt().Ask(request);
  return 0;
}

// Resources, assignments and user-defined fields are not read: their steps
// only tell the user where the import stands.
void ReadSafranSteps(SafranImport& safran, const UserLocale& user) {
  // Comes first because it sets the date order that the later date parsing uses. ReadPlans then
  // fixes the time axis and the data date, and ReadCalendars records the numbers by which
  // activities and links find their calendars.
  safran.ReadHeader(user);
  safran.ReadPlans();
  safran.ReadCalendars();
  safran.Report(LoadResString(kStrImportLoadingResources), true);
  safran.Report(LoadResString(kStrResourcesLoaded), false);
  safran.SetSchedulingOptions();
  safran.Report(LoadResString(kStrReadingUserFields), false);
  safran.Report(LoadResString(kStrUserFieldsLoaded), false);
  safran.ReadActivities();
  safran.Report(LoadResString(kStrAssigningResources), true);
  safran.Report(LoadResString(kStrAssignmentsComplete), true);
  safran.ReadLinks();
  safran.MoveFutureActualDates();
}

// The time analysis is left to the import run, which schedules the plan
// once after its own finishing steps.
void FinishSafranPlan(SafranImport& safran) {
  CBrenmoDoc& plan = safran.Plan();
  safran.Report(LoadResString(kStrAnalyzing), true);
  safran.Run().SetStatusBarText(std::string());
  plan.RebuildResourceCalendars();
  plan.UpdateTaskLinkEnds(-1);
  plan.RollUpAllSummaryDates(false);
}

}  // namespace

int ImportSafran(CImport& run, const std::filesystem::path& path, const SafranProgressWindows& makeProgressWindow) {
  CBrenmoDoc* document = run.GetDocument();
  if (document == nullptr) return 0;
  CBrenmoDoc& plan = *document;
  ApplicationContext& context = run.Context();
  SafranImport safran(run, plan);
  if (!safran.File().Open(path)) return RefuseSafranFile(run, path);
  WaitCursorScope waitCursor(context);
  // An empty factory, the default argument, gives a RecordingProgressWindow, so the steps have a
  // window to report to either way.
  std::unique_ptr<IProgressWindow> window =
      makeProgressWindow ? makeProgressWindow() : std::make_unique<RecordingProgressWindow>();
  window->SetTitle(LoadResString(kStrSafranProgressTitle));
  window->SetRange(0, kSafranProgressSteps);
  // Ownership passes to the run here, so title and range are set beforehand and `window` is empty
  // afterwards.
  run.SetProgressWindow(std::move(window));
  run.SetProgressStep(0);
  safran.Report(LoadResString(kStrOpeningProject), true, path.string());
  OpenWorkspaceByName(plan, kSafranWorkspaceName, DocTypeWorkspace, true, false);
  // Steps may throw on malformed rows: substr(2) on an "Activity" or "Link" value shorter than two
  // characters raises std::out_of_range, which is caught below.
  try {
    ReadSafranSteps(safran, context.locale);
    FinishSafranPlan(safran);
  } catch (const std::exception& error) {
    run.AddWarning(error.what());
    return RefuseSafranFile(run, path);
  }
  run.SetStatusBarText(LoadResString(kStrReady));
  safran.Report(LoadResString(kStrLoadComplete), true);
  AfterPlanOpened(context);
  plan.SetModifiedAndUpdate(false, true, true, nullptr, 0);
  return 1;
}

void RegisterSafranReader(ImportReaders& readers, SafranProgressWindows makeProgressWindow) {
  readers.Register(ImportReaderKind::Safran,
                   [makeProgressWindow = std::move(makeProgressWindow)](CImport& run, const ImportReaderCall& call) {
                     return ImportSafran(run, call.path, makeProgressWindow);
                   });
}

}  // namespace quel
