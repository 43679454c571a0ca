#pragma once
// The wrapper of one calendar exception as its CalendarException object sees
// it: the six ways of adding an exception, its removal, and every field read
// and changed with its range checks. It acts on the exception at the
// positions its ghost aims it at before each call. A field change that
// stores something lays the calendar's exceptions again and ends with the
// calendar family's after-change step, so the plan is marked and scheduled.
#include <string>

#include "automation/binding/plan_document_ref.h"

namespace quel {

class CBrenmoDoc;
struct CalendarExceptionRecord;

class CCalendarExceptionWrapper {
 public:
  CCalendarExceptionWrapper(int calendar, int exception, PlanDocumentRef document)
      : document_(std::move(document)), calendar_(calendar), exception_(exception) {}
  // For the Add family: no exception yet.
  CCalendarExceptionWrapper(int calendar, PlanDocumentRef document)
      : CCalendarExceptionWrapper(calendar, -1, std::move(document)) {}
  virtual ~CCalendarExceptionWrapper() = default;
  CCalendarExceptionWrapper(const CCalendarExceptionWrapper&) = delete;
  CCalendarExceptionWrapper& operator=(const CCalendarExceptionWrapper&) = delete;

  // Binds to other positions and clears the error.
  void Rebind(int calendar, int exception, PlanDocumentRef document);
  // Follows the exception to where it is now; the error stays.
  void Aim(int calendar, int exception) {
    calendar_ = calendar;
    exception_ = exception;
  }
  int GetCalendarIndex() const { return calendar_; }
  // After an Add, the new exception's position.
  int GetExceptionIndex() const { return exception_; }
  // The record at the positions; null when they hold none.
  const CalendarExceptionRecord* GetException() const;
  int GetErrorNumber() const { return errorNumber_; }
  std::string GetErrorText() const { return errorText_; }

  // Working: -1 (a script's true) or any non-zero value makes the
  // exception's periods working. The member's ranges are checked first
  // (5001, nothing added); a start or finish off the plan's time axis gives
  // the kind's add failure (7081 to 7086). On success the wrapper is bound
  // to the new, last exception of the calendar.
  bool AddDaily(double start, double finish, int working, int period, const std::string& name);
  bool AddWeekly(double start, double finish, int working, int period, int weekday, const std::string& name);
  bool AddMonthlyDay(double start, double finish, int working, int monthDay, int period, const std::string& name);
  bool AddMonthlyPosition(double start, double finish, int working, int position, int weekday, int period,
                          const std::string& name);
  bool AddYearlyDay(double start, double finish, int working, int monthDay, int monthName, const std::string& name);
  bool AddYearlyPosition(double start, double finish, int working, int position, int weekday, int monthName,
                         const std::string& name);
  // 7087 when the model refuses.
  bool Delete();

  std::string GetName() const;
  bool SetName(const std::string& name);
  std::string GetGuid() const;
  // The stored periods as dates (start and finish sense); 7080 is recorded
  // when a period makes no date, which is still returned.
  double GetStart();
  double GetFinish();
  // A date off the axis, or a start after the finish: 7089; a finish before
  // the start: 7088.
  bool SetStart(double date);
  bool SetFinish(double date);
  // Each setter checks its value (5001) and then stores it only for the
  // types that use the field; for the others it succeeds and stores nothing.
  int GetMonthName() const;
  bool SetMonthName(int month);
  int GetMonthDay() const;
  bool SetMonthDay(int day);
  int GetMonthWeekDay() const;
  bool SetMonthWeekDay(int weekday);
  int GetMonthPosition() const;
  bool SetMonthPosition(int position);
  int GetType() const;
  int GetPeriod() const;
  // Daily, every-n-days and monthly types take 1..999, weekly 1..99; the
  // yearly types take anything and store nothing. The type never changes.
  bool SetPeriod(int period);
  bool GetWeek(int weekday, bool& on);
  // Flag -1 counts as 1; weekday 0..6, then flag 0..1; stored for weekly
  // exceptions only.
  bool SetWeek(int weekday, int flag);
  // Sub-unit 1..periods per day; value 0 non-working or 1 working.
  bool GetWorkTime(int subUnit, int& value);
  bool SetWorkTime(int subUnit, int value);

 private:
  // The pattern an Add lays out, with the fields of its type.
  struct Pattern {
    int type = 0;
    int period = 0;
    int monthDay = 0;
    int monthName = 1;
    int monthWeekDay = 0;
    int monthPosition = 0;
    int weekday = -1;  // the one weekday of a weekly exception
  };
  bool Add(double start, double finish, int working, const Pattern& pattern, const std::string& name,
           int failure, unsigned int failureText);
  // Stores the changed copy of the record: the calendar's exceptions laid
  // again, then the after-change step.
  bool Store(const CalendarExceptionRecord& changed);
  const CalendarExceptionRecord& Bound() const;
  bool Refuse(int number, unsigned int stringId);
  bool OutOfRange();
  int PeriodsPerDay() const;

  PlanDocumentRef document_;
  int calendar_ = -1;
  int exception_ = -1;
  int errorNumber_ = 0;
  std::string errorText_;
};

// The calendar exception wrapper's numbers.
inline constexpr int kErrorCalendarExceptionNotValid = 6020;
inline constexpr int kErrorCalendarExceptionDate = 7080;
inline constexpr int kErrorCalendarExceptionNotDeleted = 7087;
inline constexpr int kErrorCalendarExceptionFinishDate = 7088;
inline constexpr int kErrorCalendarExceptionStartDate = 7089;

}  // namespace quel
