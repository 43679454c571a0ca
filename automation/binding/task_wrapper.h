#pragma once
// The wrapper of one task: the operations the task-level automation objects
// call on their task (identity and texts, yes/no values, numbers, durations,
// floats, dates, constraint and costs), each checking its arguments and
// recording a refusal as an error number and text that the calling member
// reports. Field writes go through the field helper, which edits as a user
// would; direct record writes end with AfterChange. Durations and floats
// are whole plan sub-units, dates automation dates (0 = no date). A wrapper
// is reached only after its handle's revalidation, so every operation finds
// its task in an open plan; one that does not refuses (5100).
#include <cstdint>
#include <string>

#include "automation/binding/plan_document_ref.h"

namespace quel {

class CBrenmoDoc;
class CRisk;
class CRiskLinkExist;
class CRiskTaskExist;
class CTask;
class Variant;

class CTaskWrapper {
 public:
  CTaskWrapper(int index, PlanDocumentRef document) : document_(std::move(document)), index_(index) {}
  virtual ~CTaskWrapper() = default;
  CTaskWrapper(const CTaskWrapper&) = delete;
  CTaskWrapper& operator=(const CTaskWrapper&) = delete;

  // Re-binds: the error number is cleared, the text kept.
  void Init(int index, PlanDocumentRef document);
  bool SetIndex(int index) {
    index_ = index;
    return true;
  }
  int GetIndex() const { return index_; }
  // Null when the plan closed or the index is outside its table.
  CTask* GetTask() const;
  int GetErrorNumber() const { return errorNumber_; }
  std::string GetErrorText() const { return errorText_; }

  // After a field write: the field editor already marked, updated and
  // scheduled the plan.
  int AfterFieldChange() {
    errorNumber_ = 0;
    return 0;
  }
  // After a direct record write: the plan is marked modified and its views
  // updated; the task's link ends follow when asked, and with `analyse` the
  // plan is scheduled when its automatic analysis is on, a failed analysis
  // being recorded (5150) while the change stands.
  int AfterChange(bool analyse, bool updateLinkEnds);

  // ---- Identity and texts --------------------------------------------------
  std::string GetID() const { return Text(0); }
  // Stored in upper case.
  bool SetID(const std::string& id);
  std::string GetDescription() const;
  bool SetDescription(const std::string& text);
  std::string GetWBS() const;
  bool SetWBS(const std::string& text);
  std::string GetOBS() const;
  bool SetOBS(const std::string& text);
  std::string GetComment() const;
  bool SetComment(const std::string& text);
  bool SetCalendarName(const std::string& name);
  // 0 normal, 1 summary, 2 start milestone, 3 monitor, 4 hammock, 5 finish
  // milestone.
  int GetTaskType() const;
  bool SetTaskType(int type);
  int GetPercentCompleteDefinition() const;
  bool SetPercentCompleteDefinition(int definition);
  int GetExternalUniqueID() const;

  // ---- Yes/no values -------------------------------------------------------
  bool GetAlwaysCritical() const;
  bool SetAlwaysCritical(bool value);
  bool GetIgnoreTask() const;
  bool SetIgnoreTask(bool value);
  bool GetBookMark() const;
  bool SetBookMark(bool value);
  bool GetCritical() const;

  // ---- Numbers, durations and floats ----------------------------------------
  double GetPercentComplete() const;
  bool SetPercentComplete(double percent);
  double GetPercentCompleteExpected() const;
  int GetPriority() const;
  bool SetPriority(int priority);
  int GetSummaryLevel() const;
  int GetOriginalDuration() const;
  bool SetOriginalDuration(int subUnits);
  int GetRemainingDuration() const;
  bool SetRemainingDuration(int subUnits);
  int GetCalculatedDuration() const;
  int GetTotalStartFloat() const;
  int GetTotalFinishFloat() const;
  int GetFreeStartFloat() const;
  int GetFreeFinishFloat() const;

  // ---- Dates and constraint (task_wrapper_dates.cpp) ------------------------
  // A setter takes the automation date and whether it is a valid date.
  double GetBaselineStart() const;
  bool SetBaselineStart(double date, bool valid = true);
  double GetBaselineFinish() const;
  bool SetBaselineFinish(double date, bool valid = true);
  double GetActualStart() const;
  bool SetActualStart(double date, bool valid = true);
  double GetActualFinish() const;
  bool SetActualFinish(double date, bool valid = true);
  double GetStart() const;
  bool SetStart(double date, bool valid = true);
  double GetFinish() const;
  double GetEarlyStart() const;
  double GetEarlyFinish() const;
  double GetLateStart() const;
  double GetLateFinish() const;
  double GetNudgeDate() const;
  bool SetNudgeDate(double date, bool valid = true);
  double GetConstraintDate() const;
  bool SetConstraintDate(double date, bool valid = true);
  double GetJustInTimeStart() const;
  double GetJustInTimeFinish() const;
  // 0 none (as soon as possible) to 9 as late as possible.
  int GetConstraint() const;
  bool SetConstraint(int constraint);

  // ---- Working time on the task's calendars (task_wrapper_dates.cpp) --------
  // Type 0 keeps both dates within the task's start and finish, 1 does not;
  // difference 0 start to start, 1 start to finish, 2 finish to start, 3
  // finish to finish. A signed count of sub-units; a date off the plan's
  // time axis is refused with the date type's message.
  bool GetWorkingTime(double first, double second, int type, int difference, int& count);
  // Unit 0 days, 1 sub-units; the date reached in the start sense.
  bool GetNextWorkingDate(double start, int duration, int unit, double& date);

  // ---- Summary hierarchy, demand, duration risk, baseline -------------------
  // (task_wrapper_hierarchy.cpp) The hierarchy moves recalculate the plan
  // themselves; a refusal is 1000 with the hierarchy's text.
  // An empty ID makes the task a top-level task; with deleteInvalidLinks the
  // links that stand in the way of the move go first.
  bool SetParentTask(const std::string& parentId, bool deleteInvalidLinks);
  // Makes the task of that exact ID a direct sub-task of this one; an
  // unknown ID is refused (5154).
  bool AttachSubTask(const std::string& id, bool deleteInvalidLinks);
  bool DetachFromParent();
  // Kind 0 actual, 1 budget, 2 remaining, 3 expected, else total; summary
  // mode 0 its own value plus its sub-tasks', else the sub-tasks' alone.
  // Dates in the start sense, the zero date and a date off the time axis
  // meaning no limit; an unknown resource gives 0.
  bool GetResourceDemand(const std::string& resource, int kind, double start, double finish, bool total,
                         int summaryMode, double& demand);
  // Action -1 makes the duration risk when the task has none, 1 deletes
  // it, anything else changes nothing; `exists` tells whether the task has
  // one afterwards.
  bool RiskRemainingDuration(int action, bool& exists);
  // Copies the task's current values into its baseline: dates target 0
  // none, 1 the baseline dates, 2 to 16 user start and finish dates 1 to 15.
  bool Baseline(int datesTarget, bool remainingToOriginalDuration, bool remainingToBudgetCost,
                bool remainingToBudgetResources);

  // ---- Costs (the record's, never recalculated) -----------------------------
  double GetActualCost() const;
  double GetBudgetCost() const;
  double GetEarnedCost() const;
  double GetRemainingCost() const;

  // ---- Split settings and splits (task_wrapper_splits.cpp) ------------------
  // Split mode -1 never, 0 the plan's settings, 1 the task's own; the three
  // limits 0 to 9999 (the durations in sub-units). A stored setting ends
  // with the after-change step and its time analysis.
  int GetSplitMode() const;
  bool SetSplitMode(int mode);
  int GetMaxSplitsAllowed() const;
  bool SetMaxSplitsAllowed(int count);
  int GetMinDurationPerWorkPeriod() const;
  bool SetMinDurationPerWorkPeriod(int subUnits);
  int GetMaxDurationPerNonWorkPeriod() const;
  bool SetMaxDurationPerNonWorkPeriod(int subUnits);
  // The pause is read in the finish sense (the end of the last period
  // worked), the resume in the start sense, both on the time axis;
  // `position` is where the split went in the task's list, which stays in
  // pause order. Every change of a split ends with the after-change step
  // and its time analysis, so the plan is marked modified.
  bool AddSplit(double pause, double resume, int& position);
  bool DeleteSplit(int position);
  double GetSplitPauseDate(int position) const;
  double GetSplitResumeDate(int position) const;
  // `pause` and `resume` are the plan times the calling object keeps for its
  // split; they follow the change. A split that would overlap another one
  // is refused, and a moved split takes its place in pause order.
  bool SetSplitPauseDate(double date, int position, int& pause, int& resume);
  bool SetSplitResumeDate(double date, int position, int pause, int& resume);

  // ---- User fields, notes and settings kept in notes (task_wrapper_notes.cpp)
  // A user field by name (letter case ignored), read as the type its field
  // definition gives: texts and codes as text, dates as dates, durations and
  // integers as whole numbers, decimals and costs as reals.
  bool GetUserField(const std::string& name, Variant& value);
  // The value as text (a date as a date); `converted` is false, and nothing
  // is written, for a value that has no text form.
  bool SetUserField(const std::string& name, const Variant& value, bool& converted);
  // `which` 0 the first notes text, 1 the second.
  bool GetNotes(int which, std::string& text);
  bool SetNotes(int which, const std::string& text);
  // Settings of client programs as "entry=value" lines under "[section]"
  // in a notes text; an empty value removes the entry, an empty entry the
  // section. A section or entry that would break the lines is refused.
  bool SaveCustomSetting(int which, const std::string& section, const std::string& entry, const std::string& value);
  bool GetCustomSetting(int which, const std::string& section, const std::string& entry,
                        const std::string& defaultValue, std::string& text);

  // ---- Links (task_wrapper_notes.cpp) ----------------------------------------
  // A new link from `first` to `second` (task indexes) of type 0 to 3 with
  // a value (0) or percentage (1) lag; refused as a duplicate or a loop.
  bool AddLink(int first, int second, int lag, int type, int lagType);

  // ---- Branch, existence and links risks (task_wrapper_risk.cpp) -------------
  // Kind 7 branch, 9 existence, 6 links. The risk of that kind, or null.
  CRisk* GetBranchRisk() { return RiskOf(kBranch); }
  CRisk* GetExistenceRisk() {
    errorNumber_ = 0;
    return RiskOf(kExistence);
  }
  CRisk* GetLinkRisk() { return RiskOf(kLinks); }
  // Action -1 makes the risk when the task has none, 1 deletes it (the
  // plan's other references follow), anything else changes nothing;
  // `exists` tells whether the task has one afterwards.
  bool RiskBranch(int action, bool& exists) { return RiskAction(kBranch, action, exists); }
  bool RiskExistence(int action, bool& exists) { return RiskAction(kExistence, action, exists); }
  bool RiskLinks(int action, bool& exists) { return RiskAction(kLinks, action, exists); }
  // The risk's 1-based number in the plan's risk list; 0 none.
  long GetBranchRiskId() const { return RiskId(kBranch); }
  long GetExistenceRiskId() const { return RiskId(kExistence); }
  long GetLinkRiskId() const { return RiskId(kLinks); }
  // The values the three kinds share. A task without the risk is refused
  // with the kind's "no risk" error and reads as empty or off; a setter
  // marks the plan modified and updated, then stores.
  bool GetRiskOn(int kind) const;
  bool SetRiskOn(int kind, bool on);
  std::string GetRiskFunction(int kind) const;
  // The plan is marked first, the risk switched on, then the text read:
  // a refused text is error 0 (no text) and keeps what was read before the
  // part that failed.
  bool SetRiskFunction(int kind, const std::string& text);
  std::string GetRiskNotes(int kind) const;
  bool SetRiskNotes(int kind, const std::string& text);
  std::string GetRiskDescription(int kind) const;

  // Branch and link entries by their position in the risk's entry list;
  // null when the task has no such risk or the list no such entry (no
  // error recorded: the objects holding positions report their own).
  const CRiskTaskExist* GetBranchEntry(int position) const;
  const CRiskLinkExist* GetLinkEntry(int position) const;
  // 0 to 100 (else 5001), stored, then the plan is marked modified: the
  // next run samples the new value. A missing entry is refused with the
  // kind's invalid error (6360, 6440).
  bool SetBranchProbability(int position, double percent);
  bool SetLinkProbability(int position, double percent);

  // (task_wrapper_risk_branch.cpp) The active branch: the target of the
  // first entry below 100 that is not cut; 6322 with the risk off, 6321
  // none. Setting it puts back every entry's target, cuts every other
  // alternative and schedules the plan; a task that no entry names is
  // refused (6320).
  bool GetActiveBranch(int& target);
  bool SetActiveBranch(int target);

  // (task_wrapper_risk_links.cpp) The chosen link: the link-table position
  // of this task's own half of the first uncertain link that is not
  // switched off.
  bool GetActiveLink(int& link);
  // The entry naming `other` with `linkType` stays on and every other
  // uncertain link of the risk is switched off on both halves, whatever
  // its type; then the plan is scheduled.
  bool SetActiveLink(int other, int linkType);
  // The link-table position of the task's first predecessor entry from
  // `predecessor` of that type; -1 none.
  int FindPredecessorLinkEntry(int predecessor, int linkType);

  // Existence: type 0 keeps the task's links when it is removed, 1 removes
  // them; other values change nothing. The probability 0 to 100 goes in as
  // its decimal text with up to six decimals.
  bool SetExistenceProbabilityType(int type);
  int GetExistenceProbabilityType();
  bool SetExistenceProbability(double percent);
  double GetExistenceProbability();
  // The existence risk of the task of `parent` (a wrapper of the same plan)
  // becomes this one's correlation parent with coefficient 1; a parent
  // whose chain leads back here is refused (6221), another plan's (5001);
  // a parent task without an existence risk clears the parent. Null
  // clears the parent and keeps the coefficient.
  bool SetCorrelationParentRisk(CTaskWrapper* parent);
  // The task owning the parent risk, -1 for none; a parent that is no
  // longer in the list is refused (0).
  bool GetCorrelationParentRisk(int& task);

  // ---- Risk statistics of the last run (task fields) --------------------------
  double GetPercentageTaskExisted() const { return Statistic(kStatExisted); }
  bool SetPercentageTaskExisted(double value) { return WriteDouble(kStatExisted, value); }
  double GetMeanStart() const { return Date(kStatMeanStart); }
  bool SetMeanStart(double date) { return WriteDate(kStatMeanStart, date, true); }
  double GetMeanFinish() const { return Date(kStatMeanFinish); }
  bool SetMeanFinish(double date) { return WriteDate(kStatMeanFinish, date, true); }
  double GetMeanCost() const { return Statistic(kStatMeanCost); }
  bool SetMeanCost(double value) { return WriteDouble(kStatMeanCost, value); }
  double GetDurationStdDeviation() const { return Statistic(kStatDurationStdDeviation); }
  bool SetDurationStdDeviation(double value) { return WriteDouble(kStatDurationStdDeviation, value); }
  double GetDurationSensitivity() const { return Statistic(kStatDurationSensitivity); }
  bool SetDurationSensitivity(double value) { return WriteDouble(kStatDurationSensitivity, value); }
  double GetDurationCruciality() const { return Statistic(kStatDurationCruciality); }
  bool SetDurationCruciality(double value) { return WriteDouble(kStatDurationCruciality, value); }
  double GetCriticalityIndex() const { return Statistic(kStatCriticalityIndex); }
  bool SetCriticalityIndex(double value) { return WriteDouble(kStatCriticalityIndex, value); }
  double GetCostStdDeviation() const { return Statistic(kStatCostStdDeviation); }
  bool SetCostStdDeviation(double value) { return WriteDouble(kStatCostStdDeviation, value); }
  double GetCostSensitivity() const { return Statistic(kStatCostSensitivity); }
  bool SetCostSensitivity(double value) { return WriteDouble(kStatCostSensitivity, value); }
  double GetMeanDuration() const { return Statistic(kStatMeanDuration); }
  bool SetMeanDuration(double value) { return WriteDouble(kStatMeanDuration, value); }
  double GetScheduleSensitivityIndex() const { return Statistic(kStatScheduleSensitivityIndex); }
  bool SetScheduleSensitivityIndex(double value) { return WriteDouble(kStatScheduleSensitivityIndex, value); }

  // ---- Individual style (task_wrapper_style.cpp) ------------------------------
  // Values as stored: -1 an unset colour, bar or fill style, shape or field,
  // 0 an unset line style, show option, tri-state or multiple-bars mode.
  // Every set that takes marks the plan modified and updates its views; none
  // schedules the plan. A refused set changes nothing.
  // Multiple bars 0 to 3, only on a summary or monitor task (5002); the range
  // is checked first.
  int GetMultipleBars() const;
  bool SetMultipleBars(int mode);
  // Line 1 the line above the task (high byte), any other the line below.
  int GetLineStyle(int line) const;
  bool SetLineStyle(int style, int line);
  int GetLineColor(int line) const;
  bool SetLineColor(int colour, int line);
  // Symbol 1, any other number symbol 2. A symbol stands at a built-in date
  // field from 10 to 140 that the plan offers as a date point.
  int GetSymbolField(int symbol);
  bool SetSymbolField(int fieldId, int symbol);
  int GetSymbolColor(int symbol) const;
  bool SetSymbolColor(int colour, int symbol);
  int GetSymbolShape(int symbol) const;
  bool SetSymbolShape(int shape, int symbol);
  // Position 0 top, 1 left, 2 right, 3 inside. -1 removes the text; a user
  // field is followed by its GUID and name; an id past the plan's fields
  // leaves the text as it was; an id below -1 is refused.
  int GetBarTextField(int position);
  bool SetBarTextField(int fieldId, int position);
  // Bar style 0 to 11; fill style the value's low byte, up to the last hatch
  // the chart draws (57).
  int GetBarStyle() const;
  bool SetBarStyle(int style);
  int GetFillStyle() const;
  bool SetFillStyle(int style);
  int GetBarColor() const { return BarValue(kBarColourValue); }
  bool SetBarColor(int colour) { return StoreBarValue(kBarColourValue, colour); }
  int GetBarColor2() const { return BarValue(kBarColour2Value); }
  bool SetBarColor2(int colour) { return StoreBarValue(kBarColour2Value, colour); }
  int GetBarColor3() const { return BarValue(kBarColour3Value); }
  bool SetBarColor3(int colour) { return StoreBarValue(kBarColour3Value, colour); }
  int GetTextBackgroundColor() const;
  bool SetTextBackgroundColor(int colour);
  int GetTextColor() const;
  bool SetTextColor(int colour);
  // 0 to 3.
  int GetTextShow() const;
  bool SetTextShow(int show);
  // 0 default, 1 on, 2 off.
  int GetTextUnderline() const;
  bool SetTextUnderline(int value);
  int GetTextItalic() const;
  bool SetTextItalic(int value);
  int GetTextBold() const;
  bool SetTextBold(int value);

 private:
  static constexpr int kLinks = 6;
  static constexpr int kBranch = 7;
  static constexpr int kExistence = 9;
  static constexpr int kStatCriticalityIndex = 106;
  static constexpr int kStatMeanStart = 139;
  static constexpr int kStatMeanFinish = 140;
  static constexpr int kStatMeanDuration = 141;
  static constexpr int kStatDurationStdDeviation = 142;
  static constexpr int kStatDurationSensitivity = 143;
  static constexpr int kStatMeanCost = 144;
  static constexpr int kStatCostStdDeviation = 145;
  static constexpr int kStatCostSensitivity = 146;
  static constexpr int kStatDurationCruciality = 148;
  static constexpr int kStatExisted = 149;
  static constexpr int kStatScheduleSensitivityIndex = 179;
  static constexpr int kBarColourValue = 1;
  static constexpr int kBarColour2Value = 2;
  static constexpr int kBarColour3Value = 3;
  // The task for a style set: null, refused (5100), when it is gone.
  CTask* StyleTask();
  int BarValue(int value) const;
  bool StoreBarValue(int value, int stored);
  // The value stored in the task and the after-change step.
  template <typename Store>
  bool StoreStyle(Store store);
  bool StoreTextFlag(int onBit, int value);
  int TextFlag(int onBit) const;
  CRisk* RiskOf(int kind) const;
  // The risk of the kind, or null refused with the kind's "no risk" error.
  CRisk* RequireRisk(int kind);
  bool RiskAction(int kind, int action, bool& exists);
  long RiskId(int kind) const;
  // Stores a probability 0 to 100 and marks the plan modified; a null
  // entry is refused with `invalidNumber`.
  bool StoreProbability(double* probability, double percent, int invalidNumber);
  double Statistic(int fieldId) const;
  // The open plan with the task in its table, else null and refused (5100).
  CBrenmoDoc* OpenPlan();
  bool Refuse(int number, unsigned int stringId);
  bool OutOfRange();
  // The hierarchy move of the task at `task` under the task of `parentId`.
  bool MoveUnder(int task, const std::string& parentId, bool deleteInvalidLinks);
  // The after-change step's result as the operation's answer.
  bool Changed(bool analyse, bool updateLinkEnds) { return AfterChange(analyse, updateLinkEnds) == 0; }
  bool StoreSplitSetting(std::int32_t CTask::*setting, int value, int lowest);
  // The chosen notes text; null, refused, for a task that is gone or a
  // number other than 0 and 1.
  std::string* NotesText(int which);
  // Puts the split at `position` back as (pause, resume) in pause order,
  // unless it would overlap another split of the task.
  bool MoveSplit(CBrenmoDoc& plan, int position, int pause, int resume);
  // The date's plan time in the given sense: 0 for the zero date and for a
  // date off the time axis (no limit to a query); an impossible date is
  // refused.
  bool PlaceOnAxis(const CBrenmoDoc& plan, double value, bool finish, int& time);
  // As PlaceOnAxis, but a date off the time axis is refused.
  bool PlaceSplitDate(const CBrenmoDoc& plan, double value, bool finish, int& time);
  template <typename Set>
  bool WriteThrough(Set set);
  template <typename Value, typename Get>
  Value ReadThrough(Get get) const;
  // The field helper's write; its result becomes the error number.
  bool WriteText(int fieldId, const std::string& value);
  bool WriteBool(int fieldId, bool value);
  bool WriteLong(int fieldId, long value);
  bool WriteDouble(int fieldId, double value);
  bool WriteDuration(int fieldId, int subUnits);
  bool WriteDate(int fieldId, double date, bool valid);
  // A token of a '#' list of the string table, in lower case for the task
  // type names.
  bool WriteListToken(int fieldId, unsigned int stringId, int token, bool lower);
  // Readers; a task that is gone reads as empty, false, 0 or no date.
  std::string Text(int fieldId) const;
  bool Flag(int fieldId) const;
  double Number(int fieldId) const;
  int Whole(int fieldId) const;
  int Integer(int fieldId) const;
  double Date(int fieldId) const;
  // For reading: nothing is stamped as written.
  const CTask* Record() const;

  PlanDocumentRef document_;
  int index_ = -1;
  int errorNumber_ = 0;
  std::string errorText_;
};

// The task wrapper's numbers.
inline constexpr int kErrorTaskAnalysisProblem = 5150;
inline constexpr int kErrorTaskToAttachMissing = 5154;
inline constexpr int kErrorTaskLinkNotAdded = 5153;
inline constexpr int kErrorTaskFieldMissing = 5155;
inline constexpr int kErrorCorrelationLoop = 6221;
inline constexpr int kErrorNoExistenceRisk = 6201;
inline constexpr int kErrorNoBranchRisk = 6301;
inline constexpr int kErrorNoLinksRisk = 6381;

}  // namespace quel
