/*
 * Drives the save dialog for definition files against two temporary folders, one for the user and
 * one shared, with one sheet file in each. The fixture points the context's options at the folders
 * before a dialog is built, and the tests then click and type as a user would. They check the
 * dialog's widgets, the prompts it raises and the files on disk, so the folders and the context
 * must outlive the dialog.
 */
#include "document/definitions/ui/definition_save_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include "document/files/native/native_file_header.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

class DefinitionSaveDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    fs::create_directories(User());
    fs::create_directories(Shared());
    test_.Context().options.otherPath = User().string();
    test_.Context().options.globalOthersPath = Shared().string();
    // One byte of content is enough, because the tests look at file names only and open no
    // definition.
    std::ofstream(User() / "Mine.Sheet") << "x";
    std::ofstream(Shared() / "Common.Sheet") << "x";
  }
  fs::path User() const { return folder_.path() / "user"; }
  fs::path Shared() const { return folder_.path() / "shared"; }
  // Clicks the centre of a cell of the list.
  static void ClickCell(QTableWidget& list, int row, int column) {
    // The rectangle is in viewport coordinates, so the click must go to the viewport and not to
    // the table around it.
    const QRect cell = list.visualRect(list.model()->index(row, column));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
  }

  TempDir folder_;
  DocumentTestContext test_;
};

TEST_F(DefinitionSaveDialog, OpensTakesARowOverAndSavesUnderATypedName) {
  CDocFileDlg dialog(test_.Context(), DocTypeSheet);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Save Sheet");
  EXPECT_EQ(dialog.PromptLabel().text(), "Please enter a unqiue name for your Sheet.");
  EXPECT_TRUE(dialog.UserFolderButton().isChecked());
  // Row 0 is the heading; the user's file comes before the shared one.
  ASSERT_EQ(dialog.List().rowCount(), 3);
  EXPECT_EQ(dialog.List().item(0, 0)->text(), "Existing Sheets");
  EXPECT_EQ(dialog.List().item(1, 1)->text(), "Mine");
  EXPECT_EQ(dialog.List().item(2, 1)->text(), "Common");

  // Taking over the shared row also moves the folder choice from user to shared.
  ClickCell(dialog.List(), 2, 1);
  EXPECT_TRUE(dialog.SharedFolderButton().isChecked());
  EXPECT_EQ(dialog.NameEdit().text(), "Common");

  // Typing clears the row, so Delete leaves the files alone.
  dialog.NameEdit().clear();
  QTest::keyClicks(&dialog.NameEdit(), "Phase 2");
  EXPECT_TRUE(dialog.List().selectedItems().isEmpty());
  dialog.DeleteButton().click();
  EXPECT_TRUE(fs::exists(Shared() / "Common.Sheet"));

  // The earlier click left the shared folder chosen, so without this step the path would not lie
  // under the user folder. The dialog adds the extension itself: "Phase 2" becomes "Phase
  // 2.Sheet".
  dialog.UserFolderButton().click();
  dialog.SaveButton().click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetDefinitionPath(), User() / "Phase 2.Sheet");
}

TEST_F(DefinitionSaveDialog, AnEmptyNameKeepsTheDialogOpenAndARowIsRenamedInPlace) {
  CDocFileDlg dialog(test_.Context(), DocTypeSheet);
  dialog.show();
  dialog.SaveButton().click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(test_.Prompt().Shown().back().text, "Name can not be empty.");

  // Changing the item's text stands in for an edit in the cell; the events are then processed
  // before the disk is checked.
  dialog.List().item(1, 1)->setText("Renamed");
  QApplication::processEvents();
  EXPECT_TRUE(fs::exists(User() / "Renamed.Sheet"));
  EXPECT_FALSE(fs::exists(User() / "Mine.Sheet"));
  EXPECT_EQ(dialog.List().item(1, 1)->text(), "Renamed");
  dialog.reject();
}

}  // namespace
}  // namespace quel
