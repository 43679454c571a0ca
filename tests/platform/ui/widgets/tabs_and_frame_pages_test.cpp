/*
 * Checks two ways of building tabbed pages from a dialog that was laid out with fixed positions.
 * The first puts a tab window over a placeholder control; the second gathers the controls lying
 * inside page frames into a stack shown at the display frame. The tests compare parents, positions
 * and visibility before and after a page change, with coordinates chosen so that each shift can be
 * worked out. A last test resizes a dialog to a frame control.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

#include "platform/ui/widgets/dialog_helpers.h"
#include "platform/ui/widgets/frame_pages.h"
#include "platform/ui/widgets/tab_window.h"
#include "tests/platform/ui/widgets/widgets_test_support.h"

namespace quel {
namespace {

TEST_F(WidgetsTest, TabsTakeTheOneTabColourAndTheCurrentTitleIsBold) {
  QWidget dialog;
  auto* placeholder = new QWidget(&dialog);
  placeholder->setGeometry(10, 20, 400, 200);
  CQuelTabWnd* tabs = CreateTabWndOverControl(*placeholder);
  // The tab window takes ownership of the pages, so they are not deleted here.
  tabs->addTab(new QWidget, QStringLiteral("General"));
  tabs->addTab(new QWidget, QStringLiteral("Predecessors and successors"));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

  CQuelTabBar& bar = tabs->Bar();
  EXPECT_EQ(bar.TabColour(), QColor(0xA0, 0xC0, 0xFF));
  EXPECT_TRUE(bar.TabFont(0).bold());
  EXPECT_FALSE(bar.TabFont(1).bold());
  tabs->setCurrentIndex(1);
  EXPECT_FALSE(bar.TabFont(0).bold());
  EXPECT_TRUE(bar.TabFont(1).bold());
  // Every title fits its tab in bold.
  for (int index = 0; index < bar.count(); ++index) {
    // Tab 1 is current, so TabFont(1) is the bold font; measuring every title in it shows that a
    // tab has room for its title when it becomes current.
    EXPECT_GT(bar.tabRect(index).width(), QFontMetrics(bar.TabFont(1)).horizontalAdvance(bar.tabText(index)));
  }
  // Grabbing the window makes it paint, so the drawing code of the tabs runs as well.
  EXPECT_FALSE(tabs->grab().isNull());
}

// A dialog laid out as its template: a display frame on the left, two page
// frames to the right holding their controls, and OK below.
class FramePagesTest : public WidgetsTest {
 protected:
  // All controls are children of the dialog, which deletes them; the pointers only refer to them.
  // Which page a control goes to follows from its rectangle: the name box at (310, 20) lies in the
  // first frame, which starts at (300, 10), and the check box at (320, 160) in the second.
  FramePagesTest() {
    display_ = new QLabel(&dialog_);
    display_->setGeometry(10, 10, 200, 100);
    firstFrame_ = new QLabel(&dialog_);
    firstFrame_->setGeometry(300, 10, 200, 100);
    secondFrame_ = new QLabel(&dialog_);
    secondFrame_->setGeometry(300, 150, 200, 100);
    name_ = new QLineEdit(&dialog_);
    name_->setGeometry(310, 20, 80, 20);
    hiddenNote_ = new QLabel(&dialog_);
    hiddenNote_->setGeometry(310, 60, 80, 20);
    hiddenNote_->hide();
    straddling_ = new QLineEdit(&dialog_);
    // Runs from x = 290 to 329 across the frame's left edge at 300, so it is not wholly inside.
    straddling_->setGeometry(290, 50, 40, 20);
    done_ = new QCheckBox(&dialog_);
    done_->setGeometry(320, 160, 100, 20);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog_);
    buttons_->setGeometry(300, 10, 200, 30);  // even lying inside a frame
  }

  QDialog dialog_;
  QLabel* display_ = nullptr;
  QLabel* firstFrame_ = nullptr;
  QLabel* secondFrame_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLabel* hiddenNote_ = nullptr;
  QLineEdit* straddling_ = nullptr;
  QCheckBox* done_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

TEST_F(FramePagesTest, ControlsInsideAPageFrameShowInTheDisplayFrame) {
  QStackedWidget* pages = CreateFramePages(*display_, {firstFrame_, secondFrame_});
  dialog_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
  ASSERT_EQ(pages->count(), 2);
  EXPECT_EQ(pages->geometry(), display_->geometry());
  EXPECT_EQ(name_->parentWidget(), pages->widget(0));
  // The offset within the frame is kept: 310 - 300 + 10 = 20 across and 20 - 10 + 10 = 20 down.
  EXPECT_EQ(name_->mapTo(&dialog_, QPoint(0, 0)), QPoint(20, 20));
  EXPECT_EQ(done_->parentWidget(), pages->widget(1));
  // Across 320 - 300 + 10 = 30, down 160 - 150 + 10 = 20; the second frame's lower position drops
  // out.
  EXPECT_EQ(done_->mapTo(&dialog_, QPoint(0, 0)), QPoint(30, 20));
  // Only the current page shows; a control hidden before stays hidden.
  EXPECT_TRUE(name_->isVisible());
  EXPECT_FALSE(done_->isVisible());
  // isHidden() tells the label's own state; isVisible() would also be false merely because its
  // page is not showing.
  EXPECT_TRUE(hiddenNote_->isHidden());
  pages->setCurrentIndex(1);
  EXPECT_FALSE(name_->isVisible());
  EXPECT_TRUE(done_->isVisible());
  // The frames are gone; what straddles a frame and the buttons stay put.
  EXPECT_FALSE(firstFrame_->isVisible());
  EXPECT_FALSE(secondFrame_->isVisible());
  EXPECT_EQ(straddling_->parentWidget(), &dialog_);
  EXPECT_EQ(straddling_->geometry(), QRect(290, 50, 40, 20));
  EXPECT_EQ(buttons_->parentWidget(), &dialog_);
}

TEST_F(FramePagesTest, TheDialogTakesTheSizeOfItsFrameControlAndKeepsItsPlace) {
  dialog_.setGeometry(50, 60, 700, 500);
  auto* sizeFrame = new QLabel(&dialog_);
  sizeFrame->setGeometry(0, 0, 520, 270);
  dialog_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
  // Read after the window is exposed, since showing it may still change its position.
  const QPoint place = dialog_.pos();
  FitDialogToFrameControl(dialog_, *sizeFrame);
  EXPECT_EQ(dialog_.size(), QSize(520, 270));
  EXPECT_EQ(dialog_.pos(), place);
}

}  // namespace
}  // namespace quel
