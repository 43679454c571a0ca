#include "app/recover_dialog.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>

#include "app/plans/plan_document_list.h"
#include "app/plans/plan_opener.h"
#include "app/plans/recent_file_list.h"
#include "document/brenmo_doc.h"
#include "tests/app/app_test_support.h"
#include "tests/document/document_test_context.h"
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
};

TEST_F(RecoverDialogTest, NothingToRecoverClosesUnseenAsCancelled) {
  CSmartOpenRecoverDlg dialog(opener, {});
  EXPECT_EQ(dialog.Run(), CSmartOpenRecoverDlg::kCancelled);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(RecoverDialogTest, RecoveringOneOfThreeKeepsTheOthersListed) {
  CSmartOpenRecoverDlg dialog(opener, {Backup("C"), Backup("B"), Backup("A")});
  ASSERT_EQ(dialog.List()->topLevelItemCount(), 3);
  dialog.List()->setCurrentItem(dialog.List()->topLevelItem(1));
  ASSERT_TRUE(dialog.RecoverSelected());
  EXPECT_EQ(dialog.List()->topLevelItemCount(), 2);
  EXPECT_EQ(dialog.List()->topLevelItem(1)->text(0), "A");
  ASSERT_EQ(plans.Plans().size(), 1u);
  EXPECT_EQ(plans.Plans().front()->GetTitle(), "Restored B");
}

}  // namespace
}  // namespace quel
