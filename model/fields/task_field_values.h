#pragma once
// Task field values as filters, sorts, monitors and formulas read them: the
// display text of a field, its date number, its numeric value and the yes/no
// value of the indicator fields. The document's field reader provides them;
// model code that compares or computes on fields sees only this.
#include <string>

namespace quel {

class CTask;

class ITaskFieldValues {
 public:
  virtual ~ITaskFieldValues() = default;

  // The text the user sees for field `fieldId` of the task. format and
  // decimals -1 ask for the plan's own formats; blankZero gives the empty
  // text for a zero duration, integer, number or percentage; milestoneMode
  // non-zero shows a milestone's one date only.
  virtual std::string GetTaskFieldText(int fieldId, const CTask& task, int format, int decimals, bool blankZero,
                                       int milestoneMode) const = 0;
  // The date number of a date field (sub-units on the plan's time axis), 0
  // when the field has no date.
  virtual int GetTaskDateField(int fieldId, const CTask& task, bool preferActualStart, int milestoneMode) const = 0;
  // The number behind a numeric field; 0 for a field without one.
  virtual double GetTaskNumericField(int fieldId, const CTask& task) const = 0;
  // The yes/no value of the indicator fields; false for any other field.
  virtual bool GetTaskFlagField(int fieldId, const CTask& task) const = 0;
};

}  // namespace quel
