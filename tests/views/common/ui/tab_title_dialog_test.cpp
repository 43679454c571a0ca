// The "Sheet Title" dialog offscreen: it opens on the current title, all of
// it selected in the focused edit; OK takes whatever the edit holds, the
// empty text too; Cancel keeps the title. The program's prompt shows it for
// the sheet title request.
#include "views/common/ui/tab_title_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>

#include "platform/ui/qt_prompt.h"
#include "tests/platform/ui/qt_test_app.h"
#include "views/common/quel_splitter_view.h"

namespace quel {
namespace {

void PressTitleButton(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  QTest::mouseClick(buttons->button(which), Qt::LeftButton);
}

TEST(TabTitleDialog, TypingReplacesTheSelectedTitleAndOkOrCancelDecide) {
  TestApp();
  struct Case {
    const char* typed;  // after the opening selection; "\b" clears it
    QDialogButtonBox::StandardButton button;
    const char* title;
  };
  for (const Case c : {Case{"Costs", QDialogButtonBox::Ok, "Costs"}, Case{"\b", QDialogButtonBox::Ok, ""},
                       Case{"Costs", QDialogButtonBox::Cancel, "Default Gantt"}}) {
    CTabTitleDlg dialog;
    dialog.title = "Default Gantt";
    dialog.show();
    dialog.LoadTitle();
    EXPECT_EQ(dialog.windowTitle(), "Sheet Title");
    EXPECT_EQ(dialog.Edit()->objectName(), "1825");
    EXPECT_EQ(dialog.Edit()->selectedText(), "Default Gantt");
    EXPECT_EQ(dialog.focusWidget(), dialog.Edit());
    if (std::string(c.typed) == "\b")
      QTest::keyClick(dialog.Edit(), Qt::Key_Backspace);
    else
      QTest::keyClicks(dialog.Edit(), c.typed);
    PressTitleButton(dialog, c.button);
    EXPECT_EQ(dialog.title, c.title) << c.typed;
    EXPECT_EQ(dialog.result(), c.button == QDialogButtonBox::Ok ? QDialog::Accepted : QDialog::Rejected);
  }
}

TEST(TabTitleDialog, TheProgramsPromptShowsItForTheSheetTitleRequest) {
  TestApp();
  QtPrompt prompt;
  prompt.SetTextDialog(CQuelSplitterView::kSheetTitleDialog, AskSheetTitle);
  TextPromptRequest request;
  request.dialogId = CQuelSplitterView::kSheetTitleDialog;
  request.caption = "Sheet Title";
  request.initialText = "Old";
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    auto* shown = dynamic_cast<CTabTitleDlg*>(dialog);
    if (shown == nullptr) {
      ADD_FAILURE() << "no Sheet Title dialog";
      if (dialog != nullptr) dialog->reject();
      return;
    }
    QTest::keyClicks(shown->Edit(), "New");
    PressTitleButton(*shown, QDialogButtonBox::Ok);
  });
  const TextPromptAnswer answer = prompt.AskText(request);
  EXPECT_EQ(answer.result, kTextPromptOk);
  EXPECT_EQ(answer.text, "New");
}

}  // namespace
}  // namespace quel
