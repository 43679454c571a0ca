#pragma once
// The plan document's date texts for the calendar-risk entry editor.
#include <string>
#include <string_view>

#include "risk/inputs/risk_calendar_editor.h"

namespace quel {

class CBrenmoDoc;

class DocumentRiskCalendarDates final : public IRiskCalendarDates {
 public:
  explicit DocumentRiskCalendarDates(const CBrenmoDoc& plan) : plan_(plan) {}
  bool ParseDate(std::string_view text, int& date, bool finish) const override;
  std::string FormatDate(int date, bool finish) const override;

 private:
  const CBrenmoDoc& plan_;
};

}  // namespace quel
