/*
 * Triggers help commands in a started program and drives the about box, the lottery and its setup
 * directly. A recording shell takes the place of the real one, so folders and web addresses are
 * noted instead of opened. Entry() refreshes the command states before it hands out an action, so
 * a check sees the profile and files as they are then. The lottery and its setup meet in the
 * profile: a number of choices written there counts at the next draw.
 */
#include "app/help/help_commands.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/help/about_dialog.h"
#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "platform/profile/profile.h"
#include "platform/ui/commands/command_binder.h"
#include "tests/app/app_test_support.h"
#include "tests/platform/test_files.h"
#include "tests/support/recording_shell.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

class HelpCommandsTest : public ::testing::Test {
 protected:
  HelpCommandsTest() {
    app = StartTestApplication(programFolder.path(), started);
    // Work posted during the start runs here, before a test looks at the program.
    QCoreApplication::processEvents();
    app->Context().SetShell(shell);
  }
  // The body runs before the members are destroyed, so the program ends while its temporary
  // folders and environment variables are still in place. app is null if the start gave no
  // program.
  ~HelpCommandsTest() override {
    if (app) app->ExitInstance();
  }
  QAction* Entry(int id) {
    app->MainFrame()->Binder().UpdateAll();
    return app->MainFrame()->Binder().FindAction(id);
  }
  void InstallRecorder() {
    // The entry goes into the folder named by XDG_CONFIG_DIRS, apart from the user's own profile,
    // so the recorder counts as installed for the whole machine.
    fs::create_directories(machine.path() / "Quellarion Software");
    PutFileText(machine.path() / "Quellarion Software" / "quellarion8x.ini",
                "[SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{4F1C2B7E-93D5-4A6B-8C21-5E7A0D3B9F46}]\n"
                "DisplayVersion=s:2.1\n");
  }

  // Members are built in this order and destroyed in reverse. Each folder therefore stands before
  // the variable that holds its path, and the variables outlive app.
  ScopedConfigHome home;
  TempDir machine;
  ScopedEnvironmentVariable machineFolders{"XDG_CONFIG_DIRS", machine.path().c_str()};
  TempDir programFolder;
  TempDir runtimeFolder;
  ScopedEnvironmentVariable runtimeHome{"XDG_RUNTIME_DIR", runtimeFolder.path().c_str()};
  std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
  std::unique_ptr<CBrenmoApp> app;
  bool started = false;
};

TEST_F(HelpCommandsTest, FolderIniAndWebEntriesOpenTheirTargets) {
  ASSERT_TRUE(started);
  // The order of the ids decides the order of shell->opened, which the checks below read by index.
  // Five entries give four opened paths and one web address.
  for (int id : {35825, 35822, 35823, 35824, 33257}) {
    QAction* entry = Entry(id);
    ASSERT_NE(entry, nullptr) << id;
    ASSERT_TRUE(entry->isEnabled()) << id;
    entry->trigger();
  }
  ASSERT_EQ(shell->opened.size(), 4u);
  EXPECT_EQ(shell->opened[0].target, programFolder.path());
  EXPECT_EQ(shell->opened[1].target, fs::path(app->GetAppDataFolder(false)));
  EXPECT_EQ(shell->opened[2].target, app->Context().options.tempFolder);
  EXPECT_EQ(shell->opened[3].target.filename(), "quellarion.ini");
  EXPECT_TRUE(fs::exists(shell->opened[3].target));
  ASSERT_EQ(shell->addresses.size(), 1u);
}

TEST_F(HelpCommandsTest, RecordingEntriesFollowTheRecorderAndItsRunningFlag) {
  ASSERT_TRUE(started);
  EXPECT_FALSE(Entry(33669)->isEnabled());
  EXPECT_FALSE(Entry(33671)->isEnabled());
  EXPECT_FALSE(Entry(33698)->isEnabled());
  InstallRecorder();
  EXPECT_TRUE(Entry(33669)->isEnabled());
  EXPECT_TRUE(Entry(33671)->isEnabled());
  // The flag swaps the entries: with 1, of these three just 33698 is enabled; with 0 it is the
  // other two. Entry() is called anew each time because an action keeps its old state until the
  // next UpdateAll().
  app->GetProfile().WriteProfileInt("BlackBox", "Running", 1);
  EXPECT_FALSE(Entry(33669)->isEnabled());
  EXPECT_FALSE(Entry(33671)->isEnabled());
  EXPECT_TRUE(Entry(33698)->isEnabled());
  app->GetProfile().WriteProfileInt("BlackBox", "Running", 0);
  EXPECT_TRUE(Entry(33669)->isEnabled());
  EXPECT_FALSE(Entry(33698)->isEnabled());
}

TEST_F(HelpCommandsTest, AboutShowsTheUserAndVersionAndItsIconOpensTheLottery) {
  ASSERT_TRUE(started);
  app->GetProfile().WriteProfileString("User", "Name", "Ann");
  CAbout about(app->GetProfile(), app->m_strVersion, programFolder.path());
  about.show();
  EXPECT_EQ(about.UserName()->text().toStdString(), "Ann");
  EXPECT_EQ(about.Version()->text().toStdString(), " 8.7.0012");
  EXPECT_FALSE(about.Notices()->toPlainText().isEmpty());
  int lotteries = 0;
  about.openLottery = [&lotteries] { ++lotteries; };
  // This double-click lands at the version text's place but goes to the dialog itself, and must
  // not count. The one sent to the icon does.
  QTest::mouseDClick(&about, Qt::LeftButton, {}, about.Version()->geometry().center());
  EXPECT_EQ(lotteries, 0);
  QTest::mouseDClick(about.Icon(), Qt::LeftButton, {}, about.Icon()->rect().center());
  EXPECT_EQ(lotteries, 1);
  // The caption with the program's name fits the dialog's width.
  const QString caption = about.windowTitle() + " - " + QGuiApplication::applicationDisplayName();
  // An empty program name would shorten the caption and make the width check below too easy to
  // pass.
  ASSERT_FALSE(QGuiApplication::applicationDisplayName().isEmpty());
  EXPECT_GT(about.width(), about.fontMetrics().horizontalAdvance(caption));
}

TEST_F(HelpCommandsTest, TheLotteryDrawsAgainOnARightDoubleClickAndAfterItsSetup) {
  ASSERT_TRUE(started);
  CLottery lottery(app->GetProfile(), programFolder.path(), 1);
  lottery.show();
  const QString first = lottery.Numbers()->text();
  // With no number of choices in the profile the lottery draws six, joined by " - ", so the split
  // gives six parts.
  EXPECT_EQ(first.split(" - ").size(), 6);
  QTest::mouseDClick(&lottery, Qt::RightButton, {}, QPoint(2, 2));
  EXPECT_NE(lottery.Numbers()->text(), first);
  // The callback plays the setup dialog and stores 3 choices. The lottery must draw after it
  // returns, since the text then has three parts.
  lottery.openSetup = [this] { app->GetProfile().WriteProfileInt("Lotter", "Choices", 3); };
  QTest::mouseDClick(lottery.Icon(), Qt::LeftButton, {}, lottery.Icon()->rect().center());
  EXPECT_EQ(lottery.Numbers()->text().split(" - ").size(), 3);
}

TEST_F(HelpCommandsTest, TheLotterySetupRefusesAMaximumBelowTheChoices) {
  ASSERT_TRUE(started);
  CLotterySetup setup(app->GetProfile(), programFolder.path());
  std::string refusal;
  setup.showRefusal = [&refusal](const std::string& message) { refusal = message; };
  setup.MaxNumber()->setValue(5);
  setup.Choices()->setValue(6);
  // Six choices cannot come from a maximum of 5, so accept() refuses and the dialog's result stays
  // 0. The default of -1 read back below shows that nothing was stored.
  setup.accept();
  EXPECT_EQ(refusal, "Now now. Don't be silly");
  EXPECT_EQ(setup.result(), 0);
  EXPECT_EQ(app->GetProfile().GetProfileInt("Lotter", "MaxNumber", -1), -1);
  // The same dialog can be corrected and accepted again. A maximum equal to the choices, 6 and 6,
  // is the lowest that passes.
  setup.MaxNumber()->setValue(6);
  setup.accept();
  EXPECT_EQ(setup.result(), QDialog::Accepted);
  EXPECT_EQ(app->GetProfile().GetProfileInt("Lotter", "MaxNumber", -1), 6);
}

}  // namespace
}  // namespace quel
