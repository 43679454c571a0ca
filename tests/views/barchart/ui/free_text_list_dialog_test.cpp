// The Text Boxes and Pictures dialog offscreen on a real plan: "No Items"
// and disabled with no boxes, the Delete key and button removing the
// selected line, Edit refreshing its line, and Cancel bringing them back.
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform/ui/qt_test_app.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/ui/free_text_list_dialog.h"
#include "views/styles/free_text_item.h"

namespace quel {

namespace {

// Runs the list dialog through ListFreeTexts on a real view, with a callback that drives the open
// dialog and decides the returned result. The list text is compared with the view's own
// m_freeTextItems, so each test can tell what the dialog shows from what the plan holds.
class FreeTextListDialogTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    TestApp();
    ViewUndoPlanTest::SetUp();
  }
  std::vector<CFreeTextItem>& Items() { return View().Settings().m_freeTextItems; }
  bool Run(const std::function<bool(CFreeTextListDlg&)>& drive) {
    // Stands in for the properties dialog: the added "!" makes an edit visible in the list line,
    // and returning true reports it as accepted.
    const FreeTextPropertiesDialog rename = [](CFreeTextItem& item, CViewBarchart&) {
      item.text += "!";
      return true;
    };
    return ListFreeTexts(View(), rename, nullptr, [&drive](CFreeTextListDlg& dialog) {
      dialog.show();
      return drive(dialog);
    });
  }
  // Reads the lines top to bottom, so comparing the vectors checks order and count as well as
  // text.
  static std::vector<std::string> Lines(const QListWidget* list) {
    std::vector<std::string> lines;
    for (int row = 0; row < list->count(); ++row) lines.push_back(list->item(row)->text().toStdString());
    return lines;
  }
};

TEST_F(FreeTextListDialogTest, NoBoxesShowNoItemsDisabled) {
  EXPECT_TRUE(Run([](CFreeTextListDlg& dialog) {
    EXPECT_EQ(Lines(dialog.List()), std::vector<std::string>{"No Items"});
    EXPECT_FALSE(dialog.List()->isEnabled());
    EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
    return true;
  }));
}

TEST_F(FreeTextListDialogTest, DeleteKeyEditAndCancel) {
  for (const char* text : {"one", "two", "three"}) {
    CFreeTextItem item;
    item.text = text;
    Items().push_back(item);
  }
  EXPECT_FALSE(Run([](CFreeTextListDlg& dialog) {
    QListWidget* list = dialog.List();
    list->setFocus();
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"one", "three"}));
    // With row 1 of three deleted, "three" moves up into row 1 and stays current, so the Edit and
    // Delete clicks below act on it without a new selection.
    EXPECT_EQ(list->currentRow(), 1);
    QTest::mouseClick(dialog.EditButton(), Qt::LeftButton);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"one", "three!"}));
    QTest::mouseClick(dialog.DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(Lines(list), std::vector<std::string>{"one"});
    dialog.reject();
    return false;
  }));
  // Two deletions and one edit were made before reject(), yet all three boxes are back and the
  // last has lost its "!".
  ASSERT_EQ(Items().size(), 3U);
  EXPECT_EQ(Items()[2].text, "three");
  EXPECT_EQ(UndoCount(), 0);
}

}  // namespace
}  // namespace quel
