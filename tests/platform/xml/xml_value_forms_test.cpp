/*
 * Loads one small XML text into a document wrapper and checks which typed values come out of it,
 * then writes values and checks the exact XML they leave. The reading cases tell apart a usable
 * text, an element that is present but empty, and a child that is missing, for which many readers
 * return the caller's default. Number reading also depends on a plan, passed directly or found
 * through the application context given to the document. Written elements are compared as whole
 * strings, so a change in decimals, date form or attribute order fails here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/application_context.h"
#include "model/dates/any_date.h"
#include "model/dates/plan_dates.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/platform/xml/xml_test_support.h"

namespace quel {
namespace {

// Element texts as files hold them; the readers below turn them into values.
constexpr std::string_view kValues =
    "<r><Upper>TRUE</Upper><One>1</One><True>true</True><Int>12abc</Int><Letters>abc</Letters><Neg> -7</Neg>"
    "<Feb30>2024-02-30</Feb30><Slashes>2024/01/05</Slashes><Stamp>2024-01-05T13:45:59</Stamp><Empty/>"
    "<Red>red</Red><Hex>#ff8040</Hex><Comma>1,5</Comma><Bracket>(2.5)</Bracket>"
    "<Lines>a&lt;CRLF&gt;b\nc</Lines><Nested>x<b>y</b><!-- not text -->z</Nested></r>";

class XmlValueForms : public ::testing::Test {
 protected:
  // A constructor cannot use the ASSERT macros, since they return from the function, so a failed
  // load is recorded and the test body still runs.
  XmlValueForms() {
    EXPECT_TRUE(document.LoadXml(kValues));
    root = document.GetRoot();
  }
  // Declared before root, so it is destroyed after the node wrapper that was taken from it.
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
};

TEST_F(XmlValueForms, ReadersTurnTextsIntoValuesAndMissingChildrenIntoDefaults) {
  struct BoolCase { const char* name; bool defaultValue; bool expected; };
  // Where the element exists, the default is the opposite of the expected value, so a reader that
  // fell back to it would fail. Only the lower-case text "true" among these gives true; "TRUE",
  // "1" and an empty element give false.
  for (const BoolCase& c : {BoolCase{"Upper", true, false}, BoolCase{"One", true, false},
                            BoolCase{"True", false, true}, BoolCase{"Missing", true, true},
                            BoolCase{"Missing", false, false}, BoolCase{"Empty", true, false}})
    EXPECT_EQ(root.GetChildBool(c.name, c.defaultValue), c.expected) << c.name;

  struct IntCase { const char* name; int expected; };
  // Reading stops at the first character that is no digit, so "12abc" gives 12, and a leading
  // blank is skipped. Text without a number gives 0; 42 appears only when the child is missing.
  for (const IntCase& c : {IntCase{"Int", 12}, IntCase{"Letters", 0}, IntCase{"Neg", -7}, IntCase{"Missing", 42},
                           IntCase{"Empty", 0}})
    EXPECT_EQ(root.GetChildInt(c.name, 42), c.expected) << c.name;

  // An impossible day is not rolled over into March; it gives the same Invalid status as an empty
  // or a missing element.
  EXPECT_EQ(root.GetChildDateTime("Feb30", false).GetStatus(), OleDateTime::Status::Invalid);
  EXPECT_EQ(root.GetChildDateTime("Empty", false).GetStatus(), OleDateTime::Status::Invalid);
  EXPECT_EQ(root.GetChildDateTime("Missing", false).GetStatus(), OleDateTime::Status::Invalid);
  EXPECT_EQ(root.GetChildDateTime("Slashes", false), OleDateTime(2024, 1, 5));
  // Seconds are not read.
  EXPECT_EQ(root.GetChildDateTime("Stamp", true), OleDateTime(2024, 1, 5, 13, 45, 0));
  // With the flag false the time of day is dropped, even though the text has one.
  EXPECT_EQ(root.GetChildDateTime("Stamp", false), OleDateTime(2024, 1, 5));

  EXPECT_EQ(root.GetChildColour("Empty"), kNoColour);
  EXPECT_EQ(root.GetChildColour("Missing"), kNoColour);
  // A colour name is not looked up: text that is not in the # form gives white, which differs from
  // the kNoColour of an empty or missing child.
  EXPECT_EQ(root.GetChildColour("Red"), 0xFFFFFFu);
  // The text holds red, green, blue, while the value holds red in its lowest byte: ff 80 40
  // becomes 0x4080FF.
  EXPECT_EQ(root.GetChildColour("Hex"), 0x4080FFu);

  // The literal marker <CRLF> becomes \r\n, while a bare newline in the text stays \n. A default
  // goes through the same replacement.
  EXPECT_EQ(root.GetChildMultilineText("Lines"), "a\r\nb\nc");
  EXPECT_EQ(root.GetChildMultilineText("Missing", "d<CRLF>e"), "d\r\ne");
  // The text of an element joins that of its descendants in document order and leaves comments
  // out: x, y, z.
  EXPECT_EQ(root.GetChildText("Nested"), "xyz");
  EXPECT_EQ(root.GetChildText("Empty", "default"), "");
  EXPECT_EQ(root.GetChildText("Nested/b"), "y");
  // A name is read as a path, as "Nested/b" shows; one that cannot be parsed yields the default
  // instead of an exception.
  EXPECT_EQ(root.GetChildText("[broken", "default"), "default");
  EXPECT_EQ(CXmlNodeWrapper().GetChildText("Int", "default"), "default");
}

TEST_F(XmlValueForms, NumbersFollowThePlanOrTheCConversionAndAMissingChildGivesTheDefault) {
  // Without any plan: C conversion, and a missing child gives the default.
  EXPECT_EQ(root.GetChildDouble("Comma", 9.0), 1.0);
  EXPECT_EQ(root.GetChildDouble("Missing", 2.75), 2.75);
  // An empty element counts as present and converts to 0, so the default is not used.
  EXPECT_EQ(root.GetChildDouble("Empty", 2.75), 0.0);

  const FakeActivePlan plan;
  // With a plan the comma is dropped rather than ending the number: "1,5" gives 15, where the C
  // conversion stops at 1. Brackets mark a negative number.
  EXPECT_EQ(root.GetChildDouble("Comma", 0.0, &plan), 15.0);
  EXPECT_EQ(root.GetChildDouble("Bracket", 0.0, &plan), -2.5);
  // The plan reads the default as stored with six decimals.
  EXPECT_EQ(root.GetChildDouble("Missing", 1.23456789, &plan), 1.234568);

  // The plan of the active view serves when none is given.
  ApplicationContext context;
  // The provider captures plan by reference, so plan must outlive context; declaring it first
  // ensures that.
  context.activePlanProvider = [&plan] { return &plan; };
  CXmlDocumentWrapper withContext(&context);
  ASSERT_TRUE(withContext.LoadXml(kValues));
  EXPECT_EQ(withContext.GetRoot().GetChildDouble("Comma", 0.0), 15.0);
}

TEST_F(XmlValueForms, WritersUseTheFixedFormsAndReadBack) {
  CXmlDocumentWrapper out;
  CXmlNodeWrapper r;
  out.CreateRoot("r", r);
  ApplicationContext context;
  const PlanDates dates(context);

  struct WriteCase { CXmlNodeWrapper element; std::string xml; };
  // Each setter returns the element it wrote, and a braced list is evaluated from left to right,
  // so the children are appended in this order. Invalid and null dates leave an empty element
  // without INTVAL, while a blank plan date is written as 1899-12-30.
  const WriteCase cases[] = {
      {r.SetChildDateTime("Date", OleDateTime(2024, 1, 5, 17, 30)), "<Date INTVAL=\"20240105\">2024-01-05</Date>"},
      {r.SetChildDateTime("Bad", OleDateTime(2024, 2, 30)), "<Bad></Bad>"},
      {r.SetChildDateTime("Null", OleDateTime::Null()), "<Null></Null>"},
      {r.SetChildDate("Blank", CAnyDate(&dates)), "<Blank INTVAL=\"18991230\">1899-12-30</Blank>"},
      {r.SetChildMultilineText("Lines", "a\r\nb\nc"), "<Lines>a&lt;CRLF&gt;b\nc</Lines>"},
      {r.SetChildDouble("Number", 2.5), "<Number>2.500000</Number>"},
      {r.SetChildInt("Int", -12), "<Int>-12</Int>"},
      {r.SetChildShort("Short", -32768), "<Short>-32768</Short>"},
      {r.SetChildBool("Yes", true), "<Yes>true</Yes>"},
      {r.SetChildColour("Colour", 0x0000FF), "<Colour>#FF0000</Colour>"},
      {r.SetChildText("Text", "a & <b>", "why"), "<Text>a &amp; &lt;b&gt;<!--why--></Text>"},
      {r.AppendCDataElement("Raw", "<x>"), "<Raw><![CDATA[<x>]]></Raw>"},
  };
  for (const WriteCase& c : cases) EXPECT_EQ(c.element.GetXml(), c.xml);

  // The day 1899-12-30 stands for a blank date in the file and has to be recognised as blank
  // again.
  EXPECT_TRUE(r.GetChildDate("Blank", dates, false).IsBlank());
  EXPECT_EQ(r.GetChildMultilineText("Lines"), "a\r\nb\nc");
  // The comment written next to the text is not part of the value read back.
  EXPECT_EQ(r.GetChildText("Text"), "a & <b>");
  EXPECT_EQ(r.GetChildText("Raw"), "<x>");
  EXPECT_EQ(r.GetChildColour("Colour"), 0x0000FFu);
  EXPECT_EQ(r.GetChildInt("Short", 0), -32768);
  EXPECT_EQ(r.GetChildDouble("Number", 0.0), 2.5);
}

TEST_F(XmlValueForms, AttributesKeepTheFormsAndTheDocumentNodeHasNone) {
  CXmlNodeWrapper element = root.FindNode("Int");
  element.SetAttributeInt("n", 7);
  element.SetAttributeBool("b", true);
  element.SetAttributeDouble("d", 0.25);
  element.SetAttributeDateTime("when", OleDateTime(2024, 3, 1, 8, 0));
  element.SetAttributeDateTime("never", OleDateTime::Null());
  element.AddAttribute("empty", "");
  // Setting an existing attribute replaces its value in place: n becomes 8 but keeps index 0, and
  // the count stays at six.
  element.SetAttribute("n", "8");
  EXPECT_EQ(element.GetXml(),
            "<Int n=\"8\" b=\"true\" d=\"0.250000\" when=\"2024-03-01\" never=\"\" empty=\"\">12abc</Int>");
  EXPECT_EQ(element.GetAttributeCount(), 6);
  EXPECT_EQ(element.GetAttributeName(2), "d");
  EXPECT_EQ(element.GetAttributeValue(3), "2024-03-01");
  // Valid indexes run from 0 to 5; one past the end gives an empty name.
  EXPECT_EQ(element.GetAttributeName(6), "");
  EXPECT_EQ(element.GetAttributeInt("n", 0), 8);
  EXPECT_EQ(element.GetAttributeInt("missing", 5), 5);
  EXPECT_TRUE(element.GetAttributeBool("b", false));
  EXPECT_TRUE(element.GetAttributeBool("missing", true));

  CXmlNodeWrapper documentNode = document.AsNode();
  EXPECT_EQ(documentNode.GetAttribute("n", "default"), "default");
  documentNode.SetAttribute("n", "1");  // nothing to set it on
  EXPECT_FALSE(documentNode.SetChildText("x", "y").IsValid());
  // SetAttribute and SetChildText let the document node pass quietly, whereas AddAttribute throws.
  // On an element, SetAttribute throws too when the name is not a legal XML name, such as one
  // starting with a digit.
  EXPECT_THROW(documentNode.AddAttribute("n", "1"), XmlError);
  EXPECT_THROW(element.SetAttribute("1n", "1"), XmlError);
}

}  // namespace
}  // namespace quel
