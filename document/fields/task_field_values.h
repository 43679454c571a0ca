#pragma once
// The values behind task fields, as sorting, filtering, formulas and the
// text reader compare and compute with them: the date number of a date
// field, the number of a numeric field, the yes/no value of the indicator
// fields, and a task's costs by letter. Nothing is cached; every value is
// read from the task record (and its link block) when asked.
#include "document/fields/task_field_reader_sources.h"
#include "model/fields/task_field_values.h"

namespace quel {

class CTask;
class CTaskField;
class CTaskFieldAssigned;

// Pseudo ids of numeric values that have no field of their own.
inline constexpr int kCalculatedDurationValueId = 10204;
inline constexpr int kActualDurationValueId = 10205;

// A number truncated toward zero into the int range; NaN gives 0.
int TruncateFieldNumber(double value);

// The task's cost by letter: 'a' actual, 'r' remaining, 'e' earned, 'b'
// budget, 't' total (remaining plus actual); 0 for any other letter and for
// a task that is ignored or excluded.
double GetTaskCost(const CTask& task, char kind);

// The definition of a field id that the plan has (0 up to the count) and the
// task's stored value of it; null when the id is outside the definitions or
// the task holds no value. `definition` is set whenever the id is valid.
const CTaskFieldAssigned* FindTaskUserFieldValue(const CTaskFields& fields, int fieldId, const CTask& task,
                                                 const CTaskField** definition = nullptr);

class TaskFieldValues {
 public:
  // `texts` gives the plan-mode texts that a few risk values are read back
  // from (the reader that owns these values).
  TaskFieldValues(const TaskFieldReaderSources& sources, const ITaskFieldValues& texts);

  // The program-wide "show milestone start and finish dates" option; off
  // unless set.
  void SetShowMilestoneDates(bool show) { showMilestoneDates_ = show; }
  bool GetShowMilestoneDates() const { return showMilestoneDates_; }

  // 0 when the field has no date. With milestoneMode non-zero and the option
  // off, a start milestone has no finish dates and a finish milestone no
  // start dates.
  int GetTaskDateField(int fieldId, const CTask& task, bool preferActualStart, int milestoneMode) const;
  // 0 for a field without a numeric value.
  double GetTaskNumericField(int fieldId, const CTask& task) const;
  // Fields 26 (no logic predecessors), 27 (no logic successors) and 153
  // (resource scheduled); false for any other id.
  bool GetTaskFlagField(int fieldId, const CTask& task) const;

  // Field 33: the signed working duration from the baseline finish to the
  // scheduled finish; 0 without a baseline start.
  int GetSlippage(const CTask& task) const;
  // Field 154: how much of the baseline's working time lies before the data
  // date, in percent.
  double GetPercentCompleteExpected(const CTask& task) const;

  const TaskFieldReaderSources& Sources() const { return sources_; }
  const ITaskFieldValues& Texts() const { return texts_; }

 private:
  // A user field's value of type Duration, Integer, Number or Cost.
  double UserFieldNumber(int fieldId, const CTask& task) const;
  // True when every link of the task's predecessor (or successor) half is a
  // summary link.
  bool HasNoLogicLinks(const CTask& task, bool successors) const;

  TaskFieldReaderSources sources_;
  const ITaskFieldValues& texts_;
  bool showMilestoneDates_ = false;
};

}  // namespace quel
