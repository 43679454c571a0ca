// The wait for a server's socket: an entry made after the watch began wakes
// the next wait, also in folders made after it began, and a quiet folder
// lets the wait run out.
#include "platform/automation/ipc/path_appearance_watch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quel {
namespace {

class PathAppearanceWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("quel_appearance_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  static void MakeFileByRename(const std::filesystem::path &file) {
    const std::filesystem::path staging = file.string() + ".new";
    std::ofstream(staging) << "x";
    std::filesystem::rename(staging, file);
  }

  std::filesystem::path folder_;
};

TEST_F(PathAppearanceWatchTest, AQuietFolderLetsTheWaitRunOut) {
  PathAppearanceWatch watch(folder_ / "server.socket");
  ASSERT_TRUE(watch.Watching());
  EXPECT_FALSE(watch.Wait(std::chrono::milliseconds(1)));
}

TEST_F(PathAppearanceWatchTest, AnEntryMadeBeforeTheWaitWakesIt) {
  PathAppearanceWatch watch(folder_ / "server.socket");
  MakeFileByRename(folder_ / "server.socket");
  // The event waits for the wait: a long limit is not reached.
  EXPECT_TRUE(watch.Wait(std::chrono::minutes(10)));
  EXPECT_FALSE(watch.Wait(std::chrono::milliseconds(1)));
}

TEST_F(PathAppearanceWatchTest, TheWatchFollowsFoldersMadeOnTheWay) {
  const std::filesystem::path target = folder_ / "run" / "user" / "server.socket";
  PathAppearanceWatch watch(target);
  ASSERT_TRUE(watch.Watching());
  std::filesystem::create_directory(folder_ / "run");
  EXPECT_TRUE(watch.Wait(std::chrono::minutes(10)));
  std::filesystem::create_directory(folder_ / "run" / "user");
  EXPECT_TRUE(watch.Wait(std::chrono::minutes(10)));
  // Now in the target's own folder: an entry beside the old watch's folder
  // no longer wakes it, the target does.
  std::ofstream(folder_ / "elsewhere") << "x";
  EXPECT_FALSE(watch.Wait(std::chrono::milliseconds(1)));
  MakeFileByRename(target);
  EXPECT_TRUE(watch.Wait(std::chrono::minutes(10)));
}

TEST_F(PathAppearanceWatchTest, AWatchedFolderRemovedAndMadeAgainIsWatchedAgain) {
  const std::filesystem::path target = folder_ / "run" / "server.socket";
  std::filesystem::create_directory(folder_ / "run");
  PathAppearanceWatch watch(target);
  std::filesystem::remove(folder_ / "run");
  EXPECT_TRUE(watch.Wait(std::chrono::minutes(10)));
  std::filesystem::create_directory(folder_ / "run");
  EXPECT_TRUE(watch.Wait(std::chrono::minutes(10)));
  MakeFileByRename(target);
  EXPECT_TRUE(watch.Wait(std::chrono::minutes(10)));
}

TEST_F(PathAppearanceWatchTest, WithoutAnyFolderToWatchAWaitSleeps) {
  PathAppearanceWatch watch("server.socket");
  EXPECT_FALSE(watch.Watching());
  EXPECT_FALSE(watch.Wait(std::chrono::milliseconds(1)));
}

}  // namespace
}  // namespace quel
