/*
 * Fixes how durations, held as whole sub-units, become text such as 1d 4h and how typed text
 * becomes sub-units again. Tables of cases take the two directions apart first: the derived day
 * and week lengths, the writing, the splitting into tokens and the reading. The round trips at the
 * end then join them and demand the same number back. Settings and number format are chosen before
 * a DurationText is built, and each call that reads text is given the day and week length to count
 * with.
 */
#include "model/dates/duration_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/string_ids.h"
#include "model/dates/plan_number_format.h"
#include "model/string_ids.h"
#include "tests/support/scripted_prompt.h"

namespace quel {

namespace {

// Sub-units in a 24-hour day, so one sub-unit is a whole day, an hour or a quarter of an hour.
constexpr int kDayPlan = 1;
constexpr int kHourPlan = 24;
constexpr int kQuarterPlan = 96;

// These two tell the refused rows of the parsing table apart and select the message expected. They
// must differ from 0, which marks an accepted row.
constexpr int kInvalidDuration = 4;
constexpr int kBadFormat = 116;

// Thousands "." and decimal ",".
PlanNumberSettings CommaDecimal() {
  PlanNumberSettings s;
  s.thousandsSeparator = ".";
  s.decimalSymbol = ",";
  s.regional = true;
  return s;
}

// Thousands " " and decimal ",".
PlanNumberSettings BlankThousands() {
  PlanNumberSettings s;
  s.thousandsSeparator = " ";
  s.decimalSymbol = ",";
  s.regional = true;
  return s;
}

// The tables fill this by position: units, hours per working day, working days per week.
struct DurationPlan {
  int units = kDayPlan;
  double hours = 8.0;
  double days = 5.0;
};

class DurationTextTest : public ::testing::Test {
 protected:
  DurationTextTest() { context.SetPrompt(prompt); }

  // The largest duration allowed grows with the units: 73,000 in a day plan and 1,752,000 in an
  // hour plan, the same number of days in both. Calendar periods stay at their default; tests that
  // want them change the returned settings.
  DurationSettings Settings(const DurationPlan& plan, int unit = kDurationDays, bool label = true, bool subUnit = false,
                            int decimals = 0) const {
    DurationSettings s;
    s.numOfSubUnits = plan.units;
    s.m_dHoursPerDay = plan.hours;
    s.m_dDaysPerWeek = plan.days;
    s.m_eDurFormat = unit;
    s.m_bDurShowLabel = label;
    s.m_bDurShowSubUnit = subUnit;
    s.m_nDurDecimals = decimals;
    s.lastDateNumber = plan.units * 73000;
    return s;
  }

  // Takes the number format from the fixture as it stands, so a test that wants other separators
  // assigns numbers first and calls this afterwards.
  DurationText Make(const DurationPlan& plan, int unit = kDurationDays, bool label = true, bool subUnit = false,
                    int decimals = 0) {
    return DurationText(context, numbers, Settings(plan, unit, label, subUnit, decimals));
  }

  ApplicationContext context;
  std::shared_ptr<ScriptedPrompt> prompt = std::make_shared<ScriptedPrompt>();
  // The default format groups with a comma and has a point as its decimal symbol.
  PlanNumberFormat numbers;
};

// ---- Figures ----

TEST_F(DurationTextTest, DerivedFiguresTruncateTowardZero) {
  struct Case {
    DurationPlan plan;
    int perHour, perDay, perWeek;
  };
  // An hour in a day plan is 1/24 of a sub-unit and truncates to 0, so code that divides by the
  // hour figure must expect that. The week is worked out from the untruncated day: 7.5 * 5 = 37.5
  // gives 37, where 7 * 5 would give 35.
  const Case cases[] = {
      {{kDayPlan, 8, 5}, 0, 1, 5},
      {{kDayPlan, 8, 5.5}, 0, 1, 5},
      {{kHourPlan, 8, 5}, 1, 8, 40},
      {{kQuarterPlan, 8, 5}, 4, 32, 160},
      // A 7.5-hour day in an hour plan is kept as 7 sub-units; the week as 37.
      {{kHourPlan, 7.5, 5}, 1, 7, 37},
      {{kQuarterPlan, 7.5, 5}, 4, 30, 150},
      {{kHourPlan, 24, 7}, 1, 24, 168},
      // Less than one sub-unit still counts one, so nothing divides by zero.
      {{kHourPlan, 0.5, 1}, 1, 1, 1},
  };
  for (const Case& c : cases) {
    const DurationText text = Make(c.plan);
    EXPECT_EQ(text.SubUnitsPerHour(), c.perHour) << c.plan.units << " " << c.plan.hours;
    EXPECT_EQ(text.SubUnitsPerDay(), c.perDay) << c.plan.units << " " << c.plan.hours;
    EXPECT_EQ(text.SubUnitsPerWeek(), c.perWeek) << c.plan.units << " " << c.plan.hours;
  }
}

// Minutes have the letter n, not m. The texts in the tables below are spelled with these letters,
// so changing a string changes what they mean.
TEST(DurationLetters, UnitLettersComeFromTheStringTable) {
  EXPECT_EQ(LoadResString(kStrWeeksLetter), "w");
  EXPECT_EQ(LoadResString(kStrDaysLetter), "d");
  EXPECT_EQ(LoadResString(kStrHoursLetter), "h");
  EXPECT_EQ(LoadResString(kStrMinutesLetter), "n");
}

// ---- Formatting ----

struct DurationFormatCase {
  // subUnits is the value to write and text the exact result; the members between plan and
  // subUnits are passed to the call.
  DurationPlan plan;
  int unit;
  bool label;
  bool subUnit;
  int decimals;
  int subUnits;
  const char* text;
};

TEST_F(DurationTextTest, BuildsTextInEachUnitAndOption) {
  const DurationPlan day{kDayPlan, 8, 5};
  const DurationPlan hour{kHourPlan, 8, 5};
  const DurationPlan quarter{kQuarterPlan, 8, 5};
  // With a remainder the value is split, not divided: 12 hours are 8 + 4, hence 1d 4h, while one
  // decimal gives 12 / 8 = 1.5d. The remainder goes one unit down only, so 44 hours lose the 4
  // left after a 40-hour week. Decimals then belong to the smaller part: 38 quarter hours are 32 +
  // 6, and 6 / 4 gives 1.50h. A minus sign stands once and covers both parts.
  const DurationFormatCase cases[] = {
      // Day plan.
      {day, kDurationDays, true, false, 0, 3, "3d"},
      {day, kDurationHours, true, false, 0, 3, "24h"},
      {day, kDurationDays, true, false, 0, -16, "-16d"},
      {day, kDurationDays, true, false, 0, 0, "0d"},
      {day, kDurationDays, false, false, 0, 3, "3"},
      {day, kDurationWeeks, true, false, 1, 7, "1.4w"},
      {day, kDurationWeeks, true, true, 0, 7, "1w 2d"},
      {day, kDurationDays, true, true, 0, 7, "7d"},          // no smaller unit shown in a day plan
      {day, kDurationHours, true, true, 0, 2, "16h"},
      {day, kDurationHours, true, false, 0, 1000, "8000h"},  // never grouped
      // Hour plan, 8 hours a day, 5 days a week.
      {hour, kDurationDays, true, true, 0, 12, "1d 4h"},
      {hour, kDurationDays, true, true, 0, 8, "1d"},
      {hour, kDurationDays, true, true, 0, -12, "-1d 4h"},
      {hour, kDurationDays, true, true, 0, 4, "0d 4h"},
      {hour, kDurationWeeks, true, true, 0, 44, "1w"},      // 4 hours are less than a day
      {hour, kDurationWeeks, true, true, 0, 56, "1w 2d"},
      {hour, kDurationHours, true, true, 0, 12, "12h"},
      {hour, kDurationDays, true, false, 1, 12, "1.5d"},
      {hour, kDurationDays, false, false, 3, 9, "1.125"},
      {hour, kDurationDays, true, false, 0, 13, "2d"},       // rounded, not truncated
      {hour, kDurationWeeks, true, false, 2, 44, "1.10w"},
      {hour, kDurationDays, false, true, 1, 12, "1.5"},      // sub-units need the label too
      // Quarter-hour plan: 32 sub-units a day, 4 an hour.
      {quarter, kDurationHours, true, true, 0, 9, "2h 15n"},
      {quarter, kDurationHours, true, true, 0, 8, "2h"},
      {quarter, kDurationHours, true, false, 2, 9, "2.25h"},
      {quarter, kDurationDays, true, true, 2, 38, "1d 1.50h"},
      {quarter, kDurationDays, true, true, 0, 36, "1d 1h"},
      {quarter, kDurationWeeks, true, true, 0, 200, "1w 1d"},
  };
  for (const DurationFormatCase& c : cases) {
    // The plan's own options are fixed to plain days, so a row passes only if the options given to
    // the call are the ones used.
    const DurationText text = Make(c.plan, kDurationDays, false, false, 0);
    EXPECT_EQ(text.FormatDurationAs(c.subUnits, c.unit, c.label, c.subUnit, c.decimals), c.text)
        << "plan " << c.plan.units << " unit " << c.unit << " label " << c.label << " sub " << c.subUnit << " dec "
        << c.decimals << " value " << c.subUnits;
  }
}

TEST_F(DurationTextTest, FormatDurationUsesThePlanOptionsOrElapsedTime) {
  const DurationText text = Make({kHourPlan, 8, 5}, kDurationDays, true, true, 0);
  EXPECT_EQ(text.FormatDuration(12, false), "1d 4h");
  // Elapsed: 24-hour days and 7-day weeks.
  EXPECT_EQ(text.FormatDuration(48, true), "2d");
  EXPECT_EQ(text.FormatDuration(52, true), "2d 4h");
  const DurationText weeks = Make({kHourPlan, 8, 5}, kDurationWeeks, true, true, 0);
  EXPECT_EQ(weeks.FormatDuration(168, true), "1w");
  // The same 168 hours in working time: four weeks of 40 leave 8, which is one day.
  EXPECT_EQ(weeks.FormatDuration(168, false), "4w 1d");
  // Unit 0 means the plan's unit.
  EXPECT_EQ(text.FormatDurationAs(12, kDurationPlanUnit, true, false, 1), "1.5d");
}

TEST_F(DurationTextTest, AnUnknownUnitWritesAsDays) {
  // Here the unknown unit comes from the plan, and two lines down from the call; both fall back to
  // days. Reading differs: a bare number in an unknown unit counts as 0.
  const DurationText text = Make({kHourPlan, 8, 5}, 9, true, false, 0);
  EXPECT_EQ(text.FormatDuration(16, false), "2d");
  EXPECT_EQ(text.FormatDurationAs(16, 7, true, false, 0), "2d");
}

TEST_F(DurationTextTest, CalendarBoundFormattingTakesTheCalendarOnlyWhenThePlanSaysSo) {
  // A 10-hour day and a 4-day week, different from the plan's 8 and 5, so the text shows which
  // pair was used.
  const DurationPeriods calendar{10, 4};
  DurationSettings settings = Settings({kHourPlan, 8, 5}, kDurationDays, true, false, 2);
  {
    const DurationText text(context, numbers, settings);
    // The plan's own 8-hour day.
    EXPECT_EQ(text.FormatDurationOnCalendar(20, kDurationDays, 1, calendar), "2.5d");
  }
  // The first DurationText is gone by now, so the changed settings reach only the one built next.
  settings.m_bUseCalendarTimePeriods = true;
  const DurationText text(context, numbers, settings);
  // 20 / 10 = 2.0 days of the calendar, against 20 / 8 = 2.5 days of the plan above; in weeks it
  // is 20 / (10 * 4) = 0.5.
  EXPECT_EQ(text.FormatDurationOnCalendar(20, kDurationDays, 1, calendar), "2.0d");
  EXPECT_EQ(text.FormatDurationOnCalendar(20, kDurationWeeks, 1, calendar), "0.5w");
  // Unit 0: the plan's unit and the plan's decimals, not the ones given.
  EXPECT_EQ(text.FormatDurationOnCalendar(25, kDurationPlanUnit, 0, calendar), "2.50d");
  // No calendar: elapsed time.
  EXPECT_EQ(text.FormatDurationOnCalendar(48, kDurationDays, 0, kElapsedPeriods), "2d");
}

TEST_F(DurationTextTest, AShortWorkingDayIsTruncatedToWholeSubUnits) {
  // 7.5 hours in an hour plan: a day is 7 sub-units, so 7 hours show as a day.
  const DurationText text = Make({kHourPlan, 7.5, 5}, kDurationDays, true, true, 0);
  EXPECT_EQ(text.FormatDuration(7, false), "1d");
  // 15 is split as 2 * 7 + 1. With the day kept as 7 sub-units, the text and its reading agree
  // with each other although neither matches 7.5 hours.
  EXPECT_EQ(text.FormatDuration(15, false), "2d 1h");
  int value = 0;
  ASSERT_TRUE(text.ParseDuration(value, "1d", false, false, text.Settings().PlanPeriods()));
  EXPECT_EQ(value, 7);
}

TEST_F(DurationTextTest, ExtremeValuesFormatWithoutOverflow) {
  const DurationText text = Make({kDayPlan, 24, 7}, kDurationHours, true, true, 0);
  // At 24 hours a day the product needs more than 32 bits, and INT_MIN has no positive counterpart
  // in an int, so both the sign handling and the multiplication have to be done in a wider type.
  EXPECT_EQ(text.FormatDuration(INT_MIN, false), "-51539607552h");
  EXPECT_EQ(text.FormatDuration(INT_MAX, false), "51539607528h");
}

TEST_F(DurationTextTest, RegionalSeparatorsAppearInTheNumber) {
  // Must come before Make, which hands the format to the DurationText.
  numbers = PlanNumberFormat(CommaDecimal());
  const DurationText text = Make({kHourPlan, 8, 5}, kDurationDays, true, false, 1);
  EXPECT_EQ(text.FormatDuration(12, false), "1,5d");
  // The thousands symbol is never written, even where it is defined: 8000 / 8 gives 1000,0 and not
  // 1.000,0.
  EXPECT_EQ(text.FormatDuration(8000, false), "1000,0d");
  const DurationText sub = Make({kQuarterPlan, 8, 5}, kDurationDays, true, true, 2);
  EXPECT_EQ(sub.FormatDuration(38, false), "1d 1,50h");
}

// ---- Splitting ----

TEST(DurationSplit, TokensFollowSeparatorsAndLetterChanges) {
  struct Case {
    const char* text;
    std::vector<std::string> tokens;
  };
  // A token ends at a blank, a colon or a slash, and wherever letters and figures meet. The sign
  // and the decimal point stay with their number. Empty tokens are kept and count toward the six,
  // which is why two blanks before a letter cut it off from its number.
  const Case cases[] = {
      {"", {""}},
      {"3", {"3"}},
      {"2d4h", {"2", "d", "4", "h"}},
      {"1.5d", {"1.5", "d"}},
      {"1:30h", {"1", "30", "h"}},
      {"2 d", {"2", "d"}},
      {"2  d", {"2", "", "d"}},  // two blanks: an empty token before the letter
      {"1/2", {"1", "2"}},
      {"1w 2d 3h 4n", {"1", "w", "2", "d", "3", "h"}},  // six tokens at most
      {"-2d", {"-2", "d"}},
      {"dd", {"dd"}},
  };
  for (const Case& c : cases) EXPECT_EQ(DurationText::SplitDurationText(c.text), c.tokens) << c.text;
  // At most 29 characters are read.
  EXPECT_EQ(DurationText::SplitDurationText(std::string(40, '7')), StringArray{std::string(29, '7')});
}

// ---- Parsing ----

struct ParseCase {
  // unit applies to a number without a letter, with 0 for the plan's own. For a refused row
  // subUnits is not looked at.
  DurationPlan plan;
  const char* text;
  int unit;
  bool allowNegative;
  int code;  // 0: accepted
  int subUnits;
};

TEST_F(DurationTextTest, ParsesTypedText) {
  const DurationPlan day{kDayPlan, 8, 5};
  const DurationPlan hour{kHourPlan, 8, 5};
  const DurationPlan quarter{kQuarterPlan, 8, 5};
  // A letter takes the token just before it, so in 1:30h the h takes 30 and the 1 is dropped, and
  // 1d1:30h is 8 + 30 = 38. In a day plan hours are rounded, 12 / 8 = 1.5 to 2 and 11 / 8 = 1.375
  // to 1, whereas 1.5d is cut to 1. Minutes are rounded too: in quarter hours 8 / 15 gives 1 and 7
  // / 15 gives 0.
  const ParseCase cases[] = {
      {hour, "2d4h", 0, false, 0, 20},
      {hour, "1w", 0, false, 0, 40},
      {hour, "1:30h", 0, false, 0, 30},
      {hour, "1d1:30h", 0, false, 0, 38},  // the hours letter takes 30
      {day, "1.5d", 0, false, 0, 1},       // days are truncated
      {day, "12h", 0, false, 0, 2},        // hours are rounded
      {day, "11h", 0, false, 0, 1},
      {day, "3", 0, false, 0, 3},
      {hour, "3", 0, false, 0, 24},
      {hour, "3", kDurationHours, false, 0, 3},
      {hour, "1.5", kDurationHours, false, 0, 1},
      {hour, "1", kDurationWeeks, false, 0, 40},
      {hour, "3", 7, false, 0, 0},  // a bare number in no known unit counts nothing
      {hour, "", 0, false, 0, 0},
      {hour, "   ", 0, false, 0, 0},
      {hour, "  3D ", 0, false, 0, 24},
      {hour, "2 d", 0, false, 0, 16},
      {hour, "2  d", 0, false, 0, 0},  // the empty token before the letter
      {hour, "d", 0, false, 0, 0},
      {hour, "5 3d", 0, false, 0, 24},   // a number without a letter is ignored
      {hour, "1d 3d", 0, false, 0, 24},  // a later letter overrides
      {quarter, "1w 2d 3h 30n", 0, false, 0, 160 + 64 + 12},  // the minutes are lost
      {quarter, "3h 30n", 0, false, 0, 14},
      {quarter, "2h 15n", 0, false, 0, 9},
      {quarter, "7n", 0, false, 0, 0},
      {quarter, "8n", 0, false, 0, 1},
      {hour, "45n", 0, false, 0, 1},
      {day, "240n", 0, false, 0, 1},
      {day, "1w", 0, false, 0, 5},
      {hour, "-2d", 0, true, 0, -16},
      {hour, "-1d 4h", 0, true, 0, -12},  // the sign covers the whole text
      {day, "-12h", 0, true, 0, -2},      // rounded as "12h" is
      {hour, ",", 0, false, 0, 0},        // nothing left once the separator goes
      {hour, "1,000h", 0, false, 0, 1000},  // plan separators are "," and "."
      // Refusals.
      {hour, "3x", 0, false, kBadFormat, 0},
      {hour, "+3d", 0, false, kBadFormat, 0},
      {hour, "3\td", 0, false, kBadFormat, 0},
      {hour, "1e3d", 0, false, kBadFormat, 0},
      {hour, "-2d", 0, false, kInvalidDuration, 0},
      {hour, "-1", 0, false, kInvalidDuration, 0},
      {day, "73001", 0, false, kInvalidDuration, 0},
      {day, "-73001", 0, true, kInvalidDuration, 0},
      {hour, "99999999999999999999d", 0, false, kInvalidDuration, 0},
      {hour, "1d                          1h", 0, false, kBadFormat, 0},  // 30 characters
  };
  for (const ParseCase& c : cases) {
    const DurationText text = Make(c.plan);
    // Cleared for each row, so that a message left by an earlier refusal cannot satisfy a later
    // one.
    context.m_strLastError.clear();
    // No row expects 777, so finding it afterwards proves that a refused text did not touch the
    // caller's value.
    int value = 777;
    // The first flag allows a minus sign; the second, off here, would show the error to the user.
    const bool ok = text.ParseDuration(value, c.text, c.allowNegative, false, text.Settings().PlanPeriods(), c.unit);
    const std::string what = std::string("\"") + c.text + "\" in plan " + std::to_string(c.plan.units);
    if (c.code == 0) {
      EXPECT_TRUE(ok) << what;
      EXPECT_EQ(value, c.subUnits) << what;
      EXPECT_EQ(context.m_strLastError, "") << what;
    } else {
      EXPECT_FALSE(ok) << what;
      EXPECT_EQ(value, 777) << what << ": a refused text stores nothing";
      EXPECT_EQ(context.m_strLastError,
                LoadResString(c.code == kBadFormat ? kStrInvalidDuration : kStrInvalidDurationValue))
          << what;
    }
  }
  // Refused rows set the last error, but with showing turned off none of them may open a prompt.
  EXPECT_TRUE(prompt->Shown().empty());
}

TEST_F(DurationTextTest, TheLongestTextWithLettersIsAccepted) {
  const DurationText text = Make({kHourPlan, 8, 5});
  const std::string longest = "1d                         1h";  // 29 characters
  ASSERT_EQ(longest.size(), 29u);
  int value = 0;
  ASSERT_TRUE(text.ParseDuration(value, longest, false, false, text.Settings().PlanPeriods()));
  // Only the 1d counts. The run of blanks fills the six tokens with empty ones, so the 1h at the
  // end is never reached. One more blank and the text is refused, as the last row of the table
  // above shows.
  EXPECT_EQ(value, 8);
}

TEST_F(DurationTextTest, TheLastDateNumberIsTheLargestDuration) {
  DurationSettings settings = Settings({kDayPlan, 8, 5});
  settings.lastDateNumber = 1000;
  const DurationText text(context, numbers, settings);
  int value = 0;
  // The limit itself is still accepted; 1001 is the first value refused.
  EXPECT_TRUE(text.ParseDuration(value, "1000", false, false, settings.PlanPeriods()));
  EXPECT_EQ(value, 1000);
  EXPECT_FALSE(text.ParseDuration(value, "1001", false, false, settings.PlanPeriods()));
  // The limit applies to the result and not to the typed number: 201 weeks of 5 days are 1005.
  EXPECT_FALSE(text.ParseDuration(value, "201w", false, false, settings.PlanPeriods()));
  // Still the value from the accepted text, because the two refusals stored nothing.
  EXPECT_EQ(value, 1000);
}

TEST_F(DurationTextTest, ErrorsAreShownOnlyWhenAsked) {
  const DurationText text = Make({kHourPlan, 8, 5});
  int value = 0;
  EXPECT_FALSE(text.ParseDuration(value, "3x", false, true, text.Settings().PlanPeriods()));
  // An assertion that stops the test, as the next line would otherwise index an empty list.
  ASSERT_EQ(prompt->Shown().size(), 1u);
  EXPECT_EQ(prompt->Shown()[0].text,
            "Duration format is invalid.\n\nCorrect examples:-\n1d1h\n3d\n3h\n1d1:30h\n1:30");
  EXPECT_FALSE(text.ParseDuration(value, "-2d", false, true, text.Settings().PlanPeriods()));
  ASSERT_EQ(prompt->Shown().size(), 2u);
  EXPECT_EQ(prompt->Shown()[1].text, "Invalid Duration.");
  // Without showing, the number of prompts stays at 2, while the last error is set all the same.
  EXPECT_FALSE(text.ParseDuration(value, "-2d", false, false, text.Settings().PlanPeriods()));
  EXPECT_EQ(prompt->Shown().size(), 2u);
  EXPECT_EQ(context.m_strLastError, "Invalid Duration.");
}

TEST_F(DurationTextTest, RegionalSeparatorsAreReadAsTheNumberTextReadsThem) {
  struct Case {
    PlanNumberSettings separators;
    DurationPlan plan;
    const char* text;
    int subUnits;
  };
  const DurationPlan day{kDayPlan, 8, 5};
  const DurationPlan hour{kHourPlan, 8, 5};
  // The thousands symbol is taken out before the text is split. With a point as that symbol, 1.5d
  // therefore means 15 days, and with a blank, 1 000d is one number; split at the blank, the d
  // would take only 000. The decimal comma works as usual: 0,5d 2h is 4 + 2 = 6.
  const Case cases[] = {
      {CommaDecimal(), hour, "1,5d", 12},
      {CommaDecimal(), hour, "1,5", 12},
      {CommaDecimal(), hour, "0,5d 2h", 6},
      {CommaDecimal(), day, "1.000d", 1000},     // "." groups thousands
      {CommaDecimal(), day, "1.5d", 15},
      {CommaDecimal(), hour, "1,5w", 60},
      {BlankThousands(), day, "1 000d", 1000},
      {BlankThousands(), hour, "2,25h", 2},
  };
  for (const Case& c : cases) {
    // Each row brings its own separators, so the format is replaced before the DurationText for
    // that row is made.
    numbers = PlanNumberFormat(c.separators);
    const DurationText text = Make(c.plan);
    // No row expects -1, so a call that returned true without storing a value would fail the
    // comparison.
    int value = -1;
    EXPECT_TRUE(text.ParseDuration(value, c.text, false, false, text.Settings().PlanPeriods())) << c.text;
    EXPECT_EQ(value, c.subUnits) << c.text;
  }
}

TEST_F(DurationTextTest, CalendarBoundParsingTakesTheCalendarOnlyWhenThePlanSaysSo) {
  const DurationPeriods calendar{10, 4};
  DurationSettings settings = Settings({kHourPlan, 8, 5});
  int value = 0;
  {
    const DurationText text(context, numbers, settings);
    // The calendar is passed, but the plan has not turned calendar periods on, so a day is still
    // the plan's 8 hours.
    ASSERT_TRUE(text.ParseDurationOnCalendar(value, "1d", false, false, calendar));
    EXPECT_EQ(value, 8);
  }
  settings.m_bUseCalendarTimePeriods = true;
  const DurationText text(context, numbers, settings);
  ASSERT_TRUE(text.ParseDurationOnCalendar(value, "1d", false, false, calendar));
  EXPECT_EQ(value, 10);
  ASSERT_TRUE(text.ParseDurationOnCalendar(value, "1w", false, false, calendar));
  // 4 days of 10 hours, which equals the plan's 5 days of 8; it is the 1d above that tells the two
  // apart.
  EXPECT_EQ(value, 40);
  // Elapsed periods win over the plan even with calendar periods on: 2 days are 2 * 24 = 48.
  ASSERT_TRUE(text.ParseDurationOnCalendar(value, "2", false, false, kElapsedPeriods, kDurationDays));
  EXPECT_EQ(value, 48);
}

TEST_F(DurationTextTest, DurationTextToSubUnitsTrimsAndGivesNothingForARefusedText) {
  const DurationText text = Make({kHourPlan, 8, 5});
  std::string typed = "  2d4h \t";
  // The text is trimmed in place, tab included, and stays trimmed even when it is then refused, as
  // the next case shows.
  EXPECT_EQ(text.DurationTextToSubUnits(typed, false, false), 20);
  EXPECT_EQ(typed, "2d4h");
  typed = " 3x ";
  EXPECT_EQ(text.DurationTextToSubUnits(typed, false, false), std::nullopt);
  EXPECT_EQ(typed, "3x");
  typed = "-2d";
  EXPECT_EQ(text.DurationTextToSubUnits(typed, false, false), std::nullopt);
  EXPECT_EQ(text.DurationTextToSubUnits(typed, true, false), -16);
  typed = "";
  // Empty text is accepted as a duration of 0. A caller must therefore test for nullopt, and not
  // for 0, to notice a refusal.
  EXPECT_EQ(text.DurationTextToSubUnits(typed, false, false), 0);
}

TEST_F(DurationTextTest, DurationPartsRoundHoursAndMinutesByPlan) {
  struct Case {
    DurationPlan plan;
    double weeks, days, hours, minutes;
    double subUnits;
  };
  // Each part becomes whole sub-units before they are added. Weeks and days are truncated, 1 * 4.5
  // to 4, and minutes are rounded, 22.5 / 15 = 1.5 to 2. Hours are rounded in the day plan, 4 / 8
  // to 1, but truncated in the finer plans, where 1.3 * 4 = 5.2 gives 5 and 1.5 hours give 1.
  const Case cases[] = {
      {{kDayPlan, 8, 5}, 1, 1, 4, 0, 7},          // 4 of 8 hours round up
      {{kDayPlan, 8, 5}, 0, 0, 3.9, 0, 0},
      {{kDayPlan, 8, 5}, 0, 0, 0, 240, 1},
      {{kDayPlan, 8, 5}, 0, 0, 0, 239, 0},
      {{kDayPlan, 8, 4.5}, 1, 0, 0, 0, 4},        // days per week truncated with the weeks
      {{kHourPlan, 8, 5}, 0.5, 0.5, 1.5, 30, 20 + 4 + 1 + 1},
      {{kQuarterPlan, 8, 5}, 0, 0, 1.3, 22, 5 + 1},
      {{kQuarterPlan, 8, 5}, 0, 0, 0, 22.5, 2},
  };
  for (const Case& c : cases) {
    const DurationText text = Make(c.plan);
    EXPECT_EQ(text.DurationPartsToSubUnits(c.weeks, c.days, c.hours, c.minutes, text.Settings().PlanPeriods()),
              c.subUnits)
        << c.plan.units << ": " << c.weeks << "w " << c.days << "d " << c.hours << "h " << c.minutes << "n";
  }
}

// ---- Round trips ----

struct RoundTripCase {
  // A way of writing that loses nothing for multiples of step. With a step that is too small the
  // text would be rounded and could not give the number back.
  DurationPlan plan;
  int unit;
  bool label;
  bool subUnit;
  int decimals;
  int step;  // values tried are multiples of this
};

TEST_F(DurationTextTest, FormattedTextParsesBackToTheSameDuration) {
  const DurationPlan day{kDayPlan, 8, 5};
  const DurationPlan day75{kDayPlan, 7.5, 5};
  const DurationPlan hour{kHourPlan, 8, 5};
  const DurationPlan quarter{kQuarterPlan, 8, 5};
  // The decimals are as many as the step needs: one hour of an 8-hour day is 0.125d, three places,
  // and a quarter hour is 1 / 32 = 0.03125d, five. With one decimal a 40-hour week needs steps of
  // 4, since 4 / 40 = 0.1w. A new row has to keep to the same arithmetic.
  const RoundTripCase cases[] = {
      {day, kDurationDays, true, false, 0, 1},
      {day, kDurationDays, false, false, 0, 1},
      {day, kDurationHours, true, false, 0, 1},
      {day75, kDurationHours, true, false, 1, 1},
      {day, kDurationWeeks, true, true, 0, 1},
      {day, kDurationWeeks, true, false, 1, 5},
      {hour, kDurationHours, true, false, 0, 1},
      {hour, kDurationHours, false, false, 0, 1},
      {hour, kDurationDays, true, true, 0, 1},
      {hour, kDurationDays, true, false, 3, 1},
      {hour, kDurationWeeks, true, true, 0, 8},  // the week's remainder is in whole days
      {hour, kDurationWeeks, true, false, 1, 4},
      {quarter, kDurationHours, true, true, 0, 1},
      {quarter, kDurationHours, true, false, 2, 1},
      {quarter, kDurationDays, true, true, 2, 1},
      {quarter, kDurationDays, true, false, 5, 1},
      {quarter, kDurationWeeks, true, true, 0, 32},
      {quarter, kDurationWeeks, true, false, 1, 16},
  };
  for (const bool regional : {false, true}) {
    // The second pass swaps the symbols, so a decimal comma that was written but read as a
    // grouping mark would show up here.
    numbers = regional ? PlanNumberFormat(CommaDecimal()) : PlanNumberFormat();
    for (const RoundTripCase& c : cases) {
      const DurationText text = Make(c.plan, c.unit, c.label, c.subUnit, c.decimals);
      // Runs through zero and both signs, which is why the parse below is told to allow negatives.
      for (int k = -300; k <= 300; ++k) {
        const int subUnits = k * c.step;
        const std::string written = text.FormatDuration(subUnits, false);
        int read = 0;
        // No unit is passed, so the rows without a label rely on a bare number being read in the
        // plan's own unit, the one it was written in.
        ASSERT_TRUE(text.ParseDuration(read, written, true, false, text.Settings().PlanPeriods()))
            << written << " (plan " << c.plan.units << ", unit " << c.unit << ")";
        EXPECT_EQ(read, subUnits) << "\"" << written << "\" plan " << c.plan.units << " unit " << c.unit
                                  << " label " << c.label << " sub " << c.subUnit << " regional " << regional;
      }
    }
  }
}

}  // namespace

}  // namespace quel
