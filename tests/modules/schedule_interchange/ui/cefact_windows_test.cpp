// The UN/CEFACT exchange's windows under the offscreen platform: the
// options dialog shows the stored choice and hands back the user's, and
// the progress window follows the conversion and goes when it is closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QProgressBar>
#include <QTimer>

#include "modules/schedule_interchange/cefact_windows.h"
#include "modules/schedule_interchange/ui/cefact_windows_qt.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::cefact {
namespace {

QDialog* OpenOptions() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog != nullptr && dialog->isVisible()) return dialog;
  return nullptr;
}

// Runs `act` on the dialog once it is open.
void WhenOpen(const std::function<void(QDialog&)>& act) {
  QTimer::singleShot(0, [act] {
    if (QDialog* dialog = OpenOptions()) act(*dialog);
  });
}

TEST(CefactWindows, OkHandsBackTheBoxAndCancelLeavesTheForm) {
  TestApp();
  OptionsForm form;
  form.includeUserFields = true;
  WhenOpen([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "UN/CEFACT Options");
    auto* box = dialog.findChild<QCheckBox*>("chkImportUserFields");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Include User Fields in Import");
    EXPECT_TRUE(box->isChecked());
    box->setChecked(false);
    dialog.findChild<QPushButton*>("cmdOK")->click();
  });
  ShowCefactOptions(form, nullptr);
  EXPECT_TRUE(form.accepted);
  EXPECT_FALSE(form.includeUserFields);

  OptionsForm kept;
  kept.includeUserFields = false;
  WhenOpen([](QDialog& dialog) {
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("chkImportUserFields")->isChecked());
    dialog.findChild<QCheckBox*>("chkImportUserFields")->setChecked(true);
    dialog.findChild<QPushButton*>("cmdCancel")->click();
  });
  ShowCefactOptions(kept, nullptr);
  EXPECT_FALSE(kept.accepted);
  EXPECT_FALSE(kept.includeUserFields);
}

TEST(CefactWindows, TheProgressWindowFollowsTheStateAndGoesWhenClosed) {
  TestApp();
  auto state = std::make_shared<ProgressState>();
  state->message = "Converting from UN/CEFACT to Varendel Risk Analysis schema";
  state->position = 1;
  state->range = 2;
  ShowCefactProgress(std::make_unique<ProgressForm>(state), nullptr);
  ASSERT_TRUE(state->refresh);
  QWidget* window = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->windowTitle() == "UN/CEFACT Conversion" && widget->isVisible()) window = widget;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->findChild<QLabel*>()->text().toStdString(), state->message);
  EXPECT_EQ(window->findChild<QProgressBar*>()->maximum(), 2);
  state->message = "Opening the converted file";
  state->position = 2;
  state->refresh();
  EXPECT_EQ(window->findChild<QLabel*>()->text(), "Opening the converted file");
  EXPECT_EQ(window->findChild<QProgressBar*>()->value(), 2);
  state->close();
  // The window goes with the next turn of the event loop and forgets the state.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(state->refresh);
  EXPECT_FALSE(state->close);
}

}  // namespace
}  // namespace quel::cefact
