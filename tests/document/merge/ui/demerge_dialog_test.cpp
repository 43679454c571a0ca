// The De-merge and De-merge Details dialogs offscreen: the list sorted by
// its texts with the entries' check boxes, the same-file check blocking OK
// and De-merge Now, and the details written back on OK.
#include "document/merge/ui/demerge_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_dialog_system.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Accepts each request with one fixed path and keeps the request, so a test can check the title
// and default extension the dialog asked for.
class DemergeFileChoice final : public IFileDialogSystem {
 public:
  FileDialogAnswer Run(const FileDialogRequest& request) override {
    requests.push_back(request);
    FileDialogAnswer answer;
    answer.accepted = true;
    answer.paths = {"/plans/chosen.plan"};
    return answer;
  }
  std::vector<FileDialogRequest> requests;
};

// Gives both paths the same value and leaves the name and description texts at their defaults; a
// test sets those itself when it needs a merge to have added one.
CMergeObject DemergeEntry(int id, const std::string& path, bool demerge) {
  CMergeObject entry;
  entry.id = id;
  entry.title = "Plan " + std::to_string(id);
  entry.demergePath = path;
  entry.originalPath = path;
  entry.demerge = demerge;
  return entry;
}

class DemergeDialogTest : public ::testing::Test {
 protected:
  DemergeDialogTest() { TestApp(); }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const PromptRequest& request : test.Prompt().Shown()) texts.push_back(request.text);
    return texts;
  }
  DocumentTestContext test;
  DemergeFileChoice files;
};

TEST_F(DemergeDialogTest, TheListIsSortedByItsTextsAndOneFileForTwoPlansBlocksOkAndDemergeNow) {
  // Sorting is by text, not by number: "10" comes before "2" because '1' is less than '2'. Row 0
  // is therefore entries[1] and row 1 is entries[0], which the check states below confirm.
  std::vector<CMergeObject> entries{DemergeEntry(2, "/plans/a.plan", true), DemergeEntry(10, "/plans/a.plan", false)};
  CDemergeDlg dialog(test.Context(), files, entries, nullptr);
  dialog.show();
  ASSERT_EQ(dialog.List()->count(), 2);
  EXPECT_TRUE(dialog.List()->item(0)->text().startsWith(" 10   Plan 10")) << dialog.List()->item(0)->text().toStdString();
  EXPECT_EQ(dialog.List()->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(dialog.List()->item(1)->checkState(), Qt::Checked);
  // Each button must refuse and leave the dialog open, giving one prompt per click. The clash
  // counts although plan 10 is unchecked, and the message numbers the plans by position (1 and 2),
  // not by their ids.
  for (QPushButton* button : {dialog.OkButton(), dialog.DemergeNowButton()}) {
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
  }
  EXPECT_EQ(Shown(), (std::vector<std::string>(2, "Plans 1 and 2 de-merge to the same file")));

  // The dialog works on the caller's vector, so a path changed here is seen by the next check.
  // Checking row 0 must then reach entries[1], the plan with id 10.
  entries[1].demergePath = "/plans/b.plan";
  dialog.List()->item(0)->setCheckState(Qt::Checked);
  QTest::mouseClick(dialog.DemergeNowButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), kDemergeNowResult);
  EXPECT_TRUE(entries[1].demerge);
}

TEST_F(DemergeDialogTest, TheDetailsOfferToRemoveOnlyTheTextsTheMergeAddedAndOkWritesThemBack) {
  std::vector<CMergeObject> entries{DemergeEntry(1, "/plans/a.plan", true)};
  entries[0].nameText = "P1-";
  CDemergeDlg dialog(test.Context(), files, entries, nullptr);
  dialog.show();
  dialog.List()->setCurrentRow(0);
  // Queued before the click on Edit, because that click does not return until the modal details
  // dialog closes. The timer fires inside the dialog's own event loop and drives it from there;
  // queued afterwards, it would come too late.
  QTimer::singleShot(0, [] {
    auto* details = qobject_cast<CDemergeDetails*>(QApplication::activeModalWidget());
    if (details == nullptr) {
      ADD_FAILURE() << "no details dialog";
      return;
    }
    // The controls are found by object names that are numbers, so renumbering one in the dialog
    // makes these lookups return null.
    auto* names = details->findChild<QCheckBox*>("1380");
    auto* descriptions = details->findChild<QCheckBox*>("1381");
    EXPECT_EQ(names->text(), "Remove P1- from task names when de-merging");
    EXPECT_TRUE(names->isEnabled());
    EXPECT_EQ(descriptions->text(), "Task descriptions were not modified");
    EXPECT_FALSE(descriptions->isEnabled());
    names->setChecked(false);
    QTest::mouseClick(details->findChild<QPushButton*>("1377"), Qt::LeftButton);
    details->findChild<QLineEdit*>("1378")->setText("New title");
    QTest::mouseClick(details->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  QTest::mouseClick(dialog.EditButton(), Qt::LeftButton);
  ASSERT_EQ(files.requests.size(), 1u);
  EXPECT_EQ(files.requests[0].defaultExtension, "plan");
  EXPECT_EQ(files.requests[0].title, "Demerge To...");
  EXPECT_EQ(entries[0].demergePath, "/plans/chosen.plan");
  EXPECT_EQ(entries[0].title, "New title");
  EXPECT_FALSE(entries[0].restoreNames);
  // The row's text must be rebuilt from the edited entry without losing the selection.
  EXPECT_TRUE(dialog.List()->item(0)->text().startsWith(" 1   New title"));
  EXPECT_EQ(dialog.List()->currentRow(), 0);
}

}  // namespace
}  // namespace quel
