// The business-objects writer against libxml2's own text writer laying out
// the same document (UTF-16, indented): the same bytes, whatever the
// values hold; a value that is no UTF-8 leaves no file.
#include <gtest/gtest.h>
#include <libxml/xmlwriter.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "exchange/enterprise/export/business_object_export.h"
#include "exchange/enterprise/export/business_object_writer.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_parse.h"
#include "tests/support/temp_config_dir.h"

namespace quel::enterprise {
namespace {

// One step of a document: an element begun, ended, or a value.
struct Step {
  enum Kind { kStart, kEnd, kField } kind;
  std::string name;
  std::string value;
};

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const xmlChar* Chars(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

std::string WrittenByLibxml(const std::vector<Step>& steps, const std::filesystem::path& file) {
  xmlTextWriterPtr writer = xmlNewTextWriterFilename(file.c_str(), 0);
  xmlTextWriterSetIndent(writer, 1);
  xmlTextWriterStartDocument(writer, "1.0", "UTF-16", nullptr);
  xmlTextWriterStartElement(writer, Chars("BusinessObjects"));
  for (const Step& step : steps) {
    if (step.kind == Step::kStart) xmlTextWriterStartElement(writer, Chars(step.name));
    if (step.kind == Step::kEnd) xmlTextWriterEndElement(writer);
    if (step.kind == Step::kField)
      xmlTextWriterWriteElement(writer, Chars(step.name), Chars(step.value));
  }
  xmlTextWriterEndElement(writer);
  xmlTextWriterEndDocument(writer);
  xmlFreeTextWriter(writer);
  return ReadBytes(file);
}

// `tags`: each value written under tags made once for its name.
std::string WrittenByOurs(const std::vector<Step>& steps, const std::filesystem::path& file, bool tags = false) {
  BusinessObjectWriter writer(file);
  for (const Step& step : steps) {
    if (step.kind == Step::kStart) writer.Start(step.name);
    if (step.kind == Step::kEnd) writer.End();
    if (step.kind == Step::kField && tags) writer.Field(BusinessObjectTag(step.name), step.value);
    if (step.kind == Step::kField && !tags) writer.Field(step.name, step.value);
  }
  writer.Finish();
  return ReadBytes(file);
}

TEST(BusinessObjectWriter, LaysOutTheDocumentAsLibxmlsTextWriterDoes) {
  std::vector<std::vector<Step>> documents = {
      {},
      {{Step::kStart, "Activity", ""}, {Step::kEnd, "", ""}},
      {{Step::kStart, "Activity", ""},
       {Step::kField, "ObjectId", "301"},
       {Step::kField, "Name", "a<b & c>d \"q\" 'a'\r\n\ttab"},
       {Step::kField, "Empty", ""},
       {Step::kField, "Wide", "Bücher \xE2\x82\xAC \xF0\x9D\x84\x9E ]]>"},
       {Step::kStart, "UDF", ""},
       {Step::kField, "TypeObjectId", "101"},
       {Step::kEnd, "", ""},
       {Step::kStart, "WorkTime", ""},
       {Step::kEnd, "", ""},
       {Step::kEnd, "", ""},
       {Step::kStart, "WBS", ""},
       {Step::kStart, "WBS", ""},
       {Step::kField, "Code", "A.1"},
       {Step::kEnd, "", ""},
       {Step::kEnd, "", ""}},
  };
  // Values are written sixteen bytes at a time: a reference or a wider
  // character at each place of a block, in values of every length around
  // a block's, under names long and short.
  std::vector<Step> blocks = {{Step::kStart, "Activity", ""}};
  for (const std::string special : {"&", "<", ">", "\"", "\r", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9D\x84\x9E"})
    for (std::size_t length = 0; length <= 34; ++length)
      for (std::size_t at = 0; at <= length; at += 5) {
        std::string value(length, 'a');
        for (std::size_t i = 0; i < length; ++i) value[i] = static_cast<char>('a' + (i % 26));
        value.insert(at, special);
        blocks.push_back({Step::kField, length % 2 ? "N" : "ALongerElementNameThanOneBlock", value});
      }
  for (std::size_t length = 0; length <= 40; ++length)
    blocks.push_back({Step::kField, std::string(length + 1, 'E'), std::string(length, '7')});
  blocks.push_back({Step::kEnd, "", ""});
  documents.push_back(blocks);
  TempDir dir;
  for (std::size_t i = 0; i < documents.size(); ++i) {
    const std::string expected = WrittenByLibxml(documents[i], dir.path() / "libxml.xml");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(WrittenByOurs(documents[i], dir.path() / "ours.xml"), expected) << "document " << i;
    EXPECT_EQ(WrittenByOurs(documents[i], dir.path() / "ours.xml", true), expected) << "document " << i << ", tags";
  }
  // Large enough to be written out in several parts.
  std::vector<Step> large;
  for (int i = 0; i < 30000; ++i) {
    large.push_back({Step::kStart, "Activity", ""});
    large.push_back({Step::kField, "Name", "Activity number " + std::to_string(i) + " \xC3\xA9"});
    large.push_back({Step::kEnd, "", ""});
  }
  const std::string largeByLibxml = WrittenByLibxml(large, dir.path() / "libxml.xml");
  EXPECT_EQ(WrittenByOurs(large, dir.path() / "ours.xml"), largeByLibxml);
  EXPECT_EQ(WrittenByOurs(large, dir.path() / "ours.xml", true), largeByLibxml);
}

TEST(BusinessObjectWriter, AValueThatIsNoUtf8LeavesNoFile) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "out.xml";
  for (const char* value : {"a\xFF" "b", "cut \xE2\x82", "\xC3(", "\xED\xA0\x80"}) {
    {
      BusinessObjectWriter writer(file);
      writer.Start("Activity");
      EXPECT_THROW(writer.Field("Name", value), ExportError) << value;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << value;
    {
      BusinessObjectWriter writer(file);
      writer.Start("Activity");
      EXPECT_THROW(writer.Field(BusinessObjectTag("Name"), std::string(20, 'x') + value), ExportError) << value;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << value;
  }
  EXPECT_THROW(BusinessObjectWriter(dir.path() / "no such folder" / "out.xml"), ExportFileError);
}

// The import reads the bridge's files as its own: their UTF-16 decoded by
// the layer, nesting as deep as the data. Files from elsewhere keep the
// parser's depth limit.
TEST(BusinessObjectWriter, TheImportReadsItsAnswersAtAnyDepthAndInEveryCharacter) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "deep.xml";
  constexpr int kDepth = 3000;
  const std::string name = "B\xC3\xBC\xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E <&> \"";
  {
    BusinessObjectWriter writer(file);
    for (int level = 0; level < kDepth; ++level) {
      writer.Start("WBS");
      writer.Field("Name", name + std::to_string(level));
    }
    writer.Finish();
  }
  XmlCapture own;
  own.ownDeepDocument = true;
  CXmlDocumentWrapper document(nullptr);
  ASSERT_TRUE(document.Load(file.string(), own)) << document.GetParseError().reason;
  CXmlNodeWrapper node = document.GetRoot();
  int depth = 0;
  for (CXmlNodeWrapper child = node.FindNode("WBS"); child.IsValid(); child = child.FindNode("WBS")) {
    EXPECT_EQ(child.FindNode("Name").GetText(), name + std::to_string(depth)) << depth;
    ++depth;
  }
  EXPECT_EQ(depth, kDepth);

  CXmlDocumentWrapper outside(nullptr);
  EXPECT_FALSE(outside.Load(file.string()));

  // A lone surrogate is the parser's to refuse, with its reason.
  std::string broken = ReadBytes(dir.path() / "deep.xml");
  const std::size_t at = broken.find(std::string("\xAC\x20", 2));
  ASSERT_NE(at, std::string::npos);
  broken[at] = '\x00';
  broken[at + 1] = '\xD8';
  std::ofstream(dir.path() / "broken.xml", std::ios::binary) << broken;
  CXmlDocumentWrapper refused(nullptr);
  EXPECT_FALSE(refused.Load((dir.path() / "broken.xml").string(), own));
  EXPECT_FALSE(refused.GetParseError().reason.empty());
}

}  // namespace
}  // namespace quel::enterprise
