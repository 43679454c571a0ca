/*
 * Checks a single field definition, CTaskField, and the value assigned to it, CTaskFieldAssigned.
 * The tests follow a definition from its default state through the attributes that its type brings
 * to its list of code values. That list holds plain strings in which "#@#" parts the code from its
 * description, and the getters, setters and searches all work on those strings. The last test
 * shows what an assigned value takes over from its definition.
 */
#include "model/fields/task_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/fields/task_field_assigned.h"

namespace quel {

namespace {

TEST(CTaskField, DefaultState) {
  const CTaskField field;
  EXPECT_EQ(field.Code, "");
  EXPECT_EQ(field.MaxLength, 0);
  EXPECT_FALSE(field.Editable);
  EXPECT_EQ(field.TotalKind, 0);
  EXPECT_EQ(field.NumberStyle, 0);
  EXPECT_TRUE(field.OfferSort);
  EXPECT_TRUE(field.OfferFilter);
  EXPECT_TRUE(field.OfferColumn);
  EXPECT_TRUE(field.OfferBoxContents);
  EXPECT_TRUE(field.OfferBarText);
  EXPECT_FALSE(field.OfferDatePoint);
  EXPECT_FALSE(field.OfferResourceSheet);
  EXPECT_EQ(field.DefaultWidth, 10);
  EXPECT_EQ(field.Category, 0);
  EXPECT_EQ(field.Heading1, "");
  EXPECT_EQ(field.Heading2, "");
  EXPECT_FALSE(field.IsUserField);
  EXPECT_EQ(field.Index, -1);
  EXPECT_EQ(field.LongName, "");
  EXPECT_EQ(field.Type, 0);
  EXPECT_EQ(field.GetCodeValueCount(), 0);
  EXPECT_EQ(field.Guid.size(), 38u);
  // Two fields built separately must differ in guid, since CTaskFields looks fields up by it.
  EXPECT_NE(field.Guid, CTaskField().Guid);
}

// Copying carries the guid over, unlike default construction, which makes a new one. A copy
// therefore still stands for the same field.
TEST(CTaskField, CopyKeepsGuidAndCodeValues) {
  CTaskField field;
  field.LongName = "Region";
  field.Type = kFieldTypeCode;
  field.AddCodeValue("N", "North");
  const CTaskField copy = field;
  EXPECT_EQ(copy.Guid, field.Guid);
  EXPECT_EQ(copy.LongName, "Region");
  EXPECT_EQ(copy.CodeValues, field.CodeValues);
}

TEST(CTaskField, TypeNames) {
  const std::pair<int, const char*> cases[] = {
      {1, "Text"},    {2, "Start Date"}, {3, "Finish Date"}, {4, "Duration"}, {5, "Integer"}, {6, "Number"},
      {7, "Cost"},    {8, "Code"},       {0, "Unknown"},     {9, "Unknown"},  {-1, "Unknown"},
  };
  for (const auto& [type, name] : cases) {
    EXPECT_EQ(GetFieldTypeName(type), name) << type;
    CTaskField field;
    field.Type = type;
    EXPECT_EQ(field.GetTypeName(), name) << type;
  }
}

TEST(CTaskField, SetTypeAttributesPerType) {
  struct Case {
    int type;
    int maxLength;
    int totalKind;
    int numberStyle;
    bool offerDatePoint;
  };
  const Case cases[] = {
      {1, 2147483647, 0, 0, false}, {2, 20, 0, 0, true},  {3, 20, 0, 0, true}, {4, 9, 0, 0, false},
      {5, 20, 3, 1, false},         {6, 20, 3, 1, false}, {7, 20, 4, 2, false}, {8, 2147483647, 0, 0, false},
  };
  // Needs a new field for each case, because total kind and date point can carry over from an
  // earlier call on the same field.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CTaskField field;
    field.SetTypeAttributes(c.type);
    EXPECT_EQ(field.MaxLength, c.maxLength);
    EXPECT_EQ(field.TotalKind, c.totalKind);
    EXPECT_EQ(field.NumberStyle, c.numberStyle);
    EXPECT_EQ(field.OfferDatePoint, c.offerDatePoint);
    EXPECT_EQ(field.Type, 0) << "the type itself is not set";
  }
}

// Maximum length and number style follow the latest known type, while total kind and date point
// are only ever switched on. Going from cost to text therefore leaves total kind at 4, so the
// result depends on the types applied before.
TEST(CTaskField, SetTypeAttributesNeverClearsTotalKindOrDatePoint) {
  CTaskField field;
  field.SetTypeAttributes(7);
  EXPECT_EQ(field.MaxLength, 20);
  EXPECT_EQ(field.TotalKind, 4);
  EXPECT_EQ(field.NumberStyle, 2);
  field.SetTypeAttributes(1);
  EXPECT_EQ(field.MaxLength, 2147483647);
  EXPECT_EQ(field.NumberStyle, 0);
  EXPECT_EQ(field.TotalKind, 4);

  field.SetTypeAttributes(3);
  EXPECT_TRUE(field.OfferDatePoint);
  field.SetTypeAttributes(4);
  EXPECT_TRUE(field.OfferDatePoint);
  EXPECT_EQ(field.MaxLength, 9);
}

// Cost first sets length 20, total kind 4 and style 2. An unknown type then resets the style to 0
// and leaves the other two as cost set them.
TEST(CTaskField, SetTypeAttributesOfUnknownTypeOnlyResetsNumberStyle) {
  for (int type : {0, 9, -1}) {
    CTaskField field;
    field.SetTypeAttributes(7);
    field.SetTypeAttributes(type);
    EXPECT_EQ(field.NumberStyle, 0);
    EXPECT_EQ(field.MaxLength, 20);
    EXPECT_EQ(field.TotalKind, 4);
  }
}

TEST(CTaskField, SetTypeFromName) {
  CTaskField field;
  // The name is matched without regard to case, and its type's attributes are applied in the same
  // call, so no separate SetTypeAttributes is needed.
  field.SetTypeFromName("finish DATE");
  EXPECT_EQ(field.Type, 3);
  EXPECT_EQ(field.MaxLength, 20);
  EXPECT_TRUE(field.OfferDatePoint);

  field.SetTypeFromName("COST");
  EXPECT_EQ(field.Type, 7);
  EXPECT_EQ(field.NumberStyle, 2);

  // An unknown name keeps the type and applies its attributes again.
  field.NumberStyle = 4;
  field.SetTypeFromName("Money");
  EXPECT_EQ(field.Type, 7);
  EXPECT_EQ(field.NumberStyle, 2);
  field.SetTypeFromName(" Cost");
  EXPECT_EQ(field.Type, 7);
}

TEST(CTaskField, CodeValueParts) {
  CTaskField field;
  // The entry splits at the first separator, so "A#@#B#@#C" has code A and description "B#@#C".
  // The display text adds " - " only when there is a description, even if the code is empty. An
  // index outside the list gives empty strings, just as the stored empty entry at 4 does.
  field.SetCodeValues({"N#@#North", "S#@#", "W", "A#@#B#@#C", "", "#@#Only description"});
  struct Case {
    int index;
    const char* code;
    const char* description;
    const char* text;
    const char* entry;
  };
  const Case cases[] = {
      {0, "N", "North", "N - North", "N#@#North"},
      {1, "S", "", "S", "S#@#"},
      {2, "W", "", "W", "W"},
      {3, "A", "B#@#C", "A - B#@#C", "A#@#B#@#C"},
      {4, "", "", "", ""},
      {5, "", "Only description", " - Only description", "#@#Only description"},
      {6, "", "", "", ""},
      {-1, "", "", "", ""},
  };
  EXPECT_EQ(field.GetCodeValueCount(), 6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(field.GetCodeValue(c.index), c.code);
    EXPECT_EQ(field.GetCodeDescription(c.index), c.description);
    EXPECT_EQ(field.GetCodeValueText(c.index), c.text);
    EXPECT_EQ(field.GetCodeValueEntry(c.index), c.entry);
  }
}

TEST(CTaskField, EditingCodeValues) {
  CTaskField field;
  field.AddCodeValue("N", "North");
  field.AddCodeValue("S", "");
  // AddCodeValue writes the separator even when both parts are empty, which gives "#@#" and not an
  // empty string.
  field.AddCodeValue("", "");
  EXPECT_EQ(field.CodeValues, (std::vector<std::string>{"N#@#North", "S#@#", "#@#"}));

  field.SetCodeValueCode(0, "NO");
  field.SetCodeValueDescription(1, "South");
  field.SetCodeValueCode(2, "E");
  EXPECT_EQ(field.CodeValues, (std::vector<std::string>{"NO#@#North", "S#@#South", "E#@#"}));

  // A bare entry without separator gains one when its description is set: "W" becomes "W#@#West".
  field.CodeValues.push_back("W");
  field.SetCodeValueDescription(3, "West");
  field.InsertCodeValueEntry(0, "C#@#Centre");
  EXPECT_EQ(field.CodeValues,
            (std::vector<std::string>{"C#@#Centre", "NO#@#North", "S#@#South", "E#@#", "W#@#West"}));

  // The insert at 0 moved the others up by one, so index 1 now holds "NO" and not "S".
  field.RemoveCodeValue(1);
  EXPECT_EQ(field.CodeValues, (std::vector<std::string>{"C#@#Centre", "S#@#South", "E#@#", "W#@#West"}));
  // A smaller count cuts entries off the end. A larger one pads with truly empty strings, without
  // the separator that AddCodeValue would write.
  field.SetCodeValueCount(2);
  EXPECT_EQ(field.CodeValues, (std::vector<std::string>{"C#@#Centre", "S#@#South"}));
  field.SetCodeValueCount(3);
  EXPECT_EQ(field.CodeValues, (std::vector<std::string>{"C#@#Centre", "S#@#South", ""}));
}

TEST(CTaskField, BadCodeValueIndexesChangeNothing) {
  CTaskField field;
  field.SetCodeValues({"A#@#a", "B#@#b"});
  const std::vector<std::string> before = field.CodeValues;
  field.SetCodeValueCode(2, "X");
  field.SetCodeValueCode(-1, "X");
  field.SetCodeValueDescription(5, "X");
  field.RemoveCodeValue(2);
  field.RemoveCodeValue(-1);
  field.InsertCodeValueEntry(-1, "X");
  // A negative count acts as zero and empties the list, so the saved entries are put back before
  // the inserts below.
  field.SetCodeValueCount(-3);
  EXPECT_TRUE(field.CodeValues.empty());
  field.SetCodeValues(before);
  // Inserting past the end pads the gap: with two entries and index 4, positions 2 and 3 become
  // empty and the new entry lands exactly at 4.
  field.InsertCodeValueEntry(4, "D#@#d");
  EXPECT_EQ(field.CodeValues, (std::vector<std::string>{"A#@#a", "B#@#b", "", "", "D#@#d"}));
  field.InsertCodeValueEntry(2, "C#@#c");
  EXPECT_EQ(field.GetCodeValue(2), "C");
}

TEST(CTaskField, FindCodeValueNormalisesTheTypedCode) {
  CTaskField field;
  // The stored spaces around "beta" are ignored in the comparison but come back in the result.
  // "Alpha" occurs twice, and the lower index wins.
  field.SetCodeValues({"Alpha#@#first", " beta #@#second", "GAMMA", "Alpha#@#again"});
  struct Case {
    const char* typed;
    int index;
    const char* after;
  };
  const Case cases[] = {
      {"  alpha ", 0, "Alpha"},  {"ALPHA", 0, "Alpha"},   {"Beta", 1, " beta "}, {"\tgamma\r\n", 2, "GAMMA"},
      {"delta", -1, ""},         {"alp", -1, ""},         {"first", -1, ""},     {"", -1, ""},
  };
  for (const Case& c : cases) {
    // FindCodeValue rewrites its argument, so it needs a string of its own. A hit puts in the code
    // as stored, a miss clears it: "ALPHA" becomes "Alpha", "delta" becomes empty.
    std::string text = c.typed;
    EXPECT_EQ(field.FindCodeValue(text), c.index) << c.typed;
    EXPECT_EQ(text, c.after) << c.typed;
  }
}

TEST(CTaskField, FindCodeValueComparesNonAsciiCodesUpperCased) {
  CTaskField field;
  // Case folding has to cover letters beyond ASCII in UTF-8 text. Folding only A to Z would leave
  // the accented letters different and miss the match.
  field.AddCodeValue("\xC3\xA9t\xC3\xA9", "summer");  // "été"
  std::string text = " \xC3\x89T\xC3\x89";              // " ÉTÉ"
  EXPECT_EQ(field.FindCodeValue(text), 0);
  EXPECT_EQ(text, "\xC3\xA9t\xC3\xA9");
}

// Compares the whole display text without regard to case, but does not trim it. "N" fails because
// entry 0 reads "N - North", while "s" succeeds because an entry with no description shows its
// code alone.
TEST(CTaskField, FindCodeValueText) {
  CTaskField field;
  field.SetCodeValues({"N#@#North", "S#@#", "W"});
  EXPECT_EQ(field.FindCodeValueText("n - north"), 0);
  EXPECT_EQ(field.FindCodeValueText("N - North"), 0);
  EXPECT_EQ(field.FindCodeValueText("s"), 1);
  EXPECT_EQ(field.FindCodeValueText("W"), 2);
  EXPECT_EQ(field.FindCodeValueText("N"), -1);
  EXPECT_EQ(field.FindCodeValueText(" N - North"), -1);
  EXPECT_EQ(field.FindCodeValueText("S - "), -1);
}

TEST(CTaskField, ListsSortByLongNameCaseSensitively) {
  std::vector<CTaskField> fields(4);
  fields[0].LongName = "beta";
  fields[1].LongName = "Beta";
  fields[2].LongName = "alpha";
  fields[3].LongName = "Alpha";
  // Plain character order puts capitals ahead of small letters, so "Beta" comes before "alpha".
  std::sort(fields.begin(), fields.end(), TaskFieldLessByLongName);
  std::vector<std::string> names;
  for (const CTaskField& field : fields) names.push_back(field.LongName);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Beta", "alpha", "beta"}));
}

TEST(CTaskFieldAssigned, TakesGuidAndTypeFromTheDefinition) {
  CTaskField field;
  field.Type = kFieldTypeCost;
  // Guid and type are taken when the value is constructed. A later change of the definition's type
  // does not reach it.
  CTaskFieldAssigned value(field, "12.50");
  EXPECT_EQ(value.Guid, field.Guid);
  EXPECT_EQ(value.GetType(), 7);
  EXPECT_EQ(value.GetValue(), "12.50");

  field.Type = kFieldTypeText;
  EXPECT_EQ(value.GetType(), 7) << "the type at the time of assignment is kept";

  // Empty text is accepted as a value and replaces the old one.
  EXPECT_TRUE(value.SetValue(""));
  EXPECT_EQ(value.GetValue(), "");

  const CTaskFieldAssigned read("{GUID}", 3, "25/04/08");
  const CTaskFieldAssigned copy = read;
  EXPECT_EQ(copy.Guid, "{GUID}");
  EXPECT_EQ(copy.GetType(), 3);
  EXPECT_EQ(copy.GetValue(), "25/04/08");
}

}  // namespace

}  // namespace quel
