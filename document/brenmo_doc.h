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
#include <cstdint>
#include <experimental/propagate_const>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/colour_ref.h"
#include "core/edit_error.h"
#include "document/default_cost_resources.h"
#include "document/document_hooks.h"
#include "document/view_notification.h"
#include "model/dates/duration_text.h"
#include "model/links/link_list_text.h"
#include "model/links/plan_network_services.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/resource_record.h"
#include "scheduling/calendars/calendar_references.h"
#include "scheduling/task_split_table.h"

namespace quel {

class ApplicationContext;
class CAnyDate;
class CalendarRecord;
class OleDateTime;
class CArchive;
class CFilter;
class CResource;
class CRisk;
class CRiskCancel;
class CRiskFile;
class CTask;
class CTaskList;
class CTaskField;
class CTaskFields;
class CTaskList;
class CUndo;
class CXmlDocumentWrapper;
class CXmlNodeWrapper;
class DocumentMonitorFilters;
class DocumentRiskPlan;
class IPlanDocumentShell;
class IPlanFileEvents;
class IPlanForeignWriter;
class IPlanPageSetupsStore;
class IPlanViewsStore;
class IRecordRenumberingObserver;
class InputFingerprintCache;
class KeptRiskResults;
class IRiskPercentileHost;
class IRiskRunHost;
class ITaskFieldValues;
class ITaskFigureWeight;
class ITaskFieldWriterHost;
class ITaskListRows;
class ITaskTypeServices;
class ILevellingProgress;
class PlanCalendars;
class PlanCashFlow;
class PlanDates;
class PlanMonitors;
class PlanNetwork;
class PlanNumberFormat;
class PlanRecords;
class PlanResources;
class PlanRiskList;
class PlanSession;
class PlanTexts;
class PlanUndoHistory;
class ResourceLeveller;
class ResourceQuantities;
class RiskRandomGenerator;
class RiskSampleApplier;
class SortSpecLevellingPriority;
class SubResourceProfiles;
class SummaryHierarchy;
class TaskFieldReader;
class TaskSplitTable;
class TaskWorkingSubUnits;
class TimeAnalysis;
struct CalendarExceptionRecord;
struct DocumentCashFlow;
struct DocumentFileState;
struct DocumentParts;
struct PlanFileCompanion;
struct PlanInformation;
struct PlanLoadResult;
struct PlanSettings;
struct QuickTaskRiskRequest;
struct ResourceListEntry;
struct DefinitionMenus;
struct RiskInputCheckResult;
struct RiskPercentileTable;
struct RiskRunLists;
struct RiskRunState;
struct TaskFieldColumn;
struct TaskRiskAccumulator;
struct UndoMenuItem;

// The unit code that asks usage profiles for cost instead of units ('c').
inline constexpr int kUsageUnitCodeCost = 99;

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

  // ---- Plan files: open, save, close (document_files.cpp, document_save.cpp) ----
  // The application around the plan (file dialogs, recent files, windows,
  // beeps), the save and close events, and the writers of other file
  // formats. Not owned; null (the default) detaches: a headless plan.
  void SetDocumentShell(IPlanDocumentShell* shell);
  IPlanDocumentShell* GetDocumentShell() const;
  void SetPlanFileEvents(IPlanFileEvents* events);
  void SetForeignWriter(IPlanForeignWriter* writer);
  // The plan's file; empty for a plan never saved. Setting it also names
  // the plan's automation object and, when asked, adds it to the recent
  // files.
  const std::filesystem::path& GetPathName() const;
  void SetPathName(const std::filesystem::path& path, bool addToRecentFiles = true);
  // What the plan file keeps beside the components (password, plan texts,
  // carried values, the value archive of sections read).
  PlanFileCompanion& GetFileCompanion();
  // What the plan keeps only while it is open (plan_session.h).
  PlanSession& GetSession() { return *session_; }
  const PlanSession& GetSession() const { return *session_; }
  PlanTexts& GetPlanTexts();
  std::string GetPlanDataValue(std::string_view name, std::string_view section, std::string_view key,
                               std::string_view defaultValue);
  void SetPlanDataValue(std::string_view name, std::string_view section, std::string_view key,
                        std::string_view value);
  // How the last LoadPlan ended (why it was refused, the second password).
  const PlanLoadResult& GetLastLoadResult() const;
  // The plan holds the lock on its file that keeps other instances from
  // writing it.
  bool IsFileLocked() const;

  // Opens the file into this new, empty document: the "file in use" and
  // read-only questions (No refuses; Yes opens a copy, not locked), the
  // native loader, then the lock on the file. False, with the reason shown
  // (nothing for a missing file), when the plan was not opened; the
  // document is then to be discarded. The file is only ever read. A
  // document marked as a copy beforehand (SetOpenedAsCopy) opens the file
  // without asking and without the lock.
  bool OnOpenDocument(const std::filesystem::path& path);
  // Saves the plan to the path by its ending (ChoosePlanSaveFormat): the
  // native file replaces the old one only once complete, clears the
  // modified flag and relocks the file. Formats without a writer are
  // refused with a message, never reported as saved. Refused as well for a
  // read-only file (8274) and when a BeforeSave handler cancels.
  bool OnSaveDocument(const std::filesystem::path& path);
  // Storing writes the plan (StorePlan), loading reads it (LoadPlan).
  bool Serialize(CArchive& archive);
  // The native reader and writer on the document's own parts.
  bool LoadPlan(CArchive& archive);
  bool StorePlan(CArchive& archive);

  // Save (command 57603) and its twin for importers and automation: a
  // version-7 ".pln" path goes to Save As with ".plan" proposed (the old
  // file stays), a plan without a writable file goes to Save As. Refused
  // (6602) while the plan may not be saved.
  bool OnFileSave();
  bool SavePlan();
  // Save As (command 57604): the plan file dialog with the current path.
  bool OnFileSaveAs();
  bool SaveAsPrompt(const std::filesystem::path& proposed);
  // The framework's save: without a path through SaveAsPrompt (which saves),
  // with one straight to OnSaveDocument; `replace` makes the path the plan's.
  bool DoSave(const std::optional<std::filesystem::path>& path, bool replace);
  // May the plan close: the close events (a Cancel keeps it open), then the
  // save question for a modified plan (Yes saves, No discards, Cancel keeps
  // it open). A plan that may not be saved closes without asking.
  bool SaveModified();
  // Closing one of the plan's windows: only the last main window asks.
  bool CanCloseFrame();
  // The plan closes: the lock is released and, when it was the last plan,
  // the application resets its status bar; the resident modules stop.
  void OnCloseDocument();
  // The plan becomes a new untitled plan ("Untitled Plan %d") without file.
  void MakeUntitled();
  void OnSendMail();
  // Save and Save As are enabled: the plan may be saved and the edit bar
  // is not editing.
  bool IsSaveEnabled() const;

  // ---- Default cost resources (document_files.cpp) ----
  // Adds "_COST", "_LABOR", "_NONLABOR", "_MATERIALS" and "_EXPENSES"
  // (default_cost_resources.h) and rebuilds the resource calendars. A new
  // plan and a converted version-7 plan get them.
  void CreateDefaultCostResources();
  // The index of one of them, following inserted and deleted resources; -1
  // before they were made and once it was deleted.
  int GetDefaultCostResource(DefaultCostResource which) const;
  // Takes the indexes of the five as a plan read from a file has them.
  void SetDefaultCostResources(const DefaultCostResourceIndexes& indexes);
  // Derives the resources' effective calendars and rolls up their costs
  // (resource_calendars.h), then refreshes what depends on them.
  void RebuildResourceCalendars();
  // Leaves that to the next time analysis, levelling, save or the end of
  // the risk run (calendar changes in every risk iteration).
  void MarkResourceCalendarsStale();
  void RefreshStaleResourceCalendars();

  // ---- Undo and redo (document_undo.cpp) ----
  PlanUndoHistory& GetUndoHistory() { return *undo_; }
  const PlanUndoHistory& GetUndoHistory() const { return *undo_; }
  // Takes the record; the view is not used. True.
  bool AddUndo(std::unique_ptr<CUndo> record, IDocumentView* view = nullptr);
  bool ClearUndoList();
  // Undo (57643) and Redo (57644): a beep with nothing to do, the
  // risk-analysis message while one runs; then the record replays and the
  // plan is refreshed as after an edit.
  void OnUndo();
  void OnRedo();
  UndoMenuItem OnUpdateUndo() const;
  UndoMenuItem OnUpdateRedo() const;
  // The keys (33171, 33172): nothing while a module command runs.
  void OnUndoKey();
  void OnRedoKey();

  // ---- Working time of tasks (TaskWorkingTime, document_working_time.cpp) ----
  // See scheduling/calendars/task_working_time.h. Whoever changes calendar bits other
  // than through the document's calendar members calls CalendarsChanged.
  void CalendarsChanged();
  bool IsTaskNonWorkingSubUnit(const CTask& task, int date) const;
  bool IsTaskNonWorkingSubUnit(int task, int date) const;
  bool IsResourceNonWorkingSubUnit(int resource, int date) const;
  int CountTaskWorkingSubUnits(const CTask& task, int a, int b, bool skipSplits) const;
  int AddWorkingSubUnits(const CTask& task, int date, int n) const;
  int AddCalendarWorkingSubUnits(int calendar, int date, int n) const;
  int GetTaskWorkingDuration(const CTask& task, int first, int second, int mode) const;
  int GetCalendarWorkingDuration(int calendar, int first, int second, int mode) const;
  // The same as GetCalendarWorkingDuration (the scheduler's name for it).
  int GetWorkingDurationOnTimeline(int calendar, int first, int second, int mode) const;
  int GetElapsedDuration(int first, int second, int mode) const;
  static int GetTaskStart(const CTask& task);
  static int GetTaskFinish(const CTask& task);

  // ---- Modified flag and change notification ------------------------------
  bool IsModified() const { return modified_; }
  // Stores the flag and counts a change.
  void SetModifiedFlag(bool modified = true) {
    modified_ = modified;
    ++changeCount_;
  }
  // Rises with every notice that plan data may have changed: the modified
  // flag stored, the views told to update, calendars changed, a time
  // analysis run, the risk-running state switched. What is kept against
  // the plan's data (the input fingerprint) holds only while it stands.
  std::uint64_t GetChangeCount() const { return changeCount_; }
  void CountChange() { ++changeCount_; }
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

  // ---- Definition menus (definitions/document_definition_menus.cpp) ----
  // The menus of saved filters, sorts and templated quick risks with their
  // command ids and files; empty until the first rebuild. The plan is
  // rebuilt when it is created or opened, and a menu whenever its library
  // changed.
  const DefinitionMenus& GetDefinitionMenus() const;
  void RebuildDefinitionMenus();
  void RebuildFilterMenu();
  void RebuildSortMenu();
  void RebuildQuickRiskMenu();

  // ---- Views and outside hooks --------------------------------------------
  // Views are not owned; a view removes itself before it is destroyed.
  // Adding a view twice keeps one entry.
  void AddView(IDocumentView* view);
  void RemoveView(IDocumentView* view);
  bool HasView(const IDocumentView* view) const;
  // Each added view gets a number no other view of the plan ever had, so
  // that undo records can name a view that may close (0: not a view).
  int GetViewNumber(const IDocumentView* view) const;
  // Null when no open view has the number.
  IDocumentView* FindViewByNumber(int number) const;
  const std::vector<IDocumentView*>& GetViews() const { return views_; }
  // The plan's windows as its files keep them, installed by the view layer;
  // owned. Null: the plan file's view list is kept as bytes.
  void SetPlanViews(std::unique_ptr<IPlanViewsStore> views);
  IPlanViewsStore* GetPlanViews() const { return planViews_.get(); }
  // The page setups of the plan's graph windows; every plan has its own.
  // Owned. Null: the plan file's page-setup list is written empty.
  void SetPlanPageSetups(std::unique_ptr<IPlanPageSetupsStore> pageSetups);
  IPlanPageSetupsStore* GetPlanPageSetups() const { return planPageSetups_.get(); }
  // Not owned; null detaches.
  void SetFrameHost(IDocumentFrameHost* host) { frameHost_ = host; }
  void SetPlanEventSink(IPlanEventSink* sink) { eventSink_ = sink; }
  // Owned; replacing it destroys the old one.
  void SetAutomationLink(std::unique_ptr<IPlanAutomationLink> link);
  IPlanAutomationLink* GetAutomationLink() const { return automationLink_.get(); }
  const std::string& GetTitle() const { return title_; }
  void SetTitle(std::string title);

  // ---- State flags ---------------------------------------------------------
  // A risk analysis is in progress. With showMessage set, a set flag is also
  // reported to the user ("not available during a risk analysis").
  bool IsRiskRunning(bool showMessage = false) const;
  void SetRiskRunning(bool running) {
    riskRunning_ = running;
    ++changeCount_;
    if (!running) RefreshStaleResourceCalendars();
  }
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
  // The next save writes a copy (an export): the plan keeps the lock on its
  // own file.
  void SetSaveCopyOnce(bool copy) { saveCopyOnce_ = copy; }
  // Index of the merged sub-plan being written back by De-merge; -1 none.
  int GetDemergeTarget() const { return demergeTarget_; }
  void SetDemergeTarget(int target) { demergeTarget_ = target; }
  // The Project Server project the plan was opened from; -1 none.
  int GetProjectServerId() const { return projectServerId_; }

  // ---- Components ------------------------------------------------------------
  PlanDates& GetDates();
  const PlanDates& GetDates() const;
  PlanNumberFormat& GetNumberFormat();
  const PlanNumberFormat& GetNumberFormat() const;
  CTaskFields& GetTaskFields();
  const CTaskFields& GetTaskFields() const;
  PlanCalendars& GetCalendars();
  const PlanCalendars& GetCalendars() const;
  TaskSplitTable& GetSplitTable();
  const TaskSplitTable& GetSplitTable() const;
  PlanSettings& Settings();
  const PlanSettings& Settings() const;
  PlanInformation& PlanInfo();
  const PlanInformation& PlanInfo() const;
  // Colours of the 256 link categories.
  std::vector<ColourRef>& LinkColours();
  const std::vector<ColourRef>& LinkColours() const;
  RiskPercentileTable& RiskPercentiles();
  const RiskPercentileTable& RiskPercentiles() const;
  // Plan user date n (0 .. kPlanUserDateCount-1).
  CAnyDate& PlanUserDate(int n);

  // ---- Plan records (PlanRecords) ----------------------------------------------
  // The task, link, resource and assignment tables, the default records and
  // the task ID index. Holders of record indexes register with
  // the record store's AddRecordObserver to follow inserts and removals.
  PlanRecords& GetRecords();
  const PlanRecords& GetRecords() const;

  int GetTaskCount() const override;
  // No range check (asserted in debug builds); the store's TryGetTask checks.
  CTask* GetTask(int index);
  const CTask* GetTask(int index) const;
  bool GetTaskCopy(int index, CTask& out) const;
  bool SetTask(int index, const CTask& task);
  // Appends a copy as it is; sets the structure-changed flag (see the
  // network section below).
  bool AppendTask(const CTask& task, bool notify);
  // The same, the record completed in its slot (PlanRecords::AppendFilledTask).
  bool AppendFilledTask(const CTask& from, const std::function<void(CTask&)>& fill, bool notify);
  CTask* FindTaskById(std::string_view id);
  int GetTaskIndexById(std::string_view id) const;
  bool FindTaskIndexById(std::string_view id, int& index) const;
  bool LookupTaskIndex(std::string_view id, int& index, bool bypass = false);
  bool GetTaskCopyById(std::string_view id, CTask& out) const;
  bool FindTaskByReference(std::string_view text, int& index) const;
  std::string GetTaskReferenceText(std::string_view id) const;

  CLink* GetLink(int index);
  const CLink* GetLink(int index) const;
  bool GetLinkCopy(int index, CLink& out) const;
  bool AppendLinkRecord(const LinkRecordWords& words);
  bool AppendLinkRecord(const CLink& link);
  static bool IsLinkDriving(const CLink& link);

  CResource* GetResource(int index);
  const CResource* GetResource(int index) const;
  bool GetResourceCopy(int index, CResource& out) const;
  bool SetResource(int index, const CResource& resource);
  int GetResourceIndex(const CResource* resource) const;
  bool AppendResource(const CResource& resource);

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
  PlanResources& GetPlanResources();
  const PlanResources& GetPlanResources() const;
  bool AddResource(std::string_view id, std::string_view description, int defaultLoading, double costPerUnit,
                   int calendar, bool isSystemType, bool isSystemAssignable, bool isSystemResource);
  int DeleteResource(int index, bool ask, bool askWithYesToAll, bool quiet);
  int FindResourceById(std::string_view id) const;
  bool FindResourceIndexById(std::string_view id, int& index) const;
  bool FindResourceByIdOrLabel(std::string_view text, int& index) const;
  bool GetResourceOrDefaults(std::string_view id, CResource& resource) const;
  static bool IsValidResourceId(std::string_view text);
  bool HasLeveledResources() const;
  void BuildResourceSortOrder();
  std::string FormatResourceAmount(double amount, int resource) const;

  bool InsertAssignment(int task, const AssignmentRecordWords& words, int group);
  bool InsertAssignment(int task, const CAssignment& assignment, int group);
  bool AddOrAccumulateAssignment(int task, const CAssignment& assignment, int group);
  bool RemoveAssignment(int task, int resource, int group);
  CAssignment* FindTaskAssignment(int task, int resource);
  CAssignment* FindTaskAssignment(const CTask& task, int resource);
  CAssignment* FindTaskAssignmentById(const CTask& task, std::string_view resourceId);
  void NewAssignmentFromDefaults(CAssignment& assignment, int resource) const;

  static void AddResourceSupplyPoint(CResource& resource, double supply, int date, int reserved = 0);
  static bool RemoveResourceSupplyPoint(CResource& resource, int position);
  static void SortResourceSupplies(CResource& resource);
  static double GetResourceSupply(const CResource& resource, int date);
  static double GetResourceMaxSupplyFrom(const CResource& resource, int date);

  bool AddSubResource(int resource, int subResource, double amount, int code);
  bool AddSubResourceEntry(int resource, const SubResourceEntryWords& words);
  bool CanAddSubResource(int parent, int subResource) const;
  bool AddSubResourceChecked(int parent, int subResource, double amount, int code, int reserved = 0);

  CAssignment* GetAssignment(int index);
  const CAssignment* GetAssignment(int index) const;
  bool GetAssignmentCopy(int index, CAssignment& out) const;
  bool AppendAssignment(const AssignmentRecordWords& words);
  bool AppendAssignment(const CAssignment& assignment);

  // ---- Dates (PlanDates) ------------------------------------------------------
  std::string FormatDate(int date, bool finish) const override;
  int GetTimeAxisLength() const override;
  int GetDateFormat() const override;
  // False, with `date` unchanged, when the text is not a date on the axis
  // (an empty text gives 0).
  bool ParseDate(std::string_view text, int& date, bool finish = false) const;
  int GetSubUnitsPerDay() const;

  // ---- Numbers (PlanNumberFormat) ---------------------------------------------
  std::string FormatNumber(double value, int style, int decimals) const;
  std::string FormatCost(double value) const;
  std::string FormatDecimalTrimmed(double value) const;
  double ParseNumber(std::string_view text, bool mapSeparators) const;
  double TextToDouble(std::string_view text) const;
  static std::string DoubleToText(double value);
  bool CheckNumberSeparators();

  // ---- Calendars (PlanCalendars) ----------------------------------------------
  int FindCalendar(std::string_view name) const;
  // Adding, renaming and deleting calendars keep the code list of the task
  // calendar field (5) in step.
  bool AddCalendar(std::string_view name);
  // With the work week of `workWeek` laid at once (PlanCalendars::AddCalendar).
  bool AddCalendar(std::string_view name, const CalendarRecord& workWeek);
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
  // Remembers as the default calendars the plan's calendars of those names
  // (-1 for a name it has not), as a plan read from a file or a template
  // holds them.
  void RememberDefaultCalendars();
  // Hands the calendars the plan's current periods per day, axis start,
  // working day, hours per day and days per week. Run after changing any of
  // them.
  void UpdateCalendarAxis();
  // Edits of a calendar's work week, periods and exceptions (PlanCalendars);
  // the working-time answers follow them.
  bool SetWorkWeekDay(int calendar, int weekday, bool working, bool alsoPeriods);
  bool SetWorkWeekPeriod(int calendar, int weekday, int period, bool working);
  bool SetCalendarPeriods(int calendar, int first, int last, bool working);
  bool ResetPeriodToWorkWeek(int calendar, int date);
  bool CopyCalendar(int destination, int source);
  bool ApplyCalendarException(int calendar, const CalendarExceptionRecord& record, bool recordOccurrences);
  bool RestoreExceptionRange(int calendar, const CalendarExceptionRecord& record);
  bool DeleteCalendarException(int calendar, int position);
  bool DeleteCalendarExceptionByKey(int calendar, std::string_view key);
  void ClearCalendarExceptions(int calendar);
  // Work-time flags of another planning unit made into this plan's periods
  // per day (ConvertWorkTimeFlags in scheduling/calendars/exception_work_time.h).
  std::vector<int> ConvertWorkTimeFlags(const std::vector<int>& flags) const;

  // ---- Calendar XML form (calendar_xml.cpp) ----------------------------------
  // Appends the `Calendar` element of the calendar to the parent.
  void WriteCalendarXml(CXmlDocumentWrapper& document, CXmlNodeWrapper& parent, int calendar);
  void WriteCalendarDayXml(CXmlDocumentWrapper& document, CXmlNodeWrapper& day, int calendar, int weekday);
  void WriteCalendarExceptionsXml(CXmlDocumentWrapper& document, CXmlNodeWrapper& exceptions, int calendar);
  // Adds the calendar of a `Calendar` element as a new calendar (a name in
  // use gets a GUID appended, message 2850). False, with message 2849
  // appended, when the plan refuses the new calendar. Messages end in "\r\n".
  bool ReadCalendarXml(const CXmlNodeWrapper& node, std::string& messages);
  void ReadCalendarDayXml(const CXmlNodeWrapper& day, int calendar, int weekday);
  void ReadCalendarExceptionsXml(const CXmlNodeWrapper& data, int calendar, std::string& messages);
  // Reads the element as a new calendar and gives it the new name.
  bool ImportCalendarXmlRenamed(const CXmlNodeWrapper& node, std::string_view newName, std::string& messages);
  // Reads the element over the calendar of the same name; a failed read
  // leaves that calendar as it was.
  bool ImportCalendarXmlReplacing(const CXmlNodeWrapper& node, std::string& messages);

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
  int InsertTaskSplit(int task, int pause, int resume);
  // 1 when removed, 0 when the task has no such split.
  int DeleteTaskSplit(int task, int i);
  int GetSplitStart(int task, int i) const;
  int GetSplitFinish(int task, int i) const;
  void SetSplitStart(int task, int i, int date);
  void SetSplitFinish(int task, int i, int date);
  void RemoveSplitsAfterDate(int task, int date);
  int CountSplitsAfter(int task, int date) const;

  // ---- Duration text (DurationText on the plan's current settings) ----------------
  // The duration text of the plan as its settings stand now.
  DurationText GetDurationText() const;
  int SubUnitsPerHour() const;
  int SubUnitsPerDay() const;
  int SubUnitsPerWeek() const;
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
  static StringArray SplitDurationText(std::string_view text);

  // ---- The network: tasks and links (PlanNetwork) ---------------------------------
  // Task indexes held elsewhere follow inserts and deletions through the
  // record observers (AddRecordObserver); so do the automation task
  // collection's objects.
  PlanNetwork& GetNetwork();
  const PlanNetwork& GetNetwork() const;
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
  // automation task objects) follow through the record observers in every
  // case. Then, unless noViewUpdate, the views' task lists hear the
  // deletion (kTaskChangeDeleted, or kTaskChangeDeletedInRebuild with
  // deleteHint) naming the sender. `notify` is for the automation task
  // collection, whose objects already follow through the observers.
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
  bool RemoveLink(int from, int to, int lag, int kind);
  bool AddParentChildLinks(int parent, int child);
  // kNoLogicLoop, kLogicLoopFound, or (repair) kLogicLoopRemoved.
  int CheckLogicLoops(bool repair);
  bool AddImportedLinkHalf(int task, int otherTask, int lag, int kind, bool successorSide, double lagPercent);
  bool FinishImportedLinks(bool placeHierarchy);
  // Recomputes LinkEnds of one task, or of all tasks for -1, under the
  // plan's retained-logic and stretch settings.
  void UpdateTaskLinkEnds(int index);
  // Leaves every task's link ends to be recomputed once before the next
  // time analysis or save (batch edits under a suspended analysis).
  void MarkLinkEndsStale();
  void RefreshStaleLinkEnds();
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
  // The quick link-lag dialog's step on one task: the same as
  // SetLinkLagPercentages (risk/quick/link_lag_quick_risk.cpp).
  bool ApplyQuickLinkLag(int task, int mode, double percent);
  // 0 mixed, 1 all links at the finish, 2 all at the start, 3 no logic links.
  int GetTaskLinkEnds(const CTask& task) const;

  // ---- Time analysis (TimeAnalysis on the plan's records, calendars, splits) ----------
  // Every run first hands the analysis the plan's scheduling options and
  // data date (SyncTimeAnalysisSettings).
  TimeAnalysis& GetTimeAnalysis();
  const TimeAnalysis& GetTimeAnalysis() const;
  // Copies the plan's scheduling options, data date and risk-run flag into
  // the analysis settings.
  void SyncTimeAnalysisSettings();
  // See TimeAnalysis::RunTimeAnalysis: 1 when a walk left the time axis.
  int RunTimeAnalysis(int showWarnings, int notifyViews);
  void RunRiskIterationTimeAnalysis(int iterationIndex);
  // Marks the analysis pending and runs it unless suspended or switched off.
  int OnPlanDataChanged(int showWarnings, bool suspendTimeAnalysis);
  // "Analyse" is enabled: an analysis is pending and none runs by itself.
  bool IsAnalyseEnabled(bool suspendTimeAnalysis) const;

  // ---- Risk list (PlanRiskList; document_risks.cpp, document_quick_risks.cpp) ----
  // Plan elements hold a risk's position in the list (-1 none); the list
  // keeps those positions consistent. Risks are made for GetRiskPlan().
  PlanRiskList& GetRiskList();
  const PlanRiskList& GetRiskList() const;
  DocumentRiskPlan& GetRiskPlan();
  // Null for a position outside the list.
  CRisk* GetRisk(int index);
  const CRisk* GetRisk(int index) const;
  // The first risk whose key equals the text exactly; null when none.
  CRisk* FindRisk(std::string_view key);
  // Appends a risk (made for this plan) and returns its position.
  int AddRisk(std::unique_ptr<CRisk> risk);
  // 1 deleted with every held position renumbered; 0 for a position outside
  // the list.
  int DeleteRisk(int index);
  // Tasks were reordered: the task indexes in link, branch and existence
  // entries follow the table old index -> new index. Deletions and inserts
  // reach the list by themselves (record renumbering). Returns 1.
  int RenumberRiskTaskEntries(std::span<const int> table);
  // Before risk texts are built and after tasks moved: the owners re-bound.
  void UpdateRiskCache(bool flag = false);
  // Every risk's owner caches from the slots; risks no element refers to are
  // deleted (so positions read earlier must be read again).
  void RebindRiskOwners();
  // Numbers the risks and stores each "same as" depth and the greatest.
  void UpdateSameAsDepths();
  int ComputeSameAsDepths();
  bool IsInSameAsChain(int start, int sought) const;
  // Clears `enable` while a risk analysis runs; returns the running flag.
  bool DisableIfRiskRunning(bool& enable) const;
  // Non-zero when the warning (6563 to 6566) is on; 1 for any other code.
  int IsRiskWarningOn(int code) const;
  void SetRiskWarning(int code, bool on);
  // Files of builds before 8.5.0040: pending correlations become pairs.
  void ApplyPendingCorrelations();
  // After a paste or an undo: copied risks find their correlation partners
  // by key and their "same as" relations by description again.
  void RelinkCopiedRisks();

  // ---- Risk run preparation, sensitivity scope, input checks (document_risk_run.cpp) ----
  // The generator of the plan's risk runs; every run seeds it.
  RiskRandomGenerator& GetRiskRandom();
  // Before the first iteration: every risk prepares its sampling, the run
  // lists are built (run_preparation.h), "Initializing correlation..." shows
  // on the progress window (null: none) and the correlated inputs get their
  // numbers, asking through the context's prompt. 1 when the run may
  // proceed, 0 when the correlation set-up stopped it. Coefficients that the
  // planner chose to adjust permanently mark the plan modified.
  int PrepareRiskRun(CRiskCancel* progress);
  const RiskRunLists& GetRiskRunLists() const;
  // The run driver releases the lists at the end of every run: all of
  // them, so that none keeps pointing at risks deleted after the run.
  void ReleaseRiskRunLists();
  // Which tasks take part in the sensitivity figures (run_preparation_scope.h):
  // by the plan's scopes and reference tasks (an unknown reference resets
  // its scope to all tasks), or every task for both measures.
  void MarkSensitivityTasks();
  void MarkAllSensitivityTasks();
  // Mark 1 duration, 2 cost; clearFirst clears that mark of every task.
  void MarkLogicalPredecessors(int task, int mark, bool clearFirst);
  void MarkLogicalSuccessors(int task, int mark, bool clearFirst);
  void MarkChildTasks(int task, int mark, bool clearFirst);
  // The task (null for a bad index, nothing set); another mark number sets nothing.
  CTask* SetSensitivityMark(int task, int mark, int value);
  // 0 for a bad index or another mark number.
  int GetSensitivityMark(int task, int mark) const;
  // After a run: every task's Schedule Sensitivity Index from the results.
  // 1 done, 0 (no task touched) when the results hold no whole-plan
  // duration data.
  int ComputeScheduleSensitivity(CRiskFile& results);
  // The checks before a run (prerun_checks.h) under the plan's warning
  // mask. When no input is switched on the planner is told that the plan
  // has no uncertainty (6929). The caller shows ListToShow() in the risk
  // errors window, and when CanRun() is false restores the plan and stops.
  RiskInputCheckResult CheckRiskInputs();

  // ---- The Monte Carlo run driver (document_risk_analysis.cpp) ----
  // The application's side of risk runs (risk_run_host.h); not owned. Null
  // (the default) gives the document's own host: headless, with the
  // document's outputs.
  void SetRiskRunHost(IRiskRunHost* host) { riskRunHost_ = host; }
  IRiskRunHost* GetRiskRunHost() const;
  RiskRunState& GetRiskRunState();
  const RiskRunState& GetRiskRunState() const;
  // Runs the risk analysis of the plan (or, with testRun, the one-iteration
  // test run) over *iterations iterations. True when the analysis ran to
  // its end (all iterations or convergence); false when it did not start,
  // was cancelled or was a test run. Sets the risk-running flag and leaves
  // it set: the caller clears it. The plan is restored afterwards; the
  // results file holds the iterations done.
  bool RunRiskAnalysis(const int* iterations, bool stepThrough, bool testRun);
  // The plan's results file: the plan path with the extension "rsk"; empty
  // for a plan never saved.
  std::filesystem::path GetRiskFilePath() const;
  // Opens the results file: true when it is current; its status text goes
  // to statusText either way.
  bool CheckRiskResults(std::string& statusText);
  // A reader of the results file kept while the file and the plan stay as
  // they were (kept_risk_results.h), for readers of one value at a time.
  KeptRiskResults& GetKeptRiskResults();
  // Writes every iteration's values of the items as comma-separated text
  // (UTF-8, lines ending in "\n"): five columns per task (an index at or
  // above the task count is the whole plan), one per resource and one per
  // cash-flow item (1 IRR, 0 NPV). 1 when written; 0 when the results are
  // missing, old or stale and not wanted, or when the file cannot be
  // written (then `error` is "Could not create " and the path). An existing
  // file is replaced only by a complete one.
  int ExportRiskIterationData(std::string& error, const std::filesystem::path& path, std::span<const int> tasks,
                              std::span<const int> resources, std::span<const int> cashFlows);

  // ---- Probabilistic cash flow (document_cash_flow.cpp) ----
  // The plan's cash-flow services, made on first use.
  PlanCashFlow& GetCashFlow();
  // Everything in the plan that a risk analysis depends on, as one number:
  // the results and cash-flow files keep it to tell whether they are
  // current.
  double ComputeInputFingerprint();
  // The same number, kept while the plan does not change (see
  // input_fingerprint_cache.h); computed afresh while a risk analysis runs.
  double CurrentInputFingerprint();
  // Stores the default cash-flow analysis settings ("Entire Plan" on the
  // cost resource) unless the plan has readable ones; true when stored.
  bool BuildDefaultCashFlowSettings();
  // The collection of a risk run: started with the analysis settings text
  // (false, nothing collected, when no combination of them can be
  // collected), one call per iteration, then the data file beside the
  // results file is written (a failure is shown to the planner).
  bool BeginCashFlowCollection(const std::string& settings, const std::filesystem::path& resultsFile);
  void CollectCashFlowIteration(int iteration);
  void FinishCashFlowCollection();
  // The net present value and rate of return of the plan as now scheduled;
  // the IRR calculation's code, 0 when it succeeded.
  int ComputeRiskCashFlow(double& npv, double& irr);
  // The task risk outputs from the run's sums over `iterations` iterations.
  void ComputeTaskRiskStatistics(std::span<const TaskRiskAccumulator> accumulators, int iterations);
  // The test run's single iteration, inside RunRiskAnalysis (document_risk_test_run.cpp).
  void RunRiskTestIteration(CRiskCancel& progress, RiskSampleApplier& applier);
  // Makes sure the sensitivity figures exist (document_risk_sensitivity.cpp):
  // computed from a current results file, or a stale one unless
  // askWhenStale; otherwise the planner is asked to run the analysis again
  // (which Yes does) and false is returned. Mode 0 uses the plan's
  // sensitivity scope, mode 1 the risk events of a plan built from the
  // risk register, others every task. False as well when stopped.
  bool EnsureSensitivityCalculated(bool askWhenStale, int mode);

  // Quick risks and the empty structural risks. Results: 1 done, 0 refused.
  // The duration quick risk of a Normal task from the profile's percentages
  // (1 also when the task has one already).
  int AddQuickTaskRisk(int task);
  // Importers: an explicit triple in whole periods (see document_quick_risks.cpp).
  void SetTaskDurationRisk(int minimum, int mostLikely, int maximum, int task, bool force);
  int ApplyQuickTaskRisk(const QuickTaskRiskRequest& request);
  // `assignment` is the record's index in the assignment table.
  int AddQuickAssignmentRisk(std::string_view taskId, int assignment);
  int ApplyQuickAssignmentRisk(std::string_view taskId, int assignment, int type, double minimumFactor,
                               double mostLikelyFactor, double maximumFactor);
  // `entry` is the position among the resource's sub-resource entries.
  int AddQuickResourceRisk(int resource, int entry);
  // The task's links, branch or existence risk, made when it has none; null
  // for a bad task index.
  CRisk* AddLinkRisk(int task);
  CRisk* AddBranchRisk(int task);
  CRisk* AddExistenceRisk(int task);
  // The calendar's risk; with `create`, made with twelve monthly ranges from
  // the data date's month when there is none. Null otherwise.
  CRisk* GetCalendarRisk(int calendar, bool create);
  // A duration text in periods with the plan's hours per day and days per
  // week (elapsed: 24 and 7); 0 for a text the parser refuses.
  int ParseDurationText(std::string_view text, bool elapsed) const;

  // ---- Risk percentiles and statistics into fields (document_risk_percentiles.cpp) ----
  // Result types are those of the results file (0 resource, 1 duration, 2
  // start, 3 finish, 4 float, 5 cost, 6 IRR, 7 NPV); statistic ids those of
  // CRiskFile::Statistic; percentiles run from 0 to 100.
  // The application's side of these services; not owned, null detaches.
  void SetRiskPercentileHost(IRiskPercentileHost* host) { riskPercentileHost_ = host; }
  IRiskPercentileHost* GetRiskPercentileHost() const { return riskPercentileHost_; }
  // The percentile entries as the compact list of the plan file, and back
  // (replacing the entries).
  std::string FormatPercentileList() const;
  void ParsePercentileList(std::string_view text);
  // Each entry's task user field, then the host's highlighters, columns and
  // bars. 1, or 0 when that failed.
  int EnsurePercentileFields();
  // Writes every task's value of every entry from the results file into the
  // entry's task field, then runs the time analysis. 0, with a message, when
  // the results are not current; 1 otherwise (also when stopped).
  int CalculateRiskPercentiles();
  // Automation: every task's percentile or statistic of the type into the
  // field. 1.
  int SetTaskPercentiles(int type, int fieldId, double percentile, bool showProgress);
  int SetTaskStatistics(int type, int fieldId, int statistic, bool showProgress);
  // One task's value; 0 when the task has no data. 1.
  int GetTaskPercentile(int type, double percentile, std::string_view taskId, double& value);
  int GetTaskStatistic(int type, int statistic, std::string_view taskId, double& value);
  // The same read from the given reader of the plan's results.
  static int GetTaskPercentile(CRiskFile& file, int type, double percentile, std::string_view taskId, double& value);
  static int GetTaskStatistic(CRiskFile& file, int type, int statistic, std::string_view taskId, double& value);
  // The entire plan's (or for type 0 the named resource's) value and its
  // text. 1, or 0 with the error text.
  int GetPlanPercentile(std::string& error, double& value, std::string& valueText, int type, double percentile,
                        std::string_view resource);
  int GetPlanStatistic(std::string& error, double& value, std::string& valueText, int type, int statistic,
                       std::string_view resource);
  // The same value into plan user value `index` of the field kind (0 text,
  // 1 integer, 2 number, 3 start date, 4 finish date). 1, or 0 with the
  // error text when the read failed or there is no such user value.
  int SetPlanPercentile(std::string& error, int type, int fieldKind, int index, double percentile,
                        std::string_view resource);
  int SetPlanStatistic(std::string& error, int type, int fieldKind, int index, int statistic,
                       std::string_view resource);

  // ---- Adding, nudging and splitting tasks (task_add.cpp, task_nudge.cpp, task_split.cpp) ----
  // A new task from the default task for a row of the sender's task list
  // (none: no reference task), AppendNewTask with `append` as its notify
  // flag. Interactively it joins the tree beside the first task at or above
  // the row that is neither a monitor nor a hammock (at the end of the list
  // there is none): that task's level and parent. The views' lists hear of
  // it (code 0 at the row), the plan is reported changed, and unless noHint
  // every view gets hint 0. The new index; -1 during a risk analysis or when
  // the table is full.
  int InsertNewTask(IDocumentView* sender, int row, bool noHint, const ITaskListRows* taskList, bool interactive,
                    bool append);
  // Makes `task` a copy of the default task (as a new task starts) with the
  // ID, or with a new ID when the ID is empty, holds one of "[](){}," or is
  // a task's already. Nothing is added to the plan.
  CTask& NewTaskFromDefault(CTask& task, std::string_view id);
  // Appends a task from the default task with exactly that ID (after asking
  // when the "PromptNewTask" option is on) and tells the views' lists (code
  // 6). False, index -1, for an empty ID, an ID a task has already, the
  // answer No or a full table.
  bool AddTaskById(std::string_view id, int& index);
  // Every view with a task list hears OnTaskChange(sender, task, row,
  // code) (task_add_view_lists.h). Returns 0.
  int UpdateViewTaskLists(IDocumentView* sender, int task, int row, int code);
  // Hint 4 to every view while the view-hint switch is on (clearing the
  // pending refresh); nothing otherwise.
  void SendViewHint4();
  // The view-hint switch (on at start): a command that writes many fields
  // turns it off meanwhile and sends hint 4 once afterwards.
  void SetViewHint4On(bool on) { viewHint4On_ = on; }
  bool IsViewHint4On() const { return viewHint4On_; }
  // Set by the automation layer instead of refreshing while its view
  // refreshing is off; SendViewHint4 clears it.
  void SetViewRefreshPending(bool pending) { viewRefreshPending_ = pending; }
  bool IsViewRefreshPending() const { return viewRefreshPending_; }
  // The plan's automatic view refresh, on when the plan is made: while a
  // script keeps it off, its changes leave the views as they were and mark
  // a refresh pending.
  void SetAutoRefresh(bool on) { autoRefresh_ = on; }
  bool GetAutoRefresh() const { return autoRefresh_; }
  // Mode 0 moves the task's start (a finish milestone's or a Normal task's
  // without remaining duration: its finish) by `amount` sub-units to a
  // working sub-unit and keeps it as the nudge date (cleared when not after
  // the early start); a summary moves the children that start with it.
  // Mode 1 changes the remaining duration by `amount`, not below 0.
  // Nothing for monitors and hammocks, during a risk analysis, and in mode 1
  // for summaries, milestones and finished tasks. With update the change is
  // reported and the views refreshed.
  void NudgeTask(int task, int mode, int amount, bool update);
  // Splits the task shown at the row into two new tasks, "<new ID>_1" and
  // "<new ID>_2", which become its children, take its remaining duration,
  // its predecessors (the first) and successors (the second) and its
  // assignments (task_split_shares.h), linked first to second (FS). False,
  // with nothing changed, during a risk analysis, for a summary, monitor or
  // hammock, a bad index or a full table. No undo record is made yet: the
  // undo flag is kept for the editing subsystem's split record.
  bool SplitTask(IDocumentView* sender, int task, int row, bool undo);

  // ---- User-field values (user_field_values.cpp) -----------------------------------
  // Stores the task's value of the field, checked and brought to its stored
  // form by the field's type: dates as date numbers, durations (on the
  // task's calendar in durationUnit, 0 the plan's unit) as sub-units,
  // Integer truncated, Number and Cost as "%f", Code (with codeCheck) the
  // code a typed code or, in a column showing descriptions, a typed code
  // text names (user_field_values.h); other texts as they are. An empty
  // text, and a code text that names no code, remove the value. 0 stored or
  // removed (also for an id outside the field list), 1 refused: a date or
  // duration that does not read, the value unchanged.
  int SetTaskUserFieldValue(CTask& task, int fieldId, std::string_view text, bool codeCheck, int durationUnit,
                            bool showMessages, const TaskFieldColumn* column);
  // The form SetTaskUserFieldValue stores the text in, without storing it:
  // 0 with `stored` set (empty: the value would be removed), 1 refused.
  int StoredTaskUserFieldValue(const CTask& task, const CTaskField& field, std::string_view text, bool codeCheck,
                               int durationUnit, bool showMessages, const TaskFieldColumn* column, std::string& stored);
  // User fields by name (ignoring case). Readers: the field's text in plan
  // mode, its date number (0 unless a date field holds a value); empty and
  // 0 for a name no user field has.
  std::string GetTaskUserFieldTextByName(const CTask& task, std::string_view name) const;
  int GetTaskUserDateByName(const CTask& task, std::string_view name) const;
  // Setters: the user field of that name, made with the type when the plan
  // has none (an existing field keeps its type; an empty name is refused).
  // The text goes through SetTaskUserFieldValue (its result is returned);
  // the integer is stored as its decimal text whatever the field's type.
  int SetTaskUserFieldTextByName(CTask& task, std::string_view name, int type, std::string_view text,
                                 bool codeCheck);
  void SetTaskUserFieldIntByName(CTask& task, std::string_view name, int type, int value);
  int SetTaskUserFieldText(CTask& task, int fieldId, std::string_view text, bool codeCheck);
  void SetTaskUserFieldInt(CTask& task, int fieldId, int value);

  // ---- Task fields ------------------------------------------------------------------
  // Rebuilds the built-in field table (user fields are dropped) with field
  // 5 listing the plan's calendars; the constructor runs it.
  void InitTaskFieldTable();

  // ---- Writing task fields as text (task_field_writer*.cpp) ----------------------
  // Writes field `fieldId` of the task at `index` (task may be given; it is
  // looked up otherwise) from the text, checked against the field and the
  // task's state, then runs the after-change step (task_field_writer.h).
  // 0 applied or unchanged, 1 refused, 3 a duplicate ID, 2 x the time
  // analysis' result when it ran; field -1 runs only the after-change step.
  int SetTaskField(int index, int fieldId, CTask* task, std::string value, bool showMessages = true,
                   int strict = 0, const TaskFieldColumn* column = nullptr, bool skipRiskCheck = false);
  // The original or remaining duration of the task at `index` as a program
  // change, from the sub-units its text reads as (DurationText's
  // WrittenAndReadBack): what SetTaskField does with that text, without
  // messages and allowed during a risk run.
  int SetTaskDurationField(int index, int fieldId, int readSubUnits);
  // The same for the task with that ID (exact text); -1 when none has it.
  int SetTaskFieldByTaskId(std::string_view id, int fieldId, std::string value, bool showMessages = true,
                           int strict = 0, const TaskFieldColumn* column = nullptr);
  // What the writer needs beyond the document; null: the built-in host.
  void SetTaskFieldWriterHost(ITaskFieldWriterHost* host) { fieldWriterHost_ = host; }
  ITaskFieldWriterHost* GetTaskFieldWriterHost() const { return fieldWriterHost_; }
  // List texts of link and resource fields (model/link_list_text.h,
  // model/resource_list_text.h) with the plan's numbers and calendars.
  int ParseLinkListText(std::string_view text, std::vector<LinkListEntry>& entries,
                        std::size_t maxEntries = kMaxListEntries) const;
  int ParseResourceListText(std::string_view text, std::vector<ResourceListEntry>& entries, bool textMode,
                            std::size_t maxEntries = kMaxListEntries) const;
  static char ScanListToken(std::string_view text, std::size_t& position, bool parentheses);
  static int FindClosingBracket(std::string_view text, std::size_t start);
  static bool IsBlankText(std::string_view text);
  static bool IsValidTaskId(std::string_view text);
  static void NormalizeBrackets(std::string& text);
  static long TextToLong(std::string_view text);

  // ---- Task field values (TaskFieldReader; document_field_values.cpp) ----------------
  // The one reader of task fields as text and values (task_field_reader.h);
  // `reserved` plays no part.
  std::string GetTaskFieldText(int fieldId, const CTask& task, int format = -1, int decimals = -1,
                               bool blankZero = false, int reserved = 0, int milestoneMode = 0) const;
  int GetTaskDateField(int fieldId, const CTask& task, bool preferActualStart = false, int milestoneMode = 0) const;
  double GetTaskNumericField(int fieldId, const CTask& task) const;
  bool GetTaskFlagField(int fieldId, const CTask& task) const;
  // The task's cost by letter ('a', 'r', 'e', 'b', 't'); 0 for a bad index.
  double GetTaskCost(char kind, int task) const;
  // What filters, sorts and formulas read field values through.
  const ITaskFieldValues& GetFieldValues() const;
  const TaskFieldReader& GetFieldReader() const;
  // The application's "show milestone start and finish dates" option
  // (show_milestone_dates_option.h): read from the profile when the plan is
  // made; the Options dialog sets the new value on every open plan. A change
  // refreshes the views (dates of milestones appear or go).
  void SetShowMilestoneDates(bool show);

  // ---- The summary tree (SummaryHierarchy; document_summaries.cpp) --------------------
  SummaryHierarchy& GetSummaryHierarchy();
  // -1 for a bad index or a top-level task.
  int GetParentTaskIndex(int task) const;
  // The free forms on any record store, so that members' unqualified calls
  // of them keep finding them.
  static int GetParentTaskIndex(const PlanRecords& records, int task);
  static void RecalcOutlineLevels(PlanRecords& records);
  bool AttachChildTask(int parent, int child);
  bool SetTaskParentFromText(int task, std::string_view parentId, bool force, bool interactive,
                             std::string& errorText, int& errorCode, bool update);
  void DemoteTaskUnder(int task, int newParent);
  int RemoveChildlessSummaries();
  void QualifyChildTaskIds(int task);
  void AdjustMilestoneFinishDates();
  bool HasChildTask(const CTask& task) const;
  // Outline levels (outline_levels.h) and roll-ups (summary_rollup.h).
  void SetOutlineLevel(int task, int level);
  void RecalcOutlineLevels();
  void RollUpParentDates(int task, bool skipHammocks);
  void RollUpAllSummaryDates(bool skipHammocks);
  void RollUpSummaryFloats(int summary);
  void UpdateSummaryPercentComplete(int summary);
  // Task types (task_type_change.h) and percent complete (percent_complete.h).
  int MakeMilestoneTask(int task, bool report, int type);
  int MakeHammockTask(int task, bool report);
  int MakeNormalTask(CTask& task);
  int UpdatePercentComplete(int task);
  void UpdateAllPercentComplete();
  void UpdateOriginalDurationFromTargets(int task);
  // What the model's task-type and summary operations ask of the plan.
  ITaskTypeServices& GetTaskTypeServices();
  // The task working-time questions of roll-ups, monitors and original
  // durations (split gaps never working).
  TaskWorkingSubUnits& GetWorkingSubUnits();

  // ---- Monitor tasks (PlanMonitors; document_monitors.cpp) ----------------------------
  PlanMonitors& GetMonitors();
  const PlanMonitors& GetMonitors() const;
  // Filters of monitor entries: a CFilter on the plan's fields.
  DocumentMonitorFilters& GetMonitorFilters();
  int MakeMonitorTask(int task, bool showErrors);
  int RemoveMonitorTask(int task, bool ask);
  // Gives the task's monitor entry (kMonitorNotFound when it has none) a
  // copy of the filter; 0 when done.
  int SetMonitorFilter(int task, const CFilter& filter);
  void UpdateMonitorTask(int task);
  void UpdateAllMonitorTasks();

  // ---- Hammocks, working periods, removing marked tasks (document_purge.cpp) ----------
  // Places the hammocks again from the records' dates (TimeAnalysis).
  int CalculateHammocks();
  // `reserved` plays no part (working_period_offsets.h).
  int AddWorkingPeriods(const CTask& task, int t, int n, int reserved, bool backwards) const;
  // Removes every task whose Bookmark flag is set (task_purge.h); 1 done, 0
  // refused during a risk analysis.
  int PurgeDeletedTasks(int updateViews, std::vector<int>* outMap);
  // The marking step of a purge (task_purge.h). RemoveLinkBothEnds returns
  // 0, RemoveLinkEnd 1.
  int RemoveLinkBothEnds(int predecessor, int successor, int lag, int kind);
  int RemoveLinkEnd(int task, int other, int lag, int kind, bool successorSide);

  // ---- Sub-resource amount profiles (SubResourceProfiles; document_resource_quantities.cpp) ----
  SubResourceProfiles& GetProfiles();
  const SubResourceProfiles& GetProfiles() const;
  // The plan has profile periods, profiled amounts and resources.
  bool ProfilesInUse() const;
  double GetSubResourceAmount(const CSubResourceEntry& entry, int period) const;
  double GetProfileValue(int code, int period) const;
  bool SetSubResourceProfileValue(const CSubResourceEntry& entry, int period, double value);
  int FindProfilePeriod(int date) const;
  // Makes the entry's amount profiled (a risk on it is deleted first); true.
  bool AddSubResourceProfile(CSubResourceEntry& entry);
  // Makes it constant again; true.
  bool RemoveSubResourceProfile(CSubResourceEntry& entry);
  // True when any entry was profiled.
  bool ClearAllSubResourceProfiles();
  std::string ProfilesToText() const;
  // False, with no profile kept, for a text that does not fit the plan.
  bool ProfilesFromText(std::string_view text, int resourceBase);

  // ---- Resource quantities and costs (ResourceQuantities; document_resource_quantities.cpp) ----
  ResourceQuantities& GetResourceQuantities();
  const ResourceQuantities& GetResourceQuantities() const;
  // After every time analysis, risk iteration and import: runs when the
  // "AutoCalcResources" option is on or when forced.
  void UpdateAssignmentProgress(bool force);
  void UpdateTaskAssignmentProgress(int task);
  // The loaded amount from the assignment's remaining quantity.
  static void UpdateAssignmentAmount(const CTask& task, CAssignment& assignment);
  void RollUpSummaryResources();
  void RollUpSummaryResourcesOf(int summary);
  void RollUpSummaryCosts();
  void RollUpTaskCosts(int task);
  void CalcTaskCosts(int task);
  // One total per resource (totals.size() the resource count).
  void GetResourceRemainingTotals(std::span<double> totals);
  void ComputeProfiledUnitCosts();
  double GetPeriodUnitCost(int resource, int period) const;
  void GetSubResourceShare(int outer, int wanted, double& share) const;

  // ---- Resource usage (PlanUsageProfiles; document_resource_usage.cpp) ----------------
  // How much of the resource the listed tasks use in each sub-unit from
  // start to end (resource_usage_profiles.h): current, actual, earned and
  // baseline; in cost instead of units with unit code kUsageUnitCodeCost.
  void GetResourceProfile(int resource, int start, int end, std::span<const int> tasks, int unitCode,
                          std::vector<double>& out) const;
  void GetResourceProfile(int resource, int start, int end, const CTaskList& tasks, int unitCode,
                          std::vector<double>& out) const;
  void GetResourceActualProfile(int resource, int start, int end, std::span<const int> tasks, int unitCode,
                                std::vector<double>& out) const;
  void GetResourceEarnedProfile(int resource, int start, int end, std::span<const int> tasks, int unitCode,
                                std::vector<double>& out) const;
  void GetResourceTargetProfile(int resource, int start, int end, std::span<const int> tasks, int unitCode,
                                std::vector<double>& out) const;
  void GetResourceSupplyProfile(int resource, int start, int end, int unitCode, std::vector<double>& out) const;
  // Folds the per-sub-unit usage (changed in place) into periods of the
  // view's period kind (usage_histogram.h): treatment 1 (supply) clears the
  // resource's non-working sub-units; cumulative sums carry forward, from
  // the plan start (`fromPlanStart`: the second vector, the actuals, added
  // under treatment 0) or from the data date (treatments 1 and 3, supply
  // and budget, cleared before it). Returns the period count.
  int BuildUsageHistogram(int resource, int start, int end, int periodKind, int treatment, bool cumulative,
                          bool fromPlanStart, std::span<const double> second, std::vector<double>& perPeriod,
                          int aggregationMode, std::vector<double>& usage);
  // The document's scratch usage vector: sized to cover `to` and cleared
  // over [from, to]; ClearUsageVector empties it.
  std::vector<double>& GetUsageVector() { return usageVector_; }
  void ResetUsageVector(int from, int to);
  void ClearUsageVector();
  // Every task's nudge date cleared, then the plan analysed with its views
  // updated (before levelling).
  void ClearNudgeDatesAndAnalyse();

  // ---- Resource figures of a task (task_resource_figures.cpp) ------------------------
  // How much of the resource (its ID, case ignored) the task uses: by the
  // letters of task_resource_figures.h, inside [from, to] where given (0:
  // none), in mode 0 the resource alone, 1 with its share inside composite
  // resources, 2 from the summary-resource group. False with 0 for an
  // unknown resource, a range outside the task or an unknown letter.
  bool GetTaskResourceFigure(const CTask& task, std::string_view resourceId, char letter, double& value, int from,
                             int to, int mode);
  // The formula and automation entry: the range cut to the plan, and for a
  // summary its children by the summary letter ('a' mean, 'w' weighted mean
  // with the weight of each plain child, 's' sum, 'o' sum plus its own, 'b'
  // 0, any other its own figure). A null weight weighs every child 1.
  bool GetTaskResourceValue(const CTask& task, std::string_view resourceId, char letter, double& value, int from,
                            int to, int mode, char summaryLetter, const ITaskFigureWeight* weight);

  // ---- Resource levelling (ResourceLeveller; document_levelling.cpp) ---------------------
  ResourceLeveller& GetLeveller();
  // The progress window of LevelResources(true); not owned, null (the
  // default) runs without one.
  void SetLevellingWindow(ILevellingProgress* window) { levellingWindow_ = window; }
  // Copies the plan's levelling settings and scheduling options, then
  // prepares the work data.
  void BeginLevelling();
  // One levelling run; with show, through the levelling window. Returns 0.
  int LevelResources(bool show);
  void EndLevelling();
  void RemoveSplitsAfter(int date);
  // The task's split settings: its own under SplitMode 1, else the plan's.
  bool IsSplitAllowed(const CTask& task) const;
  int GetMaxSplitsAllowed(const CTask& task) const;
  int GetMinDurationPerWorkPeriod(const CTask& task) const;
  int GetMaxDurationPerNonWorkPeriod(const CTask& task) const;

  // ---- Week numbers and unique task IDs (plan_services/document_week_number.cpp) ----
  // The week number the timescale shows for a plan time: weeks run Monday
  // to Sunday and are counted from the week holding 1 January of the year of
  // the week's Monday; a 53rd week of a year that began on Monday to
  // Wednesday counts as week 1. This differs
  // from ISO 8601 in the weeks after a leap year that began on a Wednesday
  // or a Sunday. Days whose week's 1 January lies before the time axis get
  // their ISO week.
  int GetWeekNumber(int planTime) const;
  // Appends ":0", then one more "0" at a time, until no task has the ID.
  void MakeUniqueTaskId(std::string& id) const;

  // ---- Status bar, plan user fields, merged plans, foreign saves (plan_services/) ----
  // The text in the status bar's message pane (the context's status hook). True.
  bool SetStatusText(const std::string& text);
  // "Plan Finish: <date>" (the data date for a plan without tasks), and the
  // actual and remaining cost sums of the top-level tasks that are neither
  // ignored nor monitors, in their status-bar panes; unless forced, nothing
  // while a risk analysis runs. The time analysis calls both.
  void ShowPlanFinishInStatusBar(bool force);
  void ShowCostsInStatusBar(bool force);
  void ShowFilterSortInStatusBar(const std::string& filterName, const std::string& sortName);
  // Plan-level user values by kind (0 text, 1 integer, 2 number, 3 start
  // date, 4 finish date, 5 flag) and index; setters are true, getters of an
  // index outside the kind's slots give the empty value.
  bool SetPlanUserText(std::string_view text, int index);
  bool SetPlanUserInt(int value, int index);
  bool SetPlanUserNumber(double value, int index);
  bool SetPlanUserFlag(int value, int index);
  bool SetPlanUserStartDate(const CAnyDate& date, int index);
  bool SetPlanUserFinishDate(const CAnyDate& date, int index);
  std::string GetPlanUserText(int index) const;
  int GetPlanUserInt(int index) const;
  double GetPlanUserNumber(int index) const;
  int GetPlanUserFlag(int index) const;
  CAnyDate GetPlanUserStartDate(int index) const;
  CAnyDate GetPlanUserFinishDate(int index) const;
  // From and to text in the plan's formats (kinds 0 to 4); false, nothing
  // stored, for another kind or an index outside the kind's slots.
  bool SetPlanUserFieldFromText(std::string_view text, int kind, int index);
  std::string GetPlanUserFieldText(int kind, int index) const;
  // Comments, one per value, at PlanUserCommentIndex.
  bool SetPlanUserComment(int kind, int index, std::string_view text);
  bool GetPlanUserComment(int kind, int index, std::string& text) const;
  static int PlanUserCommentIndex(int kind, int index);
  // The merged plans as "count|entry|entry..." and back (entries appended).
  std::string MergeListToText() const;
  bool MergeListFromText(std::string_view text);
  // Saves the plan in the file type of the path's ending. A path with an
  // apostrophe is refused (8344); with `warn` the planner is asked first
  // whether features may be lost (2936). No foreign type is written by this
  // program: ".mpp" is not available, ".mpd" and ".mdb" are no longer
  // supported, ".mpx" neither; each says so. True when saved.
  bool SaveAsForeignFormat(const std::filesystem::path& path, bool warn);
  // The order of two mitigation-action date cells' plan times: -1, 0 or 1;
  // a negative time (no date) counts as the plan's last date, and a missing
  // cell gives 0.
  int CompareMitigationActionDates(const int* a, const int* b) const;

  // ---- Baseline and reset (plan_services/document_baseline.cpp) -----------------------
  // The tasks of a scope: one task (index >= 0), or with -1 by scope kind
  // 0 every task, 1 every task of the list, 2 the tasks at the list's rows.
  // True when a task of the scope holds a value the chosen options would
  // replace: baseline dates, original duration, budget units.
  bool HasBaselineData(int task, int scopeKind, bool dates, int datesMode, bool duration, bool budgetCost,
                       bool units, const CTaskList* list, std::span<const int> rows);
  // Copies the current schedule into the baseline fields over the scope,
  // then finishes the plan change (twice with budgetCost). False, without
  // finishing, when scope 0 or 1 holds no task or a row maps to no task.
  bool SetBaseline(int task, int scopeKind, bool dates, int datesMode, bool duration, bool budgetCost, bool units,
                   const CTaskList* list, std::span<const int> rows);
  void SetTaskBaseline(int task, bool dates, int datesMode, bool duration, bool units);
  void SetTaskBaselineDates(int task, int datesMode);
  // The Reset question (a choice request: scope, new start, removing
  // suspends after the data date); on OK every task of the chosen scope
  // gets its nudge date reset, undoable as "reset", and the plan change is
  // finished. Nothing on Cancel.
  void ResetNudgedStarts(const CTaskList* list, std::span<const int> rows);

  // ---- Link integrity (plan_services/document_link_integrity.cpp) ------------------------
  // Checks that both halves of every link agree: the forward pass over the
  // successor halves, then the backward pass over the predecessor halves.
  // Check mode reports the first half without its mirror (6642) or with
  // another lag (6643) and returns 1; with reportSuccess a plan without
  // problems is reported (6641). Repair mode reports nothing: it removes
  // halves without a mirror and gives both halves the non-zero lag (the
  // half walked first wins when both differ from 0). 0 otherwise.
  int CheckLinkIntegrity(bool reportSuccess, bool repair);
  // Drops the entries of probabilistic-links risks that name no task of the
  // plan or a link that no longer exists.
  void RemoveInvalidLinkRiskEntries();

  // ---- Setup defaults and the resource list file (plan_services/document_setup_defaults.cpp) ----
  // The 30 resource-setup texts (profile section "ResourceSetup") and the 25
  // footer texts ("Footer"), each replaced by its profile value or default;
  // numbers are kept as their decimal text. The constructor runs it.
  void LoadResourceSetupDefaults();
  // File New without a file: the resources of "Quel7res.csv" in the program
  // folder replace every resource of the plan. Without the file nothing
  // changes. Returns 0.
  int LoadDefaultResources();
  // A line of more than three fields: ID, description, calendar name,
  // default loading (f, b, n, s; otherwise Spread), cost per unit, supply
  // ("i" infinite, else a constant amount), levelled ("y"). An unknown
  // calendar gives the second calendar, or none when the plan has one.
  void AddResourceFromCsvLine(std::string_view line);
  // A line of three fields: parent ID, sub-resource ID, amount per unit of
  // the parent; nothing for an unknown ID or a cycle.
  void AddSubResourceFromCsvLine(std::string_view line);

  // ---- Planning units (planning_units/document_restructure.cpp) ------------------------
  // Rewrites every stored date and duration of the plan for another number
  // of periods per day, and with a reference date (null: none) moves the
  // axis start to its month 30 years earlier: calendars, tasks (dates,
  // durations, user-field values, Normal assignment rates, lags), risk
  // inputs, supply points, split pairs, the default task, the plan dates;
  // then the plan is rescheduled and the views hear hint 7. False, with
  // nothing changed and the reason shown and in errorText, when the plan
  // would not fit the new axis (2166) or the planner declines losing the
  // dates that would fall before the new axis start.
  bool RestructureSubUnits(int newSubUnitsPerDay, const OleDateTime* referenceDate, std::string& errorText);
  // The plan finish converted still lies on the new axis; errorText 2166
  // otherwise.
  bool CheckRestructureFits(int newSubUnitsPerDay, int oldSubUnitsPerDay, int dayShift, std::string& errorText) const;
  // How many stored dates would fall before the new axis start and be lost.
  int CountDatesLostByRestructure(int newSubUnitsPerDay, int oldSubUnitsPerDay, int dayShift);
  // One date or duration between period sizes with the plan's working day
  // (planning_units/sub_unit_conversion.h); durations on the calendar's
  // hours per day when the plan counts durations per calendar, on 24 hours
  // a day without a calendar (-1), and on the plan's hours per day for any
  // other negative calendar.
  int ConvertDateToSubUnits(int date, int newSubUnitsPerDay, int oldSubUnitsPerDay, int dayShift, bool finish,
                            bool wholeDay) const;
  int ConvertDurationToSubUnits(int duration, int newSubUnitsPerDay, int oldSubUnitsPerDay, int calendar) const;
  // The axis starts this many years before the reference year: 30.
  static int GetAxisLeadYears(int subUnitsPerDay);
  static int GetWholeDaySpan(double days);
  // Without times of day (TimeFormat 0) periods start at midnight.
  void NormalizeSubUnitOrigin();
  // The period-start date (plan time; 0 none). A valid date is stored;
  // false, nothing changed, for an invalid one.
  int GetPeriodStartDate() const { return periodStartDate_; }
  bool SetPeriodStartDate(const OleDateTime& value);

 private:
  // Makes the document the calendars' reference holder and date writer.
  void AttachCalendars();
  // SetTaskField's frame; a duration already read stands for the text.
  int WriteTaskField(int index, int fieldId, CTask* task, std::string value, std::optional<int> readDuration,
                     bool showMessages, int strict, const TaskFieldColumn* column, bool skipRiskCheck);
  // IPlanNetworkServices.
  void DeleteTaskRisk(int risk) override;
  void DeleteAllTaskSplits(int task) override;
  // After a plan-wide copy of values: link ends, the time analysis (when
  // automatic), the plan marked modified and every view updated.
  void FinishPlanWideChange();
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
  // The plan's components (document_parts.h). Declared first, so that they
  // outlive every other member, which may refer to them. Const members see
  // them const.
  std::experimental::propagate_const<std::unique_ptr<DocumentParts>> parts_;
  std::string title_;

  std::vector<IDocumentView*> views_;
  std::vector<int> viewNumbers_;  // beside views_
  int lastViewNumber_ = 0;
  // After views_: its views leave the view list when it goes.
  std::unique_ptr<IPlanViewsStore> planViews_;
  std::unique_ptr<IPlanPageSetupsStore> planPageSetups_;
  IDocumentFrameHost* frameHost_ = nullptr;
  IPlanEventSink* eventSink_ = nullptr;
  std::unique_ptr<IPlanAutomationLink> automationLink_;
  IRiskPercentileHost* riskPercentileHost_ = nullptr;
  IRiskRunHost* riskRunHost_ = nullptr;
  std::unique_ptr<DocumentCashFlow> cashFlow_;
  std::unique_ptr<DefinitionMenus> definitionMenus_;
  ITaskFieldWriterHost* fieldWriterHost_ = nullptr;
  // Set while the modify events are raised, so a handler's own edits do not
  // raise them again.
  bool raisingModifyEvents_ = false;

  bool modified_ = false;
  bool riskRunning_ = false;
  std::uint64_t changeCount_ = 0;
  std::unique_ptr<InputFingerprintCache> fingerprintCache_;
  std::unique_ptr<KeptRiskResults> keptRiskResults_;
  std::unique_ptr<PlanSession> session_;
  bool loadFailed_ = false;
  bool savePermitted_ = true;
  bool openedAsCopy_ = false;
  bool noRelockOnce_ = false;
  bool saveCopyOnce_ = false;
  int demergeTarget_ = -1;
  int periodStartDate_ = 0;
  int projectServerId_ = -1;
  int standardCalendar_ = -1;
  int sevenDayCalendar_ = -1;
  int sixDayCalendar_ = -1;

  // The plan's file, its lock and the hooks around files (document_files.cpp).
  std::unique_ptr<DocumentFileState> file_;
  std::unique_ptr<PlanUndoHistory> undo_;
  // See SendViewHint4.
  bool viewHint4On_ = true;
  bool viewRefreshPending_ = false;
  bool autoRefresh_ = true;
  // The plan's levelling priority from BeginLevelling to EndLevelling.
  std::unique_ptr<SortSpecLevellingPriority> levellingPriority_;
  ILevellingProgress* levellingWindow_ = nullptr;
  std::vector<double> usageVector_;
  // The per-sub-unit work vector of resource figures over a date range.
  std::vector<double> figureVector_;
  // The rows of a task list being profiled.
  mutable std::vector<int> listRows_;
};

}  // namespace quel
