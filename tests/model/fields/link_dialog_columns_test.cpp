/*
 * Checks how LoadLinkDialogColumns fills a column list from a profile when the layout is absent,
 * has a gap, or carries an unusable count. Each test starts from the fixture's profile, stores
 * keys in the LinkDlg section if it needs them, then loads into the shared vector.
 */
#include "model/fields/link_dialog_columns.h"

#include <gtest/gtest.h>

#include "model/fields/task_field_ids.h"
#include "platform/profile/profile.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

class LinkDialogColumnsTest : public ::testing::Test {
 protected:
  // Declared ahead of profile_, so it is constructed before the profile and destroyed after it.
  ScopedConfigHome home_;
  Profile profile_{std::string(kDefaultProfileCompany), "Test"};
  std::vector<CFieldName> columns_;
};

std::vector<int> ColumnIds(const std::vector<CFieldName>& columns) {
  std::vector<int> ids;
  for (const CFieldName& column : columns) ids.push_back(column.FieldId);
  return ids;
}

TEST_F(LinkDialogColumnsTest, WithoutAStoredLayoutTheEightDefaultsShowAndNothingIsWritten) {
  LoadLinkDialogColumns(profile_, columns_);
  EXPECT_EQ(ColumnIds(columns_), (std::vector<int>{165, 166, 167, 170, 169, 198, 168, 200}));
  EXPECT_FALSE(profile_.SectionExists("LinkDlg"));
}

TEST_F(LinkDialogColumnsTest, AStoredLayoutIsReadWithAMissingColumnLeftEmpty) {
  ASSERT_TRUE(profile_.WriteProfileInt("LinkDlg", "numItems", 3));
  ASSERT_TRUE(profile_.WriteProfileString("LinkDlg", "col0", "^^ 166^^"));
  ASSERT_TRUE(profile_.WriteProfileString("LinkDlg", "col2", "^^ 200^^"));
  LoadLinkDialogColumns(profile_, columns_);
  ASSERT_EQ(columns_.size(), 3u);
  // With numItems 3 and no col1, slot 1 must equal a column parsed from empty text, and col2 keeps
  // index 2.
  CFieldName empty;
  empty.FromText("");
  EXPECT_EQ(columns_[0].FieldId, task_field::kLinkType);
  EXPECT_EQ(columns_[1].FieldId, empty.FieldId);
  EXPECT_EQ(columns_[1].Name, empty.Name);
  EXPECT_EQ(columns_[2].FieldId, task_field::kLinkIgnored);
}

TEST_F(LinkDialogColumnsTest, ADamagedCountGivesTheDefaults) {
  // The vector is reused, so a second load must replace the eight defaults, not append to them.
  for (int count : {-4, 100000000}) {
    ASSERT_TRUE(profile_.WriteProfileInt("LinkDlg", "numItems", count));
    LoadLinkDialogColumns(profile_, columns_);
    EXPECT_EQ(columns_.size(), 8u) << count;
  }
}

}  // namespace
}  // namespace quel
