// Module calls of the register commands: the error message of a failed
// call, the modal switch and busy flag around it, and the window that opens
// again after a module changed the plan's register.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "register/commands/register_commands.h"
#include "tests/register/commands/register_command_fixture.h"

namespace quel {
namespace {

// Sends the register's module commands through OnCommand and checks the messages, the modal and
// busy flags, the reopen flag and the ends of the window. A table of command ids feeds the
// parameterised tests, and commands with behaviour of their own have plain tests. A module exists
// for a test once a ModuleCallResult stands under its program id in host_.modules.classes; without
// that entry the call fails as an unregistered class. The onCall hook plays the module's own work
// and runs during the call, so what it writes to the plan is there when the command goes on.
struct ModuleCommandCase {
  const char* name;
  int id;
  const char* progId;
  const char* method;
  // True where the call is made with the busy flag down and without a wait cursor; the two Load
  // commands get both.
  bool modalForm;
  // The export asks for a workbook first.
  const char* exportFile;
};

const ModuleCommandCase kModuleCommandCases[] = {
    {"Sharepoint", 33704, "SharepointRisks.clsSharepoint", "Load", false, ""},
    {"Arm", 33666, "ArmRiskFeed.clsARM", "Load", false, ""},
    {"Workbook", 33591, "RegisterExport.clsRegisterExport", "Launch", true, "/tmp/register.xls"},
};

class RegisterModuleCallTest : public RegisterCommandTest, public ::testing::WithParamInterface<ModuleCommandCase> {
 protected:
  // Runs before each test body, so the workbook command already has its answer when it asks for a
  // file.
  void SetUp() override { host_.exportFile = GetParam().exportFile; }
};

TEST_P(RegisterModuleCallTest, AMissingModuleGivesTheErrorAndNoReopening) {
  const ModuleCommandCase& c = GetParam();
  auto dlg = OpenCommandRegister();
  // The two flags start at opposite values, so putting them back is told apart from simply
  // clearing both.
  host_.modalSwitch = true;
  host_.busy = false;
  std::vector<bool> cursor;
  // Records each switch of the wait cursor: {true, false} means it went on once and came off once,
  // although the call failed.
  plan_.Context().waitCursorHook = [&](bool busy) { cursor.push_back(busy); };
  dlg->OnCommand(c.id);
  EXPECT_EQ(cursor, c.modalForm ? std::vector<bool>{} : (std::vector<bool>{true, false}));
  ASSERT_EQ(host_.modules.calls.size(), 1u);
  EXPECT_EQ(host_.modules.calls[0].progId, c.progId);
  EXPECT_EQ(host_.modules.calls[0].method, c.method);
  // The recorded call holds the flag as it stood during the call; the flag afterwards is checked
  // separately below.
  EXPECT_EQ(host_.modules.calls[0].busy, !c.modalForm);
  EXPECT_TRUE(host_.modules.calls[0].modalSwitch);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{std::string("Error:\nCode = 80040154\nCode meaning = Class not "
                                                                 "registered\nSource = ") +
                                                     c.progId + "\nDescription = Class not registered\n"});
  EXPECT_FALSE(dlg->m_bReopen);
  // The flags are back as they were.
  EXPECT_TRUE(host_.modalSwitch);
  EXPECT_FALSE(host_.busy);
}

TEST_P(RegisterModuleCallTest, ALoadOrExportThatRanOpensTheWindowAgainFromThePlan) {
  const ModuleCommandCase& c = GetParam();
  auto dlg = OpenCommandRegister();
  host_.modules.classes[c.progId] = ModuleCallResult{};
  // Written in the middle of the call, as an import would do it.
  host_.modules.onCall = [&] { Doc().GetPlanTexts().SetPlanData("RR2-XML", "<imported/>"); };
  dlg->OnCommand(c.id);
  EXPECT_TRUE(prompt_->Messages().empty());
  EXPECT_TRUE(dlg->m_bReopen);
  ASSERT_FALSE(window_.ends.empty());
  // The last end is Cancel: a register save after the call would write over the text the module
  // left in the plan.
  EXPECT_EQ(window_.ends.back(), kRegisterEndCancel);
  // What the module wrote is what the next window reads.
  EXPECT_EQ(PlanText("RR2-XML"), "<imported/>");
  // The ended window of an export says it is done.
  EXPECT_EQ(window_.status, c.modalForm ? "Export Complete" : "");
  EXPECT_FALSE(host_.modalSwitch);
  EXPECT_FALSE(host_.busy);
}

INSTANTIATE_TEST_SUITE_P(Commands, RegisterModuleCallTest, ::testing::ValuesIn(kModuleCommandCases),
                         [](const ::testing::TestParamInfo<ModuleCommandCase>& param) {
                           // Becomes part of the test's name, so it must be unique and hold only
                           // letters, digits or underscores.
                           return std::string(param.param.name);
                         });

TEST_F(RegisterCommandTest, AFailingModuleReportsItsOwnCodeSourceAndDescription) {
  auto dlg = OpenCommandRegister();
  // The meaning in the message belongs to the code 80004005, while source and description are the
  // module's own texts.
  host_.modules.classes["ArmRiskFeed.clsARM"] = ModuleCallResult{false, 0x80004005u, "ArmRiskFeed", "No server"};
  dlg->OnCommand(33666);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Error:\nCode = 80004005\nCode meaning = Unspecified error\n"
                                                     "Source = ArmRiskFeed\nDescription = No server\n"});
  EXPECT_FALSE(dlg->m_bReopen);
  // A failed call leaves the window open as well as unmarked for reopening.
  EXPECT_TRUE(window_.ends.empty());
}

TEST_F(RegisterCommandTest, TheWorkbookExportSavesTheRegisterAndKeepsThePath) {
  auto dlg = OpenCommandRegister();
  dlg->AddRisk("R1");
  // Raised by hand so that the lowered flag after the command shows that the export saved the
  // register.
  dlg->SetModified(true);
  host_.exportFile = "/data/out/risks.xlsx";
  dlg->OnCommand(33591);
  EXPECT_FALSE(dlg->IsModified());
  EXPECT_NE(PlanText("RR2-XML").find("R1"), std::string::npos);
  EXPECT_EQ(TheProfile().GetProfileString("RiskRegister", "ExcelExportPath", ""), "/data/out/risks.xlsx");
  ASSERT_EQ(host_.modules.calls.size(), 1u);
  EXPECT_EQ(host_.modules.calls[0].progId, "RegisterExport.clsRegisterExport");
  EXPECT_EQ(host_.modules.calls[0].method, "Launch");
}

TEST_F(RegisterCommandTest, AnOlderWorkbookNameIsExportedInTheCurrentFormat) {
  auto dlg = OpenCommandRegister();
  host_.exportFile = "/data/out/risks.xls";
  // No class is registered here, so the call itself fails, yet the path is kept, with risks.xls
  // turned into risks.xlsx.
  dlg->OnCommand(33591);
  EXPECT_EQ(TheProfile().GetProfileString("RiskRegister", "ExcelExportPath", ""), "/data/out/risks.xlsx");
}

TEST_F(RegisterCommandTest, TheDatabaseExportIsSilentWithoutTheSaverAndPublishesWithIt) {
  auto dlg = OpenCommandRegister();
  // Unlike the commands in the table, a missing module gives neither a recorded call nor an error
  // message.
  dlg->OnCommand(33663);
  EXPECT_TRUE(host_.modules.calls.empty());
  EXPECT_TRUE(prompt_->Messages().empty());

  host_.modules.classes["RiskDatabaseSaver.clsSaveTODB"] = ModuleCallResult{};
  dlg->OnCommand(33663);
  ASSERT_EQ(host_.modules.calls.size(), 1u);
  EXPECT_EQ(host_.modules.calls[0].method, "PublishNow");
  EXPECT_TRUE(host_.modules.calls[0].busy);
  EXPECT_FALSE(host_.busy);
  // Publishing succeeds without asking for the window again, unlike a Load.
  EXPECT_FALSE(dlg->m_bReopen);
}

// A module that closes the window through its requests and asks for it
// back, as the outside risk modules do.
class ModuleWindowRequestTest : public RegisterCommandTest {
 protected:
  void SetUp() override {
    host_.modules.classes["SharepointRisks.clsSharepoint"] = ModuleCallResult{};
    host_.modules.onCall = [this] {
      ASSERT_NE(host_.modules.requests, nullptr);
      closed_ = host_.modules.requests->closeWindow();
      // After a refused close the module must neither write to the plan nor ask for the window;
      // the Cancel test relies on this return.
      if (!closed_) return;
      // A second close of the closed window asks nothing more.
      EXPECT_TRUE(host_.modules.requests->closeWindow());
      Doc().GetPlanTexts().SetPlanData("RR2", "[Details]\r\nVersion=2.2");
      host_.modules.requests->reopenWindow();
    };
  }

  // Stays false if the callback never runs, so a true value also proves that the module was
  // called.
  bool closed_ = false;
};

TEST_F(ModuleWindowRequestTest, TheWindowClosesThroughItsSaveQuestionAndComesBackOnce) {
  auto dlg = OpenCommandRegister();
  dlg->AddRisk("R1");
  dlg->SetModified(true);
  prompt_->Script(PromptResult::Yes);
  dlg->OnCommand(33704);
  EXPECT_TRUE(closed_);
  // Saved by the window's own question before the module wrote.
  EXPECT_NE(PlanText("RR2-XML").find("R1"), std::string::npos);
  EXPECT_EQ(PlanText("RR2"), "[Details]\r\nVersion=2.2");
  // One end in spite of two closeWindow calls, and the command adds no Cancel of its own after the
  // OK.
  ASSERT_EQ(window_.ends.size(), 1u);
  EXPECT_EQ(window_.ends[0], kRegisterEndOk);
  EXPECT_TRUE(dlg->m_bReopen);
  EXPECT_EQ(prompt_->Messages().size(), 1u);
}

TEST_F(ModuleWindowRequestTest, CancelInTheSaveQuestionKeepsTheWindowAndItsChanges) {
  auto dlg = OpenCommandRegister();
  dlg->AddRisk("R1");
  dlg->SetModified(true);
  prompt_->Script(PromptResult::Cancel);
  dlg->OnCommand(33704);
  EXPECT_FALSE(closed_);
  EXPECT_TRUE(window_.ends.empty());
  EXPECT_FALSE(dlg->m_bReopen);
  EXPECT_TRUE(dlg->IsModified());
  // Still empty because the module gave up before its write.
  EXPECT_EQ(PlanText("RR2"), "");
}

}  // namespace
}  // namespace quel
