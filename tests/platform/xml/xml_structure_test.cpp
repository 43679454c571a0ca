/*
 * Checks how nodes are found, added, moved, replaced and removed, mostly by writing the tree out
 * as text after the steps and comparing it whole. Tests start from a short literal parsed by
 * Parsed, change it through node wrappers, and read the outcome with RootXml. Two kinds of failure
 * are kept apart: refused changes raise XmlError and leave the tree as it was, while lookups that
 * find nothing give an invalid wrapper. Node wrappers stay usable after their document wrapper is
 * gone or has loaded something else.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
namespace {

// EXPECT rather than ASSERT, because ASSERT needs a function returning void. A text that does not
// parse is reported here, and the caller goes on with a document that has no root.
CXmlDocumentWrapper Parsed(std::string_view text) {
  CXmlDocumentWrapper document;
  EXPECT_TRUE(document.LoadXml(text)) << text;
  return document;
}

// Starts at the root, so the expected texts need neither a declaration nor a line end.
std::string RootXml(const CXmlDocumentWrapper& document) { return document.GetRoot().GetXml(); }

TEST(XmlStructure, SetChildTextWithReuseReplacesTextAndCommentWithoutReuseAddsAnElement) {
  CXmlDocumentWrapper document = Parsed("<r><A>old<!--note--></A></r>");
  CXmlNodeWrapper root = document.GetRoot();
  EXPECT_EQ(root.GetChildText("A"), "old");  // the comment is not text
  // Reuse with an empty comment also drops the old comment, not just the text.
  root.SetChildText("A", "new", {}, true);
  EXPECT_EQ(RootXml(document), "<r><A>new</A></r>");
  root.SetChildText("A", "newer", "why", true);
  EXPECT_EQ(RootXml(document), "<r><A>newer<!--why--></A></r>");
  // Without reuse a second A is added beside the first. Reuse with no match, as for B, makes the
  // element, and an empty text leaves it as <B/>.
  root.SetChildText("A", "second");
  root.SetChildText("B", "", {}, true);
  EXPECT_EQ(RootXml(document), "<r><A>newer<!--why--></A><A>second</A><B/></r>");
  EXPECT_EQ(root.SelectNodes("A").GetCount(), 2);
  // A comment never breaks the file: "--" and a final "-" are kept apart.
  EXPECT_EQ(root.SetChildText("C", "x", "a--b-").GetXml(), "<C>x<!--a- -b- --></C>");
  EXPECT_THROW(root.SetChildText("bad name", "x"), XmlError);
  EXPECT_THROW(CXmlNodeWrapper().SetChildText("A", "x"), XmlError);
}

TEST(XmlStructure, NodeListsWalkByIndexAndIterationAndCopyIntoADocument) {
  CXmlDocumentWrapper document = Parsed("<r><i>1</i><i>2</i><j/><i>3</i></r>");
  CXmlNodeListWrapper items = document.GetRoot().SelectNodes("i");
  ASSERT_TRUE(items.IsValid());
  ASSERT_EQ(items.GetCount(), 3);
  EXPECT_EQ(items.GetItem(2).GetText(), "3");
  // Three items have the indexes 0 to 2, so 3 is the first one past the end. Indexes outside the
  // range give an invalid node and raise nothing.
  EXPECT_FALSE(items.GetItem(items.GetCount()).IsValid());
  EXPECT_FALSE(items.GetItem(-1).IsValid());
  EXPECT_EQ(items.First().GetText(), "1");
  EXPECT_EQ(items.Next().GetText(), "2");
  EXPECT_EQ(items.First().GetText(), "1");  // restarts
  // First and Next share one position in the list. After the restart at 1 these two calls reach 2
  // and 3, so the next one runs past the end.
  items.Next();
  items.Next();
  EXPECT_FALSE(items.Next().IsValid());

  // The items are copied under a new root, so the source tree keeps its own; the text after this
  // line proves it.
  CXmlDocumentWrapper copies = items.AsDocument();
  EXPECT_EQ(RootXml(copies), "<NodeList><i>1</i><i>2</i><i>3</i></NodeList>");
  EXPECT_EQ(RootXml(document), "<r><i>1</i><i>2</i><j/><i>3</i></r>");
  // A malformed path gives an invalid list. A valid path without matches gives a valid list with
  // count 0, so callers can tell the two apart.
  EXPECT_FALSE(document.GetRoot().SelectNodes("[").IsValid());
  EXPECT_FALSE(CXmlNodeListWrapper().AsDocument().IsValid());
  EXPECT_EQ(CXmlNodeListWrapper().GetCount(), 0);
}

// Turns the selection into texts, so that two lists from different paths can be compared by value
// and order. An empty result looks the same whatever its reason, which is why the test below also
// asks IsValid.
std::vector<std::string> SelectedXml(const CXmlNodeWrapper& node, std::string_view path) {
  std::vector<std::string> texts;
  const CXmlNodeListWrapper list = node.SelectNodes(path);
  for (int i = 0; i < list.GetCount(); ++i) texts.push_back(list.GetItem(i).GetXml());
  return texts;
}

TEST(XmlStructure, APlainChildNameSelectsWhatItsPathSelects) {
  // Children only (not deeper ones of the name), elements without a
  // namespace, in document order, past comments, text and other elements.
  const struct {
    const char* text;
    std::size_t count;
  } cases[] = {
      {"<r><i>1</i><!--i--><j><i>deep</i></j>text<i>2</i><i/><![CDATA[<i>]]></r>", 3},
      {"<r xmlns:p='urn:p'><p:i>prefixed</p:i><i>1</i><i xmlns='urn:d'>defaulted</i><ii/><I/></r>", 1},
      {"<r xmlns='urn:d'><i>in the default namespace</i></r>", 0},
      {"<r/>", 0},
  };
  for (const auto& c : cases) {
    CXmlDocumentWrapper document = Parsed(c.text);
    const CXmlNodeWrapper root = document.GetRoot();
    // "i" and "./i" mean the same in XPath, so the path with "./" serves as the reference for the
    // plain name. In the first case both give 1, 2 and the empty i; the one inside j and the
    // look-alike in the CDATA section do not count.
    EXPECT_EQ(SelectedXml(root, "i"), SelectedXml(root, "./i")) << c.text;
    EXPECT_EQ(SelectedXml(root, "i").size(), c.count) << c.text;
    const CXmlNodeListWrapper list = root.SelectNodes("i");
    EXPECT_TRUE(list.IsValid()) << c.text;
  }
  // From the document node: its root element by name.
  CXmlDocumentWrapper document = Parsed("<r><i/></r>");
  EXPECT_EQ(document.AsNode().SelectNodes("r").GetCount(), 1);
  EXPECT_EQ(document.AsNode().SelectNodes("i").GetCount(), 0);
}

TEST(XmlStructure, InsertsMovesAndRemovesChildren) {
  CXmlDocumentWrapper document = Parsed("<r><a/><b/><c/></r>");
  CXmlNodeWrapper root = document.GetRoot();
  // Index 1 puts x between a and b. Index 99 lies past the last child and appends instead of
  // failing.
  root.InsertChildElement(1, "x");
  root.InsertChildElement(99, "end");
  root.InsertElementAfter(root.FindNode("c"), "y");
  root.InsertElementBefore(root.FindNode("a"), "first");
  EXPECT_EQ(RootXml(document), "<r><first/><a/><x/><b/><c/><y/><end/></r>");

  // The reference node comes first, the moved node second. The a leaves its old place, whereas
  // InsertCopy leaves b where it was, so b is there twice afterwards.
  root.InsertAfter(root.FindNode("end"), root.FindNode("a"));  // moves
  root.InsertCopy(0, root.FindNode("b"));
  EXPECT_EQ(RootXml(document), "<r><b/><first/><x/><b/><c/><y/><end/><a/></r>");

  // A removed node stays usable without a parent and is placed again in the next step, where it
  // takes the place of c. The union "b|y" then removes both b elements and y, leaving first, x,
  // end and a.
  const CXmlNodeWrapper removed = root.RemoveChild(root.FindNode("x"));
  EXPECT_EQ(removed.GetBaseName(), "x");
  EXPECT_FALSE(removed.GetParent().IsValid());
  root.ReplaceChild(root.FindNode("c"), removed);
  root.RemoveNodes("b|y");
  EXPECT_EQ(RootXml(document), "<r><first/><x/><end/><a/></r>");
  EXPECT_EQ(root.GetChildCount(), 4);
  EXPECT_EQ(root.GetChildAt(1).GetBaseName(), "x");
  EXPECT_FALSE(root.GetChildAt(4).IsValid());
  EXPECT_EQ(root.GetChildAt(1).GetNextSibling().GetBaseName(), "end");
  EXPECT_EQ(root.GetChildAt(1).GetPreviousSibling().GetBaseName(), "first");
  // An empty wrapper as the child is passed over and gives an invalid result. This differs from
  // calling SetChildText on an empty wrapper, which raises.
  EXPECT_FALSE(root.RemoveChild(CXmlNodeWrapper()).IsValid());
  EXPECT_FALSE(root.AppendChild(CXmlNodeWrapper()).IsValid());
}

TEST(XmlStructure, TextNodesMovedNextToTextStayTheirOwnNodes) {
  CXmlDocumentWrapper document = Parsed("<r>a<b/>c</r>");
  CXmlNodeWrapper root = document.GetRoot();
  // The children are "a", b and "c", so index 2 is the last text. With b gone, appending it again
  // makes it a direct neighbour of "a".
  CXmlNodeWrapper c = root.RemoveChild(root.GetChildAt(2));
  root.RemoveChild(root.FindNode("b"));
  root.AppendChild(c);
  CXmlNodeWrapper d = root.AppendText("d");
  // Had the neighbours been merged, c would no longer stand for a text of its own, and this change
  // would reach "a" or "d" as well.
  c.SetText("C");
  EXPECT_EQ(root.GetChildCount(), 3);
  EXPECT_EQ(root.GetText(), "aCd");
  EXPECT_EQ(d.GetText(), "d");
  EXPECT_EQ(root.GetXml(), "<r>aCd</r>");
}

TEST(XmlStructure, RefusedInsertsRaiseTheLayersErrorAndChangeNothing) {
  CXmlDocumentWrapper document = Parsed("<r><a><b/></a></r>");
  CXmlDocumentWrapper other = Parsed("<o/>");
  CXmlNodeWrapper root = document.GetRoot();
  CXmlNodeWrapper a = root.FindNode("a");
  EXPECT_THROW(a.FindNode("b").AppendChild(a), XmlError);           // into its own subtree
  EXPECT_THROW(root.AppendChild(other.GetRoot()), XmlError);         // another document
  EXPECT_THROW(document.AsNode().AppendChild(document.CreateElement("second")), XmlError);
  // CreateRoot needs somewhere to put the new root, but the document has one already, so it
  // raises.
  CXmlNodeWrapper ignored;
  EXPECT_THROW(document.CreateRoot("another", ignored), XmlError);
  EXPECT_THROW(root.InsertChildElement(0, "9lives"), XmlError);
  EXPECT_THROW(root.InsertElementAfter(other.GetRoot(), "x"), XmlError);
  // Looked at once after all the refused calls: a change left behind by one of them would show
  // here.
  EXPECT_EQ(RootXml(document), "<r><a><b/></a></r>");
  EXPECT_EQ(RootXml(other), "<o/>");
}

TEST(XmlStructure, NodesReportTheirKindNameAndText) {
  CXmlDocumentWrapper document = Parsed("<r a=\"1\"><!--c--><?pi data?><![CDATA[x]]>t</r>");
  CXmlNodeWrapper root = document.GetRoot();
  const char* kinds[] = {"comment", "processinginstruction", "cdatasection", "text"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(root.GetChildAt(i).GetTypeString(), kinds[i]);
  EXPECT_EQ(root.FindNode("@a").GetTypeString(), "attribute");
  EXPECT_EQ(root.FindNode("@a").GetText(), "1");
  EXPECT_EQ(document.AsNode().GetTypeString(), "document");
  // Text and CDATA are joined in document order; the comment and the instruction between them add
  // nothing.
  EXPECT_EQ(root.GetText(), "xt");
  EXPECT_EQ(root.GetBaseName(), "r");
  EXPECT_FALSE(document.AsNode().GetOwnerDocument().IsValid());
  EXPECT_EQ(root.GetOwnerDocument().GetRoot().GetInterface(), root.GetInterface());

  // Replaces every child, whatever its kind, but keeps the attributes.
  root.SetText("plain");
  EXPECT_EQ(RootXml(document), "<r a=\"1\">plain</r>");
  CXmlNodeWrapper copy = root;
  // Detach hands out the node and empties this wrapper alone; root still refers to the same node.
  EXPECT_EQ(copy.Detach(), root.GetInterface());
  EXPECT_FALSE(copy.IsValid());
  EXPECT_EQ(CXmlNodeWrapper().GetXml(), "");
  EXPECT_EQ(CXmlNodeWrapper().GetChildCount(), 0);
}

TEST(XmlStructure, NodesOutliveTheirDocumentWrapperAndLaterLoads) {
  CXmlNodeWrapper kept;
  {
    CXmlDocumentWrapper document = Parsed("<r><a>text</a></r>");
    kept = document.GetRoot().FindNode("a");
    // The old tree has to live on for as long as kept points into it. The later SetText goes to
    // the new root and must not reach it.
    EXPECT_TRUE(document.LoadXml("<other/>"));
    EXPECT_EQ(kept.GetText(), "text");
    document.GetRoot().SetText("x");
  }
  EXPECT_EQ(kept.GetText(), "text");
  kept.SetChildInt("n", 3);
  EXPECT_EQ(kept.GetXml(), "<a>text<n>3</n></a>");
}

TEST(XmlStructure, XPathUsesTheDeclaredNamespacePrefixes) {
  CXmlDocumentWrapper document = Parsed("<r xmlns=\"urn:plan\"><t>1</t></r>");
  CXmlNodeWrapper root = document.GetRoot();
  EXPECT_FALSE(root.FindNode("t").IsValid());  // a plain name has no namespace
  // Both quote styles are accepted, and the root wrapper taken earlier sees the prefixes too. The
  // document itself has no prefix p: it matches because the namespace address is the same. A
  // declared prefix without matching nodes, like q, finds nothing and is no error.
  document.SetNamespaces("xmlns:p='urn:plan' xmlns:q=\"urn:other\"");
  EXPECT_EQ(root.GetChildText("p:t"), "1");
  EXPECT_FALSE(root.FindNode("q:t").IsValid());
}

}  // namespace
}  // namespace quel
