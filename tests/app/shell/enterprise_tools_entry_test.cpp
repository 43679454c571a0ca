/*
 * Runs RegisterAsVantryExternalApplication against temporary folders and reads back what it left
 * in the profile, on the prompt and on disk. The ini text in the program folder decides whether an
 * entry is written and under which name. A machine-wide file with an IAPI section selects another
 * layout, whose writes fail here and are reported on the prompt.
 */
#include "app/shell/enterprise_tools_entry.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/application_context.h"
#include "platform/profile/initialisation_file.h"
#include "platform/profile/profile.h"
#include "tests/platform/test_files.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOlderKey = "Software\\Varendel\\Shared\\External Applications\\";

class EnterpriseToolsEntryTest : public ::testing::Test {
 protected:
  EnterpriseToolsEntryTest() {
    context_.SetPrompt(prompt_);
    context_.SetProfile(profile_);
  }
  // none.ini is not created by the fixture, so the settings can come only from the text put in the
  // program folder.
  InitialisationFile Ini(const std::string& text) {
    PutFileText(program_.path() / "quellarion.ini", text);
    return InitialisationFile(home_.path() / "none.ini", program_.path() / "quellarion.ini");
  }
  // Writes below the folder that XDG_CONFIG_DIRS names, so the values are found as machine-wide
  // ones and not as the user's.
  void PutMachineFile(const std::string& text) {
    fs::create_directories(system_.path() / "Quellarion Software");
    PutFileText(system_.path() / "Quellarion Software" / "quellarion8x.ini", text);
  }
  // The data folder does not exist beforehand, so its presence after a call shows that the
  // registration went through.
  EnterpriseToolsEntryPlaces Places() const { return {"/opt/quel", data_.path() / "Quellarion8"}; }

  // The order of these members matters: configDirs_ takes its path from system_, so system_ must
  // be built before it and is destroyed after it. The constructor body runs last, when prompt_ and
  // profile_ can be handed to context_.
  ScopedConfigHome home_;
  TempDir system_;
  ScopedEnvironmentVariable configDirs_{"XDG_CONFIG_DIRS", system_.path().c_str()};
  TempDir program_;
  TempDir data_;
  ApplicationContext context_;
  std::shared_ptr<ScriptedPrompt> prompt_ = std::make_shared<ScriptedPrompt>();
  std::shared_ptr<Profile> profile_ =
      std::make_shared<Profile>(std::string(kDefaultProfileCompany), std::string(kDefaultProfileName));
};

TEST_F(EnterpriseToolsEntryTest, TheOlderLayoutWritesFiveValuesInOrderAndMakesTheDataFolder) {
  ASSERT_TRUE(RegisterAsVantryExternalApplication(context_, Ini(""), Places()));
  const std::string key = std::string(kOlderKey) + "Varendel Risk Analysis";
  EXPECT_EQ(profile_->ListKeys(key),
            (std::vector<std::string>{"Application", "APIApplication", "Parameters", "EnableIfNoProjects",
                                      "Working Dir"}));
  EXPECT_EQ(profile_->GetProfileString(key, "Application", ""), "/opt/quel/VarendelRiskAnalysis.exe");
  EXPECT_EQ(profile_->GetProfileString(key, "Parameters", ""),
            "/user \"$USER\" /password \"$PASSWORD\" /vantryproj \"$PROJECT_IDS\" /vantrydb \"$CURRENT_DBNAME\"");
  EXPECT_EQ(profile_->GetProfileString(key, "EnableIfNoProjects", ""), "y");
  EXPECT_EQ(profile_->GetProfileString(key, "Working Dir", ""), Places().appDataFolder.string());
  EXPECT_TRUE(fs::is_directory(Places().appDataFolder));
  EXPECT_TRUE(prompt_->Shown().empty());
}

TEST_F(EnterpriseToolsEntryTest, OnlyExactlyTrueAllowsTheEntry) {
  // Lower-case true is refused just like FALSE and Yes. A missing value is different: the tests
  // with an empty ini text get their entry.
  for (const char* value : {"true", "FALSE", "Yes"}) {
    RegisterAsVantryExternalApplication(context_, Ini(std::string("[Varendel]\nAddToToolsMenu=") + value + "\n"),
                                        Places());
    EXPECT_FALSE(profile_->SectionExists(std::string(kOlderKey) + "Varendel Risk Analysis")) << value;
    EXPECT_FALSE(fs::exists(Places().appDataFolder)) << value;
  }
}

TEST_F(EnterpriseToolsEntryTest, ARenamedToolLeavesOneEntryUnderTheNewName) {
  RegisterAsVantryExternalApplication(context_, Ini(""), Places());
  // The first call left an entry under the default name. This one has to remove it as well as
  // write its own, or the list below would hold two names.
  RegisterAsVantryExternalApplication(context_, Ini("[Varendel]\nToolMenuName=Risk Tool\n"), Places());
  EXPECT_EQ(profile_->ListSubSections("Software\\Varendel\\Shared\\External Applications"),
            std::vector<std::string>{"Risk Tool"});
}

TEST_F(EnterpriseToolsEntryTest, TheMachineWideLayoutFailsEachValueWithBothMessages) {
  PutMachineFile("[Software\\Varendel\\7.0\\IAPI]\nAPIJARS=s:x.jar\n");
  EXPECT_FALSE(RegisterAsVantryExternalApplication(context_, Ini(""), Places()));
  // Each failed value shows two messages, so twelve messages stand for six values.
  ASSERT_EQ(prompt_->Shown().size(), 12u);
  EXPECT_EQ(prompt_->Shown()[0].text, "ERROR - Could not open registry.");
  EXPECT_EQ(prompt_->Shown()[1].text, "ERROR - Could not write to registry");
  EXPECT_FALSE(profile_->SectionExists("Software\\Varendel"));
}

}  // namespace
}  // namespace quel
