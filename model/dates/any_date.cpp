/*
 * Builds on CQuelDate by marking its dates as any-date ones and adds two text forms, a compact one
 * of digits that can be read back and a day text for display. The plan's dates are held by
 * pointer, so they must outlive a date that refers to them.
 */
#include "model/dates/any_date.h"

#include "core/application_context.h"
#include "core/dates/number_conversion.h"
#include "core/text.h"
#include "core/text_format.h"
#include "model/dates/plan_dates.h"

namespace quel {

CAnyDate::CAnyDate(const PlanDates* activeDocument) {
  anyDate_ = true;
  document_ = activeDocument;
}

CAnyDate::CAnyDate(int planTime, bool finish, const PlanDates& document)
    : CQuelDate(planTime, finish, document, true) {}

CAnyDate::CAnyDate(const OleDateTime& value, bool finish, const PlanDates& document)
    : CQuelDate(value, finish, document, true) {}

CAnyDate::CAnyDate(std::string_view text, bool finish, const PlanDates& document)
    : CQuelDate(text, finish, document, true) {}

CAnyDate::CAnyDate(int year, int month, int day, bool finish, const PlanDates& document)
    : CQuelDate(year, month, day, 0, 0, finish, document, true) {}

CAnyDate::CAnyDate(const CAnyDate& other) : CQuelDate() { CQuelDate::operator=(other); }

CAnyDate& CAnyDate::operator=(const CAnyDate& other) {
  CQuelDate::operator=(other);
  return *this;
}

CAnyDate::~CAnyDate() = default;

// The base call receives only the time, so the finish flag and document have to be in place before
// it.
void CAnyDate::SetPlanTime(int planTime, bool finish, const PlanDates& document) {
  valid_ = true;
  finish_ = finish;
  document_ = &document;
  CQuelDate::SetPlanTime(planTime);
}

std::string CAnyDate::GetCompactText() const {
  if (year_ == 0) return {};
  return Format("%d%02d%02d%0d", year_, month_, day_, GetSubUnitIndex());
}

// Cuts by position: "202403052" gives 2024, 3, 5 and sub-unit 2, the rest of the text being the
// sub-unit. The date starts blank and invalid and becomes valid only when year, month and day are
// all non-zero; no upper limits are tested here.
void CAnyDate::SetFromCompactText(std::string_view text, bool finish, const PlanDates* document) {
  finish_ = finish;
  document_ = document;
  blank_ = true;
  valid_ = false;
  year_ = ParseIntPrefix(Utf16Mid(text, 0, 4));
  month_ = ParseIntPrefix(Utf16Mid(text, 4, 2));
  day_ = ParseIntPrefix(Utf16Mid(text, 6, 2));
  subUnit_ = ParseIntPrefix(Utf16Mid(text, 8));
  if (year_ != 0 && month_ != 0 && day_ != 0) {
    valid_ = true;
    blank_ = false;
  }
}

std::string CAnyDate::FormatDayText(const ApplicationContext& application, int unitsPerDay) const {
  if (blank_) return {};
  const std::string monthName =
      month_ >= 1 && month_ <= 12 ? application.monthNames[static_cast<std::size_t>(month_)] : std::string();
  std::string text = Format("%02d/%s/%d", day_, monthName, year_);
  if (unitsPerDay != 1) {
    // Sub-units count from 1: plan time 17 with 8 units a day gives 17 % 8 + 1 = 2, shown as ":2",
    // and with 24 units ":18". Zero or negative units skip the division and give 1.
    const int subUnit = (unitsPerDay > 0 ? planTime_ % unitsPerDay : 0) + 1;
    text += Format(unitsPerDay < 10 ? ":%d" : ":%02d", subUnit);
  }
  return text;
}

}  // namespace quel
