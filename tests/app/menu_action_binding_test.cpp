#include "app/frame/menu_action_binding.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "document/brenmo_doc.h"
#include "app/frame/macro_security_dialog.h"
#include "platform/commands/command_ids.h"
#include "platform/commands/command_router.h"
#include "platform/profile/profile.h"
#include "platform/ui/commands/command_binder.h"
#include "tests/app/app_test_support.h"
#include "tests/platform/test_files.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

class MenuActionBindingTest : public ::testing::Test {
 protected:
  MenuActionBindingTest() {
    app = StartTestApplication(programFolder.path(), started);
    QCoreApplication::processEvents();
  }
  ~MenuActionBindingTest() override {
    if (app) app->ExitInstance();
  }
  void PutMenuFile(const std::string& text) {
    const fs::path folder = fs::path(app->GetAppDataFolder(false)) / "Menus";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    PutFileText(folder / "t.menu", text);
  }
  QMenu* TopMenu(const QString& title) {
    for (QAction* action : app->MainFrame()->menuBar()->actions())
      if (action->text() == title) return action->menu();
    return nullptr;
  }
  // What a user sees when the menu opens.
  QStringList Open(QMenu& menu) {
    emit menu.aboutToShow();
    QStringList texts;
    for (QAction* action : menu.actions())
      if (action->isVisible()) texts << (action->isSeparator() ? "----" : action->text());
    return texts;
  }

  ScopedConfigHome home;
  TempDir data;
  ScopedEnvironmentVariable dataHome{"XDG_DATA_HOME", data.path().c_str()};
  TempDir programFolder;
  TempDir runtimeFolder;
  ScopedEnvironmentVariable runtimeHome{"XDG_RUNTIME_DIR", runtimeFolder.path().c_str()};
  TempDir work;
  std::unique_ptr<CBrenmoApp> app;
  bool started = false;
};

TEST_F(MenuActionBindingTest, AMenuFileAddsAnEntryThatStartsItsProgramOnceEachOpening) {
  ASSERT_TRUE(started);
  const fs::path made = work.path() / "x";
  PutMenuFile("[MenuAction1]\r\nAction=AddItem Hello\r\nLocationAtBottomOf=Help\r\nRunEXE=/usr/bin,touch," +
              made.string() + "\r\n");
  QMenu* help = TopMenu("&Help");
  ASSERT_NE(help, nullptr);
  QStringList texts = Open(*help);
  ASSERT_FALSE(texts.isEmpty());
  EXPECT_EQ(texts.back(), "Hello");
  EXPECT_EQ(Open(*help).count("Hello"), 1);
  QAction* hello = help->actions().back();
  EXPECT_EQ(CommandBinder::CommandIdOf(*hello), 55000);
  EXPECT_TRUE(hello->isEnabled());
  hello->trigger();
  for (int i = 0; i < 400 && !fs::exists(made); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::exists(made));

  // A reload gives the same entry the same id, and a removed file takes it away.
  app->Router().Execute(commands::kReloadMenuActions);
  Open(*help);
  EXPECT_EQ(CommandBinder::CommandIdOf(*help->actions().back()), 55000);
  fs::remove(fs::path(app->GetAppDataFolder(false)) / "Menus" / "t.menu");
  app->Router().Execute(commands::kReloadMenuActions);
  EXPECT_FALSE(Open(*help).contains("Hello"));
}

TEST_F(MenuActionBindingTest, RemovedAndRenamedEntriesComeBackWhenTheFileGoes) {
  ASSERT_TRUE(started);
  PutMenuFile("[MenuAction1]\r\nAction=Remove Help,Tutorials...\r\n[MenuAction2]\r\nAction=Rename Help,About...=Info\r\n");
  QMenu* help = TopMenu("&Help");
  ASSERT_NE(help, nullptr);
  const QStringList before = [&] {
    QStringList texts;
    for (QAction* action : help->actions())
      if (action->isVisible()) texts << (action->isSeparator() ? "----" : action->text());
    return texts;
  }();
  const QStringList changed = Open(*help);
  EXPECT_FALSE(changed.contains("&Tutorials..."));
  EXPECT_TRUE(changed.contains("Info"));
  EXPECT_EQ(changed.size(), before.size() - 1);
  fs::remove(fs::path(app->GetAppDataFolder(false)) / "Menus" / "t.menu");
  app->Router().Execute(commands::kReloadMenuActions);
  const QStringList restored = Open(*help);
  EXPECT_TRUE(restored.contains("&Tutorials..."));
  EXPECT_TRUE(restored.contains("&About..."));
}

// The report organizer's menu file on the plan window's menu bar: its
// Reports menu gets "Risk Register Reports..." holding the chosen reports,
// and a report's entry starts the designer on it.
TEST_F(MenuActionBindingTest, TheRiskRegisterReportsGoIntoThePlanMenusReportsMenu) {
  ASSERT_TRUE(started);
  const fs::path designer = work.path() / "RegisterReportDesigner";
  PutFileText(designer, "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$(dirname \"$0\")/started.txt\"\n");
  fs::permissions(designer, fs::perms::owner_all);
  const std::string run = "RunEXE= " + work.path().string() + ",RegisterReportDesigner.exe,/defs/A.xrb;/defs;/r;/s";
  PutMenuFile("[MenuAction1]\r\nAction= Remove Reports,Risk Register Reports...\r\nMenuForAction= PlanOnly\r\n\r\n"
              "[MenuAction2]\r\nAction= AddItem Risk Register Reports...\r\nLocationAtBottomOf= Reports\r\n"
              "MenuForAction= PlanOnly\r\n\r\n"
              "[MenuAction3]\r\nAction= AddItem A\r\nLocationAtBottomOf= Reports,Risk Register Reports...\r\n"
              "MenuForAction= PlanOnly\r\n" + run + "\r\n\r\n");
  {
    CBrenmoDoc blank(app->Context());
    blank.OnNewDocument();
    ASSERT_TRUE(blank.OnSaveDocument(work.path() / "p.plan"));
  }
  ASSERT_NE(app->OpenDocumentFile(work.path() / "p.plan"), nullptr);
  QMenu* reports = TopMenu("Report&s");
  ASSERT_NE(reports, nullptr) << "the plan menu has its Reports menu";
  const QStringList texts = Open(*reports);
  ASSERT_FALSE(texts.isEmpty());
  EXPECT_EQ(texts.front(), "&Summary Risk Report...");
  EXPECT_EQ(texts.back(), "Risk Register Reports...");
  EXPECT_EQ(Open(*reports).count("Risk Register Reports..."), 1) << "each opening shows it once";
  QMenu* registerReports = reports->actions().back()->menu();
  ASSERT_NE(registerReports, nullptr) << "it holds the reports";
  EXPECT_EQ(Open(*registerReports), QStringList{"A"});
  QAction* a = registerReports->actions().back();
  EXPECT_TRUE(a->isEnabled());
  a->trigger();
  const fs::path record = work.path() / "started.txt";
  for (int i = 0; i < 400 && FileText(record).find('\n') == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(FileText(record), "/defs/A.xrb;/defs;/r;/s\n");
}

TEST_F(MenuActionBindingTest, MacroSecurityWritesTheChosenLevel) {
  ASSERT_TRUE(started);
  CMacroSecurityDlg dialog(app->GetProfile());
  EXPECT_TRUE(dialog.Choice(0)->isChecked());
  EXPECT_TRUE(dialog.Choice(1)->isHidden());
  dialog.Choice(2)->setChecked(true);
  dialog.accept();
  EXPECT_EQ(app->GetProfile().GetProfileInt("Macro", "Security", -1), 2);
}

}  // namespace
}  // namespace quel
