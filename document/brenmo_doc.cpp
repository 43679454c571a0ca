/*
 * Builds the plan document and carries its change notices, view list, task and link edits, and
 * time analysis. The plan's data sits in DocumentParts; the methods here check the risk-run state
 * where it matters, forward to a part and then announce the result. Edits reach the views through
 * SetModifiedAndUpdate and UpdateViewBases, which also raise the change count that cached figures
 * are held against. Costly derived data, such as link ends and resource calendars, may be left
 * stale during bulk work and is brought up to date before an analysis reads it. The analysis keeps
 * its own copy of the scheduling options, so that copy is synchronised before each run.
 */
#include "document/brenmo_doc.h"

#include <algorithm>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/cashflow/document_cash_flow.h"
#include "document/cashflow/input_fingerprint_cache.h"
#include "document/risk/results/kept_risk_results.h"
#include "document/definitions/definition_menus.h"
#include "document/document_parts.h"
#include "document/editing/tasks/task_add_view_lists.h"
#include "document/editing/undo/undo_list.h"
#include "document/files/document_file_state.h"
#include "document/files/native/plan_page_setups_store.h"
#include "document/files/native/plan_views_store.h"
#include "document/plan_session.h"
#include "document/print/plan_page_setups.h"
#include "document/show_milestone_dates_option.h"
#include "document/string_ids.h"
#include "platform/string_ids.h"
#include "model/links/lag_calendars.h"
#include "model/links/link_ends.h"
#include "model/links/percentage_lags.h"
#include "model/links/task_link_ends.h"
#include "model/records/link_record.h"
#include "model/records/task_id_maker.h"
#include "model/summaries/summary_rollup.h"
#include "platform/profile/profile.h"

namespace quel {

namespace {

// Restores a flag when the scope ends, also when a handler throws.
class FlagScope {
 public:
  // The destructor sets the flag to false whatever it was before, so a scope may only be opened
  // while the flag is down. RaiseModifyEvents tests it first for that reason: a nested scope would
  // lower the flag while the outer one still needs it.
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

// Every task's link ends (index -1, which clears the stale mark) or one's.
void ComputeDocumentLinkEnds(DocumentParts& parts, int index) {
  // Only the full pass may clear the mark. A pass over one task leaves the other tasks' ends as
  // stale as they were.
  if (index == -1) parts.linkEndsStale_ = false;
  LinkEndOptions options;
  options.retainedLogic = parts.settings_.options.RetainedLogic;
  options.canStretchDefault = parts.settings_.options.MinimiseStretch;
  quel::UpdateTaskLinkEnds(parts.records_, index, options);
}

}  // namespace

// Many parts keep references to one another, and these are bound in the order the struct declares
// its members, not in the order of this list. The document passed in is still under construction
// and its parts_ pointer is not set yet, so no part may call back into the document's components
// from its constructor.
DocumentParts::DocumentParts(CBrenmoDoc& document, ApplicationContext& context)
    : dates_(context, MakePlanDateSettings()),
      numberFormat_(PlanNumberFormat::DefaultSettings(context.locale, 0, 0)),
      resources_(context, records_, numberFormat_),
      network_(context, records_, resources_),
      timeAnalysis_(context, records_, calendars_, splits_),
      settings_(MakeBuiltInPlanSettings()),
      linkColours_(MakeDefaultLinkColours()),
      riskPercentiles_(MakeDefaultRiskPercentiles()),
      riskPlan_{document},
      risks_{records_, &riskPlan_},
      quantities_{records_, profiles_, calendars_, splits_, planInfo_, settings_.options},
      amountReferences_{document},
      costResources_{records_},
      taskRisks_{risks_},
      fieldReader_{TaskFieldReaderSources{records_, calendars_, splits_, dates_, numberFormat_, taskFields_, settings_,
                                          planInfo_, workingTime_, &taskRisks_}},
      workingSubUnits_{TaskWorkingTimeSources{records_, calendars_, splits_}},
      taskServices_{document},
      monitorFilters_{document},
      summaries_{context, records_, resources_, network_, taskServices_, taskServices_},
      monitors_{context, records_, resources_, network_, taskServices_, monitorFilters_},
      purgeServices_{document},
      levellingHost_{document},
      timeAnalysisServices_{document},
      leveller_{records_, calendars_, splits_, document, timeAnalysis_} {}

CBrenmoDoc::CBrenmoDoc(ApplicationContext& context)
    : context_(context), parts_(std::make_unique<DocumentParts>(*this, context)) {
  // A plan reads a few hundred settings: one look at the settings file for
  // them all.
  const ProfileReadBatch settingsReads(context_.GetProfile());
  // The parts exist from here on, so the document can now be wired to them. Hooks that need the
  // finished parts are set in this body and not in the DocumentParts constructor.
  AttachCalendars();
  InitTaskFieldTable();
  // The network calls back through the private IPlanNetworkServices base: to delete a task's risk
  // or splits, and to learn the percent-complete method of normal tasks. The conversion is
  // possible only inside the class, so outside callers cannot reach those callbacks through it.
  parts_->network_.SetServices(this);
  parts_->timeAnalysis_.SetServices(&parts_->timeAnalysisServices_);
  parts_->resources_.SetAmountReferences(&parts_->amountReferences_);
  file_ = std::make_unique<DocumentFileState>();
  session_ = std::make_unique<PlanSession>();
  // Every plan keeps the page setups of its graph windows, so every plan
  // reads the files that hold them, with windows or without.
  planPageSetups_ = std::make_unique<PlanPageSetups>(this);
  // The limit is the application's and may change while the plan is open.
  undo_ = std::make_unique<PlanUndoHistory>([this] { return ReadUndoBufferSizeKilobytes(context_.GetProfile()); });

  // The construction defaults come first because LoadPlanDefaults overlays the profile on the
  // settings. In the other order a built-in value could overwrite what the user chose.
  ReadConstructionDefaults();
  LoadPlanDefaults();
  parts_->fieldReader_.SetShowMilestoneDates(ReadShowMilestoneDatesOption(context_.GetProfile()));
  LoadResourceSetupDefaults();

  parts_->planUserDates_.reserve(kPlanUserDateCount);
  // Each value keeps the address of the plan's date component. The parts stay at one heap address
  // for the document's life, which keeps these pointers valid.
  for (int i = 0; i < kPlanUserDateCount; ++i) parts_->planUserDates_.emplace_back(&parts_->dates_);
}

// Left to themselves, members are destroyed in reverse order of declaration, and undo_, file_ and
// session_ would be gone before the automation link.
CBrenmoDoc::~CBrenmoDoc() {
  // First, while every part of the plan still stands.
  automationLink_.reset();
}

void CBrenmoDoc::SetAutomationLink(std::unique_ptr<IPlanAutomationLink> link) { automationLink_ = std::move(link); }

void CBrenmoDoc::SetShowMilestoneDates(bool show) {
  // An unchanged option must not repaint the views. A changed one updates them without setting the
  // modified flag, since the option belongs to the application and not to the plan.
  if (show == parts_->fieldReader_.GetShowMilestoneDates()) return;
  parts_->fieldReader_.SetShowMilestoneDates(show);
  UpdateViewBases(nullptr, kHintGeneral, nullptr);
}

// ---- Change notification ----

void CBrenmoDoc::SetModifiedAndUpdate(bool onlyWhenChanged, bool modified, bool raiseModifyEvents,
                                      IDocumentView* sender, int hint) {
  // The comparison has to come before the flag is stored. An edit with (true, true) on an
  // unmodified plan finds a difference, so the title and views are updated; the next such edit
  // finds the flag already set and stays quiet.
  if (modified != IsModified()) onlyWhenChanged = false;
  SetModifiedFlag(modified);
  // Assignments may have changed: the usage profiles index them afresh.
  parts_->quantities_.Usage().InvalidateAssignmentIndex();
  if (!riskRunning_ && !onlyWhenChanged) {
    UpdateFrameTitle();
    UpdateViewBases(sender, hint, nullptr);
  }
  if (raiseModifyEvents) RaiseModifyEvents();
}

void CBrenmoDoc::UpdateViewBases(IDocumentView* sender, int hint, const CUpdateHintObject* hintObject) {
  // Counted before the views are called, so a view that asks for a cached figure while updating
  // does not get one kept for the earlier state.
  CountChange();
  // A view may close itself or others while it updates: walk a copy and skip
  // the views that have left the list meanwhile.
  const std::vector<IDocumentView*> views = views_;
  for (IDocumentView* view : views) {
    // HasView compares pointers only, so it must come before IsPlanView: a view that removed
    // itself and was destroyed during the walk is then never dereferenced. A view added during the
    // walk is not in the copy and misses this notice.
    if (view == sender || !HasView(view) || !view->IsPlanView()) continue;
    view->OnUpdate(sender, hint, hintObject);
  }
}

void CBrenmoDoc::UpdateFrameTitle() {
  if (frameHost_ != nullptr) frameHost_->UpdateFrameTitle(*this);
}

void CBrenmoDoc::RaiseModifyEvents() {
  // A handler may edit the plan, which leads back here through SetModifiedAndUpdate. That inner
  // edit still sets the flag and updates views as usual; only the events are not raised a second
  // time.
  if (eventSink_ == nullptr || raisingModifyEvents_) return;
  const FlagScope raising(raisingModifyEvents_);
  eventSink_->AfterPlanModify(*this);
  eventSink_->PlanAfterPlanModify(*this);
}

void CBrenmoDoc::NotifyTaskRenumbered(std::string_view oldId, std::string_view newId) {
  // The message holds its own copies of both IDs, so it stays right even if the caller's text
  // belongs to a record that changes. It lives only for this call: a view that needs an ID later
  // must copy it.
  const CPlanChangeMsgTaskRenumber message{std::string(oldId), std::string(newId)};
  UpdateViewBases(nullptr, kHintTaskRenumbered, &message);
}

void CBrenmoDoc::NotifyTaskCollapsed(int task) {
  const CPlanCollapseOrExpandTask message(task);
  UpdateViewBases(nullptr, kHintCollapseTask, &message);
}

// ---- Views and hooks ----

void CBrenmoDoc::SetPlanViews(std::unique_ptr<IPlanViewsStore> views) { planViews_ = std::move(views); }

void CBrenmoDoc::SetPlanPageSetups(std::unique_ptr<IPlanPageSetupsStore> pageSetups) {
  planPageSetups_ = std::move(pageSetups);
}

void CBrenmoDoc::AddView(IDocumentView* view) {
  if (view == nullptr || HasView(view)) return;
  views_.push_back(view);
  // The two vectors run in parallel, so every insertion and removal must touch both. The counter
  // only rises: with views 1 and 2 open, closing 1 and adding another gives 3, and an undo record
  // naming 1 finds nothing instead of the wrong view.
  viewNumbers_.push_back(++lastViewNumber_);
}

void CBrenmoDoc::RemoveView(IDocumentView* view) {
  const auto it = std::find(views_.begin(), views_.end(), view);
  if (it == views_.end()) return;
  // The number goes first because its position is worked out from `it`, which erasing from views_
  // would invalidate.
  viewNumbers_.erase(viewNumbers_.begin() + (it - views_.begin()));
  views_.erase(it);
}

int CBrenmoDoc::GetViewNumber(const IDocumentView* view) const {
  const auto it = std::find(views_.begin(), views_.end(), view);
  return it == views_.end() ? 0 : viewNumbers_[static_cast<std::size_t>(it - views_.begin())];
}

IDocumentView* CBrenmoDoc::FindViewByNumber(int number) const {
  const auto it = std::find(viewNumbers_.begin(), viewNumbers_.end(), number);
  return number == 0 || it == viewNumbers_.end() ? nullptr : views_[static_cast<std::size_t>(it - viewNumbers_.begin())];
}

bool CBrenmoDoc::HasView(const IDocumentView* view) const {
  return std::find(views_.begin(), views_.end(), view) != views_.end();
}

void CBrenmoDoc::SetTitle(std::string title) {
  title_ = std::move(title);
  UpdateFrameTitle();
}

// ---- State ----

bool CBrenmoDoc::IsRiskRunning(bool showMessage) const {
  if (riskRunning_ && showMessage) {
    PromptRequest request;
    request.text = LoadResString(kStrNotDuringRiskRun);
    request.caption = LoadResString(kStrApplicationTitle);
    request.icon = PromptIcon::Information;
    // Stored before the prompt is shown, so the text can already be read as the last error while
    // the prompt is up. A quiet query leaves the earlier error text alone.
    context_.m_strLastError = request.text;
    context_.Prompt().Ask(request);
  }
  return riskRunning_;
}

// ---- The network ----

std::string CBrenmoDoc::MakeNewTaskId() {
  PlanDefaultTask& defaults = parts_->settings_.defaultTask;
  // The maker works on this copy of the ID settings and advances its number. Only the number is
  // written back below; prefix, digits and increment stay as they were.
  TaskIdSettings ids{defaults.IdPrefix, defaults.IdNumber, defaults.IdDigits, defaults.IdIncrement};
  std::string id = quel::MakeNewTaskId(parts_->records_, ids);
  // Both forms of the default task show the new next number.
  defaults.IdNumber = ids.nextNumber;
  defaults.ID = parts_->records_.GetDefaultTask().ID;
  return id;
}

int CBrenmoDoc::AppendNewTask(bool notify) {
  CTask task = parts_->records_.GetDefaultTask();
  // The plan's setting wins over the method held in the default record, which may differ from it.
  task.PercentCompleteDefinition = parts_->settings_.defaultTask.TaskPCNorm;
  // The default task may come from a plan file: the new task owns nothing
  // of the tables yet.
  task.FirstLink = 0;
  task.PredecessorCount = 0;
  task.SuccessorCount = 0;
  task.FirstAssignment = 0;
  task.AssignmentCount = 0;
  task.SummaryAssignmentCount = 0;
  task.FirstSplit = 0;
  task.SplitCount = 0;
  task.ID = MakeNewTaskId();
  if (!parts_->network_.AppendTask(task, notify)) {
    // Give the number back.
    PlanDefaultTask& defaults = parts_->settings_.defaultTask;
    // An increment of 0 counts as a step of 1. With an increment of 10, a next number that had
    // moved from 30 to 40 goes back to 30, and the ID pattern is then rebuilt in both forms of the
    // default task.
    defaults.IdNumber -= defaults.IdIncrement == 0 ? 1 : defaults.IdIncrement;
    const TaskIdSettings ids{defaults.IdPrefix, defaults.IdNumber, defaults.IdDigits, defaults.IdIncrement};
    parts_->records_.GetDefaultTask().ID = MakeTaskIdPattern(ids, parts_->records_.GetDefaultTask().ID);
    defaults.ID = parts_->records_.GetDefaultTask().ID;
    return -1;
  }
  return GetTaskCount() - 1;
}

bool CBrenmoDoc::InsertTaskAt(const CTask& task, int index) {
  if (IsRiskRunning(true)) return false;
  return parts_->network_.InsertTaskAt(task, index);
}

bool CBrenmoDoc::DeleteTask(IDocumentView* sender, int index, bool noViewUpdate, bool /*notify*/,
                            bool deleteHint) {
  if (IsRiskRunning(true)) return false;
  // Risk entries naming the task keep its ID once it is gone.
  parts_->risks_.CacheEntryTexts();
  // Indexes held elsewhere have followed the removal through the record
  // observers by now; the notice tells the lists which task went and who
  // asked, so they can drop its row without filtering again.
  if (!parts_->network_.DeleteTask(index)) return false;
  // By now `index` is only the place the task had; the task that followed it may stand there.
  // Views must use it to find their row, not to read the record.
  if (!noViewUpdate)
    UpdateViewTaskLists(sender, index, -1, deleteHint ? kTaskChangeDeletedInRebuild : kTaskChangeDeleted);
  return true;
}

bool CBrenmoDoc::DeleteTaskKeepLogic(IDocumentView* sender, int index, bool keepTask) {
  // Checked here although DeleteTask checks again: otherwise the bypass links would be added and
  // the deletion then refused, leaving the plan half changed. With keepTask nothing is deleted, so
  // the check does not apply.
  if (!keepTask && IsRiskRunning(true)) return false;
  if (!parts_->records_.IsTaskIndex(index)) return false;
  // This must precede the deletion, which removes the very links that tell which tasks to join.
  parts_->network_.AddLinksAroundTask(index);
  return keepTask || DeleteTask(sender, index, false, true, false);
}

bool CBrenmoDoc::AddLink(int from, int to, int lag, int kind, bool showMessage, int lagType, double lagPercent,
                         int lagCalendar, int category, int ignore) {
  LinkValues values;
  // A percentage lag is its share of the measured task's duration from the
  // moment the link exists, whoever adds it.
  values.lag = lagType == kLagAsPercent ? PercentLagOfNewLink(parts_->records_, from, to, kind, lagPercent, lag) : lag;
  values.kind = kind;
  values.lagType = lagType;
  // The percentage is kept beside the lag computed from it, so the lag can be worked out again
  // when a duration changes.
  values.lagPercent = lagPercent;
  values.lagCalendar = lagCalendar;
  values.category = category;
  values.ignore = ignore;
  return parts_->network_.AddLink(from, to, values, showMessage);
}

void CBrenmoDoc::UpdateTaskLinkEnds(int index) {
  // A bulk change of the plan brings every task's ends up to date once.
  if (index == -1 && parts_->summaries_.IsInBulkChange()) {
    parts_->linkEndsStale_ = true;
    return;
  }
  ComputeDocumentLinkEnds(*parts_, index);
}

void CBrenmoDoc::MarkLinkEndsStale() { parts_->linkEndsStale_ = true; }

void CBrenmoDoc::RefreshStaleLinkEnds() {
  if (parts_->linkEndsStale_) ComputeDocumentLinkEnds(*parts_, -1);
}

void CBrenmoDoc::UpdateSummaryType(int task) {
  quel::UpdateSummaryType(parts_->records_, parts_->resources_, task, parts_->settings_.defaultTask.TaskPCNorm);
}

void CBrenmoDoc::CalcSummaryDates(int summary, bool recurseUpwards, bool skipHammocks) {
  quel::CalcSummaryDates(parts_->records_, summary, recurseUpwards, skipHammocks);
}

void CBrenmoDoc::DeleteTaskRisk(int risk) { DeleteRisk(risk); }

void CBrenmoDoc::DeleteAllTaskSplits(int task) {
  // Runs from the last split to the first, because removing one moves those after it down. With
  // three splits it deletes positions 2, 1 and 0, so the count read at the start stays good.
  for (int i = GetSplitRun(task).count - 1; i >= 0; --i) DeleteTaskSplit(task, i);
}

int CBrenmoDoc::NormalPercentCompleteMethod() const { return parts_->settings_.defaultTask.TaskPCNorm; }

// The duration text is built afresh from the current settings and lives until the call returns, as
// the reporter may refer to it. Without report a null reporter is passed, and percentages are
// given up silently. The two variants below work the same way.
bool CBrenmoDoc::UpdatePercentLags(int task, bool report) {
  const DurationText durations = GetDurationText();
  const PercentLagReport reporter{context_, durations};
  return quel::UpdatePercentLags(parts_->records_, task, report ? &reporter : nullptr);
}

bool CBrenmoDoc::UpdateSuccessorPercentLags(int task, bool report) {
  const DurationText durations = GetDurationText();
  const PercentLagReport reporter{context_, durations};
  return quel::UpdateSuccessorPercentLags(parts_->records_, task, report ? &reporter : nullptr);
}

bool CBrenmoDoc::UpdatePredecessorPercentLags(int task, bool report) {
  const DurationText durations = GetDurationText();
  const PercentLagReport reporter{context_, durations};
  return quel::UpdatePredecessorPercentLags(parts_->records_, task, report ? &reporter : nullptr);
}

int CBrenmoDoc::ResolveLagCalendar(int code, int kind, const CTask& predecessor, const CTask& successor) const {
  const PlanScheduleOptions& options = parts_->settings_.options;
  // The values are matched by position, so their order (SS, SF, FS, FF) must follow the fields of
  // LagCalendarDefaults.
  const LagCalendarDefaults defaults{options.SSLinkCalType, options.SFLinkCalType, options.FSLinkCalType,
                                     options.FFLinkCalType};
  return quel::ResolveLagCalendar(code, kind, defaults, predecessor, successor);
}

int CBrenmoDoc::LagCalendarFromText(std::string_view text) const {
  return quel::LagCalendarFromText(text, GetCalendarNames());
}

std::string CBrenmoDoc::LagCalendarToText(int code) const { return quel::LagCalendarToText(code, GetCalendarNames()); }

bool CBrenmoDoc::SetLinkLagPercentages(int task, int mode, double percent) {
  return quel::SetLinkLagPercentages(parts_->records_, task, mode, percent);
}

int CBrenmoDoc::GetTaskLinkEnds(const CTask& task) const { return quel::GetTaskLinkEnds(parts_->records_, task); }

// ---- Time analysis ----

void CBrenmoDoc::SyncTimeAnalysisSettings() {
  const PlanScheduleOptions& options = parts_->settings_.options;
  // These settings are a copy that does not follow the plan by itself. A scheduling option added
  // to the plan has no effect on the analysis until it is copied here as well.
  ScheduleSettings& target = parts_->timeAnalysis_.Settings();
  target.DataDate = parts_->planInfo_.TimeNow;
  target.RetainedLogic = options.RetainedLogic;
  target.UseActualStartForSS = options.UseActualStartForSS;
  target.MinimiseStretch = options.MinimiseStretch;
  target.MinimiseHammocks = options.MinimiseHammocks;
  target.SSLinkCalType = options.SSLinkCalType;
  target.SFLinkCalType = options.SFLinkCalType;
  target.FSLinkCalType = options.FSLinkCalType;
  target.FFLinkCalType = options.FFLinkCalType;
  target.LinkForJustInTime = options.LinkForJustInTime;
  target.CriticalityMethod = options.CriticalityMethod;
  target.CriticalFloat = options.CriticalFloat;
  target.VeryCriticalFloat = options.VeryCriticalFloat;
  target.RiskAnalysisRunning = riskRunning_;
}

int CBrenmoDoc::RunTimeAnalysis(int showWarnings, int notifyViews) {
  // Both refreshes come before the run because the analysis reads link ends and resource
  // calendars. Each does its work only when something was marked stale.
  RefreshStaleLinkEnds();
  RefreshStaleResourceCalendars();
  SyncTimeAnalysisSettings();
  const int result = parts_->timeAnalysis_.RunTimeAnalysis(showWarnings, notifyViews);
  // The analysis rolls costs and quantities up into the records.
  CountChange();
  return result;
}

void CBrenmoDoc::RunRiskIterationTimeAnalysis(int iterationIndex) {
  // A calendar risk can change calendars in any iteration, hence the refresh. Link ends are not
  // refreshed here and the change count is not raised, so link ends must be current before the
  // iterations start.
  RefreshStaleResourceCalendars();
  SyncTimeAnalysisSettings();
  parts_->timeAnalysis_.RunRiskIterationTimeAnalysis(iterationIndex);
}

int CBrenmoDoc::OnPlanDataChanged(int showWarnings, bool suspendTimeAnalysis) {
  // Every edit of plan data passes here, so this is where the plan becomes
  // modified (the views hear of it only when the flag changes).
  SetModifiedAndUpdate(true, true, false, nullptr, 0);
  SyncTimeAnalysisSettings();
  // The analysis that may follow reads the link ends; without one a bulk
  // change leaves them to its end.
  const bool analyses = ShouldRunAutomaticTimeAnalysis(suspendTimeAnalysis, parts_->timeAnalysis_.GetAutoTimeAnalyse());
  // When an analysis will run, the ends are refreshed even in the middle of a bulk change. Without
  // one they are refreshed only outside a bulk change; inside it the mark stays set, so a thousand
  // edits cost one pass instead of a thousand.
  if (analyses || !parts_->summaries_.IsInBulkChange()) RefreshStaleLinkEnds();
  // Without an analysis the resource calendars may stay stale; the next run refreshes them.
  if (analyses) RefreshStaleResourceCalendars();
  // Called even when no analysis will run, since it also marks one as pending. It goes straight to
  // the component and not through RunTimeAnalysis above, which is why the settings and stale data
  // are prepared here too.
  const int result = parts_->timeAnalysis_.OnPlanDataChanged(showWarnings, suspendTimeAnalysis);
  // The count raised with the modified flag came before the analysis changed the records, so a
  // figure cached in between must be made invalid too.
  CountChange();
  return result;
}

}  // namespace quel
