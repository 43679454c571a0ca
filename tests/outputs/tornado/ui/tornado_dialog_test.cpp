// The tornado window offscreen on a fixture plan with a results file: the
// kept bar list printed and the chart painted to a PNG, the tabs at the
// bottom, the greyed risk mode, the tab strip driving the model and the
// format dialogs run from the menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QTabWidget>
#include <QTimer>
#include <QComboBox>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QColor>
#include <QImage>
#include <QTabBar>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QImageReader>

#include <iostream>
#include <vector>

#include "core/resource_strings.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/plot/plot_snapshot.h"
#include "platform/ui/chart_export.h"
#include "platform/ui/plot/plot_widget.h"
#include "platform/ui/qt_colour.h"
#include "platform/ui/qt_text_measurer.h"
#include "outputs/string_ids.h"
#include "outputs/tornado/tornado_settings.h"
#include "outputs/common/ui/graph_format_dialog.h"
#include "outputs/tornado/tornado_format.h"
#include "outputs/tornado/ui/tornado_dialog.h"
#include "core/app/clipboard_port.h"
#include "platform/plot/plot_hit_test.h"
#include "document/print/page_setup.h"
#include "outputs/common/graph_picture.h"
#include "outputs/common/ui/graph_picture_files.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/outputs/tornado/tornado_window_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// GoogleTest builds a new fixture for each test, so changes a test makes to the plan or its
// settings do not reach the next one. Each test puts its own model on the plan and then a dialog
// on that model. The dialog holds on to the model, so the model is declared first and outlives it.
class TornadoDialogTest : public ::testing::Test {
 protected:
  TornadoDialogTest() : plan(dir.path() / "site.rsk") {
    TestApp();
    // The signs are mixed because the bars are ranked by size without sign: 80, -60, 44, -35, -20,
    // 12, 5, 0.5. The tests rely on 80 coming first and 0.5 coming last.
    const double values[] = {-35, 80, 12, -60, 5, 44, 0.5, -20};
    // The ids run from A10 to A80. The value 80 is at i = 1, so it belongs to task A20, the id
    // that the bar, double-click and clipboard tests look for.
    for (std::size_t i = 0; i < std::size(values); ++i) plan.AddTask("A" + std::to_string(10 * (i + 1)), values[i]);
    // A constructor cannot use the ASSERT macros, because they return from the function, so a
    // failed write is only recorded here.
    EXPECT_TRUE(plan.WriteRun());
    // These settings serve only to produce the stored text: first tab selected, six tasks to show.
    // They go into the plan before a test constructs its model, so the window opens in that state.
    TornadoSettings settings(nullptr, nullptr);
    settings.Window().SetInt(CTornadoSettings::kSelectedTab, 0, false);
    // Six is deliberately below the eight tasks, so a test can tell the number of bars shown from
    // the number kept.
    settings.Tab(0).SetInt(CTornadoTabSettings::kNumTasks, 6, false);
    plan.stored = settings.Write();
  }

  // Declared before the plan, whose constructor takes a path in this directory; members are built
  // in this order and destroyed in reverse.
  TempDir dir;
  FixtureTornadoPlan plan;
  QtTextMeasurer measurer;
};

TEST_F(TornadoDialogTest, ChartOfTheKeptBarsPaintsIntoAPng) {
  CTornadoDlgV8 model(plan, measurer);
  ASSERT_FALSE(model.IsFailed());
  TornadoDialog dialog(model, nullptr);
  dialog.Initialise();
  EXPECT_EQ(dialog.Tabs().shape(), QTabBar::RoundedSouth);
  EXPECT_EQ(dialog.Tabs().count(), kTornadoTabCount);
  EXPECT_EQ(dialog.Tabs().currentIndex(), 0);

  // The kept bar list, longest first, and bar i at position N - i.
  const std::vector<TornadoBar>& bars = model.Bars();
  // All eight bars are kept although the settings ask for six: the limit cuts what is shown, not
  // this list. The check is fatal because the loop and the front() and back() calls below need a
  // filled list.
  ASSERT_EQ(bars.size(), 8u);
  const PlotChannel& channel = model.Plot().Channels()[0];
  // With eight bars the longest, at i = 0, has position 8 and the shortest, at i = 7, has position
  // 1.
  for (std::size_t i = 0; i < bars.size(); ++i) {
    std::cout << bars[i].label << "\t" << bars[i].value << "\n";
    EXPECT_EQ(channel.x[i], static_cast<double>(bars.size() - i));
  }
  EXPECT_EQ(bars.front().label, "A20 - Task A20");
  EXPECT_EQ(bars.back().value, 0.5);

  // The model gets the same 800 by 500 size as the canvas and the rectangle painted below, so the
  // plot is laid out for the picture it goes into.
  model.SetPlotSize(800, 500);
  const auto file = dir.path() / "tornado.png";
  std::string error;
  ASSERT_TRUE(ExportChartPng(file, 800, 500, [&](ChartCanvas& canvas) {
    PaintPlotSnapshot(canvas, model.Plot(), CanvasRect{0, 0, 800, 500}, false);
  }, error)) << error;
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(file.string()), "PNG"));
  // Counts the pixels that have exactly the first tab's bar colour. Blended edge pixels do not
  // match, so the limit is kept low: 2000 of the 400,000 pixels, or half a percent, is enough to
  // prove that filled bars were painted.
  int orange = 0;
  const QColor fill = ToQColor(kTornadoTabs[0].barColour);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) orange += QColor(image.pixel(x, y)) == fill;
  EXPECT_GT(orange, 2000);
}

// The fixture plan never sets up a risk register, so this is the default state of each window in
// these tests.
TEST_F(TornadoDialogTest, RiskModeIsGreyedOnAPlanNotBuiltFromTheRegister) {
  CTornadoDlgV8 model(plan, measurer);
  TornadoDialog dialog(model, nullptr);
  dialog.Initialise();
  EXPECT_FALSE(dialog.RiskModeAction().isEnabled());
  EXPECT_TRUE(dialog.TaskModeAction().isChecked());
  EXPECT_FALSE(dialog.Tabs().isTabEnabled(kTornadoRiskDurationTab));
}

TEST_F(TornadoDialogTest, ChoosingATabRefreshesTheModel) {
  CTornadoDlgV8 model(plan, measurer);
  TornadoDialog dialog(model, nullptr);
  dialog.Initialise();
  // Changing the current index emits the tab bar's signal just as a click would, so the checks
  // below on the model cover the connection from the strip to the model.
  dialog.Tabs().setCurrentIndex(2);
  EXPECT_EQ(model.SelectedTab(), 2);
  EXPECT_EQ(model.HeadingText(), LoadResString(kStrCriticalityIndex) + ": All tasks");
  // The criticality tab's colour.
  EXPECT_EQ(model.Plot().Channels()[0].fillColour, kTornadoTabs[2].barColour);
}

TEST_F(TornadoDialogTest, RefusedWindowIsNeverShown) {
  // This plan has a task but WriteRun() is never called on it, so there are no results to chart
  // and the model reports failure.
  FixtureTornadoPlan unanalysed(dir.path() / "other.rsk");
  unanalysed.AddTask("A", 1);
  CTornadoDlgV8 model(unanalysed, measurer);
  EXPECT_TRUE(model.IsFailed());
  // The call must come back without entering a modal loop. Nothing here would close such a window,
  // so the test would hang if one were opened.
  EXPECT_EQ(TornadoDialog::DoModal(model, nullptr, nullptr), QDialog::Rejected);
}

// ---- The statistics panel, the control panel and the commands ---------------------

// The first pixel of the plot whose hit is the point of the channel.
QPoint BarPixel(PlotWidget& plot, std::size_t channel, std::size_t point) {
  QtTextMeasurer textMeasurer;
  // Scans from the top left, row by row, and looks at every second pixel both ways. That is a
  // quarter of the hit tests and still finds any bar at least two pixels wide and high.
  for (int y = 0; y < plot.height(); y += 2)
    for (int x = 0; x < plot.width(); x += 2) {
      // Uses the layout the widget itself last worked out, so the caller has to show and refresh
      // the plot first; otherwise the pixel found may not match what a mouse event hits.
      const PlotHit hit = HitTestPlot(plot.Model(), plot.Interaction().Layout(), textMeasurer, {x, y});
      // The kind is compared as well as the numbers, so that a hit on something other than a bar
      // is not taken for one.
      if (hit.kind == PlotHitKind::bar && hit.index == channel && hit.point == point) return {x, y};
    }
  // Marks a bar that was not found; callers check for a negative x before they send a mouse event
  // there.
  return {-1, -1};
}

TEST_F(TornadoDialogTest, StatisticsPanelStandsBesideTheChart) {
  CTornadoDlgV8 model(plan, measurer);
  TornadoDialog dialog(model, nullptr);
  dialog.Initialise();
  // The splitter gives its children their final places only once the window is shown, and the
  // geometry check below depends on them.
  dialog.show();
  QTableWidget& stats = dialog.Statistics();
  ASSERT_EQ(stats.rowCount(), model.StatisticsGrid().GetRowCount());
  ASSERT_GT(stats.rowCount(), 4);
  EXPECT_EQ(stats.item(0, 0)->text(), QStringLiteral("Definition of Duration Sensitivity"));
  // The heading in the first row covers both columns of the table.
  EXPECT_EQ(stats.columnSpan(0, 0), 2);
  // Beside the chart, on its right.
  EXPECT_GT(stats.geometry().left(), dialog.Plot().geometry().right());
  // geometry() is relative to the parent widget, so comparing the two positions makes sense only
  // while the table and the chart share the splitter as parent.
  EXPECT_EQ(&dialog.Splitter(), stats.parentWidget());
}

TEST_F(TornadoDialogTest, ShowTopRefreshesAtEveryKeystroke) {
  CTornadoDlgV8 model(plan, measurer);
  TornadoDialog dialog(model, nullptr);
  dialog.Initialise();
  dialog.show();
  EXPECT_EQ(dialog.NumTasks().text(), QStringLiteral("6"));
  dialog.NumTasks().setFocus();
  // With the old text selected, the typed 3 replaces the 6 instead of being added to it, and the
  // model must follow at once without Enter or a change of focus.
  dialog.NumTasks().selectAll();
  QTest::keyClick(&dialog.NumTasks(), Qt::Key_3);
  EXPECT_EQ(model.ShownBars(), 3);
  // Deleting the only digit leaves an empty field. That counts as zero bars, and the field must
  // stay empty rather than be filled with a 0 while the user is still typing.
  QTest::keyClick(&dialog.NumTasks(), Qt::Key_Backspace);
  EXPECT_EQ(model.ShownBars(), 0);
  EXPECT_EQ(dialog.NumTasks().text(), QString());
  // Unticking "Show top" shows every kept bar.
  dialog.ShowTop().click();
  EXPECT_EQ(model.ShownBars(), 8);
}

TEST_F(TornadoDialogTest, ViewMenuTabCommandMovesTheTabsAndChecksItself) {
  CTornadoDlgV8 model(plan, measurer);
  TornadoDialog dialog(model, nullptr);
  dialog.Initialise();
  // Goes the opposite way to a click on the strip: the command has to move the model, the strip
  // and the check marks together.
  dialog.Action(tornado_cmd::kTabCommands[1])->trigger();
  EXPECT_EQ(model.SelectedTab(), 1);
  EXPECT_EQ(dialog.Tabs().currentIndex(), 1);
  EXPECT_TRUE(dialog.Action(tornado_cmd::kTabCommands[1])->isChecked());
  EXPECT_FALSE(dialog.Action(tornado_cmd::kTabCommands[0])->isChecked());
  EXPECT_FALSE(dialog.Action(tornado_cmd::kTabCommands[5])->isEnabled());
  EXPECT_FALSE(dialog.Tabs().isTabVisible(kTornadoRiskDurationTab));
  EXPECT_FALSE(dialog.RisksRadio().isEnabled());
  // The preview is not there yet; the format dialogs are, and the risk
  // sensitivity settings belong to a register plan only.
  EXPECT_FALSE(dialog.Action(tornado_cmd::kPrintPreview)->isEnabled());
  EXPECT_TRUE(dialog.Action(tornado_cmd::kFormatGraph)->isEnabled());
  EXPECT_TRUE(dialog.Action(tornado_cmd::kFormatLayout)->isEnabled());
  EXPECT_FALSE(dialog.Action(tornado_cmd::kRiskSensitivitySettings)->isEnabled());
}

TEST_F(TornadoDialogTest, DoubleClickOnABarClosesOnlyWithATaskView) {
  // A fresh model and dialog are built for each case, since an accepted dialog and a chosen task
  // would carry over into the next one.
  for (const bool offered : {false, true}) {
    CTornadoDlgV8 model(plan, measurer);
    model.SetGoToTaskOffered(offered);
    TornadoDialog dialog(model, nullptr);
    dialog.Initialise();
    dialog.show();
    // Brings the widget's layout up to date, which BarPixel reads to find the bar.
    dialog.Plot().Refresh();
    // Point 0 of channel 0 is the longest bar, the one of task A20.
    const QPoint pixel = BarPixel(dialog.Plot(), 0, 0);
    ASSERT_GE(pixel.x(), 0);
    QTest::mouseDClick(&dialog.Plot(), Qt::LeftButton, Qt::NoModifier, pixel);
    // The task is recorded in both cases; only closing the window depends on whether going to the
    // task is offered.
    EXPECT_EQ(model.ChosenTaskId(), model.Bars()[0].task >= 0 ? "A20" : "") << offered;
    // A dialog that has not been closed still has the result 0, which equals Rejected, so the
    // visibility check below is what shows that the window stayed open.
    EXPECT_EQ(dialog.result(), offered ? QDialog::Accepted : QDialog::Rejected) << offered;
    EXPECT_EQ(dialog.isVisible(), !offered);
  }
}

TEST_F(TornadoDialogTest, CopyCommandsFillTheClipboard) {
  CTornadoDlgV8 model(plan, measurer);
  MemoryClipboard clipboard;
  TornadoDialogServices services;
  // The services carry only a pointer, so the clipboard is declared before the dialog and outlives
  // it.
  services.clipboard = &clipboard;
  TornadoDialog dialog(model, nullptr, nullptr, services);
  dialog.Initialise();
  dialog.Action(tornado_cmd::kCopyStatisticsText)->trigger();
  EXPECT_EQ(clipboard.GetText(), model.StatisticsGrid().GetText());
  dialog.Action(tornado_cmd::kCopyGraphData)->trigger();
  // The first line starts with the longest bar's label and a tab: 14 characters of "A20 - Task
  // A20" plus the tab make 15.
  EXPECT_EQ(clipboard.GetText().substr(0, 15), "A20 - Task A20\t");
  // No printerPage callback is set here and a picture wider than high is still expected. A missing
  // callback is therefore not the same as one that returns false, which stops the copy.
  dialog.Action(tornado_cmd::kCopyGraphAndStatistics)->trigger();
  ASSERT_TRUE(clipboard.IsOffered(kClipPicture));
  const std::vector<unsigned char> png = clipboard.GetBytes(kClipPicture);
  QImage image;
  ASSERT_TRUE(image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
  EXPECT_GT(image.width(), image.height());
}

// The graph-and-statistics copy is laid out on the plan's tornado page
// setup, on the printer's page: an upright page gives an upright picture
// of the setup's body. Without a printer nothing is copied.
TEST_F(TornadoDialogTest, TheGraphAndStatisticsCopyIsLaidOutOnTheTornadoPageSetup) {
  CTornadoDlgV8 model(plan, measurer);
  // Changed after the model was built. This works because the model refers to the plan's own page
  // setup and holds no copy, which the address comparison below confirms.
  plan.pageSetup.orientation = CPageSetup::kPortrait;
  plan.pageSetup.leftMargin = 20;
  plan.pageSetup.rightMargin = 20;
  MemoryClipboard clipboard;
  bool printer = true;
  std::vector<std::int32_t> asked;
  TornadoDialogServices services;
  services.clipboard = &clipboard;
  // The callback takes the printer flag by reference, so clearing the flag later makes the same
  // dialog see no printer. It also records each orientation it is asked for.
  services.printerPage = [&](const CPageSetup& setup, int& width, int& height) {
    asked.push_back(setup.orientation);
    width = 2100;
    height = 2970;
    return printer;
  };
  TornadoDialog dialog(model, nullptr, nullptr, services);
  dialog.Initialise();
  ASSERT_EQ(&model.PageSetup(), &plan.pageSetup);
  dialog.Action(tornado_cmd::kCopyGraphAndStatistics)->trigger();
  ASSERT_TRUE(clipboard.IsOffered(kClipPicture));
  const std::vector<unsigned char> png = clipboard.GetBytes(kClipPicture);
  QImage image;
  ASSERT_TRUE(image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
  // The expected size comes from the same page setup and page size the callback reports, so the
  // margins are accounted for without fixed numbers here.
  const CanvasRect body = GraphPictureBodyOf(plan.pageSetup, 2100, 2970);
  EXPECT_EQ(image.width(), body.Width());
  EXPECT_EQ(image.height(), body.Height());
  EXPECT_LT(image.width(), image.height());
  // Comparing the whole list also proves that the printer was asked exactly once.
  EXPECT_EQ(asked, std::vector<std::int32_t>{CPageSetup::kPortrait});

  printer = false;
  // The text takes the place of the picture from the first copy. Finding the text intact and no
  // picture afterwards shows that the refused copy left the clipboard alone.
  clipboard.SetText("kept");
  dialog.Action(tornado_cmd::kCopyGraphAndStatistics)->trigger();
  EXPECT_EQ(clipboard.GetText(), "kept");
  EXPECT_FALSE(clipboard.IsOffered(kClipPicture));
}

// The chart's and the statistics panel's own menus: their items in order,
// each greyed like its menu command and running it.
TEST_F(TornadoDialogTest, TheChartAndStatisticsContextMenusRunTheWindowsCommands) {
  CTornadoDlgV8 model(plan, measurer);
  MemoryClipboard clipboard;
  TornadoDialogServices services;
  services.clipboard = &clipboard;
  TornadoDialog dialog(model, nullptr, nullptr, services);
  dialog.Initialise();
  dialog.resize(900, 600);
  dialog.show();
  // Collects the item texts in menu order, with the ampersands that mark the shortcut letters, so
  // the expected lists must contain them too.
  const auto texts = [](QMenu& menu) {
    std::vector<std::string> found;
    for (QAction* item : menu.actions()) found.push_back(item->text().toStdString());
    return found;
  };
  QContextMenuEvent onChart(QContextMenuEvent::Mouse, QPoint(60, 60), dialog.Plot().mapToGlobal(QPoint(60, 60)));
  // sendEvent() returns only when the event has been handled. The menu must therefore be opened
  // without waiting for a choice, or the test would stop here.
  QApplication::sendEvent(&dialog.Plot(), &onChart);
  QMenu& chart = dialog.ChartMenu();
  EXPECT_TRUE(chart.isVisible());
  EXPECT_EQ(texts(chart), (std::vector<std::string>{"Format Graph...", "Format Graph Font...", "&Format Layout...",
                                                    "&Copy Graph", "Copy Graph and Statisitics",
                                                    "&Export Graph Data...", "Advanced Graph Settings..."}));
  // Without a file prompt the export is greyed, as in the File menu.
  EXPECT_FALSE(chart.actions()[5]->isEnabled());
  // Item 3 is "&Copy Graph", which is enabled because a clipboard was supplied; item 5 above is
  // the export.
  EXPECT_TRUE(chart.actions()[3]->isEnabled());
  chart.close();

  QMenu& statistics = dialog.StatisticsMenu();
  EXPECT_EQ(texts(statistics), (std::vector<std::string>{"Format Statistics Font...", "Format Layout...",
                                                         "C&opy Statistics Text", "Copy Graph and Statisitics"}));
  // Emits the table's signal directly instead of sending a mouse event, so this covers the
  // dialog's handler and not how Qt raises the signal.
  emit dialog.Statistics().customContextMenuRequested(QPoint(10, 10));
  EXPECT_TRUE(statistics.isVisible());
  // Item 2 is "C&opy Statistics Text".
  statistics.actions()[2]->trigger();
  EXPECT_EQ(clipboard.GetText(), model.StatisticsGrid().GetText());
  statistics.close();
}

TEST_F(TornadoDialogTest, PictureFilesTakeTheirTypeFromTheExtension) {
  CTornadoDlgV8 model(plan, measurer);
  std::string chosen;
  TornadoDialogServices services;
  // The prompt captures the variable by reference, so each pass of the loop can answer with
  // another file name through the same dialog.
  services.savePrompt = [&chosen](int, const std::string&, const std::string&) { return chosen; };
  TornadoDialog dialog(model, nullptr, nullptr, services);
  dialog.Initialise();
  // The upper-case extension checks that case is ignored, and "jpg" has to be read back under the
  // format name "jpeg".
  const struct {
    const char* name;
    const char* format;
  } cases[] = {{"x.GIF", "gif"}, {"y.gif", "gif"}, {"z.jpg", "jpeg"}, {"w.png", "png"}, {"v.svg", "svg"}};
  for (const auto& c : cases) {
    chosen = (dir.path() / c.name).string();
    dialog.Action(tornado_cmd::kCopyGraphAndStatisticsToFile)->trigger();
    // The format is empty when a file is missing or cannot be read, so the comparison also fails
    // if nothing was written.
    QImageReader reader(QString::fromStdString(chosen));
    EXPECT_EQ(reader.format().toStdString(), c.format) << c.name;
    // The vector file is checked by its format only; pixel size matters for the other formats.
    if (std::string(c.format) != "svg") {
      const QImage image = reader.read();
      EXPECT_FALSE(image.isNull()) << c.name << reader.errorString().toStdString();
      EXPECT_GT(image.width(), 500) << c.name;
    }
  }
  // Cancelled: nothing is written.
  chosen.clear();
  dialog.Action(tornado_cmd::kCopyGraphToFile)->trigger();
}

TEST_F(TornadoDialogTest, ExportWritesTheShownBars) {
  CTornadoDlgV8 model(plan, measurer);
  const std::string file = (dir.path() / "Tornado.csv").string();
  TornadoDialogServices services;
  // The checks inside the prompt run when the export command calls it, and confirm the file type
  // and the suggested name that the window passes.
  services.savePrompt = [&file](int type, const std::string& name, const std::string&) {
    EXPECT_EQ(type, 12);
    EXPECT_EQ(name, "Tornado");
    return file;
  };
  TornadoDialog dialog(model, nullptr, nullptr, services);
  dialog.Initialise();
  dialog.Action(tornado_cmd::kExportGraphData)->trigger();
  QFile written(QString::fromStdString(file));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // One line ends for each bar shown, so there is no heading line and the bars cut by the limit
  // are left out: six lines from eight kept bars.
  EXPECT_EQ(written.readAll().count("\r\n"), model.ShownBars());
}

// Graph Font... offers the plot's font under its caption and keeps the
// chosen one; without a font dialog it is greyed.
TEST_F(TornadoDialogTest, GraphFontKeepsTheChosenPlotFont) {
  CTornadoDlgV8 model(plan, measurer);
  // Has no services at all, which is what greys the font command. It shares the model with the
  // second dialog below.
  TornadoDialog bare(model, nullptr);
  bare.Initialise();
  EXPECT_FALSE(bare.Action(tornado_cmd::kGraphFont)->isEnabled());
  std::string caption;
  LOGFONT offered{};
  TornadoDialogServices services;
  // Stands in for the font dialog. It copies the font it was offered before changing it, so the
  // test can check both what was offered and what was kept.
  services.chooseFont = [&](const std::string& title, LOGFONT& font, bool& automatic, QWidget*) {
    caption = title;
    offered = font;
    font.lfHeight = -26;
    automatic = false;
    return true;
  };
  TornadoDialog dialog(model, nullptr, nullptr, services);
  dialog.Initialise();
  const LOGFONT before = model.Settings().Window().GetFont(CTornadoSettings::kPlotFont);
  // Makes sure the new height differs from the starting one; otherwise the later check would pass
  // even if nothing were stored.
  ASSERT_NE(before.lfHeight, -26);
  ASSERT_TRUE(dialog.Action(tornado_cmd::kGraphFont)->isEnabled());
  dialog.Action(tornado_cmd::kGraphFont)->trigger();
  EXPECT_EQ(caption, "Format Graph Font");
  EXPECT_EQ(offered.lfHeight, before.lfHeight);
  EXPECT_EQ(model.Settings().Window().GetFont(CTornadoSettings::kPlotFont).lfHeight, -26);
  // The automatic flag has to be cleared together with storing the font, as the callback turned it
  // off.
  EXPECT_FALSE(model.Settings().Window().GetBool(CTornadoSettings::kAutoPlotFont));
  EXPECT_TRUE(model.Settings().IsChanged());
}

// Statistics Font... opens the "Format Statistics Grid" dialog on both font
// pairs; OK stores them back, the plot pair unchanged.
TEST_F(TornadoDialogTest, StatisticsFontOpensTheFormatStatisticsGridDialog) {
  CTornadoDlgV8 model(plan, measurer);
  CRiskStatFormatState offered;
  TornadoDialogServices services;
  // Changes only the grid's pair of values and leaves the plot's pair as offered, so the checks
  // below can tell whether the two are mixed up when stored.
  services.formatStatistics = [&offered](CRiskStatFormatState& state, QWidget*) {
    offered = state;
    state.gridFont.lfHeight = -20;
    state.autoGridFont = false;
    return true;
  };
  TornadoDialog dialog(model, nullptr, nullptr, services);
  dialog.Initialise();
  const LOGFONT plotFont = model.Settings().Window().GetFont(CTornadoSettings::kPlotFont);
  ASSERT_TRUE(dialog.Action(tornado_cmd::kStatisticsFont)->isEnabled());
  dialog.Action(tornado_cmd::kStatisticsFont)->trigger();
  EXPECT_EQ(offered.plotFont.lfFaceName, plotFont.lfFaceName);
  EXPECT_TRUE(offered.autoGridFont);
  EXPECT_FALSE(model.Settings().Window().GetBool(CTornadoSettings::kAutoGridFont));
  // Read from the grid itself, which shows that the new font was applied and not merely saved in
  // the settings.
  EXPECT_EQ(model.StatisticsGrid().GetFont().lfHeight, -20);
  EXPECT_EQ(model.Settings().Window().GetFont(CTornadoSettings::kPlotFont).lfHeight, plotFont.lfHeight);
  EXPECT_TRUE(model.Settings().IsChanged());
}

TEST_F(TornadoDialogTest, FormatDialogsRunFromTheMenuAndLayoutHidesTheStatistics) {
  CTornadoDlgV8 model(plan, measurer);
  TornadoDialog dialog(model, nullptr);
  dialog.Initialise();
  dialog.show();
  // Panel sizes are real only after the window is shown, and a width above zero is needed for the
  // later zero to mean anything.
  ASSERT_GT(dialog.Splitter().sizes()[1], 0);
  // Format > Layout...: untick "Show &Statistics" and OK.
  QTimer::singleShot(0, [] {
    // The timer is set before the command is triggered, because the dialog then runs its own event
    // loop and trigger() does not return until it closes. This code runs inside that loop, when
    // the format dialog is the active modal window.
    auto* format = dynamic_cast<GraphFormatDialog*>(QApplication::activeModalWidget());
    if (format == nullptr) return;
    format->Check(2066)->setChecked(false);
    format->accept();
  });
  dialog.Action(tornado_cmd::kFormatLayout)->trigger();
  EXPECT_FALSE(model.Settings().Window().GetBool(CTornadoSettings::kShowStats));
  // A hidden widget takes no room, so the splitter reports a size of 0 for it.
  EXPECT_EQ(dialog.Splitter().sizes()[1], 0);
  // Format > Graph... on its Filtering page; Cancel changes nothing.
  const std::string before = plan.stored;
  const std::string numTasks = model.Settings().Tab(0).GetValue(CTornadoTabSettings::kNumTasks);
  QString firstPage;
  // The bar fill list shows the patterns, their names as tips.
  std::vector<QImage> fillSamples;
  QStringList fillTexts;
  QStringList fillTips;
  QTimer::singleShot(0, [&] {
    auto* format = dynamic_cast<GraphFormatDialog*>(QApplication::activeModalWidget());
    if (format == nullptr) return;
    firstPage = format->Pages()->tabText(format->Pages()->currentIndex());
    // If the list is absent nothing is collected, and the fatal count check after the dialog
    // closes stops the test before front() and back() are called on empty lists.
    if (QComboBox* fills = format->List(tornado_format::kBarFillPattern)) {
      for (int item = 0; item < fills->count(); ++item) {
        // Each icon is turned into an image so that the samples can be compared pixel by pixel.
        fillSamples.push_back(fills->itemIcon(item).pixmap(fills->iconSize()).toImage());
        fillTexts << fills->itemText(item);
        fillTips << fills->itemData(item, Qt::ToolTipRole).toString();
      }
    }
    // An edit is made before cancelling, so the last check proves that a rejected dialog drops its
    // changes: the stored number must not become 3.
    format->Edit(2094)->setText("3");
    format->reject();
  });
  dialog.Action(tornado_cmd::kFormatGraph)->trigger();
  EXPECT_EQ(firstPage, "Filtering");
  ASSERT_EQ(fillSamples.size(), 8u);
  EXPECT_EQ(fillTexts, QStringList(8, QString()));
  EXPECT_EQ(fillTips.front(), "Solid");
  EXPECT_EQ(fillTips.back(), "Diagonal cross-hatch");
  // Compares each sample with the one before it, which shows that neighbouring patterns are drawn
  // differently.
  for (std::size_t style = 1; style < fillSamples.size(); ++style)
    EXPECT_NE(fillSamples[style], fillSamples[style - 1]) << style;
  EXPECT_EQ(model.Settings().Tab(0).GetValue(CTornadoTabSettings::kNumTasks), numTasks);
}

}  // namespace
}  // namespace quel
