#pragma once
// Calendar risks during a run: date ranges of a calendar that are lost
// (become non-working) with a probability, drawn anew in every iteration.
//
// Which blocks of periods can be lost, and in which order their draws come,
// depends only on the entries, the plan's dates and the run's settings, so
// the blocks are laid out once before the first iteration; an iteration then
// puts the calendars back as they were before the run and takes one number
// of the run's generator per block, in order: entry by entry, block by block
// within the entry's range and, for ranges that repeat every year, year by
// year. Calendars are written in place, so their bitmaps never move.
#include <span>
#include <string_view>
#include <vector>

#include "scheduling/calendars/calendar_bitmap.h"

namespace quel {

class CRisk;
class PlanCalendars;
class RiskRandomGenerator;

// What laying out the blocks needs of the run.
struct RiskCalendarRunValues {
  int dataDate = 0;
  // The plan's finish as the deterministic analysis left it.
  int deterministicPlanFinish = 0;
  // Profile "risk" / "calRange": years of repeating ranges per year of plan.
  int calendarRange = 4;
};

// Reads an entry's date text as a date of the plan; false when it is not one.
class IRiskDateParser {
 public:
  virtual ~IRiskDateParser() = default;
  virtual bool ParseRiskDate(std::string_view text, int& date) const = 0;
};

class IterationCalendars {
 public:
  // Saves the calendar of every risk (once per calendar; a risk whose
  // calendar index names no plan calendar is left out) and lays out the
  // blocks of their entries. An entry whose dates do not read as dates of
  // the plan draws nothing.
  void Prepare(const PlanCalendars& calendars, std::span<const CRisk* const> calendarRisks,
               const RiskCalendarRunValues& values, const IRiskDateParser& dates);
  void Release();

  // Restores the saved calendars, then draws every block.
  void Apply(PlanCalendars& calendars, RiskRandomGenerator& generator) const;
  // Puts the saved calendars back.
  void Restore(PlanCalendars& calendars) const;

  // The latest date at which a yearly range was laid out; 0 when none.
  int GetLatestRiskCalendarDate() const { return latestDate_; }
  int BlockCount() const { return static_cast<int>(blocks_.size()); }

 private:
  struct SavedCalendar {
    int calendar = 0;
    CalendarBitmap bits;
  };
  struct Block {
    int calendar = 0;
    int first = 0;
    int last = 0;
    double probability = 0.0;
  };

  void AddBlock(int calendar, int first, int length, double probability);

  std::vector<SavedCalendar> saved_;
  std::vector<Block> blocks_;
  int latestDate_ = 0;
};

}  // namespace quel
