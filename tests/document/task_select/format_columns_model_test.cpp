// "Format Columns" on a working copy, and the picker's resize rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/task_select/follow_resize.h"
#include "document/task_select/format_columns_model.h"
#include "model/fields/task_fields.h"
#include "tests/document/task_select/task_select_fixture.h"

namespace quel {
namespace {

using FormatColumnsModelTest = TaskSelectFixture;

// Reduces the working columns to their field IDs, so one comparison checks membership and order
// together.
std::vector<int> WorkingFieldIds(const FormatColumnsModel& model) {
  std::vector<int> ids;
  for (const TaskSelectorColumn& column : model.Working()) ids.push_back(column.field.GetFieldId());
  return ids;
}

TEST_F(FormatColumnsModelTest, ThreeFieldsGoAfterTheCurrentColumnInReverseOrder) {
  TaskListModel list;
  list.SetUpColumns(document.get());
  // The model takes the list's own columns, and Accept later writes through to them without being
  // handed the list again, so the list must outlive the model.
  FormatColumnsModel model(document->GetTaskFields(), list.Columns());
  // The result is that of inserting each field straight after row 0 in turn: 4 gives {0, 4, 2, 8},
  // 5 gives {0, 5, 4, 2, 8} and 6 gives {0, 6, 5, 4, 2, 8}. The returned row 1 is where the last
  // one landed.
  const int current = model.AddFields({4, 5, 6}, 0);
  EXPECT_EQ(WorkingFieldIds(model), (std::vector<int>{0, 6, 5, 4, 2, 8}));
  EXPECT_EQ(current, 1);
  EXPECT_EQ(model.Working()[1].width, 50);
  // Cancel: the list is as it was.
  EXPECT_EQ(list.Columns().size(), 3u);
  // No current row: after the last.
  model.AddFields({7}, -1);
  EXPECT_EQ(model.Working().back().field.GetFieldId(), 7);
  // Only Accept changes the list: its three columns become 3 + 3 + 1 = 7.
  model.Accept();
  EXPECT_EQ(list.Columns().size(), 7u);
}

TEST_F(FormatColumnsModelTest, UpDownAndRemoveKeepTheRowInView) {
  TaskListModel list;
  list.SetUpColumns(document.get());
  FormatColumnsModel model(document->GetTaskFields(), list.Columns());
  // A move returns the row's new position, or -1 when it is already at that end and nothing moves.
  EXPECT_EQ(model.MoveUp(0), -1);
  EXPECT_EQ(model.MoveUp(2), 1);
  EXPECT_EQ(WorkingFieldIds(model), (std::vector<int>{0, 8, 2}));
  EXPECT_EQ(model.MoveDown(2), -1);
  EXPECT_EQ(model.MoveDown(0), 1);
  EXPECT_EQ(WorkingFieldIds(model), (std::vector<int>{8, 0, 2}));
  // Rows 0 and 1 go in one call and refer to positions before the removal, so field 2 is what
  // stays. The return value is the row to make current, -1 once no row is left.
  EXPECT_EQ(model.RemoveRows({0, 1}), 0);
  EXPECT_EQ(WorkingFieldIds(model), std::vector<int>{2});
  EXPECT_EQ(model.RemoveRows({0}), -1);
}

TEST_F(FormatColumnsModelTest, FieldsAreOfferedByNameAndGroupsByText) {
  TaskListModel list;
  list.SetUpColumns(document.get());
  FormatColumnsModel model(document->GetTaskFields(), list.Columns());
  ASSERT_FALSE(model.OfferedFields().empty());
  // Compares neighbours, so equal names pass. The assertion above is needed because an empty offer
  // would skip the loop and prove nothing.
  for (std::size_t i = 1; i < model.OfferedFields().size(); ++i)
    EXPECT_LE(model.FieldName(model.OfferedFields()[i - 1]), model.FieldName(model.OfferedFields()[i]));
  std::vector<std::string> groups;
  for (const FieldGroupRow& group : model.Groups()) groups.push_back(group.text);
  EXPECT_EQ(groups, (std::vector<std::string>{"Cost", "Dates", "Durations", "General", "Resources", "Risk Inputs",
                                              "Risk Outputs", "User Fields"}));
}

TEST(TaskPickerResize, ButtonsStopBelowTheLeastSizeAndFollowFromTheLastSize) {
  // Holds the size last followed between calls. The first call has nothing to compare with and
  // gives no shift.
  FollowedSize followed;
  EXPECT_EQ(FollowResize(followed, 400, 300, kTaskPickerLeastWidth, kTaskPickerLeastHeight).dx, 0);
  ResizeShift shift = FollowResize(followed, 420, 330, kTaskPickerLeastWidth, kTaskPickerLeastHeight);
  EXPECT_EQ(shift.dx, 20);
  EXPECT_EQ(shift.dy, 30);
  // A size that is too small gives no shift and is not remembered either. The next call therefore
  // measures from 420 x 330, and 430 x 340 shifts by 10 and 10 rather than by 290 and 250.
  shift = FollowResize(followed, 140, 90, kTaskPickerLeastWidth, kTaskPickerLeastHeight);
  EXPECT_EQ(shift.dx, 0);
  EXPECT_EQ(shift.dy, 0);
  shift = FollowResize(followed, 430, 340, kTaskPickerLeastWidth, kTaskPickerLeastHeight);
  EXPECT_EQ(shift.dx, 10);
  EXPECT_EQ(shift.dy, 10);
}

}  // namespace
}  // namespace quel
