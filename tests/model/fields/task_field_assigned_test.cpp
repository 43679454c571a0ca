#include "model/fields/task_field_assigned.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/guid.h"
#include "model/fields/task_field.h"

namespace quel {
namespace {

// Texts around the length of a GUID in braces, which is held in place.
std::vector<std::string> GuidLengthTexts() {
  std::vector<std::string> texts = {"", "{", NewGuidText()};
  for (const std::size_t length : {37u, 38u, 39u, 200u}) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('A' + i % 26);
    texts.push_back(text);
  }
  texts.push_back(std::string("{\0\xC3\xA9}", 5));
  return texts;
}

TEST(FieldGuidText, KeepsItsBytesThroughCopiesMovesAndAssignments) {
  for (const std::string& text : GuidLengthTexts()) {
    SCOPED_TRACE(text);
    const FieldGuidText held(text);
    EXPECT_EQ(std::string_view(held), text);
    EXPECT_EQ(held.size(), text.size());
    EXPECT_EQ(held.HeapBytes(), text.size() > 38 ? text.size() : 0u);

    FieldGuidText copy(held);
    EXPECT_EQ(copy, held);
    FieldGuidText moved(std::move(copy));
    EXPECT_EQ(moved, text);
    EXPECT_TRUE(copy.empty()) << "a text moved from is empty";

    // Over a text of the other kind, in place and apart.
    for (const std::string& before : {std::string("{short}"), std::string(100, 'x')}) {
      FieldGuidText assigned(before);
      assigned = held;
      EXPECT_EQ(assigned, text);
      FieldGuidText taken(before);
      taken = FieldGuidText(text);
      EXPECT_EQ(taken, text);
      FieldGuidText fromText(before);
      fromText = text;
      EXPECT_EQ(fromText, text);
    }
    FieldGuidText self(text);
    self = std::string_view(self).substr(text.size() / 2);
    EXPECT_EQ(self, text.substr(text.size() / 2)) << "a part of itself";
    const FieldGuidText& same = self;
    self = same;
    EXPECT_EQ(self, text.substr(text.size() / 2));

    std::ostringstream printed;
    printed << held;
    EXPECT_EQ(printed.str(), text);
    EXPECT_EQ(held + "=v", text + "=v");
  }
}

TEST(FieldGuidText, ComparesAsItsText) {
  const FieldGuidText guid("{A}");
  EXPECT_TRUE(guid == "{A}");
  EXPECT_TRUE("{A}" == guid);
  EXPECT_FALSE(guid == "{A");
  EXPECT_FALSE(guid == std::string_view("{A}\0", 4));
  EXPECT_TRUE(guid == FieldGuidText("{A}"));
  EXPECT_FALSE(guid == FieldGuidText(std::string(40, 'A')));
}

TEST(CTaskFieldAssigned, CopiesHoldTheGuidOfTheirOwn) {
  CTaskField field;
  std::vector<CTaskFieldAssigned> values;
  values.emplace_back(field, "one");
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
