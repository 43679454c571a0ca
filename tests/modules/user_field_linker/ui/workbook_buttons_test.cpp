// "Export to Excel" and "Import from Excel..." clicked in the offscreen
// window: the workbook the desktop is handed, and a re-import that the
// lists show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "modules/user_field_linker/ui/frm_link_user_field.h"
#include "platform/spreadsheet/excel/excel_application.h"
#include "tests/modules/user_field_linker/link_window_fixture.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/recording_shell.h"

namespace quel::userfields {
namespace {

// The window's Excel buttons run through the module host, which is given a workbook factory and a
// file chooser for the test. The factory hands finished workbooks to a recording shell, so the
// test learns the exported path without a desktop program. That same path is then fed to the
// import as the chosen file.
class WorkbookButtonsTest : public LinkWindowTest {
 protected:
  void SetUp() override {
    TestApp();
    LinkWindowTest::SetUp();
    moduleHost_.excel = &excel_;
    // The answer is read when the button is clicked, so a test can set it after the window is
    // open.
    moduleHost_.chooseFileIn = [this](const ModuleFileRequest&, const std::string&, bool) { return chosen_; };
  }
  RecordingShell shell_;
  // The factory is built with the shell, so the shell has to be declared before it.
  WorkbookExcelFactory excel_{shell_, UserLocale{}};
  std::string chosen_;
};

TEST_F(WorkbookButtonsTest, ExportOpensTheWorkbookAndImportBringsItsCategoriesBackIntoTheLists) {
  LinkUserFieldForm& form = Start(3);
  ASSERT_TRUE(started_);
  form.SetExportFolder(folder_);
  QPointer<frmLinkUserField> window = new frmLinkUserField(std::move(form_));
  window->show();
  ASSERT_TRUE(window->ExportButton()->isEnabled());
  ASSERT_TRUE(window->ImportButton()->isEnabled());
  QTest::mouseClick(window->ExportButton(), Qt::LeftButton);
  ASSERT_EQ(shell_.opened.size(), 1u);
  EXPECT_EQ(shell_.opened[0].target, folder_ / "Plan Link User Fields.xlsx");
  // The workbook already holds category 0 for this link. Changing the plan to 8 after the export
  // makes sure that the 0 found later was brought back by the import.
  PutValue(*FindLinkById(*plan_, "A100[fs]A300"), "LinkCategory", {Variant::I4(8)});
  chosen_ = shell_.opened[0].target.string();
  QTest::mouseClick(window->ImportButton(), Qt::LeftButton);
  EXPECT_EQ(Texts().back(), "The link user fields, Link Categories and Ignore Link values have been imported.");
  EXPECT_EQ(GetLong(*FindLinkById(*plan_, "A100[fs]A300"), "LinkCategory"), 0);
  QTreeWidget* list = window->List(0);
  // Each row is checked, to show that the open list was refilled and not only the plan changed.
  for (int row = 0; row < list->topLevelItemCount(); ++row)
    EXPECT_EQ(list->topLevelItem(row)->text(LinkList::kCategoryColumn), "0");
  window->close();
  QApplication::processEvents();
}

}  // namespace
}  // namespace quel::userfields
