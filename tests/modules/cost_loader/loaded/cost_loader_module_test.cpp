// The cost loading matrix as the program runs it: Plan > "Create Cost
// Loading Matrix" (36024) and the Help menu's "Cost Loading Matrix Help"
// (36025) and "About Cost Loading Matrix" (36026) create the class through
// the class registry from the build's Modules/ and call its methods.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/commands/document_command_binder.h"
#include "document/commands/module_call.h"
#include "modules/common/automation_calls.h"
#include "platform/commands/command_target.h"
#include "platform/spreadsheet/excel/excel_application.h"
#include "tests/modules/module_program_fixture.h"
#include "tests/support/recording_shell.h"
#include "tests/support/temp_config_dir.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/view_factory.h"

namespace quel {
namespace {

// Each test runs a menu command id through a real CommandTarget, whose handlers create the module
// class and call it. SetUp lays that chain: the program folder goes into the context, each plan
// gets barchart workspaces, and the desktop and help page are replaced by recorders. The command
// has to come after a plan is added through the live Application object. The tests then compare
// what reached the recording shell, the page list and the message list, and reopen the written
// workbook.
class CostLoaderModuleTest : public ModuleProgramTest {
 protected:
  void SetUp() override {
    ModuleProgramTest::SetUp();
    std::filesystem::create_directories(home_.path() / "Documents");
    context_.m_strProgramFolder = BuildProgramFolder();
    RegisterBarchartView(kinds_);
    host_.SetPlanPreparer([this](CBrenmoDoc& plan) { plan.SetPlanViews(std::make_unique<PlanWorkspaces>(&plan, kinds_)); });
    moduleHost_.excel = &excel_;
    moduleHost_.openPage = [this](const std::string& page) {
      pages_.push_back(page);
      return true;
    };
    application_ = Ref<Dispatch>(CCOMApplication::Create(host_));
    AddModuleCallCommandHandlers(handlers_, context_, moduleCallFlag_);
    BindDocumentCommandHandlers(target_, handlers_);
  }
  void TearDown() override {
    application_ = Ref<Dispatch>();
    // The preparer captures this fixture and reads kinds_, while host_ belongs to the base class
    // and outlives both, so the callback is cleared before the members go.
    host_.SetPlanPreparer({});
    ModuleProgramTest::TearDown();
  }

  TempDir home_;
  // home_ has to stay declared above the two variables, because their initialisers read its path.
  ScopedEnvironmentVariable homeVariable_{"HOME", home_.path().c_str()};
  ScopedEnvironmentVariable configVariable_{"XDG_CONFIG_HOME", (home_.path() / "config").c_str()};
  ViewFactory kinds_;
  RecordingShell shell_;
  WorkbookExcelFactory excel_{shell_, UserLocale{}};
  std::vector<std::string> pages_;
  Ref<Dispatch> application_;
  bool moduleCallFlag_ = false;
  DocumentCommandHandlers handlers_;
  CommandTarget target_;
};

TEST_F(CostLoaderModuleTest, CreateCostLoadingMatrixWritesTheWorkbookAndHandsItToTheDesktop) {
  const Ref<Dispatch> plan = GetObjectValue(*GetObjectValue(*application_, "Plans"), "Add");
  const Ref<Dispatch> task(CallMethod(*GetObjectValue(*plan, "Tasks"), "Add").ObjectValue());
  // The leading zeros matter: an ID stored as a number would come back as 7, and the last check
  // expects the text 007.
  PutValue(*task, "ID", {Variant::Text("007")});
  ASSERT_TRUE(target_.RunCommand(36024));
  const std::filesystem::path matrix = home_.path() / "Documents" / "Plan Cost Loading Matrix.xlsx";
  EXPECT_EQ(shell_.OpenedFiles(), std::vector<std::filesystem::path>{matrix});
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(Messages()[0].starts_with("The cost loading matrix for this plan will now show in Excel.\r\n"));
  // A second ExcelApplication opens the file from disk, so the cell check covers what was saved
  // and not the objects the module held in memory.
  ExcelApplication reader(shell_, UserLocale{});
  ExcelWorkbook* book = reader.Workbooks().Open(matrix);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->Sheets().Item("Task-Cost Matrix")->Cells(8, 2).Value(), CellValue::OfText("007"));
}

TEST_F(CostLoaderModuleTest, TheHelpAndAboutEntriesReachTheModule) {
  GetObjectValue(*GetObjectValue(*application_, "Plans"), "Add");
  ASSERT_TRUE(target_.RunCommand(36025));
  EXPECT_EQ(pages_, std::vector<std::string>{(BuildProgramFolder() / "Help" / "cost_loading_matrix.html").string()});
  ASSERT_TRUE(target_.RunCommand(36026));
  // Comparing the whole list also shows that the help command before it raised no message.
  EXPECT_EQ(Messages(), std::vector<std::string>{"Quellarion Cost loading matrix module v1.9."});
  // The openPage hook just records the name and reports success, so the help page's presence in
  // the build has to be checked separately.
  EXPECT_TRUE(std::filesystem::exists(BuildProgramFolder() / "Help" / "cost_loading_matrix.html"));
  EXPECT_TRUE(std::filesystem::exists(BuildProgramFolder() / "Modules" / "CostLoader.menu"));
}

}  // namespace
}  // namespace quel
