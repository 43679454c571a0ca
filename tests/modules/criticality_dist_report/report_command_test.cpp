// The plan's module commands reaching the report module: created by its
// ProgID through the class registry, its method called with the module-call
// flag set and given back its value on every path, and error box 9016 for a
// module that cannot be created or a method it does not have. The menu
// action files' COM entries reach it the same way.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/shell/module_commands.h"
#include "document/commands/document_command_binder.h"
#include "document/commands/module_call.h"
#include "platform/commands/command_target.h"
#include "tests/modules/criticality_dist_report/criticality_report_fixture.h"

namespace quel {
namespace {

// Drives the report from the program's side, through command numbers, the module call and the
// add-in launcher. SetUp adds the module handlers to the handler set and then binds that set to
// the command target, so RunCommand reaches the report as a menu choice would. The module-call
// flag belongs to the fixture and is changed by the call, which lets tests compare it before,
// during and after. Failures are provoked by a registration that points to a missing library, or
// by unknown names, and are read from the scripted prompt.
class ReportCommandTest : public CriticalityReportTest {
 protected:
  void SetUp() override {
    CriticalityReportTest::SetUp();
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("quel_report_command_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    AddModuleCallCommandHandlers(handlers_, context_, moduleCallFlag_);
    BindDocumentCommandHandlers(target_, handlers_);
    // Samples the flag while the report is open, because it has its old value again by the time
    // RunCommand returns.
    windows_.whileOpen = [this](CriticalityProfileForm&) { flagWhileOpen_ = moduleCallFlag_; };
  }
  void TearDown() override {
    std::error_code error;
    // With an error code argument a failed removal is ignored and does not throw out of TearDown.
    std::filesystem::remove_all(folder_, error);
    CriticalityReportTest::TearDown();
  }
  // The report's class registered once more, its library at `library`.
  void RegisterReportLibrary(const std::filesystem::path& library) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // LoadFolder reads it.
    std::ofstream(folder_ / "moved.registration")
        << "class\t{7B1E4C2A-93D5-4F08-B6A1-5C2D8E9F0A37}\tMoved\ninproc\t{7B1E4C2A-93D5-4F08-B6A1-5C2D8E9F0A37}\t"
        << library.string() << "\tCriticalityDistReportCreate\n";
    registry_.LoadFolder(folder_);
  }
  std::string OnlyMessage() const {
    // A wrong count fails the test but does not stop it, so an empty list must still give a string
    // to return.
    EXPECT_EQ(prompt_->Shown().size(), 1u);
    return prompt_->Shown().empty() ? std::string() : prompt_->Shown().back().text;
  }

  std::filesystem::path folder_;
  bool moduleCallFlag_ = false;
  bool flagWhileOpen_ = false;
  DocumentCommandHandlers handlers_;
  CommandTarget target_;
};

TEST_F(ReportCommandTest, TheCommandLaunchesTheReportWithTheModuleCallFlagSet) {
  MakePlan({{kTaskNormal, 100}});
  ASSERT_TRUE(target_.RunCommand(33462));
  ASSERT_EQ(windows_.shown.size(), 1u);
  EXPECT_TRUE(flagWhileOpen_);
  EXPECT_FALSE(moduleCallFlag_);
  EXPECT_TRUE(prompt_->Shown().empty());
}

TEST_F(ReportCommandTest, AFlagAlreadySetKeepsItsValueAfterTheCall) {
  MakePlan({{kTaskNormal, 100}});
  // The call must restore the value it found. Simply clearing the flag afterwards would pass the
  // test before this one but fail here.
  moduleCallFlag_ = true;
  ASSERT_TRUE(target_.RunCommand(33462));
  EXPECT_TRUE(moduleCallFlag_);
}

TEST_F(ReportCommandTest, AModuleWhoseLibraryIsMissingGivesTheErrorBoxOnceAndChangesNothing) {
  CBrenmoDoc& plan = MakePlan({{kTaskNormal, 100}});
  // Building the plan may mark it modified, so the mark is cleared to let the last check speak for
  // the command alone.
  plan.SetModifiedFlag(false);
  RegisterReportLibrary(folder_ / "missing.so");
  // The command counts as handled even though the module cannot be created; the failure appears
  // only in the box.
  ASSERT_TRUE(target_.RunCommand(33462));
  EXPECT_EQ(OnlyMessage(), "Error:\nCode = 80004003\nCode meaning = Invalid pointer\nSource = \nDescription = \n");
  EXPECT_TRUE(windows_.shown.empty());
  EXPECT_FALSE(moduleCallFlag_);
  EXPECT_FALSE(plan.IsModified());
}

TEST_F(ReportCommandTest, TheUndeliveredLagConversionModuleGivesTheErrorBox) {
  MakePlan({{kTaskNormal, 100}});
  ASSERT_TRUE(target_.RunCommand(36028));
  EXPECT_EQ(OnlyMessage(), "Error:\nCode = 80004003\nCode meaning = Invalid pointer\nSource = \nDescription = \n");
  EXPECT_FALSE(moduleCallFlag_);
}

TEST_F(ReportCommandTest, AMethodTheModuleDoesNotHaveGivesTheErrorBoxWithItsCode) {
  MakePlan({{kTaskNormal, 100}});
  // The class is created this time and only the method name is unknown, so the code is that of the
  // failed name lookup. It is both returned and shown.
  EXPECT_EQ(CallModuleMethod(context_, moduleCallFlag_, "CriticalityDistReport.clsCritDistRpt", "Print").code,
            static_cast<std::uint32_t>(DISP_E_UNKNOWNNAME));
  EXPECT_EQ(OnlyMessage(), "Error:\nCode = 80020006\nCode meaning = Unknown name.\nSource = \nDescription = \n");
  EXPECT_TRUE(windows_.shown.empty());
  EXPECT_FALSE(moduleCallFlag_);
}

TEST_F(ReportCommandTest, TheErrorTextNamesAnInterfaceCodeAndTheModulesOwnError) {
  // Interface codes are numbered from 0x80040200, so 0x80040205 reads as #5. The module's own
  // source and description are passed on unchanged.
  EXPECT_EQ(ModuleCallErrorText({false, 0x80040205u, "Report", "It broke"}),
            "Error:\nCode = 80040205\nCode meaning = IDispatch error #5\nSource = Report\nDescription = It broke\n");
  EXPECT_EQ(ModuleCallErrorText({false, 0x80070057u, "", ""}),
            "Error:\nCode = 80070057\nCode meaning = The parameter is incorrect.\nSource = \nDescription = \n");
  // A code without a known text falls back to its hexadecimal value.
  EXPECT_EQ(ModuleCallErrorText({false, 0x80991234u, "", ""}),
            "Error:\nCode = 80991234\nCode meaning = Unknown error 0x80991234\nSource = \nDescription = \n");
}

TEST_F(ReportCommandTest, AMenuActionsComEntryRunsTheReportsMethodByName) {
  MakePlan({{kTaskNormal, 100}});
  EXPECT_TRUE(LaunchAddInMethod("CriticalityDistReport", "clsCritDistRpt", "Launch"));
  EXPECT_EQ(windows_.shown.size(), 1u);
  // An unknown method and an unknown class both return false. The window count checked afterwards
  // is still 1, so neither attempt opened a report.
  EXPECT_FALSE(LaunchAddInMethod("CriticalityDistReport", "clsCritDistRpt", "Print"));
  EXPECT_FALSE(LaunchAddInMethod("CriticalityDistReport", "clsNothing", "Launch"));
  EXPECT_EQ(windows_.shown.size(), 1u);
  EXPECT_TRUE(prompt_->Shown().empty()) << "the launcher shows nothing itself";
}

}  // namespace
}  // namespace quel
