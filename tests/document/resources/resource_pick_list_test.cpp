// The entries of the "Select a Resource" list: ID, tab, description, sorted
// as the list shows them, the shown resource selected first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/resources/resource_pick_list.h"
#include "tests/document/editing/task_resources_test_plan.h"

namespace quel {
namespace {

class ResourcePickListTest : public ::testing::Test, public TaskResourcesPlan {};

TEST_F(ResourcePickListTest, ListsEveryResourceSortedWithItsIndexAndSelectsThePreselectedOne) {
  // "ab2" sorts with "AB" whatever its case.
  ASSERT_TRUE(plan->AddResource("ab2", "Lower", kLoadingNormal, 1.0, 0, false, true, false));
  const int r2 = plan->FindResourceById("R2");
  ResourcePickList list(*plan, r2);
  std::vector<std::string> texts;
  for (const ResourcePickEntry& entry : list.Entries()) {
    texts.push_back(entry.text);
    EXPECT_EQ(plan->GetResource(entry.resource)->ID, entry.text.substr(0, entry.text.find('\t')));
  }
  ASSERT_EQ(texts.size(), static_cast<std::size_t>(plan->GetRecords().GetResourceCount()));
  const auto at = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) - texts.begin(); };
  EXPECT_LT(at("AB\tAlpha"), at("ab2\tLower"));
  EXPECT_LT(at("ab2\tLower"), at("ABC\tBeta"));
  EXPECT_LT(at("ABC\tBeta"), at("R1\tCrane"));
  EXPECT_EQ(list.ChosenResource(), r2);
  EXPECT_EQ(list.Entries()[static_cast<std::size_t>(list.SelectedRow())].text, "R2\tDigger");
}

TEST_F(ResourcePickListTest, NothingSelectedChoosesNoResource) {
  ResourcePickList list(*plan, -1);
  EXPECT_EQ(list.SelectedRow(), -1);
  EXPECT_EQ(list.ChosenResource(), -1);
  list.Select(0);
  EXPECT_EQ(list.ChosenResource(), list.Entries().front().resource);
  list.Select(99);
  EXPECT_EQ(list.ChosenResource(), -1);
}

}  // namespace
}  // namespace quel
