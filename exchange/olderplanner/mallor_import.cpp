/*
 * Runs the whole import of an older-planner project, from the chosen path to a finished plan.
 * ImportMallor checks the path, sets up the progress window and the working file, and hands a
 * MallorImport to ReadMallorProject. That function reads the project files one after another, each
 * converted into the same working file, and the order matters because later readers use what
 * earlier ones stored. FinishMallorImport then cleans up links and IDs. A stop by the user ends
 * the reading with 0, while a file that can't be read is passed over.
 */
#include "exchange/olderplanner/mallor_import.h"

#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "core/application_context.h"
#include "core/app/macro_hooks.h"
#include "core/app/wait_cursor_scope.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/definitions/workspace_by_name.h"
#include "document/files/native/native_file_header.h"
#include "document/files/native/plan_file_parts.h"
#include "model/links/logic_loop_check.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/olderplanner/mallor_import_steps.h"
#include "exchange/olderplanner/mallor_items.h"
#include "exchange/olderplanner/mallor_risk_choice.h"
#include "platform/profile/profile.h"
#include "exchange/string_ids.h"
#include "model/records/task_record.h"
#include "platform/widgets/progress_window.h"

namespace quel {
namespace {

constexpr std::string_view kMallorWorkspaceName = "Mallor.wkspc";
constexpr std::string_view kMallorMacroModule = "VarendelMallor";
constexpr std::string_view kMallorWarningsName = "Mallor_ImportWarnings";
constexpr int kMallorProgressSteps = 22;
constexpr std::size_t kMallorProjectNameLength = 4;
constexpr std::string_view kVarendelSection = "Varendel";
constexpr std::string_view kMappingsKey = "MallorMappings";

void TellUser(CImport& run, unsigned int text) {
  PromptRequest request;
  request.text = LoadResString(text);
  request.icon = PromptIcon::Warning;
  run.Context().Prompt().Ask(request);
}

// Each file in turn: a missing one is logged and its reader skipped.
bool ReadMallorFile(MallorImport& mallor, std::string_view code, bool withLengths, const auto& reader) {
  const MallorFileState state = mallor.OpenMallorFile(code, withLengths);
  if (state == MallorFileState::Stop) return false;
  // Missing falls through to true as well, so false has the single meaning that the user stopped
  // the import.
  if (state == MallorFileState::Ready) reader();
  return true;
}

// Loops removed, vertical bars out of the IDs, and the warning for actual
// dates at or past the data date. The time analysis is left to the run.
void FinishMallorImport(MallorImport& mallor) {
  CBrenmoDoc& plan = mallor.Plan();
  // CheckLogicLoops is repeated until a pass no longer reports a removal. The flag gathers all
  // passes, so the user gets one message however many loops went.
  bool removed = false;
  while (plan.CheckLogicLoops(true) == kLogicLoopRemoved) removed = true;
  if (removed) TellUser(mallor.Run(), kStrMallorLoopDeleted);
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    // A reference, so the erase changes the task's own ID: "A|10" becomes "A10".
    std::string& id = plan.GetTask(t)->ID;
    std::erase(id, '|');
  }
  int earliest = 0;
  int latest = 0;
  mallor.ActualDateRange(earliest, latest);
  plan.UpdateTaskLinkEnds(-1);
  // The test for 0 keeps a plan without any actual dates from being warned about.
  if (latest != 0 && latest >= plan.PlanInfo().TimeNow) mallor.Report(LoadResString(kStrMallorLateActuals));
}

// Gives 1 when the plan is complete and 0 when the user stopped or the plan refused an activity.
// After a 0 the plan keeps whatever was read up to then.
int ReadMallorProject(MallorImport& mallor, const std::filesystem::path& path) {
  CImport& run = mallor.Run();
  CBrenmoDoc& plan = mallor.Plan();
  if (!mallor.Report(LoadResString(kStrOpeningProject), path.string())) return 0;
  if (!ReadMallorFile(mallor, "DIR", false, [&] { mallor.ReadDirectory(); })) return 0;
  if (!ReadMallorFile(mallor, "HOL", false, [&] { mallor.ReadHolidays(); })) return 0;
  if (!ReadMallorFile(mallor, "TTL", false, [&] { mallor.ReadTitles(); })) return 0;
  if (!ReadMallorFile(mallor, "ITM", true, [&] { mallor.ReadItemDefinitions(); })) return 0;
  MallorRiskChoices choices;
  // Asked at this point because the question needs the code titles and activity items just read,
  // while the answers decide the workspace, the WBS steps and whether assignments are read further
  // down.
  const bool withRisks =
      AskMallorRiskData(run.Context(), mallor.Titles(), mallor.ActivityItems(), mallor.Project(), choices);
  if (!OpenChosenWorkspace(plan, choices.workspace, kMallorWorkspaceName)) {
    run.AddWarning(std::string(kMallorWorkspaceName));
  }
  if (!ReadMallorFile(mallor, "RLB", false, [&] { mallor.ReadResources(); })) return 0;
  // Starts as true so that a missing ACT file, whose reader never runs, isn't taken for a refused
  // activity.
  bool activitiesRead = true;
  if (!ReadMallorFile(mallor, "ACT", false, [&] { activitiesRead = mallor.ReadActivities(); })) return 0;
  if (!activitiesRead) return 0;
  // Must come before the item values, which are stored by task index; sorting afterwards would
  // leave the rows with the wrong tasks.
  run.SortTasksById();
  // The ITM file is converted a second time, because the files read in between have overwritten
  // the working file and the values need the tasks to exist.
  if (!ReadMallorFile(mallor, "ITM", true, [&] { mallor.ReadItemValues(); })) return 0;
  if (!ReadMallorFile(mallor, "LOG", false, [&] { mallor.ReadLog(); })) return 0;
  mallor.AssignActivityCodes();
  if (!ReadMallorFile(mallor, "WBS", false, [&] { mallor.ReadWbs(); })) return 0;
  // Comes after the WBS codes are read and before assignments, links and risks, which would
  // otherwise point at indexes that this step changes.
  if (choices.createWbs) mallor.ArrangeActivitiesByWbs();
  // Triangle costs stand in for the project's own assignments.
  if (!withRisks || choices.costMode != 1) {
    if (!ReadMallorFile(mallor, "RES", false, [&] { mallor.ReadAssignments(); })) return 0;
  }
  if (!ReadMallorFile(mallor, "REL", false, [&] { mallor.ReadRelationships(); })) return 0;
  // Has to run before the comments are cleared below, since GetSourceText takes activity codes
  // from them.
  if (withRisks) mallor.CreateRisks(choices);
  if (choices.createWbs) mallor.OrganizeTasksByWbs();
  // The raw activity codes were kept in the comment for the readers only.
  for (int t = 0; t < plan.GetTaskCount(); ++t) plan.GetTask(t)->Comment.clear();
  const Profile* profile = run.Context().GetProfile();
  // Without a profile the mapping text is set to empty.
  SetMallorMappingText(plan, profile != nullptr ? profile->GetProfileString(kVarendelSection, kMappingsKey, "") : "");
  PlanScheduleOptions& options = plan.Settings().options;
  // All four link types take their lag from the predecessor's calendar. This is set before
  // FinishMallorImport, so the checks there already run with it.
  options.SSLinkCalType = kLagCalendarPredecessor;
  options.SFLinkCalType = kLagCalendarPredecessor;
  options.FSLinkCalType = kLagCalendarPredecessor;
  options.FFLinkCalType = kLagCalendarPredecessor;
  plan.RebuildResourceCalendars();
  FinishMallorImport(mallor);
  plan.RecalcOutlineLevels();
  mallor.Report(LoadResString(kStrMallorLoadComplete));
  AfterPlanOpened(run.Context());
  plan.SetModifiedAndUpdate(false, true, true, nullptr, 0);
  return 1;
}

}  // namespace

// The working file lives in the user's own temporary folder (never a
// shared one, where another user could plant a link of that name), under a
// name of this run's own; the caller removes it on every way out.
std::filesystem::path MallorWorkingFilePath(const ApplicationContext& context) {
  // The process ID keeps two running programs apart and the counter two imports of one program:
  // process 4711 uses "MallorImport-4711-1.tmp", then "MallorImport-4711-2.tmp".
  static int imports = 0;
  std::filesystem::path folder = context.options.tempFolder;
  if (folder.empty()) folder = std::filesystem::temp_directory_path();
  return folder / ("MallorImport-" + std::to_string(getpid()) + "-" + std::to_string(++imports) + ".tmp");
}

int ImportMallor(CImport& run, const std::filesystem::path& path, const MallorProgressWindows& makeProgressWindow) {
  CBrenmoDoc* document = run.GetDocument();
  if (document == nullptr) return 0;
  CBrenmoDoc& plan = *document;
  ApplicationContext& context = run.Context();
  run.SetWarningsFileName(std::string(kMallorWarningsName));
  // Runs before the path is checked, so the event also comes for an import that fails right away.
  // Its counterpart after the import runs on success alone.
  RunMacroEvent(context, kMacroSection, kBeforeImportEvent, kMallorMacroModule);
  const std::string name = path.filename().string();
  if (!path.has_parent_path() || name.empty()) {
    TellUser(run, kStrMallorInvalidPath);
    return 0;
  }
  const std::filesystem::path folder = path.parent_path();
  // The project is the first four characters of the file name, so "ABCDDIR.mallor" gives "ABCD",
  // and the other files are found from it.
  const std::string project = name.substr(0, kMallorProjectNameLength);
  PlanFileValues& values = plan.GetFileCompanion().values;
  values.olderPlannerSource = folder.string();
  values.olderPlannerText = project;
  plan.SetTitle(project);
  const std::filesystem::path working = MallorWorkingFilePath(context);

  WaitCursorScope waitCursor(context);
  // Without a factory a RecordingProgressWindow stands in, so the run has a window to report to in
  // either case.
  std::unique_ptr<IProgressWindow> window =
      makeProgressWindow ? makeProgressWindow() : std::make_unique<RecordingProgressWindow>();
  window->SetRange(0, kMallorProgressSteps);
  run.SetProgressWindow(std::move(window));
  run.SetProgressStep(0);
  MallorImport mallor(run, plan, folder, project, working);
  const int result = ReadMallorProject(mallor, path);
  // The overload with an error code doesn't throw, so a working file that was never made or can't
  // be removed leaves the result as it is.
  std::error_code ignored;
  std::filesystem::remove(working, ignored);
  if (result != 0) RunMacroEvent(context, kMacroSection, kAfterImportEvent, kMallorMacroModule);
  return result;
}

void RegisterMallorReader(ImportReaders& readers, MallorProgressWindows makeProgressWindow) {
  // The factory is moved into the reader, which keeps it for as long as it is registered and uses
  // it again for each import.
  readers.Register(ImportReaderKind::Mallor,
                   [makeProgressWindow = std::move(makeProgressWindow)](CImport& run, const ImportReaderCall& call) {
                     return ImportMallor(run, call.path, makeProgressWindow);
                   });
}

}  // namespace quel
