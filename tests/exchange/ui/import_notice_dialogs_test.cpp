// The notice shown while an outside program is prepared, and "Select
// Project" for a database of several projects, offscreen.
#include <QLabel>
#include <QListWidget>
#include <QRegion>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/ui/notice_board.h"
#include "exchange/ui/project_name_dialog.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

class ImportNoticeDialogs : public ::testing::Test {
 protected:
  void SetUp() override { TestApp(); }
};

TEST_F(ImportNoticeDialogs, TheNoticeHasNoFrameAndRoundedCorners) {
  CNoticeBoard notice;
  notice.SetText("Preparing Microsoft Project for Import.");
  notice.show();
  EXPECT_TRUE(notice.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_FALSE(notice.isModal());
  EXPECT_EQ(notice.Text()->text(), "Preparing Microsoft Project for Import.");
  EXPECT_TRUE(notice.Text()->alignment().testFlag(Qt::AlignHCenter));
  const QRegion outline = notice.mask();
  const int w = notice.width();
  const int h = notice.height();
  ASSERT_GT(w, 50);
  ASSERT_GT(h, 10);
  EXPECT_TRUE(outline.contains(QPoint(w / 2, h / 2)));
  EXPECT_TRUE(outline.contains(QPoint(w / 2, 1)));
  // The corners lie outside the 50 by 50 ellipses.
  for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
    EXPECT_FALSE(outline.contains(corner)) << corner.x() << "," << corner.y();
}

TEST_F(ImportNoticeDialogs, SelectProjectListsSortedNamesAndAnswersTheChosenNumber) {
  CMDBProjName dialog({"Pump house", "", "airport", "Bridge"});
  EXPECT_EQ(dialog.windowTitle(), "Select Project");
  QListWidget& list = *dialog.Projects();
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.item(0)->text(), "airport");
  EXPECT_EQ(list.item(1)->text(), "Bridge");
  EXPECT_EQ(list.item(2)->text(), "Pump house");
  EXPECT_EQ(list.currentRow(), 0);

  list.setCurrentRow(1);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Bridge is the fourth name given.
  EXPECT_EQ(dialog.GetChosenProject(), 4);
}

TEST_F(ImportNoticeDialogs, WithoutASelectedLineNeitherOkNorADoubleClickCloses) {
  CMDBProjName dialog({"Alpha", "Beta"});
  dialog.show();
  QListWidget& list = *dialog.Projects();
  list.clearSelection();
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  // A double click below the last line hits no item.
  const QPoint empty(5, list.viewport()->height() - 2);
  ASSERT_EQ(list.itemAt(empty), nullptr);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, empty);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.GetChosenProject(), 1);

  // A double click on a line chooses it at once.
  const QRect second = list.visualItemRect(list.item(1));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.GetChosenProject(), 2);
}

}  // namespace
}  // namespace quel
