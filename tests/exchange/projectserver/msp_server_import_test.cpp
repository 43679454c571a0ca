// Opening a project from Project Server: the logon, the project choice and
// the import, against a server on 127.0.0.1 whose database is a SQLite
// project database seen through its read views, with the broker's class
// created from its module's registration.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msp_xml/msp_xml_import.h"
#include "exchange/msproject/msp_plan_values.h"
#include "exchange/projectserver/import/msp_broker_calls.h"
#include "exchange/projectserver/import/msp_server_logon.h"
#include "exchange/projectserver/import/msp_server_open.h"
#include "exchange/projectserver/import/msp_server_plans.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/records/task_record.h"
#include "platform/automation/class_registry.h"
#include "platform/profile/profile.h"
#include "platform/widgets/progress_window.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/msproject/database/mpd_oracle_project.h"
#include "tests/exchange/projectserver/pds_test_database.h"
#include "tests/exchange/projectserver/pds_test_server.h"
#include "tests/exchange/projectserver/server_import_fixture.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

TEST_F(ServerImport, ACheckedOutProjectKeepsItsBrokerAndIsNeverGivenBack) {
  ScriptLogonAndChoice(kMspAccessCheckOut);
  test_.GetProfile().WriteProfileString(kMspServerSection, "MappingsTasks", "1#2");
  ASSERT_EQ(Import(), 1) << (prompt_->messages.empty() ? "" : prompt_->messages.front());
  CBrenmoDoc& plan = Plan();
  EXPECT_EQ(TaskNamed("Dig").Description, "Dig");
  EXPECT_EQ(TaskNamed("Pour").Description, "Pour");
  EXPECT_EQ(GetMspProjectId(plan), 1);
  EXPECT_EQ(GetMspSource(plan), server_.ServerUrl());
  EXPECT_EQ(GetMspServerTaskMappings(plan), "1#2");
  EXPECT_EQ(GetMspServerProjectMappings(plan), "0");
  const MspServerSessions::Session* session = sessions_.Find(plan);
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->connection.rfind("Provider=SQLOLEDB;", 0), 0u);
  ASSERT_EQ(Requests("ProjectsAccess").size(), 1u);
  EXPECT_NE(Requests("ProjectsAccess")[0].find("<Mode>2</Mode>"), std::string::npos);
  EXPECT_TRUE(Requests("ProjectsAccessCompleted").empty());
  EXPECT_EQ(progress_.back(), LoadResString(kStrImportSuccessful));
  // The custom fields: text read, duration and flag fields not.
  EXPECT_EQ(plan.GetTaskUserFieldTextByName(TaskNamed("Dig"), "Task Text1"), "North pit");
  EXPECT_EQ(plan.GetTaskUserFieldTextByName(TaskNamed("Dig"), "Task Duration1"), "");
  EXPECT_EQ(plan.GetTaskUserFieldTextByName(TaskNamed("Dig"), "Task Flag1"), "");
  // The status date (6 March) makes the data date the end of that day.
  EXPECT_EQ(plan.PlanInfo().TimeNow, Day(2024, 3, 7));
  EXPECT_TRUE(test_.Host().closed.empty());
}

TEST_F(ServerImport, AReadOnlyProjectIsGivenBackOnceAfterTheImportSucceeded) {
  ScriptLogonAndChoice(kMspAccessReadOnly);
  ASSERT_EQ(Import(), 1);
  ASSERT_EQ(Requests("ProjectsAccess").size(), 1u);
  EXPECT_NE(Requests("ProjectsAccess")[0].find("<Mode>0</Mode>"), std::string::npos);
  const std::vector<std::string> completed = Requests("ProjectsAccessCompleted");
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_NE(completed[0].find("<Mode>0</Mode><SPID>"), std::string::npos);
  EXPECT_NE(completed[0].find("<ProjectID>1</ProjectID>"), std::string::npos);
  EXPECT_EQ(sessions_.Find(Plan()), nullptr);
  EXPECT_EQ(progress_.back(), LoadResString(kStrImportSuccessful));
}

TEST_F(ServerImport, EveryFailureAfterTheAccessGivesTheProjectBack) {
  struct Case {
    const char* what;
    bool mappingsCancelled;
    bool headerViewDropped;
    int access;
    const char* mode;
  };
  const Case cases[] = {
      {"mappings cancelled", true, false, kMspAccessCheckOut, "<Mode>5</Mode>"},
      {"mappings cancelled, read-only", true, false, kMspAccessReadOnly, "<Mode>0</Mode>"},
      {"project header unreadable", false, true, kMspAccessCheckOut, "<Mode>5</Mode>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.headerViewDropped) {
      ASSERT_TRUE(RunPdsTestStatements(Database(), "DROP VIEW MSP_PROJECTS_PROJ_READVIEW;"));
    }
    ScriptLogonAndChoice(c.access);
    if (c.mappingsCancelled) prompt_->Script(kMspMappingsDialogId, Answer(kChoicePromptCancel));
    const std::size_t before = Requests("ProjectsAccessCompleted").size();
    const std::size_t closed = test_.Host().closed.size();
    EXPECT_EQ(Import(), 0);
    const std::vector<std::string> completed = Requests("ProjectsAccessCompleted");
    ASSERT_EQ(completed.size(), before + 1);
    EXPECT_NE(completed.back().find(c.mode), std::string::npos) << completed.back();
    EXPECT_EQ(progress_.back(), LoadResString(kStrMspImportFailed));
    EXPECT_EQ(test_.Host().closed.size(), closed + 1) << "the new plan is closed";
  }
  EXPECT_TRUE(prompt_->messages.empty()) << prompt_->messages.front();
}

TEST_F(ServerImport, AServerDatabaseThatIsGoneStopsAtTheLogon) {
  UseDatabase("Gone.db");
  ScriptLogonAndChoice(kMspAccessCheckOut);
  EXPECT_EQ(Import(), 0);
  ASSERT_EQ(prompt_->messages.size(), 1u);
  EXPECT_EQ(prompt_->messages[0].rfind("Error - ", 0), 0u) << prompt_->messages[0];
  EXPECT_TRUE(Requests("ProjectsAccess").empty());
  EXPECT_TRUE(test_.Host().plans.empty());
}

TEST_F(ServerImport, AProjectCheckedOutByAnotherUserGivesNoPlan) {
  ScriptLogonAndChoice(kMspAccessCheckOut);
  server_.SetReply("ProjectsAccess", "<Reply><HRESULT>0</HRESULT><STATUS>1007</STATUS></Reply>");
  EXPECT_EQ(Import(), 0);
  ASSERT_EQ(prompt_->messages.size(), 1u);
  EXPECT_EQ(prompt_->messages[0], "Error, this project is already checked out.");
  EXPECT_TRUE(Requests("ProjectsAccessCompleted").empty()) << "nothing was accessed";
  EXPECT_EQ(test_.Host().closed.size(), 1u);
}

TEST_F(ServerImport, TheBrokersConnectErrorIsShownAndNoPlanMade) {
  server_.SetLoginPage("this is no XML");
  ScriptLogonAndChoice(kMspAccessCheckOut);
  EXPECT_EQ(Import(), 0);
  ASSERT_EQ(prompt_->messages.size(), 1u);
  EXPECT_EQ(prompt_->messages[0], "Error - No reply from the MSP Server");
  EXPECT_EQ(prompt_->messages[0].find("secret"), std::string::npos);
  EXPECT_TRUE(test_.Host().plans.empty());
  EXPECT_EQ(prompt_->Asked(kMspServerOpenDialogId), 0);
}

TEST_F(ServerImport, AStoredWindowsLogonIsTakenWithoutTheDialog) {
  test_.GetProfile().WriteProfileString(kMspServerSection, "URL", server_.ServerUrl());
  test_.GetProfile().WriteProfileInt(kMspServerSection, "UseWindows", 1);
  prompt_->Script(kMspServerOpenDialogId, Answer(kChoicePromptCancel));
  EXPECT_EQ(Import(), 0);
  EXPECT_EQ(prompt_->Asked(kMspServerLogonDialogId), 0);
  ASSERT_FALSE(server_.Requests().empty());
  EXPECT_EQ(server_.Requests().front().path, "/pwa/LgnIntAu.asp");
  EXPECT_TRUE(prompt_->messages.empty()) << "a cancelled choice tells nothing";
  EXPECT_TRUE(test_.Host().plans.empty());
}

TEST_F(ServerImport, OpenFromFileRunsTheMicrosoftProjectFileImport) {
  prompt_->Script(kMspServerLogonDialogId, Answer(kChoicePromptOk, {}, {false, false}, {server_.ServerUrl(), "ann", "pw"}));
  prompt_->Script(kMspServerOpenDialogId, Answer(kMspServerOpenFromFile));
  CImport run(test_.Context(), test_.Host(), test_.Readers());
  EXPECT_EQ(run.ImportMSPServerProject(services_), 0) << "the open dialog was cancelled";
  ASSERT_EQ(test_.Host().requests.size(), 1u) << "the file import's open dialog";
  EXPECT_EQ(test_.Host().requests[0].filterIndex, kImportEntryMsProjectXml);
  EXPECT_TRUE(Requests("ProjectsAccess").empty());
}

TEST_F(ServerImport, AMissingOrUnregisteredBrokerModuleIsNamed) {
  ClassRegistry empty;
  services_.registry = &empty;
  TempDir modules;
  services_.modulesFolder = modules.path();
  EXPECT_EQ(Import(), 0);
  test_.WriteFile("unused");
  std::filesystem::copy_file(std::filesystem::path(QUEL_MODULES_FOLDER) / kMspBrokerLibrary,
                             modules.path() / kMspBrokerLibrary);
  EXPECT_EQ(Import(), 0);
  ASSERT_EQ(prompt_->messages.size(), 2u);
  EXPECT_EQ(prompt_->messages[0], LoadResString(kStrMspServerNotInstalled));
  EXPECT_EQ(prompt_->messages[1], "Varendel Risk Analysis was unable to register the file 'libProjectServerBroker.so'");
  EXPECT_EQ(prompt_->Asked(kMspServerLogonDialogId), 0);
}

TEST_F(ServerImport, KeywordsNameThePlanningUnitWithoutTheUnitsDialog) {
  ASSERT_TRUE(RunPdsTestStatements(Database(), "UPDATE MSP_PROJECTS SET PROJ_PROP_KEYWORDS = 'site QuellarionUnit=HOUR';"
                                               "UPDATE MSP_PROJECTS SET PROJ_INFO_STATUS_DATE = NULL;"));
  ScriptLogonAndChoice(kMspAccessReadOnly);
  ASSERT_EQ(Import(), 1);
  EXPECT_EQ(Plan().GetSubUnitsPerDay(), 24);
  EXPECT_EQ(prompt_->Asked(kMspUnitsDialogId), 0);
  EXPECT_EQ(Plan().PlanInfo().TimeNow, Plan().PlanInfo().StartDate) << "no status date: the plan's start";
}

TEST_F(ServerImport, ACancelledUnitsDialogAborts) {
  ScriptLogonAndChoice(kMspAccessCheckOut);
  prompt_->Script(kMspUnitsDialogId, Answer(kChoicePromptCancel));
  EXPECT_EQ(Import(), 0);
  ASSERT_FALSE(prompt_->messages.empty());
  EXPECT_EQ(prompt_->messages[0], "Aborting");
  ASSERT_EQ(Requests("ProjectsAccessCompleted").size(), 1u);
}

TEST_F(ServerImport, TheProjectListIsReversedAndHoldsOnlyProjectsTheUserMayOpen) {
  server_.SetReply("ProjectsStatus",
                   "<Reply><HRESULT>0</HRESULT><Projects>"
                   "<Project><ProjectName>A</ProjectName><ProjectID>1</ProjectID><ProjectPrefix>A</ProjectPrefix>"
                   "<Access>1</Access><LastModified>200605181430</LastModified></Project>"
                   "<Project><ProjectName>Hidden</ProjectName><ProjectID>4</ProjectID><Access>0</Access></Project>"
                   "<Project><ProjectName>B</ProjectName><ProjectID>2</ProjectID><ProjectPrefix>B</ProjectPrefix>"
                   "<ProjectVersion>Published</ProjectVersion><ProjectCheckedout>1</ProjectCheckedout>"
                   "<ProjectCheckedoutUser>Bob</ProjectCheckedoutUser><Access>1</Access></Project>"
                   "<Project><ProjectName>C</ProjectName><ProjectID>3</ProjectID><ProjectPrefix>C</ProjectPrefix>"
                   "<Access>1</Access></Project></Projects></Reply>");
  MspBrokerCalls broker;
  ModuleCallResult failure;
  ASSERT_TRUE(broker.Create(registry_, failure));
  std::string connection, error;
  ASSERT_TRUE(broker.Connect(server_.ServerUrl(), "ann", "pw", connection, error, failure));
  ASSERT_EQ(error, "");
  const std::vector<MspServerProjectRow> rows = ListMspServerProjects(broker);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "C");
  EXPECT_EQ(rows[1].name, "B");
  EXPECT_EQ(rows[2].name, "A");
  EXPECT_EQ(rows[1].checkedOut, "Yes");
  EXPECT_EQ(rows[1].checkedOutBy, "Bob");
  EXPECT_EQ(rows[0].checkedOut, "No");
  EXPECT_EQ(rows[2].lastModified, "18/05/06 14:30");
  const ChoicePromptRequest request = MspServerOpenRequest(rows);
  ASSERT_EQ(request.groups.size(), 2u);
  EXPECT_EQ(request.groups[0].label, "Name\tVersion\tChecked-Out?\tChecked out by\tLast Modified");
  EXPECT_EQ(request.groups[0].options[1], "B\tPublished\tYes\tBob\t");
  EXPECT_EQ(request.groups[1].selected, kMspAccessCheckOut);
  // The chosen row gives its project; OK without a row is no choice.
  auto prompt = std::make_shared<ServerImportPrompt>();
  test_.Context().SetPrompt(prompt);
  prompt->Script(kMspServerOpenDialogId, Answer(kChoicePromptOk, {1, kMspAccessReadOnly}));
  prompt->Script(kMspServerOpenDialogId, Answer(kChoicePromptOk, {-1, kMspAccessReadOnly}));
  const MspServerOpenChoice chosen = RunMspServerOpen(test_.Context(), broker);
  EXPECT_EQ(chosen.result, kChoicePromptOk);
  EXPECT_EQ(chosen.projectId, 2);
  EXPECT_EQ(chosen.access, kMspAccessReadOnly);
  EXPECT_EQ(RunMspServerOpen(test_.Context(), broker).result, kChoicePromptCancel);
}

TEST(MspServerLogon, TheStoredLogonFollowsRememberAndTheWindowsAccount) {
  ScopedConfigHome home;
  auto profile = std::make_shared<Profile>(std::string(kDefaultProfileCompany), "logon-tests");
  ApplicationContext context;
  context.SetProfile(profile);
  auto prompt = std::make_shared<ServerImportPrompt>();
  context.SetPrompt(prompt);
  MspServerLogon logon;
  // Remember: the password is kept, never in its plain form.
  prompt->Script(kMspServerLogonDialogId, Answer(kChoicePromptOk, {}, {true, false}, {"http://srv", "ann", "s;cret"}));
  ASSERT_TRUE(RunMspServerLogon(context, true, logon));
  EXPECT_EQ(profile->GetProfileInt(kMspServerSection, "Remember", 0), 1);
  const std::string stored = profile->GetProfileString(kMspServerSection, "Passwd", "");
  EXPECT_FALSE(stored.empty());
  EXPECT_EQ(stored.find("s;cret"), std::string::npos);
  EXPECT_EQ(ReadMspServerLogon(profile.get()).password, "s;cret");
  // Clearing the box empties the stored password.
  prompt->Script(kMspServerLogonDialogId, Answer(kChoicePromptOk, {}, {false, false}));
  ASSERT_TRUE(RunMspServerLogon(context, true, logon));
  EXPECT_EQ(profile->GetProfileString(kMspServerSection, "Passwd", "x"), "");
  EXPECT_EQ(ReadMspServerLogon(profile.get()).password, "");
  // The Windows account: the edit mode shows the dialog with the own
  // account's controls disabled; the import takes it at once.
  prompt->Script(kMspServerLogonDialogId, Answer(kChoicePromptOk, {}, {false, true}));
  ASSERT_TRUE(RunMspServerLogon(context, true, logon));
  EXPECT_EQ(logon.user, " ");
  const std::size_t asked = prompt->choices.size();
  ASSERT_TRUE(RunMspServerLogon(context, true, logon));
  ASSERT_EQ(prompt->choices.size(), asked + 1);
  const ChoicePromptRequest& shown = prompt->choices.back();
  EXPECT_FALSE(shown.edits[kMspLogonUser].enabled);
  EXPECT_FALSE(shown.edits[kMspLogonPassword].enabled);
  EXPECT_FALSE(shown.checks[kMspLogonRemember].enabled);
  EXPECT_TRUE(shown.checks[kMspLogonUseWindows].checked);
  ASSERT_TRUE(RunMspServerLogon(context, false, logon));
  EXPECT_EQ(prompt->choices.size(), asked + 1) << "not shown outside edit mode";
  EXPECT_EQ(logon.user, " ");
  EXPECT_EQ(logon.password, " ");
  EXPECT_EQ(logon.url, "http://srv");
  // Cancel changes nothing.
  prompt->Script(kMspServerLogonDialogId, Answer(kChoicePromptCancel));
  EXPECT_FALSE(RunMspServerLogon(context, true, logon));
  EXPECT_EQ(profile->GetProfileInt(kMspServerSection, "UseWindows", 0), 1);
}

}  // namespace
}  // namespace quel
