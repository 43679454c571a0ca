// The list answer read straight from its bytes against the same answer
// read through the general parser: plain answers give the same records to
// the byte; anything the own reader leaves to the parser is refused there
// and read (or reported) by the parser as before.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "modules/sharepoint_risks/risk_list_reader.h"
#include "platform/http/soap_answer.h"
#include "platform/xml/xml_document_wrapper.h"

namespace quel::sharepoint {
namespace {

// Web object numbers by list item number. A row whose ows_ID is not a key here, such as 9, is
// still read but gets web object 0.
const RiskLinkCollection kLinks = {{"1", "501"}, {"2", "502"}, {"7", "507"}};

// Wraps the rows in the SOAP envelope around a list answer. ItemCount stays 2 whatever the rows
// are, and the cases below expect three, one or no records under it, so the count comes from the
// rows themselves. A caller passes its own head to change or drop the XML declaration.
std::string Answer(const std::string& rows, const std::string& head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>") {
  return head +
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
         "<GetListItemsResponse xmlns=\"http://schemas.microsoft.com/sharepoint/soap/\"><GetListItemsResult>"
         "<listitems xmlns:rs=\"urn:schemas-microsoft-com:rowset\" xmlns:z=\"#RowsetSchema\">\r\n<rs:data ItemCount=\"2\">" +
         rows + "</rs:data>\r\n</listitems></GetListItemsResult></GetListItemsResponse></soap:Body></soap:Envelope>\r\n";
}

// Seventeen significant digits tell two different doubles apart, so equal texts mean equal values
// and not just values that round alike. The longest such text, about 24 characters, fits the
// buffer.
std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Every field of the records, in order, for one comparison.
std::vector<std::string> Fields(const std::vector<SharepointRisk>& risks) {
  // The list is flat, twelve entries to a record, so a differing index leads to its field: entry
  // 14 is the third field, the title, of the second record. The brackets make blanks at the ends
  // of a value visible in a failure message.
  std::vector<std::string> fields;
  for (const SharepointRisk& risk : risks)
    for (const std::string& field :
         {std::to_string(risk.webObject), risk.id, risk.title, risk.status, Number(risk.probability), Number(risk.cost),
          risk.dueDate, risk.owner, Number(risk.impact), risk.description, risk.mitigationPlan, risk.contingencyPlan})
      fields.push_back("[" + field + "]");
  return fields;
}

// The rows as the general parser reads them; false when it refuses the answer.
bool ParserRows(const std::string& body, std::vector<SharepointRisk>& risks) {
  CXmlDocumentWrapper answer;
  // A refused answer returns before risks is assigned, so the caller's vector keeps what it held.
  if (!LoadSoapAnswer(body, answer)) return false;
  risks = ReadRiskRows(answer, kLinks);
  return true;
}

// The row count is written down by hand, because comparing the two readers alone would also pass
// if both of them missed the same row.
struct PlainCase {
  const char* name;
  std::string body;
  std::size_t rows;
};

TEST(ListAnswerMarkupTest, PlainAnswersGiveTheParsersRecords) {
  // The rich text is escaped twice over: the XML layer turns &lt;div&gt; into a tag and &amp;nbsp;
  // into &nbsp;, and what is left is HTML that still has to be reduced to bare text. The _x0020_
  // in two names is SharePoint's writing of a blank in a field name.
  const std::string row =
      "<z:row ows_ID=\"1\" ows_Title=\"Wind\" ows_Status=\"(1) Active\" ows_Probability=\"0.35\" ows_Cost=\"12500.5\" "
      "ows_Impact=\"7\" ows_DueDate=\"2024-03-15 00:00:00\" ows_Owner=\"12;#Ann Lee\" "
      "ows_Description=\"&lt;div&gt;Wind &lt;b&gt;gusts&lt;/b&gt;&amp;nbsp;&lt;/div&gt;\" "
      "ows_Mitigation_x0020_plan=\"&lt;p&gt;Brace&lt;/p&gt;\" ows_Contingency_x0020_plan=\"Stop &amp; wait\" />";
  // Rows are picked by their written name z:row and not by namespace. The q:row bound to the same
  // namespace is therefore passed over, while z:row still counts where z is bound to "other";
  // nesting does not matter, so the mixed case gives records 1 and 2. In attribute values XML
  // turns raw tabs and line breaks into blanks but keeps those written as &#10;, &#13; or &#9;,
  // and both readers must agree on that.
  const std::vector<PlainCase> cases = {
      {"three rows", Answer(row + row + row), 3},
      {"no rows", Answer(""), 0},
      {"references, quotes and blanks",
       Answer("<z:row  ows_ID = '2' ows_Title=\"A &quot;B&quot; &apos;C&apos; &#65;&#x263A;&#x1F600;\"\r\n"
              "ows_Description=\"line\tone\r\nline\ntwo\rthree&#10;four&#13;&#9;\" ows_Owner=\"Z\xC3\xBCrich \xE2\x82\xAC\"/>"),
       1},
      {"a row that holds elements and text",
       Answer("<z:row ows_ID=\"7\" ows_Cost=\" 12 \"><x a=\"1\">text &amp; more ]] &gt;</x></z:row >"), 1},
      {"rows at other depths, and other rows that are not taken",
       Answer("<z:row ows_ID=\"1\"><z:row ows_ID=\"2\"/></z:row><row ows_ID=\"3\"/>"
              "<rs:row ows_ID=\"4\"/><zrow ows_ID=\"5\"/><q:row xmlns:q=\"#RowsetSchema\" ows_ID=\"6\"/>"),
       2},
      {"a mark and no declaration", "\xEF\xBB\xBF" + Answer(row, ""), 1},
      {"a declaration in single quotes, standing alone",
       Answer(row, "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\r\n"), 1},
      {"a declaration without encoding", Answer(row, "<?xml version=\"1.0\"?>"), 1},
      {"a prefix declared again below", Answer("<x xmlns:z=\"other\"><z:row ows_ID=\"1\"/></x>"), 1},
  };
  for (const PlainCase& plain : cases) {
    SCOPED_TRACE(plain.name);
    std::vector<SharepointRisk> own;
    std::vector<SharepointRisk> parsed;
    // The parser goes first: a body it refuses is no plain answer, and the comparison below would
    // have nothing to hold against. An ASSERT here ends the whole test, so later cases do not run
    // after it.
    ASSERT_TRUE(ParserRows(plain.body, parsed));
    ASSERT_TRUE(ReadOwnListAnswer(plain.body, kLinks, own));
    EXPECT_EQ(own.size(), plain.rows);
    EXPECT_EQ(Fields(own), Fields(parsed));
  }
}

TEST(ListAnswerMarkupTest, ReadsTheValuesAsTheImportNeedsThem) {
  std::vector<SharepointRisk> risks;
  ASSERT_TRUE(ReadOwnListAnswer(
      Answer("<z:row ows_ID=\"2\" ows_Title=\"Flood &amp; rain\" ows_Cost=\"1500.25\" ows_Probability=\"0.5\" "
             "ows_Description=\"&lt;div&gt;High &lt;b&gt;water&lt;/b&gt;&lt;/div&gt;\" ows_Owner=\"3;#Bo\"/>"
             "<z:row ows_ID=\"9\"/>"),
      kLinks, risks));
  ASSERT_EQ(risks.size(), 2u);
  // The link table leads from ows_ID 2 to "502", which is kept as a number.
  EXPECT_EQ(risks[0].webObject, 502);
  EXPECT_EQ(risks[0].title, "Flood & rain");
  // Exact comparison is fine here, since 1500.25 and 0.5 have exact binary forms.
  EXPECT_EQ(risks[0].cost, 1500.25);
  EXPECT_EQ(risks[0].probability, 0.5);
  EXPECT_EQ(risks[0].description, "High water");
  EXPECT_EQ(risks[0].owner, "3;#Bo");
  // Item 9 has no link and no further attributes, so its record stays in the list with web object
  // 0, empty texts and zero numbers.
  EXPECT_EQ(risks[1].webObject, 0);
  EXPECT_EQ(risks[1].title, "");
  EXPECT_EQ(risks[1].cost, 0.0);
}

// A case without a row count: in both tests that use it the own reader must refuse the body and
// hand back no rows.
struct LeftCase {
  const char* name;
  std::string body;
};

// Answers the parser reads (with its own rules: other encodings, comments,
// a value found by its local name) are left to it.
TEST(ListAnswerMarkupTest, WhatOnlyTheParserReadsIsLeftToIt) {
  const std::string row = "<z:row ows_ID=\"1\" ows_Title=\"Wind\"/>";
  // The byte order mark for low byte first. Following each character with a zero byte, so that <
  // becomes 3C 00, is right because Answer's text is pure ASCII here.
  std::string utf16 = "\xFF\xFE";
  for (const char c : Answer(row, "<?xml version=\"1.0\" encoding=\"utf-16\"?>")) {
    utf16 += c;
    utf16 += '\0';
  }
  // Well-formed or at least readable input that the own reader does not handle. In the ISO-8859-1
  // case the single byte E9 is a whole letter there but would be a cut sequence in UTF-8. In the
  // last case the rows are complete before the comment appears, so a refusal can come after rows
  // were already seen.
  const std::vector<LeftCase> cases = {
      {"a comment", Answer("<!-- none -->" + row)},
      {"a section", Answer("<z:row ows_ID=\"1\"><![CDATA[x]]></z:row>")},
      {"an instruction", Answer("<?keep this?>" + row)},
      {"a document type", "<!DOCTYPE soap:Envelope>" + Answer(row, "")},
      {"another encoding", Answer("<z:row ows_ID=\"1\" ows_Title=\"Caf\xE9\"/>",
                                  "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")},
      {"UTF-16", utf16},
      {"a value with a prefix", Answer("<z:row z:ows_ID=\"1\" ows_Title=\"Wind\"/>")},
      {"a prefix nobody declared", Answer("<q:x>" + row + "</q:x>")},
      {"a name outside ASCII", Answer("<caf\xC3\xA9>" + row + "</caf\xC3\xA9>")},
      {"a comment after the end", Answer(row) + "<!-- end -->"},
  };
  for (const LeftCase& left : cases) {
    SCOPED_TRACE(left.name);
    std::vector<SharepointRisk> own;
    EXPECT_FALSE(ReadOwnListAnswer(left.body, kLinks, own));
    // Rows seen before the refusal must not remain in the output, or they could be taken for the
    // answer.
    EXPECT_TRUE(own.empty());
    std::vector<SharepointRisk> parsed;
    ASSERT_TRUE(ParserRows(left.body, parsed));
    std::vector<SharepointRisk> read;
    ListReadFailure failure;
    // The full entry point has to get past the own reader's refusal and give the parser's records,
    // with status 200 playing no part in the result.
    ASSERT_TRUE(ReadListAnswer(left.body, 200, kLinks, read, failure)) << failure.description;
    EXPECT_EQ(Fields(read), Fields(parsed));
  }
}

// Markup that is not well formed is refused here and reported by the
// parser, with nothing read.
TEST(ListAnswerMarkupTest, BrokenAnswersAreReportedByTheParser) {
  // Several cases differ from a plain one by a single detail. "]]>" in text is refused where "]]
  // &gt;" is read above, and &nbsp; is an HTML entity outside the five XML knows by itself. The
  // cut answer keeps 400 bytes, which takes in the whole row and stops among the closing tags, so
  // a complete row does not rescue it.
  const std::vector<LeftCase> cases = {
      {"empty", ""},
      {"an attribute twice", Answer("<z:row ows_ID=\"1\" ows_ID=\"2\"/>")},
      {"no blank between attributes", Answer("<z:row ows_ID=\"1\"ows_Title=\"x\"/>")},
      {"a wrong end tag", Answer("<z:row ows_ID=\"1\"></z:rows>")},
      {"an element left open", Answer("<z:row ows_ID=\"1\">")},
      {"a cut answer", Answer("<z:row ows_ID=\"1\"/>").substr(0, 400)},
      {"a broken UTF-8 sequence", Answer("<z:row ows_ID=\"1\" ows_Title=\"\xC3(\"/>")},
      {"an encoded surrogate", Answer("<z:row ows_ID=\"1\" ows_Title=\"\xED\xA0\x80\"/>")},
      {"a control character", Answer("<z:row ows_ID=\"1\" ows_Title=\"a\x01\"/>")},
      {"a character number XML refuses", Answer("<z:row ows_ID=\"1\" ows_Title=\"&#1;\"/>")},
      {"an entity nobody declared", Answer("<z:row ows_ID=\"1\" ows_Title=\"&nbsp;\"/>")},
      {"an ampersand alone", Answer("<z:row ows_ID=\"1\" ows_Title=\"R&D\"/>")},
      {"a < in a value", Answer("<z:row ows_ID=\"1\" ows_Title=\"a<b\"/>")},
      {"a value without quotes", Answer("<z:row ows_ID=1/>")},
      {"text after the end", Answer("") + "x"},
      {"a second root", Answer("") + "<more/>"},
      {"]]> in text", Answer("<z:row ows_ID=\"1\">a]]>b</z:row>")},
  };
  for (const LeftCase& left : cases) {
    SCOPED_TRACE(left.name);
    std::vector<SharepointRisk> own;
    EXPECT_FALSE(ReadOwnListAnswer(left.body, kLinks, own));
    std::vector<SharepointRisk> parsed;
    EXPECT_FALSE(ParserRows(left.body, parsed));
    std::vector<SharepointRisk> read;
    ListReadFailure failure;
    EXPECT_FALSE(ReadListAnswer(left.body, 200, kLinks, read, failure));
    // The caller shows this text to the user, so a refusal without a description would leave
    // nothing to report.
    EXPECT_FALSE(failure.description.empty());
    EXPECT_EQ(failure.source, "GetListItems Sharepoint Soap Request");
  }
}

TEST(ListAnswerMarkupTest, AFaultOrAnErrorStatusIsNoList) {
  const std::string fault =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
      "<soap:Body><soap:Fault><faultcode>soap:Server</faultcode><faultstring>Exception</faultstring>"
      "<detail><errorstring xmlns=\"http://schemas.microsoft.com/sharepoint/soap/\">List does not exist.</errorstring>"
      "<errorcode xmlns=\"http://schemas.microsoft.com/sharepoint/soap/\">0x82000006</errorcode></detail>"
      "</soap:Fault></soap:Body></soap:Envelope>";
  std::vector<SharepointRisk> own;
  // The fault is well-formed XML but holds no list, so it must not pass as a list with zero rows,
  // which is a valid answer above.
  EXPECT_FALSE(ReadOwnListAnswer(fault, kLinks, own));
  std::vector<SharepointRisk> read;
  ListReadFailure failure;
  EXPECT_FALSE(ReadListAnswer(fault, 500, kLinks, read, failure));
  // Built from faultstring, errorstring and errorcode, one to a line.
  EXPECT_EQ(failure.description, "Exception\r\nList does not exist.\r\nSoap Error Code: 0x82000006");
  // The body is a good list, yet status 503 alone makes the read fail. The same failure object is
  // used again, so its description has to replace the fault's text.
  EXPECT_FALSE(ReadListAnswer(Answer("<z:row ows_ID=\"1\"/>"), 503, kLinks, read, failure));
  EXPECT_EQ(failure.description, "The server answered with HTTP status 503.");
}

}  // namespace
}  // namespace quel::sharepoint
