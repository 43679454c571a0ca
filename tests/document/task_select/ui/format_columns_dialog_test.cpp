// "Format Columns" offscreen: fields added through the button land after
// the current column in reverse order; Cancel leaves the list's columns.
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <vector>

#include "document/task_select/format_columns_model.h"
#include "document/task_select/task_list_model.h"
#include "document/task_select/ui/format_columns_dialog.h"
#include "tests/document/task_select/task_select_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

class FormatColumnsDialogTest : public TaskSelectFixture {
 protected:
  // TestApp() comes first because Qt needs its application object before a widget is built. The
  // list then gets its starting columns from the fixture's document; the tests count on there
  // being three.
  FormatColumnsDialogTest() {
    TestApp();
    list.SetUpColumns(document.get());
  }
  // Selects the first `count` alphabetic fields; their ids in selection order.
  static std::vector<int> SelectAlphabeticFields(CTaskSelectorFormatColumnsDlg& dialog, int count) {
    dialog.Tabs().setCurrentIndex(1);
    std::vector<int> ids;
    for (int row = 0; row < count; ++row) {
      QTreeWidgetItem* item = dialog.FieldGrid().topLevelItem(row);
      item->setSelected(true);
      // The id is read from the item's user data in column 0, so the result can be compared with
      // GetFieldId() whatever text the row shows.
      ids.push_back(item->data(0, Qt::UserRole).toInt());
    }
    return ids;
  }
  TaskListModel list;
};

TEST_F(FormatColumnsDialogTest, AddedFieldsFollowTheCurrentColumnAndCancelKeepsTheList) {
  CTaskSelectorFormatColumnsDlg dialog(document->GetTaskFields(), list.Columns());
  dialog.show();
  ASSERT_EQ(dialog.ColumnGrid().count(), 3);
  dialog.ColumnGrid().setCurrentRow(0);
  const std::vector<int> ids = SelectAlphabeticFields(dialog, 3);
  QTest::mouseClick(&dialog.AddButton(), Qt::LeftButton);
  ASSERT_EQ(dialog.Model().Working().size(), 6u);
  // With three fields added after row 0, ids[0] is expected at index 3, ids[1] at 2 and ids[2] at
  // 1. Index 0, the column that was current, is not compared.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(dialog.Model().Working()[static_cast<std::size_t>(3 - i)].field.GetFieldId(), ids[static_cast<std::size_t>(i)]);
  // The current row moves from 0 to 1, the place of the field selected last.
  EXPECT_EQ(dialog.ColumnGrid().currentRow(), 1);
  dialog.reject();
  // The six columns exist in the dialog's working set; reject() must not carry them over to the
  // list.
  EXPECT_EQ(list.Columns().size(), 3u);
}

TEST_F(FormatColumnsDialogTest, OkGivesTheListTheNewColumns) {
  CTaskSelectorFormatColumnsDlg dialog(document->GetTaskFields(), list.Columns());
  dialog.show();
  // The row is made both current and selected before Up is clicked, and it is expected to go from
  // 2 to 1.
  dialog.ColumnGrid().setCurrentRow(2);
  dialog.ColumnGrid().item(2)->setSelected(true);
  QTest::mouseClick(&dialog.UpButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.ColumnGrid().currentRow(), 1);
  dialog.accept();
  ASSERT_EQ(list.Columns().size(), 3u);
  // No call hands the result over: accept() itself must have changed the list. Field 8 is expected
  // at index 1, where the moved column now stands.
  EXPECT_EQ(list.Columns()[1].field.GetFieldId(), 8);
}

}  // namespace
}  // namespace quel
