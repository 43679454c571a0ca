// Enterprise projects handed to the running program: a second start with
// the project ids, the login and the password on its standard input hands
// them over, and the running program imports them through the bridge
// without asking for login or projects, then saves the new plan.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "app/plan_windows.h"
#include "app/plans/plan_document_list.h"
#include "app/risk_commands.h"
#include "companions/vantry_bridge/bridge_process.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_session.h"
#include "document/plan_settings.h"
#include "document/risk/ui/risk_run_dialog.h"
#include "exchange/enterprise/dialogs/ui/vantry_login_dialog.h"
#include "exchange/enterprise/dialogs/ui/vantry_mappings_dialog.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "exchange/ui/mallor_progress_window.h"
#include "model/fields/field_name.h"
#include "model/records/task_record.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "platform/dont_tell_me.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "exchange/enterprise/load/vantry_installation.h"
#include "exchange/enterprise/load/xer_database_loader.h"
#include "platform/automation/class_registry.h"
#include "platform/commands/command_ids.h"
#include "platform/ipc/hand_over_channel.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/profile/profile.h"
#include "tests/app/app_test_support.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Starts the application inside the test process against a database built anew for each test, and
// answers its dialogs from timers, since a modal dialog or a running import keeps the test's own
// code waiting. SetUp must have loaded the database, registered the bridge and started the
// application before a request is made. Requests come from a real second process or by a direct
// call of OnHandOverRequest. The results are read back from the open plans, the profile and the
// database. A derived fixture changes only the data file and takes the imported plan on through a
// risk analysis.
constexpr const char* kPassword = "hand over pass";
constexpr int kFileUpdate = 57610;

class EnterpriseStartTest : public ::testing::Test {
 protected:
  // The file the database is loaded from.
  virtual std::string Fixture() const { return "tests/data/xer/tasks_and_links.xer"; }
  // Fixture() is called here and not from a constructor, so a derived class's override takes
  // effect. When an ASSERT fails in here, the test body is skipped but TearDown still runs.
  void SetUp() override {
    ::chmod(runtime_.path().c_str(), 0700);
    const std::filesystem::path database = enterprise::InstallVantry(vantry_.path() / "vantry");
    database_ = database;
    {
      // The inner block ends this connection before the installation is configured and the
      // application opens the same database.
      auto connection = enterprise::OpenTargetDatabase(database.string());
      enterprise::LoadXerIntoDatabase(SourceTreePath(Fixture()), *connection);
      enterprise::AddDatabaseUser(*connection, "planner", kPassword);
    }
    enterprise::ConfigureInstallation(database, {});
    ASSERT_TRUE(RegisterBridge(QUEL_VANTRY_BRIDGE_EXE));
    app_ = StartTestApplication(programFolder_.path(), started_);
    ASSERT_TRUE(started_);
    ProcessClassRegistry().LoadFile(BridgeRegistrationFile());
    // The test's program folder has no workspaces to lay the plan out with.
    app_->GetProfile().WriteProfileInt("dont_tell_me", "Blankplan", 1);
  }
  void TearDown() override {
    // app_ is still null when SetUp stopped before the start of the application.
    if (app_) app_->ExitInstance();
  }

  // Answers the settings question with OK and the save dialog with the target.
  void AnswerDialogs(QTimer& timer, const QString& target) {
    // The connection lasts as long as the timer, beyond this call, so the lambda holds its own
    // copy of the target. The file dialog is tried first because a QFileDialog is also a QDialog
    // and would otherwise be accepted as a question, with no name filled in. With no modal dialog
    // up, a tick does nothing and the next one looks again.
    QObject::connect(&timer, &QTimer::timeout, [target] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        // The name box is found by the object name it has in Qt's own file dialog; where there is
        // none, the file is selected through the public call.
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(target);
        else dialog->selectFile(target);
        // Queued, so that the dialog closes after this handler has returned and not from inside
        // it.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
      } else if (auto* question = qobject_cast<QDialog*>(modal)) {
        QMetaObject::invokeMethod(question, "accept", Qt::QueuedConnection);
      }
    });
    timer.start(50);
  }

  // A second start hands project 101 over with the login; the running
  // program imports it and saves it as `target`. The second start's end.
  void ImportHandedOver(const std::filesystem::path& target) {
    QTimer answer;
    AnswerDialogs(answer, QString::fromStdString(target.string()));
    QProcess second;
    // The environment is read at this point, after the fixture has set XDG_DATA_HOME and
    // XDG_RUNTIME_DIR, so the second process works with the same folders as the running program.
    second.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    second.setProgram(QUEL_PROGRAM_PATH);
    // The lone "-" takes the password's place among the arguments; the password itself goes
    // through standard input below and so never stands on the command line.
    second.setArguments({"-vantryproj", "101", "-user", "planner", "-password", "-", "-vantrydb", "PMDB"});
    second.start();
    // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
    // check for themselves that the target exists.
    ASSERT_TRUE(second.waitForStarted(10000));
    second.write((std::string(kPassword) + "\n").c_str());
    // Closes the channel once the pending line is written, so a reader of standard input meets its
    // end instead of waiting for more.
    second.closeWriteChannel();

    // The running program's event loop takes the request and runs the import.
    QEventLoop loop;
    QTimer poll;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The wait ends when the file appears or after 60 seconds. Running out of time reports nothing
    // here; the caller's check for the target does. If the file appears while the import is still
    // inside a loop of its own, the quit takes effect only when control is back in this loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (std::filesystem::exists(target) || std::chrono::steady_clock::now() > deadline) loop.quit();
    });
    poll.start(100);
    loop.exec();
    answer.stop();
    // waitForFinished returns false for a process that has already ended, so it is asked only
    // while the process is still running.
    if (second.state() != QProcess::NotRunning) {
      EXPECT_TRUE(second.waitForFinished(10000));
    }
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
  }

  // Members are built from top to bottom and destroyed in reverse. Each folder thus exists before
  // the variable that points to it, and app_ is destroyed while the folders and variables still
  // stand.
  ScopedConfigHome home_;
  TempDir data_;
  ScopedEnvironmentVariable dataHome_{"XDG_DATA_HOME", data_.path().c_str()};
  TempDir runtime_;
  ScopedEnvironmentVariable runtimeHome_{"XDG_RUNTIME_DIR", runtime_.path().c_str()};
  TempDir programFolder_;
  TempDir vantry_;
  TempDir folder_;
  std::filesystem::path database_;
  std::unique_ptr<CBrenmoApp> app_;
  bool started_ = false;
};

TEST_F(EnterpriseStartTest, ASecondStartHandsTheProjectsOverAndTheRunningProgramImportsThem) {
  const std::filesystem::path target = folder_.path() / "North.plan";
  ImportHandedOver(target);
  ASSERT_TRUE(std::filesystem::exists(target));
  ASSERT_EQ(app_->Plans()->Plans().size(), 1u);
  CBrenmoDoc& plan = *app_->Plans()->Plans().front();
  EXPECT_EQ(plan.GetFileCompanion().values.vantryProjectId, 101);
  Profile& profile = app_->GetProfile();
  // The fallback of -1 tells an entry that was never written from one set back to 0.
  EXPECT_EQ(profile.GetProfileInt("Varendel", "Direct", -1), 0) << "Direct is 1 only around the import";
  EXPECT_EQ(profile.GetProfileString("Varendel", "LastProj", ""), "ObjectId = '101' ");
  // Reads the profile's file as raw bytes, so the check covers what is on disk, under whatever
  // section or key.
  std::ifstream in(profile.File(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().find(kPassword), std::string::npos) << "the password is never written";
  EXPECT_FALSE(app_->Plans()->IsAnyPlanBeingImported());
}

// Accepted ids end up between quotes in a condition, as in "ObjectId = '101' ", so an id holding
// quotes would change the condition itself. The request goes straight to the application without a
// second process, and a refusal must leave no plan, no remembered condition and an error text.
TEST_F(EnterpriseStartTest, ProjectIdsThatAreNotNumbersAreRefused) {
  HandOverRequest request{commands::kImportVantryFromCommandLine,
                          {{"vantryProj", "1' OR '1'='1"}, {"vantryUser", "planner"}, {"vantryDB", "PMDB"}}};
  QTimer answer;
  AnswerDialogs(answer, {});
  app_->OnHandOverRequest(request);
  answer.stop();
  EXPECT_TRUE(app_->Plans()->Plans().empty());
  EXPECT_EQ(app_->GetProfile().GetProfileString("Varendel", "LastProj", ""), "");
  EXPECT_NE(app_->Context().m_strLastError.find("holds something other than project numbers"), std::string::npos);
}

TEST_F(EnterpriseStartTest, AHandedOverPlanUpdatesTheDatabaseFromItsCommandWithoutALoginAndIsHeldMeanwhile) {
  const std::filesystem::path database = vantry_.path() / "vantry" / enterprise::kInstalledDatabaseName;
  enterprise::OpenTargetDatabase(database.string())
      ->ExecuteScript("INSERT INTO UDFTYPE VALUES ('900', 'TASK', 'note', 'Risk Note', 'FT_TEXT');");
  const std::filesystem::path target = folder_.path() / "North.plan";
  {
    // This timer must end with the block: left running, it would accept the mappings dialog of the
    // update below before Update Now is pressed.
    QTimer answer;
    AnswerDialogs(answer, QString::fromStdString(target.string()));
    app_->OnHandOverRequest({commands::kImportVantryFromCommandLine,
                             {{"vantryProj", "101"}, {"vantryUser", "planner"}, {"vantryDB", "PMDB"},
                              {"vantryPasswd", kPassword}}});
  }
  ASSERT_EQ(app_->Plans()->Plans().size(), 1u);
  CBrenmoDoc& plan = *app_->Plans()->Plans().front();
  // The plan's own task mapping: its descriptions into "Risk Note".
  const std::string field =
      app_->GetProfile().GetProfileString(enterprise::GlobalFieldsSectionOf("PMDB"), "ActivityField900", "");
  // Without this entry the mapping built below would name no database field after its bar.
  ASSERT_NE(field, "");
  CTaskFields& fields = plan.GetTaskFields();
  plan.GetFileCompanion().values.textListA = {
      enterprise::EscapeEntryToken(CFieldName(fields, task_field::kDescription).ToText(fields)) + "|" + field};
  app_->GetProfile().WriteProfileInt(kDontTellMeSection, "VantryUpdateWarning", 6);
  // Execute is given only a command number, so the plan to update is made the active one first.
  app_->MainFrame()->PlanArea()->setActiveSubWindow(app_->GetPlanWindows()->WindowOf(plan));

  // Flags expected to change start at the opposite of the expected value, so a step that is never
  // reached fails its check. closedWhileRunning already starts as expected and proves something
  // only together with the ASSERT on seenRunning.
  bool loginShown = false, updateNowPressed = false, seenRunning = false, heldWhileRunning = false,
       closedWhileRunning = false, saveEnabledWhileRunning = true, windowStayed = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* login = dynamic_cast<enterprise::CVantryLogin*>(modal)) {
      loginShown = true;
      // An unexpected login is turned away, so the test goes on to a failed check instead of
      // hanging in the dialog.
      QMetaObject::invokeMethod(login, "reject", Qt::QueuedConnection);
    } else if (auto* mappings = dynamic_cast<enterprise::CVantryJMappingsUDFDlg*>(modal)) {
      for (QPushButton* button : mappings->findChildren<QPushButton*>())
        if (button->text() == "&Update Now" && !updateNowPressed) {
          // Set when the click is queued, not when it is handled: the timer can fire again with
          // the dialog still up and would queue a second click.
          updateNowPressed = true;
          QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
        }
    }
    // The update's window, its Close still disabled: the update runs.
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* progress = dynamic_cast<CMallorImport*>(window);
          progress != nullptr && progress->isVisible() && !progress->CancelButton().isEnabled() && !seenRunning) {
        // Set before the calls below, so that a tick arriving during one of them does not go
        // through this branch again.
        seenRunning = true;
        heldWhileRunning = plan.GetSession().IsHeld();
        saveEnabledWhileRunning = app_->Router().QueryState(commands::kFileSaveAs).enabled;
        closedWhileRunning = app_->Plans()->Close(plan);
        // Nor does the update's own window go half-way.
        progress->close();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the visibility read next already shows
        // its effect.
        QApplication::sendEvent(progress, &escape);
        windowStayed = progress->isVisible();
      }
  });
  // With an interval of 0 the timer fires whenever the event loop has no other events left, which
  // gives the best chance of catching the short time in which Close is disabled.
  watch.start(0);
  app_->Router().Execute(33287);
  watch.stop();

  EXPECT_FALSE(loginShown) << "the import's login is kept";
  EXPECT_TRUE(updateNowPressed);
  ASSERT_TRUE(seenRunning);
  EXPECT_TRUE(heldWhileRunning);
  EXPECT_FALSE(saveEnabledWhileRunning);
  EXPECT_FALSE(closedWhileRunning);
  EXPECT_TRUE(windowStayed);
  ASSERT_EQ(app_->Plans()->Plans().size(), 1u);
  EXPECT_FALSE(plan.GetSession().IsHeld());
  std::string written;
  enterprise::OpenTargetDatabase(database.string())
      ->Query("SELECT count(*) FROM UDFVALUE WHERE udf_type_id = '900'", {},
              [&](const enterprise::SqlRow& row) { written = row[0].value_or(""); });
  EXPECT_EQ(written, "9");
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* progress = dynamic_cast<CMallorImport*>(window); progress != nullptr && progress->isVisible()) {
      EXPECT_TRUE(progress->CancelButton().isEnabled()) << "Close is offered once the update ended";
      progress->close();
    }

  // File > Update (F12) takes the same way, still without a logon.
  updateNowPressed = seenRunning = false;
  // Only two flags are reset. loginShown is kept, so its last check covers both updates.
  watch.start(0);
  app_->Router().Execute(kFileUpdate);
  watch.stop();
  EXPECT_TRUE(updateNowPressed);
  EXPECT_TRUE(seenRunning);
  EXPECT_FALSE(loginShown);
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* progress = dynamic_cast<CMallorImport*>(window); progress != nullptr && progress->isVisible())
      progress->close();
}

// The projects' user fields mapped to duration risks: the plan the program
// imports is risk-analysed in its window through Run Risk Analysis.
class EnterpriseRiskStartTest : public EnterpriseStartTest {
 protected:
  std::string Fixture() const override { return "tests/data/xer/costs_and_risks.xer"; }
};

TEST_F(EnterpriseRiskStartTest, AnImportedPlanWithMappedRisksIsRiskAnalysedInItsWindow) {
  // The interface version that exports every mapped field.
  enterprise::SetInterfaceVersion(vantry_.path() / "vantry", "7.0.1");
  Profile& profile = app_->GetProfile();
  const std::string mappings = enterprise::GlobalFieldsSectionOf("PMDB");
  // The mappings must be in the profile before the import, which turns the mapped fields into
  // risks. Their section belongs to PMDB, the database the second start names.
  profile.WriteProfileInt(mappings, "DurDistribution", 1);
  profile.WriteProfileString(mappings, "DurMin", "ActivityField100");
  profile.WriteProfileString(mappings, "DurML", "QLRemDurField");
  profile.WriteProfileString(mappings, "DurMax", "ActivityField102");
  profile.WriteProfileString(mappings, "TaskFunc", "ActivityField103");
  profile.WriteProfileString(mappings, "Correlation", "ActivityField104");
  profile.WriteProfileString(mappings, "Exists", "ActivityField105");
  profile.WriteProfileString(mappings, "ProbTasks", "ActivityField106");
  // Two triples of the file are out of order; the planner mends them first,
  // as the analysis refuses them (its errors window would open instead).
  enterprise::OpenTargetDatabase(database_.string())->ExecuteScript("DELETE FROM UDFVALUE WHERE fk_id IN ('6', '11');");

  const std::filesystem::path target = folder_.path() / "North.plan";
  ImportHandedOver(target);
  ASSERT_TRUE(std::filesystem::exists(target));
  ASSERT_EQ(app_->Plans()->Plans().size(), 1u);
  CBrenmoDoc& plan = *app_->Plans()->Plans().front();
  int risks = 0;
  // Counts tasks and does not add up values: DurationRisk values of 0, 2 and 3 give 2.
  for (int t = 0; t < plan.GetTaskCount(); ++t) risks += plan.GetTask(t)->DurationRisk != 0 ? 1 : 0;
  EXPECT_GT(risks, 0) << "the mapped fields became duration risks";

  // Set on the plan before the command runs, because the run dialog is answered at once with
  // nothing edited in it.
  plan.Settings().risk.m_nRiskIterations = 100;
  plan.Settings().risk.m_bRiskRedrawEachIter = false;
  plan.Settings().risk.m_bShowRiskViewAfterAnalysis = false;
  QMdiArea& area = *app_->MainFrame()->PlanArea();
  ASSERT_FALSE(area.subWindowList().isEmpty());
  area.setActiveSubWindow(area.subWindowList().front());
  ASSERT_EQ(app_->GetPlanWindows()->ActivePlan(), &plan);
  // Analyze on the run dialog once it is up.
  QTimer analyze;
  analyze.setInterval(5);
  QObject::connect(&analyze, &QTimer::timeout, [&analyze] {
    if (auto* dialog = dynamic_cast<CRiskDlg*>(QApplication::activeModalWidget())) {
      // Stopped before the click, since the click may start the analysis and keep control while
      // further ticks would click again.
      analyze.stop();
      QTest::mouseClick(dialog->AnalyzeButton(), Qt::LeftButton);
    }
  });
  // Started before the command, as Execute does not return while the run dialog is open.
  analyze.start();
  ASSERT_TRUE(app_->Router().QueryState(kRunRiskAnalysisCommand).enabled);
  app_->Router().Execute(kRunRiskAnalysisCommand);
  analyze.stop();

  ASSERT_TRUE(std::filesystem::exists(plan.GetRiskFilePath())) << plan.GetRiskFilePath();
  std::string status;
  EXPECT_TRUE(plan.CheckRiskResults(status)) << status;
  EXPECT_FALSE(plan.IsRiskRunning());
}

}  // namespace
}  // namespace quel
