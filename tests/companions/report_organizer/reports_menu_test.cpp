// The Risk Register Reports menu: the menu file read back by the program's
// own menu-action loader and run as its menu entry runs, and the custom
// reports list the register window reads.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/shell/menu_actions.h"
#include "app/shell/module_commands.h"
#include "companions/common/xml_toolbox.h"
#include "companions/report_organizer/reports_menu.h"
#include "platform/files/atomic_file.h"
#include "register/commands/register_custom_menus.h"
#include "tests/companions/report_organizer/organizer_fixture.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// The read's result and error text are dropped, so callers see only the bytes. The wait for
// started.txt below counts on a file that is not there yet giving an empty string.
std::string WholeFile(const fs::path& path) {
  std::string bytes;
  std::string error;
  ReadWholeFile(path, bytes, error);
  return bytes;
}

class ReportsMenuTest : public OrganizerFixture {
 protected:
  // Built anew on each call from the fixture's folders, so a menu written through one call is
  // found again through the next.
  MenuPlaces Places() const { return {Program(), folder_.path() / "data" / "Quellarion8"}; }
  // Only the text and the tick vary between tests; the third member of each item stays false.
  std::vector<ReportListItem> Chosen(std::initializer_list<std::pair<const char*, bool>> items) {
    std::vector<ReportListItem> list;
    for (const auto& [text, checked] : items) list.push_back({text, checked, false});
    return list;
  }
};

TEST_F(ReportsMenuTest, TheMenuFileIsWhatTheProgramsLoaderTurnsIntoDesignerCommands) {
  Definition("A.xrb");
  Definition("B.xrb");
  CXmlDocumentWrapper menu = LoadMenuDocument(Places(), {}, prompt_);
  // The folder is passed with a trailing slash here, while the RunEXE text expected below holds it
  // without one, so the slash must be dropped on the way.
  ASSERT_TRUE(WriteReportsMenu(Chosen({{"A.xrb", true}, {"B.xrb", true}}), Definitions().string() + "/", menu, Places(),
                               prompt_));
  const fs::path file = ReportsMenuFile(Places().applicationDataFolder);
  const std::string text = WholeFile(file);
  // The order matters: the old submenu is removed first, then added again at the bottom of
  // Reports, and only then can report entries be placed in it. Comparing the start of the file
  // pins that order and the CRLF line ends.
  const std::string head =
      "[MenuAction1]\r\nAction= Remove Reports,Risk Register Reports...\r\nMenuForAction= PlanOnly\r\n\r\n"
      "[MenuAction2]\r\nAction= AddItem Risk Register Reports...\r\nLocationAtBottomOf= Reports\r\n"
      "MenuForAction= PlanOnly\r\n\r\n";
  ASSERT_EQ(text.substr(0, head.size()), head);
  const std::string a = (Definitions() / "A.xrb").string();
  // Commas part the folder, the program and its arguments, while semicolons join the arguments
  // themselves.
  EXPECT_NE(text.find("[MenuAction3]\r\nAction= AddItem A\r\nLocationAtBottomOf= Reports,Risk Register Reports...\r\n"
                      "MenuForAction= PlanOnly\r\nRunEXE= " + (Program() / "RiskRegister").string() +
                      ",RegisterReportDesigner.exe," + a + ";" + Definitions().string() + ";/r;/s\r\n\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("[MenuAction4]\r\nAction= AddItem B\r\n"), std::string::npos);

  MenuActionList loader;
  loader.ReadFolder(file.parent_path());
  // Four actions are the removal, the submenu, A and B, so A is at index 2. The reference taken
  // next points into the loader's own list.
  ASSERT_EQ(loader.Actions().size(), 4u);
  const CMenuAction& itemA = loader.Actions()[2];
  EXPECT_EQ(itemA.m_strText, "A");
  // The loader splits the location at its comma into the path of menus that leads to the entry.
  EXPECT_EQ(itemA.m_arrLocation, (std::vector<std::string>{"Reports", "Risk Register Reports..."}));
  ASSERT_GE(itemA.m_nCommandID, 0);
  EXPECT_EQ(RunModuleCommand(loader, itemA.m_nCommandID, [](const std::string&, const std::string&, const std::string&) { return false; }), ModuleCommandRun::Program);
  const fs::path started = Program() / "RiskRegister" / "started.txt";
  // The designer runs as a process of its own, so its file appears some time after the command
  // returns. The wait is at most 200 times 25 ms, or 5 seconds, and then the comparison below
  // reports what is missing.
  for (int tries = 0; tries < 200 && WholeFile(started).empty(); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_EQ(WholeFile(started), a + ";" + Definitions().string() + ";/r;/s\n");

  // The register window reads the user's copy of the list first.
  std::vector<std::string> files;
  const auto entries = ReadCustomReports(Program(), files);
  std::vector<std::string> captions;
  for (const auto& entry : entries) captions.push_back(entry.caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"A", "B"})) << "Other.xrb's file does not exist";
  // The two lists are not indexed alike: A is the first caption, but its path is at index 1 of
  // files.
  EXPECT_EQ(files[1], a);
  EXPECT_NE(WholeFile(Program() / "RiskRegister" / "CustomReports.xml").find("Other.xrb"), std::string::npos);
  EXPECT_EQ(WholeFile(Program() / "RiskRegister" / "CustomReports.xml").find("A.xrb"), std::string::npos)
      << "the installed list stays as installed";
}

TEST_F(ReportsMenuTest, NothingTickedDeletesTheMenuAndThisFoldersEntriesOnly) {
  Definition("A.xrb");
  CXmlDocumentWrapper menu = LoadMenuDocument(Places(), {}, prompt_);
  ASSERT_TRUE(WriteReportsMenu(Chosen({{"A.xrb", true}}), Definitions().string(), menu, Places(), prompt_));
  menu = LoadMenuDocument(Places(), {}, prompt_);
  // The lookup goes through a freshly loaded document, so it finds what the first write stored and
  // not what is left in memory.
  EXPECT_TRUE(FindMenuEntry(menu, (Definitions() / "a.XRB").string()).IsValid()) << "paths compare in any case";
  ASSERT_TRUE(WriteReportsMenu(Chosen({{"a.xrb", true}}), Definitions().string(), menu, Places(), prompt_));
  // The two entries are Other.xrb, which came with the list, and A.xrb; a third would be a.xrb
  // stored as a second report.
  EXPECT_EQ(SelectNodes(menu.GetRoot(), "RRReport").GetCount(), 2) << "a case variant adds no entry";

  // The unticked report is still passed in, because the write has to know which entry to take out.
  // With nothing ticked the menu file is deleted, not left with an empty submenu, while the user's
  // list stays and keeps entries from other folders.
  ASSERT_TRUE(WriteReportsMenu(Chosen({{"A.xrb", false}}), Definitions().string(), menu, Places(), prompt_));
  EXPECT_FALSE(fs::exists(ReportsMenuFile(Places().applicationDataFolder)));
  const std::string list = WholeFile(UserCustomReportsFile(Places().applicationDataFolder));
  EXPECT_EQ(list.find("A.xrb"), std::string::npos);
  EXPECT_NE(list.find("/elsewhere/Other.xrb"), std::string::npos);
}

TEST_F(ReportsMenuTest, AMissingListAndNamesWithCommasAreTold) {
  // The list has to go before the load, since it is loading that tells the user about it.
  fs::remove(Program() / "RiskRegister" / "CustomReports.xml");
  CXmlDocumentWrapper menu = LoadMenuDocument(Places(), {}, prompt_);
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text,
            "Could not find the CustomReports.xml file.  You will not be able to add reports to the Risk Register "
            "reports menu.");
  // Only the message is checked here. The menu file uses commas as separators, so a comma in a
  // report's name would split its entry.
  WriteReportsMenu(Chosen({{"A, B.xrb", true}}), Definitions().string(), menu, Places(), prompt_);
  ASSERT_EQ(prompt_.Shown().size(), 2u);
  EXPECT_NE(prompt_.Shown()[1].text.find("A, B.xrb"), std::string::npos);
}

}  // namespace
}  // namespace quel
