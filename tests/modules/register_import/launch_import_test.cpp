// The import's public class over the headless program's real object model:
// a sample plan, the workbook the register window stored, and Launch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "modules/register_import/cls_register_import.h"
#include "tests/modules/register_export/sample_plan_program.h"
#include "tests/support/recording_shell.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/source_tree.h"

namespace quel::regimport {
namespace {

namespace fs = std::filesystem;

// Launches the import module as the program does, from a sample plan held by the fixture, and
// checks what the user is told and what the plan stores. A test first writes the workbook's path
// as a register setting, then calls Launch, then looks at the prompt or at the plan through its
// object model. Launch takes the reading callbacks, so a test can watch the choice of path or, by
// passing none, run the module's own reading.
class LaunchImport : public SamplePlanProgram {
 protected:
  void Launch(ImportPaths paths) {
    LaunchModule(*MakeRef<clsRegisterImport>(Ref<Dispatch>(app_), &ui_, ImportUiLoader{}, paths));
  }

  // Hands the module references to its own members, so the messages and shell calls can still be
  // read after Launch has returned.
  class TestUi final : public ImportUi {
   public:
    IPrompt& Prompt() override { return prompt; }
    ShellPort& Shell() override { return shell; }
    RegisterProgressView& View() override { return view; }
    ScriptedPrompt prompt;
    RecordingShell shell;
    HeadlessRegisterProgressView view;
  };
  TestUi ui_;
};

TEST_F(LaunchImport, TheStoredWorkbookIsOpenedAndItsPathChosen) {
  const fs::path workbook = folder_ / "Register.xlsx";
  {
    HeadlessShell shell;
    ExcelApplication excel(shell, UserLocale{});
    ExcelWorkbook& book = excel.Workbooks().Add();
    // With no "Options" sheet there is no version to find, which sends this workbook to the direct
    // callback.
    book.Sheets().Item(1)->SetName("Qualitative Risks");
    ASSERT_TRUE(book.SaveAs(workbook));
  }
  WriteRegisterSetting("ExcelImportPath", workbook.string());
  int direct = 0;
  Launch({{}, [&direct](RegisterImportRun& run) {
            ++direct;
            EXPECT_TRUE(run.Sheets().qualitativeRisks);
          }});
  EXPECT_TRUE(ui_.prompt.Shown().empty());
  EXPECT_EQ(direct, 1);
}

TEST_F(LaunchImport, AVersion22WorkbookIsStoredAsTheOlderRegisterText) {
  WriteRegisterSetting("ExcelImportPath", SourceTreePath("tests/data/register_import/version22.xls").string());
  Launch({});
  ASSERT_TRUE(ui_.prompt.Shown().empty()) << ui_.prompt.Shown().front().text;
  // Read in binary so that no line end is converted: the comparison is byte for byte.
  std::ifstream golden(SourceTreePath("tests/data/register_import/version22.rr2"), std::ios::binary);
  const std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
  // The stored text is fetched by a late-bound call on the plan object, the way an outside caller
  // would get it.
  EXPECT_EQ(CallMember(*plan_, "GetCustomData", InvokeKind::Method, {Variant::Text("RR2")}).value.TextValue(), expected);
}

TEST_F(LaunchImport, AMissingWorkbookIsToldUnderTheModulesTitle) {
  // Nothing creates this file, so the run ends at the file check.
  WriteRegisterSetting("ExcelImportPath", (folder_ / "gone.xlsx").string());
  Launch({});
  ASSERT_EQ(ui_.prompt.Shown().size(), 1u);
  EXPECT_EQ(ui_.prompt.Shown()[0].text, "The file '" + (folder_ / "gone.xlsx").string() + "' does not exist.");
  EXPECT_EQ(ui_.prompt.Shown()[0].caption, "RegisterImport");
}

}  // namespace
}  // namespace quel::regimport
