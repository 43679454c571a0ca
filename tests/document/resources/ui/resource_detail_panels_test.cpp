// The Resources dialog's detail panels offscreen: members typed into the
// sub-resource grid, a profiled supply, an escalated entry's values, and the
// cost-distribution panel with its buttons, layout and named profile files.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "document/definitions/ui/definition_save_dialog.h"
#include "document/definitions/ui/definition_selector_dialog.h"
#include "document/resources/ui/resource_dialog.h"
#include "document/resources/ui/resource_risk_dialog.h"
#include "document/task_edit/ui/risk_distribution_widget.h"
#include "model/resources/sub_resource_profiles.h"
#include "platform/ui/widgets/grid_widget.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/document/resources/resource_dialog_test_plan.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Drives the detail panels of the Resources dialog through real widgets and compares what they
// show with the plan behind them. A test first prepares the plan, then opens the dialog, selects a
// resource in the main grid and usually an entry in the sub-resource grid. That second selection
// decides whether the cost box shows a distribution, an escalating profile or nothing. Edits are
// made with keys and clicks and then read back from the plan, so both directions are covered.
// Definition files go to a temporary folder that lives as long as the test.
class ResourceDetailPanelsTest : public ::testing::Test, public ResourceDialogPlan {
 protected:
  ResourceDetailPanelsTest() {
    TestApp();
    std::filesystem::create_directories(folder.path() / "user");
    // Named definitions are looked up through these two paths, so both point into the temporary
    // folder and keep the test away from real user files. Only the user folder is created on disk.
    context.Context().options.otherPath = (folder.path() / "user").string();
    context.Context().options.globalOthersPath = (folder.path() / "shared").string();
  }
  static std::string Text(GridWidget& grid, int row, int column) {
    return grid.model()->index(row, column).data().toString().toStdString();
  }
  // The row is looked up from the resource's index, because a row number in the grid is not a
  // resource index: row 0 holds the headings.
  void SelectResource(CResourceDlg& dialog, const std::string& id) {
    // The refresh the opening queued runs first.
    QCoreApplication::processEvents();
    GridWidget& grid = dialog.Grid();
    grid.setCurrentIndex(grid.model()->index(dialog.State().Grid().RowOfResource(Index(id)), 0));
  }
  // Makes R1 hold R2 with a cost distribution of the text.
  void GiveR1ACostDistribution(const std::string& text) {
    // The order matters: the risk is added to sub-resource entry 0, so that entry must exist
    // first, and its Code then leads to the risk that the text fills. R1 must have no members
    // before this, or entry 0 would be another one.
    plan->AddSubResource(Index("R1"), Index("R2"), 10.0, kSubResourceConstant);
    plan->AddQuickResourceRisk(Index("R1"), 0);
    ASSERT_TRUE(SetFromText(*plan->GetRisk(Resource("R1").SubResources[0].Code), text, false));
  }
  // Looks the risk up afresh at each call instead of keeping a reference. It needs an entry 0 that
  // has a risk, so GiveR1ACostDistribution must have run.
  CRisk& R1Risk() { return *plan->GetRisk(Resource("R1").SubResources[0].Code); }
  // Runs `answer` on the first visible top-level dialog of the type once the
  // modal loop has started.
  template <typename Dialog>
  static void AnswerLater(std::function<void(Dialog&)> answer) {
    // The click that opens a modal dialog does not return until the dialog closes, so the answer
    // must be queued before that click. The zero timer fires once an event loop runs, which is
    // then the dialog's own. The lambda holds a copy of the answer because this function has
    // returned by then.
    QTimer::singleShot(0, [answer] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = dynamic_cast<Dialog*>(widget); dialog != nullptr && dialog->isVisible()) {
          answer(*dialog);
          return;
        }
      }
    });
  }

  TempDir folder;
};

TEST_F(ResourceDetailPanelsTest, ATeamShowsItsMembersAndTypingAnIdAddsOneWithAmountOne) {
  CResourceDlg dialog(*plan, {});
  dialog.show();
  SelectResource(dialog, "R1");
  GridWidget& members = dialog.SubResourceGrid();
  ASSERT_TRUE(members.isEnabled());
  // An empty team has two rows: the headings and the blank row for a new entry.
  ASSERT_EQ(members.model()->rowCount(), 2);
  EXPECT_EQ(Text(members, 0, 0), "ID - Description");
  EXPECT_EQ(members.rowHeight(0), 2 * members.rowHeight(1));
  EXPECT_EQ(dialog.SubResourceCaption()->text().toStdString(), "No sub resource selected");

  members.setFocus();
  const QModelIndex entry = members.model()->index(1, 0);
  members.setCurrentIndex(entry);
  // The cast reaches the public one-argument edit of the base view, which an edit overload
  // declared in a subclass would hide.
  static_cast<QAbstractItemView&>(members).edit(entry);
  QComboBox* editor = members.findChild<QComboBox*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "R2");
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  // A second round runs what the handlers of the first round queued in turn.
  QCoreApplication::processEvents();

  ASSERT_EQ(Resource("R1").SubResourceCount(), 1);
  EXPECT_EQ(Resource("R1").SubResources[0].Resource, Index("R2"));
  // Headings, the new member R2 and a fresh blank row. The typed id alone was enough; the amount
  // of 1 was filled in for it.
  ASSERT_EQ(members.model()->rowCount(), 3);
  EXPECT_EQ(Text(members, 1, 0), "R2 - Digger");
  EXPECT_EQ(Text(members, 1, 1), "1");
  members.setCurrentIndex(members.model()->index(1, 1));
  EXPECT_EQ(dialog.SubResourceCaption()->text().toStdString(), "Details for R1, sub resource R2");
  // The new member has no risk and no profile, so the cost box has nothing to show.
  EXPECT_EQ(dialog.CostBox()->title().toStdString(), "No Cost Uncertainty");
}

TEST_F(ResourceDetailPanelsTest, AProfiledSupplyShowsItsDatesAndAmounts) {
  // Only R1 gets a supply point: 4 from the plan's start date.
  CBrenmoDoc::AddResourceSupplyPoint(Resource("R1"), 4, plan->PlanInfo().StartDate);
  CResourceDlg dialog(*plan, {});
  dialog.show();
  // Visiting R2 first shows that the supply grid follows the selection: it is disabled for a
  // resource without points and enabled again for R1.
  SelectResource(dialog, "R2");
  EXPECT_FALSE(dialog.SupplyGrid().isEnabled());
  SelectResource(dialog, "R1");
  GridWidget& supply = dialog.SupplyGrid();
  ASSERT_TRUE(supply.isEnabled());
  EXPECT_EQ(dialog.SupplyBox()->title().toStdString(), "Profiled Supply");
  ASSERT_EQ(supply.model()->rowCount(), 3);
  EXPECT_EQ(Text(supply, 0, 1), "Supply");
  EXPECT_EQ(Text(supply, 1, 0), plan->FormatDate(plan->PlanInfo().StartDate, false));
  EXPECT_EQ(Text(supply, 1, 1), "4");
}

TEST_F(ResourceDetailPanelsTest, AnEscalatedEntryShowsOneValuePerEscalationDate) {
  // Two periods: one from 0, which the grid labels as the initial value, and one from ten units
  // after the plan's start.
  const std::vector<int> starts{0, plan->PlanInfo().StartDate + 10};
  plan->GetProfiles().SetPeriodStarts(starts, plan->GetTimeAxisLength());
  plan->AddSubResource(Index("R1"), Index("R2"), 3.0, kSubResourceConstant);
  // The profile is added to an entry whose amount is already 3, and the second period shows that
  // same 3 below.
  plan->AddSubResourceProfile(Resource("R1").SubResources[0]);
  CResourceDlg dialog(*plan, {});
  dialog.show();
  SelectResource(dialog, "R1");
  // Selecting the resource is not enough: the rates stay hidden until a sub-resource entry is
  // selected.
  EXPECT_FALSE(dialog.RatesGrid().isVisible());
  dialog.SubResourceGrid().setCurrentIndex(dialog.SubResourceGrid().model()->index(1, 1));
  GridWidget& rates = dialog.RatesGrid();
  ASSERT_TRUE(rates.isVisible());
  EXPECT_FALSE(dialog.RiskPanel().isVisible());
  EXPECT_EQ(dialog.CostBox()->title().toStdString(), "Escalating Cost Profile");
  // The headings plus one row for each of the two periods.
  ASSERT_EQ(rates.model()->rowCount(), 3);
  EXPECT_EQ(Text(rates, 1, 0), "initial value");
  EXPECT_EQ(Text(rates, 2, 1), "3");
}

TEST_F(ResourceDetailPanelsTest, AGeneralDistributionShowsTheGridPreviewAndButtonsLaidOutWithAMarginOfFive) {
  // The text gives the range 0 to 12, then the points 5 and 8, then their weights 10 and 30.
  GiveR1ACostDistribution("General(0;12;{5;8};{10;30})");
  CResourceDlg dialog(*plan, {});
  dialog.show();
  SelectResource(dialog, "R1");
  dialog.SubResourceGrid().setCurrentIndex(dialog.SubResourceGrid().model()->index(1, 0));
  CResourceRiskDlg& panel = dialog.RiskPanel();
  ASSERT_TRUE(panel.isVisible());
  EXPECT_EQ(dialog.CostBox()->title().toStdString(), "Cost Distribution");
  EXPECT_FALSE(dialog.RatesGrid().isVisible());
  EXPECT_TRUE(panel.Grid()->isVisible());
  for (const int id : {2029, 2030, 1868, 2031}) EXPECT_TRUE(panel.PointButton(id)->isVisible()) << id;
  const QRect deleteButton = panel.PointButton(2030)->geometry();
  const QRect frame = panel.Frame()->geometry();
  // QRect::right() is the last pixel inside the rectangle, so + 1 gives the first free one and + 5
  // the margin.
  EXPECT_EQ(frame.left(), deleteButton.right() + 1 + 5);
  EXPECT_EQ(frame.top(), 0);
  EXPECT_EQ(frame.height(), panel.height());
  // The preview keeps 2 pixels free on each side of its frame, which takes 4 off both the width
  // and the height.
  EXPECT_EQ(panel.Preview()->geometry(), QRect(2, 2, frame.width() - 4, frame.height() - 4));
  EXPECT_EQ(panel.Grid()->geometry().height(), panel.height());
  // Row 3 holds the first of the two points, 5; the next row holds 8.
  EXPECT_EQ(panel.Grid()->model()->index(3, 0).data().toString().toStdString(), "5");
}

TEST_F(ResourceDetailPanelsTest, ANormalDistributionHasNoPointButtonsAndNoRiskShowsNoPanel) {
  GiveR1ACostDistribution("Normal(10;2)");
  CResourceDlg dialog(*plan, {});
  dialog.show();
  SelectResource(dialog, "R1");
  GridWidget& members = dialog.SubResourceGrid();
  members.setCurrentIndex(members.model()->index(1, 0));
  CResourceRiskDlg& panel = dialog.RiskPanel();
  ASSERT_TRUE(panel.isVisible());
  EXPECT_TRUE(panel.Grid()->isVisible());
  EXPECT_TRUE(panel.Preview()->isVisible());
  // A normal distribution is set by its parameters alone, so there are no points to edit, and all
  // four buttons are hidden.
  for (const int id : {2029, 2030, 1868, 2031}) EXPECT_FALSE(panel.PointButton(id)->isVisible()) << id;
  // With the buttons gone the frame moves up to the grid itself, with the same margin of 5.
  EXPECT_EQ(panel.Frame()->geometry().left(), panel.Grid()->geometry().right() + 1 + 5);
  // Row 2 is the blank entry row below R2, which has no risk behind it.
  members.setCurrentIndex(members.model()->index(2, 0));
  EXPECT_FALSE(panel.isVisible());
  EXPECT_EQ(dialog.CostBox()->title().toStdString(), "No Cost Uncertainty");
}

TEST_F(ResourceDetailPanelsTest, ValuesTypedIntoThePointsGridChangeTheRiskAndThePanelStays) {
  GiveR1ACostDistribution("Triangle(8;10;12)");
  CResourceDlg dialog(*plan, {});
  dialog.show();
  SelectResource(dialog, "R1");
  dialog.SubResourceGrid().setCurrentIndex(dialog.SubResourceGrid().model()->index(1, 0));
  GridWidget& points = *dialog.RiskPanel().Grid();
  points.setFocus();
  // Row 3, column 1 is the triangle's last value, 12.
  points.setCurrentIndex(points.model()->index(3, 1));
  // The first key opens the editor and replaces the old value, so 1 and then 5 make 15, not 1215.
  QTest::keyClick(&points, Qt::Key_1);
  QLineEdit* editor = nullptr;
  // The grid may own more than one line edit; the one in use is the one that is visible.
  for (QLineEdit* line : points.findChildren<QLineEdit*>())
    if (line->isVisible()) editor = line;
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_5);
  QCoreApplication::processEvents();
  // The risk follows each key; the panel and its editor stay open.
  EXPECT_EQ(FormatDistribution(R1Risk()), "Triangle(8;10;15)");
  EXPECT_TRUE(editor->isVisible());
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  // Return closes the edit without changing the value again, and the panel keeps its entry
  // selected.
  EXPECT_EQ(FormatDistribution(R1Risk()), "Triangle(8;10;15)");
  EXPECT_TRUE(dialog.RiskPanel().isVisible());
  EXPECT_EQ(Text(points, 3, 1), "15");
  EXPECT_EQ(dialog.SubResourceCaption()->text().toStdString(), "Details for R1, sub resource R2");
}

TEST_F(ResourceDetailPanelsTest, TheLongestDistributionNameShowsWholeInThePanelsGrid) {
  GiveR1ACostDistribution("Modified BetaPert(8;10;15;2.5)");
  CResourceDlg dialog(*plan, {});
  dialog.show();
  SelectResource(dialog, "R1");
  dialog.SubResourceGrid().setCurrentIndex(dialog.SubResourceGrid().model()->index(1, 0));
  GridWidget& grid = *dialog.RiskPanel().Grid();
  ASSERT_TRUE(grid.isVisible());
  ASSERT_EQ(Text(grid, 0, 1), "Modified BetaPert");
  const QStyle& style = *grid.style();
  // The room needed is the text, a margin of one pixel more than the style's focus margin on both
  // sides, and the width of a scroll bar. It is taken from the grid's own font and style, so the
  // check holds on any platform.
  const int needed = grid.fontMetrics().horizontalAdvance(QStringLiteral("Modified BetaPert")) +
                     2 * (style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) +
                     style.pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
  EXPECT_GE(grid.columnWidth(1), needed);
  // The wide second column must not push the two columns past the visible area.
  EXPECT_LE(grid.columnWidth(0) + grid.columnWidth(1), grid.viewport()->width());
  EXPECT_GT(dialog.RiskPanel().Frame()->geometry().left(), grid.geometry().right()) << "the preview follows it";
}

TEST_F(ResourceDetailPanelsTest, DeletingTheMemberWithTheKeyLeavesNoPanelOnItsRisk) {
  GiveR1ACostDistribution("General(0;12;{5;8};{10;30})");
  CResourceDlg dialog(*plan, {});
  dialog.show();
  SelectResource(dialog, "R1");
  GridWidget& members = dialog.SubResourceGrid();
  members.setFocus();
  members.setCurrentIndex(members.model()->index(1, 0));
  ASSERT_TRUE(dialog.RiskPanel().isVisible());
  // Counted while the member still exists, so that the drop by one below shows that its risk was
  // removed along with it.
  const int risks = plan->GetRiskList().GetCount();
  QTest::keyClick(&members, Qt::Key_Delete);
  QCoreApplication::processEvents();
  EXPECT_EQ(Resource("R1").SubResourceCount(), 0);
  EXPECT_EQ(plan->GetRiskList().GetCount(), risks - 1);
  EXPECT_FALSE(dialog.RiskPanel().isVisible());
  dialog.RiskPanel().Preview()->repaint();
  // Back to the headings and the blank row.
  EXPECT_EQ(members.model()->rowCount(), 2);
}

TEST_F(ResourceDetailPanelsTest, SaveAndLoadGoThroughTheNamedDefinitionDialogs) {
  GiveR1ACostDistribution("General(0;12;{5;8};{10;30})");
  CResourceDlg dialog(*plan, {});
  dialog.show();
  SelectResource(dialog, "R1");
  dialog.SubResourceGrid().setCurrentIndex(dialog.SubResourceGrid().model()->index(1, 0));
  CResourceRiskDlg& panel = dialog.RiskPanel();

  // Queued before the click on 1868, which blocks in the save dialog until this answer closes it.
  AnswerLater<CDocFileDlg>([](CDocFileDlg& save) {
    save.NameEdit().setText(QStringLiteral("Steel"));
    save.SaveButton().click();
  });
  panel.PointButton(1868)->click();
  // The typed name becomes a csv file in the user folder that the fixture set.
  const std::filesystem::path saved = folder.path() / "user" / "Steel.csv";
  ASSERT_TRUE(std::filesystem::exists(saved));

  // Changes the risk to another shape first, so that the original can only come back through the
  // load.
  ASSERT_TRUE(SetFromText(R1Risk(), "General(0;20;{1};{50})", false));
  AnswerLater<CDocFileSelectorDlg>([](CDocFileSelectorDlg& select) {
    // Row 1 is the first row below the top one of the list. visualRect gives viewport coordinates,
    // so the click goes to the viewport and not to the list itself.
    const QRect cell = select.List().visualRect(select.List().model()->index(1, 1));
    QTest::mouseClick(select.List().viewport(), Qt::LeftButton, {}, cell.center());
    select.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  panel.PointButton(2031)->click();
  EXPECT_EQ(FormatDistribution(R1Risk()), "General(0;12;{5;8};{10;30})");
  // The points grid was filled again too: row 4 shows the second point, 8, which the one-point
  // shape did not have.
  EXPECT_EQ(panel.Grid()->model()->index(4, 0).data().toString().toStdString(), "8");

  // Cancel loads nothing.
  AnswerLater<CDocFileSelectorDlg>([](CDocFileSelectorDlg& select) { select.reject(); });
  panel.PointButton(2031)->click();
  EXPECT_EQ(FormatDistribution(R1Risk()), "General(0;12;{5;8};{10;30})");
}

}  // namespace
}  // namespace quel
