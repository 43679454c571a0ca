// The command-line start with an older planner's project: the running
// program imports the project's files from its folder into a new plan.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include "app/plans/plan_document_list.h"
#include "model/records/task_record.h"
#include "platform/commands/command_ids.h"
#include "platform/ipc/hand_over_channel.h"
#include "platform/profile/profile.h"
#include "tests/app/started_program_test.h"
#include "tests/exchange/olderplanner/mallor_project_writer.h"

namespace quel {
namespace {

class OlderPlannerStartTest : public StartedProgramTest {};

TEST_F(OlderPlannerStartTest, TheProjectOptionsImportTheProjectIntoANewPlan) {
  ASSERT_TRUE(started);
  MallorTestProject project("BRDG");
  project.Header(MallorDateNumber(2024, 1, 8), MallorDateNumber(2024, 1, 15), 5, "Bridge");
  project.AddCalendar({1, 5, "Five day", {68, 68, 68, 68, 68, 0, 0}});
  project.Activity({.id = "B10", .description = "Piers", .planned = 5, .remaining = 5});
  project.Activity({.id = "B20", .description = "Deck", .planned = 8, .remaining = 8});
  project.Link({"B10", "B20", 2, 0});
  project.Write(folder.path());
  // The test's program folder has no workspaces to lay the plan out with.
  app->GetProfile().WriteProfileInt("dont_tell_me", "Blankplan", 1);

  HandOverRequest request;
  request.command = commands::kImportMallorFromCommandLine;
  request.values = {{"mallorproj", "BRDG"}, {"mallorprojdir", folder.path().string()}};
  // The import saves the new plan: the file dialog is answered with a
  // name in the test's folder.
  const QString target = QString::fromStdString((folder.path() / "Bridge.plan").string());
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&target] {
    // The risk data dialog is cancelled: the plan comes without risks.
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* riskData = dynamic_cast<QDialog*>(modal);
        riskData != nullptr && riskData->windowTitle() == "Import Mallor Risk data") {
      QMetaObject::invokeMethod(riskData, "reject", Qt::QueuedConnection);
      return;
    }
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      // Typed into the name box: a selection made before the dialog's
      // folder listing is loaded would be lost.
      if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(target);
      else dialog->selectFile(target);
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }
  });
  answer.start(50);
  app->OnHandOverRequest(request);
  answer.stop();

  ASSERT_EQ(app->Plans()->Plans().size(), 1u);
  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  ASSERT_EQ(plan.GetTaskCount(), 2);
  int deck = -1;
  ASSERT_TRUE(plan.FindTaskIndexById("B20", deck));
  EXPECT_EQ(plan.GetTask(deck)->PredecessorCount, 1);
  EXPECT_EQ(Area().subWindowList().size(), 1);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Bridge.plan"));
}

}  // namespace
}  // namespace quel
