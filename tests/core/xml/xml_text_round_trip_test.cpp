// Text with carriage returns comes back byte for byte from the XML writers.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/xml/xml_element.h"

namespace quel {
namespace {

// Carriage returns stand alone, before a line feed and at the end. A parser turns a literal one
// into a line feed, so the text survives only if the writer uses a character reference.
const std::string kTexts[] = {"a\rb", "line\r\nnext", "\r", "ends\r", "\r\n\r\n", "tab\tand\nLF"};

TEST(XmlTextRoundTrip, ElementTextAndAttributesKeepCarriageReturns) {
  for (const std::string& text : kTexts) {
    XmlElement root("Root");
    root.AppendChild("Note", text);
    root.SetAttribute("value", text);
    const std::string written = WriteXmlElement(root);
    const std::optional<XmlElement> read = ParseXmlDocument(written);
    ASSERT_TRUE(read.has_value()) << written;
    EXPECT_EQ(read->GetChildText("Note"), text) << written;
    EXPECT_EQ(read->GetAttribute("value"), text) << written;
    // Read again and written again: the same bytes.
    EXPECT_EQ(WriteXmlElement(*read), written);
  }
}

TEST(XmlTextRoundTrip, TextAndAttributesEscapeWhatCannotStandAsItself) {
  const std::string text = "a&b<c>d\"e'f\rg\nh\ti";
  std::string escaped;
  AppendEscapedXmlText(escaped, text);
  EXPECT_EQ(escaped, "a&amp;b&lt;c&gt;d\"e'f&#13;g\nh\ti");
  escaped.clear();
  // In an attribute a parser turns a literal tab or line feed into a space, so both need
  // references here, and a bare double quote would end the value.
  AppendEscapedXmlAttribute(escaped, text);
  EXPECT_EQ(escaped, "a&amp;b&lt;c&gt;d&quot;e'f&#13;g&#10;h&#9;i");
}

TEST(XmlTextRoundTrip, TextFromACharacterReferenceIsWrittenBackAsOne) {
  const std::optional<XmlElement> read = ParseXmlDocument("<Root><Note>a&#13;b&#13;&#10;c</Note></Root>");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->GetChildText("Note"), "a\rb\r\nc");
  // The line feed also came from a reference but is written as itself, since element text keeps
  // it.
  EXPECT_EQ(WriteXmlElement(*read), "<Root><Note>a&#13;b&#13;\nc</Note></Root>");
}

}  // namespace
}  // namespace quel
