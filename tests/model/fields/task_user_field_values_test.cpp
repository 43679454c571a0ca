#include "model/fields/task_user_field_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quel {
namespace {

// The GUIDs in the order the store lists them, each with its value.
std::vector<std::string> ListedUserFieldValues(const TaskUserFieldValues& values) {
  std::vector<std::string> listed;
  for (const CTaskFieldAssigned& value : values) listed.push_back(std::string(value.Guid) + "=" + std::string(value.Value));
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
  for (const CTaskFieldAssigned& value : values) listed.emplace_back(value.Guid);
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
    read.push_back(std::string(guid) + ":" + std::string(value->GetValue()) + ":" + std::to_string(value.get()->GetType()));
  }
  EXPECT_EQ(read, (std::vector<std::string>{"{A}:one:1", "{B}:two:2"}));
}

TEST(TaskUserFieldValues, StoringSortedValuesMergesThemWithThoseHeld) {
  // Held values (type 1) and new ones (type 2) in GUID order: a GUID held
  // takes the new text and keeps its type; the list ends as one Set per
  // value would leave it.
  const struct {
    std::vector<std::string> held;
    std::vector<std::string> added;
    std::vector<std::string> listed;
  } cases[] = {
      {{}, {"{A}", "{B}"}, {"{A}=new:2", "{B}=new:2"}},
      {{"{A}", "{B}"}, {}, {"{A}=old:1", "{B}=old:1"}},
      {{"{B}", "{D}"}, {"{A}", "{C}", "{E}"}, {"{A}=new:2", "{B}=old:1", "{C}=new:2", "{D}=old:1", "{E}=new:2"}},
      {{"{B}", "{D}"}, {"{B}", "{D}"}, {"{B}=new:1", "{D}=new:1"}},
      {{"{A}", "{C}"}, {"{C}", "{D}"}, {"{A}=old:1", "{C}=new:1", "{D}=new:2"}},
      {{"{C}", "{D}"}, {"{A}", "{B}"}, {"{A}=new:2", "{B}=new:2", "{C}=old:1", "{D}=old:1"}},
      // New ones before, between and after the held ones, more than were held.
      {{"{B}", "{D}"}, {"{A}", "{B}", "{C}", "{E}", "{F}"},
       {"{A}=new:2", "{B}=new:1", "{C}=new:2", "{D}=old:1", "{E}=new:2", "{F}=new:2"}},
      // Equal in their first eight bytes, a prefix of another.
      {{"{1234567-B}", "{1234567"}, {"{1234567-A}", "{1234567-B}", "{1234567-C}"},
       {"{1234567=old:1", "{1234567-A}=new:2", "{1234567-B}=new:1", "{1234567-C}=new:2"}},
  };
  for (const auto& c : cases) {
    TaskUserFieldValues values;
    for (const std::string& guid : c.held) values.Set(CTaskFieldAssigned(guid, 1, "old"));
    std::vector<TaskUserFieldValues::Incoming> added;
    // The texts outlive the call only as views: copies are stored.
    std::vector<std::string> texts(c.added.size(), "new");
    for (std::size_t i = 0; i < c.added.size(); ++i) added.push_back({c.added[i], 2, texts[i]});
    values.StoreSorted(added);
    texts.assign(texts.size(), "overwritten after the call");
    std::vector<std::string> listed;
    for (const CTaskFieldAssigned& value : values)
      listed.push_back(std::string(value.Guid) + "=" + std::string(value.Value) + ":" + std::to_string(value.Type));
    EXPECT_EQ(listed, c.listed) << ::testing::PrintToString(c.held) << " + " << ::testing::PrintToString(c.added);
    // Each value is found where the list holds it.
    for (const CTaskFieldAssigned& value : values) {
      ASSERT_NE(values.Find(value.Guid), nullptr) << value.Guid;
      EXPECT_EQ(values.Find(value.Guid)->Value, value.Value);
    }
  }
}

// What the store should hold: GUID -> (type, value), in the same order.
using ModelUserFieldValues = std::map<std::string, std::pair<int, std::string>>;

std::vector<std::string> ListedModelUserFieldValues(const ModelUserFieldValues& model) {
  std::vector<std::string> listed;
  for (const auto& [guid, held] : model)
    listed.push_back(guid + "=" + held.second + ":" + std::to_string(held.first));
  return listed;
}

std::vector<std::string> ListedTypedUserFieldValues(const TaskUserFieldValues& values) {
  std::vector<std::string> listed;
  for (const CTaskFieldAssigned& value : values)
    listed.push_back(std::string(value.Guid) + "=" + std::string(value.Value) + ":" + std::to_string(value.Type));
  return listed;
}

TEST(TaskUserFieldValues, EveryChangeKeepsTheTextsOfTheOtherValuesAndOfCopies) {
  // A long run of changes, against a map doing the same: texts replaced
  // by longer and shorter ones, texts taken from the store's own values,
  // values removed and merged in, copies and moves between the stores.
  std::uint32_t seed = 12345;
  const auto below = [&seed](std::uint32_t bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % bound;
  };
  const auto guidOf = [](std::uint32_t n) {
    return "{" + std::to_string(n % 7) + "-" + std::string(n % 3 == 0 ? 30 : 4, static_cast<char>('a' + n % 5)) + "}";
  };
  const auto textOf = [&below]() { return std::string(below(40), static_cast<char>('A' + below(26))); };
  TaskUserFieldValues values;
  ModelUserFieldValues model;
  std::unique_ptr<TaskUserFieldValues> copy;
  ModelUserFieldValues copied;
  for (int step = 0; step < 3000; ++step) {
    const std::string guid = guidOf(below(40));
    switch (below(9)) {
      case 0:
      case 1: {
        const std::string text = textOf();
        const int type = static_cast<int>(below(5));
        values.Set(guid, type, text);
        model[guid] = {type, text};
        break;
      }
      case 2: {
        const std::string text = textOf();
        values.SetText(guid, 4, text);
        model.try_emplace(guid, 4, std::string()).first->second.second = text;
        break;
      }
      case 3:
        // Another value's own texts, as GUID and as value.
        if (!values.empty()) {
          const std::size_t from = below(static_cast<std::uint32_t>(values.size()));
          const std::size_t to = below(static_cast<std::uint32_t>(values.size()));
          const std::string fromGuid(values[from].Guid);
          const std::string fromValue(values[from].Value);
          const std::string toGuid(values[to].Guid);
          if (below(2) == 0) {
            values.SetTextAt(to, values[from].Value);
            model[toGuid].second = fromValue;
          } else {
            values.Set(values[from].Guid, 9, values[to].Value);
            model[fromGuid] = {9, model[toGuid].second};
          }
        }
        break;
      case 4:
        EXPECT_EQ(values.erase(guid), model.erase(guid));
        break;
      case 5: {
        std::vector<std::string> guids{guid, guidOf(below(40)), guidOf(below(40))};
        std::sort(guids.begin(), guids.end());
        guids.erase(std::unique(guids.begin(), guids.end()), guids.end());
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < guids.size(); ++i) texts.push_back(textOf());
        std::vector<TaskUserFieldValues::Incoming> sorted;
        for (std::size_t i = 0; i < guids.size(); ++i) {
          sorted.push_back({guids[i], 3, texts[i]});
          model.try_emplace(guids[i], 3, std::string()).first->second.second = texts[i];
        }
        values.StoreSorted(sorted);
        break;
      }
      case 6:
        copy = std::make_unique<TaskUserFieldValues>(values);
        copied = model;
        break;
      case 7:
        // The copy changes on its own, then comes back by move or by copy.
        if (copy) {
          copy->Set(guid, 1, "changed in the copy");
          copied[guid] = {1, "changed in the copy"};
          if (below(2) == 0)
            values = std::move(*copy);
          else
            values = *copy;
          model = copied;
          copy.reset();
        }
        break;
      default:
        if (below(20) == 0) {
          values.clear();
          model.clear();
        } else {
          TaskUserFieldValues moved(std::move(values));
          EXPECT_TRUE(values.empty());
          values = moved;
        }
        break;
    }
    ASSERT_EQ(ListedTypedUserFieldValues(values), ListedModelUserFieldValues(model)) << "step " << step;
    if (copy) {
      ASSERT_EQ(ListedTypedUserFieldValues(*copy), ListedModelUserFieldValues(copied)) << "step " << step;
    }
    std::size_t textBytes = 0;
    for (const auto& [held, typed] : model) textBytes += held.size() + typed.second.size();
    ASSERT_EQ(values.CopyBlockSizes()[2], model.empty() ? 0 : textBytes) << "step " << step;
  }
}

}  // namespace
}  // namespace quel
