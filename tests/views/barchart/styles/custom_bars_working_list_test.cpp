// The custom task bars dialog's working copies: the reversed order and its
// reversal, shared or blank values, edits into every selected copy, Add,
// Delete and the moves, and the view's list as one undo step.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/fields/task_field_ids.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/styles/take_custom_bars.h"
#include "views/barchart/styles/custom_bars_working_list.h"
#include "views/barchart/view_barchart.h"

namespace quel {

namespace {

// Each definition keeps its default values in everything but the description, so a test can follow
// an entry through a reversal, move or delete by its letter alone.
std::vector<CCustomBars> CustomBarsNamed(const std::vector<std::string>& names) {
  std::vector<CCustomBars> list;
  for (const std::string& name : names) list.emplace_back().description = name;
  return list;
}

std::vector<std::string> DescriptionsOf(const std::vector<CCustomBars>& list) {
  std::vector<std::string> names;
  for (const CCustomBars& bar : list) names.push_back(bar.description);
  return names;
}

TEST(CustomBarsWorkingList, ShowsTheDefinitionsReversedAndGivesThemBackInOrder) {
  // Shown row 0 is the last definition: "a", "b", "c" is held as "c", "b", "a", and Result()
  // reverses it again. Any index passed to Select() therefore counts in shown order, not in stored
  // order.
  const CustomBarsWorkingList list(CustomBarsNamed({"a", "b", "c"}), nullptr);
  EXPECT_EQ(DescriptionsOf(list.Items()), (std::vector<std::string>{"c", "b", "a"}));
  // A fresh list starts with its first shown row selected, here "c". The move test further down
  // depends on that and never calls Select() before its first move.
  EXPECT_EQ(list.Selected(), std::vector<int>{0});
  EXPECT_EQ(DescriptionsOf(list.Result()), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(CustomBarsWorkingList, DifferingRowsShowBlankAndAnUntouchedRowKeepsThem) {
  std::vector<CCustomBars> bars = CustomBarsNamed({"a", "b"});
  bars[0].row = 3;
  bars[1].row = 5;
  CustomBarsWorkingList list(bars, nullptr);
  // Shown rows 0 and 1 are "b" and "a", so the selection covers the whole list and the reversal
  // does not matter here.
  list.Select({0, 1});
  // Rows 3 and 5 differ, which is reported as no value at all. An empty string would not be the
  // same answer.
  EXPECT_EQ(list.SharedText(CustomBarValue::row), std::nullopt);
  // Neither definition had its display value set, so both share the default of 1.
  EXPECT_EQ(list.SharedInt(CustomBarValue::display), 1);
  // With two rows selected, moving is off.
  EXPECT_FALSE(list.MoveEnabled());
  // A blank edit means "leave as is". If the empty text were parsed as a number and written, both
  // definitions would lose their own rows, 3 and 5.
  list.SetText(CustomBarValue::row, "");
  const std::vector<CCustomBars> result = list.Result();
  EXPECT_EQ(result[0].row, 3);
  EXPECT_EQ(result[1].row, 5);
  // Parsing skips the leading space, takes the sign and digits and stops at the first other
  // character, so " -7x" is stored as -7. The value goes into both selected copies, which is why a
  // shared value exists from here on.
  list.SetText(CustomBarValue::row, " -7x");
  EXPECT_EQ(list.SharedInt(CustomBarValue::row), -7);
  // A number above the upper limit is not refused but stored as the limit: 250 becomes 100.
  list.SetText(CustomBarValue::row, "250");
  EXPECT_EQ(list.SharedInt(CustomBarValue::row), 100);
}

struct StrippedTextCase {
  const char* name;
  CustomBarValue value;
  const char* typed;
  const char* stored;
};

class CustomBarsStrippedText : public testing::TestWithParam<StrippedTextCase> {};

TEST_P(CustomBarsStrippedText, TextsLoseWhatWouldSplitTheRecord) {
  const StrippedTextCase c = GetParam();
  CustomBarsWorkingList list(CustomBarsNamed({"a"}), nullptr);
  list.SetText(c.value, c.typed);
  EXPECT_EQ(list.SharedText(c.value), c.stored);
  // The stored text reads back as the same definition.
  const CCustomBars stored = list.Result().front();
  // The text form is written and parsed again, and the result must equal the stored definition.
  // This has to hold for a condition value that keeps its hash as well as for the texts that lost
  // characters.
  EXPECT_EQ(CCustomBars(stored.ToText()), stored);
}

// Tabs and line breaks are dropped from both kinds of text, but a hash only from the description.
// "Act#ual #" loses two hashes and keeps its trailing space, giving "Actual ", while the condition
// value "#1" stays whole.
INSTANTIATE_TEST_SUITE_P(
    Texts, CustomBarsStrippedText,
    testing::Values(StrippedTextCase{"DescriptionHash", CustomBarValue::description, "Act#ual #", "Actual "},
                    StrippedTextCase{"DescriptionTab", CustomBarValue::description, "a\tb\r\nc", "abc"},
                    StrippedTextCase{"ValueTab", CustomBarValue::conditionValue, "x\ty\n", "xy"},
                    StrippedTextCase{"ValueKeepsHash", CustomBarValue::conditionValue, "#1", "#1"}),
    [](const testing::TestParamInfo<StrippedTextCase>& caseInfo) { return caseInfo.param.name; });

TEST(CustomBarsWorkingList, TheConditionFieldDecidesWhetherOperatorAndValueAreUsable) {
  std::vector<CCustomBars> bars = CustomBarsNamed({"a", "b"});
  CustomBarsWorkingList list(bars, nullptr);
  list.Select({0, 1});
  EXPECT_EQ(list.ConditionUsable(), false);
  // Shown row 1 is "a", so only that definition gets a condition field.
  list.Select({1});
  list.SetInt(CustomBarValue::conditionField, task_field::kStart);
  EXPECT_EQ(list.ConditionUsable(), true);
  list.Select({0, 1});
  // One selected copy has a condition field and the other has none, so the answer is neither true
  // nor false. Callers must handle this third state apart from false.
  EXPECT_EQ(list.ConditionUsable(), std::nullopt);
}

TEST(CustomBarsWorkingList, AStyleChangeWritesOnlyTheChangedValuesIntoEverySelectedCopy) {
  std::vector<CCustomBars> bars = CustomBarsNamed({"a", "b"});
  bars[0].bar.Value(ShapeStyle::kColor1) = 0x111111;
  bars[1].bar.Value(ShapeStyle::kColor1) = 0x222222;
  CustomBarsWorkingList list(bars, nullptr);
  list.Select({0, 1});
  const ShapeStyleMerge merged = list.MergedStyle(CustomBarStyle::bar);
  EXPECT_FALSE(merged.IsSame(ShapeStyle::kColor1));
  // The change set starts from the merged style, whose first colour stands for two differing ones.
  // Only values flagged as not same are written, so that merged colour must never be flagged
  // unless it was really edited.
  ShapeStyleMerge changes(merged.GetMergedStyle());
  changes.m_style.Value(ShapeStyle::kFillStyle) = 12;
  // In a change set "not same" means "changed". Without this flag the new fill value of 12 would
  // be ignored.
  changes.SetSame(ShapeStyle::kFillStyle, false);
  list.ApplyStyle(CustomBarStyle::bar, changes);
  const std::vector<CCustomBars> result = list.Result();
  EXPECT_EQ(result[0].bar.Value(ShapeStyle::kColor1), 0x111111);
  EXPECT_EQ(result[1].bar.Value(ShapeStyle::kColor1), 0x222222);
  EXPECT_EQ(result[0].bar.Value(ShapeStyle::kFillStyle), 12);
  EXPECT_EQ(result[1].bar.Value(ShapeStyle::kFillStyle), 12);
  // Only the bar part was named in ApplyStyle(), so the start symbol still equals that of a
  // default definition.
  EXPECT_EQ(result[0].startSymbol, CCustomBars().startSymbol);
}

TEST(CustomBarsWorkingList, AddAppendsAnEqualsDefinitionThatBecomesTheFirstOfTheView) {
  CustomBarsWorkingList list(CustomBarsNamed({"a", "b"}), nullptr);
  list.Add();
  ASSERT_EQ(list.Items().size(), 3U);
  // The new row is appended to the shown order and becomes the selection. Because the shown order
  // is reversed, the last row shown is the first definition in Result().
  EXPECT_EQ(list.Selected(), std::vector<int>{2});
  EXPECT_EQ(list.Items().back().conditionOperator, 0);
  EXPECT_EQ(list.Items().back().description, "description");
  EXPECT_EQ(DescriptionsOf(list.Result()), (std::vector<std::string>{"description", "a", "b"}));
}

TEST(CustomBarsWorkingList, MovesStopAtTheEndsAndDeleteRemovesTheSelection) {
  CustomBarsWorkingList list(CustomBarsNamed({"a", "b", "c"}), nullptr);
  // Row 0 is selected from the start, so there is nowhere to go up and the call reports false.
  EXPECT_FALSE(list.MoveUp());
  EXPECT_TRUE(list.MoveDown());
  EXPECT_EQ(DescriptionsOf(list.Items()), (std::vector<std::string>{"b", "c", "a"}));
  // The selection follows the moved row: "c" went from row 0 to row 1, so a second MoveDown()
  // moves "c" again and not the row now at 0.
  EXPECT_EQ(list.Selected(), std::vector<int>{1});
  EXPECT_TRUE(list.MoveDown());
  // The second move brought the order to "b", "a", "c". With "c" in the last row, a third one is
  // refused.
  EXPECT_FALSE(list.MoveDown());
  // Row 7 does not exist in a list of three and is dropped from the selection. Rows 0 and 2 are
  // "b" and "c", so deleting them leaves "a" with nothing selected.
  list.Select({0, 2, 7});
  EXPECT_EQ(list.Selected(), (std::vector<int>{0, 2}));
  list.DeleteSelected();
  EXPECT_EQ(DescriptionsOf(list.Items()), std::vector<std::string>{"a"});
  EXPECT_TRUE(list.Selected().empty());
}

class CustomBarsUndoTest : public ViewUndoPlanTest {};

TEST_F(CustomBarsUndoTest, TakingTheListIsOneUndoStepAndUndoRedoSwapIt) {
  View().Settings().m_customBars = CustomBarsNamed({"a"});
  // The count is taken before the call, so the check below measures only the step that
  // TakeCustomBars() adds.
  const int steps = UndoCount();
  TakeCustomBars(View(), CustomBarsNamed({"x", "a"}));
  EXPECT_EQ(DescriptionsOf(View().Settings().m_customBars), (std::vector<std::string>{"x", "a"}));
  EXPECT_EQ(UndoCount(), steps + 1);
  EXPECT_EQ(UndoText(), "Undo custom bars\tCtrl+Z");
  EXPECT_TRUE(Plan().IsModified());
  Plan().OnUndo();
  EXPECT_EQ(DescriptionsOf(View().Settings().m_customBars), std::vector<std::string>{"a"});
  Plan().OnRedo();
  EXPECT_EQ(DescriptionsOf(View().Settings().m_customBars), (std::vector<std::string>{"x", "a"}));
}

}  // namespace

}  // namespace quel
