// The sample window as a user drives it: the virtual page of a million
// records, heading clicks that sort, the Find box, the About box.
#include "companions/quelgrid/ui/sample/sample_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <string>

#include "companions/quelgrid/quel_grid.h"
#include "companions/quelgrid/ui/quel_grid_about.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "companions/quelgrid/ui/sample/virtual_sample.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Shows the whole sample window at a fixed size, so that cell positions exist before a test clicks
// on them.
class SampleWindowView : public ::testing::Test {
 protected:
  SampleWindowView() {
    window.resize(1000, 700);
    window.show();
  }
  // Every page row shows the record VirtualOffset + row.
  void ExpectPageOnItsRecords(const QuelGrid& grid) {
    // Looks at every eleventh row. Record texts count from 1 and rows from 0: at offset 749950,
    // row 11 must read "749962". A failed ASSERT leaves only this helper, so the calling test goes
    // on.
    for (std::int16_t r = 0; r < grid.Rows(); r += 11) {
      ASSERT_EQ(grid.Text(r, 0), std::to_string(grid.VirtualOffset() + r + 1)) << "row " << r;
    }
  }
  // A point 10 pixels right and 8 down from the cell's corner, asked of the grid each time so that
  // scrolling is allowed for. Row -1 is the heading row.
  QPoint InCell(QuelGridWidget& view, std::int16_t row, std::int16_t col) {
    const GridPoint corner = view.Grid().CellOffset(row, col);
    return {corner.x + 10, corner.y + 8};
  }
  // Declared above the window because no widget may be built before the application object.
  struct AppFirst {
    AppFirst() { TestApp(); }
  } appFirst;
  ScopedConfigHome home;
  SampleWindow window;
};

TEST_F(SampleWindowView, TheVirtualPageGoesToARecordAndScrollsOnWithTheKeys) {
  window.Pages()->setCurrentWidget(&window.Virtual());
  QuelGridWidget& view = window.Virtual().GridView();
  QuelGrid& grid = view.Grid();
  EXPECT_EQ(grid.Rows(), VirtualSample::kPageRows);
  EXPECT_EQ(grid.VirtualMax(), VirtualSample::kRecords);
  ExpectPageOnItsRecords(grid);
  // The box counts from 1, so record 750001 is row 750000. The page is placed 50 rows earlier, at
  // offset 749950, which leaves rows to scroll into on either side.
  window.Virtual().RecordBox()->setValue(750001);
  QTest::mouseClick(window.Virtual().GoButton(), Qt::LeftButton);
  EXPECT_EQ(grid.CurrentRow(), 750000);
  EXPECT_EQ(grid.VirtualOffset(), 750000 - 50);
  ExpectPageOnItsRecords(grid);
  // The current row is counted over all records and not within the page, so 60 steps lead from
  // 750000 to 750060 even if the page is moved on the way.
  for (int i = 0; i < 60; ++i) QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_EQ(grid.CurrentRow(), 750060);
  ExpectPageOnItsRecords(grid);
  window.Virtual().RecordBox()->setValue(VirtualSample::kRecords);
  QTest::mouseClick(window.Virtual().GoButton(), Qt::LeftButton);
  // For the last record the offset stops one page short of the end. Placing it 50 rows before the
  // record could run the page past the data.
  EXPECT_EQ(grid.VirtualOffset(), VirtualSample::kRecords - VirtualSample::kPageRows);
  ExpectPageOnItsRecords(grid);
  // Cell records for the page and its heading row only.
  EXPECT_EQ(grid.CellRecordCount(),
            static_cast<std::size_t>(grid.Rows() + grid.FixedRows()) * static_cast<std::size_t>(grid.Cols() + 1));
}

TEST_F(SampleWindowView, AHeadingClickSortsAndASecondOneReverses) {
  window.Pages()->setCurrentWidget(&window.LongList());
  QuelGridWidget& view = window.LongList();
  QuelGrid& grid = view.Grid();
  QTest::mouseClick(&view, Qt::LeftButton, {}, InCell(view, -1, 1));
  // Compares the cells as numbers, since as texts "10" would sort before "9". std::stoi throws on
  // a cell that holds no number.
  const auto number = [&](std::int16_t row) { return std::stoi(grid.Text(row, 1)); };
  EXPECT_LE(number(0), number(1));
  EXPECT_LE(number(1), number(500));
  EXPECT_EQ(number(0), 0);
  QTest::mouseClick(&view, Qt::LeftButton, {}, InCell(view, -1, 1));
  EXPECT_GE(number(0), number(1));
  EXPECT_EQ(number(0), 99);
}

TEST_F(SampleWindowView, FindMovesToTheFirstCellTheWildcardTextMatches) {
  window.Pages()->setCurrentWidget(&window.LongList());
  QuelGrid& grid = window.LongList().Grid();
  grid.SetCurrentCol(0);
  // The star stands for any beginning, so just the text ending in "k 1999" fits. It belongs to the
  // 1999th record, which is row 1998.
  QTest::keyClicks(window.FindBox(), "*k 1999");
  QTest::mouseClick(window.FindButton(), Qt::LeftButton);
  EXPECT_EQ(window.FindStatus()->text(), "1 found");
  EXPECT_EQ(grid.CurrentRow(), 1998);
  // A lone star would match every cell. It is refused with a message, and the current row stays
  // where the last search left it.
  window.FindBox()->setText("*");
  QTest::mouseClick(window.FindButton(), Qt::LeftButton);
  EXPECT_EQ(window.FindStatus()->text(), "Type more than the wildcard");
  EXPECT_EQ(grid.CurrentRow(), 1998);
}

TEST_F(SampleWindowView, TheAboutBoxNamesTheApplicationAndTheVersion) {
  QApplication::setApplicationDisplayName("Grid test");
  // Owned here although the window is passed in. If the window is its parent, the dialog's
  // destructor takes it off the parent's child list, so it is not deleted twice.
  const std::unique_ptr<QDialog> about(MakeQuelGridAbout(&window));
  EXPECT_EQ(about->windowTitle(), "About Grid test");
  EXPECT_EQ(about->findChild<QLabel*>("lblVersion")->text(), "Version 1.1.0");
  EXPECT_TRUE(about->findChild<QLabel*>("lblTitle")->text().startsWith("QuelGrid\n"));
  EXPECT_TRUE(about->findChild<QLabel*>("lblTitle")->font().bold());
  EXPECT_TRUE(about->findChild<QLabel*>("lblDescription")->text().contains("\n\n"));
  // The menu opens it modally; closing it comes back.
  QTimer::singleShot(0, [] {
    // Runs inside the box's own event loop. It must be queued before the trigger below, which
    // returns only once the box is closed.
    if (QWidget* open = QApplication::activeModalWidget()) open->close();
  });
  window.AboutAction()->trigger();
}

}  // namespace
}  // namespace quel
