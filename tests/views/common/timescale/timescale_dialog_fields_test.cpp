/*
 * Tests the rules behind the timescale dialog without opening it: which choices are enabled, which
 * font sizes are accepted, and how style bits map to check boxes. Two of the three tests run a
 * table of inputs and expected results, with a trace naming the row that failed. The third goes
 * through all combinations of the three style bits.
 */
#include "views/common/timescale/timescale_dialog_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace quel {
namespace {

// The first three members are inputs that are copied into the dialog fields, and the last three
// are the expected answers.
struct EnablingCase {
  bool resourceView;
  bool hoursAllowed;
  int dataDateKind;
  bool hours;
  bool kind;
  bool ignoreSummary;
};

TEST(TimescaleDialogFields, ChoicesOpenByViewKindPlanUnitsAndLineKind) {
  const EnablingCase cases[] = {
      // Gantt chart, hour plan: everything open except Ignore Summary for a
      // straight line.
      {false, true, 0, true, true, false},
      {false, true, 3, true, true, true},
      // A plan of whole days: no Hours.
      {false, false, 2, false, true, true},
      // Resource views: no data date line kind and no Ignore Summary, whatever
      // the kind.
      {true, true, 3, true, false, false},
      {true, false, 0, false, false, false},
  };
  for (const EnablingCase& c : cases) {
    TimescaleDialogFields fields;
    fields.resourceView = c.resourceView;
    fields.hoursAllowed = c.hoursAllowed;
    fields.dataDateLineKind = c.dataDateKind;
    SCOPED_TRACE(testing::Message() << c.resourceView << c.hoursAllowed << c.dataDateKind);
    EXPECT_EQ(TimescaleHoursEnabled(fields), c.hours);
    EXPECT_EQ(TimescaleDataDateKindEnabled(fields), c.kind);
    EXPECT_EQ(TimescaleIgnoreSummaryEnabled(fields), c.ignoreSummary);
  }
}

TEST(TimescaleDialogFields, TypedFontSizesMustBeWholeNumbersFromOneToHundred) {
  struct Case {
    std::string major;
    std::string minor;
    bool ok;
    // Read only for rows that should fail; rows that pass carry a filler value here.
    TimescaleSizeError::Field field;
    std::string message;
  };
  const std::string range = "Please enter an integer between 1 and 100.";
  const std::string notInteger = "Please enter an integer.";
  // Blanks round a number are accepted. -3 is a whole number and so gets the range message,
  // whereas 99999999999 is too large for a 32-bit integer and is reported as not being one.
  const Case cases[] = {
      {"12", "8", true, TimescaleSizeError::majorSize, ""},
      {"1", " 100 ", true, TimescaleSizeError::majorSize, ""},
      {"0", "8", false, TimescaleSizeError::majorSize, range},
      {"12", "101", false, TimescaleSizeError::minorSize, range},
      {"-3", "8", false, TimescaleSizeError::majorSize, range},
      {"12", "", false, TimescaleSizeError::minorSize, notInteger},
      {"9.5", "8", false, TimescaleSizeError::majorSize, notInteger},
      {"12pt", "8", false, TimescaleSizeError::majorSize, notInteger},
      {"99999999999", "8", false, TimescaleSizeError::majorSize, notInteger},
      // Both wrong: the major size is named first.
      {"0", "0", false, TimescaleSizeError::majorSize, range},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.major + "/" + c.minor);
    const auto error = CheckTimescaleFontSizes(c.major, c.minor);
    // This stops the test on a mismatch, so the lines below look into an error only where one was
    // expected.
    ASSERT_EQ(!error.has_value(), c.ok);
    if (!error) continue;
    EXPECT_EQ(error->field, c.field);
    EXPECT_EQ(error->message, c.message);
  }
}

TEST(TimescaleDialogFields, FontStyleBitsBecomeTheThreeChecksAndBack) {
  for (unsigned bits = 0; bits < 8; ++bits) {
    TimescaleDialogFont font;
    // The extra bit 8 belongs to none of the three checks and must not come back. For bits 5 the
    // stored value is 13, which gives bold and underline, and these turn back into 5.
    SetTimescaleFontStyle(font, static_cast<std::uint8_t>(bits | 8U));
    EXPECT_EQ(font.bold, (bits & 1U) != 0);
    EXPECT_EQ(font.italic, (bits & 2U) != 0);
    EXPECT_EQ(font.underline, (bits & 4U) != 0);
    EXPECT_EQ(TimescaleFontStyleBits(font), bits);
  }
}

}  // namespace
}  // namespace quel
