// Texts holding characters XML 1.0 cannot carry still give documents that
// parse: those characters are dropped, everything else is kept.
#include <gtest/gtest.h>

#include <string>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_nodes.h"

namespace quel {
namespace {

struct CharacterCase {
  const char* name;
  std::string text;
  std::string kept;
};

class XmlCharacterDataTest : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(XmlCharacterDataTest, KeepsWhatXmlCarries) { EXPECT_EQ(XmlCharacterData(GetParam().text), GetParam().kept); }

// Every way a text enters a document: the document parses again and gives
// the kept text back.
TEST_P(XmlCharacterDataTest, EveryWrittenTextParsesAgain) {
  const CharacterCase& c = GetParam();
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot("Root", root);
  root.SetChildText("Child", c.text, c.text);
  root.SetChildText("Reused", "old", {}, true).SetText(c.text);
  root.SetAttribute("Attribute", c.text);
  root.AppendCDataElement("Data", c.text);
  root.AppendChild(document.CreateElement("Made", c.text, "a", c.text));

  CXmlDocumentWrapper parsed;
  ASSERT_TRUE(parsed.LoadXml(document.GetXml())) << parsed.GetParseError().reason;
  const CXmlNodeWrapper back = parsed.GetRoot();
  EXPECT_EQ(back.GetChildText("Reused"), c.kept);
  // A CDATA section has no character references: the parser reads its CR LF
  // as a line feed, as for any XML file.
  std::string inData = c.kept;
  for (std::size_t at; (at = inData.find("\r\n")) != std::string::npos;) inData.erase(at, 1);
  EXPECT_EQ(back.GetChildText("Data"), inData);
  EXPECT_EQ(back.FindNode("Made").GetAttribute("a"), c.kept);
  EXPECT_EQ(back.GetAttribute("Attribute"), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, XmlCharacterDataTest,
    ::testing::Values(CharacterCase{"Plain", "Design <&> \"A\"", "Design <&> \"A\""},
                      CharacterCase{"StartOfHeading", "Task\x01name", "Taskname"},
                      CharacterCase{"EveryControl", std::string("a\x00\x02\x08\x0b\x0c\x0e\x1f" "b", 10), "ab"},
                      CharacterCase{"TabAndLineEnds", "a\tb\nc\r\nd", "a\tb\nc\r\nd"},
                      CharacterCase{"NonCharacters", "x\xEF\xBF\xBEy\xEF\xBF\xBFz", "xyz"},
                      CharacterCase{"OtherUnicode", "\xC3\xA9t\xC3\xA9 \xEF\xBF\xBD \xE2\x82\xAC",
                                    "\xC3\xA9t\xC3\xA9 \xEF\xBF\xBD \xE2\x82\xAC"}),
    [](const ::testing::TestParamInfo<CharacterCase>& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace quel
