// The Baseline and Organize dialogs and the password prompt offscreen, shown
// by the program's own prompt for the commands' requests and worked as a user
// does: the real document, its undo list, and a native plan file with a
// password.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_services/baseline_bars_view.h"
#include "document/plan_services/baseline_command.h"
#include "document/plan_services/organise_grid.h"
#include "document/plan_services/plan_organise.h"
#include "document/plan_services/ui/baseline_dialog.h"
#include "document/plan_services/ui/organise_dialog.h"
#include "document/plan_services/ui/plan_service_dialogs.h"
#include "document/plan_services/ui/reset_dialog.h"
#include "document/view_notification.h"
#include "model/fields/field_name.h"
#include "platform/ui/qt_prompt.h"
#include "platform/ui/text_prompt_dialog.h"
#include "platform/ui/widgets/grid_widget.h"
#include "tests/document/document_shell_fake.h"
#include "tests/document/files/plan_components_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// A barchart as the Baseline command sees it.
class DialogTestBarchart final : public IDocumentView, public IBaselineBarsView {
 public:
  void OnUpdate(IDocumentView*, int, const CUpdateHintObject*) override {}
  bool GetShowBaselineBars() const override { return bars; }
  void SetShowBaselineBars(bool show) override { bars = show; }
  // Starts off and is public, so a test can see whether the command switched the bars on.
  bool bars = false;
};

// The network or a resource view.
class DialogTestNetwork final : public IDocumentView {
 public:
  // Unlike the barchart above, this view does not implement IBaselineBarsView.
  void OnUpdate(IDocumentView*, int, const CUpdateHintObject*) override {}
};

// Works each modal window the program opens, in order, with the next action.
class ModalScript {
 public:
  using Action = std::function<void(QWidget& window)>;
  // Polling starts at construction, so a script must be created before the call that opens its
  // first window, since that call blocks until the window closes.
  explicit ModalScript(std::vector<Action> actions) : actions_(actions.begin(), actions.end()) { Poll(); }
  // True as soon as the last action has been taken from the queue. A script that is not done means
  // an expected window never appeared.
  bool Done() const { return actions_.empty(); }

 private:
  void Poll() {
    // The timer keeps a plain pointer to the script, which must therefore stay alive while actions
    // remain.
    QTimer::singleShot(5, [this] {
      QWidget* window = QApplication::activeModalWidget();
      // Skips the window that received the previous action, as it can still be active for a moment
      // after its button was clicked. One window thus does not use up two actions in a row.
      if (window != nullptr && window != handled_.data() && !actions_.empty()) {
        handled_ = window;
        // Taken out of the queue before it runs, so the queue is already correct if the action
        // lets further events be processed.
        Action action = std::move(actions_.front());
        actions_.pop_front();
        action(*window);
      }
      // Polling resumes only after the action has returned. An action that opened a modal window
      // itself would keep the next action from ever reaching that window, so such a click has to
      // be deferred with a timer.
      if (!actions_.empty()) Poll();
    });
  }
  std::deque<Action> actions_;
  QPointer<QWidget> handled_;
};

void PressMessageButton(QWidget& window, QMessageBox::StandardButton button) {
  auto* box = qobject_cast<QMessageBox*>(&window);
  // Fails clearly if another kind of window came up, and leaves before the null pointer is used.
  ASSERT_NE(box, nullptr);
  box->button(button)->click();
}

class PlanServiceDialogsTest : public PlanComponentsTest {
 protected:
  PlanServiceDialogsTest() {
    // The dialogs are registered with the same prompt object that the context receives next, so
    // requests made by the commands find them there.
    RegisterPlanServiceDialogs(*prompt, context.Context());
    context.Context().SetPrompt(prompt);
    AddTask("A", 3);
    AddTask("B", 2);
    // Run before every test, because the baseline test compares a task's start with the target
    // copied from it.
    document->RunTimeAnalysis(0, 0);
  }
  int UndoCount() const { return document->GetUndoHistory().GetUndoCount(); }

  QApplication& app = TestApp();
  std::shared_ptr<QtPrompt> prompt = std::make_shared<QtPrompt>();
};

TEST_F(PlanServiceDialogsTest, BaselineOffersTheSelectedTasksOnlyFromThePlanOrABarchart) {
  DialogTestBarchart barchart;
  DialogTestNetwork network;
  const struct {
    IDocumentView* view;
    bool selectedEnabled;
  } cases[] = {{nullptr, true}, {&barchart, true}, {&network, false}};
  for (const auto& c : cases) {
    // Starts as the opposite of the expected value, so the comparison fails if the script never
    // ran.
    bool selectedEnabled = !c.selectedEnabled;
    bool budgetHidden = false;
    ModalScript script({[&](QWidget& window) {
      // The cast to a reference throws if the active window is of another type, so a wrong window
      // cannot pass unnoticed.
      auto& dialog = dynamic_cast<CPlanTargetDlg&>(window);
      EXPECT_TRUE(dialog.ScopeButton(0)->isChecked());
      selectedEnabled = dialog.ScopeButton(2)->isEnabled();
      // The first switch is hidden from the user but still checked, so its setting remains in
      // force.
      budgetHidden = dialog.SwitchBox(0)->isHidden() && dialog.SwitchBox(0)->isChecked();
      dialog.reject();
    }});
    // Cancelling is reported as false, and the undo count after the loop shows that no record was
    // made.
    EXPECT_FALSE(SetBaselineWithDialog(*document, c.view, {}));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(selectedEnabled, c.selectedEnabled);
    EXPECT_TRUE(budgetHidden);
  }
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(PlanServiceDialogsTest, NoToTheBaselineBarsLeavesThemOffAndNoToReplacingChangesNothing) {
  DialogTestBarchart barchart;
  document->AddView(&barchart);
  // The tasks' original durations are baseline data already.
  std::vector<QString> asked;
  const auto answer = [&asked](QMessageBox::StandardButton button) {
    return [&asked, button](QWidget& window) {
      asked.push_back(dynamic_cast<QMessageBox&>(window).text());
      PressMessageButton(window, button);
    };
  };
  // Three windows follow one another: the dialog is accepted, replacing the existing baseline gets
  // Yes, and showing the bars gets No.
  ModalScript first({[](QWidget& window) { dynamic_cast<CPlanTargetDlg&>(window).OkButton()->click(); },
                     answer(QMessageBox::Yes), answer(QMessageBox::No)});
  EXPECT_TRUE(SetBaselineWithDialog(*document, &barchart, {}));
  EXPECT_TRUE(first.Done());
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_TRUE(asked[0].startsWith("The selected tasks already contain baseline data."));
  EXPECT_EQ(asked[1], "Do you want to display the Baseline bars?");
  EXPECT_FALSE(barchart.bars);
  // The baseline is stored although the bars were declined. The second question concerns the
  // display alone.
  EXPECT_EQ(Task(0).TargetStart, Task(0).Start);
  EXPECT_EQ(UndoCount(), 1);

  // Set by hand to a value that a new baseline would overwrite, so that the refusal below can be
  // seen to keep it.
  Task(0).TargetStart = 3;
  ModalScript second({[](QWidget& window) { dynamic_cast<CPlanTargetDlg&>(window).OkButton()->click(); },
                      answer(QMessageBox::No)});
  EXPECT_FALSE(SetBaselineWithDialog(*document, nullptr, {}));
  EXPECT_TRUE(second.Done());
  EXPECT_EQ(Task(0).TargetStart, 3);
  // Two questions from the first run and one from the second. After No to replacing, the bars are
  // not asked about.
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_EQ(UndoCount(), 1) << "no undo record of its own";
  // The document was given a pointer to a local object, which must be taken out before the object
  // goes out of scope.
  document->RemoveView(&barchart);
}

TEST_F(PlanServiceDialogsTest, OrganizeOffersTheOriginalStructureOnlyOnceOrganised) {
  // Both passes use the same document, so the order matters: the entry written in the second pass
  // would otherwise still be present when the unorganised case is tested.
  for (const bool organised : {false, true}) {
    if (organised) document->SetPlanDataValue(kOrganiseDataName, kOrganiseSettingsSection, kBeenOrganisedKey, "1");
    bool offered = !organised;
    ModalScript script({[&](QWidget& window) {
      auto& dialog = dynamic_cast<CPlanOrganiseDlg&>(window);
      offered = dialog.OriginalStructureButton()->isEnabled();
      EXPECT_TRUE(dialog.UserFieldButton()->isChecked());
      dialog.reject();
    }});
    EXPECT_FALSE(OnOrganise(*document));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(offered, organised);
  }
}

TEST_F(PlanServiceDialogsTest, OrganizeDeletesRowsWithTheKeyAndDropsUnknownNames) {
  CTaskFields& fields = document->GetTaskFields();
  // Two fields, with ids 3 and 28, fill rows 1 and 2. With the heading and a blank row at the end
  // the grid has four rows.
  document->GetFileCompanion().values.organiseFields = {CFieldName(fields, 3), CFieldName(fields, 28)};
  std::vector<std::string> gridNames;
  ModalScript script({[&](QWidget& window) {
    auto& dialog = dynamic_cast<CPlanOrganiseDlg&>(window);
    GridWidget& grid = *dialog.Grid();
    GridCellModel& cells = dialog.Model().Cells();
    EXPECT_EQ(cells.RowCount(), 4);
    grid.setFocus();
    grid.setCurrentIndex(grid.ItemModel().index(1, kOrganiseFieldColumn));
    QTest::keyClick(&grid, Qt::Key_Delete);
    // Lets events queued by the key press run before the rows are addressed by number again.
    QApplication::processEvents();
    // Once field 3 is deleted, field 28 has moved up to row 1. Row 2 is then the blank row, so the
    // unknown name overwrites nothing.
    EXPECT_TRUE(cells.CommitText(2, kOrganiseFieldColumn, "no such field"));
    for (int row = 0; row < cells.RowCount(); ++row) gridNames.push_back(cells.GetItemText(row, 0));
    dialog.OrganiseButton()->click();
  }});
  OnOrganise(*document);
  EXPECT_TRUE(script.Done());
  // The rows are numbered without a gap after the deletion and the new entry, below an empty
  // heading.
  EXPECT_EQ(gridNames, (std::vector<std::string>{"", "1", "2", "3"}));
  const std::vector<CFieldName>& stored = document->GetFileCompanion().values.organiseFields;
  // Field 3 was deleted and the unknown name was dropped, which leaves field 28 alone.
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].FindCurrentId(fields), 28);
}

// ---- The password prompt of a plan being opened ----

class PasswordPromptTest : public PlanServiceDialogsTest {
 protected:
  PasswordPromptTest() {
    // The process id in the folder name keeps test runs at the same time from sharing a file.
    dir = std::filesystem::temp_directory_path() / ("quel-password-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    file = dir / "protected.plan";
    // Password and read-only permission must be set before the save, because the tests read them
    // back from the file.
    document->GetFileCompanion().values.password = "secret";
    document->GetFileCompanion().values.readOnlyPermission = 1;
    document->SetDocumentShell(&shell);
    // Uses EXPECT because the ASSERT macros return from the function, which a constructor does not
    // allow.
    EXPECT_TRUE(document->OnSaveDocument(file));
  }
  ~PasswordPromptTest() override {
    std::error_code ignored;
    // The overload with an error code does not throw, which matters in a destructor.
    std::filesystem::remove_all(dir, ignored);
  }
  std::unique_ptr<CBrenmoDoc> Reopen() {
    auto reopened = context.MakeDocument();
    reopened->SetDocumentShell(&shell);
    reopened->SetOpenedAsCopy(true);
    // A failed open is returned as null, so the tests assert the pointer before they use the
    // document.
    if (!reopened->OnOpenDocument(file)) return nullptr;
    return reopened;
  }
  // Keeps the bare pointer until the window appears, so the text must live that long. The string
  // literals passed here do.
  static ModalScript::Action Type(const char* text, bool readOnly = false) {
    return [text, readOnly](QWidget& window) {
      auto& dialog = dynamic_cast<TextPromptDialog&>(window);
      EXPECT_EQ(dialog.Edit()->echoMode(), QLineEdit::Password);
      ASSERT_NE(dialog.ExtraButton(), nullptr) << "the plan may be opened read-only";
      if (readOnly) {
        // The extra button is the read-only choice. It closes the prompt by itself, so no text is
        // typed and OK is not pressed.
        dialog.ExtraButton()->click();
        return;
      }
      QTest::keyClicks(dialog.Edit(), QString::fromUtf8(text));
      dialog.OkButton()->click();
    };
  }

  FakeDocumentShell shell;
  std::filesystem::path dir;
  std::filesystem::path file;
};

TEST_F(PasswordPromptTest, AWrongPasswordIsToldAndTheRightOneOpensThePlan) {
  QString selectedAfterWrong;
  ModalScript script({Type("guess"),
                      [](QWidget& window) {
                        auto& box = dynamic_cast<QMessageBox&>(window);
                        EXPECT_EQ(box.text(), "Incorrect password.");
                        box.button(QMessageBox::Ok)->click();
                      },
                      [&](QWidget& window) {
                        auto& dialog = dynamic_cast<TextPromptDialog&>(window);
                        // Read before the field is cleared, since clearing also removes the
                        // selection.
                        selectedAfterWrong = dialog.Edit()->selectedText();
                        dialog.Edit()->clear();
                        // Builds the usual typing action and runs it at once on this window, so
                        // its checks of echo mode and buttons apply to the second prompt too.
                        Type("secret")(window);
                      }});
  const std::unique_ptr<CBrenmoDoc> reopened = Reopen();
  EXPECT_TRUE(script.Done());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(selectedAfterWrong, "guess") << "the wrong text stays, selected";
  EXPECT_TRUE(reopened->IsSavePermitted());
}

TEST_F(PasswordPromptTest, OpenReadOnlyTellsSoAndDisablesSave) {
  QString told;
  // Two windows are expected: the password prompt, left by its read-only button, and the message
  // that follows it.
  ModalScript script({Type("", true), [&](QWidget& window) {
                        auto& box = dynamic_cast<QMessageBox&>(window);
                        told = box.text();
                        box.button(QMessageBox::Ok)->click();
                      }});
  const std::unique_ptr<CBrenmoDoc> reopened = Reopen();
  EXPECT_TRUE(script.Done());
  ASSERT_NE(reopened, nullptr);
  EXPECT_TRUE(told.startsWith("This plan has been opened as read-only"));
  EXPECT_FALSE(reopened->IsSavePermitted());
}

// From a view other than the Gantt chart no rows can be reset: the dialog
// opens without a choice of tasks, and OK at once says one is needed.
TEST_F(PlanServiceDialogsTest, ResetWithoutRowsNeedsAChoiceOfTasksBeforeOk) {
  // Gives the task a nudge to reset. The assertion below makes sure there is one, as otherwise a
  // zero at the end would prove nothing.
  document->NudgeTask(0, 0, 2, true);
  document->RunTimeAnalysis(0, 0);
  ASSERT_GT(Task(0).NudgeDate, 0);
  bool selectedEnabled = true;
  bool anyChecked = true;
  QString said;
  ModalScript script({[&](QWidget& window) {
                        auto& dialog = dynamic_cast<CResetDlg&>(window);
                        // The third button stands for the selected tasks. The command is called
                        // without a view or rows, so it has to be disabled.
                        selectedEnabled = dialog.TasksButton(2)->isEnabled();
                        anyChecked = dialog.TasksButton(0)->isChecked() || dialog.TasksButton(1)->isChecked() ||
                                     dialog.TasksButton(2)->isChecked();
                        EXPECT_TRUE(dialog.StartButton(0)->isChecked());
                        // The message OK shows is modal too: click once this action is done.
                        QTimer::singleShot(0, &dialog, [&dialog] { dialog.OkButton()->click(); });
                      },
                      [&](QWidget& window) {
                        said = dynamic_cast<QMessageBox&>(window).text();
                        PressMessageButton(window, QMessageBox::Ok);
                      },
                      [&](QWidget& window) {
                        // This is the same dialog as in the first action. The script now remembers
                        // the message box as the last window handled, so the dialog counts as new
                        // again.
                        auto& dialog = dynamic_cast<CResetDlg&>(window);
                        dialog.TasksButton(0)->click();
                        dialog.OkButton()->click();
                      }});
  document->ResetNudgedStarts(nullptr, {});
  EXPECT_TRUE(script.Done());
  EXPECT_FALSE(selectedEnabled);
  EXPECT_FALSE(anyChecked);
  EXPECT_EQ(said, "You must select which tasks you want to reset.");
  EXPECT_EQ(Task(0).NudgeDate, 0);
  // Both presses of OK lead to a single undo record, because the refused one changed nothing.
  EXPECT_EQ(UndoCount(), 1);
}

}  // namespace
}  // namespace quel
