/*
 * Checks that copied assigned values own their guid text, whichever constructor made them, so that
 * changing the source afterwards leaves the copy alone.
 */
#include "model/fields/task_field_assigned.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/fields/task_field.h"

namespace quel {
namespace {

TEST(CTaskFieldAssigned, CopiesHoldTheGuidOfTheirOwn) {
  CTaskField field;
  std::vector<CTaskFieldAssigned> values;
  values.emplace_back(field, "one");
  // Sixty characters exceeds the 38 of a generated guid, so cutting to that length would show.
  values.emplace_back(std::string(60, 'g'), 2, "two");
  const std::vector<CTaskFieldAssigned> copies = values;
  values[0].Guid = "{changed}";
  values[1].Guid = "{changed too}";
  EXPECT_EQ(copies[0].Guid, field.Guid);
  EXPECT_EQ(copies[1].Guid, std::string(60, 'g'));
  EXPECT_EQ(copies[1].GetValue(), "two");
  EXPECT_EQ(copies[1].GetType(), 2);
}

}  // namespace
}  // namespace quel
