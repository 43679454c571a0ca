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
#include <string>
#include <string_view>
#include <vector>

#include "core/edit_error.h"
#include "document/document_hooks.h"
#include "document/plan_settings.h"
#include "document/view_notification.h"
#include "model/any_date.h"
#include "model/plan_dates.h"
#include "model/plan_number_format.h"
#include "model/plan_records.h"
#include "model/task_fields.h"
#include "scheduling/calendar_references.h"
#include "scheduling/plan_calendars.h"
#include "scheduling/task_split_table.h"

class ApplicationContext;

// Number of the plan-level date user values.
inline constexpr int kPlanUserDateCount = 30;

class CBrenmoDoc final : public IEditErrorDocument, public ICalendarReferenceHolder {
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
  CLink& GetDefaultLink() { return records_.GetDefaultLink(); }
  CAssignment& GetDefaultAssignment() { return records_.GetDefaultAssignment(); }

  int GetTaskCount() const { return records_.GetTaskCount(); }
  // No range check (asserted in debug builds); TryGetTask checks.
  CTask* GetTask(int index) { return records_.GetTask(index); }
  const CTask* GetTask(int index) const { return records_.GetTask(index); }
  CTask* TryGetTask(int index) { return records_.TryGetTask(index); }
  bool GetTaskCopy(int index, CTask& out) const { return records_.GetTaskCopy(index, out); }
  bool SetTask(int index, const CTask& task) { return records_.SetTask(index, task); }
  bool AppendTask(const CTask& task, bool notify) { return records_.AppendTask(task, notify); }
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
  bool AddCalendar(std::string_view name);
  bool DeleteCalendar(int calendar, std::string& message, bool allowDefaultTaskCalendar);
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

  // ICalendarReferenceHolder: only the default task refers to calendars
  // until the plan's tasks and resources live here.
  bool IsCalendarInUse(CalendarUser user, int calendar) const override;
  void OnCalendarDeleted(int calendar) override;

 private:
  // Makes the document the calendars' reference holder and date writer.
  void AttachCalendars();
  // Built-in values and the profile keys that only construction reads.
  void ReadConstructionDefaults();
  // The date steps of a new plan: periods per day, day start, axis origin,
  // plan dates of today.
  void SetUpNewPlanTimeAxis();
  void CreateNewPlanCalendars();
  void RaiseModifyEvents();

  ApplicationContext& context_;
  PlanDates dates_;
  PlanRecords records_;
  PlanCalendars calendars_;
  PlanNumberFormat numberFormat_;
  CTaskFields taskFields_;
  TaskSplitTable splits_;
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
