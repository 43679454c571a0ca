// "Open Varendel XER file..." and "Open Mallor Project file..." keep folders
// of their own: the dialog starts where the command last opened a file (the
// older planner's project folder from its mallor.ini the first time), and
// the plan dialogs' folder stays as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <filesystem>
#include <string>

#include "platform/commands/command_ids.h"
#include "platform/commands/command_router.h"
#include "platform/profile/ini_file.h"
#include "platform/profile/profile.h"
#include "tests/app/file_dialog_answer.h"
#include "tests/app/started_program_test.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

constexpr int kOpenXerCommand = 33415;
constexpr int kOpenMallorCommand = 33289;
constexpr int kPlanDocuments = 5;

class FormatFolderCommandsTest : public StartedProgramTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(started);
    app->Context().m_strProgramFolder = SourceTreePath("resources");
    app->GetProfile().WriteProfileInt("dont_tell_me", "Blankplan", 1);
    std::filesystem::create_directories(plans);
    app->TypeFolderMemory().Remember(kPlanDocuments, plans.string());
  }

  // The folder the command's file dialog starts in. With `choose`, that file
  // is opened and every further window accepted; else the dialog is cancelled.
  std::string RunShowingFolder(int command, const std::filesystem::path& choose = {}) {
    std::string shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        // The imported plan is saved under a name of its own.
        const bool saving = files->acceptMode() == QFileDialog::AcceptSave;
        if (shown.empty() && !saving) shown = files->directory().absolutePath().toStdString();
        if (choose.empty() && !saving) {
          QMetaObject::invokeMethod(files, "reject", Qt::QueuedConnection);
          return;
        }
        const QString name = QString::fromStdString(saving ? (folder.path() / "Imported.plan").string() : choose.string());
        AcceptFileDialogWith(files, name);
      } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
      }
    });
    answer.start(50);
    app->Router().Execute(command);
    answer.stop();
    return shown;
  }

  std::string PlanFolder() {
    const std::string* remembered = app->TypeFolderMemory().Find(kPlanDocuments);
    return remembered ? std::filesystem::path(*remembered).lexically_normal().string() : std::string();
  }

  std::filesystem::path plans = folder.path() / "plans";
};

TEST_F(FormatFolderCommandsTest, TheXerCommandStartsWhereItLastOpenedAFileAndLeavesThePlanFolder) {
  const std::filesystem::path xer = folder.path() / "xer files";
  std::filesystem::create_directories(xer);
  std::filesystem::copy_file(SourceTreePath("tests/data/xer/costs_and_risks.xer"), xer / "costs_and_risks.xer");
  EXPECT_EQ(RunShowingFolder(kOpenXerCommand, xer / "costs_and_risks.xer"), plans.string()) << "none kept yet";
  EXPECT_EQ(PlanFolder(), plans.lexically_normal().string());
  EXPECT_EQ(RunShowingFolder(kOpenXerCommand), xer.string());
  EXPECT_EQ(RunShowingFolder(commands::kFileOpen), plans.string());
}

TEST_F(FormatFolderCommandsTest, TheMallorCommandStartsInThePlannersProjectFolder) {
  const std::filesystem::path projects = folder.path() / "mallor projects";
  std::filesystem::create_directories(projects);
  const std::filesystem::path ini = folder.path() / "mallor.ini";
  ASSERT_TRUE(WriteIniValue(true, ini.string(), "Directories", "PROJ", projects.string(), false));
  app->GetProfile().WriteProfileString("Varendel", "MallorIniFolder", folder.path().string());
  EXPECT_EQ(RunShowingFolder(kOpenMallorCommand), projects.string());
  EXPECT_EQ(PlanFolder(), plans.lexically_normal().string());
}

}  // namespace
}  // namespace quel
