// The streamed document against the same document built as a libxml2 tree
// and saved: byte for byte, whatever the texts and attribute values hold.
#include <gtest/gtest.h>

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/xml/xml_stream_writer.h"

namespace quel {
namespace {

const xmlChar* StreamTestChars(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

// The tree saved with UTF-8 output and no added white space.
std::string SavedTree(xmlDoc* doc) {
  xmlBuffer* buffer = xmlBufferCreate();
  xmlSaveCtxt* save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_AS_XML);
  xmlSaveDoc(save, doc);
  xmlSaveClose(save);
  std::string bytes(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                    static_cast<std::size_t>(xmlBufferLength(buffer)));
  xmlBufferFree(buffer);
  return bytes;
}

const std::vector<std::string> kStreamTexts = {
    "plain", "", "a&b<c>d", "quote\" and 'apostrophe'", "cr\rlf\ntab\t", "\r\n", "\xC3\xBC\xE6\x97\xA5 umlaut",
    "]]> end", "&amp; already", "-- dashes -",
};

TEST(XmlStreamWriter, WritesTheBytesASavedTreeHas) {
  for (const std::string& text : kStreamTexts) {
    xmlDoc* doc = xmlNewDoc(StreamTestChars("1.0"));
    xmlNode* root = xmlNewDocNode(doc, nullptr, StreamTestChars("Root"), nullptr);
    xmlDocSetRootElement(doc, root);
    xmlSetProp(root, StreamTestChars("value"), StreamTestChars(text));
    xmlNode* note = xmlNewChild(root, nullptr, StreamTestChars("Note"), nullptr);
    xmlAddChild(note, xmlNewDocComment(doc, StreamTestChars("why")));
    if (!text.empty()) xmlAddChild(note, xmlNewDocText(doc, StreamTestChars(text)));
    xmlNewChild(root, nullptr, StreamTestChars("Empty"), nullptr);
    xmlNode* inner = xmlNewChild(root, nullptr, StreamTestChars("Inner"), nullptr);
    xmlSetProp(inner, StreamTestChars("ID"), StreamTestChars(text));
    xmlNewChild(inner, nullptr, StreamTestChars("Deep"), nullptr);
    // A saved document writes characters beyond ASCII in attributes as
    // they are: its encoding is the output's while it is saved.
    const std::string expected = SavedTree(doc);
    xmlFreeDoc(doc);

    XmlStreamWriter stream;
    stream.StartDocument();
    stream.StartElement("Root");
    stream.Attribute("value", text);
    stream.StartElement("Note");
    stream.Comment("why");
    stream.Text(text);
    stream.EndElement();
    stream.StartElement("Empty");
    stream.EndElement();
    stream.StartElement("Inner");
    stream.Attribute("ID", text);
    stream.StartElement("Deep");
    stream.EndDocument();
    EXPECT_EQ(std::string(stream.Bytes()), expected) << text;
  }
}

// A whole element at once is the same bytes as its start, comment, text
// and end one by one: empty or not, with every character that needs a
// reference, inside a start tag still open, and over a document large
// enough to grow the buffer many times.
TEST(XmlStreamWriter, AWholeElementIsTheSameBytesAsItsPieces) {
  struct Piece {
    std::string name, comment, text;
  };
  const std::vector<Piece> pieces = {
      {"Empty", "", ""},           {"Text", "", "plain"},          {"Noted", "Values are: 0 = a", ""},
      {"Both", "c", "1.500000"},   {"Escaped", "", "a&b<c>d\re\nf\t\"'"}, {"Utf8", "", "\xC3\xA9\xE2\x82\xAC"},
      {"AllEscapes", "", "&&<<>>\r\r"}};
  XmlStreamWriter whole;
  XmlStreamWriter pieceByPiece;
  for (XmlStreamWriter* writer : {&whole, &pieceByPiece}) {
    writer->StartDocument();
    writer->StartElement("Root");
    writer->Attribute("A", "1");
  }
  for (int round = 0; round < 20000; ++round) {
    const Piece& piece = pieces[static_cast<std::size_t>(round) % pieces.size()];
    whole.Element(piece.name, piece.comment, piece.text);
    pieceByPiece.StartElement(piece.name);
    if (!piece.comment.empty()) pieceByPiece.Comment(piece.comment);
    pieceByPiece.Text(piece.text);
    pieceByPiece.EndElement();
    if (round % 1000 == 0) {
      for (XmlStreamWriter* writer : {&whole, &pieceByPiece}) {
        writer->StartElement("Open");
        writer->Attribute("B", "x\"y");
      }
    }
  }
  whole.EndDocument();
  pieceByPiece.EndDocument();
  EXPECT_EQ(whole.Bytes(), pieceByPiece.Bytes());
  EXPECT_NE(whole.Bytes().find("<Open B=\"x&quot;y\"><Empty/>"), std::string_view::npos);
  EXPECT_NE(whole.Bytes().find("<Escaped>a&amp;b&lt;c&gt;d&#13;e\nf\t\"'</Escaped>"), std::string_view::npos);
  EXPECT_THROW(whole.Element("", "", "x"), std::runtime_error);
}

TEST(XmlStreamWriter, RawMarkupGoesInAsItIs) {
  XmlStreamWriter stream;
  stream.StartElement("Plan");
  stream.Attribute("xmlns:p", "urn:p");
  stream.Raw("<Section a=\"1\">x &amp; y</Section>");
  stream.StartElement("After");
  stream.EndElement();
  stream.EndElement();
  EXPECT_EQ(std::string(stream.Bytes()), "<Plan xmlns:p=\"urn:p\"><Section a=\"1\">x &amp; y</Section><After/></Plan>");
}

TEST(XmlStreamWriter, MisuseIsAnErrorAndKeepsWhatWasWritten) {
  XmlStreamWriter ended;
  ended.StartElement("Only");
  ended.EndElement();
  EXPECT_THROW(ended.EndElement(), std::runtime_error);
  EXPECT_EQ(std::string(ended.Bytes()), "<Only/>");

  XmlStreamWriter late;
  late.StartElement("Element");
  late.Text("content");
  EXPECT_THROW(late.Attribute("a", "1"), std::runtime_error);
  EXPECT_THROW(late.StartElement(""), std::runtime_error);
  late.EndElement();
  EXPECT_EQ(std::string(late.Bytes()), "<Element>content</Element>");
}

}  // namespace
}  // namespace quel
