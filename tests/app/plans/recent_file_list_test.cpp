/*
 * Checks the order, the limit of nine and the profile storage of the recent files, with a second
 * list on the same profile playing the next run.
 */
#include "app/plans/recent_file_list.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/profile/profile.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

TEST(RecentFileList, KeepsNineNewestFirstInTheProfile) {
  ScopedConfigHome home;
  Profile profile(std::string(kDefaultProfileCompany), "recent-tests");
  RecentFileList list(&profile);
  // The tenth entry pushes out 1. Adding 5 again moves it to the front instead of repeating it: 5,
  // 10, 9, 8, 7, 6, 4, 3, 2.
  for (int i = 1; i <= 10; ++i) list.Add("/p/" + std::to_string(i) + ".plan");
  list.Add("/p/5.plan");

  ASSERT_EQ(list.Entries().size(), 9u);
  EXPECT_EQ(list.Entries().front(), "/p/5.plan");
  EXPECT_EQ(list.Entries()[1], "/p/10.plan");
  EXPECT_EQ(list.Entries().back(), "/p/2.plan");

  RecentFileList nextRun(&profile);
  EXPECT_EQ(nextRun.Entries(), list.Entries());
  nextRun.RemoveFirst();
  EXPECT_EQ(profile.GetProfileString("Recent File List", "File1", ""), "/p/10.plan");
  // The remaining eight move up one place, so the ninth key must be emptied.
  EXPECT_EQ(profile.GetProfileString("Recent File List", "File9", ""), "");
}

}  // namespace
}  // namespace quel
