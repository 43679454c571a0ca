// Which resource the graph shows: Select Resource through the picker, and
// the double click in the left pane that opens the plan's resources.
#include <gtest/gtest.h>

#include <vector>

#include "document/resources/resource_pick_list.h"
#include "tests/views/resgraph/res_graph_test_plan.h"
#include "views/common/view_host.h"

namespace quel {
namespace {

// Keeps where the resource bar was put.
class ResourceBarHost final : public IViewHost {
 public:
  void Invalidate(bool) override { ++invalidated; }
  void SetScrollRange(ViewScrollBar, int, int, int, int) override {}
  void SetScrollPosition(ViewScrollBar, int id, int position) override {
    if (id == kBarResources) resourceBar = position;
  }
  void SetCapture() override {}
  void ReleaseCapture() override {}
  void SetCursor(ViewCursor) override {}
  void SetTimer(int, int) override {}
  void KillTimer(int) override {}
  int ClientWidth() const override { return 800; }
  int ClientHeight() const override { return 414; }
  int ScreenWidth() const override { return 1920; }
  int invalidated = 0;
  // Stays -1 until the view places the bar. Cast to an unsigned index, -1 is out of range for
  // at(), so a bar that was never placed fails the test.
  int resourceBar = -1;
};

class ResGraphResourceCommands : public ResGraphTestPlan {
 protected:
  // R2, R1 and R3 in plan order: R3 is third in ID order.
  CViewResGraph& MakeGraph() {
    // The plan order differs from the ID order on purpose, so that an index into the plan and a
    // place in the ID order can be told apart.
    AddResource("R2", false);
    AddResource("R1", false);
    AddResource("R3", false);
    CViewResGraph& graph = MakeView();
    graph.Settings().currentResourceId = "R2";
    graph.SetHost(&host);
    Paint();
    // Building the plan and painting are not part of what is tested. The flag and the counter
    // start clean here, so what a test finds later comes from the command alone.
    document->SetModifiedFlag(false);
    host.invalidated = 0;
    return graph;
  }
  // Chooses the entry of that ID and answers OK, or cancels.
  CViewResGraph::ResourcePicker Pick(const std::string& id, bool ok = true) {
    return [this, id, ok](ResourcePickList& list) {
      // Both are recorded before the loop selects a row, so preselected holds the view's own
      // choice and not the one made below.
      seen = list.Entries();
      preselected = list.ChosenResource();
      // The tab after the ID ends the match, so "R1" does not also match an entry "R10". An ID
      // without an entry leaves the preselection as it was.
      for (std::size_t row = 0; row < list.Entries().size(); ++row)
        if (list.Entries()[row].text.starts_with(id + "\t")) list.Select(static_cast<int>(row));
      return ok;
    };
  }

  ResourceBarHost host;
  std::vector<ResourcePickEntry> seen;
  // Neither a resource index nor the -1 that stands for no choice, so a picker that never ran
  // cannot pass for one that did.
  int preselected = -2;
};

TEST_F(ResGraphResourceCommands, TheChosenResourceIsShownAtItsPlaceInIdOrder) {
  CViewResGraph& graph = MakeGraph();
  graph.OnSelectResource(Pick("R3"));
  EXPECT_EQ(preselected, document->FindResourceById("R2")) << "the list opens on the shown resource";
  EXPECT_EQ(graph.CurrentResource(), document->FindResourceById("R3"));
  EXPECT_EQ(graph.Settings().currentResourceId, "R3");
  const std::vector<int>& order = document->GetPlanResources().GetResourceSortOrder();
  // The bar counts along the ID order, so its position is turned into a resource through the sort
  // order before it is compared.
  EXPECT_EQ(order.at(static_cast<std::size_t>(host.resourceBar)), graph.CurrentResource());
  EXPECT_GT(host.invalidated, 0);
  EXPECT_TRUE(document->IsModified()) << "the shown resource is kept with the plan";
  Paint();
  EXPECT_NE(Text("R3 - Total"), nullptr);
}

TEST_F(ResGraphResourceCommands, CancelOrNoChoiceKeepsTheShownResourceAndThePlanUnchanged) {
  CViewResGraph& graph = MakeGraph();
  const int shown = graph.CurrentResource();
  // The picker selects R3 and then cancels, so a choice already made in the list must be dropped.
  graph.OnSelectResource(Pick("R3", false));
  EXPECT_EQ(graph.CurrentResource(), shown);
  // OK with no row selected has to act like a cancel.
  graph.OnSelectResource([](ResourcePickList& list) {
    list.Select(-1);
    return true;
  });
  EXPECT_EQ(graph.CurrentResource(), shown);
  graph.OnSelectResource(Pick("R2"));  // the one already shown
  EXPECT_EQ(graph.Settings().currentResourceId, "R2");
  // One check covers all three attempts: none of them, not even OK on the resource already shown,
  // may mark the plan as modified.
  EXPECT_FALSE(document->IsModified());
}

TEST_F(ResGraphResourceCommands, ADoubleClickInTheLeftPaneOpensTheResourcesOnTheShownOne) {
  CViewResGraph& graph = MakeGraph();
  std::vector<int> opened;
  graph.SetResourcesCommand([&](int shown) { opened.push_back(shown); });
  const int left = graph.Settings().leftPaneWidth;
  graph.OnLButtonDblClk(left / 2, kClientHeight / 2);
  graph.OnLButtonDblClk(left + 2, kClientHeight / 2);  // on the divider
  graph.OnLButtonDblClk(left + 60, kClientHeight / 2);  // in the graph
  // One entry in the list means that only the first click ran the command. The divider still
  // counts as such two pixels to the right of the pane's width.
  EXPECT_EQ(opened, std::vector<int>{document->FindResourceById("R2")});
}

}  // namespace
}  // namespace quel
