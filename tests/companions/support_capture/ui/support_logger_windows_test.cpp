// The support logger's dialogs, offscreen: what they show and what their
// buttons give.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "companions/support_capture/black_box_recorder.h"
#include "companions/support_capture/black_box_values.h"
#include "companions/support_capture/ui/frm_install_bb.h"
#include "companions/support_capture/ui/frm_save.h"
#include "platform/file_dialog_system.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Clicks through the install prompt and the save dialog without running an event loop, then reads
// the outcome from Choice(), the widgets and the recorded prompts. The save dialog leaves its work
// to a LogSaver, which gets a file dialog that returns a default answer and a prompt that records
// its messages. TestApp() opens each test because Qt needs an application object before the first
// widget.
class NoLoggerDialogs final : public IFileDialogSystem {
 public:
  FileDialogAnswer Run(const FileDialogRequest&) override { return {}; }
};

TEST(SupportLoggerInstallPrompt, ShowsItsTextAndGivesTheChoice) {
  TestApp();
  supportcapture::frmInstallBB prompt;
  EXPECT_EQ(prompt.windowTitle().toStdString(), "Install Black Box");
  // The label is found by its object name, which must stay lblMessage; a changed name gives null
  // here.
  const auto* text = prompt.findChild<QLabel*>(QStringLiteral("lblMessage"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text().toStdString(),
            "The Black Box software is currently not installed.  Please select an option from below.");
  EXPECT_TRUE(prompt.cmdInstall->isDefault());
  // The same tick is set on both prompts, but it counts with Cancel alone: cancelling gives
  // install false and dontPromptAgain true, installing gives true and false.
  prompt.Check1->setChecked(true);
  prompt.cmdCancel->click();
  EXPECT_FALSE(prompt.Choice().install);
  EXPECT_TRUE(prompt.Choice().dontPromptAgain);
  supportcapture::frmInstallBB installing;
  installing.Check1->setChecked(true);
  installing.cmdInstall->click();
  EXPECT_TRUE(installing.Choice().install);
  EXPECT_FALSE(installing.Choice().dontPromptAgain);
}

TEST(SupportLoggerSaveDialog, ProposesTheLastPathAndStaysOpenOnAMissingFolder) {
  TestApp();
  ScopedConfigHome home;
  const BlackBoxValues values("SOFTWARE\\Quellarion Software\\quellarion8x");
  // Stored before the dialog is built, since the path box is already filled when first read.
  values.WriteLogSavePath("/nowhere/at/all/last.asl");
  BlackBoxRecorder recorder({});
  ScriptedPrompt prompt;
  NoLoggerDialogs dialogs;
  TempDir temporary;
  supportcapture::LogSaver saver(recorder, values, prompt, dialogs, temporary.path());
  supportcapture::frmSave dialog(saver);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Save Log File");
  EXPECT_EQ(dialog.txtSavePath->text().toStdString(), "/nowhere/at/all/last.asl");
  EXPECT_EQ(dialog.cmdSaveAs->toolTip().toStdString(), "Choose a name and folder to save log file.");
  EXPECT_EQ(dialog.OKButton->text().toStdString(), "&Save");
  // Shown first, as an unshown dialog is invisible anyway and the check after the click would
  // prove nothing about staying open.
  dialog.show();
  dialog.OKButton->click();
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text,
            "The directory you are trying to save to does not exist.  Please select another directory.");
  dialog.CancelButton->click();
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace quel
