// Calendar sets built from a plan's calendars: interning, and walks on the
// sets against the calendars' own test of each period.
#include "scheduling/calendars/calendar_set_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "scheduling/calendars/plan_calendars.h"
#include "tests/scheduling/calendars/test_axis.h"

namespace quel {

namespace {

// "Standard", "7 Day", "6 Day", then five calendars each idle on one
// weekday (Monday to Friday), with a holiday week in March 2001 on "No Mon".
PlanCalendars MakeCalendars() {
  PlanCalendars calendars(TestAxis(1, 2000, 1));
  calendars.CreateDefaultCalendars();
  const char* names[] = {"No Mon", "No Tue", "No Wed", "No Thu", "No Fri"};
  for (int w = 0; w < 5; ++w) {
    calendars.AddCalendar(names[w]);
    calendars.SetWorkWeekDay(3 + w, w, false, true);
  }
  const int start = calendars.Dates().Date(2001, 3, 5);
  calendars.ApplyCalendarException(3, calendars.AddCalendarException("Holiday", start, start + 6, {}), true);
  return calendars;
}

// The oracle: a period works for a set when it works for every slot.
bool Works(const PlanCalendars& calendars, const std::vector<int>& slots, int t) {
  for (const int slot : slots)
    if (calendars.GetBitmap(slot) != nullptr && !calendars.IsWorkingPeriod(slot, t)) return false;
  return true;
}

int NaiveForward(const PlanCalendars& calendars, const std::vector<int>& slots, int end, int t, int n) {
  int found = 0;
  for (int p = std::max(t, 0); p < end; ++p)
    if (Works(calendars, slots, p) && ++found == n) return p;
  return end;
}

TEST(CalendarSetTableTest, InterningGivesOneIdPerSet) {
  PlanCalendars calendars = MakeCalendars();
  CalendarSetTable table;
  table.Reset(calendars.GetTimeAxisLength());
  EXPECT_EQ(table.Intern(std::vector<int>{}), CalendarSetTable::kEmptySet);
  EXPECT_EQ(table.Intern(std::vector<int>{-1, -1}), CalendarSetTable::kEmptySet);
  const int standard = table.InternSingle(0);
  EXPECT_EQ(table.Intern(std::vector<int>{0}), standard);
  EXPECT_EQ(table.Intern(std::vector<int>{0, -1, 0}), standard);
  const int pair = table.Intern(std::vector<int>{2, 0});
  EXPECT_EQ(table.Intern(std::vector<int>{0, 2, 2}), pair);
  EXPECT_NE(pair, standard);
  // Enough sets to make the table rehash.
  std::vector<int> ids;
  for (int a = 0; a < 8; ++a)
    for (int b = a + 1; b < 8; ++b) ids.push_back(table.Intern(std::vector<int>{a, b}));
  int i = 0;
  for (int a = 0; a < 8; ++a)
    for (int b = a + 1; b < 8; ++b) EXPECT_EQ(table.Intern(std::vector<int>{b, a}), ids[static_cast<std::size_t>(i++)]);
}

TEST(CalendarSetTableTest, WalksOnSetsAgreeWithTheCalendars) {
  PlanCalendars calendars = MakeCalendars();
  const int end = calendars.GetTimeAxisLength();
  const std::vector<std::vector<int>> sets = {
      {0},
      {1},
      {0, 2},
      {1, 3},
      {3, 4, 5},
      {3, 4, 5, 6, 7},  // five members: a merged copy
      {1, 2, 3, 4, 5, 6},
      {1, 600},  // slot 600 has no bitmap
  };
  CalendarSetTable table;
  table.Reset(end);
  std::vector<int> ids;
  for (const std::vector<int>& slots : sets) ids.push_back(table.Intern(slots));
  table.Build(calendars);
  ASSERT_TRUE(table.ReadsCurrentBitmaps(calendars));
  const int growth = table.GrowthCount();

  std::mt19937 random(11);
  const int from = calendars.Dates().Date(2000, 12, 20);
  std::uniform_int_distribution<int> date(from, from + 200);
  std::uniform_int_distribution<int> steps(1, 40);
  for (std::size_t s = 0; s < sets.size(); ++s) {
    SCOPED_TRACE(s);
    const WorkingTimeView view{table.Set(ids[s]), nullptr, 0};
    for (int i = 0; i < 200; ++i) {
      const int t = date(random);
      const int n = steps(random);
      int flags = 0;
      ASSERT_EQ(table.Time().WalkForward(view, t, n, flags), NaiveForward(calendars, sets[s], end, t, n))
          << "t=" << t << " n=" << n;
      int count = 0;
      for (int p = t + 1; p <= t + n; ++p) count += Works(calendars, sets[s], p) ? 1 : 0;
      ASSERT_EQ(table.Time().CountWorking(view, t, t + n), count);
    }
  }
  // The five weekday calendars together leave nothing working: every walk
  // leaves the axis.
  const int idle = table.Intern(std::vector<int>{3, 4, 5, 6, 7, 0});
  table.Build(calendars);
  const WorkingTimeView none{table.Set(idle), nullptr, 0};
  int flags = 0;
  EXPECT_EQ(table.Time().WalkForward(none, from, 1, flags), end);
  EXPECT_EQ(flags, kWalkOverflow);
  // The merged copy made before still reads right after another was added.
  const WorkingTimeView merged{table.Set(ids[5]), nullptr, 0};
  for (int t = from; t < from + 60; t += 7) {
    flags = 0;
    EXPECT_EQ(table.Time().WalkForward(merged, t, 3, flags), NaiveForward(calendars, sets[5], end, t, 3));
  }
  // So does every set counted before: their counts moved with the storage
  // the new set made grow, and were not counted again.
  for (std::size_t s = 0; s < sets.size(); ++s) {
    SCOPED_TRACE(s);
    const WorkingTimeView view{table.Set(ids[s]), nullptr, 0};
    int count = 0;
    for (int t = from + 1; t <= from + 400; ++t) {
      count += Works(calendars, sets[s], t) ? 1 : 0;
      if (t % 17 == 0) {
        ASSERT_EQ(table.Time().CountWorking(view, from, t), count) << "t=" << t;
      }
    }
  }

  // Building again from the same sets grows nothing.
  const int afterSix = table.GrowthCount();
  table.Reset(end);
  for (const std::vector<int>& slots : sets) table.Intern(slots);
  table.Intern(std::vector<int>{3, 4, 5, 6, 7, 0});
  table.Build(calendars);
  EXPECT_EQ(table.GrowthCount(), afterSix);
  EXPECT_GE(afterSix, growth);

  // A changed calendar is counted again, and only the sets that hold it.
  const int march = calendars.Dates().Date(2001, 3, 14);
  table.Reset(end);
  const int noMon = table.InternSingle(3);
  const int standard = table.InternSingle(0);
  table.Build(calendars);
  const int rebuilds = table.RebuildCount();
  table.Reset(end);
  table.InternSingle(3);
  table.InternSingle(0);
  table.Build(calendars);
  EXPECT_EQ(table.RebuildCount(), rebuilds);
  calendars.ApplyCalendarException(0, calendars.AddCalendarException("Closed", march, march, {}), false);
  table.Reset(end);
  EXPECT_EQ(table.InternSingle(3), noMon);
  EXPECT_EQ(table.InternSingle(0), standard);
  table.Build(calendars);
  EXPECT_EQ(table.RebuildCount(), rebuilds + 1);
  int f = 0;
  EXPECT_EQ(table.Time().WalkForward(WorkingTimeView{table.Set(standard), nullptr, 0}, march, 1, f), march + 1);

  // A write through the words themselves, as a risk iteration puts a
  // calendar back, is counted again too; an untouched bitmap is not.
  const int beforeWordWrite = table.RebuildCount();
  calendars.GetBitmap(3)->MutableWords()[0] ^= 1;
  table.Reset(end);
  table.InternSingle(3);
  table.InternSingle(0);
  table.Build(calendars);
  EXPECT_EQ(table.RebuildCount(), beforeWordWrite + 1);
  // The bitmap's own assignment (same buffer, other words).
  CalendarBitmap other = *calendars.GetBitmap(0);
  other.SetRange(march + 1, march + 1, true);
  *calendars.GetBitmap(0) = other;
  table.Reset(end);
  table.InternSingle(3);
  table.InternSingle(0);
  table.Build(calendars);
  EXPECT_EQ(table.RebuildCount(), beforeWordWrite + 2);
  EXPECT_EQ(table.Time().WalkForward(WorkingTimeView{table.Set(standard), nullptr, 0}, march, 1, f), march + 2);

  // Bitmaps of another size (the axis changed) are noticed.
  CalendarAxis hourly = TestAxis(24, 2000, 1);
  calendars.SetAxis(hourly);
  EXPECT_FALSE(table.ReadsCurrentBitmaps(calendars));
}

// A plan whose unit changes gets an axis of another length: the table
// forgets its sets and counts each anew, so walks and counts agree with the
// calendars on the new axis, near its end too, whether it grew or shrank.
TEST(CalendarSetTableTest, SetsAreCountedAnewOnAnAxisOfAnotherLength) {
  PlanCalendars calendars = MakeCalendars();
  const std::vector<std::vector<int>> sets = {{0}, {3}, {0, 2}, {3, 4, 5, 6, 7}};
  CalendarSetTable table;
  for (const int periodsPerDay : {1, 24, 4, 1}) {
    SCOPED_TRACE(periodsPerDay);
    calendars.SetAxis(TestAxis(periodsPerDay, 2000, 1));
    const int end = calendars.GetTimeAxisLength();
    table.Reset(end);
    std::vector<int> ids;
    for (const std::vector<int>& slots : sets) ids.push_back(table.Intern(slots));
    table.Build(calendars);
    ASSERT_EQ(table.Time().End(), end);
    const int holiday = calendars.Dates().Date(2001, 3, 1);
    for (std::size_t s = 0; s < sets.size(); ++s) {
      SCOPED_TRACE(s);
      const WorkingTimeView view{table.Set(ids[s]), nullptr, 0};
      for (const int from : {0, holiday, end / 2, end - 300}) {
        int count = 0;
        for (int t = from + 1; t < from + 300; ++t) {
          count += Works(calendars, sets[s], t) ? 1 : 0;
          ASSERT_EQ(table.Time().CountWorking(view, from, t), count) << "from=" << from << " t=" << t;
        }
        int flags = 0;
        ASSERT_EQ(table.Time().WalkForward(view, from, 5, flags), NaiveForward(calendars, sets[s], end, from, 5))
            << "from=" << from;
      }
    }
  }
}

// The first Build takes no fingerprints; a written bitmap is fingerprinted
// from then on, so rewriting the same words (a risk iteration putting a
// calendar back) is counted again once, then no more, while changed words
// always are.
TEST(CalendarSetTableTest, RewrittenBitmapsAreCountedOnlyWhenTheirWordsChange) {
  PlanCalendars calendars = MakeCalendars();
  const int end = calendars.GetTimeAxisLength();
  CalendarSetTable table;
  int set = 0;
  const auto build = [&] {
    table.Reset(end);
    set = table.InternSingle(0);
    table.Build(calendars);
    return table.RebuildCount();
  };
  const int first = build();
  const int day = calendars.Dates().Date(2001, 6, 5);
  ASSERT_TRUE(calendars.IsWorkingPeriod(0, day));
  const auto touch = [&] { calendars.GetBitmap(0)->MutableWords(); };
  const auto close = [&](bool closed) { calendars.GetBitmap(0)->Set(day, closed); };
  struct Step {
    const char* what;
    std::function<void()> write;
    int recounts;  // since the first Build
    bool dayWorks;
  };
  const Step steps[] = {
      {"untouched", [] {}, 0, true},
      {"same words, no fingerprint yet", touch, 1, true},
      {"same words again", touch, 1, true},
      {"day closed", [&] { close(true); }, 2, false},
      {"same words after the change", touch, 2, false},
      {"day open again", [&] { close(false); }, 3, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.write();
    EXPECT_EQ(build() - first, step.recounts);
    int flags = 0;
    EXPECT_EQ(table.Time().WalkForward(WorkingTimeView{table.Set(set), nullptr, 0}, day, 1, flags) == day,
              step.dayWorks);
  }
}

TEST(CalendarSetTableTest, ACalendarChangedInPlacesIsCountedOnlyWhenItsWordsChange) {
  // Days closed and opened again inside a range (weather laid in every
  // risk iteration) keep the calendar's repeating week known outside it.
  PlanCalendars calendars = MakeCalendars();
  const int end = calendars.GetTimeAxisLength();
  CalendarSetTable table;
  int set = 0;
  const auto build = [&] {
    table.Reset(end);
    set = table.InternSingle(1);
    table.Build(calendars);
    return table.RebuildCount();
  };
  CalendarBitmap& bitmap = *calendars.GetBitmap(1);
  ASSERT_GT(bitmap.GetRepeatShape().cycleWords, 0u) << "the seven-day calendar is laid from its week";
  const int from = calendars.Dates().Date(2001, 3, 1);
  const int to = calendars.Dates().Date(2001, 3, 31);
  const int early = calendars.Dates().Date(2001, 3, 2);
  const int late = calendars.Dates().Date(2001, 3, 29);
  const auto lay = [&](std::vector<int> closed) {
    return [&bitmap, from, to, closed] {
      bitmap.SetRange(from, to, false);
      for (const int day : closed) bitmap.Set(day, true);
    };
  };
  const int first = build();
  struct Step {
    const char* what;
    std::function<void()> write;
    int recounts;  // since the first Build
    std::vector<int> closed;
  };
  const Step steps[] = {
      {"the range reset, nothing closed", lay({}), 1, {}},
      {"the same again", lay({}), 1, {}},
      {"an early day closed", lay({early}), 2, {early}},
      {"the same day again", lay({early}), 2, {early}},
      {"a late day instead", lay({late}), 3, {late}},
      {"both", lay({early, late}), 4, {early, late}},
      {"both again", lay({early, late}), 4, {early, late}},
      {"none", lay({}), 5, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.write();
    EXPECT_EQ(build() - first, step.recounts);
    for (const int day : {early, late}) {
      int flags = 0;
      const bool closed = std::find(step.closed.begin(), step.closed.end(), day) != step.closed.end();
      EXPECT_EQ(table.Time().WalkForward(WorkingTimeView{table.Set(set), nullptr, 0}, day, 1, flags) == day, !closed)
          << day;
    }
  }
}

}  // namespace

}  // namespace quel
