#pragma once
// The task field reader: the one place where the value of any task field of
// a task becomes the text the user sees (grids, boxes, bar texts, filters,
// sort keys, undo, automation, reports), and where the values behind those
// texts are read for comparing and computing. Fields are named by id: the
// built-in fields 0-202, the plan's user fields from 203, and the pseudo ids
// 10206 and 10207 (the task's predecessors and successors with their link
// type and category). The reader never changes the plan and keeps no state
// beyond the program-wide texts it reads once and the milestone-date option.
//
// A text call in plan mode (format and decimals both -1) uses the plan's
// duration unit and decimals, number style 1 with 2 decimals and percentages
// with 2 decimals.
#include <array>
#include <cstddef>
#include <string>

#include "document/fields/task_field_fixed_texts.h"
#include "document/fields/task_field_reader_sources.h"
#include "document/fields/task_field_values.h"
#include "model/fields/task_field_values.h"

namespace quel {

class CTask;
class CRisk;
struct CLink;

// Pseudo ids of the link-summary texts.
inline constexpr int kPredecessorSummaryFieldId = 10206;
inline constexpr int kSuccessorSummaryFieldId = 10207;

class TaskFieldReader final : public ITaskFieldValues {
 public:
  explicit TaskFieldReader(const TaskFieldReaderSources& sources);
  TaskFieldReader(const TaskFieldReader&) = delete;
  TaskFieldReader& operator=(const TaskFieldReader&) = delete;

  void SetShowMilestoneDates(bool show) { values_.SetShowMilestoneDates(show); }
  bool GetShowMilestoneDates() const { return values_.GetShowMilestoneDates(); }

  // ITaskFieldValues.
  std::string GetTaskFieldText(int fieldId, const CTask& task, int format, int decimals, bool blankZero,
                               int milestoneMode) const override;
  int GetTaskDateField(int fieldId, const CTask& task, bool preferActualStart, int milestoneMode) const override {
    return values_.GetTaskDateField(fieldId, task, preferActualStart, milestoneMode);
  }
  double GetTaskNumericField(int fieldId, const CTask& task) const override {
    return values_.GetTaskNumericField(fieldId, task);
  }
  bool GetTaskFlagField(int fieldId, const CTask& task) const override {
    return values_.GetTaskFlagField(fieldId, task);
  }

  double GetTaskCost(const CTask& task, char kind) const { return quel::GetTaskCost(task, kind); }
  const TaskFieldValues& Values() const { return values_; }

 private:
  // One text call's arguments.
  struct Request {
    int fieldId = 0;
    int format = -1;
    int decimals = -1;
    bool blankZero = false;
    int milestoneMode = 0;
    bool PlanMode() const { return format == -1 && decimals == -1; }
  };
  using TextRule = std::string (TaskFieldReader::*)(const Request& request, const CTask& task) const;
  using TextRuleTable = std::array<TextRule, static_cast<std::size_t>(kBuiltInFieldCount)>;
  static const TextRuleTable& Rules();
  static TextRuleTable MakeRules();

  // ---- Value rules (task_field_reader.cpp) ----
  // Date 0 gives the empty text; format -1 or 0 the plan's date text, 1 the
  // plan's date format without time, 2 with the plan's time display (24 hours
  // when it has none); any other format the empty date text.
  std::string DateValueText(const Request& request, int date, bool finish) const;
  // Blank zero aside, the duration on the calendar in the plan's unit and
  // decimals (plan mode) or the requested ones.
  std::string DurationValueText(const Request& request, int subUnits, int calendar) const;
  std::string IntegerValueText(const Request& request, long long value) const;
  // Plan mode: planStyle with 2 decimals; otherwise format is the style.
  std::string NumberValueText(const Request& request, double value, int planStyle = 1) const;
  std::string YesText(bool yes) const { return yes ? texts_.yesLetter : std::string(); }
  std::string ResourceId(int resource) const;

  // ---- Field rules by field (task_field_reader.cpp) ----
  std::string IdRule(const Request& request, const CTask& task) const;
  std::string StoredTextRule(const Request& request, const CTask& task) const;
  std::string TaskTypeRule(const Request& request, const CTask& task) const;
  std::string CalendarRule(const Request& request, const CTask& task) const;
  std::string ParentRule(const Request& request, const CTask& task) const;
  std::string DurationFieldRule(const Request& request, const CTask& task) const;
  std::string PercentCompleteRule(const Request& request, const CTask& task) const;
  std::string DateFieldRule(const Request& request, const CTask& task) const;
  std::string FlagRule(const Request& request, const CTask& task) const;
  std::string IntegerFieldRule(const Request& request, const CTask& task) const;
  std::string NumericFieldRule(const Request& request, const CTask& task) const;
  std::string EmptyRule(const Request& request, const CTask& task) const;
  std::string CriticalityRule(const Request& request, const CTask& task) const;

  // ---- User fields and built-in fields without a rule of their own
  // (task_field_user_text.cpp) ----
  std::string UserFieldRule(const Request& request, const CTask& task) const;

  // ---- Status and option fields (task_field_status_texts.cpp) ----
  std::string PercentMethodRule(const Request& request, const CTask& task) const;
  std::string AlwaysCriticalRule(const Request& request, const CTask& task) const;
  std::string ProjectNumberRule(const Request& request, const CTask& task) const;
  std::string CrossProjectRule(const Request& request, const CTask& task) const;
  std::string InterimRemainingRule(const Request& request, const CTask& task) const;
  std::string IgnoreRule(const Request& request, const CTask& task) const;
  std::string SplitDatesRule(const Request& request, const CTask& task) const;
  std::string SplitSettingRule(const Request& request, const CTask& task) const;
  std::string IdDescriptionRule(const Request& request, const CTask& task) const;
  std::string CriticalRule(const Request& request, const CTask& task) const;
  std::string WarningsRule(const Request& request, const CTask& task) const;
  std::string ConstraintTypeRule(const Request& request, const CTask& task) const;
  std::string BookmarkRule(const Request& request, const CTask& task) const;
  std::string CanStretchRule(const Request& request, const CTask& task) const;

  // ---- Link and assignment lists (task_field_list_texts.cpp) ----
  std::string LinkListRule(const Request& request, const CTask& task) const;
  // What follows the other task's ID in a link list: nothing for a plain
  // finish-to-start link, else the bracketed type, lag and marks.
  std::string LinkEntryDetail(const CLink& link) const;
  std::string LinkLagText(const CLink& link) const;
  std::string LinkSummaryRule(const Request& request, const CTask& task) const;
  std::string AssignmentListRule(const Request& request, const CTask& task) const;
  std::string SummaryResourceIdsRule(const Request& request, const CTask& task) const;
  std::string LoadingRule(const Request& request, const CTask& task) const;
  std::string ResourceRisksRule(const Request& request, const CTask& task) const;
  std::string ResourceRiskNotesRule(const Request& request, const CTask& task) const;

  // ---- Risk inputs (task_field_risk_texts.cpp) ----
  std::string DurationRiskRule(const Request& request, const CTask& task) const;
  std::string TaskRiskRule(const Request& request, const CTask& task) const;
  std::string ExistenceRule(const Request& request, const CTask& task) const;

  TaskFieldReaderSources sources_;
  TaskFieldValues values_;
  TaskFieldFixedTexts texts_;
};

}  // namespace quel
