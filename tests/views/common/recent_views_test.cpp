// The recent view files kept in the profile: order, one entry per file,
// twelve kept, ten in the menu.
#include "views/common/recent_views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/application_context.h"
#include "platform/profile/profile.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

// Gives the names without their folders, so two entries can look the same here; a test that cares
// about the folder reads the entry itself.
std::vector<std::string> Files(const ApplicationContext& context) {
  std::vector<std::string> files;
  for (const RecentViewEntry& entry : ReadRecentViews(context)) files.push_back(entry.file);
  return files;
}

// ReadRecentViews returns a fixed number of entries with unused ones empty, so an expected list is
// filled up with empty names to that length.
std::vector<std::string> Padded(std::vector<std::string> files) {
  files.resize(kRecentViewEntries);
  return files;
}

TEST(RecentViews, NewestFirstEachFileOnceAndTheTwelfthDropsOut) {
  DocumentTestContext test;
  ApplicationContext& context = test.Context();
  EXPECT_EQ(Files(context), Padded({}));
  AddRecentView(context, "/lib", "a.gantt");
  AddRecentView(context, "/lib", "b.gantt");  // same folder, another file: both kept
  AddRecentView(context, "/other", "a.gantt");  // same name, another folder: both kept
  EXPECT_EQ(Files(context), Padded({"a.gantt", "b.gantt", "a.gantt"}));
  AddRecentView(context, "/lib", "a.gantt");  // again: moves to the front
  // Still three entries: the file from /lib moved from third place to first. The folders checked
  // next tell the two "a.gantt" entries apart.
  EXPECT_EQ(Files(context), Padded({"a.gantt", "a.gantt", "b.gantt"}));
  EXPECT_EQ(ReadRecentViews(context)[0].folder, "/lib");
  EXPECT_EQ(ReadRecentViews(context)[1].folder, "/other");

  // Twelve new files fill the list, so the three earlier entries drop out and the oldest of the
  // twelve is last.
  for (int n = 1; n <= 12; ++n) AddRecentView(context, "/many", std::to_string(n) + ".pertNetwork");
  const std::vector<std::string> files = Files(context);
  ASSERT_EQ(files.size(), 12u);
  EXPECT_EQ(files.front(), "12.pertNetwork");
  EXPECT_EQ(files.back(), "1.pertNetwork");

  // The profile keeps them under their numbered keys.
  EXPECT_EQ(test.GetProfile().GetProfileString("RecentViews", "RecentView1File"), "12.pertNetwork");
  // Keys count from 1, so the newest entry is number 1 and the last one number 12, with file and
  // folder under separate keys.
  EXPECT_EQ(test.GetProfile().GetProfileString("RecentViews", "RecentView12Path"), "/many");
}

TEST(RecentViews, AnAmpersandInAFileNameIsShownAsItStandsNotAsAMnemonic) {
  DocumentTestContext test;
  ApplicationContext& context = test.Context();
  const struct {
    const char* file;
    const char* menu;
  } cases[] = {{"R&D.gantt", "R&&D.gantt"}, {"&&x.gantt", "&&&&x.gantt"}, {"plain.gantt", "plain.gantt"}};
  // Each file goes to the front when added, so the first menu command shows the one just added.
  for (const auto& entry : cases) {
    AddRecentView(context, "/lib", entry.file);
    EXPECT_EQ(RecentViewMenuText(context, kRecentViewFirstCommand), entry.menu) << entry.file;
    // The entry itself keeps the name it was given.
    EXPECT_EQ(ReadRecentViews(context)[0].file, entry.file);
  }
}

TEST(RecentViews, TheMenuShowsTheFirstTenEntriesByTheirFileNames) {
  DocumentTestContext test;
  ApplicationContext& context = test.Context();
  // Added from 12 down to 1, which makes "1.gantt" the newest and entry n the file n.
  for (int n = 12; n >= 1; --n) AddRecentView(context, "/lib", std::to_string(n) + ".gantt");
  EXPECT_EQ(RecentViewMenuText(context, kRecentViewFirstCommand), "1.gantt");
  EXPECT_EQ(RecentViewMenuText(context, kRecentViewFirstCommand + 9), "10.gantt");
  // The eleventh entry is stored but has no menu line. A command outside the ten gives an empty
  // text, below the first as well as above the last.
  EXPECT_EQ(RecentViewMenuText(context, kRecentViewFirstCommand + 10), "");
  EXPECT_EQ(RecentViewMenuText(context, kRecentViewFirstCommand - 1), "");
  EXPECT_TRUE(IsRecentViewCommand(kRecentViewFirstCommand));
  // With ten menu entries the last command is the first plus 9; the first plus 10 is already
  // outside.
  EXPECT_TRUE(IsRecentViewCommand(kRecentViewFirstCommand + kRecentViewMenuEntries - 1));
  EXPECT_FALSE(IsRecentViewCommand(kRecentViewFirstCommand + kRecentViewMenuEntries));
}

TEST(RecentViews, WithoutAProfileNothingIsKept) {
  DocumentTestContext test;
  test.DropProfile();
  AddRecentView(test.Context(), "/lib", "a.gantt");
  // The list has its usual length without a profile too, with all entries empty, so callers need
  // no special case.
  EXPECT_EQ(Files(test.Context()), Padded({}));
  EXPECT_EQ(RecentViewMenuText(test.Context(), kRecentViewFirstCommand), "");
}

}  // namespace
}  // namespace quel
