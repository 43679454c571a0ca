/*
 * Edits a list of named legend entries through a single selection and checks the resulting order,
 * texts and styles. Inserting, deleting and restyling all act at the selected entry, so what a
 * call does depends on the calls before it. A new list starts with nothing selected, and a change
 * that needs a selection then returns false.
 */
#include "document/print/custom_legend_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quel {
namespace {

std::vector<std::string> LegendNames(const std::vector<CustomLegendEntry>& entries) {
  std::vector<std::string> names;
  for (const CustomLegendEntry& entry : entries) names.push_back(entry.name);
  return names;
}

std::vector<CustomLegendEntry> ThreeEntries() {
  return {{ShapeStyle{}, "a"}, {ShapeStyle{}, "b"}, {ShapeStyle{}, "c"}};
}

// An insert selects the new entry, so the next one goes in front of it and the selection stays at
// 0.
TEST(CustomLegendList, InsertsGoBeforeTheSelectionSoThreeComeOutReversed) {
  CustomLegendList list({});
  EXPECT_TRUE(list.Insert("first"));
  EXPECT_TRUE(list.Insert("second"));
  EXPECT_TRUE(list.Insert("third"));
  EXPECT_EQ(list.Selected(), 0);
  EXPECT_EQ(LegendNames(list.Result()), (std::vector<std::string>{"third", "second", "first"}));
  EXPECT_EQ(list.Result()[0].style, CustomLegendList::NewEntryStyle());
}

TEST(CustomLegendList, InsertAtTheSecondItemPutsTheNewEntrySecond) {
  CustomLegendList list(ThreeEntries());
  list.Select(1);
  list.Insert("new");
  EXPECT_EQ(LegendNames(list.Result()), (std::vector<std::string>{"a", "new", "b", "c"}));
}

// Deleting clears the selection, and an insert without one appends: "new" ends up last, not in the
// place of "a".
TEST(CustomLegendList, DeleteThenInsertKeepsEveryEntryOnce) {
  CustomLegendList list(ThreeEntries());
  list.Select(0);
  EXPECT_TRUE(list.DeleteSelected());
  EXPECT_FALSE(list.DeleteSelected()) << "nothing is selected after a delete";
  list.Insert("new");
  EXPECT_EQ(LegendNames(list.Result()), (std::vector<std::string>{"b", "c", "new"}));
}

// At the limit an insert returns false and changes nothing. The front entry is still "49", the
// last one accepted, because each insert went before the one preceding it.
TEST(CustomLegendList, TheFiftyFirstInsertIsIgnored) {
  CustomLegendList list({});
  for (int entry = 0; entry < kMaxCustomLegendEntries; ++entry) ASSERT_TRUE(list.Insert(std::to_string(entry)));
  EXPECT_FALSE(list.Insert("too many"));
  EXPECT_EQ(list.Count(), static_cast<std::size_t>(kMaxCustomLegendEntries));
  EXPECT_EQ(list.Result().front().name, "49");
}

TEST(CustomLegendList, TextAndStyleChangeOnlyTheSelectedEntry) {
  CustomLegendList list(ThreeEntries());
  EXPECT_FALSE(list.SetSelectedText("x"));
  list.Select(2);
  EXPECT_TRUE(list.SetSelectedText("renamed"));
  ShapeStyle style;
  style.Value(ShapeStyle::kSymbol) = 4;
  EXPECT_TRUE(list.SetSelectedStyle(style));
  const std::vector<CustomLegendEntry> result = list.Result();
  EXPECT_EQ(LegendNames(result), (std::vector<std::string>{"a", "b", "renamed"}));
  EXPECT_EQ(result[2].style.Value(ShapeStyle::kSymbol), 4);
  EXPECT_EQ(result[1].style, ShapeStyle{});
  // An index outside the three entries clears the selection instead of keeping entry 2 or moving
  // to the nearest one.
  list.Select(7);
  EXPECT_EQ(list.Selected(), -1);
}

}  // namespace
}  // namespace quel
