/*
 * Turns calendar risks into a fixed list of blocks and replays that list with fresh draws in every
 * iteration. Prepare has to run first, while the calendars still hold their state from before the
 * run, because the copies it saves are what Restore and Apply write back. Apply walks the blocks
 * in the order Prepare stored them, so that order decides which random number a block gets.
 * Release drops both the copies and the blocks.
 */
#include "risk/sampling/iteration_calendars.h"

#include <algorithm>
#include <cstdint>

#include "model/dates/plan_dates.h"
#include "risk/risk.h"
#include "risk/texts/risk_calendar_texts.h"
#include "risk/sampling/risk_random.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

constexpr int kDaysPerYear = 365;

// Years over which a range that repeats every year is laid out beyond the
// data date's year: the plan's length in whole years (at least 1) times the
// profile's range.
int RepeatSpan(const RiskCalendarRunValues& values, int subUnitsPerDay) {
  const std::int64_t perYear = std::int64_t{std::max(1, subUnitsPerDay)} * kDaysPerYear;
  // With 48 sub-units a day a year is 17520, so a plan of 38400 sub-units counts as 2 whole years
  // and a calendarRange of 4 gives a span of 8. A finish before the data date still counts as 1
  // year.
  const std::int64_t years =
      std::max<std::int64_t>(1, (std::int64_t{values.deterministicPlanFinish} - values.dataDate) / perYear);
  return static_cast<int>(std::min<std::int64_t>(years * values.calendarRange, kTimeAxisDays));
}

}  // namespace

void IterationCalendars::AddBlock(int calendar, int first, int length, double probability) {
  // The last period is inclusive: first 100 and length 48 end at 147. The sum is formed in 64 bits
  // and cut to INT32_MAX, so a long block near the end of the int range cannot wrap around.
  const std::int64_t last = std::int64_t{first} + length - 1;
  blocks_.push_back(Block{calendar, first, static_cast<int>(std::min<std::int64_t>(last, INT32_MAX)), probability});
}

void IterationCalendars::Prepare(const PlanCalendars& calendars, std::span<const CRisk* const> calendarRisks,
                                 const RiskCalendarRunValues& values, const IRiskDateParser& dates) {
  saved_.clear();
  blocks_.clear();
  latestDate_ = 0;
  const CalendarAxis& axis = calendars.GetAxis();
  const AxisDates& axisDates = calendars.Dates();
  const int unitsPerDay = std::max(1, axisDates.SubUnitsPerDay());
  const int length = calendars.GetTimeAxisLength();
  const int firstYear = axis.startYear;
  const int lastAxisYear = ComputeTimeAxisEnd(axis.startYear, axis.startMonth).year;
  const int lastYear = std::min(axisDates.Year(values.dataDate) + RepeatSpan(values, unitsPerDay), lastAxisYear);

  for (const CRisk* risk : calendarRisks) {
    const int calendar = risk->m_nCalendarIndex;
    const CalendarBitmap* bitmap = calendar >= 0 && calendar < calendars.GetCalendarCount() ? calendars.GetBitmap(calendar)
                                                                                            : nullptr;
    if (bitmap == nullptr) continue;
    // Several risks can name the same calendar; one copy of it is enough for Restore.
    const bool known = std::any_of(saved_.begin(), saved_.end(),
                                   [calendar](const SavedCalendar& saved) { return saved.calendar == calendar; });
    if (!known) saved_.push_back(SavedCalendar{calendar, *bitmap});

    for (const CRiskCalendar& entry : risk->m_lstCalendar) {
      int from = 0;
      int to = 0;
      if (!dates.ParseRiskDate(entry.m_strFromDate, from) || !dates.ParseRiskDate(entry.m_strToDate, to)) continue;
      if (from <= 0 || to <= 0) continue;
      const int step = EffectiveRangeLength(entry);
      // Each step is a block with a draw of its own, and the last one keeps its full length even
      // past the end date: 100 to 250 with step 100 gives 100-199 and 200-299. A start after the
      // end gives no block.
      for (std::int64_t t = from; t <= to; t += step) {
        const int date = static_cast<int>(t);
        if (entry.m_nApplyTo == 0) {
          AddBlock(calendar, date, step, entry.m_dProbability);
          continue;
        }
        const CivilDate civil = axisDates.CivilOfDay(axisDates.DayOf(date));
        const int subUnit = date - axisDates.DayOf(date) * unitsPerDay;
        // Counting starts at the axis's first year rather than the data date's, so years before
        // the data date get blocks and use up draws as well.
        for (int year = firstYear; year <= lastYear; ++year) {
          // A day the year does not have (29 February) or off the axis draws nothing.
          if (!IsValidCivilDate(year, civil.month, civil.day)) continue;
          const int dayStart = axisDates.Date(year, civil.month, civil.day);
          if (dayStart <= 0 || dayStart + subUnit >= length) continue;
          const int start = dayStart + subUnit;
          AddBlock(calendar, start, step, entry.m_dProbability);
          latestDate_ = std::max(latestDate_, start);
        }
      }
    }
  }
}

void IterationCalendars::Release() {
  // Swapping with an empty vector gives the memory back, which clear() need not do.
  std::vector<SavedCalendar>().swap(saved_);
  std::vector<Block>().swap(blocks_);
  latestDate_ = 0;
}

void IterationCalendars::Restore(PlanCalendars& calendars) const {
  for (const SavedCalendar& saved : saved_) {
    CalendarBitmap* bitmap = calendars.GetBitmap(saved.calendar);
    if (bitmap == nullptr) continue;
    if (bitmap->Length() == saved.bits.Length()) {
      // In place: the scheduler's calendar sets keep pointing at these words.
      const std::span<const std::uint64_t> from = saved.bits.Words();
      std::copy(from.begin(), from.end(), bitmap->MutableWords().begin());
    } else {
      *bitmap = saved.bits;
    }
  }
}

void IterationCalendars::Apply(PlanCalendars& calendars, RiskRandomGenerator& generator) const {
  // Without this the losses of earlier iterations would add up.
  Restore(calendars);
  for (const Block& block : blocks_) {
    // The number is taken before the calendar is looked up, so a block uses one draw whether or
    // not it is lost. With probability 0.3 a draw of 0.29 loses the block and 0.3 keeps it.
    if (generator.NextRandom() >= block.probability) continue;
    if (CalendarBitmap* bitmap = calendars.GetBitmap(block.calendar)) bitmap->SetRange(block.first, block.last, true);
  }
}

}  // namespace quel
