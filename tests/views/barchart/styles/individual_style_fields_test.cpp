// The individual-style dialog's values for a selection of tasks: what the
// pages show when the tasks share or differ in a value, what OK writes into
// each task (only what was changed, never a blank control), the line-style
// rule of the Other page and Reset.
#include <gtest/gtest.h>

#include <vector>

#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "views/barchart/styles/individual_style_fields.h"
#include "views/barchart/styles/individual_style_parts.h"

namespace quel {
namespace {

using Parts = IndividualStyleParts;

// Two fresh tasks stand for the selection. Load() merges them into one set of dialog values, a
// test edits some of these, and ApplyTo() writes the set into one task at a time together with
// masks for the bar and symbol styles.
class IndividualStyleFieldsTest : public ::testing::Test {
 protected:
  IndividualStyleFields Load() { return IndividualStyleFields::LoadSelection({&a_, &b_}, fields_); }
  // Masks that change nothing.
  static IndividualStyleFields::ChangeMasks Untouched(const IndividualStyleFields& f) {
    // A merge built from a single style has every value marked as same, which in a mask means
    // unchanged. The masks cover only the shape styles; other values are held back by their own
    // blank markers, such as kNoChoice or kStyleDiffers.
    IndividualStyleFields::ChangeMasks masks;
    masks.bar = ShapeStyleMerge(f.barStyle);
    for (std::size_t i = 0; i < 2; ++i) masks.symbols[i] = ShapeStyleMerge(f.symbols[i]);
    return masks;
  }
  void ApplyBoth(const IndividualStyleFields& f, const IndividualStyleFields::ChangeMasks& masks) {
    f.ApplyTo(a_, masks, fields_);
    f.ApplyTo(b_, masks, fields_);
  }

  CTaskFields fields_;
  CTask a_;
  CTask b_;
};

TEST_F(IndividualStyleFieldsTest, DifferingBarTextsShowBlankAndOkKeepsEach) {
  Parts::BarText(a_, BarTextPlace::top).SetField(fields_, task_field::kStart);
  Parts::BarText(b_, BarTextPlace::top).SetField(fields_, task_field::kFinish);
  Parts::BarText(a_, BarTextPlace::left).SetField(fields_, task_field::kDescription);
  Parts::BarText(b_, BarTextPlace::left).SetField(fields_, task_field::kDescription);
  IndividualStyleFields f = Load();
  // The texts are indexed top, left, right. Top differs between the tasks, left is shared, and
  // right is unset in both, which is -1 and not the marker for differing values.
  EXPECT_EQ(f.barTexts[0], kStyleDiffers);
  EXPECT_EQ(f.barTexts[1], task_field::kDescription);
  EXPECT_EQ(f.barTexts[2], -1);
  f.barTexts[2] = task_field::kLateFinish;
  // Index 0 still holds kStyleDiffers and is therefore skipped, so each task keeps its own top
  // field. Index 2 holds a real field and is written to both.
  ApplyBoth(f, Untouched(f));
  EXPECT_EQ(Parts::BarText(a_, BarTextPlace::top).GetFieldId(), task_field::kStart);
  EXPECT_EQ(Parts::BarText(b_, BarTextPlace::top).GetFieldId(), task_field::kFinish);
  EXPECT_EQ(Parts::BarText(b_, BarTextPlace::right).GetFieldId(), task_field::kLateFinish);
  // "<default>" unsets it again.
  f.barTexts[2] = -1;
  ApplyBoth(f, Untouched(f));
  EXPECT_EQ(Parts::BarText(a_, BarTextPlace::right).GetFieldId(), -1);
}

TEST_F(IndividualStyleFieldsTest, ChangingOnlyTheFillKeepsEachTasksColour) {
  Parts::Style(a_, 0).Value(ShapeStyle::kColor1) = 0x0000FF;
  Parts::Style(b_, 0).Value(ShapeStyle::kColor1) = 0x00FF00;
  Parts::Style(a_, 0).Value(ShapeStyle::kFillStyle) = 1;
  Parts::Style(b_, 0).Value(ShapeStyle::kFillStyle) = 1;
  IndividualStyleFields f = Load();
  EXPECT_EQ(f.barStyle.Value(ShapeStyle::kColor1), kStyleDiffers);
  EXPECT_EQ(f.barStyle.Value(ShapeStyle::kFillStyle), 1);
  // Neither task sets a bar style, so they agree on "unset", which is a shared value and not a
  // difference.
  EXPECT_EQ(f.barStyle.Value(ShapeStyle::kBarStyle), -1);
  // The pane: the fill changed, everything else as it started.
  ShapeStyle edited = f.barStyle;
  edited.Value(ShapeStyle::kFillStyle) = 3;
  IndividualStyleFields::ChangeMasks masks = Untouched(f);
  masks.bar = ShapeStyleMerge(edited);
  // Value numbers run from 1 to kValueCount inclusive. Only the fill is marked as changed, 1
  // against 3. The colour equals the loaded marker and stays "same"; were it flagged, the marker
  // itself would be written over both tasks' colours.
  for (int n = 1; n <= ShapeStyle::kValueCount; ++n) masks.bar.SetSame(n, edited.Value(n) == f.barStyle.Value(n));
  ApplyBoth(f, masks);
  EXPECT_EQ(Parts::Style(a_, 0).Value(ShapeStyle::kColor1), 0x0000FF);
  EXPECT_EQ(Parts::Style(b_, 0).Value(ShapeStyle::kColor1), 0x00FF00);
  EXPECT_EQ(Parts::Style(a_, 0).Value(ShapeStyle::kFillStyle), 3);
  EXPECT_EQ(Parts::Style(b_, 0).Value(ShapeStyle::kFillStyle), 3);
}

// Each attribute has two bits, one for on and one for off, and with neither set the default
// applies. A choice has to clear the opposite bit while setting its own: from both bold bits,
// choice 1 leaves kFontBold alone. Choice 0 on kFontBoldOff | kFontItalic clears the bold pair and
// keeps the italic bit.
TEST_F(IndividualStyleFieldsTest, FontChoicesSetOneBitOfEachPair) {
  struct Case {
    int before;
    int choice;
    int after;
  };
  // Bold: 1 yes, 2 no, 0 "<default>" clears both; -1 (blank) leaves it.
  for (const Case& c : {Case{0, 1, kFontBold}, Case{kFontBold, 2, kFontBoldOff}, Case{kFontBoldOff | kFontItalic, 0, kFontItalic},
                        Case{kFontBoldOff, -1, kFontBoldOff}, Case{kFontBold | kFontBoldOff, 1, kFontBold}}) {
    // Both tasks get the same value, so Load() reports a shared state and only the choice made
    // below decides the result.
    a_.FontStyle = b_.FontStyle = c.before;
    IndividualStyleFields f = Load();
    f.fontAttributes[0] = c.choice;
    f.ApplyTo(a_, Untouched(f), fields_);
    EXPECT_EQ(a_.FontStyle, c.after) << c.before << " " << c.choice;
  }
  a_.FontStyle = kFontBold;
  b_.FontStyle = kFontBoldOff | kFontUnderline;
  const IndividualStyleFields f = Load();
  // Bold is on in one task and off in the other, so it is blank. Italic is unset in both and shows
  // 0. Underline is on in one and merely unset in the other, which also counts as a difference.
  EXPECT_EQ(f.fontAttributes, (std::array<int, 3>{kNoChoice, 0, kNoChoice}));
}

TEST_F(IndividualStyleFieldsTest, ShowIsBlankWhenTheTasksDifferAndWrittenOnlyWhenChosen) {
  Parts::Show(a_) = 2;
  Parts::Show(b_) = 3;
  IndividualStyleFields f = Load();
  EXPECT_EQ(f.show, kNoChoice);
  // A loaded kNoChoice must not be written as a number, so the tasks keep 2 and 3.
  ApplyBoth(f, Untouched(f));
  EXPECT_EQ(Parts::Show(a_), 2);
  EXPECT_EQ(Parts::Show(b_), 3);
  f.show = 1;
  ApplyBoth(f, Untouched(f));
  EXPECT_EQ(Parts::Show(a_), 1);
  EXPECT_EQ(Parts::Show(b_), 1);
  EXPECT_EQ(Load().show, 1);
}

TEST_F(IndividualStyleFieldsTest, ColoursAndLinesDifferOrShare) {
  Parts::TextColour(a_) = 0x123456;
  Parts::BackColour(a_) = Parts::BackColour(b_) = 0x00FFFF;
  Parts::SetLineStyle(a_, kLineAbove, 3);
  Parts::SetLineStyle(b_, kLineAbove, 3);
  Parts::SetLineStyle(a_, kLineBelow, 2);
  Parts::LineColour(a_, kLineAbove) = Parts::LineColour(b_, kLineAbove) = 0xFF;
  IndividualStyleFields f = Load();
  // Only one task has a text colour. A set colour against an unset one counts as differing.
  EXPECT_EQ(f.textColour, kStyleDiffers);
  EXPECT_EQ(f.backColour, 0x00FFFF);
  // The line above is 3 in both tasks. The line below is 2 in one and unset in the other, so it is
  // blank.
  EXPECT_EQ(f.lineStyles, (std::array<int, 2>{3, kNoChoice}));
  EXPECT_EQ(f.lineColours[0], 0xFF);
  // A blank style and a differing colour are left; the shared ones written.
  f.backColour = -1;
  f.lineStyles[0] = 8;
  ApplyBoth(f, Untouched(f));
  EXPECT_EQ(Parts::TextColour(a_), 0x123456);
  EXPECT_EQ(Parts::TextColour(b_), -1);
  EXPECT_EQ(Parts::BackColour(b_), -1);
  // Both line styles share one number, the line above in the high byte and the line below in the
  // low byte. Choosing 8 for the line above must leave the low byte alone: 0x0802 keeps the first
  // task's 2, and the second task's stays 0.
  EXPECT_EQ(Parts::LineStyles(a_), 0x0802);
  EXPECT_EQ(Parts::LineStyles(b_), 0x0800);
}

TEST_F(IndividualStyleFieldsTest, ChoosingALineStyleRulesItsColour) {
  struct Case {
    int colour;
    int style;
    bool usable;
    int colourAfter;
  };
  // Styles 0 and 1 draw no line of their own, so the colour is unset and its control unusable. A
  // real style needs a colour: an unset one becomes white, while one already chosen, 0xFF, is
  // kept.
  for (const Case& c : {Case{0xFF, 1, false, -1}, Case{0xFF, 0, false, -1}, Case{-1, 2, true, 0xFFFFFF},
                        Case{0xFF, 8, true, 0xFF}}) {
    IndividualStyleFields f;
    f.lineColours[kLineAbove] = c.colour;
    EXPECT_EQ(f.ChooseLineStyle(kLineAbove, c.style), c.usable) << c.style;
    EXPECT_EQ(f.lineColours[kLineAbove], c.colourAfter) << c.style;
    EXPECT_EQ(f.lineStyles[kLineAbove], c.style);
  }
  // "<no line>" stores style 1 with no colour.
  IndividualStyleFields f = Load();
  // Choosing the style clears the colour in the fields at once, so ApplyTo() has only to store
  // what they hold.
  f.ChooseLineStyle(kLineAbove, 1);
  f.ApplyTo(a_, Untouched(f), fields_);
  EXPECT_EQ(Parts::LineStyle(a_, kLineAbove), 1);
  EXPECT_EQ(Parts::LineColour(a_, kLineAbove), -1);
}

TEST_F(IndividualStyleFieldsTest, PaneModeAndSummaryControlsFollowTheTaskTypes) {
  struct Case {
    int typeA;
    int typeB;
    bool symbolMode;
    bool barMode;
    bool summaryControls;
  };
  // Symbol mode needs milestones throughout, and a milestone with a normal task gives neither
  // mode. The summary controls accept summary and monitor tasks together, but one normal task
  // turns them off while bar mode stays on.
  for (const Case& c : {Case{kTaskNormal, kTaskNormal, false, true, false},
                        Case{kTaskStartMilestone, kTaskFinishMilestone, true, false, false},
                        Case{kTaskStartMilestone, kTaskNormal, false, false, false},
                        Case{kTaskSummary, kTaskMonitor, false, true, true},
                        Case{kTaskSummary, kTaskNormal, false, true, false}}) {
    a_.TaskType = c.typeA;
    b_.TaskType = c.typeB;
    const IndividualStyleFields f = Load();
    EXPECT_EQ(f.symbolMode, c.symbolMode) << c.typeA << c.typeB;
    EXPECT_EQ(f.barMode, c.barMode) << c.typeA << c.typeB;
    EXPECT_EQ(f.summaryControls, c.summaryControls) << c.typeA << c.typeB;
  }
}

TEST_F(IndividualStyleFieldsTest, SummaryValuesAreLeftUnlessEveryTaskIsASummary) {
  a_.TaskType = kTaskSummary;
  b_.TaskType = kTaskNormal;
  Parts::MultipleBars(a_) = 2;
  Parts::ShowChildLinks(a_) = 1;
  IndividualStyleFields f = Load();
  // Real choices are made here, yet none may be written: the second task is a normal one, so the
  // summary values are off for the whole selection. Even the summary task keeps its own 2 and 1.
  f.multipleBars = 3;
  f.ignoreOutlineColours = 1;
  f.childLinks = 0;
  ApplyBoth(f, Untouched(f));
  EXPECT_EQ(Parts::MultipleBars(a_), 2);
  EXPECT_EQ(Parts::ShowChildLinks(a_), 1);
  EXPECT_EQ(Parts::IgnoreOutlineColours(a_), 0);
  b_.TaskType = kTaskMonitor;
  // The fields must be loaded again, because what the selection allows was settled from the task
  // types at the previous load.
  f = Load();
  // The tasks hold 2 and 0 here, and 1 and unset for the child links. Buttons use kNoChoice as
  // their blank and the combo uses kStyleDiffers, so each value must be tested against its own
  // marker.
  EXPECT_EQ(f.multipleBars, kNoChoice);
  EXPECT_EQ(f.childLinks, kStyleDiffers);
  f.ignoreOutlineColours = 1;
  ApplyBoth(f, Untouched(f));
  // No button on and a blank combo leave each task's value.
  EXPECT_EQ(Parts::MultipleBars(a_), 2);
  EXPECT_EQ(Parts::MultipleBars(b_), 0);
  EXPECT_EQ(Parts::ShowChildLinks(a_), 1);
  EXPECT_EQ(Parts::IgnoreOutlineColours(b_), 1);
}

TEST_F(IndividualStyleFieldsTest, ResetUnsetsEveryValue) {
  Parts::Style(a_, 1).Value(ShapeStyle::kSymbol) = 4;
  Parts::SymbolField(a_, 1).SetField(fields_, task_field::kEarlyStart);
  Parts::BarText(a_, BarTextPlace::inside).SetField(fields_, task_field::kStart);
  a_.FontStyle = kFontItalicOff;
  Parts::TextColour(a_) = Parts::BackColour(a_) = 5;
  Parts::Show(a_) = 2;
  // Both bytes are set, so the reset has to clear the line above and the line below.
  Parts::LineStyles(a_) = 0x0303;
  Parts::LineColour(a_, kLineBelow) = 7;
  Parts::MultipleBars(a_) = 1;
  Parts::IgnoreOutlineColours(a_) = 1;
  Parts::ShowChildLinks(a_) = 0;
  ResetIndividualStyle(a_);
  EXPECT_EQ(a_.GetIndividualStyle().ShapeStyles, CTask().GetIndividualStyle().ShapeStyles);
  const IndividualStyleFields f = IndividualStyleFields::LoadSelection({&a_}, fields_);
  // The second task was never touched in this test, so it shows what unset values load as.
  const IndividualStyleFields unset = IndividualStyleFields::LoadSelection({&b_}, fields_);
  EXPECT_EQ(f.symbolFields, unset.symbolFields);
  EXPECT_EQ(f.barTexts, unset.barTexts);
  // "Unset" is not one number. Font style, show, line styles, multiple bars and the outline flag
  // go back to 0, but colours and child links go back to -1, because 0 is a value of its own
  // there.
  EXPECT_EQ(a_.FontStyle, 0);
  EXPECT_EQ(Parts::TextColour(a_), -1);
  EXPECT_EQ(Parts::BackColour(a_), -1);
  EXPECT_EQ(Parts::Show(a_), 0);
  EXPECT_EQ(Parts::LineStyles(a_), 0);
  EXPECT_EQ(Parts::LineColour(a_, kLineBelow), -1);
  EXPECT_EQ(Parts::MultipleBars(a_), 0);
  EXPECT_EQ(Parts::IgnoreOutlineColours(a_), 0);
  // This was set to 0, a real choice, so a reset that merely zeroed the value would go wrong here.
  EXPECT_EQ(Parts::ShowChildLinks(a_), -1);
}

}  // namespace
}  // namespace quel
