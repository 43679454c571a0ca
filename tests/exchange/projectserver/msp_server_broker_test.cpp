// The Project Server broker against a server on 127.0.0.1: its login pages,
// its service description and its Project Data Service; the server
// database is a SQLite project database in the test's folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <regex>
#include <string>

#include "exchange/msproject/database/connection_text.h"
#include "exchange/projectserver/broker/msp_server_broker.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/dispatch.h"
#include "exchange/msproject/database/mpd/mpd_writer.h"
#include "exchange/msproject/facade/msp_project_file.h"
#include "tests/exchange/projectserver/pds_test_server.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

TEST(ProjectServerBroker, TheLoginPageFollowsTheAccount) {
  struct Case {
    const char* server;
    const char* user;
    const char* password;
    const char* address;
  };
  const Case cases[] = {
      {" http://srv/pwa ", "ann", "s&cret", "http://srv/pwa/LgnPSAu.asp?un=ann&pwd=s%26cret"},
      {"http://srv/pwa/", " ", " ", "http://srv/pwa/LgnIntAu.asp"},
      {"http://srv/pwa", "", "", "http://srv/pwa/LgnPSAu.asp?un=&pwd="},
  };
  for (const Case& c : cases) EXPECT_EQ(ProjectServerLoginAddress(c.server, c.user, c.password), c.address);
}

TEST(ProjectServerBroker, RepliesAreCheckedByTheirResultAndStatus) {
  struct Case {
    const char* reply;
    const char* error;
  };
  const Case cases[] = {
      {"<Reply><HRESULT>0</HRESULT><STATUS>0</STATUS></Reply>", ""},
      {"<Reply/>", ""},
      {"<Reply><STATUS>1000</STATUS></Reply>", "Server error: 1000"},
      {"<Reply><HRESULT>-5</HRESULT></Reply>", ""},
      {"<Reply><HRESULT>42</HRESULT></Reply>", "COM error: 42"},
      {"not xml", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckPdsReply(c.reply), c.error) << c.reply;
}

TEST(ProjectServerBroker, ConnectionTextValuesCannotAddKeywords) {
  const std::string text = ProjectServerConnectionText("/srv", "db.sqlite", "ann", "pa;ss=Provider=x");
  const auto pairs = ParseConnectionText(text);
  ASSERT_TRUE(pairs);
  EXPECT_EQ(ConnectionValue(*pairs, "Password"), "pa;ss=Provider=x");
  EXPECT_EQ(ConnectionValue(*pairs, "Provider"), "SQLOLEDB");
  EXPECT_EQ(pairs->size(), 5u);
  EXPECT_EQ(ProjectServerConnectionText("s", "d", "u", "p"),
            "Provider=SQLOLEDB; Data Source= s;Initial Catalog= d;User Id= u;Password = p;");
}

class ProjectServerSession : public ::testing::Test {
 protected:
  ProjectServerSession() {
    std::string error;
    EXPECT_TRUE(WriteMspProjectDatabase(MspProjectFile::NewProject(), "Bridge", folder_.path() / "ProjectServer.db",
                                        error))
        << error;
    server_.SetReply("GetLoginInformation",
                     "<Reply><HRESULT>0</HRESULT><UserName>Ann</UserName><DBLogin><UserName>MSProjectUser</UserName>"
                     "<Password>pw</Password></DBLogin><SVR>" +
                         folder_.path().string() + "</SVR><DB>ProjectServer.db</DB></Reply>");
    EXPECT_TRUE(server_.Start());
  }
  std::string Connect(const std::string& user = "ann", const std::string& password = "secret") {
    std::string error;
    broker_.Connect(server_.ServerUrl(), user, password, connectString_, error);
    return error;
  }

  TempDir folder_;
  PdsTestServer server_;
  MSPServer broker_;
  std::string connectString_;
};

TEST_F(ProjectServerSession, ConnectLogsInAndReadsTheDatabasesProcessId) {
  ASSERT_EQ(Connect("ann", "se&cret"), "");
  const std::vector<PdsTestRequest> requests = server_.Requests();
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/pwa/LgnPSAu.asp");
  EXPECT_EQ(requests[0].query.at("un"), "ann");
  EXPECT_EQ(requests[0].query.at("pwd"), "se&cret");
  EXPECT_EQ(requests[1].request, "<Request><GetLoginInformation/></Request>");
  EXPECT_EQ(requests[1].cookie, "c00k1e");
  // The second UserName is the database's login.
  EXPECT_EQ(connectString_, "Provider=SQLOLEDB; Data Source= " + folder_.path().string() +
                                ";Initial Catalog= ProjectServer.db;User Id= MSProjectUser;Password = pw;");
  EXPECT_EQ(broker_.DatabaseProcessId(), std::to_string(::getpid()));
  EXPECT_TRUE(std::regex_match(broker_.LoginTimestamp(), std::regex("20[0-9]{12}")));
}

TEST_F(ProjectServerSession, TheWindowsAccountSendsNoCredentials) {
  ASSERT_EQ(Connect(" ", " "), "");
  EXPECT_EQ(server_.Requests().at(0).path, "/pwa/LgnIntAu.asp");
  EXPECT_TRUE(server_.Requests().at(0).query.empty());
}

TEST_F(ProjectServerSession, ConnectFailuresAreErrorTexts) {
  server_.SetLoginPage("<html><body>Sign in", {});
  EXPECT_EQ(Connect(), "Error - No reply from the MSP Server");
  server_.SetLoginPage("<Reply><Cookie>c</Cookie></Reply>", {});
  server_.SetReply("GetLoginInformation", "<Reply><STATUS>1000</STATUS></Reply>");
  EXPECT_EQ(Connect(), "Server error: 1000");
  server_.SetReply("GetLoginInformation", "  ");
  EXPECT_EQ(Connect(), "Error - Login information was not returned from the MS Project server.");
  // The database the login information names is missing.
  server_.SetReply("GetLoginInformation", "<Reply><SVR>/nowhere</SVR><DB>gone.db</DB></Reply>");
  const std::string missing = Connect();
  EXPECT_EQ(missing.rfind("Error - Could not find file", 0), 0u) << missing;
  EXPECT_NE(missing.find("\r\nFault code: \r\nFault description: "), std::string::npos) << missing;
  EXPECT_EQ(missing.find("secret"), std::string::npos);
}

TEST_F(ProjectServerSession, ASlowLoginPageTimesOutWithoutASoapClient) {
  server_.SetLoginPage("<Reply><Cookie>c</Cookie></Reply>", std::chrono::milliseconds(1500));
  MspServerOptions options;
  options.loginTimeout = std::chrono::milliseconds(300);
  MSPServer broker(options);
  std::string error;
  broker.Connect(server_.ServerUrl(), "ann", "secret", connectString_, error);
  EXPECT_EQ(error, "Error - Timed out trying to connect to the MSP Server");
  MspServerProject project;
  broker.GetNextProject(true, project, error);
  EXPECT_EQ(error.rfind("Error - ", 0), 0u);
}

TEST(ProjectServerBroker, ARefusedConnectionIsAnErrorText) {
  MSPServer broker;
  std::string connect, error;
  broker.Connect("http://127.0.0.1:1/pwa", "ann", "secret", connect, error);
  EXPECT_EQ(error.rfind("Error - ", 0), 0u) << error;
  EXPECT_EQ(error.find("secret"), std::string::npos) << error;
}

TEST_F(ProjectServerSession, ProjectsComeInTheServersOrder) {
  server_.SetReply("ProjectsStatus",
                   "<Reply><HRESULT>0</HRESULT><Projects>"
                   "<Project><ProjectName>Bridge</ProjectName><ProjectID>7</ProjectID><ProjectType>0</ProjectType>"
                   "<ProjectPrefix>&lt;&gt;\\Site</ProjectPrefix><ProjectCheckedout>true</ProjectCheckedout>"
                   "<Access>1</Access><ProjectUserWrite>1</ProjectUserWrite><LastModified>200605181430</LastModified>"
                   "</Project><Project><ProjectName>Tunnel</ProjectName><ProjectID>9</ProjectID>"
                   "<ProjectPrefix>Other</ProjectPrefix><ProjectCheckedout>1</ProjectCheckedout>"
                   "<ProjectCheckedoutUser>Bob</ProjectCheckedoutUser></Project></Projects></Reply>");
  MspServerProject project;
  std::string error;
  // Before a first call there is no list.
  broker_.GetNextProject(false, project, error);
  EXPECT_EQ(project.name, "");
  EXPECT_EQ(error, "");
  ASSERT_EQ(Connect(), "");
  broker_.GetNextProject(true, project, error);
  ASSERT_EQ(error, "");
  EXPECT_EQ(project.name, "Bridge");
  EXPECT_EQ(project.id, 7);
  EXPECT_EQ(project.prefix, "Site");
  EXPECT_FALSE(project.checkedOut);
  EXPECT_TRUE(project.allowedAccess);
  EXPECT_TRUE(project.allowedCheckout);
  EXPECT_EQ(project.lastModified, "200605181430");
  EXPECT_EQ(server_.Requests().back().request,
            "<Request><ProjectsStatus><ProjectType>0</ProjectType><ReturnGUID>1</ReturnGUID></ProjectsStatus></Request>");
  broker_.GetNextProject(false, project, error);
  EXPECT_EQ(project.name, "Tunnel");
  EXPECT_EQ(project.prefix, "Other");
  EXPECT_TRUE(project.checkedOut);
  EXPECT_EQ(project.checkedOutUser, "Bob");
  EXPECT_FALSE(project.allowedAccess);
  broker_.GetNextProject(false, project, error);
  EXPECT_EQ(project.name, "");
  EXPECT_EQ(error, "");
}

TEST_F(ProjectServerSession, AccessAndItsCompletionNameTheProjectAndTheSession) {
  ASSERT_EQ(Connect(), "");
  std::string error;
  broker_.AccessProject(7, kAccessReadAndCheckOut, error);
  EXPECT_EQ(error, "");
  broker_.AccessProjectComplete(7, kAccessCompleteReadOnly, error);
  EXPECT_EQ(error, "");
  const std::vector<PdsTestRequest> requests = server_.Requests();
  ASSERT_GE(requests.size(), 2u);
  const std::string spid = broker_.DatabaseProcessId();
  EXPECT_EQ(requests[requests.size() - 2].request,
            "<Request><ProjectsAccess><Mode>2</Mode><SPID>" + spid + "</SPID><SPIDTimestamp>" +
                broker_.LoginTimestamp() +
                "</SPIDTimestamp><Project><ProjectID>7</ProjectID></Project></ProjectsAccess></Request>");
  EXPECT_EQ(requests.back().request, "<Request><ProjectsAccessCompleted><Mode>0</Mode><SPID>" + spid +
                                         "</SPID><Project><ProjectID>7</ProjectID></Project>"
                                         "</ProjectsAccessCompleted></Request>");
  server_.SetReply("ProjectsAccess", "<Reply><STATUS>1007</STATUS></Reply>");
  broker_.AccessProject(7, kAccessReadAndCheckOut, error);
  EXPECT_EQ(error, "Server error: 1007");
}

TEST_F(ProjectServerSession, AFaultCarriesItsCodeAndText) {
  ASSERT_EQ(Connect(), "");
  server_.SetFault("SOAP-ENV:Server", "The project is locked.");
  std::string error;
  broker_.AccessProject(7, kAccessReadOnly, error);
  EXPECT_EQ(error, "Error - The project is locked.\r\nFault code: SOAP-ENV:Server\r\nFault description: The project "
                   "is locked.");
}


// The class as the program creates it: from its module's registration, by
// ProgID, called late-bound with its by-reference arguments.
TEST_F(ProjectServerSession, TheModulesClassAnswersInItsByReferenceArguments) {
  ClassRegistry registry;
  registry.LoadFolder(QUEL_MODULES_FOLDER);
  Ref<Dispatch> broker;
  ASSERT_TRUE(Succeeded(registry.CreateInProcess("ProjectServerBroker.MSPServer", broker))) << registry.Problems().size();
  ASSERT_TRUE(broker);
  Variant connect = Variant::Text("");
  Variant error = Variant::Text("unchanged");
  CallArguments connectCall;
  connectCall.positional = {Variant::Text(server_.ServerUrl()), Variant::Text("ann"), Variant::Text("secret"),
                            Variant::ByRef(connect), Variant::ByRef(error)};
  ASSERT_TRUE(Succeeded(broker->InvokeByName("Connect", InvokeKind::Method, connectCall).hr));
  EXPECT_EQ(error.TextValue(), "");
  EXPECT_EQ(connect.TextValue().rfind("Provider=SQLOLEDB; Data Source= ", 0), 0u) << connect.TextValue();

  server_.SetReply("ProjectsStatus", "<Reply><Project><ProjectName>Bridge</ProjectName><ProjectID>7</ProjectID>"
                                     "<Access>1</Access></Project></Reply>");
  std::vector<Variant> outputs(12, Variant::Text(""));
  outputs[1] = Variant::I4(-1);
  outputs[2] = Variant::I4(-1);
  outputs[5] = outputs[8] = outputs[9] = Variant::Bool(false);
  CallArguments listCall;
  listCall.positional.push_back(Variant::Bool(true));
  for (Variant& output : outputs) listCall.positional.push_back(Variant::ByRef(output));
  ASSERT_TRUE(Succeeded(broker->InvokeByName("GetNextProject", InvokeKind::Method, listCall).hr));
  EXPECT_EQ(outputs[0].TextValue(), "Bridge");
  EXPECT_EQ(outputs[1].IntValue(), 7);
  EXPECT_EQ(outputs[2].IntValue(), 0);
  EXPECT_EQ(outputs[8].IntValue(), -1);
  EXPECT_EQ(outputs[11].TextValue(), "");

  Variant accessError = Variant::Text("unchanged");
  CallArguments accessCall;
  accessCall.positional = {Variant::I4(7), Variant::I4(2), Variant::ByRef(accessError)};
  ASSERT_TRUE(Succeeded(broker->InvokeByName("AccessProject", InvokeKind::Method, accessCall).hr));
  EXPECT_EQ(accessError.TextValue(), "");
  EXPECT_NE(server_.Requests().back().request.find("<Mode>2</Mode>"), std::string::npos);
}

}  // namespace
}  // namespace quel
