#pragma once
// A task-values reader that reads each condition value text once: the
// plan's readings of typed dates, durations and numbers are kept per text,
// so a pass over many tasks does not read the same definition's value for
// every task. Everything else goes to the reader it wraps.
#include <map>
#include <string>
#include <string_view>

#include "views/styles/custom_bar_condition.h"

namespace quel {

class ParsedConditionValues final : public CustomBarTaskValues {
 public:
  // `values` must outlive this reader.
  explicit ParsedConditionValues(const CustomBarTaskValues& values) : values_(values) {}

  int FieldType(int field) const override { return values_.FieldType(field); }
  bool FlagSet(int field, const CTask& task) const override { return values_.FlagSet(field, task); }
  int DateField(int field, const CTask& task) const override { return values_.DateField(field, task); }
  double NumericField(int field, const CTask& task) const override { return values_.NumericField(field, task); }
  std::string FieldText(int field, const CTask& task) const override { return values_.FieldText(field, task); }
  int ParseDate(std::string_view text) const override;
  // Task durations are texts of their own: only the condition's are kept.
  int DurationSubUnits(std::string_view text) const override;
  double ParseNumber(std::string_view text) const override;

  // How many texts the wrapped reader was asked to read.
  int ReadCount() const { return reads_; }

 private:
  const CustomBarTaskValues& values_;
  mutable std::map<std::string, int, std::less<>> dates_;
  mutable std::map<std::string, int, std::less<>> durations_;
  mutable std::map<std::string, double, std::less<>> numbers_;
  mutable int reads_ = 0;
};

}  // namespace quel
