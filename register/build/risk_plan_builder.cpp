/*
 * Builds an impacted risk plan for each checked entry by writing the source plan to a file of its
 * own, opening that file as a plan and changing the opened copy. BuildImpactedRiskPlans runs the
 * loop and reports through the host, while BuildImpactedPlanContents takes one copy through the
 * phases, which share an ImpactedPlanState. Their order matters: the working arrays are sized
 * before tasks are added, and derived data and the time analysis come after the last task. A plan
 * whose file cannot be replaced, written or opened is skipped and the loop goes on. Scope objects
 * restore the link options and the wait cursor on leaving.
 */
#include "register/build/risk_plan_builder.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/files/plan_file_lock.h"
#include "document/merge/plan_merge_entries.h"
#include "document/plan_settings.h"
#include "model/plan_texts.h"
#include "model/records/task_record.h"
#include "platform/archive.h"
#include "register/build/build_selections.h"
#include "register/build/build_settings_scope.h"
#include "register/build/impacted_plan_contents.h"
#include "register/build/impacted_plan_frames.h"
#include "register/build/impacted_plan_mitigation.h"
#include "register/build/risk_plan_names.h"
#include "risk/run/monte_carlo_accumulators.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

constexpr std::string_view kBuiltPlanData = "RR2BUILTPLAN";
constexpr std::string_view kRiskErrorsData = "RISK_ERRORS";
constexpr std::string_view kRiskWarningsData = "RISK_WARNINGS";
constexpr int kHintPlanChanged = 11;
constexpr int kHintRecalculated = 3;

void Tell(CBrenmoDoc& plan, const std::string& text) { ShowDocumentMessage(plan.Context(), text); }

// Asks the system about the path as it stands, so a folder that does not exist counts as not
// writable too.
bool CanWrite(const std::filesystem::path& path) { return ::access(path.c_str(), W_OK) == 0; }

// The options that tie most likely values to the deterministic ones, off
// while the build sets both apart.
class LinkedLikelyScope {
 public:
  // The three options are saved in the initialiser list, which runs before the body clears them.
  // Only a reference to the settings is kept, so the plan must outlive the scope.
  explicit LinkedLikelyScope(PlanRiskSettings& risk)
      : risk_(risk), duration_(risk.m_bLinkMLtoRemDur), units_(risk.m_bLinkMLtoResAss), amount_(risk.m_bLinkMLtoSubRes) {
    risk_.m_bLinkMLtoRemDur = risk_.m_bLinkMLtoResAss = risk_.m_bLinkMLtoSubRes = false;
  }
  ~LinkedLikelyScope() {
    risk_.m_bLinkMLtoRemDur = duration_;
    risk_.m_bLinkMLtoResAss = units_;
    risk_.m_bLinkMLtoSubRes = amount_;
  }
  LinkedLikelyScope(const LinkedLikelyScope&) = delete;
  LinkedLikelyScope& operator=(const LinkedLikelyScope&) = delete;

 private:
  PlanRiskSettings& risk_;
  bool duration_;
  bool units_;
  bool amount_;
};

class WaitCursorScope {
 public:
  explicit WaitCursorScope(IRiskPlanBuildHost& host) : host_(host) { host_.SetWaitCursor(true); }
  ~WaitCursorScope() { host_.SetWaitCursor(false); }
  WaitCursorScope(const WaitCursorScope&) = delete;
  WaitCursorScope& operator=(const WaitCursorScope&) = delete;

 private:
  IRiskPlanBuildHost& host_;
};

// The source written to the target as a copy: the source keeps its path,
// its lock and its own file; the old target is replaced only once the copy
// is complete. The source's open message is off for the copy.
bool WriteSourceCopy(CBrenmoDoc& source, const std::filesystem::path& target) {
  // A reference into the source plan itself, so the flag must be put back. The catch below lets
  // the restore run after a std::exception as well.
  bool& showNotes = source.PlanInfo().ShowNotesOnOpen;
  const bool saved = showNotes;
  showNotes = false;
  std::string error;
  bool written = false;
  try {
    CArchive archive = CArchive::ForStoring(target.string());
    archive.SetContext(&source.Context());
    // A failed Serialize stops before the commit and leaves the old target alone. If no error text
    // was set, the message is the general sentence by itself.
    written = source.Serialize(archive) && archive.CommitToFile(target, error);
  } catch (const std::exception& failure) {
    error = failure.what();
  }
  showNotes = saved;
  if (!written) Tell(source, LoadResString(kStrRiskPlanNotOverwritten) + (error.empty() ? "" : "\n\n" + error));
  return written;
}

// Readies the opened copy before the build adds tasks: clears old risk figures, sets titles and
// risk settings, and adds the user fields and resources that the later phases use.
void PrepareCopy(ImpactedPlanState& state, const std::string& planName) {
  CBrenmoDoc& copy = state.copy;
  // The copy holds the source's analysis outputs, which no analysis of the
  // copy gave: its risk figures start empty, as its results do.
  for (int t = 0; t < copy.GetTaskCount(); ++t)
    if (CTask* task = copy.GetTask(t)) ClearTaskRiskOutputs(*task, true);
  copy.SetTitle(Format("%s (%s)", copy.GetTitle(), planName));
  copy.PlanInfo().Title = Format("%s (%s)", copy.PlanInfo().Title, planName);
  PlanRiskSettings& risk = copy.Settings().risk;
  // Clears just these two warning bits; the others keep the setting copied from the source.
  risk.m_nRiskWarnings &= ~(kRiskWarnMostLikelyNotSame | kRiskWarnOutOfRange);
  risk.m_nCrucDurMethod = 0;
  risk.m_nCrucCostMethod = 0;
  AddImpactedPlanUserFields(copy, state.userFields);
  state.resources = AddImpactedPlanResources(copy, FindOrAddSevenDayCalendar(copy));
  std::vector<CMergeObject> entries = GetPlanMergeEntries(copy);
  // One past the entries already present: with two of them the number is 3. Mitigation tasks carry
  // it as their ProjectNumber, and the entry appended below for a post-mitigated plan has the same
  // id, which ties the tasks to their file.
  state.mergeNumber = static_cast<int>(entries.size()) + 1;
  if (state.IsPostMitigated()) {
    CMergeObject entry;
    entry.id = state.mergeNumber;
    entry.originalPath = MitigatingTasksPath(state.source.GetPathName(), planName).string();
    entry.demergePath = entry.originalPath;
    entry.descriptionText = LoadResString(kStrMitigatingTasksDescription);
    entry.demerge = true;
    AppendPlanMergeEntries(copy, {entry});
  }
}

// Shows what CheckImpactMappings collected and stores the same text in the copy, unmapped risks as
// errors and missing tasks as warnings. An empty list is neither shown nor stored.
void ReportMappings(ImpactedPlanState& state) {
  if (!state.unmappedRisks.empty()) {
    const std::string text = LoadResString(kStrUnmappedRisks) + state.unmappedRisks;
    Tell(state.copy, text);
    state.copy.GetPlanTexts().SetPlanData(kRiskErrorsData, text);
  }
  if (!state.missingTasks.empty()) {
    const std::string text = LoadResString(kStrMissingImpactTasks) + state.missingTasks;
    Tell(state.copy, text);
    state.copy.GetPlanTexts().SetPlanData(kRiskWarningsData, text);
  }
}

void FinishCopy(ImpactedPlanState& state, bool expandTasks) {
  CBrenmoDoc& copy = state.copy;
  if (!expandTasks) {
    // realTaskOf has entries just for the tasks that were there before the build, hence the bound;
    // -1 marks a task without a frame, which is not collapsed.
    for (int i = 0; i < state.baseTaskCount; ++i)
      if (state.realTaskOf[static_cast<std::size_t>(i)] >= 0) copy.NotifyTaskCollapsed(state.realTaskOf[static_cast<std::size_t>(i)]);
    if (state.mitigationSummary >= 0) copy.NotifyTaskCollapsed(state.mitigationSummary);
  }
  if (state.madeOpportunityTask) copy.Settings().options.MinimiseStretch = 2;
  // The steps from here rebuild what the added tasks have changed. The time analysis follows them,
  // and the views are told after it so that they show its results.
  copy.RebuildResourceCalendars();
  copy.RecalcOutlineLevels();
  copy.UpdateTaskLinkEnds(-1);
  copy.RebindRiskOwners();
  copy.UpdateSameAsDepths();
  copy.RunTimeAnalysis(1, 1);
  copy.SetModifiedAndUpdate(false, true, true, nullptr, kHintPlanChanged);
  copy.UpdateViewBases(nullptr, kHintRecalculated);
  copy.Settings().tornado.m_nTornadoTaskTypesToShow = 1;
}

}  // namespace

// Keeps references to the plans, risk list, options, fields and progress, so all of them must
// outlive the state. BuildImpactedPlanContents holds the risk list in a local for this reason.
ImpactedPlanState::ImpactedPlanState(CBrenmoDoc& sourcePlan, CBrenmoDoc& copyPlan, int index,
                                     const std::vector<CQualitativeRisk*>& buildRisks, const RR2Options& registerOptions,
                                     const UserFieldDefinitions& fields, IRiskPlanBuildProgress& status)
    : source(sourcePlan),
      copy(copyPlan),
      planIndex(index),
      risks(buildRisks),
      options(registerOptions),
      userFields(fields),
      progress(status) {}

// Call this before the first task is added, as the arrays are indexed by the tasks present now.
// With 40 tasks each gets entries 0 to 39, and a task appended as 40 has none. The value -1 stands
// for no task; marks is left out because Mark grows it.
void ImpactedPlanState::StartWorkingArrays() {
  baseTaskCount = copy.GetTaskCount();
  const auto count = static_cast<std::size_t>(baseTaskCount);
  impacted.assign(count, 0);
  realTaskOf.assign(count, -1);
  riskIdsOf.assign(count, std::string());
  lastInSeries.assign(count, -1);
  oppNodeOf.assign(count, -1);
}

// Grows the array when needed: marking task 7 in an empty one makes eight entries, of which only
// the last is set. A negative index, as from a failed append, is ignored.
void ImpactedPlanState::Mark(int task) {
  if (task < 0) return;
  if (task >= static_cast<int>(marks.size())) marks.resize(static_cast<std::size_t>(task) + 1, 0);
  marks[static_cast<std::size_t>(task)] = 1;
}

bool RemoveExistingPlanFile(CBrenmoDoc& source, const std::filesystem::path& target, IRiskPlanBuildHost& host) {
  if (IsImpactedPlanPathTooLong(target)) {
    Tell(source, LoadResString(kStrImpactedPlanPathTooLong));
    return false;
  }
  // With an error code, a check that fails gives false instead of throwing.
  std::error_code error;
  const bool exists = std::filesystem::exists(target, error);
  // A bare file name has an empty parent, so the current folder is tested in its place.
  const std::filesystem::path folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  // The copy replaces the old file by a rename in its folder, so nothing is
  // closed or removed before it is known that both may be written.
  const auto refuse = [&] {
    Tell(source, LoadResString(kStrRiskPlanNotOverwritten));
    return false;
  };
  if ((exists && IsFileReadOnly(target)) || !CanWrite(folder)) return refuse();
  if (!exists) return true;
  for (CBrenmoDoc* open : host.OpenPlans()) {
    if (open == nullptr || open == &source || open->GetPathName() != target) continue;
    open->SetModifiedFlag(false);
    host.ClosePlanUnsaved(*open);
  }
  // Another instance that has the plan open keeps it.
  if (IsPlanFileInUse(target)) return refuse();
  return true;
}

void BuildImpactedPlanContents(CBrenmoDoc& source, CBrenmoDoc& copy, int planIndex, const std::string& planName,
                               const RiskPlanBuildInput& input, bool expandTasks, IRiskPlanBuildProgress& progress) {
  const std::vector<CQualitativeRisk*> risks = input.selections.BuildRiskList();
  ImpactedPlanState state(source, copy, planIndex, risks, input.options, input.userFields, progress);
  // Lives until the function returns, so the options are off through every phase, the time
  // analysis in FinishCopy included, and are back before the caller saves the copy.
  LinkedLikelyScope linked(copy.Settings().risk);
  PrepareCopy(state, planName);
  state.StartWorkingArrays();
  // The check marks hit tasks in state.impacted; BuildTaskFrames then replaces those marks with
  // base task indexes, so the two cannot change places.
  CheckImpactMappings(state);
  ReportMappings(state);
  BuildTaskFrames(state);
  AddMitigationTasks(state);
  AddRiskTasks(state);
  FinishCopy(state, expandTasks);
  copy.SetPlanDataValue(kBuiltPlanData, "RR2", "SourcePlan", source.GetPathName().string());
  copy.SetPlanDataValue(kBuiltPlanData, "RR2", "PlanType", planName);
}

bool BuildImpactedRiskPlans(const RiskPlanBuildInput& input, IRiskPlanBuildHost& host) {
  CBrenmoDoc& source = input.source;
  // The built files are named after the source file and placed in its folder, so a plan without a
  // path has nowhere to put them.
  if (source.GetPathName().empty()) {
    Tell(source, LoadResString(kStrMustSavePlan));
    source.SavePlan();
    return false;
  }
  BuildSettingsScope settings(source.Context());
  host.SetStatus(LoadResString(kStrCollectingBuildData));
  // Taken before Save and the loop write to these texts, so that the comparison at the end sees
  // whether the choices changed.
  const std::string registerTextsBefore = source.GetPlanTexts().GetPlanData(kRegisterExtraData);
  input.selections.Save(source, source.Context().GetProfile());
  const std::filesystem::path sourcePath = source.GetPathName();
  const std::vector<BuildPlanItem>& plans = input.selections.plans;
  for (std::size_t k = 0; k < plans.size(); ++k) {
    // Written for unchecked plans too, under the position in the list: with the first of two
    // unchecked, key 0 holds NO and key 1 holds YES.
    source.SetPlanDataValue(kRegisterExtraData, kBuiltPlansSection, std::to_string(k), plans[k].checked ? "YES" : "NO");
    if (!plans[k].checked) continue;
    const std::string& name = plans[k].name;
    const std::filesystem::path target = ImpactedPlanPath(sourcePath, name);
    host.SetStatus(Format(LoadResString(kStrCreatingRiskPlan), name));
    if (!RemoveExistingPlanFile(source, target, host)) continue;
    // Begins after the overwrite check and ends with each pass of the loop, also when a continue
    // leaves it early.
    WaitCursorScope wait(host);
    if (!WriteSourceCopy(source, target)) continue;
    CBrenmoDoc* copy = host.OpenBuiltPlan(target);
    if (copy == nullptr) continue;
    // The file was written with this flag off, so the copy takes the source's value here, before
    // it is saved.
    copy->PlanInfo().ShowNotesOnOpen = source.PlanInfo().ShowNotesOnOpen;
    // The position in the full list decides the kind of plan: entry 0 is pre-mitigated and later
    // ones post-mitigated, even when entry 0 is unchecked.
    BuildImpactedPlanContents(source, *copy, static_cast<int>(k), name, input, input.selections.expandRisks, host);
    // The flag is cleared only after a successful save, so a copy that could not be saved still
    // counts as changed.
    if (copy->DoSave(target, true)) copy->SetModifiedFlag(false);
    host.MarkBuiltPlan(*copy);
  }
  // The remembered choices are the source plan's own: a plan that was not
  // changed otherwise would close without asking and lose them.
  if (source.GetPlanTexts().GetPlanData(kRegisterExtraData) != registerTextsBefore) source.SetModifiedFlag(true);
  return true;
}

}  // namespace quel
