// The property pages' rules without their windows: loading, the changed
// mark, the guards and messages, applying, "Save to registry", the picker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companions/common/application_settings.h"
#include "companions/quelgrid/pages/alignment_picker.h"
#include "companions/quelgrid/pages/behavior_page.h"
#include "companions/quelgrid/pages/columns_page.h"
#include "companions/quelgrid/pages/general_page.h"
#include "companions/quelgrid/persist/grid_saved_defaults.h"
#include "companions/quelgrid/quel_grid.h"
#include "tests/companions/quelgrid/recording_grid_host.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

using General = GeneralPageModel;
using Behavior = BehaviorPageModel;
using Columns = ColumnsPageModel;

class QuelGridPages : public ::testing::Test {
 protected:
  // Caption and text are joined as "caption: text", so one comparison covers both, along with the
  // number and order of the prompts.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const PromptRequest& request : host.prompts.shown) shown.push_back(request.caption + ": " + request.text);
    return shown;
  }
  // Must stay above grid: members are built in declaration order, and the grid's constructor takes
  // the host.
  RecordingGridHost host;
  QuelGrid grid{host};
};

TEST_F(QuelGridPages, TheCaptionTickNeedsAFixedRowAndLoadingMarksNothing) {
  General page(&host.prompts);
  page.Load(grid);
  EXPECT_FALSE(page.CaptionTicked());
  EXPECT_FALSE(page.CaptionEnabled());
  EXPECT_FALSE(page.Changed());
  grid.SetFixedRows(1);
  grid.SetCaptionEnabled(true);
  // The same page is loaded a second time, since it shows the grid's values as they were at the
  // last Load.
  page.Load(grid);
  EXPECT_TRUE(page.CaptionTicked());
  EXPECT_TRUE(page.CaptionEnabled());
  EXPECT_EQ(page.Text(General::kFixedRows), "1");
  // Taking the last fixed row away drops the tick as well as disabling it. Going back to 1 enables
  // the box again but does not bring the tick back.
  page.SetText(General::kFixedRows, "0");
  EXPECT_FALSE(page.CaptionTicked());
  EXPECT_FALSE(page.CaptionEnabled());
  page.SetText(General::kFixedRows, "1");
  EXPECT_TRUE(page.CaptionEnabled());
  EXPECT_FALSE(page.CaptionTicked());
  EXPECT_TRUE(page.Changed());
}

TEST_F(QuelGridPages, OneApplyGivesTheFirstFixedRowAndTheCaption) {
  General page;
  page.Load(grid);
  // The row count goes in before the tick, because the caption box is open only while there is a
  // fixed row. The grid itself gets both from the single Apply below.
  page.SetText(General::kFixedRows, "1");
  page.SetCaptionTicked(true);
  page.SetPosition(General::kBorderStyle, 2);
  page.Apply(grid);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_TRUE(grid.CaptionEnabled());
  EXPECT_EQ(grid.BorderStyle(), 2);
}

TEST_F(QuelGridPages, BadNumbersMarkNothingAndApplyAsTheNumberTheyBeginWith) {
  grid.SetRows(5);
  grid.SetDefaultWidth(60);
  General page;
  page.Load(grid);
  // Neither text marks the page as changed, yet Apply below still writes both boxes: the width
  // goes from 60 to 0 and the height becomes -3.
  page.SetText(General::kDefaultHeight, "-3");
  page.SetText(General::kDefaultWidth, "abc");
  EXPECT_FALSE(page.Changed());
  page.SetText(General::kRows, "40000");
  EXPECT_TRUE(page.Refused(General::kRows));  // beyond 16 bits: shown red, not applied
  EXPECT_FALSE(page.Refused(General::kDefaultWidth));
  // A valid edit does mark the page, which shows that the unchanged mark above came from the bad
  // texts.
  page.SetText(General::kOpacity, "50");
  EXPECT_TRUE(page.Changed());
  page.Apply(grid);
  // The refused 40000 was skipped, so the count set at the start stays, while the other boxes were
  // applied.
  EXPECT_EQ(grid.Rows(), 5);
  EXPECT_EQ(grid.DefaultWidth(), 0);  // letters read as 0
  EXPECT_EQ(grid.Opacity(), 50);
  EXPECT_EQ(grid.DefaultHeight(), -3);  // handed to the grid, which has its own checks
}

TEST_F(QuelGridPages, SaveToRegistryStoresTheGridsValuesAndRemindsOfEdits) {
  // Declared before the settings, so it is in place when they are made and goes away after them.
  ScopedConfigHome home;
  ApplicationSettings settings;
  grid.SetRows(7);
  General page(&host.prompts);
  page.Load(grid);
  page.SaveToRegistry(grid, settings);
  // With no pending edits the save is silent.
  EXPECT_TRUE(host.prompts.shown.empty());
  page.SetText(General::kRows, "9");
  page.SaveToRegistry(grid, settings);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"QuelGrid - Save to registry: Apply changes before saving to the registry"}));
  EXPECT_EQ(host.prompts.shown.back().icon, PromptIcon::Information);
  const std::string saved = ReadSavedGridDefaults(settings);
  // Rows is the first field of the saved text, so "7;" at the front is the grid's own row count.
  EXPECT_EQ(saved.substr(0, 2), "7;");  // the grid's value, not the unapplied 9
  EXPECT_EQ(std::count(saved.begin(), saved.end(), ';'), 31);
}

TEST_F(QuelGridPages, VerticalSmoothScrollingIsRefusedWithAWarning) {
  Behavior page(&host.prompts);
  page.Load(grid);
  // Position 3 is refused for the vertical bar: the page falls back to 1, warns, and still counts
  // as changed. The horizontal bar accepts the same position below.
  page.SetPosition(Behavior::kScrollVBar, 3);
  EXPECT_EQ(page.Position(Behavior::kScrollVBar), 1);
  EXPECT_TRUE(page.Changed());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"QuelGrid: The scroll smooth is not available for vertical scroll bar."}));
  EXPECT_EQ(host.prompts.shown.back().icon, PromptIcon::Warning);
  page.SetPosition(Behavior::kScrollHBar, 3);
  EXPECT_EQ(page.Position(Behavior::kScrollHBar), 3);
  page.SetTicked(Behavior::kShowSplit, true);
  page.SetText(Behavior::kScrollBarSize, "20");
  page.Apply(grid);
  EXPECT_EQ(grid.ScrollHBar(), 3);
  EXPECT_TRUE(grid.ShowSplit());
  EXPECT_EQ(grid.ScrollBarSize(), 20);
  // Still the one warning from the vertical bar: neither the horizontal choice nor Apply added
  // another.
  EXPECT_EQ(host.prompts.shown.size(), 1u);
}

TEST_F(QuelGridPages, ColumnEditsAreGuardedWithTheirMessages) {
  Columns page(&host.prompts);
  page.Load(grid);
  // The guards are met one at a time, in the order the messages are listed below: no index for the
  // caption, no index for the column count, no columns for the mode, no chosen column for the
  // tick.
  page.SetText(Columns::kCaption, "Name");
  EXPECT_EQ(page.Text(Columns::kCaption), "");
  page.TypeCols("3");
  EXPECT_EQ(page.ColsText(), "");
  page.TypeIndex("1");
  page.SetPosition(Columns::kMode, 3);
  // -1 means that nothing is selected.
  EXPECT_EQ(page.Position(Columns::kMode), -1);
  page.TypeCols("3");
  page.ApplyColumnCount(60);
  page.SetTicked(Columns::kHide, true);
  EXPECT_FALSE(page.Ticked(Columns::kHide));
  page.ChooseColumn(0);
  // With a column chosen the edit is allowed, but letters in a number box turn into "0". This adds
  // no message, so the list below stays at four.
  page.SetText(Columns::kMarginLeft, "x");
  EXPECT_EQ(page.Text(Columns::kMarginLeft), "0");
  const std::string title = "QuelGrid - Columns Property: ";
  EXPECT_EQ(Shown(), (std::vector<std::string>{title + "Please select an index first.",
                                               title + "Please select an index first.",
                                               title + "There's no column for this index, please enter a number of columns.",
                                               title + "Please select a column to use for the settings."}));
  EXPECT_EQ(host.prompts.shown.front().icon, PromptIcon::Warning);
}

TEST_F(QuelGridPages, TheIndexBoxTakesOnlyASetNumber) {
  Columns page;
  page.Load(grid);
  page.TypeIndex("4");
  EXPECT_EQ(page.SettingIndex(), 4);
  // The up-down control runs one above the index: set 4 shows as 5.
  EXPECT_EQ(page.UpDownValue(), 5);
  // Sets are numbered 0 to 9. A text outside that range is put back to the last good one, and the
  // chosen set stays.
  page.TypeIndex("12");
  EXPECT_EQ(page.IndexText(), "4");
  EXPECT_EQ(page.SettingIndex(), 4);
  page.IndexKeyDown();
  EXPECT_EQ(page.SettingIndex(), 3);
  // An empty box is accepted and means no set, so the column list and the count are emptied too.
  page.TypeIndex("");
  EXPECT_EQ(page.SettingIndex(), -1);
  EXPECT_TRUE(page.ColumnList().empty());
  EXPECT_EQ(page.ColsText(), "");
  page.TypeIndex("0");
  page.IndexKeyDown();  // stops at set 0
  EXPECT_EQ(page.SettingIndex(), 0);
}

TEST_F(QuelGridPages, RaisingTheColumnCountKeepsItemsAndAddsDefaultWidths) {
  grid.SetDefaultWidth(75);
  Columns page;
  page.Load(grid);
  page.TypeIndex("0");
  page.TypeCols("2");
  page.ApplyColumnCount(grid.DefaultWidth());
  page.ChooseColumn(0);
  page.SetText(Columns::kCaption, "Task");
  page.TypeCols("4");
  // The argument is the width given to the columns being added. Going from 2 to 4 leaves the first
  // two as they were, caption included, and adds two at 75.
  page.ApplyColumnCount(grid.DefaultWidth());
  // A column without a caption is listed by its position, counted from 0.
  EXPECT_EQ(page.ColumnList(), (std::vector<std::string>{"Task", "Column #1", "Column #2", "Column #3"}));
  EXPECT_EQ(page.Sets()[0].Entries[3].Width, 75);
  page.ChooseColumn(2);
  // The warning needs both widths at 0, since such a column would have no width from either. A
  // percentage of 50 is enough to clear it.
  page.SetText(Columns::kWidth, "0");
  page.SetText(Columns::kWidthPercent, "0");
  EXPECT_TRUE(page.WidthWarning());
  page.SetText(Columns::kWidthPercent, "50");
  EXPECT_FALSE(page.WidthWarning());
}

TEST_F(QuelGridPages, TheCustomTickAddsSixteenToTheStyle) {
  // Describes set 0 alone, with one column; the sets after it may be left out. The 19 is the style
  // field: 16 for Custom plus 3.
  grid.SetPropColumns("1;0;;0;;0;19;0;;0;0;0;0;0;60;0;0;0;");
  Columns page;
  page.Load(grid);
  page.TypeIndex("0");
  page.ChooseColumn(0);
  EXPECT_EQ(page.Position(Columns::kStyle), 3);  // a loaded 19: CellButton with Custom
  EXPECT_TRUE(page.Ticked(Columns::kCustom));
  // Changing the style keeps the tick, so 2 is stored as 16 + 2 = 18. Clearing the tick takes the
  // 16 off again.
  page.SetPosition(Columns::kStyle, 2);
  EXPECT_EQ(page.Sets()[0].Entries[0].Style, 18);
  page.SetTicked(Columns::kCustom, false);
  EXPECT_EQ(page.Sets()[0].Entries[0].Style, 2);
}

TEST_F(QuelGridPages, ApplyWritesEverySetOrNothing) {
  Columns page;
  page.Load(grid);
  // Without an edit Apply writes nothing, so the property stays empty instead of becoming ten
  // empty sets.
  page.Apply(grid);
  EXPECT_EQ(grid.PropColumns(), "");
  page.TypeIndex("2");
  page.TypeCols("1");
  page.ApplyColumnCount(60);
  page.ChooseColumn(0);
  page.SetText(Columns::kCaption, "A;B");
  page.Apply(grid);
  // Each set begins with its column count, so sets 0 and 1 are "0;" and set 2 starts with "1;".
  // Texts carry their length in front: "3;A;B;" is one caption of three characters, and the
  // semicolon inside it does not end the field.
  std::string expected = "0;0;1;3;A;B;0;;0;0;0;;0;0;0;0;0;60;0;0;0;";
  for (int k = 3; k < 10; ++k) expected += "0;";
  EXPECT_EQ(grid.PropColumns(), expected);
  Columns again;
  // Loading the text and writing it out again must give the same text, which shows that the
  // caption is read by its length and not up to the next semicolon.
  again.Load(grid);
  EXPECT_EQ(again.ColumnsText(), expected);
}

struct PickerCase {
  // The text the picker is opened with. The names in selected must be in the order of Flags(),
  // because the test collects them in that order.
  const char* given;
  std::vector<const char*> selected;
  const char* other;
};

TEST(QuelGridAlignmentPicker, OpensOnTheFlagsOfItsValue) {
  // 2053 is 2048 + 4 + 1, one bit for each of the three flags, with nothing left over. 64 matches
  // no flag and stays whole in the other box, 48 is 32 + 16, and a text that is no number counts
  // as 0.
  const PickerCase cases[] = {{"2053", {"scTxtCenter", "scTxtVCenter", "scNoPrefix"}, "0"},
                              {"64", {}, "64"},
                              {"pink", {}, "0"},
                              {"48", {"scSingleLine", "scWordBreak"}, "0"}};
  for (const PickerCase& c : cases) {
    const AlignmentPickerModel picker(AlignmentPickerModel::Mode::Text, c.given);
    std::vector<const char*> selected;
    const auto& flags = AlignmentPickerModel::Flags(AlignmentPickerModel::Mode::Text);
    for (std::size_t i = 0; i < flags.size(); ++i) {
      if (picker.Selected(i)) selected.push_back(flags[i].name);
    }
    // Copied into strings first, because comparing the const char* elements directly would compare
    // addresses.
    EXPECT_EQ(std::vector<std::string>(selected.begin(), selected.end()),
              std::vector<std::string>(c.selected.begin(), c.selected.end()))
        << c.given;
    EXPECT_EQ(picker.Other(), c.other) << c.given;
  }
}

TEST(QuelGridAlignmentPicker, OkSumsTheFlagsWithTheRestAndCancelKeepsTheValue) {
  AlignmentPickerModel picker(AlignmentPickerModel::Mode::Text, "2053");
  // Until Accept is called, Result() is the value the picker was opened with.
  EXPECT_EQ(picker.Result(), 2053);  // Cancel
  picker.Clear();
  // Clear has dropped the three flags, so the sum is 0 + 64.
  picker.SetOther("64");
  picker.Accept();
  EXPECT_EQ(picker.Result(), 64);
  AlignmentPickerModel pictures(AlignmentPickerModel::Mode::Picture, "0");
  EXPECT_STREQ(pictures.Caption(), "Picture Alignment");
  // The flag at index 4 is worth 16, and with 0 in the other box the sum is 16.
  pictures.SetSelected(4, true);  // scStretch
  pictures.Accept();
  EXPECT_EQ(pictures.Result(), 16);
}

}  // namespace
}  // namespace quel
