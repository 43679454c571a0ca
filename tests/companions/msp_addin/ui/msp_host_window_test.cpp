// The add-in's host window offscreen: a Project XML file opened through the
// stand-in, the add-in's tool bar and menu, About, and the project checks
// over the window's real project.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QTableWidget>
#include <QToolBar>

#include <fstream>

#include "companions/common/ui/frm_progress.h"
#include "companions/msp_addin/project_checks.h"
#include "companions/msp_addin/template_update/template_updater.h"
#include "platform/automation/class_registry.h"
#include "tests/support/source_tree.h"
#include "companions/msp_addin/ui/msp_host_window.h"
#include "tests/support/scripted_prompt.h"
#include "tests/companions/msp_addin/ui/addin_qt_application.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// The task with ID 0 stands for the project itself, so the sheet shows two rows, Dig and Pour.
// Dig's 16 hours appear as "2 days" at eight hours a day.
constexpr const char* kSiteFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project"><Name>Site.xml</Name><Tasks><Task><UID>0</UID><ID>0</ID><Name>Site</Name></Task><Task><UID>1</UID><ID>1</ID><Name>Dig</Name><Duration>PT16H0M0S</Duration></Task><Task><UID>2</UID><ID>2</ID><Name>Pour</Name></Task></Tasks></Project>
)";

// Base classes are built before members, so the QApplication exists when the window member is
// constructed; Qt does not allow a widget without one.
class MspHostWindowTest : public ::testing::Test, private AddinQtFirst {
 protected:
  // The window already exists when this body runs. The ini file is written before the add-in is
  // connected, and the bars are shown only after the connection, once the add-in has had its
  // chance to fill them.
  MspHostWindowTest() {
    std::ofstream(folder.path() / "quellarion.ini") << "[RegPath]\nWorkingKey=quellarion8x\n[ApplicationDataFolder]\nFolderName=Q\n";
    std::ofstream(site, std::ios::binary) << kSiteFile;
    window.Addin().AddinInstance_OnConnection(window.Bars());
    window.ShowCommandBars();
  }
  // Both texts must match exactly, including the '&' of the shortcut. Gives null when nothing
  // matches, so callers check the result before using it.
  QAction* MenuAction(const QString& menuTitle, const QString& text) {
    for (QAction* menu : window.menuBar()->actions()) {
      if (menu->text() != menuTitle || !menu->menu()) continue;
      for (QAction* action : menu->menu()->actions())
        if (action->text() == text) return action;
    }
    return nullptr;
  }

  // The order of these members matters: the folders and the environment variable are in place
  // before the window is built, and the prompt, which the window holds by pointer, is destroyed
  // after it.
  ScopedConfigHome config;
  TempDir folder;
  std::filesystem::path site = folder.path() / "Site.xml";
  // The stand-in's global template lives in the user's data folder.
  ScopedEnvironmentVariable dataHome{"XDG_DATA_HOME", (folder.path() / "data").c_str()};
  ScriptedPrompt prompt;
  MspHostWindow window{folder.path(), &prompt};
};

TEST_F(MspHostWindowTest, ShowsTheProjectWithTheAddinsToolBarAndMenu) {
  ASSERT_TRUE(window.OpenProject(site));
  window.show();
  ASSERT_EQ(window.TaskSheet()->rowCount(), 2);
  EXPECT_EQ(window.TaskSheet()->item(0, 1)->text(), "Dig");
  QStringList menus;
  for (QAction* menu : window.menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus, (QStringList{"&File", "&Tools", "Varendel Risk Analysis", "&Window", "&Help"}));
  ASSERT_NE(window.AddinToolBar(), nullptr);
  QStringList buttons;
  // Separators are actions too, so they are skipped before the buttons are counted.
  for (QAction* action : window.AddinToolBar()->actions())
    if (!action->isSeparator()) buttons << action->text();
  EXPECT_EQ(buttons.size(), 9);
  EXPECT_FALSE(buttons.contains("&About"));
  EXPECT_FALSE(window.AddinToolBar()->actions().at(0)->icon().isNull());

  QAction* about = MenuAction("Varendel Risk Analysis", "&About");
  ASSERT_NE(about, nullptr);
  about->trigger();
  ASSERT_EQ(prompt.Shown().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test and
  // the rest of the text is left open.
  EXPECT_EQ(prompt.Shown()[0].text.rfind("Version 8.7.12\r\n\r\n", 0), 0u);
  EXPECT_EQ(prompt.Shown()[0].caption, "Varendel Risk Analysis");
  window.close();
}

TEST_F(MspHostWindowTest, TheViewButtonsSwitchViewsOnlyWithAProjectOpen) {
  QAction* view = nullptr;
  for (QAction* action : window.AddinToolBar()->actions())
    if (action->text() == "Duration Inputs") view = action;
  ASSERT_NE(view, nullptr);
  // With no project open the button does nothing and shows no message; the empty prompt checked
  // below covers this press and the next one.
  view->trigger();
  ASSERT_TRUE(window.OpenProject(site));
  // The global template has no risk views yet: the sheet stays as it was.
  view->trigger();
  EXPECT_TRUE(prompt.Shown().empty());
  // Five columns is the ordinary sheet; the risk table applied later has seven.
  EXPECT_EQ(window.TaskSheet()->columnCount(), 5);

  // After the template updater, the view shows its table with the fields'
  // names from the template.
  std::filesystem::copy_file(SourceTreePath("companions/msp_addin/template_update/MSPOrganise.xml"),
                             folder.path() / "MSPOrganise.xml");
  // The updater gets a prompt of its own, so its success message does not disturb the check that
  // the window's prompt stayed empty.
  ScriptedPrompt updaterPrompt;
  ClassRegistry registry;
  // No template path is given, so the default one under XDG_DATA_HOME is used. The fixture points
  // that variable into its folder, and the window therefore finds the file the updater writes.
  RegisterMSProjectTemplateClass(registry, [] { return Ref<Dispatch>(new MspApplication()); });
  TemplateUpdatePorts ports{updaterPrompt, registry, {}, ""};
  RunTemplateUpdate("", folder.path(), ports);
  ASSERT_EQ(updaterPrompt.Shown().back().text, "The toolbars and views have been added to Microsoft Project.");
  view->trigger();
  QStringList headers;
  for (int column = 0; column < window.TaskSheet()->columnCount(); ++column)
    headers << window.TaskSheet()->horizontalHeaderItem(column)->text();
  // Fields copied from the organiser show their alias, such as "Min Dur" for Duration1. Flag20 is
  // not among those fields and keeps its own name.
  EXPECT_EQ(headers, (QStringList{"ID", "Name", "Duration", "Min Dur", "Likely Dur", "Max Dur", "Flag20"}));
  EXPECT_EQ(window.TaskSheet()->item(0, 2)->text(), "2 days");
  EXPECT_EQ(window.TaskSheet()->item(0, 6)->text(), "No");
  // The name stays editable in its column of the risk table.
  window.TaskSheet()->item(0, 1)->setText("Dig deeper");
  EXPECT_TRUE(window.Modified());
  EXPECT_TRUE(prompt.Shown().empty());
}

TEST_F(MspHostWindowTest, AFileThatIsNotProjectXmlIsRefusedWithTheStandInsMessage) {
  std::ofstream(folder.path() / "plan.mpp") << "not xml";
  EXPECT_FALSE(window.OpenProject(folder.path() / "plan.mpp"));
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_FALSE(prompt.Shown()[0].text.empty());
  EXPECT_FALSE(window.HasActiveProject());
}

TEST_F(MspHostWindowTest, UnsavedEditsAreSavedBeforeTheCommandGoesOn) {
  ASSERT_TRUE(window.OpenProject(site));
  window.TaskSheet()->item(1, 1)->setText("Pour slab");
  ASSERT_TRUE(window.Modified());
  // Answers are scripted one step ahead. Cancel stops the command and leaves the edit unsaved,
  // which is why the next check asks again.
  prompt.Script(PromptResult::Cancel);
  EXPECT_FALSE(CheckActiveProject(window, prompt, false));
  prompt.Script(PromptResult::Ok);
  EXPECT_TRUE(CheckActiveProject(window, prompt, false));
  EXPECT_FALSE(window.Modified());
  // Read from disk, as the cleared flag alone would not show that the edit reached the file.
  std::ifstream in(site);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find("Pour slab"), std::string::npos);
  EXPECT_EQ(prompt.Shown().back().text, "There are unsaved changes.\r\n\r\nThese will be saved before the command is run.");
}

TEST_F(MspHostWindowTest, ReadOnlyFileIsReportedWhenAskedAndSavedUnderAnotherName) {
  ASSERT_TRUE(window.OpenProject(site));
  ::chmod(site.c_str(), 0444);
  // With false as the last argument the read-only file is accepted without a message. With true,
  // further down, it is reported and saved elsewhere.
  EXPECT_TRUE(CheckActiveProject(window, prompt, false));
  // The answer is set beforehand, so no file dialog opens to wait for a user.
  window.SetSaveAsAnswer(folder.path() / "Copy.xml");
  EXPECT_TRUE(CheckActiveProject(window, prompt, true));
  // One message in total shows that the first check was silent.
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text,
            "The file being worked on is only Read-only.\r\n\r\nPlease save the project with a different file name.");
  // The project now goes by the name of the copy, so later saves no longer aim at the read-only
  // file.
  EXPECT_EQ(window.FullName(), (folder.path() / "Copy.xml").string());
}

TEST(MspProjectFilePath, DatabaseProjectsGiveTheDatabaseFile) {
  // The file is the part between the angle brackets, and what follows is the project inside the
  // database. The extension matches in either case and is returned as written; a path without
  // brackets comes back unchanged.
  EXPECT_EQ(ProjectFilePath("<C:\\Plans\\Site.MPD>\\Phase 1"), "C:\\Plans\\Site.MPD");
  EXPECT_EQ(ProjectFilePath("<C:\\Plans\\Site.mpd>\\Phase 1"), "C:\\Plans\\Site.mpd");
  EXPECT_EQ(ProjectFilePath("/plans/Site.xml"), "/plans/Site.xml");
}

TEST(FrmProgress, RangeOfZeroOrLessChangesNothing) {
  // This test has no fixture to create the application, so it does so itself before making the
  // window.
  EnsureAddinQtApplication();
  frmProgress progress;
  progress.SetProgressRange(10, "Reading");
  // Gives message, position and maximum values that differ from what a reset would leave, so that
  // a range of 0 or -1 which changed one of them would show.
  progress.SetMessage("Step", 4);
  for (int range : {0, -1}) {
    progress.SetProgressRange(range, "Other");
    EXPECT_EQ(progress.Message(), "Step");
    EXPECT_EQ(progress.Position(), 4);
    EXPECT_EQ(progress.Maximum(), 10);
  }
  EXPECT_FALSE(progress.m_bCancelled);
  EXPECT_EQ(progress.windowTitle(), "SubProject Progress");
}

}  // namespace
}  // namespace quel
