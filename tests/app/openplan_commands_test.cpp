// File > Deltek > "Open..." and "Options..." of the started program: the
// commands create the Open Plan exchange module from the build's Modules/,
// its windows open as the program's dialogs, and the import ends with a new
// plan of the chosen project's activities.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "app/plans/plan_document_list.h"
#include "exchange/openplan/fixture/openplan_fixture.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/commands/command_router.h"
#include "platform/profile/profile.h"
#include "tests/app/started_program_test.h"
#include "tests/support/recording_shell.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

constexpr int kOpenDeltekProjectCommand = 33436;
constexpr int kDeltekOptionsCommand = 33656;

class OpenPlanCommandsTest : public StartedProgramTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(started);
    app->Context().m_strProgramFolder = SourceTreePath("resources");
    app->Context().SetShell(shell);
    ProcessClassRegistry().LoadFolder(QUEL_MODULES_FOLDER);
    const std::filesystem::path database = folder.path() / "OpenPlan.sqlite";
    openplan::WriteGeneratedOpenPlanProject(database, 12, 8, 3);
    app->GetProfile().WriteProfileString("OpenPlan", "Database", database.string());
    // The test's program folder has no workspaces to lay the plan out with.
    app->GetProfile().WriteProfileInt("dont_tell_me", "Blankplan", 1);
  }

  template <typename Widget>
  static Widget* Child(QWidget* dialog, const char* name) {
    return dialog->findChild<Widget*>(QString::fromLatin1(name));
  }

  // Runs the command with `answer` called on each modal window as it shows.
  void RunAnswering(int command, const std::function<void(QWidget*)>& answer) {
    QTimer timer;
    QPointer<QWidget> answered;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || modal == answered) return;
      answered = modal;
      shown.push_back(modal->objectName().isEmpty() ? std::string(modal->metaObject()->className())
                                                    : modal->objectName().toStdString());
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        messages.push_back(box->text().toStdString());
        QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
        return;
      }
      answer(modal);
    });
    timer.start(50);
    app->Router().Execute(command);
    timer.stop();
  }

  std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
  std::vector<std::string> shown;
  std::vector<std::string> messages;
};

TEST_F(OpenPlanCommandsTest, OpenLogsInListsTheProjectsAndImportsTheChosenOneAsANewPlan) {
  int listed = -1;
  RunAnswering(kOpenDeltekProjectCommand, [&](QWidget* modal) {
    if (auto* user = Child<QLineEdit>(modal, "txtUserID")) {
      user->setText("PLANNER");
      Child<QLineEdit>(modal, "txtPassword")->setText("planner");
      QMetaObject::invokeMethod(Child<QPushButton>(modal, "cmdLogin"), "click", Qt::QueuedConnection);
    } else if (auto* projects = Child<QListWidget>(modal, "lstProjects")) {
      listed = projects->count();
      projects->setCurrentRow(0);
      QMetaObject::invokeMethod(Child<QPushButton>(modal, "cmdOpen"), "click", Qt::QueuedConnection);
    }
    // The progress window runs the import by itself and closes.
  });
  EXPECT_EQ(listed, 1);
  ASSERT_EQ(app->Plans()->Plans().size(), 1u) << (messages.empty() ? "no message" : messages.front());
  // The activities and their summaries.
  EXPECT_GE(app->Plans()->Plans().front()->GetTaskCount(), 12);
  EXPECT_EQ(Area().subWindowList().size(), 1);
}

TEST_F(OpenPlanCommandsTest, OptionsKeepsTheChoiceOfHowProjectsAreChosen) {
  RunAnswering(kDeltekOptionsCommand, [](QWidget* modal) {
    if (auto* one = Child<QRadioButton>(modal, "opShowOne")) {
      one->setChecked(true);
      QMetaObject::invokeMethod(Child<QPushButton>(modal, "cmdOk"), "click", Qt::QueuedConnection);
    }
  });
  bool byId = false;
  RunAnswering(kDeltekOptionsCommand, [&byId](QWidget* modal) {
    if (auto* one = Child<QRadioButton>(modal, "opShowOne")) {
      byId = one->isChecked();
      QMetaObject::invokeMethod(Child<QPushButton>(modal, "cmdCancel"), "click", Qt::QueuedConnection);
    }
  });
  EXPECT_TRUE(byId);
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
}  // namespace quel
