// The add-in's bars, layout, settings refresh and routing over the host's
// command bars.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "companions/common/application_settings.h"
#include "companions/msp_addin/addin_settings.h"
#include "companions/msp_addin/command_bars.h"
#include "companions/msp_addin/connect_msp.h"
#include "companions/msp_addin/addin_host.h"
#include "companions/msp_addin/err_debug.h"
#include "companions/msp_addin/project_checks.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Connects a ConnectMSP to a CommandBars object and an ini file in a temporary folder, then checks
// what it put on the bars, stored in the settings and handed to the command callback. The fixture
// writes a complete ini file and four host menus before a test starts, and MakeAddin gives a new
// add-in over that same state, so one test can play several host sessions.
// AddinInstance_OnConnection has to run before ToolBar or MenuPopup is used. The tests without the
// fixture cover error records, the about text, registration and the checks on the active project.
class ConnectMspTest : public ::testing::Test {
 protected:
  ConnectMspTest() : settings(config.path() / "settings.ini") {
    WriteIni("[RegPath]\nWorkingKey=quellarion8x\n[ApplicationDataFolder]\nFolderName=Quellarion\n");
    // The host's own menus; the add-in's goes before the last two.
    for (const char* tag : {"File", "Edit", "Window", "Help"})
      bars.ActiveMenuBar().AddControl(ControlType::Popup, tag, 0, false).tag = tag;
  }
  // The temporary stream truncates the file and closes it at the end of the statement, so the next
  // click already reads the new text.
  void WriteIni(const std::string& text) { std::ofstream(folder.path() / "quellarion.ini") << text; }
  ConnectMSP MakeAddin() {
    // ran holds string views, not copies, so the characters of a row's name have to outlive the
    // click.
    return ConnectMSP(prompt, settings, folder.path(), [this](const AddinCommandRow& row) { ran.push_back(row.name); });
  }
  std::vector<std::string> Captions(const CommandBar& bar) {
    std::vector<std::string> captions;
    // A leading "|" marks a control that begins a group, so one list comparison covers captions,
    // order and separators.
    for (const auto& control : bar.Controls()) captions.push_back((control->beginGroup ? "|" : "") + control->caption);
    return captions;
  }

  // config stands before settings because members are built in this order and settings takes its
  // file path from it.
  ScopedConfigHome config;
  TempDir folder;
  ApplicationSettings settings;
  ScriptedPrompt prompt;
  CommandBars bars;
  std::vector<std::string_view> ran;
};

TEST_F(ConnectMspTest, BarsHoldTheCommandTableAndConnectingAgainAddsNothing) {
  ConnectMSP addin = MakeAddin();
  addin.AddinInstance_OnConnection(bars);
  ASSERT_TRUE(addin.IsConnected());
  const std::vector<std::string> toolbar{"Quick Risk", "Progress Wizard", "|Open in Varendel Risk Analysis",
                                         "|Duration Inputs", "Probablistic and Cost Inputs",
                                         "|Criticality and Sensitivity", "50% Schedule", "80% Schedule",
                                         "50% and 80% Finish Dates"};
  EXPECT_EQ(Captions(*addin.ToolBar()), toolbar);
  std::vector<std::string> menu = toolbar;
  menu.push_back("&About");
  EXPECT_EQ(Captions(*addin.MenuPopup()->popup), menu);
  EXPECT_EQ(addin.MenuPopup()->popup->Controls().front()->tag, "Varendel Risk Analysis:cbbQuickRisk");
  const auto& menus = bars.ActiveMenuBar().Controls();
  // Four host menus plus the add-in's own: File, Edit, the add-in, Window, Help, which puts it at
  // index 2.
  ASSERT_EQ(menus.size(), 5u);
  EXPECT_EQ(menus[2]->tag, "Varendel Risk Analysis");
  EXPECT_EQ(menus[3]->tag, "Window");

  addin.AddinInstance_OnDisconnection();
  EXPECT_FALSE(addin.IsConnected());
  ConnectMSP again = MakeAddin();
  again.AddinInstance_OnConnection(bars);
  // The second add-in connects to the same bars object; doubled controls would show as 18 and 20
  // below instead of 9 and 10.
  EXPECT_EQ(bars.Bars().size(), 1u);
  EXPECT_EQ(again.ToolBar()->Count(), 9);
  EXPECT_EQ(again.MenuPopup()->popup->Count(), 10);
  EXPECT_EQ(bars.ActiveMenuBar().Count(), 5);
  EXPECT_TRUE(prompt.Shown().empty());
}

TEST_F(ConnectMspTest, FirstLayoutIsRowNineAndDisconnectionSavesIt) {
  {
    ConnectMSP addin = MakeAddin();
    addin.AddinInstance_OnConnection(bars);
    CommandBar& bar = *addin.ToolBar();
    // Nothing is stored yet, so these are the defaults.
    EXPECT_EQ(bar.rowIndex, 9);
    EXPECT_EQ(bar.left, 0);
    EXPECT_TRUE(bar.visible);
    // Plays the user moving and hiding the bar. The add-in is not told, so it has to read the
    // layout off the bar when it disconnects.
    bar.rowIndex = 3;
    bar.left = 120;
    bar.visible = false;
    addin.AddinInstance_OnDisconnection();
  }
  const std::string app = "Varendel Risk Analysis";
  EXPECT_EQ(settings.GetSetting(app, "Persistent", "Varendel Risk Analysis.RowIndex"), "3");
  EXPECT_EQ(settings.GetSetting(app, "Persistent", "Varendel Risk Analysis.Left"), "120");
  EXPECT_EQ(settings.GetSetting(app, "Persistent", "Varendel Risk Analysis.Visible"), "False");
  // A host that starts again makes the bar anew from the stored layout.
  CommandBars fresh;
  // fresh starts without the add-in's bar, so 3, 120 and hidden have to come from the settings;
  // with bars again, the old bar itself could supply them.
  ConnectMSP addin = MakeAddin();
  addin.AddinInstance_OnConnection(fresh);
  EXPECT_EQ(addin.ToolBar()->rowIndex, 3);
  EXPECT_EQ(addin.ToolBar()->left, 120);
  EXPECT_FALSE(addin.ToolBar()->visible);
}

TEST_F(ConnectMspTest, RoutingMatchesCaptionsExactlyAndAboutIsOnTheMenuOnly) {
  ConnectMSP addin = MakeAddin();
  addin.AddinInstance_OnConnection(bars);
  CommandBarControl& open = *addin.ToolBar()->FindControl(ControlType::Button, "cbbOpen", false);
  addin.ToolBar_ButtonClick(open);
  // Only the case of the first letter changes and the tag stays as it was, so a click that now
  // runs nothing shows that routing goes by the caption and not by the tag.
  open.caption = "open in Varendel Risk Analysis";
  addin.ToolBar_ButtonClick(open);
  CommandBarControl about;
  about.caption = "&About";
  addin.ToolBar_ButtonClick(about);
  addin.MenuBar_ButtonClick(about);
  // Four clicks give two runs: the altered caption matches no command, and neither does About when
  // it comes from the toolbar.
  EXPECT_EQ(ran, (std::vector<std::string_view>{"cbbOpen", "cbbAbout"}));
  EXPECT_EQ(addin.Settings().profileKey, "SOFTWARE\\Quellarion Software\\quellarion8x");
}

TEST_F(ConnectMspTest, MissingIniValuesWarnAtEveryClickAndTheCommandStillRuns) {
  ConnectMSP addin = MakeAddin();
  addin.AddinInstance_OnConnection(bars);
  const CommandBarControl& quick = *addin.ToolBar()->Controls().front();
  addin.ToolBar_ButtonClick(quick);
  // The section stays but its key is gone. The two clicks that follow warn once each, so the file
  // is read again at a click and an earlier warning does not silence the next.
  WriteIni("[RegPath]\n[ApplicationDataFolder]\nFolderName=Q\n");
  addin.ToolBar_ButtonClick(quick);
  addin.ToolBar_ButtonClick(quick);
  WriteIni("[RegPath]\nWorkingKey=other\n");
  addin.ToolBar_ButtonClick(quick);
  ASSERT_EQ(prompt.Shown().size(), 3u);
  EXPECT_EQ(prompt.Shown()[0].text, "No working key in 'Quellarion.ini' file.");
  EXPECT_EQ(prompt.Shown()[1].text, "No working key in 'Quellarion.ini' file.");
  EXPECT_EQ(prompt.Shown()[2].text, "No application path in 'Quellarion.ini' file.");
  EXPECT_EQ(prompt.Shown()[2].icon, PromptIcon::Warning);
  EXPECT_EQ(ran.size(), 4u);
  // The working key is taken over although the folder name was missing in the same load.
  EXPECT_EQ(addin.Settings().profileKey, "SOFTWARE\\Quellarion Software\\other");
}

TEST_F(ConnectMspTest, DamagedIniReadsAsMissing) {
  // The length 6 is needed because the literal begins with a zero byte; without it the string
  // would be empty and the test would cover an empty file instead.
  std::ofstream(folder.path() / "quellarion.ini", std::ios::binary) << std::string("\0\xff[Reg", 6);
  AddinSettings read;
  LoadAddinSettings(read, folder.path(), prompt);
  EXPECT_TRUE(read.profileKey.empty());
  // Both values are missing here, yet one load shows a single message.
  ASSERT_EQ(prompt.Shown().size(), 1u);
}

TEST(AddinErrorRecord, SourceNamesTheHandlerAndEveryRecordIsLogged) {
  TempDir state;
  // The whole log is compared below, so it has to start out empty in a folder of its own.
  ScopedEnvironmentVariable stateHome("XDG_STATE_HOME", state.path().c_str());
  // With no source given the handler's name stands alone, without a leading line break. The last
  // argument is false, and the log text below has no entry for this record.
  EXPECT_EQ(MakeErrorRecord(5, "Boom", "", "clsToolBar.Disconnect", false).Source, "clsToolBar.Disconnect");
  const clsErrDebug record = MakeErrorRecord(5, "Boom", "MSProject", "clsToolBar.Disconnect", true);
  EXPECT_EQ(record.Source, "MSProject\r\nclsToolBar.Disconnect");
  ScriptedPrompt prompt;
  // For this event kind Display writes the Error entry and shows no prompt; the Warning entry
  // before it comes from making the record with true.
  record.Display(kErrEventError, prompt);
  EXPECT_TRUE(prompt.Shown().empty());
  std::ifstream log(AddinLogFile(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "Warning 5: Boom\r\n\r\nMSProject\r\nclsToolBar.Disconnect\r\n"
                  "Error 5: Boom\r\n\r\nMSProject\r\nclsToolBar.Disconnect\r\n");
}

TEST(AddinAbout, VersionTwoLineBreaksAndTheYear) {
  const std::string text = AboutText(2031);
  // rfind from position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(text.rfind("Version 8.7.12\r\n\r\n", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 4), "2031");
}

TEST(AddinRegistration, EntryLoadsAtStart) {
  ScopedConfigHome config;
  EXPECT_FALSE(AddinListed());
  ASSERT_TRUE(RegisterAddin());
  EXPECT_TRUE(AddinLoadsAtStart());
}

// A project as the host gives it: tasks, a folder once saved.
struct UnsavedProjectHost final : IAddinHost {
  long tasks = 2;
  std::string folder;
  // What SaveAs turns folder into; left empty, it plays a cancelled dialog.
  std::string saveAsFolder;
  int saveAsCalls = 0;
  bool HasActiveProject() override { return true; }
  long TaskCount() override { return tasks; }
  std::string FolderPath() override { return folder; }
  std::string FullName() override { return folder.empty() ? "Project1" : folder + "/Project1.xml"; }
  bool ReadOnly() override { return false; }
  bool Modified() override { return false; }
  void SaveAs() override {
    ++saveAsCalls;
    folder = saveAsFolder;
  }
  bool Save() override { return true; }
  void RestoreHostWindow() override {}
};

TEST(AddinProjectChecks, NoTasksOrNeverSavedStopUnlessTheSaveAsSaves) {
  ScriptedPrompt prompt;
  UnsavedProjectHost host;
  // The folder is empty as well, so the message shows that the task count is checked before the
  // saved state.
  host.tasks = 0;
  EXPECT_FALSE(CheckActiveProject(host, prompt, true));
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, "There are no tasks in this plan.");
  host.tasks = 2;
  // The user cancels the Save As: the command does not go on.
  EXPECT_FALSE(CheckActiveProject(host, prompt, true));
  EXPECT_EQ(prompt.Shown()[1].text, "The file has not been saved yet.\r\n\r\nPlease save the project before continuing.");
  host.saveAsFolder = "/plans";
  EXPECT_TRUE(CheckActiveProject(host, prompt, true));
  // One call for the cancelled dialog and one for the successful one; the plan without tasks did
  // not get as far as Save As.
  EXPECT_EQ(host.saveAsCalls, 2);
}

}  // namespace
}  // namespace quel
