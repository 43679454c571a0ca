/*
 * Tests registry-style strings that are really kept in ini files: user values in the profile,
 * machine values in a file below a folder listed in XDG_CONFIG_DIRS. The fixture points that list
 * at a temporary directory. User values are read back from the same profile object they were
 * written to, while machine values are planted as file text, because writing them through the API
 * is expected to fail and report on the scripted prompt.
 */
#include "platform/profile/registry_values.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/application_context.h"
#include "platform/profile/profile.h"
#include "tests/platform/test_files.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

class RegistryValuesTest : public ::testing::Test {
 protected:
  RegistryValuesTest() {
    context_.SetPrompt(prompt_);
    context_.SetProfile(profile_);
  }
  // A machine-wide file in the second system folder.
  void PutMachineValue(const std::string& text) {
    fs::create_directories(system_.path() / "b" / "Quellarion Software");
    PutFileText(system_.path() / "b" / "Quellarion Software" / "quellarion8x.ini", text);
  }

  // Declaration order matters from here on: dirs_ needs the path of system_, and configDirs_ takes
  // its text from dirs_. Moving either up would use a member not yet constructed.
  ScopedConfigHome home_;
  TempDir system_;
  // The fixture never creates folder a, so a lookup has to pass over it to reach b.
  std::string dirs_ = (system_.path() / "a").string() + ":" + (system_.path() / "b").string();
  ScopedEnvironmentVariable configDirs_{"XDG_CONFIG_DIRS", dirs_.c_str()};
  ApplicationContext context_;
  std::shared_ptr<ScriptedPrompt> prompt_ = std::make_shared<ScriptedPrompt>();
  std::shared_ptr<Profile> profile_ =
      std::make_shared<Profile>(std::string(kDefaultProfileCompany), std::string(kDefaultProfileName));
};

TEST_F(RegistryValuesTest, UserValuesAreProfileValuesAndTheProgramsOwnKeyIsItsProfile) {
  ASSERT_TRUE(SetRegString(context_, "Software\\KVOLT", "Page", "side.html", false));
  EXPECT_EQ(profile_->GetProfileString("Software\\KVOLT", "Page"), "side.html");
  EXPECT_EQ(GetUserRegString(*profile_, "Software\\KVOLT", "Page", "d"), "side.html");
  ASSERT_TRUE(profile_->WriteProfileString("Options", "PlanPath", "/p"));
  // What follows the program's own path in the key picks the profile section, here Options; the
  // lower-case start must not matter.
  EXPECT_EQ(GetUserRegString(*profile_, "software\\Quellarion Software\\quellarion8x\\Options", "PlanPath", "d"), "/p");
  EXPECT_EQ(GetUserRegString(*profile_, "Software\\KVOLT", "Missing", "d"), "d");
  EXPECT_TRUE(prompt_->Shown().empty());
}

TEST_F(RegistryValuesTest, TooLongValuesReadAsTheDefault) {
  // The longest user value that still reads has 259 characters; one more gives the default.
  ASSERT_TRUE(profile_->WriteProfileString("K", "fits", std::string(259, 'x')));
  ASSERT_TRUE(profile_->WriteProfileString("K", "long", std::string(260, 'x')));
  EXPECT_EQ(GetUserRegString(*profile_, "K", "fits", "d").size(), 259u);
  EXPECT_EQ(GetUserRegString(*profile_, "K", "long", "d"), "d");

  // Machine values have a shorter limit, 249 characters, and the s: kind mark in front does not
  // count towards it.
  PutMachineValue("[K]\nfits=s:" + std::string(249, 'y') + "\nlong=s:" + std::string(250, 'y') + "\n");
  EXPECT_EQ(GetMachineRegString("K", "fits", "d").size(), 249u);
  EXPECT_EQ(GetMachineRegString("K", "long", "d"), "d");
}

TEST_F(RegistryValuesTest, MachineValuesAreReadFromTheFirstSystemFolderHoldingThemAndNeverWritten) {
  EXPECT_TRUE(MachineProfileFile().empty());
  EXPECT_EQ(GetMachineRegString("Software\\Varendel", "APIJARS", "d"), "d");
  PutMachineValue("[Software\\Varendel]\nAPIJARS=s:a.jar\n");
  EXPECT_EQ(MachineProfileFile(), system_.path() / "b" / "Quellarion Software" / "quellarion8x.ini");
  EXPECT_EQ(GetMachineRegString("Software\\Varendel", "APIJARS", "d"), "a.jar");

  // The last argument selects the machine side. This one failed call shows two messages, and the
  // stored a.jar stays.
  EXPECT_FALSE(SetRegString(context_, "Software\\Varendel", "APIJARS", "b.jar", true));
  ASSERT_EQ(prompt_->Shown().size(), 2u);
  EXPECT_EQ(prompt_->Shown()[0].text, "ERROR - Could not open registry.");
  EXPECT_EQ(prompt_->Shown()[1].text, "ERROR - Could not write to registry");
  EXPECT_EQ(GetMachineRegString("Software\\Varendel", "APIJARS", "d"), "a.jar");
}

}  // namespace
}  // namespace quel
