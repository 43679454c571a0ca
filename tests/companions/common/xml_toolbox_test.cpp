// The companions' XML helper: documents and nodes, selections that give
// nothing, and transforms into report files that never write or fetch
// anything else and keep an earlier report whole when they fail.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "companions/common/xml_toolbox.h"
#include "platform/files/atomic_file.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

void WriteToolboxFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string ReadToolboxFile(const fs::path& file) {
  std::string text, error;
  ReadWholeFile(file, text, error);
  return text;
}

constexpr const char* kToolboxParameterSheet =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
    "<xsl:output method='text'/><xsl:param name='ReportTitle'/>"
    "<xsl:template match='/'><xsl:value-of select='$ReportTitle'/>|<xsl:value-of select='count(//Risk)'/>"
    "</xsl:template></xsl:stylesheet>";

TEST(XmlToolbox, DocumentsNodesAndSelections) {
  CXmlDocumentWrapper document = CreateXMLDoc("Report", "");
  EXPECT_EQ(document.GetRoot().GetBaseName(), "Report");
  EXPECT_NE(document.GetXml().find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), std::string::npos)
      << document.GetXml();
  CXmlNodeWrapper risk = CreateNode(document, "Risk", "", "id", "");
  EXPECT_EQ(risk.GetChildCount(), 0);
  EXPECT_EQ(risk.GetAttribute("id", "none"), "none");
  AddAttribute(document, risk, "id", "7");
  EXPECT_TRUE(AppendToRoot(document, risk));
  EXPECT_TRUE(AppendToRoot(document, risk));
  CXmlNodeWrapper root = document.GetRoot();
  EXPECT_TRUE(AppendNode(root, risk));
  // Copies: a later change to the node given reaches none of them.
  AddAttribute(document, risk, "id", "8");
  EXPECT_EQ(SelectNodes(document.AsNode(), "//Risk[@id='7']").GetCount(), 3);
  EXPECT_FALSE(AppendToRoot(document, CXmlNodeWrapper()));
  EXPECT_FALSE(SelectNodes(document.AsNode(), "").IsValid());
  EXPECT_FALSE(SelectNodes(document.AsNode(), "a[").IsValid());
  EXPECT_FALSE(SelectNode(document.AsNode(), "a[").IsValid());
  EXPECT_EQ(GetNodeText(document.AsNode(), "//None"), "");

  CXmlDocumentWrapper loaded;
  EXPECT_TRUE(LoadXMLDoc(loaded, "<a><b>x</b><b>y</b></a>", ""));
  EXPECT_EQ(GetNodeText(loaded.AsNode(), "/a"), "xy");
  CXmlNodeWrapper first = SelectNode(loaded.AsNode(), "/a/b");
  CXmlNodeWrapper a = loaded.GetRoot();
  EXPECT_TRUE(RemoveNode(a, first));
  EXPECT_FALSE(RemoveNode(a, first));
  EXPECT_EQ(GetNodeText(loaded.AsNode(), "/a"), "y");
  CXmlNodeWrapper second = SelectNode(loaded.AsNode(), "/a/b");
  EXPECT_TRUE(ReplaceNode(second, loaded.CreateElement("c", "z")));
  EXPECT_EQ(GetNodeText(loaded.AsNode(), "/a/c"), "z");
  EXPECT_FALSE(LoadXMLDoc(loaded, "<a><b></a>", ""));
}

TEST(XmlToolbox, TransformPassesParametersAndReplacesTheReport) {
  TempDir dir;
  WriteToolboxFile(dir.path() / "report.xsl", kToolboxParameterSheet);
  CXmlDocumentWrapper input;
  ASSERT_TRUE(LoadXMLDoc(input, "<Risks><Risk/><Risk/></Risks>", ""));
  ScriptedPrompt prompt;
  const fs::path output = dir.path() / "report.html";
  const std::string title = "It's \"open\"";
  ASSERT_TRUE(TransformXMLDoc(prompt, input, dir.path() / "report.xsl", output, {{"Report Title", title}}));
  EXPECT_EQ(ReadToolboxFile(output), title + "|2\r\n");
  EXPECT_TRUE(prompt.Shown().empty());

  // A sheet that is XML but no style sheet: the message, the old report kept.
  WriteToolboxFile(dir.path() / "plain.xsl", "<notasheet/>");
  EXPECT_FALSE(TransformXMLDoc(prompt, input, dir.path() / "plain.xsl", output));
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, "Error in TransformXMLDoc");
  EXPECT_EQ(ReadToolboxFile(output), title + "|2\r\n");
}

TEST(XmlToolbox, BadInputsShowTheParseMessageAndWriteNothing) {
  TempDir dir;
  WriteToolboxFile(dir.path() / "report.xsl", kToolboxParameterSheet);
  ScriptedPrompt prompt;
  CXmlDocumentWrapper broken;
  ASSERT_FALSE(LoadXMLDoc(broken, "<Risks><Risk></Risks>", ""));
  const fs::path output = dir.path() / "report.html";
  EXPECT_FALSE(TransformXMLDoc(prompt, broken, dir.path() / "report.xsl", output));
  ASSERT_EQ(prompt.Shown().size(), 1u);
  const std::string& text = prompt.Shown()[0].text;
  EXPECT_EQ(text.rfind("Your XML Document failed to load due to the following error.\r\nError #: ", 0), 0u) << text;
  EXPECT_NE(text.find("Line #: "), std::string::npos);
  EXPECT_NE(text.find("\r\nDocument URL: "), std::string::npos);
  EXPECT_EQ(prompt.Shown()[0].caption, "MSXMLParser");
  EXPECT_FALSE(fs::exists(output));

  CXmlDocumentWrapper input;
  ASSERT_TRUE(LoadXMLDoc(input, "<Risks/>", ""));
  EXPECT_FALSE(TransformXMLDoc(prompt, input, dir.path() / "missing.xsl", output));
  ASSERT_EQ(prompt.Shown().size(), 2u);
  EXPECT_EQ(prompt.Shown()[1].text.rfind("Your XSL Document failed to load", 0), 0u);
  EXPECT_NE(prompt.Shown()[1].text.find("missing.xsl"), std::string::npos) << prompt.Shown()[1].text;
  EXPECT_FALSE(fs::exists(output));
}

TEST(XmlToolbox, SheetsWriteNoFilesAndFetchNothing) {
  TempDir dir;
  const fs::path written = dir.path() / "written.txt";
  WriteToolboxFile(dir.path() / "writes.xsl",
                   "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'"
                   " xmlns:exsl='http://exslt.org/common' extension-element-prefixes='exsl'>"
                   "<xsl:template match='/'><exsl:document href='" +
                       written.string() + "'>x</exsl:document></xsl:template></xsl:stylesheet>");
  WriteToolboxFile(dir.path() / "fetches.xsl",
                   "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                   "<xsl:template match='/'><xsl:copy-of select=\"document('http://127.0.0.1:9/x.xml')\"/>"
                   "</xsl:template></xsl:stylesheet>");
  CXmlDocumentWrapper input;
  ASSERT_TRUE(LoadXMLDoc(input, "<Risks/>", ""));
  ScriptedPrompt prompt;
  const fs::path output = dir.path() / "report.html";
  EXPECT_FALSE(TransformXMLDoc(prompt, input, dir.path() / "writes.xsl", output));
  EXPECT_FALSE(fs::exists(written));
  EXPECT_FALSE(fs::exists(output));
  // The fetch is refused; what the sheet makes without it holds nothing fetched.
  TransformXMLDoc(prompt, input, dir.path() / "fetches.xsl", output);
  EXPECT_EQ(ReadToolboxFile(output).find("<"), std::string::npos);
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

TEST(XmlToolbox, DocumentsArriveAsNodeSetsAndDynamicPathsEvaluate) {
  TempDir dir;
  WriteToolboxFile(dir.path() / "nodes.xsl",
                   "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'"
                   " xmlns:dyn='http://exslt.org/dynamic' extension-element-prefixes='dyn'>"
                   "<xsl:output method='text'/><xsl:param name='m_Filters'/><xsl:param name='m_TableConfig'/>"
                   "<xsl:param name='Path'/>"
                   "<xsl:template match='/'><xsl:value-of select='count($m_Filters/Filters/Filter)'/>|"
                   "<xsl:value-of select='$m_TableConfig/MyTables/@name'/>|"
                   "<xsl:value-of select='count(dyn:evaluate($Path))'/></xsl:template></xsl:stylesheet>");
  CXmlDocumentWrapper input, filters, tables;
  ASSERT_TRUE(LoadXMLDoc(input, "<Risks><Risk/><Risk/><Risk/></Risks>", ""));
  ASSERT_TRUE(LoadXMLDoc(filters, "<Filters><Filter/><Filter/></Filters>", ""));
  ASSERT_TRUE(LoadXMLDoc(tables, "<MyTables name='Main'/>", ""));
  ScriptedPrompt prompt;
  const fs::path output = dir.path() / "report.txt";
  TransformDocuments documents;
  documents.m_Filters = &filters;
  documents.m_TableConfig = &tables;
  ASSERT_TRUE(TransformXMLDoc(prompt, input, dir.path() / "nodes.xsl", output, {{"Path", "//Risk"}}, documents));
  EXPECT_EQ(ReadToolboxFile(output), "2|Main|3\r\n");
  EXPECT_TRUE(prompt.Shown().empty());
}

}  // namespace
}  // namespace quel
