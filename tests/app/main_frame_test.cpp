#include "app/main_frame.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace quel {

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
  return application;
}

TEST(MainFrame, OpensWithTheProductNameAsTitleAndCloses) {
  App();
  CMainFrame frame;
  frame.show();
  EXPECT_EQ(frame.windowTitle().toStdString(), "Varendel Risk Analysis");
  EXPECT_TRUE(frame.close());
}

}  // namespace

}  // namespace quel
