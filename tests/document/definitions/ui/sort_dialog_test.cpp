/*
 * Tests the sort dialog on a new plan whose definition folder is temporary. One test enters a key
 * through the grid, saves it under a name and reads the file back with a second dialog; the other
 * commits a bad field name and cancels. The steps are queued on a zero timer before exec(),
 * because exec() blocks until they close the dialog.
 */
#include "document/definitions/ui/sort_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>

#include "document/brenmo_doc.h"
#include "model/fields/task_fields.h"
#include "platform/ui/widgets/grid_widget.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Index of the task field whose long name is chosen as the sort key.
constexpr int kStartField = 14;

TEST(SortDialog, KeysTypedIntoTheGridAreSavedAsANamedSortAndLoadBackEqual) {
  TestApp();
  TempDir folder;
  DocumentTestContext test;
  test.Context().options.otherPath = folder.path().string();
  auto plan = test.MakeNewPlan();
  const std::string start = plan->GetTaskFields().GetField(kStartField).LongName;

  CSortDlg dialog(*plan, false);
  int result = -1;
  QTimer::singleShot(0, &dialog, [&] {
    QTest::keyClicks(&dialog.NameEdit(), "By start");
    GridWidget& grid = dialog.Grid();
    grid.setFocus();
    // The cell must be current before F2, since only then does it offer the list.
    grid.setCurrentIndex(grid.ItemModel().index(1, SortKeyTable::kField));
    // The focus cell offers the sortable fields in a drop-down list.
    EXPECT_EQ(dialog.Table().Cells().Cell(1, SortKeyTable::kField)->type, GridCellType::combo);
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* combo = grid.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    // Sets the text directly instead of typing it; Return then commits the editor's text to the
    // cell.
    combo->setCurrentText(QString::fromStdString(start));
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Choosing a field also fills in a direction.
    EXPECT_EQ(dialog.Table().Cells().GetItemText(1, SortKeyTable::kDirection), "Ascending");
    // Leaving the cell turns it back into a plain cell.
    grid.setCurrentIndex(grid.ItemModel().index(2, SortKeyTable::kField));
    EXPECT_EQ(dialog.Table().Cells().Cell(1, SortKeyTable::kField)->type, GridCellType::plain);
    dialog.accept();
  });
  result = dialog.exec();
  ASSERT_EQ(result, QDialog::Accepted);
  const fs::path saved = dialog.GetSortSpec().GetFilePath();
  EXPECT_EQ(saved.parent_path(), folder.path());
  // Position 0 limits the search to the start, so only the prefix of the file name is fixed.
  EXPECT_EQ(saved.filename().string().rfind("By start_srt", 0), 0u);

  CSortDlg reader(*plan, true);
  ASSERT_TRUE(reader.LoadSortFile(saved));
  // Comparing the whole sort shows that the file keeps what the dialog held; the count below rules
  // out two empty sorts being equal.
  EXPECT_EQ(reader.GetSortSpec(), dialog.GetSortSpec());
  EXPECT_EQ(reader.GetSortSpec().GetKeyCount(), 1);
}

TEST(SortDialog, AnUnknownFieldKeepsTheDialogOpenAndCancelStoresNothing) {
  TestApp();
  TempDir folder;
  DocumentTestContext test;
  test.Context().options.otherPath = folder.path().string();
  auto plan = test.MakeNewPlan();
  CSortDlg dialog(*plan, true);
  QTimer::singleShot(0, &dialog, [&] {
    // Goes straight to the table without an editor. The false result means the text was refused,
    // and the prompt gives the reason.
    EXPECT_FALSE(dialog.Table().Cells().CommitText(1, SortKeyTable::kField, "nothing"));
    EXPECT_EQ(test.Prompt().Shown().back().text, "Unkown field name");
    dialog.reject();
  });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

}  // namespace
}  // namespace quel
