#pragma once
// The Qt application shared by the application tests.
#include <QApplication>

namespace quel {

inline QApplication& TestQtApplication() {
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt's input devices must not be torn down by static
  // destructors after the platform plugin has gone.
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

}  // namespace quel
