#pragma once
// A plan document's answers to the custom bars' conditions.
#include "views/styles/custom_bar_condition.h"

namespace quel {

class CBrenmoDoc;

class DocumentCustomBarValues final : public CustomBarTaskValues {
 public:
  // The document must outlive the values.
  explicit DocumentCustomBarValues(const CBrenmoDoc& document) : document_(document) {}

  int FieldType(int field) const override;
  bool FlagSet(int field, const CTask& task) const override;
  int DateField(int field, const CTask& task) const override;
  double NumericField(int field, const CTask& task) const override;
  std::string FieldText(int field, const CTask& task) const override;
  int ParseDate(std::string_view text) const override;
  int DurationSubUnits(std::string_view text) const override;
  double ParseNumber(std::string_view text) const override;

 private:
  const CBrenmoDoc& document_;
};

}  // namespace quel
