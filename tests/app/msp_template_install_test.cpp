// File > Microsoft Project > "Add &Toolbars and Views to MS Project..." of
// the started program: the question, then the template updater of the
// program folder started once in that folder, then the add-in companion's
// registration (the real companion, entering itself in the user's add-in
// list).
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/shell/msp_template_install.h"
#include "app/string_ids.h"
#include "companions/common/registry_access.h"
#include "core/resource_strings.h"
#include "platform/commands/menu_definitions.h"
#include "tests/app/started_program_test.h"
#include "tests/support/scripted_prompt.h"

namespace quel {
namespace {

constexpr char kAddinListEntry[] = "Software\\Microsoft\\Office\\MS Project\\Addins\\MspRiskAddin.ConnectMSP";

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The menu entry under File > Microsoft Project, or null.
const MenuEntry* FindInMicrosoftProjectMenu(const MenuDefinition& menu, int id) {
  for (const MenuEntry& popup : menu.popups)
    for (const MenuEntry& entry : popup.children)
      if (entry.kind == MenuEntry::Kind::Popup && entry.text == "Microsoft Project")
        for (const MenuEntry& item : entry.children)
          if (item.id == id) return &item;
  return nullptr;
}

class MspTemplateInstallTest : public StartedProgramTest {
 protected:
  MspTemplateInstallTest() {
    if (app) app->Context().SetPrompt(prompt);
  }
  // An updater that writes its working folder and argument count, one line
  // per start, to a file of the test.
  void PlaceRecordingUpdater() {
    const std::filesystem::path updater = programFolder.path() / kTemplateUpdaterProgram;
    std::ofstream(updater) << "#!/bin/sh\nprintf '%s|%s\\n' \"$(pwd -P)\" \"$#\" >> '" << record.string() << "'\n";
    std::filesystem::permissions(updater, std::filesystem::perms::owner_all);
  }
  void PlaceRealAddin() {
    std::filesystem::create_symlink(QUEL_MSP_ADDIN_EXE, programFolder.path() / kMsProjectAddinProgram);
  }
  // The updater runs beside the program: its record appears once it ran.
  std::string WaitForRecord() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      const std::string text = ReadAll(record);
      if (!text.empty() && text.back() == '\n') return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ReadAll(record);
  }
  bool AddinRegistered() const {
    return GetRegValue(RegistryRoot::CurrentUser, kAddinListEntry, "LoadBehavior", "") == "003";
  }

  std::shared_ptr<ScriptedPrompt> prompt = std::make_shared<ScriptedPrompt>();
  std::filesystem::path record = folder.path() / "updater-starts.txt";
};

TEST_F(MspTemplateInstallTest, BothMenusOfferTheCommandUnderMicrosoftProjectExceptWhileEditing) {
  for (const MenuDefinition* menu : {&NoPlanMenu(), &PlanMenu()}) {
    const MenuEntry* item = FindInMicrosoftProjectMenu(*menu, kAddToolbarsToMsProjectCommand);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text, "Add &Toolbars and Views to MS Project...");
  }
  ASSERT_TRUE(started);
  EXPECT_TRUE(app->Router().QueryState(kAddToolbarsToMsProjectCommand).enabled);
  // Greyed while the top edit bar edits a cell.
  app->Router().SetEditBarQuery([] { return true; });
  EXPECT_FALSE(app->Router().QueryState(kAddToolbarsToMsProjectCommand).enabled);
}

TEST_F(MspTemplateInstallTest, YesStartsTheUpdaterInTheProgramFolderThenRegistersTheAddin) {
  ASSERT_TRUE(started);
  PlaceRecordingUpdater();
  PlaceRealAddin();
  prompt->Script(PromptResult::Yes);
  app->Router().Execute(kAddToolbarsToMsProjectCommand);

  ASSERT_EQ(prompt->Shown().size(), 1u);
  const PromptRequest& question = prompt->Shown().front();
  EXPECT_EQ(question.text, LoadResString(kStrMspTemplateInstallQuestion));
  EXPECT_EQ(question.text.substr(0, 48), "This will update your MS Project global template");
  EXPECT_NE(question.text.find("\n\nAre you sure you want to continue?"), std::string::npos);
  EXPECT_EQ(question.buttons, PromptButtons::YesNo);
  // The registration was waited for; the updater started once, in the
  // program folder, with no arguments.
  EXPECT_TRUE(AddinRegistered());
  EXPECT_EQ(WaitForRecord(), std::filesystem::canonical(programFolder.path()).string() + "|0\n");
}

TEST_F(MspTemplateInstallTest, NoStartsNothing) {
  ASSERT_TRUE(started);
  PlaceRecordingUpdater();
  PlaceRealAddin();
  prompt->Script(PromptResult::No);
  app->Router().Execute(kAddToolbarsToMsProjectCommand);
  EXPECT_EQ(prompt->Shown().size(), 1u);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(std::filesystem::exists(record));
  EXPECT_FALSE(AddinRegistered());
}

// Missing programs, a registration that fails: the command ends silently.
TEST_F(MspTemplateInstallTest, MissingOrFailingProgramsEndWithoutAMessage) {
  ASSERT_TRUE(started);
  prompt->Script(PromptResult::Yes);
  const MspTemplateInstall nothing = InstallIntoMicrosoftProject(*prompt, "Varendel", programFolder.path());
  EXPECT_FALSE(nothing.updaterStarted);
  EXPECT_FALSE(nothing.registered);

  const std::filesystem::path failing = programFolder.path() / kMsProjectAddinProgram;
  std::ofstream(failing) << "#!/bin/sh\nexit 1\n";
  std::filesystem::permissions(failing, std::filesystem::perms::owner_all);
  prompt->Script(PromptResult::Yes);
  app->Router().Execute(kAddToolbarsToMsProjectCommand);
  EXPECT_EQ(prompt->Shown().size(), 2u);
  EXPECT_FALSE(AddinRegistered());
}

}  // namespace
}  // namespace quel
