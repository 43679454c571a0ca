// The register commands' Qt dialogs offscreen: the options dialog with its
// factor, spread boxes and profile defaults; the breakdown structure tree
// driven by its buttons; the user fields grids; the risk id edit; the
// report window; and the window that opens again after a command.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include <fstream>
#include <functional>
#include <memory>

#include "core/app/clipboard_port.h"
#include "model/plan_texts.h"
#include "platform/grid/grid_cell_model.h"
#include "platform/profile/profile.h"
#include "platform/ui/reports/report_window.h"
#include "platform/ui/widgets/grid_widget.h"
#include "register/commands/risk_id_dialog.h"
#include "register/commands/ui/exposure_dialog.h"
#include "register/commands/ui/register_command_host_qt.h"
#include "register/commands/ui/register_definition_dialogs.h"
#include "register/commands/ui/register_options_dialog.h"
#include "register/fields/user_fields_dialog.h"
#include "register/exposure/build_exposure.h"
#include "register/rbs/risk_register_rbs.h"
#include "register/register_format.h"
#include "register/ui/risk_register_window.h"
#include "register/window/risk_register_dlg.h"
#include "platform/ui/commands/command_binder.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/register/register_test_plan.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

class RegisterCommandDialogTest : public ::testing::Test {
 protected:
  // The profile entry is written before the register is created and started, so that no
  // load-options dialog comes up. The prompt is set first too, so that a question raised during
  // the start reaches the script and not the screen.
  RegisterCommandDialogTest() {
    TestApp();
    plan_.Context().SetPrompt(prompt_);
    plan_.Context().GetProfile()->WriteProfileInt("RiskRegister", "ShowLoadOptionsDlg", 0);
    dlg_ = std::make_unique<CRiskRegisterDlg>(&plan_.Doc(), false);
    dlg_->OnInitDialog();
  }
  Profile& DialogProfile() { return *plan_.Context().GetProfile(); }
  // Types into the edit as a user does: select all, the text, then Tab.
  static void TypeIntoEdit(QLineEdit& edit, const QString& text) {
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, text);
  }

  // Clicks the box on its indicator, where a user ticks it.
  static void TickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

  // plan_ comes before dlg_ because the register works on the plan's document and must be
  // destroyed before it.
  RegisterTestPlan plan_;
  std::shared_ptr<ScriptedChoicePrompt> prompt_ = std::make_shared<ScriptedChoicePrompt>();
  std::unique_ptr<CRiskRegisterDlg> dlg_;
};

// The dialog and the profile keep the factor in different precision. Options() holds the typed
// 1.255, while the profile takes whole percent, 125, which reads back as 1.25.
TEST_F(RegisterCommandDialogTest, TheFactorIsStoredInWholePercentAndReadBackAsAFactor) {
  CRR2OptionsDlg dialog(plan_.Doc(), dlg_->m_Options);
  dialog.show();
  EXPECT_EQ(dialog.FactorEdit()->text(), "2");
  TypeIntoEdit(*dialog.FactorEdit(), "1.255");
  // This box is what sends the options to the profile on OK. Without it only Options() would
  // change.
  TickBox(dialog.DefaultBox());
  dialog.accept();
  EXPECT_DOUBLE_EQ(dialog.Options().MaxVHValue, 1.255);
  EXPECT_EQ(DialogProfile().GetProfileInt("RR2", "MaxVHBoundary", 0), 125);
  EXPECT_DOUBLE_EQ(ReadRegisterOptionsProfile(&DialogProfile()).MaxVHValue, 1.25);
}

// The two spread values are set to differ, so the test would notice if disabling the boxes cleared
// both, ticked both or swapped them.
TEST_F(RegisterCommandDialogTest, UntickingAutomaticValuesDisablesTheSpreadBoxesWhichKeepTheirValues) {
  RR2Options options = dlg_->m_Options;
  options.SpreadCosts = true;
  options.SpreadDurations = false;
  CRR2OptionsDlg dialog(plan_.Doc(), options);
  dialog.show();
  ASSERT_TRUE(dialog.SpreadCostsBox()->isEnabled());
  // The box starts ticked, so this click unticks it. The spread boxes must follow at once, before
  // OK.
  TickBox(dialog.AutoPopulateBox());
  EXPECT_FALSE(dialog.SpreadCostsBox()->isEnabled());
  EXPECT_FALSE(dialog.SpreadDurationsBox()->isEnabled());
  dialog.accept();
  EXPECT_FALSE(dialog.Options().AutoPopulateTaskImpacts);
  EXPECT_TRUE(dialog.Options().SpreadCosts);
  EXPECT_FALSE(dialog.Options().SpreadDurations);
  // Not ticked: the profile keeps its defaults.
  EXPECT_EQ(DialogProfile().GetProfileInt("RR2", "AutoPopulateTaskImpacts", -1), -1);
}

// Edits the factor and ticks the box for the defaults before cancelling, so both ways out of the
// dialog, the options and the profile, are tested with something to lose.
TEST_F(RegisterCommandDialogTest, CancelLeavesTheOptionsAndTheProfile) {
  const RR2Options before = dlg_->m_Options;
  QWidget window;
  RegisterCommandHostQt host(window, *dlg_, RegisterAppServices{});
  RR2Options copy = before;
  // RunOptionsDialog() blocks in its own event loop. The timer is queued first and fires inside
  // that loop, when the dialog is the active modal widget.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<CRR2OptionsDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->FactorEdit()->setText("7");
    TickBox(dialog->DefaultBox());
    dialog->reject();
  });
  // False tells the caller that the dialog was cancelled. The copy is compared too, because it was
  // passed in to be edited.
  EXPECT_FALSE(host.RunOptionsDialog(copy));
  EXPECT_EQ(copy, before);
  EXPECT_EQ(DialogProfile().GetProfileInt("RR2", "MaxVHBoundary", -1), -1);
}

// Follows two new elements through insert, outdent and OK, and checks the tree at each step and
// the register's flat list at the end.
TEST_F(RegisterCommandDialogTest, TheBreakdownTreeFollowsItsButtons) {
  CRiskRegisterRBS editor(*dlg_);
  editor.OnInitDialog();
  CRiskRegisterRBSDialog dialog(editor);
  dialog.show();
  QTreeWidget* tree = dialog.Tree();
  ASSERT_EQ(tree->topLevelItemCount(), 5);
  tree->setCurrentItem(tree->topLevelItem(1));
  // Both inserts end up under item 1, so inserting must leave the parent selected. If it moved to
  // the new child, the second element would go one level deeper.
  QTest::mouseClick(dialog.Button("Insert"), Qt::LeftButton);
  QTest::mouseClick(dialog.Button("Insert"), Qt::LeftButton);
  ASSERT_EQ(tree->topLevelItem(1)->childCount(), 2);
  EXPECT_EQ(tree->topLevelItem(1)->child(1)->text(0), "New RBS Element 2");
  EXPECT_TRUE(tree->topLevelItem(1)->isExpanded());
  tree->setCurrentItem(tree->topLevelItem(1)->child(1));
  // Outdenting puts the element directly after its former parent: child 1 of item 1 becomes
  // top-level item 2, and the five top-level items become six. It must stay selected, so that the
  // button can be pressed again.
  QTest::mouseClick(dialog.Button("<"), Qt::LeftButton);
  ASSERT_EQ(tree->topLevelItemCount(), 6);
  EXPECT_EQ(tree->topLevelItem(2)->text(0), "New RBS Element 2");
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(2));
  tree->topLevelItem(0)->setText(0, "Politics");
  dialog.accept();
  // The list is the tree read from top to bottom with children after their parent: six top-level
  // elements and one child make 7. Item 1 is at index 1 and its remaining child at index 2, so the
  // outdented element is at index 3.
  ASSERT_EQ(dlg_->m_listRBS.size(), 7u);
  EXPECT_EQ(dlg_->m_listRBS[0]->description, "Politics");
  EXPECT_EQ(dlg_->m_listRBS[3]->description, "New RBS Element 2");
}

// Takes a field from the blank last row to a code field with a value. In both grids that blank row
// is where a new entry begins, and it must not be stored on OK.
TEST_F(RegisterCommandDialogTest, TheFieldGridTakesANewFieldAndShowsTheCodesOfACodeField) {
  CRiskRegisterUserFieldsDlg editor(*dlg_);
  CRiskRegisterUserFieldsDialog dialog(editor);
  dialog.show();
  GridCellModel& fields = dialog.FieldCells();
  // Seven rows are the heading, five fields and the blank row 6. The blank row has no field yet,
  // so its type can't be edited until a name is typed.
  ASSERT_EQ(fields.RowCount(), 7);
  EXPECT_FALSE(fields.IsCellEditable(6, 1));
  EXPECT_TRUE(fields.CommitText(6, 0, "Site"));
  // Lets queued events run before the rows are counted, since the grid may be refilled only after
  // the commit has returned. The later waits serve the same purpose.
  QTest::qWait(0);
  ASSERT_EQ(fields.RowCount(), 8);
  // A new field begins as Text. Button 122 belongs to code fields: it is disabled now and enabled
  // once the type is changed to Code.
  EXPECT_EQ(fields.GetItemText(6, 1), "Text");
  EXPECT_FALSE(dialog.Button(122)->isEnabled());
  // A name already in use is refused and the blank row stays blank, so field names remain unique.
  EXPECT_FALSE(fields.CommitText(7, 0, "Site"));
  EXPECT_EQ(fields.GetItemText(7, 0), "");
  EXPECT_TRUE(fields.CommitText(6, 1, "Code"));
  QTest::qWait(0);
  EXPECT_TRUE(dialog.Button(122)->isEnabled());
  // A code field without values shows the heading and one blank row. The first value adds another
  // blank row below it, which makes three.
  ASSERT_EQ(dialog.CodeCells().RowCount(), 2);
  EXPECT_TRUE(dialog.CodeCells().CommitText(1, 0, "North"));
  QTest::qWait(0);
  EXPECT_EQ(dialog.CodeCells().RowCount(), 3);
  dialog.accept();
  ASSERT_EQ(dlg_->m_listUserFields.size(), 6u);
  // One value is stored, not two: the blank row at the end of the code grid is left out.
  EXPECT_EQ(dlg_->m_listUserFields[5].ListValues, std::vector<std::string>{"North"});
}

// OK passes the choices to the builder and then tries to build. With no risk to build from, the
// build is refused with one message and the dialog stays open, though the choices have already
// been stored.
TEST_F(RegisterCommandDialogTest, TheExposureChoicesReachTheBuilderAndARefusedBuildKeepsTheDialog) {
  CRiskRegisterBuildExposureDlg builder(&plan_.Doc(), *dlg_, nullptr);
  CRiskRegisterBuildExposureDialog dialog(builder);
  dialog.show();
  // The click lands 6 pixels from the left edge, on the indicator, however wide the label makes
  // the button.
  QTest::mouseClick(dialog.FromRiskStart(), Qt::LeftButton, {}, QPoint(6, dialog.FromRiskStart()->height() / 2));
  QTest::mouseClick(dialog.PostMitigated(), Qt::LeftButton, {}, QPoint(6, dialog.PostMitigated()->height() / 2));
  dialog.accept();
  EXPECT_EQ(builder.ExposureBasis, 1);
  EXPECT_EQ(builder.ProbabilityBasis, 1);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text,
            "The model cannot be built because there are no risks with an entered exposure value.");
}

// The edit is split on OK into prefix, number and increment. "r007+2" gives the prefix "R" in
// upper case, the number 7, the length 3 that keeps the leading zeros, and the increment 2.
TEST_F(RegisterCommandDialogTest, TheRiskIdEditIsParsedOnOk) {
  CRiskRegisterRiskID editor(*dlg_);
  editor.OnInitDialog();
  CRiskRegisterRiskIDDialog dialog(editor);
  dialog.show();
  EXPECT_EQ(dialog.FormatEdit()->text(), "001+1");
  TypeIntoEdit(*dialog.FormatEdit(), "r007+2");
  dialog.accept();
  EXPECT_EQ(dlg_->m_strRiskIDPref, "R");
  EXPECT_EQ(dlg_->m_nRiskIDNum, 7);
  EXPECT_EQ(dlg_->m_nRiskIDNumLen, 3);
  EXPECT_EQ(dlg_->m_nRiskIDInc, 2);
  EXPECT_TRUE(prompt_->Messages().empty());
}

TEST_F(RegisterCommandDialogTest, CopyAndPasteOfTheFocusedGridGoThroughItsValidation) {
  QWidget window;
  GridCellModel cells(3, 2);
  cells.SetFixedRowCount(1);
  // Refuses the text "R1" in whatever cell it is entered, which stands in for the register's check
  // for duplicate ids.
  cells.SetValidateEditHook([](int, int, const std::string& text) { return text != "R1"; });
  for (int row = 1; row < 3; ++row) {
    // Filling a cell by SetItemText() does not go through the hook, so row 1 can hold the "R1"
    // that a paste is refused.
    cells.SetItemText(row, 0, "R" + std::to_string(row));
    cells.SetItemText(row, 1, "Title " + std::to_string(row));
  }
  auto* grid = new GridWidget(cells, &window);
  window.show();
  MemoryClipboard clipboard;
  RegisterAppServices services;
  services.clipboard = &clipboard;
  RegisterCommandHostQt host(window, *dlg_, services);
  // No grid has the focus yet, so there is nothing to copy and the host reports false.
  EXPECT_FALSE(host.CopyFocusedGrid());
  grid->setFocus();
  // The focus only takes effect in an active window and after events have run, hence the
  // activation and the wait before focusWidget() is checked.
  QApplication::setActiveWindow(&window);
  QTest::qWait(0);
  ASSERT_EQ(QApplication::focusWidget(), grid);
  grid->setCurrentIndex(grid->model()->index(1, 0));
  // Select adds the second cell to the selection, where making it current would replace the first
  // one.
  grid->selectionModel()->select(grid->model()->index(1, 1), QItemSelectionModel::Select);
  ASSERT_TRUE(host.CopyFocusedGrid());
  // Cells are separated by a tab and the row ends with a carriage return and line feed, also when
  // there is only one row.
  EXPECT_EQ(clipboard.GetText(), "R1\tTitle 1\r\n");
  // A duplicate id is refused, the other cell taken.
  grid->setCurrentIndex(grid->model()->index(2, 0));
  // The paste starts at the current cell (2, 0). It reports true although one of its two cells was
  // refused: a refused cell keeps its text and does not stop the rest.
  EXPECT_TRUE(host.PasteFocusedGrid());
  EXPECT_EQ(cells.GetItemText(2, 0), "R2");
  EXPECT_EQ(cells.GetItemText(2, 1), "Title 1");
}

TEST_F(RegisterCommandDialogTest, TheReportWindowShowsTheFileAndItsTitle) {
  TempDir folder;
  const std::filesystem::path file = folder.path() / "Report.html";
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before the window reads it.
  std::ofstream(file) << "<html><head><title>Risk Matrix</title></head><body><table id='t'><tr><td>R1, R2</td></tr>"
                         "</table></body></html>";
  ReportWindow* window = ShowReportWindow(file, "");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Risk Matrix");
  EXPECT_NE(window->Browser()->toPlainText().indexOf("R1, R2"), -1);
  // The window deletes itself on close, so the test does not delete it and must not use the
  // pointer after close().
  EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
  window->close();
  // A file that does not exist gives a null pointer and no window, so callers have to check the
  // result.
  EXPECT_EQ(ShowReportWindow(folder.path() / "missing.html", ""), nullptr);
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

// A module that loads a register into the plan, as the outside imports do.
class LoadingRegisterModule final : public IModulePort {
 public:
  explicit LoadingRegisterModule(CBrenmoDoc& plan) : plan_(plan) {}
  // Works as a second register on the same plan: it adds a risk and saves, so the plan's text
  // changes while the first register window is still open with the older risks.
  ModuleCallResult CallMethod(std::string_view, std::string_view) override {
    ++calls;
    CRiskRegisterDlg loaded(&plan_, false);
    loaded.OnInitDialog();
    loaded.AddRisk("IMPORTED");
    loaded.SaveRegister();
    return {};
  }
  // Reports each name as registered, so the import command finds its module whatever it is called.
  bool IsRegistered(std::string_view) const override { return true; }

  // Read by the test to see that the import ran exactly once.
  int calls = 0;

 private:
  CBrenmoDoc& plan_;
};

// After an import the open window is out of date, so it has to close and a new one has to load the
// plan again. The test counts the windows and looks for the imported risk in what is finally
// saved.
TEST_F(RegisterCommandDialogTest, AnImportThatRanOpensTheWindowAgainWithTheImportedRisks) {
  LoadingRegisterModule module(plan_.Doc());
  RegisterAppServices services;
  services.modules = &module;
  int windows = 0;
  // Guarded: a window that went does not count as the one seen.
  QPointer<QWidget> seen;
  // The first window runs the import; a window that is still open then, or
  // the one opened after it, returns to the plan.
  std::function<void()> drive = [&] {
    auto* window = qobject_cast<CRiskRegisterWindow*>(QApplication::activeModalWidget());
    // No modal window yet, or the old one has gone and the next is still to come: look again in 10
    // ms.
    if (window == nullptr) {
      QTimer::singleShot(10, drive);
      return;
    }
    // A window is counted once however often it is met. If the first is deleted, seen becomes
    // null, so a new window at the same address still counts as fresh.
    const bool fresh = window != seen;
    if (fresh) ++windows;
    seen = window;
    // The import is chosen only at the first sight of the first window. On a later call the other
    // command is sent, which ends the run.
    const int id = fresh && windows == 1 ? 33704 : 57602;
    for (QAction* popup : window->Menus()->actions())
      if (popup->menu() != nullptr)
        for (QAction* action : popup->menu()->actions())
          if (CommandBinder::CommandIdOf(*action) == id) {
            // Opening the menu is what updates its actions, and trigger() does nothing on a
            // disabled action, so the signal is sent first.
            emit popup->menu()->aboutToShow();
            action->trigger();
          }
    // Only the import needs another look afterwards. After the other command no timer is set, and
    // the chain ends.
    if (id == 33704) QTimer::singleShot(10, drive);
  };
  // Queued before the call below, which blocks until the last window has closed. From then on the
  // timers do the work of the user.
  QTimer::singleShot(10, drive);
  RunRiskRegisterWindow(plan_.Doc(), false, nullptr, &services);
  EXPECT_EQ(module.calls, 1);
  EXPECT_EQ(windows, 2);
  // The imported risk is still in the plan after the second window returned. If the first register
  // had been saved over the import, it would be lost.
  EXPECT_NE(plan_.Doc().GetPlanTexts().GetPlanData(kRiskRegisterPlanData).find("ID=\"IMPORTED\""), std::string::npos);
  EXPECT_TRUE(prompt_->Messages().empty());
}

}  // namespace
}  // namespace quel
