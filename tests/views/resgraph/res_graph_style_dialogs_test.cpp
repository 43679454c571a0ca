/*
 * Checks the values behind the contents and styles dialogs without opening a window. From copies
 * them out of the graph settings, setters named after the controls change them, and ApplyTo writes
 * them back. Some codes hold two choices in one letter, the letter itself for one and its case for
 * the other, so tests follow a code through several clicks. Typed scale numbers go through a
 * number format, and the Take functions return the text to show again. The styles fields contain
 * the contents fields, so one ApplyTo writes both.
 */
#include "views/resgraph/res_graph_style_dialogs.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

#include "core/dates/number_conversion.h"

namespace quel {
namespace {

// Numbers as a plan shows them: trimmed decimals, text that is no number 0.
ResGraphNumberFormat PlainNumbers() {
  ResGraphNumberFormat numbers;
  numbers.format = [](double value) {
    std::string text = FormatDouble(value);
    // Zeros go first, then a point left at the end: 12.500000 becomes 12.5, and 3.000000 becomes
    // "3." and then "3". This needs text with decimals, since a plain "40" would lose its own
    // zero.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  };
  numbers.parse = [](std::string_view text) { return ParseDoublePrefix(text); };
  return numbers;
}

TEST(ResContentsFieldsTest, RadiosAndCheckFollowTheCodes) {
  struct Case {
    char16_t accumulate;
    int mode;
    char16_t kind;
    bool accumulating, fromPlanStart;
    int choice;
    bool units;
  };
  // Upper case accumulates and lower case does not, while W or O picks the start. Modes outside 0
  // to 2, here 7 and -1, fall back to choice 1.
  const Case cases[] = {{u'W', 0, u'v', true, true, 0, true},  {u'w', 1, u'c', false, true, 1, false},
                        {u'O', 2, u'v', true, false, 2, true}, {u'o', 7, u'x', false, false, 1, false},
                        {u'o', -1, u'c', false, false, 1, false}};
  for (const Case& c : cases) {
    ResContentsFields fields;
    fields.accumulateCode = c.accumulate;
    fields.calculateMode = c.mode;
    fields.valueKind = c.kind;
    EXPECT_EQ(fields.Accumulating(), c.accumulating) << int(c.accumulate);
    EXPECT_EQ(fields.FromRadiosEnabled(), c.accumulating);
    EXPECT_EQ(fields.FromPlanStart(), c.fromPlanStart) << int(c.accumulate);
    EXPECT_EQ(fields.CalculateChoice(), c.choice) << c.mode;
    EXPECT_EQ(fields.ShowsUnits(), c.units);
  }
}

TEST(ResContentsFieldsTest, AccumulateCheckChangesCaseAndTheRadiosSetTheCode) {
  ResContentsFields fields;  // 'o'
  fields.SetAccumulating(true);
  EXPECT_EQ(fields.accumulateCode, u'O');
  fields.ClickPlanStart(true);
  EXPECT_EQ(fields.accumulateCode, u'W');
  // Clearing the check changes only the case. The letter stays, so checking it again brings back W
  // and not O.
  fields.SetAccumulating(false);
  EXPECT_EQ(fields.accumulateCode, u'w');
  fields.SetAccumulating(true);
  EXPECT_EQ(fields.accumulateCode, u'W');
  // The radio sets the letter and its argument sets the case, so false turns W into a lower-case
  // o.
  fields.ClickDataDate(false);
  EXPECT_EQ(fields.accumulateCode, u'o');
  fields.SetShowUnits(false);
  EXPECT_EQ(fields.valueKind, u'c');
}

TEST(ResContentsFieldsTest, CopiesOnlyItsOwnSettings) {
  ResGraphSettings settings;
  ResContentsFields fields = ResContentsFields::From(settings);
  fields.showBudget = 1;
  fields.showSupply = 0;
  fields.calculateMode = 2;
  fields.accumulateCode = u'W';
  ResGraphSettings changed = settings;
  // Changed after the fields were taken from the settings. An ApplyTo that wrote back a full copy
  // would undo it.
  changed.scaleMode = u'v';
  fields.ApplyTo(changed);
  EXPECT_EQ(changed.showBudget, 1u);
  EXPECT_EQ(changed.showSupply, 0u);
  EXPECT_EQ(changed.calculateMode, 2);
  EXPECT_EQ(changed.accumulateCode, u'W');
  EXPECT_EQ(changed.scaleMode, u'v');
  EXPECT_EQ(changed.styles, settings.styles);
}

TEST(ResStylesFieldsTest, RemainingAndOverDemandShareTheirTypeEitherWay) {
  ResStylesFields fields = ResStylesFields::From(ResGraphSettings{});
  fields.SelectStyle(kSeriesOverDemand);
  fields.SetType(2);
  EXPECT_EQ(fields.styles[kSeriesRemaining].type, 2);
  EXPECT_EQ(fields.styles[kSeriesOverDemand].type, 2);
  fields.SelectStyle(kSeriesRemaining);
  fields.SetType(1);
  EXPECT_EQ(fields.styles[kSeriesOverDemand].type, 1);
  // Actual is outside the pair: its own type becomes 2 while Remaining keeps the 1 set just
  // before.
  fields.SelectStyle(kSeriesActual);
  fields.SetType(2);
  EXPECT_EQ(fields.styles[kSeriesRemaining].type, 1);
  EXPECT_EQ(fields.styles[kSeriesActual].type, 2);
}

TEST(ResStylesFieldsTest, NoFillOnRemainingClearsOverDemandsFillOnly) {
  struct Case {
    int series, fill, overDemandFill;
  };
  // Over-demand's default fill is 9.
  for (const Case c : {Case{kSeriesRemaining, 0, 0}, Case{kSeriesRemaining, 3, 9}, Case{kSeriesSupply, 0, 9},
                       Case{kSeriesOverDemand, 0, 0}}) {
    // Taken anew for each case, because a fill cleared by the first case would otherwise still be
    // 0 in the next, where 9 is expected.
    ResStylesFields fields = ResStylesFields::From(ResGraphSettings{});
    fields.SelectStyle(c.series);
    fields.SetFill(c.fill);
    EXPECT_EQ(fields.styles[static_cast<std::size_t>(c.series)].fill, c.fill);
    EXPECT_EQ(fields.styles[kSeriesOverDemand].fill, c.overDemandFill) << c.series << " " << c.fill;
  }
}

TEST(ResStylesFieldsTest, DowntimeHasNoLineOrTypeAndOutOfRangeChoicesChangeNothing) {
  ResStylesFields fields = ResStylesFields::From(ResGraphSettings{});
  EXPECT_EQ(fields.currentStyle, kSeriesDowntime);
  EXPECT_FALSE(fields.LineAndTypeEnabled());
  const ResStylesFields before = fields;
  // Line and type are refused because downtime has neither, fill 11 and style 6 because they are
  // out of range. Comparing the whole object also shows that the current style did not move.
  fields.SetLine(3);
  fields.SetType(2);
  fields.SetFill(11);
  fields.SelectStyle(6);
  EXPECT_EQ(fields, before);
  // Colour does apply to downtime, so the setters are not blocked altogether for this style.
  fields.SetColour(0x123456);
  EXPECT_EQ(fields.styles[kSeriesDowntime].colour, 0x123456u);
}

TEST(ResStylesFieldsTest, DowntimeCheckAndPositionRadios) {
  struct Step {
    int action;  // 0 show, 1 hide, 2 in front, 3 behind checked, 4 behind cleared
    char16_t code;
  };
  ResStylesFields fields;  // 'b'
  // The steps run on one object, so each starts from the code the last one left: b, f, b, B, F, F,
  // B, b, f. The letter is the position and upper case means hidden, so a click on a position
  // while hidden keeps the upper case. Clearing "behind" means in front.
  const Step steps[] = {{2, u'f'}, {3, u'b'}, {1, u'B'}, {2, u'F'}, {4, u'F'}, {3, u'B'}, {0, u'b'}, {4, u'f'}};
  for (const Step& step : steps) {
    switch (step.action) {
      case 0: fields.SetShowDowntime(true); break;
      case 1: fields.SetShowDowntime(false); break;
      case 2: fields.ClickInFront(true); break;
      case 3: fields.ClickBehind(true); break;
      default: fields.ClickBehind(false); break;
    }
    EXPECT_EQ(fields.downtimeCode, step.code) << step.action;
    // Lower-case letters come after all upper-case ones in the character set, so this comparison
    // is true just for the shown codes.
    EXPECT_EQ(fields.ShowsDowntime(), step.code >= u'a');
  }
}

TEST(ResStylesFieldsTest, TypedNumbersAreTakenAndShownAgain) {
  const ResGraphNumberFormat numbers = PlainNumbers();
  ResStylesFields fields;
  // The text is parsed, kept as a number and formatted again, so the field shows 12.5 for a typed
  // 12.50.
  EXPECT_EQ(fields.TakeScaleMinimum("12.50", numbers), "12.5");
  EXPECT_EQ(fields.TakeScaleMaximum("3", numbers), "3");
  // The minimum may exceed the maximum.
  EXPECT_DOUBLE_EQ(fields.scaleMinimum, 12.5);
  EXPECT_DOUBLE_EQ(fields.scaleMaximum, 3.0);

  struct Case {
    const char* typed;
    const char* shown;
  };
  // Text without a number parses to 0 and is treated like a typed 0. A unit of 0 or less would
  // keep the label step from growing, whereas a fraction such as 0.25 is valid.
  for (const Case c : {Case{"0", "1"}, Case{"-2", "1"}, Case{"abc", "1"}, Case{"0.25", "0.25"}})
    EXPECT_EQ(fields.TakeMinimumScaleUnit(c.typed, numbers), c.shown) << c.typed;
  // Whole numbers are read without the plan's format: leading blanks are skipped, reading stops at
  // the first letter, and a number too large ends at the highest 32-bit value. Negative numbers
  // are kept.
  for (const Case c : {Case{"7", "7"}, Case{"x", "0"}, Case{"-3", "-3"}, Case{" 12abc", "12"}, Case{"", "0"},
                       Case{"99999999999", "2147483647"}})
    EXPECT_EQ(fields.TakeRuleLinesEvery(c.typed), c.shown) << c.typed;
}

TEST(ResStylesFieldsTest, SpinArrowsStepWholeNumbersWithinTheRange) {
  const ResGraphNumberFormat numbers = PlainNumbers();
  struct Case {
    const char* text;
    int step;
    const char* next;
  };
  // The step comes before the limits of 1 and 32767: -40 becomes -39 and then 1, and 1e300 less 1
  // ends at 32767, where limiting first would give 32766. 2.6 is rounded, not cut, so one step up
  // gives 4.
  const Case cases[] = {{"5", 1, "6"},       {"5", -1, "4"},  {"2.6", 1, "4"},     {"abc", 1, "1"},
                        {"1", -1, "1"},      {"32767", 1, "32767"}, {"-40", 1, "1"}, {"1e300", -1, "32767"}};
  for (const Case& c : cases)
    EXPECT_EQ(ResStylesFields::StepSpinText(c.text, c.step, numbers), c.next) << c.text << " " << c.step;
  ResGraphNumberFormat infinite = numbers;
  infinite.parse = [](std::string_view) { return std::numeric_limits<double>::infinity(); };
  // An infinite value ends at 1, not at the upper limit as the huge but finite 1e300 does.
  EXPECT_EQ(ResStylesFields::StepSpinText("x", 1, infinite), "1");
}

TEST(ResStylesFieldsTest, ANumberThatIsNotFiniteKeepsThePreviousValue) {
  ResGraphNumberFormat numbers = PlainNumbers();
  // Gives infinity for whatever is typed, so the test does not depend on how the real parser reads
  // 1e999.
  numbers.parse = [](std::string_view) { return std::numeric_limits<double>::infinity(); };
  ResStylesFields fields;
  fields.scaleMaximum = 40.0;
  EXPECT_EQ(fields.TakeScaleMaximum("1e999", numbers), "40");
  EXPECT_EQ(fields.TakeMinimumScaleUnit("1e999", numbers), "1");
}

TEST(ResStylesFieldsTest, UnitWithoutPlanFormatIsShownTheSameInEveryLocale) {
  // Copied into a string because a later setlocale call may overwrite the text that the returned
  // pointer refers to.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // A failed setlocale leaves the locale as it was, so skipping here needs no restoring.
  if (std::setlocale(LC_NUMERIC, "de_DE.utf8") == nullptr) GTEST_SKIP() << "no comma locale";
  ResStylesFields fields;
  fields.minimumScaleUnit = 1.5;
  // With neither function set in the format, the typed 2.5 is not taken. The old 1.5 is shown with
  // six decimals and a point, even where the locale writes a comma.
  const std::string shown = fields.TakeMinimumScaleUnit("2.5", ResGraphNumberFormat{});
  // The locale belongs to the whole process, so it is put back before the check and does not reach
  // the tests that run later.
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_EQ(shown, "1.500000");
}

TEST(ResStylesFieldsTest, ApplyWritesTheStylesScaleAndAttributesAndNothingElse) {
  ResGraphSettings settings;
  // Not one of the dialog's settings. An ApplyTo that touched it would fail the comparison at the
  // end.
  settings.zoomLevel = 4;
  ResStylesFields fields = ResStylesFields::From(settings);
  fields.SelectStyle(kSeriesBudget);
  fields.SetColour(0x00AA00);
  fields.SetFixedScale(true);
  fields.scaleMaximum = 80.0;
  fields.ruleLines = 0;
  fields.ruleLinesEvery = 2;
  fields.useMinimumScaleUnit = 1;
  fields.minimumScaleUnit = 0.5;
  fields.downtimeCode = u'F';
  // Set through the nested contents fields, to show that the same ApplyTo writes them too.
  fields.contents.showActual = 1;
  ResGraphSettings written = settings;
  fields.ApplyTo(written);
  EXPECT_EQ(written.styles[kSeriesBudget].colour, 0x00AA00u);
  EXPECT_EQ(written.scaleMode, u'v');
  EXPECT_DOUBLE_EQ(written.scaleMaximum, 80.0);
  EXPECT_EQ(written.ruleLines, 0u);
  EXPECT_EQ(written.ruleLinesEvery, 2);
  EXPECT_EQ(written.useMinimumScaleUnit, 1u);
  EXPECT_DOUBLE_EQ(written.minimumScaleUnit, 0.5);
  EXPECT_EQ(written.downtimeCode, u'F');
  EXPECT_EQ(written.showActual, 1u);
  // Puts back each setting that ApplyTo was allowed to change, so the final comparison finds a
  // change to any other. A setting newly written by ApplyTo and changed in this test needs a line
  // here as well.
  written.styles = settings.styles;
  written.scaleMode = settings.scaleMode;
  written.scaleMaximum = settings.scaleMaximum;
  written.ruleLines = settings.ruleLines;
  written.ruleLinesEvery = settings.ruleLinesEvery;
  written.useMinimumScaleUnit = settings.useMinimumScaleUnit;
  written.minimumScaleUnit = settings.minimumScaleUnit;
  written.downtimeCode = settings.downtimeCode;
  written.showActual = settings.showActual;
  EXPECT_EQ(written, settings);
}

}  // namespace
}  // namespace quel
