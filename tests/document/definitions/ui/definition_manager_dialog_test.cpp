/*
 * Runs the manager dialog as a user would, with real clicks and keys, and checks the list, the
 * owner, the menus and the files. Since exec blocks until the dialog closes, each test queues its
 * steps on a timer that fires inside exec, and the steps end by closing the dialog. An editor
 * opened from there blocks in the same way, so its answer is queued before the click that opens
 * it. Checks after exec cover what closing did.
 */
#include "document/definitions/ui/definition_manager_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "core/file_exception.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_files.h"
#include "document/definitions/definition_menus.h"
#include "document/definitions/ui/filter_dialog.h"
#include "document/definitions/ui/sort_dialog.h"
#include "model/fields/task_fields.h"
#include "model/filters/filter.h"
#include "model/sorting/sort_spec.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Takes over what the dialog applies, so tests can read it back. The getters hand out pointers to
// its own members, which means it has to outlive the dialog. ClearFilter just counts the calls and
// leaves the filter as it is.
class Owner final : public IDefinitionOwner {
 public:
  explicit Owner(CTaskFields* fields) : filter(fields), sort(fields) {}
  const CFilter* GetCurrentFilter() override { return &filter; }
  const CSortSpec* GetCurrentSort() override { return &sort; }
  void ApplyFilter(CFilter& applied) override { filter = applied; }
  void ApplySort(CSortSpec& applied) override { sort.Copy(applied); }
  void ClearFilter() override { ++clears; }
  CFilter filter;
  CSortSpec sort;
  int clears = 0;
};

class DefinitionManagerDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is created.
    TestApp();
    fs::create_directories(folder_.path() / "user");
    fs::create_directories(folder_.path() / "shared");
    test_.Context().options.otherPath = (folder_.path() / "user").string();
    test_.Context().options.globalOthersPath = (folder_.path() / "shared").string();
    plan_ = test_.MakeNewPlan();
    // The owner works on the plan's fields, so it is made after the plan. Being declared last, it
    // is also destroyed first.
    owner_ = std::make_unique<Owner>(&plan_->GetTaskFields());
  }
  void SaveSort(const std::string& file, const std::string& name) {
    CSortSpec sort(&plan_->GetTaskFields());
    sort.SetName(name);
    // A single key is enough, as these tests tell sorts apart by name.
    sort.GetKey(sort.AddKey()).Field = CFieldName(plan_->GetTaskFields(), 0);
    CFileException error;
    ASSERT_TRUE(WriteSortFile(folder_.path() / "user" / (file + ".srt"), sort, error));
  }
  fs::path SaveFilter(const fs::path& folder, const std::string& file, const std::string& description) {
    CFilter filter(&plan_->GetTaskFields());
    filter.SetDescription(description);
    FilterCriterion& criterion = filter.GetCriterion(filter.AppendCriterion());
    criterion.FieldName = CFieldName(plan_->GetTaskFields(), 2);
    criterion.Selection = "conc";
    const fs::path path = folder / (file + ".flt");
    CFileException error;
    EXPECT_TRUE(WriteFilterFile(path, filter, error));
    return path;
  }
  static void ClickRow(QTableWidget& list, int row) {
    // Item views receive the mouse in their viewport, and visualItemRect gives coordinates in it.
    // Column 1 holds the names.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row, 1)).center());
  }

  TempDir folder_;
  DocumentTestContext test_;
  std::unique_ptr<CBrenmoDoc> plan_;
  std::unique_ptr<Owner> owner_;
};

TEST_F(DefinitionManagerDialog, ASortChosenInTheListIsAppliedAndCloseRebuildsTheSortMenu) {
  SaveSort("b", "By ID");
  SaveSort("a", "Another");
  // The first argument picks the kind of definition: 3 opens the sorts, 2 the filters.
  CDocFileManagerDlg dialog(3, *plan_, *owner_);
  // With a delay of 0 this waits for the event loop, which starts in exec below, so the dialog is
  // already open when the steps run.
  QTimer::singleShot(0, &dialog, [&] {
    QTableWidget& list = dialog.List();
    EXPECT_EQ(dialog.windowTitle(), "Sorts");
    // One heading row and the two saved sorts. They were saved in the opposite order to the one
    // listed.
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.item(0, 0)->text(), "Available Sorts");
    EXPECT_EQ(list.item(1, 1)->text(), "Another");
    EXPECT_FALSE(dialog.ClearButton().isVisible());
    // Nothing is selected yet; the click on a row enables the buttons.
    EXPECT_FALSE(dialog.DeleteButton().isEnabled());
    ClickRow(list, 2);
    EXPECT_TRUE(dialog.DeleteButton().isEnabled());
    EXPECT_TRUE(dialog.CopyButton().isEnabled());
    QTest::mouseClick(&dialog.ApplyButton(), Qt::LeftButton);
    // The sort reaches the owner at once, while the dialog is still open.
    EXPECT_EQ(owner_->sort.GetName(), "By ID");
    dialog.accept();
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  // Nothing else in this test rebuilds the menu, so both entries come from closing with accept.
  EXPECT_EQ(plan_->GetDefinitionMenus().sorts.Entries().size(), 2U);
}

TEST_F(DefinitionManagerDialog, ModifyOpensTheSortDialogOnTheRowsSortAndItsFileIsWrittenBack) {
  SaveSort("keys", "Keys");
  CDocFileManagerDlg dialog(3, *plan_, *owner_);
  bool editorSeen = false;
  QTimer::singleShot(0, &dialog, [&] {
    ClickRow(dialog.List(), 1);
    // Queued before the click, because mouseClick returns only after the editor has closed. The
    // editor is then the active modal widget.
    QTimer::singleShot(0, &dialog, [&] {
      auto* editor = dynamic_cast<CSortDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(editor, nullptr);
      editorSeen = true;
      EXPECT_EQ(editor->NameEdit().text(), "Keys");
      editor->NameEdit().setText("Keys renamed");
      editor->accept();
    });
    QTest::mouseClick(&dialog.ModifyButton(), Qt::LeftButton);
    // Reached once the editor is closed, so the list already has the new name.
    ASSERT_EQ(dialog.List().rowCount(), 2);
    EXPECT_EQ(dialog.List().item(1, 1)->text(), "Keys renamed");
    // The manager counts without the heading: row 1 of the list is its row 0.
    EXPECT_EQ(dialog.Manager().GetSelectedRow(), 0);
    dialog.reject();
  });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  // Confirms that the inner steps ran at all; had no editor opened, their checks would have been
  // skipped silently.
  EXPECT_TRUE(editorSeen);
}

TEST_F(DefinitionManagerDialog, TheFilterManagerOffersClearAndNewAndClearsTheOwnersFilter) {
  CDocFileManagerDlg dialog(2, *plan_, *owner_);
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_EQ(dialog.windowTitle(), "Filters");
    EXPECT_TRUE(dialog.ClearButton().isVisible());
    EXPECT_TRUE(dialog.NewButton().isEnabled());
    QTest::mouseClick(&dialog.ClearButton(), Qt::LeftButton);
    // The count shows that the request arrived exactly once; the owner's filter itself is not
    // changed by it.
    EXPECT_EQ(owner_->clears, 1);
    dialog.accept();
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

// The Filter dialog that the manager opens, answered by `answer` once shown.
void AnswerFilterDialog(QWidget& manager, const std::function<void(CFilterDlg&)>& answer, bool& seen) {
  // The answer is captured by value because this function returns before the timer fires. The
  // manager and the flag are captured by reference and must live until then.
  QTimer::singleShot(0, &manager, [&manager, answer, &seen] {
    auto* editor = dynamic_cast<CFilterDlg*>(QApplication::activeModalWidget());
    // If no editor has opened, the cast finds none and the flag stays false, which the caller
    // checks after exec.
    if (editor == nullptr || editor == &manager) return;
    seen = true;
    answer(*editor);
  });
}

TEST_F(DefinitionManagerDialog, NewSavesAFilterInTheUserBlockAndCloseListsItInTheMenu) {
  SaveFilter(folder_.path() / "shared", "late", "Late tasks");
  CDocFileManagerDlg dialog(2, *plan_, *owner_);
  bool editorSeen = false;
  QTimer::singleShot(0, &dialog, [&] {
    // The heading and the shared filter; the user folder is still empty.
    ASSERT_EQ(dialog.List().rowCount(), 2);
    AnswerFilterDialog(
        dialog,
        [&](CFilterDlg& editor) {
          EXPECT_EQ(editor.windowTitle(), "Filter");
          // Asks whether the box would be visible in its dialog, which does not depend on the
          // dialog itself being on screen.
          EXPECT_TRUE(editor.ShowParentTasksBox().isVisibleTo(&editor));
          editor.NameEdit().setText("Concrete");
          // The field goes in before the selection, since a row without a field refuses one.
          ASSERT_TRUE(editor.Table().Cells().CommitText(1, FilterCriteriaTable::kField,
                                                        plan_->GetTaskFields().GetField(2).LongName));
          ASSERT_TRUE(editor.Table().Cells().CommitText(1, FilterCriteriaTable::kSelection, "conc"));
          editor.accept();
        },
        editorSeen);
    QTest::mouseClick(&dialog.NewButton(), Qt::LeftButton);
    ASSERT_EQ(dialog.List().rowCount(), 3);
    // The user block comes first; the new row is selected.
    EXPECT_EQ(dialog.List().item(1, 1)->text(), "Concrete");
    EXPECT_EQ(dialog.List().item(2, 1)->text(), "Late tasks");
    EXPECT_EQ(dialog.Manager().GetSelectedRow(), 0);
    EXPECT_TRUE(dialog.Manager().GetRow(0).entry.IsUser());
    // Return acts as the OK button here, hence the accepted result below.
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_TRUE(editorSeen);
  const DefinitionMenu& menu = plan_->GetDefinitionMenus().filters;
  ASSERT_EQ(menu.Entries().size(), 2U);
  EXPECT_EQ(menu.Entries()[0].text, "Concrete");
  // The menu puts "Global: " before a shared filter, while the manager's list shows the bare name.
  EXPECT_EQ(menu.Entries()[1].text, "Global: Late tasks");
}

TEST_F(DefinitionManagerDialog, ADoubleClickModifiesTheRowsFileInPlaceAndEscapeDoesNotRebuildTheMenu) {
  const fs::path file = SaveFilter(folder_.path() / "user", "mine", "Mine");
  // Starts from a menu that holds just this filter, so later changes in it can be traced to the
  // dialogs.
  plan_->RebuildFilterMenu();
  CDocFileManagerDlg dialog(2, *plan_, *owner_);
  bool editorSeen = false;
  QTimer::singleShot(0, &dialog, [&] {
    QTableWidget& list = dialog.List();
    AnswerFilterDialog(
        dialog,
        [&](CFilterDlg& editor) {
          EXPECT_EQ(editor.NameEdit().text(), "Mine");
          EXPECT_EQ(editor.Table().Cells().GetItemText(1, FilterCriteriaTable::kSelection), "conc");
          editor.NameEdit().setText("Mine renamed");
          editor.accept();
        },
        editorSeen);
    // A view takes a double click as the second press of a click pair.
    const QPoint cell = list.visualItemRect(list.item(1, 1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell);
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.item(1, 1)->text(), "Mine renamed");
    EXPECT_EQ(dialog.Manager().GetSelectedRow(), 0);
    // The filter has a new name but still its old path: renaming does not move the file.
    EXPECT_EQ(dialog.Manager().GetRow(0).entry.GetPath(), file);
    // Written after the editor's OK, so another rebuild of the menu would be needed to list it.
    SaveFilter(folder_.path() / "user", "later", "Later");
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  EXPECT_TRUE(editorSeen);
  // The row's file was rewritten where it was: no other file was made.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path() / "user"), fs::directory_iterator()), 2);
  // Read from disk, so the new name is known to be in the file and not just in the list.
  std::unique_ptr<CFilter> read = ReadFilterFile(test_.Context(), &plan_->GetTaskFields(), file);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetDescription(), "Mine renamed");
  // The Filter dialog's OK rebuilt the menu; Escape is Cancel, which does
  // not, so the file added after is not listed.
  ASSERT_EQ(plan_->GetDefinitionMenus().filters.Entries().size(), 1U);
  EXPECT_EQ(plan_->GetDefinitionMenus().filters.Entries()[0].text, "Mine renamed");
}

}  // namespace
}  // namespace quel
