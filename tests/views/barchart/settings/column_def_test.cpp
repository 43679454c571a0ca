/*
 * Checks that a column bound to a user field still finds it after being copied and after the
 * field's long name changes.
 */
#include "views/barchart/settings/column_def.h"

#include <gtest/gtest.h>

#include "tests/model/sorting/sort_test_plan.h"

namespace quel {
namespace {

TEST(ColumnDef, CopiesOfAUserFieldColumnFollowTheFieldThroughARename) {
  SortTestPlan plan;
  const int id = plan.AddUserField("Cost Centre", 1);
  ColumnDef column;
  column.SetFieldId(plan.fields, id);
  column.m_strHeading1 = "Centre";
  const ColumnDef copy = column;
  EXPECT_EQ(copy, column);

  plan.fields.GetEditableField(id)->LongName = "Budget Centre";
  // Copied after the rename, from columns bound under the old name.
  ColumnDef first = column;
  ColumnDef second = copy;
  EXPECT_EQ(first.GetFieldId(plan.fields), id);
  EXPECT_EQ(second.GetFieldId(plan.fields), id);
  EXPECT_EQ(second.m_field.ToText(plan.fields), "Budget Centre");
}

}  // namespace
}  // namespace quel
