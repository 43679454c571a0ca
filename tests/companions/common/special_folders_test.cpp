// Special folders by number: created where asked, never with a trailing
// separator, "" for numbers without a folder here.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "companions/common/special_folders.h"
#include "platform/profile/profile.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Asks GetSpecialFolderPath for folders by number. The answers come from two sources the tests
// control: environment variables for the data and temporary folders, and SpecialFolderPlaces for
// the program folder and the profile.
TEST(SpecialFolders, UserDataFolderIsCreated) {
  TempDir base;
  const fs::path data = base.path() / "not yet" / "share";
  // The added slash must not come back in the result, and both missing levels of the path have to
  // be created.
  ScopedEnvironmentVariable xdg("XDG_DATA_HOME", (data.string() + "/").c_str());
  EXPECT_EQ(GetSpecialFolderPath(kFolderUserData, {}), data.string());
  EXPECT_TRUE(fs::is_directory(data));
}

TEST(SpecialFolders, ProgramFilesIsTheFolderAboveTheProgram) {
  SpecialFolderPlaces places;
  places.programFolder = "/opt/quellarion/bin/";
  // The closing slash does not count as a level: the answer lies above "bin", not "bin" itself.
  EXPECT_EQ(GetSpecialFolderPath(kFolderProgramFiles, places), "/opt/quellarion");
  EXPECT_EQ(GetSpecialFolderPath(kFolderProgramFiles, {}), "");
}

TEST(SpecialFolders, WindowsFolderIsWhereMallorIniLies) {
  ScopedConfigHome home;
  Profile profile("Quellarion Software", "quellarion8x");
  SpecialFolderPlaces places;
  places.profile = &profile;
  EXPECT_EQ(GetSpecialFolderPath(kFolderWindows, places), "");
  ASSERT_TRUE(profile.WriteProfileString("Varendel", "TRVBATCH", "/opt/mallor/TRVBATCH.exe"));
  EXPECT_EQ(GetSpecialFolderPath(kFolderWindows, places), "/opt/mallor");
  // Both values are now present, and MallorIniFolder wins over the folder taken from the TRVBATCH
  // path.
  ASSERT_TRUE(profile.WriteProfileString("Varendel", "MallorIniFolder", "/srv/planner/"));
  EXPECT_EQ(GetSpecialFolderPath(kFolderWindows, places), "/srv/planner");
}

TEST(SpecialFolders, TemporaryFolderIsPrivate) {
  TempDir runtime;
  ScopedEnvironmentVariable xdg("XDG_RUNTIME_DIR", runtime.path().c_str());
  const std::string folder = GetSpecialFolderPath(kFolderTemporary, {});
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '/');
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  // The mask leaves the permission bits: access for the owner and nobody else.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(SpecialFolders, OtherNumbersGiveNothing) {
  for (int id : {0, 5, 35, 37, 254, 256, -1}) EXPECT_EQ(GetSpecialFolderPath(id, {}), "") << id;
}

}  // namespace
}  // namespace quel
