// The distribution graph's resource tree: items in "ID - description"
// order whose pick gives the plan index, and a refill for a plan that has
// no tasks empties the tree instead of keeping the last plan's resources.
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <vector>

#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "outputs/distribution_graph/ui/item_picker_pages.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

TEST(ResourcePickerPage, SortedItemsPickByIndexAndAPlanWithoutTasksEmptiesTheTree) {
  TestApp();
  PlanRecords records;
  for (const char* id : {"ZED", "ABE"}) {
    CResource resource;
    resource.ID = id;
    resource.Description = "crew";
    records.AppendResource(resource);
  }
  CTask task = records.GetDefaultTask();
  task.ID = "A1";
  ASSERT_TRUE(records.AppendTask(task));
  std::vector<int> picks;
  ResourcePickerPage page(records, [&picks](int index) { picks.push_back(index); });
  page.Fill();
  ASSERT_EQ(page.Tree().topLevelItemCount(), 2);
  EXPECT_EQ(page.Tree().topLevelItem(0)->text(0).toStdString(), "ABE - crew");
  page.Tree().setCurrentItem(page.Tree().topLevelItem(0));
  EXPECT_EQ(picks, std::vector<int>{1});

  ASSERT_TRUE(records.RemoveTaskRecord(0));
  page.Fill();
  EXPECT_EQ(page.Tree().topLevelItemCount(), 0);
}

}  // namespace
}  // namespace quel
