/*
 * Writes a small element tree as XML and reads it back, then gives the reader texts it must accept
 * or refuse.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/plain_xml.h"

namespace quel {

namespace {

TEST(PlainXml, ReadsWhatItWritesAndRefusesBrokenTexts) {
  PlainXmlElement root{"Root", {}, {}};
  root.AddTextChild("A", "x < y & \"z\"");
  root.AddChild("B").AddTextChild("C", "\xE2\x82\xAC");
  const std::string text = WritePlainXml(root);
  EXPECT_EQ(text, "<Root><A>x &lt; y &amp; \"z\"</A><B><C>\xE2\x82\xAC</C></B></Root>");
  const auto read = ReadPlainXml(text);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->ChildText("A"), "x < y & \"z\"");
  ASSERT_NE(read->FindChild("B"), nullptr);
  EXPECT_EQ(read->FindChild("B")->ChildText("C"), "\xE2\x82\xAC");

  const auto entities = ReadPlainXml("<r a=\"1>2\">&#65;&#x42;<![CDATA[<c>]]><!-- no --></r>");
  ASSERT_TRUE(entities.has_value());
  // Decimal 65 is A and hex 42 is B; the CDATA part is taken literally and the XML comment adds
  // nothing.
  EXPECT_EQ(entities->text, "AB<c>");
  for (const char* broken : {"<a>", "<a></b>", "<a>&#0;</a>", "<a/><b/>", "text", "<a>&#xD800;</a>"})
    EXPECT_FALSE(ReadPlainXml(broken).has_value()) << broken;
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<a>";
  for (int i = 0; i < 300; ++i) deep += "</a>";
  // All 300 levels are properly closed, so the depth alone gets this text refused.
  EXPECT_FALSE(ReadPlainXml(deep).has_value());
}

}  // namespace

}  // namespace quel
