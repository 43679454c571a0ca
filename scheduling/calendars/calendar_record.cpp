/*
 * Reads and writes the bits of a calendar's work week and weekday flags. Positions outside the
 * week or row read as working and are skipped on writing. The whole-weekday setter goes through
 * the two single setters, so period bits and flag change together, while writing one period leaves
 * the weekday flag as it was.
 */
#include "scheduling/calendars/calendar_record.h"

namespace quel {

namespace {

bool InRow(int weekday, int period) {
  return weekday >= 0 && weekday < 7 && period >= 0 && period < kWorkWeekRowPeriods;
}

}  // namespace

bool CalendarRecord::IsWorkWeekPeriodNonWorking(int weekday, int period) const {
  if (!InRow(weekday, period)) return false;
  const auto& row = WorkWeek[static_cast<std::size_t>(weekday)];
  // Period 13 is bit 5 of byte 1, since 13 / 8 = 1 and 13 % 8 = 5.
  return ((row[static_cast<std::size_t>(period / 8)] >> (period % 8)) & 1) != 0;
}

void CalendarRecord::SetWorkWeekBit(int weekday, int period, bool nonWorking) {
  if (!InRow(weekday, period)) return;
  std::uint8_t& byte = WorkWeek[static_cast<std::size_t>(weekday)][static_cast<std::size_t>(period / 8)];
  const auto bit = static_cast<std::uint8_t>(1u << (period % 8));
  byte = nonWorking ? static_cast<std::uint8_t>(byte | bit) : static_cast<std::uint8_t>(byte & ~bit);
}

void CalendarRecord::SetNonWorkingWeekday(int weekday, bool nonWorking) {
  if (weekday < 0 || weekday >= 7) return;
  const auto bit = static_cast<std::uint8_t>(1u << weekday);
  NonWorkingDays = nonWorking ? static_cast<std::uint8_t>(NonWorkingDays | bit)
                              : static_cast<std::uint8_t>(NonWorkingDays & ~bit);
}

void CalendarRecord::SetWholeWeekday(int weekday, int subUnitsPerDay, bool nonWorking) {
  if (weekday < 0 || weekday >= 7) return;
  for (int k = 0; k < subUnitsPerDay && k < kWorkWeekRowPeriods; ++k) SetWorkWeekBit(weekday, k, nonWorking);
  SetNonWorkingWeekday(weekday, nonWorking);
}

}  // namespace quel
