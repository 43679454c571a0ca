// The Waterfall Chart sub-page offscreen: its boxes and scale drive the
// plot model, and the chart copies as a picture.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include "core/app/clipboard_port.h"
#include "platform/ui/plot/plot_widget.h"
#include "register/history/ui/risk_waterfall_widget.h"
#include "tests/register/qualitative/ui/qual_window_fixture.h"

namespace quel {
namespace {

// Operates the chart page's boxes and buttons and checks the result in the plot model behind them,
// or in the clipboard for the copied picture. Each test first switches to the chart page. Buttons
// are found by object name, and channel references taken before a click are read again after it,
// so changes must reach the same channel objects.
class RiskWaterfallWidgetTest : public QualWindowFixture {
 protected:
  RiskWaterfallWidget& Chart() { return *Qual().WaterfallPage(); }
  template <typename Button>
  void Click(const char* name) {
    // The click lands 6 pixels from the left edge, on the box or circle itself, because the widget
    // may be wider than its clickable part.
    auto* button = Chart().findChild<Button*>(QString::fromUtf8(name));
    // A failed assertion leaves only this helper, not the calling test.
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  }
};

TEST_F(RiskWaterfallWidgetTest, TheBoxesHideAndShowTheirSeriesAndTheScaleTurnsLog) {
  Qual().SubPages()->setCurrentIndex(kQualChartPage);
  const PlotChannel& history = Chart().Engine().Plot().Channels()[kWaterfallHistory];
  Click<QCheckBox>("History");
  EXPECT_FALSE(history.visible);
  EXPECT_FALSE(history.inLegend);
  // Hiding one series must leave the others shown.
  EXPECT_TRUE(Chart().Engine().IsSeriesShown(kWaterfallBaseline));
  Click<QCheckBox>("History");
  EXPECT_TRUE(history.visible);
  EXPECT_TRUE(history.inLegend);
  Click<QRadioButton>("Log10");
  EXPECT_TRUE(Chart().Engine().IsLogScale());
  Click<QRadioButton>("Linear");
  EXPECT_FALSE(Chart().Engine().IsLogScale());
}

// The hidden choice between all risks and the selected one starts on the
// selected risk; choosing either clears the chart.
TEST_F(RiskWaterfallWidgetTest, TheHiddenRiskChoiceStartsOnTheSelectedRiskAndClearsTheChart) {
  Qual().SubPages()->setCurrentIndex(kQualChartPage);
  auto* all = Chart().findChild<QRadioButton*>(QStringLiteral("AllRisks"));
  auto* selected = Chart().findChild<QRadioButton*>(QStringLiteral("SelectedRisk"));
  ASSERT_NE(all, nullptr);
  ASSERT_NE(selected, nullptr);
  EXPECT_FALSE(all->isVisible());
  EXPECT_FALSE(selected->isVisible());
  EXPECT_TRUE(selected->isChecked());
  const PlotChannel& history = Chart().Engine().Plot().Channels()[kWaterfallHistory];
  // The point is put straight into the channel, so the test needs no risk and an emptied channel
  // can only come from the choice.
  Chart().Engine().Plot().Channels()[kWaterfallHistory].AddPoint(1.0, 2.0);
  ASSERT_EQ(history.Count(), 1u);
  // The selected risk is already checked, so choosing all risks is a real change. A direct click()
  // works although the button is hidden.
  all->click();
  EXPECT_EQ(history.Count(), 0u);
}

TEST_F(RiskWaterfallWidgetTest, TheChartCopiesAsAPngPicture) {
  Qual().SubPages()->setCurrentIndex(kQualChartPage);
  MemoryClipboard clipboard;
  Chart().CopyChart(clipboard);
  ASSERT_TRUE(clipboard.IsOffered(kClipPicture));
  const std::vector<unsigned char> png = clipboard.GetBytes(kClipPicture);
  // A PNG file starts with an 8-byte signature whose second to fourth bytes are the letters PNG.
  // More than 8 bytes means that something follows it.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  EXPECT_EQ(png[2], 'N');
  EXPECT_EQ(png[3], 'G');
}

}  // namespace
}  // namespace quel
