// Several writers on one profile file: each change is made under the file
// lock on the current content, so no writer loses another one's values.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/profile/profile.h"
#include "tests/platform/test_files.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

namespace fs = std::filesystem;

constexpr int kKeysPerWriter = 200;

// Writes its keys, reading back a neighbour's section now and then so that
// reads and writes interleave; gives the number of failed operations.
int WriteKeys(const fs::path& file, const std::string& writer) {
  Profile profile(file);
  int failures = 0;
  for (int i = 0; i < kKeysPerWriter; ++i) {
    if (!profile.WriteProfileInt("Shared", writer + "-" + std::to_string(i), i)) ++failures;
    if (i % 50 == 0 && profile.GetProfileInt("Shared", writer + "-0", -1) != 0) ++failures;
  }
  return failures;
}

void ExpectAllKeys(const fs::path& file, const std::vector<std::string>& writers) {
  Profile reader(file);
  EXPECT_EQ(reader.GetValueCount("Shared"), static_cast<int>(writers.size()) * kKeysPerWriter);
  for (const std::string& writer : writers) {
    for (int i = 0; i < kKeysPerWriter; ++i) {
      ASSERT_EQ(reader.GetProfileInt("Shared", writer + "-" + std::to_string(i), -1), i) << writer << " " << i;
    }
  }
  // Only the profile and its lock file: no temporary file left behind.
  EXPECT_EQ(FolderEntries(file.parent_path()), (std::vector<std::string>{"Test.ini", "Test.ini.lock"}));
}

TEST(ProfileConcurrency, TwoThreadsWithTheirOwnObjectsLoseNothing) {
  ScopedConfigHome home;
  const fs::path file = Profile::DefaultFile(kDefaultProfileCompany, "Test");
  int failuresA = -1, failuresB = -1;
  std::thread a([&] { failuresA = WriteKeys(file, "a"); });
  std::thread b([&] { failuresB = WriteKeys(file, "b"); });
  a.join();
  b.join();
  EXPECT_EQ(failuresA, 0);
  EXPECT_EQ(failuresB, 0);
  ExpectAllKeys(file, {"a", "b"});
}

TEST(ProfileConcurrency, TwoProcessesLoseNothing) {
  ScopedConfigHome home;
  const fs::path file = Profile::DefaultFile(kDefaultProfileCompany, "Test");
  // The children add to a profile that already holds something.
  ASSERT_TRUE(Profile(file).WriteProfileString("Other", "keep", "me"));
  const pid_t a = StartChild([&] { return WriteKeys(file, "p1") == 0 ? 0 : 1; });
  const pid_t b = StartChild([&] { return WriteKeys(file, "p2") == 0 ? 0 : 1; });
  EXPECT_EQ(WaitForChild(a), 0);
  EXPECT_EQ(WaitForChild(b), 0);
  ExpectAllKeys(file, {"p1", "p2"});
  EXPECT_EQ(Profile(file).GetProfileString("Other", "keep"), "me");
}

}  // namespace

}  // namespace quel
