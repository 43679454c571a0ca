#include "tests/companions/report_designer/designer_fixture.h"

#include <fstream>

#include "companions/report_designer/field_catalogue.h"
#include "companions/common/xml_toolbox.h"
#include "tests/support/source_tree.h"

namespace quel {

FileDialogAnswer ScriptedDesignerDialogs::Run(const FileDialogRequest& request) {
  shown.push_back(request);
  FileDialogAnswer answer;
  if (answers.empty()) return answer;
  const std::string path = answers.front();
  answers.erase(answers.begin());
  if (path.empty()) return answer;
  answer.accepted = true;
  answer.paths = {path};
  return answer;
}

std::string SampleRegisterText() {
  return R"(<qlrr:Quellarion xmlns:qlrr="urn:quellarion:riskregister" Version="2.1"><RiskRegister><Risks>)"
         R"(<Risk IsVisible="true" ID="R1"><ID>R1</ID><Title>Flood</Title><Owner>Smith</Owner><RBS>Site</RBS>)"
         R"(<ResponseActions><ResponseAction><Description>Pump</Description><Responsibility>Ann</Responsibility>)"
         R"(</ResponseAction></ResponseActions></Risk>)"
         R"(<Risk IsVisible="true" ID="R2"><ID>R2</ID><Title>Strike</Title><Owner>smith</Owner>)"
         R"(<ResponseActions><ResponseAction><Description>Talk</Description><Responsibility>ann</Responsibility>)"
         R"(</ResponseAction></ResponseActions></Risk>)"
         R"(<Risk IsVisible="true" ID="R3"><ID>R3</ID><Title>Frost</Title><Owner>Jones</Owner></Risk>)"
         R"(</Risks><PID><LevelTypes><LevelType Name="Manageability"><Levels><Level Position="0"><ShortName>E</ShortName>)"
         R"(<FullName>Easy</FullName><Color>#00FF00</Color></Level><Level Position="1"><ShortName>H</ShortName>)"
         R"(<FullName>Hard</FullName><Color>#FF0000</Color></Level></Levels></LevelType>)"
         R"(<LevelType Name="Proximity"><Levels><Level Position="0"><ShortName>S</ShortName><FullName>Soon</FullName>)"
         R"(<Color>#FF0000</Color></Level></Levels></LevelType></LevelTypes>)"
         R"(<ImpactDefinitions><ImpactDefinition Name="Cost"><Name>Cost</Name></ImpactDefinition>)"
         R"(<ImpactDefinition Name="Time"><Name>Time</Name></ImpactDefinition></ImpactDefinitions></PID>)"
         R"(<UserFieldDefinitions><UserFieldDefinition ID="U0"><ID>U0</ID><Name>Region</Name><Type>List</Type>)"
         R"(<ListValues><Value>North</Value><Value>South</Value></ListValues></UserFieldDefinition>)"
         R"(<UserFieldDefinition ID="U1"><ID>U1</ID><Name>Start On</Name><Type>Start Date</Type></UserFieldDefinition>)"
         R"(<UserFieldDefinition ID="U2"><ID>U2</ID><Name>Code</Name><Type>Code</Type></UserFieldDefinition>)"
         R"(</UserFieldDefinitions></RiskRegister></qlrr:Quellarion>)";
}

void DesignerFixture::SetUp() {
  std::filesystem::create_directories(folder_.path() / "RiskRegister");
  std::filesystem::create_directories(folder_.path() / "Others");
  std::filesystem::create_directories(folder_.path() / "defs");
  std::filesystem::copy_file(SourceTreePath("companions/report_designer/data/ReportLookup.xml"),
                             folder_.path() / "RiskRegister" / "ReportLookup.xml");
  for (std::size_t i = 0; i < grids_.size(); ++i) grids_[i] = std::make_unique<QuelGrid>(hosts_[i]);
}

void DesignerFixture::OpenSession(const std::string& registerText) {
  session_.programKey = "SOFTWARE\\Quellarion Software\\quellarion8x";
  session_.programFolder = folder_.path();
  session_.othersFolder = folder_.path() / "Others";
  ASSERT_TRUE(LoadXMLDoc(session_.registerDocument, registerText, RiskRegisterSelectionNamespaces()));
  session_.registerRoot = session_.registerDocument.GetRoot();
  ASSERT_TRUE(BuildFieldCatalogue(session_.lookup, session_.registerRoot, session_.programFolder));
  session_.catalogue = ReadLevelCatalogue(session_.lookup);
  ASSERT_EQ(session_.catalogue.problem, "");
  designer_ = std::make_unique<ReportDesigner>(DesignerPorts{prompt_, dialogs_, locale_}, session_,
                                               std::array<QuelGrid*, 5>{grids_[0].get(), grids_[1].get(),
                                                                        grids_[2].get(), grids_[3].get(),
                                                                        grids_[4].get()});
}

bool DesignerFixture::LoadDesigner(const std::string& commandLine) {
  return designer_->Load(ParseDesignerCommandLine(commandLine));
}

void DesignerFixture::SetCell(int gridNumber, int row, int col, const std::string& text) {
  designer_->OnCellClick(gridNumber, row, col);
  Grid(gridNumber).SetText(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col), text);
  designer_->OnAfterEdit(gridNumber, row, col);
}

void DesignerFixture::ChooseField(int gridNumber, const std::string& fieldText) {
  SetCell(gridNumber, Grid(gridNumber).Rows() - 1, 1, fieldText);
}

}  // namespace quel
