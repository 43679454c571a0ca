// Open Plan's duration texts as plan sub-units, rounded as the checks
// below say; the halves-to-even reference comes from Python's round.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "modules/openplan_bridge/open_plan_durations.h"
#include "modules/openplan_bridge/open_plan_helpers.h"
#include "tests/support/program_output.h"

namespace quel::openplan {
namespace {

// Feeds duration texts to the conversion and compares the sub-units, the warning and the caller's
// changed text, or expects a DurationError. The cases share one working calendar, which single
// tests then alter by code, decimal symbol or sub-units per day. The conversion writes to both its
// text and its warning argument, so a fresh string is needed wherever either is checked per case.
struct DurationCase {
  const char* text;
  const char* code;
  std::int32_t expected;
  bool warns;
};

// A day here is 1 sub-unit under D, 24 under H and 96 under M, as the 5d rows show: 5, 120 and
// 480.
DurationUnits Units(const char* code) {
  DurationUnits units;
  units.planningUnitCode = code;
  units.minutesPerDay = 480;
  units.hoursPerDay = 8;
  units.daysPerWeek = 5;
  units.daysPerMonth = 20;
  return units;
}

TEST(OpenPlanDurations, TextsBecomeSubUnitsOfThePlanningUnit) {
  // The number before d is rounded before it is multiplied: 2.5d under H is 2 * 24 = 48, not 60,
  // and gives no warning. 4h under D is half a day yet becomes 1, where rounding to even alone
  // would give 0. A bare number is already in sub-units, and a capital D is no unit letter, so 5D
  // yields 0.
  const DurationCase cases[] = {
      {"5d", "D", 5, false},   {"5d", "H", 120, false}, {"5d", "M", 480, false}, {"2.5d", "D", 2, false},
      {"2.5d", "H", 48, false}, {"3.5d", "D", 4, false}, {"90t", "H", 2, true},   {"90t", "D", 1, true},
      {"60t", "M", 4, false},  {"4h", "D", 1, true},    {"16h", "D", 2, false},  {"6h", "H", 6, false},
      {"6h", "M", 24, false},  {"2w", "D", 10, false},  {"1m", "D", 20, false},  {"7", "D", 7, false},
      {"7", "H", 7, false},    {"7", "M", 7, false},    {"", "D", 0, false},     {"5D", "D", 0, false},
      {"2.5", "D", 2, false},  {"-2d", "D", -2, false}};
  for (const DurationCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " under " + c.code);
    std::string text = c.text;
    std::string warning;
    EXPECT_EQ(ConvertOpenPlanDuration(text, Units(c.code), "A1", "Remaining Duration", warning), c.expected);
    EXPECT_EQ(!warning.empty(), c.warns) << warning;
  }
}

TEST(OpenPlanDurations, RoundingChangesAreWarnedInDays) {
  std::string text = "90t";
  std::string warning;
  ConvertOpenPlanDuration(text, Units("H"), "A1", "Remaining Duration", warning);
  // The message quotes the text with its letter, although the caller's string has lost it by the
  // time the call returns.
  EXPECT_EQ(warning, "A1 Remaining Duration changed from 90t to 2 days");
  EXPECT_EQ(text, "90") << "the unit letter is taken out of the caller's text";
}

TEST(OpenPlanDurations, WithoutAPlanningUnitCodeMinutesAndHoursCountInThePlansOwnUnit) {
  DurationUnits units = Units("");
  // With 24 sub-units a day an hour is one sub-unit, so 6h stays 6 and 2d is 2 * 24 = 48.
  units.planSubUnitsPerDay = 24;
  std::string warning;
  std::string hours = "6h";
  EXPECT_EQ(ConvertOpenPlanDuration(hours, units, "A1", "Lag", warning), 6);
  std::string days = "2d";
  EXPECT_EQ(ConvertOpenPlanDuration(days, units, "A1", "Lag", warning), 48);
  // With one sub-unit a day minutes are counted in days: 960 / 480 = 2.
  units.planSubUnitsPerDay = 1;
  std::string minutes = "960t";
  EXPECT_EQ(ConvertOpenPlanDuration(minutes, units, "A1", "Lag", warning), 2);
}

TEST(OpenPlanDurations, NumbersAreReadWithTheUsersDecimalSymbol) {
  DurationUnits units = Units("H");
  units.decimalSymbol = ",";
  std::string warning;
  std::string text = "2,5d";
  EXPECT_EQ(ConvertOpenPlanDuration(text, units, "A1", "Lag", warning), 48);
  // Once the comma is the decimal symbol, a point makes the number unreadable instead of being
  // accepted as a second form.
  std::string point = "2.5d";
  EXPECT_THROW(ConvertOpenPlanDuration(point, units, "A1", "Lag", warning), DurationError);
}

TEST(OpenPlanDurations, ABadNumberOrAValueBeyond32BitsFails) {
  std::string warning;
  // The last text has a count that fits 32 bits; only the product 9999999 * 5 * 96 = 4799999520
  // exceeds the limit of 2147483647.
  for (const char* text : {"xd", "1.2.3h", "99999999999d", "9999999w"}) {
    std::string duration = text;
    EXPECT_THROW(ConvertOpenPlanDuration(duration, Units("M"), "A1", "Lag", warning), DurationError) << text;
  }
}

TEST(OpenPlanDurations, HalvesRoundToEvenAsPythonsRoundDoes) {
  const double values[] = {0.5, 1.5, 2.5, 3.5, -0.5, -1.5, 2.4999, 2.5001, 7.0, 1234.5};
  std::string script = "print(' '.join(str(round(v)) for v in [";
  for (double value : values) {
    char text[32];
    // Writes the shortest digits that read back as the same double, so Python rounds the identical
    // value. No terminating null is written, hence the end pointer below.
    const auto written = std::to_chars(text, text + sizeof text, value);
    script += std::string(text, written.ptr) + ",";
  }
  // The comma left after the last value is legal in a Python list.
  script += "]))";
  const std::optional<std::string> reference = ProgramOutput("python3", {"-c", script});
  if (!reference) GTEST_SKIP() << "python3 is not installed";
  std::string ours;
  // The cast to long turns a negative zero from -0.5 into plain 0, which is what Python's integer
  // result prints.
  for (double value : values) ours += (ours.empty() ? "" : " ") + std::to_string(static_cast<long>(RoundHalfEven(value)));
  EXPECT_EQ(ours + "\n", *reference);
}

}  // namespace
}  // namespace quel::openplan
