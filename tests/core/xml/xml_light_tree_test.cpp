/*
 * Builds one small record of elements and reads it back through paths, sibling steps, names and
 * joined text. Elements are numbered in the order they are opened, so 0 is the first Tasks and 1
 * the Task directly inside it, and the tests start from these two numbers. The record is filled by
 * nested open, text and close calls that have to balance, and each test then holds it as const. A
 * name is turned into a number before it is looked for, with a special number standing for no
 * name.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/xml/xml_light_tree.h"

namespace quel {
namespace {

using Index = XmlLightTree::Index;

// <Tasks>a<Task>b<ID>1</ID><Costs/><Costs><Actual>2</Actual><Actual>3</Actual></Costs>
//   <o:ID>x</o:ID><Task><ID>4</ID></Task></Task>c</Tasks><Tasks><Task/></Tasks>
// with the namespaced element recorded without a name.
XmlLightTree SampleRecord() {
  XmlLightTree record;
  const auto open = [&](std::string_view name) { record.Open(record.Intern(name)); };
  const auto value = [&](std::string_view name, std::string_view text) {
    open(name);
    record.AppendText(text);
    record.Close();
  };
  open("Tasks");
  record.AppendText("a");
  open("Task");
  record.AppendText("b");
  value("ID", "1");
  // The first Costs stays empty, so a search for Costs/Actual has to go on to the second one.
  open("Costs");
  record.Close();
  open("Costs");
  value("Actual", "2");
  value("Actual", "3");
  record.Close();
  // Without a name the element cannot be reached by a path, but its text still counts in the text
  // of the elements around it.
  record.Open(XmlLightTree::kNoName);
  record.AppendText("x");
  record.Close();
  open("Task");
  value("ID", "4");
  record.Close();
  record.Close();
  record.AppendText("c");
  record.Close();
  open("Tasks");
  open("Task");
  record.Close();
  record.Close();
  return record;
}

TEST(XmlLightTree, AnElementsTextIsEveryTextBelowItInDocumentOrder) {
  const XmlLightTree record = SampleRecord();
  // The a and b come first, then 1, 2, 3, x and 4 from the elements inside Task, and c follows the
  // end of Task.
  EXPECT_EQ(record.Text(0), "ab123x4c");
  EXPECT_EQ(record.Text(1), "b123x4");
  EXPECT_EQ(record.Text(record.Find(1, "Costs")), "");
  EXPECT_EQ(record.Text(record.Find(1, "Task/ID")), "4");
  EXPECT_FALSE(record.IsOpen());
}

TEST(XmlLightTree, PathsGiveTheFirstElementInDocumentOrderThatReachesTheEnd) {
  const XmlLightTree record = SampleRecord();
  struct Case {
    std::string_view path;
    std::string_view text;  // empty: nothing found
  };
  for (const Case& c : {Case{"ID", "1"}, Case{"Costs/Actual", "2"}, Case{"Task/ID", "4"}, Case{"Costs/Missing", ""},
                        Case{"Missing", ""}, Case{"o:ID", ""}, Case{"", ""}}) {
    const Index found = record.Find(1, c.path);
    // An empty expected text stands for no result, so an element that is found but holds no text
    // cannot be a case in this table.
    if (c.text.empty()) {
      EXPECT_EQ(found, XmlLightTree::kNone) << c.path;
    } else {
      ASSERT_NE(found, XmlLightTree::kNone) << c.path;
      EXPECT_EQ(record.Text(found), c.text) << c.path;
    }
  }
  std::vector<std::string> all;
  for (const Index found : record.FindAll(1, "Costs/Actual")) all.emplace_back(record.Text(found));
  EXPECT_EQ(all, (std::vector<std::string>{"2", "3"}));
}

TEST(XmlLightTree, SiblingsEndAtTheirParentAndTopElementsFollowEachOther) {
  const XmlLightTree record = SampleRecord();
  std::vector<std::string> children;
  for (Index child = record.FirstChild(1); child != XmlLightTree::kNone; child = record.NextSibling(child))
    children.emplace_back(record.Name(child));
  EXPECT_EQ(children, (std::vector<std::string>{"ID", "Costs", "Costs", "", "Task"}));
  const Index second = record.NextSibling(0);
  ASSERT_NE(second, XmlLightTree::kNone);
  EXPECT_EQ(record.Name(second), "Tasks");
  EXPECT_EQ(record.NextSibling(second), XmlLightTree::kNone);
  EXPECT_EQ(record.FirstChild(record.Find(1, "ID")), XmlLightTree::kNone);
  EXPECT_EQ(record.Parent(record.Find(1, "Task")), 1U);
}

// Names asked for again at one address are remembered by it; a text that
// took another's place at that address is still told apart.
TEST(XmlLightTree, ANameAskedForAtAnAddressThatHeldAnotherIsStillFound) {
  const XmlLightTree record = SampleRecord();
  std::string name = "Costs";
  const XmlLightTree::NameId costs = record.FindName(name);
  ASSERT_NE(costs, XmlLightTree::kNoName);
  for (const std::string_view other : {"Actual", "ID", "Costz", "Task"}) {
    // No name here is longer than Costs, so the assignment reuses the string's storage and the
    // address stays the same while the text changes. Costz differs from Costs in its last letter
    // alone.
    name.assign(other);
    EXPECT_EQ(record.FindName(name), record.FindName(std::string(other))) << other;
    EXPECT_NE(record.FindName(name), costs) << other;
  }
  name = "Costs";
  EXPECT_EQ(record.FindName(name), costs);
}

TEST(XmlLightTree, NamesAreCountedBelowAnElementAndUnknownNamesFindNothing) {
  const XmlLightTree record = SampleRecord();
  EXPECT_EQ(record.CountBelow(0, record.FindName("Task")), 2);
  // The element asked about does not count itself: below 0 there are two Tasks, below the first of
  // them just the nested one.
  EXPECT_EQ(record.CountBelow(1, record.FindName("Task")), 1);
  EXPECT_EQ(record.CountBelow(0, record.FindName("ID")), 2);
  // A name no element bears has a number of its own that finds nothing.
  const XmlLightTree::NameId nowhere = record.FindName("Nowhere");
  EXPECT_NE(nowhere, XmlLightTree::kNoName);
  EXPECT_EQ(record.FindName("Nowhere"), nowhere);
  EXPECT_EQ(record.CountBelow(0, nowhere), 0);
  EXPECT_EQ(record.FirstChildNamed(1, nowhere), XmlLightTree::kNone);
  EXPECT_EQ(record.FindName(""), XmlLightTree::kNoName);
  // An unnamed element does lie below 0, yet asking for no name does not count it.
  EXPECT_EQ(record.CountBelow(0, XmlLightTree::kNoName), 0);
  EXPECT_EQ(record.FirstChildNamed(1, XmlLightTree::kNoName), XmlLightTree::kNone);
  EXPECT_EQ(record.Text(record.FirstChildNamed(1, record.FindName("Costs"))), "");
}

}  // namespace
}  // namespace quel
