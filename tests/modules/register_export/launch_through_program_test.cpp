// The export's public class over the headless program's real object model:
// a sample plan holding a register, its Launch, and the workbook read back
// by python3's zipfile and xml.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "modules/register_export/cls_register_export.h"
#include "tests/modules/register_export/sample_plan_program.h"
#include "tests/modules/register_export/workbook_dump.h"
#include "tests/support/recording_shell.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/source_tree.h"

namespace quel::regexport {
namespace {

namespace fs = std::filesystem;

class LaunchThroughProgram : public SamplePlanProgram {
 protected:
  // Goes through the plan's own SaveCustomData by name, under the key "RR2-XML", so storing is
  // part of what is tested. A failed call is fatal for this helper.
  void StoreRegister(const std::string& text) {
    ASSERT_TRUE(Succeeded(
        CallMember(*plan_, "SaveCustomData", InvokeKind::Method, {Variant::Text("RR2-XML"), Variant::Text(text)}).hr));
  }
  // The new export object is held by a temporary reference that lasts until the end of the
  // statement, thus through the whole launch. It gets the address of the fixture's interface,
  // which outlives it.
  void Launch() { LaunchModule(*MakeRef<clsRegisterExport>(Ref<Dispatch>(app_), &ui_)); }

  // The user: scripted answers and a desktop that records what it opens.
  class TestUi final : public ExportUi {
   public:
    IPrompt& Prompt() override { return prompt; }
    ShellPort& Shell() override { return shell; }
    ExportProgressView& View() override { return view; }
    ScriptedPrompt prompt;
    RecordingShell shell;
    HeadlessProgressView view;
  };
  // Declared before the two references below, which bind to its members; members are initialised
  // in the order of their declaration.
  TestUi ui_;
  ScriptedPrompt& prompt_ = ui_.prompt;
  RecordingShell& shell_ = ui_.shell;
};

// With the path given in the settings the export runs without a question, and the file it opens is
// exactly that path.
TEST_F(LaunchThroughProgram, ThePlansRegisterBecomesAWorkbookOfSixNamedSheets) {
  StoreRegister(
      "<qlrr:Quellarion xmlns:qlrr=\"urn:quellarion:riskregister\"><RiskRegister><Risks><Risk><ID>R1</ID>"
      "<Title>Flood</Title></Risk></Risks><Options/></RiskRegister>"
      "</qlrr:Quellarion>");
  const fs::path target = programFolder_.path() / "Register.xlsx";
  WriteRegisterSetting("ExcelExportPath", target.string());
  Launch();
  EXPECT_TRUE(prompt_.Shown().empty());
  ASSERT_EQ(shell_.OpenedFiles(), std::vector<fs::path>{target});
  const WorkbookDump dump = DumpWorkbook(target);
  ASSERT_TRUE(dump.read);
  EXPECT_EQ(dump.active, "0");
  // Order counts as well as names, since the vectors are compared element by element.
  const std::vector<std::pair<std::string, std::string>> sheets = {
      {"Qualitative Risks", "visible"}, {"Response Actions", "visible"}, {"Quantitative Risks", "visible"},
      {"Task Impacts", "visible"},      {"Risk History", "visible"},     {"Options", "hidden"}};
  EXPECT_EQ(dump.sheets, sheets);
  EXPECT_EQ(dump.Value("Qualitative Risks", "A3"), "R1");
  EXPECT_EQ(dump.Value("Qualitative Risks", "C3"), "Flood");
  EXPECT_EQ(dump.Value("Options", "A14"), "2.1");
}

// Nothing is stored before the launch, so one message is the whole result and no file is opened.
TEST_F(LaunchThroughProgram, APlanWithoutARegisterIsToldSo) {
  Launch();
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text, "A xml version of the risk register does not currently exist.");
  EXPECT_EQ(prompt_.Shown()[0].caption, "RegisterExport");
  EXPECT_TRUE(shell_.opened.empty());
}

}  // namespace
}  // namespace quel::regexport
