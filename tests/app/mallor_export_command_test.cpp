// File > Mallor > "Export to Mallor Project..." in the started program:
// the module (loaded from the build's registration) shows its dialog over
// the main window; Save writes the batch file into the older planner's
// project folder and runs the batch program that mallor.ini's PROGLOC
// names, with the main window greyed until it ends.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/plans/plan_document_list.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "modules/mallor_export/ui/frm_mallor_export.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/commands/command_ids.h"
#include "platform/profile/ini_file.h"
#include "platform/profile/profile.h"
#include "tests/app/started_program_test.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_prompt.h"

namespace quel {
namespace {

constexpr int kExportToMallor = 33456;

class MallorExportCommandTest : public StartedProgramTest {
 protected:
  MallorExportCommandTest() {
    UseBlankPlanTemplate();
    app->Context().SetPrompt(prompt);
    const std::filesystem::path modules = BuildProgramFolder() / "Modules";
    std::ifstream file(modules / "MallorExport.registration");
    std::stringstream text;
    text << file.rdbuf();
    ProcessClassRegistry().LoadText(text.str(), "MallorExport.registration", modules);
  }
  CBrenmoDoc& NewPlanWithATask() {
    app->Router().Execute(commands::kFileNewFromTemplate);
    Area().setActiveSubWindow(Area().subWindowList().front());
    CBrenmoDoc& plan = *app->Plans()->Plans().front();
    CTask task = plan.GetRecords().GetDefaultTask();
    task.ID = "1000";
    task.RemainingDuration = 5;
    EXPECT_TRUE(plan.AppendTask(task, false));
    plan.RunTimeAnalysis(0, 0);
    return plan;
  }
  // The older planner as the program finds it: mallor.ini in the profile's
  // folder, its project folder and a stand-in batch program that records
  // its arguments and takes a moment.
  void InstallOlderPlanner() {
    const std::filesystem::path root = folder.path();
    std::filesystem::create_directories(root / "projects");
    std::filesystem::create_directories(root / "progs");
    const std::filesystem::path program = root / "progs" / "TRVBATCH.exe";
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << (root / "args").string() << "\"\nsleep 0.4\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const std::string ini = (root / "mallor.ini").string();
    ASSERT_TRUE(WriteIniValue(true, ini, "Directories", "PROJ", (root / "projects").string(), false));
    ASSERT_TRUE(WriteIniValue(true, ini, "Directories", "PROGLOC", (root / "progs").string(), false));
    app->GetProfile().WriteProfileString("Varendel", "MallorIniFolder", root.string());
  }
  QStringList MallorMenuTexts() {
    for (QAction* file : app->MainFrame()->menuBar()->actions())
      if (file->text() == "&File")
        for (QAction* entry : file->menu()->actions())
          if (entry->text() == "Mallor" && entry->menu() != nullptr) {
            QStringList texts;
            for (QAction* item : entry->menu()->actions()) texts << item->text();
            return texts;
          }
    return {};
  }

  std::shared_ptr<ScriptedPrompt> prompt = std::make_shared<ScriptedPrompt>();
};

TEST_F(MallorExportCommandTest, SaveWritesTheBatchFileAndRunsTheBatchProgramWithTheProgramGreyed) {
  ASSERT_TRUE(started);
  InstallOlderPlanner();
  NewPlanWithATask();
  EXPECT_TRUE(MallorMenuTexts().contains("&Export to Mallor Project..."));
  ASSERT_TRUE(app->Router().QueryState(kExportToMallor).enabled);
  bool saved = false;
  std::vector<bool> frameEnabledAfterSave;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (saved) {
      frameEnabledAfterSave.push_back(app->MainFrame()->isEnabled());
      return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = dynamic_cast<mallor::frmMallorExport*>(modal);
    if (dialog == nullptr) return;
    EXPECT_EQ(dialog->parentWidget(), app->MainFrame());
    dialog->ProjectName()->setText("ABCD");
    dialog->UserName()->setText("PLANNER");
    saved = true;
    // Clicked from the dialog's own loop, so this timer goes on while the
    // batch program runs.
    QMetaObject::invokeMethod(dialog->SaveButton(), "click", Qt::QueuedConnection);
  });
  answer.start(20);
  EXPECT_TRUE(app->Router().Execute(kExportToMallor));
  answer.stop();
  ASSERT_TRUE(saved) << (prompt->Shown().empty() ? std::string("no message") : prompt->Shown().front().text);
  EXPECT_TRUE(prompt->Shown().empty()) << prompt->Shown().front().text;
  const std::filesystem::path file = folder.path() / "projects" / "ABCD.txt";
  std::ifstream batch(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(batch), std::istreambuf_iterator<char>()};
  EXPECT_TRUE(text.starts_with("PROJ ABCD ADD")) << text.substr(0, 60);
  std::ifstream args(folder.path() / "args");
  const std::string recorded{std::istreambuf_iterator<char>(args), std::istreambuf_iterator<char>()};
  EXPECT_EQ(recorded, "REPORTS\n" + file.string() + "\n");
  // Greyed while the batch program ran, given back afterwards.
  EXPECT_NE(std::find(frameEnabledAfterSave.begin(), frameEnabledAfterSave.end(), false), frameEnabledAfterSave.end());
  EXPECT_TRUE(app->MainFrame()->isEnabled());
}

}  // namespace
}  // namespace quel
