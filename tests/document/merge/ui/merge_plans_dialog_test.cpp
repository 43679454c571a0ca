// The Merge Plans and Plan Merge Setup dialogs offscreen: Add Plans lists
// the chosen files with their states in their colours, Delete and Edit
// follow the selection, and the setup keeps its checks.
#include "document/merge/ui/merge_plans_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/files/plan_file_lock.h"
#include "document/plan_settings.h"
#include "platform/file_dialog_system.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Answers every file dialog with the files given, recording the requests.
class MergeFileChoices final : public IFileDialogSystem {
 public:
  // An empty path list is answered as a cancelled dialog, so a test has to fill paths before it
  // clicks Add Plans.
  FileDialogAnswer Run(const FileDialogRequest& request) override {
    requests.push_back(request);
    FileDialogAnswer answer;
    answer.accepted = !paths.empty();
    answer.paths = paths;
    return answer;
  }
  std::vector<std::string> paths;
  std::vector<FileDialogRequest> requests;
};

class MergePlansDialogTest : public ::testing::Test {
 protected:
  MergePlansDialogTest() { TestApp(); }
  // Writes a real plan file into the test's temporary folder. The document is destroyed on return,
  // leaving just the file for the dialog to read. The save is checked with EXPECT because a gtest
  // ASSERT cannot be used in a function that returns a value.
  fs::path SavedPlan(const std::string& name, const std::string& title) {
    std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
    plan->PlanInfo().Title = title;
    const fs::path file = folder.path() / (name + ".plan");
    EXPECT_TRUE(plan->OnSaveDocument(file));
    return file;
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const PromptRequest& request : test.Prompt().Shown()) texts.push_back(request.text);
    return texts;
  }

  DocumentTestContext test;
  TempDir folder;
  MergeFileChoices files;
};

TEST_F(MergePlansDialogTest, AddPlansListsEachFileWithItsStateInItsColour) {
  const fs::path bridge = SavedPlan("Bridge", "The bridge");
  const fs::path road = SavedPlan("road works", "Road");
  // Gone.plan is never saved, so the third path names a file that does not exist and must still
  // get a row of its own.
  files.paths = {bridge.string(), road.string(), (folder.path() / "Gone.plan").string()};
  CMergeDlg dialog(test.Context(), files, false, nullptr);
  dialog.show();
  // The lock is taken before Add Plans is clicked, since the state is read when the rows are
  // built. It has to outlive the checks on the "[in use]" row.
  PlanFileLock held;
  ASSERT_TRUE(held.Lock(road));
  QTest::mouseClick(dialog.Button(CMergeDlg::kAddPlans), Qt::LeftButton);
  ASSERT_EQ(files.requests.size(), 1u);
  EXPECT_TRUE(files.requests[0].multipleSelection);

  ASSERT_EQ(dialog.List()->count(), 3);
  const struct {
    const char* start;
    QColor colour;
  } shown[] = {{"[ok] ", Qt::black}, {"[in use] ", Qt::red}, {"[not found] ", QColor(128, 128, 128)}};
  // Rows are expected in the order the file dialog returned the paths, which lets the row number
  // index the table of expected states.
  for (int row = 0; row < 3; ++row) {
    const QListWidgetItem* item = dialog.List()->item(row);
    EXPECT_TRUE(item->text().startsWith(QString::fromUtf8(shown[row].start))) << item->text().toStdString();
    EXPECT_EQ(item->foreground().color(), shown[row].colour) << row;
  }
  // The summary task's ID comes from the file name without its extension, in upper case, so "road
  // works" gives "ROAD WORKS". The description comes from the title stored inside the plan, "The
  // bridge" and not "Bridge".
  const std::vector<CMergeScriptObject>& entries = dialog.Rules().Script().entries;
  EXPECT_EQ(entries[0].summaryTaskId, "BRIDGE");
  EXPECT_EQ(entries[0].summaryTaskDescription, "The bridge");
  EXPECT_EQ(entries[1].summaryTaskId, "ROAD WORKS");
  EXPECT_TRUE(entries[0].createSummaryTask);
  EXPECT_TRUE(entries[0].allowDemerge);

  // Once the lock goes, the next rebuild shows the plan ready.
  held.Unlock();
  // Row 2 is the missing file, so deleting it leaves the formerly locked plan at row 1. The
  // deletion is what triggers the rebuild that reads the plan's state again.
  dialog.List()->setCurrentRow(2);
  QTest::mouseClick(dialog.Button(CMergeDlg::kDelete), Qt::LeftButton);
  ASSERT_EQ(dialog.List()->count(), 2);
  EXPECT_TRUE(dialog.List()->item(1)->text().startsWith("[ok] "));
}

TEST_F(MergePlansDialogTest, DeleteNeedsASelectionAndMergeToTheCurrentPlanNeedsAPlan) {
  CMergeDlg dialog(test.Context(), files, false, nullptr);
  dialog.show();
  QTest::mouseClick(dialog.Button(CMergeDlg::kDelete), Qt::LeftButton);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"No file selected"}));
  // The third constructor argument says whether there is a current plan to merge into. With false
  // that target is disabled and a new plan is preselected; the second dialog passes true and gets
  // it enabled.
  EXPECT_FALSE(dialog.Target()->button(kMergeToCurrentPlan)->isEnabled());
  EXPECT_TRUE(dialog.Target()->button(kMergeToNewPlan)->isChecked());
  EXPECT_TRUE(dialog.CrossLinks()->isChecked());
  CMergeDlg withPlan(test.Context(), files, true, nullptr);
  EXPECT_TRUE(withPlan.Target()->button(kMergeToCurrentPlan)->isEnabled());
}

TEST_F(MergePlansDialogTest, MergeNowTakesTheOptionsAndCancelDropsTheEntries) {
  files.paths = {SavedPlan("One", "One").string()};
  // Both passes make the same edits and differ in the closing button alone, so any difference in
  // the script comes from Merge Now or Cancel.
  for (const bool merge : {true, false}) {
    CMergeDlg dialog(test.Context(), files, true, nullptr);
    dialog.show();
    QTest::mouseClick(dialog.Button(CMergeDlg::kAddPlans), Qt::LeftButton);
    dialog.Target()->button(kMergeToCurrentPlan)->click();
    // Cross links start out checked, so one click turns them off and recreateCrossLinks must come
    // back false.
    dialog.CrossLinks()->click();
    QTest::mouseClick(dialog.Button(merge ? CMergeDlg::kMergeNow : CMergeDlg::kCancel), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), merge ? QDialog::Accepted : QDialog::Rejected);
    // After Merge Now the added entry stays in the script for the caller; after Cancel the script
    // must be empty, even though the plan had already been listed.
    EXPECT_EQ(dialog.Rules().Script().entries.size(), merge ? 1u : 0u);
    if (merge) {
      EXPECT_EQ(dialog.Rules().Script().target, kMergeToCurrentPlan);
      EXPECT_FALSE(dialog.Rules().Script().recreateCrossLinks);
    }
  }
}

// The setup of one plan: a summary task needs an ID, a position edit is open
// only for "position", OK writes the values back.
TEST_F(MergePlansDialogTest, TheSetupChecksItsValuesAndWritesThemBackOnOk) {
  CMergeScriptObject entry;
  entry.path = "/Projects/Bridge.plan";
  entry.summaryTaskId = "S1";
  CPlanMergeDlg setup(test.Context(), entry, nullptr);
  setup.show();
  // The path as it is: its lower-case form would name another file.
  EXPECT_EQ(setup.findChild<QLabel*>("768")->text(), "/Projects/Bridge.plan");
  auto* id = setup.findChild<QLineEdit*>("630");
  auto* nameText = setup.findChild<QLineEdit*>("632");
  auto* placement = setup.findChild<QComboBox*>("1241");
  auto* position = setup.findChild<QLineEdit*>("637");
  ASSERT_NE(placement, nullptr);
  EXPECT_EQ(placement->itemText(1), "position");
  EXPECT_FALSE(position->isEnabled());
  // Index 1 is "position", the choice that opens the position edit. The edit is checked as
  // disabled first, so the change is known to come from this selection.
  placement->setCurrentIndex(1);
  EXPECT_TRUE(position->isEnabled());

  // Three values change at once but the ID is blank, so OK has to refuse them together. The
  // entry's nameText must still be empty afterwards: nothing is written back before the check
  // passes.
  id->clear();
  QTest::keyClicks(nameText, "p1-");
  position->setText("3");
  auto* ok = setup.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Task cannot have a blank ID."}));
  EXPECT_TRUE(setup.isVisible());
  EXPECT_EQ(entry.nameText, "");

  // The other edits are kept from the refused attempt, so filling in the ID is enough for the
  // second OK. Text typed in lower case comes back in upper case: "p1-" is stored as "P1-".
  QTest::keyClicks(id, "s1");
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(setup.result(), QDialog::Accepted);
  EXPECT_EQ(entry.summaryTaskId, "S1");
  EXPECT_EQ(entry.nameText, "P1-");
  EXPECT_EQ(entry.namePlacement, kScriptTextAtPosition);
  EXPECT_EQ(entry.namePosition, 3);
}

}  // namespace
}  // namespace quel
