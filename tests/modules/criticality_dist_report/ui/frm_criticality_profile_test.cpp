// The criticality profile window offscreen: its caption, the chart and
// Close laid out by the resize rule, the bars and tables painted, and Close
// ending the modal display it opens maximised in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "modules/criticality_dist_report/criticality_profile_chart.h"
#include "modules/criticality_dist_report/ui/frm_criticality_profile.h"
#include "platform/ui/plot/plot_widget.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// A filled report: two bars and a row of the range table.
CriticalityProfileChart FilledForm() {
  // A null Ref<Dispatch> is enough here, so the window is tested with no application object behind
  // the chart.
  CriticalityProfileChart form(Ref<Dispatch>(), ".");
  form.Series().AddPoint(1, 40);
  form.Series().AddPoint(11, 60);
  // AddRow runs as an argument of SetCell, so the text lands in column 0 of the row it returns.
  form.RangeTable().SetCell(0, form.RangeTable().AddRow(), "Never");
  form.XAxis().AddLabel(1, "Never");
  // The axis ends above the taller bar, 60 of 65.
  form.YAxis().SetRange(0, 65);
  return form;
}

TEST(FrmCriticalityProfileTest, TheChartAndCloseFollowTheInteriorSize) {
  TestApp();
  CriticalityProfileChart form = FilledForm();
  frmCriticalityProfile window(form);
  EXPECT_EQ(window.windowTitle(), "Criticality Distribution Report");
  EXPECT_EQ(window.CloseButton().text(), "Close");
  window.show();
  window.resize(800, 600);
  QApplication::processEvents();
  // The chart takes the full width and 600 - 50 = 550 of the height. Close sits at x = 800 - 73 -
  // 5 = 722 and y = 600 - 40 = 560.
  EXPECT_EQ(window.Chart().geometry(), QRect(0, 0, 800, 550));
  EXPECT_EQ(window.CloseButton().geometry(), QRect(722, 560, 73, 33));

  // This resize has to follow the wide one: the expected geometry is what the 800 x 600 layout
  // left behind.
  window.resize(15, 600);
  QApplication::processEvents();
  EXPECT_EQ(window.Chart().geometry(), QRect(0, 0, 800, 550)) << "too narrow: nothing moves";
  EXPECT_EQ(window.CloseButton().geometry(), QRect(722, 560, 73, 33));
}

TEST(FrmCriticalityProfileTest, ThePaintedChartShowsItsBarsOnWhite) {
  TestApp();
  CriticalityProfileChart form = FilledForm();
  frmCriticalityProfile window(form);
  window.resize(800, 600);
  window.show();
  QApplication::processEvents();
  const QImage picture = window.Chart().grab().toImage();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::white));
  int coloured = 0;
  // Sampling each third pixel both ways keeps the loop short. Greys, black and white have
  // saturation 0, so axes or text in those colours do not count towards the 50.
  for (int y = 0; y < picture.height(); y += 3)
    for (int x = 0; x < picture.width(); x += 3) {
      const QColor pixel = picture.pixelColor(x, y);
      if (pixel.saturation() > 100) ++coloured;
    }
  EXPECT_GT(coloured, 50) << "the bars are drawn in colour";
}

TEST(FrmCriticalityProfileTest, ItOpensMaximisedAndCloseEndsIt) {
  TestApp();
  CriticalityProfileChart form = FilledForm();
  bool maximised = false;
  bool found = false;
  // The timer must be queued before ShowCriticalityProfile, which blocks in its own event loop;
  // the callback runs inside that loop. Capturing by reference works because the call returns
  // before these locals go out of scope.
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* window = dynamic_cast<frmCriticalityProfile*>(modal);
    // Some other modal widget is closed so that it cannot hold up the run; found then stays false
    // and the test fails.
    if (window == nullptr) {
      if (modal != nullptr) modal->close();
      return;
    }
    found = true;
    maximised = window->windowState().testFlag(Qt::WindowMaximized);
    // The window state is read before this click, since the click ends the modal display and lets
    // the call below return.
    QTest::mouseClick(&window->CloseButton(), Qt::LeftButton);
  });
  ShowCriticalityProfile(form, nullptr);
  EXPECT_TRUE(found);
  EXPECT_TRUE(maximised);
}

}  // namespace
}  // namespace quel
