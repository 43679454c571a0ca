// File > Microsoft Project > "Open &Server Project..." and "&Edit Server
// Logon ..." of the started program against a Project Server on 127.0.0.1:
// the logon and project choice dialogs, the import's own dialogs, and the
// new plan checked out with its broker kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "app/plans/plan_document_list.h"
#include "app/projectserver/project_server_commands.h"
#include "exchange/msproject/msp_plan_values.h"
#include "exchange/projectserver/import/msp_server_logon.h"
#include "exchange/projectserver/import/msp_server_plans.h"
#include "exchange/projectserver/ui/msp_server_logon_dialog.h"
#include "exchange/projectserver/ui/msp_server_open_dialog.h"
#include "exchange/projectserver/ui/msps_update_dialog.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/commands/command_router.h"
#include "platform/profile/profile.h"
#include "tests/app/started_program_test.h"
#include "tests/exchange/msproject/database/mpd_oracle_project.h"
#include "tests/exchange/projectserver/pds_test_database.h"
#include "tests/exchange/projectserver/pds_test_server.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

constexpr int kUpdateServerProjectCommand = 33315;

class ProjectServerCommandTest : public StartedProgramTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(started);
    app->Context().m_strProgramFolder = SourceTreePath("resources");
    ProcessClassRegistry().LoadFolder(QUEL_MODULES_FOLDER);
    std::string error;
    ASSERT_TRUE(WritePdsTestDatabase(folder.path() / "ProjectServer.db", MpdOracleProject(), error)) << error;
    server.SetReply("GetLoginInformation",
                    "<Reply><HRESULT>0</HRESULT><UserName>Ann</UserName><DBLogin><UserName>u</UserName>"
                    "<Password>p</Password></DBLogin><SVR>" +
                        folder.path().string() + "</SVR><DB>ProjectServer.db</DB></Reply>");
    server.SetReply("ProjectsStatus",
                    "<Reply><HRESULT>0</HRESULT><Projects><Project><ProjectName>Oracle</ProjectName>"
                    "<ProjectID>1</ProjectID><ProjectPrefix>Oracle</ProjectPrefix><Access>1</Access></Project>"
                    "</Projects></Reply>");
    ASSERT_TRUE(server.Start());
  }
  PdsTestServer server;
};

TEST_F(ProjectServerCommandTest, OpensAServerProjectCheckedOut) {
  const QString url = QString::fromStdString(server.ServerUrl());
  bool logonShown = false;
  int projectsListed = -1;
  std::vector<std::string> messages;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* logon = dynamic_cast<CMspServerLogonDlg*>(modal)) {
      logonShown = true;
      logon->Url()->setText(url);
      logon->User()->setText("ann");
      logon->Password()->setText("secret");
      QMetaObject::invokeMethod(logon, "accept", Qt::QueuedConnection);
    } else if (auto* open = dynamic_cast<CMspServerOpenDlg*>(modal)) {
      projectsListed = open->Projects()->topLevelItemCount();
      if (projectsListed > 0) open->Projects()->setCurrentItem(open->Projects()->topLevelItem(0));
      QMetaObject::invokeMethod(open, "accept", Qt::QueuedConnection);
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      messages.push_back(box->text().toStdString());
      QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      // The planning units, the mappings and the sanity checks as they open.
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }
  });
  answer.start(50);
  app->Router().Execute(kOpenServerProjectCommand);
  answer.stop();

  EXPECT_TRUE(logonShown);
  EXPECT_EQ(projectsListed, 1);
  ASSERT_EQ(app->Plans()->Plans().size(), 1u) << (messages.empty() ? "" : messages.front());
  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  EXPECT_GE(plan.GetTaskCount(), 4);
  EXPECT_EQ(GetMspProjectId(plan), 1);
  EXPECT_EQ(GetMspSource(plan), server.ServerUrl());
  EXPECT_NE(app->ServerSessions().Find(plan), nullptr) << "checked out: the plan holds the broker";
  EXPECT_EQ(app->GetProfile().GetProfileString(kMspServerSection, "URL", ""), server.ServerUrl());
  EXPECT_EQ(app->GetProfile().GetProfileString(kMspServerSection, "Passwd", "x"), "") << "not remembered";
  EXPECT_EQ(Area().subWindowList().size(), 1);

  // "&Update Server Project..." of the plan read from the server opens its mappings.
  ActivateOnlyPlanWindow();
  bool mappingsShown = false;
  QTimer close;
  QObject::connect(&close, &QTimer::timeout, [&] {
    if (auto* mappings = dynamic_cast<CMSPSUpdateDlg*>(QApplication::activeModalWidget())) {
      mappingsShown = mappings->TaskTarget().count() > 0;
      QMetaObject::invokeMethod(mappings, "reject", Qt::QueuedConnection);
    }
  });
  close.start(50);
  app->Router().Execute(kUpdateServerProjectCommand);
  close.stop();
  EXPECT_TRUE(mappingsShown);
}

TEST_F(ProjectServerCommandTest, EditsTheStoredLogonWithTheWindowsAccountControlsDisabled) {
  app->GetProfile().WriteProfileInt(kMspServerSection, "UseWindows", 1);
  bool userDisabled = false;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* logon = dynamic_cast<CMspServerLogonDlg*>(QApplication::activeModalWidget())) {
      userDisabled = !logon->User()->isEnabled();
      logon->Url()->setText("http://srv/pwa");
      logon->UseWindows()->setChecked(false);
      QMetaObject::invokeMethod(logon, "accept", Qt::QueuedConnection);
    }
  });
  answer.start(50);
  app->Router().Execute(kEditServerLogonCommand);
  answer.stop();
  EXPECT_TRUE(userDisabled);
  EXPECT_EQ(app->GetProfile().GetProfileString(kMspServerSection, "URL", ""), "http://srv/pwa");
  EXPECT_EQ(app->GetProfile().GetProfileInt(kMspServerSection, "UseWindows", 1), 0);
  EXPECT_TRUE(app->Plans()->Plans().empty());
}

}  // namespace
}  // namespace quel
