// The user field linker's link data in a new plan of the headless program:
// the document a first opening makes, the settings' default titles and
// category names, writing fields, a damaged document, and finding links by
// their ids.
#include <gtest/gtest.h>

#include "modules/user_field_linker/link_ids.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "tests/modules/user_field_linker/link_plan_fixture.h"

namespace quel::userfields {
namespace {

using LinkDataTest = LinkPlanTest;

// A type's number is its place in the array: ss is 0, sf 1, fs 2 and ff 3. An unknown code falls
// back to 0, the same as "ss", whereas an unknown number gives an empty code.
TEST(LinkIds, TypesHaveTheirCodesAndIdsSplitAtTheFirstBrackets) {
  const char* codes[] = {"ss", "sf", "fs", "ff"};
  for (std::int32_t type = 0; type < 4; ++type) {
    EXPECT_EQ(LinkTypeCode(type), codes[type]);
    EXPECT_EQ(LinkTypeFromCode(codes[type]), type);
  }
  EXPECT_EQ(LinkTypeFromCode("xx"), 0);
  EXPECT_EQ(LinkTypeCode(7), "");
  EXPECT_EQ(MakeLinkId("A100", 2, "A200"), "A100[fs]A200");
  const LinkIdParts parts = SplitLinkId("A100[ff]A200");
  EXPECT_EQ(parts.predecessor, "A100");
  EXPECT_EQ(parts.typeCode, "ff");
  EXPECT_EQ(parts.successor, "A200");
  // A bracket inside a task id does not survive the round trip. The id becomes "A[1[fs]B", and the
  // split happens at the first bracket, inside the predecessor's own id.
  EXPECT_NE(SplitLinkId(MakeLinkId("A[1", 2, "B")).predecessor, "A[1");
}

TEST_F(LinkDataTest, AFirstOpeningMakesTheDefaultTitlesAnEmptyLinksSectionAnd256Categories) {
  LinkData data;
  data.Open(*app_, *plan_);
  // Stored() reads what the plan holds, so the new document has to be saved before it can be
  // examined.
  data.Save(*plan_);
  EXPECT_EQ(data.Titles(), (std::vector<std::string>{"Description", "Text 1", "Text 2", "Text 3", "Text 4"}));
  const std::string text = Stored();
  EXPECT_EQ(Lint(text), 0) << text;
  // Searching backwards from position 0 can match just at the start, so this tests that the text
  // begins with the XML declaration.
  EXPECT_EQ(text.rfind("<?xml version=", 0), 0u) << text;
  CXmlDocumentWrapper document;
  ASSERT_TRUE(document.LoadXml(text));
  EXPECT_EQ(document.AsNode().SelectNodes("/UserFieldLinker/UFDescriptions/UFDescription").GetCount(), 5);
  EXPECT_TRUE(document.AsNode().SelectNode("/UserFieldLinker/Links").IsValid());
  EXPECT_EQ(document.AsNode().SelectNodes("/UserFieldLinker/Links/*").GetCount(), 0);
  // One element for each category from 0 to 255. Number 256 is therefore outside, and its name
  // reads as empty, like that of a category without a name.
  EXPECT_EQ(document.AsNode().SelectNodes("/UserFieldLinker/UserTypeDescriptions/UserTypeDescription").GetCount(), 256);
  EXPECT_EQ(data.CategoryName(0), "");
  EXPECT_EQ(data.CategoryName(1), "Physical");
  EXPECT_EQ(data.CategoryName(2), "Just In Time");
  EXPECT_EQ(data.CategoryName(3), "Resource");
  EXPECT_EQ(data.CategoryName(4), "");
  EXPECT_EQ(data.CategoryName(256), "");
}

TEST_F(LinkDataTest, StoredDefaultsGiveTheTitlesAndOnlyNonEmptyCategoryNames) {
  // The setting holds the titles separated by "#". There is room for five, so the sixth, "F", is
  // dropped.
  Setting("UF_Descriptions", "A#B#C#D#E#F");
  Setting("User_Type_Description1", "");
  Setting("User_Type_Description7", "Crane");
  LinkData data;
  data.Open(*app_, *plan_);
  EXPECT_EQ(data.Titles(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  // An empty setting does not blank the built-in name, while the one for category 7 fills a name
  // that had none.
  EXPECT_EQ(data.CategoryName(1), "Physical");
  EXPECT_EQ(data.CategoryName(7), "Crane");
  Setting("UF_Descriptions", "Owner#Note");
  LinkData fewer;
  // With the plan's stored text emptied, the next Open counts as a first one and takes the new
  // defaults.
  CallMethod(*plan_, "SaveCustomData", {Variant::Text("UserFieldLinker"), Variant::Text("")});
  fewer.Open(*app_, *plan_);
  // Missing titles are filled by position from the built-in list: places three to five of it are
  // Text 2 to Text 4.
  EXPECT_EQ(fewer.Titles(), (std::vector<std::string>{"Owner", "Note", "Text 2", "Text 3", "Text 4"}));
}

TEST_F(LinkDataTest, AFieldMakesItsLinkElementOnceAndAWriteAgainChangesOnlyItsText) {
  LinkData data;
  data.Open(*app_, *plan_);
  data.SetLinkUserField("A100[fs]A200", 3, "crane");
  // The same link and index again: the existing element gets the new text and no second one is
  // added.
  data.SetLinkUserField("A100[fs]A200", 3, "tower crane");
  // An empty value still makes an element, which is why two fields are counted below. A write
  // without a link id is ignored.
  data.SetLinkUserField("A100[fs]A200", 1, "");
  data.SetLinkUserField("", 2, "dropped");
  data.Save(*plan_);
  CXmlDocumentWrapper document;
  ASSERT_TRUE(document.LoadXml(Stored()));
  const CXmlNodeListWrapper links = document.AsNode().SelectNodes("/UserFieldLinker/Links/Link");
  ASSERT_EQ(links.GetCount(), 1);
  EXPECT_EQ(links.GetItem(0).GetAttribute("ID"), "A100[fs]A200");
  const CXmlNodeListWrapper fields = links.GetItem(0).SelectNodes("UserField");
  ASSERT_EQ(fields.GetCount(), 2);
  // Fields stand in the order they were first written, not by index, so index 3 precedes index 1.
  EXPECT_EQ(fields.GetItem(0).GetAttribute("index"), "3");
  EXPECT_EQ(fields.GetItem(0).GetText(), "tower crane");
  // Opened again, the fields come back through the index.
  LinkData again;
  again.Open(*app_, *plan_);
  EXPECT_EQ(again.LinkUserField("A100[fs]A200", 3), "tower crane");
  EXPECT_EQ(again.LinkUserField("A100[fs]A200", 2), "");
  // The type is part of the id. The same two tasks with a start-to-start link are another link,
  // without these fields.
  EXPECT_EQ(again.LinkUserField("A100[ss]A200", 3), "");
}

// The stored text has elements that are never closed. Open copies it unchanged under a second
// name, tells the caller that name through the notice, and carries on with the default document.
// The later Save then overwrites the damaged text, which by that time exists as the copy.
TEST_F(LinkDataTest, ADamagedDocumentIsKeptAsideAndANewOneStarted) {
  CallMethod(*plan_, "SaveCustomData", {Variant::Text("UserFieldLinker"), Variant::Text("<UserFieldLinker><Links>")});
  LinkData data;
  std::string notice;
  data.Open(*app_, *plan_, &notice);
  EXPECT_NE(notice.find("UserFieldLinker-damaged"), std::string::npos) << notice;
  EXPECT_EQ(CallMethod(*plan_, "GetCustomData", {Variant::Text("UserFieldLinker-damaged")}).TextValue(),
            "<UserFieldLinker><Links>");
  EXPECT_EQ(data.Titles().front(), "Description");
  data.Save(*plan_);
  EXPECT_EQ(Lint(Stored()), 0);
}

TEST_F(LinkDataTest, ALinkIsFoundByItsIdFromEitherSideAndAMissingOneGivesNone) {
  // Two links join the same tasks and differ in type alone, so a search that compares just the
  // tasks could return the wrong one.
  const Ref<Dispatch> finishStart = Link("A100", "A200", 2);
  const Ref<Dispatch> startStart = Link("A100", "A200", 0);
  Link("A300", "A100", 3);
  ASSERT_TRUE(finishStart && startStart);
  const Ref<Dispatch> found = FindLinkById(*plan_, "A100[fs]A200");
  ASSERT_TRUE(found);
  EXPECT_EQ(GetLong(*found, "LinkType"), 2);
  EXPECT_EQ(GetLong(*FindLinkById(*plan_, "A100[ss]A200"), "LinkType"), 0);
  // A100's preceding link (from A300) names A300 as its other task.
  EXPECT_TRUE(FindLinkById(*plan_, "A100[ff]A300"));
  EXPECT_FALSE(FindLinkById(*plan_, "A100[ff]A200"));
  // An unknown task gives no link and raises no error.
  EXPECT_FALSE(FindLinkById(*plan_, "Z9[fs]A200"));
}

}  // namespace
}  // namespace quel::userfields

namespace quel::userfields {
namespace {

TEST_F(LinkPlanTest, TheFieldsAndTitlesComeBackWithTheSavedPlanFile) {
  Setting("UF_Descriptions", "Owner#Note#C#D#E");
  LinkData data;
  data.Open(*app_, *plan_);
  data.SetLinkUserField("A100[fs]A200", 2, "checked");
  // Puts the document into the plan, and must come before SaveAs, which writes the plan to disk.
  data.Save(*plan_);
  const std::filesystem::path file = folder_ / "linked.plan";
  CallMethod(*plan_, "SaveAs", {Variant::Text(file.string())});
  CallMethod(*plan_, "Close", {Variant::Bool(false)});
  plan_ = GetObjectValue(*GetObjectValue(*app_, "Plans"), "OpenPlan", {Variant::Text(file.string())});
  // Defaults stored since do not change a plan's own titles.
  Setting("UF_Descriptions", "X#Y#Z#V#W");
  LinkData reopened;
  reopened.Open(*app_, *plan_);
  EXPECT_EQ(reopened.LinkUserField("A100[fs]A200", 2), "checked");
  // The second title is still "Note" and not "Y": defaults are used when a plan has no document of
  // its own, and this one brought its titles along.
  EXPECT_EQ(reopened.Titles()[1], "Note");
}

}  // namespace
}  // namespace quel::userfields
