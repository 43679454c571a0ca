#pragma once
// One date of a plan held both as calendar parts and as a date number on the
// plan's time axis, with its sense (start or finish), its validity and the
// text of the last problem. Dialogs, grids and the automation layer build one
// from whatever they have (date number, OleDateTime, parts or typed text) and
// read back the form they need; every conversion goes through the date
// services of the plan the value names.
//
// A calendar-free value (any-date flag) keeps its parts but never gets a
// date number, and drops the time of day when set from parts or an
// OleDateTime (CAnyDate wraps that use).
//
// Nothing throws: failures show in the valid flag, the message and the
// warning flag. The value holds a pointer to its plan and must not outlive it.
#include <string>
#include <string_view>

#include "core/dates/ole_date_time.h"

namespace quel {

class PlanDates;

class CQuelDate {
 public:
  // Blank, not valid, start sense, no plan; completed by CAnyDate.
  CQuelDate();
  CQuelDate(int planTime, bool finish, const PlanDates& document, bool anyDate = false);
  CQuelDate(const OleDateTime& value, bool finish, const PlanDates& document, bool anyDate = false);
  CQuelDate(int year, int month, int day, int hour, int minute, bool finish, const PlanDates& document,
            bool anyDate = false);
  CQuelDate(std::string_view text, bool finish, const PlanDates& document, bool anyDate = false);
  CQuelDate(const CQuelDate&) = default;
  ~CQuelDate() = default;
  // Copies everything; the message only when the source has one.
  CQuelDate& operator=(const CQuelDate& other);

  // 0 makes the parts zero; otherwise the parts of the date number in the
  // value's sense. Then Validate.
  void SetPlanTime(int planTime);
  // The zero value acts as SetPlanTime(0); otherwise the parts of the value's
  // date number (blank when it is not a date on the axis). Then Validate.
  void SetOleDate(const OleDateTime& value);
  // Parses in the plan's format and the value's sense, without a message
  // box; a failure makes the value invalid with the parse message. Then
  // Validate.
  void SetFromText(std::string_view text);
  // Checks the parts: an impossible date makes the value invalid; a date off
  // the time axis also sets the calendar-range warning. Calendar-free values
  // get no date number.
  void Validate();

  // 0 when blank; otherwise the date number of the parts, 0 when they are
  // not a date on the axis.
  int GetPlanTime() const;
  // The zero value when blank; otherwise the value of the parts (24:00 is
  // 00:00 of the next day), invalid when they are no date and time.
  OleDateTime GetOleDate() const;
  // Empty when blank or not valid; otherwise the parts in that format code
  // with the plan's time display.
  std::string FormatText(int formatCode) const;

  bool IsValid() const { return valid_; }
  bool IsBlank() const { return blank_; }
  bool IsFinish() const { return finish_; }
  bool IsAnyDate() const { return anyDate_; }
  int GetYear() const { return year_; }
  int GetMonth() const { return month_; }
  int GetDay() const { return day_; }
  int GetHour() const { return hour_; }
  int GetMinute() const { return minute_; }
  // The stored 1-based sub-unit of the day.
  int GetSubUnit() const { return subUnit_; }
  std::string GetMessageText() const { return message_; }
  bool HasWarning() const { return warning_; }
  const PlanDates* GetDocument() const { return document_; }
  // Plan time mod units per day (0-based).
  int GetSubUnitIndex() const;
  // True when this value's parts are earlier than the other's value; false
  // when either is not a valid date or they are equal.
  bool IsBefore(const CQuelDate& other) const;

 protected:
  void ClearParts();
  OleDateTime OleDateOfParts() const;

  bool anyDate_ = false;
  int year_ = 0;
  int month_ = 0;
  int day_ = 0;
  int subUnit_ = 0;
  int hour_ = 0;
  int minute_ = 0;
  int planTime_ = 0;
  bool valid_ = false;
  bool blank_ = true;
  bool finish_ = false;
  const PlanDates* document_ = nullptr;
  std::string message_;
  bool warning_ = false;
};

}  // namespace quel
