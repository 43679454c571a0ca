// The report's levels collected from the catalogue, the grids and the field
// lists, and the lists of the "Tabular Fields" tab.
#include <gtest/gtest.h>

#include <fstream>

#include "companions/report_designer/filter_grid.h"
#include "tests/companions/report_designer/designer_fixture.h"

namespace quel {
namespace {

class ReportLevelsTest : public DesignerFixture {
 protected:
  // An empty command line names no definition, so loading asks for a file name; the answer must be
  // queued first.
  void Open() {
    OpenSession();
    dialogs_.answers = {DefinitionFile("New.xrb").string()};
    LoadDesigner("");
  }
};

// Builds a catalogue of three levels, fills two of the grids and checks what is collected. The
// catalogue has to be written before Open, because the designer reads it while loading.
TEST_F(ReportLevelsTest, LevelsCarryTheirPositionsBoxesAndLines) {
  std::ofstream(Folder() / "RiskRegister" / "ReportLookup.xml")
      << "<ReportLookUp><XPath>/r/</XPath><SearchItems><SearchItem>Risk</SearchItem><SearchItem>Action</SearchItem>"
         "<SearchItem>Task</SearchItem></SearchItems>"
         "<Risk><Filter>true</Filter><XPath>Risk</XPath><Field><Name>Title</Name><Path>Title</Path><Type>Text</Type>"
         "<Filter>true</Filter></Field></Risk>"
         "<Action><Filter>true</Filter><XPath>Risk/As/A</XPath><Parent>As</Parent><Field><Name>Cost</Name>"
         "<Path>Cost</Path><Type>Number</Type><Filter>true</Filter></Field></Action>"
         "<Task><Filter>false</Filter><XPath>Risk/Ts/T</XPath><Field><Name>ID</Name></Field></Task></ReportLookUp>";
  Open();
  ChooseField(1, "RISK.Title");
  SetCell(1, 0, 3, "A");
  ChooseField(1, "RISK.Title");
  SetCell(1, 1, 0, "Or");
  SetCell(1, 1, 3, "B");
  ChooseField(2, "ACTION.Cost");
  // Boxes are numbered like the grids, from 1. Setting boxes 2 and 3 to "all" makes their levels'
  // m_bAny false.
  designer_->SetAnyAllBoxText(2, "all");
  designer_->SetAnyAllBoxText(3, "all");

  const auto levels = designer_->CollectReportLevels();
  ASSERT_TRUE(levels);
  ASSERT_EQ(levels->Count(), 3);
  EXPECT_EQ(levels->m_strRootXPath, "/r/");
  // Items count from 1 and follow the order of SearchItems. The level's name is held in capitals,
  // so Risk becomes RISK, and its place in the order is its grid number.
  const auto risk = levels->Item(1L);
  EXPECT_EQ(risk->m_strSearchLevelName, "RISK");
  EXPECT_EQ(risk->m_nGrid, 1);
  EXPECT_FALSE(risk->m_bAny) << "the first level is always ALL";
  ASSERT_EQ(risk->m_colFields->Count(), 2);
  // The first line has nothing before it to be joined to, which is held as -1; the second line
  // carries the Or chosen in its column 0.
  EXPECT_EQ(risk->m_colFields->Item(1L)->m_eOpperand, -1);
  EXPECT_EQ(risk->m_colFields->Item(2L)->m_eOpperand, kLogicOr);
  // Grid positions count from 0 while items count from 1, so item 2 sits at position 1.
  EXPECT_EQ(risk->m_colFields->Item(2L)->m_nGridPosition, 1);
  const auto action = levels->Item(2L);
  EXPECT_EQ(action->m_nGrid, 2);
  EXPECT_FALSE(action->m_bAny);
  EXPECT_EQ(action->m_strParentNodeName, "As");
  EXPECT_EQ(action->m_colFields->Count(), 1);
  // TASK has Filter false and no lines, yet it keeps its place as level 3 with an empty field
  // collection.
  EXPECT_EQ(levels->Item(3L)->m_nGrid, 3);
  EXPECT_EQ(levels->Item(3L)->m_colFields->Count(), 0);

  CXmlDocumentWrapper document;
  // Comparing the whole text pins the order of the elements as well as their values, and shows
  // that empty lists are written as empty elements.
  EXPECT_EQ(levels->Item(3L)->GetNode(document).GetXml(),
            "<Level><Name>TASK</Name><XPath>Risk/Ts/T</XPath><GridNumber>3</GridNumber><Any>false</Any>"
            "<Fields/><ChosenFields/></Level>");
}

// Only "any", in either case, means ANY; other text, the empty text included, means ALL. One level
// object serves for all the rows, so "All" after "ANY" also shows that an earlier true is cleared.
TEST_F(ReportLevelsTest, AnyAllBoxTextsAreReadAsTheUserTypedThem) {
  clsLevel level;
  for (const auto& [text, any] : std::vector<std::pair<std::string, bool>>{
           {"any", true}, {"ANY", true}, {"All", false}, {"none", false}, {"", false}}) {
    level.SetAnyAll(text);
    EXPECT_EQ(level.m_bAny, any) << text;
  }
}

TEST_F(ReportLevelsTest, LinesOfAnotherLevelAreLeftOut) {
  Open();
  ChooseField(1, "RISK.Owner");
  // The line stays on grid 1 but now names a field of level 2. It counts for neither: its prefix
  // does not fit level 1, and it does not stand on level 2's grid.
  Grid(1).SetText(0, 1, "RESPONSEACTION.Description");
  const auto levels = designer_->CollectReportLevels();
  EXPECT_EQ(levels->Item(1L)->m_colFields->Count(), 0);
  EXPECT_EQ(levels->Item(2L)->m_colFields->Count(), 0);
}

TEST_F(ReportLevelsTest, FieldListsAddOnceReplaceInOrderAndMove) {
  Open();
  designer_->PickLevel("Risk");
  // A reference, so each check below sees the lists as the last call left them.
  const auto& lists = designer_->Lists();
  ASSERT_GT(lists.available.size(), 3u);
  designer_->SetAvailableCurrent(1);
  designer_->AddOne();
  designer_->AddOne();
  EXPECT_EQ(lists.selected, std::vector<std::string>{"Title"});
  designer_->SetAvailableCurrent(0);
  designer_->AddOne();
  // Columns are appended in the order they are added, not in the order of the available list,
  // where ID comes before Title.
  EXPECT_EQ(lists.selected, (std::vector<std::string>{"Title", "ID"}));
  designer_->SetSelectedCurrent(0);
  // Title is already at the top, so moving up changes nothing.
  designer_->MoveUp();
  EXPECT_EQ(lists.selected, (std::vector<std::string>{"Title", "ID"}));
  designer_->MoveDown();
  EXPECT_EQ(lists.selected, (std::vector<std::string>{"ID", "Title"}));
  // The current entry follows the moved column from 0 to 1, so a second MoveDown acts on Title
  // again and, at the end of the list, does nothing.
  EXPECT_EQ(lists.selectedCurrent, 1);
  designer_->MoveDown();
  EXPECT_EQ(lists.selected, (std::vector<std::string>{"ID", "Title"}));
  // With -1 no entry is current, and RemoveOne must then leave both columns alone.
  designer_->SetSelectedCurrent(-1);
  designer_->RemoveOne();
  EXPECT_EQ(lists.selected.size(), 2u);
  // The selected list is replaced, not extended: ID and Title were there in that order and appear
  // once each, at their places in the available list.
  designer_->AddAll();
  EXPECT_EQ(lists.selected, lists.available);
  designer_->RemoveAll();
  EXPECT_TRUE(lists.selected.empty());
}

TEST_F(ReportLevelsTest, PickingAnotherLevelKeepsTheChosenColumns) {
  Open();
  designer_->PickLevel("Risk");
  designer_->SetAvailableCurrent(1);
  designer_->AddOne();
  // Leaving a level stores its selected columns in the catalogue's level, and the lists are then
  // filled for the new one. Picking the first level again restores them.
  designer_->PickLevel("ResponseAction");
  const auto risk = designer_->Catalogue().Item(1L);
  ASSERT_TRUE(risk->m_colChosenFields);
  ASSERT_EQ(risk->m_colChosenFields->Count(), 1);
  EXPECT_EQ(risk->m_colChosenFields->Item(1L)->m_strName, "Title");
  EXPECT_EQ(risk->m_colChosenFields->Item(1L)->m_strAlias, "Title");
  EXPECT_TRUE(designer_->Lists().selected.empty());
  // The level was picked as "Risk" before; names are matched without regard to case.
  designer_->PickLevel("RISK");
  EXPECT_EQ(designer_->Lists().selected, std::vector<std::string>{"Title"});
}

TEST_F(ReportLevelsTest, LayoutsSwitchTheirControls) {
  Open();
  EXPECT_EQ(designer_->ReportType(), kReportTypeStandard);
  // Set while the standard layout is active, so that the check after two switches can show the
  // value was not reset.
  designer_->EditLayout().chkTabMitActions = false;
  designer_->ChooseTabularLayout();
  const LayoutControls& layout = designer_->Layout();
  EXPECT_TRUE(layout.tabularBoxesEnabled);
  EXPECT_FALSE(layout.standardBoxesEnabled);
  EXPECT_TRUE(layout.tabularFieldsTabEnabled);
  EXPECT_FALSE(designer_->ContentFlag());
  EXPECT_EQ(designer_->StyleSheetPath(), (Folder() / "Others" / "DynamicTable.xsl").string());
  designer_->ChooseStandardLayout();
  EXPECT_FALSE(layout.tabularFieldsTabEnabled);
  EXPECT_FALSE(layout.tabularBoxesEnabled);
  EXPECT_FALSE(layout.chkTabMitActions) << "a layout changes no box's value";
  EXPECT_TRUE(designer_->ContentFlag());
  designer_->ChooseCustomLayout();
  EXPECT_TRUE(layout.customControlsEnabled);
  EXPECT_FALSE(layout.standardBoxesEnabled);
  // The custom layout starts out with the standard report's style sheet until another is chosen.
  EXPECT_EQ(designer_->StyleSheetPath(), (Folder() / "Others" / "StandardReport.xsl").string());
}

}  // namespace
}  // namespace quel
