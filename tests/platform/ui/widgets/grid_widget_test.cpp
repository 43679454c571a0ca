/*
 * Drives the grid widget with key presses and mouse clicks and checks what reaches the cell model
 * behind it. The model holds the texts, cell types and check states, and reports changes through
 * hooks that the tests record; the widget turns input into editors, toggles and requests on that
 * model. The largest test also sends a dialog's place and column widths through a profile and
 * reads them back in a second dialog. Windows are shown before they get input, and an editor's
 * Return is followed by a run of the event loop.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "platform/grid/grid_cell_model.h"
#include "platform/profile/profile.h"
#include "platform/ui/widgets/date_box.h"
#include "platform/ui/widgets/grid_widget.h"
#include "platform/ui/widgets/window_settings.h"
#include "tests/support/temp_config_dir.h"
#include "tests/platform/ui/widgets/widgets_test_support.h"

namespace quel {
namespace {

// The dialog of the smoke test: a date box, a grid with check, colour, date
// and combo cells.
struct SmokeDialog {
  // The layout, date box and grid are children of the dialog and are deleted with it. The model is
  // only referred to, so it has to outlive this struct; here that lets two dialogs in turn show
  // the same cells.
  SmokeDialog(GridCellModel& cells, const DateEntryPlan& plan) {
    auto* layout = new QVBoxLayout(&dialog);
    date = new CQuelDateTimeEditCtrl(false, &dialog);
    date->SetPlan(plan);
    grid = new GridWidget(cells, &dialog);
    layout->addWidget(date);
    layout->addWidget(grid);
  }
  QDialog dialog;
  CQuelDateTimeEditCtrl* date = nullptr;
  GridWidget* grid = nullptr;
};

TEST_F(WidgetsTest, ADialogKeepsItsPlaceAndColumnWidthsThroughTheProfile) {
  ScopedConfigHome home;
  Profile profile(std::string(kDefaultProfileCompany), "Test");
  PlanFixture plan;
  // Holds a pointer to the plan's dates, so the plan fixture must live as long as the dialogs that
  // use it.
  const DateEntryPlan entryPlan{&plan.Dates(), plan.DateOf(2024, 3, 5), 0};

  // Row 0 takes one cell of each special type; row 1 stays plain and gives the test a cell to move
  // to.
  GridCellModel cells(2, 4);
  ASSERT_TRUE(cells.SetCellClass(0, 0, "CGridCellCheckBox"));
  ASSERT_TRUE(cells.SetCellClass(0, 1, "CGridCellColour"));
  ASSERT_TRUE(cells.SetCellClass(0, 2, "CGridCellDateTime", false));
  ASSERT_TRUE(cells.SetCellClass(0, 3, "CGridCellCombo"));
  cells.SetChoices(0, 3, {"FS", "SS", "FF"});
  std::vector<std::string> checks;
  cells.SetCheckChangedHook([&](int, int, bool on) { checks.push_back(on ? "on" : "off"); });

  {
    SmokeDialog smoke(cells, entryPlan);
    // Stands in for the colour dialog, which would otherwise wait for a user; it answers with
    // 0x00FF00 at once.
    smoke.grid->SetColourChooser([](ColourRef, QWidget*) { return std::optional<ColourRef>(0x00FF00); });
    smoke.dialog.setGeometry(120, 80, 500, 400);
    smoke.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&smoke.dialog));

    // Typing a date and leaving the box.
    smoke.date->Edit().setFocus();
    // Read day first, as the plan's date format has it: 7 March 2024, not 3 July. The text is
    // completed to "07/03/2024" only when the focus moves to the grid.
    QTest::keyClicks(&smoke.date->Edit(), "7/3/24");
    smoke.grid->setFocus();
    EXPECT_EQ(smoke.date->Edit().text(), "07/03/2024");
    EXPECT_EQ(smoke.date->GetPlanTime(), plan.DateOf(2024, 3, 7));

    // The check cell toggles on the space bar.
    smoke.grid->setCurrentIndex(smoke.grid->ItemModel().index(0, 0));
    QTest::keyClick(smoke.grid, Qt::Key_Space);
    EXPECT_TRUE(cells.GetCheck(0, 0));
    // Exactly one report: a toggle heard twice would leave two entries here.
    EXPECT_EQ(checks, std::vector<std::string>{"on"});

    // The colour cell takes the chosen colour.
    smoke.grid->setCurrentIndex(smoke.grid->ItemModel().index(0, 1));
    QTest::keyClick(smoke.grid, Qt::Key_F2);
    // F2 opens no text editor on this cell; it asks the chooser and stores the answer as the
    // cell's background.
    EXPECT_EQ(cells.Cell(0, 1)->background, 0x00FF00u);

    // The combo cell edits through a drop-down list of its choices.
    smoke.grid->setCurrentIndex(smoke.grid->ItemModel().index(0, 3));
    QTest::keyClick(smoke.grid, Qt::Key_F2);
    auto* combo = smoke.grid->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    // Index 2 of the choices FS, SS, FF, so the cell ends up with "FF".
    combo->setCurrentIndex(2);
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents();  // the item view commits a Return queued
    EXPECT_EQ(cells.GetItemText(0, 3), "FF");
    // The combo cell turned back into a plain cell when the focus left it;
    // the others kept their types.
    smoke.grid->setCurrentIndex(smoke.grid->ItemModel().index(1, 0));
    EXPECT_EQ(cells.Cell(0, 3)->type, GridCellType::plain);
    EXPECT_EQ(cells.Cell(0, 2)->type, GridCellType::dateTime);

    // Zero is a width worth testing, since it must come back as zero and not be taken for a
    // missing entry.
    smoke.grid->horizontalHeader()->resizeSection(1, 0);
    smoke.grid->horizontalHeader()->resizeSection(2, 140);
    // Both are saved while the dialog is still open and its geometry and header are live.
    SaveWindowPosition(smoke.dialog, profile, "Smoke");
    SaveGridColumnWidths(*smoke.grid->horizontalHeader(), profile, "SmokeGrid");
    smoke.dialog.close();
  }

  // A new dialog over the same cells: the check state lives on in the model, but the place and the
  // widths can only come from the profile.
  SmokeDialog again(cells, entryPlan);
  RestoreWindowPosition(again.dialog, profile, "Smoke", true);
  RestoreGridColumnWidths(*again.grid->horizontalHeader(), profile, "SmokeGrid");
  again.dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&again.dialog));
  EXPECT_EQ(again.dialog.geometry(), QRect(120, 80, 500, 400));
  EXPECT_EQ(again.grid->horizontalHeader()->sectionSize(1), 0);
  EXPECT_EQ(again.grid->horizontalHeader()->sectionSize(2), 140);
  EXPECT_TRUE(cells.GetCheck(0, 0));
}

// A letter typed on a combo cell chooses the first entry starting with it
// (in any case); it is not added to the text the cell held ("NoneD").
TEST_F(WidgetsTest, ALetterTypedOnAComboCellChoosesTheFirstEntryStartingWithIt) {
  struct TypedCase {
    Qt::Key key;
    const char* chosen;
  };
  for (const TypedCase& c : {TypedCase{Qt::Key_D, "Daily"}, TypedCase{Qt::Key_W, "Weekly"}}) {
    // Model and grid are new for each key, so the second case starts from "None" again and not
    // from the first one's choice.
    GridCellModel cells(1, 1);
    ASSERT_TRUE(cells.SetCellClass(0, 0, "CGridCellCombo"));
    // "Daily" and "Dawn" both start with D; the earlier entry has to win.
    cells.SetChoices(0, 0, {"None", "Daily", "Weekly", "Dawn"});
    cells.SetItemText(0, 0, "None");
    GridWidget grid(cells);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
    grid.setCurrentIndex(grid.ItemModel().index(0, 0));
    // The letter both opens the list and makes the choice, so Return alone is left to commit it.
    QTest::keyClick(&grid, c.key);
    auto* combo = grid.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(cells.GetItemText(0, 0), c.chosen);
  }
}

TEST_F(WidgetsTest, DeleteSendsTheRowRequestAndARefusalKeepsTheText) {
  GridCellModel cells(2, 2);
  cells.SetItemText(0, 0, "Task A");
  cells.SetItemText(1, 0, "Fixed");
  cells.SetReadOnly(1, 0, true);
  std::vector<std::string> heard;
  cells.SetValidateEditHook([&](int, int, const std::string& text) {
    heard.push_back(text);
    // Refuses every request, so the cell must keep its text although Delete was pressed.
    return false;
  });
  GridWidget grid(cells);
  grid.show();
  grid.setCurrentIndex(grid.ItemModel().index(0, 0));
  QTest::keyClick(&grid, Qt::Key_Delete);
  // Delete does not pass an empty text; it sends this marker, by which a hook can tell a row
  // request from an edit.
  EXPECT_EQ(heard, std::vector<std::string>{"__DELETE__"});
  EXPECT_EQ(cells.GetItemText(0, 0), "Task A");
  grid.setCurrentIndex(grid.ItemModel().index(1, 0));
  QTest::keyClick(&grid, Qt::Key_Delete);
  // Still the one entry from before: on a read-only cell the key is dropped before the hook is
  // asked.
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(WidgetsTest, ACheckBoxIgnoresClicksOutsideItsBox) {
  GridCellModel cells(1, 1);
  ASSERT_TRUE(cells.SetCellClass(0, 0, "CGridCellCheckBox"));
  int reports = 0;
  cells.SetCheckChangedHook([&](int, int, bool) { ++reports; });
  GridWidget grid(cells);
  // Fixed sizes of 120 by 30 make sure that both points clicked below, (80, 20) and (5, 5), lie
  // inside the cell; only the second is on the box.
  grid.horizontalHeader()->resizeSection(0, 120);
  grid.verticalHeader()->resizeSection(0, 30);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  const QRect cell = grid.visualRect(grid.ItemModel().index(0, 0));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(80, 20));
  EXPECT_FALSE(cells.GetCheck(0, 0));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(5, 5));
  EXPECT_TRUE(cells.GetCheck(0, 0));
  // Only the click that changed the state is reported, not the one beside the box.
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace quel
