// The cost-distribution panel without its window: the layout, the points
// grid's notices, the buttons and the named profile dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "document/definitions/definition_dialogs.h"
#include "document/resources/resource_risk_panel.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/document/resources/resource_dialog_test_plan.h"
#include "tests/document/task_edit/cell_edit_fakes.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

TEST(ResourceRiskPanelLayout, WithoutButtonsTheFrameTakesTheFreeWidthBesideTheGrid) {
  const ResourceRiskPanelLayout layout = LayoutResourceRiskPanel(400, 100, 0, 170, 75, 23, false);
  EXPECT_EQ(layout.grid, (CanvasRect{0, 0, 170, 100}));
  EXPECT_FALSE(layout.buttonsShown);
  EXPECT_EQ(layout.frame, (CanvasRect{175, 0, 400, 100}));
  EXPECT_EQ(layout.preview, (CanvasRect{177, 2, 398, 98}));
}

TEST(ResourceRiskPanelLayout, TheButtonsStandOneUnderTheOtherAndTheFrameRightOfThem) {
  const ResourceRiskPanelLayout layout = LayoutResourceRiskPanel(400, 100, 0, 170, 75, 23, true);
  ASSERT_TRUE(layout.buttonsShown);
  EXPECT_EQ(layout.buttons[0], (CanvasRect{175, 0, 250, 23}));
  EXPECT_EQ(layout.buttons[3], (CanvasRect{175, 84, 250, 107}));
  EXPECT_EQ(layout.frame, (CanvasRect{255, 0, 400, 100}));
  EXPECT_EQ(layout.preview, layout.frame.Inflated(-2, -2));
}

// Answers the library dialogs with a fixed path, or cancels.
class ScriptedProfileDialogs final : public IDefinitionDialogs {
 public:
  std::optional<Choice> SelectDefinition(int type, bool) override {
    types.push_back(type);
    if (path.empty()) return std::nullopt;
    return Choice{path, false};
  }
  std::optional<std::filesystem::path> NameDefinition(int type) override {
    types.push_back(type);
    if (path.empty()) return std::nullopt;
    return path;
  }
  std::filesystem::path path;
  std::vector<int> types;
};

class ResourceRiskPanelTest : public ::testing::Test, public ResourceDialogPlan {
 protected:
  ResourceRiskPanelTest() : calls(log), panel(*plan, calls) {
    plan->AddSubResource(Index("R1"), Index("R2"), 10.0, kSubResourceConstant);
    plan->AddQuickResourceRisk(Index("R1"), 0);
    risk = plan->GetRisk(Resource("R1").SubResources[0].Code);
    panel.onRefresh = [this] { ++refreshes; };
    panel.onPreview = [this] { ++previews; };
    panel.onGridsChanged = [this] { ++gridRefreshes; };
  }
  void Show(const std::string& text) {
    ASSERT_TRUE(SetFromText(*risk, text, false));
    panel.SetRisk(risk);
    panel.Refresh();
  }

  CallLog log;
  FakeDeferredCalls calls;
  ResourceRiskPanel panel;
  CRisk* risk = nullptr;
  int refreshes = 0;
  int previews = 0;
  int gridRefreshes = 0;
};

TEST_F(ResourceRiskPanelTest, OnlyThePointShapesShowTheButtons) {
  Show("Normal(10;2)");
  EXPECT_FALSE(panel.ShowsPointButtons());
  EXPECT_TRUE(panel.Controls().gridShown);
  EXPECT_TRUE(panel.Controls().previewShown);
  Show("Triangle(8;10;12)");
  EXPECT_FALSE(panel.ShowsPointButtons());
  Show("General(0;12;{5;8};{10;30})");
  EXPECT_TRUE(panel.ShowsPointButtons());
  panel.SetRisk(nullptr);
  panel.Refresh();
  EXPECT_FALSE(panel.ShowsPointButtons());
  EXPECT_FALSE(panel.Controls().gridShown);
  EXPECT_GE(refreshes, 4);
}

TEST_F(ResourceRiskPanelTest, TypingAValueRepaintsAndRefreshesTheDialogOnceAnEditBegan) {
  Show("Triangle(8;10;12)");
  panel.ValueChanged();
  EXPECT_EQ(gridRefreshes, 0);
  // Entering the Maximum cell notes the text; typing then changes the risk.
  panel.Grid().FocusCell(3, 1);
  calls.RunAll();
  panel.Grid().EditorTextChanged("15");
  const int before = previews;
  calls.RunAll();
  EXPECT_EQ(gridRefreshes, 1);
  EXPECT_GT(previews, before);
  EXPECT_EQ(FormatDistribution(*risk), "Triangle(8;10;15)");
}

TEST_F(ResourceRiskPanelTest, ChangingTheTypeShowsTheRiskAfresh) {
  Show("Triangle(8;10;12)");
  const int before = refreshes;
  panel.Grid().FocusCell(0, 1);
  ASSERT_TRUE(panel.Grid().Cells().CommitText(0, 1, "General"));
  calls.RunAll();
  EXPECT_GT(refreshes, before);
  EXPECT_TRUE(panel.ShowsPointButtons());
}

TEST_F(ResourceRiskPanelTest, SaveAndLoadGoThroughTheNamedProfileDialogs) {
  TempDir folder;
  ScriptedProfileDialogs dialogs;
  Show("General(0;12;{5;8};{10;30})");
  EXPECT_FALSE(panel.SavePoints(dialogs));
  dialogs.path = folder.path() / "Steel.csv";
  ASSERT_TRUE(panel.SavePoints(dialogs));
  ASSERT_TRUE(SetFromText(*risk, "General(0;20;{1};{50})", false));
  ASSERT_TRUE(panel.LoadPoints(dialogs));
  EXPECT_EQ(FormatDistribution(*risk), "General(0;12;{5;8};{10;30})");
  EXPECT_EQ(dialogs.types, (std::vector<int>{36, 36, 36}));
  // Cancel reads nothing but shows the risk again.
  dialogs.path.clear();
  const int before = refreshes;
  EXPECT_FALSE(panel.LoadPoints(dialogs));
  EXPECT_EQ(refreshes, before + 1);
}

TEST_F(ResourceRiskPanelTest, InsertAndDeleteChangeThePointsAtTheCurrentRow) {
  Show("General(0;12;{5;8};{10;30})");
  panel.Grid().Cells().SetFocusCell({3, 0});
  panel.InsertPoint();
  EXPECT_EQ(risk->m_lstPoints.size(), 3u);
  panel.Grid().Cells().SetFocusCell({3, 0});
  panel.DeletePoint();
  EXPECT_EQ(risk->m_lstPoints.size(), 2u);
  panel.Release();
  EXPECT_EQ(panel.GetRisk(), nullptr);
  panel.InsertPoint();
  EXPECT_EQ(risk->m_lstPoints.size(), 2u);
}

}  // namespace
}  // namespace quel
