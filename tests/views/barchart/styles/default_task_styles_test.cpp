// The Bars dialog's working copy on a real view: a new view's styles, the
// merged selection and the pane's modes, a pane change written into every
// selected entry, the fonts, the stored section and the one undo step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/archive.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/styles/default_task_styles.h"
#include "views/barchart/view_barchart.h"
#include "views/styles/styles_pane_model.h"

namespace quel {

namespace {

// These are positions in both the working copy's styles and EntryNames(). 3, 4 and 10 are bar
// entries and 16 is a symbol entry, which decides the mode that a selection gives.
constexpr int kNormalTaskEntry = 3;
constexpr int kNormalCriticalEntry = 4;
constexpr int kSummaryTaskEntry = 10;
constexpr int kStartMilestoneEntry = 16;

TEST(DefaultTaskStyles, ANewViewsNormalCriticalIsAFullRedGradientBarWithBorderAndShadow) {
  const BarchartSettings settings;
  const DefaultTaskStyles styles(settings);
  // The working copy opens with entry 4 selected, not entry 0.
  EXPECT_EQ(styles.Selected(), std::vector<int>{kNormalCriticalEntry});
  EXPECT_EQ(DefaultTaskStyles::EntryNames()[kNormalCriticalEntry], "Normal, Critical");
  const ShapeStyle& entry = styles.styles[kNormalCriticalEntry];
  EXPECT_EQ(entry.Value(ShapeStyle::kBarStyle), 1) << "full height";
  EXPECT_EQ(entry.Value(ShapeStyle::kFillStyle), 2) << "horizontal gradient";
  // Colours hold red in the lowest byte, so 0x0000FF is pure red and 0xA0A0FF a paler red.
  EXPECT_EQ(entry.Value(ShapeStyle::kColor1), 0x0000FF);
  EXPECT_EQ(entry.Value(ShapeStyle::kColor2), 0xA0A0FF);
  EXPECT_EQ(entry.Value(ShapeStyle::kBorderSize), 1);
  EXPECT_EQ(entry.Value(ShapeStyle::kBorderColor), 0x000000);
  EXPECT_EQ(entry.Value(ShapeStyle::kShadow), 1);
}

TEST(DefaultTaskStyles, TheEntryNamesAreThirtySixAndTheSymbolEntriesAreTheMilestonesAndStarts) {
  const std::vector<std::string> names = DefaultTaskStyles::EntryNames();
  ASSERT_EQ(names.size(), 36U);
  EXPECT_EQ(names.front(), "Float, Free");
  // The names are compared character by character, and this one has two spaces after the comma.
  EXPECT_EQ(names[14], "Summary,  Actual");
  EXPECT_EQ(names[kStartMilestoneEntry], "Start Milestone Task");
  EXPECT_EQ(names.back(), "Very Critical Start");
  std::vector<int> symbols;
  for (int entry = 0; entry < 36; ++entry)
    if (DefaultTaskStyles::IsSymbolEntry(entry)) symbols.push_back(entry);
  // The symbol entries are not one range: 16 to 25 are followed by bars up to 33, then 34 and 35
  // are symbols again. A single bounds test would miss the last two.
  EXPECT_EQ(symbols, (std::vector<int>{16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 34, 35}));
}

TEST(DefaultTaskStyles, NormalAndSummarySelectedShowTheirColoursAsDiffering) {
  DefaultTaskStyles styles{BarchartSettings()};
  // The two entries agree in fill style only; both colours and the bar style differ. Both are
  // bars, so the pane is still in bar mode.
  styles.Select({kSummaryTaskEntry, kNormalTaskEntry});
  const ShapeStyleMerge merge = styles.SelectionMerge();
  EXPECT_FALSE(merge.IsSame(ShapeStyle::kColor1));
  EXPECT_FALSE(merge.IsSame(ShapeStyle::kColor2));
  EXPECT_TRUE(merge.IsSame(ShapeStyle::kFillStyle));
  EXPECT_FALSE(merge.IsSame(ShapeStyle::kBarStyle));
  const ShapeStyle shown = merge.GetMergedStyle();
  EXPECT_EQ(shown.Value(ShapeStyle::kColor1), 0xFFFFFF);
  EXPECT_EQ(shown.Value(ShapeStyle::kBarStyle), -1);
  EXPECT_EQ(shown.Value(ShapeStyle::kFillStyle), 2);
  EXPECT_TRUE(styles.BarMode());
  EXPECT_FALSE(styles.SymbolMode());
}

TEST(DefaultTaskStyles, ASymbolAndABarTogetherAreNeitherModeAndAChangeReachesBoth) {
  DefaultTaskStyles styles{BarchartSettings()};
  styles.Select({kStartMilestoneEntry, kNormalTaskEntry, 99, -1});
  // 99 and -1 lie outside the 36 entries and are dropped, and the rest comes back in ascending
  // order although 16 was given before 3.
  EXPECT_EQ(styles.Selected(), (std::vector<int>{kNormalTaskEntry, kStartMilestoneEntry}));
  EXPECT_FALSE(styles.BarMode());
  EXPECT_FALSE(styles.SymbolMode());
  // A copy is needed here, because TakePaneChange() writes into the entry itself.
  const ShapeStyle before3 = styles.styles[kNormalTaskEntry];
  ShapeStyle pane = styles.SelectionMerge().GetMergedStyle();
  pane.Value(ShapeStyle::kFillStyle) = 40;
  pane.Value(ShapeStyle::kColor1) = 0x123456;
  styles.TakePaneChange(kPaneFillStyle, pane);
  for (std::size_t entry : {std::size_t{kNormalTaskEntry}, std::size_t{kStartMilestoneEntry}})
    EXPECT_EQ(styles.styles[entry].Value(ShapeStyle::kFillStyle), 40);
  EXPECT_EQ(styles.styles[kNormalTaskEntry].Value(ShapeStyle::kColor1), before3.Value(ShapeStyle::kColor1))
      << "code 4 copies only the fill";
  // Entry 4 was not selected, so it still equals the entry of new settings.
  EXPECT_EQ(styles.styles[kNormalCriticalEntry], BarchartSettings().m_barStyles[kNormalCriticalEntry]);
  // With the bar gone from the selection, only the symbol entry remains and symbol mode comes on.
  styles.Select({kStartMilestoneEntry});
  EXPECT_TRUE(styles.SymbolMode());
}

struct TaskFontCase {
  const char* name;
  std::string face;
  int size;
  // The result expected from ApplyTo(), which tells whether the face or size differs from what the
  // settings held.
  bool rebuilt;
};

class DefaultTaskStylesFonts : public testing::TestWithParam<TaskFontCase> {};

TEST_P(DefaultTaskStylesFonts, OnlyANewFaceOrSizeMakesTheFontsAgain) {
  const TaskFontCase c = GetParam();
  BarchartSettings settings;
  DefaultTaskStyles styles(settings);
  styles.fontFace = c.face;
  styles.fontSize = c.size;
  styles.fonts[0].bold = true;
  // The face and size must be compared before they are written, since afterwards they are equal.
  // The bold flag is stored in every case, also when the result is false.
  EXPECT_EQ(styles.ApplyTo(settings), c.rebuilt);
  EXPECT_EQ(settings.m_sheetFontFace, c.face);
  EXPECT_EQ(settings.m_sheetFontSize, c.size);
  EXPECT_EQ(settings.m_taskKindText[0].style & 1, 1);
}

// New settings hold "Arial" at 8 points. "arial" counts as a new face, so the comparison is
// case-sensitive.
INSTANTIATE_TEST_SUITE_P(Changes, DefaultTaskStylesFonts,
                         testing::Values(TaskFontCase{"CheckBoxOnly", "Arial", 8, false},
                                         TaskFontCase{"Size", "Arial", 9, true},
                                         TaskFontCase{"FaceCase", "arial", 8, true}),
                         [](const testing::TestParamInfo<TaskFontCase>& caseInfo) { return caseInfo.param.name; });

TEST(DefaultTaskStyles, TheKindFlagsAreTakenAndOtherStyleBitsKept) {
  BarchartSettings settings;
  // Bold is bit 1, italic bit 2 and underline bit 4. The 8 belongs to none of the three flags, so
  // it has to survive the write.
  settings.m_taskKindText[3].style = 3 | 8;
  DefaultTaskStyles styles(settings);
  EXPECT_TRUE(styles.fonts[3].bold);
  EXPECT_TRUE(styles.fonts[3].italic);
  EXPECT_FALSE(styles.fonts[3].underline);
  // The values are bold, italic, underline and colour. Replacing 3 by 4 while the other bit is
  // kept gives 4 | 8 = 12; writing the flags alone would give 4.
  styles.fonts[3] = {false, false, true, 0x00FF00};
  styles.ApplyTo(settings);
  EXPECT_EQ(settings.m_taskKindText[3].style, 4 | 8);
  EXPECT_EQ(settings.m_taskKindText[3].colour, 0x00FF00U);
  EXPECT_EQ(styles.FontDescription(), "Arial, 8 point");
}

class DefaultTaskStylesViewTest : public ViewUndoPlanTest {
 protected:
  // The texts of the stored section named `name` of the view's stream.
  std::vector<std::string> StoredSection(const std::string& name) {
    const std::string bytes = ViewStream();
    CArchive archive = CArchive::ForLoading(bytes);
    // The stream begins with a single string that belongs to no section. It must be read first, or
    // the arrays that follow would be read from the wrong place.
    archive.ReadString();
    // Sections are read one after the other, and each is known by its first text. An empty array
    // is skipped, and the search gives up after twelve, returning an empty list that the caller
    // must check.
    for (int section = 0; section < 12; ++section) {
      std::vector<std::string> texts = archive.ReadStringArray();
      if (!texts.empty() && texts.front() == name) return texts;
    }
    return {};
  }
};

TEST_F(DefaultTaskStylesViewTest, TheStoredDefaultStylesOfANewViewBeginWithTheNormalKind) {
  const std::vector<std::string> texts = StoredSection("DefaultStyles");
  // This has to stop the test when it fails, because the range below reaches up to begin() + 10.
  ASSERT_GE(texts.size(), 10U);
  const std::string blank = "16777215|16777215|16777215|16777215|16777215|0|0|0|0|0|0";
  const std::vector<std::string> normal = {"^^  59^^", "^^  59^^", "^^  59^^", "^^  59^^", "^^  14^^",
                                           "^^  15^^", blank,      blank,      "0"};
  // Text 0 is the section's name, so the nine texts of the first kind are at 1 to 9.
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.begin() + 10), normal);
  // One name, six kinds of nine texts and 36 more texts make 91.
  EXPECT_EQ(texts.size(), 1U + 6 * 9 + 36);
}

TEST_F(DefaultTaskStylesViewTest, OkIsOneStepAndUndoRestoresTheKindsAndTheSheetFont) {
  // The whole stream is kept, so the undo check compares every stored byte and not just the values
  // edited here.
  const std::string before = ViewStream();
  const int steps = UndoCount();
  DefaultTaskStyles styles(View().Settings());
  // Italic and underline together are stored as 2 + 4 = 6, the style value checked below.
  styles.fonts[1] = {false, true, true, 0x0000FF};
  styles.fontSize = 11;
  styles.styles[kNormalCriticalEntry].Value(ShapeStyle::kColor1) = 0x00FF00;
  styles.kinds[0].m_hideCells = 2;
  EXPECT_TRUE(View().TakeDefaultTaskStyles(styles));
  const BarchartSettings& settings = View().Settings();
  EXPECT_EQ(settings.m_sheetFontSize, 11);
  EXPECT_EQ(settings.m_taskKindText[1].style, 6);
  EXPECT_EQ(settings.m_barStyles[kNormalCriticalEntry].Value(ShapeStyle::kColor1), 0x00FF00);
  EXPECT_EQ(UndoCount(), steps + 1);
  EXPECT_EQ(UndoText(), "Undo Default Gantt Chart Styles\tCtrl+Z");
  EXPECT_TRUE(Plan().IsModified());
  Plan().OnUndo();
  EXPECT_EQ(ViewStream(), before);
  // The sheet font is back at 8 from 11, so the single step covers the font as well as the kinds
  // and the entry styles.
  EXPECT_EQ(View().Settings().m_sheetFontSize, 8);
  EXPECT_EQ(View().Settings().m_taskKindText[1], BarchartSettings().m_taskKindText[1]);
  EXPECT_EQ(View().Settings().m_defaultTaskStyles[0].m_hideCells, 0);
}

}  // namespace

}  // namespace quel
