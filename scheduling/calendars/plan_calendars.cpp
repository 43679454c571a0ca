/*
 * Keeps the plan's calendars as parallel tables: a record with the work week and exceptions, a
 * bitmap with one bit per period of the time axis, and a note of what was last laid into that
 * bitmap. A bitmap is made by laying the repeating work week and then writing the exceptions over
 * it in list order. The note carries the bitmap's stamp, which has to be taken again after writes
 * that keep to the record and after the tables move. Temporary calendars hold a bitmap only and
 * take slot numbers from the top down, while plan calendars count up from 0.
 */
#include "scheduling/calendars/plan_calendars.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "scheduling/string_ids.h"

namespace quel {

namespace {

bool IsWeekday(int weekday) { return weekday >= 0 && weekday < 7; }

}  // namespace

// dates_ is made from axis_, so axis_ has to be declared before it in the class.
PlanCalendars::PlanCalendars(const CalendarAxis& axis) : axis_(NormalisedAxis(axis)), dates_(axis_) {}

// Only a change of periods per day or of the start month or year rebuilds the bitmaps; other
// settings are just stored, and existing records keep their own hours and days. The start and
// finish numbers of exceptions are not converted here, so the rebuild reads them on the new axis.
void PlanCalendars::SetAxis(const CalendarAxis& newAxis) {
  const CalendarAxis axis = NormalisedAxis(newAxis);
  const bool moved = axis.subUnitsPerDay != axis_.subUnitsPerDay || axis.startYear != axis_.startYear ||
                     axis.startMonth != axis_.startMonth;
  axis_ = axis;
  dates_ = AxisDates(axis);
  if (!moved) return;
  // Temporary calendars have no record to rebuild them from, so they are dropped when the axis
  // moves.
  FreeTemporaryCalendars();
  for (auto& record : records_) record.OccurrenceIndex.clear();
  for (int c = 0; c < GetCalendarCount(); ++c) RebuildCalendarBitmap(c);
}

const CalendarRecord* PlanCalendars::GetCalendar(int c) const {
  return IsPlanCalendar(c) ? &records_[static_cast<std::size_t>(c)] : nullptr;
}

CalendarRecord* PlanCalendars::GetCalendar(int c) {
  return IsPlanCalendar(c) ? &records_[static_cast<std::size_t>(c)] : nullptr;
}

// The first temporary calendar has slot kCalendarSlots - 1, the next kCalendarSlots - 2, so
// temporary_[2] is slot kCalendarSlots - 3. A slot in neither group gives null. Adding or deleting
// calendars can move the bitmaps, so the pointer should not be kept across such calls.
const CalendarBitmap* PlanCalendars::GetBitmap(int slot) const {
  if (IsPlanCalendar(slot)) return &bitmaps_[static_cast<std::size_t>(slot)];
  if (slot < kCalendarSlots && slot >= kCalendarSlots - GetTemporaryCalendarCount())
    return &temporary_[static_cast<std::size_t>(kCalendarSlots - 1 - slot)];
  return nullptr;
}

CalendarBitmap* PlanCalendars::GetBitmap(int slot) {
  return const_cast<CalendarBitmap*>(static_cast<const PlanCalendars&>(*this).GetBitmap(slot));
}

void PlanCalendars::CreateDefaultCalendars() {
  records_.clear();
  bitmaps_.clear();
  laid_.clear();
  temporary_.clear();
  const std::string names = LoadResString(kStrDefaultCalendarNames);
  struct Default {
    int token;
    double daysPerWeek;
    std::uint8_t nonWorkingDays;  // bits 5 Saturday, 6 Sunday
  };
  // The order here gives the calendar numbers, while the token picks the name. Bit 0 is Monday:
  // 0x60 sets bits 5 and 6, for a weekend of two days, and 0x40 sets only Sunday.
  static constexpr Default kDefaults[] = {{0, 5.0, 0x60}, {2, 7.0, 0x00}, {1, 6.0, 0x40}};
  for (const Default& d : kDefaults) {
    CalendarRecord week;
    for (int w = 0; w < 7; ++w) {
      if (((d.nonWorkingDays >> w) & 1) != 0) week.SetWholeWeekday(w, axis_.subUnitsPerDay, true);
    }
    // AddCalendar refuses an empty or repeated name. The entry is then skipped, as records_.back()
    // would not be its record.
    if (!AddCalendar(GetHashToken(names, d.token), week)) continue;
    records_.back().DaysPerWeek = d.daysPerWeek;
  }
}

int PlanCalendars::FindCalendar(std::string_view name) const {
  for (int c = 0; c < GetCalendarCount(); ++c) {
    if (records_[static_cast<std::size_t>(c)].Name == name) return c;
  }
  return -1;
}

bool PlanCalendars::LookupCalendar(std::string_view name, int& index) const {
  index = FindCalendar(name);
  return index >= 0;
}

bool PlanCalendars::AddCalendar(std::string_view name) { return AddCalendar(name, CalendarRecord{}); }

// Takes only the work week from the given record, not its name or exceptions; hours and days come
// from the axis. It fails when plan and temporary calendars together fill the slots, or when the
// name is empty or already used.
bool PlanCalendars::AddCalendar(std::string_view name, const CalendarRecord& workWeek) {
  if (GetCalendarCount() + GetTemporaryCalendarCount() >= kCalendarSlots) return false;
  if (FindCalendar(name) >= 0) return false;
  if (name.empty()) return false;
  CalendarRecord record;
  record.Name = std::string(name);
  record.HoursPerDay = axis_.hoursPerDay;
  record.DaysPerWeek = axis_.daysPerWeek;
  record.WorkWeek = workWeek.WorkWeek;
  record.NonWorkingDays = workWeek.NonWorkingDays;
  // Growing the table moves the bitmaps: their notes are taken again.
  const bool moves = bitmaps_.size() == bitmaps_.capacity();
  // Has to be read before emplace_back moves the bitmaps, because the old stamps can no longer be
  // compared afterwards.
  const std::vector<bool> laid = moves ? LaidNow() : std::vector<bool>{};
  bitmaps_.emplace_back(GetTimeAxisLength(), WorkWeekWords(record));
  records_.push_back(std::move(record));
  laid_.emplace_back();
  if (moves) RestampLaid(laid);
  NoteLaid(GetCalendarCount() - 1);
  return true;
}

// Refuses while the holder reports the calendar in use, with the reason in `message`; an unknown
// number returns false with an empty message. Calendars after c move down by one.
bool PlanCalendars::DeleteCalendar(int c, std::string& message, bool allowDefaultTaskCalendar) {
  message.clear();
  if (!IsPlanCalendar(c)) return false;
  if (holder_ != nullptr) {
    if (holder_->IsCalendarInUse(CalendarUser::Tasks, c)) {
      message = LoadResString(kStrMessageInUseByTasks);
      return false;
    }
    if (!allowDefaultTaskCalendar && holder_->IsCalendarInUse(CalendarUser::DefaultTask, c)) {
      message = LoadResString(kStrMessageInUseByDefaultTask);
      return false;
    }
    if (holder_->IsCalendarInUse(CalendarUser::Resources, c)) {
      message = LoadResString(kStrMessageInUseByResources);
      return false;
    }
  }
  // Read before the erase moves the later bitmaps. The entry for c is taken out as well, so that
  // RestampLaid finds each flag at its calendar's new number.
  std::vector<bool> laid = LaidNow();
  laid.erase(laid.begin() + c);
  records_.erase(records_.begin() + c);
  bitmaps_.erase(bitmaps_.begin() + c);
  laid_.erase(laid_.begin() + c);
  RestampLaid(laid);
  // Told last, when the tables already have their new numbering.
  if (holder_ != nullptr) holder_->OnCalendarDeleted(c);
  return true;
}

// Copies the whole record, name included, along with the bitmap and its note. The copied stamp
// belongs to the source's bitmap, so the copy gets its own, or an empty one when the source's note
// no longer held.
bool PlanCalendars::CopyCalendar(int dest, int src) {
  if (!IsPlanCalendar(dest) || !IsPlanCalendar(src)) return false;
  if (dest == src) return true;
  const bool laid = LaidNow()[static_cast<std::size_t>(src)];
  records_[static_cast<std::size_t>(dest)] = records_[static_cast<std::size_t>(src)];
  bitmaps_[static_cast<std::size_t>(dest)] = bitmaps_[static_cast<std::size_t>(src)];
  laid_[static_cast<std::size_t>(dest)] = laid_[static_cast<std::size_t>(src)];
  laid_[static_cast<std::size_t>(dest)].stamp =
      laid ? bitmaps_[static_cast<std::size_t>(dest)].GetStamp() : CalendarBitmap::Stamp{};
  return true;
}

void PlanCalendars::FreeTemporaryCalendars() {
  temporary_.clear();
  temporary_.shrink_to_fit();
}

// Takes over the bitmap and returns its slot, or -1 when the slots are used up or the bitmap's
// length differs from the time axis.
int PlanCalendars::AddTemporaryCalendar(CalendarBitmap bitmap) {
  const int slot = kCalendarSlots - 1 - GetTemporaryCalendarCount();
  if (slot < GetCalendarCount() || bitmap.Length() != GetTimeAxisLength()) return -1;
  temporary_.push_back(std::move(bitmap));
  return slot;
}

// A slot without a bitmap counts as working all the time, but a period off the axis is not working
// for any slot.
bool PlanCalendars::IsWorkingPeriod(int slot, int t) const {
  const CalendarBitmap* bitmap = GetBitmap(slot);
  if (t < 0 || t >= GetTimeAxisLength()) return false;
  return bitmap == nullptr || !bitmap->IsNonWorking(t);
}

bool PlanCalendars::IsWorkWeekPeriod(int c, int weekday, int period) const {
  const CalendarRecord* record = GetCalendar(c);
  return record != nullptr && IsWeekday(weekday) && period >= 0 && period < kWorkWeekRowPeriods &&
         !record->IsWorkWeekPeriodNonWorking(weekday, period);
}

bool PlanCalendars::IsNonWorkingWeekday(int c, int weekday) const {
  const CalendarRecord* record = GetCalendar(c);
  return record != nullptr && record->IsNonWorkingWeekday(weekday);
}

// Compares the bitmap with the work week, so a period set directly with SetCalendarPeriods also
// reads as an exception. Gives -1 for an unknown calendar or a period off the axis.
int PlanCalendars::GetPeriodExceptionState(int t, int c) const {
  if (!IsPlanCalendar(c) || t < 0 || t >= GetTimeAxisLength()) return -1;
  const bool nonWorking = bitmaps_[static_cast<std::size_t>(c)].IsNonWorking(t);
  const bool weekNonWorking = records_[static_cast<std::size_t>(c)].IsWorkWeekPeriodNonWorking(
      dates_.Weekday(t), t % axis_.subUnitsPerDay);
  if (nonWorking) return weekNonWorking ? kNonWorkingAsWorkWeek : kNonWorkingByException;
  return weekNonWorking ? kWorkingByException : kWorkingAsWorkWeek;
}

// Without alsoPeriods only the weekday's flag changes, and the work week bits and the bitmap stay
// as they are. With it, each SetWorkWeekPeriod call works the flag out again, and the last call
// leaves it matching the whole day.
bool PlanCalendars::SetWorkWeekDay(int c, int weekday, bool working, bool alsoPeriods) {
  CalendarRecord* record = GetCalendar(c);
  if (record == nullptr || !IsWeekday(weekday)) return false;
  record->SetNonWorkingWeekday(weekday, !working);
  if (alsoPeriods) {
    for (int k = 0; k < axis_.subUnitsPerDay; ++k) SetWorkWeekPeriod(c, weekday, k, working);
  }
  return true;
}

// Changes one period in the work week and on every such weekday of the axis. The bitmap is written
// directly, over what exceptions set there, until the calendar is rebuilt.
bool PlanCalendars::SetWorkWeekPeriod(int c, int weekday, int period, bool working) {
  CalendarRecord* record = GetCalendar(c);
  const int u = axis_.subUnitsPerDay;
  if (record == nullptr || !IsWeekday(weekday) || period < 0 || period >= u || period >= kWorkWeekRowPeriods)
    return false;
  record->SetWorkWeekBit(weekday, period, !working);
  // The weekday counts as non-working only when all its u periods are; a single working period
  // clears the flag.
  bool allNonWorking = true;
  for (int k = 0; k < u && allNonWorking; ++k) allNonWorking = record->IsWorkWeekPeriodNonWorking(weekday, k);
  record->SetNonWorkingWeekday(weekday, allNonWorking);

  CalendarBitmap& bitmap = bitmaps_[static_cast<std::size_t>(c)];
  // Days from the axis start to the first such weekday. If the axis starts on weekday 3, Monday
  // (0) gives (0 - 3 + 7) % 7 = 4.
  const int firstDay = (weekday - dates_.FirstWeekday() + 7) % 7;
  const int length = GetTimeAxisLength();
  for (int p = period + u * firstDay; p < length; p += 7 * u) bitmap.Set(p, !working);
  return true;
}

bool PlanCalendars::SetCalendarPeriods(int c, int first, int last, bool working) {
  if (!IsPlanCalendar(c) || last < first) return false;
  bitmaps_[static_cast<std::size_t>(c)].SetRange(first, last, !working);
  return true;
}

bool PlanCalendars::ResetPeriodToWorkWeek(int c, int t) {
  if (!IsPlanCalendar(c) || t < 0 || t >= GetTimeAxisLength()) return false;
  const bool nonWorking = records_[static_cast<std::size_t>(c)].IsWorkWeekPeriodNonWorking(
      dates_.Weekday(t), t % axis_.subUnitsPerDay);
  bitmaps_[static_cast<std::size_t>(c)].Set(t, nonWorking);
  return true;
}

bool PlanCalendars::IsNonWorkingDayNumber(int c, int day) const {
  if (!IsPlanCalendar(c) || !dates_.IsAxisDay(day)) return false;
  const int u = axis_.subUnitsPerDay;
  return bitmaps_[static_cast<std::size_t>(c)].AllNonWorking(day * u, day * u + u - 1);
}

void PlanCalendars::SetDayPeriods(CalendarBitmap& bitmap, int day, int subUnitsPerDay, bool working) {
  if (day < 0 || subUnitsPerDay < 1) return;
  // Worked out in 64 bits so that a large day number cannot overflow before it is compared with
  // the length.
  const std::int64_t first = static_cast<std::int64_t>(day) * subUnitsPerDay;
  if (first >= bitmap.Length()) return;
  bitmap.SetRange(static_cast<int>(first), static_cast<int>(first + subUnitsPerDay - 1), !working);
}

void PlanCalendars::GetCalendarHoursAndDays(int c, double& hours, double& days) const {
  const CalendarRecord* record = GetCalendar(c);
  // An unknown calendar counts as working round the clock, as in IsWorkingPeriod.
  hours = record != nullptr ? record->HoursPerDay : 24.0;
  days = record != nullptr ? record->DaysPerWeek : 7.0;
}

// Lays the bitmap afresh from the record, which also drops periods set directly. The order
// matters: the work week overwrites everything, the noted days are emptied before the exceptions
// add theirs, and the note is taken after the last write so that its stamp matches.
int PlanCalendars::RebuildCalendarBitmap(int c) {
  if (!IsPlanCalendar(c)) return 0;
  CalendarBitmap& bitmap = bitmaps_[static_cast<std::size_t>(c)];
  LayWorkWeek(bitmap, records_[static_cast<std::size_t>(c)]);
  laid_[static_cast<std::size_t>(c)].touched.clear();
  const int applied = ApplyAllExceptions(c);
  NoteLaid(c);
  return applied;
}

int PlanCalendars::BuildCalendarBitmap(CalendarBitmap& bitmap, const CalendarRecord& record) {
  for (int c = 0; c < GetCalendarCount(); ++c) {
    // A calendar's own bitmap and record go through the rebuild, which also keeps the note and the
    // occurrence index up to date.
    if (&bitmap == &bitmaps_[static_cast<std::size_t>(c)] && &record == &records_[static_cast<std::size_t>(c)])
      return RebuildCalendarBitmap(c);
  }
  LayWorkWeek(bitmap, record);
  // Each exception is copied because WriteOccurrences takes a changeable record, while this one is
  // const.
  for (CalendarExceptionRecord exception : record.Exceptions) WriteOccurrences(bitmap, exception, nullptr, false);
  return record.GetExceptionCount();
}

// The work week repeats every 7U periods, and the words of the bitmap repeat
// every lcm(7U, 64) / 64 words: one run of words is built bit by bit, the
// rest of a bitmap copied from it.
std::vector<std::uint64_t> PlanCalendars::WorkWeekWords(const CalendarRecord& record) const {
  const int u = axis_.subUnitsPerDay;
  const std::int64_t cycle = 7 * static_cast<std::int64_t>(u);
  // With u = 24 the cycle is 168 bits and the lcm 1344, so 21 words hold eight whole weeks; with u
  // = 1 it is 448 bits, or 7 words.
  const std::int64_t cycleWords = std::lcm(cycle, std::int64_t{64}) / 64;
  std::vector<std::uint64_t> words(static_cast<std::size_t>(cycleWords), 0);
  // The weekday and the period of the day step along with the bit (u is
  // at most a row's length, so the rows are read directly).
  int weekday = dates_.FirstWeekday();
  int period = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::uint64_t word = 0;
    for (unsigned b = 0; b < 64; ++b) {
      const auto& row = record.WorkWeek[static_cast<std::size_t>(weekday)];
      // A set bit means non-working, in the work week rows as in the bitmap. Each row holds eight
      // periods per byte, lowest bit first: period 10 is bit 2 of byte 1.
      if (((row[static_cast<std::size_t>(period) / 8] >> (period % 8)) & 1) != 0) word |= std::uint64_t{1} << b;
      if (++period == u) {
        period = 0;
        weekday = weekday == 6 ? 0 : weekday + 1;
      }
    }
    words[i] = word;
  }
  return words;
}

void PlanCalendars::LayWorkWeek(CalendarBitmap& bitmap, const CalendarRecord& record) const {
  const std::vector<std::uint64_t> cycle = WorkWeekWords(record);
  // The work week writes every word: a bitmap of another length is made
  // from the cycle at once, one of the right length overwritten in place,
  // neither cleared first.
  if (bitmap.Length() != GetTimeAxisLength()) {
    bitmap = CalendarBitmap(GetTimeAxisLength(), cycle);
    return;
  }
  bitmap.FillCycle(cycle);
}

// Copies what the bitmap was made from, so that LaidExceptionWords can later tell whether the
// record still matches. Call it only when the bitmap holds exactly the work week and the
// exceptions of the record.
void PlanCalendars::NoteLaid(int c) {
  const auto i = static_cast<std::size_t>(c);
  laid_[i].stamp = bitmaps_[i].GetStamp();
  laid_[i].week = records_[i].WorkWeek;
  laid_[i].exceptions = records_[i].Exceptions;
  // `touched` holds the days the exceptions just laid wrote.
}

// Tells for each calendar whether its note still describes its bitmap. Take it before an operation
// that moves the bitmaps, and hand it to RestampLaid afterwards.
std::vector<bool> PlanCalendars::LaidNow() const {
  std::vector<bool> laid(laid_.size());
  for (std::size_t i = 0; i < laid.size(); ++i) laid[i] = laid_[i].stamp == bitmaps_[i].GetStamp();
  return laid;
}

// The flags must follow the present order of the tables. A calendar whose note did not hold gets
// an empty stamp, so that the move cannot make an outdated note look current.
void PlanCalendars::RestampLaid(const std::vector<bool>& laid) {
  for (std::size_t i = 0; i < laid.size() && i < laid_.size(); ++i)
    laid_[i].stamp = laid[i] ? bitmaps_[i].GetStamp() : CalendarBitmap::Stamp{};
}

}  // namespace quel
