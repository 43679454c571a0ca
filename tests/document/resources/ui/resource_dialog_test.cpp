// The plan's Resources dialog offscreen: it opens on the plan, takes a new
// resource typed into the entry row, switches views by its tabs, deletes
// with the Delete key and keeps its children in place below its minimum.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/resources/ui/rate_dates_dialog.h"
#include "document/resources/ui/resource_dialog.h"
#include "model/resources/sub_resource_profiles.h"
#include "platform/grid/grid_cell_model.h"
#include "platform/ui/widgets/grid_inplace_editors.h"
#include "platform/ui/widgets/grid_widget.h"
#include "tests/document/resources/resource_dialog_test_plan.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/recording_shell.h"

namespace quel {
namespace {

// Runs the Resources dialog and its escalation dates dialog as a user would, with keys, tab clicks
// and resizes, and checks both the grid and the plan afterwards. The fixture supplies the plan and
// a scripted prompt, so questions and messages are answered or recorded instead of shown. File
// access goes through callbacks handed to the dialog, which lets a test make loading or saving
// fail. Row numbers are looked up through the dialog's state, as refills may move resources.
// Events are processed after edits and resizes before the result is read.
class ResourceDialogWindowTest : public ::testing::Test, public ResourceDialogPlan {
 protected:
  ResourceDialogWindowTest() { TestApp(); }
  static std::string CellText(GridWidget& grid, int row, int column) {
    return grid.model()->index(row, column).data().toString().toStdString();
  }
};

TEST_F(ResourceDialogWindowTest, ATypedIdInTheEntryRowAppearsAtOnce) {
  CResourceDlg dialog(*plan, {});
  dialog.show();
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Resources");
  ASSERT_EQ(dialog.Tabs()->count(), 2);
  EXPECT_EQ(dialog.Tabs()->tabText(0).toStdString(), "Standard View");
  EXPECT_EQ(dialog.Tabs()->tabText(1).toStdString(), "Advanced View");
  GridWidget& grid = dialog.Grid();
  // Row 0 holds the headings, so the dialog opens on the first resource.
  EXPECT_EQ(grid.currentIndex().row(), 1);
  // The last row is the blank one where a new resource is typed.
  const int entry = grid.model()->rowCount() - 1;
  grid.setCurrentIndex(grid.model()->index(entry, 0));
  // Typing on a selected cell opens the editor with that character already in it, so only "bc" is
  // left to type.
  QTest::keyClick(&grid, Qt::Key_A);
  CInPlaceEdit* editor = nullptr;
  for (QObject* child : grid.findChildren<QObject*>()) {
    // An editor that has ended may still be a child of the grid until it is deleted, so HasEnded
    // picks out the live one.
    if (auto* found = dynamic_cast<CInPlaceEdit*>(child); found != nullptr && !found->HasEnded()) editor = found;
  }
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(&editor->Edit(), "bc");
  QTest::keyClick(&editor->Edit(), Qt::Key_Return);
  QCoreApplication::processEvents();
  // The keys were typed without Shift, yet the resource is found as "ABC": the id is stored in
  // upper case.
  ASSERT_NE(Index("ABC"), -1);
  // The entry row was the last of entry + 1 rows, so entry + 2 means exactly one row more: the new
  // resource, with a blank row again below it.
  EXPECT_EQ(grid.model()->rowCount(), entry + 2);
  const int row = dialog.State().Grid().RowOfResource(Index("ABC"));
  EXPECT_EQ(CellText(grid, row, 0), "ABC");
  EXPECT_EQ(CellText(grid, row, 1), "New Resource");
  EXPECT_EQ(CellText(grid, grid.model()->rowCount() - 1, 0), "");
}

TEST_F(ResourceDialogWindowTest, TheTabsSwitchViewsAndTheCaptionsFollowTheSelection) {
  CResourceDlg dialog(*plan, {});
  dialog.show();
  GridWidget& grid = dialog.Grid();
  const int r1 = dialog.State().Grid().RowOfResource(Index("R1"));
  grid.setCurrentIndex(grid.model()->index(r1, 1));
  EXPECT_EQ(dialog.DetailsCaption()->text().toStdString(), "Details for R1 (Crane)");
  EXPECT_EQ(dialog.SupplyBox()->title().toStdString(), "No Profiled Supply");
  EXPECT_EQ(dialog.SubResourceBox()->title().toStdString(), "Sub Resources");
  QTest::mouseClick(dialog.Tabs(), Qt::LeftButton, {}, dialog.Tabs()->tabRect(1).center());
  EXPECT_EQ(dialog.State().View(), kResourceAdvancedView);
  // The selection is kept by resource, not by row number, so the row is looked up again after the
  // switch refills the grid.
  EXPECT_EQ(grid.currentIndex().row(), dialog.State().Grid().RowOfResource(Index("R1")));
  EXPECT_EQ(CellText(grid, 0, 2), "Type");
  EXPECT_TRUE(dialog.DetailsCaption()->isVisible());
  EXPECT_EQ(dialog.DetailsCaption()->text().toStdString(), "Details for R1 (Crane)");
  EXPECT_EQ(dialog.SubResourceBox()->title().toStdString(), "Team Resources");
}

TEST_F(ResourceDialogWindowTest, TheDeleteKeyAsksAndRemovesTheRow) {
  CResourceDlg dialog(*plan, {});
  dialog.show();
  GridWidget& grid = dialog.Grid();
  const int rows = grid.model()->rowCount();
  grid.setFocus();
  grid.setCurrentIndex(grid.model()->index(dialog.State().Grid().RowOfResource(Index("R2")), 1));
  // The answer must be in place before the key is pressed, because the prompt is asked while the
  // key is handled.
  context.Prompt().Script(PromptResult::Yes);
  QTest::keyClick(&grid, Qt::Key_Delete);
  QCoreApplication::processEvents();
  EXPECT_EQ(Index("R2"), -1);
  EXPECT_EQ(grid.model()->rowCount(), rows - 1);
  // Leaves out the heading row and the blank entry row at the end.
  for (int row = 1; row < grid.model()->rowCount() - 1; ++row)
    EXPECT_NE(CellText(grid, row, 0), "R2");
}

TEST_F(ResourceDialogWindowTest, BelowTheMinimumSizeNothingMovesFurther) {
  CResourceDlg dialog(*plan, {});
  dialog.show();
  dialog.resize(400, 200);
  QCoreApplication::processEvents();
  // The geometry at 400 by 200 is the reference for both the smaller and the larger size.
  const QRect atMinimum = dialog.Grid().geometry();
  const QRect boxAtMinimum = dialog.CostBox()->geometry();
  dialog.resize(300, 150);
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog.Grid().geometry(), atMinimum);
  EXPECT_EQ(dialog.CostBox()->geometry(), boxAtMinimum);
  dialog.resize(900, 600);
  QCoreApplication::processEvents();
  // 900 by 600 is 500 wider and 400 higher than the reference. The grid takes up all of the extra
  // width, and the cost box moves down by all of the extra height.
  EXPECT_EQ(dialog.Grid().geometry().width(), atMinimum.width() + 500);
  EXPECT_EQ(dialog.CostBox()->geometry().y(), boxAtMinimum.y() + 400);
}

// A grid widened with the dialog fills its new width at its next fill.
TEST_F(ResourceDialogWindowTest, AWiderDialogsGridsFillTheirNewWidth) {
  CResourceDlg dialog(*plan, {});
  dialog.show();
  QCoreApplication::processEvents();
  const GridCellModel& cells = dialog.State().Grid().Cells();
  // Sums the widths in the cell model, which are set when the grid is filled, not by the resize
  // itself.
  const auto columnsWidth = [&cells] {
    int width = 0;
    for (int column = 0; column < cells.ColumnCount(); ++column) width += cells.GetColumnWidth(column);
    return width;
  };
  const int before = columnsWidth();
  dialog.resize(dialog.width() + 300, dialog.height());
  QCoreApplication::processEvents();
  // Going to the other view and back fills the grid again with the same standard columns, so the
  // two sums can be compared.
  QTest::mouseClick(dialog.Tabs(), Qt::LeftButton, {}, dialog.Tabs()->tabRect(1).center());
  QTest::mouseClick(dialog.Tabs(), Qt::LeftButton, {}, dialog.Tabs()->tabRect(0).center());
  // All 300 extra pixels must go to the columns, with no gap and nothing cut off.
  EXPECT_EQ(columnsWidth(), before + 300);
}

TEST_F(ResourceDialogWindowTest, ALoadMadeOfAFileThatFailsKeepsThePlanAndSaysSo) {
  ResourceDialogFiles files;
  // Returns a file name without opening a file dialog; the name need not exist, because the loader
  // below does not read it.
  files.promptOpen = [](int, const std::string&) { return std::string("broken.rscx"); };
  files.loadResources = [](CBrenmoDoc&, const std::string&, bool) { return false; };
  CResourceDlg dialog(*plan, files);
  dialog.show();
  const int count = plan->GetRecords().GetResourceCount();
  // The load-mode prompt is modal: answer it with "Update Resources".
  QTimer::singleShot(0, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* load = dynamic_cast<CResourceLoad*>(widget); load != nullptr && load->isVisible())
        load->UpdateButton()->click();
    }
  });
  // Blocks in the load-mode prompt until the queued click answers it, then calls the loader that
  // fails.
  dialog.LoadResources();
  EXPECT_EQ(plan->GetRecords().GetResourceCount(), count);
  // Checked first because back() on an empty list is undefined.
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text, "The xml document containing the resources failed to load.");
}

TEST_F(ResourceDialogWindowTest, TheHeadingsStayInViewWhileTheResourcesScroll) {
  CResourceDlg dialog(*plan, {});
  dialog.show();
  GridWidget& grid = dialog.Grid();
  const GridCellModel& cells = grid.ItemModel().Cells();
  // The headings are still row 0 of the cells, but the view shows them in its header, so that row
  // is hidden and the texts of the two must agree.
  ASSERT_EQ(cells.FixedRowCount(), 1);
  EXPECT_TRUE(grid.horizontalHeader()->isVisible());
  EXPECT_TRUE(grid.isRowHidden(0)) << "the heading row is not a row that scrolls";
  for (int column = 0; column < cells.ColumnCount(); ++column) {
    EXPECT_EQ(grid.model()->headerData(column, Qt::Horizontal).toString().toStdString(), cells.GetItemText(0, column))
        << column;
  }
  // Filling the grid again must not bring the heading row back into the scrolling part.
  grid.ItemModel().Refresh();
  EXPECT_TRUE(grid.isRowHidden(0)) << "after the grid is filled again";
}

TEST_F(ResourceDialogWindowTest, ASaveThatCannotWriteItsFileSaysSoNamingIt) {
  ResourceDialogFiles files;
  // The chosen path must turn up word for word in the message, so the user can tell which file was
  // not written.
  files.promptSave = [](int, const std::string&, const std::string&) { return std::string("/no/such/folder/r.rscx"); };
  files.saveResources = [](CBrenmoDoc&, const std::string&) { return false; };
  CResourceDlg dialog(*plan, files);
  dialog.show();
  dialog.SaveResources();
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text, "The resources could not be written to /no/such/folder/r.rscx.");
}

TEST_F(ResourceDialogWindowTest, TheEscalationDatesDialogAddsADateOnOk) {
  CResRateDates dates(*plan);
  dates.show();
  GridWidget& grid = dates.Grid();
  // With no dates set, the grid has just its blank row.
  ASSERT_EQ(grid.model()->rowCount(), 1);
  // Filling in the blank row adds another one below it, which gives the two rows checked next.
  ASSERT_TRUE(grid.model()->setData(grid.model()->index(0, 0), QStringLiteral("10/03/2025"), Qt::EditRole));
  EXPECT_EQ(grid.model()->rowCount(), 2);
  dates.accept();
  // Nothing is read from the plan until the dialog is accepted. The count is 2 because the initial
  // period comes before the added date, which is why that date is at index 1.
  EXPECT_EQ(plan->GetProfiles().GetPeriodCount(), 2);
  // Compares formatted texts, so the check does not depend on how the plan's date format orders
  // day and month.
  EXPECT_EQ(plan->FormatDate(plan->GetProfiles().GetDates()[1], false), CellText(grid, 0, 0));
}

// The dialog's Help menu and the escalation dates' Help button open the
// resources page of the guide.
TEST_F(ResourceDialogWindowTest, HelpOpensTheResourcesPageOfTheGuide) {
  context.Context().m_strProgramFolder = "/opt/program";
  // Records the files it is asked to open, so no browser is started. It is set before the dialogs
  // are made.
  auto shell = std::make_shared<RecordingShell>();
  context.Context().SetShell(shell);
  CResourceDlg dialog(*plan, {});
  dialog.show();
  ASSERT_NE(dialog.Action(57670), nullptr);
  EXPECT_EQ(dialog.Action(57670)->text(), "Help");
  dialog.Action(57670)->trigger();
  CResRateDates dates(*plan);
  dates.show();
  QPushButton* help = nullptr;
  for (QPushButton* button : dates.findChildren<QPushButton*>())
    if (button->text().contains("Help")) help = button;
  ASSERT_NE(help, nullptr);
  QTest::mouseClick(help, Qt::LeftButton);
  const std::filesystem::path page = "/opt/program/Help/resources.html";
  // The page is listed twice: once for the menu action and once for the button.
  EXPECT_EQ(shell->OpenedFiles(), (std::vector<std::filesystem::path>{page, page}));
  // Help must not close the dates dialog; reject then ends it without accepting it.
  EXPECT_TRUE(dates.isVisible());
  dates.reject();
}

}  // namespace
}  // namespace quel
