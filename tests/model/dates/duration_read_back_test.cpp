// A duration put worked out on the parts of its text must give exactly
// what writing the text and reading it back gives: every unit, label and
// remainder form, decimals, day and week lengths, calendar periods and
// separators, over a spread of durations.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "model/dates/duration_text.h"
#include "model/dates/plan_number_format.h"
#include "tests/support/scripted_prompt.h"

namespace quel {
namespace {

// One way of writing numbers. The name only labels failures. The symbols are strings because one
// may be empty or, in the second test, longer than one character.
struct Separators {
  const char* name;
  std::string thousands;
  std::string decimal;
  bool regional;
};

PlanNumberSettings NumberSettings(const Separators& separators) {
  PlanNumberSettings settings;
  settings.thousandsSeparator = separators.thousands;
  settings.decimalSymbol = separators.decimal;
  settings.regional = separators.regional;
  return settings;
}

// Gives the whole run from 0 to at least 120, then 60 random values up to limit, then limit
// itself. The run crosses the day and week borders where rounding changes, and the large values
// give long texts. The fixed seed repeats the same draws on each run with a given standard
// library. Nothing negative comes out, and limit must not be below 0.
std::vector<int> Durations(int perDay, int limit) {
  std::vector<int> values;
  for (int d = 0; d <= 3 * std::max(perDay, 40); ++d) values.push_back(d);
  std::mt19937 random(20261231);
  std::uniform_int_distribution<int> any(0, limit);
  for (int i = 0; i < 60; ++i) values.push_back(any(random));
  values.push_back(limit);
  return values;
}

class DurationReadBackTest : public ::testing::Test {
 protected:
  // The body runs after both members are initialised, so prompt already exists here although it is
  // declared after context.
  DurationReadBackTest() { context.SetPrompt(prompt); }
  ApplicationContext context;
  std::shared_ptr<ScriptedPrompt> prompt = std::make_shared<ScriptedPrompt>();
};

// Writes each duration, parses the text, and holds the result against the calls that skip the
// text. The loops make 2,880 settings with 182 durations each, about half a million rounds, so
// anything added to the innermost loop costs time.
TEST_F(DurationReadBackTest, ThePartsGiveWhatTheTextReadsBackAs) {
  const Separators separators[] = {
      {"plain", ",", ".", false},
      {"de_DE", ".", ",", true},
      {"fr_FR", " ", ",", true},
      {"de_CH", "'", ".", true},
      {"no grouping", "", ",", true},
  };
  // Hours per day, then days per week. The second entry differs from both plan day lengths tried
  // below, so taking the wrong periods can change the number read.
  const DurationPeriods calendarPeriods[] = {{8.0, 5.0}, {6.0, 6.0}};
  long long compared = 0;
  long long shortcuts = 0;
  for (const Separators& separator : separators) {
    const PlanNumberFormat numbers(NumberSettings(separator));
    for (const int units : {1, 24, 96}) {
      for (const double hours : {8.0, 7.5}) {
        for (const int unit : {kDurationHours, kDurationDays, kDurationWeeks}) {
          for (const int form : {0, 1, 2, 3}) {
            for (const int decimals : {0, 1, 2, 3}) {
              for (const bool useCalendar : {false, true}) {
                DurationSettings settings;
                settings.numOfSubUnits = units;
                settings.m_dHoursPerDay = hours;
                settings.m_dDaysPerWeek = 5.0;
                settings.m_bUseCalendarTimePeriods = useCalendar;
                settings.m_eDurFormat = unit;
                // Bit 0 of form is the label and bit 1 the remainder in a smaller unit, so 0 to 3
                // cover all four pairs, including a remainder asked for without the label.
                settings.m_bDurShowLabel = (form & 1) != 0;
                settings.m_bDurShowSubUnit = (form & 2) != 0;
                settings.m_nDurDecimals = decimals;
                settings.lastDateNumber = units * 73000;
                const DurationText durations(context, numbers, settings);
                const DurationPeriods& calendar = calendarPeriods[useCalendar ? 1 : 0];
                for (const int d : Durations(durations.SubUnitsPerDay(), settings.lastDateNumber)) {
                  SCOPED_TRACE(testing::Message() << separator.name << " U=" << units << " h=" << hours
                                                  << " unit=" << unit << " form=" << form << " dec=" << decimals
                                                  << " calendar=" << useCalendar << " d=" << d);
                  // The text is written with the plan's day but read with the calendar's when
                  // useCalendar is on. With 24 units, an 8-hour plan day and labelled whole days,
                  // 16 is written as 2d and read as 2 * 6 = 12, so the number read may differ from
                  // d even when nothing is rounded.
                  const std::string text = durations.FormatDuration(d, false);
                  // No text written here stands for -1, so a parse that stored nothing cannot pass
                  // for a match.
                  int read = -1;
                  const bool accepted = durations.ParseDurationOnCalendar(read, text, false, false, calendar);
                  const std::optional<int> shortcut = durations.WrittenAndReadBack(d, calendar);
                  ++compared;
                  // The put's one-call form answers nothing exactly where the read-back does.
                  ASSERT_EQ(durations.ReadBackOfPut(d, calendar, d).has_value(), shortcut.has_value());
                  // Giving no answer is allowed and leaves the duration to the text. The check
                  // after the loops keeps such cases to about one in a hundred.
                  if (!shortcut) continue;
                  ++shortcuts;
                  ASSERT_TRUE(accepted) << text;
                  ASSERT_EQ(*shortcut, read) << text;
                  // The field's own text of a neighbouring value against the put's.
                  for (const int current : {d, d + 1, d > 0 ? d - 1 : 0, d + durations.SubUnitsPerDay()}) {
                    const std::optional<bool> same = durations.ShowsAsWritten(current, calendar, d);
                    ASSERT_TRUE(same.has_value());
                    // Different numbers can share one text: without decimals, 12 and 13 sub-units
                    // of an 8-hour day both show as 2d. The answer must therefore agree with the
                    // shown texts and not with a comparison of the numbers.
                    const std::string shown = durations.FormatDurationOnCalendar(current, unit, decimals, calendar);
                    ASSERT_EQ(*same, shown == text) << shown << " against " << text;
                    const std::optional<DurationText::PutReadBack> both = durations.ReadBackOfPut(current, calendar, d);
                    ASSERT_TRUE(both.has_value());
                    ASSERT_EQ(both->unchanged, *same);
                    ASSERT_EQ(both->subUnits, *shortcut);
                  }
                }
              }
            }
          }
        }
      }
    }
  }
  // The shortcut takes all but the longest texts.
  EXPECT_GT(shortcuts, compared * 99 / 100) << shortcuts << " of " << compared;
}

TEST_F(DurationReadBackTest, NegativeDurationsAndUnusualSeparatorsAreLeftToTheText) {
  DurationSettings settings;
  settings.numOfSubUnits = 24;
  settings.m_bDurShowLabel = true;
  const PlanNumberFormat plain;
  const DurationText durations(context, plain, settings);
  EXPECT_FALSE(durations.WrittenAndReadBack(-8, {}).has_value());
  // A negative current value is refused as well, even though the duration being put, 8, is
  // positive.
  EXPECT_FALSE(durations.ShowsAsWritten(-8, {}, 8).has_value());
  EXPECT_EQ(durations.WrittenAndReadBack(16, {}), 16) << "two whole 8-hour days";
  EXPECT_EQ(durations.WrittenAndReadBack(12, {}), 16) << "one and a half days are written as \"2d\"";

  const Separators unusual[] = {{"same symbol", ",", ",", true}, {"letter", "x", ".", true}, {"long", ".", "dec", true}};
  for (const Separators& separator : unusual) {
    const PlanNumberFormat numbers(NumberSettings(separator));
    const DurationText regional(context, numbers, settings);
    // 16 is written as 2d, with no separator in it, yet no answer is given: the separators in the
    // settings are enough to rule the shortcut out.
    EXPECT_FALSE(regional.WrittenAndReadBack(16, {}).has_value()) << separator.name;
  }
}

}  // namespace
}  // namespace quel
