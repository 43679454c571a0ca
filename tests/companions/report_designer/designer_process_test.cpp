// The designer as the register window starts it, a process of its own
// beside the running program: "<definition>;<folder>;/r;/s" builds the
// shipped "Open Risks" report beside the plan, hands it to the report
// browser and ends with the running flag "false".
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "companions/common/registry_access.h"
#include "platform/files/atomic_file.h"
#include "platform/outside_program.h"
#include "tests/companions/report_designer/designer_test_doubles.h"
#include "tests/companions/report_designer/headless_program.h"
#include "tests/support/program_folder.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgramKey = "SOFTWARE\\Quellarion Software\\quellarion8x";

std::string FileBytes(const fs::path& path) {
  std::string bytes;
  std::string error;
  ReadWholeFile(path, bytes, error);
  return bytes;
}

TEST(DesignerProcess, ARunOnlyStartBuildsTheShippedReportAndHandsItToTheBrowser) {
  const fs::path designer = BuildProgramFolder() / "RiskRegister" / "RegisterReportDesigner";
  // A build without the user interface has no designer program, and the test is then skipped
  // instead of failing.
  if (!fs::exists(designer)) GTEST_SKIP() << "the designer is built with the user interface";
  TempDir folder;
  ScopedConfigHome config;
  // The environment is changed before any process starts, because child processes inherit it at
  // their start. The offscreen platform lets Qt run without a display.
  ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", folder.path().c_str());
  ScopedEnvironmentVariable offscreen("QT_QPA_PLATFORM", "offscreen");
  fs::create_directories(folder.path() / "RiskRegister");
  fs::create_directories(folder.path() / "Others");
  fs::create_directories(folder.path() / "Plans");
  fs::copy_file(BuildProgramFolder() / "RiskRegister" / "ReportLookup.xml", folder.path() / "RiskRegister" / "ReportLookup.xml");
  for (const char* file : {"StandardReport.xsl", "DynamicTable.xsl", "Open Risks.xrb", "Top Risks.xrb", "Logo.gif"})
    fs::copy_file(BuildProgramFolder() / "Others" / file, folder.path() / "Others" / file);
  // The report browser: a program that writes down what it was given.
  const fs::path browser = folder.path() / "ReportBrowser";
  // The script writes its first argument to a file beside itself, and printf '%s' adds no line end
  // that would upset the comparison. The temporary stream closes at the end of the statement, so
  // the file is complete before it is made executable.
  std::ofstream(browser) << "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/browser-argument.txt\"\n";
  ::chmod(browser.c_str(), 0700);
  SetRegValue(RegistryRoot::CurrentUser, std::string(kProgramKey) + "\\Network", "Exe_Path", kRegSz, folder.path().string());

  HeadlessProgram program(folder.path());
  std::string risks = SampleRegisterText();
  // The 20 is the length of "<Owner>Smith</Owner>" (7 + 5 + 8). Only R1 matches, as R2's owner is
  // written "smith", so R1 becomes the one risk with a status.
  risks.replace(risks.find("<Owner>Smith</Owner>"), 20, "<Owner>Smith</Owner><Status>Open</Status>");
  ASSERT_TRUE(program.Start(risks, folder.path() / "Plans" / "Bridge.plan"));

  const fs::path definition = folder.path() / "Others" / "Open Risks.xrb";
  OutsideProgram run;
  std::string problem;
  // The whole command line is a single argument whose parts are split by semicolons, so the space
  // in "Open Risks.xrb" needs no quoting.
  ASSERT_TRUE(run.Start(designer, {definition.string() + ";" + (folder.path() / "Others").string() + ";/r;/s"}, problem))
      << problem;
  // The wait is bounded, so a designer that stays open fails the test instead of hanging it.
  const OutsideProgramResult result = run.Wait(std::chrono::seconds(60));
  ASSERT_TRUE(result.exited) << "the designer ends after the build";

  // The report lies beside the plan, not in Others, and its name joins the plan's with the
  // definition's in brackets.
  const fs::path report = folder.path() / "Plans" / "Bridge(Open Risks).html";
  ASSERT_TRUE(fs::exists(report));
  const std::string html = FileBytes(report);
  EXPECT_NE(html.find("id=\"Risk-R1\""), std::string::npos);
  EXPECT_EQ(html.find("id=\"Risk-R2\""), std::string::npos) << "only open risks";
  const fs::path argument = folder.path() / "browser-argument.txt";
  // The browser is a separate process that may still be writing when the designer has ended. The
  // loop allows 200 tries of 25 ms, about five seconds.
  for (int tries = 0; tries < 200 && !fs::exists(argument); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test: the
  // report path and the first flags are fixed, and what follows them is left open.
  EXPECT_EQ(FileBytes(argument).rfind(report.string() + ";true;false;;", 0), 0u) << FileBytes(argument);
  EXPECT_EQ(GetRegValue(RegistryRoot::CurrentUser, std::string(kProgramKey) + "\\RiskRegister", "BuilderAppRunning", ""),
            "false");

  // The other shipped report, tabular: the risks scored 10 or more.
  risks.replace(risks.find("<Title>Flood</Title>"), 20, "<Title>Flood</Title><Pre-mitigation><Score>12</Score></Pre-mitigation>");
  // The program keeps running and gets the changed register, so the second designer reads the
  // score of 12 that only R1 has.
  ASSERT_TRUE(program.SetRegister(risks));
  OutsideProgram top;
  ASSERT_TRUE(top.Start(designer, {(folder.path() / "Others" / "Top Risks.xrb").string() + ";" +
                                   (folder.path() / "Others").string() + ";/r;/s"},
                        problem));
  ASSERT_TRUE(top.Wait(std::chrono::seconds(60)).exited);
  const std::string table = FileBytes(folder.path() / "Plans" / "Bridge(Top Risks).html");
  EXPECT_NE(table.find("Flood"), std::string::npos);
  // Strike is R2, which has no score and so cannot reach 10.
  EXPECT_EQ(table.find("Strike"), std::string::npos);
  EXPECT_NE(table.find("Pre-mitigation Score"), std::string::npos) << "the chosen columns' headings";
}

}  // namespace
}  // namespace quel
