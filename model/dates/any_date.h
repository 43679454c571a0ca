#pragma once
// A date not bound to the plan's time axis: dates of risk records and audit
// entries, plan-level date user fields and XML date elements. It is a
// CQuelDate with the any-date flag set, so its calendar parts stay as set and
// no date number is computed for them. It has a compact, sortable text form
// for plan files and the risk register ("%d%02d%02d%0d" of year, month, day
// and the 0-based sub-unit) and a short display form with the sub-unit.
#include <string>
#include <string_view>

#include "model/dates/quel_date.h"

namespace quel {

class ApplicationContext;

class CAnyDate : public CQuelDate {
 public:
  // Blank and not valid, bound to the plan that is active (may be none).
  explicit CAnyDate(const PlanDates* activeDocument = nullptr);
  CAnyDate(int planTime, bool finish, const PlanDates& document);
  CAnyDate(const OleDateTime& value, bool finish, const PlanDates& document);
  CAnyDate(std::string_view text, bool finish, const PlanDates& document);
  // Calendar parts; the time of day is dropped.
  CAnyDate(int year, int month, int day, bool finish, const PlanDates& document);
  CAnyDate(const CAnyDate& other);
  CAnyDate& operator=(const CAnyDate& other);
  virtual ~CAnyDate();

  using CQuelDate::SetPlanTime;
  // Valid again, bound to the plan and sense given, then set from the date number.
  void SetPlanTime(int planTime, bool finish, const PlanDates& document);

  // Year, month, day and sub-unit index ("2008042509"); empty when the year is 0.
  std::string GetCompactText() const;
  // Reads the compact text: characters 1-4 year, 5-6 month, 7-8 day, the
  // rest the sub-unit (stored as it is). Valid and not blank only when year,
  // month and day are all non-zero; hour, minute and plan time stay as they are.
  void SetFromCompactText(std::string_view text, bool finish, const PlanDates* document);
  // "05/Mar/2008" with the application's month names; for more than one unit
  // per day followed by ":10" (the 1-based sub-unit; two digits from 10 units
  // per day on). Empty when blank.
  std::string FormatDayText(const ApplicationContext& application, int unitsPerDay) const;
};

}  // namespace quel
