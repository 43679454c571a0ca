// The sample plot through the Qt canvas: a PNG image, an SVG file read back
// with libxml2, and the widget that shows it driven by the mouse.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QCheckBox>
#include <QImage>
#include <QTest>

#include <string>
#include <vector>

#include "platform/plot/plot_look.h"
#include "platform/plot/plot_model.h"
#include "platform/plot/plot_snapshot.h"
#include "platform/ui/chart_export.h"
#include "platform/ui/qt_colour.h"
#include "platform/ui/plot/plot_look_dialog.h"
#include "platform/ui/plot/plot_widget.h"
#include "tests/platform/plot/sample_plot.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 500;

// Whether the colour appears left of `right` (the legend sits at the right).
bool HasColour(const QImage& image, ColourRef colour, int right = -1) {
  // Both sides are opaque QRgb values and must match exactly, so a pixel blended at an antialiased
  // edge does not count. A negative `right` searches the full width; otherwise column `right`
  // itself is left out.
  const QRgb wanted = ToQColor(colour).rgb();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < (right < 0 ? image.width() : right); ++x)
      if (image.pixel(x, y) == wanted) return true;
  return false;
}

// Each test gets its own model and folder, so the limit that the mouse test adds and drags does
// not reach the other tests.
class PlotUiTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApp(); }
  PlotModel model = SamplePlot();
  TempDir dir;
};

TEST_F(PlotUiTest, SamplePlotPaintsToAPng) {
  const auto file = dir.path() / "plot.png";
  std::string error;
  ASSERT_TRUE(ExportChartPng(file, kWidth, kHeight,
                             [&](ChartCanvas& c) { PaintPlotSnapshot(c, model, {0, 0, kWidth, kHeight}, true); },
                             error))
      << error;
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(file.string()), "PNG"));
  EXPECT_EQ(image.size(), QSize(kWidth, kHeight));
  EXPECT_TRUE(HasColour(image, model.Channels()[0].fillColour)) << "bars";
  // Columns 0 to 599 are searched, 800 * 3 / 4 = 600. The legend shows the curve's colour too and
  // would satisfy the check even if the curve were missing.
  EXPECT_TRUE(HasColour(image, model.Channels()[1].colour, kWidth * 3 / 4)) << "curve";
  EXPECT_TRUE(HasColour(image, MakeRgb(0xFF, 0, 0))) << "arrow";
}

TEST_F(PlotUiTest, SamplePlotWritesAWellFormedSvgWithItsTitle) {
  const auto file = dir.path() / "plot.svg";
  std::string error;
  ASSERT_TRUE(ExportChartSvg(file, kWidth, kHeight, kSamplePlotTitle,
                             [&](ChartCanvas& c) { PaintPlotSnapshot(c, model, {0, 0, kWidth, kHeight}, true); },
                             error))
      << error;
  xmlDocPtr document = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  ASSERT_NE(document, nullptr);
  xmlChar* content = xmlNodeGetContent(xmlDocGetRootElement(document));
  // Copied into a std::string first, because the next two lines free the content and the document.
  const std::string text = content ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  xmlFreeDoc(document);
  EXPECT_NE(text.find(kSamplePlotTitle), std::string::npos);
  // A label drawn inside the plot must be found as text, so the SVG has to keep its letters as
  // characters and not as outlines.
  EXPECT_NE(text.find("80%: day 11"), std::string::npos);
}

TEST_F(PlotUiTest, WidgetPassesTheMouseToThePlot) {
  PlotLimit limit;
  limit.axis = "x";
  limit.value = 4;
  limit.draggable = true;
  model.AddLimit(limit);
  PlotWidget widget(model);
  widget.resize(kWidth, kHeight);
  widget.show();
  // Waits until the window is really shown at its size, because the mapping below is taken from
  // the widget's layout and has to match where the mouse events land.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  std::vector<PlotEvent> events;
  widget.Interaction().SetListener([&](PlotEvent& event) { events.push_back(event); });

  const PlotChannelMapping map = widget.Interaction().Layout().Mapping(model, "x", "y1");
  // Both points use 60 on the y axis, so the drag is purely horizontal: it starts on the limit at
  // 4 and ends at 8. Press, move and release must come in this order for the limit to be taken,
  // moved and let go.
  const CanvasPoint from = map.ToCanvas(4, 60);
  const CanvasPoint to = map.ToCanvas(8, 60);
  QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(from.x, from.y));
  QTest::mouseMove(&widget, QPoint(to.x, to.y));
  QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(to.x, to.y));
  std::vector<PlotEventKind> kinds;
  for (const PlotEvent& e : events) kinds.push_back(e.kind);
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), PlotEventKind::limitReleased), kinds.end());
  // The limit is read from the test's own model, which the widget therefore changes directly. The
  // mouse moves in whole pixels, hence the tolerance of 0.1.
  EXPECT_NEAR(model.Limits()[0].value, 8, 0.1);

  const QImage shown = widget.grab().toImage();
  EXPECT_TRUE(HasColour(shown, model.Channels()[0].fillColour));
}

TEST_F(PlotUiTest, LookEditorWritesItsChoicesBack) {
  PlotLook look;
  PlotLookDialog dialog(nullptr, look);
  for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
    if (box->text() == "Legend") box->setChecked(true);
  PlotLook edited = look;
  // Apply() writes the dialog's choices into a look supplied by the caller; `look` stays as the
  // yardstick.
  dialog.Apply(edited);
  EXPECT_TRUE(edited.legendShown);
  // Puts back the one field that was meant to change, so the comparison proves that all the other
  // compared fields came through the dialog unaltered.
  edited.legendShown = look.legendShown;
  EXPECT_EQ(edited, look);
}

}  // namespace
}  // namespace quel
