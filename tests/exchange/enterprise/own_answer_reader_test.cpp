// The reader of the bridge's own answers against the general parser's
// capture of the same bytes: every answer it reads gives the same records,
// and every answer it leaves to the parser is one with markup the bridge
// does not write, or a broken one.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/text.h"
#include "core/xml/xml_light_tree.h"
#include "exchange/enterprise/import/answers/own_answer_reader.h"
#include "platform/xml/xml_parse.h"

namespace quel::enterprise {
namespace {

namespace own_reader_test {

// The text as the bridge writes its files: UTF-16, little-endian, with
// its mark. A lone surrogate is written as "\\uD800".
std::string AnswerBytes(std::string_view text) {
  std::u16string units;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t mark = text.find("\\uD800", at);
    const std::size_t end = mark == std::string_view::npos ? text.size() : mark;
    units += ToUtf16(text.substr(at, end - at));
    if (mark == std::string_view::npos) break;
    units += static_cast<char16_t>(0xD800);
    at = mark + 6;
  }
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// Every element of the record in order: its name, its parent and its text.
std::string RecordText(const XmlLightTree& record) {
  std::string out;
  for (XmlLightTree::Index i = 0; i < record.Size(); ++i) {
    const XmlLightTree::Index parent = record.Parent(i);
    out += std::string(record.Name(i)) + "(" + (parent == XmlLightTree::kNone ? "-" : std::to_string(parent)) +
           ")[" + std::string(record.Text(i)) + "]\n";
  }
  return out;
}

// The general parser's record of the answer; false when it refuses it.
bool ParsedRecord(const std::string& bytes, std::string_view name, XmlLightTree& record) {
  XmlCapture capture;
  capture.record = &record;
  capture.ownDeepDocument = true;
  capture.takes = [name](const xmlNode*, std::string_view element, bool namespaced) {
    return !namespaced && element == name;
  };
  XmlParseError error;
  xmlDoc* doc = ParseXml(bytes, "answer.xml", XmlSource::FileBytes, error, capture);
  if (doc == nullptr) return false;
  xmlFreeDoc(doc);
  return true;
}

}  // namespace own_reader_test

using own_reader_test::AnswerBytes;
using own_reader_test::ParsedRecord;
using own_reader_test::RecordText;

TEST(OwnAnswerReader, ReadsWhatTheParserReadsFromTheBridgesMarkup) {
  const char* answers[] = {
      // As the bridge writes them: declaration, indentation, empty
      // elements, escaped texts.
      "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<BusinessObjects>\n  <Activity>\n    <ObjectId>7</ObjectId>\n"
      "    <Name>A &amp; B &lt;C&gt; &quot;d&quot;&#13;</Name>\n    <Empty/>\n  </Activity>\n"
      "  <Activity>\n    <ObjectId>8</ObjectId>\n  </Activity>\n</BusinessObjects>\n",
      // Blanks: an element's whole content, beside a text, between elements.
      "<R><Activity><Blank>   </Blank><A>x<B/>  </A><C><D/>  <E/></C><F>  <G/></F><H>  x  </H></Activity></R>",
      // Mixed content, references of every kind, letters past ASCII,
      // a pair of surrogates, line ends of both kinds.
      "<R><Activity><M>a <B>b</B> c</M><N>&apos;&#65;&#x263A;&#128512;</N><U>Müller 😀 ☺</U>"
      "<L>one\r\ntwo\rthree\n</L></Activity></R>",
      // Attributes: a declared prefix, the nil mark, single quotes.
      "<R xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Activity id='1' >"
      "<Start xsi:nil=\"true\"/><X a=\"2 > 1\"/></Activity></R>",
      // Nested and repeated elements of the name, others around them.
      "<R><Activity><Activity><ObjectId>2</ObjectId></Activity></Activity><W><Activity/></W><Other>o</Other></R>",
      // The root itself, no declaration, an empty document element.
      "<Activity><ObjectId>1</ObjectId></Activity>",
      "<R/>",
  };
  for (const char* answer : answers) {
    std::string bytes = AnswerBytes(answer);
    XmlLightTree own, parsed;
    ASSERT_TRUE(ParsedRecord(bytes, "Activity", parsed)) << answer;
    ASSERT_TRUE(ReadOwnAnswer(bytes, "Activity", own)) << answer;
    EXPECT_EQ(RecordText(own), RecordText(parsed)) << answer;
    EXPECT_EQ(bytes, AnswerBytes(answer));
  }
}

TEST(OwnAnswerReader, LeavesOtherMarkupToTheParser) {
  const char* answers[] = {
      "<R><!-- note --><Activity/></R>",
      "<R><Activity><![CDATA[x]]></Activity></R>",
      "<R><?target data?><Activity/></R>",
      "<!DOCTYPE R><R/>",
      "<R xmlns=\"urn:x\"><Activity/></R>",
      "<R><p:Activity xmlns:p=\"urn:x\"/></R>",
      "<R><Activity xml:space=\"preserve\"> </Activity></R>",
      "<R><Aktivität/></R>",
      "<R a=\"&amp;\"/>",
  };
  for (const char* answer : answers) {
    std::string bytes = AnswerBytes(answer);
    XmlLightTree own, parsed;
    EXPECT_FALSE(ReadOwnAnswer(bytes, "Activity", own)) << answer;
  }
  // Not the bridge's encoding.
  XmlLightTree own;
  std::string plain = "<R><Activity/></R>";
  EXPECT_FALSE(ReadOwnAnswer(plain, "Activity", own));
  std::string odd = AnswerBytes("<R/>") + "x";
  EXPECT_FALSE(ReadOwnAnswer(odd, "Activity", own));
}

TEST(OwnAnswerReader, ABrokenAnswerIsLeftToTheParserWhichRefusesIt) {
  const char* answers[] = {
      "<R><Activity></R>",
      "<R><Activity></Activit></R>",
      "<R><Activity></Activity>",
      "<R><Activity>a\x01</Activity></R>",
      "<R><Activity>\\uD800</Activity></R>",
      "<R><Activity>a]]>b</Activity></R>",
      "<R><Activity a=\"1\" a=\"2\"/></R>",
      "<R><Activity a=\"1\"b=\"2\"/></R>",
      "<R><Activity>&nbsp;</Activity></R>",
      "<R><Activity>&#0;</Activity></R>",
      "<R/><R/>",
      "<R/>text",
      "<?xml encoding=\"UTF-16\"?><R/>",
      "",
  };
  for (const char* answer : answers) {
    std::string bytes = AnswerBytes(answer);
    XmlLightTree own, parsed;
    EXPECT_FALSE(ReadOwnAnswer(bytes, "Activity", own)) << answer;
    EXPECT_FALSE(ParsedRecord(bytes, "Activity", parsed)) << answer;
  }
}

}  // namespace
}  // namespace quel::enterprise
