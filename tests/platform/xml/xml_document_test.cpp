/*
 * Exercises the document wrapper from text or file input through parsing to GetXml or Save, and
 * compares bytes wherever encoding matters. Files are placed with WriteFileBytes in a TempDir and
 * read back with ReadFileBytes, so the tests share nothing but one constant for é. Refused input
 * is checked from two sides: the root must be invalid and the parse error filled in. The status
 * and cursor test instead hands the document a context whose hooks record what Load announces.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/platform/xml/xml_test_support.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// é is U+00E9: two bytes C3 A9 in UTF-8, the single byte E9 in ISO-8859-1, and E9 00 in UTF-16LE.
// A wrong conversion therefore shows up as a byte difference.
const std::string kEAcute = "\xC3\xA9";

// The text handed over is UTF-8 already, so the declared encoding must not be applied to it. Taken
// as ISO-8859-1, the bytes C3 A9 would come out as two characters instead of one.
TEST(XmlDocument, LoadXmlTakesUtf8WhateverTheDeclarationSays) {
  for (const char* encoding : {"UTF-8", "UTF-16", "ISO-8859-1"}) {
    CXmlDocumentWrapper document;
    ASSERT_TRUE(document.LoadXml(std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?><r>" + kEAcute +
                                 "</r>"))
        << encoding << ": " << document.GetParseError().reason;
    EXPECT_EQ(document.GetRoot().GetText(), kEAcute) << encoding;
  }
}

// A text of many chunks comes out whole and in order, in UTF-8 and in the
// encoding of the file it came from.
TEST(XmlDocument, ALargeDocumentsTextIsWrittenWhole) {
  // The caller passes é in the bytes of the wanted encoding, so one builder serves both the UTF-8
  // and the Latin-1 text. Item 7 is <i n="7">é7</i>; the running number stands in it twice, so a
  // lost, doubled or swapped chunk changes the text. With UTF-8 the items come to about 458,000
  // bytes.
  const auto items = [](const std::string& eAcute) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "<i n=\"" + std::to_string(i) + "\">" + eAcute + std::to_string(i) + "</i>";
    return text;
  };
  CXmlDocumentWrapper document;
  ASSERT_TRUE(document.LoadXml("<r>" + items(kEAcute) + "</r>"));
  EXPECT_EQ(document.GetXml(), "<r>" + items(kEAcute) + "</r>\n");

  TempDir folder;
  const fs::path file = folder.path() / "large.xml";
  const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r>" + items("\xE9") + "</r>\n";
  WriteFileBytes(file, latin1);
  CXmlDocumentWrapper read;
  ASSERT_TRUE(read.Load(file.string()));
  // Emptied after loading, so the bytes compared below can only come from Save; a Save that wrote
  // nothing would otherwise pass.
  WriteFileBytes(file, "");
  ASSERT_TRUE(read.Save(file));
  EXPECT_EQ(ReadFileBytes(file), latin1);
}

TEST(XmlDocument, LoadDecodesAFileByItsMarkOrDeclaration) {
  TempDir folder;
  const std::string latin1 = std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE9</r>");
  // "<r>é</r>" in UTF-16LE with its mark; the array measures itself, as
  // the text holds NULs.
  constexpr char kUtf16[] = "\xFF\xFE<\0r\0>\0\xE9\0<\0/\0r\0>\0";
  // The literal's closing NUL is counted by sizeof and taken off again; left in, the text would
  // end in half a UTF-16 unit.
  const std::string utf16(kUtf16, sizeof kUtf16 - 1);
  for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"latin1.xml", latin1}, {"utf16.xml", utf16}}) {
    WriteFileBytes(folder.path() / name, bytes);
    CXmlDocumentWrapper document;
    ASSERT_TRUE(document.Load((folder.path() / name).string())) << name << ": " << document.GetParseError().reason;
    EXPECT_EQ(document.GetRoot().GetText(), kEAcute) << name;
    EXPECT_EQ(document.GetUrl(), (folder.path() / name).string());
  }
}

TEST(XmlDocument, BrokenTextsAreRefusedWithTheParsersLineAndReason) {
  // The two DOCTYPE texts are refused although XML itself allows them: declared entities are not
  // accepted here, internal or external. "&#1;" shows that writing a control character as a
  // reference does not make it legal either.
  const char* refused[] = {
      "<a b>x</a>",
      "<a b=\"1\" b=\"2\"/>",
      "<a>x]]>y</a>",
      "<a>\x01</a>",
      "<a>&#1;</a>",
      "<1a/>",
      "<a>\xE9</a>",
      "<a>",
      "<a/><b/>",
      "",
      "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>",
      "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>",
      "<a>&unknown;</a>",
  };
  for (const char* text : refused) {
    CXmlDocumentWrapper document;
    // Files decode bytes themselves: non-UTF-8 without a declaration is refused there too.
    EXPECT_FALSE(document.LoadXml(text)) << text;
    EXPECT_FALSE(document.GetRoot().IsValid()) << text;
    EXPECT_FALSE(document.GetParseError().reason.empty()) << text;
  }
  CXmlDocumentWrapper document;
  // The fault sits in the middle line. Lines count from 1, and the source text is that whole line
  // with its indentation but without its line end.
  EXPECT_FALSE(document.LoadXml("<r>\n  <a b>x</a>\n</r>"));
  const XmlParseError& error = document.GetParseError();
  EXPECT_EQ(error.line, 2);
  EXPECT_GT(error.linePosition, 0);
  EXPECT_EQ(error.sourceText, "  <a b>x</a>");
  EXPECT_NE(error.code, 0);
}

TEST(XmlDocument, CreateRootGivesOneDeclarationInGetXmlAndSave) {
  TempDir folder;
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot("Plan", root);
  root.SetChildText("Name", kEAcute);
  // Compares the node pointers: CreateRoot hands out the document's own root, so changes through
  // either wrapper show in both.
  EXPECT_EQ(document.GetRoot().GetInterface(), root.GetInterface());
  const std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Plan><Name>" + kEAcute + "</Name></Plan>\n";
  EXPECT_EQ(document.GetXml(), expected);
  const fs::path file = folder.path() / "plan.xml";
  ASSERT_TRUE(document.Save(file));
  EXPECT_EQ(ReadFileBytes(file), expected);

  // Loaded and saved again: still one declaration, same bytes.
  CXmlDocumentWrapper again;
  ASSERT_TRUE(again.Load(file.string()));
  // Without a path, Save goes back to the address the document was loaded from.
  ASSERT_TRUE(again.Save());
  EXPECT_EQ(ReadFileBytes(file), expected);

  // A text without declaration is written without one.
  CXmlDocumentWrapper bare;
  ASSERT_TRUE(bare.LoadXml("<r/>"));
  EXPECT_EQ(bare.GetXml(), "<r/>\n");
}

TEST(XmlDocument, SaveKeepsTheFilesEncodingAndNeedsAnAddress) {
  TempDir folder;
  const fs::path file = folder.path() / "latin1.xml";
  WriteFileBytes(file, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r>\xE9</r>\n");
  CXmlDocumentWrapper document;
  ASSERT_TRUE(document.Load(file.string()));
  ASSERT_TRUE(document.Save());
  EXPECT_EQ(ReadFileBytes(file), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r>\xE9</r>\n");

  // This document was never loaded, so there is no address to fall back on. A path in a missing
  // folder fails too, and Save does not create the folder.
  CXmlDocumentWrapper fresh;
  EXPECT_FALSE(fresh.Save(""));
  EXPECT_FALSE(fresh.Save(folder.path() / "missing" / "x.xml"));
  EXPECT_FALSE(fs::exists(folder.path() / "missing"));
}

TEST(XmlDocument, LoadShowsStatusAndCursorAndFailsForMissingFilesAndNetworkAddresses) {
  ApplicationContext context;
  std::vector<std::string> status;
  std::vector<bool> cursor;
  context.statusTextHook = [&status](const std::string& text) { status.push_back(text); };
  context.waitCursorHook = [&cursor](bool busy) { cursor.push_back(busy); };
  CXmlDocumentWrapper document(&context);
  // All three loads fail, and each must still undo what it announced: one text and one "true" at
  // the start, an empty text and "false" at the end. Three loads give six entries in both records.
  for (const char* address : {"/no/such/file.xml", "http://example.invalid/a.xml", "https://example.invalid/a.xml"}) {
    EXPECT_FALSE(document.Load(address)) << address;
    EXPECT_FALSE(document.GetParseError().reason.empty()) << address;
    EXPECT_EQ(document.GetParseError().url, address);
  }
  EXPECT_EQ(status, (std::vector<std::string>{"Loading xml...", "", "Loading xml...", "", "Loading xml...", ""}));
  EXPECT_EQ(cursor, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST(XmlDocument, CloneAndElementsAreIndependentCopies) {
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot("r", root, "urn:x");
  CXmlNodeWrapper element = document.CreateElement("e", "text", "a", "");
  EXPECT_EQ(element.GetXml(), "<e>text</e>");  // no attribute without a value
  EXPECT_FALSE(element.GetParent().IsValid());
  root.AppendChild(element);
  // Created but not appended, so it belongs to the document yet must not show in its text.
  document.CreateElement("unplaced");
  CXmlDocumentWrapper copy = document.Clone();
  // Written to the copy only; the original's text below has no such element.
  copy.GetRoot().SetChildText("only", "in copy");
  EXPECT_EQ(document.GetXml(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r xmlns=\"urn:x\"><e>text</e></r>\n");
  EXPECT_NE(copy.GetXml().find("<only>in copy</only>"), std::string::npos);
  EXPECT_EQ(document.GetText(), "text");
}

}  // namespace
}  // namespace quel
