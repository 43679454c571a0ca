// The distribution graph window's menus offscreen: the View menu's check
// marks follow the tab and the plan's totals flag, the copies reach the
// clipboard, the graph data and the picture go to the chosen files (the
// file's extension, not its folder, decides the picture's type), and the
// format dialogs run from the menu and from a double click.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "core/app/clipboard_port.h"
#include "document/print/page_setup.h"
#include "platform/files/atomic_file.h"
#include "platform/plot/plot_hit_test.h"
#include "platform/ui/qt_text_measurer.h"
#include "outputs/common/histogram_settings.h"
#include "outputs/common/ui/graph_format_dialog.h"
#include "outputs/common/ui/highlighters_dialog.h"
#include "outputs/distribution_graph/histogram_format.h"
#include "outputs/distribution_graph/ui/histogram_dialog.h"
#include "outputs/distribution_graph/ui/histogram_format_dialog.h"
#include "tests/outputs/distribution_graph/histogram_window_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

class HistogramCommandsUiTest : public HistogramCommandsFixture {
 protected:
  // Qt needs its application object before the first widget is created, so it is requested here,
  // ahead of any test body.
  HistogramCommandsUiTest() { TestApp(); }

  // A window on the cost tab whose save prompt answers `answer`.
  std::unique_ptr<HistogramDialog> Show(CHistogramDlg& model) {
    // The dialog works on the caller's `model`, so declare the model first: locals are destroyed
    // in reverse order and the dialog then goes before it. The services are set before
    // `Initialise`.
    auto dialog = std::make_unique<HistogramDialog>(model, nullptr);
    HistogramDialogServices services;
    services.clipboard = &clipboard;
    // The prompt reads `answer` when it is called, so a test may set the path after `Show` and
    // before it triggers the command.
    services.savePrompt = [this](int type, const std::string& name, const std::string&) {
      prompted.push_back(type);
      proposed = name;
      return answer;
    };
    dialog->SetServices(std::move(services));
    EXPECT_TRUE(dialog->Initialise());
    return dialog;
  }

  static std::string FileText(const std::filesystem::path& file) {
    std::string text;
    std::string error;
    EXPECT_TRUE(ReadWholeFile(file, text, error)) << error;
    return text;
  }

  MemoryClipboard clipboard;
  std::string answer;
  std::string proposed;
  std::vector<int> prompted;
};

TEST_F(HistogramCommandsUiTest, ViewCommandsMoveTheCheckMarks) {
  // The returned window is dropped at once. The call is made for the settings it leaves in
  // `plan.stored`, from which the model on the next line opens on the cost tab.
  Open(kFixtureCostTab);
  CHistogramDlg model(plan, measurer);
  auto dialog = Show(model);
  QAction* costTab = dialog->Action(histogram_cmd::kViewTabCommands[4]);
  QAction* durations = dialog->Action(histogram_cmd::kViewTabCommands[2]);
  ASSERT_NE(costTab, nullptr);
  // Makes sure that entry 2 of the command list really is the durations tab before the test relies
  // on it.
  ASSERT_EQ(durations->text(), "&Durations");
  EXPECT_TRUE(costTab->isChecked());
  // One menu command has to move four things together: the model's tab, the plot tab bar, the
  // check mark it gains and the one it takes away.
  durations->trigger();
  EXPECT_EQ(model.SelectedPlotTab(), 2);
  EXPECT_EQ(dialog->PlotTabs().currentIndex(), 2);
  EXPECT_EQ(dialog->TreeTabs().currentIndex(), kHistogramTreeTabTasks);
  EXPECT_TRUE(durations->isChecked());
  EXPECT_FALSE(costTab->isChecked());

  QAction* remaining = dialog->Action(histogram_cmd::kViewRemaining);
  QAction* total = dialog->Action(histogram_cmd::kViewTotal);
  EXPECT_TRUE(remaining->isChecked());
  total->trigger();
  // The command reaches the plan through `SetShowsTotals`, which sets this flag. Remaining and
  // Total exclude each other, so the mark changes sides.
  EXPECT_TRUE(plan.results.options.addActuals);
  EXPECT_TRUE(total->isChecked());
  EXPECT_FALSE(remaining->isChecked());
}

TEST_F(HistogramCommandsUiTest, PrintPreviewAndPageSetupRunTheirServicesAndAreGreyedWithout) {
  Open(kFixtureCostTab);
  CHistogramDlg model(plan, measurer);
  {
    // No services are set here, so the three commands must exist but be greyed. The block ends
    // this dialog before a second one is built on the same model.
    HistogramDialog bare(model, nullptr);
    for (const int command : {histogram_cmd::kPrint, histogram_cmd::kPrintPreview, histogram_cmd::kPageSetup}) {
      ASSERT_NE(bare.Action(command), nullptr) << command;
      EXPECT_FALSE(bare.Action(command)->isEnabled()) << command;
    }
  }
  std::vector<int> ran;
  HistogramDialogServices services;
  services.print = [&ran](CHistogramDlg&, QWidget*) { ran.push_back(histogram_cmd::kPrint); };
  services.printPreview = [&ran](CHistogramDlg&, QWidget*) { ran.push_back(histogram_cmd::kPrintPreview); };
  services.pageSetup = [&ran](CHistogramDlg&, QWidget*) { ran.push_back(histogram_cmd::kPageSetup); };
  HistogramDialog dialog(model, nullptr);
  dialog.SetServices(std::move(services));
  ASSERT_TRUE(dialog.Initialise());
  EXPECT_EQ(dialog.Action(histogram_cmd::kPrint)->shortcut(), QKeySequence(QKeySequence::Print));
  // Triggered in a different order from the one in which the services were assigned, so the
  // recorded list shows that each command runs its own service.
  for (const int command : {histogram_cmd::kPageSetup, histogram_cmd::kPrintPreview, histogram_cmd::kPrint})
    dialog.Action(command)->trigger();
  EXPECT_EQ(ran, (std::vector<int>{histogram_cmd::kPageSetup, histogram_cmd::kPrintPreview, histogram_cmd::kPrint}));
  // The page setup is the plan's first graph page setup kind.
  EXPECT_EQ(model.PageSetup().pageSetupKind, kPageSetupDistributionGraph);
}

TEST_F(HistogramCommandsUiTest, CloseSavesTheSettingsAsOkDoes) {
  Open(kFixtureCostTab);
  // Emptied before the model is built, so the tab found in the text at the end was written by
  // Close and does not come from `Open`.
  plan.stored.clear();
  CHistogramDlg model(plan, measurer);
  auto dialog = Show(model);
  // The dialog has to be visible first, or the later check that it is hidden would prove nothing.
  dialog->show();
  dialog->Action(histogram_cmd::kViewTabCommands[2])->trigger();
  dialog->Action(histogram_cmd::kClose)->trigger();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  // The Close command accepts the dialog and stores the settings without a question, even though
  // the tab was changed.
  EXPECT_TRUE(plan.prompt.Shown().empty());
  EXPECT_NE(plan.stored.find("<SelectedPlotTab>2</SelectedPlotTab>"), std::string::npos) << plan.stored;
}

TEST_F(HistogramCommandsUiTest, PercentilesAndStatisticsGoToTheClipboard) {
  Open(kFixtureCostTab);
  CHistogramDlg model(plan, measurer);
  auto dialog = Show(model);
  dialog->Action(histogram_cmd::kCopyPercentiles)->trigger();
  EXPECT_EQ(clipboard.GetText(), model.PercentilesText());
  dialog->Action(histogram_cmd::kCopyStatisticsText)->trigger();
  EXPECT_EQ(clipboard.GetText(), model.StatisticsRows().GetText());
}

TEST_F(HistogramCommandsUiTest, GraphDataGoesToTheChosenFile) {
  Open(kFixtureCostTab);
  CHistogramDlg model(plan, measurer);
  auto dialog = Show(model);
  answer = (dir.path() / "data.csv").string();
  dialog->Action(histogram_cmd::kExportGraphData)->trigger();
  ASSERT_EQ(prompted, std::vector<int>{12});
  EXPECT_EQ(proposed, "GraphData");
  // The file must hold exactly the model's text, with nothing added or converted on the way.
  EXPECT_EQ(FileText(answer), model.GraphDataCsv());
}

TEST_F(HistogramCommandsUiTest, TheFilesExtensionNotItsFolderDecidesThePicture) {
  Open(kFixtureCostTab);
  CHistogramDlg model(plan, measurer);
  auto dialog = Show(model);
  // The folder name contains "gif", so a search through the whole path would pick the wrong type.
  // Only the ".png" at the end may count.
  std::filesystem::create_directories(dir.path() / "gifts");
  answer = (dir.path() / "gifts" / "graph.png").string();
  dialog->Action(histogram_cmd::kCopyGraphAndStatisticsToFile)->trigger();
  EXPECT_EQ(proposed, "GraphAndStatatics");
  const std::string bytes = FileText(answer);
  // A PNG file starts with an eight byte signature that has the letters PNG in bytes 1 to 3. The
  // size is checked first so that `substr` has something to read.
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

TEST_F(HistogramCommandsUiTest, FormatGraphInTheAllTabsScopeThroughTheDialog) {
  Open(kFixtureCostTab);
  CHistogramDlg model(plan, measurer);
  // Tab 1 alone hides its bars, so the tabs disagree and the All Graphs scope has no single value
  // to show.
  for (int tab = 0; tab < kHistogramTabCount; ++tab)
    model.Settings().Tab(tab).SetBool(CHistogramTabSettings::kShowHistogram, tab != 1, true);
  CHistFormatDlg format(model, 0);
  auto dialog = MakeHistFormatDialog(format, nullptr);
  ASSERT_NE(dialog->Pages(), nullptr);
  EXPECT_EQ(dialog->Pages()->tabText(0), "Graph");
  EXPECT_EQ(dialog->Pages()->tabText(1), "Axes");
  EXPECT_EQ(dialog->ThisGraph()->text(), "Apply settings to Cost graph");
  QCheckBox* bars = dialog->Check(hist_format::kShowHistogram);
  ASSERT_NE(bars, nullptr);
  EXPECT_FALSE(bars->isTristate());
  // For one graph the box is simply on or off. With all graphs in scope it gains the third state
  // and shows it, because of tab 1.
  QTest::mouseClick(dialog->AllGraphs(), Qt::LeftButton);
  EXPECT_TRUE(bars->isTristate());
  EXPECT_EQ(bars->checkState(), Qt::PartiallyChecked);
  // A cancelled colour choice leaves an indeterminate button so.
  dialog->SetColourChooser([](ColourRef&, QWidget*) { return false; });
  QPushButton* fill = dialog->Colour(hist_format::kBarFillColour);
  ASSERT_NE(fill, nullptr);
  QTest::mouseClick(fill, Qt::LeftButton);
  EXPECT_EQ(fill->text(), "Indeterminate");
  // A click takes a Qt check box from partially checked to checked, so the setting now has one
  // definite value for all tabs.
  QTest::mouseClick(bars, Qt::LeftButton);
  EXPECT_EQ(bars->checkState(), Qt::Checked);
  dialog->accept();
  // The definite value went to each tab, including tab 1. The colour was left indeterminate, so
  // each tab keeps its own from the table.
  for (int tab = 0; tab < kHistogramTabCount; ++tab) {
    EXPECT_TRUE(model.Settings().Tab(tab).GetBool(CHistogramTabSettings::kShowHistogram)) << tab;
    EXPECT_EQ(model.Settings().Tab(tab).GetColour(CHistogramTabSettings::kBarFillColor), kHistogramTabs[static_cast<std::size_t>(tab)].barColour) << tab;
  }
}

TEST_F(HistogramCommandsUiTest, AnEditOutsideItsRangeIsRefused) {
  Open(kFixtureCostTab);
  CHistogramDlg model(plan, measurer);
  const std::string before = model.Settings().Tab(kFixtureCostTab).GetValue(CHistogramTabSettings::kVARIncrement);
  CHistFormatDlg format(model, 1);
  auto dialog = MakeHistFormatDialog(format, nullptr);
  QLineEdit* increment = dialog->Edit(hist_format::kVarIncrement);
  ASSERT_NE(increment, nullptr);
  increment->setText("0");
  // `accept` shows a message box and does not return until it is closed. The timer is therefore
  // started beforehand; it fires inside the box's event loop and closes it, without which the test
  // would hang.
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  dialog->accept();
  // The refused dialog has not finished, so its result is still the initial 0 and the setting is
  // unchanged.
  EXPECT_EQ(dialog->result(), 0);
  EXPECT_EQ(model.Settings().Tab(kFixtureCostTab).GetValue(CHistogramTabSettings::kVARIncrement), before);
}

TEST_F(HistogramCommandsUiTest, AStoredValueOutsideTheRangeLeftAloneDoesNotBlockOk) {
  Open(kFixtureCostTab);
  CHistogramDlg model(plan, measurer);
  // Puts a value in the settings that the dialog would refuse if it were typed. The test then
  // edits another field, so OK must go through and leave this "0" as it was.
  model.Settings().Tab(kFixtureCostTab).SetValue(CHistogramTabSettings::kBarBorderWidth, "0", true);
  CHistFormatDlg format(model, 0);
  auto dialog = MakeHistFormatDialog(format, nullptr);
  dialog->Check(hist_format::kReverseCumulative)->setChecked(true);
  dialog->accept();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(model.Settings().Tab(kFixtureCostTab).GetBool(CHistogramTabSettings::kReverseCumulativeCurve));
  EXPECT_EQ(model.Settings().Tab(kFixtureCostTab).GetValue(CHistogramTabSettings::kBarBorderWidth), "0");
}

TEST_F(HistogramCommandsUiTest, ADoubleClickOnTheAxesOpensTheAxesPage) {
  Open(kFixtureCostTab);
  CHistogramDlg model(plan, measurer);
  auto dialog = Show(model);
  // Stays at -1 if no format dialog appears, so the final check also fails when nothing was
  // opened.
  int shownPage = -1;
  // Queued before `RunCommand`, which blocks while the format dialog is open. The callback notes
  // the page and rejects the dialog, and only then does the command return.
  QTimer::singleShot(0, [&shownPage] {
    if (auto* format = dynamic_cast<GraphFormatDialog*>(QApplication::activeModalWidget())) {
      shownPage = format->Pages()->currentIndex();
      format->reject();
    }
  });
  EXPECT_TRUE(dialog->RunCommand(CHistogramDlg::DoubleClickCommand({PlotHitKind::axis, 0, 0})));
  EXPECT_EQ(shownPage, 1);
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

// Format > Highlighters... edits the graph's own highlighters: one added
// in the dialog is in the graph's list after OK, and nothing changes on
// Cancel.
TEST_F(HistogramCommandsUiTest, HighlightersEditTheGraphsOwnList) {
  // Here the returned window is kept and used as the model, already initialised by `Open`.
  auto model = Open(kFixtureCostTab);
  auto dialog = Show(*model);
  QAction* highlighters = dialog->Action(histogram_cmd::kHighlighters);
  ASSERT_NE(highlighters, nullptr);
  EXPECT_TRUE(highlighters->isEnabled());
  const std::size_t before = model->FillHighlighterList().size();
  // Call this before triggering the command: the editor is modal, so the queued step has to be
  // waiting when it opens. Each call serves one opening. The flag is captured by value because the
  // timer fires after this lambda has returned.
  const auto closeEditor = [](bool accept) {
    QTimer::singleShot(0, [accept] {
      auto* editor = dynamic_cast<HistHighlightersDialog*>(QApplication::activeModalWidget());
      if (editor == nullptr) return;
      editor->OnAdd();
      if (accept)
        editor->accept();
      else
        editor->reject();
    });
  };
  // Cancel comes first and both checks use the same `before`, so a highlighter left behind by
  // Cancel would also show up as one too many after OK.
  closeEditor(false);
  highlighters->trigger();
  EXPECT_EQ(model->FillHighlighterList().size(), before);
  closeEditor(true);
  highlighters->trigger();
  EXPECT_EQ(model->FillHighlighterList().size(), before + 1);
}

}  // namespace
}  // namespace quel
