// The tornado window offscreen on a fixture plan with a results file: the
// kept bar list printed and the chart painted to a PNG, the tabs at the
// bottom, the greyed risk mode and the tab strip driving the model.
#include <gtest/gtest.h>

#include <QAction>
#include <QColor>
#include <QImage>
#include <QTabBar>

#include <iostream>

#include "core/resource_strings.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/plot/plot_snapshot.h"
#include "platform/ui/chart_export.h"
#include "platform/ui/plot/plot_widget.h"
#include "platform/ui/qt_colour.h"
#include "platform/ui/qt_text_measurer.h"
#include "outputs/string_ids.h"
#include "outputs/tornado/tornado_settings.h"
#include "outputs/tornado/ui/tornado_dialog.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/outputs/tornado/tornado_window_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

class TornadoDialogTest : public ::testing::Test {
 protected:
  TornadoDialogTest() : plan(dir.path() / "site.rsk") {
    TestApp();
    const double values[] = {-35, 80, 12, -60, 5, 44, 0.5, -20};
    for (std::size_t i = 0; i < std::size(values); ++i) plan.AddTask("A" + std::to_string(10 * (i + 1)), values[i]);
    EXPECT_TRUE(plan.WriteRun());
    TornadoSettings settings(nullptr, nullptr);
    settings.Window().SetInt(CTornadoSettings::kSelectedTab, 0, false);
    settings.Tab(0).SetInt(CTornadoTabSettings::kNumTasks, 6, false);
    plan.stored = settings.Write();
  }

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
  ASSERT_EQ(bars.size(), 8u);
  const PlotChannel& channel = model.Plot().Channels()[0];
  for (std::size_t i = 0; i < bars.size(); ++i) {
    std::cout << bars[i].label << "\t" << bars[i].value << "\n";
    EXPECT_EQ(channel.x[i], static_cast<double>(bars.size() - i));
  }
  EXPECT_EQ(bars.front().label, "A20 - Task A20");
  EXPECT_EQ(bars.back().value, 0.5);

  model.SetPlotSize(800, 500);
  const auto file = dir.path() / "tornado.png";
  std::string error;
  ASSERT_TRUE(ExportChartPng(file, 800, 500, [&](ChartCanvas& canvas) {
    PaintPlotSnapshot(canvas, model.Plot(), CanvasRect{0, 0, 800, 500}, false);
  }, error)) << error;
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(file.string()), "PNG"));
  int orange = 0;
  const QColor fill = ToQColor(kTornadoTabs[0].barColour);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) orange += QColor(image.pixel(x, y)) == fill;
  EXPECT_GT(orange, 2000);
}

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
  dialog.Tabs().setCurrentIndex(2);
  EXPECT_EQ(model.SelectedTab(), 2);
  EXPECT_EQ(model.HeadingText(), LoadResString(kStrCriticalityIndex));
  // The criticality tab's colour.
  EXPECT_EQ(model.Plot().Channels()[0].fillColour, kTornadoTabs[2].barColour);
}

TEST_F(TornadoDialogTest, RefusedWindowIsNeverShown) {
  FixtureTornadoPlan unanalysed(dir.path() / "other.rsk");
  unanalysed.AddTask("A", 1);
  CTornadoDlgV8 model(unanalysed, measurer);
  EXPECT_TRUE(model.IsFailed());
  EXPECT_EQ(TornadoDialog::DoModal(model, nullptr, nullptr), QDialog::Rejected);
}

}  // namespace
}  // namespace quel
