// Elements, texts and comments made the lean way (names shared through the
// document's dictionary, short texts kept inside their node, comments kept
// once) read, change, copy, serialise and free exactly as the nodes made the
// general way and as parsed ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_nodes.h"

namespace quel {
namespace {

// Texts either side of the length kept inside a node, empty, with
// characters XML cannot carry, non-ASCII and markup.
const std::vector<std::string> kTexts = {
    "", "0", "false", "0.000000", std::string(15, 'a'), std::string(16, 'b'), std::string(17, 'c'),
    "2024-01-31T17:00:00", "c\x01\x1F" "d", "\xC3\xBC<&>\"'", std::string(300, 'w'), "\xEF\xBF\xBE" "x",
};

// The same tree built both ways: each text as an element's value, with a
// comment on every other one.
std::string BuiltGenerally(const std::vector<std::string>& texts) {
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot("r", root);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    CXmlNodeWrapper element = root.AppendChild(document.CreateElement("Value"));
    if (i % 2 == 0) element.SetChildText("Inner", texts[i], "kind " + std::to_string(i));
    if (!texts[i].empty()) element.AppendText(texts[i]);
  }
  return document.GetXml();
}

std::string BuiltLean(const std::vector<std::string>& texts) {
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot("r", root);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    CXmlNodeWrapper element = root.AppendChildElement("Value");
    if (i % 2 == 0) {
      CXmlNodeWrapper inner = element.AppendChildElement("Inner");
      inner.AppendText(texts[i]);
      inner.AppendComment("kind " + std::to_string(i));
    }
    if (!texts[i].empty()) element.AppendText(texts[i]);
  }
  return document.GetXml();
}

TEST(XmlLeanNodes, SerialiseAsTheNodesMadeTheGeneralWay) {
  const std::string lean = BuiltLean(kTexts);
  EXPECT_EQ(lean, BuiltGenerally(kTexts));
  // And the text reads back as a parser makes it.
  CXmlDocumentWrapper parsed;
  ASSERT_TRUE(parsed.LoadXml(lean));
  EXPECT_EQ(parsed.GetXml(), lean);
  EXPECT_EQ(parsed.GetRoot().FindNode("Value[4]").GetText(), "0.000000");
  EXPECT_EQ(parsed.GetRoot().FindNode("Value[9]/Inner").GetText(), "cd");
}

TEST(XmlLeanNodes, ShortTextsKeptInTheirNodeChangeGrowAndCopyLikeOthers) {
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot("r", root);
  for (const std::string& text : kTexts) {
    SCOPED_TRACE(text.size());
    CXmlNodeWrapper element = root.AppendChildElement("v");
    CXmlNodeWrapper textNode = element.AppendText(text);
    EXPECT_EQ(element.GetText(), textNode.GetText());
    // A longer text in place of a short one, then a short one again: the
    // node's own storage is never freed as if it were a copy.
    textNode.SetText(text + std::string(40, 'x'));
    EXPECT_EQ(element.GetText(), textNode.GetText());
    textNode.SetText("k");
    EXPECT_EQ(element.GetText(), "k");
    // Text placed next to it by the general call joins it in the file.
    element.SetChildText("w", text);
    element.SetText("whole " + std::to_string(text.size()));
    EXPECT_EQ(element.GetXml(), "<v>whole " + std::to_string(text.size()) + "</v>");
  }
  const CXmlDocumentWrapper copy = document.Clone();
  EXPECT_EQ(copy.GetXml(), document.GetXml());
  // The copy lives on alone.
  document = CXmlDocumentWrapper();
  EXPECT_EQ(copy.GetRoot().FindNode("v[2]").GetText(), "whole 1");
}

// The parser keeps short texts inside their nodes too: parsed ones change,
// grow, join, copy and free as made ones.
TEST(XmlLeanNodes, ParsedShortTextsChangeGrowAndCopyLikeOthers) {
  CXmlDocumentWrapper document;
  ASSERT_TRUE(document.LoadXml(BuiltLean(kTexts)));
  CXmlNodeWrapper root = document.GetRoot();
  for (std::size_t i = 0; i < kTexts.size(); ++i) {
    SCOPED_TRACE(kTexts[i].size());
    CXmlNodeWrapper element = root.FindNode("Value[" + std::to_string(i + 1) + "]");
    ASSERT_TRUE(element.IsValid());
    if (i % 2 != 0) {
      // Text added next to the parsed text joins it.
      element.AppendText("+");
      EXPECT_EQ(element.GetText(), XmlCharacterData(kTexts[i]) + "+");
      continue;
    }
    CXmlNodeWrapper inner = element.FindNode("Inner");
    inner.SetText(kTexts[i] + std::string(40, 'x'));
    EXPECT_EQ(inner.GetText(), XmlCharacterData(kTexts[i]) + std::string(40, 'x'));
    inner.SetText("k");
    EXPECT_EQ(inner.GetXml(), "<Inner>k</Inner>");
  }
  const CXmlDocumentWrapper copy = document.Clone();
  EXPECT_EQ(copy.GetXml(), document.GetXml());
  document = CXmlDocumentWrapper();
  EXPECT_EQ(copy.GetRoot().FindNode("Value[2]").GetText(), "0+");
}

TEST(XmlLeanNodes, RefusedNamesAndEmptyWrappersRaiseTheLayersError) {
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot("r", root);
  EXPECT_THROW(root.AppendChildElement("bad name"), XmlError);
  EXPECT_THROW(CXmlNodeWrapper().AppendChildElement("v"), XmlError);
  EXPECT_THROW(CXmlNodeWrapper().AppendComment("c"), XmlError);
  // Nothing half made stays behind.
  EXPECT_EQ(root.GetChildCount(), 0);
  // A document node takes one root element only, a comment beside it.
  EXPECT_THROW(document.AsNode().AppendChildElement("second"), XmlError);
  document.AsNode().AppendComment("after");
  EXPECT_NE(document.GetXml().find("<r/>\n<!--after-->"), std::string::npos) << document.GetXml();
}

}  // namespace
}  // namespace quel
