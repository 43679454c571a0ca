// Load as the register window runs it: the headless program's real object
// model with a plan opened from Project Server, the stand-in server
// database, a loopback SharePoint service and a scripted login window. The
// register window's engine then reads what was written.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "companions/common/application_settings.h"
#include "companions/common/registry_access.h"
#include "core/text/ini_text.h"
#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/sharepoint_risks/cls_sharepoint.h"
#include "modules/sharepoint_risks/frm_db_login.h"
#include "register/window/risk_register_dlg.h"
#include "tests/modules/register_export/sample_plan_program.h"
#include "tests/modules/sharepoint_risks/server_database.h"
#include "tests/platform/http/http_test_support.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/web/loopback_web_server.h"

namespace quel::sharepoint {
namespace {

using namespace std::chrono_literals;

// Written to the registry as the server's address and used as the key of the stored login, so the
// two must be the same text. List requests go to the loopback server instead.
constexpr const char* kServerUrl = "http://pwa.example/pwa";
constexpr const char* kListPath = "/sites/Tower/_vti_bin/lists.asmx";

// Three items that differ where the import has to choose: item 1 is active with a due date and an
// owner, item 2 is closed and has no cost at all, and item 3 has a cost with a fraction, which
// must reach its impact line as 10000.5.
std::string TowerListAnswer() {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
         "<GetListItemsResponse xmlns=\"http://schemas.microsoft.com/sharepoint/soap/\"><GetListItemsResult>"
         "<listitems xmlns:rs=\"urn:schemas-microsoft-com:rowset\" xmlns:z=\"#RowsetSchema\"><rs:data>"
         "<z:row ows_ID=\"1\" ows_Title=\"Crane\" ows_Status=\"(1) Active\" ows_Probability=\"0.35\" "
         "ows_Cost=\"10000\" ows_Impact=\"7\" ows_DueDate=\"2024-03-15 00:00:00\" ows_Owner=\"12;#Ann Lee\" />"
         "<z:row ows_ID=\"2\" ows_Title=\"Permit\" ows_Status=\"(3) Closed\" ows_Probability=\"0\" ows_Impact=\"0\" />"
         "<z:row ows_ID=\"3\" ows_Title=\"Steel\" ows_Status=\"(2) Postponed\" ows_Probability=\"0.1\" "
         "ows_Cost=\"10000.5\" ows_Impact=\"3\" />"
         "</rs:data></listitems></GetListItemsResult></GetListItemsResponse></soap:Body></soap:Envelope>";
}

// The login window as a user answers it.
class ScriptedLoginPort final : public IModuleWindowPort {
 public:
  bool ShowModal(ModuleWindow& window) override {
    // The form name is checked before the cast, since static_cast itself would accept another
    // window. False tells the caller that no window was shown.
    if (window.FormName() != kDbLoginFormName) return false;
    auto& form = static_cast<FrmDbLogin&>(window);
    // Recorded before typed replaces the values, so opened holds what the window offered and not
    // what the user entered.
    opened.push_back(form.values);
    if (typed) form.values = *typed;
    form.accepted = accept;
    return true;
  }
  std::vector<LoginSettings> opened;
  // Without a value the user leaves the offered settings as they are.
  std::optional<LoginSettings> typed;
  bool accept = true;
};

// Each test starts from a setup in which a plain Load succeeds without opening the login window,
// and then changes the one thing it is about.
class SharepointLoadTest : public SamplePlanProgram {
 protected:
  void SetUp() override {
    // The base goes first, because the lines below use the folder, plan and host that come from
    // it.
    SamplePlanProgram::SetUp();
    server_.Script(kListPath, "", XmlWebAnswer(TowerListAnswer()));
    // The server has to be running before the database is written, as its port goes into the
    // database's server table.
    ASSERT_TRUE(server_.Start());
    database_ = folder_ / "ProjectServer.db";
    WriteServerDatabase(database_, server_.Port());
    ASSERT_TRUE(SetRegValue(RegistryRoot::CurrentUser, "Software\\Quellarion Software\\quellarion8x\\MSPS", "URL", kRegSz,
                            std::string(kServerUrl)));
    store_.Store(kServerUrl, Login());
    store_.StoreShowLogin(kServerUrl, false);
    // The import looks for the project Tower, as its log line shows, so the ending .Published is
    // not part of the name it searches by.
    PutValue(*GetObjectValue(*plan_, "Information"), "Title", {Variant::Text("Tower.Published")});
    CBrenmoDoc& doc = *host_.ActivePlanDocument();
    // IDs are gathered in plan order, and the tests take taskIds_[i] and GetTask(i) to be the same
    // task.
    ForEachMember(*GetObjectValue(*plan_, "Tasks"), [this](Dispatch& task) { taskIds_.push_back(GetText(task, "ID")); });
    ASSERT_GE(taskIds_.size(), 5u);
    // Gives the first three tasks the Project Server numbers 11, 12 and 13, by which the
    // database's links name them. The remaining tasks keep none from here and stand for local
    // tasks.
    for (int i = 0; i < 3; ++i) doc.GetTask(i)->ExternalUnique = 11 + i;
    moduleHost_.prompt = &prompt_;
    moduleHost_.windows = &login_;
    // Commands are recorded and reported as done, so a test can tell from an empty list that a run
    // stopped before it asked the program for anything.
    moduleHost_.runCommand = [this](int command) {
      commands_.push_back(command);
      return true;
    };
    moduleHost_.closeWindow = [this](const std::string& windowClass, const std::string& caption) {
      closed_.push_back(windowClass + "|" + caption);
      // The answer is read at the time of the call, so a test may change closeAnswer_ after SetUp.
      return closeAnswer_;
    };
    // Set last, once the prompt, windows and callbacks are in place.
    SetModuleHost(&moduleHost_);
  }
  void TearDown() override {
    // The host is a member of this fixture, so the global pointer must be cleared before the
    // object goes. GoogleTest also runs TearDown when an ASSERT has ended SetUp early.
    SetModuleHost(nullptr);
    SamplePlanProgram::TearDown();
  }

  // The password holds a blank and a hyphen, the two characters its stored form leaves unchanged,
  // next to letters and a digit, which it changes.
  LoginSettings Login() const { return {"reader", "pa ss-1", folder_.string(), "ProjectServer.db", true, false}; }

  // Calls Load by name through the dispatch interface, as an Automation caller would, with a new
  // module for each run. An ASSERT that fails in here ends this helper but not the test that
  // called it.
  void Load() {
    SharepointRunPlaces places;
    places.logFolder = folder_ / "log";
    // Empty unless a test has set opener_ beforehand.
    places.openServer = opener_;
    auto module = MakeRef<clsSharepoint>(Ref<Dispatch>(app_), places);
    CallArguments none;
    DispId load = 0;
    ASSERT_TRUE(Succeeded(module->GetIDsOfNames("Load", load)));
    ASSERT_TRUE(Succeeded(module->Invoke(load, InvokeKind::Method, none).hr));
  }

  // The register as the plan stores it, an INI text. Comparing it before and after a run shows
  // whether anything was written.
  std::string RR2() { return CallMethod(*plan_, "GetCustomData", {Variant::Text("RR2")}).TextValue(); }
  std::string Log() {
    // Opened as binary so that the \r\n line ends survive for the comparisons. A log that does not
    // exist gives an empty string.
    std::ifstream in(folder_ / "log" / "LoadRisksFromProjectServer.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : prompt_.Shown()) texts.push_back(request.text);
    return texts;
  }

  NoProxyScope noProxy_;
  LoopbackWebServer server_{4, 30s};
  std::filesystem::path database_;
  LoginStore store_{SettingsPlaces{}};
  std::vector<std::string> taskIds_;
  ScriptedPrompt prompt_;
  ScriptedLoginPort login_;
  ModuleHost moduleHost_;
  std::vector<int> commands_;
  std::vector<std::string> closed_;
  bool closeAnswer_ = true;
  ServerOpener opener_;
};

TEST_F(SharepointLoadTest, WritesTheListsRisksAndTheirTaskLinks) {
  Load();
  // The register window is asked to close by window class and caption; #32770 is the class of a
  // standard Windows dialog.
  EXPECT_EQ(closed_, std::vector<std::string>{"#32770|Risk Register"});
  EXPECT_TRUE(login_.opened.empty());
  EXPECT_EQ(Messages(), std::vector<std::string>{"Successfully retrieved the Risk Register information from the project "
                                                 "server for this project.\r\n\r\nThis information can be viewed from "
                                                 "the 'Risk -> Register' menu."});
  EXPECT_EQ(prompt_.Shown()[0].caption, "SharepointRisks");
  EXPECT_EQ(commands_, std::vector<int>{33573});
  const std::string rr2 = RR2();
  EXPECT_EQ(GetIniTextValue(rr2, "Details", "Version", ""), "2.2");
  // From the first item, "(1) Active" becomes Open, "12;#Ann Lee" loses its number, and the due
  // date 2024-03-15 turns into 20240315 with a 0 behind it.
  EXPECT_EQ(GetIniTextValue(rr2, "QualitativeRisks", "1", ""),
            "1\tT\tCrane\tM\tVL\tH\tN\t\tM\tVL\tH\tN\t\t\t\t0\t\tAnn Lee\t\t\t\t\tOpen\t202403150\t1");
  EXPECT_NE(GetIniTextValue(rr2, "QualitativeRisks", "2", "").find("\tManaged(Closed)\t"), std::string::npos);
  // Risk 1 is linked to three tasks, risk 2 to none, risk 3 to one: the
  // impacts are numbered over the run.
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(GetIniTextValue(rr2, "S1Impacts", std::to_string(n), "", "\t").substr(0, 2 + taskIds_[static_cast<std::size_t>(n - 1)].size()),
              "1\t" + taskIds_[static_cast<std::size_t>(n - 1)]);
  // Risk 1 used up impacts 1 to 3, so risk 3 gets number 4. The line begins with the risk and the
  // ID of the task numbered 12, and carries the item's impact 3 and cost 10000.5.
  EXPECT_EQ(GetIniTextValue(rr2, "S2Impacts", "4", ""), "3\t" + taskIds_[1] + "\tTriangle\t\t3\t\tTriangle\t\t10000.5\t\t1\t0\t1");
  // Three, none and one make four impacts, so the default comes back for a fifth.
  EXPECT_EQ(GetIniTextValue(rr2, "S1Impacts", "5", "none"), "none");
  EXPECT_EQ(GetIniTextValue(rr2, "S1Mitigations", "2", ""), "2\t0\t0.000000");
  // The progress lines of the option, dated.
  const std::string log = Log();
  EXPECT_NE(log.find(" : Database connection established\r\n"), std::string::npos);
  EXPECT_NE(log.find("Found 3 Web Objects for project Tower"), std::string::npos);
  // The log describes the connection but must not hold the login's password.
  EXPECT_EQ(log.find("pa ss-1"), std::string::npos);
  // Guards the two checks below, as substr throws when its start lies past the end.
  ASSERT_GT(log.size(), 20u);
  // The stamp is 17 characters long, eight for the date, a blank and eight for the time, and " : "
  // follows it at position 17.
  EXPECT_EQ(log[8], ' ');
  EXPECT_EQ(log.substr(17, 3), " : ");

  // The register window's engine reads the three risks.
  CRiskRegisterDlg window(host_.ActivePlanDocument(), false);
  window.LoadRegister();
  EXPECT_EQ(window.m_listRisks.size(), 3u);
}

TEST_F(SharepointLoadTest, WithoutAServerAddressOnlyTheSetupWarningShows) {
  // An empty address counts as not configured. The run must stop there, before the login, the
  // register and the commands.
  ASSERT_TRUE(SetRegValue(RegistryRoot::CurrentUser, "Software\\Quellarion Software\\quellarion8x\\MSPS", "URL", kRegSz,
                          std::string()));
  const std::string before = RR2();
  Load();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Enterprise Server connection has not been configured yet."});
  EXPECT_EQ(prompt_.Shown()[0].icon, PromptIcon::Warning);
  EXPECT_TRUE(login_.opened.empty());
  EXPECT_EQ(RR2(), before);
  EXPECT_TRUE(commands_.empty());
}

TEST_F(SharepointLoadTest, TheLoginOkIsStoredAndItsPasswordKeptOutOfTheSettings) {
  // Turned on again after SetUp switched it off, so that this run does open the window.
  store_.StoreShowLogin(kServerUrl, true);
  LoginSettings typed = Login();
  typed.password = "n3w pass";
  typed.createLog = false;
  login_.typed = typed;
  Load();
  ASSERT_EQ(login_.opened.size(), 1u);
  // The window is offered the stored password, not the one typed afterwards.
  EXPECT_EQ(login_.opened[0].password, "pa ss-1");
  const LoginSettings stored = store_.Read(kServerUrl);
  EXPECT_FALSE(stored.showLogin);
  EXPECT_FALSE(stored.createLog);
  // Read back through the store, which shows that the new password was kept and can be recovered,
  // while the search below shows that it is not in the settings file in plain form.
  EXPECT_EQ(stored.password, "n3w pass");
  std::ifstream settings(ApplicationSettings::DefaultFile());
  std::ostringstream text;
  text << settings.rdbuf();
  EXPECT_EQ(text.str().find("n3w"), std::string::npos);
  // The file may be read and written by its owner and by nobody else, mode 0600. The mask leaves
  // special bits such as set-user-ID out of the comparison.
  EXPECT_EQ(std::filesystem::status(store_.PasswordFile()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // With the option off, no progress line is written.
  EXPECT_EQ(Log().find("Database connection established"), std::string::npos);
}

TEST_F(SharepointLoadTest, CancelInTheLoginEndsTheRunWithoutWriting) {
  store_.StoreShowLogin(kServerUrl, true);
  login_.accept = false;
  const std::string before = RR2();
  Load();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(RR2(), before);
  // Cancel takes effect before the list service is contacted, not just before the register is
  // written.
  EXPECT_EQ(server_.Requests().size(), 0u);
}

TEST_F(SharepointLoadTest, ARegisterWindowThatStaysOpenStopsTheImport) {
  // The window refuses to close. Writing under an open register window is what the import avoids,
  // so it ends without a message or a command.
  closeAnswer_ = false;
  const std::string before = RR2();
  Load();
  EXPECT_EQ(RR2(), before);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(commands_.empty());
}

TEST_F(SharepointLoadTest, ADatabaseThatDoesNotOpenGivesTheGeneralReportAndAsksForTheLoginNextTime) {
  // The stored login stays valid in form, but the database file it names is gone.
  std::filesystem::remove(database_);
  const std::string before = RR2();
  Load();
  ASSERT_EQ(Messages().size(), 1u);
  // Searching backwards from position 0 finds the text at the very start or not at all, so this
  // checks how the message begins.
  EXPECT_EQ(Messages()[0].rfind("An Error occurred in LoadRisksFromProjectServer:\r\nMessage: Failed to Import Risks\r\n", 0), 0u);
  // A failed connection turns the login window back on, which lets the user correct the settings
  // in the next run.
  EXPECT_TRUE(store_.Read(kServerUrl).showLogin);
  EXPECT_EQ(RR2(), before);
  EXPECT_TRUE(commands_.empty());
  EXPECT_NE(Log().find("Failed to Import Risks"), std::string::npos);
}

// The server's refusal of a table, as an account without the rights gets it.
class RefusingTables final : public ServerTables {
 public:
  RefusingTables(std::unique_ptr<ServerTables> tables, std::string refused)
      : tables_(std::move(tables)), refused_(std::move(refused)) {}
  Recordset Read(std::string_view table) override {
    // Fails for the one named table and passes other reads on, so a run gets as far as that table
    // before it is refused.
    if (table == refused_) throw RecordSourceError(kPermissionDenied, "SELECT permission denied on " + refused_);
    return tables_->Read(table);
  }

 private:
  std::unique_ptr<ServerTables> tables_;
  std::string refused_;
};

TEST_F(SharepointLoadTest, ARefusedReadGivesThePermissionMessage) {
  // The links table is not among those the message names, yet its refusal gives the same message.
  for (const char* table : {"MSP_WEB_STS_SERVERS", "MSP_WEB_OBJECT_LINKS"}) {
    SCOPED_TRACE(table);
    opener_ = [table](const std::string& text) {
      return std::make_unique<RefusingTables>(OpenRecordSourceTables(text), table);
    };
    // The first round's refusal turns the login window back on, so it is switched off again for
    // the second.
    store_.StoreShowLogin(kServerUrl, false);
    const std::string before = RR2();
    // The prompt keeps the messages of the earlier round, so this count is the index of the first
    // one from the coming run.
    const std::size_t shown = prompt_.Shown().size();
    Load();
    ASSERT_GT(prompt_.Shown().size(), shown);
    const std::string message = prompt_.Shown()[shown].text;
    EXPECT_NE(message.find("Message: Your database account has insufficient permissions to access the risk "
                           "information.\r\n\r\nIf you have a database user account with access to the "
                           "MSP_WEB_PROJECTS, MSP_WEB_OBJECTS and MSP_WEB_STS_SERVERS tables please use this account "
                           "instead.\r\n"),
              std::string::npos);
    EXPECT_EQ(prompt_.Shown()[shown].icon, PromptIcon::Warning);
    EXPECT_TRUE(store_.Read(kServerUrl).showLogin);
    EXPECT_EQ(RR2(), before);
  }
}

TEST_F(SharepointLoadTest, ASoapFaultReportsTheListAndWritesNothing) {
  LoopbackWebServer faulty(2, 30s);
  faulty.Script(kListPath, "", SoapFaultWebAnswer());
  ASSERT_TRUE(faulty.Start());
  // Points the stored site at the second server's port, so the list request meets the fault and
  // not the answer scripted in SetUp.
  RunServerStatements(database_, "UPDATE MSP_WEB_STS_SERVERS SET WSTS_SERVER_WEB_PORT = " + std::to_string(faulty.Port()));
  const std::string before = RR2();
  Load();
  ASSERT_EQ(Messages().size(), 1u);
  // The message names the list that failed and then gives the fault's own text and code, a line
  // for each part.
  EXPECT_EQ(Messages()[0].rfind("An Error occurred in GetProjectRisks:\r\nMessage: Failed for risk list: R&D Risks\r\n"
                                "Description: Exception of type 'SoapServerException' was thrown.\r\nList does not "
                                "exist\r\nSoap Error Code: 0x82000006\r\n",
                                0),
            0u);
  EXPECT_EQ(RR2(), before);
  EXPECT_NE(Log().find("Failed for risk list: R&D Risks"), std::string::npos);
}

TEST_F(SharepointLoadTest, AProjectWithoutRiskObjectsSendsNoRequest) {
  PutValue(*GetObjectValue(*plan_, "Information"), "Title", {Variant::Text("Empty")});
  Load();
  EXPECT_EQ(Messages(), std::vector<std::string>{"No Risk Register information found for this project."});
  // With no risk objects in the database there is no list to ask for, so the service is not
  // contacted.
  EXPECT_TRUE(server_.Requests().empty());
  EXPECT_EQ(GetIniTextValue(RR2(), "Details", "Title", ""), "Risk Register");
}

TEST_F(SharepointLoadTest, LocalTasksAndDuplicateNumbersDoNotStopTheRun) {
  CBrenmoDoc& doc = *host_.ActivePlanDocument();
  // The fourth task now shares number 11 with the first. The first in plan order keeps it, so
  // impact 1 still names taskIds_[0], and the log tells which task was left out.
  doc.GetTask(3)->ExternalUnique = 11;
  Load();
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(GetIniTextValue(RR2(), "S1Impacts", "1", "").substr(0, 2 + taskIds_[0].size()), "1\t" + taskIds_[0]);
  EXPECT_NE(Log().find("left out of the task map"), std::string::npos);
}

TEST_F(SharepointLoadTest, TheClassGivesThePasswordForm) {
  // Made without run places, since the two password methods need no log or server.
  auto module = MakeRef<clsSharepoint>(Ref<Dispatch>(app_));
  const Variant stored = CallMethod(*module, "Encrypt", {Variant::Text("ab 1-")});
  EXPECT_EQ(CallMethod(*module, "Decrypt", {stored}).TextValue(), "ab 1-");
}

}  // namespace
}  // namespace quel::sharepoint
