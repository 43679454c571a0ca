// The reader of the bridge's own answers against the general parser's
// capture of the same bytes: every answer it reads gives the same records,
// and every answer it leaves to the parser is one with markup the bridge
// does not write, or a broken one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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

// The recorded elements of the trees in order, each with its depth, name
// and text: the same for one tree as for the two halves of a split read.
std::string RecordsText(std::initializer_list<const XmlLightTree*> trees) {
  std::string out;
  for (const XmlLightTree* tree : trees) {
    for (XmlLightTree::Index i = 0; i < tree->Size(); ++i) {
      int depth = 0;
      for (XmlLightTree::Index up = tree->Parent(i); up != XmlLightTree::kNone; up = tree->Parent(up)) ++depth;
      out += std::string(static_cast<std::size_t>(depth), ' ') + std::string(tree->Name(i)) + "[" +
             std::string(tree->Text(i)) + "]\n";
    }
  }
  return out;
}

// The records of an answer cut while it is written `step` bytes at a time
// into parts of about `partBytes`, the parts read last first; false when
// the cuts decline the answer or a part or the rest is not read.
bool ReadCutAnswer(const std::string& bytes, std::size_t step, std::size_t partBytes, std::string& records) {
  OwnAnswerCuts cuts("Activity");
  std::vector<OwnAnswerPart> parts;
  for (std::size_t at = 0; at < bytes.size(); at += step) {
    const std::size_t n = std::min(step, bytes.size() - at);
    std::memcpy(cuts.Room(n), bytes.data() + at, n);
    cuts.Added(n);
    OwnAnswerPart part;
    while (cuts.NextPart(partBytes, part)) parts.push_back(std::move(part));
    if (cuts.Failed()) return false;
  }
  std::vector<XmlLightTree> trees(parts.size() + 1);
  for (std::size_t i = parts.size(); i-- > 0;)
    if (!cuts.ReadPart(parts[i], trees[i])) return false;
  if (!cuts.ReadRest(trees.back())) return false;
  records.clear();
  for (const XmlLightTree& tree : trees) records += RecordsText({&tree});
  return true;
}

std::string Repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// An answer as the bridge lays out a long one: each activity a child of
// the document element on lines of its own; `middle` goes after the
// activity in the middle.
std::string LongAnswer(int activities, std::string_view middle = {}) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<BusinessObjects>\n";
  for (int a = 0; a < activities; ++a) {
    text += " <Activity>\n  <ObjectId>" + std::to_string(a) + "</ObjectId>\n  <Name>A &amp; " + std::to_string(a) +
            " Müller</Name>\n  <Empty/>\n  <Code>\n   <Activity>nested " + std::to_string(a) +
            "</Activity>\n  </Code>\n </Activity>\n";
    if (a == activities / 2) text += middle;
  }
  return text + "</BusinessObjects>\n";
}

}  // namespace own_reader_test

using own_reader_test::AnswerBytes;
using own_reader_test::LongAnswer;
using own_reader_test::RecordsText;
using own_reader_test::Repeated;
using own_reader_test::ParsedRecord;
using own_reader_test::ReadCutAnswer;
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

// A long answer read in two parts at once gives the records of a read in
// one part, in the same order; where the part of the middle is not a child
// of the document element the answer is read whole, and markup past the
// middle that the reader leaves to the parser still makes it fail.
TEST(OwnAnswerReader, ALongAnswerReadInTwoPartsGivesTheRecordsOfOne) {
  struct Case {
    std::string answer;
    bool split;
  };
  const Case cases[] = {
      {LongAnswer(200), true},
      {LongAnswer(1), false},
      // The middle's line-start tag stands one level deeper.
      {"<?xml version=\"1.0\"?>\n<R>\n<W>\n" + Repeated(" <Activity>\n  <X>1</X>\n </Activity>\n", 100) + "</W>\n</R>\n",
       false},
      // The recorded name is the document element's.
      {"<Activity>\n <Activity>\n  <X>1</X>\n </Activity>\n <Activity/>\n</Activity>\n", false},
      // A blank text beside the middle and mixed content after it.
      {LongAnswer(50, " text <Other>o</Other>\n"), true},
  };
  for (const Case& c : cases) {
    std::string bytes = AnswerBytes(c.answer);
    XmlLightTree parsed, first, second;
    ASSERT_TRUE(ParsedRecord(bytes, "Activity", parsed)) << c.answer;
    ASSERT_TRUE(ReadOwnAnswerInTwo(bytes, "Activity", first, second, 0)) << c.answer;
    EXPECT_EQ(second.Size() > 0, c.split) << c.answer;
    EXPECT_EQ(RecordsText({&first, &second}), RecordsText({&parsed})) << c.answer;
    EXPECT_EQ(bytes, AnswerBytes(c.answer));
  }
  // Below the size it is read in one part.
  std::string bytes = AnswerBytes(LongAnswer(200));
  XmlLightTree first, second;
  ASSERT_TRUE(ReadOwnAnswerInTwo(bytes, "Activity", first, second, bytes.size() + 1));
  EXPECT_EQ(second.Size(), 0u);
}

// Read in two parts, or cut as it is written at any write size, alike.
TEST(OwnAnswerReader, ALongAnswerBrokenOrOtherInAnyPartIsLeftToTheParser) {
  const std::string answers[] = {
      LongAnswer(200, " <!-- note -->\n"),
      LongAnswer(200, " <Activity>\n"),
      LongAnswer(200, "</BusinessObjects>\n"),
      LongAnswer(200, " <Activity a=\"1\" a=\"2\"/>\n"),
      LongAnswer(200, " <Activity><![CDATA[x]]></Activity>\n"),
      LongAnswer(200) + "<R/>",
      LongAnswer(200).substr(0, LongAnswer(200).size() - 8),
      // Before the middle.
      "<?xml version=\"1.0\"?>\n<BusinessObjects>\n <!-- x -->\n" +
          LongAnswer(200).substr(LongAnswer(200).find(" <Activity>")),
      "<?xml version=\"1.0\"?>\n<BusinessObjects xmlns=\"urn:x\">\n" +
          LongAnswer(200).substr(LongAnswer(200).find(" <Activity>")),
  };
  for (const std::string& answer : answers) {
    std::string bytes = AnswerBytes(answer);
    XmlLightTree first, second, whole;
    EXPECT_FALSE(ReadOwnAnswerInTwo(bytes, "Activity", first, second, 0)) << answer;
    EXPECT_FALSE(ReadOwnAnswer(bytes, "Activity", whole)) << answer;
    for (const std::size_t step : {std::size_t{13}, std::size_t{4096}}) {
      std::string records;
      EXPECT_FALSE(ReadCutAnswer(bytes, step, 1500, records)) << answer;
    }
  }
  // An answer in another encoding is declined once its first bytes are in.
  std::string records;
  EXPECT_FALSE(ReadCutAnswer(std::string("<R>\n <Activity/>\n <Activity/>\n</R>"), 4, 10, records));
}

// An answer cut while it is written, at any write size, gives in its parts
// the records of a read in one part; where no child of the document element
// starts a line it is read whole once written. A line-start tag of the name
// deeper down, or a document element of the recorded name, makes the cuts
// decline the answer: the step then reads it itself.
TEST(OwnAnswerReader, AnAnswerCutAsItIsWrittenGivesInItsPartsTheRecordsOfOne) {
  struct Case {
    std::string answer;
    std::size_t step;
    std::size_t partBytes;
    bool read;
  };
  const Case cases[] = {
      {LongAnswer(40), 1, 600, true},
      {LongAnswer(200), 7, 2000, true},
      {LongAnswer(200), 4096, 1u << 20, true},
      {LongAnswer(200), 1u << 20, 3000, true},
      {LongAnswer(50, " text <Other>o</Other>\n"), 333, 1500, true},
      {"<?xml version=\"1.0\"?>\n<R>\n<W>\n" + Repeated(" <Activity>\n  <X>1</X>\n </Activity>\n", 100) + "</W>\n</R>\n",
       64, 500, false},
      {"<R>\n<W>\n" + Repeated("<Activity>\n  <X>1</X>\n </Activity>\n", 100) + "</W>\n</R>\n", 64, 500, true},
      {"<R>" + Repeated("\n <Activity><X>&lt;1&gt;</X></Activity>", 100) + "</R>", 5, 700, true},
      {"<Activity>\n <Activity>\n  <X>1</X>\n </Activity>\n <Activity/>\n</Activity>\n", 3, 20, false},
  };
  for (const Case& c : cases) {
    const std::string bytes = AnswerBytes(c.answer);
    XmlLightTree parsed;
    ASSERT_TRUE(ParsedRecord(bytes, "Activity", parsed)) << c.answer;
    std::string records;
    ASSERT_EQ(ReadCutAnswer(bytes, c.step, c.partBytes, records), c.read) << c.answer;
    if (c.read) {
      EXPECT_EQ(records, RecordsText({&parsed})) << c.answer << " in steps of " << c.step;
    }
  }
}

}  // namespace
}  // namespace quel::enterprise
