// The Plan Information dialog offscreen over a real plan: the page each
// command opens, a refused OK coming back on the Dates page, OK storing
// every page, Escape, the Cash Flow page's figures and the General page's
// password with its verification answered in the real text dialog.
#include <QCheckBox>
#include <QClipboard>
#include <QTableWidget>
#include <QComboBox>
#include <QLabel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/editing/undo/undo_list.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_services/npv_page.h"
#include "document/plan_services/plan_service_commands.h"
#include "document/plan_services/plan_user_fields_grid.h"
#include "document/plan_services/ui/cash_flow_page.h"
#include "document/plan_services/ui/dcf_cash_flow_dialog.h"
#include "document/plan_services/ui/plan_information_dialog.h"
#include "document/plan_services/ui/plan_information_pages.h"
#include "document/plan_services/ui/plan_user_fields_page.h"
#include "document/plan_settings.h"
#include "document/plan_settings_profile.h"
#include "document/string_ids.h"
#include "platform/commands/command_target.h"
#include "platform/ui/widgets/date_box.h"
#include "platform/grid/grid_cell_model.h"
#include "platform/ui/widgets/grid_inplace_editors.h"
#include "platform/ui/widgets/grid_widget.h"
#include "platform/files/atomic_file.h"
#include "platform/ui/widgets/tab_window.h"
#include "platform/help_topics.h"
#include "tests/document/files/plan_components_fixture.h"
#include "tests/document/plan_services/ui/widget_answered_prompt.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/recording_shell.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Runs the plan information commands and their dialog offscreen over a real plan, with a scripted
// prompt in place of the user. Some tests go through RunWithDialog, which registers the commands,
// queues an action on a timer and lets the modal dialog's own event loop fire it. Others build the
// dialog or a single page directly and work its widgets without a modal loop. Results are read
// back from the document, the profile, the prompt's recorded messages and requests, or the
// widgets. Because the prompt is shared, answers must be scripted before the step that asks for
// them.
class PlanInformationDialogTest : public PlanComponentsTest {
 protected:
  // Members are initialized before the constructor body runs, so the prompt declared further down
  // already exists here.
  PlanInformationDialogTest() { context.Context().SetPrompt(prompt); }

  // Runs the command; each time the dialog shows, the next action works it.
  void RunWithDialog(int command, std::vector<std::function<void(CSummaryDlg&)>> actions) {
    CommandTarget target;
    RegisterPlanServiceCommands(target, *document, MakePlanInformationDialog(*document, {}));
    // The timer takes copies of the callback. The shared pointer makes them work on one list, so
    // an action removed by one call is gone for the next.
    auto remaining = std::make_shared<std::vector<std::function<void(CSummaryDlg&)>>>(std::move(actions));
    std::function<void()> answer;
    answer = [remaining, &answer] {
      auto* dialog = dynamic_cast<CSummaryDlg*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        // The active modal window may be missing or of another type. The callback then tries again
        // 10 ms later and uses up no action.
        QTimer::singleShot(10, answer);
        return;
      }
      // Called with no actions, the dialog is rejected so that the command can return. Otherwise
      // the first action is copied, because the erase that follows destroys the stored one.
      auto action = remaining->empty() ? [](CSummaryDlg& shown) { shown.reject(); } : remaining->front();
      if (!remaining->empty()) remaining->erase(remaining->begin());
      // The next attempt is queued before this action runs, so it is already pending if the action
      // closes the dialog and the command shows it again. With two actions the first call queues
      // one more attempt and the second queues none.
      if (!remaining->empty()) QTimer::singleShot(0, answer);
      action(*dialog);
    };
    // Has to be set before RunCommand, which does not return while the modal dialog is up. The
    // timer fires inside the dialog's event loop, and the captured reference to answer stays valid
    // because this frame is still waiting.
    QTimer::singleShot(0, answer);
    target.RunCommand(command);
  }
  static void Activate(QWidget& window) {
    window.show();
    window.activateWindow();
    // Focus changes need an active window. A failed ASSERT leaves just this helper, and the
    // calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  QApplication& app = TestApp();
  std::shared_ptr<WidgetAnsweredPrompt> prompt = std::make_shared<WidgetAnsweredPrompt>();
};

TEST_F(PlanInformationDialogTest, EachCommandOpensItsPageAndCancelChangesNothing) {
  const struct {
    int command;
    // Tab numbers are positions in the tab window. Statistics is the last entry at 4, and position
    // 1, the Dates page, has no command in this table.
    int tab;
  } cases[] = {{kPlanInformationCommand, 0}, {kPlanStatisticsCommand, 4}, {kPlanUserFieldsCommand, 2},
               {kPlanCashFlowCommand, 3}};
  document->SetModifiedFlag(false);
  for (const auto& c : cases) {
    // Starts at a value no tab has, so a dialog that never appeared fails the comparison.
    int shownTab = -1;
    QString title;
    RunWithDialog(c.command, {[&](CSummaryDlg& dialog) {
                    shownTab = dialog.Tabs()->currentIndex();
                    title = dialog.Tabs()->tabText(shownTab);
                    // Makes a real edit before Cancel, so the empty title checked after the loop
                    // shows that the edit was dropped.
                    dialog.GeneralPage()->TitleEdit()->setText(QStringLiteral("changed"));
                    dialog.CancelButton()->click();
                  }});
    EXPECT_EQ(shownTab, c.tab) << c.command;
  }
  EXPECT_EQ(document->PlanInfo().Title, "");
  EXPECT_FALSE(document->IsModified());
}

TEST_F(PlanInformationDialogTest, ARefusedOkComesBackOnTheDatesPageWithTheDataDateSelected) {
  const int start = document->PlanInfo().StartDate;
  const int dataDate = document->PlanInfo().TimeNow;
  // Two whole days before the plan start, written in the plan's own date format so that the date
  // box can read it. A data date before the start is what OK refuses.
  const std::string before = document->FormatDate(start - 2 * document->SubUnitsPerDay(), false);
  int tabAgain = -1;
  QString selected;
  QString typedTitle;
  RunWithDialog(kPlanInformationCommand,
                {[&](CSummaryDlg& dialog) {
                   dialog.GeneralPage()->TitleEdit()->setText(QStringLiteral("Bridge"));
                   dialog.DatesPage()->DataDateBox()->Edit().setText(QString::fromStdString(before));
                   dialog.OkButton()->click();
                 },
                 [&](CSummaryDlg& dialog) {
                   tabAgain = dialog.Tabs()->currentIndex();
                   selected = dialog.DatesPage()->DataDateBox()->Edit().selectedText();
                   typedTitle = dialog.GeneralPage()->TitleEdit()->text();
                   dialog.CancelButton()->click();
                 }});
  ASSERT_FALSE(prompt->messages.empty());
  EXPECT_EQ(prompt->messages.front(), "Plan Data Date is before the Plan Start");
  EXPECT_EQ(tabAgain, 1);
  // The selected text equals the full typed date, so the whole field is selected and typing would
  // replace it.
  EXPECT_EQ(selected.toStdString(), before);
  EXPECT_EQ(typedTitle, "Bridge") << "the dialog comes back as the user left it";
  EXPECT_EQ(document->PlanInfo().TimeNow, dataDate);
  EXPECT_EQ(document->PlanInfo().Title, "") << "nothing of any page is stored";
}

TEST_F(PlanInformationDialogTest, OkStoresEveryPageAndClearsTheUndoList) {
  AddTask("A", 2);
  document->RunTimeAnalysis(0, 0);
  RunWithDialog(kPlanInformationCommand, {[&](CSummaryDlg& dialog) {
                  dialog.GeneralPage()->TitleEdit()->setText(QStringLiteral("Bridge"));
                  CPlanUserFieldsDlg& fields = *dialog.UserFieldsPage();
                  // Decimal3.
                  EXPECT_TRUE(fields.Model().Cells().CommitText(48, kPlanUserFieldValueColumn, "2.5"));
                  CPlanNPV& cash = *dialog.CashFlowPage();
                  cash.RateEdit()->setText(QStringLiteral("7.5"));
                  cash.UseAsDefaultBox()->setChecked(true);
                  dialog.OkButton()->click();
                }});
  EXPECT_EQ(document->PlanInfo().Title, "Bridge");
  // The index counts from zero, so the third decimal field is number 2.
  EXPECT_DOUBLE_EQ(document->GetPlanUserNumber(2), 2.5);
  // The page takes a percentage and the settings keep a fraction: 7.5 becomes 0.075.
  EXPECT_DOUBLE_EQ(document->Settings().npv.DiscountRate, 0.075);
  // The profile holds whole numbers, so the rate is kept there in tenths of a percent: 7.5 becomes
  // 75. The value is looked for here because the default box was checked before OK.
  EXPECT_EQ(context.GetProfile().GetProfileInt(kNpvSection, "DiscountRate", 0), 75);
  EXPECT_TRUE(document->IsModified());
  // The task added at the start and the stored pages leave nothing to undo once OK is done.
  EXPECT_EQ(document->GetUndoHistory().GetUndoCount(), 0);
}

TEST_F(PlanInformationDialogTest, EscapeInTheGeneralAndCashFlowPagesCancelsTheDialog) {
  for (const int tab : {0, 3}) {
    // Built directly and shown without a modal loop, so the result and visibility can be read
    // straight after the key press.
    CSummaryDlg dialog(*document, LoadPlanInformation(*document), static_cast<PlanInformationTab>(tab));
    Activate(dialog);
    // The casts give both branches of the conditional the same pointer type.
    QWidget* field = tab == 0 ? static_cast<QWidget*>(dialog.GeneralPage()->TitleEdit())
                              : static_cast<QWidget*>(dialog.CashFlowPage()->RateEdit());
    field->setFocus();
    // The key goes to the edit field and not to the dialog, so the test fails if the field or its
    // page swallows Escape.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << tab;
    EXPECT_FALSE(dialog.isVisible()) << tab;
  }
}

TEST_F(PlanInformationDialogTest, HelpOpensThePlanInformationTopicAndKeepsTheDialog) {
  // Stands in for the real shell and records which files it was asked to open.
  auto shell = std::make_shared<RecordingShell>();
  context.Context().SetShell(shell);
  CSummaryDlg dialog(*document, LoadPlanInformation(*document), PlanInformationTab::General);
  dialog.show();
  QTest::mouseClick(dialog.HelpButton(), Qt::LeftButton);
  ASSERT_EQ(shell->OpenedFiles().size(), 1u);
  EXPECT_EQ(shell->OpenedFiles()[0].filename(), GuidePageOfTopic("dlgf_SumInfo.html"));
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(PlanInformationDialogTest, TheCashFlowPageShowsTheFiguresAndChangesNothing) {
  document->SetModifiedFlag(false);
  const NpvPageSettings settings = LoadNpvPageSettings(*document);
  // The expected figures come from the same settings the page is given, so the test checks what
  // the page displays and not the arithmetic.
  const NpvPageResult expected = ComputeNpvPage(*document, settings);
  CPlanNPV page(*document, settings, false, nullptr);
  ASSERT_NE(expected.irrCode, 0) << "a plan without costs has no rate of return";
  EXPECT_EQ(page.IrrStatus()->text().toStdString(), IrrStatusText(expected.irrCode));
  EXPECT_EQ(page.IrrStatus()->text().left(7), "ERROR: ");
  // With a status other than zero the rate of return has no value, so its field stays blank while
  // the status text gives the reason.
  EXPECT_TRUE(page.IrrEdit()->text().isEmpty());
  EXPECT_EQ(page.NpvEdit()->text().toStdString(), document->FormatCost(0.0));
  EXPECT_TRUE(page.DisplayCashFlowButton()->isEnabled());
  EXPECT_FALSE(page.UseAsDefaultBox()->isChecked());
  EXPECT_EQ(page.DirectionCombo()->count(), 2);
  // The period kind travels as the item's data, so the check does not depend on the order of the
  // items in the list.
  EXPECT_EQ(page.PeriodCombo()->currentData().toInt(), settings.periodKind);

  // The spin keeps the rate within 0 to 100.
  page.RateEdit()->setText(QStringLiteral("99.5"));
  QTest::keyClick(page.RateEdit(), Qt::Key_Up);
  QTest::keyClick(page.RateEdit(), Qt::Key_Up);
  // The start value is half a percent below the limit. Two presses upward end exactly on 100 and
  // do not pass it.
  EXPECT_EQ(page.RateEdit()->text(), "100");
  page.RateEdit()->clear();
  EXPECT_FALSE(page.RecalculateButton()->isEnabled());
  page.DiscountFromBox()->Edit().setText(QStringLiteral("not a date"));
  // A rate has to be typed back first. The empty field had disabled Recalculate, and a click on a
  // disabled button does nothing.
  page.RateEdit()->setText(QStringLiteral("5"));
  QTest::mouseClick(page.RecalculateButton(), Qt::LeftButton);
  EXPECT_EQ(page.DateStatus()->text(), "The discount start date is invalid");
  EXPECT_FALSE(document->IsModified());
}

TEST_F(PlanInformationDialogTest, DisplayCashFlowOpensTheTableOfThePagesEntries) {
  NpvPageSettings settings = LoadNpvPageSettings(*document);
  CPlanNPV page(*document, settings, false, nullptr);
  // The rate is typed but Recalculate is not pressed. The table still has to open with 8 percent.
  page.RateEdit()->setText(QStringLiteral("8"));
  std::string title;
  std::string rate;
  int rows = -1;
  // The click further down opens a modal table and returns when that closes, so the reading is
  // queued beforehand and runs inside the table's event loop. Without the accept at its end the
  // click would never return.
  QTimer::singleShot(0, [&] {
    auto* shown = dynamic_cast<CDCFCashFlow*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    title = shown->windowTitle().toStdString();
    rate = shown->RateLabel()->text().toStdString();
    rows = shown->Grid()->rowCount();
    shown->accept();
  });
  QTest::mouseClick(page.DisplayCashFlowButton(), Qt::LeftButton);
  EXPECT_EQ(title, "Project Cash Flow");
  EXPECT_EQ(rate, "Discount Rate = 8.00%");
  // The local settings still hold the loaded rate. They are brought to the typed 8 percent so that
  // the expected entries are computed from the same input as the page's.
  settings.ratePercent = 8.0;
  // One row more than there are entries, because row 0 holds the headings.
  EXPECT_EQ(rows, static_cast<int>(ComputeNpvPage(*document, settings).cashFlow.size()) + 1);
}

TEST_F(PlanInformationDialogTest, TheCashFlowTableSavesAndCopiesItsNumbers) {
  TempDir folder;
  const std::string file = (folder.path() / "CashFlow.csv").string();
  // Two entries with their discounted values and a rate given as the fraction 0.08, which is shown
  // as 8.00%. The last argument supplies the file name, so no file dialog appears.
  CDCFCashFlow table(*document, 1, document->PlanInfo().StartDate, 0.08, {-1234.0, 100.0}, {-1234.0, 98.0}, nullptr,
                     [&] { return file; });
  // The heading row plus the two entries.
  ASSERT_EQ(table.Grid()->rowCount(), 3);
  EXPECT_EQ(table.Grid()->item(0, 2)->text(), "cash");
  EXPECT_TRUE(table.Grid()->item(1, 2)->textAlignment() & Qt::AlignRight);
  EXPECT_EQ(table.SaveButton()->text(), "&Save...");
  QTest::mouseClick(table.SaveButton(), Qt::LeftButton);
  std::string bytes;
  std::string error;
  ASSERT_TRUE(ReadWholeFile(file, bytes, error)) << error;
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix. The rate shares the first line with the headings, divided from them by a tab.
  EXPECT_EQ(bytes.rfind("Discount Rate = 8.00%\t\"Period\"", 0), 0u);
  EXPECT_NE(bytes.find("\r\n1,\""), std::string::npos);
  // Emptied first, so that text left by an earlier copy cannot satisfy the checks.
  QApplication::clipboard()->clear();
  QTest::mouseClick(table.CopyButton(), Qt::LeftButton);
  const QStringList lines = QApplication::clipboard()->text().split("\r\n");
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines[0], "Discount Rate = 8.00%");
  EXPECT_TRUE(lines[2].startsWith("1\t")) << lines[2].toStdString();
  EXPECT_TRUE(lines[2].contains("\t-1234")) << lines[2].toStdString();
}

TEST_F(PlanInformationDialogTest, DeleteOverASelectedRowsClearsEachByItsKind) {
  // One value of each kind is stored before the page loads its fields: 7 appears in row 31, the
  // flag in row 61 and the text in row 1. Each differs from its cleared form, so the effect of
  // Delete is visible.
  document->SetPlanUserInt(7, 0);
  document->SetPlanUserFlag(1, 0);
  document->SetPlanUserText("note", 0);
  CPlanUserFieldsDlg page(*document, LoadPlanInformation(*document).userFields, nullptr);
  Activate(page);
  GridWidget& grid = *page.Grid();
  const auto cell = [&](int row, int column) { return grid.ItemModel().index(row, column); };
  const auto text = [&](int row) { return grid.ItemModel().Cells().GetItemText(row, kPlanUserFieldValueColumn); };
  grid.setCurrentIndex(cell(1, 1));
  for (const int row : {31, 61}) grid.selectionModel()->select(cell(row, 1), QItemSelectionModel::Select);
  // Moves the current cell through the selection model with the Select flag. The view's own
  // setCurrentIndex could drop the rows selected so far.
  grid.selectionModel()->setCurrentIndex(cell(31, 1), QItemSelectionModel::Select);
  QTest::keyClick(&grid, Qt::Key_Delete);
  EXPECT_EQ(text(1), "");
  // Clearing depends on the kind of field: a text becomes empty, a number becomes 0 and a flag
  // becomes No.
  EXPECT_EQ(text(31), "0");
  EXPECT_EQ(text(61), "No");

  // Row 31 gets a value again, since a second Delete on a 0 would leave no trace.
  ASSERT_TRUE(grid.ItemModel().Cells().CommitText(31, kPlanUserFieldValueColumn, "5"));
  for (const int row : {1, 61}) grid.selectionModel()->select(cell(row, 0), QItemSelectionModel::Select);
  // This adds name cells to the selection and makes one of them current. Nothing in the test
  // removes the value cells selected earlier, so Delete has to hold back although they may still
  // be selected.
  grid.selectionModel()->setCurrentIndex(cell(31, 0), QItemSelectionModel::Select);
  QTest::keyClick(&grid, Qt::Key_Delete);
  EXPECT_EQ(text(31), "5") << "Delete in the name column does nothing";
}

TEST_F(PlanInformationDialogTest, DeleteKeepsTheSelectionItClearedSoASecondPressClearsTheSameRows) {
  CPlanUserFieldsDlg page(*document, LoadPlanInformation(*document).userFields, nullptr);
  Activate(page);
  GridWidget& grid = *page.Grid();
  GridCellModel& cells = grid.ItemModel().Cells();
  const auto cell = [&](int row, int column) { return grid.ItemModel().index(row, column); };
  grid.setCurrentIndex(cell(1, 1));
  grid.selectionModel()->select(cell(2, 1), QItemSelectionModel::Select);
  grid.selectionModel()->setCurrentIndex(cell(3, 1), QItemSelectionModel::Select);
  QTest::keyClick(&grid, Qt::Key_Delete);
  // A set keeps one entry per row, even if a row has several selected cells.
  std::set<int> selected;
  for (const QModelIndex& index : grid.selectionModel()->selectedIndexes()) selected.insert(index.row());
  EXPECT_EQ(selected, (std::set<int>{1, 2, 3}));

  // Refills the rows through the model and leaves the selection alone. The second Delete therefore
  // works on whatever selection the first one left.
  for (const int row : {1, 2, 3}) ASSERT_TRUE(cells.CommitText(row, kPlanUserFieldValueColumn, "again"));
  QTest::keyClick(&grid, Qt::Key_Delete);
  for (const int row : {1, 2, 3}) EXPECT_EQ(cells.GetItemText(row, kPlanUserFieldValueColumn), "") << row;
}

TEST_F(PlanInformationDialogTest, ARefusedDateReopensTheEditorWithTheTextAsTyped) {
  CPlanUserFieldsDlg page(*document, LoadPlanInformation(*document).userFields, nullptr);
  Activate(page);
  GridWidget& grid = *page.Grid();
  GridCellModel& cells = grid.ItemModel().Cells();
  int dateRow = -1;
  // Finds the first date field by its cell type and not by a fixed row number. Row 0 is skipped,
  // and the loop ends as soon as a row is found.
  for (int row = 1; row < cells.RowCount() && dateRow < 0; ++row) {
    if (cells.Cell(row, kPlanUserFieldValueColumn)->type == GridCellType::dateTime) dateRow = row;
  }
  ASSERT_GT(dateRow, 0);
  grid.setFocus();
  grid.setCurrentIndex(grid.ItemModel().index(dateRow, kPlanUserFieldValueColumn));
  QTest::keyClick(&grid, Qt::Key_F2);
  // The editors have no meta-object of their own: findChild cannot tell
  // them from other widgets.
  const auto openDateEditors = [&] {
    std::vector<CInPlaceDateTime*> open;
    for (QWidget* child : grid.findChildren<QWidget*>()) {
      // An editor that has ended may still be a child of the grid until it is deleted, so ended
      // ones are left out of the count.
      if (auto* date = dynamic_cast<CInPlaceDateTime*>(child); date != nullptr && !date->HasEnded()) open.push_back(date);
    }
    return open;
  };
  ASSERT_EQ(openDateEditors().size(), 1u);
  CInPlaceDateTime* typedInto = openDateEditors().front();
  // The first editor may be deleted once Return ends it. The guarded pointer then becomes null
  // instead of dangling, and the comparison below still works.
  const QPointer<CInPlaceDateTime> editor = typedInto;
  typedInto->Edit().selectAll();
  // No order of day, month and year makes this a date, because there is no month 31.
  QTest::keyClicks(&typedInto->Edit(), "31/31/31");
  QTest::keyClick(&typedInto->Edit(), Qt::Key_Return);
  const auto openEditor = [&]() -> CInPlaceDateTime* {
    for (CInPlaceDateTime* open : openDateEditors()) {
      if (open != editor.data()) return open;
    }
    return nullptr;
  };
  // Keeps processing events until the second editor appears, as it need not be open yet when the
  // key press returns.
  QTRY_VERIFY(openEditor() != nullptr);
  CInPlaceDateTime* reopened = openEditor();
  EXPECT_EQ(reopened->Text(), "31/31/31");
  EXPECT_EQ(cells.GetItemText(dateRow, kPlanUserFieldValueColumn), "") << "the refused text is not stored";
  ASSERT_FALSE(prompt->messages.empty());
}

// ---- The General page's password ----

class GeneralPagePasswordTest : public PlanInformationDialogTest {
 protected:
  void SetPlanPassword(const std::string& password, bool readOnly) {
    // Written into the file companion, so it must come before the dialog is built from
    // LoadPlanInformation.
    document->GetFileCompanion().values.password = password;
    document->GetFileCompanion().values.readOnlyPermission = readOnly ? 1 : 0;
  }
  // Types into the password edit as a user does, then moves the focus on.
  void RetypePassword(CSummaryDlg& dialog, const QString& text, QWidget& next) {
    QLineEdit& edit = *dialog.GeneralPage()->PasswordEdit();
    edit.setFocus();
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    if (!text.isEmpty()) QTest::keyClicks(&edit, text);
    // Moving the focus away is what sets off the check of the new password. Any answer the prompt
    // needs must therefore be scripted before this helper is called.
    next.setFocus();
  }
};

TEST_F(GeneralPagePasswordTest, ClearingThePasswordDisablesAndUnchecksReadOnly) {
  SetPlanPassword("secret", true);
  CSummaryDlg dialog(*document, LoadPlanInformation(*document), PlanInformationTab::General);
  Activate(dialog);
  QCheckBox& readOnly = *dialog.GeneralPage()->ReadOnlyBox();
  EXPECT_TRUE(readOnly.isEnabled());
  EXPECT_TRUE(readOnly.isChecked());
  // Queued first, because the verification is asked and answered while RetypePassword is still
  // running.
  prompt->ScriptText(TypeAndPress("", &TextPromptDialog::OkButton));
  RetypePassword(dialog, {}, *dialog.GeneralPage()->TitleEdit());
  ASSERT_EQ(prompt->requests.size(), 1u);
  EXPECT_TRUE(prompt->requests[0].masked);
  EXPECT_FALSE(readOnly.isEnabled());
  EXPECT_FALSE(readOnly.isChecked());
  // The freshly loaded edit carries the plan's stored password, which the dialog has not changed
  // yet. What it holds after Exchange therefore comes from the page.
  PlanInformationEdit edit = LoadPlanInformation(*document);
  dialog.GeneralPage()->Exchange(edit);
  EXPECT_EQ(edit.password, "");
}

TEST_F(GeneralPagePasswordTest, ACancelledVerificationKeepsTheOldPassword) {
  SetPlanPassword("secret", false);
  CSummaryDlg dialog(*document, LoadPlanInformation(*document), PlanInformationTab::General);
  Activate(dialog);
  prompt->ScriptText([](TextPromptDialog& verify) { verify.CancelButton()->click(); });
  RetypePassword(dialog, QStringLiteral("other"), *dialog.GeneralPage()->TitleEdit());
  // Exactly one message is expected, and both the field and the page's own record return to the
  // old password.
  EXPECT_EQ(prompt->messages, std::vector<std::string>{LoadResString(kStrPasswordNotChanged)});
  EXPECT_EQ(dialog.GeneralPage()->PasswordEdit()->text(), "secret");
  EXPECT_EQ(dialog.GeneralPage()->Password().GetPagePassword(), "secret");

  // Leaving for Cancel asks nothing.
  RetypePassword(dialog, QStringLiteral("third"), *dialog.CancelButton());
  // The count is still the one request from the cancelled verification above. Moving the focus to
  // Cancel added none.
  EXPECT_EQ(prompt->requests.size(), 1u);
}

TEST_F(GeneralPagePasswordTest, OnAPlanOpenedReadOnlyOnlyThePlansPasswordEnablesSave) {
  SetPlanPassword("secret", true);
  // Set before the dialog is built, so that the page starts in its locked state with the read-only
  // box disabled.
  document->SetSavePermitted(false);
  CSummaryDlg dialog(*document, LoadPlanInformation(*document), PlanInformationTab::General);
  Activate(dialog);
  EXPECT_FALSE(dialog.GeneralPage()->ReadOnlyBox()->isEnabled());
  // A wrong password here is neither verified nor reported: the field returns to the stored text
  // and saving stays off.
  RetypePassword(dialog, QStringLiteral("guess"), *dialog.GeneralPage()->TitleEdit());
  EXPECT_EQ(dialog.GeneralPage()->PasswordEdit()->text(), "secret") << "silently put back";
  EXPECT_TRUE(prompt->messages.empty());
  EXPECT_FALSE(document->IsSavePermitted());
  // Typing the plan's own password unlocks the document at once, without OK, and enables the
  // read-only box. No second entry is requested, as the empty request list shows.
  RetypePassword(dialog, QStringLiteral("secret"), *dialog.GeneralPage()->TitleEdit());
  EXPECT_EQ(prompt->messages, std::vector<std::string>{LoadResString(kStrPasswordVerified)});
  EXPECT_TRUE(document->IsSavePermitted());
  EXPECT_TRUE(dialog.GeneralPage()->ReadOnlyBox()->isEnabled());
  EXPECT_TRUE(prompt->requests.empty());
}

TEST_F(GeneralPagePasswordTest, TypingStopsAt35UnitsButALongerStoredPasswordShowsInFull) {
  // Five characters over the typing limit of 35, as a password stored by other means may be.
  SetPlanPassword(std::string(40, 'p'), false);
  CSummaryDlg dialog(*document, LoadPlanInformation(*document), PlanInformationTab::General);
  Activate(dialog);
  QLineEdit& edit = *dialog.GeneralPage()->PasswordEdit();
  EXPECT_EQ(edit.text().size(), 40);
  EXPECT_EQ(edit.echoMode(), QLineEdit::Password);
  edit.setFocus();
  edit.end(false);
  QTest::keyClicks(&edit, QStringLiteral("q"));
  EXPECT_EQ(edit.text().size(), 40) << "no longer by typing";

  // The 40 stored characters are deleted first, then 40 are typed and the last five are refused.
  // The edit itself is passed as the next widget, so the focus never leaves it and no verification
  // starts.
  RetypePassword(dialog, QString(40, QLatin1Char('x')), edit);
  EXPECT_EQ(edit.text(), QString(35, QLatin1Char('x')));
}

}  // namespace
}  // namespace quel
