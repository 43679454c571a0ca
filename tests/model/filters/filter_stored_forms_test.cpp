// The native and XML forms of a filter: round trips, layout and refusals.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/xml/xml_element.h"
#include "model/fields/task_field_ids.h"
#include "platform/archive.h"
#include "platform/value_archive.h"
#include "tests/model/filters/filter_test_plan.h"

namespace quel {

namespace {

// Each test compares whole filters. That comparison covers the name and the slots beyond the count
// too, so a loader that touches either by mistake is noticed.
class FilterStoredFormsTest : public ::testing::Test {
 protected:
  // A filter of `count` criteria whose members all differ.
  CFilter Full(int count) {
    // The values cycle with different periods (2, 7, 6 and 4), so swapped members or shifted
    // criteria show up in a comparison. Criterion 48 gets field 58, test 0 and position 0;
    // criterion 49 gets field 2, because 49 is a multiple of 7.
    CFilter filter(&plan.fields);
    // The angle brackets, ampersand and quotes have to be escaped in XML, and the "é" in the
    // selections checks text outside ASCII.
    filter.SetDescription("Late <works> & \"more\"");
    filter.SetShowParentTasks(true);
    filter.SetCaseSensitive(true);
    filter.SetIgnoreFilter(false);
    for (int i = 0; i < count; ++i) {
      plan.Add(filter, i % 2, i % 7 == 0 ? 2 : 10 + i, i % 6, "sel " + std::to_string(i) + " é", i % 4);
      FilterCriterion& criterion = filter.GetCriterion(i);
      // Add leaves SelLong and SelDouble alone, so both are set here. Criterion 0 gets 1000 and
      // -3.5, criterion 49 gets 951 and 57.75.
      criterion.SelLong = 1000 - i;
      // Six decimals survive the native form exactly.
      criterion.SelDouble = i * 1.25 - 3.5;
    }
    return filter;
  }

  // Serialize works in both directions, and the archive it is given decides which. Store and Load
  // differ only in how they open that archive.
  std::string Store(CFilter& filter) {
    CArchive archive = CArchive::ForStoring();
    EXPECT_TRUE(filter.Serialize(archive));
    return archive.TakeBuffer();
  }
  bool Load(CFilter& filter, std::string bytes, std::string* error = nullptr) {
    // The bytes are moved into the archive, which is why the parameter is taken by value. The
    // error pointer may stay null when a test does not look at the reason.
    CArchive archive = CArchive::ForLoading(std::move(bytes));
    return filter.Serialize(archive, error);
  }

  // A native form written value by value, with the criteria given as field texts.
  std::string RawNative(int count, const std::vector<std::string>& fieldTexts) {
    // The count is independent of the list of field texts, so a test can write forms that a filter
    // of at most fifty criteria would not store itself, such as a count of -1 with no criteria.
    CArchive archive = CArchive::ForStoring();
    CValueArchive values;
    values.Attach(archive);
    int zero = 0;
    int stored = count;
    std::string description = "raw";
    std::string blank;
    // The checkpoints and values have to follow the order in which the filter reads them.
    // Checkpoint 1 opens the form, 2 comes between the count and the criteria, and 3 closes it.
    values.Checkpoint("filter", 1);
    values.SerializeInt(zero);
    values.SerializeInt(zero);
    values.SerializeString(description);
    values.SerializeInt(zero);
    values.SerializeString(blank);
    values.SerializeInt(stored);
    values.Checkpoint("filter", 2);
    for (std::string text : fieldTexts) {
      // The order of types matches the elements in XmlLayout: a double, two numbers, the field
      // text, two numbers, the selection. The values are the same for each criterion because these
      // tests vary the field text and the count.
      double selDouble = 1.5;
      std::int32_t number = 1;
      std::string selection = "x";
      values.SerializeDouble(selDouble);
      values.SerializeLong(number);
      values.SerializeLong(number);
      values.SerializeString(text);
      values.SerializeLong(number);
      values.SerializeLong(number);
      values.SerializeString(selection);
    }
    values.Checkpoint("filter", 3);
    return archive.TakeBuffer();
  }

  FilterTestPlan plan;
};

TEST_F(FilterStoredFormsTest, NativeFormKeepsEveryMemberOfFiftyCriteria) {
  CFilter original = Full(kMaxFilterCriteria);
  // The native form does not carry the name, but equality compares it. Both filters get the same
  // one, or the comparison below would fail.
  original.SetName("Library name");
  CFilter loaded(&plan.fields);
  loaded.SetName("Library name");
  ASSERT_TRUE(Load(loaded, Store(original)));
  EXPECT_EQ(loaded, original);
  EXPECT_EQ(loaded.GetCriteriaCount(), kMaxFilterCriteria);
  // The last slot is also checked against literal values, so the test does not rest on the
  // equality operator alone.
  EXPECT_EQ(loaded.GetCriterion(49).Selection, "sel 49 é");
  EXPECT_EQ(loaded.GetCriterion(49).SelDouble, 49 * 1.25 - 3.5);
  // A successful load must not put a message in front of the user.
  EXPECT_TRUE(plan.prompt->Shown().empty());
}

TEST_F(FilterStoredFormsTest, NativeFormLeavesNameAndLaterSlots) {
  CFilter original = Full(2);
  original.SetName("saved as");
  // The target starts with more criteria than the stored form has, so there are slots that the
  // load has no values for.
  CFilter loaded = Full(5);
  loaded.SetName("kept");
  ASSERT_TRUE(Load(loaded, Store(original)));
  EXPECT_EQ(loaded.GetName(), "kept");
  EXPECT_EQ(loaded.GetCriteriaCount(), 2);
  // Loading sets the count to 2 but does not clear what lies beyond it, so slot 4 keeps its old
  // text. A loaded filter can therefore differ from the stored one although their active criteria
  // agree.
  EXPECT_EQ(loaded.GetCriterion(4).Selection, "sel 4 é");
}

TEST_F(FilterStoredFormsTest, NativeFormWritesBuiltInFieldsByIdAndUserFieldsByName) {
  CTaskField field;
  field.LongName = "Zone";
  field.SetTypeAttributes(kFieldTypeText);
  field.Type = kFieldTypeText;
  // AddUserField returns the id of the new field, which the second criterion then uses like a
  // built-in id.
  const int zone = plan.fields.AddUserField(field);
  CFilter filter = plan.One(task_field::kStart, kFilterEqual, "a");
  plan.Add(filter, kFilterOr, zone, kFilterEqual, "b");
  const std::string bytes = Store(filter);
  CArchive archive = CArchive::ForLoading(bytes);
  // The whole form is read back as a run of strings, whatever type each value was written as. The
  // field texts can then be found without fixing their position in the form.
  std::vector<std::string> texts;
  while (!archive.AtEnd()) texts.push_back(archive.ReadString());
  // The id is padded with blanks to four characters between the markers: 14 becomes "^^  14^^" and
  // 2 becomes "^^   2^^". A user field is stored as its bare long name instead.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "^^  14^^"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Zone"), texts.end());
}

TEST_F(FilterStoredFormsTest, BadNativeFormsAreRefusedAndChangeNothing) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // Every field text is valid, so the number of criteria, one above the limit, is the only reason
  // to refuse the form.
  std::vector<std::string> fiftyOne(51, "^^   2^^");
  // Messages count criteria from 1. In the case with two field texts the first is valid, so it
  // also shows that a good criterion read before the bad one is not kept.
  const std::vector<Case> cases = {
      {"51 criteria", RawNative(51, fiftyOne), "The filter holds 51 criteria; a filter can hold at most 50."},
      {"negative count", RawNative(-1, {}), "The filter holds -1 criteria; a filter can hold at most 50."},
      {"id form not a number", RawNative(2, {"^^   2^^", "^^ab12^^"}),
       "Criterion 2 of the filter does not name a task field: \"^^ab12^^\"."},
      {"id beyond built-in fields", RawNative(1, {"^^ 203^^"}),
       "Criterion 1 of the filter does not name a task field: \"^^ 203^^\"."},
      {"empty field text", RawNative(1, {""}), "Criterion 1 of the filter does not name a task field: \"\"."},
  };
  for (const Case& c : cases) {
    // The target starts with three criteria and a description, so a load that wrote some of its
    // values before failing would make it differ from the copy.
    CFilter filter = Full(3);
    const CFilter before = filter;
    std::string error;
    EXPECT_FALSE(Load(filter, c.bytes, &error)) << c.name;
    EXPECT_EQ(error, c.reason) << c.name;
    EXPECT_EQ(filter, before) << c.name;
  }
}

TEST_F(FilterStoredFormsTest, KeepingReadableTakesTheFirstFiftyCriteriaThatNameAFieldAndSaysWhatWentMissing) {
  struct Case {
    const char* name;
    std::vector<std::string> fields;
    int kept;
    std::string dropped;
  };
  std::vector<std::string> fiftyTwo(52, "^^   2^^");
  // The text in the middle names no field. The last names field 0, which is a real field and must
  // not be taken for an empty one.
  std::vector<std::string> withUnknown{"^^   2^^", "^^ab12^^", "^^   0^^"};
  std::vector<std::string> both = fiftyTwo;
  // Index 3 is criterion 4 in the message. Without it 51 of the 52 criteria are readable, still
  // over the limit, so 50 are kept and both reasons are reported, separated by a blank.
  both[3] = "";
  const std::vector<Case> cases = {
      {"52 criteria", fiftyTwo, 50, "The filter holds 52 criteria; a filter can hold at most 50."},
      {"a criterion naming no field", withUnknown, 2,
       "Criterion 2 of the filter does not name a task field: \"^^ab12^^\"."},
      {"both", both, 50,
       "The filter holds 52 criteria; a filter can hold at most 50. "
       "Criterion 4 of the filter does not name a task field: \"\"."},
      {"nothing wrong", {"^^   2^^"}, 1, ""},
  };
  for (const Case& c : cases) {
    CFilter filter = Full(3);
    CArchive archive = CArchive::ForLoading(RawNative(static_cast<int>(c.fields.size()), c.fields));
    // The text starts out filled because the loader has to replace it: when nothing is dropped it
    // must come back empty.
    std::string dropped = "stale";
    // Dropping criteria still counts as success. The caller learns of the loss from the text, not
    // from the return value.
    ASSERT_TRUE(filter.LoadKeepingReadable(archive, dropped)) << c.name;
    EXPECT_EQ(filter.GetCriteriaCount(), c.kept) << c.name;
    EXPECT_EQ(dropped, c.dropped) << c.name;
    EXPECT_EQ(filter.GetDescription(), "raw") << c.name;
  }
  // The criterion after the dropped one moved up into its place.
  CFilter filter = Full(3);
  CArchive archive = CArchive::ForLoading(RawNative(3, withUnknown));
  std::string dropped;
  ASSERT_TRUE(filter.LoadKeepingReadable(archive, dropped));
  // Of the fields 2, unreadable and 0, the first and last are kept, so slot 1 must now resolve to
  // 0.
  CFieldName second = filter.GetCriterion(1).FieldName;
  EXPECT_EQ(second.Resolve(plan.fields), 0);
  // A negative count is still refused, the filter unchanged.
  CFilter refused = Full(3);
  const CFilter before = refused;
  CArchive negative = CArchive::ForLoading(RawNative(-1, {}));
  // Keeping what is readable needs a usable count. A negative one gives no number of criteria to
  // read, so the load fails as Serialize does.
  EXPECT_FALSE(refused.LoadKeepingReadable(negative, dropped));
  EXPECT_EQ(refused, before);
}

TEST_F(FilterStoredFormsTest, ACutOffNativeFormThrowsAndChangesNothing) {
  CFilter original = Full(4);
  std::string bytes = Store(original);
  // Half of the bytes end the form in the middle. Running out of data is reported by an exception,
  // whereas a complete form with bad content makes the load return false.
  bytes.resize(bytes.size() / 2);
  CFilter filter = Full(1);
  const CFilter before = filter;
  EXPECT_THROW((void)Load(filter, bytes), CArchiveException);
  // The exception must not leave values already read in the filter, so a load may change it only
  // once the whole form has been read.
  EXPECT_EQ(filter, before);
}

TEST_F(FilterStoredFormsTest, XmlFormKeepsEveryMemberOfFiftyCriteria) {
  CFilter original = Full(kMaxFilterCriteria);
  // The caller supplies the element and SaveXml fills it, so the filter does not choose the name
  // of its own root.
  XmlElement element("Filter");
  original.SaveXml(element);
  // Through the text form and back.
  const std::optional<XmlElement> parsed = ParseXmlDocument(WriteXmlDocument(element));
  ASSERT_TRUE(parsed.has_value());
  // Neither filter is given a name here, so full equality can be expected without setting one on
  // both sides.
  CFilter loaded(&plan.fields);
  std::string error;
  ASSERT_TRUE(loaded.LoadXml(*parsed, &error)) << error;
  EXPECT_EQ(loaded, original);
}

TEST_F(FilterStoredFormsTest, XmlLayout) {
  // The expected text fixes the order of the elements as well as their values. Logic and Test
  // appear as numbers, 0 for kFilterAnd and 1 for kFilterGreater, and the field appears in the
  // same padded form as in the native layout.
  CFilter filter = plan.One(task_field::kDescription, kFilterGreater, "Pour", 3);
  filter.GetCriterion(0).SelDouble = 2.5;
  filter.GetCriterion(0).SelLong = -7;
  filter.SetDescription("Pouring");
  filter.SetIgnoreFilter(true);
  XmlElement element("Filter");
  filter.SaveXml(element);
  EXPECT_EQ(WriteXmlElement(element),
            "<Filter><Criterias><Criteria><SelDouble>2.5</SelDouble><Logic>0</Logic><Test>1</Test>"
            "<FieldName>^^   2^^</FieldName><Position>3</Position><SelLong>-7</SelLong>"
            "<Selection>Pour</Selection></Criteria></Criterias><Description>Pouring</Description><Blank/>"
            "<ShowParentTasks>false</ShowParentTasks><CaseSensitive>false</CaseSensitive>"
            "<IgnoreFilter>true</IgnoreFilter><Blank/></Filter>");
}

TEST_F(FilterStoredFormsTest, XmlLoaderDefaultsAndNestedCriteria) {
  // The empty form the cash-flow settings start with.
  const std::optional<XmlElement> empty = ParseXmlDocument(
      "<F><Criterias/><Description>Entire Plan</Description><Blank/><ShowParentTasks>false</ShowParentTasks>"
      "<CaseSensitive>false</CaseSensitive><IgnoreFilter>false</IgnoreFilter><Blank/></F>");
  ASSERT_TRUE(empty.has_value());
  // The filter starts with two criteria and ShowParentTasks on, so the empty form has to switch
  // both off and cannot pass by leaving them alone.
  CFilter filter = Full(2);
  ASSERT_TRUE(filter.LoadXml(*empty));
  EXPECT_EQ(filter.GetCriteriaCount(), 0);
  EXPECT_EQ(filter.GetDescription(), "Entire Plan");
  EXPECT_FALSE(filter.GetShowParentTasks());

  // Criteria at any depth, optional numbers missing, a decimal comma.
  const std::optional<XmlElement> nested = ParseXmlDocument(
      "<F><Criteria><FieldName>^^  14^^</FieldName><Logic>0</Logic><Position>0</Position>"
      "<Selection>a</Selection><SelDouble>1,5</SelDouble></Criteria>"
      "<Group><Criteria><FieldName>^^   2^^</FieldName><Logic>1</Logic><Position>2</Position>"
      "<Selection>b</Selection></Criteria></Group><CaseSensitive>true</CaseSensitive></F>");
  ASSERT_TRUE(nested.has_value());
  // The same filter is loaded a second time. This form has no description, so the "Entire Plan" of
  // the first load must give way to an empty text.
  ASSERT_TRUE(filter.LoadXml(*nested));
  ASSERT_EQ(filter.GetCriteriaCount(), 2);
  EXPECT_EQ(filter.GetDescription(), "");
  EXPECT_TRUE(filter.GetCaseSensitive());
  // "1,5" is read as 1.5, so a comma is accepted as the decimal sign.
  EXPECT_EQ(filter.GetCriterion(0).SelDouble, 1.5);
  EXPECT_EQ(filter.GetCriterion(0).FieldName.GetFieldId(), task_field::kStart);
  // The second criterion sits inside a Group element and is still found, after the first, in
  // document order. Its missing Test and SelLong are read as 0.
  EXPECT_EQ(filter.GetCriterion(1).Logic, 1);
  EXPECT_EQ(filter.GetCriterion(1).Position, 2);
  EXPECT_EQ(filter.GetCriterion(1).Test, 0);
  EXPECT_EQ(filter.GetCriterion(1).SelLong, 0);
}

TEST_F(FilterStoredFormsTest, BadXmlFormsAreRefusedAndChangeNothing) {
  // These are the four elements a criterion cannot do without. The cases below leave out one of
  // them, or append one unreadable optional element, so each has a single reason to fail.
  const std::string good =
      "<FieldName>^^   2^^</FieldName><Logic>0</Logic><Position>0</Position><Selection>a</Selection>";
  std::string fiftyOne = "<F><Criterias>";
  // Each of the 51 criteria is valid, so the limit alone causes the refusal.
  for (int i = 0; i < 51; ++i) fiftyOne += "<Criteria>" + good + "</Criteria>";
  fiftyOne += "</Criterias></F>";
  struct Case {
    const char* name;
    std::string xml;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"51 criteria", fiftyOne, "The filter holds 51 criteria; a filter can hold at most 50."},
      {"no field name", "<F><Criteria><Logic>0</Logic><Position>0</Position><Selection>a</Selection></Criteria></F>",
       "The filter is incomplete: criterion 1 has no \"FieldName\"."},
      {"no logic",
       "<F><Criteria>" + good + "</Criteria><Criteria><FieldName>^^   2^^</FieldName><Position>0</Position>"
                                "<Selection>a</Selection></Criteria></F>",
       "The filter is incomplete: criterion 2 has no \"Logic\"."},
      {"no position", "<F><Criteria><FieldName>^^   2^^</FieldName><Logic>0</Logic><Selection>a</Selection></Criteria></F>",
       "The filter is incomplete: criterion 1 has no \"Position\"."},
      {"no selection", "<F><Criteria><FieldName>^^   2^^</FieldName><Logic>0</Logic><Position>0</Position></Criteria></F>",
       "The filter is incomplete: criterion 1 has no \"Selection\"."},
      {"wrong field text", "<F><Criteria><FieldName>^^ 999^^</FieldName><Logic>0</Logic><Position>0</Position>"
                           "<Selection>a</Selection></Criteria></F>",
       "Criterion 1 of the filter does not name a task field: \"^^ 999^^\"."},
      {"unreadable test", "<F><Criteria>" + good + "<Test>equal</Test></Criteria></F>",
       "The filter holds an unreadable value: \"Test\" of criterion 1 is \"equal\"."},
      {"unreadable number", "<F><Criteria>" + good + "<SelDouble>1.5x</SelDouble></Criteria></F>",
       "The filter holds an unreadable value: \"SelDouble\" of criterion 1 is \"1.5x\"."},
  };
  for (const Case& c : cases) {
    const std::optional<XmlElement> parsed = ParseXmlDocument(c.xml);
    // The text must parse as XML first. Otherwise the case would fail in the parser and say
    // nothing about LoadXml.
    ASSERT_TRUE(parsed.has_value()) << c.name;
    CFilter filter = Full(3);
    const CFilter before = filter;
    std::string error;
    EXPECT_FALSE(filter.LoadXml(*parsed, &error)) << c.name;
    EXPECT_EQ(error, c.reason) << c.name;
    // As with the native form, a refused load leaves the criteria, options and description as they
    // were.
    EXPECT_EQ(filter, before) << c.name;
  }
}

}  // namespace

}  // namespace quel
