/*
 * Sets up what a ReportDesigner works on inside a temporary folder and drives it with the calls
 * that clicks and edits would cause. SetUp lays out the folder and the grids, and OpenSession then
 * fills session_ and builds designer_ from it, so LoadDesigner, SetCell and ChooseField need
 * OpenSession first. StartProgram must come before OpenSession when a test wants the running
 * program, because the designer receives the client_ pointer at construction.
 */
#include "tests/companions/report_designer/designer_fixture.h"

#include <fstream>

#include "companions/report_designer/field_catalogue.h"
#include "companions/common/xml_toolbox.h"
#include "tests/support/source_tree.h"

namespace quel {

void DesignerFixture::SetUp() {
  std::filesystem::create_directories(folder_.path() / "RiskRegister");
  std::filesystem::create_directories(folder_.path() / "Others");
  std::filesystem::create_directories(folder_.path() / "defs");
  std::filesystem::copy_file(SourceTreePath("companions/report_designer/data/ReportLookup.xml"),
                             folder_.path() / "RiskRegister" / "ReportLookup.xml");
  // Each grid reports to the host with the same index. Callers count grids from 1, so grid 1 is
  // grids_[0].
  for (std::size_t i = 0; i < grids_.size(); ++i) grids_[i] = std::make_unique<QuelGrid>(hosts_[i]);
}

void DesignerFixture::OpenSession(const std::string& registerText) {
  session_.programKey = "SOFTWARE\\Quellarion Software\\quellarion8x";
  session_.programFolder = folder_.path();
  session_.othersFolder = folder_.path() / "Others";
  ASSERT_TRUE(LoadXMLDoc(session_.registerDocument, registerText, RiskRegisterSelectionNamespaces()));
  session_.registerRoot = session_.registerDocument.GetRoot();
  // The lookup has to be completed from the register before the level catalogue is read from it,
  // otherwise the plan's impacts and user fields would not be among the levels.
  ASSERT_TRUE(BuildFieldCatalogue(session_.lookup, session_.registerRoot, session_.programFolder));
  session_.catalogue = ReadLevelCatalogue(session_.lookup);
  ASSERT_EQ(session_.catalogue.problem, "");
  designer_ = std::make_unique<ReportDesigner>(DesignerPorts{prompt_, dialogs_, locale_, shell_, client_.get()}, session_,
                                               std::array<QuelGrid*, 5>{grids_[0].get(), grids_[1].get(),
                                                                        grids_[2].get(), grids_[3].get(),
                                                                        grids_[4].get()});
}

void DesignerFixture::StartProgram(const std::string& registerText) {
  program_ = std::make_unique<HeadlessProgram>(folder_.path());
  ASSERT_TRUE(program_->Start(registerText, folder_.path() / "Bridge.plan"));
  client_ = ConnectDesignerProgram();
}

bool DesignerFixture::LoadDesigner(const std::string& commandLine) {
  return designer_->Load(ParseDesignerCommandLine(commandLine));
}

void DesignerFixture::SetCell(int gridNumber, int row, int col, const std::string& text) {
  // The order is that of a real edit: the click comes first, then the text changes, and the
  // after-edit step finds the new text in the cell.
  designer_->OnCellClick(gridNumber, row, col);
  Grid(gridNumber).SetText(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col), text);
  designer_->OnAfterEdit(gridNumber, row, col);
}

void DesignerFixture::ChooseField(int gridNumber, const std::string& fieldText) {
  // The last row is the entry row, so its index is the row count less one. The field is chosen in
  // column 1.
  SetCell(gridNumber, Grid(gridNumber).Rows() - 1, 1, fieldText);
}

}  // namespace quel
