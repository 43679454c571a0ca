// The cash-flow window under offscreen QTest, on a plan whose risk run
// collected the cash flow.
#include "outputs/cashflow/ui/pcf_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QMouseEvent>
#include <QSplitter>
#include <QTest>
#include <QTreeView>

#include <filesystem>

#include "document/cashflow/period_types.h"
#include "model/plan_texts.h"
#include "model/records/assignment_record.h"
#include "outputs/cashflow/document_pcf_plan.h"
#include "outputs/cashflow/pcf_chart.h"
#include "outputs/cashflow/pcf_dlg.h"
#include "outputs/cashflow/ui/pcf_measure_dialogs.h"
#include "outputs/cashflow/ui/pcf_option_dialogs.h"
#include "platform/ui/qt_clipboard.h"
#include "platform/ui/plot/plot_widget.h"
#include "tests/document/risk/risk_run_fixture.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/platform/ui/small_screen_fit.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Builds a small plan with one costed task of uncertain duration, runs the risk analysis and opens
// the window on the result. Tests then drive the widgets with mouse and keys, and read the outcome
// from the widgets, the model or the plan.
class PcfDialogWindow : public RiskRunFixture {
 protected:
  void SetUp() override {
    // Comes first because no Qt widget can be created before the application object exists.
    TestApp();
    const int cost = doc->FindResourceById("_COST");
    ASSERT_TRUE(doc->AddResource("LAB", "Labour", kLoadingNormal, 0.0, -1, false, true, false));
    const int lab = doc->FindResourceById("LAB");
    ASSERT_TRUE(doc->AddSubResource(lab, cost, 80.0, kSubResourceConstant));
    const int t1 = Add("T1", 10);
    Task(t1).Calendar = doc->GetSevenDayCalendar();
    CAssignment assignment;
    assignment.Resource = lab;
    assignment.Amount = 1.0;
    assignment.Loading = kLoadingNormal;
    ASSERT_TRUE(doc->InsertAssignment(t1, assignment, 0));
    UniformRisk(t1, 8, 14);
    // The switch and the collection period must be set before the run, since the run itself
    // collects the cash flow and the window only reads it.
    doc->Settings().risk.m_bNPVRiskCashFlow = true;
    doc->Settings().risk.m_nPCFCollPeriod = kPeriodTypeWeek;
    doc->RunTimeAnalysis(0, 0);
    ASSERT_TRUE(Run(8));
    model = std::make_unique<CPCFDlg>(plan);
    // The model has to be initialised before the window is built on it, and ShowModel fills the
    // widgets before they are shown.
    ASSERT_TRUE(model->Initialise());
    window = std::make_unique<PcfDialog>(*model, nullptr);
    window->ShowModel();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  // The series tree's item by its path of rows.
  QModelIndex SeriesItem(std::initializer_list<int> rows) const {
    QModelIndex index;
    for (const int row : rows) index = window->SeriesTree()->model()->index(row, 0, index);
    return index;
  }
  void ClickSeries(const QModelIndex& index) {
    QTreeView* tree = window->SeriesTree();
    // An item scrolled out of sight has no clickable place in the viewport, so it is brought into
    // view before its rectangle is read. The click goes to the viewport because that is the widget
    // which receives the tree's mouse events.
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    QApplication::processEvents();
  }

  // The order of these members matters. The directory exists before the variable points to it, and
  // the plan, model and window each use the one before, so destruction in reverse order takes the
  // window down first.
  TempDir data;
  ScopedEnvironmentVariable dataHome{"XDG_DATA_HOME", data.path().c_str()};
  DocumentPcfPlan plan{*doc};
  std::unique_ptr<CPCFDlg> model;
  std::unique_ptr<PcfDialog> window;
};

TEST_F(PcfDialogWindow, FitsASmallScreenAndResizes) { EXPECT_TRUE(FitsTheSmallScreenAndResizes(*window)); }

TEST_F(PcfDialogWindow, OpensWithThePercentilesTreesAndTable) {
  EXPECT_EQ(window->PercentileBox()->text(), "20, 80");
  EXPECT_EQ(window->ResourceFilterTree()->model()->rowCount(), 1);
  EXPECT_EQ(window->SeriesTree()->model()->rowCount(), 5);
  // Each percentile has a cumulative and a per-period column. The other 18 are two leading
  // columns, two means and twice seven series.
  EXPECT_EQ(window->Table()->columnCount(), 2 * 2 + 18);
  // Without a discount title the series names are in row 1, and the percentiles begin at column 2.
  EXPECT_EQ(window->Table()->item(1, 2)->text(), "P20");
  EXPECT_GT(window->DisplayPeriodList()->count(), 3);
  EXPECT_EQ(window->DisplayPeriodList()->currentData().toInt(), kPeriodTypeWeek);
  EXPECT_EQ(window->UseAsDefault()->text(), "Use as default for new projects");
}

// The table keeps the share of the height the user dragged it to when the
// window is resized, and a table dragged to nothing stays closed.
TEST_F(PcfDialogWindow, TheTableKeepsItsDraggedShareOnResize) {
  auto* splitter = qobject_cast<QSplitter*>(window->Table()->parentWidget());
  ASSERT_NE(splitter, nullptr);
  // Drags the handle between chart and table by dy pixels; a negative value moves it up and
  // enlarges the table.
  const auto drag = [&](int dy) {
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint grip(handle->width() / 2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
    const QPoint to = grip + QPoint(0, dy);
    // The move event is built by hand so that it carries the pressed left button; a splitter
    // handle ignores moves without it.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), handle->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
  };
  const auto share = [&] {
    const QList<int> sizes = splitter->sizes();
    return static_cast<double>(sizes[1]) / (sizes[0] + sizes[1]);
  };
  drag(-splitter->height() / 3);
  const double dragged = share();
  ASSERT_GT(dragged, 0.4);
  window->resize(window->width() + 200, window->height() + 300);
  QApplication::processEvents();
  // The tolerance covers rounding to whole pixels.
  EXPECT_NEAR(share(), dragged, 0.01);

  // Dragging by the full height pushes the handle past the table's minimum size, which collapses
  // the table to 0. The next resize must not reopen it.
  drag(splitter->height());
  ASSERT_EQ(splitter->sizes()[1], 0);
  window->resize(window->width(), window->height() - 200);
  QApplication::processEvents();
  EXPECT_EQ(splitter->sizes()[1], 0);
}

// While the percentile box has the focus, Process is the default button instead of OK. Return
// therefore applies the list and leaves the window open.
TEST_F(PcfDialogWindow, EnterInThePercentileBoxProcesses) {
  window->PercentileBox()->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(window->ProcessButton()->isDefault());
  EXPECT_FALSE(window->OkButton()->isDefault());
  window->PercentileBox()->selectAll();
  QTest::keyClicks(window->PercentileBox(), "10, 50, 90");
  QTest::keyClick(window->PercentileBox(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(window->isVisible());
  // Three percentiles give 2 * 3 + 18 = 24 columns, with P10, P50 and P90 in columns 2 to 4.
  EXPECT_EQ(window->Table()->columnCount(), 2 * 3 + 18);
  EXPECT_EQ(window->Table()->item(1, 4)->text(), "P90");
  EXPECT_EQ(model->Settings().GetValue(kPcfPercentiles), "10, 50, 90");
  EXPECT_TRUE(model->NeedsSaveQuestion());
}

TEST_F(PcfDialogWindow, ClickingASeriesGroupSwitchesItsLeaves) {
  // "Deterministic" > "Cumulative curves": all four off at first.
  const QModelIndex curves = SeriesItem({1, 0});
  ClickSeries(curves);
  EXPECT_EQ(curves.data(Qt::CheckStateRole).toInt(), Qt::Checked);
  // The parent is only partly ticked because its other children are still off.
  EXPECT_EQ(SeriesItem({1}).data(Qt::CheckStateRole).toInt(), Qt::PartiallyChecked);
  EXPECT_TRUE(model->Settings().GetBool(kPcfCumDetEarly));
  EXPECT_TRUE(model->Settings().GetBool(kPcfCumDetShadeLateEarly));
  ClickSeries(curves);
  EXPECT_FALSE(model->Settings().GetBool(kPcfCumDetEarly));
  EXPECT_EQ(SeriesItem({1}).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(PcfDialogWindow, TheCloseBoxAfterAChangeAsksAndYesWritesTheTickedDefault) {
  window->PercentileBox()->selectAll();
  QTest::keyClicks(window->PercentileBox(), "25, 75");
  QTest::mouseClick(window->ProcessButton(), Qt::LeftButton);
  QTest::mouseClick(window->UseAsDefault(), Qt::LeftButton);
  ASSERT_TRUE(window->UseAsDefault()->isChecked());
  // The answer is scripted before close() because the question is asked and answered inside that
  // call.
  context.Prompt().Script(PromptResult::Yes);
  window->close();
  QApplication::processEvents();
  EXPECT_FALSE(window->isVisible());
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text, "Do you wish to save changes made to the Probabilistic Cash Flow?");
  // Yes stores the settings in the plan, and the ticked box also writes the file with the defaults
  // for new projects.
  EXPECT_NE(doc->GetPlanTexts().GetPlanData("PCFDialogSettings").find("25, 75"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(plan.DefaultSettingsFile()));
}

// Cancel must refuse the close event itself: the window stays visible and no defaults are written.
TEST_F(PcfDialogWindow, CancelInTheCloseQuestionKeepsTheWindowOpen) {
  window->PercentileBox()->selectAll();
  QTest::keyClicks(window->PercentileBox(), "25, 75");
  QTest::mouseClick(window->ProcessButton(), Qt::LeftButton);
  context.Prompt().Script(PromptResult::Cancel);
  window->close();
  QApplication::processEvents();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(std::filesystem::exists(plan.DefaultSettingsFile()));
}

// Weeks cannot be regrouped into months, so the choice leads to a question. Yes runs the analysis
// again with the month as collection period, after which the data fit the display.
TEST_F(PcfDialogWindow, AMonthChosenAfterWeeklyDataRunsANewAnalysisOnYes) {
  QComboBox* list = window->DisplayPeriodList();
  const int month = list->findData(kPeriodTypeMonth);
  ASSERT_GE(month, 0);
  context.Prompt().Script(PromptResult::Yes);
  // The item is clicked in the open popup as a user would do it. Setting the index from code would
  // not emit the combo box's activated signal.
  list->showPopup();
  QAbstractItemView* popup = list->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
  const QModelIndex item = popup->model()->index(month, 0);
  popup->scrollTo(item);
  QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(item).center());
  QApplication::processEvents();
  ASSERT_FALSE(context.Prompt().Shown().empty());
  // rfind with position 0 tests only the start of the text, so the rest of the message may vary.
  EXPECT_EQ(context.Prompt().Shown().back().text.rfind("You have chosen \"month\" as display period.", 0), 0u);
  EXPECT_EQ(model->CollectionPeriod(), kPeriodTypeMonth);
  EXPECT_EQ(list->currentData().toInt(), kPeriodTypeMonth);
  EXPECT_TRUE(window->isEnabled());
  // One row per month of data below the two heading rows.
  EXPECT_EQ(window->Table()->rowCount(), 2 + model->PeriodTables().displayCount);
}

TEST_F(PcfDialogWindow, TheChartShowsTheCumulativeCurvesOfTheRun) {
  PlotWidget* chart = window->Chart();
  ASSERT_NE(chart, nullptr);
  EXPECT_GT(chart->height(), 100);
  const PlotModel& plot = chart->Model();
  EXPECT_EQ(plot.Title(), "Resource Flow for Cost\nFilter: Entire Plan");
  std::size_t shownCurves = 0;
  for (const PlotChannel& channel : plot.Channels())
    if (channel.visible && channel.kind == PlotChannelKind::line && channel.Count() > 0) ++shownCurves;
  // The mean and the two percentiles by default.
  EXPECT_EQ(shownCurves, 3u);
  // The time axis is labelled with plan dates.
  std::string text;
  // The callback returns its label through the last argument.
  plot.LabelCallback()(0, doc->PlanInfo().StartDate, text);
  EXPECT_EQ(text, doc->FormatDate(doc->PlanInfo().StartDate, false));
}

TEST_F(PcfDialogWindow, ASeriesSwitchShowsItsCurveAfterTheClick) {
  const std::string scheduled = PcfCumulativeChannelName(kPcfScheduled);
  // Looks the channel up anew on every call, because a reference kept across the click could
  // dangle if the channels are rebuilt. A missing name falls back to the first channel so that a
  // reference can still be returned.
  const auto curve = [&]() -> const PlotChannel& {
    for (const PlotChannel& channel : window->Chart()->Model().Channels())
      if (channel.name == scheduled) return channel;
    return window->Chart()->Model().Channels().front();
  };
  EXPECT_FALSE(curve().visible);
  // "Deterministic" > "Cumulative curves" > "Scheduled".
  ClickSeries(SeriesItem({1, 0, 0}));
  EXPECT_TRUE(curve().visible);
  EXPECT_GT(curve().Count(), 1u);
}

TEST_F(PcfDialogWindow, WholeTableRowsShowABandAndACellHidesIt) {
  const auto band = [&]() -> const PlotBand& { return window->Chart()->Model().Bands().back(); };
  QTableWidget* table = window->Table();
  const int first = model->Table().layout.firstDataRow;
  ASSERT_GE(table->rowCount(), first + 3);
  // Three rows from their first cell to the end of the third.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(first, 0)).center());
  // Two steps down extend the selection to the third row, and End carries it to the last column.
  // Whole rows are needed for the band, so the selection has to reach both edges.
  QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(table, Qt::Key_End, Qt::ShiftModifier);
  ASSERT_EQ(table->selectedRanges().size(), 1);
  ASSERT_EQ(table->selectedRanges()[0].rightColumn(), table->columnCount() - 1);
  EXPECT_TRUE(band().visible);
  EXPECT_EQ(band().from, model->PeriodTables().displayBounds[0]);
  // Bounds hold the start of each period plus a final end, so three rows from period 0 end at
  // entry 3.
  EXPECT_EQ(band().to, model->PeriodTables().displayBounds[3]);
  // Home without Shift reduces the selection to one cell, which no longer names whole periods.
  QTest::keyClick(table, Qt::Key_Home);
  EXPECT_EQ(table->selectedItems().size(), 1);
  EXPECT_FALSE(band().visible);
}

TEST_F(PcfDialogWindow, ARightClickOnTheChartShowsTheWindowsMenu) {
  PlotWidget* chart = window->Chart();
  // The plot is told the request was handled, so its own menu never shows.
  EXPECT_TRUE(chart->Interaction().ContextMenu({chart->width() / 2, chart->height() / 2}));
  EXPECT_TRUE(window->ChartMenu()->isVisible());
  ASSERT_EQ(window->ChartMenu()->actions().size(), 2);
  EXPECT_EQ(window->ChartMenu()->actions()[0], window->AxisRangeAction());
  EXPECT_EQ(window->ChartMenu()->actions()[1], window->LookAction());
  // Closed again so that the popup does not stay open and hold the mouse after the test.
  window->ChartMenu()->hide();
}

// Ticking the box enables the field and fills it with the first collection boundary. The two
// callbacks turn a date into text and back, so the range read from the dialog equals that boundary
// again.
TEST_F(PcfDialogWindow, TheAxisRangeDialogFillsATickedBoxAndReadsEmptyAsZero) {
  CPCFDlg::AxisRange range = model->GetAxisRange();
  const int first = model->PeriodTables().collectionBounds.front();
  PcfAxisRangeDialog dialog(
      range, [&](int date) { return doc->FormatDate(date, false); },
      [&](std::string_view text) { return model->ParseDate(text); });
  dialog.show();
  EXPECT_TRUE(dialog.StartText()->text().isEmpty());
  EXPECT_FALSE(dialog.StartText()->isEnabled());
  // Clicks near the left edge, where the tick mark is. The middle of a wide check box can lie
  // beyond its label and would not toggle it.
  QTest::mouseClick(dialog.StartBox(), Qt::LeftButton, {}, QPoint(5, dialog.StartBox()->height() / 2));
  ASSERT_TRUE(dialog.StartBox()->isChecked());
  EXPECT_TRUE(dialog.StartText()->isEnabled());
  EXPECT_EQ(dialog.StartText()->text().toStdString(), doc->FormatDate(first, false));
  EXPECT_EQ(dialog.Range().start, first);
  // An empty or unreadable text is 0.
  dialog.StartText()->clear();
  EXPECT_EQ(dialog.Range().start, 0.0);
  QTest::keyClicks(dialog.StartText(), "not a date");
  EXPECT_EQ(dialog.Range().start, 0.0);
  EXPECT_EQ(dialog.Range().finish, 0.0);
}

TEST_F(PcfDialogWindow, TheSameEntryInBothDifferenceListsGivesOneChannelTwice) {
  const std::vector<std::string> choices = model->DifferenceChoices();
  ASSERT_GE(choices.size(), 3u);
  PcfDifferenceDialog dialog(choices, "unknown", choices[1]);
  // A name that is not among the choices selects nothing, and the dialog then reports an empty
  // text.
  EXPECT_EQ(dialog.FirstList()->currentIndex(), -1);
  EXPECT_EQ(dialog.First(), "");
  dialog.FirstList()->setCurrentIndex(1);
  EXPECT_EQ(dialog.First(), choices[1]);
  EXPECT_EQ(dialog.Second(), choices[1]);
  model->OnDifferenceSettings(dialog.First(), dialog.Second());
  // Subtracting a series from itself gives 0 at every point, so the difference channel must be
  // flat.
  for (const PlotChannel& channel : window->Chart()->Model().Channels()) {
    if (channel.name != kPcfDifferenceChannel) continue;
    for (const double y : channel.y) {
      EXPECT_EQ(y, 0.0);
    }
  }
}

TEST_F(PcfDialogWindow, CopyDataPutsTheSummaryAndTableOnTheClipboard) {
  // Cleared first so that text left by an earlier copy cannot satisfy the checks.
  QApplication::clipboard()->clear();
  EXPECT_EQ(window->CopyDataAction()->text(), "C&opy data");
  window->CopyDataAction()->trigger();
  const QString copied = QApplication::clipboard()->text();
  // Lines end with a carriage return and line feed, and cells are separated by tabs.
  EXPECT_TRUE(copied.startsWith("Probabilistic cash flow\r\nPlan Title\t")) << copied.left(60).toStdString();
  EXPECT_EQ(copied.toStdString(), model->CopyDataText());
}

TEST_F(PcfDialogWindow, CopyPictureGivesTheChartAtItsSize) {
  QApplication::clipboard()->clear();
  window->CopyPictureAction()->trigger();
  const QMimeData* offered = QApplication::clipboard()->mimeData();
  ASSERT_NE(offered, nullptr);
  // Decoding the offered bytes checks that they are a real PNG; data that cannot be decoded give a
  // null image.
  const QImage picture = QImage::fromData(offered->data("image/png"), "PNG");
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), window->Chart()->size());
  // Without a save prompt the file command is greyed.
  EXPECT_FALSE(window->CopyPictureToFileAction()->isEnabled());
}

TEST_F(PcfDialogWindow, CopyPictureToFileWritesTheChosenFile) {
  PcfDialogServices prompting;
  // Declared before the dialog because the prompt holds a reference to it and the dialog is
  // destroyed first.
  std::vector<int> types;
  prompting.savePrompt = [&](int type, const std::string&, const std::string&) {
    types.push_back(type);
    // Stands in for the user's choice of a file; the picture must then be written to exactly this
    // path.
    return (data.path() / "chart.png").string();
  };
  PcfDialog withPrompt(*model, nullptr, nullptr, prompting);
  withPrompt.ShowModel();
  withPrompt.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&withPrompt));
  ASSERT_TRUE(withPrompt.CopyPictureToFileAction()->isEnabled());
  withPrompt.CopyPictureToFileAction()->trigger();
  // Comparing the whole vector also proves that the prompt was shown exactly once.
  EXPECT_EQ(types, std::vector<int>{25});
  const QImage written(QString::fromStdString((data.path() / "chart.png").string()));
  ASSERT_FALSE(written.isNull());
  EXPECT_EQ(written.size(), withPrompt.Chart()->size());
}

TEST_F(PcfDialogWindow, TheEarnedValueDialogListsTheMeasuresAndCopiesThem) {
  EXPECT_EQ(window->EarnedValueAction()->text(), "Earned Value Metrics...");
  PcfEarnedValueDialog dialog(*model, ApplicationClipboard(), window.get());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTableWidget* table = dialog.Table();
  ASSERT_EQ(table->rowCount(), 11);
  EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "E.V. Index");
  EXPECT_EQ(table->item(0, 0)->text(), "ACWP");
  // Abbreviated measures carry their full name as a tooltip, while one already written in full has
  // none.
  EXPECT_EQ(table->item(0, 0)->toolTip(), "Actual Cost of Work Performed");
  EXPECT_EQ(table->item(10, 0)->text(), "Forecast Cost Slippage");
  EXPECT_TRUE(table->item(10, 0)->toolTip().isEmpty());
  EXPECT_TRUE(table->item(7, 1)->textAlignment() & Qt::AlignRight);
  EXPECT_FALSE(table->item(7, 1)->flags() & Qt::ItemIsEditable);
  QApplication::clipboard()->clear();
  QTest::mouseClick(dialog.CopyButton(), Qt::LeftButton);
  const QStringList lines = QApplication::clipboard()->text().split("\r\n");
  ASSERT_EQ(lines.size(), 13);
  EXPECT_EQ(lines[0], "E.V. Index\tValue");
  EXPECT_EQ(lines[8], "CPI\t" + table->item(7, 1)->text());
}

// Return in the rate field asks the dialog to accept, and acceptance depends on the chosen period.
// A refused period must leave the dialog open for another choice.
TEST_F(PcfDialogWindow, TheDiscountDialogStaysOpenOnARefusedPeriod) {
  PcfDiscountDialog dialog(*model, window.get());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ASSERT_EQ(dialog.PeriodList()->count(), 6);
  EXPECT_EQ(dialog.PeriodList()->currentData().toInt(), model->DiscountPeriod());
  // Weekly data: a quarter is asked about, No keeps the dialog open.
  dialog.PeriodList()->setCurrentIndex(4);
  ASSERT_EQ(dialog.Period(), kPeriodTypeQuarter);
  context.Prompt().Script(PromptResult::No);
  QTest::keyClick(dialog.RateText(), Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  // A dialog's result is Rejected from the start, so the visibility check above is what shows that
  // it was not closed.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text.rfind("You have chosen \"quarter\" as discount period.", 0), 0u);
  dialog.PeriodList()->setCurrentIndex(5);
  dialog.RateText()->setText("6");
  QTest::keyClick(dialog.RateText(), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The accepted values are handed to the model as the dialog's caller would do. The rate travels
  // as text, and "6" must read back as 6.0 percent.
  model->OnDiscountSettings(dialog.Period(), dialog.RateText()->text().toStdString(),
                            dialog.FromText()->text().toStdString());
  EXPECT_EQ(model->DiscountPeriod(), kPeriodTypeYear);
  EXPECT_EQ(model->DiscountRatePercent(), 6.0);
}

}  // namespace
}  // namespace quel
