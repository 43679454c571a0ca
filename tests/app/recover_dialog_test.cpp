#include "app/recover_dialog.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>

#include "app/plans/plan_document_list.h"
#include "app/plans/plan_opener.h"
#include "app/plans/recent_file_list.h"
#include "app/smart_open_dialog.h"
#include "document/brenmo_doc.h"
#include "tests/app/app_test_support.h"
#include "tests/document/document_test_context.h"
#include "tests/document/document_shell_fake.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

class RecoverDialogTest : public ::testing::Test {
 protected:
  RecoverDialogTest() { TestQtApplication(); }
  RecoveryEntry Backup(const std::string& title) {
    const auto path = folder.path() / (title + " backup.plan");
    EXPECT_TRUE(test.MakeNewPlan()->OnSaveDocument(path));
    return {title, "", path.string()};
  }

  DocumentTestContext test;
  TempDir folder;
  RecentFileList recent{nullptr};
  PlanDocumentList plans{test.Context(), recent};
  PlanOpener opener{test.Context(), plans};
  FakeDocumentShell dialogs;
};

TEST_F(RecoverDialogTest, NothingToRecoverClosesUnseenAsCancelled) {
  CSmartOpen dialog(test.Context(), dialogs, opener, {});
  EXPECT_EQ(dialog.Run().mode, SmartOpenMode::Cancelled);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(RecoverDialogTest, TheRecoverTabOfTheSmartOpenDialog) {
  CSmartOpen dialog(test.Context(), dialogs, opener, {Backup("A")});
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Recover");
  auto* tabs = dialog.findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 1);
  EXPECT_EQ(tabs->tabText(0).toStdString(), "Recover");
  ASSERT_NE(dialog.RecoverPage(), nullptr);
  EXPECT_EQ(dialog.RecoverPage()->List()->headerItem()->text(2).toStdString(), "Backup Path");
  EXPECT_EQ(dialog.TemplateList(), nullptr);
}

TEST_F(RecoverDialogTest, RecoveringOneOfThreeKeepsTheOthersListedAndTheDialogOpen) {
  CSmartOpen dialog(test.Context(), dialogs, opener, {Backup("C"), Backup("B"), Backup("A")});
  CSmartOpenRecover& page = *dialog.RecoverPage();
  ASSERT_EQ(page.List()->topLevelItemCount(), 3);
  page.List()->setCurrentItem(page.List()->topLevelItem(1));
  ASSERT_TRUE(dialog.OpenSelected());
  EXPECT_EQ(page.List()->topLevelItemCount(), 2);
  EXPECT_EQ(page.List()->topLevelItem(1)->text(0), "A");
  EXPECT_EQ(dialog.result(), 0);  // still open
  ASSERT_EQ(plans.Plans().size(), 1u);
  EXPECT_EQ(plans.Plans().front()->GetTitle(), "Restored B");
  ASSERT_TRUE(dialog.OpenSelected());
  ASSERT_TRUE(dialog.OpenSelected());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetMode(), SmartOpenMode::Recover);
  EXPECT_EQ(plans.Plans().size(), 3u);
}

}  // namespace
}  // namespace quel
