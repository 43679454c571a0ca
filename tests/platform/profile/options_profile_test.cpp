/*
 * Checks how options travel between the profile, the initialisation file and an
 * ApplicationContext. LoadOptions fills the context from the profile; a folder not stored there
 * comes from the initialisation file through iniStringReader, or else is built from the home and
 * program folders, and is written back so that later loads read it. SaveOptions goes the other
 * way. The fixture points the home, configuration and runtime folders at temporary ones, which
 * makes all expected paths known.
 */
#include "platform/profile/options_profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "core/application_context.h"
#include "platform/profile/initialisation_file.h"
#include "platform/profile/profile.h"
#include "tests/platform/test_files.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// The order of the members matters, since C++ initialises them as declared: the folders come
// before the variables that hold their paths, program_ before ini_, and config_ before profile_,
// whose file lies in the configuration home. Destruction runs backwards, so the variables go
// before the folders they name.
class OptionsProfileTest : public ::testing::Test {
 protected:
  // Documents must exist before Load, or the user's folders move up to the home folder. The reader
  // captures this, so context_ may not be used beyond the fixture.
  OptionsProfileTest() {
    fs::create_directories(home_.path() / "Documents");
    context_.m_strProgramFolder = program_.path();
    context_.iniStringReader = [this](std::string_view section, std::string_view key, std::string_view value) {
      return ini_.GetIniString(section, key, value);
    };
  }
  void Load() { LoadOptions(context_, profile_, "8.7.0012"); }
  std::string Documents() const { return (home_.path() / "Documents").string(); }

  ScopedConfigHome config_;
  TempDir home_, program_, runtime_;
  ScopedEnvironmentVariable homeVariable_{"HOME", home_.path().c_str()};
  ScopedEnvironmentVariable runtimeVariable_{"XDG_RUNTIME_DIR", runtime_.path().c_str()};
  InitialisationFile ini_ = InitialisationFile::ForProgramFolder(program_.path());
  ApplicationContext context_;
  Profile profile_{std::string(kDefaultProfileCompany), std::string(kDefaultProfileName)};
};

TEST_F(OptionsProfileTest, AFirstRunWritesTheSixFoldersAndASecondRunReadsThemBack) {
  Load();
  const std::string user = Documents() + "/Varendel Risk Analysis";
  const std::string program = program_.path().string();
  const std::pair<const char*, std::string> expected[] = {
      {"PlanPath", user},
      {"OtherPath", user + "/Others"},
      {"TemplatesPath", user + "/Templates"},
      {"GlobalTemplatesPath", program + "/Templates"},
      {"AutoSavePath", user + "/Backups"},
      {"GlobalOthersPath", program + "/Others"},
  };
  for (const auto& [key, folder] : expected) EXPECT_EQ(profile_.GetProfileString("Options", key), folder) << key;
  EXPECT_EQ(context_.options.currentPlanFolder, user);
  EXPECT_EQ(context_.m_strOtherPath, user + "/Others");
  // The default -5 differs from the expected 0, so the 0 can only come from a value the first run
  // stored.
  EXPECT_EQ(profile_.GetProfileInt("Options", "RiskFilePos", -5), 0);

  const std::string before = FileText(profile_.File());
  ApplicationContext second;
  // Another program folder and no iniStringReader: had the second load built its folders anew, the
  // global ones would lie below "/elsewhere". The unchanged file text shows that it wrote nothing
  // different either.
  second.m_strProgramFolder = "/elsewhere";
  LoadOptions(second, profile_, "8.7.0012");
  EXPECT_EQ(second.options.autoSavePath, user + "/Backups");
  EXPECT_EQ(second.options.globalOthersPath, program + "/Others");
  EXPECT_EQ(FileText(profile_.File()), before);
}

TEST_F(OptionsProfileTest, AMissingDocumentsFolderFallsBackToHome) {
  fs::remove(home_.path() / "Documents");
  Load();
  EXPECT_EQ(context_.options.planPath, home_.path().string() + "/Varendel Risk Analysis");
  ApplicationContext beta;
  // Without this the stored PlanPath would simply be read back, and the version text with BETA,
  // which adds " Beta" to the folder name, would have no effect.
  profile_.DeleteSection("Options");
  LoadOptions(beta, profile_, "8.7 BETA 2");
  EXPECT_EQ(beta.options.planPath, home_.path().string() + "/Varendel Risk Analysis Beta");
}

// The initialisation file has its own key names: BackupsPath feeds autoSavePath and PlansPath
// feeds planPath, while an AutoSavePath entry there is passed over.
TEST_F(OptionsProfileTest, TheInitialisationFileGivesFirstRunFoldersByItsOwnKeys) {
  PutFileText(program_.path() / "quellarion.ini",
              "[NewUserDefaults]\r\nBackupsPath=/shared/backups/\r\nAutoSavePath=/ignored\r\nPlansPath=/plans\r\n");
  Load();
  EXPECT_EQ(context_.options.autoSavePath, "/shared/backups");
  EXPECT_EQ(context_.options.planPath, "/plans");
  // The value written back keeps its separators; the setting has none.
  EXPECT_EQ(profile_.GetProfileString("Options", "AutoSavePath"), "/shared/backups/");
}

// Trailing separators of either kind are cut from a folder. The two flags treat unknown text
// differently: SnapToColumn is on for "no", Analysis is off for "yes". MinimiseStretch comes down
// from 7 to 2, and 0x102, which is 258, leaves its low byte 2 as the currency precision.
TEST_F(OptionsProfileTest, StoredValuesFollowTheirRules) {
  ASSERT_TRUE(profile_.WriteProfileString("Options", "PlanPath", "/p/plans\\\\/"));
  ASSERT_TRUE(profile_.WriteProfileString("Options", "AllowMouseTaskMove", "true"));
  ASSERT_TRUE(profile_.WriteProfileString("Options", "SnapToColumn", "no"));
  ASSERT_TRUE(profile_.WriteProfileString("Options", "Analysis", "yes"));
  ASSERT_TRUE(profile_.WriteProfileInt("Options", "MinimiseStretch", 7));
  ASSERT_TRUE(profile_.WriteProfileInt("Options", "CurrencyPrecision", 0x102));
  ASSERT_TRUE(profile_.WriteProfileInt("Undo", "Buffer Size", 64));
  Load();
  EXPECT_EQ(context_.options.planPath, "/p/plans");
  EXPECT_TRUE(context_.options.allowMouseTaskMove);
  EXPECT_TRUE(context_.options.snapToColumn);
  EXPECT_FALSE(context_.options.analysis);
  EXPECT_EQ(context_.options.minimiseStretch, 2);
  EXPECT_EQ(context_.options.currencyPrecision, 2);
  EXPECT_EQ(context_.options.undoBufferSize, 64);

  // The second Load runs on the same context and must overwrite what the first one set. A negative
  // MinimiseStretch passes unchanged, and "FALSE" does switch SnapToColumn off.
  ASSERT_TRUE(profile_.WriteProfileInt("Options", "MinimiseStretch", -3));
  ASSERT_TRUE(profile_.WriteProfileString("Options", "SnapToColumn", "FALSE"));
  Load();
  EXPECT_EQ(context_.options.minimiseStretch, -3);
  EXPECT_FALSE(context_.options.snapToColumn);
}

// Flags are stored as the texts TRUE and FALSE, not as integers. The fresh context shows that the
// edited values come from the profile and not from memory.
TEST_F(OptionsProfileTest, SavingWritesTheEditedOptionsAsTheyAreRead) {
  Load();
  context_.options.analysis = true;
  context_.options.autoSaveTime = 3;
  context_.options.otherPath = "/o";
  ASSERT_TRUE(SaveOptions(context_, profile_));
  EXPECT_EQ(profile_.GetProfileString("Options", "Analysis"), "TRUE");
  EXPECT_EQ(profile_.GetProfileString("Options", "SnapToColumn"), "FALSE");
  ApplicationContext again;
  LoadOptions(again, profile_, "8.7.0012");
  EXPECT_TRUE(again.options.analysis);
  EXPECT_EQ(again.options.autoSaveTime, 3);
  EXPECT_EQ(again.options.otherPath, "/o");
}

TEST_F(OptionsProfileTest, TheTemporaryFolderIsPrivateToTheUser) {
  Load();
  EXPECT_EQ(context_.options.tempFolder, runtime_.path() / "Quellarion");
  struct stat status {};
  ASSERT_EQ(::stat(context_.options.tempFolder.c_str(), &status), 0);
  // The mask drops the file type bits that st_mode also carries; what remains must be access for
  // the owner alone.
  EXPECT_EQ(status.st_mode & 0777u, 0700u);
}

}  // namespace
}  // namespace quel
