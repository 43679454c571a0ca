// The distribution graph window offscreen on a results file written from
// chosen samples: the Finish Date graph painted to a PNG, the tab bars at
// the bottom, and the pickers and tabs driven as a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QTableWidget>
#include <QColor>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>

#include "core/resource_strings.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/plot/plot_snapshot.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/ui/chart_export.h"
#include "platform/ui/plot/plot_widget.h"
#include "platform/ui/qt_colour.h"
#include "platform/ui/qt_text_measurer.h"
#include "outputs/distribution_graph/ui/histogram_dialog.h"
#include "outputs/distribution_graph/ui/histogram_lower_panel.h"
#include "outputs/distribution_graph/ui/item_picker_pages.h"
#include "outputs/string_ids.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/outputs/distribution_graph/histogram_window_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Both the plan's iteration option and the run writer take this count, so the two agree. It is a
// multiple of 20, so the twenty finish days come up equally often, 20 times each. The lower panel
// test spells the number out as "Iterations: | 400", so a new value has to be changed there too.
constexpr int kDialogIterations = 400;

// A plan whose finish falls on days 100 to 119 and whose resources are ZED
// and ABE, in that plan order.
class HistogramDialogTest : public ::testing::Test {
 protected:
  // The task and the two resources are added here, before WriteRun, because its sample callback
  // sets the finish of task 0 and gives two resource totals.
  HistogramDialogTest() : plan(dir.path() / "site.rsk") {
    TestApp();
    plan.results.AddResource("ZED", "Zed crane");
    plan.results.AddResource("ABE", "Abe fitter");
    plan.results.AddTask("A10", "Foundations");
    plan.results.options.iterations = kDialogIterations;
  }

  // Called first by the tests that need results, since the model looks for the results file when
  // it is constructed. The flag decides whether resource results are saved with the run; it is set
  // before writing because the writer is handed the same plan. The function returns void because
  // ASSERT_TRUE leaves it with a plain return.
  void WriteRun(bool resources) {
    plan.results.options.saveResourceInfo = resources;
    ASSERT_TRUE(WriteResultsRun(plan.results, kDialogIterations, [&](int i) {
      // 7 and 20 share no factor, so any 20 iterations in a row hit each day once: i = 0, 1, 2, 3
      // gives 100, 107, 114, 101. The samples are fixed, so bar counts and percentiles repeat from
      // run to run.
      plan.results.dates = {1, 1, 100 + (i * 7) % 20, 1};
      // The task finishes on days 50 to 54, well away from the plan's own finish.
      plan.results.Task(0).Finish = 50 + i % 5;
      // One total per resource, in the order they were added: ZED runs through 0 to 2 and ABE
      // through 2 to 5.
      plan.results.resourceTotals = {1.0 * (i % 3), 2.0 + i % 4};
    }));
  }

  // Declared before the plan because the plan's path is built from it. Members are destroyed in
  // reverse, so the folder also outlives the plan.
  TempDir dir;
  FixtureGraphPlan plan;
  QtTextMeasurer measurer;
};

TEST_F(HistogramDialogTest, FinishDateGraphPaintsBarsAndCurveIntoAPng) {
  WriteRun(false);
  CHistogramDlg model(plan, measurer);
  ASSERT_FALSE(model.IsFailed());
  HistogramDialog dialog(model, nullptr);
  ASSERT_TRUE(dialog.Initialise());
  EXPECT_EQ(dialog.TreeTabs().tabPosition(), QTabWidget::South);
  EXPECT_EQ(dialog.PlotTabs().shape(), QTabBar::RoundedSouth);
  // The tab constant is a zero-based index, so a count equal to it means the strip holds just the
  // tabs that come before the resources tab.
  EXPECT_EQ(dialog.PlotTabs().count(), kHistogramResourcesTab);
  EXPECT_EQ(model.HeaderText(), "Entire Plan : Finish Date");

  // The model lays the plot out for the same 800 by 500 that the export and the canvas rectangle
  // use below; a different size here would make the picture and its layout disagree.
  model.SetPlotSize(800, 500);
  const auto file = dir.path() / "finish.png";
  std::string error;
  ASSERT_TRUE(ExportChartPng(file, 800, 500, [&](ChartCanvas& canvas) {
    PaintPlotSnapshot(canvas, model.Plot(), CanvasRect{0, 0, 800, 500}, false);
  }, error)) << error;
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(file.string()), "PNG"));
  // Counts exact colour matches, each adding 1, so pixels blended at the edge of a line or bar are
  // left out.
  const auto count = [&](const QColor& colour) {
    int found = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) found += QColor(image.pixel(x, y)) == colour;
    return found;
  };
  // 500 of the 400,000 pixels is a low bar on purpose: it proves that bars were filled without
  // fixing their exact shape.
  EXPECT_GT(count(ToQColor(kHistogramTabs[0].barColour)), 500);
  // The 50% and 80% arrows: black lines and feet, the deterministic arrow yellow.
  EXPECT_GT(count(QColor(0, 0, 0)), 200);
}

// The File menu's "Export Risk Data..." hands the window to the export.
TEST_F(HistogramDialogTest, TheFileMenuRunsTheRiskDataExport) {
  WriteRun(false);
  CHistogramDlg model(plan, measurer);
  HistogramDialog dialog(model, nullptr);
  ASSERT_TRUE(dialog.Initialise());
  auto* bar = dialog.findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  // Greyed until the program gives the export.
  ASSERT_NE(dialog.Action(histogram_cmd::kExportRiskData), nullptr);
  EXPECT_FALSE(dialog.Action(histogram_cmd::kExportRiskData)->isEnabled());
  QWidget* exportedFrom = nullptr;
  dialog.SetRiskDataExport([&exportedFrom](QWidget* window) { exportedFrom = window; });
  EXPECT_TRUE(dialog.Action(histogram_cmd::kExportRiskData)->isEnabled());
  QAction* exportAction = nullptr;
  // menu() is null for a plain action, so this walk relies on each entry of the bar being a
  // submenu. The text is compared with its "&" because QAction keeps the mnemonic mark in text().
  for (QAction* menu : bar->actions())
    for (QAction* action : menu->menu()->actions())
      if (action->text() == "E&xport Risk Data...") exportAction = action;
  ASSERT_NE(exportAction, nullptr);
  exportAction->trigger();
  EXPECT_EQ(exportedFrom, &dialog);
}

// F10 and the button add the shown distribution to the analyzer's file,
// newest first, a new id each time; the other button opens the analyzer.
TEST_F(HistogramDialogTest, AddToDistributionAnalyzerWritesTheDataFile) {
  WriteRun(false);
  CHistogramDlg model(plan, measurer);
  HistogramDialog dialog(model, nullptr);
  ASSERT_TRUE(dialog.Initialise());
  // The user's data folder is made by the first addition.
  const auto dataFile = dir.path() / "data" / "DistrAnalyzerData.xml";
  QWidget* shownFrom = nullptr;
  // The hand-over gives the window both the target file and the callback for the second button, so
  // it comes before the check that the add button is enabled.
  dialog.SetAnalyzerHandOver(dataFile, [&shownFrom](QWidget* window) { shownFrom = window; });
  ASSERT_TRUE(dialog.AddToAnalyzerButton()->isEnabled());
  dialog.show();
  dialog.activateWindow();
  // A window shortcut in Qt fires only while its window is active, so the wait has to come before
  // F10 is sent.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QTest::mouseClick(dialog.AddToAnalyzerButton(), Qt::LeftButton);
  QTest::keyClick(&dialog, Qt::Key_F10);
  CXmlDocumentWrapper written;
  ASSERT_TRUE(written.Load(dataFile.string()));
  // One entry from the click and one from the key. Both add the same distribution, so the ids are
  // what tells them apart.
  const CXmlNodeListWrapper kept = written.AsNode().SelectNodes("Distribution_Analyzer/Distributions/Distribution");
  ASSERT_EQ(kept.GetCount(), 2);
  EXPECT_NE(kept.GetItem(0).GetAttribute("ObjectId"), kept.GetItem(1).GetAttribute("ObjectId"));
  EXPECT_EQ(kept.GetItem(0).GetChildText("Type"), "Finish Date");
  EXPECT_TRUE(plan.prompt.Shown().empty());
  QTest::mouseClick(dialog.ShowAnalyzerButton(), Qt::LeftButton);
  EXPECT_EQ(shownFrom, &dialog);
}

TEST_F(HistogramDialogTest, AddToDistributionAnalyzerOnAnEmptyChartSaysSo) {
  WriteRun(false);
  CHistogramDlg model(plan, measurer);
  HistogramDialog dialog(model, nullptr);
  ASSERT_TRUE(dialog.Initialise());
  // Emptied after Initialise, which has already drawn the graph, so that the addition finds
  // nothing to take.
  model.Plot().RemoveAllChannels();
  // The file would go straight into the existing temporary folder, so its absence at the end
  // cannot be put down to a missing directory.
  const auto dataFile = dir.path() / "DistrAnalyzerData.xml";
  plan.prompt.Script(PromptResult::Ok);
  EXPECT_FALSE(model.OnAddToAnalyzer(dataFile));
  ASSERT_EQ(plan.prompt.Shown().size(), 1u);
  EXPECT_EQ(plan.prompt.Shown()[0].text, "No data in the current view!");
  EXPECT_FALSE(std::filesystem::exists(dataFile));
}

TEST_F(HistogramDialogTest, ResourcesTabWithoutResourceResultsGoesBackToTasks) {
  WriteRun(false);
  CHistogramDlg model(plan, measurer);
  HistogramDialog dialog(model, nullptr);
  ASSERT_TRUE(dialog.Initialise());
  // The answer is queued before the tab changes, because the question is raised from inside
  // setCurrentIndex. By the time that call returns, the window has asked, been told No and gone
  // back to the tasks tab, with a single prompt for the whole round trip.
  plan.prompt.Script(PromptResult::No);
  dialog.TreeTabs().setCurrentIndex(kHistogramTreeTabResources);
  ASSERT_EQ(plan.prompt.Shown().size(), 1u);
  EXPECT_EQ(plan.prompt.Shown()[0].text, LoadResString(kStrNoResourceData));
  EXPECT_EQ(dialog.TreeTabs().currentIndex(), kHistogramTreeTabTasks);
}

TEST_F(HistogramDialogTest, PickersNameTheItemWhateverItsPlaceInTheList) {
  WriteRun(true);
  CHistogramDlg model(plan, measurer);
  HistogramDialog dialog(model, nullptr);
  ASSERT_TRUE(dialog.Initialise());

  // The task list: "Entire Plan" first, then the tasks.
  QListWidget& tasks = dialog.TaskPicker().List();
  ASSERT_EQ(tasks.count(), 2);
  tasks.setCurrentRow(1);
  EXPECT_EQ(model.HeaderText(), "A10 - Foundations : Finish Date");
  tasks.setCurrentRow(0);
  EXPECT_EQ(model.HeaderText(), "Entire Plan : Finish Date");

  dialog.TreeTabs().setCurrentIndex(kHistogramTreeTabResources);
  // This dialog is never shown, so isVisible() would be false for any child. isVisibleTo() tells
  // whether the tab bar would appear if the dialog did.
  EXPECT_FALSE(dialog.PlotTabs().isVisibleTo(&dialog));
  QTreeWidget& tree = dialog.ResourcePicker().Tree();
  ASSERT_EQ(tree.topLevelItemCount(), 2);
  EXPECT_EQ(tree.topLevelItem(0)->text(0), "ABE - Abe fitter");
  // The tree is sorted by label, so row 1 is ZED although ZED comes first in the plan. Taking row
  // 1 first also makes the later pick of row 0 a real change, and Qt signals only changes of the
  // current item.
  tree.setCurrentItem(tree.topLevelItem(1));
  EXPECT_EQ(model.Settings().Window().GetValue(CHistogramSettings::kSelectedResource), "ZED");
  tree.setCurrentItem(tree.topLevelItem(0));
  EXPECT_EQ(model.Settings().Window().GetValue(CHistogramSettings::kSelectedResource), "ABE");
  EXPECT_EQ(model.HeaderText(), "ABE - Abe fitter : Resource");
}

TEST_F(HistogramDialogTest, RefusedWindowIsNeverShown) {
  // Queued before the model exists, so that the answer is ready whenever the refusal is reported.
  // The count at the end covers construction and DoModal together: the user gets one message, not
  // two.
  plan.prompt.Script(PromptResult::Ok);
  CHistogramDlg model(plan, measurer);  // no results file
  EXPECT_TRUE(model.IsFailed());
  EXPECT_EQ(HistogramDialog::DoModal(model, nullptr, nullptr), QDialog::Rejected);
  EXPECT_EQ(plan.prompt.Shown().size(), 1u);
}

// The statistics rows as "label | value" texts of the grid view.
std::vector<std::string> GridRows(QTableWidget& table) {
  std::vector<std::string> rows;
  for (int row = 0; row < table.rowCount(); ++row) {
    const QTableWidgetItem* label = table.item(row, 0);
    const QTableWidgetItem* value = table.item(row, 1);
    // item() returns null for a cell that was never filled, which counts as empty text here. A row
    // without a value keeps its label alone, so a heading reads "Statistics" while a filled row
    // reads "Iterations: | 400".
    std::string text = label != nullptr ? label->text().toStdString() : std::string();
    if (value != nullptr && !value->text().isEmpty()) text += " | " + value->text().toStdString();
    rows.push_back(text);
  }
  return rows;
}

// Matches the whole row, value included; a label alone does not find a row that has a value.
bool Contains(const std::vector<std::string>& rows, const std::string& row) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

TEST_F(HistogramDialogTest, LowerPanelChoicesRedrawTheGraphAndTheGrid) {
  WriteRun(false);
  CHistogramDlg model(plan, measurer);
  HistogramDialog dialog(model, nullptr);
  ASSERT_TRUE(dialog.Initialise());
  dialog.show();
  HistogramLowerPanel& panel = dialog.LowerPanel();
  EXPECT_EQ(panel.title(), "Histogram");
  EXPECT_TRUE(panel.isVisibleTo(&dialog));
  EXPECT_GT(panel.geometry().top(), dialog.Plot().geometry().bottom());

  // Finish dates: automatic, then the calendar periods with month.
  QComboBox& widths = panel.BarWidths();
  ASSERT_EQ(widths.count(), 7);
  EXPECT_TRUE(widths.itemText(0).startsWith("Automatic"));
  EXPECT_EQ(widths.itemText(4), "month");
  std::vector<std::string> rows = GridRows(dialog.StatisticsTable());
  EXPECT_TRUE(Contains(rows, "Statistics"));
  EXPECT_TRUE(Contains(rows, "Iterations: | 400"));

  // Taken before the choice as the figure to compare with. The twenty finish days span three or
  // four calendar weeks, so weekly bars must leave fewer points than the automatic width.
  const std::size_t barsBefore = model.Plot().Channels().at(0).x.size();
  widths.setCurrentIndex(2);  // week
  // Lets queued events run, so that an update posted by the choice is done before the checks.
  QCoreApplication::processEvents();
  EXPECT_DOUBLE_EQ(model.Settings().Tab(0).GetDouble(CHistogramTabSettings::kBarWidth), 1.0);
  EXPECT_LT(model.Plot().Channels().at(0).x.size(), barsBefore);
  EXPECT_TRUE(Contains(GridRows(dialog.StatisticsTable()), "Bar Width: | week"));
  EXPECT_EQ(panel.BarWidths().currentText(), "week");

  // The highlighters: the hidden "Selected" arrow, deterministic, 50 %, 80 %.
  QListWidget& highlighters = panel.Highlighters();
  ASSERT_EQ(highlighters.count(), 4);
  EXPECT_EQ(highlighters.item(3)->text(), "80%");
  EXPECT_EQ(highlighters.item(0)->checkState(), Qt::Unchecked);
  const std::size_t marksBefore = model.Plot().Annotations().size();
  highlighters.item(3)->setCheckState(Qt::Unchecked);
  QCoreApplication::processEvents();
  EXPECT_LT(model.Plot().Annotations().size(), marksBefore);
  rows = GridRows(dialog.StatisticsTable());
  EXPECT_TRUE(Contains(rows, "Highlighters"));
  // rfind with position 0 can match only at the start, so this tests for a prefix and catches an
  // 80% row whatever its value.
  EXPECT_FALSE(std::any_of(rows.begin(), rows.end(), [](const std::string& row) { return row.rfind("80%", 0) == 0; }));
  // The list is fetched again after the redraw: the unticked highlighter must still be there, at
  // the same row, so that it can be ticked again.
  EXPECT_EQ(panel.Highlighters().item(3)->checkState(), Qt::Unchecked);
  EXPECT_TRUE(model.Settings().IsChanged());
}

TEST_F(HistogramDialogTest, ControlsAndGridFollowTheirSettings) {
  WriteRun(false);
  CHistogramDlg model(plan, measurer);
  HistogramDialog dialog(model, nullptr);
  ASSERT_TRUE(dialog.Initialise());
  model.Settings().Window().SetBool(CHistogramSettings::kShowControls, false, false);
  model.Settings().Window().SetBool(CHistogramSettings::kShowStats, false, false);
  // The settings are changed directly, past the window's controls, so the refresh is what makes
  // the dialog take them up.
  model.RefreshGraph();
  EXPECT_FALSE(dialog.LowerPanel().isVisibleTo(&dialog));
  EXPECT_FALSE(dialog.StatisticsTable().isVisibleTo(&dialog));
}

}  // namespace
}  // namespace quel
