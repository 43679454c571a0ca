#pragma once
// The plan document: the one object that holds an open plan. Every view,
// dialog, importer and automation object reaches the plan through it. It is
// a facade: the plan's data lives in components (date numbers and their
// text, number text, the task field table, the calendars, the split table,
// the settings), and the document owns them, forwards to them and announces
// every change through one path (SetModifiedAndUpdate, UpdateViewBases).
//
// A document is built for one application context and reads the user's
// profile of that context (none: the built-in defaults). OnNewDocument then
// makes it a new, empty plan.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/edit_error.h"
#include "document/document_hooks.h"
#include "document/plan_settings.h"
#include "document/view_notification.h"
#include "model/any_date.h"
#include "model/duration_text.h"
#include "model/plan_dates.h"
#include "model/plan_network.h"
#include "model/plan_number_format.h"
#include "model/plan_records.h"
#include "model/plan_resources.h"
#include "model/resource_supply.h"
#include "model/task_fields.h"
#include "scheduling/calendar_references.h"
#include "scheduling/plan_calendars.h"
#include "scheduling/task_split_table.h"
#include "scheduling/time_analysis.h"

class ApplicationContext;

// Number of the plan-level date user values.
inline constexpr int kPlanUserDateCount = 30;

class CBrenmoDoc final : public IEditErrorDocument,
                         public ICalendarReferenceHolder,
                         public ITaskSplitRuns,
                         private IPlanNetworkServices {
 public:
  // An empty document with the built-in settings overlaid by the context's
  // profile; no calendars until OnNewDocument (or a loader) makes some.
  explicit CBrenmoDoc(ApplicationContext& context);
  ~CBrenmoDoc() override;
  CBrenmoDoc(const CBrenmoDoc&) = delete;
  CBrenmoDoc& operator=(const CBrenmoDoc&) = delete;

  ApplicationContext& Context() const { return context_; }

  // ---- Life cycle ----------------------------------------------------------
  // Makes the document a new plan: periods per day and day start from the
  // profile ("DayHourFormat"), the three default calendars, the time axis
  // from 30 years before today, start, data date and cash-flow start today,
  // planner and company from the profile ("User"), week 1 starting on
  // Monday, the six risk percentile user fields; then clears the modified
  // flag quietly. Profile values a plan cannot use (periods per day other
  // than 1, 24 or 96) are ignored. Returns true.
  bool OnNewDocument();
  // Overlays the plan settings with the user's profile (every key present
  // wins, every missing key leaves its setting). An invalid default task ID
  // template in the profile shows edit error 27 and leaves the default task
  // as it was. Run by the constructor and after a template was opened as a
  // new plan.
  void LoadPlanDefaults();

  // ---- Modified flag and change notification ------------------------------
  bool IsModified() const { return modified_; }
  // Stores the flag; nothing else.
  void SetModifiedFlag(bool modified = true) { modified_ = modified; }
  // Every change of plan data ends here. Sets the modified flag; unless a
  // risk analysis runs or onlyWhenChanged holds (it is dropped when the flag
  // changes), retitles the frames and updates every view but the sender with
  // the hint; then, when asked, raises the plan's AfterPlanModify and the
  // application's PlanAfterPlanModify (also during a risk analysis).
  // Ordinary edit: (true, true, true, nullptr, 0). Refresh every view after a
  // command: (false, true, true, nullptr, hint). Clear the flag quietly:
  // (true, false, false, nullptr, 0).
  void SetModifiedAndUpdate(bool onlyWhenChanged, bool modified, bool raiseModifyEvents, IDocumentView* sender,
                            int hint);
  // Calls every registered plan view except the sender, in registration
  // order; views that are not plan views are skipped.
  void UpdateViewBases(IDocumentView* sender, int hint, const CUpdateHintObject* hintObject = nullptr);
  // Shows the current title on the plan's frames (nothing when headless).
  void UpdateFrameTitle();
  // Hint 6 with the old and new ID, to every view.
  void NotifyTaskRenumbered(std::string_view oldId, std::string_view newId);
  // Hint 13 for the task, to every view.
  void NotifyTaskCollapsed(int task);

  // ---- Views and outside hooks --------------------------------------------
  // Views are not owned; a view removes itself before it is destroyed.
  // Adding a view twice keeps one entry.
  void AddView(IDocumentView* view);
  void RemoveView(IDocumentView* view);
  bool HasView(const IDocumentView* view) const;
  const std::vector<IDocumentView*>& GetViews() const { return views_; }
  // Not owned; null detaches.
  void SetFrameHost(IDocumentFrameHost* host) { frameHost_ = host; }
  void SetPlanEventSink(IPlanEventSink* sink) { eventSink_ = sink; }
  const std::string& GetTitle() const { return title_; }
  void SetTitle(std::string title);

  // ---- State flags ---------------------------------------------------------
  // A risk analysis is in progress. With showMessage set, a set flag is also
  // reported to the user ("not available during a risk analysis").
  bool IsRiskRunning(bool showMessage = false) const;
  void SetRiskRunning(bool running) { riskRunning_ = running; }
  // The native loader gave up; opening then fails.
  bool IsLoadFailed() const { return loadFailed_; }
  void SetLoadFailed(bool failed) { loadFailed_ = failed; }
  // The plan may be saved and printed (cleared for a read-only password open).
  bool IsSavePermitted() const { return savePermitted_; }
  void SetSavePermitted(bool permitted) { savePermitted_ = permitted; }
  // The file was in use and the user opened a copy.
  bool IsOpenedAsCopy() const { return openedAsCopy_; }
  void SetOpenedAsCopy(bool copy) { openedAsCopy_ = copy; }
  // The next save must not lock the written file.
  bool IsNoRelockOnce() const { return noRelockOnce_; }
  void SetNoRelockOnce(bool noRelock) { noRelockOnce_ = noRelock; }
  // Index of the merged sub-plan being written back by De-merge; -1 none.
  int GetDemergeTarget() const { return demergeTarget_; }
  void SetDemergeTarget(int target) { demergeTarget_ = target; }
  // The Project Server project the plan was opened from; -1 none.
  int GetProjectServerId() const { return projectServerId_; }

  // ---- Components ------------------------------------------------------------
  PlanDates& GetDates() { return dates_; }
  const PlanDates& GetDates() const { return dates_; }
  PlanNumberFormat& GetNumberFormat() { return numberFormat_; }
  const PlanNumberFormat& GetNumberFormat() const { return numberFormat_; }
  CTaskFields& GetTaskFields() { return taskFields_; }
  const CTaskFields& GetTaskFields() const { return taskFields_; }
  PlanCalendars& GetCalendars() { return calendars_; }
  const PlanCalendars& GetCalendars() const { return calendars_; }
  TaskSplitTable& GetSplitTable() { return splits_; }
  const TaskSplitTable& GetSplitTable() const { return splits_; }
  PlanSettings& Settings() { return settings_; }
  const PlanSettings& Settings() const { return settings_; }
  PlanInformation& PlanInfo() { return planInfo_; }
  const PlanInformation& PlanInfo() const { return planInfo_; }
  // Colours of the 256 link categories.
  std::vector<ColourRef>& LinkColours() { return linkColours_; }
  const std::vector<ColourRef>& LinkColours() const { return linkColours_; }
  RiskPercentileTable& RiskPercentiles() { return riskPercentiles_; }
  const RiskPercentileTable& RiskPercentiles() const { return riskPercentiles_; }
  // Plan user date n (0 .. kPlanUserDateCount-1).
  CAnyDate& PlanUserDate(int n) { return planUserDates_.at(static_cast<std::size_t>(n)); }

  // ---- Plan records (PlanRecords) ----------------------------------------------
  // The task, link, resource and assignment tables, the default records and
  // the task ID index. Holders of record indexes register with
  // AddRecordObserver to follow inserts and removals.
  PlanRecords& GetRecords() { return records_; }
  const PlanRecords& GetRecords() const { return records_; }
  void AddRecordObserver(IRecordRenumberingObserver* observer) { records_.AddRecordObserver(observer); }
  void RemoveRecordObserver(IRecordRenumberingObserver* observer) { records_.RemoveRecordObserver(observer); }
  CTask& GetDefaultTask() { return records_.GetDefaultTask(); }
  const CTask& GetDefaultTask() const { return records_.GetDefaultTask(); }
  CLink& GetDefaultLink() { return records_.GetDefaultLink(); }
  CAssignment& GetDefaultAssignment() { return records_.GetDefaultAssignment(); }

  int GetTaskCount() const override { return records_.GetTaskCount(); }
  // No range check (asserted in debug builds); TryGetTask checks.
  CTask* GetTask(int index) { return records_.GetTask(index); }
  const CTask* GetTask(int index) const { return records_.GetTask(index); }
  CTask* TryGetTask(int index) { return records_.TryGetTask(index); }
  bool GetTaskCopy(int index, CTask& out) const { return records_.GetTaskCopy(index, out); }
  bool SetTask(int index, const CTask& task) { return records_.SetTask(index, task); }
  // Appends a copy as it is; sets the structure-changed flag (see the
  // network section below).
  bool AppendTask(const CTask& task, bool notify) { return network_.AppendTask(task, notify); }
  CTask* FindTaskById(std::string_view id) { return records_.FindTaskById(id); }
  int GetTaskIndexById(std::string_view id) const { return records_.GetTaskIndexById(id); }
  bool FindTaskIndexById(std::string_view id, int& index) const { return records_.FindTaskIndexById(id, index); }
  bool LookupTaskIndex(std::string_view id, int& index, bool bypass = false) {
    return records_.LookupTaskIndex(id, index, bypass);
  }
  bool GetTaskCopyById(std::string_view id, CTask& out) const { return records_.GetTaskCopyById(id, out); }
  bool FindTaskByReference(std::string_view text, int& index) const {
    return records_.FindTaskByReference(text, index);
  }
  std::string GetTaskReferenceText(std::string_view id) const { return records_.GetTaskReferenceText(id); }

  int GetLinkCount() const { return records_.GetLinkCount(); }
  CLink* GetLink(int index) { return records_.GetLink(index); }
  const CLink* GetLink(int index) const { return records_.GetLink(index); }
  bool GetLinkCopy(int index, CLink& out) const { return records_.GetLinkCopy(index, out); }
  bool AppendLinkRecord(const LinkRecordWords& words) { return records_.AppendLinkRecord(words); }
  bool AppendLinkRecord(const CLink& link) { return records_.AppendLinkRecord(link); }
  static bool IsLinkDriving(const CLink& link) { return PlanRecords::IsLinkDriving(link); }

  int GetResourceCount() const { return records_.GetResourceCount(); }
  CResource* GetResource(int index) { return records_.GetResource(index); }
  const CResource* GetResource(int index) const { return records_.GetResource(index); }
  bool GetResourceCopy(int index, CResource& out) const { return records_.GetResourceCopy(index, out); }
  bool SetResource(int index, const CResource& resource) { return records_.SetResource(index, resource); }
  int GetResourceIndex(const CResource* resource) const { return records_.GetResourceIndex(resource); }
  bool AppendResource(const CResource& resource) { return records_.AppendResource(resource); }

  // ---- The default task ----------------------------------------------------------
  // The default task is one thing held in two forms: the store's record
  // (GetDefaultTask), which new tasks copy and plan files store whole, and
  // settings_.defaultTask, the members the profile, the options dialog and
  // the settings sections deal in (ID template and its parts, description,
  // remaining duration, WBS, OBS, comment, calendar, priority). Rather than
  // make either a view of the other, the document copies the shared members
  // across at each hand-over, in the direction of the change:
  // ApplyDefaultTaskSettings after the settings changed (the constructor,
  // LoadPlanDefaults and OnNewDocument do it themselves; the options dialog
  // and a loader after its settings sections call it), and
  // TakeDefaultTaskSettingsFromRecord after the record was replaced (a
  // loader after reading the default task record). Calendar deletion checks
  // and renumbers both forms, so a calendar index can never differ between
  // them.
  void ApplyDefaultTaskSettings();
  void TakeDefaultTaskSettingsFromRecord();

  // ---- Resources, assignments and sub-resources (PlanResources) ----------------
  PlanResources& GetPlanResources() { return resources_; }
  const PlanResources& GetPlanResources() const { return resources_; }
  bool AddResource(std::string_view id, std::string_view description, int defaultLoading, double costPerUnit,
                   int calendar, bool isSystemType, bool isSystemAssignable, bool isSystemResource) {
    return resources_.AddResource(id, description, defaultLoading, costPerUnit, calendar, isSystemType,
                                  isSystemAssignable, isSystemResource);
  }
  int DeleteResource(int index, bool ask, bool askWithYesToAll, bool quiet) {
    return resources_.DeleteResource(index, ask, askWithYesToAll, quiet);
  }
  int FindResourceById(std::string_view id) const { return resources_.FindResourceById(id); }
  bool FindResourceIndexById(std::string_view id, int& index) const {
    return resources_.FindResourceIndexById(id, index);
  }
  bool FindResourceByIdOrLabel(std::string_view text, int& index) const {
    return resources_.FindResourceByIdOrLabel(text, index);
  }
  bool GetResourceOrDefaults(std::string_view id, CResource& resource) const {
    return resources_.GetResourceOrDefaults(id, resource);
  }
  static bool IsValidResourceId(std::string_view text) { return PlanResources::IsValidResourceId(text); }
  bool HasLeveledResources() const { return resources_.HasLeveledResources(); }
  void BuildResourceSortOrder() { resources_.BuildResourceSortOrder(); }
  const std::vector<int>& GetResourceSortOrder() const { return resources_.GetResourceSortOrder(); }
  int GetCostResource() const { return resources_.GetCostResource(); }
  void SetCostResource(int resource) { resources_.SetCostResource(resource); }
  std::string FormatResourceAmount(double amount, int resource) const {
    return resources_.FormatResourceAmount(amount, resource);
  }

  bool InsertAssignment(int task, const AssignmentRecordWords& words, int group) {
    return resources_.InsertAssignment(task, words, group);
  }
  bool InsertAssignment(int task, const CAssignment& assignment, int group) {
    return resources_.InsertAssignment(task, assignment, group);
  }
  bool AddOrAccumulateAssignment(int task, const CAssignment& assignment, int group) {
    return resources_.AddOrAccumulateAssignment(task, assignment, group);
  }
  bool RemoveAssignment(int task, int resource, int group) {
    return resources_.RemoveAssignment(task, resource, group);
  }
  CAssignment* FindTaskAssignment(int task, int resource) { return resources_.FindTaskAssignment(task, resource); }
  CAssignment* FindTaskAssignment(const CTask& task, int resource) {
    return resources_.FindTaskAssignment(task, resource);
  }
  CAssignment* FindTaskAssignmentById(const CTask& task, std::string_view resourceId) {
    return resources_.FindTaskAssignmentById(task, resourceId);
  }
  void NewAssignmentFromDefaults(CAssignment& assignment, int resource) const {
    resources_.NewAssignmentFromDefaults(assignment, resource);
  }

  static void AddResourceSupplyPoint(CResource& resource, double supply, int date, int reserved = 0) {
    ::AddResourceSupplyPoint(resource, supply, date, reserved);
  }
  static bool RemoveResourceSupplyPoint(CResource& resource, int position) {
    return ::RemoveResourceSupplyPoint(resource, position);
  }
  static void SortResourceSupplies(CResource& resource) { ::SortResourceSupplies(resource); }
  static double GetResourceSupply(const CResource& resource, int date) { return ::GetResourceSupply(resource, date); }
  static double GetResourceMaxSupplyFrom(const CResource& resource, int date) {
    return ::GetResourceMaxSupplyFrom(resource, date);
  }

  bool AddSubResource(int resource, int subResource, double amount, int code) {
    return resources_.AddSubResource(resource, subResource, amount, code);
  }
  bool AddSubResourceEntry(int resource, const SubResourceEntryWords& words) {
    return resources_.AddSubResourceEntry(resource, words);
  }
  bool CanAddSubResource(int parent, int subResource) const {
    return resources_.CanAddSubResource(parent, subResource);
  }
  bool AddSubResourceChecked(int parent, int subResource, double amount, int code, int reserved = 0) {
    return resources_.AddSubResourceChecked(parent, subResource, amount, code, reserved);
  }

  int GetAssignmentCount() const { return records_.GetAssignmentCount(); }
  CAssignment* GetAssignment(int index) { return records_.GetAssignment(index); }
  const CAssignment* GetAssignment(int index) const { return records_.GetAssignment(index); }
  bool GetAssignmentCopy(int index, CAssignment& out) const { return records_.GetAssignmentCopy(index, out); }
  bool AppendAssignment(const AssignmentRecordWords& words) { return records_.AppendAssignment(words); }
  bool AppendAssignment(const CAssignment& assignment) { return records_.AppendAssignment(assignment); }

  // ---- Dates (PlanDates) ------------------------------------------------------
  std::string FormatDate(int date, bool finish) const override;
  int GetTimeAxisLength() const override;
  int GetDateFormat() const override;
  // False, with `date` unchanged, when the text is not a date on the axis
  // (an empty text gives 0).
  bool ParseDate(std::string_view text, int& date, bool finish = false) const;
  int GetSubUnitsPerDay() const;

  // ---- Numbers (PlanNumberFormat) ---------------------------------------------
  std::string FormatNumber(double value, int style, int decimals) const {
    return numberFormat_.FormatNumber(value, style, decimals);
  }
  std::string FormatCost(double value) const { return numberFormat_.FormatCost(value); }
  std::string FormatDecimalTrimmed(double value) const { return numberFormat_.FormatDecimalTrimmed(value); }
  double ParseNumber(std::string_view text, bool mapSeparators) const {
    return numberFormat_.ParseNumber(text, mapSeparators);
  }
  double TextToDouble(std::string_view text) const { return numberFormat_.TextToDouble(text); }
  static std::string DoubleToText(double value) { return PlanNumberFormat::DoubleToText(value); }
  bool CheckNumberSeparators() { return numberFormat_.CheckNumberSeparators(); }

  // ---- Calendars (PlanCalendars) ----------------------------------------------
  int FindCalendar(std::string_view name) const;
  // Adding, renaming and deleting calendars keep the code list of the task
  // calendar field (5) in step.
  bool AddCalendar(std::string_view name);
  // False, with nothing changed, for an index that is not a plan calendar,
  // an empty name or a name another calendar has.
  bool RenameCalendar(int calendar, std::string_view name);
  bool DeleteCalendar(int calendar, std::string& message, bool allowDefaultTaskCalendar);
  // The plan's calendar names in calendar order.
  std::vector<std::string> GetCalendarNames() const;
  // Rebuilds the code list of field 5 from the calendars; run by whoever
  // replaces or renames calendars other than through the members above (plan
  // readers, calendar copies).
  void RefreshCalendarCodeList();
  bool IsWorkingPeriod(int calendar, int date) const;
  int GetPeriodExceptionState(int date, int calendar) const;
  int RebuildCalendarBitmap(int calendar);
  // Slots of the default calendars "Standard", "7 Day" and "6 Day"; -1 when
  // none is remembered.
  int GetStandardCalendar() const { return standardCalendar_; }
  int GetSevenDayCalendar() const { return sevenDayCalendar_; }
  int GetSixDayCalendar() const { return sixDayCalendar_; }
  // Hands the calendars the plan's current periods per day, axis start,
  // working day, hours per day and days per week. Run after changing any of
  // them.
  void UpdateCalendarAxis();

  // ICalendarReferenceHolder: the tasks, resources and links of the record
  // store, the default task (both its forms) and the plan's default lag
  // calendars of the four link types.
  bool IsCalendarInUse(CalendarUser user, int calendar) const override;
  void OnCalendarDeleted(int calendar) override;

  // ---- Task splits (TaskSplitTable on the plan's task records) ------------------
  // The document is the split table's view of the tasks (ITaskSplitRuns):
  // each task's run is its FirstSplit and SplitCount.
  TaskSplitRun GetSplitRun(int task) const override;
  void SetSplitRun(int task, TaskSplitRun run) override;
  // The position of the new split in the task's run; -1 for a bad task.
  int InsertTaskSplit(int task, int pause, int resume) { return splits_.InsertTaskSplit(*this, task, pause, resume); }
  // 1 when removed, 0 when the task has no such split.
  int DeleteTaskSplit(int task, int i) { return splits_.DeleteTaskSplit(*this, task, i); }
  int GetSplitStart(int task, int i) const { return splits_.GetSplitStart(*this, task, i); }
  int GetSplitFinish(int task, int i) const { return splits_.GetSplitFinish(*this, task, i); }
  void SetSplitStart(int task, int i, int date) { splits_.SetSplitStart(*this, task, i, date); }
  void SetSplitFinish(int task, int i, int date) { splits_.SetSplitFinish(*this, task, i, date); }
  void RemoveSplitsAfterDate(int task, int date) { splits_.TrimTaskSplits(*this, task, date); }
  int CountSplitsAfter(int task, int date) const { return splits_.CountSplitsAfter(*this, task, date); }

  // ---- Duration text (DurationText on the plan's current settings) ----------------
  // The duration text of the plan as its settings stand now.
  DurationText GetDurationText() const;
  int SubUnitsPerHour() const { return GetDurationText().SubUnitsPerHour(); }
  int SubUnitsPerDay() const { return GetDurationText().SubUnitsPerDay(); }
  int SubUnitsPerWeek() const { return GetDurationText().SubUnitsPerWeek(); }
  std::string FormatDuration(int subUnits, bool elapsed) const;
  // The calendar's day and week when the plan uses calendar time periods
  // (24 hours and 7 days for an index that names no calendar).
  std::string FormatDurationOnCalendar(int subUnits, int unit, int decimals, int calendar) const;
  std::string FormatDurationAs(int subUnits, int unit, bool showLabel, bool showSubUnit, int decimals) const;
  std::string BuildDurationText(int subUnits, int unit, bool showLabel, bool showSubUnit, int decimals,
                                double hoursPerDay, double daysPerWeek) const;
  bool ParseDuration(int& subUnits, std::string_view text, bool allowNegative, bool showErrors, double hoursPerDay,
                     double daysPerWeek, int unit = kDurationPlanUnit) const;
  bool ParseDurationOnCalendar(int& subUnits, std::string_view text, bool allowNegative, bool showErrors,
                               int calendar, int unit = kDurationPlanUnit) const;
  // Trims the text in place; nothing after a refused text.
  std::optional<int> DurationTextToSubUnits(std::string& text, bool allowNegative, bool showErrors) const;
  double DurationPartsToSubUnits(double weeks, double days, double hours, double minutes, double hoursPerDay,
                                 double daysPerWeek) const;
  static StringArray SplitDurationText(std::string_view text) { return DurationText::SplitDurationText(text); }

  // ---- The network: tasks and links (PlanNetwork) ---------------------------------
  // Task indexes held elsewhere follow inserts and deletions through the
  // record observers (AddRecordObserver); so do the automation task
  // collection's objects.
  PlanNetwork& GetNetwork() { return network_; }
  const PlanNetwork& GetNetwork() const { return network_; }
  // A task ID no task has, from the plan's ID settings ("0010", "0020", ...
  // in a new plan); the next number moves past it and the default task's
  // ID pattern shows the new next number.
  std::string MakeNewTaskId();
  // Appends a task made from the default task with the default
  // percent-complete method and a new ID, owning no link, assignment or
  // split records; returns its index, or -1 when the table is full (the ID
  // number is given back).
  int AppendNewTask(bool notify);
  // Undo's way of putting a task back at its position. During a risk
  // analysis it is refused with the message "not available during a risk
  // analysis". See PlanNetwork::InsertTaskAt.
  bool InsertTaskAt(const CTask& task, int index);
  // Removes a task with everything that refers to it (PlanNetwork::
  // DeleteTask); refused with the risk-analysis message while one runs.
  // Holders of task indexes (views' task lists, monitors, the risk list,
  // automation task objects) are told through the record observers in every
  // case, so sender, noViewUpdate, notify and deleteHint change nothing yet;
  // they are kept for the views' task-list notices.
  bool DeleteTask(IDocumentView* sender, int index, bool noViewUpdate, bool notify, bool deleteHint);
  // Links every logic predecessor of the task to every logic successor
  // (the predecessor entry's kind and lag, no message), then deletes the
  // task unless keepTask. Refused at once, with nothing changed, while a
  // risk analysis runs and the task is to go.
  bool DeleteTaskKeepLogic(IDocumentView* sender, int index, bool keepTask);
  // Adds a link from `from` to `to` (see PlanNetwork::AddLink); a link that
  // would close a loop is not kept, and with showMessage the user is told
  // which two tasks it joins.
  bool AddLink(int from, int to, int lag, int kind, bool showMessage, int lagType = 0, double lagPercent = 0.0,
               int lagCalendar = 0, int category = 0, int ignore = 0);
  bool RemoveLink(int from, int to, int lag, int kind) { return network_.RemoveLink(from, to, lag, kind); }
  bool AddParentChildLinks(int parent, int child) { return network_.AddParentChildLinks(parent, child); }
  // kNoLogicLoop, kLogicLoopFound, or (repair) kLogicLoopRemoved.
  int CheckLogicLoops(bool repair) { return network_.CheckLogicLoops(repair); }
  bool AddImportedLinkHalf(int task, int otherTask, int lag, int kind, bool successorSide, double lagPercent) {
    return network_.AddImportedLinkHalf(task, otherTask, lag, kind, successorSide, lagPercent);
  }
  bool FinishImportedLinks(bool placeHierarchy) { return network_.FinishImportedLinks(placeHierarchy); }
  // Recomputes LinkEnds of one task, or of all tasks for -1, under the
  // plan's retained-logic and stretch settings.
  void UpdateTaskLinkEnds(int index);
  bool IsStructureChanged() const { return network_.IsStructureChanged(); }
  void SetStructureChanged(bool changed) { network_.SetStructureChanged(changed); }
  // The task's type follows its children (summary_rollup.h); a task that
  // stops being a summary takes the plan's percent-complete method of
  // normal tasks.
  void UpdateSummaryType(int task);
  void CalcSummaryDates(int summary, bool recurseUpwards, bool skipHammocks);

  // ---- Percentage lags, lag calendars, link ends ----------------------------------
  // Recompute the percentage lags of the task's links (percentage_lags.h);
  // with report, a percentage given up on a task that is not Normal is shown
  // as edit error 121. True when some percentage was given up; false for
  // an index that names no task.
  bool UpdatePercentLags(int task, bool report);
  bool UpdateSuccessorPercentLags(int task, bool report);
  bool UpdatePredecessorPercentLags(int task, bool report);
  // The calendar index a lag is counted on (-1 none), with the plan's
  // default lag calendars by link type.
  int ResolveLagCalendar(int code, int kind, const CTask& predecessor, const CTask& successor) const;
  // Lag calendar codes and their texts, with the plan's calendar names.
  int LagCalendarFromText(std::string_view text) const;
  std::string LagCalendarToText(int code) const;
  // Mode 0 percentages from lags, 1 lags from `percent`, 2 no percentages.
  bool SetLinkLagPercentages(int task, int mode, double percent);
  // 0 mixed, 1 all links at the finish, 2 all at the start, 3 no logic links.
  int GetTaskLinkEnds(const CTask& task) const;

  // ---- Time analysis (TimeAnalysis on the plan's records, calendars, splits) ----------
  // Every run first hands the analysis the plan's scheduling options and
  // data date (SyncTimeAnalysisSettings).
  TimeAnalysis& GetTimeAnalysis() { return timeAnalysis_; }
  const TimeAnalysis& GetTimeAnalysis() const { return timeAnalysis_; }
  // Copies the plan's scheduling options, data date and risk-run flag into
  // the analysis settings.
  void SyncTimeAnalysisSettings();
  // See TimeAnalysis::RunTimeAnalysis: 1 when a walk left the time axis.
  int RunTimeAnalysis(int showWarnings, int notifyViews);
  void RunRiskIterationTimeAnalysis(int iterationIndex);
  // Marks the analysis pending and runs it unless suspended or switched off.
  int OnPlanDataChanged(int showWarnings, bool suspendTimeAnalysis);
  // "Analyse" is enabled: an analysis is pending and none runs by itself.
  bool IsAnalyseEnabled(bool suspendTimeAnalysis) const {
    return ::IsAnalyseEnabled(timeAnalysis_.IsTimeAnalysisPending(), suspendTimeAnalysis,
                              timeAnalysis_.GetAutoTimeAnalyse());
  }
  // From the last calculation.
  int GetPlanFinish() const { return timeAnalysis_.GetPlanFinish(); }
  int GetMaxActualFinish() const { return timeAnalysis_.GetMaxActualFinish(); }
  int GetMaxTargetFinish() const { return timeAnalysis_.GetMaxTargetFinish(); }

  // ---- Task fields ------------------------------------------------------------------
  // Rebuilds the built-in field table (user fields are dropped) with field
  // 5 listing the plan's calendars; the constructor runs it.
  void InitTaskFieldTable();

 private:
  // Makes the document the calendars' reference holder and date writer.
  void AttachCalendars();
  // IPlanNetworkServices.
  void DeleteTaskRisk(int risk) override;
  void DeleteAllTaskSplits(int task) override;
  int NormalPercentCompleteMethod() const override;
  // Built-in values and the profile keys that only construction reads.
  void ReadConstructionDefaults();
  // The date steps of a new plan: periods per day, day start, axis origin,
  // plan dates of today.
  void SetUpNewPlanTimeAxis();
  void CreateNewPlanCalendars();
  void RaiseModifyEvents();
  // The hours per day and days per week of the calendar; 24 and 7 for an
  // index that names no calendar.
  DurationPeriods CalendarPeriods(int calendar) const;

  ApplicationContext& context_;
  PlanDates dates_;
  PlanRecords records_;
  PlanCalendars calendars_;
  PlanNumberFormat numberFormat_;
  // Works on records_ with numberFormat_: declared after both.
  PlanResources resources_;
  // Works on records_ and resources_: declared after both.
  PlanNetwork network_;
  CTaskFields taskFields_;
  TaskSplitTable splits_;
  // Works on records_, calendars_ and splits_: declared after them.
  TimeAnalysis timeAnalysis_;
  PlanSettings settings_;
  PlanInformation planInfo_;
  std::vector<ColourRef> linkColours_;
  RiskPercentileTable riskPercentiles_;
  std::vector<CAnyDate> planUserDates_;
  std::string title_;

  std::vector<IDocumentView*> views_;
  IDocumentFrameHost* frameHost_ = nullptr;
  IPlanEventSink* eventSink_ = nullptr;
  // Set while the modify events are raised, so a handler's own edits do not
  // raise them again.
  bool raisingModifyEvents_ = false;

  bool modified_ = false;
  bool riskRunning_ = false;
  bool loadFailed_ = false;
  bool savePermitted_ = true;
  bool openedAsCopy_ = false;
  bool noRelockOnce_ = false;
  int demergeTarget_ = -1;
  int projectServerId_ = -1;
  int standardCalendar_ = -1;
  int sevenDayCalendar_ = -1;
  int sixDayCalendar_ = -1;
};
