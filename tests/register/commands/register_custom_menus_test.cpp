// The installation's entries of the register's Reports and Custom menus:
// what the two files give, the limits, and the commands of the entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "register/commands/register_custom_menus.h"
#include "tests/register/commands/register_command_fixture.h"
#include "tests/support/recording_shell.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Creates the folder first, since an output stream does not. An existing file is replaced, and the
// temporary stream is closed at the end of its statement, so the text can be read as soon as this
// returns.
void WriteMenuFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Name and location go in unescaped, so a caller must not pass characters such as & or < that
// would break the XML.
std::string ReportEntry(const std::string& name, const std::string& location) {
  return "<RRReport><MenuName>" + name + "</MenuName><FileLocation>" + location + "</FileLocation></RRReport>";
}

// The method's element is spelled MedthodName because the reader takes the method from an element
// of that name; the tests below get "Mod;Run" back from it.
std::string ModuleEntry(const std::string& name, const std::string& module, const std::string& method) {
  return "<CustomMod><MenuName>" + name + "</MenuName><ModuleName>" + module + "</ModuleName><MedthodName>" + method +
         "</MedthodName></CustomMod>";
}

// Points the plan's program folder at a temporary one, so the menus hold only what a test writes
// there, and replaces the shell by one that records what would be started.
class CustomMenusTest : public RegisterCommandTest {
 protected:
  CustomMenusTest() {
    plan_.Context().m_strProgramFolder = program_.path();
    plan_.Context().SetShell(shell_);
  }
  std::filesystem::path Program() const { return program_.path(); }
  void WriteReports(const std::string& entries) {
    WriteMenuFile(Program() / "RiskRegister/CustomReports.xml", "<Reports>" + entries + "</Reports>");
  }
  void WriteModules(const std::string& body) {
    WriteMenuFile(Program() / "RiskRegister/CustomMods.xml", "<CustomModules>" + body + "</CustomModules>");
  }

  TempDir program_;
  // Shared with the plan's context, so a test can look at the recorded starts after the register
  // has run a report.
  std::shared_ptr<RecordingShell> shell_ = std::make_shared<RecordingShell>();
};

// An id is 35700 plus the entry's position in the file, and a skipped entry still uses up its
// position. The missing file at position 2 therefore leaves 35702 unused, and "NoExtension" gets
// 35703. The empty name at 4 and the absent location at 5 give no entries.
TEST_F(CustomMenusTest, ReportEntriesTakeTheirPositionsIdsAndCaptions) {
  WriteMenuFile(Program() / "Reports/a.xrb", "");
  WriteMenuFile(Program() / "full.xsl", "");
  const std::string full = (Program() / "full.xsl").string();
  // A location with a leading backslash is taken from the program folder: "\Reports\a.xrb" becomes
  // Reports/a.xrb below it. A full path is used as it stands. The caption drops the .xrb ending.
  WriteReports(ReportEntry("Title.xrb", full) + ReportEntry("Relative.xrb", "\\Reports\\a.xrb") +
               ReportEntry("Gone.xrb", "\\Reports\\missing.xrb") + ReportEntry("NoExtension", full) +
               ReportEntry("", full) + "<RRReport><MenuName>Lost.xrb</MenuName></RRReport>");
  std::vector<std::string> files;
  const std::vector<RegisterMenuEntry> items = ReadCustomReports(Program(), files);
  EXPECT_EQ(items, (std::vector<RegisterMenuEntry>{{35700, "Title"}, {35701, "Relative"}, {35703, "NoExtension"}}));
  // The list has fifty places whatever the file holds, so a command can use its id minus 35700 as
  // the index. Places without an entry hold an empty string.
  ASSERT_EQ(files.size(), 50u);
  EXPECT_EQ(files[0], full);
  EXPECT_EQ(files[1], (Program() / "Reports/a.xrb").string());
  EXPECT_EQ(files[2], "");
  EXPECT_EQ(files[4], "");
}

// Sixty entries go into both files. The last report id is 35700 + 49 = 35749, the last module id
// 35890 + 19 = 35909.
TEST_F(CustomMenusTest, OnlyTheFirstFiftyReportsAndTwentyModulesCount) {
  WriteMenuFile(Program() / "r.xsl", "");
  std::string reports;
  std::string modules;
  for (int i = 0; i < 60; ++i) {
    reports += ReportEntry("R" + std::to_string(i), (Program() / "r.xsl").string());
    modules += ModuleEntry("M" + std::to_string(i), "Mod", "Run");
  }
  WriteReports(reports);
  WriteModules(modules);
  std::vector<std::string> texts;
  const std::vector<RegisterMenuEntry> reportItems = ReadCustomReports(Program(), texts);
  ASSERT_EQ(reportItems.size(), 50u);
  EXPECT_EQ(reportItems.back(), (RegisterMenuEntry{35749, "R49"}));
  // Uses the vector that still holds the fifty report files; the reader must bring it to twenty
  // places, not append to it.
  const std::vector<RegisterMenuEntry> moduleItems = ReadCustomModules(Program(), texts);
  ASSERT_EQ(moduleItems.size(), 20u);
  EXPECT_EQ(moduleItems.back(), (RegisterMenuEntry{35909, "M19"}));
  EXPECT_EQ(texts.size(), 20u);
  EXPECT_EQ(texts[19], "Mod;Run");
}

// Only an empty menu name drops an entry, leaving 35891 unused and its text empty. An empty module
// name still gives a menu entry, with ";Go" as its text.
TEST_F(CustomMenusTest, ModuleEntriesKeepModuleAndMacro) {
  WriteModules("<ShowMenu>true</ShowMenu>" + ModuleEntry("Run it", "Tools", "Go") + ModuleEntry("", "Skipped", "X") +
               ModuleEntry("Nothing", "", "Go"));
  std::vector<std::string> modules;
  EXPECT_EQ(ReadCustomModules(Program(), modules),
            (std::vector<RegisterMenuEntry>{{35890, "Run it"}, {35892, "Nothing"}}));
  EXPECT_EQ(modules[0], "Tools;Go");
  EXPECT_EQ(modules[1], "");
  EXPECT_EQ(modules[2], ";Go");
}

TEST_F(CustomMenusTest, MissingBrokenOrEmptyFilesGiveNoEntries) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
  };
  const Case cases[] = {{"missing", nullptr}, {"broken", "<Reports><RRReport>"}, {"empty", ""}, {"no entries", "<R/>"}};
  for (const Case& c : cases) {
    // Clears what the case before wrote, so that the case with a null text really runs without
    // files.
    std::filesystem::remove_all(Program() / "RiskRegister");
    if (c.text != nullptr) {
      WriteMenuFile(Program() / "RiskRegister/CustomReports.xml", c.text);
      WriteMenuFile(Program() / "RiskRegister/CustomMods.xml", c.text);
    }
    // Starts with a stale text to show that the reader resets the list even when there is no file
    // to read.
    std::vector<std::string> texts{"old"};
    EXPECT_TRUE(ReadCustomReports(Program(), texts).empty()) << c.name;
    EXPECT_EQ(texts, std::vector<std::string>(50)) << c.name;
    EXPECT_TRUE(ReadCustomModules(Program(), texts).empty()) << c.name;
    // The same vector comes in with fifty places from the reports and must leave with twenty.
    EXPECT_EQ(texts, std::vector<std::string>(20)) << c.name;
  }
  // Neither a missing nor a malformed file is reported to the user.
  EXPECT_TRUE(prompt_->Messages().empty());
}

// The files are written while the register is already open, so entries that appear can only come
// from a new reading when the menu opens.
TEST_F(CustomMenusTest, EveryMenuOpeningReadsTheFilesAgain) {
  auto dlg = OpenCommandRegister();
  dlg->OnInitMenu();
  EXPECT_TRUE(window_.reportItems.empty());
  EXPECT_TRUE(window_.moduleItemsGiven);
  EXPECT_TRUE(window_.moduleItems.empty());
  WriteMenuFile(Program() / "a.xsl", "");
  WriteReports(ReportEntry("A.xrb", (Program() / "a.xsl").string()));
  WriteModules(ModuleEntry("Mod", "M", "Run"));
  dlg->OnInitMenu();
  EXPECT_EQ(window_.reportItems, (std::vector<RegisterMenuEntry>{{35700, "A"}}));
  EXPECT_EQ(window_.moduleItems, (std::vector<RegisterMenuEntry>{{35890, "Mod"}}));
  EXPECT_TRUE(dlg->QueryCommandState(35700).enabled);
  // The last module id is enabled although the file gives one entry only: the state of a command
  // does not depend on an entry behind it.
  EXPECT_TRUE(dlg->QueryCommandState(35909).enabled);

  // A hidden Custom menu is not filled again; the Reports menu still is.
  WriteModules("<ShowMenu>false</ShowMenu>" + ModuleEntry("Mod", "M", "Run"));
  // UpdateMenu is the step that removes the menu once the file says ShowMenu is false; opening the
  // menu afterwards leaves the modules out.
  dlg->UpdateMenu();
  EXPECT_TRUE(window_.customRemoved);
  dlg->OnInitMenu();
  EXPECT_FALSE(window_.moduleItemsGiven);
  EXPECT_EQ(window_.reportItems.size(), 1u);
  // The texts of the removed menu are emptied as well, so the earlier "M;Run" can no longer be
  // called.
  EXPECT_EQ(dlg->m_arrCustomModules, std::vector<std::string>(20));
}

TEST_F(CustomMenusTest, AReportEntryRunsItsFileThroughTheReportRunner) {
  // An empty file will do, since the recording shell does not run it; without the file no designer
  // would be started.
  WriteMenuFile(Program() / "RiskRegister/RegisterReportDesigner", "");
  WriteMenuFile(Program() / "Reports/a.xrb", "");
  // The first entry's file does not exist, so position 0 stays empty and A gets 35701.
  WriteReports(ReportEntry("Skipped.xrb", "\\none.xrb") + ReportEntry("A.xrb", "\\Reports\\a.xrb"));
  auto dlg = OpenCommandRegister();
  dlg->AddRisk("R1");
  dlg->OnInitMenu();
  // A position without an entry runs nothing.
  dlg->OnCommand(35700);
  EXPECT_TRUE(shell_->started.empty());
  dlg->OnCommand(35701);
  ASSERT_EQ(shell_->started.size(), 1u);
  const std::string file = (Program() / "Reports/a.xrb").string();
  // The argument joins the design's file, its folder and two switches with semicolons.
  EXPECT_EQ(shell_->started[0].argument, file + ";" + (Program() / "Reports").string() + ";/r;/s");
  // The register was saved for the report.
  EXPECT_FALSE(PlanText("RR2-XML").empty());
}

TEST_F(CustomMenusTest, AModuleEntryWithoutModuleDoesNothing) {
  WriteModules(ModuleEntry("Empty", "", "Go") + ModuleEntry("Full", "Tools", "Go"));
  auto dlg = OpenCommandRegister();
  dlg->OnInitMenu();
  // Position 0 has a method but no module, position 1 has both, and position 5 has no entry at
  // all. All three count as handled and stay silent.
  for (const int id : {35890, 35891, 35895}) EXPECT_TRUE(dlg->OnCommand(id)) << id;
  EXPECT_TRUE(prompt_->Messages().empty());
  EXPECT_FALSE(dlg->IsModified());
}

}  // namespace
}  // namespace quel
