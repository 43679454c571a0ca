#pragma once
// The wrapper of one calendar as its Calendar object sees it. The calendar
// is keyed by its exact name, never by its position, so tasks, resources and
// other calendars may change around it; every operation finds it again
// first. A change that alters working time ends with the calendar family's
// after-change step: the plan is marked modified and scheduled when its
// analysis is automatic, and the resources' effective calendars are rebuilt
// (6060 when the analysis fails; the change stands).
#include <string>

#include "automation/binding/plan_document_ref.h"

namespace quel {

class CRisk;
class CRiskCalendar;

class CCalendarWrapper {
 public:
  CCalendarWrapper(std::string name, PlanDocumentRef document)
      : document_(std::move(document)), name_(std::move(name)) {}
  virtual ~CCalendarWrapper() = default;
  CCalendarWrapper(const CCalendarWrapper&) = delete;
  CCalendarWrapper& operator=(const CCalendarWrapper&) = delete;

  // The object took another key (after its own rename); the kept risk is
  // forgotten.
  void Rebind(std::string name, PlanDocumentRef document);
  // 0-based position of the calendar of the key; -1 when none has it.
  int GetCalendarIndex() const;
  const std::string& GetKey() const { return name_; }
  int GetErrorNumber() const { return errorNumber_; }
  std::string GetErrorText() const { return errorText_; }

  // A new calendar of that name (6061 for an empty or used name, or a full
  // calendar table); the wrapper is not re-keyed.
  bool Add(const std::string& name);
  // Refused (6062) while a task or a resource uses the calendar; a calendar
  // only the default task uses goes.
  bool Delete();
  // The name is cut to 64 characters first, then checked: an empty name or
  // one any calendar has, this one's own included, is refused (6063). On
  // success the wrapper takes the stored name as its key.
  bool SetName(const std::string& name);
  std::string GetName() const;
  // Working time 0 non-working, 1 working, 2 as the work week, over the
  // periods from the date (start sense) to the finish date (finish sense;
  // 0.0 for the one period of the date). Dates off the axis or a finish
  // before the date: 5001.
  bool SetWorkingTimeEx(int workingTime, double date, double finishDate);
  // Kinds 0 start to start, 1 start to finish, 2 finish to start, 3 finish
  // to finish; negative when the second date lies before the first.
  bool GetWorkingTime(double first, double second, int kind, int& count);
  // Unit 0 days, 1 sub-units; over the calendar's working periods.
  bool GetNextWorkingDate(double start, int duration, int unit, double& date);
  // Sub-unit 1 reads the whole day (1 when every period of it works) but
  // sets the first period only; sub-unit n > 1 is period n - 1.
  bool GetTemplateWorkingTime(int weekday, int subUnit, int& working);
  bool SetTemplateWorkingTime(int workingTime, int weekday, int subUnit);
  int AfterChange();

  // ---- The calendar risk (calendar_wrapper_risk.cpp) --------------------------------
  // The risk found last is kept with its position and checked before use, so
  // the calendar risk objects, which ask for every value, need not walk the
  // plan's risks each time. Every change is stored first and then followed
  // by the after-change step; its failure does not undo the change.
  //
  // The calendar's risk; with `create`, made (twelve monthly ranges from the
  // data date's month) when missing, which marks the plan.
  CRisk* GetCalendarRisk(bool create);
  bool HasCalendarRisk() { return GetCalendarRisk(false) != nullptr; }
  // 1-based position in the plan's risks; -1 when the calendar has none.
  int GetCalendarRiskId();
  // True when there is none (any more).
  bool DeleteCalendarRisk();
  bool SetRiskOn(int on);
  bool GetRiskOn();
  // The date ranges as one text, "{from;to;A|C;length;percent%}" each; a
  // faulty text changes nothing but marks the plan, and is refused with
  // number 0 and no text.
  bool SetRiskFunction(const std::string& text);
  std::string GetRiskFunction();
  bool SetRiskNotes(const std::string& notes);
  std::string GetRiskNotes();
  std::string GetRiskDescription();
  // 0-based positions in the risk's ranges; -1 without a risk.
  int AddDateRange();
  // A new range given each value as its own put would take it (a value the
  // put refuses keeps the new range's default), with one after-change step.
  int AddDateRange(double fromDate, double toDate, int applyTo, int length, double percent);
  bool RemoveDateRange(int position);
  // Null without a risk or such a range.
  CRiskCalendar* GetDateRange(int position);
  // Percent 0..100, stored as a fraction, read to four decimals.
  bool SetRangeProbability(int position, double percent);
  bool GetRangeProbability(int position, double& percent);
  // 1..the time axis length.
  bool SetRangeLength(int position, int length);
  bool GetRangeLength(int position, int& length);
  // 0 the current year only, 1 every year.
  bool SetRangeApplyTo(int position, int applyTo);
  bool GetRangeApplyTo(int position, int& applyTo);
  // Stored as plan date texts (a date off the time axis as the empty text);
  // read back in start and finish sense, 0 for a text that is no date.
  bool SetRangeFromDate(int position, double date);
  bool GetRangeFromDate(int position, double& date);
  bool SetRangeToDate(int position, double date);
  bool GetRangeToDate(int position, double& date);

 private:
  // The range, or a refusal (5001) for a position that holds none.
  CRiskCalendar* RangeOrRefuse(int position);
  bool RangeChanged();
  bool Refuse(int number, unsigned int stringId);
  bool RefuseWithText(int number, std::string text);
  bool OutOfRange();

  PlanDocumentRef document_;
  std::string name_;
  // While set, range changes leave the after-change step to their caller.
  bool batchingRanges_ = false;
  CRisk* cachedRisk_ = nullptr;
  int cachedRiskPosition_ = -1;
  int errorNumber_ = 0;
  std::string errorText_;
};

class CBrenmoDoc;

// The calendar family's after-change step: the plan marked modified, views
// updated, the plan scheduled when its analysis is automatic, and the
// resources' effective calendars rebuilt (during a risk run: before the
// next analysis). 6060 when the analysis fails (the
// change stands), else 0.
int RunCalendarAfterChange(CBrenmoDoc& plan);
// The plan period of an automation date in the given sense; 0 when it is no
// date on the axis.
int CalendarPeriodOf(const CBrenmoDoc& plan, double value, bool finish);

// The calendar wrapper's numbers.
inline constexpr int kErrorCalendarNotValid = 7060;
inline constexpr int kErrorCalendarAnalysisProblem = 6060;
inline constexpr int kErrorCalendarNotAdded = 6061;
inline constexpr int kErrorCalendarNotDeleted = 6062;
inline constexpr int kErrorCalendarNameExists = 6063;
// The longest calendar name the plan stores, in characters.
inline constexpr std::size_t kCalendarNameLength = 64;

}  // namespace quel
