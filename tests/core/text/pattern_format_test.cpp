/*
 * Runs FormatWithPattern over a table of texts and patterns and compares what is shown. The value
 * comes in as text, and the pattern decides whether it is read as a number, a date or plain
 * characters. A text that can't be read the way its pattern needs is shown as it stands.
 */
#include "core/text/pattern_format.h"

#include <gtest/gtest.h>

#include <string>

namespace quel {
namespace {

struct CellFormatCase {
  const char* text;
  const char* pattern;
  const char* shown;
};

TEST(PatternFormat, PatternsShowNumbersDatesAndTexts) {
  // A day number's fraction is the time of day, so 46082.75 under hh:nn shows 0.75 * 24 = 18:00.
  // The tie 12.125 rounds up to 12.13. Placeholders of @ fill from the right, so 12 under @@@@
  // gets two leading spaces, while a longer text isn't cut.
  const CellFormatCase cases[] = {
      {"1234.5", "", "1234.5"},
      {"1234.5", "0.00", "1234.50"},
      {"1234.567", "#,##0.00", "1,234.57"},
      {"1234567", "#,##0", "1,234,567"},
      {"0.256", "0%", "26%"},
      {"0.256", "Percent", "25.60%"},
      {"12.5", "0.0#", "12.5"},
      {"12.125", "0.0#", "12.13"},
      {"0.5", "#.00", ".50"},
      {"-3", "0.0;(0.0)", "(3.0)"},
      {"-3", "0.0", "-3.0"},
      {"7", "\"Qty \"0", "Qty 7"},
      {"abc", "0.00", "abc"},  // not a number: unchanged
      {"2026-03-01", "dd/mm/yyyy", "01/03/2026"},
      {"2026-03-01", "dddd d mmmm yy", "Sunday 1 March 26"},
      {"2026-03-01", "ddd mmm", "Sun Mar"},
      {"2026-03-01 14:05:09", "hh:mm:ss", "14:05:09"},
      {"2026-03-01 14:05:09", "h:nn AM/PM", "2:05 PM"},
      {"14:05", "Short Time", "14:05"},
      {"2026-03-01", "q", "1"},
      {"2026-03-01", "w", "1"},  // a Sunday
      // 1 January 2026 is a Thursday: week 1 runs to Saturday 3 January.
      {"2026-01-03", "ww", "1"},
      {"2026-01-04", "ww", "2"},
      {"2026-12-31", "ww", "53"},
      {"2026-02-01", "y", "32"},
      {"46082", "yyyy-mm-dd", "2026-03-01"},  // a day number
      {"46082.75", "hh:nn", "18:00"},
      {"2026-13-01", "yyyy", "2026-13-01"},  // no such month: unchanged
      {"tomorrow", "dd/mm", "tomorrow"},
      {"abc", ">", "ABC"},
      {"ABC", "<@@@", "abc"},
      {"12345", "@@-@@@", "12-345"},
      {"12", "@@@@", "  12"},
      {"123456", "@@@", "123456"},
      {"x", "General Number", "x"},
  };
  for (const CellFormatCase& c : cases) {
    EXPECT_EQ(FormatWithPattern(c.text, c.pattern), c.shown) << c.text << " / " << c.pattern;
  }
}

}  // namespace
}  // namespace quel
