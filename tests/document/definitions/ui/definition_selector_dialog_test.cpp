/*
 * Drives the dialog that picks an existing definition file, with one Gantt file in the user folder
 * and one resource graph in the shared one. The tests choose a row by a click and OK or by a
 * double click, then read the path and the box's state from the closed dialog. The document type
 * passed to the dialog decides which files are listed and whether the box can appear.
 */
#include "document/definitions/ui/definition_selector_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "document/files/native/native_file_header.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

class DefinitionSelectorDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    fs::create_directories(User());
    fs::create_directories(folder_.path() / "shared");
    test_.Context().options.otherPath = User().string();
    test_.Context().options.globalOthersPath = (folder_.path() / "shared").string();
    std::ofstream(User() / "Phase 1.gantt") << "x";
    std::ofstream(folder_.path() / "shared" / "Load.resGraph") << "x";
  }
  fs::path User() const { return folder_.path() / "user"; }
  static void ClickCell(QTableWidget& list, int row, int column, bool twice = false) {
    const QRect cell = list.visualRect(list.model()->index(row, column));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    // A view takes a double click as the second press of a click pair.
    if (twice) QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell.center());
  }
  // Finds the button through the standard button box, so it works on any dialog that has such a
  // box with an OK button.
  static QPushButton* Ok(QDialog& dialog) {
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  }

  TempDir folder_;
  DocumentTestContext test_;
};

TEST_F(DefinitionSelectorDialog, OffersTheBoxForViewsAndReturnsTheChoice) {
  CDocFileSelectorDlg dialog(test_.Context(), DocTypeAnyView);
  dialog.SetShowBox(true);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Select View");
  // One heading and one row for each file, from both folders. The text before the colon follows
  // the extension: "Phase 1.gantt" is listed as "Gantt Chart: Phase 1".
  ASSERT_EQ(dialog.List().rowCount(), 3);
  EXPECT_EQ(dialog.List().item(0, 0)->text(), "Available Views");
  EXPECT_EQ(dialog.List().item(1, 1)->text(), "Gantt Chart: Phase 1");
  EXPECT_EQ(dialog.List().item(2, 1)->text(), "Resource Graph: Load");
  EXPECT_TRUE(dialog.NewSheetBox().isVisible());

  // No row is chosen yet, so OK only raises a prompt and leaves the dialog open for the next
  // steps.
  Ok(dialog)->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(test_.Prompt().Shown().back().text, "No View selected.");

  ClickCell(dialog.List(), 1, 1);
  EXPECT_EQ(dialog.CurrentLabel().text(), "Currently selected View:Gantt Chart: Phase 1");
  dialog.NewSheetBox().setChecked(true);
  Ok(dialog)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The result is the path of the file, not the label shown in the list.
  EXPECT_EQ(dialog.GetSelectedPath(), User() / "Phase 1.gantt");
  EXPECT_TRUE(dialog.GetCheckResult());
}

TEST_F(DefinitionSelectorDialog, ADoubleClickChoosesAndClosesAndTheBoxStaysHiddenForSheets) {
  std::ofstream(User() / "Phase.Sheet") << "x";
  CDocFileSelectorDlg dialog(test_.Context(), DocTypeSheet);
  dialog.SetShowBox(true);
  dialog.show();
  // The request made with SetShowBox does not win over the document type: sheets have no box.
  EXPECT_FALSE(dialog.NewSheetBox().isVisible());
  // The heading and the new sheet; the two view files from the fixture are left out for this type.
  ASSERT_EQ(dialog.List().rowCount(), 2);
  ClickCell(dialog.List(), 1, 1, true);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.GetSelectedPath(), User() / "Phase.Sheet");
}

}  // namespace
}  // namespace quel
