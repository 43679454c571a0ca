/*
 * Pins how PlanNumberFormat turns doubles into text and text back into doubles. The two factory
 * functions build an English-style and a regional settings value, and tables of cases run through
 * a formatter made from them. Formatting is also compared with the standard library's grouping on
 * random doubles. Parsing is covered in a lenient form, which returns whatever it can read, and a
 * strict form, which refuses a text and leaves its output alone. A round-trip test ties writing
 * and reading together, and the last tests cover the regional flag, empty separators and the
 * defaults taken from a locale.
 */
#include "model/dates/plan_number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>

#include "core/dates/number_conversion.h"

namespace quel {

namespace {

// Sets just the symbol and its position. The separators, the two cost decimals and the cleared
// regional flag come from the defaults of PlanNumberSettings, so a change to those defaults shows
// up in most expectations below.
PlanNumberSettings English(std::string symbol = "$", int position = 0) {
  PlanNumberSettings settings;
  settings.currencySymbol = std::move(symbol);
  settings.currencyPosition = position;
  return settings;
}

// Thousands "." and decimal ",", with the regional flag set.
PlanNumberSettings Continental(std::string symbol = "kr.", int position = 0) {
  PlanNumberSettings settings;
  settings.currencySymbol = std::move(symbol);
  settings.thousandsSeparator = ".";
  settings.decimalSymbol = ",";
  settings.currencyPosition = position;
  // Without this flag the two separators above would be stored but not used in the output, because
  // texts are mapped only when it is set.
  settings.regional = true;
  return settings;
}

struct FormatCase {
  double value;
  int style;
  int decimals;
  const char* text;
};

// A failure is reported at the line inside this helper, not at the table row, so the message
// repeats the value, style and decimals to identify the case. EXPECT rather than ASSERT lets the
// remaining rows run.
void ExpectFormats(const PlanNumberFormat& format, std::initializer_list<FormatCase> cases) {
  for (const FormatCase& c : cases) {
    EXPECT_EQ(format.FormatNumber(c.value, c.style, c.decimals), c.text)
        << c.value << " style " << c.style << " decimals " << c.decimals;
  }
}

// Style 0 is plain, 1 groups thousands, 2 adds the currency symbol and writes negatives in
// parentheses, 4 appends a percent sign. The sign is decided after rounding: -0.001 at two
// decimals becomes 0.00 and loses its minus or parentheses. The literals are split after \xA3
// because a hex escape would otherwise swallow the digits that follow.
TEST(PlanNumberFormat, WritesTheFourStyles) {
  ExpectFormats(PlanNumberFormat(English("\xC2\xA3")),  // £
                {
                    {1234567.891, 1, 2, "1,234,567.89"},
                    {1234567.891, 0, 2, "1234567.89"},
                    {-1234.5, 2, 2, "(\xC2\xA3" "1,234.50)"},
                    {1234.5, 2, 2, "\xC2\xA3" "1,234.50"},
                    {-0.001, 0, 2, "0.00"},
                    {-0.001, 2, 2, "\xC2\xA3" "0.00"},  // no parentheses round a zero
                    {-0.001, 4, 2, "0.00%"},
                    {45, 4, 0, "45%"},
                    {-45, 4, 0, "-45%"},
                    {1234.5, 4, 1, "1234.5%"},            // percentages are not grouped
                    {0.5, 4, 0, "0%"},                    // nor multiplied by 100
                    {1234.5, 3, 1, "1234.5"},             // unknown styles write as plain
                    {-1234.5, 7, 1, "-1234.5"},
                    {-1234.5, -1, 0, "-1234"},            // exact half rounds to even, as printf
                });
  // Position 1 moves the symbol behind the digits but keeps it inside the closing parenthesis.
  ExpectFormats(PlanNumberFormat(English("\xC2\xA3", 1)),
                {
                    {-1234.5, 2, 2, "(1,234.50\xC2\xA3)"},
                    {1234.5, 2, 0, "1,234\xC2\xA3"},
                });
}

// Separators have to be placed in the rounded text, not derived from the size of the value:
// 999.999 is below 1000, yet at two decimals it rounds to 1000.00 and needs a comma.
TEST(PlanNumberFormat, GroupsThousandsWithRoundingCarry) {
  ExpectFormats(PlanNumberFormat(English()),
                {
                    {0, 1, 0, "0"},
                    {0, 1, 2, "0.00"},
                    {-0.0, 1, 2, "0.00"},
                    {999, 1, 0, "999"},
                    {1000, 1, 0, "1,000"},
                    {-1000, 1, 0, "-1,000"},
                    {999.999, 1, 2, "1,000.00"},
                    {-999.999, 1, 2, "-1,000.00"},
                    {-999.999, 2, 2, "($1,000.00)"},
                    {999999.5, 1, 0, "1,000,000"},
                    {99999.96, 1, 1, "100,000.0"},
                    {99999.95, 1, 1, "99,999.9"},  // just below half in binary
                    {100000, 1, 0, "100,000"},
                    {12345678, 1, 3, "12,345,678.000"},
                    {0.125, 1, 2, "0.12"},  // the binary value is exactly half: to even
                    {0.135, 1, 2, "0.14"},  // just above half in binary
                    {1e15, 1, 0, "1,000,000,000,000,000"},
                    {-1e21, 1, 0, "-1,000,000,000,000,000,000,000"},
                    {1e21, 2, 0, "$1,000,000,000,000,000,000,000"},
                    {123.456, 1, 9, "123.456000000"},
                });
  // The largest double writes whole: 309 digits and 102 separators.
  const std::string largest = PlanNumberFormat(English()).FormatNumber(std::numeric_limits<double>::max(), 1, 0);
  // 309 digits form 103 full groups of three, hence 102 separators between them. A fixed-size
  // buffer meant for ordinary amounts would not hold this text.
  EXPECT_EQ(largest.size(), 309u + 102u);
  EXPECT_EQ(largest.substr(0, 8), "179,769,");
}

// Decimals are clamped to 0 through 9: -3 acts as 0, so 2.75 becomes 3, and 12 acts as 9, which
// gives nine digits of one third.
TEST(PlanNumberFormat, DecimalsOutsideTheRangeUseTheNearest) {
  const PlanNumberFormat format{English()};
  EXPECT_EQ(format.FormatNumber(2.75, 0, -3), "3");
  EXPECT_EQ(format.FormatNumber(1.0 / 3.0, 0, 12), "0.333333333");
}

// Infinity and NaN skip grouping but still get the decoration of their style, so negative infinity
// as currency carries parentheses and the symbol.
TEST(PlanNumberFormat, NonFiniteValuesStillWriteAText) {
  const PlanNumberFormat format{English()};
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(format.FormatNumber(inf, 1, 2), "inf");
  EXPECT_EQ(format.FormatNumber(-inf, 2, 2), "($inf)");
  EXPECT_EQ(format.FormatNumber(std::nan(""), 4, 2), "nan%");
}

// Grouping by the standard library's own numpunct machinery, independent of
// the global locale: an oracle for style 1 on many doubles.
struct CommaGrouping : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  char do_decimal_point() const override { return '.'; }
  // Each character here is a group size as a number, so this is the value 3 and not the digit '3'.
  // The last size repeats for all further groups, which turns 1234567 into 1,234,567.
  std::string do_grouping() const override { return "\3"; }
};

std::string GroupedByLibrary(double value, int decimals) {
  std::ostringstream out;
  // The locale takes ownership of the facet, which is created with a reference count of zero, and
  // deletes it with its last copy. It must not be deleted here.
  out.imbue(std::locale(std::locale::classic(), new CommaGrouping));
  out.setf(std::ios::fixed);
  // Together with the fixed flag, precision means digits after the decimal point. Without that
  // flag it would mean significant digits.
  out.precision(decimals);
  out << value;
  std::string text = out.str();
  // The library keeps the sign of a value that rounds to zero; ours drops it.
  if (text.front() == '-' && text.find_first_not_of("-0.,") == std::string::npos) text.erase(0, 1);
  return text;
}

TEST(PlanNumberFormat, GroupingMatchesTheStandardLibrary) {
  const PlanNumberFormat format{English()};
  // The constant seed repeats the same sequence on each run. The standard fixes the engine's
  // output but not that of the distributions, so another standard library may test other values.
  std::mt19937_64 random(20080425);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  // Magnitudes stay below 1e18. The small exponents produce values that round to zero, the large
  // ones produce many groups.
  std::uniform_int_distribution<int> exponent(-4, 17);
  std::uniform_int_distribution<int> decimals(0, 9);
  for (int i = 0; i < 20000; ++i) {
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    const int d = decimals(random);
    // ASSERT stops at the first mismatch, since one wrong rule could otherwise print thousands of
    // failures.
    ASSERT_EQ(format.FormatNumber(value, 1, d), GroupedByLibrary(value, d)) << value << " with " << d;
  }
}

TEST(PlanNumberFormat, RegionalSeparatorsAreMappedBothWays) {
  const PlanNumberFormat format{Continental()};
  ExpectFormats(format, {
                            {1234.5, 1, 2, "1.234,50"},
                            {1234.5, 0, 2, "1234,50"},
                            {-1234567.5, 1, 1, "-1.234.567,5"},
                            {45.5, 4, 1, "45,5%"},
                        });
  // The second argument asks for the regional mapping: points are dropped as grouping and the
  // comma becomes the decimal point, so the text reads as 1234.50.
  EXPECT_DOUBLE_EQ(format.ParseNumber("1.234,50", true), 1234.5);
  double value = 0;
  ASSERT_TRUE(format.TryParseNumber("1.234,50", value));
  EXPECT_DOUBLE_EQ(value, 1234.5);
  // Without the mapping the text reads with the point as decimal symbol.
  EXPECT_DOUBLE_EQ(format.ParseNumber("1.234,50", false), 1.2345);
  // TextToDouble takes no mapping argument and reads like the unmapped parse: the comma is dropped
  // as grouping and 1.23450 remains.
  EXPECT_DOUBLE_EQ(format.TextToDouble("1.234,50"), 1.2345);

  // Multi-byte separators: a no-break space groups, a comma divides.
  PlanNumberSettings spaced = Continental("\xE2\x82\xAC", 1);  // €
  // The no-break space takes two bytes in UTF-8, so separators have to be handled as strings, not
  // as single characters.
  spaced.thousandsSeparator = "\xC2\xA0";
  const PlanNumberFormat french{spaced};
  EXPECT_EQ(french.FormatNumber(-1234567.5, 2, 2), "(1\xC2\xA0" "234\xC2\xA0" "567,50\xE2\x82\xAC)");
  EXPECT_DOUBLE_EQ(french.ParseNumber("(1\xC2\xA0" "234\xC2\xA0" "567,50\xE2\x82\xAC)", true), -1234567.5);
}

// The symbol "kr." contains the thousands separator. Mapping the finished text as a whole would
// change that point too, writing "kr,1.234,50", and when reading, the altered symbol would no
// longer be recognised. Only the number part may be mapped.
TEST(PlanNumberFormat, CurrencySymbolKeepsItsOwnPointsAndCommas) {
  const PlanNumberFormat before{Continental("kr.")};
  EXPECT_EQ(before.FormatCost(1234.5), "kr.1.234,50");
  EXPECT_EQ(before.FormatCost(-1234.5), "(kr.1.234,50)");
  EXPECT_DOUBLE_EQ(before.ParseNumber("kr.1.234,50", true), 1234.5);
  EXPECT_DOUBLE_EQ(before.ParseNumber("(kr.1.234,50)", true), -1234.5);
  double value = 0;
  ASSERT_TRUE(before.TryParseNumber("(kr.1.234,50)", value));
  EXPECT_DOUBLE_EQ(value, -1234.5);

  const PlanNumberFormat after{Continental("kr.", 1)};
  EXPECT_EQ(after.FormatCost(-1234.5), "(1.234,50kr.)");
  EXPECT_DOUBLE_EQ(after.ParseNumber("(1.234,50kr.)", true), -1234.5);

  // A symbol holding a comma.
  PlanNumberSettings swapped = Continental("R,$");
  // Here the symbol contains the decimal symbol instead, so the first comma in the text must not
  // be taken for the start of the fraction.
  const PlanNumberFormat odd{swapped};
  EXPECT_EQ(odd.FormatCost(9876.5), "R,$9.876,50");
  EXPECT_DOUBLE_EQ(odd.ParseNumber("R,$9.876,50", true), 9876.5);
}

TEST(PlanNumberFormat, FormatsCostWithThePlanDecimals) {
  PlanNumberSettings settings = English("EUR ", 0);
  settings.costDecimals = 0;
  PlanNumberFormat format{settings};
  EXPECT_EQ(format.FormatCost(1234.56), "EUR 1,235");
  // Setters act on an existing formatter and show in the next call. The space between symbol and
  // number is part of the symbol itself; the formatter adds none.
  format.SetCostDecimals(3);
  EXPECT_EQ(format.FormatCost(-0.5), "(EUR 0.500)");
  format.SetCurrencyPosition(1);
  format.SetCurrencySymbol(" EUR");
  EXPECT_EQ(format.FormatCost(1e6), "1,000,000.000 EUR");
}

// The number is rounded to six decimals, then zeros at the end of the fraction go, and the point
// with them if nothing is left. So 0.1234567 gives 0.123457, and -1e-7 gives a plain 0 without
// sign. Zeros of the integer part must survive, as 100 checks.
TEST(PlanNumberFormat, FormatDecimalDropsTrailingZeros) {
  struct Case { double value; const char* english; const char* continental; };
  const Case cases[] = {
      {2.5, "2.5", "2,5"},           {3, "3", "3"},
      {1234, "1,234", "1.234"},      {1234.5, "1,234.5", "1.234,5"},
      {-2.5, "-2.5", "-2,5"},        {0, "0", "0"},
      {100, "100", "100"},           {0.1234567, "0.123457", "0,123457"},
      {1e-7, "0", "0"},              {-1e-7, "0", "0"},
      {1000000.25, "1,000,000.25", "1.000.000,25"},
  };
  const PlanNumberFormat english{English()};
  const PlanNumberFormat continental{Continental()};
  for (const Case& c : cases) {
    EXPECT_EQ(english.FormatDecimal(c.value), c.english) << c.value;
    EXPECT_EQ(english.FormatDecimalTrimmed(c.value), c.english) << c.value;
    EXPECT_EQ(continental.FormatDecimal(c.value), c.continental) << c.value;
  }
  EXPECT_EQ(english.FormatDecimal(std::numeric_limits<double>::infinity()), "inf");
}

// The absolute value picks the decimals: from 1000 none, from 100 one, from 10 two, below that
// three. Each limit belongs to the larger class, and NaN gets three.
TEST(PlanNumberFormat, AutoDecimalsFollowTheMagnitude) {
  struct Case { double value; int decimals; };
  const Case cases[] = {
      {-250, 1}, {9.99, 3}, {1000, 0}, {-1000, 0}, {999.99, 1}, {100, 1},
      {10, 2},   {99.5, 2}, {0, 3},    {-0.5, 3},  {1e300, 0},  {std::nan(""), 3},
  };
  for (const Case& c : cases) EXPECT_EQ(PlanNumberFormat::GetAutoDecimals(c.value), c.decimals) << c.value;
  const PlanNumberFormat format{English()};
  EXPECT_EQ(format.FormatNumberAutoDecimals(1234.567, 1), "1,235");
  EXPECT_EQ(format.FormatNumberAutoDecimals(12.3456, 0), "12.35");
  EXPECT_EQ(format.FormatNumberAutoDecimals(-0.5, 4), "-0.500%");
  EXPECT_EQ(format.FormatNumberAutoDecimals(-150.25, 2), "($150.2)");  // 150.25 is exactly half: to even
}

// The result is always six decimals with a point and no grouping, even when called through an
// object with continental settings.
TEST(PlanNumberFormat, DoubleToTextIgnoresThePlanSettings) {
  EXPECT_EQ(PlanNumberFormat::DoubleToText(2.5), "2.500000");
  const PlanNumberFormat continental{Continental()};
  EXPECT_EQ(continental.DoubleToText(-1234.5), "-1234.500000");
}

// Reading stops at the first character that does not fit, and 0 is returned if nothing was read.
// One currency symbol is dropped, so "$$5" gives 0. Matching parentheses negate what they enclose,
// so "(-5)" gives 5, while an opening one without its partner gives 0.
TEST(PlanNumberFormat, LenientParseReadsWhatItCan) {
  struct Case { const char* text; double value; };
  const std::string thirty = "123456789012345678901234567890";
  const std::string thirtyOne = thirty + "1";
  const Case cases[] = {
      {"  007.5", 7.5},    {"(12)", -12},          {"1,2,3", 123},      {"-3.25", -3.25},
      {"$12.5", 12.5},     {"($1,234.50)", -1234.5}, {"45%", 45},         {"12 apples", 12},
      {"abc", 0},          {"", 0},                {"   ", 0},          {"0", 0},
      {"0.5", 0.5},        {"00000.25", 0.25},     {"1e3", 1000},       {"(0)", 0},
      {"(1,234.50$)", -1234.5}, {"$$5", 0},        {"(12", 0},         {"12)", 12},
      {"inf", 0},          {"nan", 0},             {"0x1A", 0},         {"\t 42", 42},
      {"-$5", 0},          {"(-5)", 5},
  };
  const PlanNumberFormat format{English()};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(format.ParseNumber(c.text, true), c.value) << "'" << c.text << "'";
  // Over 30 characters (after blanks, zeros, "(" and the symbol are dropped) gives 0.
  EXPECT_DOUBLE_EQ(format.ParseNumber(thirty, false), 123456789012345678901234567890.0);
  EXPECT_EQ(format.ParseNumber(thirtyOne, false), 0.0);
  // Three blanks and three zeros are dropped before counting, which leaves exactly the 30
  // characters allowed.
  EXPECT_DOUBLE_EQ(format.ParseNumber("   000" + thirty, false), 123456789012345678901234567890.0);
  // The closing parenthesis stays in the text and counts.
  EXPECT_EQ(format.ParseNumber("($" + thirty + ")", false), 0.0);
  // 29 digits and the closing parenthesis make 30 characters and pass; the case above has 31.
  EXPECT_DOUBLE_EQ(format.ParseNumber("($" + thirty.substr(1) + ")", false), -23456789012345678901234567890.0);
  // The limit counts UTF-16 units, not bytes: 1 digit and 29 "é" are 30 units in 59 bytes.
  std::string accented = "1";
  for (int i = 0; i < 29; ++i) accented += "\xC3\xA9";
  EXPECT_DOUBLE_EQ(format.ParseNumber(accented, false), 1.0);
  EXPECT_EQ(format.ParseNumber(accented + "\xC3\xA9", false), 0.0);
  // Negating zero for the parentheses would give -0.0, which compares equal to 0, so the table
  // cannot notice it and the sign bit is checked here.
  EXPECT_FALSE(std::signbit(format.ParseNumber("(0)", true)));
}

// Unlike the lenient parse, the whole text must be a number: exponents, a plus sign, trailing
// blanks, a percent sign and unmatched parentheses are refused. A text with nothing left after the
// symbol is dropped counts as 0, but a lone point or minus does not.
TEST(PlanNumberFormat, StrictParseAcceptsOnlyWholeNumbers) {
  struct Case { const char* text; bool accepted; double value; };
  const Case cases[] = {
      {"12a", false, 0},    {"1.2.3", false, 0},   {"-3.25", true, -3.25}, {"(1,234.00)", true, -1234},
      {"", true, 0},        {"0", true, 0},        {"0.", true, 0},        {"00.00", true, 0},
      {".", false, 0},      {"-", false, 0},       {"  007", true, 7},     {"$5", true, 5},
      {"($1,234.5)", true, -1234.5}, {"1e3", false, 0}, {"+5", false, 0},  {"- 5", false, 0},
      {"5.", true, 5},      {".5", true, 0.5},     {"-.5", true, -0.5},    {"0.3", true, 0.3},
      {"(5", false, 0},     {"5)", false, 0},      {"5 ", false, 0},       {"45%", false, 0},
      {"1,2,3", true, 123}, {"0-", false, 0},      {"$", true, 0},         {"inf", false, 0},
  };
  const PlanNumberFormat format{English()};
  for (const Case& c : cases) {
    // No case expects 42, so the start value also reveals an accepted zero that was never written
    // to the output.
    double value = 42;
    EXPECT_EQ(format.TryParseNumber(c.text, value), c.accepted) << "'" << c.text << "'";
    // Exactly the nearest double, and the out value untouched on refusal.
    EXPECT_EQ(value, c.accepted ? c.value : 42) << "'" << c.text << "'";
  }
  double value = 42;
  EXPECT_FALSE(format.TryParseNumber("1234567890123456789012345678901", value));
  // Leading zeros do not count towards the limit, but 31 digits remain after them. The next text
  // has 30 left and is accepted.
  EXPECT_FALSE(format.TryParseNumber("000001234567890123456789012345678901", value));
  EXPECT_TRUE(format.TryParseNumber("   00000123456789012345678901234567890", value));
  EXPECT_DOUBLE_EQ(value, 123456789012345678901234567890.0);
}

TEST(PlanNumberFormat, WrittenNumbersReadBack) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> magnitude(-1e9, 1e9);
  const PlanNumberSettings settings[] = {English(), English("\xC2\xA3", 1), Continental(), Continental("kr.", 1),
                                         Continental("\xE2\x82\xAC")};
  for (const PlanNumberSettings& s : settings) {
    const PlanNumberFormat format{s};
    for (int i = 0; i < 2000; ++i) {
      // The same index sets both scale and decimals, so a text has about nine digits at most. That
      // stays well within the precision of a double and the 30-character limit.
      const double value = magnitude(random) / std::pow(10.0, i % 7);
      const int decimals = i % 7;
      // The text holds the rounded number, so reading it back must give that and not the original:
      // 1234.567 at two decimals has to return 1234.57.
      const double shown = ParseDoublePrefix(FormatFixed(value, decimals));
      for (const int style : {0, 1, 2, 4}) {
        const std::string text = format.FormatNumber(value, style, decimals);
        ASSERT_EQ(format.ParseNumber(text, true), shown) << text;
        // The strict parser refuses a percent sign, and currency texts with the symbol last are
        // not asked of it. The lenient parser has to read all of them.
        const bool strictReadable = style != 4 && !(style == 2 && s.currencyPosition != 0);
        if (!strictReadable) continue;
        double parsed = 0;
        ASSERT_TRUE(format.TryParseNumber(text, parsed)) << text;
        ASSERT_EQ(parsed, shown) << text;
      }
    }
  }
}

TEST(PlanNumberFormat, CheckNumberSeparatorsOnlySetsTheFlag) {
  PlanNumberFormat format{English()};
  EXPECT_FALSE(format.CheckNumberSeparators());
  // The flag, not the separators, decides whether texts are mapped.
  format.SetDecimalSymbol(",");
  EXPECT_EQ(format.FormatNumber(1.5, 0, 1), "1.5");
  EXPECT_TRUE(format.CheckNumberSeparators());
  // Both separators are now commas. The formatter writes them as set, although the text has become
  // ambiguous.
  EXPECT_EQ(format.FormatNumber(1234.5, 1, 1), "1,234,5");
  format.SetDecimalSymbol(".");
  EXPECT_TRUE(format.CheckNumberSeparators());  // never cleared by the check
  EXPECT_TRUE(format.IsRegional());
  format.SetRegional(false);  // file readers clear it while they convert
  EXPECT_FALSE(format.IsRegional());

  // One separator that differs from the English default is enough to raise the flag.
  PlanNumberFormat thousandsOnly{English()};
  thousandsOnly.SetThousandsSeparator("'");
  EXPECT_TRUE(thousandsOnly.CheckNumberSeparators());
  EXPECT_EQ(thousandsOnly.FormatNumber(1234567.25, 1, 2), "1'234'567.25");
}

TEST(PlanNumberFormat, EmptySeparators) {
  PlanNumberSettings settings = English();
  settings.thousandsSeparator = "";
  settings.decimalSymbol = "";
  PlanNumberFormat format{settings};
  // Empty separators differ from the defaults as well, so the check turns the mapping on and the
  // expectations below run through it.
  ASSERT_TRUE(format.CheckNumberSeparators());
  // No grouping; an empty decimal symbol keeps the point rather than
  // running the fraction into the integer part.
  EXPECT_EQ(format.FormatNumber(1234.5, 1, 2), "1234.50");
  EXPECT_EQ(format.FormatDecimal(1234.5), "1234.5");
  EXPECT_DOUBLE_EQ(format.ParseNumber("1234.50", true), 1234.5);
}

TEST(PlanNumberFormat, DefaultsComeFromTheUserLocale) {
  UserLocale german;
  german.decimalSymbol = ",";
  german.thousandsSeparator = ".";
  german.currencySymbol = "\xE2\x82\xAC";
  const PlanNumberSettings settings = PlanNumberFormat::DefaultSettings(german);
  EXPECT_EQ(settings.currencySymbol, "\xE2\x82\xAC");
  EXPECT_EQ(settings.thousandsSeparator, ".");
  EXPECT_EQ(settings.decimalSymbol, ",");
  // The flag is derived from the locale's separators: it is set for this one and stays clear for
  // the default locale below.
  EXPECT_TRUE(settings.regional);
  EXPECT_EQ(settings.costDecimals, 2);
  EXPECT_EQ(settings.currencyPosition, 0);
  EXPECT_EQ(PlanNumberFormat(settings).FormatCost(-1234.5), "(\xE2\x82\xAC" "1.234,50)");

  // The optional arguments are the cost decimals and the currency position. With no decimals,
  // 1234.5 is an exact half and rounds to the even 1,234.
  const PlanNumberSettings plain = PlanNumberFormat::DefaultSettings(UserLocale{}, 0, 1);
  EXPECT_FALSE(plain.regional);
  EXPECT_EQ(plain.costDecimals, 0);
  EXPECT_EQ(plain.currencyPosition, 1);
  EXPECT_EQ(PlanNumberFormat(plain).FormatCost(1234.5), "1,234$");
}

}  // namespace

}  // namespace quel
