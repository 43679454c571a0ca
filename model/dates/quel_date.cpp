/*
 * Keeps one date in two forms, calendar parts and a number on a plan's time axis, and converts
 * between them through the PlanDates it points to. Each constructor that takes a source marks the
 * value valid first and then fills it; every route except a failed parse ends in Validate.
 * Validate decides whether the parts are blank, impossible, off the axis or usable, and sets the
 * flags that the readers report. GetPlanTime, GetOleDate and IsBefore work from the parts, while
 * GetSubUnitIndex works from the stored number.
 */
#include "model/dates/quel_date.h"

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "model/dates/plan_dates.h"
#include "model/string_ids.h"

namespace quel {

namespace {
// The calendar-range warning of a date off the time axis.
}  // namespace

CQuelDate::CQuelDate() = default;

// valid_ has to be true before SetPlanTime runs, because Validate returns at once on an invalid
// value and would leave the date unchecked.
CQuelDate::CQuelDate(int planTime, bool finish, const PlanDates& document, bool anyDate)
    : anyDate_(anyDate), valid_(true), finish_(finish), document_(&document) {
  SetPlanTime(planTime);
}

CQuelDate::CQuelDate(const OleDateTime& value, bool finish, const PlanDates& document, bool anyDate)
    : anyDate_(anyDate), valid_(true), finish_(finish), document_(&document) {
  SetOleDate(value);
}

// Nothing is read back from the axis on this route: Validate checks the parts as stored and
// derives planTime_ from them.
CQuelDate::CQuelDate(int year, int month, int day, int hour, int minute, bool finish, const PlanDates& document,
                     bool anyDate)
    : anyDate_(anyDate),
      year_(year),
      month_(month),
      day_(day),
      hour_(anyDate ? 0 : hour),
      minute_(anyDate ? 0 : minute),
      valid_(true),
      finish_(finish),
      document_(&document) {
  Validate();
}

CQuelDate::CQuelDate(std::string_view text, bool finish, const PlanDates& document, bool anyDate)
    : anyDate_(anyDate), valid_(true), finish_(finish), document_(&document) {
  SetFromText(text);
}

CQuelDate& CQuelDate::operator=(const CQuelDate& other) {
  if (this == &other) return *this;
  anyDate_ = other.anyDate_;
  year_ = other.year_;
  month_ = other.month_;
  day_ = other.day_;
  subUnit_ = other.subUnit_;
  hour_ = other.hour_;
  minute_ = other.minute_;
  planTime_ = other.planTime_;
  valid_ = other.valid_;
  blank_ = other.blank_;
  warning_ = other.warning_;
  finish_ = other.finish_;
  document_ = other.document_;
  if (!other.message_.empty()) message_ = other.message_;
  return *this;
}

// Leaves planTime_ and the flags alone, so the caller has to bring them into line afterwards.
void CQuelDate::ClearParts() {
  year_ = month_ = day_ = hour_ = minute_ = 0;
  subUnit_ = 0;
}

void CQuelDate::SetPlanTime(int planTime) {
  planTime_ = planTime;
  ClearParts();
  if (planTime != 0 && document_ != nullptr) {
    DateParts parts;
    document_->DateToParts(planTime, finish_, parts);
    year_ = parts.year;
    month_ = parts.month;
    day_ = parts.day;
    hour_ = parts.hour;
    minute_ = parts.minute;
    subUnit_ = document_->GetSubUnitOfDay(planTime);
  }
  Validate();
}

void CQuelDate::SetOleDate(const OleDateTime& value) {
  if (value.GetStatus() == OleDateTime::Status::Null || (value.IsValid() && value.GetValue() == 0.0)) {
    SetPlanTime(0);
    return;
  }
  // The parts are read back from the axis number, not taken from the value itself, so they show
  // the date as the plan's axis holds it. A number of 0 leaves them all zero, which Validate
  // reports as blank.
  planTime_ = document_ != nullptr ? document_->OleDateToDate(value, finish_) : 0;
  ClearParts();
  if (planTime_ != 0) {
    DateParts parts;
    document_->DateToParts(planTime_, finish_, parts);
    year_ = parts.year;
    month_ = parts.month;
    day_ = parts.day;
    hour_ = anyDate_ ? 0 : parts.hour;
    minute_ = anyDate_ ? 0 : parts.minute;
    subUnit_ = document_->GetSubUnitOfDay(planTime_);
  }
  Validate();
}

void CQuelDate::SetFromText(std::string_view text) {
  // A calendar-free value never holds a date number, and a value of text gets
  // its number from Validate.
  planTime_ = 0;
  DateParts parts;
  bool parsed = false;
  if (document_ != nullptr) {
    // The parse leaves its message as the last error; clear it first so that
    // a quiet failure does not pick up an older one.
    ApplicationContext& context = document_->Context();
    context.m_strLastError.clear();
    parsed = document_->ParseDateParts(text, document_->Settings().m_eDateFormat, finish_, false, parts);
    if (!parsed) message_ = context.m_strLastError;
  }
  // Of the setters, only this one can make an invalid value valid again; Validate does nothing but
  // clear the flag.
  valid_ = parsed;
  if (!parsed) {
    ClearParts();
    // The parts are zero here just as in a blank value, so blank_ must be false to tell unreadable
    // text from no date.
    blank_ = false;
    warning_ = true;
    return;
  }
  year_ = parts.year;
  month_ = parts.month;
  day_ = parts.day;
  hour_ = parts.hour;
  minute_ = parts.minute;
  Validate();
}

// The order of the tests matters. All-zero parts count as blank and stay valid, so they are caught
// before the calendar check. 30 February then clears valid_ without setting a message or warning,
// whereas a real date that PartsToDate refuses gets both. An any-date value returns before the
// axis is consulted, so a date outside the plan's range is still valid for it.
void CQuelDate::Validate() {
  if (!valid_) return;
  blank_ = year_ == 0 && month_ == 0 && day_ == 0 && hour_ == 0 && minute_ == 0;
  if (blank_) return;
  if (!OleDateOfParts().IsValid()) {
    valid_ = false;
    return;
  }
  if (anyDate_) return;
  int date = 0;
  if (document_ != nullptr && document_->PartsToDate(year_, month_, day_, hour_, minute_, finish_, date)) {
    planTime_ = date;
    return;
  }
  message_ = LoadResString(kStrCalendarRangeWarning);
  warning_ = true;
  valid_ = false;
  planTime_ = 0;
}

// Converts the parts afresh instead of returning planTime_; a refused conversion gives 0.
int CQuelDate::GetPlanTime() const {
  if (blank_ || document_ == nullptr) return 0;
  int date = 0;
  return document_->PartsToDate(year_, month_, day_, hour_, minute_, finish_, date) ? date : 0;
}

OleDateTime CQuelDate::OleDateOfParts() const { return OleDateFromParts({year_, month_, day_, hour_, minute_}); }

OleDateTime CQuelDate::GetOleDate() const {
  if (blank_) return OleDateTime();
  return OleDateOfParts();
}

std::string CQuelDate::FormatText(int formatCode) const {
  if (blank_ || !valid_ || document_ == nullptr) return {};
  return document_->FormatDateParts(formatCode, year_, month_, day_, document_->Settings().m_eDateTimeFormat, hour_,
                                    minute_);
}

int CQuelDate::GetSubUnitIndex() const {
  if (document_ == nullptr) return 0;
  // With 24 units per day, a planTime_ of 50 gives 50 % 24 = 2.
  return planTime_ % document_->GetUnitsPerDay();
}

bool CQuelDate::IsBefore(const CQuelDate& other) const {
  const OleDateTime mine = OleDateOfParts();
  const OleDateTime theirs = other.GetOleDate();
  if (!mine.IsValid() || !theirs.IsValid()) return false;
  return mine < theirs;
}

}  // namespace quel
