/*
 * Makes the user's work folders from the paths in the options and checks them on disk, together
 * with what the user is told. The fixture points every path into one scratch folder and gives the
 * context a scripted prompt that records its messages. Some tests call the plain function and look
 * at its result, which is empty on success; the others call the reporting one and read the prompt.
 */
#include "platform/files/user_work_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/app/application_options.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// The four work folders below one scratch folder, the plans folder the base
// of the other three as on a first start.
class UserWorkFoldersTest : public ::testing::Test {
 protected:
  UserWorkFoldersTest() {
    context_.SetPrompt(prompt_);
    ApplicationOptions& options = context_.options;
    options.planPath = Base().string();
    options.otherPath = (Base() / "Others").string();
    options.templatesPath = (Base() / "Templates").string();
    options.autoSavePath = (Base() / "Backups").string();
    // Folders of the program folder are the installation's, never made here.
    options.globalTemplatesPath = (scratch_.path() / "program" / "Templates").string();
    options.globalOthersPath = (scratch_.path() / "program" / "Others").string();
  }
  fs::path Base() const { return scratch_.path() / "Documents" / "Planner"; }
  std::vector<fs::path> WorkFolders() const {
    return {Base(), Base() / "Others", Base() / "Templates", Base() / "Backups"};
  }

  // Declared first and so destroyed last: the context is gone before the folders its options name.
  TempDir scratch_;
  // Shared with the context, so a test can still read what was shown after the call.
  std::shared_ptr<ScriptedPrompt> prompt_ = std::make_shared<ScriptedPrompt>();
  ApplicationContext context_;
};

// Restores the process's umask when the test ends.
class ScopedUmaskForFolders {
 public:
  // The call to umask sets the new mask and returns the old one, which the destructor puts back.
  explicit ScopedUmaskForFolders(mode_t mask) : previous_(::umask(mask)) {}
  ~ScopedUmaskForFolders() { ::umask(previous_); }
  // A copy would restore the mask a second time, perhaps over a later one.
  ScopedUmaskForFolders(const ScopedUmaskForFolders&) = delete;
  ScopedUmaskForFolders& operator=(const ScopedUmaskForFolders&) = delete;

 private:
  mode_t previous_;
};

TEST_F(UserWorkFoldersTest, TheMissingFoldersAreMadeWithTheUsersUmaskAndNothingIsShown) {
  for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
    // Folders from the round before would keep their mode, so each mask starts without them.
    fs::remove_all(scratch_.path() / "Documents");
    const ScopedUmaskForFolders umask(mask);
    MakeUserWorkFoldersAndReport(context_);
    for (const fs::path& folder : WorkFolders()) {
      ASSERT_TRUE(fs::is_directory(folder)) << folder;
      struct stat status {};
      ASSERT_EQ(::stat(folder.c_str(), &status), 0);
      // Mask 022 gives 0755 and 077 gives 0700, for the parent folder as well as those below it.
      EXPECT_EQ(status.st_mode & 0777, 0777 & ~mask) << folder;
    }
  }
  EXPECT_FALSE(fs::exists(scratch_.path() / "program"));
  EXPECT_TRUE(prompt_->Shown().empty());
}

TEST_F(UserWorkFoldersTest, ARemovedFolderIsMadeAgainAndTheOthersKeepTheirFiles) {
  // The first call sets up the state of an earlier start; the second must fill the gap without
  // touching what is there.
  ASSERT_TRUE(MakeUserWorkFolders(context_.options).empty());
  std::ofstream(Base() / "Others" / "mine.srt") << "kept";
  std::ofstream(Base() / "site.plan") << "kept";
  fs::remove_all(Base() / "Templates");

  EXPECT_TRUE(MakeUserWorkFolders(context_.options).empty());
  EXPECT_TRUE(fs::is_directory(Base() / "Templates"));
  EXPECT_TRUE(fs::is_regular_file(Base() / "Others" / "mine.srt"));
  EXPECT_TRUE(fs::is_regular_file(Base() / "site.plan"));
}

// A folder in the place of a file cannot be made: it is named once, the
// other folders are made, and the file stays as it was.
TEST_F(UserWorkFoldersTest, AFolderThatCannotBeMadeIsNamedOnceInOneMessage) {
  // The base must exist first, or the file that blocks "Others" could not be created.
  fs::create_directories(Base());
  std::ofstream(Base() / "Others") << "a file";
  // Two settings now name the same blocked path, which must still appear only once in the message.
  context_.options.templatesPath = context_.options.otherPath;
  MakeUserWorkFoldersAndReport(context_);

  ASSERT_EQ(prompt_->Shown().size(), 1U);
  const std::string& text = prompt_->Shown().front().text;
  const std::string named = (Base() / "Others").string();
  ASSERT_NE(text.find(named), std::string::npos) << text;
  // Searches on from behind the first mention; finding nothing proves there is no second.
  EXPECT_EQ(text.find(named, text.find(named) + named.size()), std::string::npos) << text;
  EXPECT_TRUE(fs::is_directory(Base() / "Backups"));
  EXPECT_TRUE(fs::is_regular_file(Base() / "Others"));
  std::ifstream file(Base() / "Others");
  std::string content;
  std::getline(file, content);
  EXPECT_EQ(content, "a file");
}

TEST_F(UserWorkFoldersTest, AnEmptySettingIsNoFolder) {
  // Drops the fixture's paths, so that otherPath is the only one set here. Settings without a path
  // must not be reported as failures.
  context_.options = ApplicationOptions{};
  context_.options.otherPath = (Base() / "Others").string();
  EXPECT_TRUE(MakeUserWorkFolders(context_.options).empty());
  // The base folder was not made beforehand, so the missing parents have been made along with it.
  EXPECT_TRUE(fs::is_directory(Base() / "Others"));
}

}  // namespace
}  // namespace quel
