// Report definition files: what a new definition holds, the round trip of
// criteria and choices, the name dialog, and definitions that are damaged.
#include <gtest/gtest.h>

#include <fstream>

#include "companions/common/xml_toolbox.h"
#include "companions/report_designer/filter_grid.h"
#include "tests/companions/report_designer/designer_fixture.h"
#include "tests/support/program_output.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

// Reads in binary so that line endings come through untouched and two results can be compared byte
// for byte. A file that cannot be opened gives an empty string, not an error.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The verdict is whether ProgramOutput returns a value: xmllint exits with an error status for a
// document that breaks the schema, and --noout keeps the document itself out of the output.
bool ValidDefinition(const std::filesystem::path& file) {
  return ProgramOutput("xmllint", {"--noout", "--schema",
                                   SourceTreePath("tests/data/report_designer/ReportDefinition.xsd").string(),
                                   file.string()})
      .has_value();
}

class ReportDefinitionTest : public DesignerFixture {
 protected:
  // The name has to be queued before LoadDesigner, because the save dialog runs while the designer
  // loads. The command line begins with a semicolon: its first field, the definition, is empty,
  // which makes the designer begin a new one, and the second field is the dialog's folder.
  void NewDefinition(const std::string& name = "New.xrb") {
    OpenSession();
    dialogs_.answers = {DefinitionFile(name).string()};
    LoadDesigner(";" + DefinitionFile("").string());
  }
  // A second designer, as a later run of the program, opening the file.
  void Reopen(const std::string& commandLine) {
    // Fresh grids hold no lines of the first run, so what a test reads from them after reopening
    // has to come from the file.
    for (auto& grid : grids_) grid = std::make_unique<QuelGrid>(hosts_[0]);
    session_ = DesignerSession{};
    OpenSession();
    LoadDesigner(commandLine);
  }
};

TEST_F(ReportDefinitionTest, ANewDefinitionIsNamedAndWrittenAtOnce) {
  NewDefinition("Plain");
  // One dialog only: the name was accepted as given, without a second question.
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].title, "Save New Report");
  EXPECT_EQ(dialogs_.shown[0].filter, ".xrb|*.xrb||");
  EXPECT_EQ(dialogs_.shown[0].initialFolder, DefinitionFile("").string());
  const auto file = DefinitionFile("Plain.xrb");
  ASSERT_TRUE(std::filesystem::exists(file)) << "a name without the extension gets it";
  EXPECT_EQ(designer_->WindowTitle(), "Report Designer: Plain");
  CXmlDocumentWrapper written;
  ASSERT_TRUE(written.Load(file.string()));
  EXPECT_EQ(GetNodeText(written.GetRoot(), "ReportType"), "1");
  EXPECT_EQ(SelectNodes(written.GetRoot(), "Levels/Level").GetCount(), 2);
  // The star counts child elements of whatever name, so neither level may hold a condition or a
  // chosen column.
  EXPECT_EQ(SelectNodes(written.GetRoot(), "Levels/Level/Fields/*").GetCount(), 0);
  EXPECT_EQ(SelectNodes(written.GetRoot(), "Levels/Level/ChosenFields/*").GetCount(), 0);
  // XPath positions count from 1. The first level is written as ALL, that is Any false, while the
  // second starts out as ANY.
  EXPECT_EQ(GetNodeText(written.GetRoot(), "Levels/Level[1]/Any"), "false");
  EXPECT_EQ(GetNodeText(written.GetRoot(), "Levels/Level[2]/Any"), "true");
  // Checked before the count, so that an empty Parameters element is told from one that is absent.
  EXPECT_TRUE(SelectNode(written.GetRoot(), "Parameters").IsValid());
  EXPECT_EQ(SelectNode(written.GetRoot(), "Parameters").GetChildCount(), 0);
  EXPECT_TRUE(ValidDefinition(file));
}

// Fills every part of a definition, saves it through Unload, opens it in a second designer under
// another date order, and saves once more to compare the bytes.
TEST_F(ReportDefinitionTest, CriteriaChoicesAndColumnsComeBackAndSaveToTheSameBytes) {
  NewDefinition();
  ChooseField(1, "RISK.Owner");
  // Columns count from 0: 0 holds And/Or, 1 the field, 2 the operator and 3 the value. Rows count
  // from 0 too, so the second ChooseField on this grid fills row 1.
  SetCell(1, 0, 3, "Smith");
  ChooseField(1, "RISK.Start Date");
  SetCell(1, 1, 0, "Or");
  SetCell(1, 1, 2, ">=");
  SetCell(1, 1, 3, "05/03/2024");
  ChooseField(2, "RESPONSEACTION.Responsibility");
  // Both kinds of quote in one value, which has to survive the XML and come back as typed.
  SetCell(2, 0, 3, "Ann \"A\" O'Neill");
  designer_->SetAnyAllBoxText(2, "ALL");
  designer_->ChooseTabularLayout();
  designer_->EditLayout().chkIncludePageBreaks = true;
  designer_->EditLayout().chkStdMitActions = false;
  // The level comes first because the available list shows the fields of the picked level; entry 1
  // of the Risk level is Title, as the reopened designer's selected list confirms.
  designer_->PickLevel("Risk");
  designer_->SetAvailableCurrent(1);
  designer_->AddOne();
  designer_->Unload();
  const auto file = DefinitionFile("New.xrb");
  EXPECT_TRUE(ValidDefinition(file));
  const std::string saved = FileText(file);
  // The grid's 05/03/2024 is stored as year, month and day without separators, so 5 March becomes
  // 20240305.
  EXPECT_NE(saved.find("<Value Min=\"0\" Max=\"0\">20240305</Value>"), std::string::npos);
  // Operators are stored as numbers, and 3 stands for the >= set in row 1. The element name has a
  // double p, which the file format depends on; the search below would find the single-p spelling,
  // since "Opperator>" does not contain "Operator>".
  EXPECT_NE(saved.find("<Opperator>3</Opperator>"), std::string::npos);
  EXPECT_EQ(saved.find("Operator>"), std::string::npos);

  // The user's date order changes between the two runs. The grid must still show 05/03/2024, day
  // first, and save 20240305 again, so a definition means the same date under either setting.
  locale_.dateOrder = UserLocale::DateOrder::MonthDayYear;
  Reopen(file.string() + ";" + DefinitionFile("").string());
  EXPECT_EQ(designer_->WindowTitle(), "Report Designer: New");
  EXPECT_EQ(designer_->ReportType(), kReportTypeTabular);
  EXPECT_TRUE(designer_->Layout().chkIncludePageBreaks);
  EXPECT_FALSE(designer_->Layout().chkStdMitActions);
  EXPECT_EQ(designer_->Layout().lblStyleSheet, "Currently using stylesheet = DynamicTable.xsl");
  // The two conditions are back in rows 0 and 1; the third row holds neither of them.
  ASSERT_EQ(Grid(1).Rows(), 3);
  EXPECT_EQ(Grid(1).Text(0, 1), "RISK.Owner");
  EXPECT_EQ(Grid(1).Text(0, 3), "Smith");
  EXPECT_EQ(Grid(1).Text(1, 0), "Or");
  EXPECT_EQ(Grid(1).Text(1, 2), ">=");
  EXPECT_EQ(Grid(1).Text(1, 3), "05/03/2024");
  EXPECT_EQ(Grid(2).Text(0, 3), "Ann \"A\" O'Neill");
  EXPECT_EQ(designer_->GetAnyAllText(2), "ALL");
  EXPECT_EQ(designer_->LevelComboText(), "Risk");
  EXPECT_EQ(designer_->Lists().selected, std::vector<std::string>{"Title"});
  EXPECT_TRUE(dialogs_.answers.empty());

  designer_->Unload();
  EXPECT_EQ(FileText(file), saved) << "a definition saved again unchanged keeps its bytes";
}

// Only the file name of a lost style sheet path is kept: C:\Gone\Mine.xsl becomes Mine.xsl in the
// Others folder.
TEST_F(ReportDefinitionTest, ALostStyleSheetIsTakenFromTheProgramsOthersFolder) {
  NewDefinition();
  designer_->ChooseCustomLayout();
  designer_->Unload();
  const auto file = DefinitionFile("New.xrb");
  std::string text = FileText(file);
  const std::string sheet = (Folder() / "Others" / "StandardReport.xsl").string();
  // If the saved file did not hold the path literally, find would return npos and replace would
  // throw, so the test cannot go on with an unchanged file.
  text.replace(text.find(sheet), sheet.size(), "C:\\Gone\\Mine.xsl");
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // Reopen reads it.
  std::ofstream(file, std::ios::binary) << text;
  Reopen(file.string());
  EXPECT_EQ(designer_->ReportType(), kReportTypeCustom);
  EXPECT_EQ(designer_->StyleSheetPath(), (Folder() / "Others" / "Mine.xsl").string());
}

// Title is read, Owner has an empty Values element and ends the reading of level 1, so Type after
// it is dropped. Level 2 is still read and keeps its Status line.
TEST_F(ReportDefinitionTest, AFieldWithoutValueEndsOnlyItsLevelsLines) {
  OpenSession();
  const auto file = DefinitionFile("Hand.xrb");
  const auto line = [](const char* name, const char* values) {
    return std::string("<Field><Name>") + name + "</Name><Opperator>1</Opperator><Type>1</Type>"
           "<Opperand>-1</Opperand><GridPosition>0</GridPosition>" + values + "</Field>";
  };
  std::ofstream(file) << "<Report><ReportType>1</ReportType><Levels>"
                         "<Level><Name>RISK</Name><XPath>Risk</XPath><GridNumber>1</GridNumber><Any>false</Any><Fields>"
                      << line("Title", "<Values><Value Min='0' Max='0'>A</Value></Values>") << line("Owner", "<Values/>")
                      << line("Type", "<Values><Value Min='0' Max='0'>Threat</Value></Values>")
                      << "</Fields></Level><Level><Name>RESPONSEACTION</Name><XPath>x</XPath><GridNumber>2</GridNumber>"
                         "<Any>1</Any><Fields>"
                      << line("Status", "<Values><Value Min='0' Max='0'>Open</Value></Values>")
                      << "</Fields></Level></Levels></Report>";
  LoadDesigner(file.string());
  EXPECT_EQ(FilterLineCount(Grid(1)), 1);
  EXPECT_EQ(Grid(1).Text(0, 1), "RISK.Title");
  EXPECT_EQ(FilterLineCount(Grid(2)), 1);
  // The path is kept and nothing is asked, unlike the damaged definitions of the next test, which
  // lose their path.
  EXPECT_EQ(designer_->DefinitionPath(), file.string());
  EXPECT_TRUE(prompt_.Shown().empty());
}

TEST_F(ReportDefinitionTest, DamagedDefinitionsStopWhereTheyGoWrong) {
  struct Case {
    const char* what;
    std::string text;
  };
  // The type and the page break box stand before the levels, so they are already read when the
  // damage is met. Type 2 is the tabular report.
  const std::string head = "<Report><ReportType>2</ReportType><IncludePageBreaks>true</IncludePageBreaks><Levels>";
  const std::string level = "<Level><Name>RISK</Name><XPath>Risk</XPath><GridNumber>";
  const Case cases[] = {
      {"a grid number naming no level", head + level + "7</GridNumber><Any>false</Any></Level></Levels></Report>"},
      {"a grid number without a number", head + level + "abc</GridNumber><Any>false</Any></Level></Levels></Report>"},
      {"an operator that is no number",
       head + level +
           "1</GridNumber><Any>false</Any><Fields><Field><Name>Title</Name><Opperator>abc</Opperator><Type>1</Type>"
           "<Opperand>-1</Opperand><GridPosition>0</GridPosition><Values><Value Min='0' Max='0'>A</Value></Values>"
           "</Field></Fields></Level></Levels></Report>"},
      {"no levels", head + "</Levels></Report>"},
  };
  for (const Case& c : cases) {
    OpenSession();
    const auto file = DefinitionFile("Damaged.xrb");
    std::ofstream(file) << c.text;
    // No name is left over from elsewhere, so a save dialog could not be answered by accident.
    dialogs_.answers.clear();
    LoadDesigner(file.string());
    EXPECT_EQ(designer_->ReportType(), kReportTypeTabular) << c.what << ": what was read before stays";
    EXPECT_TRUE(designer_->Layout().chkIncludePageBreaks) << c.what;
    EXPECT_EQ(FilterLineCount(Grid(1)), 0) << c.what;
    EXPECT_EQ(designer_->DefinitionPath(), "") << c.what << ": the next save asks for a name";
  }
  OpenSession();
  const auto broken = DefinitionFile("Broken.xrb");
  // The end tags are missing, so this text is not well-formed XML. Unlike in the cases above, not
  // even the 2 already written counts, and the type stays none.
  std::ofstream(broken) << "<Report><ReportType>2";
  LoadDesigner(broken.string());
  EXPECT_EQ(designer_->ReportType(), kReportTypeNone);
}

TEST_F(ReportDefinitionTest, RefusingTheNameEndsTheDesignerAndWritesNothing) {
  OpenSession();
  // An empty answer stands for a refused dialog. The designer then tells the user why a name is
  // needed and ends by throwing DesignerEnded out of the load.
  dialogs_.answers = {""};
  EXPECT_THROW(LoadDesigner(""), DesignerEnded);
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text, "You must create a file name for your report designer query.");
  EXPECT_TRUE(std::filesystem::is_empty(DefinitionFile("")));
}

TEST_F(ReportDefinitionTest, AnExistingDefinitionIsReplacedOnlyWhenTheUserSaysSo) {
  const auto other = DefinitionFile("Other.xrb");
  std::ofstream(other) << "keep me";
  OpenSession();
  // The answers are used in order: Other.xrb meets the question about replacing and gets No, so
  // the dialog comes again and takes Fresh.xrb.
  dialogs_.answers = {other.string(), DefinitionFile("Fresh.xrb").string()};
  prompt_.Script(PromptResult::No);
  LoadDesigner("");
  EXPECT_EQ(FileText(other), "keep me");
  EXPECT_EQ(designer_->DefinitionPath(), DefinitionFile("Fresh.xrb").string());
  ASSERT_FALSE(prompt_.Shown().empty());
  EXPECT_NE(prompt_.Shown()[0].text.find("already exists"), std::string::npos);
}

TEST_F(ReportDefinitionTest, AMissingDefinitionIsToldAndANewOneBegun) {
  OpenSession();
  dialogs_.answers = {DefinitionFile("New.xrb").string()};
  const auto missing = DefinitionFile("Missing.xrb");
  // The load goes on after the message: it falls back to a new definition, which is why a name is
  // queued, and the path ends up as New.xrb instead of the missing file.
  LoadDesigner(missing.string() + ";" + DefinitionFile("").string() + ";/r");
  ASSERT_FALSE(prompt_.Shown().empty());
  EXPECT_EQ(prompt_.Shown()[0].text, "The file '" + missing.string() + "' does not exist.");
  EXPECT_EQ(designer_->DefinitionPath(), DefinitionFile("New.xrb").string());
}

TEST_F(ReportDefinitionTest, TheCommandLinesFields) {
  // Fields are told apart by position and trimmed of blanks: definition, folder, /r to build, /s
  // to close afterwards. A fifth field is ignored.
  const DesignerCommandLine full = ParseDesignerCommandLine(" /d/a.xrb ; /d ; /r ; /s ;x");
  EXPECT_EQ(full.definition, "/d/a.xrb");
  EXPECT_EQ(full.dialogFolder, "/d");
  EXPECT_TRUE(full.build);
  EXPECT_TRUE(full.closeAfterBuild);
  // The switches are case-sensitive, so /R does not build. In the next line /s stands in its own
  // place but the build field is empty, and closing after a build needs the build.
  EXPECT_FALSE(ParseDesignerCommandLine("/d/a.xrb;/d;/R").build);
  EXPECT_FALSE(ParseDesignerCommandLine("/d/a.xrb;/d;;/s").closeAfterBuild);
  EXPECT_EQ(ParseDesignerCommandLine(";/d").dialogFolder, "/d");
  EXPECT_EQ(ParseDesignerCommandLine("").definition, "");
}

}  // namespace
}  // namespace quel
