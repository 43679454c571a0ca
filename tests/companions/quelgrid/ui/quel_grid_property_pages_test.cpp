// The property pages dialog offscreen: typing, ticking, Apply, OK, Cancel,
// the alignment picker, and new grids that start from saved defaults.
#include "companions/quelgrid/ui/pages/quel_grid_property_pages.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <string>
#include <vector>

#include "companions/common/application_settings.h"
#include "companions/quelgrid/persist/grid_saved_defaults.h"
#include "companions/quelgrid/quel_grid.h"
#include "companions/quelgrid/ui/pages/alignment_picker_dialog.h"
#include "companions/quelgrid/ui/pages/behavior_page_widget.h"
#include "companions/quelgrid/ui/pages/columns_page_widget.h"
#include "companions/quelgrid/ui/pages/general_page_widget.h"
#include "companions/quelgrid/ui/pages/look_pages.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "core/prompt.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Gives each question a default-built answer and keeps its text in order. Tests compare the whole
// list, so an extra or missing message fails them, and an empty list proves that nothing was
// asked.
struct NotedPrompt final : IPrompt {
  PromptAnswer Ask(const PromptRequest& request) override {
    texts.push_back(request.text);
    return {};
  }
  std::vector<std::string> texts;
};

// Two grids with different row counts, 5 and 9, so that a test can tell from a loaded field which
// of them the dialog has read.
class PropertyPagesView : public ::testing::Test {
 protected:
  PropertyPagesView() {
    first.Grid().SetRows(5);
    second.Grid().SetRows(9);
  }
  // Members are built in the order they are declared. Qt aborts when a widget is made before the
  // application object, so this one has to stay above the two views. The config home also comes
  // before them, because a new grid starts from saved defaults.
  struct AppFirst {
    AppFirst() { TestApp(); }
  } appFirst;
  ScopedConfigHome home;
  QuelGridWidget first;
  QuelGridWidget second;
  NotedPrompt prompt;
};

// Both grids are handed over, but the fields load from the first and Apply writes to it alone: the
// second keeps its 0 fixed rows.
TEST_F(PropertyPagesView, TypingAndTickingReachTheFirstGridOnApplyOnly) {
  QuelGridPropertyPages pages({&first, &second}, &prompt);
  pages.show();
  EXPECT_EQ(pages.Tabs()->count(), 6);
  EXPECT_EQ(pages.Tabs()->tabText(0), "General");
  EXPECT_EQ(pages.Tabs()->tabText(2), "Columns");
  EXPECT_TRUE(first.DesignTime());
  GeneralPageWidget& general = pages.General();
  EXPECT_EQ(general.Field(GeneralPageModel::kRows)->text(), "5");
  EXPECT_FALSE(pages.ApplyButton()->isEnabled());  // loading marks nothing
  // The caption box depends on the fixed rows: it is off while they are 0 and comes on as soon as
  // 1 is typed, before Apply.
  EXPECT_FALSE(general.CaptionBox()->isEnabled());
  // The backspace removes the loaded "0", so the field reads "1" and not "01".
  QTest::keyClicks(general.Field(GeneralPageModel::kFixedRows), "\b1");
  EXPECT_TRUE(general.CaptionBox()->isEnabled());
  general.CaptionBox()->click();
  EXPECT_TRUE(general.CaptionBox()->isChecked());
  general.Field(GeneralPageModel::kRows)->selectAll();
  // 40000 is above 32767, the largest std::int16_t. The refused field keeps its red mark, yet
  // Apply still writes the other edits and the grid stays at 5 rows.
  QTest::keyClicks(general.Field(GeneralPageModel::kRows), "40000");
  EXPECT_NE(general.Field(GeneralPageModel::kRows)->styleSheet(), "");  // refused: red
  EXPECT_TRUE(pages.ApplyButton()->isEnabled());
  // Until Apply is clicked, the edits live in the page and the grid still has its old value.
  EXPECT_EQ(first.Grid().FixedRows(), 0);
  QTest::mouseClick(pages.ApplyButton(), Qt::LeftButton);
  EXPECT_EQ(first.Grid().FixedRows(), 1);
  EXPECT_TRUE(first.Grid().CaptionEnabled());
  EXPECT_EQ(first.Grid().Rows(), 5);
  EXPECT_FALSE(pages.ApplyButton()->isEnabled());
  EXPECT_EQ(second.Grid().FixedRows(), 0);
  pages.reject();
}

TEST_F(PropertyPagesView, TheBehaviorPageRefusesVerticalSmoothScrolling) {
  QuelGridPropertyPages pages({&first}, &prompt);
  pages.show();
  QComboBox* vertical = pages.Behavior().List(BehaviorPageModel::kScrollVBar);
  vertical->setCurrentIndex(3);
  // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
  // raises it by hand to make the page judge the new entry.
  emit vertical->activated(3);
  // The refused entry 3 is replaced by entry 1. The page still counts as changed, so Apply is
  // enabled.
  EXPECT_EQ(vertical->currentIndex(), 1);
  EXPECT_EQ(prompt.texts, (std::vector<std::string>{"The scroll smooth is not available for vertical scroll bar."}));
  EXPECT_TRUE(pages.ApplyButton()->isEnabled());
  pages.Behavior().Check(BehaviorPageModel::kShowSplit)->click();
  QTest::mouseClick(pages.OkButton(), Qt::LeftButton);
  EXPECT_TRUE(first.Grid().ShowSplit());
  EXPECT_FALSE(first.DesignTime() && pages.isVisible());
}

TEST_F(PropertyPagesView, CancelLeavesTheGridAsItWas) {
  {
    // The inner scope destroys the dialog before the grid is examined, so the checks below see
    // what remains after both Cancel and the destructor. Design time, which is on while a dialog
    // is open, must be off again.
    QuelGridPropertyPages pages({&first}, &prompt);
    pages.show();
    // Three backspaces clear the loaded "100" before 40 is typed.
    QTest::keyClicks(pages.General().Field(GeneralPageModel::kOpacity), "\b\b\b40");
    QTest::mouseClick(pages.CancelButton(), Qt::LeftButton);
  }
  EXPECT_EQ(first.Grid().Opacity(), 100);
  EXPECT_FALSE(first.DesignTime());
}

TEST_F(PropertyPagesView, TheColumnsPageBuildsASetThatApplyWrites) {
  // Set before the dialog opens, since a column without a width of its own shows this default, 75,
  // in its Width field further down.
  first.Grid().SetDefaultWidth(75);
  QuelGridPropertyPages pages({&first}, &prompt);
  pages.show();
  ColumnsPageWidget& columns = pages.Columns();
  // With no index chosen yet, the key must be refused: the field stays empty and one message
  // appears for the one character.
  QTest::keyClicks(columns.Field(ColumnsPageModel::kCaption), "x");
  EXPECT_EQ(columns.Field(ColumnsPageModel::kCaption)->text(), "");
  EXPECT_EQ(prompt.texts, (std::vector<std::string>{"Please select an index first."}));
  QTest::keyClicks(columns.IndexBox(), "2");
  // Replaces the single digit in the box with 2. The list is rebuilt only by the button click that
  // follows, and its items are numbered from 0, so the second reads "Column #1".
  QTest::keyClicks(columns.ColsBox(), "\b2");
  QTest::mouseClick(columns.ColsButton(), Qt::LeftButton);
  ASSERT_EQ(columns.ColumnList()->count(), 2);
  EXPECT_EQ(columns.ColumnList()->item(1)->text(), "Column #1");
  // Item views take their mouse events on the viewport, and visualItemRect answers in the
  // viewport's coordinates, so the click has to go there and not to the list itself.
  QTest::mouseClick(columns.ColumnList()->viewport(), Qt::LeftButton, {},
                    columns.ColumnList()->visualItemRect(columns.ColumnList()->item(1)).center());
  EXPECT_EQ(columns.Field(ColumnsPageModel::kWidth)->text(), "75");
  QTest::keyClicks(columns.Field(ColumnsPageModel::kCaption), "Owner");
  EXPECT_EQ(columns.ColumnList()->count(), 2);
  QTest::mouseClick(pages.ApplyButton(), Qt::LeftButton);
  // Only the first six characters and the caption's entry are compared, which leaves the rest of
  // the string free to change without breaking this test.
  EXPECT_EQ(first.Grid().PropColumns().substr(0, 6), "0;0;2;");
  EXPECT_NE(first.Grid().PropColumns().find("5;Owner;"), std::string::npos);
}

TEST_F(PropertyPagesView, ThePickerGivesItsFlagsOnOkAndTheValueBackOnCancel) {
  // 2053 is 2048 + 4 + 1: three flags that the list knows, so three rows are selected and nothing
  // is left over for the other box.
  AlignmentPickerDialog picker(AlignmentPickerModel::Mode::Text, "2053");
  picker.show();
  EXPECT_EQ(picker.windowTitle(), "Text Alignment");
  EXPECT_EQ(picker.FlagList()->selectedItems().size(), 3);
  EXPECT_EQ(picker.OtherBox()->text(), "0");
  picker.reject();
  EXPECT_EQ(picker.Result(), 2053);
  // 64 has no row in the list, so it goes whole into the other box and no row is selected.
  AlignmentPickerDialog other(AlignmentPickerModel::Mode::Text, "64");
  other.show();
  EXPECT_TRUE(other.FlagList()->selectedItems().isEmpty());
  EXPECT_EQ(other.OtherBox()->text(), "64");
  // Without clearing, the 64 would still count and the result would be 66 instead of 2.
  QTest::mouseClick(other.ClearButton(), Qt::LeftButton);
  other.FlagList()->item(1)->setSelected(true);  // scTxtRight
  other.accept();
  EXPECT_EQ(other.Result(), 2);
  // The "..." button on the General page writes the picked value into its field.
  QuelGridPropertyPages pages({&first}, &prompt);
  pages.show();
  // Must be queued before the click, which does not return while the modal picker is open. The
  // picker's own event loop runs the timer. If no picker is active the lambda does nothing.
  QTimer::singleShot(0, [] {
    if (auto* open = dynamic_cast<AlignmentPickerDialog*>(QApplication::activeModalWidget())) {
      open->FlagList()->item(0)->setSelected(true);
      open->accept();
    }
  });
  QTest::mouseClick(pages.General().AlignButton(false), Qt::LeftButton);
  EXPECT_EQ(pages.General().Field(GeneralPageModel::kDefaultTextAlign)->text(), "1");
}

// The defaults are read when a grid is built, so the widget checked here must be created after the
// save.
TEST_F(PropertyPagesView, SavedDefaultsReachEveryGridMadeAfterwards) {
  first.Grid().SetRows(12);
  first.Grid().SetGridLines(1);
  {
    QuelGridPropertyPages pages({&first}, &prompt);
    pages.show();
    QTest::mouseClick(pages.General().SaveButton(), Qt::LeftButton);
  }
  EXPECT_TRUE(prompt.texts.empty());
  QuelGridWidget later;
  EXPECT_EQ(later.Grid().Rows(), 12);
  EXPECT_EQ(later.Grid().GridLines(), 1);
}

TEST_F(PropertyPagesView, TheLookPagesApplyTheirChoices) {
  QuelGridPropertyPages pages({&first}, &prompt);
  pages.show();
  // Starts from the grid's present font, so that bold is the only attribute that changes.
  GridFont font = first.Grid().Font();
  font.Bold = true;
  pages.Font().Choose(false, font);
  // 0x00FF00 reads the same with red and blue swapped, so the check does not depend on the byte
  // order of colours.
  pages.Colors().Choose(0, 0x00FF00);
  // A file that cannot be loaded is turned down by the return value, and the font and colour
  // chosen beside it must still be applied.
  EXPECT_FALSE(pages.Picture().ChooseFile("/no/such/picture.png"));
  QTest::mouseClick(pages.ApplyButton(), Qt::LeftButton);
  EXPECT_TRUE(first.Grid().Font().Bold);
  EXPECT_EQ(first.Grid().BackColor(), 0x00FF00);
}

}  // namespace
}  // namespace quel
