// The scatter plot window offscreen on a results file of chosen samples: a
// QTest drag of the X line recolours the points and refills the grid on
// release, the lock edit takes typed text, and refused percentages leave
// the lines.
#include <gtest/gtest.h>

#include <fstream>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSizeGrip>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "platform/plot/plot_layout.h"
#include "platform/plot/plot_look.h"
#include "outputs/common/risk_stat_format.h"
#include "platform/ui/plot/plot_widget.h"
#include "platform/ui/qt_fonts.h"
#include "platform/ui/qt_text_measurer.h"
#include "outputs/scatter/scatter_settings.h"
#include "outputs/scatter/scatter_window.h"
#include "outputs/scatter/ui/scatter_dialog.h"
#include "tests/outputs/scatter/scatter_fixture.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/platform/ui/small_screen_fit.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Each test works on one results file of 300 finish and cost samples, written by the fixture
// before the test body runs. A test builds a CScatterPlotDlg model on the plan and then a
// ScatterDialog over that model, so the dialog, declared later, is destroyed first. Input goes in
// through the widgets or the dialog's actions, and the outcome is read back from the model, the
// widgets or the plan. Prompts and printing are replaced by functions in ScatterDialogServices,
// which have to be filled in before the dialog is constructed with them.
class ScatterDialogTest : public ::testing::Test {
 protected:
  // The sample vectors are filled before WriteRun, which stores them in the plan, and they stay in
  // the fixture so that a test can compare plotted points with the samples behind them. EXPECT is
  // used because the ASSERT macros contain a return and cannot stand in a constructor.
  ScatterDialogTest() : plan(dir.path() / "site.rsk") {
    TestApp();
    MakeScatterSamples(300, finish, cost);
    EXPECT_TRUE(plan.WriteRun(finish, cost));
  }

  // Has to stay ahead of plan: members are initialised in the order of declaration and the plan's
  // path is built from dir.path(). Destruction runs the other way, so the folder outlives the
  // plan.
  TempDir dir;
  FixtureScatterPlan plan;
  QtTextMeasurer measurer;
  std::vector<double> finish;
  std::vector<double> cost;
};

// The pixel of the X line's value in the plot's layout.
int ScatterXLinePixel(PlotWidget& plot, double value) {
  const PlotAxisLayout* axis = plot.Interaction().Layout().Axis(plot.Model(), std::string(kScatterXAxis));
  // The -1 for a missing axis is caught by the caller's check that the pixel is above 0, so no
  // press is sent to a wrong place. The cast drops the fraction of the pixel.
  return axis != nullptr ? static_cast<int>(axis->mapping.ToPixel(value)) : -1;
}

// The drag is sent as press, move and release, with the line's value checked between move and
// release and the colours and grid checked after it. The pixel comes from the plot's layout, so
// the plot is refreshed before it is read.
TEST_F(ScatterDialogTest, DraggingTheXLineRecoloursOnRelease) {
  CScatterPlotDlg model(plan, measurer);
  ASSERT_FALSE(model.IsFailed());
  ScatterDialog dialog(model, nullptr);
  dialog.Initialise();
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  PlotWidget& plot = dialog.Plot();
  plot.Refresh();
  const double before = model.XLineValue();
  const int x = ScatterXLinePixel(plot, before);
  ASSERT_GT(x, 0);
  // Half way down the data area, so the press lands inside it whatever size the window took.
  const int y = plot.Interaction().Layout().data.top + plot.Interaction().Layout().data.Height() / 2;
  // Row 9 of the value column is kept as text, as a sample of the grid that must read differently
  // once the line has moved.
  const std::string gridBefore = dialog.Statistics().item(9, 1)->text().toStdString();
  QTest::mousePress(&plot, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
  // The event is built by hand to describe a drag: no button caused the move, while the left
  // button is given as held down.
  QMouseEvent move(QEvent::MouseMove, QPointF(x + 60, y), plot.mapToGlobal(QPointF(x + 60, y)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&plot, &move);
  // Checked before the release, as the line itself has to follow the mouse during the drag.
  EXPECT_GT(model.XLineValue(), before);
  QTest::mouseRelease(&plot, Qt::LeftButton, Qt::NoModifier, QPoint(x + 60, y));
  // Point i of the first channel belongs to sample i of both vectors, which is what lets the loop
  // pair them. Only samples at or below both lines are checked for green; the colours of the
  // others are left open.
  const PlotChannel& points = model.Plot().Channels()[0];
  for (std::size_t i = 0; i < points.Count(); ++i) {
    const bool both = finish[i] <= model.XLineValue() && cost[i] <= model.YLineValue();
    if (both) {
      EXPECT_EQ(points.PointColour(i), kScatterGreen) << i;
    }
  }
  EXPECT_NE(dialog.Statistics().item(9, 1)->text().toStdString(), gridBefore);
  // The window fits a 1366 x 768 screen and resizes.
  EXPECT_TRUE(FitsTheSmallScreenAndResizes(dialog));
}

TEST_F(ScatterDialogTest, LockEditAndBoxDriveTheModel) {
  CScatterPlotDlg model(plan, measurer);
  ScatterDialog dialog(model, nullptr);
  dialog.Initialise();
  dialog.show();
  EXPECT_EQ(dialog.LockValue().text(), "50");
  EXPECT_FALSE(dialog.LockValue().isEnabled());
  // Ticking the box does two things at once: it frees the percentage edit, and it greys the button
  // that would set the lines separately.
  QTest::mouseClick(&dialog.LockBox(), Qt::LeftButton);
  EXPECT_TRUE(model.IsLocked());
  EXPECT_TRUE(dialog.LockValue().isEnabled());
  EXPECT_FALSE(dialog.SetToButton().isEnabled());
  dialog.LockValue().setFocus();
  dialog.LockValue().selectAll();
  // The letters are typed over the selected "50", so the setting would change here if text that is
  // not a number were let through.
  QTest::keyClicks(&dialog.LockValue(), "abc");
  EXPECT_DOUBLE_EQ(model.Settings().GetDouble(CScatterPlotSettings::kLockXYPercVal), 50);
  dialog.LockValue().selectAll();
  QTest::keyClicks(&dialog.LockValue(), "30");
  EXPECT_DOUBLE_EQ(model.Settings().GetDouble(CScatterPlotSettings::kLockXYPercVal), 30);
  // A further digit past 100 is refused; leaving the edit shows the lock.
  QTest::keyClicks(&dialog.LockValue(), "0");
  EXPECT_DOUBLE_EQ(model.Settings().GetDouble(CScatterPlotSettings::kLockXYPercVal), 30);
  // Return ends the editing. The text then has to agree with the setting, which stayed at 30 when
  // the extra 0 would have made 300.
  QTest::keyClick(&dialog.LockValue(), Qt::Key_Return);
  EXPECT_EQ(dialog.LockValue().text(), "30");
}

TEST_F(ScatterDialogTest, RefusedPercentagesLeaveTheLines) {
  CScatterPlotDlg model(plan, measurer);
  ScatterDialog dialog(model, nullptr);
  dialog.Initialise();
  const double before = model.XLineValue();
  dialog.XPercent().setText("120");
  // The refusal is told in a message box; close it as it comes.
  QTimer::singleShot(0, [] {
    // The timer is set before the click because the click does not return while the modal box is
    // open; the box's own event loop is what runs this function. If no box is up, the null check
    // makes it do nothing.
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  QTest::mouseClick(&dialog.SetToButton(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(model.XLineValue(), before);
}

TEST_F(ScatterDialogTest, ContextMenusRunTheWindowsCommands) {
  CScatterPlotDlg model(plan, measurer);
  ScatterDialog dialog(model, nullptr);
  dialog.Initialise();
  std::vector<std::string> texts;
  // Separators in a Qt menu are actions too and would add empty texts, so the exact comparison
  // covers the order of the entries and the lack of separators.
  for (QAction* item : dialog.ChartMenu().actions()) texts.push_back(item->text().toStdString());
  EXPECT_EQ(texts, (std::vector<std::string>{"&Scatter Plot Data...", "&Copy Graph", "Copy &Graph and Statisitics",
                                             "&Advanced Graph Settings..."}));
  texts.clear();
  for (QAction* item : dialog.StatisticsMenu().actions()) texts.push_back(item->text().toStdString());
  EXPECT_EQ(texts, (std::vector<std::string>{"Format Statistics Font...", "C&opy Statistics Text",
                                             "Copy &Graph and Statisitics"}));
  // The plot's own menu gives way to the window's.
  dialog.Plot().resize(600, 400);
  dialog.Plot().Refresh();
  // A result of true means the request was handled, here at a point in the middle of the 600 x 400
  // plot.
  EXPECT_TRUE(dialog.Plot().Interaction().ContextMenu({300, 200}));
  dialog.ChartMenu().hide();
}

TEST_F(ScatterDialogTest, GraphAndStatisticsToAJpegFile) {
  CScatterPlotDlg model(plan, measurer);
  ScatterDialogServices services;
  const std::filesystem::path file = dir.path() / "scatter.jpg";
  // Answers the save prompt with a fixed path, so no file dialog opens. The path is captured by
  // reference and therefore declared ahead of the dialog that calls this.
  services.savePrompt = [&file](int, const std::string&, const std::string&) { return file.string(); };
  ScatterDialog dialog(model, nullptr, nullptr, services);
  dialog.Initialise();
  ASSERT_NE(dialog.Action(scatter_cmd::kCopyGraphAndStatisticsToFile), nullptr);
  dialog.Action(scatter_cmd::kCopyGraphAndStatisticsToFile)->trigger();
  std::ifstream in(file, std::ios::binary);
  // Zeroed first, so a file that is absent or too short leaves zeros and fails the checks. FF D8
  // FF are the bytes a JPEG file starts with.
  unsigned char head[3] = {};
  in.read(reinterpret_cast<char*>(head), 3);
  EXPECT_EQ(head[0], 0xFF);
  EXPECT_EQ(head[1], 0xD8);
  EXPECT_EQ(head[2], 0xFF);
}

TEST_F(ScatterDialogTest, RemainingAndTotalCarryTheCheckMarkOfThePlansFlag) {
  CScatterPlotDlg model(plan, measurer);
  ScatterDialog dialog(model, nullptr);
  dialog.Initialise();
  QAction* remaining = dialog.Action(scatter_cmd::kViewRemaining);
  QAction* total = dialog.Action(scatter_cmd::kViewTotal);
  ASSERT_NE(remaining, nullptr);
  ASSERT_NE(total, nullptr);
  EXPECT_TRUE(remaining->isChecked());
  EXPECT_FALSE(total->isChecked());
  // The choice is held in the plan's addActuals flag, and the two check marks have to follow it as
  // a pair: false checks Remaining, true checks Total.
  total->trigger();
  EXPECT_TRUE(plan.results.options.addActuals);
  EXPECT_FALSE(remaining->isChecked());
  EXPECT_TRUE(total->isChecked());
  remaining->trigger();
  EXPECT_FALSE(plan.results.options.addActuals);
  EXPECT_TRUE(remaining->isChecked());
  EXPECT_FALSE(total->isChecked());
}

TEST_F(ScatterDialogTest, HelpOpensTheTopicWhenTheProgramGivesIt) {
  CScatterPlotDlg model(plan, measurer);
  {
    // Lives in its own block so that it is gone before a second dialog is built on the same model.
    // Without a showHelp service the action exists but is greyed, and this holds even before
    // Initialise.
    ScatterDialog dialog(model, nullptr);
    EXPECT_FALSE(dialog.Action(scatter_cmd::kHelp)->isEnabled());
  }
  ScatterDialogServices services;
  int asked = 0;
  services.showHelp = [&asked] { ++asked; };
  ScatterDialog dialog(model, nullptr, nullptr, services);
  ASSERT_TRUE(dialog.Action(scatter_cmd::kHelp)->isEnabled());
  dialog.Action(scatter_cmd::kHelp)->trigger();
  EXPECT_EQ(asked, 1);
}

TEST_F(ScatterDialogTest, AWindowOpenedWhileTotalsAreShownChecksTotal) {
  // Set before the model and the dialog exist, so the check marks have to come from the plan and
  // not from a default.
  plan.results.options.addActuals = true;
  CScatterPlotDlg model(plan, measurer);
  ScatterDialog dialog(model, nullptr);
  dialog.Initialise();
  EXPECT_TRUE(dialog.Action(scatter_cmd::kViewTotal)->isChecked());
  EXPECT_FALSE(dialog.Action(scatter_cmd::kViewRemaining)->isChecked());
}

TEST_F(ScatterDialogTest, TheSplitterDraggedPastTheGridKeepsTheGridClosedOnResize) {
  CScatterPlotDlg model(plan, measurer);
  ScatterDialog dialog(model, nullptr);
  dialog.Initialise();
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ASSERT_GT(dialog.Statistics().width(), 0);
  // Handle 1 lies between the plot and the grid; Qt numbers a splitter's handles by the widget to
  // their right, and handle 0 is never shown.
  QSplitterHandle* handle = dialog.Splitter().handle(1);
  ASSERT_NE(handle, nullptr);
  const QPoint grip(handle->width() / 2, handle->height() / 2);
  QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
  // A drag by the splitter's whole width ends well beyond the grid's far edge, wherever the handle
  // started.
  const QPoint far = grip + QPoint(dialog.Splitter().width(), 0);
  QMouseEvent move(QEvent::MouseMove, QPointF(far), handle->mapToGlobal(QPointF(far)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(handle, &move);
  QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, far);
  EXPECT_EQ(dialog.Splitter().sizes()[1], 0);
  dialog.resize(1200, 800);
  QApplication::processEvents();
  EXPECT_EQ(dialog.Splitter().sizes()[1], 0);
  // Shows that the plot received the freed width. An open grid would take (1200 - 15) * 0.3, which
  // is 355, and leave the plot at most 845.
  EXPECT_GT(dialog.Plot().width(), 1000);
}

TEST_F(ScatterDialogTest, ResizingKeepsTheGridsShareOfTheWidth) {
  CScatterPlotDlg model(plan, measurer);
  ScatterDialog dialog(model, nullptr);
  dialog.Initialise();
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.resize(1400, 800);
  // For 1400 this is 1385 * 0.3 = 415.5, and the cast cuts it to 415. Events are processed first
  // so that the resize has reached the splitter.
  QApplication::processEvents();
  // The grid takes 30 % of the width less the margins.
  EXPECT_EQ(dialog.Splitter().sizes()[1], static_cast<int>((1400 - 15) * 0.3));
}

// The size grip shows on a normal window and hides while it is maximised;
// the statistics columns share the grid: half for the names, the rest for
// the values.
TEST_F(ScatterDialogTest, TheSizeGripHidesWhenMaximisedAndTheColumnsShareTheGrid) {
  CScatterPlotDlg model(plan, measurer);
  ScatterDialog dialog(model, nullptr);
  dialog.Initialise();
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.resize(1200, 700);
  QApplication::processEvents();
  auto* grip = dialog.findChild<QSizeGrip*>();
  ASSERT_NE(grip, nullptr);
  EXPECT_TRUE(grip->isVisible());
  QTableWidget& grid = dialog.Statistics();
  ASSERT_EQ(grid.columnCount(), 2);
  // The viewport is the area inside the frame and any scroll bar, which is the width the columns
  // have to share. The tolerance of 1 allows for an odd width: 401 may split into 200 and 201.
  const int client = grid.viewport()->width();
  EXPECT_NEAR(grid.columnWidth(0), client / 2, 1);
  EXPECT_NEAR(grid.columnWidth(0) + grid.columnWidth(1), client, 1);
  dialog.showMaximized();
  QApplication::processEvents();
  EXPECT_FALSE(grip->isVisible());
  dialog.showNormal();
  QApplication::processEvents();
  EXPECT_TRUE(grip->isVisible());
}

TEST_F(ScatterDialogTest, StatisticsFontAndResetReachTheGridAndTheLock) {
  CScatterPlotDlg model(plan, measurer);
  ScatterDialogServices services;
  // Plays the part of the font dialog: it edits the state in place and returns true, as if the
  // user had accepted. Clearing autoGridFont goes with the chosen font.
  services.formatStatistics = [](CRiskStatFormatState& state, QWidget*) {
    state.autoGridFont = false;
    state.gridFont.lfFaceName = "Courier New";
    state.gridFont.lfHeight = -20;
    return true;
  };
  ScatterDialog dialog(model, nullptr, nullptr, services);
  dialog.Initialise();
  const QFont automatic = dialog.Statistics().font();
  dialog.Action(scatter_cmd::kStatisticsFont)->trigger();
  EXPECT_EQ(model.StatisticsGrid().GetFont().lfFaceName, "Courier New");
  EXPECT_EQ(dialog.Statistics().font(), ToQFont(model.StatisticsGrid().GetFont()));
  EXPECT_NE(dialog.Statistics().font(), automatic);
  EXPECT_EQ(model.Settings().m_bChanged, 1);

  // Locks the percentages so that the reset has more to undo than the font. Afterwards the box,
  // the edit, the button, the changed flag and the grid's font must all be back where they
  // started.
  QTest::mouseClick(&dialog.LockBox(), Qt::LeftButton);
  ASSERT_TRUE(dialog.LockBox().isChecked());
  dialog.Action(scatter_cmd::kResetFormatting)->trigger();
  EXPECT_FALSE(dialog.LockBox().isChecked());
  EXPECT_FALSE(dialog.LockValue().isEnabled());
  EXPECT_TRUE(dialog.SetToButton().isEnabled());
  EXPECT_EQ(model.Settings().m_bChanged, 0);
  EXPECT_EQ(dialog.Statistics().font(), automatic);
}

TEST_F(ScatterDialogTest, AdvancedGraphSettingsChangeTheLookThatIsSaved) {
  CScatterPlotDlg model(plan, measurer);
  ScatterDialogServices services;
  bool edited = false;
  services.editLook = [&edited](PlotLook& look, QWidget*) {
    edited = true;
    look.gridColour = MakeRgb(10, 20, 30);
    return true;
  };
  ScatterDialog dialog(model, nullptr, nullptr, services);
  dialog.Initialise();
  dialog.Action(scatter_cmd::kAdvancedGraphSettings)->trigger();
  ASSERT_TRUE(edited);
  EXPECT_EQ(model.Plot().Look().gridColour, MakeRgb(10, 20, 30));
  model.SaveAndClose(false, false);
  // A second model on the same plan shares nothing else with the first, so the colour can only
  // have reached it through what SaveAndClose stored. It has no dialog, so the test calls
  // Initialise itself.
  CScatterPlotDlg reopened(plan, measurer);
  reopened.Initialise();
  EXPECT_EQ(reopened.Plot().Look().gridColour, MakeRgb(10, 20, 30));
}

TEST_F(ScatterDialogTest, PrintPreviewAndPageSetupRunTheirServicesAndAreGreyedWithout) {
  CScatterPlotDlg model(plan, measurer);
  {
    // An empty set of services must leave the three actions in place but greyed, so a caller can
    // look them up without meeting a null.
    ScatterDialog bare(model, nullptr, nullptr, {});
    for (const int command : {scatter_cmd::kPrint, scatter_cmd::kPrintPreview, scatter_cmd::kPageSetup}) {
      ASSERT_NE(bare.Action(command), nullptr) << command;
      EXPECT_FALSE(bare.Action(command)->isEnabled()) << command;
    }
  }
  std::vector<int> ran;
  ScatterDialogServices services;
  services.print = [&ran](CScatterPlotDlg&, QWidget*) { ran.push_back(scatter_cmd::kPrint); };
  services.printPreview = [&ran](CScatterPlotDlg&, QWidget*) { ran.push_back(scatter_cmd::kPrintPreview); };
  services.pageSetup = [&ran](CScatterPlotDlg&, QWidget*) { ran.push_back(scatter_cmd::kPageSetup); };
  ScatterDialog dialog(model, nullptr, nullptr, services);
  dialog.Initialise();
  EXPECT_EQ(dialog.Action(scatter_cmd::kPrint)->shortcut(), QKeySequence(QKeySequence::Print));
  // Each service records its own command, so an action wired to the wrong service, or run twice,
  // would break the expected sequence.
  for (const int command : {scatter_cmd::kPageSetup, scatter_cmd::kPrintPreview, scatter_cmd::kPrint})
    dialog.Action(command)->trigger();
  EXPECT_EQ(ran, (std::vector<int>{scatter_cmd::kPageSetup, scatter_cmd::kPrintPreview, scatter_cmd::kPrint}));
}

}  // namespace
}  // namespace quel
