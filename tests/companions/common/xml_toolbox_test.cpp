// The companions' XML helper: documents and nodes, selections that give
// nothing, and transforms into report files that never write or fetch
// anything else and keep an earlier report whole when they fail.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "companions/common/xml_toolbox.h"
#include "core/text/user_locale.h"
#include "platform/files/atomic_file.h"
#include "platform/outside_program.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Runs the XML wrappers and TransformXMLDoc on small documents and sheets and compares results
// down to the bytes of the report. The transform tests share one path: write a sheet into a
// temporary folder, load the input from a text, transform it to an output path, then look at the
// result, the messages the ScriptedPrompt collected and the file. Each test has its own folder and
// prompt, so message counts start at zero. Files are written in binary mode, since line ends and
// encodings are part of what is compared.
void WriteToolboxFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The outcome and error of the read are dropped, so a caller has just the text to judge by.
std::string ReadToolboxFile(const fs::path& file) {
  std::string text, error;
  ReadWholeFile(file, text, error);
  return text;
}

// Writes the title, a bar and the number of Risk elements, so one short line shows both that the
// parameter arrived and that the input was read.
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
  // The same node goes in a second time. An append that moved it would leave one in the tree; each
  // append puts in a copy.
  EXPECT_TRUE(AppendToRoot(document, risk));
  CXmlNodeWrapper root = document.GetRoot();
  EXPECT_TRUE(AppendNode(root, risk));
  // Copies: a later change to the node given reaches none of them.
  AddAttribute(document, risk, "id", "8");
  // Two appends to the root and one through AppendNode make three, all with the id they had when
  // copied.
  EXPECT_EQ(SelectNodes(document.AsNode(), "//Risk[@id='7']").GetCount(), 3);
  EXPECT_FALSE(AppendToRoot(document, CXmlNodeWrapper()));
  EXPECT_FALSE(SelectNodes(document.AsNode(), "").IsValid());
  // A path that doesn't parse gives an invalid wrapper and no exception, so callers have to ask
  // IsValid() before they use a selection.
  EXPECT_FALSE(SelectNodes(document.AsNode(), "a[").IsValid());
  EXPECT_FALSE(SelectNode(document.AsNode(), "a[").IsValid());
  EXPECT_EQ(GetNodeText(document.AsNode(), "//None"), "");

  CXmlDocumentWrapper loaded;
  EXPECT_TRUE(LoadXMLDoc(loaded, "<a><b>x</b><b>y</b></a>", ""));
  // An element's text is that of everything below it, joined without a separator.
  EXPECT_EQ(GetNodeText(loaded.AsNode(), "/a"), "xy");
  CXmlNodeWrapper first = SelectNode(loaded.AsNode(), "/a/b");
  CXmlNodeWrapper a = loaded.GetRoot();
  EXPECT_TRUE(RemoveNode(a, first));
  // The node is no longer a child of "a", so a second removal is refused.
  EXPECT_FALSE(RemoveNode(a, first));
  EXPECT_EQ(GetNodeText(loaded.AsNode(), "/a"), "y");
  CXmlNodeWrapper second = SelectNode(loaded.AsNode(), "/a/b");
  // The new element takes the old one's place in the tree, where the next line finds it by its
  // path.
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
  // Both kinds of quote in one value: an XPath 1.0 literal can't hold both, so the value can't
  // simply be put in quotes on its way to the sheet.
  const std::string title = "It's \"open\"";
  // The blank in "Report Title" is dropped to reach the sheet's ReportTitle.
  ASSERT_TRUE(TransformXMLDoc(prompt, input, dir.path() / "report.xsl", output, {{"Report Title", title}}));
  // The two Risk elements give the 2. The line break comes from the transform, not from the sheet.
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
  // The wrapper keeps the error of its failed load, and the transform below shows it instead of
  // running the sheet.
  ASSERT_FALSE(LoadXMLDoc(broken, "<Risks><Risk></Risks>", ""));
  const fs::path output = dir.path() / "report.html";
  EXPECT_FALSE(TransformXMLDoc(prompt, broken, dir.path() / "report.xsl", output));
  ASSERT_EQ(prompt.Shown().size(), 1u);
  const std::string& text = prompt.Shown()[0].text;
  // rfind with position 0 can match at the start alone, so this is a "starts with" test. The error
  // number that follows is left open.
  EXPECT_EQ(text.rfind("Your XML Document failed to load due to the following error.\r\nError #: ", 0), 0u) << text;
  EXPECT_NE(text.find("Line #: "), std::string::npos);
  EXPECT_NE(text.find("\r\nDocument URL: "), std::string::npos);
  EXPECT_EQ(prompt.Shown()[0].caption, "MSXMLParser");
  EXPECT_FALSE(fs::exists(output));

  CXmlDocumentWrapper input;
  ASSERT_TRUE(LoadXMLDoc(input, "<Risks/>", ""));
  EXPECT_FALSE(TransformXMLDoc(prompt, input, dir.path() / "missing.xsl", output));
  // The prompt still holds the first message, so the one about the sheet is the second. It has the
  // same form, with XSL for XML, and names the file.
  ASSERT_EQ(prompt.Shown().size(), 2u);
  EXPECT_EQ(prompt.Shown()[1].text.rfind("Your XSL Document failed to load", 0), 0u);
  EXPECT_NE(prompt.Shown()[1].text.find("missing.xsl"), std::string::npos) << prompt.Shown()[1].text;
  EXPECT_FALSE(fs::exists(output));
}

// One row: the user's order of day, month and year, the text typed, and the date expected, which
// is empty where the text must be refused.
struct XmlDateCase {
  UserLocale::DateOrder order;
  const char* text;
  const char* written;
};

TEST(XmlToolbox, DatesAreReadTheUsersWayAndWrittenYearMonthDay) {
  using Order = UserLocale::DateOrder;
  // The user's order decides between numbers alone: "01.03.2009" is the first of March with the
  // day first. A leading four-digit year or a month's name overrides it. Short years go to either
  // century, 09 to 2009 and 45 to 1945, and a time of day is dropped. Refused are days that don't
  // exist (29 February outside a leap year), a month 13, which is not swapped with the day, and
  // dates with too few or too many parts.
  const XmlDateCase cases[] = {
      {Order::DayMonthYear, "01.03.2009", "2009-03-01"},  {Order::MonthDayYear, "3/1/2009", "2009-03-01"},
      {Order::YearMonthDay, "2009/03/01", "2009-03-01"},  {Order::MonthDayYear, "2009-03-01", "2009-03-01"},
      {Order::DayMonthYear, "1 Mar 2009", "2009-03-01"},  {Order::MonthDayYear, "mar 1, 2009", "2009-03-01"},
      {Order::DayMonthYear, "1/3/09", "2009-03-01"},      {Order::DayMonthYear, "1/3/45", "1945-03-01"},
      {Order::DayMonthYear, "29/02/2008 14:30", "2008-02-29"},
      {Order::DayMonthYear, "29/02/2009", ""},            {Order::MonthDayYear, "13/1/2009", ""},
      {Order::DayMonthYear, "", ""},                      {Order::DayMonthYear, "next week", ""},
      {Order::DayMonthYear, "1/3", ""},                   {Order::DayMonthYear, "1/3/2009/4", ""},
  };
  for (const XmlDateCase& row : cases) {
    UserLocale locale;
    // The order is set per row; the rest of the locale keeps its defaults.
    locale.dateOrder = row.order;
    EXPECT_EQ(FormatXMLDate(locale, row.text), row.written) << row.text;
  }
}

TEST(XmlToolbox, TheParseMessageGivesThePositionInTheFile) {
  CXmlDocumentWrapper broken;
  // Line 2 starts after 8 characters ("<Risks>" and the line end; "ü" is one).
  ASSERT_FALSE(LoadXMLDoc(broken, "<Risks>\n<Risk a='\xC3\xBC'></Risks>", ""));
  const XmlParseError& error = broken.GetParseError();
  ASSERT_EQ(error.line, 2);
  ASSERT_GT(error.linePosition, 0);
  // Both positions have to count characters. If one took the "ü" as its two UTF-8 bytes and the
  // other as one character, the sum would be off by one.
  EXPECT_EQ(error.filePosition, 8 + error.linePosition);
  const std::string text = XMLParseErrorText(error, "XML");
  EXPECT_NE(text.find("\r\nPosition In File: " + std::to_string(8 + error.linePosition) + "\r\n"), std::string::npos)
      << text;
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
  // exsl:document asks for a second output file. The whole transform fails, so neither that file
  // nor the report appears.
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

// Filters and tables reach the sheet as node sets, not as text, which is why it can step into them
// with paths such as $m_Filters/Filters/Filter.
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
  // Holds pointers to the caller's documents, which therefore have to live until the transform
  // returns.
  TransformDocuments documents;
  documents.m_Filters = &filters;
  documents.m_TableConfig = &tables;
  // Path arrives as plain text. dyn:evaluate turns "//Risk" into a selection, and the count is 3
  // for the three risks of the input.
  ASSERT_TRUE(TransformXMLDoc(prompt, input, dir.path() / "nodes.xsl", output, {{"Path", "//Risk"}}, documents));
  EXPECT_EQ(ReadToolboxFile(output), "2|Main|3\r\n");
  EXPECT_TRUE(prompt.Shown().empty());
}

// The sheet runs over the caller's document itself: one that strips blanks
// strips them from a copy, and the document and its nodes stay as they were.
TEST(XmlToolbox, ASheetThatStripsBlanksLeavesTheDocumentAsItWas) {
  TempDir dir;
  WriteToolboxFile(dir.path() / "strip.xsl",
                   "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                   "<xsl:output method='text'/><xsl:strip-space elements='*'/>"
                   "<xsl:template match='/'><xsl:value-of select='count(//text())'/></xsl:template>"
                   "</xsl:stylesheet>");
  CXmlDocumentWrapper input;
  ASSERT_TRUE(LoadXMLDoc(input, "<Risks><Risk>a</Risk><Risk>b</Risk></Risks>", ""));
  CXmlNodeWrapper root = input.GetRoot();
  // A text of white space alone, added as the root's third child: just what strip-space removes.
  const CXmlNodeWrapper blank = input.AppendTextNode(root, "\n  ");
  // Taken after the append, so the comparison below covers the blank as well.
  const std::string before = input.GetXml();
  ScriptedPrompt prompt;
  const fs::path output = dir.path() / "report.txt";
  ASSERT_TRUE(TransformXMLDoc(prompt, input, dir.path() / "strip.xsl", output));
  // The texts "a" and "b" are counted. With the blank still there the sheet would say 3.
  EXPECT_EQ(ReadToolboxFile(output), "2\r\n");
  EXPECT_EQ(input.GetXml(), before);
  // The wrapper was made before the transform. It still reads its text, so the node behind it was
  // not removed from the caller's tree.
  EXPECT_EQ(blank.GetText(), "\n  ");
  EXPECT_EQ(input.GetRoot().GetChildCount(), 3);
}

// A report that cannot be written is told, and nothing is left behind.
TEST(XmlToolbox, AReportThatCannotBeWrittenIsTold) {
  TempDir dir;
  WriteToolboxFile(dir.path() / "report.xsl", kToolboxParameterSheet);
  CXmlDocumentWrapper input;
  ASSERT_TRUE(LoadXMLDoc(input, "<Risks><Risk/></Risks>", ""));
  ScriptedPrompt prompt;
  // Sheet and input are good, so the failure comes from the missing folder "gone". The transform
  // does not create it.
  EXPECT_FALSE(TransformXMLDoc(prompt, input, dir.path() / "report.xsl", dir.path() / "gone" / "report.html"));
  ASSERT_EQ(prompt.Shown().size(), 1u);
  // The general message, as for a sheet that is no style sheet; the parse messages are kept for
  // documents that failed to load.
  EXPECT_EQ(prompt.Shown()[0].text, "Error in TransformXMLDoc");
  EXPECT_FALSE(fs::exists(dir.path() / "gone"));
}

// The same sheet, input and parameters through xsltproc: the same bytes
// (ours end with the line break the transform adds), in the sheet's own
// encoding.
TEST(XmlToolbox, TheTransformWritesWhatASecondProcessorWrites) {
  const fs::path xsltproc = "/usr/bin/xsltproc";
  if (!fs::exists(xsltproc)) GTEST_SKIP() << "xsltproc is not installed (scripts/install-deps installs it)";
  TempDir dir;
  WriteToolboxFile(dir.path() / "report.xsl",
                   "<?xml version='1.0' encoding='UTF-8'?>"
                   "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                   "<xsl:output method='xml' encoding='ISO-8859-1' indent='yes'/>"
                   "<xsl:param name='ReportTitle'/><xsl:param name='m_Filters'/>"
                   "<xsl:template match='/'><Report title='{$ReportTitle}'>"
                   "<Filters><xsl:value-of select='count($m_Filters/Filters/Filter)'/></Filters>"
                   "<xsl:for-each select='//Risk'><Row><xsl:value-of select='@name'/></Row></xsl:for-each>"
                   "</Report></xsl:template></xsl:stylesheet>");
  // The literal is split before "e" because a hex escape takes in all hex digits that follow:
  // "\x9Fe" would be read as one character.
  const std::string risks = "<Risks><Risk name='Gr\xC3\xBC\xC3\x9F" "e'/><Risk name='a&amp;b'/></Risks>";
  const std::string filters = "<Filters><Filter/><Filter/><Filter/></Filters>";
  WriteToolboxFile(dir.path() / "risks.xml", risks);
  WriteToolboxFile(dir.path() / "f.xml", filters);
  // xsltproc takes no value holding both kinds of quote (the transform does:
  // see above).
  const std::string title = "It's ours";

  CXmlDocumentWrapper input, filterDocument;
  ASSERT_TRUE(LoadXMLDoc(input, risks, ""));
  ASSERT_TRUE(LoadXMLDoc(filterDocument, filters, ""));
  // Only the filters are set; the sheet declares no parameter for the tables.
  TransformDocuments documents;
  documents.m_Filters = &filterDocument;
  ScriptedPrompt prompt;
  ASSERT_TRUE(TransformXMLDoc(prompt, input, dir.path() / "report.xsl", dir.path() / "ours.xml",
                              {{"Report Title", title}}, documents));

  // --stringparam passes the title as plain text, while --param takes an XPath expression, so
  // document() delivers the filters as a node set, like m_Filters on our side.
  const OutsideProgramResult theirs = RunOutsideProgram(
      xsltproc,
      {"--nonet", "--stringparam", "ReportTitle", title, "--param", "m_Filters", "document('f.xml')", "-o",
       (dir.path() / "theirs.xml").string(), (dir.path() / "report.xsl").string(), (dir.path() / "risks.xml").string()},
      std::chrono::seconds(30));
  // Checked before the file is read, so a run that failed shows its own error and not a difference
  // in bytes.
  ASSERT_TRUE(theirs.exited && theirs.exitCode == 0) << theirs.error;
  const std::string expected = ReadToolboxFile(dir.path() / "theirs.xml");
  // In ISO-8859-1 "ü" and "ß" are the single bytes FC and DF, where the input has two bytes for
  // each. This and the next check make sure the reference itself is right before ours is compared
  // with it.
  EXPECT_NE(expected.find("Gr\xFC\xDF" "e"), std::string::npos) << "written in the sheet's encoding";
  EXPECT_NE(expected.find("<Filters>3</Filters>"), std::string::npos) << expected;
  EXPECT_EQ(ReadToolboxFile(dir.path() / "ours.xml"), expected + "\r\n");
}

}  // namespace
}  // namespace quel
