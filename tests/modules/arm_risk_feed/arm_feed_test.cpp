// The ARM web-service risk feed against a loopback ARM service and the
// headless program's real object model: the requests as sent, the item
// answers, the options, the project summary task and the merge into the
// plan's register XML, read back by xmllint against the register schema.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "companions/common/locale_values.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "modules/arm_risk_feed/arm_client.h"
#include "modules/arm_risk_feed/arm_merge.h"
#include "modules/arm_risk_feed/arm_run.h"
#include "modules/arm_risk_feed/cls_arm.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "platform/profile/profile.h"
#include "tests/modules/arm_risk_feed/arm_test_support.h"
#include "tests/modules/register_export/sample_plan_program.h"
#include "tests/platform/http/http_test_support.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/web/loopback_web_server.h"

namespace quel::arm {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Both operations are posted to this one path; the scripted server tells them apart by the SOAP
// action.
constexpr const char* kPath = "/arm/webservices/armservice.asmx";
const std::string kItemAction = std::string(kArmNamespace) + "/GetImportedProjectItem";
const std::string kImpactsAction = std::string(kArmNamespace) + "/GetImpactsForItem";

// Compared as a whole, so the order of elements, the namespaces and the spacing all count. The IDs
// contain markup characters to show that header and body values are escaped, and the empty project
// name is written as an opening and a closing tag.
const char* kGoldenItemRequest =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:wsa=\"http://schemas.xmlsoap.org/ws/2004/03/addressing\" "
    "xmlns:wsse=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd\" "
    "xmlns:wsu=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd\">"
    "<soap:Header><ARMHeader xmlns=\"http://webservices.arm.example/ARMService\"><ClientVersion>3.00</ClientVersion>"
    "<InstanceID>7</InstanceID><BusinessAreaID>3&amp;4</BusinessAreaID></ARMHeader></soap:Header>"
    "<soap:Body><GetImportedProjectItem xmlns=\"http://webservices.arm.example/ARMService\"><projectID>P&lt;9&gt;</projectID>"
    "<projectName></projectName><projectType>4</projectType></GetImportedProjectItem></soap:Body></soap:Envelope>";

TEST(ArmRequestTest, TheEnvelopesEqualTheGoldenTexts) {
  ArmSettings settings;
  settings.instanceId = "7";
  settings.businessAreaId = "3&4";
  // The values are matched to the operation's parameters by position: project ID, project name,
  // project type.
  EXPECT_EQ(BuildSoapRequest(kGetImportedProjectItem, {"P<9>", "", "4"}, settings), kGoldenItemRequest);
  const std::string impacts = BuildSoapRequest(kGetImpactsForItem, {"101", "true"}, settings);
  EXPECT_NE(impacts.find("<soap:Body><GetImpactsForItem xmlns=\"http://webservices.arm.example/ARMService\">"
                         "<itemID>101</itemID><includeChildren>true</includeChildren></GetImpactsForItem></soap:Body>"),
            std::string::npos);
}

TEST(MinsPerSubUnitTest, FollowsThePlanningUnit) {
  // Units of 24 and 96 to the day divide its 1440 minutes, giving 60 and 15. Unit 1 is a working
  // day, 8 times 60, and 7 gives 0.
  EXPECT_EQ(MinsPerSubUnit(24, 8), 60);
  EXPECT_EQ(MinsPerSubUnit(96, 8), 15);
  EXPECT_EQ(MinsPerSubUnit(1, 8), 480);
  EXPECT_EQ(MinsPerSubUnit(7, 8), 0);
}

// Runs the module inside the sample program with scripted prompts and windows, a loopback server
// for the service and a runtime folder of its own. A test scripts the server and the window
// answers first and then calls Load, which goes through the whole dialogue before it returns.
class ArmFeedTest : public SamplePlanProgram {
 protected:
  void SetUp() override {
    // The base class comes first, as the folder and the plan used below belong to it.
    SamplePlanProgram::SetUp();
    // The module's files are copied into the test's own program folder, where a test can overwrite
    // them without touching the build.
    for (const char* file : {"Modules/ARM/ARMToQuellarion.xslt", "Modules/ARM/Default.xml", "RiskRegister/RiskRegister.xsd"}) {
      fs::create_directories((folder_ / file).parent_path());
      fs::copy_file(BuildProgramFolder() / file, folder_ / file);
    }
    // The IDs are kept in the order the plan gives them. Tests use the one at 1 as a task that the
    // plan surely has.
    ForEachMember(*GetObjectValue(*plan_, "Tasks"), [this](Dispatch& task) { taskIds_.push_back(GetText(task, "ID")); });
    moduleHost_.prompt = &prompt_;
    moduleHost_.windows = &windows_;
    moduleHost_.runCommand = [this](int command) {
      commands_.push_back(command);
      return true;
    };
    // Counts the calls and reports success each time, since the count is above 0 once it is
    // raised.
    moduleHost_.closeWindow = [this](const std::string&, const std::string&) { return ++closes_ > 0; };
    SetModuleHost(&moduleHost_);
  }
  void TearDown() override {
    // The host is a member of this fixture and the module side holds its address, so it is taken
    // away before anything is torn down.
    SetModuleHost(nullptr);
    SamplePlanProgram::TearDown();
  }

  // Scripts one answer for each operation and stores settings that point to the server. It has to
  // come before Load; a test that leaves it out runs with no settings stored.
  void Serve(ScriptedWebAnswer item, ScriptedWebAnswer impacts) {
    server_.Script(kPath, kItemAction, std::move(item));
    server_.Script(kPath, kImpactsAction, std::move(impacts));
    // The server is started before its URL is read for the settings. A failure here ends only this
    // helper.
    ASSERT_TRUE(server_.Start());
    ArmSettings settings;
    settings.url = server_.Url(kPath);
    settings.instanceId = "7";
    settings.businessAreaId = "3&4";
    StoreArmSettings("Quellarion8x", settings);
  }
  // A value of -1 stands for a plan without a project ID, in which case the module asks for one.
  void SetProjectId(int id) { host_.ActivePlanDocument()->GetFileCompanion().values.vantryProjectId = id; }
  // Each call makes a new module object, so a second Load in a test shares only what is in the
  // plan, the settings and the scripted windows.
  void Load() {
    auto module = MakeRef<clsARM>(Ref<Dispatch>(app_));
    CallMethod(*module, "Load");
  }
  std::string Custom(const char* name) {
    return CallMethod(*plan_, "GetCustomData", {Variant::Text(name)}).TextValue();
  }
  // The texts of all prompts since the test began, including those of earlier Load calls.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : prompt_.Shown()) texts.push_back(request.text);
    return texts;
  }
  // xmllint's verdict on the text against the register schema.
  bool SchemaAccepts(const std::string& text) {
    const fs::path file = runtime_.path() / "merged.xml";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // xmllint reads it.
    std::ofstream(file, std::ios::binary) << text;
    const std::string command = "xmllint --noout --schema '" + (folder_ / "RiskRegister/RiskRegister.xsd").string() +
                                "' '" + file.string() + "' > /dev/null 2>&1";
    // An exit status of 0 means valid. Any failure to run xmllint gives false as well.
    return std::system(command.c_str()) == 0;
  }

  // Must stay ahead of the environment variable below, whose initializer uses this path; members
  // are set up in the order they are declared.
  TempDir runtime_;
  ScopedEnvironmentVariable runtimeDir_{"XDG_RUNTIME_DIR", runtime_.path().c_str()};
  NoProxyScope noProxy_;
  LoopbackWebServer server_{6, 30s};
  std::vector<std::string> taskIds_;
  ScriptedPrompt prompt_;
  ScriptedArmWindows windows_;
  ModuleHost moduleHost_;
  std::vector<int> commands_;
  int closes_ = 0;
};

TEST_F(ArmFeedTest, OneItemMergesTheRisksAndOpensTheRegisterAgain) {
  Serve(XmlWebAnswer(ItemAnswer({"101"})), XmlWebAnswer(ImpactsAnswer(taskIds_[1])));
  SetProjectId(42);
  // Register data in the older text form. After the merge it has to be empty, with the register
  // held under RR2-XML instead.
  CallMethod(*plan_, "SaveCustomData", {Variant::Text("RR2"), Variant::Text("[Details]\r\nVersion=2.2")});
  windows_.buttons = {"start"};
  Load();
  // The text after the shift operator is evaluated only when the check fails, so front() is not
  // reached with an empty list.
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  EXPECT_EQ(closes_, 1);
  const auto requests = server_.Requests();
  // An assertion, because the lines below index both requests: first the item lookup by project
  // ID, then the impacts of the item it found.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Header("SOAPAction"), kItemAction);
  EXPECT_EQ(requests[0].Header("Content-Type"), "text/xml");
  EXPECT_NE(requests[0].body.find("<projectID>42</projectID>"), std::string::npos);
  EXPECT_NE(requests[1].body.find("<itemID>101</itemID>"), std::string::npos);
  EXPECT_EQ(Custom("RR2"), "");
  const std::string merged = Custom("RR2-XML");
  EXPECT_TRUE(SchemaAccepts(merged)) << merged;
  // 28800 in a day plan of 8 hours a day: 48, then 6.
  EXPECT_NE(merged.find("<DurLikely>6</DurLikely>"), std::string::npos);
  // The impact on a task the plan lacks goes to PROJECT, the next one stays.
  EXPECT_NE(merged.find("<TaskImpact TaskID=\"PROJECT\"><TaskID>PROJECT</TaskID>"), std::string::npos);
  EXPECT_NE(merged.find("<TaskImpact TaskID=\"" + taskIds_[1] + "\"><TaskID>" + taskIds_[1] + "</TaskID>"),
            std::string::npos);
  EXPECT_NE(merged.find("<Title>Crane &amp; wind</Title>"), std::string::npos);
  // This command brings the register window back and is the only one the module runs.
  EXPECT_EQ(commands_, std::vector<int>{33573});
}

// One answer to the item lookup and what has to follow. The typed list holds the replies to the ID
// question, where an empty text is a cancel. An empty message means success. Two requests mean
// that the impacts were fetched, one that the run stopped after the lookup.
struct ItemCase {
  const char* name;
  std::vector<std::string> ids;
  std::vector<std::string> typed;
  std::string message;
  std::size_t requests;
};

class ArmItemAnswerTest : public ArmFeedTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ArmItemAnswerTest, TellsWhatTheItemAnswerHolds) {
  const ItemCase& c = GetParam();
  Serve(XmlWebAnswer(ItemAnswer(c.ids)), XmlWebAnswer(ImpactsAnswer(taskIds_[1])));
  SetProjectId(42);
  const std::string before = Custom("RR2-XML");
  // A successful start ends the dialogue and leaves the second button unused. After a failed one
  // the window is still there and needs the close.
  windows_.buttons = {"start", "close"};
  windows_.ids.assign(c.typed.begin(), c.typed.end());
  Load();
  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), c.requests);
  if (c.message.empty()) {
    EXPECT_TRUE(Messages().empty());
    // A typed ID is used when there is one, otherwise the single ID from the answer. In the case
    // NoIdTyped that is 555.
    EXPECT_NE(requests.back().body.find("<itemID>" + (c.typed.empty() ? c.ids[0] : c.typed[0]) + "</itemID>"),
              std::string::npos);
  } else {
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(prompt_.Shown()[0].caption, "ARMWebServiceClient");
    // A start that fails leaves the register as it was.
    EXPECT_EQ(Custom("RR2-XML"), before);
  }
  // The register window comes back in both outcomes.
  EXPECT_EQ(commands_, std::vector<int>{33573});
}

// More than one ID stops at once with a message, while none at all leads to the question for an
// ID. The last argument names the tests after the cases, which works because the names are plain
// letters.
INSTANTIATE_TEST_SUITE_P(
    Answers, ArmItemAnswerTest,
    ::testing::Values(ItemCase{"OneId", {"101"}, {}, "", 2},
                      ItemCase{"TwoIds", {"101", "102"}, {}, "This Project is referenced by more than one ARM item, please remove additional references.", 1},
                      ItemCase{"NoIdTyped", {}, {"555"}, "", 2},
                      ItemCase{"NoIdCancelled", {}, {""}, "No ARM Item could be found for Project.", 1}),
    [](const ::testing::TestParamInfo<ItemCase>& param) { return std::string(param.param.name); });

TEST_F(ArmFeedTest, TheServersNotFoundPageAndARefusedConnectionAreTold) {
  Serve(NotFoundPageWebAnswer(), XmlWebAnswer(""));
  SetProjectId(42);
  windows_.buttons = {"start", "close"};
  Load();
  // An answered not-found page and a refused connection have separate texts, so each is compared
  // in full.
  EXPECT_EQ(Messages(), std::vector<std::string>{"The web resource could not be found.\r\n\r\nPlease check theWeb "
                                                 "Service URL in the Options Dialog"});
  // Nothing listens on the stopped server's port.
  server_.Stop();
  // The buttons are scripted anew for the second Load. Its message is added after the first one,
  // which is why it is read at index 1.
  windows_.buttons = {"start", "close"};
  Load();
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1], "The web resource could not be found.\r\n\r\nPlease check the Web Service URL in the Options "
                           "Dialog");
  EXPECT_EQ(prompt_.Shown()[1].caption, "ARMWebServiceClient");
}

TEST_F(ArmFeedTest, ASilentServerOrASoapFaultIsToldAndNothingChanges) {
  // Has to be written before Load. The answer is held back for 5 seconds, so with this timeout the
  // client gives up first.
  Profile(std::string(kDefaultProfileCompany), "quellarion8x").WriteProfileInt("WebServices", "RequestTimeout", 1);
  Serve(DelayedWebAnswer(5s, ItemAnswer({"101"})), XmlWebAnswer(ImpactsAnswer(taskIds_[1])));
  SetProjectId(42);
  windows_.buttons = {"start", "close"};
  Load();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("Please check the Web Service URL in the Options Dialog"), std::string::npos);
  // No impacts arrived, so no register is written.
  EXPECT_EQ(Custom("RR2-XML"), "");
  EXPECT_EQ(commands_, std::vector<int>{33573});
}

TEST_F(ArmFeedTest, ASoapFaultIsTold) {
  Serve(SoapFaultWebAnswer(), XmlWebAnswer(ImpactsAnswer(taskIds_[1])));
  SetProjectId(42);
  windows_.buttons = {"start", "close"};
  Load();
  ASSERT_EQ(Messages().size(), 1u);
  // A fixed first line, followed by the texts taken from the fault.
  EXPECT_EQ(Messages()[0], "The web service reported an error:\r\nException of type 'SoapServerException' was thrown.\r\n"
                           "List does not exist");
  // After the fault on the item lookup the impacts are not requested.
  EXPECT_EQ(server_.Requests().size(), 1u);
}

TEST_F(ArmFeedTest, AFailedStartFollowedByAGoodOneMerges) {
  // The lookup gives no ID on both starts, so each of them leads to the question for an ID.
  Serve(XmlWebAnswer(ItemAnswer({})), XmlWebAnswer(ImpactsAnswer(taskIds_[1])));
  SetProjectId(42);
  // The first Start finds no item and the ID question is cancelled; the
  // second gets a typed ID.
  windows_.buttons = {"start", "start"};
  windows_.ids = {"", "101"};
  Load();
  // Only the cancelled start left a message; the second one succeeded without any.
  EXPECT_EQ(Messages(), std::vector<std::string>{"No ARM Item could be found for Project."});
  EXPECT_NE(Custom("RR2-XML").find("<ID>R2</ID>"), std::string::npos);
}

TEST_F(ArmFeedTest, WithoutAProjectIdTheIdIsAskedAndCancelStopsTheStart) {
  Serve(XmlWebAnswer(ItemAnswer({"101"})), XmlWebAnswer(ImpactsAnswer(taskIds_[1])));
  SetProjectId(-1);
  windows_.buttons = {"start", "close"};
  windows_.ids = {""};
  Load();
  // The ID is asked for before anything is sent, so a cancel leaves the server untouched.
  EXPECT_TRUE(server_.Requests().empty());
  EXPECT_EQ(windows_.shown, (std::vector<std::string>{"ArmRiskFeed.frmGetARMRisks", "ArmRiskFeed.frmProjectID"}));
  windows_.buttons = {"start"};
  windows_.ids = {"P-7"};
  Load();
  // The first Load sent nothing, so both requests belong to the second, and the typed ID is in the
  // lookup as it was entered.
  ASSERT_EQ(server_.Requests().size(), 2u);
  EXPECT_NE(server_.Requests()[0].body.find("<projectID>P-7</projectID>"), std::string::npos);
}

TEST_F(ArmFeedTest, TheFirstRunShowsTheOptionsAndChangeThenCloseStoresNothing) {
  // Serve is not called here, so no settings are stored and the options window opens first, filled
  // with the defaults checked below.
  SetProjectId(42);
  windows_.buttons = {"close"};
  Load();
  ASSERT_EQ(windows_.optionsOpened.size(), 1u);
  EXPECT_EQ(windows_.optionsOpened[0].url, "http://");
  EXPECT_EQ(windows_.optionsOpened[0].instanceId, "1");
  EXPECT_EQ(windows_.optionsOpened[0].businessAreaId, "1");
  EXPECT_FALSE(windows_.optionsOpened[0].storeRequests);
  EXPECT_EQ(windows_.shown.front(), "ArmRiskFeed.frmOptions");
  // Reading the URL still gives the text for a missing value, which shows that closing the window
  // stored none of the defaults.
  EXPECT_EQ(ReadArmSettings("Quellarion8x").url, "Not Found");
  // Close without Start: nothing merged, the register window back.
  EXPECT_EQ(commands_, std::vector<int>{33573});
}

TEST_F(ArmFeedTest, StoredRequestsEqualTheBytesSent) {
  Serve(XmlWebAnswer(ItemAnswer({"101"})), XmlWebAnswer(ImpactsAnswer(taskIds_[1])));
  // The settings stored by Serve are read back and only the flag is changed, which keeps the
  // server's URL.
  ArmSettings settings = ReadArmSettings("Quellarion8x");
  settings.storeRequests = true;
  StoreArmSettings("Quellarion8x", settings);
  SetProjectId(42);
  windows_.buttons = {"start"};
  Load();
  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  const fs::path folder = ArmFilesFolder();
  // Pairs each stored file with the position of its request: the lookup was sent first, the
  // impacts second.
  for (const auto& [name, index] : {std::pair{"GetImportedProjectItemRequest.xml", 0}, {"GetImpactsForItemRequest.xml", 1}}) {
    // Binary mode keeps the line ends as they are, so the comparison is one of bytes.
    std::ifstream in(folder / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), requests[static_cast<std::size_t>(index)].body);
  }
  // The mask leaves just the read, write and execute bits of owner, group and others. The folder
  // is open to its owner alone, and the stored response can be read and written by the owner only.
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(folder / "ARMResponse.xml").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ArmFeedTest, AnAnswerStoredAsErrorIsReportedByTheTransformAndThePlanStaysAsItWas) {
  // The lookup succeeds and the connection is closed on the request for the impacts.
  Serve(XmlWebAnswer(ItemAnswer({"101"})), ClosedConnectionWebAnswer());
  SetProjectId(42);
  // The number of tasks is noted because a successful run may add a project task, which must not
  // happen here.
  const int tasks = GetLong(*GetObjectValue(*plan_, "Tasks"), "Count");
  windows_.buttons = {"start"};
  Load();
  // The failed request gives the first message, and the transform of what was stored for it gives
  // the second.
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1].rfind("ERROR: ", 0), 0u);
  EXPECT_NE(Messages()[1].find("\r\nSOURCE: "), std::string::npos);
  EXPECT_EQ(Custom("RR2-XML"), "");
  EXPECT_EQ(GetLong(*GetObjectValue(*plan_, "Tasks"), "Count"), tasks);
}

// The merge alone, with the plan's unit and tasks.
class ArmMergeTest : public ArmFeedTest {
 protected:
  // Takes the answer through the transform and then merges the result as text into the existing
  // register. An empty transform result is returned as it is, without a merge, so a failure there
  // gives one message and not two.
  std::string Merge(const std::string& existing, const std::string& answer, int unit, int hours = 8) {
    MergePlan plan;
    plan.planningUnit = unit;
    plan.hoursPerDay = hours;
    // Impacts on tasks outside this list are moved to PROJECT.
    plan.taskIds = {taskIds_.begin(), taskIds_.end()};
    plan.programFolder = folder_;
    const fs::path file = runtime_.path() / "answer.xml";
    std::ofstream(file, std::ios::binary) << answer;
    const std::string risks = Transform(file, folder_ / "Modules/ARM/ARMToQuellarion.xslt");
    return risks.empty() ? std::string() : AppendRisks(existing, risks, folder_ / "Modules/ARM/Default.xml", plan);
  }
};

// The command merges the transform's result as it is held; the class's two
// methods pass it on as text. Both give the same register, values that are
// no numbers becoming 0 and a number's own text kept.
TEST_F(ArmMergeTest, TheHeldMergeGivesWhatTheTextMergeGives) {
  // Covers the odd values in one answer: a task the plan lacks, durations and costs that are text,
  // empty, negative or in exponent form, a probability with blanks around it and one that is no
  // number.
  const std::string answer =
      "<?xml version=\"1.0\"?><GetImpactsForItemResult xmlns=\"http://webservices.arm.example/ARMService\">"
      "<RiskSummary><ID>R1</ID><Probability> 35 </Probability><TaskImpacts>"
      "<TaskImpact><TaskID>GONE</TaskID><DurationMin>abc</DurationMin><DurationLikely>28800</DurationLikely>"
      "<CostMin></CostMin><CostLikely>1e3</CostLikely><CostMax>-5</CostMax></TaskImpact><TaskImpact><TaskID>" +
      taskIds_[1] +
      "</TaskID><DurationMax>57600</DurationMax></TaskImpact></TaskImpacts></RiskSummary>"
      "<RiskSummary><ID>R2</ID><Type>Opportunity</Type><Probability>x</Probability></RiskSummary>"
      "</GetImpactsForItemResult>";
  // The second merge starts from a register that already holds risks, so both ways have to append
  // to the same existing text.
  const std::string first = Merge("", ImpactsAnswer(taskIds_[1]), 1);
  const std::string text = Merge(first, answer, 1);
  ASSERT_NE(text, "");

  // The unit and the hours keep their defaults here. The two results can be equal only while these
  // act like the 1 and 8 that Merge sets.
  MergePlan plan;
  plan.taskIds = {taskIds_.begin(), taskIds_.end()};
  plan.programFolder = folder_;
  const fs::path file = runtime_.path() / "answer.xml";
  std::optional<CXmlDocumentWrapper> risks = TransformToRegister(file, folder_ / "Modules/ARM/ARMToQuellarion.xslt");
  // The value is dereferenced below, so the test must stop if the transform gave none.
  ASSERT_TRUE(risks);
  EXPECT_EQ(MergeRisks(first, *risks, folder_ / "Modules/ARM/Default.xml", plan), text);

  // The 28800 becomes 6 days and the 57600 becomes 12. The texts abc and x and the empty cost
  // become 0, while 1e3, -5 and the padded 35 keep their own spelling.
  for (const char* part : {"<Probability> 35 </Probability>", "<Probability>0</Probability>", "<DurMin>0</DurMin>",
                           "<DurLikely>6</DurLikely>", "<DurMax>12</DurMax>", "<CostMin>0</CostMin>",
                           "<CostLikely>1e3</CostLikely>", "<CostMax>-5</CostMax>", "<TaskImpact TaskID=\"PROJECT\">"
                           "<TaskID>PROJECT</TaskID>"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  EXPECT_EQ(prompt_.Shown().size(), 0u);
}

TEST_F(ArmMergeTest, AnHourPlanRoundsTheHoursAndWritesThePoint) {
  // With a comma as the locale's decimal symbol, a number written by the locale's rules would show
  // up. The register needs the point in durations and costs alike.
  SetLocaleValue(kLocaleDecimalSymbol, ",");
  const std::string merged = Merge("", ImpactsAnswer(taskIds_[1], "4500"), 24);
  EXPECT_NE(merged.find("<DurLikely>0.333333333333333</DurLikely>"), std::string::npos);
  EXPECT_NE(merged.find("<CostLikely>1500.5</CostLikely>"), std::string::npos);
}

TEST_F(ArmMergeTest, NewRisksComeAfterTheRegistersOwn) {
  const std::string first = Merge("", ImpactsAnswer(taskIds_[1]), 1);
  const std::string second = Merge(first, ImpactsAnswer(taskIds_[1]), 1);
  EXPECT_TRUE(SchemaAccepts(second));
  std::size_t count = 0;
  // The blank after the name keeps longer element names that begin the same way out of the count.
  // Two merges of the same answer give four risks, so equal risks are added again and not
  // replaced.
  for (std::size_t at = second.find("<Risk "); at != std::string::npos; at = second.find("<Risk ", at + 1)) ++count;
  EXPECT_EQ(count, 4u);
}

TEST_F(ArmMergeTest, ValidationRunsUnlessSwitchedOffExactlyAndAnInvalidMergeIsRefused) {
  // Only the exact text FALSE switches validation off. In small letters, as here, it stays on and
  // the merge is refused with a single message.
  std::ofstream(folder_ / "quellarion.ini") << "[RegPath]\nWorkingKey=quellarion8x\n[XML]\nSchemaValidationOn=false\n";
  // An hour plan's fractions are no whole numbers: the schema refuses them.
  EXPECT_EQ(Merge("", ImpactsAnswer(taskIds_[1], "4500"), 24), "");
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].caption, "MSXMLParser");
  // The file is written over as a whole, and the same merge that was refused above now gives a
  // register.
  std::ofstream(folder_ / "quellarion.ini") << "[RegPath]\nWorkingKey=quellarion8x\n[XML]\nSchemaValidationOn=FALSE\n";
  EXPECT_NE(Merge("", ImpactsAnswer(taskIds_[1], "4500"), 24), "");
}

TEST_F(ArmMergeTest, ABrokenStyleSheetOrRegisterIsTold) {
  // Damages only the copy in the test's folder.
  std::ofstream(folder_ / "Modules/ARM/ARMToQuellarion.xslt") << "<xsl:stylesheet";
  EXPECT_EQ(Merge("", ImpactsAnswer(taskIds_[1]), 1), "");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("ERROR: ", 0), 0u);
  EXPECT_NE(Messages()[0].find("\r\nSOURCE: "), std::string::npos);
  MergePlan plan;
  plan.programFolder = folder_;
  // A register that is not well formed and a result without risks are each refused with an empty
  // text and one message, which makes three together with that of the style sheet.
  EXPECT_EQ(AppendRisks("<not closed", "<x/>", folder_ / "Modules/ARM/Default.xml", plan), "");
  EXPECT_EQ(AppendRisks("", "<NoRisks/>", folder_ / "Modules/ARM/Default.xml", plan), "");
  EXPECT_EQ(Messages().size(), 3u);
}

TEST_F(ArmFeedTest, AProjectTaskIsAddedOnlyWithoutOneAndWithoutASingleSummary) {
  Dispatch& tasks = *GetObjectValue(*plan_, "Tasks");
  int summaries = 0;
  // Counts the tasks that have subtasks. With exactly one such task the plan already has its
  // summary and nothing may be added.
  ForEachMember(tasks, [&](Dispatch& task) { summaries += GetLong(*GetObjectValue(task, "SubTasks"), "Count") > 0; });
  const int before = GetLong(tasks, "Count");
  auto module = MakeRef<clsARM>(Ref<Dispatch>(app_));
  // Called on the class directly, so no window, request or merge is involved.
  CallMethod(*module, "CreateProjectSummary");
  if (summaries == 1) {
    EXPECT_EQ(GetLong(tasks, "Count"), before);
    return;
  }
  ASSERT_EQ(GetLong(tasks, "Count"), before + 1);
  const Ref<Dispatch> project = GetObjectValue(tasks, "Item", {Variant::Text("PROJECT")});
  EXPECT_EQ(GetText(*project, "Description"), "Project Task");
  // Every task other than PROJECT must have a parent now, which leaves PROJECT as the single top
  // of the tree.
  ForEachMember(tasks, [&](Dispatch& task) {
    if (GetText(task, "ID") == "PROJECT") return;
    EXPECT_NE(GetValue(task, "ParentTask", {Variant::Bool(false)}).ObjectValue(), nullptr) << GetText(task, "ID");
  });
  // A second call finds the task and adds nothing.
  CallMethod(*module, "CreateProjectSummary");
  EXPECT_EQ(GetLong(tasks, "Count"), before + 1);
}

TEST_F(ArmFeedTest, TheClassGivesTheMinutesOfTheSubUnit) {
  auto module = MakeRef<clsARM>(Ref<Dispatch>(app_));
  EXPECT_EQ(CallMethod(*module, "MinsPerSubUnit", {Variant::I4(24)}).IntValue(), 60);
  const int hours = GetLong(*GetObjectValue(*plan_, "Options"), "TimeHoursPerDay");
  // Unit 1 follows the plan's own hours per day, so the expected value is read from its options;
  // for unit 24 the result is 60.
  EXPECT_EQ(CallMethod(*module, "MinsPerSubUnit", {Variant::I4(1)}).IntValue(), hours * 60);
}

}  // namespace
}  // namespace quel::arm
