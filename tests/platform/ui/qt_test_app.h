#pragma once
// The one QApplication of the Qt test suite, made on first use.
#include <QApplication>

namespace quel {

inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "platform_ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
  return application;
}

}  // namespace quel
