#pragma once
// The steps of one Safran import, sharing the open file and the run.
#include <string>
#include <string_view>
#include <vector>

#include "core/text/user_locale.h"
#include "exchange/safran/safran_file.h"

namespace quel {

class CBrenmoDoc;
class CImport;

class SafranImport {
 public:
  SafranImport(CImport& run, CBrenmoDoc& plan) : run_(run), plan_(plan) {}

  SafranFile& File() { return file_; }
  CImport& Run() { return run_; }
  CBrenmoDoc& Plan() { return plan_; }

  // Shows the text at the current bar position; `advance` moves the step on.
  void Report(std::string_view text, bool advance, std::string_view argument = {});
  // Shown and kept without moving the bar.
  void Warn(std::string_view text, std::string_view argument = {});

  void ReadHeader(const UserLocale& user);
  void ReadPlans();
  void ReadCalendars();
  void ReadNonWorkingTime(int calendar, int number);
  void SetSchedulingOptions();
  void ReadActivities();
  void ReadLinks();
  // Actual dates at or after the data date become interim dates.
  void MoveFutureActualDates();

  // The plan day of a date; 0 for none or one the axis cannot hold.
  int PlanDay(const std::optional<SafranDay>& day) const;
  // An activity date (trimmed, empty: none) as a plan day.
  int ActivityDate(std::string_view text) const;
  UserLocale::DateOrder DateOrder() const { return order_; }

 private:
  // With no readable Time Now the plan starts at the earliest activity date.
  std::optional<SafranDay> EarliestActivityDate();

  CImport& run_;
  CBrenmoDoc& plan_;
  SafranFile file_;
  UserLocale::DateOrder order_ = UserLocale::DateOrder::DayMonthYear;
};

}  // namespace quel
