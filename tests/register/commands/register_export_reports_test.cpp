// Export of the register as a file or an editor page, and the report
// runner with the register's two style sheets.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/report_files.h"
#include "platform/xml/reports_folder.h"
#include "register/commands/register_commands.h"
#include "tests/register/commands/register_command_fixture.h"
#include "tests/reports/summary/html_report_reader.h"
#include "tests/support/recording_shell.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Reads in binary so that line ends are compared as they were written. A file that cannot be
// opened gives an empty string.
std::string ReadExportedText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates missing parent folders, so it cannot be used to set up a target whose folder must not
// exist.
void WriteExportText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A register in a program folder of its own that holds the shipped schema
// and style sheets; reports go to a private runtime folder.
class RegisterExportTest : public RegisterCommandTest {
 protected:
  // Only these three files are in the program folder at the start. The editor template, the
  // designer and the organizer are absent until a test writes them, and tests for missing files
  // rely on that.
  RegisterExportTest() {
    plan_.Context().m_strProgramFolder = program_.path();
    plan_.Context().SetShell(shell_);
    for (const char* file : {"RiskRegister/RiskRegister.xsd", "Others/RiskMatrix.xsl", "Others/RiskScoring.xsl"}) {
      // copy_file does not create folders, so the target's parent must exist first.
      std::filesystem::create_directories((program_.path() / file).parent_path());
      std::filesystem::copy_file(SourceTreePath(std::string("resources/") + file), program_.path() / file);
    }
  }
  // Gives an empty path unless exactly one file was opened, so a report shown twice fails a test
  // just as one not shown at all.
  std::filesystem::path ShownReport() const {
    return shell_->opened.size() == 1 ? shell_->opened[0].target : std::filesystem::path();
  }

  TempDir program_;
  TempDir output_;
  TempDir runtime_;
  // Must stay below runtime_, whose path it uses. Members are destroyed in reverse order, so the
  // variable is also given up before the folder is removed.
  ScopedEnvironmentVariable runtimeVariable_{"XDG_RUNTIME_DIR", runtime_.path().c_str()};
  std::shared_ptr<RecordingShell> shell_ = std::make_shared<RecordingShell>();
};

TEST_F(RegisterExportTest, ARegisterFileHoldsTheRegisterAndValidates) {
  auto dlg = OpenCommandRegister();
  dlg->AddRisk("R1").Title = "Flood";
  host_.exportFile = output_.path() / "out.rrx";
  dlg->OnCommand(33591);
  CXmlDocumentWrapper document(&plan_.Context());
  // Stops here on failure, since the schema check needs a loaded document.
  ASSERT_TRUE(document.Load(host_.exportFile.string()));
  EXPECT_TRUE(document.ValidateAgainstSchema(program_.path() / "RiskRegister/RiskRegister.xsd", "urn:quellarion:riskregister"));
  EXPECT_NE(ReadExportedText(host_.exportFile).find("<Title>Flood</Title>"), std::string::npos);
  EXPECT_TRUE(prompt_->Messages().empty());
}

// The extension is compared with its case: "out.RRX" writes nothing, although "out.rrx" in the
// test above gives a register file. An empty path stands for the cancelled file dialog. None of
// the three shows a message.
TEST_F(RegisterExportTest, AnUnknownExtensionOrCancelWritesNothing) {
  auto dlg = OpenCommandRegister();
  for (const char* name : {"out.txt", "out.RRX"}) {
    host_.exportFile = output_.path() / name;
    dlg->OnCommand(33591);
    EXPECT_FALSE(std::filesystem::exists(host_.exportFile)) << name;
  }
  host_.exportFile.clear();
  dlg->OnCommand(33591);
  EXPECT_TRUE(prompt_->Messages().empty());
}

struct EditorPageCase {
  const char* name;
  std::string templateLine;
  std::string expected;
};

// Needs no register or folder, because the page is built from two strings alone.
class RegisterEditorPageTest : public ::testing::TestWithParam<EditorPageCase> {};

TEST_P(RegisterEditorPageTest, EveryMarkerBecomesTheIsland) {
  EXPECT_EQ(BuildRegisterEditorPage(GetParam().templateLine, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>"),
            GetParam().expected);
}

// The register text goes into the element as it is, its XML declaration included, so the
// declaration ends up in the middle of the page.
const std::string kIsland = "<xml id=\"RRE\" style=\"display:none;\"><?xml version=\"1.0\" encoding=\"UTF-8\"?><r/></xml>";

// The marker is matched by its exact spelling, </PLACECEHOLDER>. The last case, spelled
// differently, stays in the page as text; without a marker the template comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Templates, RegisterEditorPageTest,
    ::testing::Values(EditorPageCase{"NoMarker", "<html><body/></html>", "<html><body/></html>"},
                      EditorPageCase{"OneMarker", "<b></PLACECEHOLDER></b>", "<b>" + kIsland + "</b>"},
                      EditorPageCase{"TwoMarkers", "</PLACECEHOLDER>-</PLACECEHOLDER>", kIsland + "-" + kIsland},
                      EditorPageCase{"OtherSpelling", "</PLACEHOLDER>", "</PLACEHOLDER>"}),
    [](const ::testing::TestParamInfo<EditorPageCase>& param) { return std::string(param.param.name); });

// The register is exported into a template of two lines, of which only the first may reach the
// page.
TEST_F(RegisterExportTest, TheEditorPageIsTheTemplatesFirstLineWithTheRegisterAsUtf8) {
  WriteExportText(program_.path() / "RiskRegister/RiskRegisterEditor.hta",
                  "<html><body></PLACECEHOLDER></body></html>\r\nsecond line\n");
  auto dlg = OpenCommandRegister();
  dlg->AddRisk("R7");
  host_.exportFile = output_.path() / "page.hta";
  dlg->OnCommand(33591);
  const std::string page = ReadExportedText(host_.exportFile);
  // A search from the end that may only match at position 0 is a test for the beginning of the
  // page. The declaration must name UTF-8, matching the bytes written.
  EXPECT_EQ(page.rfind("<html><body><xml id=\"RRE\" style=\"display:none;\"><?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0),
            0u);
  EXPECT_NE(page.find("ID=\"R7\""), std::string::npos);
  EXPECT_EQ(page.find("UTF-16"), std::string::npos);
  EXPECT_EQ(page.find("second line"), std::string::npos);
  EXPECT_NE(page.find("</xml></body></html>"), std::string::npos);
  // The last seven characters are "</html>" itself, so the carriage return that ended the
  // template's line was dropped too.
  EXPECT_EQ(page.substr(page.size() - 7), "</html>");
}

TEST_F(RegisterExportTest, AMissingTemplateShowsTheFileErrorAndKeepsTheTarget) {
  auto dlg = OpenCommandRegister();
  host_.exportFile = output_.path() / "page.hta";
  // Gives the target some content beforehand. That it survives shows that the template is looked
  // for before the target is opened, which would empty it.
  WriteExportText(host_.exportFile, "kept");
  dlg->OnCommand(33591);
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text,
            "The file could not be located.\n\n" + (program_.path() / "RiskRegister/RiskRegisterEditor.hta").string());
  EXPECT_EQ(ReadExportedText(host_.exportFile), "kept");
}

TEST_F(RegisterExportTest, ATargetThatCannotBeWrittenIsReported) {
  WriteExportText(program_.path() / "RiskRegister/RiskRegisterEditor.hta", "</PLACECEHOLDER>\n");
  auto dlg = OpenCommandRegister();
  // The template exists here, so the one message must come from the target. Its folder is left out
  // on purpose, as a file cannot be created in a folder that does not exist.
  host_.exportFile = output_.path() / "missing folder" / "page.hta";
  dlg->OnCommand(33591);
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_NE(prompt_->Messages()[0].text.find("page.hta"), std::string::npos);
}

// File is the text handed to the report runner; title and kind are what the runner derives from it
// to name the report and to choose how to run it.
struct ReportFileCase {
  const char* name;
  const char* file;
  const char* title;
  const char* kind;
};

class RegisterReportFileTest : public ::testing::TestWithParam<ReportFileCase> {};

// Title is the file name without its last extension, and kind is the last three characters in
// lower case. For "C:\Reports\Top.Risks.XRB" that gives "Top.Risks" and "xrb".
TEST_P(RegisterReportFileTest, TitleAndKindOfTheFileText) {
  EXPECT_EQ(RegisterReportTitle(GetParam().file), GetParam().title);
  EXPECT_EQ(RegisterReportKind(GetParam().file), GetParam().kind);
}

// Both kinds of slash separate folders. In the last case the only dot is in a folder name, so it
// does not shorten the title "Plain", and the kind is simply its ending "ain".
INSTANTIATE_TEST_SUITE_P(
    Files, RegisterReportFileTest,
    ::testing::Values(ReportFileCase{"Shipped", "\\RiskScoring.xsl", "RiskScoring", "xsl"},
                      ReportFileCase{"Program", "\\RiskRegister\\ReportOrganizer.exe", "ReportOrganizer", "exe"},
                      ReportFileCase{"UpperCaseKind", "C:\\Reports\\Top.Risks.XRB", "Top.Risks", "xrb"},
                      ReportFileCase{"OurSeparators", "/srv/reports/Monthly.xsl", "Monthly", "xsl"},
                      ReportFileCase{"DotInFolderOnly", "\\my.reports\\Plain", "Plain", "ain"}),
    [](const ::testing::TestParamInfo<ReportFileCase>& param) { return std::string(param.param.name); });

TEST_F(RegisterExportTest, TheScoringReportIsWrittenWithItsTitleAndTheSchemesMatrix) {
  auto dlg = OpenCommandRegister();
  dlg->RunReport("\\RiskScoring.xsl");
  // The report's file is named after the title taken from the style sheet's file name, and the
  // shell is asked to open it in the private runtime folder.
  ASSERT_EQ(ShownReport(), GetHtmlReportPath("RiskScoring.html"));
  HtmlReportReader page(ShownReport());
  EXPECT_EQ(page.Text("//title"), "Risk Scoring");
  // Five probabilities by five impacts give 25 cells, which the loops below compare one by one
  // with the register's own scores.
  EXPECT_EQ(page.Count("//table[@id='ScoreMatrix']//td"), 25);
  for (int p = 1; p <= 5; ++p)
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(page.Text("//td[@id='Score_" + std::to_string(p) + "_" + std::to_string(i) + "']"),
                std::to_string(dlg->m_PID.GetMatrixScore(p, i)))
          << p << "," << i;
  // A fixed number beside the computed ones: it would catch an error that the page and
  // GetMatrixScore had in common.
  EXPECT_EQ(page.Text("//td[@id='Score_3_4']"), "20");
  EXPECT_EQ(page.Count("//table[not(@id)]"), 0);
  EXPECT_EQ(page.Count("//table[@id='ProbabilityScale']//tr"), 6);
}

// The scoring sheet must find the matrix both in a whole register and in a file that holds the
// scheme alone, so this test runs the transformation directly on such a file instead of going
// through the report runner.
TEST_F(RegisterExportTest, TheScoringReportReadsABareSchemeFile) {
  auto dlg = OpenCommandRegister();
  const std::filesystem::path scheme = output_.path() / "scheme.xml";
  ASSERT_TRUE(dlg->m_PID.SaveXmlFile(scheme, *prompt_));
  const std::filesystem::path report = output_.path() / "scheme.html";
  std::vector<xslParameterStruct> parameters{{"m_strReportTitle", "Scheme"}};
  // The sheet is given by name only and is found among the program folder's sheets, where the
  // fixture put it under Others.
  TransformReportFile(plan_.Context(), scheme.string(), "RiskScoring.xsl", report, parameters);
  HtmlReportReader page(report);
  EXPECT_EQ(page.Text("//td[@id='Score_3_4']"), "20");
  EXPECT_EQ(page.Count("//p[@id='NoScheme']"), 0);
}

TEST_F(RegisterExportTest, TheMatrixReportListsTheRisksOfACellTogether) {
  auto dlg = OpenCommandRegister();
  for (const char* id : {"R1", "R2", "R3"}) {
    CQualitativeRisk& risk = dlg->AddRisk(id);
    risk.Status = kRiskOpen;
    // The digit of the ID picks the levels. All impact types get the same one, so the cell does
    // not depend on which type counts: R1 and R2 have probability 3 and impact 4 and share
    // Cell_3_4, while R3 has 5 and 1 and lands in Cell_5_1.
    for (const auto& impact : dlg->m_PID.impactTypes) risk.PreMitigation.ImpactLevels[impact.name] = id[1] == '3' ? 1 : 4;
    risk.PreMitigation.ProbabilityLevel = id[1] == '3' ? 5 : 3;
  }
  dlg->AddRisk("GONE").Status = kRiskDeleted;
  dlg->RunReport("\\RiskMatrix.xsl");
  ASSERT_EQ(ShownReport().filename(), "RiskMatrix.html");
  HtmlReportReader page(ShownReport());
  EXPECT_EQ(page.Text("//title"), "Risk Matrix");
  EXPECT_EQ(page.Text("//td[@id='Cell_3_4']"), "R1, R2");
  EXPECT_EQ(page.Text("//td[@id='Cell_5_1']"), "R3");
  // A neighbouring cell without risks is still there and has no text.
  EXPECT_EQ(page.Text("//td[@id='Cell_3_5']"), "");
  EXPECT_EQ(page.Count("//td[@id='Cell_3_4'][@bgcolor]"), 1);
  EXPECT_EQ(page.Count("//table[@id='RiskList']//tr"), 4);
  EXPECT_EQ(page.Text("//p[@id='Assessment']"), "Pre-mitigation");
}

struct LogoCase {
  const char* name;
  // Empty: no profile value; "@" names a file made in the output folder.
  std::string logoDir;
  // True if the report must get the file from the profile, false if it must fall back to the
  // program's own logo.
  bool ownLogo;
};

// Builds on the export fixture for its folders and recording shell, and adds the parameter by the
// interface class because that fixture already is a gtest fixture.
class RegisterReportLogoTest : public RegisterExportTest, public ::testing::WithParamInterface<LogoCase> {};

// A custom report's sheet named by its full path, outside the program's
// folders, is run from there.
TEST_F(RegisterExportTest, ACustomSheetGivenByItsFullPathRuns) {
  const std::filesystem::path sheet = output_.path() / "custom" / "Mine.xsl";
  std::filesystem::create_directories(sheet.parent_path());
  WriteExportText(sheet,
                  "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                  "<xsl:template match=\"/\"><html><body><p id=\"mine\">custom</p></body></html></xsl:template>"
                  "</xsl:stylesheet>");
  auto dlg = OpenCommandRegister();
  // The path carries its folders, yet the report is still named after the file alone: Mine.html.
  dlg->RunReport(sheet.string());
  ASSERT_EQ(ShownReport().filename(), "Mine.html");
  EXPECT_EQ(HtmlReportReader(ShownReport()).Text("//p[@id='mine']"), "custom");
}

// The sheet prints both parameters into the page. Its title parameter defaults to 'unset', so an
// empty title proves that the runner passed an empty one and did not merely leave it out.
TEST_P(RegisterReportLogoTest, ACustomSheetGetsTheLogoAndNoTitle) {
  WriteExportText(program_.path() / "Others/Report.xsl",
                  "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                  "<xsl:param name=\"LOGO_DIR\"/><xsl:param name=\"m_strReportTitle\" select=\"'unset'\"/>"
                  "<xsl:template match=\"/\"><html><head><title><xsl:value-of select=\"$m_strReportTitle\"/></title>"
                  "</head><body><p id=\"logo\"><xsl:value-of select=\"$LOGO_DIR\"/></p></body></html></xsl:template>"
                  "</xsl:stylesheet>");
  const std::filesystem::path ownLogo = output_.path() / "mine.gif";
  WriteExportText(ownLogo, "GIF89a");
  // The path of the temporary folder is known only while the test runs, so the parameter list uses
  // "@" in its place.
  std::string logoDir = GetParam().logoDir == "@" ? ownLogo.string() : GetParam().logoDir;
  // Written before the report runs, since the logo is looked up from this profile value.
  TheProfile().WriteProfileString("RiskRegister\\Reports\\Logo", "LogoDir", logoDir);
  auto dlg = OpenCommandRegister();
  dlg->RunReport("\\Report.xsl");
  ASSERT_EQ(ShownReport().filename(), "Report.html");
  HtmlReportReader page(ShownReport());
  EXPECT_EQ(page.Text("//title"), "");
  // An empty value and a path without a file both lead to Others/Logo.gif. The fixture does not
  // copy that file, so the fallback path is passed on without a check that it exists.
  EXPECT_EQ(page.Text("//p[@id='logo']"), GetParam().ownLogo ? ownLogo.string() : (program_.path() / "Others/Logo.gif").string());
}

INSTANTIATE_TEST_SUITE_P(Logos, RegisterReportLogoTest,
                         ::testing::Values(LogoCase{"Empty", "", false}, LogoCase{"Missing", "/no/such/logo.gif", false},
                                           LogoCase{"Existing", "@", true}),
                         [](const ::testing::TestParamInfo<LogoCase>& param) { return std::string(param.param.name); });

// An xrb file is not transformed but handed to the designer program as an argument.
TEST_F(RegisterExportTest, AReportDesignStartsTheDesignerInTheRegisterFolder) {
  WriteExportText(program_.path() / "RiskRegister/RegisterReportDesigner", "");
  auto dlg = OpenCommandRegister();
  dlg->RunReport("C:\\Reports\\Top.xrb");
  ASSERT_EQ(shell_->started.size(), 1u);
  EXPECT_EQ(shell_->started[0].target, program_.path() / "RiskRegister/RegisterReportDesigner");
  // The folder is cut from the design's path at its last backslash, so "C:\Reports\Top.xrb" gives
  // "C:\Reports" on any platform.
  EXPECT_EQ(shell_->started[0].argument, "C:\\Reports\\Top.xrb;C:\\Reports;/r;/s");
  EXPECT_EQ(shell_->started[0].workingFolder, program_.path() / "RiskRegister");
}

// The fixture puts neither the designer nor the organizer in the program folder. Both commands
// then end quietly, without a start and without a message.
TEST_F(RegisterExportTest, MissingProgramsStartNothing) {
  auto dlg = OpenCommandRegister();
  dlg->RunReport("C:\\Reports\\Top.xrb");
  dlg->OnCommand(33691);
  EXPECT_TRUE(shell_->started.empty());
  EXPECT_TRUE(shell_->opened.empty());
  EXPECT_TRUE(prompt_->Messages().empty());
}

TEST_F(RegisterExportTest, TheOrganizerStartsFromTheProgramFolder) {
  WriteExportText(program_.path() / "RiskRegister/ReportOrganizer", "");
  // A file written through a stream has no execute permission, so the organizer is given one
  // before the command looks for it.
  std::filesystem::permissions(program_.path() / "RiskRegister/ReportOrganizer", std::filesystem::perms::owner_all);
  auto dlg = OpenCommandRegister();
  dlg->OnCommand(33691);
  ASSERT_EQ(shell_->started.size(), 1u);
  EXPECT_EQ(shell_->started[0].target, program_.path() / "RiskRegister/ReportOrganizer");
  // Unlike the designer, which runs in the RiskRegister folder, the organizer gets the program
  // folder itself.
  EXPECT_EQ(shell_->started[0].workingFolder, program_.path());
}

TEST_F(RegisterExportTest, AStyleSheetThatFailsShowsTransformationFailed) {
  // A message with terminate="yes" makes the processor stop, so the sheet itself is well formed
  // and the failure comes from the transformation.
  WriteExportText(program_.path() / "Others/Broken.xsl",
                  "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                  "<xsl:template match=\"/\"><xsl:message terminate=\"yes\">stop</xsl:message>"
                  "</xsl:template></xsl:stylesheet>");
  auto dlg = OpenCommandRegister();
  dlg->RunReport("\\Broken.xsl");
  // A failed transformation must not open a report.
  EXPECT_TRUE(shell_->opened.empty());
  // Must stop the test when there is no message, since back() on an empty list is undefined. Only
  // the last message is compared, so others may come before it.
  ASSERT_FALSE(prompt_->Messages().empty());
  EXPECT_EQ(prompt_->Messages().back().text, "Transformation failed");
}

}  // namespace
}  // namespace quel
