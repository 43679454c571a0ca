#pragma once
// What a custom bar's condition reads of a task and its plan: the type of a
// field, the task's value of it as a flag, a date, a number or a text, and
// the plan's reading of the condition's value text.
#include <string>
#include <string_view>

namespace quel {

class CTask;

class CustomBarTaskValues {
 public:
  virtual ~CustomBarTaskValues() = default;
  // The value type of the field's definition (TaskFieldType).
  virtual int FieldType(int field) const = 0;
  // The yes/no value of an indicator field; false for any other field.
  virtual bool FlagSet(int field, const CTask& task) const = 0;
  // The date number of a date field; 0 when the task has none.
  virtual int DateField(int field, const CTask& task) const = 0;
  virtual double NumericField(int field, const CTask& task) const = 0;
  // The text the sheet shows for the field.
  virtual std::string FieldText(int field, const CTask& task) const = 0;
  // The plan's reading of a typed date, duration and number; 0 when the
  // text does not read.
  virtual int ParseDate(std::string_view text) const = 0;
  virtual int DurationSubUnits(std::string_view text) const = 0;
  virtual double ParseNumber(std::string_view text) const = 0;
};

}  // namespace quel
