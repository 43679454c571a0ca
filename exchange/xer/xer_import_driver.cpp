#include "exchange/xer/xer_import_driver.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/application_context.h"
#include "core/app/choice_prompt.h"
#include "core/app/macro_hooks.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "core/app/wait_cursor_scope.h"
#include "document/brenmo_doc.h"
#include "document/definitions/workspace_by_name.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "exchange/framework/import.h"
#include "exchange/framework/imported_dates_rollup.h"
#include "exchange/framework/milestone_dates.h"
#include "exchange/framework/multiple_data_dates.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_code_pages.h"
#include "exchange/xer/readers/xer_cost_and_risk_readers.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/xer_profile.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "platform/widgets/progress_window.h"

namespace quel {
namespace {

// The imported dates of a task, by their user field names.

constexpr std::string_view kWarningsFileName = "MallorImportWarningsXER";
constexpr std::string_view kMacroModule = "VarendelXER";
constexpr std::string_view kHeaderMarker = "ERMHDR";
// Laid out from when the chosen workspace cannot be loaded.
constexpr std::string_view kDefaultWorkspaceName = "Varendel.wkspc";
constexpr std::size_t kDatabaseField = 6;
constexpr int kFirstReadVersion = 4;
// The last version whose tables the readers know by heart.
constexpr int kLastKnownVersion = 7;
constexpr int kProgressSteps = 11;
constexpr int kLinkedAtStartOnly = 2;
constexpr int kStretchAllTasks = 2;

// Shows a refusal of the file; the warnings and the last error name the file.
bool RefuseFile(CImport& run, const std::filesystem::path& path, std::string text, PromptIcon icon) {
  ApplicationContext& context = run.Context();
  const std::string named = Format("%s: %s", path.string(), text);
  run.AddWarning(named);
  PromptRequest request;
  request.text = std::move(text);
  request.icon = icon;
  context.Prompt().Ask(request);
  context.m_strLastError = named;
  return false;
}

// The major number of a version field ("20.12" -> 20); -1 when it does not
// begin with a digit.
int MajorVersion(std::string_view version) {
  if (version.empty() || version.front() < '0' || version.front() > '9') return -1;
  return XerIdentifier(version);
}

// True when the header is accepted; a refusal is shown. Later versions add
// columns and tables, never change the meaning of those read, so every
// version from 4 on is read by its column names.
bool CheckXerHeader(CImport& run, XerImport& xer, const std::filesystem::path& path) {
  XerTableAccess& file = xer.Tables();
  const std::string header = file.ReadXERHeader();
  if (header.empty()) return RefuseFile(run, path, LoadResString(kStrFailedToOpen), PromptIcon::Warning);
  if (header.find(kHeaderMarker) == std::string::npos)
    return RefuseFile(run, path, LoadResString(kStrNoHeader), PromptIcon::Warning);
  const std::string version = file.GetHeaderVersion();
  if (version.starts_with("3.")) return RefuseFile(run, path, LoadResString(kStrVersionThree), PromptIcon::None);
  if (MajorVersion(version) < kFirstReadVersion)
    return RefuseFile(run, path, Format(LoadResString(kStrVersionUnsupported), version), PromptIcon::Warning);
  // A file cut short would import part of its plan as if it were whole.
  if (!file.HasEndLine()) return RefuseFile(run, path, LoadResString(kStrTruncated), PromptIcon::Warning);
  return true;
}

// Warns when the file comes from another database than the last one, and
// remembers this file's database.
void CheckLastDatabase(ApplicationContext& context, const XerTableAccess& file) {
  Profile* profile = context.GetProfile();
  if (profile == nullptr) return;
  const auto& fields = file.GetHeaderFields();
  const std::string database = fields.size() > kDatabaseField ? fields[kDatabaseField] : std::string();
  const std::string last = profile->GetProfileString(kXerUdfSection, kXerLastDatabaseKey, "");
  if (!last.empty() && last != database) {
    PromptRequest request;
    request.text = LoadResString(kStrOtherDatabase);
    request.icon = PromptIcon::Information;
    context.Prompt().Ask(request);
  }
  profile->WriteProfileString(kXerUdfSection, kXerLastDatabaseKey, database);
}

void CheckLevelOfEffortLinks(XerImport& xer) {
  CBrenmoDoc& plan = xer.Plan();
  for (int i = 0; i < plan.GetTaskCount(); ++i) {
    const CTask& task = *plan.GetTask(i);
    if (task.TaskType == kTaskHammock && plan.GetTaskLinkEnds(task) == kLinkedAtStartOnly)
      xer.Run().AddWarning(Format(LoadResString(kStrLevelOfEffort), task.ID));
  }
}

// The activities whose early dates this program works out by its own rule
// where the file's tool gives others, named once in the log: "As late as
// possible" activities (their early dates stay the earliest; the move late
// is in their scheduled dates) and activities held by start-to-finish links
// alone (such a link holds back the finish, not the start).
void NoteOwnDateRules(XerImport& xer) {
  CBrenmoDoc& plan = xer.Plan();
  ImportNamedRows latest;
  ImportNamedRows startToFinish;
  for (int i = 0; i < plan.GetTaskCount(); ++i) {
    const CTask& task = *plan.GetTask(i);
    if (task.TaskType == kTaskSummary) continue;
    if (task.ConstraintType == kConstraintAsLateAsPossible) latest.Add(task.ID);
    int logic = 0;
    int startToFinishLinks = 0;
    for (int l = task.FirstLink; l < task.FirstLink + task.PredecessorCount; ++l) {
      const CLink* link = plan.GetLink(l);
      if (link == nullptr || IsHierarchyLinkKind(link->Kind)) continue;
      ++logic;
      startToFinishLinks += link->Kind == kLinkStartToFinish ? 1 : 0;
    }
    if (logic > 0 && logic == startToFinishLinks) startToFinish.Add(task.ID);
  }
  if (latest.Count() > 0)
    xer.Run().AddWarning(Format(LoadResString(kStrAlapDatesNote), latest.Count(), latest.Text(", ")));
  if (startToFinish.Count() > 0)
    xer.Run().AddWarning(
        Format(LoadResString(kStrStartToFinishOnlyNote), startToFinish.Count(), startToFinish.Text(", ")));
}

// A WBS node becomes a summary only when it holds activities or other
// summaries (or the data of a WBS activity standing for it): the others
// are left out, their number told.
void LeaveOutEmptyWbsNodes(XerImport& xer) {
  CBrenmoDoc& plan = xer.Plan();
  std::unordered_set<std::string> withWbsActivity;
  for (const auto& [id, activity] : xer.SkippedWbsActivities()) withWbsActivity.insert(activity.wbsId);
  for (const int index : xer.WbsNodeTasks()) {
    CTask* task = plan.GetTask(index);
    // A node with children is a summary already; one without is marked so
    // that the removal of childless summaries takes it.
    if (task != nullptr && task->TaskType != kTaskSummary && !withWbsActivity.contains(task->Comment))
      task->TaskType = kTaskSummary;
  }
  const int removed = plan.RemoveChildlessSummaries();
  if (removed > 0) xer.Run().AddWarning(Format(LoadResString(kStrEmptyWbsNodesLeftOut), removed));
}

// The time analysis is left to the import run, which schedules the plan
// once after its own finishing steps; they also rebuild the resource
// calendars and the tasks' link ends, from resources, calendars and links
// that nothing changes after the tables are read. The summary dates are
// rolled up here, once, over milestones made to end a period earlier as
// the run would make them (it does so again to no effect), and the run is
// told not to roll them up a second time.
void FinishPlan(XerImport& xer) {
  CBrenmoDoc& plan = xer.Plan();
  xer.ReportProgress(LoadResString(kStrAnalyzing));
  plan.GetRecords().GetDefaultTask().CanStretch = kStretchAllTasks;
  xer.Run().SetStatusBarText(std::string());
  NormaliseMilestoneDates(plan);
  plan.RollUpAllSummaryDates(false);
  xer.Run().SetSummariesRolledUp(true);
}

int ReadXER(CImport& run, XerImport& xer, const std::filesystem::path& path, const XerReaderOptions& options) {
  ApplicationContext& context = run.Context();
  XerTableAccess& file = xer.Tables();
  run.SetWarningsFileName(std::string(kWarningsFileName));
  const std::string version = file.GetHeaderVersion();
  if (MajorVersion(version) > kLastKnownVersion) run.AddWarning(Format(LoadResString(kStrReadAsVersionSeven), version));
  file.SetCodePage(ReadXerImportCodePage(context));
  RunMacroEvent(context, kMacroSection, kBeforeImportEvent, kMacroModule);
  CheckLastDatabase(context, file);

  XerProjectChoice& choice = xer.ProjectChoice();
  choice = ReadXerProjectChoice(context);
  OpenXerProjectChoice(context, file, choice);
  // An empty list would only ask for a choice that cannot be made.
  if (choice.listedProjectCount == 0) {
    RefuseFile(run, path, Format(LoadResString(kStrXerNoProjectMarked), path.string()), PromptIcon::Warning);
    return 0;
  }
  if (!AskXerProjectChoice(context, choice)) return 0;

  CBrenmoDoc& plan = xer.Plan();
  double hoursPerDay = 0.0;
  if (ReadXerHoursPerDay(choice.hoursPerDay, hoursPerDay)) plan.GetDates().SetHoursPerDay(hoursPerDay);
  plan.UpdateCalendarAxis();
  WaitCursorScope waitCursor(context);
  xer.Mappings() = AskXerUdfMappings(context, file, choice.listedProjectCount);
  // The user's choices reach the profile now: an import that never ends
  // must not take them with it.
  if (Profile* profile = context.GetProfile()) profile->WriteHeldChanges();

  std::unique_ptr<IProgressWindow> window =
      options.makeProgressWindow ? options.makeProgressWindow() : std::make_unique<RecordingProgressWindow>();
  window->SetTitle(LoadResString(kStrProgressTitle));
  window->SetRange(0, kProgressSteps);
  run.SetProgressWindow(std::move(window));
  run.SetProgressStep(0);
  xer.ReportProgress(LoadResString(kStrOpeningProject), path.string());
  OpenChosenWorkspace(plan, choice.workspace, kDefaultWorkspaceName);

  for (const auto& reader : options.tableReaders) {
    xer.ForgetReadDates();
    // Values left by the reader before are the next reader's to add to and
    // commit; once it is done they reach the tasks whatever it did.
    const bool valuesLeft = xer.HoldsTaskValues();
    reader(xer);
    if (valuesLeft) xer.CommitHeldTaskValues();
  }
  xer.CommitHeldTaskValues();
  xer.ForgetReadDates();
  if (choice.organiseByWbs) {
    plan.RecalcOutlineLevels();
    RollUpImportedDates(plan, plan.GetTaskCount());
    LeaveOutEmptyWbsNodes(xer);
  }
  // Branches and correlations name other tasks: applied once the tasks are final.
  ApplyXERBranches(xer);
  ApplyXERCorrelations(xer);
  CheckLevelOfEffortLinks(xer);
  NoteOwnDateRules(xer);
  MoveFutureActualDates(xer);
  if (choice.allProjects && choice.listedProjectCount > 1) {
    // What the planner chose, and for which tasks, goes into the import's warnings.
    std::vector<std::string> report;
    RunMultipleDataDatesCheck(context, plan, report);
    for (const std::string& line : report) run.AddWarning(line);
  }

  FinishPlan(xer);
  run.SetStatusBarText(LoadResString(kStrReady));
  xer.ReportProgress(LoadResString(kStrLoadComplete));
  if (!xer.FinalNotice().empty()) {
    PromptRequest request;
    request.text = xer.FinalNotice();
    request.icon = PromptIcon::Warning;
    context.Prompt().Ask(request);
  }
  AfterPlanOpened(context);
  plan.SetModifiedAndUpdate(false, true, true, nullptr, 0);
  RunMacroEvent(context, kMacroSection, kAfterImportEvent, kMacroModule);
  return 1;
}

}  // namespace

void MoveFutureActualDates(XerImport& xer) {
  CBrenmoDoc& plan = xer.Plan();
  const int dataDate = plan.PlanInfo().TimeNow;
  for (int i = 0; i < plan.GetTaskCount(); ++i) {
    CTask& task = *plan.GetTask(i);
    if (dataDate > 0 && task.ActualStart != 0 && task.ActualStart >= dataDate) {
      if (task.TaskType == kTaskFinishMilestone && task.ActualStart == dataDate) continue;
      xer.ReportWarning(LoadResString(kStrFutureActualStart), task.ID);
      task.InterimActStart = task.ActualStart;
      if (task.TaskType == kTaskStartMilestone && task.ActualStart == dataDate) task.ActualFinish = 0;
      task.ActualStart = 0;
    }
    if (dataDate > 0 && task.ActualFinish != 0 && task.ActualFinish >= dataDate) {
      xer.ReportWarning(LoadResString(kStrFutureActualFinish), task.ID);
      task.InterimActFinish = task.ActualFinish;
      task.ActualFinish = 0;
    }
    if (task.ActualStart == 0 && task.ActualFinish != 0) task.ActualFinish = 0;
  }
}

int ImportXER(CImport& run, const std::filesystem::path& path, const XerReaderOptions& options) {
  if (run.GetDocument() == nullptr) return 0;
  XerImport xer(run, path);
  if (!CheckXerHeader(run, xer, path)) return 0;
  return ReadXER(run, xer, path, options);
}

void RegisterXerReader(ImportReaders& readers, XerReaderOptions options) {
  readers.Register(ImportReaderKind::Xer, [options = std::move(options)](CImport& run, const ImportReaderCall& call) {
    return ImportXER(run, call.path, options);
  });
}

}  // namespace quel
