// "&Build Report" against the running program: the parameters and summary
// rows each layout hands its sheet, the HTML beside the plan (read back by
// libxml2's HTML parser and made again by xsltproc), the hand-over to the
// report browser, and the builds that end with a message.
#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "companions/common/cls_params.h"
#include "companions/common/registry_access.h"
#include "companions/common/xml_toolbox.h"
#include "companions/report_designer/filter_grid.h"
#include "companions/report_designer/report_parameters.h"
#include "platform/files/atomic_file.h"
#include "tests/companions/report_designer/designer_fixture.h"
#include "tests/support/program_output.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// The outcome of the read is dropped, so a file that cannot be read shows up only in what the
// caller compares.
std::string ReadText(const fs::path& path) {
  std::string bytes;
  std::string error;
  ReadWholeFile(path, bytes, error);
  return bytes;
}

// What a browser reads of the report: the risk tables' IDs in order and
// their styles.
struct ReportPage {
  // Both lists get one entry for each risk table, empty where the attribute is missing, so equal
  // indexes belong to the same table.
  std::vector<std::string> riskIds;
  std::vector<std::string> riskStyles;
  // Tells a page without risk tables from one that could not be parsed at all.
  bool parsed = false;
};

ReportPage ReadReportPage(const fs::path& file) {
  ReportPage page;
  const std::string html = ReadText(file);
  // The parser repairs faulty HTML silently with these flags and fetches nothing from the network,
  // so the result depends on the file alone.
  htmlDocPtr document = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                       HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  if (!document) return page;
  page.parsed = true;
  xmlXPathContextPtr context = xmlXPathNewContext(document);
  xmlXPathObjectPtr tables =
      xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>("//table[@class='risk']"), context);
  // The evaluation can give a null result or an object with a null node set; both count as no
  // tables.
  for (int i = 0; tables && tables->nodesetval && i < tables->nodesetval->nodeNr; ++i) {
    xmlNodePtr table = tables->nodesetval->nodeTab[i];
    xmlChar* id = xmlGetProp(table, reinterpret_cast<const xmlChar*>("id"));
    xmlChar* style = xmlGetProp(table, reinterpret_cast<const xmlChar*>("style"));
    // The id carries five characters in front of the risk's own ID, so an id of seven characters
    // ending in "R1" gives "R1". A present id shorter than five would make substr throw.
    page.riskIds.push_back(id ? std::string(reinterpret_cast<char*>(id)).substr(5) : "");
    page.riskStyles.push_back(style ? reinterpret_cast<char*>(style) : "");
    // xmlGetProp hands over copies that the caller must free, after the texts have been taken into
    // the strings above.
    xmlFree(id);
    xmlFree(style);
  }
  // The node set points into the document, so the document is freed last.
  xmlXPathFreeObject(tables);
  xmlXPathFreeContext(context);
  xmlFreeDoc(document);
  return page;
}

// Returns the first match only, which matters for names that may occur twice, such as TITLE_STYLE.
// "(none)" tells a parameter that was not passed from one passed with an empty value.
std::string Parameter(const BuildRecord& build, const std::string& name) {
  for (const auto& [key, value] : build.parameters)
    if (key == name) return value;
  return "(none)";
}

std::vector<std::pair<std::string, std::string>> SummaryRows(const BuildRecord& build) {
  std::vector<std::pair<std::string, std::string>> rows;
  const CXmlNodeListWrapper filters = SelectNodes(build.filters.GetRoot(), "Filter");
  for (int i = 0; i < filters.GetCount(); ++i) {
    const CXmlNodeWrapper row = filters.GetItem(i);
    // Rows with the "normal" style are the headings; the "# " lets a test tell them from rows that
    // hold a value.
    rows.emplace_back((row.GetAttribute("style") == "normal" ? "# " : "") + GetNodeText(row, "Name"),
                      GetNodeText(row, "Value"));
  }
  return rows;
}

class ReportBuildTest : public DesignerFixture {
 protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    // The real sheets are copied into the test's folder, so a test can remove or overwrite one
    // without touching the source tree.
    for (const char* sheet : {"StandardReport.xsl", "DynamicTable.xsl"})
      fs::copy_file(SourceTreePath(std::string("companions/report_designer/data/Others/") + sheet),
                    Folder() / "Others" / sheet);
    fs::copy_file(SourceTreePath("resources/Others/Logo.gif"), Folder() / "Others" / "Logo.gif");
    session_.defaultLogoPath = Folder() / "Others" / "Logo.gif";
  }
  // The program must be running before the session opens, and the answer queued before the
  // designer loads. The text's parts are split by semicolons: definition, then definitions folder.
  // The first is empty here, so the definition's name comes from the dialog's answer.
  void Open(const std::string& name = "Owners.xrb") {
    StartProgram();
    OpenSession();
    session_.defaultLogoPath = Folder() / "Others" / "Logo.gif";
    dialogs_.answers = {DefinitionFile(name).string()};
    LoadDesigner(";" + DefinitionFile("").string());
  }
  // The default matches the definition that Open loads by default; a test that opens another name
  // has to pass it here too.
  fs::path Output(const std::string& definition = "Owners") const { return Folder() / ("Bridge(" + definition + ").html"); }
  // Writes below the session's own program key, so call it after Open.
  void SetReportsValue(const std::string& key, const std::string& name, const std::string& value) {
    SetRegValue(RegistryRoot::CurrentUser, session_.programKey + "\\RiskRegister\\Reports\\" + key, name, kRegSz, value);
  }
};

TEST_F(ReportBuildTest, AStandardBuildWritesTheSelectedRisksBesideThePlan) {
  Open();
  ChooseField(1, "RISK.Owner");
  SetCell(1, 0, 3, "Smith");
  // One option is switched on and one off, so the parameters and the summary rows are seen to
  // follow both.
  designer_->EditLayout().chkIncludePageBreaks = true;
  designer_->EditLayout().chkStdImpactedTasks = false;
  designer_->BuildReport();
  const BuildRecord& build = designer_->LastBuild();
  ASSERT_TRUE(build.written) << (prompt_.Shown().empty() ? "" : prompt_.Shown()[0].text);
  EXPECT_EQ(build.output, Output());
  // Stops the test before the first parameter is read from an empty list.
  ASSERT_FALSE(build.parameters.empty());
  EXPECT_EQ(build.parameters[0], std::make_pair(std::string("LOGO_DIR"), (Folder() / "Others" / "Logo.gif").string()));
  EXPECT_EQ(Parameter(build, "m_bPageBreaks"), "1");
  // An option that is off is still passed, as "0", unlike an empty colour, which is left out.
  EXPECT_EQ(Parameter(build, "m_bImpacts"), "0");
  EXPECT_EQ(Parameter(build, "m_strReportTitle"), "Owners");
  EXPECT_EQ(Parameter(build, "m_nPlanDecPlaces"), "0");
  EXPECT_EQ(Parameter(build, "BACKGROUND_COLOUR"), "(none)") << "an empty colour adds no parameter";
  // The sections come first, then an empty row, then the filters. A filter's value is its
  // operator, two blanks and the text, as in "=  Smith".
  const std::vector<std::pair<std::string, std::string>> rows{
      {"# Sections included in report", ""},       {"Include in depth risk information", "Yes"},
      {"Include risk assessment information", "Yes"}, {"Include risk response information", "Yes"},
      {"Include task impacted information", "No"},  {"", ""},
      {"# Filters present", ""},                    {"RISK.Owner", "=  Smith"}};
  EXPECT_EQ(SummaryRows(build), rows);

  const ReportPage page = ReadReportPage(build.output);
  ASSERT_TRUE(page.parsed);
  EXPECT_EQ(page.riskIds, std::vector<std::string>{"R1"}) << "texts compare in their case";
  for (const std::string& style : page.riskStyles) EXPECT_NE(style.find("page-break-before: always"), std::string::npos);
  EXPECT_EQ(shell_.OpenedFiles(), std::vector<fs::path>{build.output}) << "without the report browser, the desktop opens it";
}

TEST_F(ReportBuildTest, TheReportBrowserGetsThePathAndThePlansTitleAsOneArgument) {
  Open();
  // The file's presence in the program folder is what makes the build start the report browser
  // instead of opening the page on the desktop.
  std::ofstream(Folder() / "ReportBrowser") << "#!/bin/sh\n";
  ChooseField(1, "RISK.Owner");
  SetCell(1, 0, 3, "Jones");
  designer_->BuildReport();
  ASSERT_EQ(shell_.started.size(), 1u);
  EXPECT_EQ(shell_.started[0].target, Folder() / "ReportBrowser");
  // rfind from position 0 tests for a prefix: the output path, the two flags and an empty part
  // must open the argument. What follows is shown on failure but not compared.
  EXPECT_EQ(shell_.started[0].argument.rfind(Output().string() + ";true;false;;", 0), 0u) << shell_.started[0].argument;
  EXPECT_TRUE(shell_.opened.empty());
}

TEST_F(ReportBuildTest, XsltprocMakesTheSameBytesFromWhatTheBuildHandedItsSheet) {
  Open();
  // Conditions on two levels make the refined register differ from the plan's in its risks as well
  // as in their actions.
  ChooseField(1, "RISK.Title");
  SetCell(1, 0, 2, "<>");
  SetCell(1, 0, 3, "Frost");
  ChooseField(2, "RESPONSEACTION.Responsibility");
  SetCell(2, 0, 3, "Ann");
  designer_->BuildReport();
  const BuildRecord& build = designer_->LastBuild();
  ASSERT_TRUE(build.written);
  // xsltproc reads files, so the two documents the build kept are saved first. They must be the
  // ones from this build, or the comparison would say nothing about it.
  ASSERT_TRUE(CXmlDocumentWrapper(build.refined).Save(Folder() / "refined.xml"));
  ASSERT_TRUE(CXmlDocumentWrapper(build.filters).Save(Folder() / "filters.xml"));
  std::vector<std::string> arguments{"--nonet"};
  for (const auto& [name, value] : build.parameters) {
    // A string parameter is taken literally, so a path or title is not evaluated as an XPath
    // expression.
    arguments.insert(arguments.end(), {"--stringparam", name, value});
  }
  // The filters are a node set and not a text, so they go in as an expression that loads the saved
  // file.
  arguments.insert(arguments.end(), {"--param", "m_Filters", "document('" + (Folder() / "filters.xml").string() + "')",
                                     "-o", (Folder() / "theirs.html").string(), build.styleSheet,
                                     (Folder() / "refined.xml").string()});
  ASSERT_TRUE(ProgramOutput("xsltproc", arguments).has_value());
  // Ours ends with the line break (CR LF) the transform adds.
  const std::optional<std::string> theirs = ReadText(Folder() / "theirs.html") + "\r\n";
  const std::string ours = ReadText(build.output);
  EXPECT_EQ(*theirs, ours);
  // Whole pages are hard to compare by eye, so the first differing byte is found and 80 bytes from
  // there are shown of each.
  if (*theirs != ours) {
    std::size_t at = 0;
    while (at < ours.size() && at < theirs->size() && ours[at] == (*theirs)[at]) ++at;
    ADD_FAILURE() << "first difference at " << at << ": ours '" << ours.substr(at, 80) << "' theirs '"
                  << theirs->substr(at, 80) << "'";
  }
  EXPECT_EQ(ReadReportPage(build.output).riskIds, std::vector<std::string>{"R1"});
}

TEST_F(ReportBuildTest, AppearanceSettingsBecomeParameters) {
  Open();
  // No such file is made, so the build has to fall back on the session's default logo.
  SetReportsValue("Logo", "LogoDir", (Folder() / "gone.jpg").string());
  SetReportsValue("Colors", "TableHeaderColor", "#ECF3F6");
  // The parts are a label, the font's name, its size, then bold and italic.
  SetReportsValue("Fonts", "PageTableFont", "report title,Liberation Serif,20,True,True");
  designer_->BuildReport();
  const BuildRecord& build = designer_->LastBuild();
  ASSERT_TRUE(build.written);
  EXPECT_EQ(build.parameters[0].second, (Folder() / "Others" / "Logo.gif").string()) << "a logo that is gone";
  EXPECT_EQ(Parameter(build, "TITLE_BAR_COLOUR"), "#ECF3F6");
  EXPECT_EQ(Parameter(build, "TABLE_BODY_COLOUR"), "(none)");
  EXPECT_EQ(Parameter(build, "TITLE_FONT"), "Liberation Serif");
  EXPECT_NE(ReadText(build.output).find("font-style: italic"), std::string::npos) << "both styles reach the sheet";

  // Now the file named in the registry exists and wins over the default. The designer is not
  // loaded again, so the settings are read at each build.
  fs::copy_file(Folder() / "Others" / "Logo.gif", Folder() / "mine.gif");
  SetReportsValue("Logo", "LogoDir", (Folder() / "mine.gif").string());
  designer_->BuildReport();
  EXPECT_EQ(designer_->LastBuild().parameters[0].second, (Folder() / "mine.gif").string());
}

TEST(ReportParameters, FontTextsAndOutputPaths) {
  struct Case {
    const char* font;
    std::vector<std::pair<std::string, std::string>> params;
  };
  // The label is skipped and "Title" becomes the prefix TITLE_. Bold and italic each add a
  // TITLE_STYLE, and with neither there is one "regular". A text cut off after the name gives an
  // empty size and "regular"; an empty text gives no parameters.
  const Case cases[] = {
      {"report title,Arial,18,True,False", {{"TITLE_FONT", "Arial"}, {"TITLE_SIZE", "18"}, {"TITLE_STYLE", "bold"}}},
      {"t,Arial,9,True,True",
       {{"TITLE_FONT", "Arial"}, {"TITLE_SIZE", "9"}, {"TITLE_STYLE", "bold"}, {"TITLE_STYLE", "italic"}}},
      {"t,Arial,9,False,False", {{"TITLE_FONT", "Arial"}, {"TITLE_SIZE", "9"}, {"TITLE_STYLE", "regular"}}},
      {"t,Arial", {{"TITLE_FONT", "Arial"}, {"TITLE_SIZE", ""}, {"TITLE_STYLE", "regular"}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    clsParams params;
    AddFontParams(params, "Title", c.font);
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& p : params.NewEnum()) got.emplace_back(p->m_strVarName, p->m_strVarValue);
    EXPECT_EQ(got, c.params) << c.font;
  }
  // The page goes into the plan's folder, named after the plan with the definition's name in
  // brackets. Without a plan path both folder and plan name are empty, which leaves "(D).html".
  EXPECT_EQ(ReportOutputPath("/p/Bridge.plan", "/defs/Open risks.xrb"), fs::path("/p/Bridge(Open risks).html"));
  EXPECT_EQ(ReportOutputPath("", "D.xrb"), fs::path("(D).html"));
}

TEST_F(ReportBuildTest, TabularBuildsNeedColumnsAndKeepTheirTableConfiguration) {
  Open();
  // No column has been chosen yet, so the build must end with its message before a page is
  // written.
  designer_->ChooseTabularLayout();
  designer_->BuildReport();
  ASSERT_FALSE(prompt_.Shown().empty());
  EXPECT_EQ(prompt_.Shown().back().text,
            "You have not selected any fields to include in the report.  Please go to the Tabular Fields tab and "
            "choose some fields.");
  EXPECT_FALSE(fs::exists(Output()));

  // Picking a level decides whose fields the next calls work on, so each AddOne belongs to the
  // level picked last.
  designer_->PickLevel("Risk");
  designer_->SetAvailableCurrent(0);
  designer_->AddOne();
  designer_->SetAvailableCurrent(1);
  designer_->AddOne();
  designer_->PickLevel("ResponseAction");
  designer_->SetAvailableCurrent(1);
  designer_->AddOne();
  designer_->BuildReport();
  ASSERT_TRUE(designer_->LastBuild().written);
  // The sub-level's table sits inside its parent's SubTables, and the columns keep the order in
  // which they were added.
  EXPECT_EQ(designer_->TableConfig().GetRoot().GetXml(),
            "<MyTables><MyTable name=\"Risk\"><Columns amount=\"2\"><Column><Name>ID</Name><Alias>ID</Alias><Type>1</Type>"
            "</Column><Column><Name>Title</Name><Alias>Title</Alias><Type>1</Type></Column></Columns><SubTables>"
            "<MyTable name=\"ResponseAction\"><Columns amount=\"1\"><Column><Name>Responsibility</Name>"
            "<Alias>Responsibility</Alias><Type>1</Type></Column></Columns></MyTable></SubTables></MyTable></MyTables>");
  const std::string html = ReadText(Output());
  EXPECT_NE(html.find("Frost"), std::string::npos);
  EXPECT_NE(html.find("Ann"), std::string::npos) << "the sub-level's column";

  designer_->PickLevel("Risk");
  // RemoveAll empties the level picked just before it. The configuration is then made directly,
  // without a build, and Risk keeps its table with an amount of 0.
  designer_->RemoveAll();
  designer_->PickLevel("ResponseAction");
  designer_->BuildTableConfig();
  EXPECT_NE(designer_->TableConfig().GetRoot().GetXml().find("<MyTable name=\"Risk\"><Columns amount=\"0\"/>"),
            std::string::npos)
      << "a level shown without columns";

  designer_->ChooseStandardLayout();
  designer_->BuildReport();
  EXPECT_TRUE(designer_->LastBuild().withTableConfig) << "a standard build after a tabular one still passes it";
}

TEST_F(ReportBuildTest, CustomBuildsListAndPassTheirParameters) {
  Open();
  designer_->ChooseCustomLayout();
  // Each Parameter holds a Name and a Value. The name contains a blank to show that it is passed
  // on unchanged.
  CXmlDocumentWrapper parameters = CreateXMLDoc("Parameters", "");
  CXmlNodeWrapper root = parameters.GetRoot();
  CXmlNodeWrapper parameter = root.AppendChild(CreateNode(parameters, "Parameter"));
  parameter.AppendChild(CreateNode(parameters, "Name", "My Colour"));
  parameter.AppendChild(CreateNode(parameters, "Value", "red"));
  designer_->SetParameters(parameters);
  designer_->BuildReport();
  const BuildRecord& build = designer_->LastBuild();
  ASSERT_TRUE(build.written);
  EXPECT_EQ(Parameter(build, "My Colour"), "red");
  const auto rows = SummaryRows(build);
  ASSERT_GE(rows.size(), 3u);
  // A custom build lists no sections, so the rows begin with the empty one that comes before a
  // heading.
  EXPECT_EQ(rows[0], std::make_pair(std::string(""), std::string("")));
  EXPECT_EQ(rows[1], std::make_pair(std::string("# Parameters present"), std::string("")));
  EXPECT_EQ(rows[2], std::make_pair(std::string("My Colour"), std::string("red")));
}

TEST_F(ReportBuildTest, SheetsThatAreMissingOrNoSheetsAreTold) {
  Open();
  fs::remove(Folder() / "Others" / "StandardReport.xsl");
  designer_->BuildReport();
  ASSERT_FALSE(prompt_.Shown().empty());
  EXPECT_EQ(prompt_.Shown().back().text,
            "The file '" + (Folder() / "Others" / "StandardReport.xsl").string() + "' does not exist.");
  EXPECT_FALSE(fs::exists(Output()));

  // This is well-formed XML but no style sheet, so the check for the file passes and the transform
  // is what fails.
  std::ofstream(Folder() / "Others" / "StandardReport.xsl") << "<notASheet/>";
  designer_->BuildReport();
  EXPECT_EQ(prompt_.Shown().back().text, "Error in TransformXMLDoc");
  EXPECT_FALSE(fs::exists(Output()));
  EXPECT_TRUE(shell_.opened.empty());
}

TEST_F(ReportBuildTest, EmptyValuesAndDatesInTheFilterRows) {
  Open();
  ChooseField(1, "RISK.Owner");
  // The Value cell is left empty on purpose. The summary then shows "<nothing>" in its place, and
  // writes the operator "<>" as "!=".
  SetCell(1, 0, 2, "<>");
  ChooseField(1, "RISK.Start Date");
  SetCell(1, 1, 3, "05/03/2024");
  designer_->BuildReport();
  const auto rows = SummaryRows(designer_->LastBuild());
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[rows.size() - 2], std::make_pair(std::string("RISK.Owner"), std::string("!=  <nothing>")));
  // The row shows the date as it stands in the grid, not the key 20240305 that a line is read
  // into.
  EXPECT_EQ(rows.back(), std::make_pair(std::string("RISK.Start Date"), std::string("=  05/03/2024")));
}

TEST_F(ReportBuildTest, AProgramThatWentAwaySaysWhyAndARunOnlyBuildStillEnds) {
  Open();
  // The first designer is unloaded while its program still runs; the session and designer opened
  // afterwards find it gone.
  designer_->Unload();
  program_->Kill();
  OpenSession();
  // This time the definition is named in the first part, and two switches follow the folder.
  LoadDesigner(DefinitionFile("Owners.xrb").string() + ";" + DefinitionFile("").string() + ";/r;/s");
  designer_->BuildReport();
  ASSERT_FALSE(prompt_.Shown().empty());
  EXPECT_NE(prompt_.Shown().back().text.find("not running"), std::string::npos) << prompt_.Shown().back().text;
  // The failed build must still ask to close, or a run-only start would stay open after its
  // message.
  EXPECT_TRUE(designer_->CloseRequested());
}

TEST_F(ReportBuildTest, ACatalogueWithoutFilterLevelsBuildsNothing) {
  // The lookup file is replaced before Open, because the catalogue is read while the designer
  // loads. Its one level has Filter set to false, so there is no level to filter on and the build
  // stops with a message.
  std::ofstream(Folder() / "RiskRegister" / "ReportLookup.xml")
      << "<ReportLookUp><XPath>/qlrr:Quellarion/RiskRegister/Risks/</XPath><SearchItems><SearchItem>Risk</SearchItem>"
         "</SearchItems><Risk><Filter>false</Filter><XPath>Risk</XPath><Field><Name>ID</Name><Path>ID</Path>"
         "</Field></Risk></ReportLookUp>";
  Open();
  designer_->BuildReport();
  ASSERT_FALSE(prompt_.Shown().empty());
  EXPECT_EQ(prompt_.Shown().back().text, "No filter entered.");
  EXPECT_FALSE(fs::exists(Output()));
}

}  // namespace
}  // namespace quel
