/*
 * Runs the filter dialog modally on a new plan and edits its criteria grid through key and mouse
 * events. Run queues a test's steps and then enters the dialog's event loop, and EnterCell does
 * one cell edit inside it. The tests compare cell texts while the dialog is open, and the
 * resulting filter or the saved files after it has closed. The temporary folder is the place where
 * library mode stores its files, so an empty folder shows that nothing was saved.
 */
#include "document/definitions/ui/filter_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_menus.h"
#include "model/fields/task_fields.h"
#include "platform/ui/widgets/grid_widget.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Indexes into the plan's task fields. The tests turn them into long names through LongName, since
// the grid's field column is filled by name.
constexpr int kDialogDescriptionField = 2;
constexpr int kDialogCalendarField = 5;
constexpr int kDialogStartField = 14;

class FilterDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    // Set before the plan is made and before a dialog can save, so that files land in the
    // temporary folder.
    test_.Context().options.otherPath = folder_.path().string();
    plan_ = test_.MakeNewPlan();
  }
  std::string LongName(int id) const { return plan_->GetTaskFields().GetField(id).LongName; }

  // Runs the dialog; `drive` acts on it once it is shown.
  int Run(CFilterDlg& dialog, const std::function<void()>& drive) {
    // exec() blocks until the dialog closes, so the steps must be queued beforehand; the zero
    // timer fires once the dialog's loop is running. The steps have to end in a successful
    // accept() or in reject(), or exec() does not return. Their captures by reference stay valid
    // because this call outlasts them.
    QTimer::singleShot(0, &dialog, drive);
    return dialog.exec();
  }

  // Makes the cell current, opens its editor as F2 does and types the text
  // into it, ending with Return: as a user picks from or types into a cell.
  static void EnterCell(CFilterDlg& dialog, int row, int column, const QString& text) {
    GridWidget& grid = dialog.Grid();
    grid.setFocus();
    // Moving to the cell comes before F2, since the current cell decides which editor opens. A
    // field cell is a drop-down list only while it is current.
    grid.setCurrentIndex(grid.ItemModel().index(row, column));
    QTest::keyClick(&grid, Qt::Key_F2);
    // The in-place editor: a drop-down list, else a text editor (editors
    // closed before may not be deleted yet).
    QComboBox* combo = nullptr;
    // Taking the first child found could return an editor that is closed but still waiting for
    // deletion, so visibility decides.
    for (QComboBox* open : grid.findChildren<QComboBox*>())
      if (open->isVisible()) combo = open;
    QLineEdit* line = nullptr;
    for (QLineEdit* open : grid.findChildren<QLineEdit*>())
      if (open->isVisible()) line = open;
    // An editable combo box has a line edit of its own, which the search above can also meet. For
    // a drop-down list the text always goes to that one.
    if (combo != nullptr) line = combo->lineEdit();
    // A failure here leaves this helper only; the steps of the calling test go on.
    ASSERT_NE(line, nullptr) << "no editor opened";
    // Selecting the old text makes the typed text replace it instead of being added to it.
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
    // Lets the grid finish closing the editor before the caller reads the cell or opens the next
    // one.
    QCoreApplication::processEvents();
  }
  std::string Text(CFilterDlg& dialog, int row, int column) {
    return dialog.Table().Cells().GetItemText(row, column);
  }

  TempDir folder_;
  DocumentTestContext test_;
  // Declared after the context and the folder, so it is destroyed before them.
  std::unique_ptr<CBrenmoDoc> plan_;
};

TEST_F(FilterDialogTest, ComboPicksInTheGridKeepOrResetTheOperatorAsTheFieldAllows) {
  CFilterDlg dialog(*plan_, FilterCriteriaTable::Mode::list, false);
  Run(dialog, [&] {
    EXPECT_EQ(dialog.windowTitle(), "Filter");
    EXPECT_EQ(dialog.Table().Cells().Cell(1, FilterCriteriaTable::kField)->type, GridCellType::combo);
    // Choosing a field in an empty row fills in the operator "=" as well.
    EnterCell(dialog, 1, FilterCriteriaTable::kField, QString::fromStdString(LongName(kDialogStartField)));
    EXPECT_EQ(Text(dialog, 1, FilterCriteriaTable::kOperator), "=");
    // A date field takes no position.
    EXPECT_EQ(Text(dialog, 1, FilterCriteriaTable::kPosition), "");
    EXPECT_FALSE(dialog.Table().Cells().IsCellEditable(1, FilterCriteriaTable::kPosition));
    // The list entry holds a description, padding and the sign; the cell keeps just the short form
    // " >".
    EnterCell(dialog, 1, FilterCriteriaTable::kOperator, QStringLiteral("greater than                    >"));
    EXPECT_EQ(Text(dialog, 1, FilterCriteriaTable::kOperator), " >");
    // The next field also allows "greater than", so the operator survives the change;
    // ParseOperator reads it as 1.
    EnterCell(dialog, 1, FilterCriteriaTable::kField, QString::fromStdString(LongName(kDialogStartField + 1)));
    EXPECT_EQ(FilterCriteriaTable::ParseOperator(Text(dialog, 1, FilterCriteriaTable::kOperator)), 1);
    // The calendar field does not keep "greater than", so the operator falls back to "=".
    EnterCell(dialog, 1, FilterCriteriaTable::kField, QString::fromStdString(LongName(kDialogCalendarField)));
    EXPECT_EQ(Text(dialog, 1, FilterCriteriaTable::kOperator), "=");
    // Leaving a cell turns it back into a plain cell.
    dialog.Grid().setCurrentIndex(dialog.Grid().ItemModel().index(2, FilterCriteriaTable::kPosition));
    EXPECT_EQ(dialog.Table().Cells().Cell(1, FilterCriteriaTable::kField)->type, GridCellType::plain);
    dialog.reject();
  });
}

TEST_F(FilterDialogTest, ATypedDateIsShownAndStoredInThePlansFormat) {
  int middle = 0;
  // Formatting a day, parsing it and formatting the result again gives a text that the plan's
  // format is known to reproduce. The middle of the time axis keeps the date well inside the plan.
  ASSERT_TRUE(plan_->ParseDate(plan_->FormatDate(plan_->GetTimeAxisLength() / 2, false), middle));
  const std::string shown = plan_->FormatDate(middle, false);
  // Lower case makes the typed text differ from the shown one wherever the format has letters, so
  // the check proves that the cell was rewritten.
  const std::string typed = MakeLower(shown);
  CFilterDlg dialog(*plan_, FilterCriteriaTable::Mode::list, false);
  const int result = Run(dialog, [&] {
    dialog.NameEdit().setText(QStringLiteral("From the middle"));
    EnterCell(dialog, 1, FilterCriteriaTable::kField, QString::fromStdString(LongName(kDialogStartField)));
    EnterCell(dialog, 1, FilterCriteriaTable::kSelection, QString::fromStdString(typed));
    EXPECT_EQ(Text(dialog, 1, FilterCriteriaTable::kSelection), shown);
    // A text that is no date is refused and the cell keeps the date.
    EnterCell(dialog, 1, FilterCriteriaTable::kSelection, QStringLiteral("soon"));
    EXPECT_EQ(Text(dialog, 1, FilterCriteriaTable::kSelection), shown);
    dialog.accept();
  });
  ASSERT_EQ(result, QDialog::Accepted);
  // Only the filled row becomes a criterion; the empty rows below it are not stored.
  ASSERT_EQ(dialog.GetFilter().GetCriteriaCount(), 1);
  EXPECT_EQ(dialog.GetFilter().GetCriterion(0).Selection, shown);
  EXPECT_EQ(dialog.GetFilter().GetDescription(), "From the middle");
}

TEST_F(FilterDialogTest, TheDeleteKeyRemovesTheRowAndTheCriteriaBelowMoveUp) {
  CFilterDlg dialog(*plan_, FilterCriteriaTable::Mode::list, false);
  Run(dialog, [&] {
    for (const auto& [row, selection] : std::vector<std::pair<int, const char*>>{{1, "a"}, {2, "b"}, {3, "c"}}) {
      EnterCell(dialog, row, FilterCriteriaTable::kField, QString::fromStdString(LongName(kDialogDescriptionField)));
      EnterCell(dialog, row, FilterCriteriaTable::kSelection, QString::fromLatin1(selection));
    }
    GridWidget& grid = dialog.Grid();
    grid.setCurrentIndex(grid.ItemModel().index(1, FilterCriteriaTable::kSelection));
    // The key goes to the grid with no editor open, so it acts on the whole row and not on text.
    // Rows a, b, c become b, c.
    QTest::keyClick(&grid, Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(Text(dialog, 1, FilterCriteriaTable::kSelection), "b");
    EXPECT_EQ(Text(dialog, 2, FilterCriteriaTable::kSelection), "c");
    // The criterion that has moved up to the first row shows no logic text.
    EXPECT_EQ(Text(dialog, 1, FilterCriteriaTable::kLogic), "");
    // Row 3 has lost its criterion, which its item data marks with -1. The visible numbers still
    // run to 50, so the table keeps its length after a deletion.
    EXPECT_EQ(dialog.Table().Cells().GetItemData(3, FilterCriteriaTable::kNumber), -1);
    EXPECT_EQ(Text(dialog, 50, FilterCriteriaTable::kNumber), "50");
    dialog.reject();
  });
}

TEST_F(FilterDialogTest, AGapAtOkShowsTheRowAndKeepsTheDialogOpenWithTheRowsAsTyped) {
  CFilterDlg dialog(*plan_, FilterCriteriaTable::Mode::library, false);
  // A filter put in before the dialog opens, to show later that a refused OK does not write the
  // half-edited rows into it.
  CFilter callers(&plan_->GetTaskFields());
  callers.SetDescription("Callers");
  dialog.GetFilter() = callers;
  bool stayedOpen = false;
  const int result = Run(dialog, [&] {
    dialog.NameEdit().setText(QStringLiteral("Gap"));
    // Row 2 is left out on purpose: the gap between two filled rows is what OK refuses.
    for (const int row : {1, 3}) {
      EnterCell(dialog, row, FilterCriteriaTable::kField, QString::fromStdString(LongName(kDialogDescriptionField)));
      EnterCell(dialog, row, FilterCriteriaTable::kSelection, QStringLiteral("x"));
    }
    dialog.accept();
    // Visibility has to be noted here, because the reject() below, needed to end exec(), hides the
    // dialog.
    stayedOpen = dialog.isVisible();
    EXPECT_EQ(test_.Prompt().Shown().back().text, "The filter specification is incomplete, row 2 is empty");
    EXPECT_EQ(Text(dialog, 3, FilterCriteriaTable::kSelection), "x");
    EXPECT_EQ(dialog.GetFilter(), callers);
    dialog.reject();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(fs::is_empty(folder_.path()));
}

TEST_F(FilterDialogTest, ClearAllLeavesFiftyEmptyRowsAndOkStoresAFilterThatShowsNone) {
  CFilterDlg dialog(*plan_, FilterCriteriaTable::Mode::list, false);
  // AppendCriterion returns the index of the new entry, and the reference lets the test fill it in
  // place. This happens before the dialog is shown, so the grid starts with the criterion in row
  // 1.
  FilterCriterion& criterion = dialog.GetFilter().GetCriterion(dialog.GetFilter().AppendCriterion());
  criterion.FieldName = CFieldName(plan_->GetTaskFields(), kDialogDescriptionField);
  criterion.Selection = "conc";
  const int result = Run(dialog, [&] {
    EXPECT_EQ(Text(dialog, 1, FilterCriteriaTable::kSelection), "conc");
    // Position 0 shows as "Any".
    EXPECT_EQ(Text(dialog, 1, FilterCriteriaTable::kPosition), "Any");
    QTest::mouseClick(&dialog.ClearAllButton(), Qt::LeftButton);
    // The heading row plus 50 criteria rows.
    EXPECT_EQ(dialog.Table().Cells().RowCount(), 51);
    for (int row = 1; row <= 50; ++row) {
      EXPECT_EQ(Text(dialog, row, FilterCriteriaTable::kNumber), std::to_string(row));
      EXPECT_EQ(Text(dialog, row, FilterCriteriaTable::kSelection), "");
    }
    // Without any criterion OK is still accepted; an empty table is not a gap.
    dialog.accept();
  });
  ASSERT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(dialog.GetFilter().GetCriteriaCount(), 0);
  EXPECT_EQ(dialog.GetFilter().GetDisplayText(), "None");
}

TEST_F(FilterDialogTest, LibraryModeSavesEachOkAsANewFileNamedAfterTheFilterAndListsIt) {
  std::vector<fs::path> saved;
  // Two rounds with the same name: the second must create a file of its own and not overwrite the
  // first.
  for (int time = 0; time < 2; ++time) {
    CFilterDlg dialog(*plan_, FilterCriteriaTable::Mode::library, false);
    const int result = Run(dialog, [&] {
      QTest::keyClicks(&dialog.NameEdit(), "Concrete");
      EnterCell(dialog, 1, FilterCriteriaTable::kField, QString::fromStdString(LongName(kDialogDescriptionField)));
      EnterCell(dialog, 1, FilterCriteriaTable::kSelection, QStringLiteral("conc"));
      QTest::mouseClick(&dialog.ShowParentTasksBox(), Qt::LeftButton);
      dialog.accept();
    });
    ASSERT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(dialog.GetFilter().GetShowParentTasks());
    // In library mode the filter's name holds the path of the file it was saved to.
    saved.push_back(dialog.GetFilter().GetName());
  }
  ASSERT_NE(saved[0], saved[1]);
  for (const fs::path& file : saved) {
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(file.parent_path(), folder_.path());
    // rfind with position 0 can match only at the start, so this checks the prefix. The rest of
    // the file name is left open, as it differs between the two rounds.
    EXPECT_EQ(file.filename().string().rfind("Concrete_flt", 0), 0U);
    EXPECT_EQ(file.extension(), ".flt");
  }
  // Each OK rebuilt the plan's filter menu.
  EXPECT_EQ(plan_->GetDefinitionMenus().filters.Entries().size(), 2U);
}

TEST_F(FilterDialogTest, TheMonitorFormHidesShowParentTasksAndIsTitledForMonitors) {
  // The last argument selects the monitor form.
  CFilterDlg dialog(*plan_, FilterCriteriaTable::Mode::list, true);
  Run(dialog, [&] {
    EXPECT_EQ(dialog.windowTitle(), "Monitor Task Filter Definition");
    EXPECT_FALSE(dialog.ShowParentTasksBox().isVisible());
    EXPECT_TRUE(dialog.CaseSensitiveBox().isVisible());
    QTest::mouseClick(&dialog.CaseSensitiveBox(), Qt::LeftButton);
    // The box writes to the filter at once, before OK.
    EXPECT_TRUE(dialog.GetFilter().GetCaseSensitive());
    dialog.accept();
  });
  // The monitor form saves no file.
  EXPECT_TRUE(fs::is_empty(folder_.path()));
}

}  // namespace
}  // namespace quel
