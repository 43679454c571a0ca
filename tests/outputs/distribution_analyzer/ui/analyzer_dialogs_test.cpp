// The analyzer's sub-dialogs offscreen (Format Graph, Options,
// Distribution Properties, Annotation, Table Columns) and the window's
// copies, annotation and no-data commands driven through its menus.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "core/app/clipboard_port.h"
#include "outputs/distribution_analyzer/ui/analyzer_columns_dialog.h"
#include "outputs/distribution_analyzer/ui/analyzer_dialogs.h"
#include "outputs/distribution_analyzer/ui/distr_analyzer_dialog.h"
#include "platform/plot/plot_layout.h"
#include "platform/ui/plot/plot_widget.h"
#include "tests/platform/ui/qt_test_app.h"
#include "outputs/distribution_analyzer/analyzer_import.h"
#include "risk/results/risk_results_types.h"
#include "tests/risk/results/fixture_results_plan.h"
#include "tests/risk/results/results_run_writer.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

std::string UiKeptCost(const std::string& id, std::initializer_list<int> values) {
  std::string xml = "<Distribution ObjectId=\"{" + id + "}\"><Plan>" + id + "</Plan><RawData><Iterations>";
  int number = 0;
  for (const int value : values)
    xml += "<Iteration><number>" + std::to_string(number++) + "</number><value>" + std::to_string(value) +
           "</value></Iteration>";
  return xml + "</Iterations></RawData><Type>Cost</Type><Iterations>" + std::to_string(number) +
         "</Iterations><ID>Entire Plan</ID><Description>Entire Plan</Description></Distribution>";
}

class AnalyzerDialogsTest : public ::testing::Test {
 protected:
  AnalyzerDialogsTest() {
    TestApp();
    std::ofstream(file) << "<?xml version='1.0' encoding='UTF-8'?><Distribution_Analyzer><Distributions>"
                        << UiKeptCost("A", {100, 200, 300}) << UiKeptCost("B", {250, 350})
                        << "</Distributions></Distribution_Analyzer>";
    model = std::make_unique<CDistrAnalyzerDlg>(nullptr, file, false);
    model->Initialise();
  }
  // The window with every sub-dialog answered by `script` (OK when it
  // returns true).
  std::unique_ptr<DistrAnalyzerDialog> Window(std::function<bool(QDialog&)> script) {
    DistrAnalyzerServices services;
    services.clipboard = &clipboard;
    services.runDialog = std::move(script);
    return std::make_unique<DistrAnalyzerDialog>(*model, prompt, nullptr, std::move(services));
  }

  TempDir dir;
  std::filesystem::path file = dir.path() / "DistrAnalyzerData.xml";
  std::unique_ptr<CDistrAnalyzerDlg> model;
  ScriptedPrompt prompt;
  MemoryClipboard clipboard;
};

TEST_F(AnalyzerDialogsTest, FormatGraphSwitchesAndWidths) {
  CDistrAnalyzerSettings& settings = model->Settings();
  settings.SetBarWidth("Duration", 0);
  settings.SetBarWidth("Finish Date", 3);
  AnalyzerFormatGraphDialog dialog(settings);
  dialog.show();
  // The histogram switch greys both kinds at once.
  dialog.Histograms().setChecked(true);
  EXPECT_TRUE(dialog.Bars().isEnabled());
  QTest::mouseClick(&dialog.Histograms(), Qt::LeftButton);
  EXPECT_FALSE(dialog.Bars().isEnabled());
  EXPECT_FALSE(dialog.Trace().isEnabled());

  int cost = -1, duration = -1, finish = -1;
  for (int r = 0; r < dialog.Widths().rowCount(); ++r) {
    const QString type = dialog.Widths().item(r, 0)->text();
    if (type == "Cost") cost = r;
    if (type == "Duration") duration = r;
    if (type == "Finish Date") finish = r;
  }
  ASSERT_GE(cost, 0);
  ASSERT_GE(duration, 0);
  ASSERT_GE(finish, 0);
  dialog.WidthBox(duration)->setCurrentText("hour");
  // Delete empties a width: a date keeps its width, an amount becomes 0.
  for (const int row : {cost, finish}) {
    dialog.WidthBox(row)->setFocus();
    QTest::keyClick(dialog.WidthBox(row), Qt::Key_Delete);
    EXPECT_EQ(dialog.WidthBox(row)->currentText(), "");
  }
  dialog.Title().setText("Before and after");
  dialog.accept();
  double width = -9;
  ASSERT_TRUE(settings.FindBarWidth("Duration", width));
  EXPECT_DOUBLE_EQ(width, 7);
  ASSERT_TRUE(settings.FindBarWidth("Finish Date", width));
  EXPECT_DOUBLE_EQ(width, 3);
  ASSERT_TRUE(settings.FindBarWidth("Cost", width));
  EXPECT_DOUBLE_EQ(width, 0);
  EXPECT_EQ(settings.title, "Before and after");
  EXPECT_FALSE(settings.showHistograms);

  AnalyzerFormatGraphDialog again(settings);
  EXPECT_EQ(again.WidthBox(duration)->currentText(), "hour");
}

TEST_F(AnalyzerDialogsTest, OptionsChooseBarsOrTrace) {
  model->Settings().histogramAsTrace = true;
  const auto window = Window([](QDialog& dialog) {
    auto& options = dynamic_cast<AnalyzerOptionsDialog&>(dialog);
    EXPECT_TRUE(options.TraceButton().isChecked());
    options.Bars().setChecked(true);
    return true;
  });
  window->OnReportOptions();
  EXPECT_FALSE(model->Settings().histogramAsTrace);
}

TEST_F(AnalyzerDialogsTest, DistributionPropertiesKeepEachEditAcrossTheList) {
  const auto chooser = [](QWidget*, ColourRef& colour) {
    colour = MakeRgb(10, 20, 30);
    return true;
  };
  {
    AnalyzerDistributionPropertiesDialog dialog(*model, 0, chooser);
    dialog.ChooseColour();
    dialog.List().setCurrentIndex(1);
    dialog.Name().setText("After");
    dialog.LineStyle().setCurrentIndex(2);
    dialog.reject();
  }
  EXPECT_NE(model->Entries()[0].colour, MakeRgb(10, 20, 30));
  EXPECT_NE(model->Entries()[1].name, "After");

  AnalyzerDistributionPropertiesDialog dialog(*model, 0, chooser);
  dialog.ChooseColour();
  dialog.List().setCurrentIndex(1);
  dialog.Name().setText("After");
  dialog.LineStyle().setCurrentIndex(2);
  dialog.accept();
  EXPECT_EQ(model->Entries()[0].colour, MakeRgb(10, 20, 30));
  EXPECT_EQ(model->Entries()[1].name, "After");
  EXPECT_EQ(model->Entries()[1].lineStyle, 2);
  EXPECT_EQ(model->Entries()[0].name, "A - Entire Plan");
}

TEST_F(AnalyzerDialogsTest, AnnotationTextKeepsItsLinesThroughTheWindow) {
  const auto window = Window([](QDialog& dialog) {
    auto& annotation = dynamic_cast<AnalyzerAnnotationDialog&>(dialog);
    QTest::keyClicks(&annotation.Edit(), "first");
    QTest::keyClick(&annotation.Edit(), Qt::Key_Return);
    QTest::keyClicks(&annotation.Edit(), "second");
    return true;
  });
  window->Command("Add Annotation...")->trigger();
  ASSERT_EQ(model->Annotations().size(), 1u);
  EXPECT_EQ(model->Annotations()[0].text, "first\r\nsecond");
  AnalyzerAnnotationDialog shown(model->Annotations()[0].text);
  EXPECT_EQ(shown.Edit().toPlainText(), "first\nsecond");
}

TEST_F(AnalyzerDialogsTest, TableColumnsAddTwiceAndEditHighlighters) {
  std::vector<DistrAnalyzerColumn> columns = {DistrAnalyzerColumn::Statistic(0)};
  CHighlighterCollection highlighters;
  highlighters.ResetToDefaults();
  columns.push_back(DistrAnalyzerColumn::Highlighter(highlighters.GetAt(3).GetId()));
  const std::string used = columns.back().highlighterId;
  bool deleteOnEdit = true;
  AnalyzerColumnsDialog dialog(columns, highlighters, 0, [&](CHighlighterCollection& working, int, QWidget*) {
    if (deleteOnEdit) working.RemoveById(used);
    return true;
  });
  dialog.show();
  QTreeWidgetItem* statistics = dialog.Available().topLevelItem(0);
  ASSERT_EQ(statistics->childCount(), 13);
  statistics->child(3)->setSelected(true);
  dialog.OnAdd();
  dialog.OnAdd();
  ASSERT_EQ(dialog.Selected().topLevelItemCount(), 4);
  EXPECT_EQ(dialog.Selected().topLevelItem(2)->text(0), "Median");
  EXPECT_EQ(dialog.Selected().topLevelItem(3)->text(0), "Median");
  // Up on the first row does nothing.
  dialog.Selected().clearSelection();
  dialog.Selected().topLevelItem(0)->setSelected(true);
  dialog.OnUp();
  EXPECT_EQ(dialog.Selected().topLevelItem(0)->text(0), "Minimum");
  dialog.OnEditHighlighters();
  ASSERT_EQ(dialog.Selected().topLevelItemCount(), 3);
  dialog.reject();
  EXPECT_NE(highlighters.FindById(used), nullptr);
  EXPECT_EQ(columns.size(), 2u);
}

TEST_F(AnalyzerDialogsTest, CopiesGoToTheClipboard) {
  const auto window = Window({});
  window->Command("Copy Percentiles")->trigger();
  const std::string text = clipboard.GetText();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 21);
  window->Command("Copy Table Data")->trigger();
  EXPECT_EQ(clipboard.GetText(), model->TableDataText());
  EXPECT_EQ(clipboard.GetText().find("Show"), std::string::npos);
  window->Command("&Copy Graph")->trigger();
  EXPECT_TRUE(clipboard.IsOffered(kClipPicture));
  // Import is greyed without the program's import dialog.
  EXPECT_FALSE(window->Command("Import Data...")->isEnabled());
}

TEST_F(AnalyzerDialogsTest, ClickOnTheProbabilityAxisPlacesTheSelectedArrow) {
  const auto window = Window({});
  window->resize(1000, 700);
  window->show();
  QApplication::processEvents();
  PlotWidget& plot = window->Plot();
  const PlotModel& chart = model->Plot();
  const std::size_t axis = chart.AxisIndex(*chart.FindAxis(kAnalyzerCumulativeAxis));
  const PlotAxisLayout& strip = plot.Interaction().Layout().axes[axis];
  ASSERT_TRUE(strip.shown);
  const QPoint at((strip.strip.left + strip.strip.right) / 2, strip.mapping.ToPixel(0.62));
  QTest::mouseClick(&plot, Qt::LeftButton, Qt::NoModifier, at);
  const CHighlighter* dynamic = model->Highlighters().FindDynamic();
  EXPECT_DOUBLE_EQ(dynamic->GetDouble(CHighlighter::kDPercentile), 60);
  EXPECT_TRUE(dynamic->IsShownInTab(model->ActiveTab()));
  // The grid's last column follows.
  const QTableWidget& grid = window->Grid();
  EXPECT_EQ(grid.horizontalHeaderItem(grid.columnCount() - 1)->text(), "Selected: 60%");
  QTest::mouseClick(&plot, Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_FALSE(dynamic->IsShownInTab(model->ActiveTab()));
}

TEST_F(AnalyzerDialogsTest, RightClicksOnTheGridShowTheRowOrTheTableMenu) {
  const auto window = Window({});
  window->show();
  QTableWidget& grid = window->Grid();
  const QRect title = grid.visualItemRect(grid.item(0, 0));
  emit grid.customContextMenuRequested(title.center());
  EXPECT_TRUE(window->RowMenu().isVisible());
  window->RowMenu().hide();
  // The switches row and other columns take the table's menu.
  const QRect cell = grid.visualItemRect(grid.item(grid.rowCount() - 1, 0));
  emit grid.customContextMenuRequested(cell.center());
  EXPECT_TRUE(window->TableMenu().isVisible());
  window->TableMenu().hide();
}

TEST_F(AnalyzerDialogsTest, PrintCommandsNeedTheirServices) {
  const auto without = Window({});
  for (const char* text : {"&Print", "Print Pre&view...", "Page Setup..."})
    EXPECT_FALSE(without->Command(text)->isEnabled()) << text;
  DistrAnalyzerServices services;
  std::vector<std::string> ran;
  services.print = [&ran](QWidget*) { ran.push_back("print"); };
  services.printPreview = [&ran](QWidget*) { ran.push_back("preview"); };
  services.pageSetup = [&ran](QWidget*) { ran.push_back("setup"); };
  DistrAnalyzerDialog window(*model, prompt, nullptr, std::move(services));
  for (const char* text : {"&Print", "Print Pre&view...", "Page Setup..."}) window.Command(text)->trigger();
  EXPECT_EQ(ran, (std::vector<std::string>{"print", "preview", "setup"}));
}

TEST_F(AnalyzerDialogsTest, NoDataQuestionAfterOpeningEmptyWithAPlan) {
  std::ofstream(file, std::ios::trunc) << "<Distribution_Analyzer/>";
  FixtureResultsPlan plan(dir.path() / "plan.rsk");
  CDistrAnalyzerDlg empty(&plan, file, false);
  empty.Initialise();
  ASSERT_TRUE(empty.WantsNoDataPrompt());
  DistrAnalyzerDialog window(empty, prompt, nullptr, {});
  window.show();
  prompt.Script(PromptResult::Cancel);
  window.OnNoDataTimer();
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text.rfind("The report contains no data.", 0), 0u);
  EXPECT_EQ(window.result(), QDialog::Rejected);
  EXPECT_FALSE(window.isVisible());
  // Without a plan nobody asks.
  EXPECT_FALSE(model->WantsNoDataPrompt());
}

// A plan whose run left a cost for its one task.
class AnalyzerImportWindowTest : public AnalyzerDialogsTest {
 protected:
  AnalyzerImportWindowTest() : costPlan(dir.path() / "cost.rsk") {
    costPlan.AddTask("T1", "Design");
    costPlan.options.iterations = 10;
    EXPECT_TRUE(WriteResultsRun(costPlan, 10, [this](int i) { costPlan.Task(0).RemainingCost = 50.0 + i; }));
  }
  // The import service: the choice the dialog would give, counted.
  DistrAnalyzerServices ImportServices() {
    DistrAnalyzerServices services;
    services.importData = [this](QWidget* window, const std::function<void(const AnalyzerImportChoice&)>& import) {
      ++importRuns;
      EXPECT_NE(window, nullptr);
      AnalyzerImportChoice choice;
      choice.plans = {&costPlan};
      choice.types = {kResultCost};
      choice.taskIds = {"T1"};
      import(choice);
    };
    return services;
  }

  FixtureResultsPlan costPlan;
  int importRuns = 0;
};

TEST_F(AnalyzerImportWindowTest, ImportDataAddsTheChosenDistributionsToTheWindow) {
  DistrAnalyzerDialog window(*model, prompt, nullptr, ImportServices());
  const std::size_t before = model->Entries().size();
  QAction* command = window.Command("Import Data...");
  ASSERT_TRUE(command->isEnabled());
  command->trigger();
  EXPECT_EQ(importRuns, 1);
  ASSERT_EQ(model->Entries().size(), before + 1);
  EXPECT_EQ(model->Entries()[0].type, "Cost");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(AnalyzerImportWindowTest, YesToTheNoDataQuestionOpensTheImport) {
  std::ofstream(file, std::ios::trunc) << "<Distribution_Analyzer/>";
  CDistrAnalyzerDlg empty(&costPlan, file, false);
  empty.Initialise();
  DistrAnalyzerDialog window(empty, prompt, nullptr, ImportServices());
  window.show();
  prompt.Script(PromptResult::Yes);
  window.OnNoDataTimer();
  EXPECT_EQ(importRuns, 1);
  EXPECT_EQ(empty.Entries().size(), 1u);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(empty.WantsNoDataPrompt());
}

}  // namespace
}  // namespace quel
