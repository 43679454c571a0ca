#include "model/fields/task_user_field_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quel {
namespace {

// The GUIDs in the order the store lists them, each with its value.
std::vector<std::string> ListedUserFieldValues(const TaskUserFieldValues& values) {
  std::vector<std::string> listed;
  for (const CTaskFieldAssigned& value : values) listed.push_back(value.Guid + "=" + value.Value);
  return listed;
}

TEST(TaskUserFieldValues, ValuesAreListedInTheOrderOfTheirGuidTextsOnePerGuid) {
  TaskUserFieldValues values;
  // Added out of order, one GUID twice: the later value replaces the first.
  for (const char* guid : {"{C}", "{A}", "{E}", "{B}", "{D}"}) values.Set(CTaskFieldAssigned(guid, 1, "old"));
  values.Set(CTaskFieldAssigned("{B}", 5, "new"));
  values.Set(CTaskFieldAssigned("{F}", 1, "last"));
  EXPECT_EQ(ListedUserFieldValues(values),
            (std::vector<std::string>{"{A}=old", "{B}=new", "{C}=old", "{D}=old", "{E}=old", "{F}=last"}));
  ASSERT_NE(values.Find("{B}"), nullptr);
  EXPECT_EQ(values.Find("{B}")->Type, 5);
  EXPECT_EQ(values.Find("{BB}"), nullptr);
  EXPECT_EQ(values.Find(""), nullptr);
}

TEST(TaskUserFieldValues, TheOrderIsThatOfTheTextsAsStrings) {
  // Prefixes, case and bytes above 127 (compared unsigned) as a string's
  // own comparison orders them, whichever order they are added in.
  // Also texts equal in their first eight bytes, and a zero byte.
  std::vector<std::string> guids{"{a}", "{A}x", "{\xC3\xA9}", "{A}", "", "{", "{A}\x01", "{B", "{1234567-B}",
                                 "{1234567-A}", "{1234567", std::string("{A}\0", 4), std::string("{A}\0x", 5)};
  TaskUserFieldValues values;
  for (const std::string& guid : guids) values.Set(CTaskFieldAssigned(guid, 1, "v"));
  std::sort(guids.begin(), guids.end());
  std::vector<std::string> listed;
  for (const CTaskFieldAssigned& value : values) listed.push_back(value.Guid);
  EXPECT_EQ(listed, guids);
  for (const std::string& guid : guids) EXPECT_NE(values.Find(guid), nullptr) << guid;
  EXPECT_EQ(values.Find("{A}\x02"), nullptr);
}

TEST(TaskUserFieldValues, ErasingRemovesOnlyThatGuid) {
  TaskUserFieldValues values;
  for (const char* guid : {"{A}", "{B}", "{C}"}) values.Set(CTaskFieldAssigned(guid, 1, guid));
  EXPECT_EQ(values.erase("{B}"), 1u);
  EXPECT_EQ(values.erase("{B}"), 0u);
  EXPECT_EQ(values.erase("{Z}"), 0u);
  EXPECT_EQ(ListedUserFieldValues(values), (std::vector<std::string>{"{A}={A}", "{C}={C}"}));
}

TEST(TaskUserFieldValues, ThePairFormReadsTheGuidAndTheValue) {
  TaskUserFieldValues values;
  values.Set(CTaskFieldAssigned("{B}", 2, "two"));
  values.Set(CTaskFieldAssigned("{A}", 1, "one"));
  std::vector<std::string> read;
  for (const auto& [guid, value] : values) {
    ASSERT_FALSE(value == nullptr);
    read.push_back(guid + ":" + value->GetValue() + ":" + std::to_string(value.get()->GetType()));
  }
  EXPECT_EQ(read, (std::vector<std::string>{"{A}:one:1", "{B}:two:2"}));
}

}  // namespace
}  // namespace quel
