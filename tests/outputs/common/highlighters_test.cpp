/*
 * Checks a highlighter's defaults, label and XML form, then the collection that numbers, finds,
 * loads and saves highlighters. The loading tests build XML text with the two helpers and read the
 * result back by order number or id, while the saving tests feed the saved text to a parser or a
 * second collection. Order numbers start at 0 and decide what GetAt returns, so gaps, repeats and
 * removals are followed through to what gets written. New highlighters receive differing ids, so
 * those tests compare ids with each other and not with fixed texts.
 */
#include "outputs/common/highlighter_collection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
namespace {

// The extra text goes into the element as raw XML. Without it the element has no order number,
// which the document-order test depends on.
std::string HighlighterElement(const std::string& id, int type, const std::string& extra = {}) {
  return "<Highlighter><EHLType>" + std::to_string(type) + "</EHLType><StrUniqueId>" + id + "</StrUniqueId>" +
         extra + "</Highlighter>";
}

// The Other element lies outside the highlighters, so a test can tell whether saving keeps
// unrelated content.
std::string Document(const std::string& highlighters) {
  return "<RootNode><Other>kept</Other><Highlighters>" + highlighters + "</Highlighters></RootNode>";
}

// The index in this list is the tab number used in element names: "Finish Date" at index 3 belongs
// to ShowInTab3.
const std::vector<std::string> kEightTabs = {"Resources", "Duration", "Start Date", "Finish Date",
                                             "Float",     "Cost",     "IRR",        "NPV"};

TEST(HighlighterTest, NewHighlighterHasItsDefaults) {
  const CHighlighter highlighter;
  EXPECT_EQ(highlighter.GetInt(CHighlighter::kNLineThickness), 1);
  EXPECT_EQ(highlighter.GetOrderNumber(), -1);
  EXPECT_EQ(highlighter.GetValue(CHighlighter::kDPercentile), "50.000000");
  EXPECT_EQ(highlighter.GetValue(CHighlighter::kRgbLineColour), "#000000");
  EXPECT_EQ(highlighter.GetId().size(), 38u);
  EXPECT_EQ(highlighter.GetId().front(), '{');
  // The second operand is a temporary made with the same defaults, so the ids have to differ per
  // object.
  EXPECT_NE(highlighter.GetId(), CHighlighter().GetId());
  EXPECT_TRUE(highlighter.IsShownInTab(0));
  EXPECT_TRUE(highlighter.IsShownInTab(99));
  EXPECT_EQ(highlighter.m_bChanged, 0);
}

TEST(HighlighterTest, LabelsNameTheMarkedValue) {
  struct Case {
    const char* name;
    int type;
    int value;
    double percentile;
    int value2;
    double percentile2;
    const char* label;
  };
  // A name replaces the label of a plain arrow, so "P90 line" hides its 90%. A dynamic arrow keeps
  // the name as a prefix and adds its percentile, but adds nothing after the colon for a baseline.
  // A shade joins two parts, and the second uses shorter words: "Baseline Probability" in front,
  // "Baseline" behind.
  const std::vector<Case> cases = {
      {"", HL_ARROW, HL_PERCENTILE, 80, 0, 0, "80%"},
      {"", HL_SHADE, HL_DETERMINISTIC, 50, HL_PERCENTILE, 90, "Deterministic probability - 90%"},
      {"", HL_SHADE, HL_PERCENTILE, 10, HL_BASELINE, 0, "10% - Baseline"},
      {"", HL_SHADE, HL_BASELINE, 10, HL_DETERMINISTIC, 0, "Baseline Probability - Deterministic"},
      {"Selected", HL_DYNAMIC_ARROW, HL_PERCENTILE, 50, 0, 0, "Selected: 50%"},
      {"Selected", HL_DYNAMIC_ARROW, HL_BASELINE, 50, 0, 0, "Selected: "},
      {"P90 line", HL_ARROW, HL_PERCENTILE, 90, 0, 0, "P90 line"},
      {"", HL_ARROW, HL_DETERMINISTIC, 50, 0, 0, "Deterministic probability"},
      {"", HL_UNUSED, HL_PERCENTILE, 50, 0, 0, ""},
  };
  for (const Case& c : cases) {
    CHighlighter highlighter;
    highlighter.SetValue(CHighlighter::kStrName, c.name, true);
    highlighter.SetInt(CHighlighter::kEHLType, c.type, true);
    highlighter.SetInt(CHighlighter::kEHLValue, c.value, true);
    highlighter.SetDouble(CHighlighter::kDPercentile, c.percentile, true);
    highlighter.SetInt(CHighlighter::kEHLValue2, c.value2, true);
    highlighter.SetDouble(CHighlighter::kDPercentile2, c.percentile2, true);
    EXPECT_EQ(highlighter.GetLabel(), c.label) << c.label;
  }
}

TEST(HighlighterTest, WrittenForEightTabsIsHiddenInTheOthersWhenReadBack) {
  CHighlighter written;
  // Hiding one of the eight named tabs shows that a stored "hidden" survives the round trip, apart
  // from tabs that are hidden because they have no element.
  written.SetShownInTab(2, false);
  written.SetDouble(CHighlighter::kDPercentile, 75, true);
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot("Highlighters", root);
  written.WriteElement(root, kEightTabs, 0);
  const CXmlNodeWrapper element = root.FindNode("Highlighter");
  ASSERT_TRUE(element.IsValid());
  EXPECT_EQ(element.GetChildText("ShowInTab3"), "1");
  // The tab's name is an XML comment inside the element, so it is looked for in the raw XML; the
  // element's text is just "1".
  EXPECT_NE(element.FindNode("ShowInTab3").GetXml().find("<!--Finish Date-->"), std::string::npos);
  // Eight names give ShowInTab0 to ShowInTab7, so number 8 is the first one without an element.
  EXPECT_FALSE(element.FindNode("ShowInTab8").IsValid());

  CHighlighter read;
  // This non-silent store raises the changed flag, so the zero checked at the end shows that
  // ReadXml clears it.
  read.SetValue(CHighlighter::kStrName, "x", false);
  read.ReadXml(element);
  // A new highlighter is shown in its tabs, yet from tab 8 on this one must be hidden: a missing
  // element reads as hidden and does not keep the default.
  for (int tab = 0; tab < CHighlighter::kTabCount; ++tab)
    EXPECT_EQ(read.IsShownInTab(tab), tab < 8 && tab != 2) << tab;
  EXPECT_EQ(read.GetId(), written.GetId());
  EXPECT_DOUBLE_EQ(read.GetDouble(CHighlighter::kDPercentile), 75);
  EXPECT_EQ(read.m_bChanged, 0);
}

TEST(HighlighterCollectionTest, ElementsWithoutOrderNumbersTakeDocumentOrderAfterTheDynamicArrow) {
  CHighlighterCollection collection;
  // The id "{0}" would sort before the others, but its element comes last and must get number 3.
  // "{C}" is first in the text and still gets 1, because the dynamic arrow takes 0.
  collection.LoadXml(Document(HighlighterElement("{C}", HL_ARROW) + HighlighterElement("{A}", HL_DYNAMIC_ARROW) +
                              HighlighterElement("{B}", HL_ARROW) + HighlighterElement("{0}", HL_SHADE)));
  ASSERT_EQ(collection.GetCount(), 4);
  EXPECT_EQ(collection.FindById("{A}")->GetOrderNumber(), 0);
  EXPECT_EQ(collection.FindById("{C}")->GetOrderNumber(), 1);
  EXPECT_EQ(collection.FindById("{B}")->GetOrderNumber(), 2);
  EXPECT_EQ(collection.FindById("{0}")->GetOrderNumber(), 3);
  EXPECT_EQ(collection.FindDynamic()->GetId(), "{A}");
}

// Order numbers with gaps or repeats made GetAt fall back to one
// highlighter twice, so another was never written; loading renumbers them.
TEST(HighlighterCollectionTest, LoadingRenumbersGapsAndRepeatsSoEveryHighlighterIsWrittenOnce) {
  CHighlighterCollection collection;
  collection.LoadXml(Document(HighlighterElement("{D}", HL_ARROW, "<NOrderNumber>5</NOrderNumber>") +
                              HighlighterElement("{B}", HL_ARROW, "<NOrderNumber>2</NOrderNumber>") +
                              HighlighterElement("{A}", HL_ARROW, "<NOrderNumber>2</NOrderNumber>") +
                              HighlighterElement("{C}", HL_ARROW, "<NOrderNumber>0</NOrderNumber>")));
  ASSERT_EQ(collection.GetCount(), 4);
  std::vector<std::string> order;
  for (int i = 0; i < collection.GetCount(); ++i) order.push_back(collection.GetAt(i).GetId());
  // The numbers 5, 2, 2 and 0 sort to {C}, then the two with 2, then {D}. The tie is settled by
  // id, so {A} precedes {B} although {B} comes first in the text.
  EXPECT_EQ(order, (std::vector<std::string>{"{C}", "{A}", "{B}", "{D}"}));

  std::string text;
  collection.SaveXml(text, kEightTabs);
  CHighlighterCollection reread;
  reread.LoadXml(text);
  // Repeated ids are dropped on loading, so writing one highlighter twice in place of another
  // would give three here.
  EXPECT_EQ(reread.GetCount(), 4);
  EXPECT_EQ(reread.GetAt(3).GetId(), "{D}");
}

TEST(HighlighterCollectionTest, GetAtFallsBackToTheFirstByIdWhenNoneHasTheNumber) {
  CHighlighterCollection collection;
  // This reference is used again after two more AddNew calls, so adding must not move highlighters
  // that already exist.
  CHighlighter& first = collection.AddNew();
  collection.AddNew();
  collection.AddNew().SetInt(CHighlighter::kNOrderNumber, 3, true);
  // The three were numbered 0, 1 and 2 and now carry 2, 1 and 3, so nothing has number 0 and
  // GetAt(0) has to fall back.
  first.SetInt(CHighlighter::kNOrderNumber, 2, true);
  const CHighlighter* lowestId = &collection.GetAt(2);
  // The ids are not known beforehand, so the loop searches for the lowest one. Indexes 1 to 3
  // reach all three highlighters; index 0 is the fallback itself.
  for (int i = 0; i < 4; ++i)
    if (collection.GetAt(i).GetId() < lowestId->GetId()) lowestId = &collection.GetAt(i);
  EXPECT_EQ(&collection.GetAt(0), lowestId);
}

TEST(HighlighterCollectionTest, RepeatedIdsAreDroppedAndBrokenTextsEmptyTheCollection) {
  CHighlighterCollection collection;
  collection.LoadXml(Document(HighlighterElement("{A}", HL_ARROW, "<StrName>first</StrName>") +
                              HighlighterElement("{A}", HL_ARROW, "<StrName>second</StrName>")));
  ASSERT_EQ(collection.GetCount(), 1);
  EXPECT_EQ(collection.FindById("{A}")->GetValue(CHighlighter::kStrName), "first");

  collection.LoadXml("");
  EXPECT_EQ(collection.GetCount(), 1);  // an empty text changes nothing
  // The elements are left open, so the text does not parse. Unlike the empty text above, that
  // clears the collection.
  collection.LoadXml("<RootNode><Highlighters>");
  EXPECT_EQ(collection.GetCount(), 0);
  // Refills the collection so that the next load, a well-formed document without a Highlighters
  // element, has something to empty.
  collection.ResetToDefaults();
  collection.LoadXml("<RootNode/>");
  EXPECT_EQ(collection.GetCount(), 0);
}

TEST(HighlighterCollectionTest, SaveXmlPutsTheHighlightersFirstAndKeepsTheRest) {
  CHighlighterCollection collection;
  collection.ResetToDefaults();
  std::string empty;
  // With no existing text SaveXml creates the document itself, including the RootNode element.
  collection.SaveXml(empty, kEightTabs);
  CXmlDocumentWrapper made;
  ASSERT_TRUE(made.LoadXml(empty));
  EXPECT_EQ(made.GetRoot().GetBaseName(), "RootNode");
  EXPECT_EQ(made.GetRoot().GetChildAt(0).GetBaseName(), "Highlighters");
  EXPECT_EQ(made.GetRoot().GetChildAt(0).GetChildCount(), 4);

  std::string existing = Document(HighlighterElement("{old}", HL_ARROW));
  // The old Highlighters element must be replaced, not joined by a second one, and the new one
  // placed ahead of Other, which stood second to none before only the old list.
  collection.SaveXml(existing, kEightTabs);
  CXmlDocumentWrapper replaced;
  ASSERT_TRUE(replaced.LoadXml(existing));
  const CXmlNodeWrapper root = replaced.GetRoot();
  EXPECT_EQ(root.GetChildAt(0).GetBaseName(), "Highlighters");
  EXPECT_EQ(root.SelectNodes("Highlighters").GetCount(), 1);
  EXPECT_EQ(root.GetChildText("Other"), "kept");
  EXPECT_EQ(existing.find("{old}"), std::string::npos);
}

TEST(HighlighterCollectionTest, DefaultsAreFourWithTheSelectedArrowHiddenEverywhere) {
  CHighlighterCollection collection;
  // A fifth highlighter would remain if ResetToDefaults merely added the defaults to what is
  // there.
  collection.AddNew();
  collection.ResetToDefaults();
  ASSERT_EQ(collection.GetCount(), 4);
  const CHighlighter& selected = collection.GetAt(0);
  EXPECT_EQ(selected.GetOrderNumber(), 0);
  EXPECT_EQ(selected.GetType(), HL_DYNAMIC_ARROW);
  EXPECT_EQ(selected.GetLabel(), "Selected: 50%");
  for (int tab = 0; tab < CHighlighter::kTabCount; ++tab) EXPECT_FALSE(selected.IsShownInTab(tab)) << tab;
  EXPECT_EQ(collection.GetAt(1).GetColour(CHighlighter::kRgbLineColour), MakeRgb(255, 255, 0));
  EXPECT_EQ(collection.GetAt(1).GetLabel(), "Deterministic probability");
  EXPECT_EQ(collection.GetAt(2).GetLabel(), "50%");
  EXPECT_EQ(collection.GetAt(3).GetLabel(), "80%");
  EXPECT_TRUE(collection.GetAt(3).IsShownInTab(7));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(collection.GetAt(i).GetOrderNumber(), i);
    // Defaults count as a change, so after a reset the flags stay up until ClearChanged lowers
    // them.
    EXPECT_EQ(collection.GetAt(i).m_bChanged, 1);
  }
  EXPECT_TRUE(collection.IsAnyChanged());
  collection.ClearChanged();
  EXPECT_FALSE(collection.IsAnyChanged());
}

TEST(HighlighterCollectionTest, CopiesAreIndependentAndRemovalKeepsOtherNumbers) {
  CHighlighterCollection collection;
  collection.ResetToDefaults();
  CHighlighterCollection copy = collection;
  const std::string id = collection.GetAt(1).GetId();
  copy.RemoveById(id);
  EXPECT_EQ(copy.GetCount(), 3);
  EXPECT_EQ(collection.GetCount(), 4);
  // Removing number 1 leaves 0, 2 and 3 in the copy; the gap is not closed at this point.
  EXPECT_EQ(copy.FindById(collection.GetAt(3).GetId())->GetOrderNumber(), 3);
  copy.AddCopy(collection.GetAt(1));
  // The second copy has an id that is already present and is not added, so the count goes from 3
  // to 4 and stops there.
  copy.AddCopy(collection.GetAt(1));
  EXPECT_EQ(copy.GetCount(), 4);
}

TEST(HighlighterCollectionTest, AfterARemovalAndAnAdditionSavingWritesEveryHighlighterOnce) {
  CHighlighterCollection collection;
  collection.ResetToDefaults();
  // The ids are collected before the removal, while the numbers 0 to 3 still have one highlighter
  // each.
  std::vector<std::string> ids{collection.GetAt(0).GetId(), collection.GetAt(2).GetId(), collection.GetAt(3).GetId()};
  collection.RemoveById(collection.GetAt(1).GetId());  // numbers 0, 2 and 3 are left
  ids.push_back(collection.AddNew().GetId());          // numbered 3 again
  std::string xml;
  // Asking GetAt for 0 to 3 at this point would find nothing numbered 1 and just one of the two
  // numbered 3, so saving cannot rely on the numbers as they stand.
  collection.SaveXml(xml, kEightTabs);
  CHighlighterCollection reread;
  reread.LoadXml(xml);
  ASSERT_EQ(reread.GetCount(), 4);
  for (const std::string& id : ids) EXPECT_NE(reread.FindById(id), nullptr) << id;
}

}  // namespace
}  // namespace quel
