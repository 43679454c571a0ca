// The resource sheet view on a real plan: a new view's resources, its
// stored block, the list kept whole when resources change and its switches.
#include "views/ressheet/view_res_sheet.h"

#include <gtest/gtest.h>

#include <string>

#include "document/plan_settings.h"
#include "platform/archive.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "tests/document/files/plan_components_fixture.h"

namespace quel {
namespace {

// The ids double as descriptions here, since these tests look only at ids and rows.
class ViewResSheetTest : public PlanComponentsTest {
 protected:
  ViewResSheetTest() {
    for (const char* id : {"R1", "R2", "R3"}) {
      EXPECT_TRUE(document->AddResource(id, id, kLoadingNormal, 1.0, document->GetStandardCalendar(), false, true,
                                         false));
    }
  }
  // Stores the view's settings in memory and returns the bytes, so that two stored views can be
  // compared exactly.
  static std::string StoreView(CViewResSheet& view) {
    CArchive archive = CArchive::ForStoring("sheet.plan");
    view.SerializeSettings(archive, 0);
    return archive.GetBuffer();
  }
  static void LoadView(CViewResSheet& view, const std::string& bytes) {
    CArchive archive = CArchive::ForLoading(bytes, "sheet.plan");
    view.SerializeSettings(archive, 0);
    // Loading must use up all that storing wrote; bytes left over would mean the two have drifted
    // apart and what follows in a plan would be misread.
    EXPECT_TRUE(archive.AtEnd());
  }
  // Joins the ids with tabs in record order, the same form the display list has.
  std::string AllIds() const {
    std::string ids;
    for (int i = 0; i < document->GetRecords().GetResourceCount(); ++i)
      ids += (i > 0 ? "\t" : "") + document->GetResource(i)->ID;
    return ids;
  }
};

TEST_F(ViewResSheetTest, ANewViewShowsEveryResourceFromTwoSubUnitsBeforeTheDataDate) {
  CViewResSheet view(document.get());
  EXPECT_EQ(view.GetViewType(), 2);
  // A new view names each resource in its list and does not leave the list empty.
  EXPECT_EQ(view.Settings().displayList, AllIds());
  EXPECT_EQ(view.RowCount(), document->GetRecords().GetResourceCount());
  EXPECT_EQ(view.RowResource(view.RowCount() - 1), document->FindResourceById("R3"));
  // The first visible date is set here and not by the constructor, so it can only be checked after
  // this call.
  view.OnInitialUpdate();
  EXPECT_EQ(view.Settings().firstVisibleDate, document->PlanInfo().TimeNow - 2);
  EXPECT_EQ(view.TimescaleRows(), 3);
  EXPECT_EQ(view.GetPageSetup()->pageSetupKind, kPageSetupResSheet);
}

TEST_F(ViewResSheetTest, TheBlockWithFilterAndPageSetupRoundTripsByteForByte) {
  CViewResSheet view(document.get());
  // The values are changed before storing so that a loaded view left at its defaults would fail
  // the comparison.
  view.Settings().displayList = "R3\tR1";
  view.Settings().zoomLevel = 4;
  view.m_bSynchronise = true;
  view.GetPageSetup()->leftMargin = 17;
  const std::string first = StoreView(view);
  CViewResSheet loaded(document.get());
  LoadView(loaded, first);
  EXPECT_EQ(loaded.Settings(), view.Settings());
  EXPECT_TRUE(loaded.m_bSynchronise);
  EXPECT_EQ(loaded.GetPageSetup()->leftMargin, 17);
  // Storing the loaded view again also covers what the settings comparison leaves out, such as the
  // filter and the page setup.
  EXPECT_EQ(StoreView(loaded), first);
}

TEST_F(ViewResSheetTest, AResourceGoneLeavesTheListAtTheNextResourcesHint) {
  CViewResSheet view(document.get());
  view.Settings().displayList = "R3\tR2\tR1";
  view.SetFirstVisibleRow(2);
  // Renaming is enough to make a resource go missing, because the list refers to resources by id;
  // the record itself is still there.
  document->GetResource(document->FindResourceById("R2"))->ID = "R2 RENAMED";
  // The row stays in place and maps to -1, so code that reads a row between the change and the
  // hint must expect no resource.
  EXPECT_EQ(view.RowResource(1), -1) << "until the list is made whole";
  view.OnUpdate(nullptr, kHintResources, nullptr);
  EXPECT_EQ(view.Settings().displayList, "R3\tR1");
  // Row 2 was at the top; with two rows left it is pulled back to the last, row 1.
  EXPECT_EQ(view.FirstVisibleRow(), 1);
}

TEST_F(ViewResSheetTest, TheSwitchesKeepTheAccumulationStartAndShowTheirRadio) {
  CViewResSheet view(document.get());
  // The letter gives the start of accumulation and its case says whether it is on. Switching
  // changes only the case, w to W and back, so the chosen start is kept while accumulation is off.
  view.Settings().accumulateCode = u'w';
  CommandTarget& target = view.Commands();
  // Runs the command's update handler and reports whether it would be marked as the chosen one of
  // its group.
  const auto radio = [&target](int command) {
    CommandState state(command);
    target.RunUpdate(state);
    return state.radio;
  };
  target.RunCommand(CViewResSheet::kAccumulateCommand);
  EXPECT_EQ(view.Settings().accumulateCode, u'W');
  EXPECT_TRUE(radio(CViewResSheet::kAccumulateCommand));
  EXPECT_FALSE(radio(CViewResSheet::kDoNotAccumulateCommand));
  target.RunCommand(CViewResSheet::kDoNotAccumulateCommand);
  EXPECT_EQ(view.Settings().accumulateCode, u'w');
  target.RunCommand(CViewResSheet::kCostsCommand);
  EXPECT_TRUE(view.Settings().ShowsCosts());
  EXPECT_TRUE(radio(CViewResSheet::kCostsCommand));
  EXPECT_FALSE(radio(CViewResSheet::kUnitsCommand));
  // The second argument marks the state as asked for during editing, when the switch must be
  // disabled.
  CommandState editing(CViewResSheet::kUnitsCommand, true);
  target.RunUpdate(editing);
  EXPECT_FALSE(editing.enabled);
}

}  // namespace
}  // namespace quel
