// The filter record: slots, options, display text, equality and order.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "model/fields/task_field_ids.h"
#include "tests/model/filters/filter_test_plan.h"

namespace quel {

namespace {

// Googletest builds a new fixture, and so a new plan, for each test, so no test sees another's
// changes. The filters are tied to plan.fields, the field table they are constructed with.
class FilterRecordTest : public ::testing::Test {
 protected:
  FilterTestPlan plan;
};

TEST_F(FilterRecordTest, ANewFilterIsEmptyWithClearedSlots) {
  const CFilter filter(&plan.fields);
  EXPECT_EQ(filter.GetCriteriaCount(), 0);
  EXPECT_EQ(filter.GetDescription(), "");
  EXPECT_EQ(filter.GetName(), "");
  EXPECT_FALSE(filter.GetShowParentTasks());
  EXPECT_FALSE(filter.GetCaseSensitive());
  EXPECT_FALSE(filter.GetIgnoreFilter());
  // The bound is the capacity, not the count: with a count of 0, GetCriterion still reaches all
  // fifty slots, and each must hold the defaults.
  for (int i = 0; i < kMaxFilterCriteria; ++i) {
    const FilterCriterion& slot = filter.GetCriterion(i);
    EXPECT_EQ(slot.FieldName.GetFieldId(), 0);
    EXPECT_FALSE(slot.FieldName.ByName);
    EXPECT_EQ(slot.Logic, kFilterAnd);
    EXPECT_EQ(slot.Test, kFilterEqual);
    EXPECT_EQ(slot.Position, 0);
    EXPECT_EQ(slot.SelLong, 0);
    EXPECT_EQ(slot.SelDouble, 0.0);
    EXPECT_EQ(slot.Selection, "");
  }
}

TEST_F(FilterRecordTest, SlotsAreBoundedToFifty) {
  CFilter filter(&plan.fields);
  // AppendCriterion returns the index of the slot it opened, so call i must give i. A full filter
  // answers -1 and keeps its count, while reading outside 0 to 49 throws.
  for (int i = 0; i < kMaxFilterCriteria; ++i) ASSERT_EQ(filter.AppendCriterion(), i);
  EXPECT_EQ(filter.AppendCriterion(), -1);
  EXPECT_EQ(filter.GetCriteriaCount(), kMaxFilterCriteria);
  EXPECT_THROW((void)filter.GetCriterion(kMaxFilterCriteria), std::out_of_range);
  EXPECT_THROW((void)filter.GetCriterion(-1), std::out_of_range);
}

TEST_F(FilterRecordTest, ClearCriteriaKeepsDescriptionOptionsAndName) {
  CFilter filter = plan.One(task_field::kDescription, kFilterGreater, "x", 2);
  filter.SetDescription("d");
  filter.SetName("n");
  filter.SetCaseSensitive(true);
  filter.ClearCriteria();
  EXPECT_EQ(filter.GetCriteriaCount(), 0);
  // Slot 0 held "x" and kFilterGreater. Reading it after the clear proves that the slot itself is
  // reset and not just the count.
  EXPECT_EQ(filter.GetCriterion(0).Selection, "");
  EXPECT_EQ(filter.GetCriterion(0).Test, kFilterEqual);
  EXPECT_EQ(filter.GetDescription(), "d");
  EXPECT_EQ(filter.GetName(), "n");
  EXPECT_TRUE(filter.GetCaseSensitive());
}

TEST_F(FilterRecordTest, DisplayText) {
  CFilter filter(&plan.fields);
  EXPECT_EQ(filter.GetDisplayText(), "None");
  // One criterion shows its field name alone, and a second adds "...". A description takes the
  // place of both, and the ignore flag beats even the description.
  plan.Add(filter, kFilterAnd, task_field::kDescription, kFilterEqual, "x");
  EXPECT_EQ(filter.GetDisplayText(), "Description");
  plan.Add(filter, kFilterAnd, task_field::kId, kFilterEqual, "y");
  EXPECT_EQ(filter.GetDisplayText(), "Description...");
  filter.SetDescription("Pours");
  EXPECT_EQ(filter.GetDisplayText(), "Pours");
  filter.SetIgnoreFilter(true);
  EXPECT_EQ(filter.GetDisplayText(), "None");
}

TEST_F(FilterRecordTest, EqualityAndOrder) {
  CFilter a = plan.One(task_field::kDescription, kFilterEqual, "x");
  a.SetDescription("Alpha");
  a.SetName("lib\\alpha.flt");
  CFilter b = a;
  EXPECT_EQ(a, b);
  // Description and name compare without regard to case, unlike the selection further down, where
  // "x" and "X" make the filters differ.
  b.SetDescription("ALPHA");
  b.SetName("LIB\\ALPHA.FLT");
  EXPECT_EQ(a, b);
  // Stale slots beyond the count count too.
  b.GetCriterion(10).Selection = "stale";
  EXPECT_NE(a, b);
  b = a;
  b.GetCriterion(0).Selection = "X";
  EXPECT_NE(a, b);
  b = a;
  b.SetCaseSensitive(true);
  EXPECT_NE(a, b);
  // Two filters that are alike in content still differ when they were built on different field
  // tables.
  const CTaskFields otherPlan;
  CFilter elsewhere(&otherPlan);
  CFilter here(&plan.fields);
  EXPECT_NE(elsewhere, here);

  CFilter beta = a;
  // Only the description differs between the two filters here, so it alone decides the order.
  beta.SetDescription("beta");
  EXPECT_TRUE(a < beta);
  EXPECT_FALSE(beta < a);
}

}  // namespace

}  // namespace quel
