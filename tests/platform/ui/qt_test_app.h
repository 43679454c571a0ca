#pragma once
// The one QApplication of a Qt test suite, made on first use. It is never
// destroyed: QTest's keyboard and mouse devices are deleted by the
// application, and again by QTest at exit if the application went first.
#include <QApplication>

namespace quel {

inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "platform_ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

}  // namespace quel
